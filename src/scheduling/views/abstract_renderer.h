#pragma once

// Paints a schedule view or calendar page: the passes here walk the view's
// data (header bands, the background of grid lines, cell markers and labels,
// the occurrence items in their overlap slots, the drag ranges of a gesture
// and the guide lines) and hand every single shape to a virtual painter that
// a concrete renderer supplies. The owner shares its view transform with the
// renderer by assigning it to `viewTransform`.

#include <QFont>
#include <QLineF>
#include <QPalette>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace Scheduling {
struct CellMarker;
struct EventInstance;
struct ViewBackground;
struct ViewLabel;
class ViewHeader;
class ViewTransform;
}

namespace Scheduling::Mouse {
class DragRangeTracker;
}

namespace Scheduling::Views {
class GuideGeometry;
class Item;
class ItemCache;
}

namespace Scheduling {

class AbstractRenderer
{
public:
    AbstractRenderer();
    virtual ~AbstractRenderer();
    AbstractRenderer(const AbstractRenderer&) = delete;
    AbstractRenderer& operator=(const AbstractRenderer&) = delete;

    void setPalette(const QPalette& palette);
    const QPalette& palette() const { return m_palette; }
    int orientation() const;

    void paintHeader(QPainter& painter, const ViewHeader& header, const QRectF& rect);
    void paintViewBackground(QPainter& painter, const ViewBackground& background, const QRectF& rect);
    void paintCellMarkers(QPainter& painter, const std::vector<CellMarker>& markers, int layer, const QRectF& rect);
    void paintItems(QPainter& painter, const Views::ItemCache& items, const QRectF& rect);
    // Only the items that reach into `exposed` (the part of the device that
    // the paint event asks for, in the coordinates of `rect`): the others
    // would paint nothing there.
    void paintItems(QPainter& painter, const Views::ItemCache& items, const QRectF& rect, const QRectF& exposed);
    void paintDragRanges(QPainter& painter, const Mouse::DragRangeTracker& tracker, const QRectF& rect);
    void paintGuides(QPainter& painter, const Views::GuideGeometry& guides, const QRectF& rect);
    // Where a label's text starts inside its cell box.
    QPointF labelOffset(const ViewLabel& label, const QRectF& box, double inset) const;

    // What an item's tool tip says (its card may show it cut short); empty
    // for none.
    virtual QString itemToolTip(const Views::Item& state, const EventInstance* occurrence) const;

    // Shared with the owner, which assigns its own when it installs the renderer.
    std::shared_ptr<const ViewTransform> viewTransform;

protected:
    virtual void paintBackground(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintMajorLines(QPainter& painter, const std::vector<QLineF>& lines) = 0;
    virtual void paintMinorLines(QPainter& painter, const std::vector<QLineF>& lines) = 0;
    // Built-in cell marker kinds: 0 the cell under the pointer, 1 a marked
    // cell, 2 and 3 the days of the previous and next month, 4 the current
    // date, 6 cells with hidden occurrences; kind 5 shares the header bands'
    // background.
    virtual void paintPointerMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintMarkedCell(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintPreviousMonthMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintNextMonthMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintCurrentDateMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintHiddenOccurrencesMarker(QPainter& painter, const QRectF& rect) = 0;
    virtual void paintHeaderBackground(QPainter& painter, const QRectF& rect) = 0;
    // Kinds 100 and above.
    virtual void paintCustomCellMarker(QPainter& painter, int kind, const QRectF& rect);
    virtual void paintLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    virtual void paintSecondLabel(QPainter& painter, const ViewLabel& label, QPointF position) = 0;
    // Styles 100 and above; by default a plain label.
    virtual void paintCustomLabel(QPainter& painter, const ViewLabel& label, int style, QPointF position);
    virtual double labelInset(QPainter& painter, const std::vector<ViewLabel>& labels, const QRectF& rect,
                              QSizeF unitSize);
    // `minor`: the flag of the cell after the separator.
    virtual void paintHeaderSeparator(QPainter& painter, const QLineF& line, bool minor) = 0;
    virtual void paintHeaderCell(QPainter& painter, const std::vector<ViewLabel>& labels, const QRectF& rect,
                                 int orientation) = 0;
    // The item's state is its interactive, selected and hovered flags, its
    // overlap slot, segment kind and event id.
    virtual void paintItem(QPainter& painter, const QRectF& rect, const Views::Item& state,
                           const EventInstance* occurrence) = 0;
    virtual void paintDragRange(QPainter& painter, const QRectF& rect, bool accepted) = 0;
    // The guide's line in viewport pixels and its state bits.
    virtual void paintGuide(QPainter& painter, const QLineF& line, int state) = 0;
    virtual void paletteChanged() {}
    // Around each pass of paintItems: the project does not change while the
    // items of one pass are painted, so a renderer may keep what it looked
    // up for one item for the others until the pass ends.
    virtual void itemPassBegins() {}
    virtual void itemPassEnds() {}
    virtual QFont labelFont(int style) const;

private:
    void paintMarker(QPainter& painter, const CellMarker& marker, const QRectF& rect);
    void paintLabels(QPainter& painter, const std::vector<ViewLabel>& labels, const QRectF& rect);
    QRectF cellsRect(QPoint first, QPoint last) const;

    QPalette m_palette;
};

} // namespace Scheduling
