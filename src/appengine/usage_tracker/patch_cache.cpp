#include "appengine/usage_tracker/patch_cache.h"

#include <mutex>

PatchCache& PatchCache::instance()
{
    static PatchCache cache;
    return cache;
}

void PatchCache::insert(const PatchCacheEntry& entry)
{
    std::unique_lock lock(m_lock);
    m_entries.emplace(entry.universeId, entry);
}

void PatchCache::setUniverseEntries(std::uint32_t universe, const std::vector<PatchCacheEntry>& entries)
{
    std::unique_lock lock(m_lock);
    m_entries.erase(universe);
    for (PatchCacheEntry entry : entries) {
        entry.universeId = universe;
        m_entries.emplace(universe, entry);
    }
}

void PatchCache::clear()
{
    std::unique_lock lock(m_lock);
    m_entries.clear();
}

std::vector<PatchCacheEntry> PatchCache::entriesOfUniverse(std::uint32_t universe) const
{
    std::shared_lock lock(m_lock);
    std::vector<PatchCacheEntry> entries;
    const auto [first, last] = m_entries.equal_range(universe);
    for (auto it = first; it != last; ++it)
        entries.push_back(it->second);
    return entries;
}
