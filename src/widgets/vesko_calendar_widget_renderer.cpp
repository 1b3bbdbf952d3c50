/*
 * Draws the elements of a month calendar page through two helpers: cell markers end in
 * paintRoundedCell and texts in paintText, while the header's ground is a plain rectangle. The
 * overrides choose palette roles and keep no colours of their own, so a changed palette shows at
 * the next repaint. Plain, second, hovered, weekend, today and header texts all pass through
 * paintLabel, so a change there reaches all of them. The neighbouring months share one muted
 * colour, and the selected day has its own.
 */
#include "widgets/vesko_calendar_widget_renderer.h"

#include "pellin_core/gui/interface_scale.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "scheduling/views/view_background.h"
#include "style/shared_painting.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

using Pellin::dpiScaled;
using Scheduling::ViewLabel;

namespace VeskoCalendarWidgetRendererFile {

// Both lengths are unscaled; they go through dpiScaled where they are used.
constexpr int CellRadius = 6;
constexpr int CellPadding = 8;

} // namespace VeskoCalendarWidgetRendererFile

QSize VeskoCalendarWidgetRenderer::cellSize(const QFont& font)
{
    // Rounding up comes last, over the whole sum, so no fraction of the text is cut. With a
    // padding that scales to 8 and an extent of 15.2 by 17.3, the side is 16 + 17.3 = 33.3, which
    // gives 34.
    const QSizeF extent = Scheduling::CalendarWidget::dayNumberExtent(font);
    const int side = int(std::ceil(2.0 * dpiScaled(VeskoCalendarWidgetRendererFile::CellPadding)
                                   + std::max(extent.width(), extent.height())));
    return QSize(side, side);
}

void VeskoCalendarWidgetRenderer::paintRoundedCell(QPainter& painter, const QRectF& rect, const QColor& pen,
                                                   const QColor& brush) const
{
    painter.save();
    // An invalid colour passed straight to QPen or QBrush would still give a solid one, so the
    // missing outline or fill has to be chosen here.
    drawInsetRoundedRect(painter, rect, pen.isValid() ? QPen(pen, dpiScaled(1)) : QPen(Qt::NoPen),
                         brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush),
                         dpiScaled(VeskoCalendarWidgetRendererFile::CellRadius));
    painter.restore();
}

void VeskoCalendarWidgetRenderer::paintText(QPainter& painter, const ViewLabel& label, QPointF position,
                                            QPalette::ColorRole role) const
{
    painter.save();
    // The Active group is named, so texts keep their colour whatever group the palette is
    // currently set to.
    painter.setPen(palette().color(QPalette::Active, role));
    // drawStaticText takes the top left corner of the text, not its baseline.
    painter.drawStaticText(position, label.text);
    painter.restore();
}

void VeskoCalendarWidgetRenderer::paintBackground(QPainter& painter, const QRectF& rect)
{
    paintRoundedCell(painter, rect, palette().color(QPalette::AlternateBase), palette().color(QPalette::Base));
}

void VeskoCalendarWidgetRenderer::paintPointerMarker(QPainter& painter, const QRectF& rect)
{
    // The default QColor is invalid and so leaves out the outline: the cell under the pointer is a
    // fill alone.
    paintRoundedCell(painter, rect, QColor(), palette().color(QPalette::AlternateBase));
}

void VeskoCalendarWidgetRenderer::paintCurrentDateMarker(QPainter& painter, const QRectF& rect)
{
    // An outline over the ordinary ground, so that the day's text, which paintTodayLabel writes in
    // the plain text colour, still reads.
    paintRoundedCell(painter, rect, palette().color(QPalette::Highlight), palette().color(QPalette::Base));
}

void VeskoCalendarWidgetRenderer::paintHeaderBackground(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRect(rect);
    painter.restore();
}

void VeskoCalendarWidgetRenderer::paintSelectionMarker(QPainter& painter, const QRectF& rect)
{
    // Outline and fill share the colour that paintSelectedLabel's HighlightedText is meant to be
    // read on; change the two together.
    const QColor highlight = palette().color(QPalette::Highlight);
    paintRoundedCell(painter, rect, highlight, highlight);
}

void VeskoCalendarWidgetRenderer::paintLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    paintText(painter, label, position, QPalette::Text);
}

void VeskoCalendarWidgetRenderer::paintSecondLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    paintLabel(painter, label, position);
}

void VeskoCalendarWidgetRenderer::paintHeaderCell(QPainter& painter, const std::vector<ViewLabel>& labels,
                                                  const QRectF& rect, int)
{
    // front() on an empty vector is undefined, so a header cell without labels is left blank.
    if (labels.empty())
        return;
    const ViewLabel& first = labels.front();
    // Only the first label is drawn. The offset is worked out in a rectangle moved to the origin,
    // then the cell's own corner is added once.
    paintLabel(painter, first, rect.topLeft() + labelOffset(first, QRectF(QPointF(0.0, 0.0), rect.size()), 0.0));
}

void VeskoCalendarWidgetRenderer::paintHoveredLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    paintLabel(painter, label, position);
}

void VeskoCalendarWidgetRenderer::paintWeekendLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    paintLabel(painter, label, position);
}

void VeskoCalendarWidgetRenderer::paintPrecedingMonthLabel(QPainter& painter, const ViewLabel& label,
                                                           QPointF position)
{
    // Muted as a field's hint is, which reads on the calendar's ground in
    // every theme (the alternate ground's colour, used before, did not).
    paintText(painter, label, position, QPalette::PlaceholderText);
}

void VeskoCalendarWidgetRenderer::paintFollowingMonthLabel(QPainter& painter, const ViewLabel& label,
                                                           QPointF position)
{
    paintPrecedingMonthLabel(painter, label, position);
}

void VeskoCalendarWidgetRenderer::paintTodayLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    paintLabel(painter, label, position);
}

void VeskoCalendarWidgetRenderer::paintSelectedLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    paintText(painter, label, position, QPalette::HighlightedText);
}
