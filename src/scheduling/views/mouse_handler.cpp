/*
 * Turns pointer events into selection changes, hover state and calls to the virtual hooks, driven
 * by the state number in m_state. A move in Idle records the hovered item, guide, edge zone and
 * cursor shape; the next press reads those to choose a pending gesture, a move past the drag
 * threshold activates it, and the release computes the result once more and returns to Idle.
 * Positions go from widget pixels to cells through the view transform, and cells are compared by
 * one linear number. The geometry, mapper and selection objects may be absent, while the transform
 * is always set.
 */
#include "scheduling/views/mouse_handler.h"

#include "pellin_core/diagnostics.h"
#include "pellin_core/gui/interface_scale.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_transform.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

using Pellin::dpiScaled;
using Scheduling::Mouse::PositionQuantisation;

namespace Scheduling {

namespace {

// The shape doubles as state: a press starts a guide or edge gesture only while one of the two
// resize shapes is set.
enum CursorShape { ArrowCursor = 0, VerticalResizeCursor = 5, HorizontalResizeCursor = 6 };

// A double to int, clamped so that a position far outside the grid stays a
// number the gestures can compare and clamp.
int toInt(double value)
{
    // Only NaN differs from itself. It becomes 0 because std::clamp would hand it through and
    // converting it to int is undefined.
    if (!(value == value))
        return 0;
    // The bound of 1e9 fits a 32-bit int, so the conversion can't overflow.
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundAway(double value)
{
    return toInt(std::round(value));
}

QPoint roundedPosition(QPointF position)
{
    return QPoint(roundAway(position.x()), roundAway(position.y()));
}

} // namespace

MouseHandler::MouseHandler() : MouseHandler(Mouse::ClickCounter::Clock()) {}

// An empty clock falls back to the system one, so m_clock can be called without a check. The click
// counter is built from m_clock, which therefore has to stay declared before it in the class.
MouseHandler::MouseHandler(Mouse::ClickCounter::Clock clock)
    : m_clock(clock ? clock : Mouse::ClickCounter::Clock(&Mouse::ClickCounter::systemMicroseconds)),
      m_clickCounter(m_clock),
      m_transform(std::make_shared<ViewTransform>())
{
    m_quantisation.setMinimumSpacing(20);
    m_quantisation.setAxes(PositionQuantisation::XAxis | PositionQuantisation::YAxis);
}

MouseHandler::~MouseHandler() = default;

// The default declines the press, which then goes through the built-in selection and drag
// handling.
bool MouseHandler::handleClick(const QMouseEvent&, int)
{
    return false;
}

bool MouseHandler::handleMove(const QMouseEvent&)
{
    return false;
}

bool MouseHandler::handleRelease(const QMouseEvent&)
{
    return false;
}

// --- settings ---------------------------------------------------------------

void MouseHandler::cancel()
{
    // Clears the drag, the hover state and the pressed button together. With the button back at 0,
    // the release that belongs to an interrupted press no longer matches and is refused by
    // mouseReleaseEvent.
    m_tracker.reset();
    m_hoveredItem = nullptr;
    m_hoverZone = NoEdge;
    m_hoveredGuide.reset();
    m_cursorShape = ArrowCursor;
    m_state = Idle;
    m_pressedButton = 0;
    m_pressSnapTarget.reset();
}

void MouseHandler::setEditable(bool editable)
{
    // Cancelling first also resets the cursor shape. Since only trackHover sets a resize shape,
    // and it runs only while editable, a read-only handler can't enter the guide or edge branch of
    // a press.
    cancel();
    m_editable = editable;
}

void MouseHandler::setViewTransform(std::shared_ptr<const ViewTransform> viewTransform)
{
    // Nearly every calculation here dereferences the transform without a check, so null is not
    // accepted.
    PELLIN_ASSERT(viewTransform);
    m_transform = std::move(viewTransform);
    m_quantisation.setAxes(m_transform->orientation());
}

void MouseHandler::setCoordinateMapper(const ViewCoordinateMapper* mapper)
{
    m_mapper = mapper;
    m_tracker.setCoordinateMapper(mapper);
}

// The tracker receives the orientation along with the grid, and setViewTransform doesn't pass it
// on. After a change of orientation, set the transform first and then the grid.
void MouseHandler::setGrid(QSize grid)
{
    m_grid = grid;
    m_tracker.setGrid(grid, m_transform->orientation());
}

// --- cells ------------------------------------------------------------------

int MouseHandler::timeOf(QPoint cell) const
{
    // Time runs along x in a horizontal view and along y in a vertical one. The gesture code goes
    // through timeOf, lineOf and cellOf so that it works for both.
    return m_transform->orientation() == Qt::Horizontal ? cell.x() : cell.y();
}

int MouseHandler::lineOf(QPoint cell) const
{
    return m_transform->orientation() == Qt::Horizontal ? cell.y() : cell.x();
}

QPoint MouseHandler::cellOf(int line, int time) const
{
    return m_transform->orientation() == Qt::Horizontal ? QPoint(time, line) : QPoint(line, time);
}

int MouseHandler::positionsPerLine() const
{
    return m_transform->orientation() == Qt::Horizontal ? m_grid.width() : m_grid.height();
}

int MouseHandler::lineCount() const
{
    return m_transform->orientation() == Qt::Horizontal ? m_grid.height() : m_grid.width();
}

long long MouseHandler::linear(QPoint cell) const
{
    return static_cast<long long>(lineOf(cell)) * positionsPerLine() + timeOf(cell);
}

int MouseHandler::timeStep() const
{
    return m_transform->orientation() == Qt::Horizontal ? m_quantisation.stepX() : m_quantisation.stepY();
}

// The result may run past the end of its line; it isn't carried over to the next one, but linear
// still orders it correctly.
QPoint MouseHandler::stepped(QPoint cell, int steps) const
{
    return cellOf(lineOf(cell), timeOf(cell) + steps * timeStep());
}

QPointF MouseHandler::logicalAt(QPoint position) const
{
    return m_transform->inverse().map(QPointF(position - m_transform->origin()));
}

QPoint MouseHandler::cellAt(QPoint position) const
{
    const QPointF p = logicalAt(position);
    // Floor rather than truncation, so that a position just before the grid, such as -0.5, gives
    // cell -1 and not cell 0.
    return QPoint(toInt(std::floor(p.x())), toInt(std::floor(p.y())));
}

QDateTime MouseHandler::dateTimeAt(QPoint cell) const
{
    return m_mapper ? m_mapper->toDateTime(cell) : QDateTime();
}

Views::Item* MouseHandler::anyItemAt(QPoint position) const
{
    return m_itemGeometry ? m_itemGeometry->itemAt(QPointF(position)) : nullptr;
}

Views::Item* MouseHandler::itemAt(QPoint position) const
{
    return m_itemGeometry ? m_itemGeometry->interactiveItemAt(position) : nullptr;
}

// Limits a cell to the part of the grid that is both visible and existing. Lines end at the last
// one, but times may reach positionsPerLine, because a range's end is a boundary behind its last
// cell. In a vertical grid of 7 by 96 that is fully visible, lines run from 0 to 6 and times from
// 0 to 96.
QPoint MouseHandler::clamped(QPoint cell) const
{
    // The visible part of the content, in content pixels: from the content
    // origin (the top-left of the body, under the headers) to the far corner.
    const QPointF firstF = m_transform->inverse().map(QPointF(0.0, 0.0));
    const QPointF lastF = m_transform->inverse().map(QPointF(m_transform->contentEnd() - m_transform->origin()));
    const QPoint first(toInt(std::floor(firstF.x())), toInt(std::floor(firstF.y())));
    const QPoint last(roundAway(lastF.x()), roundAway(lastF.y()));

    const int lowLine = std::max(lineOf(first), 0);
    const int highLine = std::min(lineOf(last), lineCount()) - 1;
    const int lowTime = std::max(timeOf(first), 0);
    const int highTime = std::min(timeOf(last), positionsPerLine());
    int line = lineOf(cell);
    int time = timeOf(cell);
    if (highLine < lowLine || highTime < lowTime)
        return cellOf(std::max(lowLine, 0), std::max(lowTime, 0)); // nothing visible
    if ((m_state == Creating || m_state == Resizing) && (line < lowLine || line > highLine)) {
        // A range drawn past the first or last line ends at the boundary.
        return line < lowLine ? cellOf(lowLine, 0) : cellOf(highLine, positionsPerLine());
    }
    line = std::clamp(line, lowLine, highLine);
    time = std::clamp(time, lowTime, highTime);
    return cellOf(line, time);
}

// Suspending affects the time step only; snapToItems doesn't look at the flag, so edges of other
// occurrences still attract while Shift is held.
QPoint MouseHandler::quantised(QPoint cell, PositionQuantisation::Rounding rounding) const
{
    return m_snappingSuspended ? cell : m_quantisation.quantise(cell, rounding);
}

// Lets a drag return to an original position that lies off the step grid. With steps of 4 and an
// anchor at 9, cell 10 is 1 from the anchor and 2 from either step, so it gives 9. On a tie the
// step wins, and with snapping suspended the cell itself is returned.
QPoint MouseHandler::keepOrQuantise(QPoint cell, QPoint anchor) const
{
    const QPoint q = quantised(cell, PositionQuantisation::Nearest);
    return distance(cell, anchor) < distance(cell, q) ? anchor : q;
}

// Looks for the nearest permitted occurrence edge around the cell, or nothing when snapping is off
// or there is no item geometry. The flags choose which edges count and which are left out.
std::optional<Mouse::SnapTarget> MouseHandler::snapToItems(QPoint cell, int flags) const
{
    if (!m_snapToItems || !m_itemGeometry)
        return std::nullopt;
    // The reach is one and a half time steps, so it follows the zoom: 6 cells for a step of 4, and
    // 8 for a step of 5.
    const int radius = roundAway(1.5 * timeStep());
    const int o = m_transform->orientation();
    // An occurrence never snaps to its own edges: the hovered item stands for
    // the item under a gesture, and the dragged one counts too (a press needs
    // no hovering move before it).
    const auto sameOccurrence = [](const Views::Item* item, const Views::Item* other) {
        return other && (item == other || std::find(other->parts.begin(), other->parts.end(), item) != other->parts.end());
    };
    const auto skipped = [&](const Views::Item* item, int edge) {
        if ((flags & SkipHovered)
            && (sameOccurrence(item, m_hoveredItem) || sameOccurrence(item, m_tracker.draggedItem())))
            return true;
        // Only the very edge the press snapped to is left out; the other edge of the same item may
        // still be taken.
        return (flags & SkipPressTarget) && m_pressSnapTarget && m_pressSnapTarget->edge == edge
            && m_pressSnapTarget->item == item;
    };
    std::optional<Mouse::SnapTarget> startHit;
    std::optional<Mouse::SnapTarget> endHit;
    if (flags & SnapToStarts) {
        for (Views::Item* item : m_itemGeometry->itemsStartingNear(radius, cell)) {
            if (skipped(item, Mouse::SnapTarget::Start))
                continue;
            if (!startHit || distance(item->start, cell) < distance(startHit->position, cell))
                startHit = Mouse::SnapTarget{item->start, Mouse::SnapTarget::Start, item};
        }
    }
    if (flags & SnapToEnds) {
        for (Views::Item* item : m_itemGeometry->itemsEndingNear(radius, cell)) {
            if (skipped(item, Mouse::SnapTarget::End))
                continue;
            // An end is built from the line of the item's start and its end position along the
            // time axis.
            const QPoint end = cellOf(lineOf(item->start), item->endPosition(o));
            if (!endHit || distance(end, cell) < distance(endHit->position, cell))
                endHit = Mouse::SnapTarget{end, Mouse::SnapTarget::End, item};
        }
    }
    // When a start and an end are equally near, the end is taken.
    if (startHit && endHit)
        return distance(startHit->position, cell) < distance(endHit->position, cell) ? startHit : endHit;
    return startHit ? startHit : endHit;
}

// --- hover ------------------------------------------------------------------

void MouseHandler::setItemHovered(Views::Item* item, bool hovered) const
{
    if (!item)
        return;
    item->hovered = hovered;
    // An occurrence can be shown as several parts, which light up together.
    for (Views::Item* part : item->parts) {
        if (part)
            part->hovered = hovered;
    }
}

void MouseHandler::hoverItemAt(QPoint position)
{
    Views::Item* item = itemAt(position);
    if (item == m_hoveredItem)
        return;
    setItemHovered(m_hoveredItem, false);
    m_hoveredItem = item;
    // While a guide is hovered the item is remembered but not lit; dropHoveredGuide lights it once
    // the guide is gone.
    if (!m_hoveredGuide)
        setItemHovered(item, true);
}

void MouseHandler::dropHoveredGuide()
{
    m_hoveredGuide.reset();
    setItemHovered(m_hoveredItem, true);
}

// The hovered guide is kept as an id and looked up again at each use, as it may vanish between
// events. A true result also guarantees that m_guideGeometry and m_hoveredGuide are set, which
// callers rely on when they dereference both.
bool MouseHandler::guideStillInteractive()
{
    if (!m_hoveredGuide)
        return false;
    if (m_guideGeometry && m_guideGeometry->interactiveGuide(*m_hoveredGuide))
        return true;
    dropHoveredGuide();
    return false;
}

// Tests the item hovered so far, not the one under the position. The pointer must be in the line
// that holds the edge and within the tolerance on either side of it. An item with an end edge
// offers only that one; the start edge is tried only when there is no end edge.
int MouseHandler::edgeZone(QPoint position) const
{
    const Views::Item* item = m_hoveredItem;
    if (!item)
        return NoEdge;
    const double tolerance = dpiScaled(itemEdgeMargin);
    const QPointF p = QPointF(position - m_transform->origin());
    const int o = m_transform->orientation();
    const QRect cells = item->cellRect(o);
    const QMarginsF margins = m_transform->itemMargins();
    const QTransform& t = m_transform->transform();
    const int pointerLine = lineOf(cellAt(position));
    const auto within = [tolerance](double value, double edge) {
        return edge - tolerance <= value && value <= edge + tolerance;
    };
    if (item->hasEndEdge()) {
        const QPoint endCell = cells.bottomRight();
        // QRect's bottomRight is the last cell inside, so the far corner is one further each way:
        // cells from (2, 10) to (2, 13) end at (3, 14).
        const QPointF q = t.map(QPointF(endCell + QPoint(1, 1)));
        if (lineOf(endCell) == pointerLine) {
            if (o == Qt::Vertical && within(p.y(), q.y() - margins.bottom()))
                return BottomEdge;
            if (o == Qt::Horizontal && within(p.x(), q.x() - margins.right()))
                return RightEdge;
        }
    } else if (item->hasStartEdge()) {
        const QPoint startCell = cells.topLeft();
        const QPointF q = t.map(QPointF(startCell));
        if (lineOf(startCell) == pointerLine) {
            if (o == Qt::Vertical && within(p.y(), q.y() + margins.top()))
                return TopEdge;
            if (o == Qt::Horizontal && within(p.x(), q.x() + margins.left()))
                return LeftEdge;
        }
    }
    return NoEdge;
}

// Settles hover in order of priority: a guide, then an edge of the hovered item, then the item
// under the pointer. Each of the first two returns early, so the hovered item stays the same while
// its edge is hovered, even when the pointer is slightly outside it.
void MouseHandler::trackHover(QPoint position)
{
    MouseAreaGuide* guide =
        m_guideGeometry ? m_guideGeometry->guideAt(QPointF(position), dpiScaled(guideMargin)) : nullptr;
    const std::optional<int> before = m_hoveredGuide;
    if (guide) {
        guide->setHovered(true);
        m_hoveredGuide = guide->id();
    } else {
        m_hoveredGuide.reset();
    }
    // The guide left behind is looked up by id again and loses its mark only if it is still there.
    if (before && before != m_hoveredGuide && m_guideGeometry) {
        if (MouseAreaGuide* old = m_guideGeometry->interactiveGuide(*before))
            old->setHovered(false);
    }
    if ((before || m_hoveredGuide) && m_hoveredItem)
        setItemHovered(m_hoveredItem, !m_hoveredGuide);

    m_hoverZone = edgeZone(position);

    if (m_hoveredGuide) {
        if (m_guideGeometry) {
            if (MouseAreaGuide* hovered = m_guideGeometry->interactiveGuide(*m_hoveredGuide)) {
                // A horizontal guide is dragged up and down, hence the vertical resize shape.
                m_cursorShape = hovered->orientation() == Qt::Horizontal ? VerticalResizeCursor : HorizontalResizeCursor;
                return;
            }
        }
        dropHoveredGuide();
    }
    if (m_hoveredItem && (m_hoverZone == TopEdge || m_hoverZone == BottomEdge)) {
        m_cursorShape = VerticalResizeCursor;
        return;
    }
    if (m_hoveredItem && (m_hoverZone == LeftEdge || m_hoverZone == RightEdge)) {
        m_cursorShape = HorizontalResizeCursor;
        return;
    }
    m_cursorShape = ArrowCursor;
    hoverItemAt(position);
}

void MouseHandler::leaveEvent()
{
    // During a gesture the hovered item has to survive the pointer leaving the view: snapping
    // leaves it out as a target and finishEdge reports the result for it.
    if (m_state != Idle)
        return;
    setItemHovered(m_hoveredItem, false);
    m_hoveredItem = nullptr;
}

void MouseHandler::wheelEvent(const QWheelEvent& event)
{
    if (m_state != Idle)
        return;
    hoverItemAt(roundedPosition(event.position()));
}

// --- press ------------------------------------------------------------------

bool MouseHandler::mouseDoubleClickEvent(const QMouseEvent& event)
{
    // Qt sends the second press of a double click as a double-click event; one
    // that follows its own press this closely is that press's echo.
    if (m_clock() - m_lastPressTime < doubleClickEchoMicroseconds)
        return false;
    return mousePressEvent(event);
}

bool MouseHandler::mousePressEvent(const QMouseEvent& event)
{
    // The press is counted and timed before anything can return, so handleClick sees a count that
    // includes this press and the echo test sees its time.
    m_clickCounter.press(event);
    m_lastPressTime = m_clock();
    m_quantisation.setUnitSize(m_transform->unitSize());
    m_snappingSuspended = event.modifiers() & Qt::ShiftModifier;

    if (m_state == Idle || m_state >= FirstFreeState) {
        if (handleClick(event, m_clickCounter.clickCount()))
            return true;
    }
    if (m_state < FirstFreeState) {
        // Another button is already held when the two differ: pressing right with left down gives
        // left and right against right alone. Such a press is ignored, and m_pressedButton keeps
        // naming the button whose release ends the gesture.
        if (event.buttons() != event.button())
            return false;
        m_pressedButton = static_cast<int>(event.button());
    }
    const QPoint position = roundedPosition(event.position());

    // The gesture follows what the last hovering move showed, with a guide taking precedence over
    // an item edge. A guide that has gone in the meantime is dropped, and the press is consumed
    // without starting anything.
    if (m_cursorShape == VerticalResizeCursor || m_cursorShape == HorizontalResizeCursor) {
        if (m_hoveredGuide) {
            MouseAreaGuide* guide = m_guideGeometry ? m_guideGeometry->interactiveGuide(*m_hoveredGuide) : nullptr;
            if (guide) {
                if (m_selection)
                    m_selection->selectGuide(guide);
                m_state = GuidePending;
            } else {
                dropHoveredGuide();
            }
        } else if (m_hoveredItem) {
            m_pressPosition = event.globalPosition();
            m_pressCell = cellAt(position);
            m_tracker.startItemDrag(m_hoveredItem);
            m_state = ResizePending;
            if (m_selection)
                m_selection->press(m_hoveredItem, event.modifiers());
        }
        return true;
    }

    Views::Item* item = itemAt(position);
    // The item is null for a press on empty space, and the selection handler is told about that as
    // well. A read-only view stops after this step.
    if (m_selection)
        m_selection->press(item, event.modifiers());
    if (!m_editable)
        return true;
    m_pressPosition = event.globalPosition();
    if (item)
        beginMove(position, item);
    else
        beginCreation(position);
    return true;
}

void MouseHandler::beginMove(QPoint position, Views::Item* item)
{
    // The grab point is put on the step grid, so a drag is measured from there and not from the
    // exact cell pressed.
    m_pressCell = clamped(quantised(cellAt(position), PositionQuantisation::Nearest));
    m_tracker.startItemDrag(item);
    m_state = MovePending;
}

void MouseHandler::beginCreation(QPoint position)
{
    const QPoint c = cellAt(position);
    // An item edge near the press becomes the fixed end of the range. The target is remembered
    // because createRangeAt treats such an end differently from a plain step.
    m_pressSnapTarget = snapToItems(c, SnapToStarts | SnapToEnds);
    if (m_pressSnapTarget)
        m_pressCell = m_pressSnapTarget->position;
    else
        m_pressCell = clamped(quantised(c, PositionQuantisation::Down));
    m_state = CreatePending;
}

// --- move -------------------------------------------------------------------

void MouseHandler::refreshQuantisation(const QMouseEvent& event)
{
    m_quantisation.setUnitSize(m_transform->unitSize());
    // Read at each move, so Shift can be pressed or let go in the middle of a drag. A release
    // doesn't refresh it and uses the value of the last move or press.
    m_snappingSuspended = event.modifiers() & Qt::ShiftModifier;
}

bool MouseHandler::mouseMoveEvent(const QMouseEvent& event)
{
    const QPoint position = roundedPosition(event.position());
    if (!m_editable) {
        hoverItemAt(position);
        return true;
    }
    if (m_state == Idle) {
        trackHover(position);
        return true;
    }
    refreshQuantisation(event);
    const QPointF d = event.globalPosition() - m_pressPosition;
    // The distance is the sum of both axes, so 6 across and 4 down count as 10. Without the left
    // button a gesture stays pending however far the pointer goes. Once active, it follows moves
    // without this test.
    const bool threshold = std::abs(d.x()) + std::abs(d.y()) >= QGuiApplication::styleHints()->startDragDistance()
        && (event.buttons() & Qt::LeftButton);
    switch (m_state) {
    case CreatePending:
        if (threshold) {
            const auto [a, b] = createRangeAt(position);
            m_state = Creating;
            m_tracker.beginRange(a, b);
        }
        return true;
    case Creating: {
        const auto [a, b] = createRangeAt(position);
        m_tracker.setRange(a, b);
        return true;
    }
    case MovePending:
        if (!threshold)
            return true;
        m_state = Moving;
        [[fallthrough]];
    case Moving:
        updateMove(position);
        return true;
    case ResizePending:
        if (!threshold)
            return true;
        m_state = Resizing;
        [[fallthrough]];
    case Resizing:
        updateEdge(position);
        return true;
    case GuidePending:
        if (threshold) {
            if (guideStillInteractive()) {
                if (MouseAreaGuide* guide = m_guideGeometry->interactiveGuide(*m_hoveredGuide))
                    guide->setDragging(true);
                updateGuide(position);
            }
            // The state advances even if the guide has gone; the remaining moves then do nothing
            // and the release ends the gesture as usual.
            m_state = GuideDragging;
        }
        return true;
    case GuideDragging:
        if (guideStillInteractive())
            updateGuide(position);
        return true;
    default:
        return m_state > GuideDragging ? handleMove(event) : true;
    }
}

// Returns the range from the press to the pointer, earlier end first and not empty. With steps of
// 4 and a press at 8, a pointer at 10.3 is rounded up to 11, then to step 12, giving 8 to 12. A
// pointer at 5.5 gives 4 to 12, since the pressed step itself stays covered.
std::pair<QPoint, QPoint> MouseHandler::createRangeAt(QPoint position) const
{
    const QPointF p = logicalAt(position);
    const QPoint f(toInt(std::floor(p.x())), toInt(std::floor(p.y())));
    const QPoint u = m_transform->orientation() == Qt::Horizontal ? QPoint(toInt(std::ceil(p.x())), f.y())
                                                                   : QPoint(f.x(), toInt(std::ceil(p.y())));
    const auto anchored = [&](QPoint cell, int flags) {
        const std::optional<Mouse::SnapTarget> s = snapToItems(cell, flags);
        return s ? s->position : clamped(quantised(cell, PositionQuantisation::Nearest));
    };
    if (!before(f, m_pressCell)) {
        // The edge the press snapped to is skipped, as it would otherwise pull the moving end back
        // onto the fixed one.
        QPoint a = anchored(u, SnapToStarts | SnapToEnds | SkipPressTarget);
        if (a == m_pressCell)
            a = stepped(a, 1);
        return {m_pressCell, a};
    }
    // A range drawn backwards from an item edge ends exactly at that edge, without the extra step
    // that covers a plainly pressed one.
    if (m_pressSnapTarget) {
        QPoint a = anchored(f, SnapToStarts | SnapToEnds | SkipPressTarget);
        if (a == m_pressCell)
            a = stepped(a, -1);
        return {a, m_pressCell};
    }
    const QPoint a = anchored(f, SnapToStarts | SnapToEnds);
    return {a, stepped(m_pressCell, 1)};
}

void MouseHandler::updateMove(QPoint position)
{
    const QPoint c = clamped(cellAt(position));
    const QPoint delta = c - m_pressCell;
    // Back at the grab point, the item returns exactly to where it started, without snapping to a
    // neighbour.
    if (delta.isNull()) {
        m_tracker.moveBy(QPoint(0, 0));
        return;
    }
    const QPoint anchor = m_tracker.anchorStart();
    const QPoint candidate = anchor + delta;
    const std::optional<Mouse::SnapTarget> s = snapToItems(candidate, SnapToStarts | SnapToEnds | SkipHovered);
    // A snap target on the far side of where the item started, against the
    // direction of the drag, is not taken: dragging later never lands earlier.
    const bool opposite = s
        && ((before(s->position, anchor) && before(anchor, candidate))
            || (before(anchor, s->position) && before(candidate, anchor)));
    // Only the start looks for a target. With steps of 4, a start at 20 dragged to 23 has a
    // neighbour's end at 18 within reach; that lies behind 20, so it is refused and the start goes
    // to 24.
    const QPoint start = s && !opposite ? s->position : keepOrQuantise(candidate, anchor);
    m_tracker.moveBy(start - anchor);
}

// Moves the edge named by m_hoverZone and keeps the other as the limit. The zone can't change
// during the drag, because trackHover runs only in Idle.
void MouseHandler::updateEdge(QPoint position)
{
    const bool endEdge = m_hoverZone == BottomEdge || m_hoverZone == RightEdge;
    const QPoint a = endEdge ? m_tracker.anchorEnd() : m_tracker.anchorStart();
    const QPoint o = endEdge ? m_tracker.anchorStart() : m_tracker.anchorEnd();
    const auto moveTo = [&](QPoint p) { endEdge ? m_tracker.moveEndTo(p) : m_tracker.moveStartTo(p); };

    const QPointF p = logicalAt(position);
    // An edge lies between cells, so its time is rounded to the nearest boundary, while the line
    // is still the one under the pointer.
    QPoint c = m_transform->orientation() == Qt::Horizontal ? QPoint(roundAway(p.x()), toInt(std::floor(p.y())))
                                                             : QPoint(toInt(std::floor(p.x())), roundAway(p.y()));
    c = clamped(c);
    if (c == a) {
        moveTo(c);
        return;
    }
    const std::optional<Mouse::SnapTarget> s = snapToItems(c, SnapToStarts | SnapToEnds | SkipHovered);
    if (s) {
        // A neighbour's edge is taken only if it leaves the range a positive length.
        const bool beyondOther = endEdge ? before(o, s->position) : before(s->position, o);
        const bool opposite = (before(s->position, a) && before(a, c)) || (before(a, s->position) && before(c, a));
        if (beyondOther && !opposite) {
            moveTo(s->position);
            return;
        }
    }
    const QPoint q = keepOrQuantise(c, a);
    // An edge that comes back to its own place skips the limit below, so an occurrence shorter
    // than a step isn't stretched by a tiny drag.
    if (q == a) {
        moveTo(q);
        return;
    }
    // The item stays at least one step long.
    const QPoint oq = quantised(o, PositionQuantisation::Nearest);
    // The limit is the first step mark past the opposite edge. With steps of 4, a start at 9
    // quantises to 8 and gives 12, a start at 11 quantises to 12, which is used as it is, and a
    // start at 8 gives 12. An end dragged to 4 then stops at 12.
    QPoint limit;
    if (endEdge) {
        limit = oq == o ? stepped(o, 1) : before(oq, o) ? stepped(oq, 1) : oq;
        moveTo(before(q, limit) ? limit : q);
    } else {
        limit = oq == o ? stepped(o, -1) : before(o, oq) ? stepped(oq, -1) : oq;
        moveTo(before(limit, q) ? limit : q);
    }
}

void MouseHandler::updateGuide(QPoint position)
{
    MouseAreaGuide* guide = m_guideGeometry && m_hoveredGuide ? m_guideGeometry->interactiveGuide(*m_hoveredGuide)
                                                               : nullptr;
    if (!guide)
        return;
    // Guides follow the time step but don't snap to occurrences. The cell is mapped back to
    // pixels, as a guide stores a single coordinate: y for a horizontal one, x for a vertical one.
    const QPoint c = clamped(quantised(cellAt(position), PositionQuantisation::Nearest));
    const QPoint q = m_transform->transform().map(c) + m_transform->negatedTranslation();
    guide->setPosition(guide->orientation() == Qt::Horizontal ? q.y() : q.x());
}

// --- release ----------------------------------------------------------------

bool MouseHandler::mouseReleaseEvent(const QMouseEvent& event)
{
    if (m_state < FirstFreeState) {
        // Releasing a button other than the one that began the press leaves the gesture running.
        // The subclasses' free states get every release.
        if (static_cast<int>(event.button()) != m_pressedButton)
            return false;
        m_pressedButton = 0;
    }
    // The selection is settled before any hook runs, including those of subclass states.
    if (m_selection)
        m_selection->applyPending();
    if (m_state > GuideDragging)
        return handleRelease(event);
    if (m_state == Idle)
        return false;

    const QPoint position = roundedPosition(event.position());
    switch (m_state) {
    case Creating:
        // The range is recomputed from the press cell and the position, so the tracker can be
        // cleared first. Moving and resizing read their result from the tracker and must clear it
        // afterwards.
        m_tracker.reset();
        finishCreation(position);
        break;
    case MovePending:
        m_tracker.reset();
        break;
    case Moving:
        finishMove(position);
        m_tracker.reset();
        break;
    case Resizing:
        finishEdge(position);
        m_tracker.reset();
        break;
    case GuideDragging:
        if (guideStillInteractive()) {
            updateGuide(position);
            if (MouseAreaGuide* guide = m_guideGeometry->interactiveGuide(*m_hoveredGuide))
                guide->setDragging(false);
        }
        break;
    default:
        break;
    }
    m_pressPosition = QPointF();
    m_pressCell = QPoint();
    m_pressSnapTarget.reset();
    // Returning to Idle comes last, since the finishing steps above still call clamped, which
    // looks at the state.
    m_state = Idle;
    return true;
}

void MouseHandler::finishCreation(QPoint position)
{
    // The two ends are compared as dates, and equal ones create nothing. That also covers a
    // missing mapper, where both are null.
    const auto [a, b] = createRangeAt(position);
    const QDateTime start = dateTimeAt(a);
    const QDateTime end = dateTimeAt(b);
    if (start < end)
        createRange(start, end);
    else if (end < start)
        createRange(end, start);
}

void MouseHandler::finishMove(QPoint position)
{
    // Applies the release position first, as it may differ from that of the last move.
    updateMove(position);
    Views::Item* item = m_tracker.draggedItem();
    if (!m_tracker.hasRanges() || !item || !item->instance || !m_mapper)
        return;
    const QDateTime s = item->instance->start;
    const QDateTime c0 = dateTimeAt(m_mapper->toCell(s, false));
    const QDateTime c1 = dateTimeAt(m_tracker.rangeStart());
    if (!c0.isValid() || !c1.isValid())
        return;
    // The occurrence keeps its offset within its cell.
    moveInstance(*item->instance, s.addSecs(c0.secsTo(c1)));
}

void MouseHandler::finishEdge(QPoint position)
{
    updateEdge(position);
    if (!m_tracker.hasRanges() || !m_hoveredItem || !m_hoveredItem->instance)
        return;
    // Only the dragged edge is reported, so the opposite end isn't rounded to a cell.
    if (m_hoverZone == TopEdge || m_hoverZone == LeftEdge)
        setInstanceStart(*m_hoveredItem->instance, dateTimeAt(m_tracker.rangeStart()), m_hoveredItem);
    else if (m_hoverZone == BottomEdge || m_hoverZone == RightEdge)
        setInstanceEnd(*m_hoveredItem->instance, dateTimeAt(m_tracker.rangeEnd()), m_hoveredItem);
}

} // namespace Scheduling
