/*
 * Keeps the zoom within its range and turns the different zoom requests into one kind of change.
 * Setters, steps, stops and the actions' slots each compute a target and hand it to applyZoom,
 * which clamps it, stores it, refreshes the actions and then emits the signal. Requests that
 * change nothing emit nothing, so a view and a minimap can answer each other's changes without
 * looping.
 */
#include "pellin_widgets/plan/plan_transform_controller.h"

#include "pellin_widgets/action_tool_tip.h"

#include <QAction>
#include <QKeySequence>

#include <cmath>

PlanTransformController::PlanTransformController(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<PlanTransformController::ZoomOperation>();

    m_zoomInAction = new QAction(this);
    m_zoomInAction->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomInAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomInAction, &QAction::triggered, this, &PlanTransformController::zoomIn);

    m_zoomOutAction = new QAction(this);
    m_zoomOutAction->setShortcuts(QKeySequence::ZoomOut);
    m_zoomOutAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomOutAction, &QAction::triggered, this, &PlanTransformController::zoomOut);

    m_zoomActualAction = new QAction(this);
    m_zoomActualAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_zoomActualAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomActualAction, &QAction::triggered, this, &PlanTransformController::zoomActual);

    m_scrollDragAction = new QAction(this);
    m_scrollDragAction->setCheckable(true);

    updateActions();
    retranslate();
}

void PlanTransformController::retranslate()
{
    m_zoomInAction->setText(tr("Zoom In"));
    m_zoomOutAction->setText(tr("Zoom Out"));
    m_zoomActualAction->setText(tr("Zoom Actual"));
    m_scrollDragAction->setText(tr("Scroll Drag"));
    for (QAction* action : {m_zoomInAction, m_zoomOutAction, m_zoomActualAction}) {
        // Cleared first, so the tool tip is built from the fresh text.
        action->setToolTip(QString());
        setActionToolTip(action, QKeySequence(), QString());
    }
}

double PlanTransformController::clamp(double percent) const
{
    const double limited = percent > m_maximumZoom ? m_maximumZoom : percent;
    return limited > m_minimumZoom ? limited : m_minimumZoom;
}

void PlanTransformController::applyZoom(double percent, ZoomOperation operation)
{
    const double zoom = clamp(percent);
    if (zoom == m_zoom)
        return;
    // Stored before the signal goes out, because receivers such as PlanView read the level back
    // through getZoom.
    m_zoom = zoom;
    updateActions();
    emit zoomLevelChanged(m_zoom, operation);
}

void PlanTransformController::updateActions()
{
    m_zoomInAction->setEnabled(m_zoom < m_maximumZoom);
    m_zoomOutAction->setEnabled(m_zoom > m_minimumZoom);
}

void PlanTransformController::setZoomRange(double minimum, double maximum)
{
    m_minimumZoom = minimum;
    m_maximumZoom = maximum;
    applyZoom(m_zoom, ZoomSet);
    // applyZoom returns early when the level still fits the new range, yet the level may now sit
    // at a limit, so the actions are refreshed here too.
    updateActions();
}

void PlanTransformController::setZoom(double percent)
{
    applyZoom(percent, ZoomSet);
}

void PlanTransformController::setZoomWithOperation(ZoomOperation operation, double percent)
{
    applyZoom(percent, operation);
}

void PlanTransformController::zoomBySteps(double steps)
{
    // Steps multiply: with a step of 5 percent, two steps take 100 to 100 * 1.05 * 1.05 = 110.25,
    // and -1 takes it to about 95.24.
    applyZoom(m_zoom * std::pow((m_zoomStep + 100.0) / 100.0, steps), ZoomStep);
}

void PlanTransformController::zoomIn()
{
    if (m_zoomStops.empty()) {
        applyZoom(m_zoom * (m_zoomStep + 100.0) / 100.0, ZoomStep);
        return;
    }
    // Strictly above the current level: with stops 50, 100 and 200, both 100 and 120 go to 200,
    // and 200 stays.
    const auto next = m_zoomStops.upper_bound(m_zoom);
    if (next != m_zoomStops.end())
        applyZoom(*next, ZoomInStop);
}

void PlanTransformController::zoomOut()
{
    if (m_zoomStops.empty()) {
        applyZoom(m_zoom / ((m_zoomStep + 100.0) / 100.0), ZoomStep);
        return;
    }
    // The first stop not below the level, so the one before it is strictly lower: with stops 50,
    // 100 and 200, 120 finds 200 and goes to 100, while 100 goes to 50.
    auto previous = m_zoomStops.lower_bound(m_zoom);
    if (previous != m_zoomStops.begin())
        applyZoom(*--previous, ZoomOutStop);
}

void PlanTransformController::zoomActual()
{
    applyZoom(100.0, ZoomActual);
}

void PlanTransformController::setCenter(const QPointF& center)
{
    if (center == m_center)
        return;
    m_center = center;
    emit centerChanged(m_center);
}
