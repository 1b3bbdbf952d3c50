#include "commands/universe_patch.h"

#include "appengine/usage_tracker/patch_cache.h"

namespace Commands {

TarnelOperations::FixturePatch patchOfUniverses(const Pellin::Bitvector& universes)
{
    TarnelOperations::FixturePatch patch;
    const PatchCache& cache = PatchCache::instance();
    // The timeline-build workers read the cache too: hold its read lock.
    const PatchCache::ReadHolder lock = cache.readLock();
    for (auto id = universes.find_first(); id != Pellin::Bitvector::npos; id = universes.find_next(id)) {
        for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfUniverse(std::int32_t(id))) {
            if (entry.containerId != -1 || entry.elementId < 0)
                continue;
            TarnelOperations::FixturePatchEntry patched;
            patched.fixtureId = std::uint32_t(entry.objectId);
            patched.elementId = std::uint32_t(entry.elementId);
            patched.universeId = std::uint32_t(entry.universeId);
            patched.value = std::uint32_t(entry.patchPoint);
            patched.startChannel = entry.address;
            patched.channelCount = entry.width;
            patch.push_back(patched);
        }
    }
    return patch;
}

} // namespace Commands
