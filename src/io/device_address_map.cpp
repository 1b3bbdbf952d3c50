/*
 * Collects bus devices into entries by start address and marks the channels they take. addDevice
 * and addFixture build an entry and pass it to addEntry, which feeds the agreement trackers and
 * then merges or appends. isUniform reads those trackers, and stackedAt checks it before sending
 * copies through addEntry again. readdressed fills entries and channels directly.
 */
#include "io/device_address_map.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

#include <algorithm>

void DeviceAddressMap::addDevice(std::uint32_t start, std::uint32_t footprint, std::uint64_t patchPoint,
                                 std::uint32_t model, const Identity& identity, DeviceHandle device, bool attach)
{
    Entry entry;
    entry.start = start;
    entry.footprint = footprint;
    entry.patchPoint = patchPoint;
    entry.model = model;
    if (attach)
        entry.devices.push_back(device);
    // Together with attach this means either list can be shorter than the other, so devices and
    // identities cannot be matched by index.
    if (!std::holds_alternative<std::monostate>(identity))
        entry.identities.push_back(identity);
    addEntry(entry);
}

bool DeviceAddressMap::addFixture(std::uint32_t fixtureId, std::uint32_t start, DeviceHandle device)
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->getModelId())
                               : Archive::ConstObjectPtr<FixtureModel>();
    // A missing fixture leaves model null too, so one test covers both.
    if (!model)
        return false;
    Entry entry;
    entry.start = start;
    entry.model = static_cast<std::uint32_t>(model->getObjectId());
    const FixtureModel::PatchMap& patchMap = model->getPatchMap();
    entry.patchPoint = patchMap.size() == 1 ? patchMap.front().first : NoSinglePatchPoint;
    entry.footprint = model->getChannelCount(entry.patchPoint, true);
    entry.devices.push_back(device);
    entry.fixture = fixtureId;
    entry.identities.push_back(Identity(FixtureIdentity));
    addEntry(entry);
    return true;
}

void DeviceAddressMap::addEntry(const Entry& entry)
{
    // The trackers see the entry before any merge, so a joining device with another patch point,
    // which the merge does not compare, still makes isUniform false.
    m_model.add(entry.model);
    m_patchPoint.add(entry.patchPoint);
    m_footprint.add(entry.footprint);
    if (entry.fixture != Unpatched)
        m_fixture.add(entry.fixture);

    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&entry](const Entry& existing) { return existing.start == entry.start; });
    if (same != m_entries.end() && same->footprint == entry.footprint && same->model == entry.model) {
        same->devices.insert(same->devices.end(), entry.devices.begin(), entry.devices.end());
        same->identities.insert(same->identities.end(), entry.identities.begin(), entry.identities.end());
        // Channels are not marked again: two alike devices at start 10 share one entry, and a
        // second addFootprint would show them as a clash.
        return;
    }
    m_entries.push_back(entry);
    m_channels.addFootprint(entry.start, entry.footprint);
}

// Counts entries, not devices: three alike devices merged at one address count once.
std::size_t DeviceAddressMap::countUnpatched() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const Entry& entry) { return entry.fixture == Unpatched; }));
}

bool DeviceAddressMap::isSingleUnpatched() const
{
    return m_entries.size() == 1 && m_entries.front().fixture == Unpatched;
}

// An empty map is not uniform, since its trackers have seen nothing. Fixtures may be absent, so
// only a difference between them counts.
bool DeviceAddressMap::isUniform() const
{
    return m_model.allEqual() && m_patchPoint.allEqual() && m_footprint.allEqual() && !m_fixture.differs();
}

DeviceAddressMap DeviceAddressMap::stackedAt(const DeviceAddressMap& other, std::uint32_t start)
{
    DeviceAddressMap result;
    if (!other.isUniform())
        return result;
    // The copies agree in model and footprint, so they merge at the one start: entries at 0, 10
    // and 20 become a single entry whose channels are marked once.
    for (Entry entry : other.m_entries) {
        entry.start = start;
        if (other.m_fixture.allEqual())
            entry.fixture = other.m_fixture.value();
        result.addEntry(entry);
    }
    return result;
}

DeviceAddressMap DeviceAddressMap::readdressed(const DeviceAddressMap& other, const std::vector<std::uint32_t>& starts)
{
    DeviceAddressMap result;
    if (starts.size() != other.m_entries.size())
        return result;
    result.m_entries = other.m_entries;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        result.m_entries[i].start = starts[i];
        result.m_channels.addFootprint(starts[i], result.m_entries[i].footprint);
    }
    return result;
}
