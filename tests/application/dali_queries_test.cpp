// The table of a bus's short addresses, and reading back group membership
// and control-device instances from a simulated bus.

#include "application/dali_controller_fixture.h"

#include <QSignalSpy>

#include <vector>

namespace DaliQueriesTestFile {

using AppTest::DaliControllerFixture;

// Follows four setState() calls: 3 addressed, 7 clashing, 9 free, and 64, which lies just past the
// last short address, 63. The last is ignored without a signal, so there are three changes, and
// two rows because a free address is not listed.
TEST(DaliBallastModel, ListsAddressedAndClashingAddresses)
{
    DaliBallastModel model;
    QSignalSpy changed(&model, &DaliBallastModel::ballastsChanged);
    // With all states unknown there is no free address to offer, and a random address that was
    // never set reads as 255 in each byte.
    EXPECT_EQ(model.firstFreeAddress(), -1);
    EXPECT_EQ(model.randomAddressByte(0, 0), 255);
    model.setState(3, DaliBallastState::Addressed);
    model.setState(7, DaliBallastState::Clash);
    model.setState(9, DaliBallastState::Free);
    model.setState(64, DaliBallastState::Addressed);
    EXPECT_EQ(changed.count(), 3);
    ASSERT_EQ(model.rowCount(), 2);
    // People see addresses counted from 1, so short address 3 shows as "4"; ShortAddressRole gives
    // the number used on the bus, 7 for the row that shows "8".
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("4"));
    EXPECT_FALSE(model.data(model.index(0), DaliBallastModel::ClashRole).toBool());
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("8"));
    EXPECT_TRUE(model.data(model.index(1), DaliBallastModel::ClashRole).toBool());
    EXPECT_EQ(model.data(model.index(1), DaliBallastModel::ShortAddressRole).toUInt(), 7u);
    EXPECT_FALSE(model.data(model.index(1), Qt::ToolTipRole).isValid());
    // Only rows 0 and 1 exist; a row past the end gives -1 instead of an address.
    EXPECT_EQ(model.addressAt(2), -1);
    // Unknown addresses are not free.
    EXPECT_EQ(model.firstFreeAddress(), 9);
    EXPECT_TRUE(model.hasAddressedBallast());
}

// Being in the list is kept apart from the state: setting address 5 to Free leaves it in
// addressedSet() and its row in place. The four calls in the table are the ones that take it out.
TEST(DaliBallastModel, AnAddressLeavesTheListOnlyWhenClearedResetOrMovedAway)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*takeOut)(DaliBallastModel&);
    };
    const Case cases[] = {
        {"clearAddress", [](DaliBallastModel& model) { model.clearAddress(5); }},
        {"clear all", [](DaliBallastModel& model) { model.clearAddress(-1); }},
        {"reset", [](DaliBallastModel& model) { model.reset(); }},
        {"moveBallast", [](DaliBallastModel& model) { model.moveBallast(5, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a model of its own, so one way of removing the address cannot hide
        // that another failed.
        DaliBallastModel model;
        model.setState(5, DaliBallastState::Addressed);
        model.setRandomAddress(5, 0x33, 0x22, 0x11);
        model.setState(5, DaliBallastState::Free);
        EXPECT_TRUE(model.addressedSet().test(5));
        EXPECT_EQ(model.rowCount(), 1);
        c.takeOut(model);
        EXPECT_FALSE(model.addressedSet().test(5));
    }
    DaliBallastModel model;
    model.setState(5, DaliBallastState::Addressed);
    // The bytes are given lowest first: 0x33, 0x22, 0x11 read back as 0x112233.
    model.setRandomAddress(5, 0x33, 0x22, 0x11);
    model.moveBallast(5, 6);
    EXPECT_EQ(model.randomAddress(6), 0x112233u);
    // Moving carries the random address along and leaves the old place free, with its three bytes
    // back at 255.
    EXPECT_EQ(model.randomAddress(5), 0xFFFFFFu);
    EXPECT_EQ(model.state(5), DaliBallastState::Free);
    EXPECT_EQ(model.addressAt(0), 6);
    model.setRandomAddress(7, 1, 2, 3);
    // Address 7 holds only a random address and was never given a state, yet the swap still brings
    // its 0x030201 to address 6.
    model.swapBallasts(6, 7);
    EXPECT_EQ(model.randomAddress(6), 0x030201u);
    model.addGroups(6, 0x5);
    model.reset();
    EXPECT_TRUE(model.groupsRead(6)); // groups stay
    EXPECT_EQ(model.state(6), DaliBallastState::Unknown);
}

class DaliQueries : public DaliControllerFixture
{
protected:
    // The spy is set up before the query so that the signal cannot be lost. The map comes first in
    // the signal and the frame type second. As the count is only an EXPECT, the empty case returns
    // early rather than reading a first call that does not exist.
    DaliGroupMap discoverGroups(Dali::FrameType frameType)
    {
        QSignalSpy groups(controller.get(), &DaliController::groupsDiscovered);
        controller->queryGroups(frameType);
        EXPECT_TRUE(run());
        EXPECT_EQ(groups.count(), 1);
        if (groups.isEmpty())
            return {};
        EXPECT_EQ(groups.first().at(1).value<Dali::FrameType>(), frameType);
        return groups.first().at(0).value<DaliGroupMap>();
    }
    std::vector<std::uint32_t> framesTo(std::uint8_t addressByte) const
    {
        // In a 24-bit frame the address byte is the top one: 0x01FE46 >> 16 is 0x01. Short address
        // n is sent as 2n + 1, so device 0 is asked with 0x01 and device 1 with 0x03.
        std::vector<std::uint32_t> bits;
        for (const Dali::Frame& frame : transport->sent) {
            if (frame.size == Dali::FrameType::Frame24 && (frame.bits >> 16) == addressByte)
                bits.push_back(frame.bits);
        }
        return bits;
    }
};

// Gear 0 is in groups 0, 2, 8 and 10 (0x0505), but its upper byte is lost, which leaves 0 and 2.
// Gear 9 is in 0 and 15 (0x8001). The map therefore has three entries, 0, 2 and 15, each a set of
// short addresses.
TEST_F(DaliQueries, GroupsOfControlGearAreReadAByteAtATime)
{
    addGear({0, 9});
    bus().gear[0].groups = 0x0505;
    bus().gear[1].groups = 0x8001;
    // Gear 0 does not answer QUERY GROUPS 8-15.
    bus().drop = [](const Dali::Frame& frame) { return frame.bits == 0x01C1; };
    goOnline();
    QSignalSpy progress(controller.get(), &DaliController::progress);
    const DaliGroupMap membership = discoverGroups(Dali::FrameType::Frame16);
    ASSERT_EQ(membership.size(), 3u);
    EXPECT_EQ(membership.at(0).to_ullong(), (1ull << 0) | (1ull << 9));
    EXPECT_EQ(membership.at(2).to_ullong(), 1ull << 0);
    EXPECT_EQ(membership.at(15).to_ullong(), 1ull << 9);
    EXPECT_EQ(model().groups(0), 0x05u);
    // One answered half is enough to count as read. Address 1 has no gear and never answered, so
    // it stays unread.
    EXPECT_TRUE(model().groupsRead(0));
    EXPECT_FALSE(model().groupsRead(1));
    // 64 addresses with two queries each make 128 steps; the signal carries the steps done first
    // and the total second.
    EXPECT_EQ(progress.at(progress.count() - 2).at(1).toInt(), 128);
    EXPECT_EQ(progress.last().at(0).toInt(), 128);
}

TEST_F(DaliQueries, AnEmptyBusGivesNoGroupsAfterEveryQueryTimedOut)
{
    bus().drop = [](const Dali::Frame&) { return true; };
    goOnline();
    EXPECT_TRUE(discoverGroups(Dali::FrameType::Frame16).empty());
    // Each of the 128 queries waits 2000 ms once, 256000 in all. A repeated query would raise the
    // sum, so this also pins down that nothing is asked twice. The result signal still comes, with
    // an empty map.
    EXPECT_EQ(timing->elapsedMs, 128 * 2000);
}

TEST_F(DaliQueries, InstancesOfControlDevicesAreReadStepByStep)
{
    FakeDaliBus::Device plain; // no instances
    plain.shortAddress = 0;
    plain.capabilities = 1;
    FakeDaliBus::Device sensor;
    sensor.shortAddress = 1;
    // The values are type, enabled, primary group, scheme, priority and filter. The second
    // instance has a type, scheme and priority out of range, to be turned away one by one below.
    sensor.instances = {FakeDaliBus::Instance{4, true, 5, 2, 3, 0x123456}, FakeDaliBus::Instance{40, false, 31, 9, 9, 7}};
    FakeDaliBus::Device wild;
    wild.shortAddress = 2;
    wild.reportedInstanceCount = 200;
    wild.instances = {FakeDaliBus::Instance{}};
    bus().devices = {plain, sensor, wild};
    // The primary group of the sensor's first instance is not answered.
    bus().silence = [](const Dali::Frame& frame) { return frame.bits == 0x030088; };
    goOnline(Dali::FrameType::Frame24);
    QSignalSpy found(controller.get(), &DaliController::instancesDiscovered);
    QSignalSpy progress(controller.get(), &DaliController::progress);
    controller->queryInstances();
    ASSERT_TRUE(run());
    ASSERT_EQ(found.count(), 1);
    const auto instances = found.first().at(0).value<DaliInstanceMap>();
    // There is an entry for each of the 64 short addresses, with or without a device; address 5
    // has none and reports capabilities 0.
    EXPECT_EQ(instances.size(), 64u);
    // Without instances only the capabilities are asked.
    EXPECT_EQ(framesTo(0x01), (std::vector<std::uint32_t>{0x01FE46}));
    EXPECT_EQ(instances.at(0).getCapabilities(), 1);
    const DaliDeviceInstances& device = instances.at(1);
    EXPECT_EQ(device.getInstanceCount(), 2);
    // An instance is looked up with its number in the high byte: 0x0000 is the first and 0x0100
    // the second.
    const auto& first = device.instance(0x0000);
    EXPECT_EQ(first.instanceType, 4);
    EXPECT_TRUE(first.instanceEnabled);
    EXPECT_EQ(first.primaryGroup, 255); // unanswered: none, not the reason byte
    EXPECT_EQ(first.eventScheme, 2);
    EXPECT_EQ(first.eventPriority, 3);
    EXPECT_EQ(first.eventFilter, 0x123456u);
    const auto& second = device.instance(0x0100);
    EXPECT_EQ(second.instanceType, 255); // 32 or more is no type
    EXPECT_FALSE(second.instanceEnabled);
    EXPECT_EQ(second.primaryGroup, 31);
    EXPECT_EQ(second.eventScheme, 0);   // 9 is no scheme: left as it was
    EXPECT_EQ(second.eventPriority, 4); // nor a priority
    EXPECT_EQ(second.eventFilter, 7u);
    // A device cannot have more instances than can be addressed.
    EXPECT_EQ(instances.at(2).getInstanceCount(), 32);
    EXPECT_EQ(instances.at(5).getCapabilities(), 0);
    EXPECT_EQ(progress.at(progress.count() - 2).at(0).toInt(), 64);
    EXPECT_EQ(progress.last().at(0).toInt(), 128);
    // The controller keeps the result too, so it can be read after the signal has passed.
    EXPECT_EQ(controller->instances().size(), 64u);
}

} // namespace DaliQueriesTestFile
