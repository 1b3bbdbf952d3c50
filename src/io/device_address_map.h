#pragma once

// Devices on a bus by start address: RDM devices on a DMX universe, DALI gear
// on a line, or the fixtures patched there. Shows which addresses they
// occupy, where footprints clash, which are already patched to fixtures, and
// whether they are all alike (model, patch point and footprint) so that one
// action can handle them together. The map does not own the devices; their
// handles are the caller's.

#include "io/agreement_tracker.h"
#include "io/channel_usage_map.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

class DeviceAddressMap
{
public:
    using DeviceHandle = const void*;
    // None, an RDM-style number, or a text (a DALI serial, for instance).
    using Identity = std::variant<std::monostate, std::uint32_t, QString>;

    static constexpr std::uint64_t NoSinglePatchPoint = 256;
    static constexpr std::uint32_t Unpatched = 0xFFFFFFFFu;
    static constexpr std::uint32_t FixtureIdentity = 0xFFFFFFFFu;

    struct Entry {
        // The 0-based start channel (DMX) or the short address (DALI).
        std::uint32_t start = 0;
        std::uint32_t footprint = 0;
        std::uint64_t patchPoint = NoSinglePatchPoint;
        std::uint32_t model = 0xFFFFFFFFu;
        std::vector<DeviceHandle> devices;
        std::uint32_t fixture = Unpatched;
        std::vector<Identity> identities;
    };

    // An unpatched device of that model; the handle is kept only when attach
    // is set, an empty identity is not kept.
    void addDevice(std::uint32_t start, std::uint32_t footprint, std::uint64_t patchPoint, std::uint32_t model,
                   const Identity& identity, DeviceHandle device, bool attach);
    // The fixture as patched at start, read from the current project: its
    // model, the model's one patch point (else 256) and its channel count
    // there. False, and nothing added, when the fixture or its model is gone.
    bool addFixture(std::uint32_t fixtureId, std::uint32_t start, DeviceHandle device);
    // An entry at the start of an existing one with the same footprint and
    // model joins it (its devices and identities appended); any other is a
    // new entry whose channels are marked, clashes included.
    void addEntry(const Entry& entry);

    std::size_t countUnpatched() const;
    bool isSingleUnpatched() const;
    // Model, patch point and footprint all agree, and no two patched
    // entries name different fixtures.
    bool isUniform() const;

    // All of other's devices in one entry at start (with the common fixture
    // when there is one); empty unless other is uniform.
    static DeviceAddressMap stackedAt(const DeviceAddressMap& other, std::uint32_t start);
    // Other's entries, in order and unmerged, moved to the given starts;
    // empty unless there is exactly one start per entry.
    static DeviceAddressMap readdressed(const DeviceAddressMap& other, const std::vector<std::uint32_t>& starts);

    const std::vector<Entry>& entries() const { return m_entries; }
    const ChannelUsageMap& channels() const { return m_channels; }

private:
    std::vector<Entry> m_entries;
    ChannelUsageMap m_channels;
    LxEngine::AgreementTracker<std::uint32_t> m_model;
    LxEngine::AgreementTracker<std::uint64_t> m_patchPoint;
    LxEngine::AgreementTracker<std::uint32_t> m_footprint;
    LxEngine::AgreementTracker<std::uint32_t> m_fixture;
};
