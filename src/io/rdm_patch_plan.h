#pragma once

// What patching the discovered RDM devices of a universe would do: fixtures
// already carrying a device's UID moved to the device's start address, and new
// fixtures of a type in one mode created at a device's address carrying its
// UID. The plan keeps its own channel map of every entry's footprint so the
// patching tools can show what would overlap. Channels are zero-based.

#include "io/channel_usage_map.h"
#include "model/core/fixture_model_key.h"

#include <cstdint>
#include <vector>

class RdmPatchPlan
{
public:
    struct Entry
    {
        enum Kind : std::uint8_t {
            Readdress = 0,
            NewFixture = 1,
        };
        Kind kind = Readdress;
        // The fixture moved (Readdress); -1 for a new fixture.
        std::int32_t fixtureId = -1;
        std::uint32_t start = 0;
        std::uint32_t channelCount = 0;
        // The patch point of a new fixture's model.
        std::uint64_t mode = 0;
        FixtureModelKey modelKey;
        std::uint64_t uid = 0;
        std::uint32_t count = 1;
        bool operator==(const Entry&) const = default;
    };

    void addReaddress(std::int32_t fixtureId, std::uint32_t start, std::uint32_t channelCount);
    void addNewFixture(std::uint32_t start, std::uint32_t channelCount, std::uint64_t mode,
                       const FixtureModelKey& modelKey, std::uint64_t uid);

    const std::vector<Entry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    const ChannelUsageMap& channels() const { return m_channels; }

private:
    std::vector<Entry> m_entries;
    ChannelUsageMap m_channels;
};
