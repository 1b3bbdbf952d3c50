#pragma once

// Moving fixtures on the plan; the fixture painter's title and tip stay
// shown. No texts of its own and no tool actions.

#include "appengine/services/modes/state_text_source.h"
#include "appengine/services/vesko_state.h"

class MoveFixturesState : public VeskoState
{
public:
    MoveFixturesState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~MoveFixturesState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }

private:
    StateTextSource m_text;
};
