/*
 * The base class judges the event first; a null sibling or one that is inactive at that moment
 * blocks the transition.
 */
#include "pellin_widgets/active_sibling_event_transition.h"

#include <QAbstractState>

ActiveSiblingEventTransition::ActiveSiblingEventTransition(int eventType, QAbstractState* sibling)
    : StateMachineEventTransition(eventType)
    , m_sibling(sibling)
{
}

bool ActiveSiblingEventTransition::eventTest(QEvent* event)
{
    return StateMachineEventTransition::eventTest(event) && m_sibling && m_sibling->active();
}
