#pragma once

// Replaces space outlines (the plan's vertex and edge handles: "Add Space
// Vertex", "Move Space Vertex", "Remove Space Vertex", "Move Space Edge").
// An outline is kept with its bounding rectangle starting at (0, 0): when an
// edit grows it to the left or upwards, the space's position moves by that
// amount and every child space, fixture instance, scene and station in it
// moves the opposite way, so nothing moves on the plan. Outlines of two
// points or fewer, unchanged outlines, outlines that are not usable (points
// not finite or too many, crossing edges, no area) and the project space's
// are dropped; consecutive duplicate points are removed. Everything is
// worked out when the command is pushed; redo and undo exchange the stored
// outlines and positions with the objects' and refresh the edited spaces'
// pixel matrices.

#include "commands/value_swap_command.h"
#include "operations/space_operations.h"

#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <map>

class Space;

class SetSpaceShapeCommand : public ValueSwapCommand
{
public:
    using OutlineMap = std::map<std::uint32_t, QPolygonF>;

    // Outlines relative to the spaces' positions; `positions` may hold
    // positions of spaces that the edit moves as well (it may be empty).
    SetSpaceShapeCommand(const OutlineMap& outlines, const TarnelOperations::PositionMap& positions,
                         const QString& text, const CommandServices& services, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    const OutlineMap& outlines() const { return m_outlines; }
    const TarnelOperations::PositionMap& spacePositions() const { return m_spacePositions; }
    const TarnelOperations::PositionMap& instancePositions() const { return m_instancePositions; }
    const TarnelOperations::PositionMap& scenePositions() const { return m_scenePositions; }
    const TarnelOperations::PositionMap& stationPositions() const { return m_stationPositions; }

protected:
    void swap() override;

private:
    bool keepsOutline(std::uint32_t spaceId, const QPolygonF& outline) const;
    // Moves the outline's corner to (0, 0) and shifts the space and its content.
    void normalise(std::uint32_t spaceId, QPolygonF& outline) const;

    mutable OutlineMap m_outlines;
    mutable TarnelOperations::PositionMap m_instancePositions;
    mutable TarnelOperations::PositionMap m_scenePositions;
    mutable TarnelOperations::PositionMap m_spacePositions;
    mutable TarnelOperations::PositionMap m_stationPositions;
};
