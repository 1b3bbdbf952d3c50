/*
 * Runs two separate interactions on the attached plan: dragging spaces and hovering an edge to
 * insert a vertex. A drag goes from startDrag through dragMove to finishDrag or cancelDrag; it
 * moves only the graphics items, and the model changes when finishDrag pushes a command. Both ways
 * out pass through endDrag, which lets the plan refresh its items. hoverEdge keeps the hovered
 * space, the edge and the preview's position in step, and tryAddVertex builds its command from
 * those three.
 */
#include "plan/space_editor.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "commands/set_space_position_command.h"
#include "commands/set_space_shape_command.h"
#include "model/core/space.h"
#include "operations/space_geometry.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/abstract_vesko_plan_item.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_canvas.h"
#include "plan/vesko_plan_item_provider.h"
#include "plan/vesko_plan_space_item.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QPointer>

#include <cmath>

namespace {

// Whether an ancestor item of the space item is itself dragged: it carries
// the item along already.
bool carriedByDraggedParent(const QGraphicsItem* item, const Pellin::Bitvector& spaces)
{
    // The walk goes past the direct parent, as a dragged space may lie several levels up.
    for (const QGraphicsItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->type() != VeskoPlanSpaceItem::Type)
            continue;
        const int id = static_cast<const VeskoPlanSpaceItem*>(up)->spaceId();
        if (id >= 0 && Pellin::safeBitvectorTest(spaces, std::uint32_t(id)))
            return true;
    }
    return false;
}

} // namespace

SpaceEditor::SpaceEditor(UndoFramework& undo, CommandServicesSource commands, VeskoStateMachine& modes,
                         GeometryCache& geometry, QObject* parent)
    : QObject(parent)
    , m_undo(undo)
    , m_commands(std::move(commands))
    , m_geometry(geometry)
    , m_preview(std::make_unique<AntiAliasedGraphicsItem<QGraphicsEllipseItem>>())
{
    PlanCanvas::styleHandle(*m_preview);
    m_preview->setZValue(9);
    if (PellinState* state = modes.spaceEditActiveState()) {
        connect(state, &QState::entered, this, [this] { setActive(true); });
        connect(state, &QState::exited, this, [this] { setActive(false); });
    }
}

SpaceEditor::~SpaceEditor()
{
    detachPlan();
}

void SpaceEditor::attachPlan(PlanCanvas& plan)
{
    detachPlan();
    m_plan = &plan;
}

void SpaceEditor::detachPlan()
{
    // The drag and the hover must end while m_plan is still set: endDrag needs it to refresh the
    // items.
    if (m_drag)
        cancelDrag();
    clearHover();
    m_plan = nullptr;
}

void SpaceEditor::setActive(bool active)
{
    // A repeated value returns early; switching off drops the hover but leaves a running drag
    // alone.
    if (m_active == active)
        return;
    m_active = active;
    if (!active)
        clearHover();
}

void SpaceEditor::startDrag(const Pellin::Bitvector& spaces, const QPointF& planPoint)
{
    // The lowest id picks the parent whose coordinates the whole drag is measured in. An empty
    // set, a point that is not finite or an unknown space starts no drag.
    const auto first = spaces.find_first();
    if (first == Pellin::Bitvector::npos || !std::isfinite(planPoint.x()) || !std::isfinite(planPoint.y()))
        return;
    const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(first));
    if (!space)
        return;
    DragState drag;
    drag.parentSpace = space->getLocation().spaceId;
    drag.anchor = m_geometry.mapToSpace(planPoint, drag.parentSpace);
    drag.spaces = spaces;
    m_drag = std::move(drag);
}

void SpaceEditor::dragMove(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    if (!m_drag || !m_plan || !std::isfinite(planPoint.x()) || !std::isfinite(planPoint.y()))
        return;
    DragState& drag = *m_drag;
    const QPointF raw = m_geometry.mapToSpace(planPoint, drag.parentSpace) - drag.anchor;
    // The offset snaps as a point does: whole grid steps, the rest stays in
    // the anchor's distance to the pointer, so no rounding adds up.
    const QPointF offset = m_plan->snappedPosition(raw, modifiers);
    const std::vector<VeskoPlanSpaceItem*> spaceItems = m_plan->itemProvider().spaceItems(drag.spaces);
    if (!offset.isNull()) {
        for (VeskoPlanSpaceItem* item : spaceItems) {
            // An item's position is relative to its parent item, so moving both would shift the
            // child twice.
            if (!carriedByDraggedParent(item, drag.spaces))
                item->setPos(item->pos() + offset);
        }
        for (AbstractVeskoPlanItem* item : m_plan->itemProvider().itemsInSpaces(drag.spaces)) {
            QGraphicsItem* graphics = item->graphicsItem();
            graphics->setPos(graphics->pos() + offset);
        }
        // If the pointer is 23 past the anchor and that snaps to 20, items and anchor both move by
        // 20, and the remaining 3 count towards the next move.
        drag.anchor += offset;
    }
    // Judged afresh on each move, even when nothing shifted, so a drag that leaves a forbidden
    // place becomes valid again. One refused space spoils the whole set.
    drag.valid = true;
    for (const VeskoPlanSpaceItem* item : spaceItems) {
        if (item->spaceId() < 0 || !isPlacementValid(std::uint32_t(item->spaceId()), item->pos())) {
            drag.valid = false;
            break;
        }
    }
}

bool SpaceEditor::isPlacementValid(std::uint32_t spaceId, const QPointF& position) const
{
    const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    return space && TarnelOperations::canSetSpaceOutline(*space, TarnelOperations::spacePolygon(*space), position);
}

void SpaceEditor::finishDrag(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    if (!m_drag)
        return;
    // The release point counts as a last move, so that items and validity match the place where
    // the button went up.
    dragMove(planPoint, modifiers);
    if (m_drag->valid && m_plan) {
        // The new places exist only in the items until the push, so they must be read before
        // endDrag refreshes those items.
        TarnelOperations::PositionMap positions;
        for (const VeskoPlanSpaceItem* item : m_plan->itemProvider().spaceItems(m_drag->spaces))
            positions[std::uint32_t(item->spaceId())] = item->pos();
        auto command = std::make_unique<SetSpacePositionCommand>(positions, m_commands());
        m_undo.push(command);
    }
    endDrag();
}

bool SpaceEditor::cancelDrag()
{
    const bool running = m_drag.has_value();
    // endDrag emits dragEnded itself, so the signal goes out once on either path.
    if (running)
        endDrag();
    else
        emit dragEnded();
    return running;
}

void SpaceEditor::cancelDragFor(const Pellin::Bitvector& spaces)
{
    if (!m_drag)
        return;
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        if (Pellin::safeBitvectorTest(m_drag->spaces, std::uint32_t(id))) {
            // One shared id is enough. The loop must stop here, because cancelDrag empties m_drag
            // and the next test would read it.
            cancelDrag();
            return;
        }
    }
}

// Needs a running drag, as m_drag is read without a test. The ids are copied out and the drag
// reset before the signal, so slots already find isDragging() false.
void SpaceEditor::endDrag()
{
    // After a move the stored places are the new ones; otherwise the old.
    const Pellin::Bitvector spaces = m_drag->spaces;
    m_drag.reset();
    if (m_plan)
        m_plan->updateItemsInSpaces(spaces);
    emit dragEnded();
}

bool SpaceEditor::hoverEdge(const QPointF& planPoint, const std::vector<const SpaceEditHandle*>& handles,
                            double viewScale)
{
    if (!m_plan)
        return false;
    // Cleared on each pass, so an edge index left from an earlier pointer position cannot be
    // paired with a new space.
    m_hoveredEdge = -1;
    if (!m_plan->graphicsScene().sceneRect().contains(planPoint)) {
        if (m_hoveredSpace != -1) {
            m_hoveredSpace = -1;
            showPreview(false);
        }
        return false;
    }
    int hitSpace = -1;
    if (m_active) {
        for (const SpaceEditHandle* handle : handles) {
            const int spaceId = handle ? handle->editedSpaceId() : -1;
            // Skips null handles, which count as -1, and the top-level space, whose outline takes
            // no vertices here.
            if (spaceId <= int(Space::TopLevelSpaceId))
                continue;
            const QPointF inSpace = m_geometry.mapToSpace(planPoint, std::uint32_t(spaceId));
            const SpaceEditHandle::EdgeHit hit = handle->edgeHit(inSpace, viewScale);
            if (!hit.isHit())
                continue;
            hitSpace = spaceId;
            m_hoveredEdge = hit.edge;
            // The hit is in the space's coordinates and the preview lies in the plan's, hence the
            // transform. tryAddVertex later takes the vertex from this position.
            m_preview->setPos(m_geometry.transform(std::uint32_t(spaceId)).map(hit.point));
        }
    }
    // The scene changes only when the hovered space does; along one outline the preview is just
    // moved.
    if (hitSpace != m_hoveredSpace) {
        m_hoveredSpace = hitSpace;
        showPreview(hitSpace != -1);
    }
    return m_hoveredSpace != -1;
}

void SpaceEditor::clearHover()
{
    m_hoveredEdge = -1;
    if (m_hoveredSpace == -1)
        return;
    m_hoveredSpace = -1;
    showPreview(false);
}

// A scene owns and deletes the items it holds. Removing the preview hands ownership back to
// m_preview, so it has to leave the scene before that scene is destroyed.
void SpaceEditor::showPreview(bool shown)
{
    QGraphicsScene* current = m_preview->scene();
    if (shown && m_plan && current != &m_plan->graphicsScene())
        m_plan->graphicsScene().addItem(m_preview.get());
    else if (!shown && current)
        current->removeItem(m_preview.get());
}

bool SpaceEditor::tryAddVertex(VertexCallback callback)
{
    if (m_hoveredSpace == -1 || m_hoveredEdge < 0)
        return false;
    const std::uint32_t spaceId = std::uint32_t(m_hoveredSpace);
    const int index = m_hoveredEdge;
    const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    if (!space) {
        clearHover();
        return false;
    }
    const QPointF vertex = m_geometry.mapToSpace(m_preview->pos(), spaceId);
    QPolygonF outline = TarnelOperations::spacePolygon(*space);
    // The outline may have changed since the hover. An index equal to the size is still good, as
    // it appends.
    if (index > outline.size()) {
        clearHover();
        return false;
    }
    // Edge 2 joins points 1 and 2: inserting at 2 puts the vertex between them, and the old point
    // 2 becomes 3.
    outline.insert(index, vertex);
    auto command = std::make_unique<SetSpaceShapeCommand>(
        SetSpaceShapeCommand::OutlineMap{{spaceId, outline}},
        TarnelOperations::PositionMap{{spaceId, space->getLocation().position}}, tr("Add Space Vertex"), m_commands());
    const bool added = m_undo.push(command);
    // Dropped whether or not the push succeeded, since after an insertion the hovered index no
    // longer names the same edge.
    clearHover();
    if (!added)
        return false;
    if (callback) {
        // After this event: the plan then holds the new outline.
        QMetaObject::invokeMethod(
            this, [callback = std::move(callback), spaceId, index] { callback(spaceId, index); },
            Qt::QueuedConnection);
    }
    return true;
}
