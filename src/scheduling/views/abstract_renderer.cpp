/*
 * Turns cells into pixel rectangles through the shared view transform, leaves out what falls
 * outside the target rectangle, and hands the remaining shapes to virtual painters. The header,
 * background, item, drag range and guide passes are independent entry points; the caller chooses
 * their order. Within the background pass the order is fixed, since later shapes cover earlier
 * ones. The transform yields coordinates relative to the view, so every pass that uses it must add
 * an offset, either the rectangle's corner or the transform's origin, before painting or testing
 * visibility.
 */
#include "scheduling/views/abstract_renderer.h"

#include "scheduling/views/drag_range_tracker.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/view_background.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace Scheduling {

namespace {

// Restores the painter's clip when the pass ends.
class ClipScope
{
public:
    // Saving and restoring covers the whole painter state, so pens or fonts changed during a pass
    // are undone too. A clip already set is narrowed rather than replaced, which keeps the pass
    // inside the limits its caller set.
    ClipScope(QPainter& painter, const QRectF& rect) : m_painter(painter)
    {
        m_painter.save();
        m_painter.setClipRect(rect.toRect(), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    ~ClipScope() { m_painter.restore(); }
    // A copy would restore the painter a second time for a single save.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    QPainter& m_painter;
};

// The pixel rectangle of the cells from first to last, both included.
QRectF cellBlock(const QTransform& transform, QPoint first, QPoint last)
{
    // The last cell is included, so the block ends one cell further: from (1, 2) to (3, 2) it
    // covers x 1 to 4 and y 2 to 3, three cells wide and one high.
    const QRectF cells(QPointF(first), QPointF(last + QPoint(1, 1)));
    return transform.mapRect(cells.normalized());
}

} // namespace

// The default transform keeps the pointer usable until the owner assigns its own; the passes
// dereference it without a check.
AbstractRenderer::AbstractRenderer() : viewTransform(std::make_shared<ViewTransform>()) {}

AbstractRenderer::~AbstractRenderer() = default;

QString AbstractRenderer::itemToolTip(const Views::Item&, const EventInstance*) const
{
    return QString();
}

void AbstractRenderer::setPalette(const QPalette& palette)
{
    m_palette = palette;
    // Called after the new palette is stored, so an override that rebuilds its colours reads the
    // new one through palette().
    paletteChanged();
}

int AbstractRenderer::orientation() const
{
    return viewTransform->orientation();
}

void AbstractRenderer::paintCustomCellMarker(QPainter&, int, const QRectF&) {}

void AbstractRenderer::paintCustomLabel(QPainter& painter, const ViewLabel& label, int, QPointF position)
{
    paintLabel(painter, label, position);
}

double AbstractRenderer::labelInset(QPainter&, const std::vector<ViewLabel>&, const QRectF&, QSizeF)
{
    return 0.0;
}

QFont AbstractRenderer::labelFont(int) const
{
    return QFont();
}

void AbstractRenderer::paintHeader(QPainter& painter, const ViewHeader& header, const QRectF& rect)
{
    const bool horizontal = header.orientation() == Qt::Horizontal;
    const double size = header.size();
    const QRectF band = horizontal ? QRectF(rect.topLeft(), QSizeF(rect.width(), size))
                                   : QRectF(rect.topLeft(), QSizeF(size, rect.height()));
    // The background is painted before the check for cells, so a header without cells still shows
    // its band.
    paintHeaderBackground(painter, band);
    const std::vector<ViewHeader::Cell>& cells = header.cells();
    if (cells.empty())
        return;
    // The band scrolls along its length only.
    const QTransform t =
        horizontal ? viewTransform->withoutVerticalTranslation() : viewTransform->withoutHorizontalTranslation();
    // Maps a position along the header to a point on the band's near edge, in painter coordinates.
    // Without the cross translation removed, scrolling the other way would push these points out
    // of the rectangle and the contains tests below would fail.
    const auto at = [&](int position) {
        return t.map(horizontal ? QPointF(position, 0.0) : QPointF(0.0, position)) + rect.topLeft();
    };
    const auto cellRect = [&](QPointF p0, QPointF p1) {
        return horizontal ? QRectF(p0.x(), rect.top(), p1.x() - p0.x(), size)
                          : QRectF(rect.left(), p0.y(), size, p1.y() - p0.y());
    };
    // A cell ends where the next one starts, so the loop stops before the last cell. At 100 pixels
    // per unit, positions 0, 1 and 2 give cells from 0 to 100 and 100 to 200 here, with separators
    // at 100 and 200.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        const QPointF p0 = at(cells[i].position);
        const QPointF p1 = at(cells[i + 1].position);
        if (rect.contains(p1)) {
            const QLineF separator = horizontal ? QLineF(p1, p1 + QPointF(0.0, size)) : QLineF(p1, p1 + QPointF(size, 0.0));
            paintHeaderSeparator(painter, separator, cells[i + 1].minor);
        }
        if (rect.contains(p0))
            paintHeaderCell(painter, cells[i].labels, cellRect(p0, p1).intersected(rect), header.orientation());
    }
    const QPointF last = at(cells.back().position);
    if (rect.contains(last)) {
        // The last cell has no successor and runs to the far edge of the rectangle: in a band 300
        // pixels wide, one starting at 200 ends at 300.
        const QPointF end = horizontal ? QPointF(rect.right(), last.y()) : QPointF(last.x(), rect.bottom());
        paintHeaderCell(painter, cells.back().labels, cellRect(last, end).intersected(rect), header.orientation());
    }
}

void AbstractRenderer::paintViewBackground(QPainter& painter, const ViewBackground& background, const QRectF& rect)
{
    // Each step covers the ones before it: background, lower markers, major lines, minor lines,
    // upper markers, then labels. Moving a step changes what stays visible where shapes overlap.
    paintBackground(painter, rect);
    paintCellMarkers(painter, background.cellMarkers, CellMarker::BelowGrid, rect);

    const QTransform& t = viewTransform->transform();
    // Lines on the far edge, and up to a pixel beyond it, still show.
    const auto collect = [&](const std::vector<int>& horizontals, const std::vector<int>& verticals) {
        std::vector<QLineF> lines;
        lines.reserve(horizontals.size() + verticals.size());
        for (const int v : horizontals) {
            const double y = rect.y() + t.map(QPointF(0.0, v)).y();
            // In a rectangle from 0 with a height of 100, a line at 101 is kept and one at 101.5
            // is dropped; on the near side there is no such tolerance.
            if (rect.y() <= y && y <= rect.y() + rect.height() + 1.0)
                lines.emplace_back(rect.x(), y, rect.x() + rect.width() + 1.0, y);
        }
        for (const int v : verticals) {
            const double x = rect.x() + t.map(QPointF(v, 0.0)).x();
            if (rect.x() <= x && x <= rect.x() + rect.width() + 1.0)
                lines.emplace_back(x, rect.y(), x, rect.y() + rect.height() + 1.0);
        }
        return lines;
    };
    paintMajorLines(painter, collect(background.horizontalLines, background.verticalLines));
    paintMinorLines(painter, collect(background.minorHorizontalLines, background.minorVerticalLines));

    paintCellMarkers(painter, background.cellMarkers, CellMarker::AboveGrid, rect);
    paintLabels(painter, background.labels, rect);
}

QRectF AbstractRenderer::cellsRect(QPoint first, QPoint last) const
{
    // The result is relative to the view; callers shift it to painter coordinates themselves.
    return cellBlock(viewTransform->transform(), first, last);
}

void AbstractRenderer::paintCellMarkers(QPainter& painter, const std::vector<CellMarker>& markers, int layer,
                                        const QRectF& rect)
{
    for (const CellMarker& marker : markers) {
        if (marker.layer == layer)
            paintMarker(painter, marker, rect);
    }
}

void AbstractRenderer::paintMarker(QPainter& painter, const CellMarker& marker, const QRectF& rect)
{
    // The painter gets only the visible part of the marker, so a shape it fits to the rectangle is
    // fitted to the cut one.
    const QRectF r = cellsRect(marker.firstCell, marker.lastCell).translated(viewTransform->origin()).intersected(rect);
    // Written as negated comparisons so that a size that is not a number is skipped along with
    // empty ones.
    if (!(r.width() > 0.0) || !(r.height() > 0.0))
        return;
    if (marker.kind >= 100) {
        paintCustomCellMarker(painter, marker.kind, r);
        return;
    }
    switch (marker.kind) {
    case 0: paintPointerMarker(painter, r); break;
    case 1: paintMarkedCell(painter, r); break;
    case 2: paintPreviousMonthMarker(painter, r); break;
    case 3: paintNextMonthMarker(painter, r); break;
    case 4: paintCurrentDateMarker(painter, r); break;
    case 5: paintHeaderBackground(painter, r); break;
    case CellMarker::HiddenOccurrences: paintHiddenOccurrencesMarker(painter, r); break;
    default: break; // kinds no painter knows
    }
}

void AbstractRenderer::paintLabels(QPainter& painter, const std::vector<ViewLabel>& labels, const QRectF& rect)
{
    if (labels.empty())
        return;
    const QSizeF unit = viewTransform->unitSize();
    // The inset is asked for once and shared by all labels of the pass, so labels with different
    // texts line up.
    const double inset = labelInset(painter, labels, rect, unit);
    const QRectF box(QPointF(0.0, 0.0), unit);
    const QTransform& t = viewTransform->transform();
    for (const ViewLabel& label : labels) {
        const QPointF anchor(viewTransform->origin() + t.map(label.cell));
        // The cell's anchor decides, not the text: a label whose anchor lies outside is skipped
        // even if its text would reach into the rectangle.
        if (!rect.contains(anchor))
            continue;
        const QPointF position = anchor + labelOffset(label, box, inset);
        // Styles other than 0, 1 and those from 100 up paint nothing.
        if (label.style >= 100)
            paintCustomLabel(painter, label, label.style, position);
        else if (label.style == 1)
            paintSecondLabel(painter, label, position);
        else if (label.style == 0)
            paintLabel(painter, label, position);
    }
}

QPointF AbstractRenderer::labelOffset(const ViewLabel& label, const QRectF& box, double inset) const
{
    // The font measured here has to match the one the painter draws with; otherwise centred and
    // right-aligned or bottom-aligned text is off. A renderer that draws a style in another font
    // must return it from labelFont.
    const QFontMetricsF metrics(labelFont(label.style));
    const double width = metrics.horizontalAdvance(label.text.text());
    const double height = metrics.height();
    const int a = label.alignment;
    double x = 0.0;
    // For a box 100 wide, a text 40 wide and an inset of 4, x is 4 at the left, 30 centred and 56
    // at the right. Centring ignores the inset, and text wider than the box starts at a negative
    // x. Without a horizontal flag x stays 0; the vertical part works the same way.
    if (a & Qt::AlignLeft)
        x = inset;
    else if (a & Qt::AlignHCenter)
        x = (box.width() - width) / 2.0;
    else if (a & Qt::AlignRight)
        x = box.width() - width - inset;
    double y = 0.0;
    if (a & Qt::AlignTop)
        y = inset;
    else if (a & Qt::AlignVCenter)
        y = (box.height() - height) / 2.0;
    else if (a & Qt::AlignBottom)
        y = box.height() - height - inset;
    return QPointF(x, y);
}

void AbstractRenderer::paintItems(QPainter& painter, const Views::ItemCache& items, const QRectF& rect)
{
    // Passing the whole rectangle as the exposed part means no item is skipped for being outside a
    // repaint region.
    paintItems(painter, items, rect, rect);
}

void AbstractRenderer::paintItems(QPainter& painter, const Views::ItemCache& items, const QRectF& rect,
                                  const QRectF& exposed)
{
    if (items.isEmpty())
        return;
    // An item paints within its rectangle; a pixel more for an antialiased edge.
    const QRectF reached = exposed.intersected(rect).adjusted(-1.0, -1.0, 1.0, 1.0);
    const ClipScope clip(painter, rect);
    const ViewTransform& vt = *viewTransform;
    const int o = vt.orientation();
    const bool slotsAlongX = items.lineOrientation() == Qt::Horizontal;
    const QMarginsF margins = vt.itemMargins();
    const double spacing = vt.itemSpacing();
    const bool fixed = vt.hasFixedItemThickness();
    const double fixedThickness = vt.fixedItemThickness();
    // Begin and end must stay paired, so the early return for no items comes before this and the
    // loop skips items with continue only.
    itemPassBegins();
    for (const std::unique_ptr<Views::Item>& item : items.items()) {
        const QRect cells = item->cellRect(o);
        // A slot the cell cannot show is hidden (the view marks the cell
        // instead); most items of a crowded month are, so this comes first.
        const QPoint middle((cells.left() + cells.right()) / 2, (cells.top() + cells.bottom()) / 2);
        // The overlap count is read at the middle cell of the item's block and capped by the lane
        // limit. With five overlapping items and a limit of three, n is 3: slots 0 to 2 are
        // painted at a third of the cell each, and slots 3 and 4 are hidden.
        const int n = std::min(vt.laneLimit(), items.overlapCountAt(middle));
        if (n < 1 || item->overlapSlot >= n)
            continue;
        QRectF r = cellBlock(vt.transform(), cells.topLeft(), cells.bottomRight());
        const int kind = item->segmentKind;
        // A side on which the occurrence continues into another segment gets no margin, so that
        // the segment reaches the cell edge there.
        r.adjust(Views::continuesLeft(kind, o) ? 0.0 : margins.left(), Views::continuesUp(kind, o) ? 0.0 : margins.top(),
                 Views::continuesRight(kind, o) ? 0.0 : -margins.right(),
                 Views::continuesDown(kind, o) ? 0.0 : -margins.bottom());
        // Applied ahead of the overlap step because an item alone in its cell skips that step and
        // still needs the fixed thickness.
        if (fixed) {
            if (slotsAlongX)
                r.setWidth(fixedThickness);
            else
                r.setHeight(fixedThickness);
        }
        if (n > 1) {
            const double across = slotsAlongX ? r.width() : r.height();
            // With 100 pixels across, a spacing of 2 and three slots, the thickness is (100 - 4) /
            // 3 = 32. Slot 1 then starts at 34 and slot 2 at 68, which ends exactly at 100. A
            // fixed thickness is not shrunk to fit, so its slots may run past the cell.
            const double thickness = fixed ? fixedThickness : (across - (n - 1) * spacing) / n;
            const double shift = item->overlapSlot * (spacing + thickness);
            if (slotsAlongX) {
                r.translate(shift, 0.0);
                r.setWidth(thickness);
            } else {
                r.translate(0.0, shift);
                r.setHeight(thickness);
            }
        }
        // The shift to painter coordinates must come before the tests, since both rectangles they
        // compare with are in those coordinates.
        r.translate(rect.topLeft());
        if (r.intersects(rect) && r.intersects(reached))
            paintItem(painter, r, *item, item->instance);
    }
    itemPassEnds();
}

void AbstractRenderer::paintDragRanges(QPainter& painter, const Mouse::DragRangeTracker& tracker, const QRectF& rect)
{
    if (!tracker.hasRanges())
        return;
    const ClipScope clip(painter, rect);
    for (const Mouse::CellRange& range : tracker.ranges()) {
        // Unlike a cell marker, the range is handed over uncut and the clip hides the rest, so a
        // border drawn around it does not appear along the edge of the view. The accepted state is
        // the tracker's and applies to all its ranges alike.
        const QRectF r = cellsRect(range.first, range.last).translated(rect.topLeft());
        if (r.intersects(rect))
            paintDragRange(painter, r, tracker.isAccepted());
    }
}

void AbstractRenderer::paintGuides(QPainter& painter, const Views::GuideGeometry& guides, const QRectF& rect)
{
    // No clip is set here: the lines come ready in viewport pixels from the geometry, which is
    // given the rectangle, and are passed on without a further test.
    for (const Views::GuideLine& line : guides.guideLines(rect))
        paintGuide(painter, line.line, line.guide->state());
}

} // namespace Scheduling
