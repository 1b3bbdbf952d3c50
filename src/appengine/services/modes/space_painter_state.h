#pragma once

// The space painter mode: only spaces stay selectable; the finish button
// leaves the painter.

#include "appengine/services/finishable_state.h"
#include "appengine/services/vesko_state_text.h"

struct ModeStateServices;

class SpacePainterState : public FinishableState
{
    Q_OBJECT

public:
    SpacePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~SpacePainterState() override;

    VeskoStateText& stateText() override { return m_text; }
    void retranslate() override;

protected:
    void onEntered() override;
    void onExited() override;

private:
    const ModeStateServices& m_services;
    VeskoStateText m_text;
};
