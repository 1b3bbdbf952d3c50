#include "model/core/fixture_model_key.h"
#include "model/core/hardware.h"
#include "model/core/locale_location.h"
#include "model/core/user_object_id.h"
#include "model/core/space_location.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

TEST(UserObjectId, NamesStaySingleLine)
{
    EXPECT_EQ(Tarnel::sanitisedUserString("Front\nof\r\nhouse"), "Front of\r house");
    UserObjectId id(4, "Two\nwords");
    EXPECT_EQ(id.userName, "Two words");
    id.setUserName("A\nB");
    EXPECT_EQ(id.userName, "A B");
    EXPECT_EQ(UserObjectId().userNumber, 0u);

    // A stored name is kept as read.
    UserObjectId loaded;
    TestBytes::loadFrom(loaded, Bytes().u32(0xFFFFFFFF).str("x\ny").data, 791);
    EXPECT_EQ(loaded.userNumber, 0xFFFFFFFFu);
    EXPECT_EQ(loaded.userName, "x\ny");
    EXPECT_EQ(TestBytes::saveToBytes(loaded), Bytes().u32(0xFFFFFFFF).str("x\ny").data);
}

TEST(SpaceLocation, StreamForm)
{
    SpaceLocation location;
    location.position = QPointF(1.25, -2);
    const QByteArray expected = Bytes().u32(0xFFFFFFFF).f64(1.25).f64(-2).data;
    EXPECT_EQ(TestBytes::saveToBytes(location), expected);
    SpaceLocation loaded;
    loaded.spaceId = 3;
    TestBytes::loadFrom(loaded, expected, 791);
    EXPECT_EQ(loaded, location);
}

TEST(LocaleData, CompareAndStream)
{
    LocaleData a;
    a.twelveHourClock = true;
    a.dateFormat = "MM/dd/yyyy";
    LocaleData b = a;
    EXPECT_FALSE(a != b);
    b.dateFormat = "mm/dd/yyyy";
    EXPECT_TRUE(a != b);
    b = a;
    b.twelveHourClock = false;
    EXPECT_TRUE(a != b);

    const QByteArray expected = Bytes().u8(1).str("MM/dd/yyyy").data;
    EXPECT_EQ(TestBytes::saveToBytes(a), expected);
    LocaleData loaded;
    TestBytes::loadFrom(loaded, expected, 791);
    EXPECT_EQ(loaded, a);

    const LocaleData system = LocaleData::fromSystemLocale();
    EXPECT_TRUE(system.dateFormat == "dd/MM/yyyy" || system.dateFormat == "MM/dd/yyyy");
}

TEST(LocationData, StreamFormAndTimeZone)
{
    LocationData location;
    EXPECT_EQ(location.getTimeZoneData().offset, 0x7FFFFFFF);

    location.latitude = GeoCoord{1, 33, 52, 0};
    location.longitude = GeoCoord{0, 151, 12, 30};
    location.gmtOffset = -300;
    location.timeZoneName = "Sydney";
    location.daylightSavingStart = DaylightSavingRule{10, 0, 1, 0, 120};
    location.daylightSavingEnd = DaylightSavingRule{4, 0, 1, 2, 180};
    location.flag = true;

    Bytes expected;
    expected.u8(1).u8(33).u8(52).u8(0).u8(0).u8(151).u8(12).u8(30).u16(0xFED4).str("Sydney");
    expected.u8(10).u8(0).u8(1).u8(0).u16(120).u8(4).u8(0).u8(1).u8(2).u16(180).u8(1);
    EXPECT_EQ(TestBytes::saveToBytes(location).toHex(), expected.data.toHex());
    LocationData loaded;
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded, location);

    const TimeZoneData zone = location.getTimeZoneData();
    EXPECT_EQ(zone.offset, -300);
    EXPECT_EQ(zone.daylightSavingStart, location.daylightSavingStart);
    EXPECT_EQ(zone.daylightSavingEnd, location.daylightSavingEnd);

    location.longitude.negative = LocationData::UnsetHemisphere;
    EXPECT_EQ(location.getTimeZoneData().offset, 0x7FFFFFFF);
    EXPECT_EQ(location.getTimeZoneData().daylightSavingStart, DaylightSavingRule());
}

TEST(FixtureModelKey, ArchiveFormsByVersion)
{
    const FixtureModelKey key(12, 3, 4);
    EXPECT_EQ(key.getManufacturerId(), 12u);
    EXPECT_EQ(key.getModelId(), 3u);
    EXPECT_EQ(key.getModeId(), 4u);
    EXPECT_FALSE(FixtureModelKey().isValid());
    EXPECT_EQ(FixtureModelKey().getWord(), 0xFFFFFFFFu);

    struct Case
    {
        quint16 version;
        QByteArray bytes;
    };
    const Case cases[] = {{265, Bytes().u16(12).u16(196).data}, {266, Bytes().u16(12).u16(3).u16(4).data}};
    for (const Case& c : cases) {
        FixtureModelKey loaded;
        TestBytes::loadFrom(loaded, c.bytes, c.version);
        EXPECT_EQ(loaded, key) << c.version;
    }
    EXPECT_EQ(TestBytes::saveToBytes(key), Bytes().u16(12).u16(3).u16(4).data);

    // An all-ones legacy pair is manufacturer 32767, model 1023, mode 63: not the invalid key.
    FixtureModelKey legacy;
    TestBytes::loadFrom(legacy, Bytes().u16(0xFFFF).u16(0xFFFF).data, 200);
    EXPECT_EQ(legacy, FixtureModelKey(32767, 1023, 63));
    EXPECT_TRUE(legacy.isValid());
}

TEST(Hardware, CountsByRemoteDeviceType)
{
    struct Case
    {
        std::uint8_t type;
        int inputs;
        int outputs;
        int daliPorts;
        QSize screen;
    };
    const Case cases[] = {
        {101, 8, 0, 0, {-1, -1}}, {102, 4, 4, 0, {-1, -1}}, {103, 0, 8, 0, {-1, -1}}, {106, 0, 0, 1, {-1, -1}},
        {108, 8, 0, 0, {-1, -1}}, {115, 0, 0, 4, {-1, -1}}, {116, 0, 0, 0, {480, 272}}, {117, 0, 0, 0, {800, 480}},
        {118, 0, 0, 0, {1024, 768}}, {119, 8, 4, 0, {-1, -1}}, {255, 0, 0, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(Hardware::getInputCount(c.type), c.inputs);
        EXPECT_EQ(Hardware::getOutputCount(c.type), c.outputs);
        EXPECT_EQ(Hardware::getRemoteDeviceDaliPortCount(c.type), c.daliPorts);
        EXPECT_EQ(Hardware::getTouchDeviceResolution(c.type), c.screen);
    }
}
