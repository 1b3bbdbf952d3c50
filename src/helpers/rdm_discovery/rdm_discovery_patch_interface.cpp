/*
 * Answers whether one universe has patch entries and hands out copies of them, reading the shared
 * cache under its read lock.
 */
#include "helpers/rdm_discovery/rdm_discovery_patch_interface.h"

#include "appengine/usage_tracker/patch_cache.h"

RdmDiscoveryPatchInterface::RdmDiscoveryPatchInterface(const PatchCache& cache, std::int32_t universeId)
    : m_cache(cache), m_universeId(universeId)
{
}

bool RdmDiscoveryPatchInterface::hasPatch() const
{
    // A negative universe has no patch, so the cache is neither locked nor asked.
    if (m_universeId < 0)
        return false;
    const auto lock = m_cache.readLock();
    return m_cache.entries().hasEntriesOnUniverse(m_universeId);
}

std::vector<PatchRecordContainer::Entry> RdmDiscoveryPatchInterface::patchEntries() const
{
    std::vector<PatchRecordContainer::Entry> result;
    if (m_universeId < 0)
        return result;
    // The entries are copied while the lock is held, so the caller can walk the result after it is
    // released.
    const auto lock = m_cache.readLock();
    for (const PatchRecordContainer::Entry& entry : m_cache.entries().entriesOfUniverse(m_universeId))
        result.push_back(entry);
    return result;
}
