#pragma once

// The space painter mode: only spaces stay selectable; the finish button
// leaves the painter.

#include "appengine/services/modes/painter_mode_state.h"
#include "appengine/services/vesko_state_text.h"

struct ModeStateServices;

class SpacePainterState : public PainterModeState
{
    Q_OBJECT

public:
    SpacePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~SpacePainterState() override;

    VeskoStateText& stateText() override { return m_text; }
    void retranslate() override;

private:
    std::unique_ptr<SelectionFilter> makeSelectionFilter() const override;

    VeskoStateText m_text;
};
