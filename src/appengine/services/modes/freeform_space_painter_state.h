#pragma once

// Painting the outline of a freeform space; the cancel button drops the
// outline and returns to the space painter. Drawn by keys, the tip says what
// the last key did before the keys' steps.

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

    // What the last key did to the outline of `points` points.
    enum class KeyStep { Moved, PointSet, PointTakenBack, OnFirstPoint };
    void showKeyStep(KeyStep step, int points);
    KeyStep keyStep() const { return m_keyStep; }

private:
    VeskoStateText m_text;
    KeyStep m_keyStep = KeyStep::Moved;
    int m_points = 0;
};
