/*
 * Paints a plan's background, grid and image layers, and holds the grid settings, the selection's
 * look, the cursor and the default behaviour of the scene's operations. Setters skip unchanged
 * values in most cases and invalidate the background layer, and the next paint computes the
 * visible grid from the exposed area and the painter's own scale. Images come from a shared
 * compositor, either handed in or made on demand by the background image setters. Enter and leave
 * events from the views decide which widget carries the scene's cursor.
 */
#include "pellin_widgets/plan/plan_scene.h"

#include "pellin_core/thread.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "pellin_widgets/plan/graphics_scene_enter_event.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"

#include <QApplication>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cfloat>
#include <cmath>

namespace {

QPen gridPen(const QColor& colour)
{
    // Width 0 and the cosmetic flag give one device pixel at every zoom.
    QPen pen(colour, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// Qt's raster engine blends a translucent cosmetic line a few pixels at a
// time through its thread pool, waking a thread for every short run, unless
// the painter clips to a rectangle: clipped to its device it writes the same
// pixels itself, a hundred times sooner for a plan's grid (tens of
// milliseconds a paint of a large window otherwise).
void clipToDevice(QPainter& painter)
{
    // With the world matrix on, the clip would be taken in scene coordinates; it is off only while
    // the device rectangle is set. An existing clip is narrowed rather than replaced, so nothing
    // outside it gets painted.
    const bool world = painter.worldMatrixEnabled();
    painter.setWorldMatrixEnabled(false);
    painter.setClipRect(painter.viewport(), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setWorldMatrixEnabled(world);
}

QColor faded(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The horizontal scale a painter draws with: the view's zoom when a view paints.
double painterZoom(const QPainter* painter)
{
    const QTransform& t = painter->worldTransform();
    // Uses both terms, so a rotated view still gives its zoom: at scale 2 turned by 90 degrees,
    // m11 is 0 and m12 is 2 or -2, and the result is 2.
    return std::hypot(t.m11(), t.m12());
}

// The first and last line index of a family of lines spaced `step` apart in [low, high].
struct IndexRange
{
    // Both ends are included, and last below first means there are no lines.
    long long first;
    long long last;
};

// More lines than this in one family means the exposed area is far beyond any
// screen; such a paint draws nothing rather than allocating without bound.
constexpr long long kMaxLinesPerFamily = 200000;

} // namespace

PlanScene::PlanScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_rubberBandItem(new QGraphicsRectItem)
    , m_lassoItem(new QGraphicsPolygonItem)
    , m_uptimeClock([] { return static_cast<std::int64_t>(Time::millisecsSinceBoot()); })
{
    // The largest z value puts the selection shapes above the plan's items.
    m_rubberBandItem->setZValue(DBL_MAX);
    m_lassoItem->setZValue(DBL_MAX);
    // A lasso that crosses itself stays filled where it overlaps in the same direction; the
    // default odd-even rule would leave holes there.
    m_lassoItem->setFillRule(Qt::WindingFill);
    setSelectionColour(QColor(49, 106, 197));
    m_selectionChangedConnection =
        connect(this, &QGraphicsScene::selectionChanged, this, &PlanScene::invalidateSelectionRect);
    connect(this, &QGraphicsScene::sceneRectChanged, this, [this](const QRectF& rect) {
        // Only a layer this scene made follows the scene rectangle. A compositor handed in leaves
        // this pointer empty and keeps its own layout.
        if (m_sceneImageLayer)
            m_sceneImageLayer->setRect(rect);
    });
}

PlanScene::~PlanScene()
{
    if (m_moveTimerId != 0)
        killTimer(m_moveTimerId);
    // Deleted here whether or not they are in the scene; removing them first
    // keeps QGraphicsScene from deleting them a second time.
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_rubberBandItem), static_cast<QGraphicsItem*>(m_lassoItem)}) {
        if (item->scene() == this)
            removeItem(item);
        delete item;
    }
    // The base destructor runs after this one, and a selectionChanged emitted then would reach a
    // PlanScene that is already gone.
    if (m_selectionChangedConnection)
        disconnect(m_selectionChangedConnection);
    // The compositor is shared and may outlive the scene, so its signals must stop pointing here.
    if (m_layerCompositor)
        m_layerCompositor->disconnect(this);
}

void PlanScene::invalidateSelectionRect()
{
    // Only marks the cached bounds; selectionBoundingRect() gathers them when next asked, so a
    // burst of selection changes costs one pass.
    m_selectionBoundsDirty = true;
}

void PlanScene::invalidateBackground()
{
    invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
}

void PlanScene::invalidateBackground(const QRectF& rect)
{
    invalidate(rect, QGraphicsScene::BackgroundLayer);
}

// Grid settings.

void PlanScene::setGridScale(double scale)
{
    if (scale == m_gridScale)
        return;
    m_gridScale = scale;
    // Without a grid the scale changes nothing on screen, so no repaint is requested.
    if (m_gridStyle != NoGrid)
        invalidateBackground();
}

void PlanScene::setGridStyle(int style)
{
    if (style == m_gridStyle)
        return;
    m_gridStyle = style;
    invalidateBackground();
}

void PlanScene::setGridColour(const QColor& colour)
{
    if (colour == m_gridColour)
        return;
    m_gridColour = colour;
    invalidateBackground();
}

void PlanScene::setClipGridToSceneRect(bool clip)
{
    if (clip == m_clipGridToSceneRect)
        return;
    m_clipGridToSceneRect = clip;
    invalidateBackground();
}

void PlanScene::setGridSpacing(int spacing)
{
    // Refusing zero and negative values keeps the spacing usable as a divisor in the grid
    // geometry.
    if (spacing <= 0 || spacing == m_gridSpacing.x())
        return;
    m_gridSpacing = QPoint(spacing, spacing);
    invalidateBackground();
    // A single spacing covers both axes and is announced by both signals; the asymmetric setter
    // emits only the first, as its two values may differ.
    emit asymmetricGridSpacingChanged(m_gridSpacing);
    emit gridSpacingChanged(uint(spacing));
}

void PlanScene::setAsymmetricGridSpacing(const QPoint& spacing)
{
    if (spacing.x() <= 0 || spacing.y() <= 0 || spacing == m_gridSpacing)
        return;
    m_gridSpacing = spacing;
    invalidateBackground();
    emit asymmetricGridSpacingChanged(m_gridSpacing);
}

void PlanScene::setGridSubdivisions(int subdivisions)
{
    if (subdivisions == 0 || subdivisions == m_gridSubdivisions.x())
        return;
    // Zero was ignored above, while a negative count means no subdivision: at 1, every grid line
    // is a major one.
    const int count = subdivisions < 0 ? 1 : subdivisions;
    if (QPoint(count, count) == m_gridSubdivisions)
        return;
    m_gridSubdivisions = QPoint(count, count);
    invalidateBackground();
    emit asymmetricGridSubdivisionsChanged(m_gridSubdivisions);
    emit gridSubdivisionsChanged(uint(count));
}

void PlanScene::setAsymmetricGridSubdivisions(const QPoint& subdivisions)
{
    // One bad axis resets both: (5, 0) becomes (1, 1).
    const QPoint value = subdivisions.x() <= 0 || subdivisions.y() <= 0 ? QPoint(1, 1) : subdivisions;
    if (value == m_gridSubdivisions)
        return;
    m_gridSubdivisions = value;
    invalidateBackground();
    emit asymmetricGridSubdivisionsChanged(m_gridSubdivisions);
}

// Grid geometry.

PlanScene::GridLineSet PlanScene::gridLines(const QRectF& exposed, double zoom) const
{
    GridLineSet lines;
    // The margin of one scene unit keeps lines that lie on the edge of the exposed area.
    QRectF r = exposed.adjusted(-1, -1, 1, 1);
    if (m_clipGridToSceneRect)
        r = r.intersected(sceneRect());
    const double sx = m_gridSpacing.x() * m_gridScale;
    const double sy = m_gridSpacing.y() * m_gridScale;
    // The negated comparisons also turn away NaN, so the index arithmetic below divides by a
    // positive step.
    if (r.isEmpty() || !(sx > 0) || !(sy > 0) || !(zoom > 0) || !std::isfinite(zoom))
        return lines;
    const double minimum = m_minimumGridSpacing;
    // A family is drawn only when its lines lie more than the minimum apart on
    // screen (at exactly the minimum they merge into a tint).
    const bool minorVisible = zoom * sx > minimum && zoom * sy > minimum;
    const bool majorVisible =
        zoom * m_gridSubdivisions.x() * sx > minimum && zoom * m_gridSubdivisions.y() * sy > minimum;
    if (!minorVisible && !majorVisible)
        return lines;
    // With the minor lines gone the major ones take over their faint colour, which drawBackground
    // applies.
    lines.majorFaded = !minorVisible;

    // Positions go by line index in double precision, so a spacing below one
    // scene unit still advances.
    auto indices = [this](double low, double high, double step) -> IndexRange {
        // The first index is the lowest whose line lies above low - 1. For an exposed 0 to 100,
        // widened to -1 to 101, a step of 10 gives 0 to 10.
        IndexRange range{static_cast<long long>(std::floor((low - 1) / step)) + 1,
                         static_cast<long long>(std::floor(high / step))};
        if (m_clipGridToSceneRect) {
            // Lines on the edge of the clipped rectangle are left out: a scene from 0 to 100 with
            // step 10 keeps 1 to 9. Where the edge is not the scene's, a line dropped here lies in
            // the added margin, outside the exposed area.
            if (range.first * step == low)
                ++range.first;
            if (range.last * step == high)
                --range.last;
        }
        return range;
    };
    const IndexRange columns = indices(r.left(), r.right(), sx);
    const IndexRange rows = indices(r.top(), r.bottom(), sy);
    const long long columnCount = std::max(0LL, columns.last - columns.first + 1);
    const long long rowCount = std::max(0LL, rows.last - rows.first + 1);
    // Checked before anything is reserved, since the counts are narrowed to int below.
    if (columnCount > kMaxLinesPerFamily || rowCount > kMaxLinesPerFamily)
        return lines;
    const long long subX = std::max(1, m_gridSubdivisions.x());
    const long long subY = std::max(1, m_gridSubdivisions.y());
    lines.major.reserve(int(columnCount / subX + rowCount / subY + 2));
    if (minorVisible)
        lines.minor.reserve(int(columnCount + rowCount));
    for (long long i = columns.first; i <= columns.last; ++i) {
        const double x = double(i) * sx;
        const QLineF line(x, r.top(), x, r.bottom());
        // Major lines are chosen by index from the scene's origin, so with 5 subdivisions -5, 0
        // and 5 are major whatever part is exposed. The test comes first so that a major line is
        // not also added as a minor one.
        if (std::llabs(i) % subX == 0)
            lines.major.append(line);
        else if (minorVisible)
            lines.minor.append(line);
    }
    for (long long j = rows.first; j <= rows.last; ++j) {
        const double y = double(j) * sy;
        const QLineF line(r.left(), y, r.right(), y);
        if (std::llabs(j) % subY == 0)
            lines.major.append(line);
        else if (minorVisible)
            lines.minor.append(line);
    }
    return lines;
}

QVector<QPointF> PlanScene::gridDots(const QRectF& exposed, double zoom) const
{
    QVector<QPointF> dots;
    QRectF r = exposed.adjusted(-1, -1, 1, 1);
    if (m_clipGridToSceneRect)
        r = r.intersected(sceneRect());
    const double sx = m_gridSpacing.x() * m_gridScale;
    const double sy = m_gridSpacing.y() * m_gridScale;
    if (r.isEmpty() || !(sx > 0) || !(sy > 0) || !(zoom > 0) || !std::isfinite(zoom))
        return dots;
    // Dots show at every zoom, but never closer than the minimum spacing:
    // they are thinned by the subdivision (by two without one), as lines are.
    const double minimum = std::max(1u, m_minimumGridSpacing);
    auto thinning = [zoom, minimum](double step, int subdivisions) {
        // A factor of at least 2 makes the loop advance even without subdivisions. With dots 1
        // pixel apart, a minimum of 8 and 5 subdivisions, the result goes 1, 5, 25. The bound on
        // the loop ends it when the zoom is too small to ever reach the minimum.
        const long long factor = std::max(2, subdivisions);
        long long every = 1;
        while (zoom * step * double(every) < minimum && every < (1LL << 40))
            every *= factor;
        return every;
    };
    const long long everyX = thinning(sx, m_gridSubdivisions.x());
    const long long everyY = thinning(sy, m_gridSubdivisions.y());
    auto range = [](double low, double high, double step, long long every) -> IndexRange {
        const auto first = static_cast<long long>(std::floor(low / step));
        const auto last = static_cast<long long>(std::floor(high / step));
        // Only multiples of the thinning, so dots stay put while scrolling.
        const long long firstKept = static_cast<long long>(std::ceil(double(first) / double(every))) * every;
        return {firstKept, last};
    };
    const IndexRange columns = range(r.left(), r.right(), sx, everyX);
    const IndexRange rows = range(r.top(), r.bottom(), sy, everyY);
    const long long columnCount = std::max(0LL, (columns.last - columns.first) / everyX + 1);
    const long long rowCount = std::max(0LL, (rows.last - rows.first) / everyY + 1);
    // Thinning can leave no multiple in the range, which gives no dots. The cap is on the product
    // of columns and rows, 800000 dots, because each pair makes one.
    if (columns.last < columns.first || rows.last < rows.first || columnCount * rowCount > 4 * kMaxLinesPerFamily)
        return dots;
    dots.reserve(int(columnCount * rowCount));
    for (long long i = columns.first; i <= columns.last; i += everyX)
        for (long long j = rows.first; j <= rows.last; j += everyY)
            dots.append(QPointF(double(i) * sx, double(j) * sy));
    return dots;
}

// Paints from the bottom up: the area beyond the scene, the background brush, the image layers,
// the hook under the grid, the grid and the hook over it. Changing this order changes what covers
// what.
void PlanScene::drawBackground(QPainter* painter, const QRectF& exposed)
{
    const QRectF scene = sceneRect();
    QPainterPath outside;
    outside.addRect(exposed);
    QPainterPath inside;
    inside.addRect(scene);
    const QPainterPath beyond = outside.subtracted(inside);
    if (!beyond.isEmpty()) {
        // A brush without a style means that none was chosen, so the palette is read at each paint
        // and follows a change of theme.
        const QBrush brush = m_outsideBrush.style() == Qt::NoBrush
                                 ? QApplication::palette().brush(QPalette::Current, QPalette::Midlight)
                                 : m_outsideBrush;
        painter->fillPath(beyond, brush);
    }
    // The background and the image layers stop at the scene rectangle, while the grid gets the
    // whole exposed area and is cut only by its own clip setting.
    const QRectF shown = exposed.intersected(scene);
    if (!shown.isEmpty()) {
        painter->fillRect(shown, backgroundBrush());
        if (m_layerCompositor)
            m_layerCompositor->paint(*painter, shown);
    }
    drawUnderGrid(painter, exposed);

    if (m_gridSpacing.x() != 0 || m_gridSpacing.y() != 0) {
        // The painter's scale is the zoom of the view that paints, also when
        // several views show the scene.
        const double zoom = painterZoom(painter);
        if (m_gridStyle == GridLines) {
            const GridLineSet lines = gridLines(exposed, zoom);
            // The device clip and the grid pen must not reach drawOverGrid or the painting that
            // follows.
            painter->save();
            clipToDevice(*painter);
            if (!lines.major.isEmpty()) {
                painter->setPen(gridPen(lines.majorFaded ? faded(m_gridColour, m_minorGridAlpha) : m_gridColour));
                painter->drawLines(lines.major);
            }
            if (!lines.minor.isEmpty()) {
                painter->setPen(gridPen(faded(m_gridColour, m_minorGridAlpha)));
                painter->drawLines(lines.minor);
            }
            painter->restore();
        } else if (m_gridStyle == GridDots) {
            const QVector<QPointF> dots = gridDots(exposed, zoom);
            if (!dots.isEmpty()) {
                painter->save();
                clipToDevice(*painter);
                painter->setPen(gridPen(m_gridColour));
                painter->drawPoints(dots.constData(), int(dots.size()));
                painter->restore();
            }
        }
    }
    drawOverGrid(painter, exposed);
}

// Background and feedback.

void PlanScene::setOutsideBrush(const QBrush& brush)
{
    m_outsideBrush = brush;
    invalidateBackground();
}

void PlanScene::setBackgroundColour(const QColor& colour)
{
    if (colour == m_backgroundColour)
        return;
    m_backgroundColour = colour;
    setBackgroundBrush(QBrush(colour));
    invalidateBackground();
}

void PlanScene::setSelectionColour(const QColor& colour)
{
    QPen pen(colour, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    // An alpha of 70 out of 255 lets the items under the selection show through.
    setSelectionPenAndBrush(pen, QBrush(faded(colour, 70)));
}

void PlanScene::setSelectionPenAndBrush(const QPen& pen, const QBrush& brush)
{
    m_rubberBandItem->setPen(pen);
    m_rubberBandItem->setBrush(brush);
    m_lassoItem->setPen(pen);
    m_lassoItem->setBrush(brush);
}

// Image layers.

void PlanScene::setLayerCompositor(std::shared_ptr<LayerCompositor> compositor)
{
    if (compositor == m_layerCompositor)
        return;
    QRectF dirty;
    if (m_layerCompositor) {
        // The old and new bounds are joined, so the old layers are wiped and the new ones painted
        // by one invalidation.
        dirty = m_layerCompositor->boundingRect();
        m_layerCompositor->disconnect(this);
    }
    // This layer belongs to the compositor being dropped. With it cleared, the next background
    // image setter makes a compositor of its own in place of the one set here.
    m_sceneImageLayer.reset();
    m_layerCompositor = std::move(compositor);
    if (m_layerCompositor) {
        dirty = dirty.united(m_layerCompositor->boundingRect());
        followCompositor();
    }
    invalidateBackground(dirty);
}

void PlanScene::followCompositor()
{
    // Connected with this scene as the context, which is what lets disconnect(this) on the
    // compositor end it.
    connect(m_layerCompositor.get(), &LayerCompositor::invalidated, this,
            [this](const QRectF& rect) { invalidate(rect, QGraphicsScene::AllLayers); });
}

void PlanScene::ensureSceneImageLayer()
{
    if (m_sceneImageLayer)
        return;
    // Other owners may go on using the replaced compositor, and its changes must no longer repaint
    // this scene.
    if (m_layerCompositor)
        m_layerCompositor->disconnect(this); // no longer ours to follow
    m_layerCompositor = std::make_shared<LayerCompositor>();
    followCompositor();
    m_sceneImageLayer = m_layerCompositor->createImageLayer();
    // The signal reports later changes only, so the layer is given the current scene rectangle
    // here.
    m_sceneImageLayer->setRect(sceneRect());
}

void PlanScene::setBackgroundImage(const QString& path)
{
    ensureSceneImageLayer();
    if (path == m_sceneImageLayer->getFileName())
        return;
    // Taken before the change, because a new image may cover a different area and the old one must
    // be repainted as well.
    const QRectF old = m_sceneImageLayer->rect();
    m_sceneImageLayer->setFileName(path);
    invalidateBackground(old.united(m_sceneImageLayer->rect()));
}

QRect PlanScene::backgroundImageRect() const
{
    // An invalid rectangle stands for no layer. Unlike the setters, this query does not create
    // one.
    if (!m_sceneImageLayer)
        return QRect(0, 0, -1, -1);
    const QSize size = m_sceneImageLayer->getImageSize();
    return QRect(0, 0, size.width(), size.height());
}

void PlanScene::setBackgroundImageMultiply(bool multiply)
{
    ensureSceneImageLayer();
    const int mode = multiply ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_SourceOver;
    if (mode == m_sceneImageLayer->getCompositionMode())
        return;
    m_sceneImageLayer->setCompositionMode(mode);
    invalidateBackground();
}

void PlanScene::setBackgroundImageRect(const QRect& rect)
{
    ensureSceneImageLayer();
    const QRectF current = m_sceneImageLayer->getStoredRect();
    // qFuzzyCompare is relative and does not work against 0, so both sides are shifted by 1: 0 and
    // 0 are compared as 1 and 1.
    if (qFuzzyCompare(current.x() + 1, rect.x() + 1.0) && qFuzzyCompare(current.y() + 1, rect.y() + 1.0)
        && qFuzzyCompare(current.width() + 1, rect.width() + 1.0)
        && qFuzzyCompare(current.height() + 1, rect.height() + 1.0))
        return;
    const QRectF old = m_sceneImageLayer->rect();
    m_sceneImageLayer->setRect(QRectF(rect));
    invalidateBackground(old.united(m_sceneImageLayer->rect()));
}

void PlanScene::setBackgroundImageScaling(int scaling)
{
    ensureSceneImageLayer();
    if (scaling == m_sceneImageLayer->getFitMode())
        return;
    const QRectF old = m_sceneImageLayer->rect();
    m_sceneImageLayer->setFitMode(scaling);
    invalidateBackground(old.united(m_sceneImageLayer->rect()));
}

// Cursor and views.

void PlanScene::applyCursor()
{
    // During a move the widget keeps its cursor; setCursor and unsetCursor still record the
    // scene's choice for a later call.
    if (!m_cursorWidget || m_moveActive)
        return;
    if (m_hasCursor)
        m_cursorWidget->setCursor(m_cursor);
    else
        m_cursorWidget->unsetCursor();
}

void PlanScene::setCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    m_hasCursor = true;
    applyCursor();
}

void PlanScene::unsetCursor()
{
    m_hasCursor = false;
    applyCursor();
}

QWidget* PlanScene::getCursorWidget() const
{
    return m_cursorWidget;
}

void PlanScene::setCursorWidget(QWidget* widget)
{
    if (widget == m_cursorWidget)
        return;
    // The widget being left must not keep the scene's cursor. If the scene has none, the widget's
    // own cursor is not touched.
    if (m_cursorWidget && m_hasCursor)
        m_cursorWidget->unsetCursor();
    m_cursorWidget = widget;
    if (m_cursorWidget && m_hasCursor)
        m_cursorWidget->setCursor(m_cursor);
}

double PlanScene::zoomFactor() const
{
    const QList<QGraphicsView*> shown = views();
    // With no view or with several there is no single zoom to report, so the answer is 1.0;
    // painting uses the painter's scale instead.
    return shown.size() == 1 ? shown.front()->transform().m11() : 1.0;
}

bool PlanScene::anyViewVisible() const
{
    for (const QGraphicsView* view : views())
        if (view->isVisible())
            return true;
    return false;
}

bool PlanScene::event(QEvent* event)
{
    // These event types are registered at run time, so they cannot be case labels and are compared
    // before the switch.
    if (event->type() == GraphicsSceneEnterEvent::type()) {
        m_mouseInside = true;
        setCursorWidget(static_cast<GraphicsSceneEnterEvent*>(event)->view);
        return true;
    }
    if (event->type() == GraphicsSceneLeaveEvent::type()) {
        m_mouseInside = false;
        setCursorWidget(nullptr);
        return true;
    }

    switch (event->type()) {
    case QEvent::WindowActivate:
        windowActivated(event);
        event->accept();
        return true;
    case QEvent::WindowDeactivate:
        // The release of a gesture may never come once another window has
        // the pointer (a window manager's Alt-drag, a switch of windows): the
        // gesture ends here rather than stay on the plan.
        cancelInteraction(true);
        cancelMove();
        event->accept();
        return true;
    case QEvent::ShortcutOverride:
        // Escape is claimed only when there was an interaction to cancel; otherwise the event goes
        // on and an Escape shortcut elsewhere can still fire.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && cancelInteraction(true)) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

// Default operations.

QRectF PlanScene::zoomToFitRect() const
{
    return sceneRect();
}

QRectF PlanScene::selectionBoundingRect()
{
    // An item that moves or changes size emits no selectionChanged, so code that alters selected
    // items has to call invalidateSelectionRect() or the old bounds are returned.
    if (m_selectionBoundsDirty) {
        QRectF bounds;
        for (const QGraphicsItem* item : selectedItems())
            bounds = bounds.united(item->mapRectToScene(item->boundingRect()));
        m_selectionBounds = bounds;
        m_selectionBoundsDirty = false;
    }
    return m_selectionBounds;
}

void PlanScene::selectAll() {}

bool PlanScene::acceptsAutoScroll(const QPointF&) const
{
    return true;
}

void PlanScene::endInteraction()
{
    finishInteraction();
}

const QRectF& PlanScene::dragBounds() const
{
    return m_dragBounds;
}

// Both drawing hooks run at each background paint and receive the full exposed rectangle, which
// may reach beyond the scene.
void PlanScene::drawUnderGrid(QPainter*, const QRectF&) {}
void PlanScene::drawOverGrid(QPainter*, const QRectF&) {}
void PlanScene::interactionStateChanged(int, int) {}
void PlanScene::windowActivated(QEvent*) {}
void PlanScene::mousePressed(QGraphicsSceneMouseEvent*, int) {}
void PlanScene::mouseMoved(QGraphicsSceneMouseEvent*) {}
void PlanScene::mouseReleased(QGraphicsSceneMouseEvent*) {}
bool PlanScene::contextMenuRequested(QGraphicsSceneContextMenuEvent*)
{
    return false;
}
void PlanScene::contextMenuFallback(QGraphicsSceneContextMenuEvent*) {}
void PlanScene::applySelection(const QList<QGraphicsItem*>&, Qt::KeyboardModifiers) {}
bool PlanScene::nudgeSelection(const QPointF&)
{
    return false;
}
void PlanScene::deleteSelection(Qt::KeyboardModifiers) {}
bool PlanScene::canDuplicate(Qt::KeyboardModifiers)
{
    return false;
}
QRectF PlanScene::movingItemsBounds()
{
    return QRectF(0, 0, 0, 0);
}
bool PlanScene::previewMove(const QPointF&, Qt::KeyboardModifiers)
{
    return false;
}
QRectF PlanScene::moveLimits()
{
    // Read at each call, so the limits follow a changed scene rectangle.
    return sceneRect();
}
bool PlanScene::applyMove(const QPointF&, int, bool)
{
    // Like the nudge, duplicate and preview defaults, this changes nothing and says so with false.
    return false;
}
void PlanScene::moveFinished() {}
