/*
 * Keeps a second copy of the universes' channel values, which readers take one byte at a time. A
 * publication raises the shared counter, stamps each universe it stores with the new number and,
 * when destroyed, drops those still carrying an older one. Entries are added, replaced or erased
 * under the mutex; the values of a universe whose size is unchanged are rewritten in place through
 * relaxed atomics.
 */
#include "output/published_channel_values.h"

#include <algorithm>

PublishedChannelValues::Publication::Publication(PublishedChannelValues& values)
    : m_values(values)
{
    ++m_values.m_publication;
}

PublishedChannelValues::Publication::~Publication()
{
    const auto stale = [&](const auto& entry) { return entry.second.publication != m_values.m_publication; };
    // The publisher alone changes the map, so it may search it unlocked and take the lock only
    // when there is something to erase.
    if (std::none_of(m_values.m_universes.begin(), m_values.m_universes.end(), stale))
        return;
    std::lock_guard<std::mutex> lock(m_values.m_mutex);
    std::erase_if(m_values.m_universes, stale);
}

void PublishedChannelValues::Publication::store(std::int32_t universeId, const std::vector<OutputChannel>& channels)
{
    if (universeId < 0)
        return;
    const auto id = static_cast<std::uint32_t>(universeId);
    auto it = m_values.m_universes.find(id);
    if (it == m_values.m_universes.end() || it->second.size != channels.size()) {
        // A new universe or one of another size: the values are made anew
        // before the readers see it, so that none reads past them.
        auto values = std::make_unique<std::atomic<std::uint8_t>[]>(channels.size());
        for (std::size_t i = 0; i < channels.size(); ++i)
            values[i].store(channels[i].value(), std::memory_order_relaxed);
        // Only the exchange needs the lock. Assigning the new array frees the old one, which no
        // reader can be using while the lock is held.
        std::lock_guard<std::mutex> lock(m_values.m_mutex);
        Universe& universe = m_values.m_universes[id];
        universe.values = std::move(values);
        universe.size = channels.size();
        universe.publication = m_values.m_publication;
        return;
    }
    Universe& universe = it->second;
    universe.publication = m_values.m_publication;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Unchanged channels are left alone: the lines a reader holds stay its.
        const std::uint8_t value = channels[i].value();
        if (universe.values[i].load(std::memory_order_relaxed) != value)
            universe.values[i].store(value, std::memory_order_relaxed);
    }
}

bool PublishedChannelValues::get(std::uint32_t universeId, std::uint32_t channel, std::uint8_t& value) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_universes.find(universeId);
    // An index equal to the size is already out: with 512 channels the last valid one is 511.
    if (it == m_universes.end() || channel >= it->second.size)
        return false;
    value = it->second.values[channel].load(std::memory_order_relaxed);
    return true;
}
