#pragma once

// The base of every schedule view: the occurrences of a schedule model over
// the dates of a date mapper, on a logical grid of cells that the subclass
// defines (day columns of minutes, week rows of days). It maps cells to
// pixels and scrolls and zooms them, lays overlapping occurrences out in
// overlap slots, paints through a renderer, forwards pointer input to a mouse
// handler, keeps its selection in a selection handler and shows movable guide
// lines. A model-view helper clears, fills and finishes its items.

#include "pellin_core/id_set.h"
#include "scheduling/views/identity_mouse_area_guide_cache_proxy.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/item_layout.h"
#include "scheduling/views/view_background.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_header_cache.h"
#include "scheduling/views/view_item_cache.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QPointer>

#include <memory>
#include <set>
#include <vector>

class PlanTransformController;
class QPainter;
class QTransform;

namespace Scheduling {
struct EventInstance;
class AbstractRenderer;
class DateMapper;
class MouseHandler;
class SelectionHandler;
class ViewTransform;
}

namespace Scheduling::Views {
class GuideGeometry;
class ItemGeometry;
}

namespace Scheduling {

class AbstractView : public QAbstractScrollArea,
                     public ViewHeaderCache,
                     public IdentityMouseAreaGuideCacheProxy,
                     public Views::ItemCache,
                     public ViewCoordinateMapper
{
    Q_OBJECT

public:
    // The thinnest a slot gets when the slots of a cell share its room: a
    // crowded cell shows as many slots as fit at this thickness and marks
    // the rest as hidden (overflowMarkers), rather than slicing the room
    // into slots too thin to see or to hit.
    static constexpr int LeastSharedSlotThickness = 6;
    // Parts of a repaint painted one by one; a region of more is painted as
    // the box around it.
    static constexpr int MostPaintedParts = 8;

    AbstractView(int timeOrientation, QWidget* parent = nullptr);
    ~AbstractView() override;

    // Strategies. A null handler or mapper is a programming error; a null
    // renderer is ignored. The handler that was there comes back.
    void setMouseHandler(std::unique_ptr<MouseHandler>& handler);
    void setRenderer(std::unique_ptr<AbstractRenderer> renderer);
    virtual void setDateMapper(std::unique_ptr<DateMapper> mapper);
    void setZoomController(PlanTransformController* controller);
    void setMouseInputBlocked(bool blocked);
    bool isMouseInputBlocked() const { return m_mouseInputBlocked; }

    MouseHandler& mouseHandler() const { return *m_mouseHandler; }
    AbstractRenderer& renderer() const { return *m_renderer; }
    const DateMapper& dateMapper() const { return *m_dateMapper; }
    SelectionHandler& selectionHandler() const { return *m_selection; }
    const ViewTransform& viewTransform() const { return *m_transform; }
    const ViewBackground& background() const { return m_background; }

    // Geometry.
    void setPixelsPerUnit(double x, double y);
    void setHorizontalPixelsPerUnit(double x);
    void setVerticalPixelsPerUnit(double y);
    QPointF pixelsPerUnit() const { return m_pixelsPerUnit; }
    void setMargins(const QMargins& margins);
    void setMargins(int left, int top, int right, int bottom);
    void setItemSpacing(int spacing);
    void setItemThickness(int thickness);
    void setProportionalItems();

    // Dates.
    QDate firstDate() const;
    QDate lastDate() const;
    void setDate(const QDate& date);
    // Like setDate, but a month page turns to the date's month even when the
    // date shows as a day of a neighbouring month.
    void showDate(const QDate& date);
    void setCurrentDate(const QDate& date);
    QDate currentDate() const { return m_currentDate; }

    // Occurrences, from the model-view helper. Clearing first ends any gesture
    // and clears the selection: both hold pointers to the items.
    void clearOccurrences();
    void addOccurrence(const EventInstance& occurrence);
    // Many at once, laid out as if added one by one in this order, but each
    // line's overlap slots once instead of once per occurrence.
    void addOccurrences(const std::vector<const EventInstance*>& occurrences);
    void finishOccurrences();
    std::set<const EventInstance*> selectedOccurrences() const;
    void setSelection(const std::set<const EventInstance*>& occurrences);
    void addToSelection(const std::set<const EventInstance*>& occurrences);
    std::vector<CellMarker> overflowMarkers() const;

    // Guides, by id.
    void setGuideDateTime(int id, const QDateTime& dateTime, bool isEnd);
    void setGuideDateTimeF(int id, const QDateTime& dateTime);

    QSize contentSize() const;
    QSizeF zoomedContentSize() const;
    QPointF scale() const;
    int stackedExtent() const;
    QPoint viewCenter() const;
    QPoint stepPixels() const;
    int lineMarginSpan() const;

    virtual QSize logicalSize() const = 0;
    virtual QSize stepSize() const = 0;
    virtual Views::ItemLayout itemLayout() const = 0;

signals:
    void visibilityChanged(bool visible);
    void selectionChanged(const Pellin::Bitvector& selectedEvents);
    void guidePositionChanged(int id, const QDateTime& from, const QDateTime& to);

protected:
    virtual void updateBackground(ViewBackground& background) = 0;
    virtual void dateRangeChanged() {}
    virtual std::vector<std::unique_ptr<Views::Item>> createItems(const EventInstance& occurrence) const = 0;
    // createItems() added to the end of a vector: a view refilled with many
    // occurrences then makes no vector for each.
    virtual void appendItems(const EventInstance& occurrence, std::vector<std::unique_ptr<Views::Item>>& items) const;
    void headerAdded(int orientation) override;
    void headerRemoved(int orientation) override;

    // The subclass's grid changed: every item goes.
    void relayout();
    // An item for the occurrence, of the last fill's items while some are
    // left: a view refilled on every change allocates few.
    std::unique_ptr<Views::Item> makeItem(const EventInstance& occurrence, QPoint start, int length) const;
    void markBackgroundDirty() { m_backgroundDirty = true; }

    bool event(QEvent* event) override;
    // The tool tip of the item under the pointer: its whole times and title.
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Nothing: the scroll bars' value handler moves or repaints the view.
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void installHandlerCollaborators();
    void updateScrollBars();
    void updateTransform();
    void setScrolledTransform();
    void scrolled();
    bool moveShownPixels(const QTransform& before, const QTransform& after);
    void paintPart(QPainter& painter, const QRect& part);
    void updateSlotLimit();
    void updateZoomRange();
    void updateHeaderSizes();
    void updateGuideCacheSize();
    void itemRelayout();
    void zoomLevelChanged();
    void centerChanged(const QPointF& center);
    void guideRemoved(int id);
    void guidePositionMoved(int id, int from, int to);
    void dateChanged(bool rangeChanged, const QDate& date);
    double zoomFactor(Qt::Orientation axis) const;
    bool scrollsAlong(int orientation) const;
    QScrollBar* scrollBar(int orientation) const;
    void updateViewport() const;

    bool m_mouseInputBlocked = false;
    QDate m_currentDate;
    std::unique_ptr<DateMapper> m_dateMapper;
    std::shared_ptr<ViewTransform> m_transform;
    std::unique_ptr<MouseHandler> m_mouseHandler;
    std::shared_ptr<SelectionHandler> m_selection;
    std::shared_ptr<Views::ItemGeometry> m_itemGeometry;
    std::shared_ptr<Views::GuideGeometry> m_guideGeometry;
    QPointF m_pixelsPerUnit{1.0, 1.0};
    QPointer<PlanTransformController> m_zoomController;
    ViewBackground m_background;
    bool m_backgroundDirty = true;
    // A repaint of the whole viewport asked for and not yet painted.
    mutable bool m_wholeRepaintPending = true;
    // The items of the last fill, taken by makeItem during the next one;
    // what is left is freed when the fill finishes.
    mutable std::vector<std::unique_ptr<Views::Item>> m_spareItems;
    std::unique_ptr<AbstractRenderer> m_renderer;
};

} // namespace Scheduling
