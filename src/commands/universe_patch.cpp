#include "commands/universe_patch.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "commands/operations/patch_command_operations.h"

namespace Commands {

TarnelOperations::FixturePatch patchOfUniverses(const PatchCache& cache, const Pellin::Bitvector& universes)
{
    TarnelOperations::FixturePatch patch;
    // The timeline-build workers read the cache too: hold its read lock.
    const PatchCache::ReadHolder lock = cache.readLock();
    for (auto id = universes.find_first(); id != Pellin::Bitvector::npos; id = universes.find_next(id)) {
        TarnelOperations::FixturePatchEntry patched;
        for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfUniverse(std::int32_t(id))) {
            if (VeskoOperations::fixturePatchEntryOf(entry, patched))
                patch.push_back(patched);
        }
    }
    return patch;
}

} // namespace Commands
