#pragma once

// The scene painter mode: only scenes stay selectable; the finish button
// leaves the painter. Its title and tip are the scene painter's.

#include "appengine/services/modes/painter_mode_state.h"
#include "appengine/services/modes/state_text_source.h"

struct ModeStateServices;

class ScenePainterState : public PainterModeState
{
    Q_OBJECT

public:
    ScenePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~ScenePainterState() override;

    VeskoStateText& stateText() override { return m_text.text(); }
    // Lent by the tool or editor the mode drives; not owned.
    void setStateText(VeskoStateText* text) { m_text.borrow(text); }
    void retranslate() override;

private:
    std::unique_ptr<SelectionFilter> makeSelectionFilter() const override;

    StateTextSource m_text;
};
