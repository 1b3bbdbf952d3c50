#include "output/published_channel_values.h"

PublishedChannelValues::Publication::Publication(PublishedChannelValues& values)
    : m_values(values)
    , m_lock(values.m_mutex)
{
    ++m_values.m_publication;
}

PublishedChannelValues::Publication::~Publication()
{
    std::erase_if(m_values.m_universes,
                  [&](const auto& entry) { return entry.second.publication != m_values.m_publication; });
}

void PublishedChannelValues::Publication::store(std::int32_t universeId, const std::vector<OutputChannel>& channels)
{
    if (universeId < 0)
        return;
    Universe& universe = m_values.m_universes[static_cast<std::uint32_t>(universeId)];
    universe.publication = m_values.m_publication;
    universe.values.resize(channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i)
        universe.values[i] = channels[i].value();
}

bool PublishedChannelValues::get(std::uint32_t universeId, std::uint32_t channel, std::uint8_t& value) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_universes.find(universeId);
    if (it == m_universes.end() || channel >= it->second.values.size())
        return false;
    value = it->second.values[channel];
    return true;
}
