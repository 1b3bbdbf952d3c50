/*
 * Construction only passes the stack, name and parent on to the base state.
 */
#include "appengine/services/modes/move_fixtures_state.h"

MoveFixturesState::MoveFixturesState(VeskoStateStack& stack, const QString& name, QState* parent)
    : VeskoState(stack, name, parent)
{
}

MoveFixturesState::~MoveFixturesState() = default;
