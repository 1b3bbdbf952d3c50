/*
 * Collects fixture patch entries from the patch cache, either by universe or by fixture. Both
 * functions hold the cache's read lock while they walk its entries, and both return copies, so the
 * result can be used after the lock is gone.
 */
#include "commands/universe_patch.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "commands/operations/patch_command_operations.h"
#include "commands/universe_selection.h"

namespace Commands {

TarnelOperations::FixturePatch patchOfUniverses(const PatchCache& cache, const Pellin::Bitvector& universes)
{
    TarnelOperations::FixturePatch patch;
    // The timeline-build workers read the cache too: hold its read lock.
    const PatchCache::ReadHolder lock = cache.readLock();
    // The set bits are visited from low to high, which gives the ascending universe order.
    for (auto id = universes.find_first(); id != Pellin::Bitvector::npos; id = universes.find_next(id)) {
        TarnelOperations::FixturePatchEntry patched;
        for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfUniverse(std::int32_t(id))) {
            if (VeskoOperations::fixturePatchEntryOf(entry, patched))
                patch.push_back(patched);
        }
    }
    return patch;
}

TarnelOperations::FixturePatch patchOfFixtures(const PatchCache& cache, const Pellin::Bitvector& fixtures,
                                               const Pellin::Bitvector& skipped)
{
    TarnelOperations::FixturePatch patch;
    // With no fixture asked for, neither the lock nor the scan is needed.
    if (fixtures.none())
        return patch;
    const PatchCache::ReadHolder lock = cache.readLock();
    for (std::size_t universe = 0; universe < UniverseIdCapacity; ++universe) {
        // A universe past the end of the set counts as not skipped: with a set of 10 bits,
        // universe 12 is still scanned.
        if (universe < skipped.size() && skipped.test(universe))
            continue;
        for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfUniverse(std::int32_t(universe))) {
            // The range checks come before the bit test, which needs an id inside the set.
            if (entry.objectId < 0 || std::size_t(entry.objectId) >= fixtures.size()
                || !fixtures.test(std::size_t(entry.objectId)))
                continue;
            TarnelOperations::FixturePatchEntry patched;
            if (VeskoOperations::fixturePatchEntryOf(entry, patched))
                patch.push_back(patched);
        }
    }
    return patch;
}

} // namespace Commands
