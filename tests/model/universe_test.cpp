/*
 * Checks how a Universe and its Address behave per protocol: the numbers they answer, the bytes
 * they save, and the older stream forms they still load. Expected streams are built by hand with
 * Bytes and compared whole, so field order and widths are fixed as well as values. The protocol
 * decides nearly everything, from the width of the stored number to the channel capacity and the
 * extra bytes before the three sets that end the saved form. Most tests run without a database;
 * the fixture at the end supplies one for protocols whose number refers to another object.
 */
#include "archive/access.h"
#include "archive/type_registry.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/output/hmz_patch_record.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace UniverseTestFile {

Universe::Address address(OutputProtocol protocol, std::uint32_t number, std::uint16_t port = 0)
{
    return Universe::Address(protocol, number, port);
}

// The three empty sets of a universe's tail.
Bytes& emptySets(Bytes& b)
{
    // Each set is written as tag 9 and a count, here 0. In the saved form they are the reserved
    // ids, the patch records and the Hmz records, in that order. Returns the Bytes it was given,
    // so that .data can follow directly.
    return b.tag(9).u32(0).tag(9).u32(0).tag(9).u32(0);
}

// Builds an sACN universe as a stream of the given version holds it; each condition marks the
// version that brought in a part. At 24 only the address and the priority are left. At 253 the
// channel priorities and two sets are there, but not the option byte 7, which starts at 254. The
// conditions follow stream order, not version order, so the set from 62 comes last.
QByteArray sacnBytes(quint16 version, std::uint8_t firstPriority)
{
    Bytes b;
    b.u32(1).tag(190).u32(16).u16(4).u8(90);
    if (version >= 25) {
        b.tag(34).u32(512).u8(firstPriority);
        for (int i = 1; i < 512; ++i)
            b.u8(200);
    }
    if (version >= 254)
        b.u8(7);
    if (version >= 251)
        b.tag(9).u32(0);
    if (version >= 362)
        b.tag(9).u32(0);
    if (version >= 62)
        b.tag(9).u32(0);
    return b.data;
}


TEST(Universe, ArtNetPortAddressText)
{
    // The 15-bit port address splits into 7, 4 and 4 bits: 0x0123 gives net 1, sub-net 2 and
    // universe 3, with the whole value 291 in brackets. 0x7FFF is the largest one.
    EXPECT_EQ(artNetPortAddressText(0x0123), "1/2/3 (291)");
    EXPECT_EQ(artNetPortAddressText(0x7FFF), "127/15/15 (32767)");
    EXPECT_EQ(artNetPortAddressText(0), "0/0/0 (0)");
}

TEST(Universe, AddressQueries)
{
    struct Case
    {
        std::uint16_t protocol;
        std::uint32_t capacity;
        std::uint16_t universeNumber;
        std::uint32_t nodeId;
        std::uint16_t port;
    };
    // Each address holds number 0x00050003 and port 6.
    const Case cases[] = {
        {1, 512, 3, 0, 0},       {2, 512, 3, 0, 0},      {4, 512, 3, 0, 0},   {8, 512, 6, 0, 6},
        {16, 512, 3, 0, 0},      {32, 512, 3, 0, 0},     {64, 512, 0, 0x50003, 0}, {128, 512, 6, 0x50003, 6},
        {256, 1536, 6, 0x50003, 6}, {512, 64, 0, 0, 0},  {1024, 16, 3, 0, 0},  {0xFFFF, 512, 0, 0, 0},
        {3, 512, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        const Universe::Address a(static_cast<OutputProtocol>(c.protocol), 0x00050003, 6);
        EXPECT_EQ(a.getChannelCapacity(), c.capacity);
        EXPECT_EQ(a.getUniverseNumber(), c.universeNumber); // no database: the DALI interface is missing
        EXPECT_EQ(a.getNodeId(), c.nodeId);
        EXPECT_EQ(a.getPort(), c.port);
        EXPECT_EQ(a.getNumber(), 0x00050003u);
    }
}

TEST(Universe, AddressStreamForm)
{
    struct Case
    {
        Universe::Address address;
        QByteArray bytes;
    };
    // The protocol goes first as 32 bits; then comes a 16-bit number, or a 32-bit one that some
    // protocols follow with the port. The sACN row loses its high half on the way: 0x12345 is
    // stored as 0x2345.
    const Case cases[] = {
        {address(OutputProtocol::Sacn, 0x12345), Bytes().u32(16).u16(0x2345).data},
        {address(OutputProtocol::Kinet, 7, 2), Bytes().u32(8).u32(7).u16(2).data},
        {address(OutputProtocol::JdzSdi, 0xFFFFFFFF, 1), Bytes().u32(256).u32(0xFFFFFFFF).u16(1).data},
        {address(OutputProtocol::QvnDmx, 9), Bytes().u32(64).u32(9).data},
        {address(OutputProtocol::Dali, 3), Bytes().u32(512).u32(3).data},
        {Universe::Address(), Bytes().u32(0xFFFF).u16(0).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.address.protocol));
        EXPECT_EQ(TestBytes::saveToBytes(c.address), c.bytes);
    }

    // The 16-bit kinds load only the low half of the number; the protocol is
    // the low half of its uint32.
    Universe::Address loaded(OutputProtocol::Dmx, 0xABCD0000);
    // 0x10010 cut to 16 bits is 16, sACN. The stored 0x2345 replaces only the low half of
    // 0xABCD0000, so a target that is not new keeps its old high half. The next load, of a 32-bit
    // kind, replaces the number completely.
    TestBytes::loadFrom(loaded, Bytes().u32(0x10010).u16(0x2345).data, 791);
    EXPECT_EQ(loaded.getProtocol(), OutputProtocol::Sacn);
    EXPECT_EQ(loaded.getNumber(), 0xABCD2345u);
    TestBytes::loadFrom(loaded, Bytes().u32(128).u32(0x01020304).u16(5).data, 791);
    EXPECT_EQ(loaded, address(OutputProtocol::JdzDmx, 0x01020304, 5));

    // Code 190 makes an Address although the registry calls it "Universe" too; the universe itself
    // is 189.
    auto made = Archive::createObjectAs<Universe::Address>(190);
    EXPECT_EQ(made->getProtocol(), OutputProtocol::None);
}

TEST(Universe, NewUniversesAndTheirProtocolBytes)
{
    const Universe sacn(1, address(OutputProtocol::Sacn, 0));
    EXPECT_EQ(sacn.getPriority(), 100);
    EXPECT_EQ(sacn.getProtocolOption(), 3);
    for (std::uint8_t priority : sacn.getChannelPriorities())
        ASSERT_EQ(priority, 255);
    const Universe artNet(1, address(OutputProtocol::ArtNet, 0x0123));
    EXPECT_EQ(artNet.getProtocolOption(), 0);

    // A DMX universe writes no protocol bytes at all.
    Universe dmx(2, address(OutputProtocol::Dmx, 4));
    Bytes expected;
    expected.u32(2).tag(190).u32(1).u16(4);
    EXPECT_EQ(TestBytes::saveToBytes(dmx), emptySets(expected).data);

    // sACN: priority, the 512 channel priorities, the option.
    Universe sacnEdited = sacn;
    sacnEdited.setPriority(90);
    sacnEdited.setChannelPriority(0, 7);
    // Valid channels run from 0 to 511. The expected bytes show that this call neither adds an
    // entry nor changes one: the count stays 512 and everything after the first priority is 255.
    sacnEdited.setChannelPriority(512, 7); // no such channel
    sacnEdited.setProtocolOption(2);
    Bytes sacnExpected;
    sacnExpected.u32(1).tag(190).u32(16).u16(0).u8(90).tag(34).u32(512).u8(7);
    for (int i = 1; i < 512; ++i)
        sacnExpected.u8(255);
    sacnExpected.u8(2);
    EXPECT_EQ(TestBytes::saveToBytes(sacnEdited), emptySets(sacnExpected).data);

    Universe artNetEdited = artNet;
    artNetEdited.setProtocolOption(5);
    artNetEdited.setPriority(50); // not sACN: nothing
    Bytes artNetExpected;
    artNetExpected.u32(1).tag(190).u32(4).u16(0x0123).u8(5);
    EXPECT_EQ(TestBytes::saveToBytes(artNetEdited), emptySets(artNetExpected).data);
    EXPECT_EQ(artNetEdited.getDisplayNumber(), 291);
}

TEST(Universe, OlderStreamForms)
{
    // Channel priorities from 25, kept from 28; the option byte from 254.
    struct Case
    {
        quint16 version;
        std::uint8_t firstPriority;
        std::uint8_t otherPriority;
        std::uint8_t option;
    };
    // The stream holds priorities 9 and 200 from version 25 on, yet 26 loads 255: the values are
    // read to get past them and then dropped. Versions 24 and 28 stand on either side of that
    // range. An option missing from the stream comes out as 3, the value of a new sACN universe.
    for (const Case& c : {Case{24, 255, 255, 3}, Case{26, 255, 255, 3}, Case{28, 9, 200, 3},
                          Case{253, 9, 200, 3}, Case{254, 9, 200, 7}}) {
        SCOPED_TRACE(c.version);
        Universe sacn;
        TestBytes::loadFrom(sacn, sacnBytes(c.version, 9), c.version);
        EXPECT_EQ(sacn.getProtocol(), OutputProtocol::Sacn);
        EXPECT_EQ(sacn.getPriority(), 90);
        EXPECT_EQ(sacn.getChannelPriorities()[0], c.firstPriority);
        EXPECT_EQ(sacn.getChannelPriorities()[511], c.otherPriority);
        EXPECT_EQ(sacn.getProtocolOption(), c.option);
    }

    // Art-Net stored its option as a bool before 251.
    Universe artNet;
    TestBytes::loadFrom(artNet, Bytes().u32(1).tag(190).u32(4).u16(1).u8(1).tag(9).u32(0).data, 250);
    EXPECT_EQ(artNet.getProtocolOption(), 1);

    // Versions 700 to 704 end with a value that is read and dropped.
    for (quint16 version : {699, 700, 702, 704, 705}) {
        SCOPED_TRACE(version);
        Bytes b;
        b.u32(1).tag(190).u32(1).u16(0);
        emptySets(b);
        if (version >= 700 && version <= 704)
            b.u32(0xDEADBEEF);
        Universe dmx;
        EXPECT_NO_THROW(TestBytes::loadFrom(dmx, b.data, version));
    }

    // Hmz records counted object ids from 1 up to version 71; none before 62.
    for (quint16 version : {71, 72}) {
        Bytes b;
        b.u32(1).tag(190).u32(1).u16(0).tag(9).u32(1).tag(252).u32(5).u32(256).u16(0).u16(1);
        Universe dmx;
        TestBytes::loadFrom(dmx, b.data, version);
        ASSERT_EQ(dmx.getHmzPatchRecords().size(), 1u);
        // The stored id 5 becomes 4 when it was counted from 1, and stays 5 from version 72 on.
        EXPECT_EQ(dmx.getHmzPatchRecords().begin()->objectId, version == 71 ? 4 : 5);
    }
    Universe oldest;
    TestBytes::loadFrom(oldest, Bytes().u32(1).tag(190).u32(1).u16(0).data, 61);
    EXPECT_TRUE(oldest.getHmzPatchRecords().empty());
}

TEST(Universe, MoreThan512ChannelPrioritiesIsALoadError)
{
    Bytes b;
    // One more than there are channels. The rest of the stream is complete, so the load can fail
    // only because of the count and not for lack of data.
    b.u32(1).tag(190).u32(16).u16(0).u8(100).tag(34).u32(513);
    for (int i = 0; i < 513; ++i)
        b.u8(1);
    b.u8(3);
    emptySets(b);
    Universe sacn;
    EXPECT_THROW(TestBytes::loadFrom(sacn, b.data, 791), std::exception);

    // Fewer priorities fill from channel 1; the rest have none.
    Bytes fewer;
    fewer.u32(1).tag(190).u32(16).u16(0).u8(100).tag(34).u32(2).u8(1).u8(2).u8(3);
    emptySets(fewer);
    // Loads into the universe whose load has just failed. Channel index 2 has no stored priority
    // and must come out as 255, not as the 1 that the rejected stream held there.
    TestBytes::loadFrom(sacn, fewer.data, 791);
    EXPECT_EQ(sacn.getChannelPriorities()[1], 2);
    EXPECT_EQ(sacn.getChannelPriorities()[2], 255);
}

TEST(Universe, NumbersAndProtocols)
{
    struct Case
    {
        OutputProtocol protocol;
        std::uint32_t number;
        std::uint16_t port;
        std::uint16_t display;
    };
    // sACN and DMX show the low half of the number plus 1, so 0x10002 gives 3. KiNET and JdzSdi
    // show the port plus 1. The other two show the low half unchanged.
    const Case cases[] = {
        {OutputProtocol::Sacn, 0, 0, 1},          {OutputProtocol::ArtNet, 0x0123, 0, 291},
        {OutputProtocol::Kinet, 4, 2, 3},          {OutputProtocol::Dmx, 0x10002, 0, 3},
        {OutputProtocol::JdzSdi, 1, 0, 1},         {OutputProtocol::CorvaneBrevlox, 0x10009, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.protocol));
        Universe universe(0, address(c.protocol, c.number, c.port));
        EXPECT_EQ(universe.getDisplayNumber(), c.display);
        universe.setDisplayNumber(c.display);
        // Compares the whole address, so setting the display number must also leave the high half
        // alone: 0x10002 has to come back as 0x10002, not as 2.
        EXPECT_EQ(universe.getAddress(), address(c.protocol, c.number, c.port)); // the inverse
        universe.setDisplayNumber(40);
        EXPECT_EQ(universe.getDisplayNumber(), 40);
    }

    Universe dali(0, address(OutputProtocol::Dali, 3));
    dali.setDisplayNumber(9); // the number comes from the interface
    EXPECT_EQ(dali.getAddress().getNumber(), 3u);
    dali.setRawNumber(4);
    EXPECT_EQ(dali.getAddress().getNumber(), 4u);

    Universe node(0, address(OutputProtocol::JdzDmx, 1, 2));
    // The change between the two Jdz protocols is accepted, and the capacity follows it from 512
    // to 1536. The attempts below to leave or enter that pair are ignored without an error.
    node.setProtocol(OutputProtocol::JdzSdi);
    EXPECT_EQ(node.getProtocol(), OutputProtocol::JdzSdi);
    EXPECT_EQ(node.getChannelCapacity(), 1536u);
    node.setProtocol(OutputProtocol::Sacn);
    EXPECT_EQ(node.getProtocol(), OutputProtocol::JdzSdi);
    Universe sacn(0, address(OutputProtocol::Sacn, 1));
    sacn.setProtocol(OutputProtocol::JdzDmx);
    EXPECT_EQ(sacn.getProtocol(), OutputProtocol::Sacn);
}

TEST(Universe, PatchRecordSets)
{
    Universe universe(0, address(OutputProtocol::Dmx, 0));
    PatchRecord a;
    a.objectId = 3;
    PatchRecord b = a;
    b.channelCount = 4; // differs only in its count: a second element
    universe.addPatchRecord(a);
    universe.addPatchRecord(b);
    universe.addPatchRecord(a);
    EXPECT_EQ(universe.getPatchRecords().size(), 2u);
    EXPECT_TRUE(universe.removePatchRecord(b));
    EXPECT_FALSE(universe.removePatchRecord(b));

    HmzPatchRecord h;
    h.objectId = 3;
    HmzPatchRecord hOther = h;
    hOther.channelCount = 4; // the same element
    universe.addHmzPatchRecord(h);
    universe.addHmzPatchRecord(hOther);
    EXPECT_EQ(universe.getHmzPatchRecords().size(), 1u);
    HmzPatchRecord none;
    universe.addHmzPatchRecord(none); // id -1 sorts as unsigned, after 3
    EXPECT_EQ(universe.getHmzPatchRecords().rbegin()->objectId, -1);

    // Given out of order on purpose: the saved form below lists 2 before 9, so equal sets give
    // equal bytes.
    universe.setReservedIds({9, 2});
    EXPECT_TRUE(universe.hasReservedId(9));
    Bytes expected;
    expected.u32(0).tag(190).u32(1).u16(0).tag(9).u32(2).u32(2).u32(9);
    expected.tag(9).u32(1).tag(510).u32(3).u32(256).u16(0).u16(1);
    expected.tag(9).u32(2).tag(252).u32(3).u32(256).u16(0).u16(1).tag(252).u32(0xFFFFFFFF).u32(256).u16(0).u16(1);
    EXPECT_EQ(TestBytes::saveToBytes(universe), expected.data);

    auto loaded = Archive::createObjectAs<Universe>(189);
    TestBytes::loadFrom(*loaded, expected.data, 791);
    EXPECT_EQ(TestBytes::saveToBytes(*loaded), expected.data);
    Universe text;
    TestBytes::textRoundTrip(universe, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);
    universe.setObjectId(7);
    const std::unique_ptr<Archive::ObjectBase> copy = universe.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const Universe&>(*copy)), expected.data);
}

TEST(Universe, RemoveInvalidPatchRecords)
{
    Universe dali(0, address(OutputProtocol::Dali, 0));
    auto patch = [](std::uint32_t id, std::uint16_t start, std::uint16_t count) {
        PatchRecord r;
        r.objectId = id;
        r.startChannel = start;
        r.channelCount = count;
        return r;
    };
    // Records are taken in order, and one that is kept claims its channels. Record 1 takes 0 to 3,
    // which rules out record 2. Record 3 would need 60 to 64 of the 64 channels, 0 to 63; being
    // dropped, it claims nothing, so record 4 still gets 60 to 63. Both kinds of record share the
    // same channels. With Hmz record 5, that makes 3 removed.
    dali.addPatchRecord(patch(1, 0, 4));
    dali.addPatchRecord(patch(2, 2, 2));  // overlaps record 1
    dali.addPatchRecord(patch(3, 60, 5)); // ends past channel 64
    dali.addPatchRecord(patch(4, 60, 4));
    HmzPatchRecord h;
    h.objectId = 5;
    h.startChannel = 3; // taken by record 1
    dali.addHmzPatchRecord(h);
    h.objectId = 6;
    h.startChannel = 4;
    dali.addHmzPatchRecord(h);
    EXPECT_EQ(dali.removeInvalidPatchRecords(), 3u);
    ASSERT_EQ(dali.getPatchRecords().size(), 2u);
    EXPECT_EQ(dali.getPatchRecords().rbegin()->objectId, 4u);
    ASSERT_EQ(dali.getHmzPatchRecords().size(), 1u);
    EXPECT_EQ(dali.getHmzPatchRecords().begin()->objectId, 6);
}

// Sets up a current database with one DALI interface, one remote device and one KiNET supply, each
// under a different id. Lookups with other ids exercise the case of a missing object.
class UniverseDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayInitialiser arrays[] = {
            {DaliInterface::_getArrayId(), Archive::StorageBinary, "dali_interface", 17},
            {RemoteDevice::_getArrayId(), Archive::StorageBinary, "remote_device", 100},
            {KinetPowerSupply::_getArrayId(), Archive::StorageBinary, "kinet_power_supply", 80},
            {Archive::NO_ID, 0, "", 0},
        };
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
        // Has to come before the objects are added: addObject is given no database, so it works on
        // the current one.
        Archive::setCurrentDatabase(db);
        Archive::EditContext edit;
        auto dali = std::make_shared<DaliInterface>();
        // The high half is set so that the output key, which uses the whole number, differs from
        // the universe number, which uses the low half: 0x10007 against 7.
        dali->setUserNumber(0x10007);
        add(DaliInterface::_getArrayId(), 2, dali);
        auto node = std::make_shared<RemoteDevice>(RDKey(109, 3));
        add(RemoteDevice::_getArrayId(), 5, node);
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setUserNumber(12);
        add(KinetPowerSupply::_getArrayId(), 1, supply);
        edit.commit();
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    static void add(Archive::ArrayId arrayId, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object)
    {
        Archive::addObject(arrayId, id, Archive::PointerBase(std::move(object)));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

// Universes read the interface, device or supply they name from the current
// database; one that does not exist counts as number 0, type 255, device 0.
TEST_F(UniverseDatabase, ReferencedObjects)
{
    struct Case
    {
        Universe::Address address;
        std::uint32_t outputKey;
        std::uint16_t universeNumber;
        std::uint16_t displayNumber;
    };
    // The key packs the looked-up number with the port: supply 12 and port 4 give 12 * 65536 + 4 =
    // 786436. With supply 9 missing, only the 4 remains. A device contributes its type and its
    // number, so a missing one leaves 255 in the type's place and 0 in the other.
    const Case cases[] = {
        {address(OutputProtocol::Dali, 2), 0x10007, 7, 7},
        {address(OutputProtocol::Dali, 3), 0, 0, 0},
        {address(OutputProtocol::Kinet, 1, 4), (12u << 16) | 4, 4, 5},
        {address(OutputProtocol::Kinet, 9, 4), 4, 4, 5},
        {address(OutputProtocol::QvnDmx, 5), (109u << 8) | 3, 0, 5},
        {address(OutputProtocol::QvnDmx, 6), 255u << 8, 0, 6},
        {address(OutputProtocol::JdzDmx, 5, 2), (109u << 24) | (3u << 16) | 2, 2, 3},
        {address(OutputProtocol::JdzSdi, 6, 2), (255u << 24) | 2, 2, 3},
        {address(OutputProtocol::ArtNet, 0x10123), 0x0123, 0x0123, 0x0123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.address.protocol) << " " << c.address.number);
        const Universe universe(0, c.address);
        EXPECT_EQ(universe.getOutputKey(), c.outputKey);
        EXPECT_EQ(c.address.getUniverseNumber(), c.universeNumber);
        EXPECT_EQ(universe.getDisplayNumber(), c.displayNumber);
    }
}

} // namespace UniverseTestFile
