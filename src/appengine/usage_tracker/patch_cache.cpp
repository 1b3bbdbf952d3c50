#include "appengine/usage_tracker/patch_cache.h"

#include "appengine/usage_tracker/usage_tracker.h"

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

PatchCache::ControllerFixtures PatchCache::fixturesOfController(std::uint32_t controller) const
{
    // The universes are read before the lock is taken: the archive's locks never nest inside ours.
    const UsageTracker::IdSet universes = UsageTracker::getControllerUniverses(controller);
    return fixturesOfUniverses(std::vector<std::uint32_t>(universes.begin(), universes.end()));
}

PatchCache::ControllerFixtures PatchCache::fixturesOfUniverses(const std::vector<std::uint32_t>& universes) const
{
    std::shared_lock lock(m_lock);
    Pellin::Bitvector elements;
    for (std::uint32_t universe : universes) {
        const auto [first, last] = m_entries.equal_range(universe);
        for (auto it = first; it != last; ++it) {
            // Look elements name fixture elements in 16 bits.
            if (it->second.firstIndex > 0xFFFF)
                continue;
            if (it->second.firstIndex >= elements.size())
                elements.resize(std::size_t(it->second.firstIndex) + 1);
            elements.set(it->second.firstIndex);
        }
    }
    return ControllerFixtures(std::move(lock), std::move(elements));
}
