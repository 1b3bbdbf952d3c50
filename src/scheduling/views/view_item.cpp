/*
 * Derives a bar's cells and open or closed ends from its start, length and segment kind. Both hit
 * tests go through the virtual cellRect, so an override changes them too.
 */
#include "scheduling/views/view_item.h"

#include "scheduling/views/event_instance.h"

namespace Scheduling::Views {

// Middle and last segments have an earlier part; the orientation decides whether it lies left or
// up.
bool continuesLeft(int segmentKind, int orientation)
{
    return (segmentKind == MiddleSegment || segmentKind == LastSegment) && orientation == Qt::Horizontal;
}

bool continuesRight(int segmentKind, int orientation)
{
    return (segmentKind == FirstSegment || segmentKind == MiddleSegment) && orientation == Qt::Horizontal;
}

bool continuesUp(int segmentKind, int orientation)
{
    return (segmentKind == MiddleSegment || segmentKind == LastSegment) && orientation == Qt::Vertical;
}

bool continuesDown(int segmentKind, int orientation)
{
    return (segmentKind == FirstSegment || segmentKind == MiddleSegment) && orientation == Qt::Vertical;
}

QRect Item::cellRect(int orientation) const
{
    // QRect's second corner is inclusive, hence length - 1: start (2, 3) with length 4 covers x 2
    // to 5.
    if (orientation == Qt::Horizontal)
        return QRect(start, start + QPoint(length - 1, 0));
    return QRect(start, start + QPoint(0, length - 1));
}

QDateTime Item::startDateTime() const
{
    return instance ? instance->start : QDateTime();
}

std::int64_t Item::duration() const
{
    return instance ? instance->durationSeconds : 0;
}

bool Item::hasStartEdge() const
{
    return segmentKind == WholeSegment || segmentKind == FullLineSegment || segmentKind == FirstSegment;
}

bool Item::hasEndEdge() const
{
    return segmentKind == WholeSegment || segmentKind == FullLineSegment || segmentKind == LastSegment;
}

// Bars that merely touch do not intersect: on one line, [0, 3) and [3, 5) share no cell.
bool Item::intersects(const Item& other, int orientation) const
{
    return cellRect(orientation).intersects(other.cellRect(orientation));
}

bool Item::contains(QPoint cell, int orientation) const
{
    return cellRect(orientation).contains(cell);
}

} // namespace Scheduling::Views
