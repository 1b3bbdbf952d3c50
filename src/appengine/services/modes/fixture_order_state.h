#pragma once

// Editing the effect order; the fixture order editor commits or discards on
// its buttons and owns its title and tip.

#include "appengine/services/committable_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class FixtureOrderState : public CommittableState
{
    Q_OBJECT

public:
    FixtureOrderState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixtureOrderState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

private:
    const ModeStateServices& m_services;
    StateTextSource m_text;
};
