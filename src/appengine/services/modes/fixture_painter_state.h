#pragma once

// The fixture painter mode: fixtures, their instances and universes stay
// selectable; the finish button leaves the painter. Its title and tip are the
// fixture painter's.

#include "appengine/services/modes/painter_mode_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class FixturePainterState : public PainterModeState
{
    Q_OBJECT

public:
    FixturePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~FixturePainterState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

private:
    std::unique_ptr<SelectionFilter> makeSelectionFilter() const override;

    StateTextSource m_text;
};
