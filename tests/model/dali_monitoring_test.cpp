/*
 * Checks the monitoring data of a bus: the texts made from the status bytes of a ballast, and the
 * stored form of the whole record. The record owns 64 slots, each empty or holding an ordinary or
 * an emergency ballast, and a type code in front of each slot tells a load which object to create.
 * The last test feeds codes and counts that a load has to reject.
 */
#include "archive/type_registry.h"
#include "model/interfaces/dali_monitoring.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;
using Ballast = DaliMonitoring::BallastData;
using Emergency = DaliMonitoring::EmergencyBallastData;

TEST(DaliMonitoring, StatusTexts)
{
    Ballast ordinary;
    EXPECT_EQ(ordinary.statusText(), "OK");
    // 0x22 sets bits 1 and 5, and only bit 1 has a text; for the same reason 0xFF gives seven
    // texts for eight bits. A communication error replaces them all, although the status is still
    // 0xFF.
    ordinary.status = 0x22;
    EXPECT_EQ(ordinary.statusText(), "Lamp Failure");
    ordinary.status = 0xFF;
    EXPECT_EQ(ordinary.statusText(), "Control Gear Fault, Lamp Failure, Arc Power On, Arc Power Outside Limits, "
                                     "Fade Running, Missing Short Address, Awaiting Arc Power Command");
    ordinary.communicationError = true;
    EXPECT_EQ(ordinary.statusText(), "Communication Error");

    struct Case
    {
        std::uint8_t status;
        std::uint8_t testFlags;
        std::uint8_t emergencyMode;
        const char* text;
    };
    // An emergency ballast adds its own texts after the ordinary ones. 0x05 means function test
    // running (bit 0) and pending (bit 2), 0x0A the same for the duration test (bits 1 and 3).
    // With 0x03 both running bits are set, but just the function test is named.
    const Case cases[] = {
        {0x04, 0x05, 0, "Arc Power On, Function Test Running, Function Test Pending"},
        {0x00, 0x03, 0, "Function Test Running"},
        {0x00, 0x0A, 0, "Duration Test Running, Duration Test Pending"},
        {0x00, 0x00, 0x04, "Emergency"},
        {0x02, 0x00, 0x04, "Lamp Failure, Emergency"},
        {0x02, 0x00, 0x00, "Lamp Failure"},
        {0x00, 0x00, 0x00, "OK"},
    };
    for (const Case& c : cases) {
        Emergency emergency;
        emergency.status = c.status;
        emergency.testFlags = c.testFlags;
        emergency.emergencyMode = c.emergencyMode;
        EXPECT_EQ(emergency.statusText(), c.text);
    }

    Emergency failed;
    // 0x3C is bits 2 to 5, one text each. Bits 0 and 1 tell which test failed and are read by
    // failedTestText alone, hence "Unknown" here and an empty failureText after the loop, when the
    // flags are 0x02.
    failed.failureFlags = 0x3C;
    EXPECT_EQ(failed.failureText(), "Circuit, Battery Duration, Battery, Lamp");
    EXPECT_EQ(failed.failedTestText(), "Unknown");
    for (auto [flags, text] : {std::pair<int, const char*>{0x43, "Function/Duration"}, {0x01, "Function"},
                               {0x02, "Duration"}}) {
        failed.failureFlags = static_cast<std::uint8_t>(flags);
        EXPECT_EQ(failed.failedTestText(), text);
    }
    EXPECT_EQ(failed.failureText(), "");
}

TEST(DaliMonitoring, StreamForm)
{
    DaliMonitoring record;
    ASSERT_EQ(record.ballasts.size(), 64u);
    record.ballasts[3] = std::make_unique<Ballast>();
    auto emergency = std::make_unique<Emergency>();
    emergency->failureFlags = 0x21;
    emergency->wordB = 0x1234;
    record.ballasts[7] = std::move(emergency);
    record.firstAddressSet = {9, 2};
    record.timeLog.resize(1);
    EXPECT_EQ(record.ballastsOfKind(1), std::set<std::uint8_t>{7});
    EXPECT_EQ(record.ballastsOfKind(0), std::set<std::uint8_t>{3});

    const auto invalidTime = [](Bytes& b) -> Bytes& {
        return b.tag(35).u32(0xFFFFFF07).u16(0xFFFF).u8(0xFF);
    };
    Bytes expected;
    expected.tag(6).u32(64);
    // The position in the list is the slot index, so empty slots are written too, as code 18. Code
    // 215 is an ordinary ballast, 216 an emergency one.
    for (int index = 0; index < 64; ++index) {
        if (index == 3) {
            expected.tag(215).u8(0);
        } else if (index == 7) {
            expected.tag(216).u8(0);
            invalidTime(expected);
            invalidTime(expected);
            expected.u8(0x21).u8(0).u8(0).u8(0).u16(0).u8(0).u16(0x1234).u8(255);
        } else {
            expected.tag(18);
        }
    }
    // The set is written in ascending order, 2 before 9, although it was filled the other way
    // round. An empty second set follows.
    expected.tag(9).u32(2).u8(2).u8(9).tag(9).u32(0).u8(0).u8(0);
    for (int i = 0; i < 2; ++i)
        expected.tag(188).u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0);
    for (int i = 0; i < 4; ++i)
        invalidTime(expected);
    expected.u8(0).u8(0).u8(0).u8(0).u8(0);
    invalidTime(expected);
    invalidTime(expected.tag(7).u32(1));
    EXPECT_EQ(TestBytes::saveToBytes(record), expected.data);

    DaliMonitoring loaded;
    loaded.ballasts[0] = std::make_unique<Ballast>(); // replaced by the load
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded.ballasts.size(), 64u);
    EXPECT_EQ(loaded.ballasts[0], nullptr);
    EXPECT_EQ(loaded.ballastsOfKind(1), std::set<std::uint8_t>{7});
    // The cast is valid only because slot 7 holds an emergency ballast, which ballastsOfKind(1)
    // has just confirmed.
    EXPECT_EQ(static_cast<const Emergency&>(*loaded.ballasts[7]).wordB, 0x1234);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), expected.data);
}

// A stored ballast code is accepted only from the ballast family: another
// registered type, or the abstract base, is a load error.
TEST(DaliMonitoring, OnlyBallastCodesAreAccepted)
{
    // 214 is the abstract base and 132 the code of a group. A new record for each code keeps one
    // failed load from influencing the next.
    for (std::uint16_t code : {214, 213, 132, 189}) {
        SCOPED_TRACE(code);
        DaliMonitoring record;
        EXPECT_THROW(TestBytes::loadFrom(record, Bytes().tag(6).u32(1).tag(code).u8(0).data, 791), std::exception);
    }
    DaliMonitoring record;
    EXPECT_THROW(TestBytes::loadFrom(record, Bytes().tag(6).u32(0x7FFFFFFF).tag(18).data, 791), std::exception);
    // The registry refuses 214 even when the abstract type itself is asked for, since no object of
    // it can exist.
    EXPECT_THROW(Archive::createObjectOfType(214, typeid(DaliMonitoring::AbstractBallastData)), std::exception);
}
