/*
 * Pins down MIDI messages in three forms: the stored record, the bytes sent on the wire, and the
 * bytes received one at a time into a ring. Most checks build a message with message(), and sent()
 * turns one into wire bytes to compare with a byte list written out by hand. Cue numbers share one
 * packing, whole part in the upper 16 bits and ten-thousandths in the lower 16, which the show
 * control checks carry through text and back. In the ring checks bytes are pushed first and a
 * message is then read out.
 */
#include "model/core/midi_message.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <cstring>

using TestBytes::Bytes;

namespace MidiMessageTestFile {

// With the default argument the vector is empty, so set() receives a length of 0 and a pointer
// that may be null.
MidiMessage message(std::uint8_t kind, std::uint8_t channel, std::vector<std::uint8_t> data = {})
{
    MidiMessage m;
    m.set(kind, channel, data.size(), data.data());
    return m;
}

std::vector<std::uint8_t> sent(const MidiMessage& m, std::size_t capacity = 64)
{
    // The filler 0xEE shows up in the comparison if serialise() counts a byte it did not write.
    // Cutting the buffer to the returned count turns a refused message, count 0, into an empty
    // vector.
    std::vector<std::uint8_t> out(capacity, 0xEE);
    out.resize(m.serialise(out.data(), capacity));
    return out;
}

// strlen leaves out the terminator, so inputs with a zero byte inside have to be spelled out as
// byte lists instead.
std::vector<std::uint8_t> text(const char* s)
{
    return {s, s + std::strlen(s)};
}


TEST(MidiMessage, NewMessageAndStoredForm)
{
    const MidiMessage fresh;
    EXPECT_EQ(fresh.kind, MidiMessage::Invalid);
    EXPECT_EQ(fresh.channel, 0);
    EXPECT_TRUE(fresh.data.empty());

    const MidiMessage m = message(MidiMessage::NoteOn, 2, {0x3C, 0x64});
    // Kind, channel, then the data as a tagged list: tag 6, a 32-bit count of 2 and the two bytes.
    const QByteArray bytes = Bytes().u8(1).u8(2).tag(6).u32(2).u8(0x3C).u8(0x64).data;
    EXPECT_EQ(TestBytes::saveToBytes(m).toHex(), bytes.toHex());
    MidiMessage loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(loaded, m);
    TestBytes::expectEveryTruncationFails<MidiMessage>(bytes, 791);
    MidiMessage huge;
    // The count claims 0xFFFFFFF0 bytes and none follow, so the load has to end in an exception.
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().u8(1).u8(2).tag(6).u32(0xFFFFFFF0u).data, 791), std::exception);
}

TEST(MidiMessage, Serialisation)
{
    struct Case
    {
        MidiMessage message;
        std::size_t capacity;
        std::vector<std::uint8_t> bytes;
    };
    // The channel goes in the low four bits of the status byte: NoteOn on channel 2 gives 0x92,
    // ProgramChange on 15 gives 0xCF. For System the channel value picks the system message
    // instead: 0 opens an exclusive message that is closed with 0xF7, while 1 gives 0xF1 with no
    // closing byte. A capacity of 2 yields nothing, although a status and one data byte would fit.
    const Case cases[] = {
        {message(MidiMessage::NoteOn, 2, {0x3C, 0x64}), 64, {0x92, 0x3C, 0x64}},
        {message(MidiMessage::System, 0, {0x7F, 0x01}), 64, {0xF0, 0x7F, 0x01, 0xF7}},
        {message(MidiMessage::ProgramChange, 15, {5}), 64, {0xCF, 5}},
        {message(MidiMessage::System, 1, {0x23}), 64, {0xF1, 0x23}},
        // Capacity 4 with five data bytes: two are copied.
        {message(MidiMessage::ControlChange, 0, {1, 2, 3, 4, 5}), 4, {0xB0, 1, 2}},
        {message(MidiMessage::NoteOn, 0, {1}), 2, {}},
        // No status of their own: "any channel" would go out as 0xFF, a system reset.
        {message(MidiMessage::NoteOn, MidiMessage::AnyChannel, {0x3C, 0x64}), 64, {}},
        {message(MidiMessage::NoteOff, 16, {0x3C}), 64, {}},
        {MidiMessage(), 64, {}},
    };
    for (const Case& c : cases) {
        const auto bytes = sent(c.message, c.capacity);
        EXPECT_EQ(bytes, c.bytes) << int(c.message.kind) << "/" << int(c.message.channel);
    }
    std::uint8_t out[8];
    // The returned count includes the status byte and, for an exclusive message, the closing 0xF7:
    // 1 + 2 = 3 here and 1 + 2 + 1 = 4 below.
    EXPECT_EQ(message(MidiMessage::NoteOn, 2, {0x3C, 0x64}).serialise(out, 8), 3u);
    EXPECT_EQ(message(MidiMessage::System, 0, {0x7F, 0x01}).serialise(out, 8), 4u);
    EXPECT_EQ(message(MidiMessage::NoteOn, 2).serialise(nullptr, 8), 0u);
}

TEST(MidiMessage, PatternMatching)
{
    struct Case
    {
        MidiMessage pattern;
        MidiMessage received;
        bool header;
        bool full;
    };
    // The header is kind and channel; a full match also needs equal data. Channel 0xFF is a
    // wildcard on either side, so pattern 3 accepts a received 0xFF. Kind 7 takes no wildcard:
    // there 0xFF does not match channel 2.
    const Case cases[] = {
        {message(1, 0xFF, {1}), message(1, 9, {1}), true, true},
        {message(1, 0xFF), message(1, 0), true, true},
        {message(1, 3), message(1, 3), true, true},
        {message(1, 3), message(1, 0xFF), true, true},
        {message(1, 3), message(1, 4), false, false},
        {message(1, 3), message(0, 3), false, false},
        {message(1, 3, {1, 2}), message(1, 3, {1}), true, false},
        {message(1, 3, {1, 2}), message(1, 3, {1, 3}), true, false},
        {message(7, 0), message(7, 0), true, true},
        {message(7, 0), message(7, 1), false, false},
        {message(7, 0xFF), message(7, 2), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pattern.matchesHeader(c.received), c.header)
            << int(c.pattern.kind) << "/" << int(c.pattern.channel) << " vs " << int(c.received.channel);
        EXPECT_EQ(c.pattern.matches(c.received), c.full);
    }
}

TEST(MidiMessage, TimeCodeMessages)
{
    MidiMessage full;
    // Rate and hours share the fifth data byte, rate from bit 5 up: 1 << 5 | 10 = 0x2A. Sending
    // adds 0xF0 and 0xF7 to the eight data bytes, hence 10.
    full.setTimeCodeFullFrame(0x7F, 1, 10, 20, 30, 12);
    EXPECT_EQ(full.data, (std::vector<std::uint8_t>{0x7F, 0x7F, 0x01, 0x01, 0x2A, 20, 30, 12}));
    EXPECT_EQ(sent(full).size(), 10u);
    // Setting the same message again must replace the data; appending would give 16 bytes.
    full.setTimeCodeFullFrame(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(full.data.size(), 8u);

    MidiMessage quarter;
    // The piece number fills the upper four bits and the value the lower four: 3 << 4 | 0x0A =
    // 0x3A.
    quarter.setTimeCodeQuarterFrame(3, 0x0A);
    EXPECT_EQ(sent(quarter), (std::vector<std::uint8_t>{0xF1, 0x3A}));
}

TEST(MidiMessage, CueNumberTexts)
{
    struct Case
    {
        std::uint32_t cue;
        const char* text;
    };
    // The fraction counts ten-thousandths, so 500 is .0500 and prints as .05: leading zeros stay,
    // trailing zeros go, and a zero fraction drops the point as well.
    const Case cases[] = {
        {1u << 16 | 500, "1.05"}, {1u << 16 | 5000, "1.5"}, {1u << 16, "1"},
        {0, "0"}, {65535u << 16 | 9999, "65535.9999"}, {12u << 16 | 1, "12.0001"},
    };
    for (const Case& c : cases) {
        char buffer[32] = {};
        const std::size_t length = MidiMessage::cueNumberText(buffer, buffer + sizeof buffer, c.cue);
        EXPECT_EQ(std::string(buffer, length), c.text);
    }
    // A short buffer gets what fits; the whole length is still reported.
    char small[3] = {'x', 'x', 'x'};
    // The text 12.5 needs four characters and two are offered. The third x must survive, which
    // shows that nothing, not even a terminator, is written past the end.
    EXPECT_EQ(MidiMessage::cueNumberText(small, small + 2, 12u << 16 | 5000), 4u);
    EXPECT_EQ(std::string(small, 3), "12x");
}

TEST(MidiMessage, CueNumberParsing)
{
    struct Case
    {
        std::vector<std::uint8_t> text;
        bool ok;
        std::uint32_t cue;
        std::size_t end;
    };
    // Fraction digits after the fourth are consumed but dropped, so 1.23456 gives 2345 and ends at
    // 7. A second point, a zero byte or a byte such as 0x85 ends the number and is left unread. A
    // letter fails, as does a whole part above 65535. A zero byte in first place fails too, yet
    // empty input succeeds as cue 0.
    const Case cases[] = {
        {text("12.5"), true, 12u << 16 | 5000, 4},
        {text("1.23456"), true, 1u << 16 | 2345, 7},
        {text("1.05"), true, 1u << 16 | 500, 4},
        {text("7"), true, 7u << 16, 1},
        {text("1.2.3"), true, 1u << 16 | 2000, 3},
        {{'3', 0x00, '4'}, true, 3u << 16, 1},
        {{'3', 0x85}, true, 3u << 16, 1},
        {text("1a"), false, 0, 0},
        {{0x00, '1'}, false, 0, 0},
        {text("70000"), false, 0, 0},
        {{}, true, 0, 0},
    };
    for (const Case& c : cases) {
        std::size_t position = 0;
        // Starts at a value no case expects, so empty input passes if parsing really writes the 0.
        std::uint32_t cue = 0xDEAD;
        EXPECT_EQ(MidiMessage::parseCueNumber(c.text, position, cue), c.ok)
            << std::string(c.text.begin(), c.text.end());
        if (c.ok) {
            EXPECT_EQ(cue, c.cue) << std::string(c.text.begin(), c.text.end());
            EXPECT_EQ(position, c.end);
        }
    }
}

TEST(MidiMessage, CueNumberReals)
{
    // The fraction is cut, not rounded: 2.3 has no exact double, its fraction times 10000 comes
    // out just under 3000, and 2999 is kept. Values out of range are clamped to 0 or to
    // 65535.9999.
    EXPECT_EQ(MidiMessage::cueNumberFromReal(2.3), 2u << 16 | 2999);
    EXPECT_EQ(MidiMessage::cueNumberFromReal(12.5), 12u << 16 | 5000);
    EXPECT_EQ(MidiMessage::cueNumberFromReal(-1.0), 0u);
    EXPECT_EQ(MidiMessage::cueNumberFromReal(1e12), 65535u << 16 | 9999);
    EXPECT_DOUBLE_EQ(MidiMessage::cueNumberAsReal(12u << 16 | 5000), 12.5);
    EXPECT_DOUBLE_EQ(MidiMessage::cueNumberAsReal(1u << 16 | 500), 1.05);
}

TEST(MidiMessage, ShowControl)
{
    MidiMessage go;
    go.setShowControl(0x10, 0x01, MidiMessage::Go, 12u << 16 | 5000, 3u << 16);
    // Five header bytes, with device, format and command in second, fourth and fifth place, then
    // the cue as text, a zero byte as separator and the list as text.
    EXPECT_EQ(go.data, (std::vector<std::uint8_t>{0x7F, 0x10, 0x02, 0x01, 0x01, '1', '2', '.', '5', 0x00, '3'}));
    EXPECT_EQ(sent(go).back(), 0xF7);

    std::uint8_t device = 0, format = 0, command = 0;
    std::uint32_t cue = 99, list = 99;
    ASSERT_TRUE(MidiMessage::parseShowControl(go.data, device, format, command, cue, list));
    EXPECT_EQ(device, 0x10);
    EXPECT_EQ(format, 0x01);
    EXPECT_EQ(command, MidiMessage::Go);
    EXPECT_EQ(cue, 12u << 16 | 5000);
    EXPECT_EQ(list, 3u << 16);

    MidiMessage stop;
    stop.setShowControl(0x10, 0x01, MidiMessage::Stop, 4u << 16, 9u << 16);
    EXPECT_EQ(stop.data.size(), 6u); // no cue list after STOP
    // Reset to 99 so that a list the parser does not write can be told from one it sets.
    cue = list = 99;
    ASSERT_TRUE(MidiMessage::parseShowControl(stop.data, device, format, command, cue, list));
    EXPECT_EQ(cue, 4u << 16);
    EXPECT_EQ(list, 99u); // absent: left as it was

    // Refused in turn for a wrong first byte, a wrong third byte, command 0x04, a header cut
    // short, and a letter inside the cue text.
    const std::vector<std::uint8_t> refused[] = {
        {0x7E, 0x10, 0x02, 0x01, 0x01},
        {0x7F, 0x10, 0x03, 0x01, 0x01},
        {0x7F, 0x10, 0x02, 0x01, 0x04},
        {0x7F, 0x10, 0x02},
        {0x7F, 0x10, 0x02, 0x01, 0x01, '1', 'x'},
    };
    for (const auto& data : refused)
        EXPECT_FALSE(MidiMessage::parseShowControl(data, device, format, command, cue, list)) << data.size();
    // Zeros between the fields, and a third field, are passed over.
    const std::vector<std::uint8_t> spaced = {0x7F, 1, 2, 1, 11, '5', 0, 0, '6', 0, '7'};
    // The two zeros after 5 do not count as an empty list field: the list becomes 6, and 7 is
    // ignored.
    ASSERT_TRUE(MidiMessage::parseShowControl(spaced, device, format, command, cue, list));
    EXPECT_EQ(command, MidiMessage::GoOff);
    EXPECT_EQ(cue, 5u << 16);
    EXPECT_EQ(list, 6u << 16);
}

TEST(MidiAssembly, MessagesComeOutWholeAndTheNextStays)
{
    MidiAssembly ring;
    for (std::uint8_t byte : {0x92, 0x3C, 0x64, 0x80, 0x3C})
        ASSERT_TRUE(ring.push(byte));
    MidiMessage first;
    ASSERT_TRUE(first.readFromAssembly(ring));
    EXPECT_EQ(first, message(MidiMessage::NoteOn, 2, {0x3C, 0x64}));
    // The next message's bytes arrived before the read and are kept.
    EXPECT_EQ(ring.count(), 2u);
    // The note off had its status and first data byte in the ring; this second data byte completes
    // it.
    ASSERT_TRUE(ring.push(0x00));
    MidiMessage second;
    ASSERT_TRUE(second.readFromAssembly(ring));
    EXPECT_EQ(second, message(MidiMessage::NoteOff, 0, {0x3C, 0x00}));
    EXPECT_EQ(ring.count(), 0u);
    EXPECT_FALSE(second.readFromAssembly(ring));
}

TEST(MidiAssembly, StrayBytesAndOverflowAreDropped)
{
    MidiAssembly ring;
    // Data bytes and an end of exclusive with no message begun before them.
    for (std::uint8_t byte : {0x10, 0x20, 0xF7, 0xF0, 0x7F, 0x01, 0xF7})
        ASSERT_TRUE(ring.push(byte));
    MidiMessage sysex;
    // The read discards 0x10, 0x20 and the lone 0xF7, then takes the exclusive message. Its
    // closing 0xF7 is consumed but not kept as data.
    ASSERT_TRUE(sysex.readFromAssembly(ring));
    EXPECT_EQ(sysex, message(MidiMessage::System, 0, {0x7F, 0x01}));
    EXPECT_EQ(ring.count(), 0u);

    // One 0xF0 and 511 data bytes fill the ring exactly, which leaves no room for the closing
    // byte.
    for (std::size_t i = 0; i < MidiAssembly::Size; ++i)
        ASSERT_TRUE(ring.push(i == 0 ? 0xF0 : 0x01));
    EXPECT_FALSE(ring.push(0xF7)); // beyond 512 bytes
    // An exclusive message without its end is still delivered. Its data is one short of the ring
    // size because the status byte is not data.
    ASSERT_TRUE(sysex.readFromAssembly(ring));
    EXPECT_EQ(sysex.data.size(), MidiAssembly::Size - 1);
    // The ring wraps: after the full read it takes messages again.
    for (std::uint8_t byte : {0xC3, 0x05})
        ASSERT_TRUE(ring.push(byte));
    ASSERT_TRUE(sysex.readFromAssembly(ring));
    EXPECT_EQ(sysex, message(MidiMessage::ProgramChange, 3, {0x05}));

    MidiMessage none;
    for (std::uint8_t byte : {0x01, 0x02})
        ASSERT_TRUE(ring.push(byte));
    // With data bytes alone there is no message to return, but the failed read still empties the
    // ring.
    EXPECT_FALSE(none.readFromAssembly(ring));
    EXPECT_EQ(ring.count(), 0u);
}

} // namespace MidiMessageTestFile
