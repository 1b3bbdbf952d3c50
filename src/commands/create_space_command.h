#pragma once

// Draws a new space inside a parent space ("Create Space"). The new space
// takes over what lies inside its outline: the parent's child spaces whose
// outlines lie wholly inside (with their sub-spaces), the parent's fixtures
// whose instances all lie inside, and the parent's stations inside; each
// keeps its place on the plan. It gets the next colour of the space colour
// cycle that differs from its parent's, its own pixel matrix and fixture
// sampler, and its Off scene faded by the default fade time. No space lies
// deeper than ten levels (the project space is level one): a parent that is
// already that deep, or adopted spaces that would sink below it, refuse the
// command with a message. Fixtures that move into the new space leave the
// groups of the space they were in, and the user is told so when it
// happens. Undo and redo bring the same objects back under
// the same ids; undoing the creation of the active space makes the parent
// active.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <QPointF>
#include <QPolygonF>

#include <cstddef>
#include <cstdint>

class SpaceCommandHost;

class CreateSpaceCommand : public UndoDataCommand
{
public:
    static constexpr std::uint32_t MaxSpaceDepth = 10;

    // The position in the parent's coordinates; the outline relative to it.
    CreateSpaceCommand(std::uint32_t parentId, const QPointF& position, const QPolygonF& outline,
                       const CommandServices& services, SpaceCommandHost& host, QUndoCommand* parent = nullptr);

    // Refused without a message for a parent that is not a space and for an
    // outline that is not usable (fewer than three points, points that are
    // not finite or too many, crossing edges, no area).
    bool isValid() const override;

    // -1 until the first redo.
    std::uint32_t spaceId() const { return m_spaceId; }
    // The child spaces the new space takes over, found by isValid.
    const Pellin::Bitvector& adoptedSpaces() const { return m_adopted; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    void showDepthMessage() const;
    bool subtreeFits(const Pellin::Bitvector& adopted) const;
    void adoptSpaces();
    void adoptFixtureInstances(const QPolygonF& placed, TimelineBuilder::Operations& operations);
    void adoptStations(const QPolygonF& placed);
    void tellGroupsLeft() const;

    std::uint32_t m_parentId;
    QPointF m_position;
    QPolygonF m_outline;
    SpaceCommandHost& m_host;
    mutable Pellin::Bitvector m_adopted;
    std::uint32_t m_spaceId = 0xFFFFFFFFu;
    // The groups the adopted fixtures left on the first redo.
    std::size_t m_groupsLeft = 0;
};
