/*
 * Carries a handle drag from press to release: beginDrag() records the start, dragTo() previews
 * through the subclass's drag(), and endDrag() pushes one command or reverts. All steps share
 * m_drag; without it a move does nothing and a release only reverts.
 */
#include "plan/vesko_plan_space_edit_handle.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "commands/command_services.h"
#include "commands/set_space_shape_command.h"
#include "plan/geometry/geometry_cache.h"

#include <QCoreApplication>
#include <QGraphicsItem>

namespace {

// Two equal corners in a row (a corner dropped onto its neighbour) are one.
QPolygonF withoutRepeats(const QPolygonF& outline)
{
    QPolygonF kept;
    for (const QPointF& point : outline)
        if (kept.isEmpty() || kept.last() != point)
            kept << point;
    // The outline is closed implicitly, so the last corner also neighbours the first: A, B, B, C,
    // A becomes A, B, C.
    while (kept.size() > 1 && kept.first() == kept.last())
        kept.removeLast();
    return kept;
}

} // namespace

void VeskoPlanSpaceEditHandle::beginDrag(const QPointF& planPoint, GeometryCache& geometry, bool insertedVertex)
{
    const int parentId = m_spaceItem.parentSpaceId();
    Drag drag;
    // This value marks "no parent"; dragOffset() tests for it and then uses plan points unmapped,
    // as the start was.
    drag.parentSpace = parentId < 0 ? 0xFFFFFFFFu : std::uint32_t(parentId);
    drag.start = parentId < 0 ? planPoint : geometry.mapToSpace(planPoint, drag.parentSpace);
    drag.insertedVertex = insertedVertex;
    m_drag = drag;
}

QPointF VeskoPlanSpaceEditHandle::dragOffset(const QPointF& planPoint, GeometryCache& geometry) const
{
    if (!m_drag)
        return QPointF();
    const QPointF now =
        m_drag->parentSpace == 0xFFFFFFFFu ? planPoint : geometry.mapToSpace(planPoint, m_drag->parentSpace);
    return now - m_drag->start;
}

void VeskoPlanSpaceEditHandle::dragTo(const QPointF& planPoint, Qt::KeyboardModifiers modifiers,
                                      GeometryCache& geometry, double scale)
{
    if (!m_drag)
        return;
    m_drag->valid = drag(dragOffset(planPoint, geometry), modifiers, scale);
    m_spaceItem.updateHandles();
}

bool VeskoPlanSpaceEditHandle::endDrag(const QPointF& planPoint, Qt::KeyboardModifiers modifiers, double scale,
                                       GeometryCache* geometry, UndoFramework* undo, VeskoSelectionManager* selection)
{
    // drag() runs again for the release point, so the stored outline does not depend on the last
    // move event.
    if (m_drag && geometry && drag(dragOffset(planPoint, *geometry), modifiers, scale) && commit(undo, selection))
        return true;
    // Also reached when the push fails; m_drag is gone by then, but the stored outline still has
    // to be shown again.
    revert();
    return false;
}

bool VeskoPlanSpaceEditHandle::commit(UndoFramework* undo, VeskoSelectionManager* selection)
{
    const int spaceId = m_spaceItem.spaceId();
    if (!m_drag || !undo || !selection || spaceId <= 0)
        return false;
    // Fetched while m_drag is set, since a subclass may word it by isInsertedVertexDrag().
    const QString text = undoText();
    SetSpaceShapeCommand::OutlineMap outlines{{std::uint32_t(spaceId), withoutRepeats(m_spaceItem.shownOutline())}};
    TarnelOperations::PositionMap positions{{std::uint32_t(spaceId), m_spaceItem.outlineItem().pos()}};
    m_drag.reset();
    auto command = std::make_unique<SetSpaceShapeCommand>(outlines, positions, text, CommandServices(*selection));
    return undo->push(command);
}

void VeskoPlanSpaceEditHandle::revert()
{
    m_drag.reset();
    m_spaceItem.showOutline(m_spaceItem.outline());
    m_spaceItem.updateHandles();
}
