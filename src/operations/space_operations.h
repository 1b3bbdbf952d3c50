#pragma once

// Spaces: the rooms and areas of the site, arranged in a tree (every space
// but the project space has a parent), holding fixture instances, scenes,
// stations and child spaces at positions measured from the space's origin.
// Creating and deleting spaces with their pixel matrix and fixture sampler,
// moving spaces and placed objects, and questions about the tree. All run
// inside the caller's edit transaction. Moves work by exchange: each record
// or map entry swaps with the object's current value, so running an
// operation twice with the same records restores the first state. The tree
// walks read committed spaces and end at a stored cycle.

#include "model/core/space_location.h"
#include "model/programming/timeline_build_keys.h"
#include "pellin_core/id_set.h"

#include <QPointF>
#include <QPolygonF>

#include <cstdint>
#include <map>
#include <vector>

class Space;

namespace TarnelOperations {

struct SpaceRelocation
{
    std::uint32_t spaceId = 0xFFFFFFFFu;
    SpaceLocation location;
};

struct FixtureInstanceRelocation
{
    std::uint32_t instanceId = 0xFFFFFFFFu;
    SpaceLocation location;
};

using PositionMap = std::map<std::uint32_t, QPointF>;

// A new space in the parent (-1: none) with its own pixel matrix and fixture
// sampler, both under one id that the space stores; its id. The caller has
// checked the capacity of spaces and pixel matrices.
std::uint32_t createSpace(const QPointF& position, const QPolygonF& outline, std::uint32_t parentId);
// The polygon's points in order, no closing point added or dropped.
void setSpaceOutline(Space& space, const QPolygonF& outline);

// Deletes the space with its matrix and sampler, takes its row out of every
// timeline (the rebuild work goes into `operations`) and forgets it wherever
// settings name it. What it held is the caller's to decide first; the delete
// command undoes through the transaction's undo data.
void deleteSpace(std::uint32_t spaceId, TimelineBuilder::Operations& operations);
void deleteSpaces(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations);

// The rebuild work of every timeline element playing the spaces' rows.
void collectSpaceTimelineOperations(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations);
void collectSpaceTimelineOperations(std::uint32_t spaceId, TimelineBuilder::Operations& operations);
// Collects and queues with the timeline builder at once.
void rebuildTimelinesOfSpace(std::uint32_t spaceId);

void relocateSpaces(std::vector<SpaceRelocation>& records);
// All instances leave their spaces before any joins its new one.
void relocateFixtureInstances(std::vector<FixtureInstanceRelocation>& records);
// Exchange only the plan position; the space and the usage tracker stay.
void swapFixtureInstancePositions(PositionMap& positions);
void swapScenePositions(PositionMap& positions);
void swapSpacePositions(PositionMap& positions);
void swapStationPositions(PositionMap& positions);

// The innermost space holding every space of the set; -1 for an empty set.
std::uint32_t commonSpace(const Pellin::Bitvector& spaces);
// Whether the inner space lies in the outer one (itself included unless
// excludeSelf).
bool isSpaceWithin(std::uint32_t outerId, std::uint32_t innerId, bool excludeSelf);
// The spaces with all their ancestors, sized to the space array.
Pellin::Bitvector withAncestorSpaces(const Pellin::Bitvector& spaces);
Pellin::Bitvector withAncestorSpaces(std::uint32_t spaceId);

} // namespace TarnelOperations
