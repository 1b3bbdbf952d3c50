#pragma once

// Painting timeline elements in the scene editor; the finish button ends it.

#include "appengine/services/finishable_state.h"
#include "appengine/services/vesko_state_text.h"

class TimelineElementPainterState : public FinishableState
{
    Q_OBJECT

public:
    TimelineElementPainterState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~TimelineElementPainterState() override;

    VeskoStateText& stateText() override { return m_text; }
    void retranslate() override;

private:
    VeskoStateText m_text;
};
