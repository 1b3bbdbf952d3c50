#pragma once

// The station painter mode: only controllers, remote devices and stations stay
// selectable; the finish button leaves the painter. Its title and tip are the
// station painter's.

#include "appengine/services/modes/painter_mode_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class StationPainterState : public PainterModeState
{
    Q_OBJECT

public:
    StationPainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~StationPainterState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

private:
    std::unique_ptr<SelectionFilter> makeSelectionFilter() const override;

    StateTextSource m_text;
};
