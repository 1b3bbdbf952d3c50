#pragma once

// The fixture-array sub-mode of the fixture painter; the array tool commits or
// discards on its buttons. Its title and tip are the array tool's. The fixture
// painter's selection filter stays in force.

#include "appengine/services/committable_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class FixtureArrayPainterState : public CommittableState
{
    Q_OBJECT

public:
    FixtureArrayPainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixtureArrayPainterState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

private:
    const ModeStateServices& m_services;
    StateTextSource m_text;
};
