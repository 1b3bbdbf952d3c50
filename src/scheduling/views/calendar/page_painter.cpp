/*
 * Dispatches custom marker kinds and label styles to the drawing methods that a derived renderer
 * supplies.
 */
#include "scheduling/views/calendar/page_painter.h"

namespace Scheduling::Calendar {

void PagePainter::paintCustomCellMarker(QPainter& painter, int kind, const QRectF& rect)
{
    // Other kinds draw nothing here.
    if (kind == SelectionMarker)
        paintSelectionMarker(painter, rect);
    else if (kind == SpareMarker)
        paintSpareMarker(painter, rect);
}

void PagePainter::paintCustomLabel(QPainter& painter, const ViewLabel& label, int style, QPointF position)
{
    // The numbers come from the pages: labelStyleOf() returning 104, for example, ends in
    // paintTodayLabel(). A label has one style, so exactly one painter runs, or none for an
    // unlisted number.
    switch (style) {
    case Hovered: paintHoveredLabel(painter, label, position); break;
    case Weekend: paintWeekendLabel(painter, label, position); break;
    case PrecedingMonth: paintPrecedingMonthLabel(painter, label, position); break;
    case FollowingMonth: paintFollowingMonthLabel(painter, label, position); break;
    case Today: paintTodayLabel(painter, label, position); break;
    case Selected: paintSelectedLabel(painter, label, position); break;
    case Spare: paintSpareLabel(painter, label, position); break;
    default: break;
    }
}

} // namespace Scheduling::Calendar
