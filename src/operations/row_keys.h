#pragma once

// Row keys and timeline rebuild work. Timelines play rows, each addressed by
// a `FixOrGroupKey`; an edit that changes what a row stands for (a fixture's
// patch, a group's members, a matrix's cells, a scene's look) must tell the
// timeline builder which parts of which timelines to render again. First the
// affected keys are worked out (`calculateUsedRowKeys`), then the work of each
// is added to the caller's map (`addRowKeyOperations`). Both run inside the
// caller's edit transaction: renewing a frame array's name is an edit.

#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_build_keys.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class Timeline;

namespace TarnelOperations {

using RowKeySet = std::set<FixOrGroupKey>;

// Kind 2: the fixture in bytes 1-2, the fixture element in bytes 3-4.
FixOrGroupKey fixtureElementRowKey(std::uint32_t fixtureId, std::uint32_t elementId);
// Kind 3, 4, 22 and the others that name one object in bytes 1-2.
FixOrGroupKey objectRowKey(std::uint8_t kind, std::uint32_t objectId);

// Adds every row key whose output depends on the fixture (elementId -1) or on
// one of its elements: its own key, every group that holds it and their
// ancestors, every pixel matrix with a cell for it, its space. A start key
// already in the set adds nothing; group walks end at the first key already
// in the set, so membership cycles end.
void calculateUsedRowKeys(std::uint32_t fixtureId, std::int32_t elementId, RowKeySet& keys);

// The element's start and end as time points (full rebuilds with `full`).
void addElementTimePoints(TimelineOperations& operations, const Timeline& timeline, std::uint32_t index, bool full);

// Adds the rebuild work of every timeline element that plays the key; `full`
// asks for full rebuilds of the time points. Touching a timeline always
// creates its entry; timelines that no longer exist get none.
void addRowKeyOperations(const FixOrGroupKey& key, TimelineBuilder::Operations& operations, bool full = false);
// addRowKeyOperations without the flag for every key from `first` on.
void addRowKeysOperations(std::size_t first, const std::vector<FixOrGroupKey>& keys,
                          TimelineBuilder::Operations& operations);
// The two keys every patch change affects: group 1 ("All Fixtures") and the
// kind-5 key 0xFFFF.
void addPatchRowKeys(RowKeySet& keys);

} // namespace TarnelOperations
