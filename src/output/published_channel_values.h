#pragma once

// The channel values of every universe as the engine thread last resolved
// them, for readers on other threads (an IO-module script reading a
// channel): the tick rewrites the live values the channel records point
// at, so such a reader reads this copy, which the engine publishes once a
// pass. Publications come one at a time (the engine's passes, or its
// activation before its loop starts); only they change which universes
// there are, under a lock the readers take too. A pass that only rewrites
// the values of the universes published last time takes no lock at all, so
// a reader that never rests cannot make the engine wait for it.

#include "output/output_channel.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class PublishedChannelValues
{
public:
    // One publication (the engine's, one at a time): the universes stored while it lives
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
    };

    // Any thread: false when the universe has no channel of that index.
    bool get(std::uint32_t universeId, std::uint32_t channel, std::uint8_t& value) const;

private:
    struct Universe
    {
        std::uint64_t publication = 0; // the publisher's alone
        std::size_t size = 0;
        // Each channel on its own: a reader takes one channel, never a whole universe.
        std::unique_ptr<std::atomic<std::uint8_t>[]> values;
    };

    // Guards the universes' entries and sizes: written under it by the
    // publisher only, which therefore reads them without it.
    mutable std::mutex m_mutex;
    std::uint64_t m_publication = 0; // the publisher's alone
    std::map<std::uint32_t, Universe> m_universes;
};
