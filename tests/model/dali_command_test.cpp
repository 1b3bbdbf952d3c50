/*
 * Checks a DALI command kept as a small array of bytes whose meaning depends on the kind of
 * command. Its stream form is tested at several archive versions, as are the packed integers that
 * older data used instead. Further tests check that assignment and the accessors touch only the
 * bytes the current kind uses, and how white and amber are derived from a colour. The last test
 * covers the tables that turn fade codes into times and rates.
 */
#include "model/core/dali_command.h"
#include "model/core/dali_fade_time.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestBytes::Bytes;

namespace DaliCommandTestFile {

// Reads a command at an archive version as a holder of one would.
struct Holder
{
    // Owners frame the command with this code.
    static constexpr std::uint32_t _getClassTag() { return 403; }

    // The command has read and write, while the stream helpers work on objects with load and save,
    // so the holder just forwards. The version is not passed along: read gets nothing but the
    // stream.
    Dali::Command command;
    void load(Archive::InStream& in) { command.read(in); }
    void save(Archive::OutStream& out) const { command.write(out); }
};

Dali::Command readAt(const QByteArray& bytes, quint16 version)
{
    Holder holder;
    TestBytes::loadFrom(holder, bytes, version);
    return holder.command;
}


TEST(DaliCommand, ArchiveFormsByVersion)
{
    Dali::Command timing;
    timing.setInterface(1);
    timing.setKind(Dali::Command::Timing);
    // A command without a value is five bytes long: interface, kind, fade time code, address and a
    // final 0. Parts that were not set are saved as 0xFF, as the empty command in the next check
    // shows.
    EXPECT_EQ(TestBytes::saveToBytes(Holder{timing}), Bytes().u8(1).u8(10).u8(0xFF).u8(0xFF).u8(0).data);
    EXPECT_EQ(TestBytes::saveToBytes(Holder{Dali::Command()}), Bytes().u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0).data);

    // Version 300: 8-bit chromaticities, no colour components, no dimming curve.
    const Dali::Command xy = readAt(Bytes().u8(2).u8(7).u8(3).u8(0x41).u8(0).u8(255).u8(100).data, 300);
    // The old 8-bit values are widened to 16 bits: 0 becomes 127 and 255 becomes 65152, which fits
    // n * 255 + 127. The ends of the 16-bit range are thus not reached.
    EXPECT_EQ(xy.x(), 127);
    EXPECT_EQ(xy.y(), 65152);
    EXPECT_EQ(xy.bytes[9], 100);
    EXPECT_EQ(xy.addressByte(), 0x41);
    EXPECT_EQ(xy.fadeTimeCode(), 3);

    // At 681 the last byte is the temperature itself and the form reads as 0. From the next
    // version tested, 682, the last byte here is the form, and form 2 has no temperature behind
    // it.
    const Dali::Command old8 = readAt(Bytes().u8(2).u8(8).u8(3).u8(0x41).u8(0).u8(200).u8(50).data, 681);
    EXPECT_EQ(old8.temperatureForm(), 0);
    EXPECT_EQ(old8.temperature8(), 50);
    const Dali::Command noValue = readAt(Bytes().u8(2).u8(8).u8(3).u8(0x41).u8(1).u8(200).u8(2).data, 682);
    EXPECT_EQ(noValue.temperatureForm(), 2);
    EXPECT_EQ(noValue.dimmingCurve(), 1);

    // The current form reads back unchanged for every kind.
    Dali::Command rgbwa;
    rgbwa.setRgbwaColour(1, 2, 3, 4, 5, 6);
    Dali::Command kelvin;
    kelvin.setColourTemperature(7, 2700, 1);
    Dali::Command colour;
    colour.setXyColour(1000, 2000, 3, 4, 5, 6);
    Dali::Command scene;
    scene.setKind(Dali::Command::RecallScene);
    scene.setValue(9);
    for (const Dali::Command& command : {rgbwa, kelvin, colour, scene}) {
        const QByteArray bytes = TestBytes::saveToBytes(Holder{command});
        EXPECT_EQ(readAt(bytes, 791), command);
        Holder text;
        TestBytes::textRoundTrip(Holder{command}, text);
        EXPECT_EQ(text.command, command);
    }

    // Before version 255 the packed pair stands in the stream.
    const Dali::Command pair = readAt(Bytes().u32(0x00050802).u64(0x21).data, 254);
    EXPECT_EQ(pair.interface(), 2);
    EXPECT_EQ(pair.fadeTimeCode(), 0);
    EXPECT_EQ(pair.value(), 0x21);
}

TEST(DaliCommand, PackedForms)
{
    // From the low byte up: 0x00 is the interface; 0x1F reads as kind 7 in the low three bits, a
    // set bit 3 and fade code 1 above it; 0xA3 is the address and 0x40 the value. With bit 3
    // clear, as in 0x00000001, there is no fade time and the code becomes 0xFF.
    const Dali::Command word = Dali::Command::fromPacked32(0x40A31F00u);
    EXPECT_EQ(word.interface(), 0);
    EXPECT_EQ(word.kind(), 7);
    EXPECT_EQ(word.fadeTimeCode(), 1);
    EXPECT_EQ(word.addressByte(), 0xA3);
    EXPECT_EQ(word.value(), 0x40);
    EXPECT_EQ(Dali::Command::fromPacked32(0x00000001u).fadeTimeCode(), 0xFF);

    // Both words here have 7 as their packed kind, and the bits from 32 up tell them apart: a 1
    // there makes it a colour temperature, kind 8, and a 0 leaves it a chromaticity, kind 7.
    const Dali::Command temperature = Dali::Command::fromPacked64((0x32ull << 44) | (0x80ull << 36) | (1ull << 32) | 0x0700u);
    EXPECT_EQ(temperature.kind(), 8);
    EXPECT_EQ(temperature.temperatureForm(), 0);
    EXPECT_EQ(temperature.temperature8(), 0x32);
    EXPECT_EQ(temperature.bytes[5], 0x80);
    const Dali::Command chroma = Dali::Command::fromPacked64((0xFFull << 52) | (0x00ull << 44) | (9ull << 36) | 0x0700u);
    EXPECT_EQ(chroma.kind(), 7);
    EXPECT_EQ(chroma.x(), 65152);
    EXPECT_EQ(chroma.y(), 127);
    EXPECT_EQ(chroma.bytes[9], 9);

    // A 2 in the low four bits of the second word turns kind 7 into kind 9. The six components
    // then sit one byte apart from bit 44 down to bit 4 and go to bytes 5 to 10 in that order.
    const Dali::Command rgbwa = Dali::Command::fromPackedPair(
        0x0700u, (10ull << 44) | (20ull << 36) | (30ull << 28) | (40ull << 20) | (50ull << 12) | (60ull << 4) | 2u);
    EXPECT_EQ(rgbwa.kind(), 9);
    EXPECT_EQ(std::vector<int>(rgbwa.bytes.begin() + 5, rgbwa.bytes.begin() + 11),
              (std::vector<int>{10, 20, 30, 40, 50, 60}));
    // The low four bits are 0xF here, not 2, so the kind stays 7 and the word is taken as a plain
    // value.
    const Dali::Command other = Dali::Command::fromPackedPair(0x0700u, 0x7Fu);
    EXPECT_EQ(other.kind(), 7);
    EXPECT_EQ(other.value(), 0x7F);
}

TEST(DaliCommand, AssignCopiesOnlyTheKindsBytes)
{
    Dali::Command target;
    target.setRgbwaColour(1, 2, 3, 4, 5, 6);
    Dali::Command source;
    source.setColourTemperature(9, 77, 0);
    target.assign(source);
    EXPECT_EQ(target, source);
    // A colour temperature does not use bytes 8 to 10, so they still hold 4, 5 and 6 from the
    // earlier colour. The two commands are equal all the same, because equality skips bytes that
    // the kind does not use.
    EXPECT_EQ(target.bytes[8], 4);
    EXPECT_EQ(target.bytes[9], 5);
    EXPECT_EQ(target.bytes[10], 6);
}

TEST(DaliCommand, AccessorsFollowTheKind)
{
    Dali::Command command;
    struct Case
    {
        std::uint8_t kind;
        std::size_t levelByte; // 0: none
    };
    for (const Case c : {Case{0, 5}, Case{8, 5}, Case{7, 9}, Case{9, 10}, Case{1, 0}, Case{10, 0}}) {
        // One command runs through all the cases, so it is cleared first; a 200 left by an earlier
        // case would spoil the count below. The kind is part of these bytes and has to be set
        // after clearing.
        command.bytes.fill(0);
        command.setKind(c.kind);
        command.setLevel(200);
        if (c.levelByte) {
            EXPECT_EQ(command.bytes[c.levelByte], 200) << int(c.kind);
            EXPECT_EQ(command.level(), 200) << int(c.kind);
        } else {
            EXPECT_EQ(command.level(), 0) << int(c.kind);
            // For a kind without a level the setter must write nothing, not even into an unused
            // byte.
            EXPECT_EQ(std::count(command.bytes.begin() + 5, command.bytes.end(), 200), 0) << int(c.kind);
        }
    }
    command.setXyColour(1, 2, 3, 10, 20, 30);
    command.setXy(500, 600);
    command.setBlue(31);
    EXPECT_EQ(command.x(), 500);
    EXPECT_EQ(command.y(), 600);
    EXPECT_EQ(command.red(), 10);
    EXPECT_EQ(command.blue(), 31);
    command.setKind(Dali::Command::DirectLevel);
    // A direct level has no chromaticity or colour, so the setter does nothing and red reads as 0,
    // although it was 10 a moment ago.
    command.setXy(1, 1);
    EXPECT_EQ(command.red(), 0);
    command.setColourTemperature(5, 0, 0);
    // Each temperature setter also selects its form, 1 for the 32-bit value and 0 for the 8-bit
    // one, so the form never has to be set by hand here.
    command.setTemperature32(6500);
    EXPECT_EQ(command.temperatureForm(), 1);
    EXPECT_EQ(command.temperature32(), 6500u);
    command.setTemperature8(77);
    EXPECT_EQ(command.temperatureForm(), 0);
    EXPECT_EQ(command.temperature8(), 77);
}

TEST(DaliCommand, WhiteAndAmberFromRgb)
{
    Dali::Command command;
    // White is the smallest of the three, 50, and the 9 goes to the level byte. With true as the
    // last argument white is taken out of the colours, giving 150, 50 and 0, while amber stays at
    // 100 and is not subtracted.
    command.setRgbwaFromRgb(200, 100, 50, 9, false);
    EXPECT_EQ(std::vector<int>(command.bytes.begin() + 5, command.bytes.begin() + 11),
              (std::vector<int>{200, 100, 50, 50, 100, 9}));
    command.setRgbwaFromRgb(200, 100, 50, 9, true);
    EXPECT_EQ(std::vector<int>(command.bytes.begin() + 5, command.bytes.begin() + 11),
              (std::vector<int>{150, 50, 0, 50, 100, 9}));
    EXPECT_EQ(command.white(), 50);
    EXPECT_EQ(command.amber(), 100);
}

TEST(DaliFadeTime, CodesTimesAndRates)
{
    struct Case
    {
        std::int64_t hundredths;
        int code;
    };
    // Times round down to the longest fade already reached: 99 hundredths is still code 1 and 100
    // is code 2. Negative times give 0, and anything from 90.5 seconds up gives 15.
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{69, 0}, Case{70, 1}, Case{99, 1}, Case{100, 2}, Case{9049, 14},
                         Case{9050, 15}, Case{1000000, 15}})
        EXPECT_EQ(Dali::fadeTimeCode(c.hundredths), c.code) << c.hundredths;
    EXPECT_EQ(Dali::fadeTimeSeconds(0), 0.0f);
    EXPECT_EQ(Dali::fadeTimeSeconds(16), 0.0f);
    // The comparison allows only a tiny rounding error, so the results must be these one-decimal
    // figures. Computing 0.5 * sqrt(2^7) would give about 5.657 and fail against 5.6.
    EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(7), 5.6f);
    EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(13), 45.2f);
    EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(15), 90.5f);
    EXPECT_FLOAT_EQ(Dali::fadeRateStepsPerSecond(1), 357.8f);
    EXPECT_FLOAT_EQ(Dali::fadeRateStepsPerSecond(15), 2.8f);
    EXPECT_EQ(Dali::fadeRateStepsPerSecond(0), 0.0f);
}

} // namespace DaliCommandTestFile
