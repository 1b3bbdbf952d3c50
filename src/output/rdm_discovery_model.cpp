/*
 * Finds which discovered devices share channels with each other or with the patch, and proposes
 * starts that avoid it. setDeviceInfos builds and sorts the entries and flags devices that meet
 * each other; checkForClashes then flags those that hit patched channels and records the free
 * ranges; findBestFitForDevices fills those ranges and writes newStart, so it needs both steps
 * first. A newStart equal to start means that no change is proposed. The queries at the end only
 * read the flags and starts.
 */
#include "output/rdm_discovery_model.h"

#include "model/output/rdm_device_info.h"
#include "pellin_core/log_message.h"

#include <algorithm>
#include <bitset>
#include <tuple>

namespace Rdm {

namespace {

using Device = DiscoveryModel::DiscoveredDevice;

// Ranges in 64 bits: footprints and starts come from devices and may be anything.
std::uint64_t endOf(const Device& device)
{
    return std::uint64_t(device.start) + device.footprint;
}

auto sortKey(const Device& device)
{
    // The start comes first because the overlap sweep needs it; the type fields bring devices of
    // one kind at one start next to each other, where the grouping looks for them.
    return std::make_tuple(device.start, device.manufacturer, device.deviceModel, device.personality);
}

auto groupKey(const Device& device)
{
    return std::make_tuple(device.manufacturer, device.deviceModel, device.personality, device.footprint);
}

// Devices that are placed as one and given the same start. The first stands for the whole group,
// so a group is never created empty.
struct Group
{
    std::vector<Device*> devices;
    bool placed = false;

    const Device& first() const { return *devices.front(); }
};

} // namespace

bool DiscoveryModel::DiscoveredDevice::isIdenticalTo(const DiscoveredDevice& other) const
{
    return groupKey(*this) == groupKey(other) && start == other.start && fixtureId == other.fixtureId;
}

void DiscoveryModel::setDeviceInfos(const std::vector<DeviceInfo>& devices, const FixtureLookup& fixtures)
{
    m_devices.clear();
    for (const DeviceInfo& info : devices) {
        // A device without channels can neither clash nor be placed, and placing divides by the
        // footprint.
        if (info.footprint == 0)
            continue;
        auto device = std::make_unique<Device>();
        device->deviceId = info.device;
        device->manufacturer = info.device.manufacturer();
        device->deviceModel = info.deviceModel;
        device->personality = info.personality;
        device->footprint = info.footprint;
        // Address 0 is no DMX address either.
        device->start = info.startAddress == DeviceInfo::NoStartAddress || info.startAddress == 0
                            ? NoStart
                            : std::uint32_t(info.startAddress) - 1;
        // Without a lookup no device belongs to a fixture, so the fixture cannot tell two devices
        // apart in isIdenticalTo.
        device->fixtureId = fixtures ? fixtures(info.device) : -1;
        device->newStart = device->start;
        m_devices.push_back(std::move(device));
    }
    // The sweep below relies on ascending starts. Devices without an address sort last, since
    // NoStart is greater than any DMX start.
    std::stable_sort(m_devices.begin(), m_devices.end(),
                     [](const auto& a, const auto& b) { return sortKey(*a) < sortKey(*b); });

    // Sorted by start, an earlier device meets a later one when its range reaches past the later start.
    std::vector<Device*> reaching;
    for (const auto& current : m_devices) {
        // Ends are exclusive: a device at 0 with footprint 10 ends at 10 and does not meet one
        // starting at 10. Devices at NoStart share that start and so meet each other as well.
        std::erase_if(reaching, [&](const Device* earlier) { return endOf(*earlier) <= current->start; });
        for (Device* earlier : reaching) {
            // Both sides of a pair are flagged, and a device can collect both flags: Duplicate
            // from an identical neighbour and Overlap from a different one.
            const Device::Flag flag = earlier->isIdenticalTo(*current) ? Device::Duplicate : Device::Overlap;
            earlier->flags |= flag;
            current->flags |= flag;
        }
        reaching.push_back(current.get());
    }
}

std::set<PatchRecord> DiscoveryModel::checkForClashes(const std::vector<PatchRecord>& records, bool respectExisting,
                                                      const PatchLookup& lookup)
{
    std::set<PatchRecord> unrespected;
    std::bitset<UniverseChannels> used;
    std::vector<FreeRange> ranges;
    struct Match
    {
        std::int32_t fixtureId;
        std::uint64_t patchPoint;
        std::uint32_t start;
        std::uint32_t count;
        bool operator==(const Match&) const = default;
    };
    std::vector<Match> matches;

    std::uint32_t next = 0;
    auto gapTo = [&](std::uint32_t start) {
        // Adds the free stretch between the end of the channels covered so far and the given
        // start; records that touch or overlap leave none. Records on channels 0-9 and 20-29 give
        // ranges at 10 with length 10 and, from the closing call, at 30 with length 482.
        if (start > next)
            ranges.push_back({std::int32_t(next), std::int32_t(start - next), std::int32_t(next)});
    };
    if (respectExisting) {
        // Gaps are found in channel order, whatever order the universe keeps its records in.
        std::vector<PatchRecord> ordered(records);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const PatchRecord& a, const PatchRecord& b) { return a.startChannel < b.startChannel; });
        for (const PatchRecord& record : ordered) {
            // Start and end are clamped to the universe, so that a record reaching past it cannot
            // set a bit outside the set.
            const std::uint32_t start = std::min<std::uint32_t>(record.startChannel, UniverseChannels);
            const std::uint32_t end = std::min<std::uint32_t>(start + record.channelCount, UniverseChannels);
            gapTo(start);
            for (std::uint32_t c = start; c < end; ++c)
                used.set(c);
            // The maximum matters for nested records: after one on channels 0-99, another on 10-19
            // must not pull the covered end back to 20.
            next = std::max(next, end);
            if (lookup)
                if (const std::optional<PatchedFixture> fixture = lookup(record))
                    matches.push_back({fixture->fixtureId, record.value, record.startChannel, fixture->modelChannelCount});
        }
    } else {
        // No channel is marked as used here, so the call after this branch yields one range of all
        // 512 channels, and only devices reaching past the universe conflict.
        unrespected.insert(records.begin(), records.end());
    }
    gapTo(UniverseChannels);

    for (const auto& device : m_devices) {
        // A device counts as patched only when fixture, patch point, start and footprint all agree
        // with one record. Its patch point must therefore be filled in before this call;
        // setDeviceInfos leaves it at NoPatchPoint.
        if (respectExisting
            && std::find(matches.begin(), matches.end(),
                         Match{device->fixtureId, device->patchPoint, device->start, device->footprint})
                   != matches.end()) {
            device->flags |= Device::AlreadyPatched | Device::Skipped;
            continue;
        }
        // A range past the universe is a conflict by itself: start 505 with footprint 10 ends at
        // 515. This also keeps the loop from testing a bit beyond 511, and it catches devices
        // without a start.
        bool conflict = endOf(*device) > UniverseChannels;
        for (std::uint64_t c = device->start; !conflict && c < endOf(*device); ++c)
            conflict = used.test(static_cast<std::size_t>(c));
        // The flag is set or cleared anew, so the check can be repeated with other records.
        if (conflict)
            device->flags |= Device::Conflict;
        else
            device->flags &= static_cast<std::uint8_t>(~Device::Conflict);
    }
    m_freeRanges = std::move(ranges);
    return unrespected;
}

bool DiscoveryModel::findBestFitForDevices(bool keepTogether)
{
    // Rewinds what an earlier run used up, so that each run starts from the full ranges.
    for (FreeRange& range : m_freeRanges)
        range.nextFree = range.start;

    std::vector<Group> groups;
    for (const auto& device : m_devices) {
        if (device->has(Device::Skipped))
            continue;
        // Looking at the last group is enough because the device list is sorted by start and type.
        // Without keepTogether each device becomes a group of its own.
        if (keepTogether && !groups.empty() && groupKey(groups.back().first()) == groupKey(*device)
            && groups.back().first().start == device->start)
            groups.back().devices.push_back(device.get());
        else
            groups.push_back({{device.get()}});
    }
    // Large footprints go first, while the ranges are least broken up. The sort is stable, so
    // groups equal in footprint and type stay in order of their current start.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        const Device& x = a.first();
        const Device& y = b.first();
        if (x.footprint != y.footprint)
            return x.footprint > y.footprint;
        return std::make_tuple(x.manufacturer, x.deviceModel, x.personality)
               < std::make_tuple(y.manufacturer, y.deviceModel, y.personality);
    });

    // Proposals are made on the side and applied only once the outcome is known.
    std::vector<std::uint32_t> proposed(groups.size(), NoStart);
    bool anyPlaced = false;
    std::size_t index = 0;
    while (index < groups.size()) {
        const std::uint32_t footprint = groups[index].first().footprint;
        if (footprint == 0) {
            logMessage(LogCategory::System, LogLevel::Extended,
                       "Fixtures with a footprint of 0 found during auto-address, skipping them\n");
            break;
        }
        // Takes the run of groups with equal footprint, which the sort has put side by side; they
        // are interchangeable when filling a range.
        std::size_t end = index;
        while (end < groups.size() && groups[end].first().footprint == footprint)
            ++end;
        while (index < end) {
            const std::int64_t remaining = std::int64_t(end - index);
            const std::int64_t h = footprint;
            FreeRange* best = nullptr;
            std::int64_t bestLeftover = 0;
            // Picks the range that some number of groups fills with the least left over, the lower
            // start winning a tie. For three groups of 10 and ranges of 12 at 0 and 45 at 100, one
            // group in the first leaves 2, against 15 for all three in the second. So one goes to
            // 0, and the next round puts the other two at 100 and 110.
            for (std::int64_t k = remaining; k >= 1; --k)
                for (FreeRange& range : m_freeRanges) {
                    const std::int64_t room =
                        std::max<std::int64_t>(std::int64_t(range.start) + range.length - range.nextFree, 0);
                    const std::int64_t leftover = room - h * k;
                    if (leftover < 0)
                        continue;
                    if (!best || leftover < bestLeftover || (leftover == bestLeftover && range.start < best->start)) {
                        best = &range;
                        bestLeftover = leftover;
                    }
                }
            if (!best) {
                if (!anyPlaced)
                    return false; // nothing changed
                // Out of space: the devices left get no proposal rather than one
                // that overlaps the last placed group.
                logMessage(LogCategory::System, LogLevel::Extended, "Auto-address out of space, can't fit:\n");
                for (std::size_t g = 0; g < groups.size(); ++g)
                    if (g >= index || proposed[g] == NoStart)
                        for (const Device* device : groups[g].devices)
                            logMessage(LogCategory::System, LogLevel::Extended, "\t%s\n",
                                       qPrintable(device->deviceId.toString()));
                // The groups before index have been placed and get their proposals; the rest go
                // back to their current start. The run ends here, so smaller footprints further
                // down are not tried.
                for (std::size_t g = 0; g < groups.size(); ++g)
                    for (Device* device : groups[g].devices)
                        device->newStart = g < index ? proposed[g] : device->start;
                return false;
            }
            const std::int64_t room = std::max<std::int64_t>(std::int64_t(best->start) + best->length - best->nextFree, 0);
            // At least one group fits, because the chosen range had room for one or more, so each
            // round moves index forward.
            const std::int64_t count = std::min(remaining, room / h);
            for (std::int64_t i = 0; i < count; ++i, ++index) {
                proposed[index] = static_cast<std::uint32_t>(best->nextFree);
                best->nextFree += static_cast<std::int32_t>(h);
                anyPlaced = true;
            }
        }
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (proposed[g] != NoStart)
            for (Device* device : groups[g].devices)
                device->newStart = proposed[g];
    return true;
}

void DiscoveryModel::resetNewDeviceAddresses()
{
    for (const auto& device : m_devices)
        device->newStart = device->start;
}

bool DiscoveryModel::hasClashes() const
{
    // Skipped devices already sit where the patch expects them, so their flags do not count.
    return std::any_of(m_devices.begin(), m_devices.end(), [](const auto& d) {
        return !d->has(Device::Skipped) && (d->flags & (Device::Overlap | Device::Duplicate | Device::Conflict)) != 0;
    });
}

bool DiscoveryModel::hasPerfectClashes() const
{
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [](const auto& d) { return d->has(Device::Duplicate) && !d->has(Device::Skipped); });
}

bool DiscoveryModel::needsReaddressing(bool keepTogether) const
{
    return std::any_of(m_devices.begin(), m_devices.end(), [&](const auto& d) {
        if (d->has(Device::Skipped))
            return false;
        // Identical devices may share a start when they are kept together, so Duplicate alone then
        // calls for no new address.
        return d->has(Device::Overlap) || d->has(Device::Conflict) || (d->has(Device::Duplicate) && !keepTogether);
    });
}

std::vector<const DiscoveryModel::DiscoveredDevice*> DiscoveryModel::devicesToReaddress() const
{
    std::vector<const Device*> result;
    for (const auto& device : m_devices)
        if (device->newStart != device->start)
            result.push_back(device.get());
    return result;
}

std::vector<const DiscoveryModel::DiscoveredDevice*> DiscoveryModel::devicesToPatch() const
{
    std::vector<const Device*> result;
    // Needs the model key and patch point that are filled in from outside; a device lacking either
    // is left out.
    for (const auto& device : m_devices)
        if (!device->has(Device::AlreadyPatched) && device->fixtureModelKey.isModeKey()
            && device->patchPoint != NoPatchPoint)
            result.push_back(device.get());
    return result;
}

} // namespace Rdm
