/*
 * Shows a space as a closed path and owns the handles that reshape it. update() takes shape, place
 * and colour from the model; m_outline then keeps the stored shape, while m_shown and the path
 * follow the preview of a handle drag. Nested spaces are child items, so positions are relative to
 * the parent and painting cuts the children out of the tint. Handles show only for a selected
 * space in editing mode, and whatever changes one of these conditions calls
 * updateHandleVisibility().
 */
#include "plan/vesko_plan_space_item.h"

#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "operations/space_geometry.h"
#include "pellin_core/gui/interface_scale.h"
#include "plan/edge_handle.h"
#include "plan/plan_canvas.h"
#include "plan/vertex_handle.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QStyleOptionGraphicsItem>

VeskoPlanSpaceItem::VeskoPlanSpaceItem(AbstractPlanItemCallback<VeskoPlanSpaceItem>* callback, QGraphicsItem* parent)
    : QGraphicsPathItem(parent), m_callback(callback)
{
    setZValue(0);
    setFlag(QGraphicsItem::ItemIsSelectable);
    QPen pen(Qt::black, 0);
    pen.setCosmetic(true);
    setPen(pen);
}

VeskoPlanSpaceItem::~VeskoPlanSpaceItem()
{
    // The callback is used without a null test, so it must be set and outlive the item.
    m_callback->itemDestroyed(this);
    // The handles are child items: they go before the item does.
    m_handles.clear();
}

// Resets the preview along with the stored outline, so an update during a handle drag shows the
// model's shape again.
void VeskoPlanSpaceItem::update(const Space& space)
{
    m_spaceId = int(space.getObjectId());
    QPainterPath path;
    const std::vector<QPointF>& outline = space.getOutline();
    m_outline = QPolygonF(QList<QPointF>(outline.begin(), outline.end()));
    if (!outline.empty()) {
        path.addPolygon(m_outline);
        path.closeSubpath();
    }
    setPath(path);
    m_shown = m_outline;
    // The top space is the plan itself: its position is never applied.
    setPos(m_spaceId == 0 ? QPointF() : space.getLocation().position);
    // Zero means no colour: no tint and a black outline. Otherwise the tint replaces the colour's
    // own alpha with 0.08, and the outline drops alpha altogether.
    const std::uint32_t rgba = space.getColour();
    QColor fill = rgba ? QColor::fromRgba(rgba) : QColor(Qt::transparent);
    if (rgba)
        fill.setAlphaF(0.08f);
    setBrush(fill);
    // The outline in the space's own colour tells neighbouring spaces apart.
    QPen outlinePen(rgba ? QColor::fromRgb(QColor::fromRgba(rgba).rgb()) : QColor(Qt::black), 0);
    outlinePen.setCosmetic(true);
    setPen(outlinePen);
    m_colour = rgba ? QColor::fromRgb(QColor::fromRgba(rgba).rgb()) : QColor(Qt::black);
    // The order matters: the handle count must match the outline before handles are placed, and
    // new handles start hidden until the last call.
    rebuildHandles();
    updateHandles();
    updateHandleVisibility();
}

void VeskoPlanSpaceItem::updatePosition()
{
    if (m_spaceId <= 0)
        return;
    // A space that can't be found leaves the item where it is.
    if (const Archive::ConstObjectPtr<Space> space(std::uint32_t(m_spaceId), 0); space)
        setPos(space->getLocation().position);
}

SpaceEditHandle::EdgeHit VeskoPlanSpaceItem::edgeHit(const QPointF& spacePoint, double viewScale) const
{
    if (m_spaceId <= 0 || !isSelected())
        return {};
    // Tests the stored outline, not a preview in progress.
    return hitOutline(m_outline, spacePoint, viewScale);
}

// Leaves m_outline alone, which is what lets a revert pass outline() back in here.
void VeskoPlanSpaceItem::showOutline(const QPolygonF& outline)
{
    m_shown = outline;
    QPainterPath path;
    if (!outline.isEmpty()) {
        path.addPolygon(outline);
        path.closeSubpath();
    }
    setPath(path);
}

bool VeskoPlanSpaceItem::isAcceptableOutline(const QPolygonF& outline) const
{
    if (m_spaceId <= 0)
        return false;
    const auto space = Archive::findObject<Space>(Archive::ObjectId(m_spaceId));
    return space && TarnelOperations::canSetSpaceOutline(*space, outline, space->getLocation().position);
}

int VeskoPlanSpaceItem::parentSpaceId() const
{
    const QGraphicsItem* parent = parentItem();
    // The parent may be the top space, whose id 0 is a valid answer; -1 is kept for a parent that
    // is no space item.
    return parent && parent->type() == Type ? static_cast<const VeskoPlanSpaceItem*>(parent)->spaceId() : -1;
}

QPointF VeskoPlanSpaceItem::snapLocalPoint(const QPointF& point, Qt::KeyboardModifiers modifiers) const
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    if (!plan)
        return point;
    const QTransform toPlan = sceneTransform();
    // Snapping happens in plan coordinates, so the point goes there and back through the item's
    // full transform. Without a canvas it returns unsnapped.
    return toPlan.inverted().map(plan->snappedPosition(toPlan.map(point), modifiers));
}

void VeskoPlanSpaceItem::rebuildHandles()
{
    // The project space has no handles; others one pair per corner. Handles
    // that exist keep their index.
    const std::size_t pairs = m_spaceId > 0 ? std::size_t(m_outline.size()) : 0;
    // Removing from the back keeps the lower indices valid: from four corners to three, eight
    // handles shrink to six and only pair 3 goes.
    while (m_handles.size() > 2 * pairs)
        m_handles.pop_back();
    for (std::size_t index = m_handles.size() / 2; index < pairs; ++index) {
        auto edge = std::make_unique<EdgeHandle>(int(index), *this);
        auto vertex = std::make_unique<VertexHandle>(int(index), *this);
        edge->setVisible(false);
        vertex->setVisible(false);
        // Edge before vertex is a fixed layout: vertexHandle() finds vertex i at slot 2 * i + 1,
        // so vertex 2 is at slot 5.
        m_handles.push_back(std::move(edge));
        m_handles.push_back(std::move(vertex));
    }
}

void VeskoPlanSpaceItem::setEditing(bool editing)
{
    m_editing = editing;
    updateHandleVisibility();
}

bool VeskoPlanSpaceItem::handlesShown() const
{
    return m_editing && m_spaceId > 0 && isSelected();
}

void VeskoPlanSpaceItem::updateHandleVisibility()
{
    const bool shown = handlesShown();
    for (const auto& handle : m_handles)
        handle->graphicsItem()->setVisible(shown);
}

void VeskoPlanSpaceItem::updateHandles()
{
    for (const auto& handle : m_handles)
        handle->updatePosition();
}

VertexHandle* VeskoPlanSpaceItem::vertexHandle(int index) const
{
    const std::size_t at = 2 * std::size_t(index) + 1;
    return index >= 0 && at < m_handles.size() ? static_cast<VertexHandle*>(m_handles[at].get()) : nullptr;
}

// Only starts the drag, marked as one of an inserted corner; it adds no corner itself. Null means
// that the index has no handle and no drag began.
VertexHandle* VeskoPlanSpaceItem::beginInsertedVertexDrag(int index, const QPointF& planPoint,
                                                          GeometryCache& geometry)
{
    VertexHandle* handle = vertexHandle(index);
    if (handle)
        handle->beginDrag(planPoint, geometry, true);
    return handle;
}

void VeskoPlanSpaceItem::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QVariant VeskoPlanSpaceItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt sends this change after the new state is set, so isSelected() in handlesShown() already
    // gives the new value.
    if (change == ItemSelectedHasChanged)
        updateHandleVisibility();
    return QGraphicsPathItem::itemChange(change, value);
}

void VeskoPlanSpaceItem::select()
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    VeskoSelectionManager* selection = plan ? plan->selectionManager() : nullptr;
    // A space that is already selected leaves the selection alone, so a context menu opened on one
    // of several keeps them all.
    if (selection && m_spaceId >= 0 && !selection->isSelected(VeskoSelectionManager::Spaces, std::uint32_t(m_spaceId)))
        selection->selectSpace(std::uint32_t(m_spaceId), SelectionManager::ClearAndSelect);
}

void VeskoPlanSpaceItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    PlanCanvas* plan = PlanCanvas::of(scene());
    if (!plan || m_spaceId < 0) {
        // An ignored event is offered to the items underneath.
        event->ignore();
        return;
    }
    select();
    plan->openContextMenu(VeskoSelectionManager::Spaces, m_spaceId, event->screenPos());
}

void VeskoPlanSpaceItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_spaceId != 0) {
        // The tint leaves holes where child spaces lie, so nested tints
        // never stack.
        QPainterPath fill = path();
        // Handles are child items too, hence the type test. The child's current path is used, so
        // the hole follows a preview of its outline.
        for (const QGraphicsItem* child : childItems()) {
            if (child->type() != Type)
                continue;
            const auto* inner = static_cast<const VeskoPlanSpaceItem*>(child);
            fill = fill.subtracted(inner->mapToParent(inner->path()));
        }
        fill.setFillRule(Qt::OddEvenFill);
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush());
        painter->drawPath(fill);
    }
    painter->setBrush(Qt::NoBrush);
    const double width = Pellin::dpiScaled(2);
    if (isSelected() || m_highlighted) {
        // A dotted line in the space's colour on a line that stands out
        // against it.
        const QColor colour = m_spaceId == 0 ? QApplication::palette().color(QPalette::Base) : m_colour;
        // A weighted brightness from 0 to 255000, with the limit near the middle: grey 128 gives
        // 128000 and a white contrast line, grey 129 gives 129000 and a black one.
        const bool dark = 299 * colour.red() + 587 * colour.green() + 114 * colour.blue() < 129000;
        QPen contrast(dark ? Qt::white : Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        contrast.setCosmetic(true);
        painter->setPen(contrast);
        painter->drawPath(path());
        QPen dotted(colour, width, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
        dotted.setCosmetic(true);
        painter->setPen(dotted);
        painter->drawPath(path());
    } else if (m_spaceId != 0) {
        // The top space has no such line: it is drawn only while selected or highlighted.
        painter->setPen(pen());
        painter->drawPath(path());
    }
    painter->restore();
}
