#pragma once

// The channel values of every universe as the engine thread last resolved
// them, for readers on other threads (an IO-module script reading a
// channel): the tick rewrites the live values the channel records point
// at, so such a reader reads this copy, which the engine publishes once a
// pass, under a lock of its own that the tick never waits on.

#include "output/output_channel.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

class PublishedChannelValues
{
public:
    // One publication (engine thread): the universes stored while it lives
    // replace the last publication's; a universe not stored again is gone.
    class Publication
    {
    public:
        explicit Publication(PublishedChannelValues& values);
        ~Publication();
        Publication(const Publication&) = delete;
        Publication& operator=(const Publication&) = delete;

        // A universe without object (a DMX port of its own) is not stored.
        void store(std::int32_t universeId, const std::vector<OutputChannel>& channels);

    private:
        PublishedChannelValues& m_values;
        std::lock_guard<std::mutex> m_lock;
    };

    // Any thread: false when the universe has no channel of that index.
    bool get(std::uint32_t universeId, std::uint32_t channel, std::uint8_t& value) const;

private:
    struct Universe
    {
        std::uint64_t publication = 0;
        std::vector<std::uint8_t> values;
    };

    mutable std::mutex m_mutex;
    std::uint64_t m_publication = 0;
    std::map<std::uint32_t, Universe> m_universes;
};
