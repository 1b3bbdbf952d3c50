#pragma once

// The RDM devices discovered on one universe, as the discovery helper lists
// them: which ones share channels with each other or with the universe's
// patch, the universe's free channel ranges, and new start addresses that
// place every device without sharing channels (auto-address). Sending the
// addresses and patching fixtures are the helper's business. GUI thread only.

#include "model/core/fixture_model_key.h"
#include "model/output/patch_record.h"
#include "model/output/rdm_device_id.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Rdm {

struct DeviceInfo;

class DiscoveryModel
{
public:
    static constexpr std::uint32_t NoStart = 0xFFFF;
    static constexpr std::uint64_t NoPatchPoint = 256;
    static constexpr std::uint32_t UniverseChannels = 512;

    struct DiscoveredDevice
    {
        enum Flag : std::uint8_t {
            Overlap = 0x01,
            Duplicate = 0x02,
            Conflict = 0x04,
            AlreadyPatched = 0x08,
            Skipped = 0x10,
        };

        DeviceId deviceId;
        std::uint16_t manufacturer = 0;
        std::uint16_t deviceModel = 0;
        std::uint8_t personality = 0;
        FixtureModelKey fixtureModelKey; // filled by the helper
        std::uint32_t footprint = 0;
        std::uint32_t start = NoStart; // 0-based
        std::uint64_t patchPoint = NoPatchPoint; // filled by the helper
        std::int32_t fixtureId = -1;
        std::uint32_t newStart = NoStart;
        std::uint8_t flags = 0;

        bool has(Flag flag) const { return (flags & flag) != 0; }
        // Same manufacturer, model, personality, footprint, start and fixture.
        bool isIdenticalTo(const DiscoveredDevice& other) const;
    };

    struct FreeRange
    {
        std::int32_t start = 0;
        std::int32_t length = 0;
        std::int32_t nextFree = 0;

        bool operator==(const FreeRange&) const = default;
    };

    // What the helper knows of a patch record of the universe: the fixture it
    // belongs to and the channel count of that fixture's model at the
    // record's patch point; none for a record of no fixture.
    struct PatchedFixture
    {
        std::int32_t fixtureId = -1;
        std::uint32_t modelChannelCount = 0;
    };
    using PatchLookup = std::function<std::optional<PatchedFixture>(const PatchRecord&)>;
    // The fixture a device belongs to, -1 for none.
    using FixtureLookup = std::function<std::int32_t(const DeviceId&)>;

    // Replaces every entry: a device reporting footprint 0 is left out.
    void setDeviceInfos(const std::vector<DeviceInfo>& devices, const FixtureLookup& fixtures = {});

    // Checks the entries against the universe's patch and rebuilds the free
    // ranges. Without respecting it, the records come back (each once) for
    // the helper to unpatch, and the whole universe is free.
    std::set<PatchRecord> checkForClashes(const std::vector<PatchRecord>& records, bool respectExisting,
                                          const PatchLookup& lookup = {});

    // Proposes new starts; false when not a single device could be placed
    // (nothing changed) or when some could not (those keep no proposal).
    bool findBestFitForDevices(bool keepTogether);
    void resetNewDeviceAddresses();

    bool hasClashes() const;
    bool hasPerfectClashes() const;
    bool needsReaddressing(bool keepTogether) const;

    const std::vector<std::unique_ptr<DiscoveredDevice>>& getDevices() const { return m_devices; }
    std::vector<const DiscoveredDevice*> devicesToReaddress() const;
    std::vector<const DiscoveredDevice*> devicesToPatch() const;
    // For the helper to fill fixture model keys and patch points.
    DiscoveredDevice* device(std::size_t index) { return index < m_devices.size() ? m_devices[index].get() : nullptr; }
    const std::vector<FreeRange>& getFreeRanges() const { return m_freeRanges; }

private:
    std::vector<std::unique_ptr<DiscoveredDevice>> m_devices;
    std::vector<FreeRange> m_freeRanges;
};

} // namespace Rdm
