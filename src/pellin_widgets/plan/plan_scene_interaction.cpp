// The input side of PlanScene: interaction states, gestures, move drags,
// nudges, click counting and snapping.

#include "pellin_widgets/plan/plan_scene.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/plan/plan_view.h"

#include <QApplication>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {

// Covers 1 to 127, so Moving (7) and Duplicating (8) count, and so would a new gesture numbered
// below FirstToolState. Idle (0) and tool states from 128 up do not.
bool isInternal(int state)
{
    return state >= 1 && state < PlanScene::FirstToolState;
}

int manhattan(const QPoint& a, const QPoint& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

} // namespace

// The member is already updated when the hook runs, so an override that reads
// getInteractionState() sees the new state. Old and new can be equal, because only
// setInteractionState() compares them first.
void PlanScene::changeState(int state)
{
    const int old = m_interactionState;
    m_interactionState = state;
    interactionStateChanged(old, state);
}

void PlanScene::setInteractionState(int state)
{
    if (state == m_interactionState || isInternal(m_interactionState) || isInternal(state))
        return;
    changeState(state);
}

// Only the state changes. Feedback items, a running move timer and the recorded button stay as
// they are, unlike in cancelInteraction() or cancelMove().
void PlanScene::forceInteractionState(int state)
{
    changeState(state);
}

// Only arms the drag: m_moveActive stays false until moveDrag() sees the pointer pass the start
// distance. From then on m_movePos - m_pressPos is the offset previewed but not yet applied, which
// is why both start at the same point.
void PlanScene::startMoveDrag(QGraphicsSceneMouseEvent* event)
{
    changeState(Moving);
    m_moveButton = event->button();
    m_pressPos = event->scenePos();
    m_movePos = event->scenePos();
}

void PlanScene::startFeedback(QGraphicsItem* item)
{
    if (item->scene() != this)
        addItem(item);
}

// removeItem() hands the item back to the caller without deleting it, so the same band or lasso
// item can be shown again by the next gesture.
void PlanScene::endFeedback(QGraphicsItem* item)
{
    if (item->scene() == this)
        removeItem(item);
}

// Handles only the band, lasso and zoom rectangle gestures. Move drags fall to the default case
// and return false; cancelMove() ends those.
bool PlanScene::cancelInteraction(bool notify)
{
    const int state = m_interactionState;
    switch (state) {
    case RubberBandPressed:
    case RubberBandDragging:
        // With the current position put back on the press position, the rectangle built in
        // rubberBandSelect() is empty, so the cancel call passes an empty list to
        // applySelection().
        m_currentDragPos = m_pressPos;
        m_rubberBandRect = QRectF(0, 0, -1, -1);
        // A band that never got past the pressed state has reported no selection, so there is
        // nothing to take back.
        if (state == RubberBandDragging && notify)
            rubberBandSelect(m_pressPos, m_currentDragPos, m_pressModifiers, CancelledSelection);
        endFeedback(m_rubberBandItem);
        break;
    case LassoPressed:
    case LassoDragging:
        m_lassoPolygon.clear();
        if (state == LassoDragging && notify)
            lassoSelect(m_lassoPolygon, m_pressModifiers, CancelledSelection);
        endFeedback(m_lassoItem);
        break;
    case ZoomRectPressed:
    case ZoomRectDragging:
        endFeedback(m_rubberBandItem);
        break;
    default:
        return false;
    }
    // Cleared only after the select calls above, which still need the modifiers of the press.
    m_pressModifiers = Qt::NoModifier;
    changeState(Idle);
    return true;
}

// Touches neither m_pressPos nor the interaction state; callers change the state themselves. It
// must follow commitMove(), which still needs the bounds and m_movePos.
void PlanScene::resetMoveDrag()
{
    // A cancelled or finished drag leaves nothing pending: no application
    // timer that would still apply it, no bounds that a new drag would reuse.
    if (m_moveTimerId != 0) {
        killTimer(m_moveTimerId);
        m_moveTimerId = 0;
    }
    m_moveActive = false;
    m_moveButton = Qt::NoButton;
    m_dragBounds = QRectF();
    m_movePos = QPointF();
    m_axisLock = 0;
}

// moveFinished() runs without a commit before it, so the offset gathered since the last
// applyMove() is dropped. The hook still sees the move state, as Idle is set last.
void PlanScene::cancelMove()
{
    if (m_interactionState != Moving && m_interactionState != Duplicating)
        return;
    resetMoveDrag();
    moveFinished();
    changeState(Idle);
}

void PlanScene::finishInteraction()
{
    if (m_interactionState == Moving || m_interactionState == Duplicating) {
        commitMove(true);
        moveFinished();
    } else if (m_interactionState >= FirstToolState) {
        changeState(Idle);
    }
}

// Both sizes 0 mean that there are no limits. Otherwise each edge is pulled back in turn: with
// limits from 0 to 100, bounds from 60 to 80 and an offset of 30, the right edge would reach 110,
// so x becomes 20. The right and bottom tests run last on the corrected value, so they win when
// the bounds are larger than the limits.
QPointF PlanScene::limitedOffset(const QPointF& offset, const QRectF& bounds)
{
    const QRectF limits = moveLimits();
    if (limits.width() == 0 && limits.height() == 0)
        return offset;
    QPointF limited = offset;
    if (limits.left() > bounds.left() + limited.x())
        limited.setX(limits.left() - bounds.left());
    if (bounds.right() + limited.x() > limits.right())
        limited.setX(limits.right() - bounds.right());
    if (limits.top() > bounds.top() + limited.y())
        limited.setY(limits.top() - bounds.top());
    if (bounds.bottom() + limited.y() > limits.bottom())
        limited.setY(limits.bottom() - bounds.bottom());
    return limited;
}

// Applies what the drag has gathered since the last application. It runs from the timer with final
// false, and at the end of a drag with final true.
void PlanScene::commitMove(bool final)
{
    // Stopping the timer here makes it work as a single shot; moveDrag() starts a new one only
    // while the id is 0.
    if (m_moveTimerId != 0) {
        killTimer(m_moveTimerId);
        m_moveTimerId = 0;
    }
    const QPointF offset = limitedOffset(m_movePos - m_pressPos, m_dragBounds);
    // A copy is applied even for a null offset, and final is true whatever the caller passed.
    if (m_interactionState == Duplicating) {
        applyMove(offset, m_moveSequence, true);
        return;
    }
    // A null offset makes no applyMove() call. When the override accepts the move, the base point
    // and the bounds advance, so the next commit covers only the movement after this one. When it
    // refuses, the offset stays pending and goes into the next commit.
    if (!offset.isNull() && applyMove(offset, m_moveSequence, final)) {
        m_pressPos = m_movePos;
        m_dragBounds.translate(offset);
    }
}

// Meant for use inside previewMove(), while m_movePos does not yet contain the delta. With 30
// already previewed, a delta of 20 and a limit that allows 40, the total of 50 is 10 too far: the
// delta becomes 10 and 40 is returned. The delta can change sign if the earlier previews went past
// the limit.
QPointF PlanScene::constrainMoveDelta(QPointF& delta)
{
    const QPointF total = delta + m_movePos - m_pressPos;
    const QPointF limited = limitedOffset(total, m_dragBounds);
    delta -= total - limited;
    return limited;
}

QPointF PlanScene::constrainOffset(QPointF& offset, const QRectF& bounds)
{
    const QPointF limited = limitedOffset(offset, bounds);
    const QPointF removed = offset - limited;
    offset = limited;
    return removed;
}

bool PlanScene::nudgeByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_interactionState != Idle)
        return false;
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return false;
    double dx = 0;
    double dy = 0;
    // Equal spacing and subdivisions on both axes go through uniformNudgeStep(), so an override of
    // that method has no effect on an asymmetric grid.
    if (m_gridSpacing.x() == m_gridSpacing.y() && m_gridSubdivisions.x() == m_gridSubdivisions.y()) {
        dx = dy = uniformNudgeStep(modifiers);
    } else {
        const QPointF step = nudgeStep(modifiers);
        dx = step.x();
        dy = step.y();
    }
    switch (key) {
    case Qt::Key_Left:
        return nudgeSelection(QPointF(-dx, 0));
    case Qt::Key_Up:
        return nudgeSelection(QPointF(0, -dy));
    case Qt::Key_Right:
        return nudgeSelection(QPointF(dx, 0));
    // Only the down key is left here, since the test above refused all other keys. Scene y grows
    // downwards, hence the positive step.
    default:
        return nudgeSelection(QPointF(0, dy));
    }
}

bool PlanScene::duplicateSelection(const QPointF& offset, Qt::KeyboardModifiers modifiers)
{
    if (!canDuplicate(modifiers))
        return false;
    // applyMove() has no parameter that tells a copy from a move; the Duplicating state around the
    // call is what an override can check. The result of applyMove() is not looked at, so true
    // means only that duplication was allowed.
    changeState(Duplicating);
    applyMove(offset, m_moveSequence, true);
    changeState(Idle);
    return true;
}

int PlanScene::rubberBandDirection() const
{
    if (m_interactionState != RubberBandDragging)
        return 0;
    // The fractions are cut off before the signs are tested, so a drag of -0.5 counts as 0 and
    // therefore as rightwards.
    const QPointF d = m_currentDragPos - m_pressPos;
    const long long dx = static_cast<long long>(d.x());
    const long long dy = static_cast<long long>(d.y());
    // Equal lengths count as vertical. A drag of (30, 5) gives 1, (10, 10) gives 2, (-30, 5) gives
    // 3 and (-5, -30) gives 8.
    const bool horizontalLarger = std::llabs(dx) > std::llabs(dy);
    if (dx >= 0)
        return dy >= 0 ? (horizontalLarger ? 1 : 2) : (horizontalLarger ? 5 : 6);
    return dy >= 0 ? (horizontalLarger ? 3 : 4) : (horizontalLarger ? 7 : 8);
}

QPointF PlanScene::nudgeStep(Qt::KeyboardModifiers modifiers)
{
    const double unit = m_gridScale;
    // The held modifier and the invert flag are combined as an exclusive or. With a scale of 2 and
    // a spacing of 10, a plain key moves by 20 and one with the modifier by 2; the flag swaps the
    // two. The NoModifier test is needed because an empty mask would otherwise match every key
    // press.
    const bool unitStep = ((modifiers & m_stepModifier) == m_stepModifier && m_stepModifier != Qt::NoModifier)
                          != m_invertStepModifier;
    // Without a visible grid the step is one scale unit, unless m_gridStepsWithoutGrid asks for
    // the spacing all the same.
    if ((m_gridStyle != NoGrid || m_gridStepsWithoutGrid) && !unitStep)
        return QPointF(m_gridSpacing.x() * unit, m_gridSpacing.y() * unit);
    return QPointF(unit, unit);
}

double PlanScene::uniformNudgeStep(Qt::KeyboardModifiers modifiers)
{
    return nudgeStep(modifiers).x();
}

void PlanScene::rubberBandSelect(const QPointF& origin, const QPointF& current, Qt::KeyboardModifiers modifiers,
                                 SelectionPhase)
{
    const QRectF rect = QRectF(origin, current).normalized();
    QList<QGraphicsItem*> found;
    // A band without width or height finds nothing, but applySelection() is still called with the
    // empty list. The base version ignores the phase, so live, final and cancelled calls all take
    // this path.
    if (rect.width() > 0 && rect.height() > 0) {
        found = items(rect, m_rubberBandMode == 0 ? Qt::ContainsItemBoundingRect : Qt::IntersectsItemShape,
                      Qt::AscendingOrder, QTransform());
        // The feedback shapes are not plan items.
        found.removeAll(m_rubberBandItem);
        found.removeAll(m_lassoItem);
    }
    applySelection(found, modifiers);
}

void PlanScene::lassoSelect(const QPolygonF& polygon, Qt::KeyboardModifiers modifiers, SelectionPhase)
{
    QList<QGraphicsItem*> found;
    if (!polygon.isEmpty()) {
        // Takes only items whose whole shape lies inside the lasso; m_rubberBandMode has no
        // influence here.
        found = items(polygon, Qt::ContainsItemShape, Qt::AscendingOrder, QTransform());
        found.removeAll(m_rubberBandItem);
        found.removeAll(m_lassoItem);
    }
    applySelection(found, modifiers);
}

// Mouse input.

void PlanScene::countClick(QGraphicsSceneMouseEvent* event)
{
    const std::int64_t now = m_uptimeClock ? m_uptimeClock() : 0;
    // The position is stored only when a run starts, so each click is measured from the first one
    // and drift adds up. Clicks at x = 100, 102 and 104 count 1, 2, 1, because the third is 4
    // pixels from the stored position.
    if (event->button() != m_lastClickButton || manhattan(event->screenPos(), m_lastClickScreenPos) > 2) {
        m_lastClickButton = event->button();
        m_lastClickScreenPos = event->screenPos();
        m_clickCount = 1;
    } else if (now - m_lastClickTime <= QApplication::doubleClickInterval()) {
        // The time limit applies between neighbouring clicks, not to the run as a whole, so quick
        // clicks in one place go on to 3, 4 and beyond.
        ++m_clickCount;
    } else {
        m_clickCount = 1;
    }
    m_lastClickTime = now;
}

void PlanScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Counting comes first because handlePress() passes m_clickCount to the tool hook.
    countClick(event);
    handlePress(event);
}

// Qt delivers this event in place of the second press, so it has to be counted and handled like a
// press or every second quick click would be lost.
void PlanScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    const std::int64_t now = m_uptimeClock ? m_uptimeClock() : 0;
    // A double click that comes 50 ms or less after the last counted press is dropped: it is not
    // counted and does not reach the tools.
    if (now - m_lastClickTime < 51) {
        event->ignore();
        return;
    }
    countClick(event);
    handlePress(event);
}

void PlanScene::handlePress(QGraphicsSceneMouseEvent* event)
{
    // At a press buttons() already includes the new button, so equality means that no other one is
    // held.
    const bool onlyButton = event->buttons() == event->button();
    if (isInternal(m_interactionState) && onlyButton && m_pressedButton != Qt::NoButton) {
        // The gesture's own button went up unseen (no other button is held
        // now, yet its press is still recorded): its release was lost
        // (it went to another window or never came). Left running, the
        // gesture would go on from its old press, away from the pointer, and
        // its band would stay on the plan; it ends, and this press starts anew.
        cancelInteraction(true);
        // Each of these two calls leaves the other's states alone, so together they end whichever
        // gesture is running.
        cancelMove();
        m_pressedButton = Qt::NoButton;
    }
    // A second button does not disturb a running gesture or reach the tools. If the gesture has no
    // recorded button yet, a sole button pressed now becomes the one whose release ends it.
    if (isInternal(m_interactionState)) {
        if (onlyButton)
            m_pressedButton = event->button();
        event->accept(); // the gesture has the pointer; nothing above the view should
        return;
    }
    // Read before the hook, which may change the state: a press that ends a tool must not go on to
    // start a band or a zoom rectangle.
    const bool inToolState = m_interactionState >= FirstToolState;
    mousePressed(event, m_clickCount);
    if (inToolState)
        return;
    if (m_interactionState == Idle && event->button() == Qt::MiddleButton) {
        m_pressPos = event->scenePos();
        m_currentDragPos = m_pressPos;
        m_rubberBandRect = QRectF(m_pressPos, QSizeF(0, 0));
        m_rubberBandItem->setRect(m_rubberBandRect);
        startFeedback(m_rubberBandItem);
        changeState(ZoomRectPressed);
    }
    // Recorded after the hook, so a move drag that mousePressed() began through startMoveDrag()
    // also has its button stored. mouseReleaseEvent() ignores any other button during a gesture.
    if (onlyButton)
        m_pressedButton = event->button();
    // A tool that uses a left press has to accept the event; otherwise a rubber band starts on top
    // of its action.
    if (m_rubberBandEnabled && !event->isAccepted() && m_interactionState == Idle
        && event->button() == Qt::LeftButton) {
        m_pressPos = event->scenePos();
        // Live selection keeps the modifiers of the press, so that all steps and the final one
        // combine in the same way. Without it the modifiers at the release count.
        if (m_liveSelection)
            m_pressModifiers = event->modifiers();
        m_currentDragPos = m_pressPos;
        m_rubberBandRect = QRectF(m_pressPos, QSizeF(0, 0));
        m_rubberBandItem->setRect(m_rubberBandRect);
        startFeedback(m_rubberBandItem);
        changeState(RubberBandPressed);
    }
    if (isInternal(m_interactionState))
        event->accept();
}

void PlanScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const int state = m_interactionState;
    if (state == RubberBandPressed || state == LassoPressed || state == ZoomRectPressed) {
        const Qt::MouseButton button = state == ZoomRectPressed ? Qt::MiddleButton : Qt::LeftButton;
        if (manhattan(event->screenPos(), event->buttonDownScreenPos(button)) >= QApplication::startDragDistance()) {
            // Depends on each Dragging value being its Pressed value plus one in InteractionState.
            changeState(state + 1);
            // The local still holds the state from before the change. The lasso item enters the
            // scene only here, whereas the band item is added at the press.
            if (state == LassoPressed) {
                m_lassoPolygon.clear();
                m_lassoItem->setPolygon(m_lassoPolygon);
                startFeedback(m_lassoItem);
            }
        }
    }
    // Reads the member again, not the local, so the move that passes the start distance is already
    // handled as a drag.
    switch (m_interactionState) {
    case RubberBandDragging:
    case ZoomRectDragging:
        m_currentDragPos = event->scenePos();
        // Normalized so that drags to the left or upwards have a positive size too; the direction
        // survives in m_pressPos and m_currentDragPos.
        m_rubberBandRect = QRectF(m_pressPos, m_currentDragPos).normalized();
        m_rubberBandItem->setRect(m_rubberBandRect);
        if (m_interactionState == RubberBandDragging && m_liveSelection)
            rubberBandSelect(m_pressPos, m_currentDragPos, m_pressModifiers, LiveSelection);
        break;
    case LassoDragging:
        m_lassoPolygon.append(event->scenePos());
        m_lassoItem->setPolygon(m_lassoPolygon);
        if (m_liveSelection)
            lassoSelect(m_lassoPolygon, m_pressModifiers, LiveSelection);
        break;
    case Moving:
    case Duplicating:
        moveDrag(event);
        break;
    default:
        mouseMoved(event);
        break;
    }
}

void PlanScene::moveDrag(QGraphicsSceneMouseEvent* event)
{
    // Measured from the last previewed position, so the first active step contains the whole
    // distance since the press.
    QPointF delta = event->scenePos() - m_movePos;
    if (!m_moveActive) {
        const Qt::MouseButton button = m_moveButton == Qt::NoButton ? Qt::LeftButton : m_moveButton;
        if (manhattan(event->screenPos(), event->buttonDownScreenPos(button)) < QApplication::startDragDistance())
            return;
        // The control key is checked only while the drag is becoming active; pressing or releasing
        // it later does not switch between moving and duplicating.
        if ((event->modifiers() & Qt::ControlModifier) && canDuplicate(event->modifiers()))
            changeState(Duplicating);
        m_axisLock = 0;
        m_dragBounds = movingItemsBounds();
        // With nothing of any size to move, the drag stays inactive and its release is treated as
        // a click.
        if (!(m_dragBounds.width() > 0) || !(m_dragBounds.height() > 0))
            return;
        m_moveActive = true;
    }
    if (m_axisLockModifier != Qt::NoModifier && (event->modifiers() & m_axisLockModifier) == m_axisLockModifier) {
        // The larger part of the first locked step picks the axis, which then holds until the
        // modifier is released: after (4, -1) a step of (1, 6) becomes (1, 0). The part left out
        // is not added to m_movePos, so the movement catches up with the pointer once the lock
        // ends.
        if (m_axisLock == 0)
            m_axisLock = std::abs(delta.x()) >= std::abs(delta.y()) ? 1 : 2;
        if (m_axisLock == 1)
            delta.setY(0);
        else
            delta.setX(0);
    } else {
        m_axisLock = 0;
    }
    // One timer at a time applies a move in progress, so however many moves arrive, there is at
    // most one such application per interval. An interval of 0 leaves everything to the end of the
    // drag, and copies are never applied early.
    if (previewMove(delta, event->modifiers()) && m_interactionState == Moving && m_moveTimerId == 0
        && m_moveApplyInterval != 0)
        m_moveTimerId = startTimer(m_moveApplyInterval, Qt::CoarseTimer);
    // Must come after previewMove(), because constrainMoveDelta() adds the delta to m_movePos
    // itself and would otherwise count it twice.
    m_movePos += delta;
}

void PlanScene::timerEvent(QTimerEvent* event)
{
    if (m_moveTimerId != 0 && event->timerId() == m_moveTimerId) {
        commitMove(false);
        return;
    }
    QGraphicsScene::timerEvent(event);
}

void PlanScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (isInternal(m_interactionState)) {
        // Releasing another button during a gesture is swallowed; only the recorded one can end
        // it.
        if (event->button() != m_pressedButton)
            return;
        m_pressedButton = Qt::NoButton;
    }
    switch (m_interactionState) {
    case RubberBandPressed:
    case LassoPressed:
    case ZoomRectPressed:
        // The pointer never passed the start distance, so this was a click: the band goes without
        // a selection call, and the tool gets the release with the state already Idle.
        cancelInteraction(false);
        mouseReleased(event);
        break;
    case RubberBandDragging:
        if (event->button() != Qt::LeftButton)
            break;
        rubberBandSelect(m_pressPos, m_currentDragPos, m_liveSelection ? m_pressModifiers : event->modifiers(),
                         FinalSelection);
        endFeedback(m_rubberBandItem);
        m_pressModifiers = Qt::NoModifier;
        changeState(Idle);
        break;
    case LassoDragging:
        if (event->button() != Qt::LeftButton)
            break;
        lassoSelect(m_lassoPolygon, m_liveSelection ? m_pressModifiers : event->modifiers(), FinalSelection);
        endFeedback(m_lassoItem);
        m_lassoPolygon.clear();
        m_pressModifiers = Qt::NoModifier;
        changeState(Idle);
        break;
    case ZoomRectDragging:
        if (event->button() != Qt::MiddleButton)
            break;
        // The view may be gone, in which case the cast gives null and nothing is zoomed. An empty
        // rectangle is skipped too.
        if (auto* view = qobject_cast<PlanView*>(m_cursorWidget.data());
            view && m_rubberBandRect.width() > 0 && m_rubberBandRect.height() > 0)
            view->zoomToRect(m_rubberBandRect);
        endFeedback(m_rubberBandItem);
        changeState(Idle);
        break;
    case Moving:
    case Duplicating:
        if (m_moveActive && event->button() == m_moveButton) {
            // Kept because the hooks called next may change the state.
            const int state = m_interactionState;
            commitMove(true);
            moveFinished();
            // The timed applications of a drag and its last one carry the same number, and the
            // next drag gets a new one. Copies do not advance it.
            if (state == Moving)
                ++m_moveSequence;
            resetMoveDrag();
            changeState(Idle);
        } else {
            // No drag came about, so nothing is committed, moveFinished() is not called, and the
            // tool receives the release as a click.
            resetMoveDrag();
            changeState(Idle);
            mouseReleased(event);
        }
        break;
    default:
        mouseReleased(event);
        break;
    }
}

// Keys and context menus.

void PlanScene::keyPressEvent(QKeyEvent* event)
{
    // Key events arrive accepted. Clearing the flag lets it stand for "handled here", which the
    // last test uses to decide whether the base class gets the key.
    event->ignore();
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // The event stays ignored, so Escape also travels on to the base class.
        cancelInteraction(true);
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        deleteSelection(event->modifiers());
        cancelInteraction(true);
        event->accept();
    } else if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
        if (m_interactionState == Idle && nudgeByKey(key, event->modifiers()))
            event->accept();
    } else if (key == Qt::Key_D && (event->modifiers() & Qt::ControlModifier)) {
        if (canDuplicate(event->modifiers())) {
            // The same sequence as in duplicateSelection(), with a fixed offset of 5 scene units
            // on each axis.
            changeState(Duplicating);
            applyMove(QPointF(5, 5), m_moveSequence, true);
            changeState(Idle);
            event->accept();
        }
    }
    if (!event->isAccepted())
        QGraphicsScene::keyPressEvent(event);
}

void PlanScene::keyReleaseEvent(QKeyEvent* event)
{
    // moveDrag() clears the lock only on the next pointer move. Clearing it here as well lets the
    // modifier be released and pressed again without moving the mouse and still pick a new axis.
    if (m_axisLock != 0 && !(event->modifiers() & m_axisLockModifier))
        m_axisLock = 0;
}

void PlanScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (isInternal(m_interactionState))
        return;
    // The order is the subclass first, then the items through the base class, and the fallback
    // only when nobody accepted the event.
    if (contextMenuRequested(event))
        return;
    QGraphicsScene::contextMenuEvent(event);
    if (!event->isAccepted())
        contextMenuFallback(event);
}

// Snapping.

double PlanScene::snapTolerance() const
{
    const double zoom = zoomFactor();
    // Turns 5 screen pixels into scene units, but never less than 1 unit: zoom 0.5 gives 10, zoom
    // 1 gives 5 and zoom 10 gives 1.
    return zoom > 0 ? std::max(1.0, 5.0 / zoom) : 1.0;
}

void PlanScene::snapToGrid(const QPointF& origin, QPointF& offset, double step) const
{
    QPointF grid;
    // An explicit step takes precedence over both grid settings.
    if (step != 0)
        grid = QPointF(step, step);
    else if (m_snapToGridSpacing)
        grid = QPointF(m_gridScale * m_gridSpacing.x(), m_gridScale * m_gridSpacing.y());
    else
        grid = QPointF(m_gridScale, m_gridScale);
    // Avoids a division by zero; the offset then stays as it was.
    if (grid.x() == 0 || grid.y() == 0)
        return;
    const QPointF target = origin + offset;
    // Rounds the resulting position, not the offset, to the grid. With origin 3, offset 4 and grid
    // 5 the target 7 goes to 5, so the offset becomes 2. Halves round towards larger values, for
    // negative positions too.
    QPointF snapped(std::floor(target.x() / grid.x() + 0.5) * grid.x() - origin.x(),
                    std::floor(target.y() / grid.y() + 0.5) * grid.y() - origin.y());
    if (m_snapTolerance != 0) {
        const double zoom = zoomFactor();
        const double tolerance = Pellin::dpiScaled(m_snapTolerance);
        if (zoom * std::abs(snapped.x()) > tolerance)
            snapped.setX(0);
        if (zoom * std::abs(snapped.y()) > tolerance)
            snapped.setY(0);
    }
    offset = snapped;
}

// The flags are input as well as output: an axis already marked as snapped is left alone, so calls
// for several targets keep the first hit. Callers have to set both flags before the first call.
void PlanScene::snapRectToRect(const QRectF& moving, int edges, const QRectF& target, const QPointF& base,
                               QPointF& out, double tolerance, bool& xSnapped, bool& ySnapped)
{
    auto within = [tolerance](double a, double b) { return std::abs(a - b) <= tolerance; };
    auto snapAxis = [&](bool& snapped, double movingLow, double movingHigh, double targetLow, double targetHigh,
                        bool useLow, bool useHigh, double baseValue, auto setOut) {
        if (snapped)
            return;
        // The first pair of edges within the tolerance wins, not the closest. The order is low
        // edge to low, low to high, high to low, high to high.
        const double candidates[2] = {targetLow, targetHigh};
        if (useLow)
            for (double edge : candidates)
                if (within(movingLow, edge)) {
                    // The correction is added to the base offset. With a left edge at 103, a
                    // target edge at 100 and a base of 20, the result is 17.
                    setOut(edge - movingLow + baseValue);
                    snapped = true;
                    return;
                }
        if (useHigh)
            for (double edge : candidates)
                if (within(movingHigh, edge)) {
                    setOut(edge - movingHigh + baseValue);
                    snapped = true;
                    return;
                }
    };
    snapAxis(xSnapped, moving.left(), moving.right(), target.left(), target.right(), edges & 2, edges & 8, base.x(),
             [&out](double v) { out.setX(v); });
    snapAxis(ySnapped, moving.top(), moving.bottom(), target.top(), target.bottom(), edges & 1, edges & 4, base.y(),
             [&out](double v) { out.setY(v); });
}

void PlanScene::snapRectToRectInScene(const QRectF& moving, int edges, const QRectF& target, QPointF& out,
                                      bool& xSnapped, bool& ySnapped) const
{
    // On entry out holds the offset already contained in the moving rectangle; on return a snapped
    // axis holds the corrected one.
    const QPointF base = out;
    snapRectToRect(moving, edges, target, base, out, snapTolerance(), xSnapped, ySnapped);
}

void PlanScene::snapToItems(const QRectF& movedRect, QPointF& offset, bool& xSnapped, bool& ySnapped,
                            const ItemFilter& filter) const
{
    const double tolerance = snapTolerance();
    // movedRect already includes the offset, so shifting it back gives the starting place. The
    // search covers both places and the space between them, widened by the tolerance so that items
    // just outside can still attract.
    const QRectF area = movedRect.united(movedRect.translated(-offset))
                            .adjusted(-tolerance, -tolerance, tolerance, tolerance);
    const QPointF base = offset;
    // Items come topmost first, so the upper one wins when several are in reach. The items being
    // moved can turn up as well; keeping them from being targets is left to the filter.
    for (QGraphicsItem* item : items(area, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (item == m_rubberBandItem || item == m_lassoItem || (filter && !filter(item)))
            continue;
        // The value 15 is 1 + 2 + 4 + 8, so all four edges may snap. The two axes can snap to
        // different items.
        snapRectToRect(movedRect, 15, item->mapRectToScene(item->boundingRect()), base, offset, tolerance, xSnapped,
                       ySnapped);
        if (xSnapped && ySnapped)
            break;
    }
}
