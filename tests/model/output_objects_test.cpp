/*
 * Checks the stream forms of power supplies and pass-through buses, and the initial state of the
 * output and station classes made by the type registry. Tables of handwritten bytes pin the
 * archive versions at which a field appeared or changed width, with cases on both sides of such a
 * step. Round trips compare saved bytes instead of single fields, so a field lost on the way shows
 * up as a difference. Object ids stay out of those bytes, which lets a clone without an id equal
 * its source.
 */
#include "archive/type_registry.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controllers.h"
#include "model/stations/stations.h"
#include "model/stations/touch_station.h"
#include "model/stations/touch_station_resource.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

TEST(KinetPowerSupply, NewSupplyStreamForm)
{
    const KinetPowerSupply supply;
    EXPECT_EQ(supply.getIpAddress(), 0x0A000000u);
    EXPECT_EQ(supply.getPortCount(), 0u);
    EXPECT_EQ(supply.getProtocolVersion(), 0);
    // The order is type name, port count, protocol version, the Chromasic flag, IP address, tagged
    // user number, user name and notes. Strings that were never set are written as null strings,
    // which differ in bytes from empty ones.
    EXPECT_EQ(TestBytes::saveToBytes(supply),
              Bytes().nullStr().u32(0).u8(0).u8(0).u32(0x0A000000).tag(441).u32(0).nullStr().nullStr().data);
}

TEST(KinetPowerSupply, LoadsByArchiveVersion)
{
    // The flag modelData tells whether the stream itself carries the type name, port count,
    // protocol and Chromasic flag.
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool modelData;
    };
    // Version 99 starts with a numeric type code, which 100 replaces with the four model fields.
    // Version 300 turns the 16-bit user number into a tagged 32-bit one; 299 is the last version
    // with the short form.
    const Case cases[] = {
        {99, Bytes().u32(0x33).u32(0x0A000105).u16(4).str("Lobby").str("note").data, false},
        {100, Bytes().str("PDS-150e").u32(2).u8(3).u8(1).u32(0x0A000105).u16(4).str("Lobby").str("note").data, true},
        {299, Bytes().str("PDS-150e").u32(2).u8(3).u8(1).u32(0x0A000105).u16(4).str("Lobby").str("note").data, true},
        {300,
         Bytes().str("PDS-150e").u32(2).u8(3).u8(1).u32(0x0A000105).tag(441).u32(4).str("Lobby").str("note").data,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // QBuffer takes a pointer to a byte array it may change, so the constant case needs its
        // own copy.
        QByteArray copy = c.bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        in.version = c.version;
        // The object id does not come from the stream, so it is passed beside it. The legacy data
        // below uses it as the key for the type code.
        in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(12));
        auto legacy = std::make_shared<LegacyStreamedData>();
        // The legacy data has to be attached before load, which files the old type code there
        // while it reads.
        LegacyStreamedData::attachTo(in, legacy);
        KinetPowerSupply supply;
        supply.load(in);
        // Nothing may be left over: a field read in the width of another version would leave bytes
        // behind or run short.
        EXPECT_EQ(buffer.bytesAvailable(), 0);

        EXPECT_EQ(supply.getTypeName(), c.modelData ? "PDS-150e" : "");
        EXPECT_EQ(supply.getPortCount(), c.modelData ? 2u : 0u);
        EXPECT_EQ(supply.getProtocolVersion(), c.modelData ? 3 : 0);
        EXPECT_EQ(supply.isChromasic(), c.modelData);
        EXPECT_EQ(supply.getIpAddress(), 0x0A000105u);
        EXPECT_EQ(supply.getUserNumber(), 4u);
        EXPECT_EQ(supply.getUserName(), "Lobby");
        EXPECT_EQ(supply.getNotes(), "note");
        // Only the form before version 100 leaves an entry, here supply 12 with type code 0x33.
        // Later forms carry the model data themselves and must leave the map empty.
        if (c.modelData)
            EXPECT_TRUE(legacy->getKinetPowerSupplyTypes().empty());
        else
            EXPECT_EQ(legacy->getKinetPowerSupplyTypes(), (std::map<Archive::ObjectId, std::uint32_t>{{12, 0x33}}));
    }
}

TEST(KinetPowerSupply, NotesRoundTripsAndClones)
{
    KinetPowerSupply supply;
    supply.setObjectId(2);
    supply.setNotes("first\nsecond");
    // A line break in the notes becomes a space as they are set, so the stored text is a single
    // line.
    EXPECT_EQ(supply.getNotes(), "first second");
    supply.setTypeName("PDS-480ca");
    supply.setPortCount(8);
    supply.setProtocolVersion(2);
    supply.setChromasic(true);
    supply.setUserNumber(9);
    supply.setUserName("Facade");

    const QByteArray saved = TestBytes::saveToBytes(supply);
    KinetPowerSupply binary;
    TestBytes::loadFrom(binary, saved, Archive::CurrentArchiveVersion);
    // Saving the loaded supply again and comparing bytes covers all stored fields at once.
    EXPECT_EQ(TestBytes::saveToBytes(binary), saved);
    KinetPowerSupply text;
    TestBytes::textRoundTrip(supply, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), saved);

    const auto copy = supply.clone();
    // The clone has the same stored fields but no object id; it would otherwise claim the identity
    // of its source.
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const KinetPowerSupply&>(*copy)), saved);
}

TEST(EdmxPassThroughBus, UniverseList)
{
    EdmxPassThroughBus bus;
    bus.addUniverse(4);
    bus.addUniverse(2);
    bus.addUniverse(4);
    // The second 4 is ignored and the list keeps the order of adding, not numeric order.
    EXPECT_EQ(bus.getUniverseIds(), (std::vector<std::uint32_t>{4, 2}));
    EXPECT_TRUE(bus.hasUniverse(2));
    bus.removeUniverse(4);
    EXPECT_EQ(bus.getUniverseIds(), (std::vector<std::uint32_t>{2}));
    EXPECT_FALSE(bus.hasUniverse(4));

    // An id that a stream listed twice goes at once.
    EdmxPassThroughBus loaded;
    // Version 791 is past 705, so the universe list is read: three ids, 8, 5 and 8 again.
    TestBytes::loadFrom(loaded,
                        Bytes().tag(441).u32(1).str("").u8(0).u16(0).u16(0).tag(6).u32(3).u32(8).u32(5).u32(8).data,
                        791);
    loaded.removeUniverse(8);
    EXPECT_EQ(loaded.getUniverseIds(), (std::vector<std::uint32_t>{5}));

}

TEST(EdmxPassThroughBus, LoadsByArchiveVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::uint32_t number;
        std::uint16_t option;
        std::vector<std::uint32_t> universes;
    };
    // Version 697 adds the input option, 700 puts a tagged user number in front and 705 appends
    // the universe list. Fields that a stream is too old to hold must read as 0 or as an empty
    // list. Versions 696, 699 and 704 are the last ones before these steps.
    const Case cases[] = {
        {696, Bytes().str("Stage").u8(2).u16(7).data, 0, 0, {}},
        {697, Bytes().str("Stage").u8(2).u16(7).u16(9).data, 0, 9, {}},
        {699, Bytes().str("Stage").u8(2).u16(7).u16(9).data, 0, 9, {}},
        {700, Bytes().tag(441).u32(3).str("Stage").u8(2).u16(7).u16(9).data, 3, 9, {}},
        {704, Bytes().tag(441).u32(3).str("Stage").u8(2).u16(7).u16(9).data, 3, 9, {}},
        {705, Bytes().tag(441).u32(3).str("Stage").u8(2).u16(7).u16(9).tag(6).u32(2).u32(11).u32(12).data, 3, 9,
         {11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EdmxPassThroughBus bus;
        TestBytes::loadFrom(bus, c.bytes, c.version);
        EXPECT_EQ(bus.getUserName(), "Stage");
        EXPECT_EQ(bus.getUserNumber(), c.number);
        EXPECT_EQ(bus.getInputProtocol(), 2);
        EXPECT_EQ(bus.getInputUniverse(), 7);
        EXPECT_EQ(bus.getInputOption(), c.option);
        EXPECT_EQ(bus.getUniverseIds(), c.universes);
    }
}

TEST(EdmxPassThroughBus, StreamFormRoundTripsAndClones)
{
    EXPECT_EQ(TestBytes::saveToBytes(EdmxPassThroughBus()),
              Bytes().tag(441).u32(0).nullStr().u8(0).u16(0).u16(0).tag(6).u32(0).data);

    EdmxPassThroughBus bus;
    bus.setObjectId(5);
    bus.setUserNumber(2);
    bus.setUserName("Foyer\nbus");
    bus.setInputProtocol(3);
    // The largest 16-bit value must come through without being cut or taken as a sign.
    bus.setInputUniverse(0xFFFF);
    bus.setInputOption(6);
    bus.addUniverse(30);
    // As with the notes of a supply, a line break in the name turns into a space.
    EXPECT_EQ(bus.getUserName(), "Foyer bus");

    const QByteArray saved = TestBytes::saveToBytes(bus);
    EXPECT_EQ(saved, Bytes()
                         .tag(441)
                         .u32(2)
                         .str("Foyer bus")
                         .u8(3)
                         .u16(0xFFFF)
                         .u16(6)
                         .tag(6)
                         .u32(1)
                         .u32(30)
                         .data);
    EdmxPassThroughBus text;
    TestBytes::textRoundTrip(bus, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), saved);
    const auto copy = bus.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const EdmxPassThroughBus&>(*copy)), saved);
}

// The registry makes each class of the outputs and stations in its initial state.
TEST(OutputAndStationTypes, MadeFromTheirCodes)
{
    // The number is the type code under which the registry knows the class; the template argument
    // is the type the caller expects to get for it.
    auto controller = Archive::createObjectAs<Controller>(111);
    EXPECT_EQ(controller->getModelType(), 0);
    EXPECT_EQ(controller->getPatchCapacity(), 512u);
    EXPECT_TRUE(controller->getUnits().empty());
    EXPECT_EQ(Archive::createObjectAs<ControllerUnit>(407)->vlanTag, 0);
    EXPECT_EQ(Archive::createObjectAs<KinetPowerSupply>(200)->getIpAddress(), 0x0A000000u);
    EXPECT_TRUE(Archive::createObjectAs<NodeKey>(380)->isNull());
    EXPECT_EQ(*Archive::createObjectAs<PatchRecord>(510), PatchRecord());
    EXPECT_TRUE(Archive::createObjectAs<EdmxPassThroughBus>(710)->getUniverseIds().empty());
    EXPECT_EQ(Archive::createObjectAs<StationModel>(450)->hardwareType, 255);
    // The instance tag of a new station equals the code that it was made from.
    EXPECT_EQ(Archive::createObjectAs<Station>(454)->getInstanceTag(), 454u);
    // A new page set already holds one project page, so reading a stream has to replace the list,
    // not extend it.
    EXPECT_EQ(Archive::createObjectAs<PageSet>(453)->projectPages.size(), 1u);
    EXPECT_EQ(Archive::createObjectAs<PageIdentifier>(550)->templateType, Touch::PageTemplateType::Invalid);
    EXPECT_EQ(Archive::createObjectAs<Touch::WelcomePageSettings>(554)->zones[0].mode,
              Touch::WelcomePageZoneMode::Nothing);
    EXPECT_TRUE(Archive::createObjectAs<TouchStationResource>(571)->resourceId.isNull());
    EXPECT_EQ(Archive::createObjectAs<Theme>(461)->revision, 0u);
}
