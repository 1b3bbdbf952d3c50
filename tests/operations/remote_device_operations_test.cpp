/*
 * Checks how remote devices are limited, numbered, created, deleted and restored, how swaps of
 * their settings are undone, and how a deleted scheduling event leaves the usage tracker. The
 * helpers commit a controller or device in an edit of their own and return its id, so a test can
 * read it back at once. Many tests follow one pattern: take savedObjects, apply an operation and
 * its reverse in separate edits, and expect changesSince to be empty. Where a limit exceeds what
 * the project can hold as objects, the usage tracker is filled directly instead.
 */
#include "operations/remote_device_operations.h"
#include "operations/scheduling_event_operations.h"
#include "operations_project.h"

#include "model/core/audio_buses.h"
#include "model/core/remote_device.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/timecode_buses.h"
#include "model/output/controller.h"

namespace RemoteDeviceOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class RemoteDevices : public ProjectTest
{
protected:
    // The model type decides how many remote devices the controller accepts, so a test picks it
    // for its limit: 1 allows 64, 2 allows 100 and 6 none.
    std::uint32_t controller(std::uint8_t modelType, const QString& name)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto made = std::make_shared<Controller>();
            made->setModelType(modelType);
            made->setUserName(name);
            id = add(made);
        });
        return static_cast<std::uint32_t>(id);
    }

    // The edit has ended when the id is returned, so the caller can pass it straight to committed.
    std::uint32_t device(const RemoteDeviceInfo& info)
    {
        std::uint32_t id = 0;
        edit([&] { id = createRemoteDevice(info); });
        return id;
    }
};

TEST_F(RemoteDevices, PerControllerLimits)
{
    const std::uint32_t main = controller(1, QStringLiteral("Main"));
    // The array holds fewer devices than a controller may count: the usage
    // tracker is told of 60 attached ones directly.
    edit([&] {
        for (std::uint32_t i = 0; i < 60; ++i)
            UsageTracker::addRemoteDeviceToController(1000 + i, main);
    });
    bool accepted = false;
    // The tracker counts 60, and 60 + 4 = 64 just reaches the limit without a message. One more,
    // 60 + 5 = 65, is refused with a single warning.
    EXPECT_TRUE(shownBy([&] { accepted = checkControllerRemoteDevices(messages, main, 4); }).empty());
    EXPECT_TRUE(accepted);
    const std::vector<Message> refused = shownBy([&] { accepted = checkControllerRemoteDevices(messages, main, 5); });
    EXPECT_FALSE(accepted);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].title, QStringLiteral("New Remote Device"));
    EXPECT_EQ(refused[0].icon, OperationMessages::Icon::Warning);
    EXPECT_TRUE(refused[0].detail.isEmpty());
    EXPECT_EQ(refused[0].text, Controller::getDisplayName(main, false, 0) + QStringLiteral(" can only support 64 remote devices."));
    EXPECT_TRUE(refused[0].text.startsWith(QStringLiteral("Main")));

    // A type that supports none gets a text of its own instead of "can only support 0".
    const std::uint32_t other = controller(6, QStringLiteral("Panel"));
    const std::vector<Message> none = shownBy([&] { accepted = checkControllerRemoteDevices(messages, other, 1); });
    EXPECT_FALSE(accepted);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].text, Controller::getDisplayName(other, false, 0) + QStringLiteral(" does not support remote devices."));
}

TEST_F(RemoteDevices, SupportedCountsByModelType)
{
    // Types 0 and 255 stand for values outside the known range and support nothing.
    const std::vector<std::pair<std::uint8_t, std::uint32_t>> table = {{1, 64}, {2, 100}, {3, 64}, {4, 100},
                                                                       {5, 100}, {6, 0},   {0, 0},  {255, 0}};
    // The cast makes a failure print the type as a number; a std::uint8_t would be streamed as a
    // character.
    for (const auto& [type, supported] : table)
        EXPECT_EQ(remoteDevicesSupported(type), supported) << int(type);
}

TEST_F(RemoteDevices, NextFreeNumber)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    for (std::uint8_t number = 1; number <= 3; ++number)
        device({104, main, {}, {}, number});
    // Numbers are counted separately for each device type: 104 has used 1 to 3, so 4 is next,
    // while 107 still starts at 1.
    EXPECT_EQ(nextFreeRemoteDeviceNumber(104), 4u);
    EXPECT_EQ(nextFreeRemoteDeviceNumber(107), 1u);
    // No device objects exist behind these addresses, so the answer 201 has to come from the
    // tracker.
    edit([&] {
        for (std::uint32_t number = 1; number <= 200; ++number)
            UsageTracker::setRemoteDeviceAddress({107, static_cast<std::uint8_t>(number)}, 2000 + number);
    });
    EXPECT_EQ(nextFreeRemoteDeviceNumber(107), 201u);
}

TEST_F(RemoteDevices, DaliUnitNeedsAnInterfacePerBus)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    // Three interface ids are given but four buses are read. As the list does not cover them all,
    // no bus gets an interface, not even the first three.
    const auto unit = committed<RemoteDevice>(device({115, main, {}, {3, 4, 5}, 1}));
    for (int bus = 0; bus < 4; ++bus)
        EXPECT_EQ(unit->getDaliInterfaceId(bus), -1) << bus;
    const auto screen = committed<RemoteDevice>(device({111, main, {}, {7}, 1}));
    // For type 111 the first id in the list becomes the station id, and the tracker must lead from
    // that station back to the device.
    EXPECT_EQ(screen->getStationId(), 7);
    EXPECT_EQ(UsageTracker::getRemoteDeviceOfStation(7), static_cast<std::uint32_t>(screen->getObjectId()));
    const auto touch = committed<RemoteDevice>(device({116, main, QStringLiteral("SN-1"), {}, 1}));
    EXPECT_EQ(touch->getSerialNumber(0), QStringLiteral("SN-1"));
}

TEST_F(RemoteDevices, AudioUnitFreesAndRetakesItsBus)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    const std::uint32_t id = device({105, main, {}, {}, 1});
    // Builds the state by hand: the unit's settings name bus 1 through source 201 in mode 1, and
    // the bus object marks the bus as used with 7 bands. The std::get_if result is used without a
    // check, so a device of type 105 has to hold this settings alternative.
    edit([&] {
        auto* unit = std::get_if<RemoteDevice::QvnhSettings>(&Archive::editObject<RemoteDevice>(id)->getSettings());
        unit->mode = 1;
        unit->source = 201;
        unit->freqBand = 7;
        const auto buses = Archive::editObject<AudioBuses>(AudioBuses::SingletonId);
        buses->markUsed(1);
        buses->setBandCount(1, 7);
    });
    // Taken after the manual changes, so restoring must bring back the bus mark and the band count
    // as well as the device.
    const SavedObjects before = savedObjects();
    Archive::PointerBase removed;
    // The removed object is kept beyond this edit because restoreRemoteDevice needs it in a later
    // one.
    edit([&] { removed = deleteRemoteDevice(id); });
    EXPECT_FALSE(committed<RemoteDevice>(id));
    EXPECT_FALSE(committed<AudioBuses>(AudioBuses::SingletonId)->isUsed(1));
    EXPECT_FALSE(UsageTracker::isRemoteDeviceNumberUsed({105, 1}));
    edit([&] { restoreRemoteDevice(removed); });
    EXPECT_TRUE(committed<AudioBuses>(AudioBuses::SingletonId)->isUsed(1));
    EXPECT_EQ(committed<AudioBuses>(AudioBuses::SingletonId)->getBandCount(1), 7);
    EXPECT_TRUE(UsageTracker::isRemoteDeviceNumberUsed({105, 1}));
    EXPECT_TRUE(changesSince(before).empty());
}

TEST_F(RemoteDevices, BusBytesNamingNoBusTouchNone)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    // 255 and 204 are tried in mode 1, 0 and 112 in mode 2. Device number 2 can be used again in
    // each pass because the device is deleted at the end of the one before.
    for (const std::uint8_t bus : {std::uint8_t(0), std::uint8_t(255), std::uint8_t(204), std::uint8_t(112)}) {
        const std::uint32_t id = device({105, main, {}, {}, 2});
        edit([&] {
            auto* unit =
                std::get_if<RemoteDevice::QvnhSettings>(&Archive::editObject<RemoteDevice>(id)->getSettings());
            unit->mode = bus >= 200 ? 1 : 2;
            unit->source = bus;
            unit->lastByte = bus;
        });
        const SavedObjects before = savedObjects();
        edit([&] { deleteRemoteDevice(id); });
        const std::vector<std::string> changed = changesSince(before);
        // Array 20 holds the remote devices. The deleted device must be the sole difference; a bus
        // freed by mistake would add a second line for the bus object.
        EXPECT_EQ(changed, std::vector<std::string>{"missing 20:" + std::to_string(id)}) << int(bus);
    }
}

TEST_F(RemoteDevices, ModeSwapsAndMissingDevices)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    const std::uint32_t io = device({101, main, {}, {}, 1});
    std::uint8_t previous = 0;
    // The call returns the mode it replaces. A new device has mode 1, so setting 3 returns 1, and
    // passing that 1 back returns 3 and restores the device.
    edit([&] { previous = swapRemoteDeviceMode(io, 3); });
    EXPECT_EQ(previous, 1);
    edit([&] { previous = swapRemoteDeviceMode(io, previous); });
    EXPECT_EQ(previous, 3);
    // No device has this id: the call returns mode 1, whatever mode is asked for.
    edit([&] { previous = swapRemoteDeviceMode(39, 5); });
    EXPECT_EQ(previous, 1);
}

TEST_F(RemoteDevices, PortAssignmentToTheSameObjectChangesNothing)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    const std::uint32_t unit = device({106, main, {}, {}, 1});
    std::uint32_t previous = 0;
    edit([&] { previous = setRemoteDevicePortAssignment(unit, 0, 4); });
    // 0xFFFFFFFF means that no interface is assigned. It is returned for the untouched port,
    // clears the port when passed in, and is what the tracker gives as host of a free interface.
    EXPECT_EQ(previous, 0xFFFFFFFFu);
    EXPECT_EQ(UsageTracker::getDaliInterfaceHost(4).objectId, unit);
    const SavedObjects before = savedObjects();
    edit([&] { previous = setRemoteDevicePortAssignment(unit, 0, 4); });
    EXPECT_EQ(previous, 4u);
    EXPECT_TRUE(changesSince(before).empty());
    edit([&] { previous = setRemoteDevicePortAssignment(unit, 0, 0xFFFFFFFFu); });
    EXPECT_EQ(UsageTracker::getDaliInterfaceHost(4).objectId, 0xFFFFFFFFu);
}

TEST_F(RemoteDevices, ValueAndRangeChangesSwapBack)
{
    const std::uint32_t main = controller(2, QStringLiteral("Main"));
    const std::uint32_t first = device({101, main, {}, {}, 1});
    const std::uint32_t second = device({101, main, {}, {}, 2});
    // Bits are device ids, so the vector is sized by the capacity of the device array.
    Pellin::Bitvector both(Archive::getArrayCapacity(20));
    both.set(first);
    both.set(second);
    // The second device already has the wanted value 9, so collecting changes must leave it out
    // and return the first alone.
    edit([&] { Archive::editObject<RemoteDevice>(second)->setGpioType(0, 9); });
    const SavedObjects before = savedObjects();
    auto values = collectRemoteDeviceValueChanges(both, 0, 9);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_TRUE(values.count(first));
    // The swap leaves the replaced value in the map, so calling it again with the same map undoes
    // it.
    edit([&] { swapRemoteDeviceValues(values, 0); });
    EXPECT_EQ(committed<RemoteDevice>(first)->getGpioType(0), 9);
    edit([&] { swapRemoteDeviceValues(values, 0); });
    EXPECT_TRUE(changesSince(before).empty());

    // Defaults 0 and 50: a low bound above the high lifts the high; a high
    // bound at or below the low lowers the low.
    struct Case
    {
        // -1 leaves a bound as it is, apart from the adjustment described above.
        int low;
        int high;
        RemoteDeviceRange wanted;
    };
    // From 0 to 50, a low of 60 lifts the high to 60, and a high of 0 meets the low at 0 and gives
    // 0 to 0. A high of 30 stays above the low, which remains 0. With both given, as in 70 and 20,
    // the pair is stored as it stands.
    for (const Case& c : {Case{60, -1, {60, 60}}, Case{-1, 0, {0, 0}}, Case{10, -1, {10, 50}},
                          Case{-1, 30, {0, 30}}, Case{70, 20, {70, 20}}}) {
        auto ranges = collectRemoteDeviceRangeChanges(both, 0, c.low, c.high);
        const RemoteDeviceRange expected = c.wanted;
        if (expected == RemoteDeviceRange{0, 50}) {
            EXPECT_TRUE(ranges.empty());
            continue;
        }
        // Both devices still have the default range, so both must be listed. The size is asserted
        // first because operator[] would insert an entry for a missing device.
        ASSERT_EQ(ranges.size(), 2u) << c.low << " " << c.high;
        EXPECT_EQ(ranges[first], expected) << c.low << " " << c.high;
        // The first swap applies the ranges and the second takes them back, so the next case
        // starts from the defaults again.
        edit([&] { swapRemoteDeviceRanges(ranges, 0); });
        edit([&] { swapRemoteDeviceRanges(ranges, 0); });
        EXPECT_TRUE(changesSince(before).empty());
    }
}

TEST_F(RemoteDevices, DeletingAScheduledEventDropsItsUses)
{
    std::uint32_t tag = 0;
    std::uint32_t event = 0;
    // The link is made in both directions: the event names the tag as its data object, and the
    // tracker lists the event under the tag. Deleting the event has to clear the second one too.
    edit([&] {
        tag = static_cast<std::uint32_t>(add(std::make_shared<Tag>()));
        auto made = std::make_shared<Vesko::SchedulingEvent>();
        made->setDataObjectArray(Tag::_getArrayId());
        made->setDataObjectId(tag);
        event = static_cast<std::uint32_t>(add(made));
        Pellin::Bitvector tags(Archive::getArrayCapacity(Tag::_getArrayId()));
        tags.set(tag);
        UsageTracker::addEventToTags(tags, event);
    });
    EXPECT_TRUE(UsageTracker::getEventsForTag(tag).test(event));
    edit([&] { deleteSchedulingEvent(event); });
    EXPECT_FALSE(committed<Vesko::SchedulingEvent>(event));
    EXPECT_TRUE(UsageTracker::getEventsForTag(tag).none());
    edit([&] { deleteSchedulingEvent(event); }); // gone: nothing
}

} // namespace RemoteDeviceOperationsTestFile
