#pragma once

// A committable mode whose tool or editor commits or discards on the mode's
// buttons and lends the mode its title and tip while it runs. Each mode names
// only its buttons' tips.

#include "appengine/services/committable_state.h"
#include "appengine/services/modes/state_text_source.h"

class ToolCommittableState : public CommittableState
{
    Q_OBJECT

public:
    ToolCommittableState(VeskoStateStack& stack, const QString& name, QState* parent)
        : CommittableState(stack, name, parent)
    {
    }

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }

private:
    StateTextSource m_text;
};
