#pragma once

// Painting the outline of a freeform space; the cancel button drops the
// outline and returns to the space painter.

#include "appengine/services/cancellable_state.h"
#include "appengine/services/vesko_state_text.h"

class FreeformSpacePainterState : public CancellableState
{
    Q_OBJECT

public:
    FreeformSpacePainterState(VeskoStateStack& stack, const QString& name, QState* parent);
    ~FreeformSpacePainterState() override;

    VeskoStateText& stateText() override { return m_text; }
    void retranslate() override;

private:
    VeskoStateText m_text;
};
