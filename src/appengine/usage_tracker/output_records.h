#pragma once

// Controllers, universes, timelines and fixture functions. The records exist
// from the first activation; their indexes are filled by the output and
// timeline parts of the tracker.

#include "appengine/usage_tracker/row_link_index.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/user_number_index.h"
#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/users_map.h"

#include <QString>

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

namespace UsageRecords {

class ControllerUsage : public UsageRecord<ControllerUsage, 1>
{
public:
    struct PatchUsage
    {
        std::uint32_t channels = 0;
        std::uint8_t dirty = 1;
        bool operator==(const PatchUsage&) const = default;
    };

    bool operator==(const ControllerUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    // Controller -> the numbers of its eDMX pass-through buses (array 57).
    ScopedNumberPools busNumbersByController;
    UserNumberIndex controllerNumbers;
    // (device-type family, type, unit serial) -> (controller, replication).
    std::map<std::tuple<std::uint8_t, std::uint32_t, QString>, std::pair<std::uint32_t, std::uint32_t>>
        replicationControllers;
    std::map<std::uint32_t, PatchUsage> patchUsage;
    std::map<std::uint32_t, IdSet> controllersByKey;
    std::map<std::uint32_t, std::uint32_t> controllerOfLayout;
    IdBits usedProxySlots{40};
    UserNumberIndex proxySlots;
};

// A universe address: kind, number, second word (the port of kinds 8, 128, 256).
struct UniverseAddressKey
{
    std::uint16_t kind = 0;
    std::uint32_t number = 0;
    std::uint32_t port = 0;
    bool operator==(const UniverseAddressKey&) const = default;
};

class UniverseUsage : public UsageRecord<UniverseUsage, 25>
{
public:
    // Owner, then kind, then the body as the kind prescribes.
    struct AddressLess
    {
        bool operator()(const std::pair<std::uint32_t, UniverseAddressKey>& a,
                        const std::pair<std::uint32_t, UniverseAddressKey>& b) const;
    };

    bool operator==(const UniverseUsage&) const = default;

    std::map<std::uint32_t, IdSet> universesByOwner;
    std::map<std::pair<std::uint32_t, UniverseAddressKey>, std::uint32_t, AddressLess> universeOfAddress;
    std::map<std::uint32_t, std::uint32_t> universeOfTaggedId;
    std::map<std::uint32_t, std::map<std::uint16_t, IdBits>> universeNumbersByOwner;
    std::map<std::uint32_t, std::uint32_t> universeOfNode64;
    std::map<std::uint32_t, std::uint32_t> universeOfNumber512;
    std::map<std::uint32_t, IdSet> universesOfNode128;
    std::map<std::uint32_t, IdSet> universesOfNode256;
    std::map<std::uint32_t, std::uint32_t> universeOfOwner32;
};

class TimelineUsage : public UsageRecord<TimelineUsage, 22>
{
public:
    // Timeline -> element indexes.
    using Elements = std::map<std::uint32_t, IdSet>;

    bool operator==(const TimelineUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    // Row keys as unsigned 64-bit numbers, the kind byte least significant.
    RowLinkIndex elementsByRowKey;
    std::map<std::uint32_t, Elements> elementsByRowLink;
    std::map<std::uint32_t, Elements> elementsByCustomPreset;
    std::map<std::uint32_t, Elements> elementsByDaliScene;
    std::map<std::uint32_t, Elements> elementsByDmxRecording;
    std::map<std::uint32_t, Elements> elementsByFont;
    std::map<std::uint32_t, Elements> elementsByMediaClip;
    std::map<std::uint32_t, Elements> elementsByStaticScene;
    std::map<std::uint32_t, std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>> mediaClipTargets;
    std::map<std::uint32_t, std::map<std::uint16_t, std::uint32_t>> kind5KeyCounts;
    UsersMap users;
    std::map<std::uint32_t, std::uint32_t> sceneOfTimeline;
    std::map<std::uint8_t, IdBits> timelinesByTimeSource;
};

class FunctionUsage : public UsageRecord<FunctionUsage, 8>
{
public:
    bool operator==(const FunctionUsage&) const = default;

    // Bit n set: function id n is free. 64 clear bits in a new record.
    IdBits freeFunctionIds{64};
    std::map<std::uint32_t, std::uint32_t> functionOfLibraryIndex;
};

} // namespace UsageRecords
