/*
 * Ties a scrollable, zoomable area to a logical grid that the subclass supplies. Sizes, headers,
 * zoom and scroll values meet in one shared ViewTransform, which the renderer, mouse handler and
 * geometry helpers work from, so such changes end in setting it anew. A refill runs from
 * clearOccurrences through the adding calls to finishOccurrences, and paintEvent draws the result
 * over a background that is rebuilt when marked dirty. The handler and the selection hold plain
 * item pointers, so both have to let go before items are taken away.
 */
#include "schedule_views/abstract_view.h"

#include "schedule_views/schedule_items.h"

#include "pellin_core/diagnostics.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/mouse_area_guide_cache.h"
#include "scheduling/views/mouse_handler.h"
#include "scheduling/views/null_date_mapper.h"
#include "scheduling/views/null_mouse_handler.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_header_builder.h"
#include "scheduling/views/view_transform.h"

#include <QAction>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>

using Pellin::dpiScaled;

namespace Scheduling {

namespace {

// Equal within 10^-12, relatively, or absolutely when either is 0.
bool nearlyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN, the one value unequal to itself,
// gives 0, and the clamp keeps the cast within int, since casting a double beyond its range is
// undefined.
int roundAway(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(std::round(value), -2.0e9, 2.0e9));
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2, with the same care for NaN and huge values
// as roundAway.
int truncated(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -2.0e9, 2.0e9));
}

QPoint roundedPoint(QPointF p)
{
    return QPoint(roundAway(p.x()), roundAway(p.y()));
}

} // namespace

// The view passes itself to the geometry helpers as the item cache and the guide cache proxy, and
// all helpers share one transform object. Nothing is laid out here, because virtual calls made now
// would not reach the subclass; its own constructor calls relayout.
AbstractView::AbstractView(int timeOrientation, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_dateMapper(std::make_unique<NullDateMapper>()),
      m_transform(std::make_shared<ViewTransform>()),
      m_mouseHandler(std::make_unique<NullMouseHandler>()),
      m_selection(std::make_shared<SelectionHandler>()),
      m_itemGeometry(std::make_shared<Views::ItemGeometry>(m_transform, static_cast<Views::ItemCache*>(this))),
      m_guideGeometry(std::make_shared<Views::GuideGeometry>(
          m_transform, static_cast<IdentityMouseAreaGuideCacheProxy*>(this))),
      m_renderer(std::make_unique<BasicRenderer>())
{
    m_transform->setOrientation(timeOrientation);
    m_renderer->viewTransform = m_transform;
    installHandlerCollaborators();

    // A wrapped cache of another class has none of these signals, and its changes then cause no
    // repaint by themselves.
    if (auto* guides = dynamic_cast<MouseAreaGuideCache*>(&wrappedGuideCache())) {
        connect(guides, &MouseAreaGuideCache::guideAdded, this, [this] { updateViewport(); });
        connect(guides, &MouseAreaGuideCache::visibilityChanged, this, [this] { updateViewport(); });
        connect(guides, &MouseAreaGuideCache::stateChanged, this, [this] { updateViewport(); });
        connect(guides, &MouseAreaGuideCache::guideRemoved, this, &AbstractView::guideRemoved);
        connect(guides, &MouseAreaGuideCache::positionChanged, this, &AbstractView::guidePositionMoved);
    }
    // Connected to the bars' values rather than to wheel or mouse input, so values set in code, by
    // zooming or centring, move the transform too.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &AbstractView::scrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &AbstractView::scrolled);
    connect(m_selection.get(), &SelectionHandler::selectionChanged, this, [this] {
        updateViewport();
        emit selectionChanged(m_selection->selectedIds());
    });
    m_renderer->setPalette(palette());
    // Without tracking Qt sends moves just while a button is down, and hovering could not be
    // followed.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

AbstractView::~AbstractView()
{
    // The handler and the selection point at items and guides: let go first.
    m_mouseHandler->cancel();
    // Blocked so that letting go of the selection cannot emit through this view, whose subclass
    // part is already destroyed.
    m_selection->blockSignals(true);
}

void AbstractView::updateViewport() const
{
    // Stays set until a paint event covers the whole viewport. Meanwhile moveShownPixels refuses
    // to reuse the old pixels, which are out of date.
    m_wholeRepaintPending = true;
    viewport()->update();
}

// --- strategies ---------------------------------------------------------------

void AbstractView::installHandlerCollaborators()
{
    // Each handler gets the view's own selection and geometry, so what is selected outlives a
    // change of handler.
    m_mouseHandler->setSelectionHandler(m_selection);
    m_mouseHandler->setCoordinateMapper(this);
    m_mouseHandler->setViewTransform(m_transform);
    m_mouseHandler->setItemGeometry(m_itemGeometry);
    m_mouseHandler->setGuideGeometry(m_guideGeometry);
}

// Swaps rather than replaces: the caller's pointer holds the former handler afterwards and owns
// it. That handler is cancelled first, so that no gesture is left half done, and the new one gets
// the collaborators before the grid. Null is not allowed.
void AbstractView::setMouseHandler(std::unique_ptr<MouseHandler>& handler)
{
    PELLIN_ASSERT(handler);
    m_mouseHandler->cancel();
    std::swap(m_mouseHandler, handler);
    installHandlerCollaborators();
    m_mouseHandler->setGrid(logicalSize());
}

void AbstractView::setRenderer(std::unique_ptr<AbstractRenderer> renderer)
{
    // Null keeps the present renderer, so painting can rely on there being one.
    if (!renderer)
        return;
    m_renderer = std::move(renderer);
    m_renderer->viewTransform = m_transform;
    m_renderer->setPalette(palette());
    updateViewport();
}

void AbstractView::setDateMapper(std::unique_ptr<DateMapper> mapper)
{
    PELLIN_ASSERT(mapper);
    // The former mapper is destroyed here, so header builders are handed the new one at once.
    // Nothing is laid out or repainted; that follows from the next change of date or grid.
    m_dateMapper = std::move(mapper);
    for (const int orientation : {int(Qt::Horizontal), int(Qt::Vertical)}) {
        if (ViewHeaderBuilder* b = builder(orientation))
            b->setDateMapper(*m_dateMapper);
    }
}

// Null detaches the view, after which zoomFactor is 1. The former controller is disconnected
// first, or its signals would go on moving this view.
void AbstractView::setZoomController(PlanTransformController* controller)
{
    if (controller == m_zoomController)
        return;
    if (m_zoomController)
        disconnect(m_zoomController, nullptr, this, nullptr);
    m_zoomController = controller;
    if (controller) {
        connect(controller, &PlanTransformController::zoomLevelChanged, this, [this] { zoomLevelChanged(); });
        connect(controller, &PlanTransformController::centerChanged, this, &AbstractView::centerChanged);
    }
}

void AbstractView::setMouseInputBlocked(bool blocked)
{
    m_mouseInputBlocked = blocked;
    // Events are dropped while input is blocked, including the release of a button pressed before.
    // The gesture left open that way is ended when input returns.
    if (!blocked)
        m_mouseHandler->cancel();
}

// --- geometry settings -------------------------------------------------------------

void AbstractView::setPixelsPerUnit(double x, double y)
{
    // Differences of mere rounding do not cause the bars to be worked out again.
    if (nearlyEqual(x, m_pixelsPerUnit.x()) && nearlyEqual(y, m_pixelsPerUnit.y()))
        return;
    m_pixelsPerUnit = QPointF(x, y);
    updateScrollBars();
}

void AbstractView::setHorizontalPixelsPerUnit(double x)
{
    setPixelsPerUnit(x, m_pixelsPerUnit.y());
}

void AbstractView::setVerticalPixelsPerUnit(double y)
{
    setPixelsPerUnit(m_pixelsPerUnit.x(), y);
}

void AbstractView::setMargins(const QMargins& margins)
{
    m_transform->setItemMargins(margins);
    itemRelayout();
}

void AbstractView::setMargins(int left, int top, int right, int bottom)
{
    setMargins(QMargins(left, top, right, bottom));
}

void AbstractView::setItemSpacing(int spacing)
{
    m_transform->setItemSpacing(spacing);
    itemRelayout();
}

void AbstractView::setItemThickness(int thickness)
{
    m_transform->setLaneSizing(ViewTransform::FixedThickness);
    m_transform->setFixedItemThickness(thickness);
    // Only stacked items with a scroll bar along their direction make the content grow with the
    // thickness, and without items there is no stack to measure.
    if (!isEmpty() && scrollsAlong(lineOrientation()))
        updateScrollBars();
    updateSlotLimit();
}

void AbstractView::setProportionalItems()
{
    if (!m_transform->hasFixedItemThickness())
        return;
    // The sizing mode changes before the bars are updated, because contentSize chooses its formula
    // by it. The slot limit comes after them, since it reads the unit size from the transform they
    // set.
    m_transform->setLaneSizing(ViewTransform::SharedWidth);
    if (!isEmpty())
        updateScrollBars();
    updateSlotLimit();
    updateViewport();
}

void AbstractView::itemRelayout()
{
    // Here margins and spacing are part of the content's extent, so the bars change.
    // updateScrollBars repaints too, hence the early return.
    if (m_transform->hasFixedItemThickness() && scrollsAlong(lineOrientation())) {
        updateScrollBars();
        updateSlotLimit();
        return;
    }
    // Margins and spacing change how many shared slots fit.
    if (!m_transform->hasFixedItemThickness())
        updateSlotLimit();
    if (!isEmpty())
        updateViewport();
}

QScrollBar* AbstractView::scrollBar(int orientation) const
{
    return orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

// Asks the policy, not the range: an axis counts as scrolling even while its content happens to
// fit.
bool AbstractView::scrollsAlong(int orientation) const
{
    const Qt::ScrollBarPolicy policy =
        orientation == Qt::Horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy();
    return policy != Qt::ScrollBarAlwaysOff;
}

// The controller counts in percent, so 150 becomes 1.5. An axis without a scroll bar is not zoomed
// and goes on filling the viewport.
double AbstractView::zoomFactor(Qt::Orientation axis) const
{
    return m_zoomController && scrollsAlong(axis) ? m_zoomController->getZoom() / 100.0 : 1.0;
}

// --- sizes -------------------------------------------------------------------

int AbstractView::lineMarginSpan() const
{
    const QMarginsF m = m_transform->itemMargins();
    return roundAway(lineOrientation() == Qt::Horizontal ? m.left() + m.right() : m.top() + m.bottom());
}

int AbstractView::stackedExtent() const
{
    const std::vector<int> perLine = maxOverlapPerLine();
    const int n = perLine.empty() ? 0 : *std::max_element(perLine.begin(), perLine.end());
    const double spacing = m_transform->itemSpacing();
    // n items have n - 1 gaps, so one spacing is taken off again. Thickness 20, spacing 2, margins
    // of 4 together and three overlapping items give 22 x 3 + 4 - 2 = 68. The most crowded line
    // decides, and a negative result for a view without items becomes 0.
    const double extent = (m_transform->fixedItemThickness() + spacing) * n + lineMarginSpan() - spacing;
    return std::max(0, roundAway(extent));
}

// The body's size before zooming. An axis without a scroll bar gets what the headers leave of the
// viewport, a stacking axis gets stackedExtent, and otherwise units times pixels count: 1440 rows
// at 0.5 pixels make 720.
QSize AbstractView::contentSize() const
{
    const QSize viewportSize = viewport()->size();
    const QSize headers = headerSizes();
    const QSize logical = logicalSize();
    const bool fixed = m_transform->hasFixedItemThickness();
    const auto axis = [&](int orientation, int viewportExtent, int headerExtent, int logicalExtent, double ppu) {
        if (!scrollsAlong(orientation))
            return viewportExtent - headerExtent;
        if (fixed && lineOrientation() == orientation)
            return stackedExtent();
        return roundAway(logicalExtent * ppu);
    };
    return QSize(axis(Qt::Horizontal, viewportSize.width(), headers.width(), logical.width(), m_pixelsPerUnit.x()),
                 axis(Qt::Vertical, viewportSize.height(), headers.height(), logical.height(), m_pixelsPerUnit.y()));
}

QSizeF AbstractView::zoomedContentSize() const
{
    const QSize content = contentSize();
    const auto axis = [&](Qt::Orientation orientation, int extent) {
        return scrollsAlong(orientation) ? std::trunc(extent * zoomFactor(orientation)) : double(extent);
    };
    return QSizeF(axis(Qt::Horizontal, content.width()), axis(Qt::Vertical, content.height()));
}

// Pixels per logical unit, for the current bar ranges. Since the ranges decide between zoomed
// units and stretching, they must be up to date before this is called.
QPointF AbstractView::scale() const
{
    const QSize logicalSize = this->logicalSize();
    // The subclasses keep their grids at least one cell each way; should one
    // not, no axis divides by zero.
    const double width = std::max(logicalSize.width(), 1);
    const double height = std::max(logicalSize.height(), 1);
    const QSize viewportSize = viewport()->size();
    const QSize headers = headerSizes();
    const bool fixed = m_transform->hasFixedItemThickness();
    double x = 0.0;
    // With no range to scroll, the grid is stretched over the body even if a bar is allowed: 700
    // pixels for 7 columns give 100 each.
    if (horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum())
        x = fixed && lineOrientation() == Qt::Horizontal ? stackedExtent() / width
                                                          : zoomFactor(Qt::Horizontal) * m_pixelsPerUnit.x();
    else
        x = (viewportSize.width() - headers.width()) / width;
    double y = 0.0;
    if (verticalScrollBar()->maximum() > verticalScrollBar()->minimum())
        y = fixed && lineOrientation() == Qt::Vertical ? stackedExtent() / height
                                                        : zoomFactor(Qt::Vertical) * m_pixelsPerUnit.y();
    else
        y = (viewportSize.height() - headers.height()) / height;
    // Headers larger than the viewport would make the scale negative and mirror the content.
    return QPointF(std::max(x, 0.0), std::max(y, 0.0));
}

// In content pixels, that is, with the scroll values added, the same measure the zoom controller's
// centre uses.
QPoint AbstractView::viewCenter() const
{
    const QSize v = viewport()->size();
    return QPoint((v.width() - 1) / 2 + horizontalScrollBar()->value(), (v.height() - 1) / 2 + verticalScrollBar()->value());
}

// A third of the subclass's step, at least one pixel: 60 rows at 0.5 pixels are 30 pixels and give
// 10. The zoom factor is not included.
QPoint AbstractView::stepPixels() const
{
    const QSize s = stepSize();
    return QPoint(std::max(1, roundAway(m_pixelsPerUnit.x() * s.width() / 3.0)),
                  std::max(1, roundAway(m_pixelsPerUnit.y() * s.height() / 3.0)));
}

// Sets both bars before the transform, because scale reads their ranges. A shrinking range can
// change a bar's value and so call scrolled in between with one axis not yet updated; the closing
// updateTransform puts that right.
void AbstractView::updateScrollBars()
{
    const QSizeF z = zoomedContentSize();
    const QSize h = headerSizes();
    const QSize v = viewport()->size();
    const QSize s = stepSize();
    const double sx = std::max(1.0, m_pixelsPerUnit.x() * s.width() / 3.0);
    const double sy = std::max(1.0, m_pixelsPerUnit.y() * s.height() / 3.0);
    if (scrollsAlong(Qt::Horizontal)) {
        horizontalScrollBar()->setPageStep(v.width());
        // A content of 2000 pixels with a header of 50 in a viewport of 800 can scroll by 1250.
        // Content that fits gets the range 0 to 0.
        horizontalScrollBar()->setRange(0, std::max(0, truncated(z.width() + h.width() - v.width())));
        horizontalScrollBar()->setSingleStep(truncated(zoomFactor(Qt::Horizontal) * roundAway(sx)));
    }
    if (scrollsAlong(Qt::Vertical)) {
        verticalScrollBar()->setPageStep(v.height());
        verticalScrollBar()->setRange(0, std::max(0, truncated(z.height() + h.height() - v.height())));
        verticalScrollBar()->setSingleStep(truncated(zoomFactor(Qt::Vertical) * roundAway(sy)));
    }
    updateTransform();
}

void AbstractView::updateTransform()
{
    setScrolledTransform();
    updateViewport();
}

void AbstractView::setScrolledTransform()
{
    const QPointF s = scale();
    // pixel = logical x scale - scroll values
    const QTransform t(s.x(), 0.0, 0.0, s.y(), -double(horizontalScrollBar()->value()),
                       -double(verticalScrollBar()->value()));
    m_transform->setTransform(t);
}

void AbstractView::scrolled()
{
    // Kept for comparison, because the distance moved is the difference between the two
    // transforms' offsets.
    const QTransform before = m_transform->transform();
    setScrolledTransform();
    if (!moveShownPixels(before, m_transform->transform()))
        updateViewport();
}

// A scroll step moves the content by whole pixels: the viewport keeps the
// pixels of the body that stay in view, moved, and paints only the strip
// that comes into view, instead of every card again. The headers stay out
// of the moved part: they show only the labels that fit whole, so the one
// along the scroll direction is painted again, as is the body's first row
// and column, where its edge line runs. Dashed lines along the scroll
// direction start at that edge, so their dashes would not move with the
// content: then all is painted.
bool AbstractView::moveShownPixels(const QTransform& before, const QTransform& after)
{
    // At another scale the old pixels no longer match the content, whatever the offset.
    if (!viewport()->isVisible() || before.m11() != after.m11() || before.m22() != after.m22())
        return false;
    const int dx = int(std::lround(after.dx() - before.dx()));
    const int dy = int(std::lround(after.dy() - before.dy()));
    // With all of it to be painted anyway (a zoom step, a refill), moving
    // the old pixels would only be copying.
    if ((dx != 0) == (dy != 0) || m_backgroundDirty || m_wholeRepaintPending)
        return false;
    if (!(dy != 0 ? m_background.minorVerticalLines : m_background.minorHorizontalLines).empty())
        return false;
    const QSize v = viewport()->size();
    const QSize h = headerSizes();
    const QRect moved(h.width() + 1, h.height() + 1, v.width() - h.width() - 1, v.height() - h.height() - 1);
    // A step as long as the body leaves no old pixel in view to keep.
    if (std::abs(dx) >= moved.width() || std::abs(dy) >= moved.height())
        return false;
    // QWidget::scroll itself asks for a repaint of the strip it uncovers, so just the edge line
    // and one header remain to be asked for. A vertical scroll repaints the body's top row and the
    // header at the left, a horizontal one the left column and the header on top.
    viewport()->scroll(dx, dy, moved);
    const QRect edge = dy != 0 ? QRect(0, h.height(), v.width(), 1) : QRect(h.width(), 0, 1, v.height());
    const QRect header = dy != 0 ? QRect(0, h.height(), h.width() + 1, moved.height() + 1)
                                 : QRect(h.width(), 0, moved.width() + 1, h.height() + 1);
    viewport()->update(QRegion(edge) + QRegion(header));
    return true;
}

// Works out how many items fit side by side in a cell; overflowMarkers reports what lies above
// that number. It reads the unit size from the transform, so the scroll bars have to be updated
// first.
void AbstractView::updateSlotLimit()
{
    const int l = lineOrientation();
    const bool fixed = m_transform->hasFixedItemThickness();
    // Fixed slots along a scroll bar make the content grow instead.
    if (fixed && scrollsAlong(l)) {
        m_transform->clearLaneLimit();
        return;
    }
    const QSizeF unit = m_transform->unitSize();
    const double u = l == Qt::Horizontal ? unit.width() : unit.height();
    const double spacing = m_transform->itemSpacing();
    const double thickness = fixed ? m_transform->fixedItemThickness() : dpiScaled(LeastSharedSlotThickness);
    const double pitch = thickness + spacing;
    // n slots need n - 1 gaps, so one spacing is added to the room. A cell of 100 with margins of
    // 4, spacing 2 and thickness 20 gives 98 / 22, cut to 4: these take 86 of the 96 pixels, and a
    // fifth would need 108.
    int limit = pitch > 0.0 ? std::max(0, truncated(std::floor((u - lineMarginSpan() + spacing) / pitch))) : 0;
    // Shared slots of a narrow cell still show one occurrence across it.
    if (!fixed)
        limit = std::max(limit, 1);
    // An unchanged shared limit needs no new background. Fixed slots go on regardless, since their
    // thickness may have changed while the limit did not.
    if (!fixed && m_transform->hasLaneLimit() && m_transform->laneLimit() == limit)
        return;
    m_transform->setLaneLimit(limit);
    // The overflow markers depend on the limit, so a background made for the former one is out of
    // date.
    m_backgroundDirty = true;
    updateViewport();
}

void AbstractView::updateHeaderSizes()
{
    m_transform->setHeaderSizes(headerSizes());
}

// Rounds where zoomedContentSize truncates, so the two can differ by a pixel: 101 at 150 percent
// is 152 here and 151 there.
void AbstractView::updateGuideCacheSize()
{
    const QSize content = contentSize();
    setSize(QSize(roundAway(content.width() * zoomFactor(Qt::Horizontal)),
                  roundAway(content.height() * zoomFactor(Qt::Vertical))));
}

void AbstractView::updateZoomRange()
{
    if (!m_zoomController)
        return;
    const QAction* in = m_zoomController->getZoomInAction();
    const QAction* out = m_zoomController->getZoomOutAction();
    // With both zoom actions missing or disabled the range is left as it is.
    if (!(in && in->isEnabled()) && !(out && out->isEnabled()))
        return;
    const QSize body = viewport()->size() - headerSizes();
    // A view squeezed under its headers, or hidden and never laid out, has
    // no body to fit: its range would be none or below zero, and the zoom
    // it shares with the shown view would follow it there.
    if (body.width() <= 0 || body.height() <= 0)
        return;
    const QSize k = contentSize();
    const QSize s = stepSize();
    const double stepX = std::max(1.0, m_pixelsPerUnit.x() * s.width() / 3.0);
    const double stepY = std::max(1.0, m_pixelsPerUnit.y() * s.height() / 3.0);
    const double cellW = roundAway(roundAway(stepX) * 3.0);
    const double cellH = roundAway(roundAway(stepY) * 3.0);
    const auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 1.0; };
    const auto choose = [&](double widthFactor, double heightFactor) {
        if (!scrollsAlong(Qt::Horizontal))
            return heightFactor;
        if (!scrollsAlong(Qt::Vertical))
            return widthFactor;
        return std::min(widthFactor, heightFactor);
    };
    // The lower bound shows the whole content, the upper one fills the body with a single step. A
    // body 720 high with 1440 rows at one pixel and steps of 60 rows allows 50 to 1200 percent. If
    // both axes scroll, the smaller factor counts, so that both fit.
    const double minimum = choose(ratio(body.width(), k.width()), ratio(body.height(), k.height()));
    const double maximum = choose(ratio(body.width(), cellW), ratio(body.height(), cellH));
    m_zoomController->setZoomRange(minimum * 100.0, maximum * 100.0);
}

// Keeps the logical point at the middle of the body in place while the scale changes around it.
void AbstractView::zoomLevelChanged()
{
    const QPoint o = m_transform->origin();
    const QSize v = viewport()->size();
    const QPointF centre((v.width() - o.x()) / 2.0, (v.height() - o.y()) / 2.0);
    // Must be read before updateScrollBars, which replaces the old transform.
    const QPointF a = m_transform->inverse().map(centre);
    updateScrollBars();
    updateSlotLimit();
    for (const int orientation : {int(Qt::Horizontal), int(Qt::Vertical)}) {
        if (ViewHeaderBuilder* b = builder(orientation))
            b->setViewSize(zoomedContentSize());
    }
    updateGuideCacheSize();
    const QPointF p = m_transform->transform().map(a);
    // The scroll values move by as much as the point did. At scale 1, scroll value 100 and middle
    // 200, the point is 300; at scale 2 it lies at 500, so the view moves by 300 to a scroll value
    // of 400, which puts it back at 200.
    const QPointF c = QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())
        + QPointF((v.width() - 1) / 2, (v.height() - 1) / 2) + (p - centre);
    // A visible view passes its centre to the controller, and centerChanged then moves the bars. A
    // hidden one sets its own bars, leaving the controller's centre to the view in use.
    if (isVisible() && m_zoomController) {
        m_zoomController->setCenter(c);
    } else {
        horizontalScrollBar()->setValue(truncated(c.x() - v.width() / 2.0));
        verticalScrollBar()->setValue(truncated(c.y() - v.height() / 2.0));
    }
}

// The centre is in content pixels, so taking off half the viewport gives the scroll value. The
// bars limit it to their range, and their valueChanged signal updates the transform.
void AbstractView::centerChanged(const QPointF& center)
{
    const QSize v = viewport()->size();
    horizontalScrollBar()->setValue(truncated(center.x() - v.width() / 2.0));
    verticalScrollBar()->setValue(truncated(center.y() - v.height() / 2.0));
}

// Starts over for a new logical grid, with sizes first, then items, then the grid handed to
// handler and headers. The items are gone afterwards, so the caller has to fill the view again.
void AbstractView::relayout()
{
    updateScrollBars();
    updateSlotLimit();
    const Views::ItemLayout layout = itemLayout();
    // The handler and the selection hold item pointers: let go before the items go.
    m_mouseHandler->cancel();
    m_selection->clear();
    reset(layout);
    m_backgroundDirty = true;
    updateViewport();
    m_mouseHandler->setGrid(layout.logicalSize);
    for (const int orientation : {int(Qt::Horizontal), int(Qt::Vertical)}) {
        if (ViewHeaderBuilder* b = builder(orientation))
            b->setGrid(layout.logicalSize);
    }
}

// --- headers -------------------------------------------------------------------

void AbstractView::headerAdded(int orientation)
{
    ViewHeader* h = header(orientation);
    connect(h, &ViewHeader::layoutChanged, this, [this] {
        m_backgroundDirty = true;
        updateViewport();
        updateHeaderSizes();
        updateScrollBars();
    });
    connect(h, &ViewHeader::visibilityChanged, this, [this] {
        updateHeaderSizes();
        updateScrollBars();
        updateViewport();
    });
    // The builder has missed all earlier changes of grid, size and mapper, so it is brought up to
    // date before the header's size is taken into account.
    if (ViewHeaderBuilder* b = builder(orientation)) {
        b->setGrid(logicalSize());
        b->setViewSize(zoomedContentSize());
        b->setDateMapper(*m_dateMapper);
    }
    updateHeaderSizes();
    updateScrollBars();
}

void AbstractView::headerRemoved(int orientation)
{
    if (ViewHeader* h = header(orientation))
        disconnect(h, nullptr, this, nullptr);
}

// --- dates ---------------------------------------------------------------------

QDate AbstractView::firstDate() const
{
    return m_dateMapper->firstDate();
}

QDate AbstractView::lastDate() const
{
    return m_dateMapper->lastDate();
}

void AbstractView::dateChanged(bool rangeChanged, const QDate& date)
{
    if (rangeChanged) {
        // The subclass adapts its grid before the builders hear of the new range, so they find
        // both in step. The current date is set in either case, as it can change within an
        // unchanged range.
        dateRangeChanged();
        for (const int orientation : {int(Qt::Horizontal), int(Qt::Vertical)}) {
            if (ViewHeaderBuilder* b = builder(orientation))
                b->setDateMapper(*m_dateMapper);
        }
    }
    setCurrentDate(date);
}

void AbstractView::setDate(const QDate& date)
{
    dateChanged(m_dateMapper->setDate(date), date);
}

void AbstractView::showDate(const QDate& date)
{
    dateChanged(m_dateMapper->setMainDate(date), date);
}

void AbstractView::setCurrentDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    // The current date may be marked in the background, which the subclass fills.
    m_backgroundDirty = true;
    updateViewport();
    update();
}

// --- occurrences -------------------------------------------------------------------

void AbstractView::clearOccurrences()
{
    // Opens a refill. The selection and the handler let go before takeItems removes the items they
    // point at, and the cursor is set again, because cancelling may have ended a hover or drag.
    m_selection->clear();
    m_mouseHandler->cancel();
    viewport()->setCursor(Qt::CursorShape(m_mouseHandler->cursorShape()));
    std::vector<std::unique_ptr<Views::Item>> taken = takeItems();
    // Items set aside are kept for makeItem until finishOccurrences. A second clear without a
    // finish in between appends to them instead of dropping the first lot.
    if (m_spareItems.empty())
        m_spareItems = std::move(taken);
    else
        std::move(taken.begin(), taken.end(), std::back_inserter(m_spareItems));
    if (m_transform->hasLaneLimit()) {
        m_backgroundDirty = true;
        updateViewport();
    }
    if (m_transform->hasFixedItemThickness() && scrollsAlong(lineOrientation()))
        updateScrollBars();
}

void AbstractView::addOccurrence(const EventInstance& occurrence)
{
    addItems(createItems(occurrence));
}

// Collects the items of all occurrences and hands them over in one addItems call. Null entries are
// skipped.
void AbstractView::addOccurrences(const std::vector<const EventInstance*>& occurrences)
{
    std::vector<std::unique_ptr<Views::Item>> items;
    for (const EventInstance* occurrence : occurrences) {
        if (occurrence)
            appendItems(*occurrence, items);
    }
    addItems(std::move(items));
}

void AbstractView::appendItems(const EventInstance& occurrence, std::vector<std::unique_ptr<Views::Item>>& items) const
{
    // Relies on createItems doing its own work. A subclass that builds createItems on appendItems,
    // as the grid view does, must override appendItems as well, or the two would call each other
    // without end.
    std::vector<std::unique_ptr<Views::Item>> made = createItems(occurrence);
    std::move(made.begin(), made.end(), std::back_inserter(items));
}

std::unique_ptr<Views::Item> AbstractView::makeItem(const EventInstance& occurrence, QPoint start, int length) const
{
    return Views::makeOccurrenceItem(occurrence, start, length, m_spareItems);
}

// Closes a refill, after the last occurrence is added. Spare items not used again are freed, and
// the markers and the stacked extent, which depend on how the items overlap, are worked out now
// rather than per occurrence. Both branches repaint, as updateScrollBars does so itself.
void AbstractView::finishOccurrences()
{
    m_spareItems.clear();
    if (m_transform->hasLaneLimit())
        m_backgroundDirty = true;
    if (m_transform->hasFixedItemThickness() && scrollsAlong(lineOrientation()))
        updateScrollBars();
    else
        updateViewport();
}

std::set<const EventInstance*> AbstractView::selectedOccurrences() const
{
    // A set, because an occurrence cut into several items would otherwise be listed once for each
    // selected piece.
    std::set<const EventInstance*> result;
    for (const Views::Item* item : m_selection->selectedItems()) {
        if (item && item->instance)
            result.insert(item->instance);
    }
    return result;
}

void AbstractView::setSelection(const std::set<const EventInstance*>& occurrences)
{
    m_selection->select(firstItemsOf({occurrences.begin(), occurrences.end()}), SelectionHandler::ReplaceBy);
}

void AbstractView::addToSelection(const std::set<const EventInstance*>& occurrences)
{
    m_selection->select(firstItemsOf({occurrences.begin(), occurrences.end()}), SelectionHandler::Select);
}

std::vector<CellMarker> AbstractView::overflowMarkers() const
{
    std::vector<CellMarker> markers;
    // Without a limit no item is hidden, so there is nothing to mark.
    if (!m_transform->hasLaneLimit())
        return markers;
    const bool linesAreRows = lineOrientation() == Qt::Vertical;
    const auto cellOf = [linesAreRows](int line, int position) {
        return linesAreRows ? QPoint(position, line) : QPoint(line, position);
    };
    // Found from the items of each line, not cell by cell: a zoom step
    // rebuilds the background, and a day of a thousand occurrences has a
    // thousand items to look through for each of its minutes.
    const std::vector<std::vector<std::pair<int, int>>> runs = hiddenRunsAbove(m_transform->laneLimit());
    for (std::size_t l = 0; l < runs.size(); ++l) {
        for (const auto& [first, last] : runs[l]) {
            const int line = static_cast<int>(l);
            markers.push_back(CellMarker{cellOf(line, first), cellOf(line, last), CellMarker::HiddenOccurrences,
                                         CellMarker::BelowGrid});
        }
    }
    return markers;
}

// --- guides ---------------------------------------------------------------------

void AbstractView::setGuideDateTime(int id, const QDateTime& dateTime, bool isEnd)
{
    MouseAreaGuide* g = guide(id);
    if (!g)
        return;
    const QPoint p = m_transform->transform().map(toCell(dateTime, isEnd));
    // The transform has the scroll values taken off, while guides are placed in content pixels, so
    // the value is added back. A horizontal guide is placed by y, a vertical one by x. Because
    // toCell gives whole cells, the guide lands on a cell border.
    g->setPosition(g->orientation() == Qt::Horizontal ? p.y() + verticalScrollBar()->value()
                                                      : p.x() + horizontalScrollBar()->value());
}

void AbstractView::setGuideDateTimeF(int id, const QDateTime& dateTime)
{
    MouseAreaGuide* g = guide(id);
    if (!g)
        return;
    // Maps the fractional cell first and rounds in pixels afterwards, so the guide can stand
    // within a cell.
    const QPoint p = roundedPoint(m_transform->transform().map(toCellF(dateTime)));
    g->setPosition(g->orientation() == Qt::Horizontal ? p.y() + verticalScrollBar()->value()
                                                      : p.x() + horizontalScrollBar()->value());
}

void AbstractView::guideRemoved(int id)
{
    MouseAreaGuide* selected = m_selection->selectedGuide();
    // The selection must not keep pointing at a guide that goes away. Signals are blocked so that
    // this does not count as a change of selection, and the former state is restored in case a
    // caller had blocked them already.
    if (selected && selected->id() == id) {
        const bool blocked = m_selection->blockSignals(true);
        m_selection->clearGuideSelection();
        m_selection->blockSignals(blocked);
    }
    updateViewport();
}

void AbstractView::guidePositionMoved(int id, int from, int to)
{
    MouseAreaGuide* g = guide(id);
    if (!g)
        return;
    const bool horizontal = g->orientation() == Qt::Horizontal;
    // The way back from setGuideDateTime: the scroll value comes off before the inverse transform.
    // The coordinate along the guide does not matter to its position and is taken as 0.
    const auto dateTimeOf = [&](int position) {
        const QPoint pixel = horizontal ? QPoint(0, position - verticalScrollBar()->value())
                                        : QPoint(position - horizontalScrollBar()->value(), 0);
        return toDateTime(m_transform->inverse().map(pixel));
    };
    emit guidePositionChanged(id, dateTimeOf(from), dateTimeOf(to));
    updateViewport();
}

// --- Qt events -------------------------------------------------------------------

bool AbstractView::event(QEvent* event)
{
    // The renderer was given a palette of its own and would go on painting with the old colours.
    if (event->type() == QEvent::PaletteChange)
        m_renderer->setPalette(palette());
    return QAbstractScrollArea::event(event);
}

// Tool tip requests arrive here with positions relative to the viewport, as the handler's itemAt
// is asked for them. The event counts as handled even without a text, and a tip left from another
// item is then hidden.
bool AbstractView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const Views::Item* item = m_mouseHandler->itemAt(help->pos());
        const QString text = item ? m_renderer->itemToolTip(*item, item->instance) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void AbstractView::mousePressEvent(QMouseEvent* event)
{
    if (m_mouseInputBlocked)
        return;
    m_mouseHandler->mousePressEvent(*event);
}

void AbstractView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_mouseInputBlocked)
        return;
    m_mouseHandler->mouseDoubleClickEvent(*event);
}

void AbstractView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_mouseInputBlocked)
        return;
    m_mouseHandler->mouseMoveEvent(*event);
    // Set after the handler has seen the move, since the item or guide now under the pointer
    // decides the shape.
    viewport()->setCursor(Qt::CursorShape(m_mouseHandler->cursorShape()));
    updateViewport();
}

void AbstractView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_mouseInputBlocked)
        return;
    m_mouseHandler->mouseReleaseEvent(*event);
    updateViewport();
}

void AbstractView::leaveEvent(QEvent*)
{
    if (m_mouseInputBlocked)
        return;
    m_mouseHandler->leaveEvent();
    updateViewport();
}

void AbstractView::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken just while there are drag ranges to drop. Otherwise it is ignored like the
    // other keys, so it reaches the parent widget, where it may close a dialog, and arrow keys do
    // not scroll the area.
    if (event->key() == Qt::Key_Escape && m_mouseHandler->hasDragRanges()) {
        m_mouseHandler->cancel();
        updateViewport();
        event->accept();
        return;
    }
    event->ignore();
}

// With Ctrl and a zoom controller the wheel zooms around the pointer; otherwise it scrolls,
// sideways with Shift.
void AbstractView::wheelEvent(QWheelEvent* event)
{
    event->ignore();
    if ((event->modifiers() & Qt::ControlModifier) && m_zoomController) {
        // Qt reports 120 for one notch of an ordinary wheel. Finer devices give fractions, so 60
        // is half a step.
        const double n = event->angleDelta().y() / 120.0;
        const QAction* in = m_zoomController->getZoomInAction();
        const QAction* out = m_zoomController->getZoomOutAction();
        const bool zoomIn = in && in->isEnabled() && n > 0.0;
        const bool zoomOut = out && out->isEnabled() && n < 0.0;
        // At the end of the range the event is still taken, so that the view does not start to
        // scroll instead.
        if (!zoomIn && !zoomOut) {
            event->accept();
            return;
        }
        const QPoint q = roundedPoint(event->position()) - m_transform->origin();
        // The logical point under the pointer, read with the old transform. zoomBySteps emits
        // zoomLevelChanged, which has set the new transform and scroll values by the time the next
        // line maps the point again; the distance it moved is then added to the centre.
        const QPoint a = m_transform->inverse().map(q);
        m_zoomController->zoomBySteps(n);
        const QPoint p = m_transform->transform().map(a);
        const QSize v = viewport()->size();
        m_zoomController->setCenter(QPointF(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) + (p - q)
                                            + QPoint((v.width() - 1) / 2, (v.height() - 1) / 2)));
        m_mouseHandler->wheelEvent(*event);
        updateViewport();
        event->accept();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const auto swapped = [shift](QPoint p) { return shift ? QPoint(p.y(), p.x()) : p; };
    // The copy has its axes exchanged, so an ordinary wheel scrolls sideways, and goes without the
    // Shift modifier, with which Qt's scroll bars would move by whole pages.
    QWheelEvent copy(event->position(), event->globalPosition(), swapped(event->pixelDelta()),
                     swapped(event->angleDelta()), event->buttons(), event->modifiers() & ~Qt::ShiftModifier,
                     event->phase(), event->inverted(), event->source(), QPointingDevice::primaryPointingDevice());
    QAbstractScrollArea::wheelEvent(&copy);
    // The scroll has repainted what it uncovered; a card or guide that the
    // pointer now hovers instead, or a gesture under way, needs more.
    const Views::Item* hovered = m_mouseHandler->hoveredItem();
    const std::optional<int> guide = m_mouseHandler->hoveredGuide();
    m_mouseHandler->wheelEvent(*event);
    if (m_mouseHandler->state() != MouseHandler::Idle || hovered != m_mouseHandler->hoveredItem()
        || guide != m_mouseHandler->hoveredGuide())
        updateViewport();
    event->accept();
}

void AbstractView::paintEvent(QPaintEvent* event)
{
    // A paint of some parts leaves the flag set, because the rest of the viewport may still show
    // old pixels.
    if ((QRegion(viewport()->rect()) - event->region()).isEmpty())
        m_wholeRepaintPending = false;
    if (m_backgroundDirty) {
        // Starts from an empty background, so the subclass adds to nothing left from before.
        // However many changes set the flag, the work is done once per paint.
        m_background = ViewBackground();
        updateBackground(m_background);
        m_backgroundDirty = false;
    }
    QPainter painter(viewport());
    // A scroll step asks for a strip, the header beside it and an edge line:
    // painted each by itself, each paints only the cards reaching into it,
    // where the box around them all would take in most of the view.
    const QRegion& region = event->region();
    // With many small parts, going over headers, background and items for each would cost more
    // than one pass over the box around them.
    if (region.rectCount() > MostPaintedParts) {
        paintPart(painter, event->rect());
        return;
    }
    for (const QRect& part : region)
        paintPart(painter, part);
}

// Paints everything that reaches into one part, clipped to it. The order is the stacking order:
// items cover the background, drag ranges cover the items, and guides lie on top. The part is
// passed to paintItems so that cards outside it can be left out.
void AbstractView::paintPart(QPainter& painter, const QRect& part)
{
    const QRect area = viewport()->rect();
    painter.setClipRect(area.intersected(part));
    const QSize h = headerSizes();
    const QPointF farCorner(area.width(), area.height());
    const ViewHeader* vertical = header(Qt::Vertical);
    if (vertical && vertical->isVisible() && !vertical->isEmpty())
        m_renderer->paintHeader(painter, *vertical, QRectF(QPointF(0, h.height()), farCorner));
    const ViewHeader* horizontal = header(Qt::Horizontal);
    if (horizontal && horizontal->isVisible() && !horizontal->isEmpty())
        m_renderer->paintHeader(painter, *horizontal, QRectF(QPointF(h.width(), 0), farCorner));
    const QRectF body(h.width(), h.height(), area.width() - h.width(), area.height() - h.height());
    m_renderer->paintViewBackground(painter, m_background, body);
    m_renderer->paintItems(painter, *this, body, QRectF(part));
    m_renderer->paintDragRanges(painter, m_mouseHandler->dragRangeTracker(), body);
    m_renderer->paintGuides(painter, *m_guideGeometry, body);
}

void AbstractView::scrollContentsBy(int, int)
{
    // The scroll area's own repaint of the whole viewport would undo the
    // moved pixels of a scroll step.
}

void AbstractView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The order matters: a new zoom range may change the zoom, the bars depend on the zoom, and
    // the slot limit reads the transform that the bars have set. Header builders and guides get
    // the resulting content size last.
    updateZoomRange();
    updateScrollBars();
    updateSlotLimit();
    m_transform->setViewportSize(viewport()->rect());
    for (const int orientation : {int(Qt::Horizontal), int(Qt::Vertical)}) {
        if (ViewHeaderBuilder* b = builder(orientation))
            b->setViewSize(zoomedContentSize());
    }
    updateGuideCacheSize();
}

void AbstractView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Selections are dropped on showing and on hiding, so none carries over from one to the other.
    m_selection->clear();
    // While the view was hidden without a body to fit, updateZoomRange left the range alone, so it
    // is worked out now. Listeners hear of the change once the sizes are right.
    updateZoomRange();
    updateSlotLimit();
    m_transform->setViewportSize(viewport()->rect());
    updateGuideCacheSize();
    emit visibilityChanged(true);
}

void AbstractView::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    m_selection->clear();
    emit visibilityChanged(false);
}

} // namespace Scheduling
