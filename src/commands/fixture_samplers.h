#pragma once

// Keeps the fixture samplers' results current. A fixture sampler lays a grid
// of cells over a rectangle of the plan; its result, in the pixel matrix of
// the same id, records the cell each fixture element of the sampler's owner
// (a space with its dependent sub-spaces, or a space group) falls into.
// Every edit that moves, sizes, turns, adds or removes fixture instances, or
// changes a space, a group or a sampler, calls a refresh inside its archive
// edit: the cells are computed again, the pixel matrix is written only when
// they differ (so an edit that changes nothing a sampler sees neither edits
// the matrix nor rebuilds timelines), and the rebuilds of every timeline
// playing the sampler or its owner are added to the caller's map, which the
// caller queues once the edit has committed.
//
// Reads go through the calling thread's view (its pending edits included).
// GUI thread only: the default geometries live in one process-wide table
// without a lock (the engine's geometry cache once installed).

#include "appengine/usage_tracker/usage_record.h"
#include "commands/fixture_placement.h"
#include "commands/sampler_default_geometry.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/fixture_sampler_geometry.h"
#include "model/programming/timeline_build_keys.h"
#include "pellin_core/id_set.h"

#include <QPoint>
#include <QPointF>
#include <QTransform>

#include <boost/container/flat_map.hpp>

#include <cstdint>
#include <vector>

class FixtureSamplerGeometryCache;

namespace FixtureSamplers {

// (fixture id, element id) to the cell (column, row), ordered by fixture id
// then element id.
using CellMap = boost::container::flat_map<PixelMatrixContentKey, QPoint>;
// What sampling gathers, in the order met; of entries with the same key the
// last one counts (cellMap orders them).
using CellList = std::vector<std::pair<PixelMatrixContentKey, QPoint>>;

constexpr std::uint32_t NoSampler = 0xFFFFFFFFu;

// The table of default geometries; until one is installed a table of this
// unit's own serves (tests, tools). The installed table outlives its use.
void installCache(FixtureSamplerGeometryCache* cache);
FixtureSamplerGeometryCache& cache();

// ---- effective geometry ----

// The owner the usage tracker records, else the space group whose pixel
// matrix the sampler fills; (-1, -1) when none, or when the owner is gone.
UsageRecords::ObjectRef owner(std::uint32_t samplerId);
// The sampler's own rectangle (centre, size, angle) when the user set one,
// else the default.
FixtureSamplerGeometry rect(std::uint32_t samplerId);
FixtureSampler::Grid gridSize(std::uint32_t samplerId);
const SamplerDefaultGeometry& defaultGeometry(std::uint32_t samplerId);
FixtureSamplerGeometry defaultRect(std::uint32_t samplerId);
FixtureSampler::Grid defaultGridSize(std::uint32_t samplerId);
void forgetDefault(std::uint32_t samplerId);
void forgetAllDefaults();

// ---- refresh; each adds the rebuilds it finds to `operations` ----

void refresh(std::uint32_t samplerId, TimelineBuilder::Operations& operations);
void refreshSpaceSampler(std::uint32_t spaceId, TimelineBuilder::Operations& operations);
void refreshSpaceAndItsGroups(std::uint32_t spaceId, TimelineBuilder::Operations& operations);
void refreshSpacesAndTheirGroups(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations);
// The space and all its ancestors, then the groups of that one space.
void refreshForSpace(std::uint32_t spaceId, TimelineBuilder::Operations& operations);
// The set's spaces with all their ancestors, then the space groups of the
// set's own spaces.
void refreshForSpaces(const Pellin::Bitvector& spaces, TimelineBuilder::Operations& operations);
void refreshForFixtureInstance(std::uint32_t instanceId, TimelineBuilder::Operations& operations);
void refreshForFixtureInstances(const Pellin::Bitvector& instances, TimelineBuilder::Operations& operations);
// Nothing for a group that is not a space group.
void refreshGroup(std::uint32_t groupId, TimelineBuilder::Operations& operations);
void refreshGroups(const Pellin::Bitvector& groups, TimelineBuilder::Operations& operations);
// Every sampler of the current database; the rebuilds are dropped (the
// project is activated, nothing is built yet).
void refreshAll();

// Sized to the group array: the space groups whose space is in the set, or
// is the one space.
Pellin::Bitvector spaceGroupsOfSpaces(const Pellin::Bitvector& spaces);
Pellin::Bitvector spaceGroupsOfSpace(std::uint32_t spaceId);

// ---- sampling ----

// The cells the sampler should hold; empty without an owner, for a sampler
// id of -1 and for a rectangle or grid without area.
CellMap computeCells(std::uint32_t samplerId);
// Plan position to cell coordinates: the rectangle's centre maps to the
// middle of the grid; cell (c, r) covers [c, c + 1) x [r, r + 1).
QTransform planToGrid(const FixtureSamplerGeometry& rect, const FixtureSampler::Grid& grid);
// The space's own fixtures at `offset`, then each dependent child space's at
// the offset plus the child's origin; independent children and all below
// them are left out.
void sampleSpace(std::uint32_t spaceId, const QTransform& toGrid, const QPointF& offset,
                 const FixtureSampler::Grid& grid, CellList& cells);
void sampleGroup(std::uint32_t groupId, const QTransform& toGrid, const FixtureSampler::Grid& grid, CellList& cells);
void samplePlacements(const std::vector<FixturePlacement>& placements, const QTransform& toGrid,
                      const QPointF& offset, const FixtureSampler::Grid& grid, CellList& cells);
// Ordered by key, the last of equal keys kept.
CellMap cellMap(CellList cells);
std::vector<FixturePlacement> placementsInSpace(std::uint32_t spaceId);
// The group's direct fixture and fixture-element members; member groups are
// not expanded.
std::vector<FixturePlacement> placementsOfGroup(std::uint32_t groupId);
// In ascending fixture id. A fixture of at most one element lies at the mean
// of its instances; one of more elements only when it has exactly one
// instance. A fixture without instances has no placement.
std::vector<FixturePlacement> placementsOfFixtures(const Pellin::Bitvector& fixtures);
// Width x (ew - 1) by height x (eh - 1), centred on the origin.
QRectF elementExtent(const FixturePlacement& placement);
bool cellMapsEqual(const CellMap& a, const CellMap& b);

} // namespace FixtureSamplers
