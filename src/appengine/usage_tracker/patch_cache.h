#pragma once

// The application-wide cache of patch data: which objects are patched to
// which universe, with their channel counts. Readers on any thread take its
// read lock; the patch commands refill a universe's entries under the write
// lock. The controller patch usage counts channels from it.

#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <shared_mutex>
#include <vector>

struct PatchCacheEntry
{
    // The patched part (a fixture element) and the whole object it belongs to.
    std::uint32_t firstIndex = 0;
    std::uint32_t secondIndex = 0;
    // -1 for an entry that covers a whole object.
    std::int32_t third = -1;
    std::uint32_t universeId = 0xFFFFFFFFu;
    std::uint16_t firstCount = 0;
    std::uint16_t secondCount = 0;
    bool operator==(const PatchCacheEntry&) const = default;
};

class PatchCache
{
public:
    // The fixture elements a controller outputs, held under the cache's read
    // lock: patch changes wait until the handle is gone.
    class ControllerFixtures
    {
    public:
        ControllerFixtures(std::shared_lock<std::shared_mutex> lock, Pellin::Bitvector elements)
            : m_lock(std::move(lock))
            , m_elements(std::move(elements))
        {
        }
        const Pellin::Bitvector& elements() const { return m_elements; }
        bool contains(std::uint32_t elementId) const
        {
            return elementId < m_elements.size() && m_elements.test(elementId);
        }

    private:
        std::shared_lock<std::shared_mutex> m_lock;
        Pellin::Bitvector m_elements;
    };

    // The application's cache, made on first use.
    static PatchCache& instance();

    void insert(const PatchCacheEntry& entry);
    // Replaces every entry of the universe.
    void setUniverseEntries(std::uint32_t universe, const std::vector<PatchCacheEntry>& entries);
    void clear();
    // A copy of the universe's entries, in the order they were entered.
    std::vector<PatchCacheEntry> entriesOfUniverse(std::uint32_t universe) const;
    // The patched fixture elements of the controller's universes (as the usage tracker knows them).
    ControllerFixtures fixturesOfController(std::uint32_t controller) const;
    ControllerFixtures fixturesOfUniverses(const std::vector<std::uint32_t>& universes) const;

private:
    mutable std::shared_mutex m_lock;
    std::multimap<std::uint32_t, PatchCacheEntry> m_entries;
};
