/*
 * Keeps the span of a pointer gesture as a list of cell ranges, one per grid line, and rebuilds
 * the list at each move. A gesture starts with beginRange for a new span or startItemDrag for an
 * existing item, goes on through the move methods and ends with reset. Spans go in with an
 * exclusive end, while the stored ranges include their last cell, so rangeEnd adds one step back.
 * A null item marks a creation gesture, and that choice decides whether moved edges are clamped.
 */
#include "scheduling/views/drag_range_tracker.h"

#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item.h"

#include <algorithm>

namespace Scheduling::Mouse {

namespace {

// The whole lines strictly between two lines of a span. Lines off the grid
// would paint nothing, and a span to a far-off date would otherwise make
// millions of them.
std::pair<int, int> middleLines(int first, int last, int lineCount)
{
    // The upper bound is exclusive. A negative line count means that no grid is set, so nothing is
    // clipped; after clipping, the lower bound may pass the upper one, and the callers' loops then
    // add nothing.
    int from = first + 1;
    int to = last;
    if (lineCount >= 0) {
        from = std::max(from, 0);
        to = std::min(to, lineCount);
    }
    return {from, to};
}

} // namespace

void DragRangeTracker::setGrid(QSize grid, int orientation)
{
    m_grid = grid;
    m_orientation = orientation;
}

int DragRangeTracker::lineLength() const
{
    return m_orientation == Qt::Vertical ? m_grid.height() : m_grid.width();
}

void DragRangeTracker::setDraggedInteractive(Views::Item* item, bool interactive) const
{
    if (!item)
        return;
    item->interactive = interactive;
    for (Views::Item* part : item->parts) {
        if (part)
            part->interactive = interactive;
    }
}

void DragRangeTracker::reset()
{
    // Must come before m_item is cleared, or the item could no longer be reached to be switched
    // back on.
    setDraggedInteractive(m_item, true);
    m_anchorStart = QPoint(0, 0);
    m_anchorEnd = QPoint(0, 0);
    m_item = nullptr;
    m_hasRanges = false;
    m_ranges.clear();
}

void DragRangeTracker::beginRange(QPoint a, QPoint b)
{
    reset();
    appendRanges(a, b);
    m_hasRanges = !m_ranges.empty();
}

void DragRangeTracker::replaceRanges(QPoint a, QPoint b)
{
    m_ranges.clear();
    appendRanges(a, b);
    m_hasRanges = !m_ranges.empty();
}

void DragRangeTracker::setRange(QPoint a, QPoint b)
{
    replaceRanges(a, b);
}

void DragRangeTracker::setItemInteractive(bool interactive)
{
    setDraggedInteractive(m_item, interactive);
}

std::pair<QPoint, QPoint> DragRangeTracker::itemCells(const Views::Item* item) const
{
    if (!item || !item->instance || !m_mapper)
        return {QPoint(0, 0), QPoint(0, 0)};
    return {m_mapper->toCell(item->instance->start, false), m_mapper->toCell(item->instance->getEnd(), true)};
}

void DragRangeTracker::setItemAnchors(Views::Item* item)
{
    m_item = item;
    std::tie(m_anchorStart, m_anchorEnd) = itemCells(item);
}

void DragRangeTracker::startItemDrag(Views::Item* item)
{
    // An item still held from an earlier drag is released before the new one takes its place.
    setDraggedInteractive(m_item, true);
    m_anchorStart = QPoint(0, 0);
    m_anchorEnd = QPoint(0, 0);
    m_hasRanges = false;
    m_ranges.clear();
    setItemAnchors(item);
    appendRanges(m_anchorStart, m_anchorEnd);
}

QPoint DragRangeTracker::rangeStart() const
{
    return m_ranges.empty() ? QPoint(0, 0) : m_ranges.front().first;
}

QPoint DragRangeTracker::rangeEnd() const
{
    if (m_ranges.empty())
        return QPoint(0, 0);
    const QPoint last = m_ranges.back().last;
    // One cell further along the line: a last cell of (2, 5) in vertical orientation gives the end
    // (2, 6).
    return m_orientation == Qt::Vertical ? last + QPoint(0, 1) : last + QPoint(1, 0);
}

// Keeps a dragged start edge from passing the span's last cell, so at least that cell remains.
// Vertically, with the last cell at (2, 5), the point (2, 8) becomes (2, 5), while (1, 8) lies in
// an earlier column and passes unchanged.
QPoint DragRangeTracker::clampStart(QPoint p) const
{
    const QPoint last = m_ranges.empty() ? QPoint(0, -1) : m_ranges.back().last;
    if (m_orientation == Qt::Vertical)
        return p.x() < last.x() ? p : QPoint(last.x(), std::min(p.y(), last.y()));
    return p.y() < last.y() ? p : QPoint(std::min(p.x(), last.x()), last.y());
}

// Keeps a dragged end edge at least one cell after the start: with the start at (1, 4), the point
// (1, 2) becomes (1, 5).
QPoint DragRangeTracker::clampEnd(QPoint p) const
{
    const QPoint s = rangeStart();
    if (m_orientation == Qt::Vertical)
        return s.x() < p.x() ? p : QPoint(s.x(), std::max(p.y(), s.y() + 1));
    return s.y() < p.y() ? p : QPoint(std::max(p.x(), s.x() + 1), s.y());
}

// With 24 rows, (3, -2) becomes (2, 22) and (3, 26) becomes (4, 2). A position equal to the length
// stays as it is, because an exclusive end there closes the line.
QPoint DragRangeTracker::wrapCell(QPoint p) const
{
    const int length = lineLength();
    if (m_orientation == Qt::Vertical) {
        if (p.y() < 0)
            return QPoint(p.x() - 1, p.y() + length);
        if (p.y() > length)
            return QPoint(p.x() + 1, p.y() - length);
        return p;
    }
    if (p.x() < 0)
        return QPoint(p.x() + length, p.y() - 1);
    if (p.x() > length)
        return QPoint(p.x() - length, p.y() + 1);
    return p;
}

void DragRangeTracker::moveStartTo(QPoint p)
{
    if (m_item && p == m_anchorStart) {
        m_hasRanges = false;
        setDraggedInteractive(m_item, false);
        return;
    }
    // Read before the ranges are replaced, since the fixed end is known only from them.
    const QPoint end = rangeEnd();
    const QPoint start = m_item ? clampStart(p) : p;
    replaceRanges(start, end);
    setDraggedInteractive(m_item, true);
}

void DragRangeTracker::moveEndTo(QPoint p)
{
    if (m_item && p == m_anchorEnd) {
        m_hasRanges = false;
        setDraggedInteractive(m_item, false);
        return;
    }
    const QPoint start = rangeStart();
    const QPoint end = m_item ? clampEnd(p) : p;
    replaceRanges(start, end);
    setDraggedInteractive(m_item, true);
}

void DragRangeTracker::moveBy(QPoint delta)
{
    if (delta.isNull()) {
        m_hasRanges = false;
        setDraggedInteractive(m_item, true);
        return;
    }
    const bool vertical = m_orientation == Qt::Vertical;
    const int lastLine = (vertical ? m_grid.width() : m_grid.height()) - 1;
    // Both ends start from the anchors and not from the ranges shown now, so delta is the whole
    // distance since the drag began. With 24 rows, the span (1, 22) to (1, 24) moved by (0, 3)
    // becomes (2, 1) to (2, 3).
    QPoint s = wrapCell(m_anchorStart + delta);
    QPoint e = wrapCell(m_anchorEnd + delta);
    if (vertical) {
        // The start is held to the last line at most and the end to the first at least, so both
        // cannot lie past the same edge.
        s.setX(std::min(s.x(), lastLine));
        e.setX(std::max(e.x(), 0));
    } else {
        s.setY(std::min(s.y(), lastLine));
        e.setY(std::max(e.y(), 0));
    }
    m_ranges.clear();
    appendRanges(s, e);
    m_hasRanges = true;
    setDraggedInteractive(m_item, false);
}

void DragRangeTracker::appendRanges(QPoint a, QPoint b)
{
    const int length = lineLength();
    if (m_orientation == Qt::Vertical) {
        if (a.x() != b.x()) {
            const QPoint f = a.x() < b.x() ? a : b;
            const QPoint l = a.x() < b.x() ? b : a;
            // The earlier column runs to its bottom, middle columns are whole and the later one
            // starts at the top. With 24 rows, (1, 20) to (3, 4) gives rows 20 to 23, 0 to 23 and
            // 0 to 3.
            m_ranges.push_back({f, QPoint(f.x(), length - 1)});
            const auto [from, to] = middleLines(f.x(), l.x(), m_grid.width());
            for (int x = from; x < to; ++x)
                m_ranges.push_back({QPoint(x, 0), QPoint(x, length - 1)});
            m_ranges.push_back({QPoint(l.x(), 0), QPoint(l.x(), l.y() - 1)});
        } else if (b.y() < a.y()) {
            // Drawn backwards, the span starts at b and stops before a: from row 8 to row 5 it
            // covers rows 5 to 7.
            m_ranges.push_back({QPoint(a.x(), b.y()), QPoint(a.x(), a.y() - 1)});
        } else if (a.y() < b.y()) {
            m_ranges.push_back({a, QPoint(a.x(), b.y() - 1)});
        } else {
            // A span of no length still covers its one cell, so a press without movement has
            // something to show.
            m_ranges.push_back({a, a});
        }
        return;
    }
    // The same cases with rows as the lines and x running along them.
    if (a.y() != b.y()) {
        const QPoint f = a.y() < b.y() ? a : b;
        const QPoint l = a.y() < b.y() ? b : a;
        m_ranges.push_back({f, QPoint(length - 1, f.y())});
        const auto [from, to] = middleLines(f.y(), l.y(), m_grid.height());
        for (int y = from; y < to; ++y)
            m_ranges.push_back({QPoint(0, y), QPoint(length - 1, y)});
        m_ranges.push_back({QPoint(0, l.y()), QPoint(l.x() - 1, l.y())});
    } else if (b.x() < a.x()) {
        m_ranges.push_back({QPoint(b.x(), a.y()), QPoint(a.x() - 1, a.y())});
    } else if (a.x() < b.x()) {
        m_ranges.push_back({a, QPoint(b.x() - 1, a.y())});
    } else {
        m_ranges.push_back({a, a});
    }
}

} // namespace Scheduling::Mouse
