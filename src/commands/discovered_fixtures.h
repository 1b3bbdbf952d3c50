#pragma once

// What a device discovery on one DMX universe (RDM) or DALI line found, as
// the discovery helpers hand it to the command that commits it: per device
// its fixture model, its start channel and mode, its RDM UIDs and the
// project fixture it was matched to; and the channels the devices occupy,
// with the clashes among them. The RDM discovery's patch plan converts to it.

#include "io/channel_usage_map.h"
#include "model/core/fixture_model_key.h"

#include <cstdint>
#include <vector>

struct DiscoveredFixture
{
    // 0-based start channel on the universe.
    std::uint32_t start = 0;
    // The patch point (personality) of the device's model.
    std::uint64_t mode = 0;
    FixtureModelKey modelKey;
    std::vector<std::uint64_t> rdmUids;
    // The project fixture the device is, -1 for none.
    std::int32_t matchedFixture = -1;
    // A DALI ballast's 24-bit random address; above 24 bits for none.
    std::uint32_t ballastRandom = 0xFFFFFFFFu;
};

struct DiscoveryResult
{
    std::vector<DiscoveredFixture> devices;
    ChannelUsageMap channels;
    // A DALI discovery: the commit keeps which ballast (random address) each
    // patched fixture now has with the universe.
    bool recordsBallasts = false;
};

class RdmPatchPlan;

// A device moved onto a fixture that already carries its UID keeps that
// fixture, its model and the model's first patch point (a fixture that is
// gone is left out); a new fixture's device keeps its model, mode and UID.
// The channel map is the plan's. Reads the committed project.
DiscoveryResult discoveryFromRdmPlan(const RdmPatchPlan& plan);
