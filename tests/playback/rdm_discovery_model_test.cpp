/*
 * Checks how a list of RDM devices is sorted, marked and given new DMX start channels. A test
 * hands device infos to the model with setDeviceInfos(), then passes patch records to
 * checkForClashes(), which works out the free ranges and the conflicts. The calls that propose new
 * addresses build on those ranges, so the tests keep that order. A proposal is held apart from the
 * device's current start, and newStarts() reads the proposals back by device number.
 */
#include "model/output/rdm_device_info.h"
#include "output/rdm_discovery_model.h"

#include <gtest/gtest.h>

#include <map>

namespace RdmDiscoveryModelTestFile {

using Device = Rdm::DiscoveryModel::DiscoveredDevice;

// The address counts from 1, while the model's start counts from 0: address 11 comes out as start
// 10. Two infos at the same address that differ in their number alone are taken as identical
// devices.
Rdm::DeviceInfo info(std::uint32_t number, std::uint16_t address, std::uint16_t footprint, std::uint16_t model = 1,
                     std::uint16_t manufacturer = 0x7ff0)
{
    Rdm::DeviceInfo device;
    device.device = Rdm::DeviceId(manufacturer, 0, number);
    device.deviceModel = model;
    device.personality = 1;
    device.footprint = footprint;
    device.startAddress = address;
    return device;
}

// The start counts from 0, unlike the address in info(): patch(41, 98, 4) takes channels 98 to 101
// and so meets the device at address 100, which starts at 99.
PatchRecord patch(std::uint32_t element, std::uint16_t start, std::uint16_t count, std::uint32_t patchPoint = 0)
{
    PatchRecord record;
    record.objectId = element;
    record.value = patchPoint;
    record.startChannel = start;
    record.channelCount = count;
    return record;
}

// New start by device number.
std::map<std::uint32_t, std::uint32_t> newStarts(const Rdm::DiscoveryModel& model)
{
    std::map<std::uint32_t, std::uint32_t> result;
    for (const auto& device : model.getDevices())
        result[device->deviceId.device()] = device->newStart;
    return result;
}

TEST(RdmDiscoveryModel, ListsAndMarksDevices)
{
    Rdm::DiscoveryModel model;
    model.setDeviceInfos({info(1, 1, 0),      // footprint 0: not listed
                          info(2, 11, 4),     // identical to 3
                          info(3, 11, 4),
                          info(4, 13, 2, 9),  // meets 2 and 3
                          info(5, 100, 8),
                          info(6, 0xFFFF, 8), // no address
                          info(7, 510, 8)});  // beyond channel 512
    struct Expected
    {
        std::uint32_t number, start;
        std::uint8_t flags;
    };
    // Sorted by start, with the device without an address last. Devices 2 and 3 cover 10 to 13 and
    // device 4 covers 12 and 13, so the three overlap. Device 7 would run from 509 to 516, yet
    // bears no flag before the patch has been checked.
    const Expected expected[] = {{2, 10, Device::Duplicate | Device::Overlap},
                                 {3, 10, Device::Duplicate | Device::Overlap},
                                 {4, 12, Device::Overlap},
                                 {5, 99, 0},
                                 {7, 509, 0},
                                 {6, 0xFFFF, 0}};
    ASSERT_EQ(model.getDevices().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Device& device = *model.getDevices()[i];
        EXPECT_EQ(device.deviceId.device(), expected[i].number) << i;
        EXPECT_EQ(device.start, expected[i].start) << i;
        EXPECT_EQ(device.flags, expected[i].flags) << i;
        EXPECT_EQ(device.newStart, device.start);
    }

    // The patch holds 98-101 (meets device 5) and 200-209 of a fixture.
    model.checkForClashes({patch(40, 200, 10), patch(41, 98, 4)}, true);
    // The patched channels leave 0-97, 102-199 and 210-511, the last being 512 - 210 = 302 long.
    // The devices' own channels do not shrink the ranges.
    EXPECT_EQ(model.getFreeRanges(), (std::vector<Rdm::DiscoveryModel::FreeRange>{{0, 98, 0}, {102, 98, 102}, {210, 302, 210}}));
    std::map<std::uint32_t, bool> conflicts;
    for (const auto& device : model.getDevices())
        conflicts[device->deviceId.device()] = device->has(Device::Conflict);
    EXPECT_EQ(conflicts, (std::map<std::uint32_t, bool>{{2, false}, {3, false}, {4, false}, {5, true}, {6, true}, {7, true}}));
    EXPECT_TRUE(model.hasClashes());
    EXPECT_TRUE(model.hasPerfectClashes());
    EXPECT_TRUE(model.needsReaddressing(true));

    // Not respecting the patch: the records come back, the universe is free.
    const auto records = model.checkForClashes({patch(40, 200, 10), patch(40, 200, 10)}, false);
    // The same record passed twice comes back once.
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(model.getFreeRanges(), (std::vector<Rdm::DiscoveryModel::FreeRange>{{0, 512, 0}}));
}

TEST(RdmDiscoveryModel, AnExactlyPatchedDeviceIsSkipped)
{
    Rdm::DiscoveryModel model;
    // The callback gives device 2 the number 7 and device 3 none (-1). Device 2 is found patched
    // where the 7, the footprint of 4 and the start 20 agree with the record and the
    // PatchedFixture returned below.
    model.setDeviceInfos({info(2, 21, 4), info(3, 31, 4)}, [](const Rdm::DeviceId& id) { return id.device() == 2 ? 7 : -1; });
    for (std::size_t i = 0; i < 2; ++i)
        model.device(i)->patchPoint = 0;
    model.checkForClashes({patch(70, 20, 4)}, true, [](const PatchRecord&) {
        return std::optional<Rdm::DiscoveryModel::PatchedFixture>({7, 4});
    });
    EXPECT_EQ(model.getDevices()[0]->flags, Device::AlreadyPatched | Device::Skipped);
    EXPECT_EQ(model.getDevices()[1]->flags, 0);
    EXPECT_FALSE(model.hasClashes());
    EXPECT_TRUE(model.devicesToPatch().empty()); // no fixture model matched yet
    model.device(1)->fixtureModelKey = FixtureModelKey(1, 2, 3);
    ASSERT_EQ(model.devicesToPatch().size(), 1u);
}

TEST(RdmDiscoveryModel, AutoAddressFillsTheTightestRangeFirst)
{
    Rdm::DiscoveryModel model;
    model.setDeviceInfos({info(1, 1, 100), info(2, 2, 100), info(3, 3, 100), info(4, 4, 100), info(6, 6, 12, 2)});
    model.checkForClashes({patch(40, 300, 12)}, true); // free: {0, 300} and {312, 200}
    ASSERT_TRUE(model.findBestFitForDevices(false));
    // Largest footprint first: three of 100 fill 0-299 exactly, the fourth goes to 312; the 12 after it.
    EXPECT_EQ(newStarts(model), (std::map<std::uint32_t, std::uint32_t>{{1, 0}, {2, 100}, {3, 200}, {4, 312}, {6, 412}}));
    EXPECT_EQ(model.devicesToReaddress().size(), 4u); // device 1 stays at 0
    model.resetNewDeviceAddresses();
    EXPECT_TRUE(model.devicesToReaddress().empty());
}

TEST(RdmDiscoveryModel, KeepTogetherGivesIdenticalDevicesOneStart)
{
    Rdm::DiscoveryModel model;
    model.setDeviceInfos({info(1, 11, 4), info(2, 11, 4), info(3, 101, 20, 2)});
    model.checkForClashes({}, true);
    EXPECT_FALSE(model.needsReaddressing(true));
    EXPECT_TRUE(model.needsReaddressing(false));
    ASSERT_TRUE(model.findBestFitForDevices(true));
    // The 20 channels of device 3 are placed first, at 0-19. Devices 1 and 2 then share start 20
    // when kept together; otherwise they take 20-23 and 24-27.
    EXPECT_EQ(newStarts(model), (std::map<std::uint32_t, std::uint32_t>{{1, 20}, {2, 20}, {3, 0}}));
    ASSERT_TRUE(model.findBestFitForDevices(false));
    EXPECT_EQ(newStarts(model), (std::map<std::uint32_t, std::uint32_t>{{1, 20}, {2, 24}, {3, 0}}));
}

TEST(RdmDiscoveryModel, OutOfSpaceFailsWithoutOverlappingProposals)
{
    Rdm::DiscoveryModel model;
    model.setDeviceInfos({info(1, 1, 300), info(2, 2, 300)});
    model.checkForClashes({patch(40, 400, 1)}, true); // free: {0, 400} and {401, 111}
    EXPECT_FALSE(model.findBestFitForDevices(false));
    // The first fits, the second gets no proposal rather than the first one's start.
    EXPECT_EQ(newStarts(model), (std::map<std::uint32_t, std::uint32_t>{{1, 0}, {2, 1}}));

    // The first group of the largest footprint fits nowhere: nothing changes.
    model.setDeviceInfos({info(1, 5, 450), info(2, 2, 10)});
    model.checkForClashes({patch(40, 400, 1)}, true);
    EXPECT_FALSE(model.findBestFitForDevices(false));
    // 450 channels exceed both ranges, 400 and 111. Device 2 would fit with its 10 channels but is
    // not moved either.
    EXPECT_EQ(newStarts(model), (std::map<std::uint32_t, std::uint32_t>{{1, 4}, {2, 1}}));
}

} // namespace RdmDiscoveryModelTestFile
