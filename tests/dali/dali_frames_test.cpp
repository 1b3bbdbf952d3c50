#include "dali/dali_command_values.h"
#include "dali/dali_texts.h"
#include "dali/part102.h"
#include "dali/part103.h"
#include "model/core/dali_command.h"
#include "pellin_core/logging.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace DaliFramesTestFile {

using Dali::AddressType;

TEST(DaliAddress, Part102AddressBytes)
{
    struct Case
    {
        AddressType type;
        std::uint8_t value;
        bool direct;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {AddressType::Short, 5, false, 0x0B},
        {AddressType::Short, 5, true, 0x0A},
        {AddressType::Group, 3, false, 0x87},
        {AddressType::Broadcast, 0, false, 0xFF},
        {AddressType::BroadcastUnaddressed, 0, true, 0xFC},
    };
    for (const Case& c : cases) {
        const Dali::Address address = Dali::Part102::address(c.type, c.value);
        EXPECT_EQ(Dali::Part102::addressByte(address, c.direct), c.byte);
        const auto back = Dali::Part102::decodeAddressByte(c.byte);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->type, c.type);
    }
    EXPECT_FALSE(Dali::Part102::address(AddressType::Group, 16).valid);
    EXPECT_TRUE(Dali::Part103::address(AddressType::Group, 16).valid);
    EXPECT_FALSE(Dali::Part102::address(AddressType::Short, 64).valid);
    EXPECT_EQ(Dali::Part103::addressByte(Dali::Part103::address(AddressType::Group, 20)), 0xA9);
    EXPECT_EQ(Dali::Part103::addressByte(Dali::Part103::address(AddressType::Short, 63)), 0x7F);
    for (int byte = 0xCC; byte <= 0xFB; ++byte)
        EXPECT_FALSE(Dali::Part102::decodeAddressByte(static_cast<std::uint8_t>(byte))) << byte;
    // Damaged data: a type outside 0-3 is an unusable address, not an abort.
    EXPECT_FALSE(Dali::Part102::address(static_cast<AddressType>(7), 1).valid);
}

TEST(DaliFrames, AnswersAndSequences)
{
    const Dali::Address gear = Dali::Part102::address(AddressType::Short, 5);
    EXPECT_TRUE(Dali::addressedCommandFrame(gear, 144).answerExpected);
    EXPECT_FALSE(Dali::addressedCommandFrame(gear, 143).answerExpected);
    EXPECT_TRUE(Dali::addressedCommandFrame(gear, 255).answerExpected);
    EXPECT_EQ(Dali::addressedCommandFrame(gear, 144).bits, 0x0B90u);
    EXPECT_TRUE(Dali::extendedCommandFrame(gear, 241).answerExpected);
    EXPECT_FALSE(Dali::extendedCommandFrame(gear, 240).answerExpected);
    EXPECT_TRUE(Dali::specialCommandFrame(169, 0).answerExpected);
    EXPECT_EQ(Dali::directLevelFrame(AddressType::Group, 3, 254).bits, 0x86FEu);
    EXPECT_EQ(Dali::initialiseFrame(Dali::Part102::address(AddressType::BroadcastUnaddressed, 0)).bits, 0xA5FFu);
    EXPECT_EQ(Dali::initialiseFrame(gear).bits, 0xA50Bu);
    EXPECT_TRUE(Dali::verifyShortAddressFrame(gear).answerExpected);
    const auto readdress = Dali::readdressFrames(gear, Dali::Part102::address(AddressType::Short, 9));
    EXPECT_EQ(readdress[0].bits, 0xA313u);
    EXPECT_EQ(readdress[1].bits, 0x0B80u);
    EXPECT_EQ(readdress[2], readdress[1]);

    const Dali::Frame sensor = Dali::frame25Class3(gear, 96);
    EXPECT_EQ(sensor.size, Dali::FrameType::Frame25);
    EXPECT_EQ(sensor.bits, (3u << 17) | (0x0Bu << 9) | 0x100u | 96u);
    EXPECT_TRUE(sensor.answerExpected);
    EXPECT_FALSE(Dali::frame25Class4(gear, 101).answerExpected);
    EXPECT_TRUE(Dali::frame25Class4(gear, 110).answerExpected);

    const Dali::Address device = Dali::Part103::address(AddressType::Short, 2);
    const Dali::Part103::Instance instance{0x00, 4};
    const Dali::Frame command = Dali::Part103::commandFrame(device, instance, 0x68);
    EXPECT_EQ(command.bits, 0x050468u);
    EXPECT_FALSE(command.answerExpected); // set event filter
    EXPECT_TRUE(Dali::Part103::commandFrame(device, instance, 60).answerExpected);
    const auto filter = Dali::Part103::eventFilterFrames(device, instance, 0x030201);
    EXPECT_EQ(filter[0].bits, 0xC13001u);
    EXPECT_EQ(filter[2].bits, 0xC13203u);
    EXPECT_EQ(filter[3], filter[4]);
    EXPECT_EQ(Dali::Part103::specialCommandFrame(197, 1).bits, 0xC5C501u);
    EXPECT_EQ(Dali::Part103::initialiseFrame(Dali::Part103::address(AddressType::Group, 1)), Dali::Frame());
    const Dali::Frame notification = Dali::Part103::notificationFrame(0x3FB8, {std::uint8_t(3), std::uint8_t(7)});
    EXPECT_EQ(notification.priority, 2);
    EXPECT_EQ(notification.bits, 0xFEE000u | (0x23u << 7) | 0x47u);
    EXPECT_EQ(Dali::Part103::notificationPayload({}), 0x3Fu);
    EXPECT_FALSE(Dali::Part103::isValidInstance({0xFC, 1}));
    EXPECT_TRUE(Dali::Part103::isValidInstance({0xA0, 31}));
}

TEST(DaliFrames, WirePacking)
{
    Dali::Frame frame;
    frame.size = Dali::FrameType::Frame24;
    frame.bits = 0x123456;
    frame.priority = 1;
    frame.answerExpected = true;
    const std::uint32_t word = Dali::packFrame(frame);
    EXPECT_EQ((word >> 25) & 3u, 1u);
    EXPECT_EQ((word >> 27) & 7u, 1u);
    EXPECT_EQ((word >> 30) & 1u, 1u);
    EXPECT_EQ(word >> 31, 0u);
    EXPECT_EQ(Dali::unpackFrame(word), frame);
    EXPECT_EQ(Dali::unpackFrame(3u << 25).size, Dali::FrameType::Frame20);
    EXPECT_EQ(Dali::unpackFrame(0).size, Dali::FrameType::Frame16);
    EXPECT_EQ(Dali::addressCount(Dali::FrameType::Frame24, AddressType::Group), 32);
    EXPECT_EQ(Dali::addressCount(Dali::FrameType::Frame25, AddressType::Group), 16);
    EXPECT_EQ(Dali::addressCount(Dali::FrameType::Frame20, AddressType::Short), 64);
    EXPECT_EQ(Dali::addressCount(Dali::FrameType::Frame16, AddressType::Broadcast), 0);
}

TEST(DaliFrames, Decoders)
{
    const auto special = Dali::Part102::decodeFrame(0xA900);
    ASSERT_TRUE(special);
    EXPECT_EQ(special->kind, Dali::DecodedFrame::Part102Special);
    EXPECT_EQ(special->opcode, 0xA9);
    EXPECT_EQ(special->data1, 0);
    EXPECT_EQ(Dali::Part102::decodeFrame(0xA57F)->data1, 0x7F);
    EXPECT_EQ(Dali::Part102::decodeFrame(0xA97F)->data1, 0); // 0xA9 carries no data
    const auto scene = Dali::Part102::decodeFrame(0x0B13);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->kind, Dali::DecodedFrame::Part102Command);
    EXPECT_EQ(scene->data1, 3);
    EXPECT_EQ(scene->addressValue, 5);
    EXPECT_TRUE(Dali::Part102::decodeFrame(0x0AFE)->directArcPower);
    EXPECT_FALSE(Dali::Part102::decodeFrame(0xD000));

    const Dali::Address gear = Dali::Part102::address(AddressType::Short, 5);
    EXPECT_EQ(Dali::decodeFrame25(Dali::frame25Class4(gear, 99).bits)->opcode, 99);
    EXPECT_FALSE(Dali::decodeFrame25(Dali::frame25Class3(gear, 99).bits));

    EXPECT_EQ(Dali::Part103::decodeInstanceByte(0xFE)->selector, 0xFC);
    EXPECT_FALSE(Dali::Part103::decodeInstanceByte(0x45));
    EXPECT_EQ(Dali::Part103::decodeInstanceByte(0x24)->number, 4);
    const auto device = Dali::Part103::decodeFrame(0x05FE41);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->kind, Dali::DecodedFrame::Part103Command);
    EXPECT_FALSE(device->instance.valid);
    const auto c9 = Dali::Part103::decodeFrame(0xC91234);
    EXPECT_EQ(c9->data1, 0x12);
    EXPECT_EQ(c9->data2, 0x34);

    // Event: scheme 1 (device), short address 5, instance type 1, info 2.
    const std::uint32_t event = (5u << 17) | (1u << 10) | 2u;
    const auto decoded = Dali::Part103::decodeFrame(event);
    ASSERT_TRUE(decoded && decoded->isEvent);
    EXPECT_EQ(decoded->eventScheme, 1);
    EXPECT_EQ(Dali::Part103::eventSourceAddress(*decoded)->value, 5);
    EXPECT_EQ(Dali::Part103::pushButtonEvent(*decoded), std::optional<std::uint8_t>(2));
    EXPECT_FALSE(Dali::Part103::decodeEvent(0xFEE000u | 0x47));
}

TEST(DaliFrames, DecodersNeverFailOnAnyWord)
{
    QRandomGenerator random(74);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t word = random.generate();
        (void)Dali::Part102::decodeFrame(word & 0xFFFF);
        (void)Dali::decodeFrame25(word & 0x1FFFFFF);
        if (const auto frame = Dali::Part103::decodeFrame(word & 0xFFFFFF)) {
            (void)Dali::Part103::eventInstanceType(*frame);
            (void)Dali::Part103::occupancyState(*frame);
            (void)Dali::Part103::illuminanceEvent(*frame);
        }
        (void)Dali::unpackFrame(word);
    }
}

TEST(DaliCommandValues, CurveAddressTimingAndPacing)
{
    struct Point
    {
        std::uint8_t level;
        std::uint8_t arc;
    };
    for (const Point p : {Point{0, 0}, Point{1, 51}, Point{2, 77}, Point{127, 229}, Point{254, 254}, Point{255, 254}})
        EXPECT_EQ(Dali::applyDimmingCurve(p.level, 1), p.arc) << int(p.level);
    for (int level = 0; level < 256; ++level)
        ASSERT_EQ(Dali::applyDimmingCurve(static_cast<std::uint8_t>(level), 0), level);
    EXPECT_EQ(Dali::applyDimmingCurve(100, 9), 100); // damaged curve value: plays as stored

    EXPECT_EQ(Dali::addressText("Set %1", 0x80 | 3), "Set group 3");
    EXPECT_EQ(Dali::addressText("Set %1", 0x40 | 3), "Set address 4");
    EXPECT_EQ(Dali::addressText("Set %1", 0x40 | 3, 0), "Set address from variable 1");
    EXPECT_EQ(Dali::addressText("Set %1", 0x100 | 0x40), "Set any address");
    EXPECT_EQ(Dali::addressText("Set %1", 0xC0), "Set all ballasts");
    EXPECT_EQ(Dali::addressText("Set %1", 0x03), "Set %1");

    std::uint8_t code = 0;
    bool flag = false;
    Dali::unpackTiming(Dali::packTiming(0xFF, true), code, flag);
    EXPECT_EQ(code, 0xFF);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Dali::packTiming(0xFF, false), 16);
    Dali::unpackTiming(Dali::packTiming(7, false), code, flag);
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(flag);

    EXPECT_EQ(Dali::commandSpacingMs(7), 320);
    EXPECT_EQ(Dali::commandSpacingMs(8), 220);
    EXPECT_EQ(Dali::commandSpacingMs(9), 360);
    EXPECT_EQ(Dali::commandSpacingMs(0), 30);
    EXPECT_LT((Dali::OutputQueueKey{-1, 9, 9}), (Dali::OutputQueueKey{0, 0, 0}));
    EXPECT_LT((Dali::OutputQueueKey{1, 2, 3}), (Dali::OutputQueueKey{1, 2, 4}));
    EXPECT_EQ(Dali::packParameter(255), 16);
}

TEST(DaliTexts, TablesAndFallbacks)
{
    EXPECT_EQ(Dali::commandKindText(0), "Direct Level");
    EXPECT_EQ(Dali::commandKindText(10), "Timing");
    EXPECT_EQ(Dali::commandKindText(11), "Unknown");
    EXPECT_EQ(Dali::standardCommandText(8), "Step up and on");
    EXPECT_EQ(Dali::lightSensorCommandText(114), "Unknown");
    EXPECT_EQ(Dali::motionCommandText(108), "Motion Detected");
    EXPECT_EQ(Dali::motionSensorCommandText(120), "Send motion events (disable)");
    EXPECT_EQ(Dali::dimmingCurveText(1), "Linear");
    EXPECT_EQ(Dali::dimmingCurveText(2), "Unknown");
    EXPECT_EQ(Dali::Part102::deviceTypeText(9), "Other (Part 209)");
    EXPECT_EQ(Dali::Part102::deviceTypeText(255), "???");
    EXPECT_EQ(Dali::Part102::deviceTypeText(6), "LED Modules");
    EXPECT_EQ(Dali::Part103::featureTypeText(32), "Feedback");
    EXPECT_EQ(Dali::Part103::instanceTypeText(9), "Other (Part 309)");
    EXPECT_EQ(Dali::Part103::eventFilterText(1, 7), "Button stuck/free event enabled");
    EXPECT_EQ(Dali::Part103::eventFilterText(9, 2), "Event filter 2");
    EXPECT_EQ(Dali::Part103::occupancyEventText(6), "Still occupied");
    EXPECT_EQ(Dali::Part103::feedbackCommandText(47), "Query feedback capability");
    EXPECT_EQ(Dali::Part103::feedbackCommandText(1), "???");
}

} // namespace DaliFramesTestFile
