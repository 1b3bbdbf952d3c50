/*
 * Runs one pointer gesture at a time as a small state machine over a fixture array's properties. A
 * press picks the gesture by hit test, moves are passed on by state, and a release or leave
 * returns to Idle. Gestures write to the model rather than to the drawing: the model's change
 * signals come back through onValueChanged, which moves the handle and has the subclass rebuild
 * its geometry. The subclass also supplies the hit tests that press and hover share. Ending the
 * Following state goes through setState, because that is where the undo framework is initialised.
 */
#include "plan/array_creation_tool_interface.h"

#include "plan/array_creation_tool_undo_framework.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/fixture_array.h"
#include "plan/rotation_handle.h"
#include "property_models/array_creation_tool_property_model.h"
#include "style/resize_handle.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The handle's place and the centre that
// rotate measures from both use this, so the two agree.
QPointF rounded(const QPointF& p)
{
    return QPointF(std::round(p.x()), std::round(p.y()));
}

} // namespace

ArrayCreationToolInterface::ArrayCreationToolInterface(const Parts& parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
{
}

ArrayCreationToolInterface::~ArrayCreationToolInterface() = default;

// Setting the same model again returns early, which keeps the signals from being connected twice.
// The closing onValueChanged calls a pure virtual, so a model can be set only once the subclass is
// constructed.
void ArrayCreationToolInterface::setModel(ArrayCreationToolPropertyModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (!m_model)
        return;
    connect(m_model, &AbstractPropertyModel::valueChanged, this, [this] { onValueChanged(); });
    connect(m_model, &ArrayCreationToolPropertyModel::multipleValuesChanged, this, [this] { onValueChanged(); });
    onValueChanged();
}

void ArrayCreationToolInterface::onValueChanged()
{
    // The handle goes first, so updateGeometry finds it at its new place and angle.
    updateHandle();
    updateGeometry();
}

QPointF ArrayCreationToolInterface::globalPosition() const
{
    return m_model ? m_model->value(FixtureArray::GlobalPosition).toPointF() : QPointF();
}

void ArrayCreationToolInterface::updateHandle()
{
    if (!m_model || !m_parts.handle)
        return;
    m_parts.handle->moveTo(rounded(globalPosition()));
    m_parts.handle->setAngle(m_model->value(FixtureArray::Angle).toDouble());
}

void ArrayCreationToolInterface::beginPlacement(const QPointF&) {}

void ArrayCreationToolInterface::place(const QPointF& point)
{
    if (m_parts.painter)
        m_parts.painter->setPreviewVisible(false);
    // The state is assigned directly below, so an array that still follows would miss the
    // initialise that setState does; it is made up for here.
    if (m_state == Following && m_parts.undo)
        m_parts.undo->initialise();
    m_state = Following;
    beginPlacement(point);
    m_cursor = Qt::BlankCursor;
    // 15 is all four edge bits together: 1 + 2 + 4 + 8.
    showResizeMarker(point, 15);
    updateHandle();
}

void ArrayCreationToolInterface::setState(int state)
{
    // The array is initialised exactly when it stops following the pointer.
    if (m_state == Following && state != Following && m_parts.undo)
        m_parts.undo->initialise();
    // What stopped the array while it followed the pointer no longer holds
    // once the user edits it.
    if (m_state == Following && state != Following && m_model)
        m_model->setFollowLimit(0);
    // Assigned last: while the two calls above run, state() still answers Following.
    m_state = state;
}

void ArrayCreationToolInterface::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press while the array follows does nothing here; the release is what sets it.
    if (m_state != Idle || !m_model)
        return;
    const QPointF p = event->scenePos();
    // The handle is tested before the edges and the edges before the body, so where they overlap
    // the smaller target wins. hover uses the same order, which makes the cursor announce what a
    // press will do.
    if (m_parts.handle && m_parts.handle->contains(p)) {
        setState(Rotating);
        m_cursor = Qt::ClosedHandCursor;
        return;
    }
    const int edges = edgesAt(p);
    if (edges != 0) {
        m_draggedEdges = edges;
        // Where the array was grabbed, relative to its position: a press at (130, 80) on an array
        // at (100, 50) keeps (30, 30).
        m_dragOffset = p - globalPosition();
        setState(Resizing);
        return;
    }
    if (contains(event->buttonDownScenePos(Qt::LeftButton))) {
        m_dragOffset = p - globalPosition();
        setState(Moving);
        return;
    }
    if (m_parts.undo)
        m_parts.undo->commitAndComplete();
}

void ArrayCreationToolInterface::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF p = event->scenePos();
    switch (m_state) {
    case Following:
        follow(p);
        break;
    case Idle:
        hover(p, event->modifiers());
        break;
    case Moving:
        drag(p);
        break;
    case Resizing:
        resizeTo(p);
        showResizeMarker(p, m_draggedEdges);
        break;
    case Rotating:
        rotate(p, event->modifiers());
        break;
    default:
        break;
    }
}

void ArrayCreationToolInterface::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_dragOffset = QPointF();
    setState(Idle);
    hover(event->scenePos(), event->modifiers());
}

// Leaving also ends the Following state, so an array that still follows is initialised where it
// last stood.
void ArrayCreationToolInterface::leaveEvent()
{
    setState(Idle);
}

void ArrayCreationToolInterface::hover(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (!m_model)
        return;
    int edges = 0;
    if (m_parts.handle && m_parts.handle->contains(point)) {
        hideMarker();
        m_cursor = Qt::OpenHandCursor;
    } else if ((edges = edgesAt(point)) != 0) {
        m_cursor = Qt::BlankCursor;
        showResizeMarker(point, edges);
    } else if (contains(point)) {
        hideMarker();
        m_cursor = Qt::SizeAllCursor;
    } else {
        hideMarker();
        // With no cursor of its own, the array gives way to the single fixture's preview. The
        // early return skips the hiding at the end, which is for points on the array.
        m_cursor.reset();
        if (m_parts.painter) {
            m_parts.painter->setPreviewVisible(true);
            m_parts.painter->trackMouse(point, modifiers);
        }
        return;
    }
    if (m_parts.painter)
        m_parts.painter->setPreviewVisible(false);
}

void ArrayCreationToolInterface::drag(const QPointF& point)
{
    // The model takes a difference, not a target. With the grab offset (30, 30) and the array at
    // (100, 50), a move to (140, 80) gives (10, 0).
    if (m_model)
        m_model->offsetValue(FixtureArray::LocalPosition, point - m_dragOffset - globalPosition());
}

void ArrayCreationToolInterface::rotate(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (!m_model)
        return;
    const QPointF centre = rounded(globalPosition());
    // Scene y grows downwards, so with y negated 0 is straight up and angles run clockwise: a
    // point to the right gives 90, one to the left -90, later 270.
    double d = std::atan2(point.x() - centre.x(), -(point.y() - centre.y())) * 57.2957763671875;
    // Without Shift the angle snaps to the nearest 5 degrees: 47 becomes 45 and 48 becomes 50.
    // With Shift the cast below cuts it to a whole degree, 47.9 to 47.
    if (!(modifiers & Qt::ShiftModifier))
        d = 5 * std::floor((d + 2.5) / 5);
    // The angle is stored unsigned, so negatives have to be turned into 0 to 359 before the cast.
    while (d < 0)
        d += 360;
    while (d >= 360)
        d -= 360;
    m_model->setValue(FixtureArray::Angle, static_cast<std::uint16_t>(int(d)));
}

void ArrayCreationToolInterface::hideMarker()
{
    if (!m_parts.marker || m_parts.marker->state == 0)
        return;
    // Taken before the state is cleared, since the repaint has to cover the marker as it was last
    // drawn.
    const QRect old = markerRect();
    m_parts.marker->state = 0;
    emit regionChanged(old);
}

QRect ArrayCreationToolInterface::markerRect() const
{
    if (!m_parts.marker)
        return {};
    // The bounding rectangle is asked for at the current view scale, so the scale is written to
    // the shared marker first, although this method is const.
    m_parts.marker->lod = m_viewScale;
    return m_parts.marker->boundingRect().toAlignedRect();
}

void ArrayCreationToolInterface::reportRegion(const QRect& region)
{
    // The old area is included so that what was drawn there is erased. On the first report the
    // last region is null and adds nothing.
    emit regionChanged(region.united(m_lastRegion));
    m_lastRegion = region;
}
