/*
 * Turns mouse gestures on a picture into a reference line or a crop rectangle, both stored in the
 * property model. A press saves the old value and enters one of the gesture states, moves write
 * new values, and a release or Escape returns to Idle. Each write comes back through
 * onValueChanged, which updates the items, so the handlers do not touch the items' geometry
 * themselves. In clip mode the edges found by the last hover test decide whether a press resizes
 * the rectangle or starts a new one.
 */
#include "plan/edit_background_element_scene.h"

#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "plan/background_element_clip_item.h"
#include "plan/background_element_scale_item.h"
#include "property_models/background_element_property_model.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace {

using Model = BackgroundElementPropertyModel;

// The view that delivered the event: its viewport is the event's widget.
const QGraphicsView* viewOf(const QGraphicsSceneMouseEvent* event)
{
    // Null when the event carries no widget; callers then work with an identity transform or a
    // scale of 1.
    QWidget* viewport = event->widget();
    return viewport ? qobject_cast<const QGraphicsView*>(viewport->parentWidget()) : nullptr;
}

// Relies on the five gesture states being numbered without a gap, 128 to 132; a new gesture must
// stay inside that range for release and Escape to end it.
bool isGesture(int state)
{
    return state >= EditBackgroundElementScene::DrawScaleLine && state <= EditBackgroundElementScene::DragClipEdges;
}

} // namespace

// The image layer is made by the compositor, so m_compositor has to stay declared before m_image.
EditBackgroundElementScene::EditBackgroundElementScene(BackgroundElementPropertyModel& properties, QObject* parent)
    : PlanScene(parent)
    , m_properties(properties)
    , m_compositor(std::make_shared<LayerCompositor>())
    , m_image(m_compositor->createImageLayer())
    , m_scaleItem(new BackgroundElementScaleItem)
    , m_clipItem(new BackgroundElementClipItem)
{
    setLayerCompositor(m_compositor);
    m_rubberBandEnabled = false;
    m_scaleItem->hide();
    m_clipItem->hide();
    // From here the scene owns both items and deletes them; the members are plain pointers.
    addItem(m_clipItem);
    addItem(m_scaleItem);
    connect(&m_properties, &AbstractPropertyModel::valueChanged, this, &EditBackgroundElementScene::onValueChanged);
    // The connection reports later changes only, so the present values are fed through the same
    // handler, the picture first because it sets the scene rectangle.
    for (unsigned id : {Model::ImagePath, Model::ScaleLine, Model::ClipRect})
        onValueChanged(id, m_properties.value(id));
}

EditBackgroundElementScene::~EditBackgroundElementScene() = default;

void EditBackgroundElementScene::onValueChanged(unsigned id, const QVariant& value)
{
    switch (id) {
    case Model::ImagePath: {
        // The path may show only a name: the picture comes from the file to read.
        m_image->setImage(m_properties.imageFile(), QRect());
        const QSize size = m_image->getImageSize();
        // An invalid QSize is -1 by -1; it becomes an empty rectangle at the origin.
        const QRectF image(0, 0, std::max(size.width(), 0), std::max(size.height(), 0));
        m_image->setRect(image);
        setSceneRect(image);
        m_clipItem->setImageRect(image);
        break;
    }
    case Model::ScaleLine:
        if (m_scaleItem->setLine(value.toLineF()))
            updateScaleItemVisibility();
        break;
    case Model::ClipRect:
        m_clipItem->setClipRect(value.toRect());
        break;
    default:
        break;
    }
}

void EditBackgroundElementScene::updateScaleItemVisibility()
{
    const QLineF& line = m_scaleItem->line();
    // qFuzzyCompare does not work against 0, hence the 1 added to both sides. A line whose ends
    // coincide counts as not drawn and stays hidden except while it is being drawn.
    const bool drawn = !(qFuzzyCompare(line.x1() + 1, line.x2() + 1) && qFuzzyCompare(line.y1() + 1, line.y2() + 1));
    m_scaleItem->setVisible(m_mode == ScaleMode && (drawn || getInteractionState() == DrawScaleLine));
}

void EditBackgroundElementScene::setMode(int mode)
{
    if (mode == m_mode)
        return;
    // Set before the updates below, as they read m_mode.
    m_mode = mode;
    updateScaleItemVisibility();
    m_clipItem->setVisible(mode == ClipMode);
    updateCursor();
}

void EditBackgroundElementScene::updateCursor()
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // The hover edges survive a change of mode: they give no cursor in scale mode and take effect
    // again on the return to clip mode.
    bool known = m_mode == ClipMode;
    switch (m_hoverEdges) {
    case Top:
    case Bottom: shape = Qt::SizeVerCursor; break;
    case Left:
    case Right: shape = Qt::SizeHorCursor; break;
    case Top | Left:
    case Bottom | Right: shape = Qt::SizeFDiagCursor; break;
    case Bottom | Left:
    case Top | Right: shape = Qt::SizeBDiagCursor; break;
    default: known = false; break;
    }
    if (known)
        setCursor(shape);
    else
        unsetCursor();
}

// Limits a point to the picture, assuming the scene rectangle starts at (0, 0): with 800 by 600
// pixels, (-5, 700) becomes (0, 600).
QPointF EditBackgroundElementScene::clamped(const QPointF& point) const
{
    const QRectF scene = sceneRect();
    return QPointF(std::clamp(point.x(), 0.0, scene.width()), std::clamp(point.y(), 0.0, scene.height()));
}

QRect EditBackgroundElementScene::clip() const
{
    return m_properties.value(Model::ClipRect).toRect();
}

void EditBackgroundElementScene::mousePressed(QGraphicsSceneMouseEvent* event, int)
{
    if (event->button() != Qt::LeftButton || getInteractionState() != Idle)
        return;
    event->accept();
    if (m_mode == ScaleMode) {
        pressInScaleMode(event);
        return;
    }
    // Must be read before setCropFrom overwrites the rectangle, or Escape would restore the new
    // one.
    m_savedClip = clip();
    if (m_hoverEdges != 0) {
        setInteractionState(DragClipEdges);
        return;
    }
    m_cropAnchor = clamped(event->scenePos());
    setCropFrom(*m_cropAnchor, *m_cropAnchor);
    setInteractionState(DrawClipRect);
}

void EditBackgroundElementScene::pressInScaleMode(QGraphicsSceneMouseEvent* event)
{
    // Qt needs the view's transform to hit items that ignore the zoom. Only the topmost hit
    // counts, so a handle lying under another item is not grabbed.
    const QGraphicsView* view = viewOf(event);
    const QTransform transform = view ? view->viewportTransform() : QTransform();
    const QList<QGraphicsItem*> hits = items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, transform);
    QGraphicsItem* top = hits.isEmpty() ? nullptr : hits.front();
    if (top && top == m_scaleItem->startHandle() && m_scaleItem->isVisible()) {
        m_savedHandle = m_scaleItem->line().p1();
        setInteractionState(DragScaleLineStart);
    } else if (top && top == m_scaleItem->endHandle() && m_scaleItem->isVisible()) {
        m_savedHandle = m_scaleItem->line().p2();
        setInteractionState(DragScaleLineEnd);
    } else if (sceneRect().contains(event->scenePos())) {
        // The old line is kept before setValue replaces it. The new one starts with both ends at
        // the press, and shows only because the state is already DrawScaleLine.
        m_savedLine = m_scaleItem->line();
        const QPointF at = event->scenePos();
        setInteractionState(DrawScaleLine);
        m_properties.setValue(Model::ScaleLine, QLineF(at, at));
    }
}

void EditBackgroundElementScene::mouseMoved(QGraphicsSceneMouseEvent* event)
{
    const QPointF point = clamped(event->scenePos());
    switch (getInteractionState()) {
    case Idle:
        if (m_mode == ClipMode) {
            const QGraphicsView* view = viewOf(event);
            const double scale = view ? view->viewportTransform().m11() : 1.0;
            // Three view pixels in scene units: at a scale of 0.5 that is 6. The unclamped
            // position is used so that an edge on the picture's border can also be caught from
            // just outside.
            hoverTest(event->scenePos(), scale > 0 ? 3.0 / scale : 3.0);
        }
        break;
    case DrawScaleLine:
    case DragScaleLineEnd: m_properties.setValue(Model::ScaleLineEnd, point); break;
    case DragScaleLineStart: m_properties.setValue(Model::ScaleLineStart, point); break;
    case DrawClipRect:
        if (m_cropAnchor)
            setCropFrom(*m_cropAnchor, point);
        break;
    case DragClipEdges: dragEdges(point); break;
    default: break;
    }
}

void EditBackgroundElementScene::mouseReleased(QGraphicsSceneMouseEvent* event)
{
    const int state = getInteractionState();
    if (!isGesture(state))
        return;
    setInteractionState(Idle);
    // The gesture moved the rectangle's edges without a hover test, so the edges and cursor are
    // brought up to date now, not at the next move.
    if (state == DrawClipRect || state == DragClipEdges) {
        const QGraphicsView* view = viewOf(event);
        const double scale = view ? view->viewportTransform().m11() : 1.0;
        hoverTest(event->scenePos(), scale > 0 ? 3.0 / scale : 3.0);
    }
}

void EditBackgroundElementScene::keyPressEvent(QKeyEvent* event)
{
    const int state = getInteractionState();
    const bool undo = event->key() == Qt::Key_Escape && isGesture(state);
    if (undo) {
        switch (state) {
        case DrawScaleLine:
            if (m_savedLine)
                m_properties.setValue(Model::ScaleLine, *m_savedLine);
            break;
        case DragScaleLineStart:
            if (m_savedHandle)
                m_properties.setValue(Model::ScaleLineStart, *m_savedHandle);
            break;
        case DragScaleLineEnd:
            if (m_savedHandle)
                m_properties.setValue(Model::ScaleLineEnd, *m_savedHandle);
            break;
        // Only the two clip gestures are left here, and both restore the whole rectangle.
        default:
            if (m_savedClip)
                m_properties.setValue(Model::ClipRect, *m_savedClip);
            break;
        }
        // Comes after the restoring, since the change to Idle clears the saved values.
        setInteractionState(Idle);
    }
    PlanScene::keyPressEvent(event);
    // The undone gesture used the key: it must not also cancel the helper.
    if (undo)
        event->accept();
}

void EditBackgroundElementScene::interactionStateChanged(int oldState, int newState)
{
    if (newState == Idle) {
        m_savedHandle.reset();
        m_savedLine.reset();
        m_savedClip.reset();
        m_cropAnchor.reset();
    }
    // A press without a drag leaves a line of no length, which has to disappear when the drawing
    // ends.
    if (oldState == DrawScaleLine || newState == DrawScaleLine)
        updateScaleItemVisibility();
}

// Rounds outwards so that every pixel touched is inside: from (10.4, 20.6) to (15.2, 18.1) gives
// left 10, top 18, width 6 and height 3.
void EditBackgroundElementScene::setCropFrom(const QPointF& anchor, const QPointF& point)
{
    const QRectF spanned = QRectF(anchor, point).normalized();
    const int left = int(std::floor(spanned.left()));
    const int top = int(std::floor(spanned.top()));
    const int right = int(std::ceil(spanned.right()));
    const int bottom = int(std::ceil(spanned.bottom()));
    m_properties.setValue(Model::ClipRect, QRect(left, top, right - left, bottom - top));
}

void EditBackgroundElementScene::dragEdges(const QPointF& point)
{
    const int x = int(std::floor(point.x() + 0.5));
    const int y = int(std::floor(point.y() + 0.5));
    QRect rect = clip();
    int left = rect.left();
    int top = rect.top();
    int right = rect.right();
    int bottom = rect.bottom();
    // QRect's right and bottom are the last pixels inside, so stopping there leaves at least one
    // column or row.
    if (m_hoverEdges & Left)
        left = std::min(x, right);
    if (m_hoverEdges & Top)
        top = std::min(y, bottom);
    // The pointer marks the boundary after the last pixel: with left 10 and x 50 the right becomes
    // 49, a width of 40. Dragged past the left edge, the width stays 1.
    if (m_hoverEdges & Right)
        right = left + std::max(1, x - left) - 1;
    if (m_hoverEdges & Bottom)
        bottom = top + std::max(1, y - top) - 1;
    rect.setCoords(left, top, right, bottom);
    m_properties.setValue(Model::ClipRect, rect);
}

void EditBackgroundElementScene::hoverTest(const QPointF& point, double t)
{
    const QRect rect = clip();
    const double l = rect.left();
    const double top = rect.top();
    // The outer boundary, one more than QRect::right(), to match how dragEdges reads the pointer.
    const double r = rect.left() + rect.width();
    const double b = rect.top() + rect.height();
    const double x = point.x();
    const double y = point.y();
    // Limits the grip to the side's own length, extended by the tolerance so that corners can be
    // caught from outside.
    const bool alongSides = top - t <= y && y <= b + t;
    // Right is tried before left and bottom before top, so on a rectangle narrower than the
    // tolerance the right and bottom edges win and it can be pulled larger. One edge of each pair
    // may combine into a corner, such as 8 + 4 = 12 for bottom right.
    int edges = 0;
    if (alongSides && r - t <= x && x <= r + t)
        edges = Right;
    else if (alongSides && l - t <= x && x <= l + t)
        edges = Left;
    if (l - t <= x && x <= r + t) {
        if (b - t <= y && y <= b + t)
            edges |= Bottom;
        else if (top - t <= y && y <= top + t)
            edges |= Top;
    }
    if (edges != m_hoverEdges) {
        m_hoverEdges = edges;
        updateCursor();
    }
}
