#pragma once

// The fixture painter mode: fixtures, their instances and universes stay
// selectable; the finish button leaves the painter. Its title and tip are the
// fixture painter's.

#include "appengine/services/finishable_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class FixturePainterState : public FinishableState
{
    Q_OBJECT

public:
    FixturePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixturePainterState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

protected:
    void onEntered() override;
    void onExited() override;

private:
    const ModeStateServices& m_services;
    StateTextSource m_text;
};
