/*
 * Turns busy and idle reports into a delayed spinner. setBusy(true) starts the delay timer, whose
 * end makes the action visible; the action's own changed signal then starts the time line, which
 * drives the spinner widgets. setBusy(false) cancels the wait or hides the action, and hiding
 * stops the time line the same way.
 */
#include "style/rebuild_progress_action.h"

#include "style/rebuild_progress_widget.h"

#include <QEasingCurve>

RebuildProgressAction::RebuildProgressAction(QObject* parent)
    : QWidgetAction(parent)
    , m_delay(this)
    , m_timeLine(1000, this)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(DelayMs);
    m_timeLine.setEasingCurve(QEasingCurve::Linear);
    // Zero means loop without end; only followVisibility() stops the turning.
    m_timeLine.setLoopCount(0);
    m_timeLine.setFrameRange(0, RebuildProgressWidget::FullTurn);
    setVisible(false);
    connect(&m_delay, &QTimer::timeout, this, &RebuildProgressAction::onDelayElapsed);
    connect(this, &QAction::changed, this, &RebuildProgressAction::followVisibility);
}

RebuildProgressAction::~RebuildProgressAction() = default;

void RebuildProgressAction::setBusy(bool busy)
{
    if (!busy) {
        // Work that ends after 300 ms stops the timer here, so the spinner never flashes up.
        m_delay.stop();
        setVisible(false);
        return;
    }
    // A wait under way is not restarted: the spinner shows half a second
    // after the builder first became busy.
    if (m_delay.isActive() || isVisible())
        return;
    ++m_delayStarts;
    m_delay.start();
}

void RebuildProgressAction::onDelayElapsed()
{
    // Matters when this is called directly: the timer would otherwise still be running and fire
    // later.
    m_delay.stop();
    setVisible(true);
}

void RebuildProgressAction::followVisibility()
{
    // QAction::changed also reports changes other than visibility, so the running state is checked
    // to keep the spinner from jumping back to its start.
    const bool running = m_timeLine.state() == QTimeLine::Running;
    if (isVisible() && !running) {
        m_timeLine.setCurrentTime(0);
        m_timeLine.start();
    } else if (!isVisible() && running) {
        m_timeLine.stop();
    }
}

QWidget* RebuildProgressAction::createWidget(QWidget* parent)
{
    auto* widget = new RebuildProgressWidget(parent);
    connect(&m_timeLine, &QTimeLine::frameChanged, widget, &RebuildProgressWidget::setProgress);
    return widget;
}
