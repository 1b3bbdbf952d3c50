/*
 * Moves a point over the plan by keyboard, in place of the pointer. Key events are first
 * classified as a step, a commit or an array request; begin then takes a starting point from the
 * plan, and step moves on from the current position by a fine step, a plain pixel step or whole
 * grid cells. Steps end in moveTo, which clamps, scrolls the view and tells the plan. Pointer
 * movement enters through follow, so the next key step continues from there.
 */
#include "plan/plan_key_cursor.h"

#include "plan/plan_canvas.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

std::optional<QPointF> PlanKeyCursor::arrowStep(const QKeyEvent& event)
{
    // Keypad keys, and arrow keys on some platforms, carry KeypadModifier, so it is dropped before
    // the test. Shift alone is allowed; Ctrl+Left gives no step.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier)
        return std::nullopt;
    const double size = (modifiers & Qt::ShiftModifier) ? FineStep : Step;
    switch (event.key()) {
    case Qt::Key_Left: return QPointF(-size, 0);
    case Qt::Key_Right: return QPointF(size, 0);
    // Scene y grows downwards, so up is negative.
    case Qt::Key_Up: return QPointF(0, -size);
    case Qt::Key_Down: return QPointF(0, size);
    default: return std::nullopt;
    }
}

bool PlanKeyCursor::isCommitKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

bool PlanKeyCursor::isArrayKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // Exactly Ctrl, while isCommitKey wants no modifier, so one key press cannot match both.
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && modifiers == Qt::ControlModifier;
}

const QGraphicsView* PlanKeyCursor::firstView(const PlanCanvas* plan)
{
    const QList<QGraphicsView*> views = plan ? plan->graphicsScene().views() : QList<QGraphicsView*>();
    return views.isEmpty() ? nullptr : views.first();
}

QPointF PlanKeyCursor::position(const PlanCanvas* plan) const
{
    // A position once taken is returned as it stands; the start from begin was stored unclamped
    // and is clamped on reading.
    if (m_position)
        return *m_position;
    return m_start ? clamp(plan, *m_start) : start(plan);
}

void PlanKeyCursor::begin(const PlanCanvas* plan)
{
    reset();
    m_start = plan ? plan->keyCursorStart() : std::nullopt;
}

QPointF PlanKeyCursor::step(PlanCanvas* plan, const QPointF& direction)
{
    // Screen pixels at any zoom.
    const QGraphicsView* view = firstView(plan);
    // Falls back to 1 without a view or with a zero or negative horizontal scale, which keeps the
    // divisions below valid.
    const double zoom = view && view->transform().m11() > 0 ? view->transform().m11() : 1.0;
    const double length = std::max(std::abs(direction.x()), std::abs(direction.y()));
    const QPointF cell = plan ? plan->snapCell() : QPointF();
    m_fine = length < Step;
    if (m_fine && length > 0) {
        // At least a whole unit: the plan keeps its objects at whole units,
        // and a smaller step would place nothing elsewhere.
        const double size = std::max(length / zoom, 1.0);
        // A length of 1 at zoom 4 would be 0.25 units and is raised to 1; at zoom 0.5 it is 2.
        return moveTo(plan, position(plan) + direction / length * size);
    }
    // Without a usable cell the step is plain pixels. A zero direction also leaves here, before
    // the division by length below.
    if (!(length > 0) || !(cell.x() > 0) || !(cell.y() > 0))
        return moveTo(plan, position(plan) + direction / zoom);
    // Whole cells from the cell the cursor stands in: a point snapped after
    // a step of pixels would land one cell nearer or farther now and then.
    const QPointF from = position(plan);
    // With Step / zoom at 30 and cells of 20, round(1.5) gives 2 cells, or 40 units; cells of 100
    // round to 0 and are raised to one. The factor along / length adds the sign and gives 0 on the
    // axis not moved.
    const auto cells = [&](double along, double size) {
        return std::max(1.0, std::round(Step / zoom / size)) * size * (along / length);
    };
    // Nearest grid point, with halves going up on both sides of zero: -30 with cells of 20 gives
    // -20, where std::round would give -40.
    const QPointF snapped(std::floor(from.x() / cell.x() + 0.5) * cell.x(),
                          std::floor(from.y() / cell.y() + 0.5) * cell.y());
    return moveTo(plan, snapped + QPointF(cells(direction.x(), cell.x()), cells(direction.y(), cell.y())));
}

QPointF PlanKeyCursor::moveTo(PlanCanvas* plan, const QPointF& point)
{
    m_position = clamp(plan, point);
    reveal(plan, *m_position);
    if (plan)
        plan->keyCursorStood(*m_position);
    return *m_position;
}

void PlanKeyCursor::follow(PlanCanvas* plan, const QPointF& pointer)
{
    // Unlike moveTo, this neither clamps nor scrolls: the pointer's point is taken as it is.
    m_position = pointer;
    m_fine = false;
    if (plan)
        plan->keyCursorStood(pointer);
}

QPointF PlanKeyCursor::start(const PlanCanvas* plan)
{
    // The plan's own start comes first, then the middle of what the first view shows, then the
    // middle of the scene.
    if (const std::optional<QPointF> start = plan ? plan->keyCursorStart() : std::nullopt)
        return clamp(plan, *start);
    const QGraphicsView* view = firstView(plan);
    if (!view)
        return plan ? plan->graphicsScene().sceneRect().center() : QPointF();
    return clamp(plan, view->mapToScene(view->viewport()->rect().center()));
}

QPointF PlanKeyCursor::clamp(const PlanCanvas* plan, const QPointF& point)
{
    if (!plan)
        return point;
    const QRectF rect = plan->graphicsScene().sceneRect();
    // Non-finite coordinates go to the centre, since std::clamp would let a NaN through.
    if (rect.isEmpty() || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return rect.center();
    // Just inside the far edges: the rectangle's own test leaves them out.
    const double inset = std::min(rect.width(), rect.height()) * 1e-6;
    // In a scene of 1000 by 500 from 0, the inset is 0.0005, so x = 2000 becomes 999.9995.
    return QPointF(std::clamp(point.x(), rect.left(), rect.right() - inset),
                   std::clamp(point.y(), rect.top(), rect.bottom() - inset));
}

void PlanKeyCursor::reveal(const PlanCanvas* plan, const QPointF& point)
{
    const QList<QGraphicsView*> views = plan ? plan->graphicsScene().views() : QList<QGraphicsView*>();
    // Scrolls just the first view, the one whose zoom sizes the steps, keeping a margin of 20
    // pixels around the point.
    if (!views.isEmpty())
        views.first()->ensureVisible(QRectF(point, QSizeF(1, 1)), 20, 20);
}
