// The plan's side of space editing: presses on corner and side handles
// drag them, a press on a selected space drags the selected spaces, and
// while the space editor runs the pointer over a selected space's side
// offers a new corner there, which a press inserts and goes on dragging.

#include "appengine/services/vesko_selection_manager.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/space_editor.h"
#include "plan/vertex_handle.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_space_edit_handle.h"
#include "plan/vesko_plan_space_item.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPointer>

#include <utility>

namespace {

// Gives null for a null item, for another type number, or for an item that carries the number but
// isn't of the class, so callers need only one check.
VeskoPlanSpaceEditHandle* handleOf(QGraphicsItem* item)
{
    if (!item || item->type() != VeskoPlanSpaceEditHandle::HandleType)
        return nullptr;
    return dynamic_cast<VeskoPlanSpaceEditHandle*>(item);
}

} // namespace

bool VeskoPlanScene::pressHandle(QGraphicsSceneMouseEvent* event)
{
    if (!m_services.shared.geometry)
        return false;
    // The edge is tested before the handles, so a press there goes to the insertion and never
    // looks for a handle under the pointer.
    if (getInteractionState() == OnInsertableEdge && m_services.tools.spaceEditor) {
        // The new corner continues this press as its drag once the outline
        // holds it (a later turn of the event loop).
        const QPointF at = event->scenePos();
        // The callback can run after the plan has been destroyed; the guarded pointer then reads
        // null.
        const QPointer<VeskoPlanScene> plan(this);
        m_services.tools.spaceEditor->tryAddVertex([plan, at](std::uint32_t spaceId, int index) {
            // If the button was let go before the corner arrived, no release would follow to end a
            // drag, so none is started.
            if (!plan || !(QApplication::mouseButtons() & Qt::LeftButton))
                return;
            VeskoPlanSpaceItem* item = plan->spaceItem(int(spaceId));
            VertexHandle* handle =
                item ? item->beginInsertedVertexDrag(index, at, *plan->m_services.shared.geometry) : nullptr;
            if (!handle)
                return;
            plan->m_activeHandle = handle;
            plan->forceToolState(HandlePressed);
        });
        // The press counts as handled at once, although the drag begins only in the callback.
        return true;
    }
    VeskoPlanSpaceEditHandle* handle = handleOf(itemAt(event, EditHandleKind));
    if (!handle)
        return false;
    m_activeHandle = handle;
    handle->beginDrag(event->scenePos(), *m_services.shared.geometry, false);
    setInteractionState(HandlePressed);
    return true;
}

// Enters the state only from Idle or from FirstToolState upward; from any other state the request
// is silently dropped.
void VeskoPlanScene::forceToolState(int state)
{
    if (getInteractionState() < FirstToolState && getInteractionState() != Idle)
        return;
    setInteractionState(state);
}

// Only selected spaces are offered to the editor, and only while it is active. The list is rebuilt
// on each call, so it follows changes of selection.
bool VeskoPlanScene::hoverSpaceEdge(QGraphicsSceneMouseEvent* event)
{
    SpaceEditor* editor = m_services.tools.spaceEditor;
    if (!editor || !editor->isActive() || !m_services.shared.selection)
        return false;
    std::vector<const SpaceEditHandle*> handles;
    for (const VeskoPlanSpaceItem* item :
         spaceItems(m_services.shared.selection->selection(VeskoSelectionManager::Spaces)))
        handles.push_back(item);
    return editor->hoverEdge(event->scenePos(), handles, viewScale(event));
}

// mouseMoved calls this for states its own switch doesn't name, so a pressed space gets its drag
// threshold here.
void VeskoPlanScene::spaceEditingMoved(QGraphicsSceneMouseEvent* event)
{
    const int state = getInteractionState();
    if (state == HandlePressed) {
        if (m_activeHandle && m_services.shared.geometry)
            m_activeHandle->dragTo(event->scenePos(), event->modifiers(), *m_services.shared.geometry,
                                   viewScale(event));
        return;
    }
    if (state == SpacePressed) {
        // The distance is measured on the screen, so zoom doesn't change it. With a start distance
        // of 10, a move of 6 across and 8 down has length 10 and starts the drag; 6 and 7 doesn't.
        if (!m_services.tools.spaceEditor || !m_services.shared.selection
            || QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length()
                   < QApplication::startDragDistance())
            return;
        setInteractionState(MovingSpaces);
        // The drag starts from the pointer's present place, not from the press; dragMove takes
        // over with the next move.
        m_services.tools.spaceEditor->startDrag(m_services.shared.selection->selection(VeskoSelectionManager::Spaces),
                                                event->scenePos());
        return;
    }
    if (state == MovingSpaces) {
        if (m_services.tools.spaceEditor)
            m_services.tools.spaceEditor->dragMove(event->scenePos(), event->modifiers());
        return;
    }
    if (state != Idle && state != OnInsertableEdge)
        return;
    // A held button rules out the edge before the editor is asked, so moving during a press on an
    // edge returns the plan to Idle. A corner inserted later can still take the state from there.
    const bool onEdge = event->buttons() == Qt::NoButton && hoverSpaceEdge(event);
    if (onEdge && state == Idle)
        setInteractionState(OnInsertableEdge);
    else if (!onEdge && state == OnInsertableEdge)
        setInteractionState(Idle);
}

// True tells mouseReleased that the release is used up. A space pressed but not dragged gives
// false and is reset there.
bool VeskoPlanScene::spaceEditingReleased(QGraphicsSceneMouseEvent* event)
{
    const int state = getInteractionState();
    if (state == HandlePressed) {
        // The handle is forgotten before endDrag, so a spacesChanged arriving during that call
        // finds no active drag to break off.
        VeskoPlanSpaceEditHandle* handle = std::exchange(m_activeHandle, nullptr);
        setInteractionState(Idle);
        if (handle)
            handle->endDrag(event->scenePos(), event->modifiers(), viewScale(event), m_services.shared.geometry,
                            m_services.shared.undoFramework, m_services.shared.selection);
        return true;
    }
    if (state == MovingSpaces) {
        setInteractionState(Idle);
        if (m_services.tools.spaceEditor)
            m_services.tools.spaceEditor->finishDrag(event->scenePos(), event->modifiers());
        return true;
    }
    return false;
}

// Returns true if it ended something. An offered edge has changed nothing yet, so it only goes
// back to Idle; other states are left untouched for the caller.
bool VeskoPlanScene::cancelSpaceEditing()
{
    const int state = getInteractionState();
    if (state == HandlePressed) {
        if (VeskoPlanSpaceEditHandle* handle = std::exchange(m_activeHandle, nullptr))
            handle->revert();
    } else if (state == MovingSpaces) {
        if (m_services.tools.spaceEditor)
            m_services.tools.spaceEditor->cancelDrag();
    } else if (state != OnInsertableEdge) {
        return false;
    }
    setInteractionState(Idle);
    return true;
}

void VeskoPlanScene::setSpaceEditing(bool editing)
{
    // The flag is kept because spacesChanged reads it to switch editing on for spaces added later.
    m_spaceEditing = editing;
    for (const auto& entry : m_spaces.entries())
        if (entry.second)
            entry.second->setEditing(editing);
}
