/*
 * Pins the behaviour and the exact stored bytes of the DALI interface model: groups per frame
 * type, device instance records and scenes. Small builders append shared layout fragments to a
 * Bytes buffer, and the tests chain them in stream order to get what a save must produce or a load
 * must accept. The usual path is object to bytes, bytes to a second object, and that object back
 * to bytes, so a field lost in either direction shows up. Older layouts are built by hand and
 * loaded under their archive version, because saveToBytes takes no version.
 */
#include "archive/type_registry.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_group.h"
#include "model/interfaces/dali_device_instances.h"
#include "model/interfaces/dali_scene.h"
#include "model/legacy_streamed_data.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using Dali::FrameType;
using TestBytes::Bytes;

namespace DaliInterfaceTestFile {

// The stored form of a group map: tag 8, count, per group its number and the
// group between tags 132 (empty name, no members unless given).
Bytes& groupMap(Bytes& b, std::initializer_list<std::uint32_t> numbers)
{
    // The numbers must be given in the order a save writes them. The two zero words after tag 19
    // are the 64-bit member mask of a group without members.
    b.tag(8).u32(static_cast<std::uint32_t>(numbers.size()));
    for (std::uint32_t number : numbers)
        b.u32(number).tag(132).nullStr().tag(19).u32(0).u32(0);
    return b;
}

Bytes& defaultTestSettings(Bytes& b)
{
    // Two disabled test flags, then two schedules in their default form: 00:00, kind 2 (monthly),
    // interval 1, mode 0 (by weekday), first occurrence, weekday 0. If the defaults of a schedule
    // change, these bytes must change with them.
    b.tag(206).u8(0).u8(0);
    for (int i = 0; i < 2; ++i)
        b.tag(188).u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0);
    return b;
}

std::initializer_list<std::uint32_t> deviceGroupNumbers()
{
    // Has to be static: the array behind an initializer_list lives as long as the list object it
    // initialised. With a plain local, the returned copy would point to an array that is already
    // gone.
    static const std::initializer_list<std::uint32_t> numbers = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                                 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    return numbers;
}


TEST(DaliGroup, MembersStreamAsEightBytes)
{
    // The members are a bit mask stored low byte first: bit 0 gives 01 in the first byte, bit 9
    // gives 02 in the second. Bit 63 ends up as 80 in the last byte, which shows that all 64 bits
    // are kept. Member 64 has no bit and answers false.
    DaliGroup group(QString(), (1ull << 0) | (1ull << 9));
    EXPECT_EQ(TestBytes::saveToBytes(group), Bytes().nullStr().tag(19).raw(QByteArray::fromHex("0102000000000000")).data);
    group.setName("Hall");
    group.members = 1ull << 63;
    const QByteArray bytes = Bytes().str("Hall").tag(19).raw(QByteArray::fromHex("0000000000000080")).data;
    EXPECT_EQ(TestBytes::saveToBytes(group), bytes);
    DaliGroup loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(loaded, group);
    EXPECT_TRUE(loaded.hasMember(63));
    EXPECT_FALSE(loaded.hasMember(64));
}

TEST(DaliInterface, GroupsPerFrameType)
{
    DaliInterface dali;
    // A new interface already has groups 0 to 31 of Frame24, so that type is full from the start.
    // Frame20 refuses a new group too although its count is 0, so a low count does not prove that
    // a group can be added.
    EXPECT_EQ(dali.groupCount(FrameType::Frame24), 32u);
    EXPECT_TRUE(dali.hasGroup(FrameType::Frame24, 31));
    EXPECT_EQ(dali.groupCount(FrameType::Frame16), 0u);
    EXPECT_FALSE(dali.canAddGroup(FrameType::Frame24));
    EXPECT_EQ(dali.addGroup(FrameType::Frame24), -1);
    EXPECT_EQ(dali.addGroup(FrameType::Frame20), -1);
    EXPECT_EQ(dali.groupCount(FrameType::Frame20), 0u);

    // The gap decides the result: with 0, 1 and 3 taken, addGroup without a number gives the
    // lowest free one, 2. An explicit number must be free and below 16, so 16 and 3 answer -1
    // while 9 is accepted; the next automatic number is then 4.
    for (std::uint32_t number : {0u, 1u, 3u})
        dali.setGroup(FrameType::Frame16, number, DaliGroup("g", 1));
    EXPECT_EQ(dali.addGroup(FrameType::Frame16), 2);
    EXPECT_EQ(dali.groupsOf(FrameType::Frame16).at(2), DaliGroup()); // new groups are empty
    EXPECT_EQ(dali.addGroup(FrameType::Frame16, 16), -1);
    EXPECT_EQ(dali.addGroup(FrameType::Frame16, 3), -1);
    EXPECT_EQ(dali.addGroup(FrameType::Frame16, 9), 9);
    EXPECT_EQ(dali.addGroup(FrameType::Frame16), 4);
    // An assertion, not an expectation: a refused group leaves the count as it is, and the loop
    // would run forever.
    while (dali.groupCount(FrameType::Frame16) < 16)
        ASSERT_NE(dali.addGroup(FrameType::Frame16), -1);
    EXPECT_FALSE(dali.canAddGroup(FrameType::Frame16));
    EXPECT_EQ(dali.addGroup(FrameType::Frame16), -1);
    EXPECT_EQ(dali.addGroup(FrameType::Frame25), 0);

    // setGroup takes any number; takeGroup removes, or answers an empty group.
    dali.setGroup(FrameType::Frame16, 40, DaliGroup("far", 2));
    EXPECT_EQ(dali.takeGroup(FrameType::Frame16, 40), DaliGroup("far", 2));
    EXPECT_FALSE(dali.hasGroup(FrameType::Frame16, 40));
    EXPECT_EQ(dali.takeGroup(FrameType::Frame20, 1), DaliGroup());
    // A frame type can be a key of the map with no groups under it, as here after a take that
    // found nothing. Ask groupCount or hasGroup, not the key, whether there are groups.
    EXPECT_EQ(dali.getGroups().count(FrameType::Frame20), 1u);
    EXPECT_TRUE(dali.groupsOf(static_cast<FrameType>(99)).empty());
}

TEST(DaliInterface, DeviceInstances)
{
    DaliInterface dali;
    // Reading an instance of a device without a record is allowed and answers a default instance.
    const DaliDeviceInstances::Instance& none = dali.instance(5, 0x0200);
    EXPECT_EQ(none.instanceType, 255);
    EXPECT_TRUE(none.instanceEnabled);
    EXPECT_EQ(none.primaryGroup, 255);
    EXPECT_EQ(none.eventScheme, 0);
    EXPECT_EQ(none.eventPriority, 4);
    EXPECT_EQ(none.eventFilter, 0u);
    EXPECT_FALSE(dali.isApplicationController(5));
    EXPECT_EQ(dali.instanceCount(5), 0);

    // The instance number is bits 8..15 of the instance address; the primary
    // group travels as a group address word.
    dali.setInstancePrimaryGroup(5, 0x0281, 0x0380);
    dali.setInstanceEventFilter(5, 0x0200, {3, 0x12345678});
    dali.setInstanceType(5, 0x0200, 3);
    // Only the high byte picks the instance: 0x0281, 0x0200 and 0x02FF all reach instance 2, while
    // 0x0100 is instance 1 and still has its defaults. The group word 0x0380 is stored as 3 and
    // rebuilt as 3 * 256 + 128. The field keeps all 32 bits of the event filter, but
    // getEventFilter gives the low 24, so 0x12345678 reads as 0x345678.
    const DaliDeviceInstances::Instance& set = dali.instance(5, 0x02FF);
    EXPECT_EQ(set.primaryGroup, 3);
    EXPECT_EQ(set.getPrimaryGroupAddress(), 3 * 256 + 128);
    EXPECT_EQ(set.eventFilter, 0x12345678u);
    EXPECT_EQ(set.getEventFilter(), (std::pair<std::uint8_t, std::uint32_t>(3, 0x345678)));
    EXPECT_EQ(dali.instance(5, 0x0100).instanceType, 255);

    // Setting the count drops what was stored for the instances: instance 2 was configured above,
    // yet the map is empty afterwards.
    dali.setInstanceCount(5, 4);
    EXPECT_EQ(dali.instanceCount(5), 4);
    EXPECT_TRUE(dali.deviceInstancesOf(5).getInstances().empty());

    DaliDeviceInstances record;
    record.setCapabilities(0x03);
    dali.setDeviceInstances(9, record);
    EXPECT_TRUE(dali.isApplicationController(9));

    // Moving to a free address leaves one record there; between used addresses it swaps.
    EXPECT_FALSE(dali.moveDeviceInstances(1, 2));
    EXPECT_TRUE(dali.moveDeviceInstances(5, 6));
    EXPECT_EQ(dali.getDeviceInstances().count(5), 0u);
    EXPECT_EQ(dali.instanceCount(6), 4);
    // Address 9 has a record, so this is the swap: the count of 4 goes to 9 and the controller
    // capability to 6.
    EXPECT_TRUE(dali.moveDeviceInstances(6, 9));
    EXPECT_EQ(dali.instanceCount(9), 4);
    EXPECT_TRUE(dali.isApplicationController(6));
    EXPECT_EQ(dali.getDeviceInstances().size(), 2u);
}

TEST(DaliInterface, CurrentStreamForm)
{
    DaliInterface dali;
    dali.setUserNumber(3);
    dali.setUserName("Bus");
    dali.addGroup(FrameType::Frame16, 1);
    DaliDeviceInstances record;
    // The count comes first, because setting it after the event scheme would clear the entry for
    // instance 1.
    record.setInstanceCount(2);
    record.setCapabilities(1);
    record.setInstanceEventScheme(0x0100, -2);
    dali.setDeviceInstances(7, record);
    dali.setInterfaceFlag(true);

    // Frame types 16 then 24; the device record ends with its capabilities
    // (end tags write nothing in the binary form).
    Bytes expected;
    expected.tag(441).u32(3).str("Bus").u8(2).u8(16);
    groupMap(expected, {1}).u8(24);
    groupMap(expected, deviceGroupNumbers());
    // Device 7 has an instance count of 2, but just the configured instance, number 1, is written.
    // Its fields are the defaults except for the scheme -2. The last two bytes are the
    // capabilities and the interface flag.
    expected.tag(8).u32(1).u8(7).tag(671).u8(2).tag(8).u32(1).u8(1).tag(672);
    expected.u8(255).u8(1).u8(255).i32(-2).u8(4).u32(0).u8(1).u8(1);
    defaultTestSettings(expected);
    EXPECT_EQ(TestBytes::saveToBytes(dali), expected.data);

    auto loaded = Archive::createObjectAs<DaliInterface>(134);
    TestBytes::loadFrom(*loaded, expected.data, 791);
    EXPECT_EQ(TestBytes::saveToBytes(*loaded), expected.data);
    EXPECT_EQ(loaded->deviceInstancesOf(7), record);

    // The text form keeps the values (a null name reads back empty).
    DaliInterface text;
    TestBytes::textRoundTrip(dali, text);
    EXPECT_EQ(text.getUserId(), dali.getUserId());
    // QString treats a null and an empty string as equal, so this holds even where the saved bytes
    // of the two names would differ.
    EXPECT_EQ(text.getGroups(), dali.getGroups());
    EXPECT_EQ(text.getDeviceInstances(), dali.getDeviceInstances());
    EXPECT_EQ(text.getTestSettings(), dali.getTestSettings());
    EXPECT_TRUE(text.getInterfaceFlag());

    // A clone takes the contents but not the identity: the source has id 4, the copy has none.
    dali.setObjectId(4);
    const std::unique_ptr<Archive::ObjectBase> copy = dali.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const DaliInterface&>(*copy)), expected.data);
}

// The version gates: the identity before 300, the retired pairs up to 363,
// one group map for frame type 16 up to 610, capabilities from 689.
TEST(DaliInterface, OlderStreamForms)
{
    struct Case
    {
        quint16 version;
        bool frameTypeList;
        bool capabilities;
    };
    // The versions sit on both sides of two gates: 610 and 611 for the frame type list with the
    // device records, 688 and 689 for the capabilities byte.
    for (const Case& c : {Case{610, false, false}, Case{611, true, false}, Case{688, true, false},
                          Case{689, true, true}}) {
        SCOPED_TRACE(c.version);
        Bytes b;
        b.tag(441).u32(2).str("Old");
        if (c.frameTypeList) {
            b.u8(1).u8(16);
            groupMap(b, {4});
            b.tag(8).u32(1).u8(9).tag(671).u8(1).tag(8).u32(0);
            if (c.capabilities)
                b.u8(1);
        } else {
            // Without the list, the single map goes to Frame16 and the interface flag follows
            // directly, with no device records between them.
            groupMap(b, {4});
        }
        b.u8(0);
        defaultTestSettings(b);
        DaliInterface dali;
        TestBytes::loadFrom(dali, b.data, c.version);
        EXPECT_EQ(dali.getUserNumber(), 2u);
        EXPECT_TRUE(dali.hasGroup(FrameType::Frame16, 4));
        // The bytes name no Frame24 groups, yet the 32 fixed ones are there after the load.
        EXPECT_EQ(dali.groupCount(FrameType::Frame24), 32u);
        EXPECT_EQ(dali.getDeviceInstances().size(), c.frameTypeList ? 1u : 0u);
        EXPECT_EQ(dali.isApplicationController(9), c.capabilities);
    }

    // Archive 299 stores a plain number and name; 363 the retired pairs, which
    // go to the load's record under the id of the interface being loaded.
    for (quint16 version : {165, 166, 299, 300, 363, 364}) {
        SCOPED_TRACE(version);
        Bytes b;
        if (version < 300)
            b.u32(6).str("Plain");
        else
            b.tag(441).u32(6).str("Plain");
        if (version <= 165)
            b.tag(6).u32(2).u32(10).u32(11);
        else if (version <= 363)
            b.tag(6).u32(1).tag(400).u32(12).u32(300);
        groupMap(b, {});
        b.u8(1);
        defaultTestSettings(b);

        // The stream is set up by hand because the object id and the legacy record must be
        // attached before load runs. QBuffer does not own the array, so the copy has to outlive
        // it.
        QByteArray copy = b.data;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        in.version = version;
        in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(5));
        auto legacy = std::make_shared<LegacyStreamedData>();
        LegacyStreamedData::attachTo(in, legacy);
        DaliInterface dali;
        dali.load(in);
        // A gate that picks the wrong layout shifts everything behind it, so the load must use up
        // the bytes exactly.
        EXPECT_EQ(buffer.bytesAvailable(), 0);
        EXPECT_EQ(dali.getUserId(), UserObjectId(6, "Plain"));
        EXPECT_TRUE(dali.getInterfaceFlag());

        const auto& pairs = legacy->getDaliPatchRecords();
        if (version <= 165) {
            ASSERT_EQ(pairs.count(5), 1u);
            ASSERT_EQ(pairs.at(5).size(), 2u);
            EXPECT_EQ(pairs.at(5)[1].a, 11);
            EXPECT_EQ(pairs.at(5)[1].b, 1u);
        } else if (version <= 363) {
            ASSERT_EQ(pairs.count(5), 1u);
            ASSERT_EQ(pairs.at(5).size(), 1u);
            EXPECT_EQ(pairs.at(5)[0].a, 12);
            EXPECT_EQ(pairs.at(5)[0].b, 300u);
        } else {
            EXPECT_TRUE(pairs.empty());
        }
    }
}

TEST(DaliInterface, BadInputIsALoadError)
{
    // The first buffer claims 0x7FFFFFFF groups and then ends. The second is well formed but stops
    // after its groups, where the device records would begin.
    Bytes hugeMap;
    hugeMap.tag(441).u32(0).str("").u8(1).u8(16).tag(8).u32(0x7FFFFFFF);
    Bytes truncated;
    truncated.tag(441).u32(0).str("").u8(1).u8(16);
    groupMap(truncated, {1});
    for (const QByteArray& bytes : {hugeMap.data, truncated.data}) {
        DaliInterface dali;
        EXPECT_THROW(TestBytes::loadFrom(dali, bytes, 791), std::exception);
    }
}

TEST(DaliScene, LevelsAndStreamForm)
{
    DaliScene scene;
    // 255 stands for "no level set", so a level of 0 is a real entry and is stored like the
    // others.
    EXPECT_EQ(scene.level(12), 255);
    scene.setLevel(12, 0);
    EXPECT_EQ(scene.level(12), 0);
    scene.setLevel(3, 200);
    scene.setName("Evening");

    // Entries are written in ascending order of their number, not in the order of the calls: 12
    // was set first, but 3 comes first here.
    const QByteArray bytes = Bytes().str("Evening").tag(8).u32(2).u32(3).u8(200).u32(12).u8(0).data;
    EXPECT_EQ(TestBytes::saveToBytes(scene), bytes);
    auto loaded = Archive::createObjectAs<DaliScene>(133);
    loaded->setLevel(99, 1); // a load replaces the levels
    TestBytes::loadFrom(*loaded, bytes, 100);
    EXPECT_EQ(loaded->getLevels(), scene.getLevels());
    EXPECT_EQ(loaded->getName(), "Evening");

    DaliScene text;
    TestBytes::textRoundTrip(scene, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), bytes);
    EXPECT_EQ(scene.clone()->getInstanceTag(), 133u);
}

} // namespace DaliInterfaceTestFile
