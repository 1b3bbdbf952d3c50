#pragma once

// The plan's space-editing mode: drags whole spaces, with everything that
// lies in them, to a new place, and inserts a vertex into a space's outline
// where the user clicks on an edge. While the mouse moves, the dragged items
// follow it (snapped to the grid unless Shift is held) and the editor checks
// that every dragged space may stand there; the release moves the spaces in
// one undo step, or puts them back when one may not stand there. The handles,
// the selection and the mouse dispatch are the plan's; the editor keeps the
// drag, the hovered edge and the preview of the vertex to be added. Active
// only while the mode's state runs.

#include "appengine/services/late_services.h"
#include "pellin_core/id_set.h"
#include "plan/anti_aliased_graphics_item.h"
#include "plan/space_edit_handle.h"

#include <QGraphicsEllipseItem>
#include <QObject>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GeometryCache;
class PlanCanvas;
class UndoFramework;
class VeskoStateMachine;

class SpaceEditor : public QObject
{
    Q_OBJECT

public:
    struct DragState
    {
        // The parent of the first dragged space; the anchor is in its coordinates.
        std::uint32_t parentSpace = 0xFFFFFFFFu;
        // The last accepted pointer position, moved by each snapped step.
        QPointF anchor;
        Pellin::Bitvector spaces;
        // Every dragged space may stand where it is now.
        bool valid = true;
    };

    // Runs with a new vertex's space and outline index once the plan holds
    // the new outline; ids, never an item, since the plan rebuilds its items.
    using VertexCallback = std::function<void(std::uint32_t spaceId, int vertexIndex)>;

    // The undo framework takes the moves and new vertices, made with the
    // command services (asked for then: the editor is built before the
    // commands' hooks); it is active in the modes' space edit state.
    SpaceEditor(UndoFramework& undo, CommandServicesSource commands, VeskoStateMachine& modes, GeometryCache& geometry,
                QObject* parent = nullptr);
    ~SpaceEditor() override;

    // The plan whose items drag; a drag or hover does nothing without one.
    void attachPlan(PlanCanvas& plan);
    void detachPlan();

    // Follows the space editor's mode state.
    bool isActive() const { return m_active; }
    void setActive(bool active);

    void startDrag(const Pellin::Bitvector& spaces, const QPointF& planPoint);
    void dragMove(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    void finishDrag(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    // Puts the dragged items back; emits dragEnded in any case; whether a drag ran.
    bool cancelDrag();
    // Cancels when the drag holds one of the spaces (they are about to go).
    void cancelDragFor(const Pellin::Bitvector& spaces);
    bool isDragging() const { return m_drag.has_value(); }
    const std::optional<DragState>& drag() const { return m_drag; }

    // Whether a handle's edge lies under the point; the last handle that hits wins.
    bool hoverEdge(const QPointF& planPoint, const std::vector<const SpaceEditHandle*>& handles, double viewScale);
    void clearHover();
    int hoveredSpace() const { return m_hoveredSpace; }
    int hoveredEdge() const { return m_hoveredEdge; }
    const QGraphicsEllipseItem* vertexPreview() const { return m_preview.get(); }
    // Inserts the hovered point into the outline as one undo step; the
    // callback runs on a later turn of the event loop. False with no edge
    // hovered or when the edit was refused.
    bool tryAddVertex(VertexCallback callback);

signals:
    void dragEnded();

private:
    bool isPlacementValid(std::uint32_t spaceId, const QPointF& position) const;
    void showPreview(bool shown);
    void endDrag();

    UndoFramework& m_undo;
    CommandServicesSource m_commands;
    GeometryCache& m_geometry;
    PlanCanvas* m_plan = nullptr;
    bool m_active = false;
    std::optional<DragState> m_drag;
    int m_hoveredSpace = -1;
    int m_hoveredEdge = -1;
    std::unique_ptr<AntiAliasedGraphicsItem<QGraphicsEllipseItem>> m_preview;
};
