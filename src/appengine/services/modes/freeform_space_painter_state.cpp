/*
 * Runs the texts and the cancel button of the freeform space painter. Cancelling posts the event
 * that leaves the current mode, while showKeyStep() reports each keyboard step in the key tip and
 * remembers it, so that retranslate() can rebuild the same tip.
 */
#include "appengine/services/modes/freeform_space_painter_state.h"

#include "appengine/services/exit_current_mode_event.h"
#include "style/action_text.h"

#include <QAction>

FreeformSpacePainterState::FreeformSpacePainterState(VeskoStateStack& stack, const QString& name, QState* parent)
    : CancellableState(stack, name, parent)
{
    connect(cancelAction(), &QAction::triggered, this, [this] { post(ExitCurrentModeEvent::type()); });
    retranslate();
}

FreeformSpacePainterState::~FreeformSpacePainterState() = default;

void FreeformSpacePainterState::retranslate()
{
    m_text.setTitleText(tr("Painting freeform space..."));
    m_text.setTipText(tr("Click to add vertices. Click the start vertex again to finish. With the keys, the arrows move the cursor, "
                         "Return adds a vertex or finishes on the start vertex, and Backspace takes the last vertex back. "
                         "Press Escape to cancel."));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard painting"));
    // Replays the last step, so renewing the texts does not lose the point count on display.
    showKeyStep(m_keyStep, m_points);
}

void FreeformSpacePainterState::showKeyStep(KeyStep step, int points)
{
    m_keyStep = step;
    m_points = points;
    QString done;
    switch (step) {
    // A plain move reports nothing, so the tip holds only the key instructions.
    case KeyStep::Moved:
        break;
    case KeyStep::PointSet:
        done = tr("Point %1 set.").arg(points);
        break;
    case KeyStep::PointTakenBack:
        done = tr("Point taken back, %n left.", nullptr, points);
        break;
    case KeyStep::OnFirstPoint:
        done = tr("On the first point.");
        break;
    }
    const QString steps = tr("Arrows move the cursor, Return sets a point, Backspace takes it back, "
                             "Return on the first point ends the space, Escape cancels.");
    // The result of the step goes before the instructions: PointSet with 3 points gives "Point 3
    // set." and then the keys.
    m_text.setKeyTipText(done.isEmpty() ? steps : done + QLatin1Char(' ') + steps);
}
