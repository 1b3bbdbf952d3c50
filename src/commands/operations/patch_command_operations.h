#pragma once

// The operations the patch commands share: whether candidate patch entries
// may be patched at all (their universes exist, their channels lie inside the
// universe), whether the patch after a change fits each controller's patch
// capacity, putting entries onto their universes and taking them off, and
// deleting the fixtures a patch change leaves with neither patch nor a place
// on the plan. The checks run in a command's validity check; the edits run
// inside the command's transaction on the current project.

#include "appengine/usage_tracker/patch_record_container.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/patch_operations.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>
#include <set>

class PatchCache;
class PatchUsageCalculator;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

namespace VeskoOperations {

// Adds what a change brings to a controller's patch usage.
using PatchUsageAdder = std::function<void(PatchUsageCalculator&)>;

// The record of one fixture element's own patch as the patch operations
// take it; false for any other entry (a container's, or one without a
// fixture, element or universe).
bool fixturePatchEntryOf(const PatchRecordContainer::Entry& entry, TarnelOperations::FixturePatchEntry& patched);

// Fixture entries only; a universe that is absent, an entry whose channels
// run past the universe's channel capacity or an entry without channels
// makes the whole set unusable.
bool patchEntriesFit(const PatchRecordContainer& entries);

// Whether every universe the entries (or the one id) name is still in the
// project; when one is not (deleted while a page or helper still showed it,
// or by an undo) the user is told that nothing was patched. No universe at
// all (-1) is refused without a word.
bool patchUniversesExist(TarnelOperations::OperationMessages& messages, const PatchRecordContainer& entries);
bool patchUniverseExists(TarnelOperations::OperationMessages& messages, std::uint32_t universeId);

// Whether patch on the universe counts toward its controller's patch usage:
// not on DVI, DALI and Corvane Brevlox outputs, nor on an absent universe.
bool patchCountsOnUniverse(std::uint32_t universeId);

// The controllers that own the universes the entries name (absent universes
// contribute none).
std::set<std::uint32_t> controllersOfEntries(const PatchRecordContainer& entries);

// Whether the controller's patched channels after the change stay within its
// patch capacity: the present patch without the replaced entries, plus what
// `add` counts. A capacity of 0, or a controller that does not exist, sets no
// limit. On refusal the user is told the capacity.
bool checkPatchCapacity(TarnelOperations::OperationMessages& messages, std::uint32_t controllerId,
                        const PatchRecordContainer& replaced, const PatchUsageAdder& add, const PatchCache& cache);

// Puts the fixture entries onto their universes, or takes them off; other
// entries are skipped. The rebuild work goes into the map.
void patchEntries(const PatchRecordContainer& entries, TimelineBuilder::Operations& operations);
void unpatchEntries(const PatchRecordContainer& entries, TimelineBuilder::Operations& operations);

// The fixtures (2000 bits) named by the fixture entries.
Pellin::Bitvector fixturesOfEntries(const PatchRecordContainer& entries);

// Deletes the fixtures with every trace: their instances of the instance set,
// their elements, group places, scene values, timeline rows, the models'
// emptied default groups, and whatever patch of their elements the cache
// still holds beyond `alreadyRemoved`, so that no universe keeps an entry
// naming a deleted element. Inside the caller's transaction.
void deleteFixtures(const Pellin::Bitvector& fixtures, const Pellin::Bitvector& instances,
                    const PatchRecordContainer& alreadyRemoved, const PatchCache& cache,
                    TimelineBuilder::Operations& operations);

} // namespace VeskoOperations
