/*
 * Calls ControllerClock's functions with fixed inputs and compares the results with exact texts
 * and numbers, from time zone strings and timecodes to MIDI messages written as text. Some tests
 * change state of the whole process: the time zone, which a ScopedTimeZone holds for the length of
 * a test, and the debug print sink, which the test itself has to put back. While capture() is the
 * sink, the printed lines collect in a list that is cleared before use.
 */
#include "controller_messages/controller_clock.h"

#include "model/core/midi_message.h"
#include "pellin_core/daylight_saving_rule.h"
#include "pellin_core/diagnostics.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace ControllerClockTestFile {

// Months count from 1 and weekdays from 0 for Sunday. The day is the earliest date the weekday may
// fall on, with 0 standing for the last one in the month. The minutes are the time of day of the
// change.
DaylightSavingRule rule(std::uint8_t month, std::uint8_t weekday, std::uint8_t day, std::uint8_t reference,
                        std::uint16_t minutes)
{
    DaylightSavingRule r;
    r.month = month;
    r.weekday = weekday;
    r.day = day;
    r.timeReference = reference;
    r.minutes = minutes;
    return r;
}

// At namespace scope because capture() is a plain function and can carry no state of its own.
std::vector<std::string> printed;

void capture(const char* text)
{
    printed.emplace_back(text);
}

std::string midiText(const MidiMessage& m, std::size_t size = 128)
{
    // The filler is not zero, so the check on buffer[length] passes only if the function wrote the
    // terminator itself. The size must be at least 1.
    std::vector<char> buffer(size, 'x');
    const std::size_t length = ControllerClock::midiMessageText(m, buffer.data(), size);
    EXPECT_EQ(buffer[length], '\0');
    return std::string(buffer.data(), length);
}

MidiMessage midi(std::uint8_t kind, std::uint8_t channel, std::vector<std::uint8_t> data)
{
    MidiMessage m;
    m.set(kind, channel, data.size(), data.data());
    return m;
}

// Runs with TZ set to a zone with daylight-saving time, restoring UTC afterwards.
class BerlinTime : public ::testing::Test
{
protected:
    const TestSupport::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST(ControllerClock, PosixTimeZoneTexts)
{
    const DaylightSavingRule none;
    struct Case
    {
        std::int32_t minutes;
        DaylightSavingRule start;
        DaylightSavingRule end;
        const char* text;
    };
    // POSIX counts offsets west of Greenwich as positive, so UTC+5:30 is written -5:30 behind its
    // name. In 2026 the first Sunday from 25 March is the 29th, the fifth, hence M3.5.0; 25
    // October is itself the fourth Sunday, hence M10.4.0. With reference 2 the offset is added: 60
    // + 60 minutes is 02:00, and the end adds the daylight hour too, giving 03:00. In the last
    // case 30 - 60 wraps to 23:30 and 1500 - 1440 to 01:00.
    const Case cases[] = {
        {0, none, none, "<UTC-0>+0"},
        {330, none, none, "<UTC+5:30>-5:30"},
        {60, none, none, "<UTC+1>-1"},
        {-330, none, none, "<UTC-5:30>+5:30"},
        // One rule alone writes no daylight part.
        {60, rule(3, 0, 25, 2, 60), none, "<UTC+1>-1"},
        {60, rule(3, 0, 25, 2, 60), rule(10, 0, 25, 2, 60), "<UTC+1>-1<UTC+2>,M3.5.0/02:00,M10.4.0/03:00"},
        // Day 0 is the last such weekday: week 5; Sunday may be stored as 7.
        {-300, rule(3, 7, 8, 0, 120), rule(11, 0, 0, 1, 120), "<UTC-5>+5<UTC-4>,M3.2.0/02:00,M11.5.0/01:00"},
        // The times wrap within the day.
        {-60, rule(3, 0, 0, 2, 30), rule(10, 0, 0, 0, 1500), "<UTC-1>+1<UTC-0>,M3.5.0/23:30,M10.5.0/01:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControllerClock::posixTimeZone(c.minutes, c.start, c.end, 2026), c.text) << c.text;
    // Without a year the current one is used; the last-weekday rules do not depend on it.
    EXPECT_EQ(ControllerClock::posixTimeZone(0, rule(3, 0, 0, 0, 60), rule(10, 0, 0, 0, 120)),
              "<UTC-0>+0<UTC+1>,M3.5.0/01:00,M10.5.0/02:00");
}

TEST(ControllerClock, WeekdayFormula)
{
    // Wednesday is 3, Sunday 0 and Saturday 6. The last date checks a leap day.
    EXPECT_EQ(ControllerClock::weekdayOf(2026, 3, 25), 3);
    EXPECT_EQ(ControllerClock::weekdayOf(2026, 10, 25), 0);
    EXPECT_EQ(ControllerClock::weekdayOf(2000, 1, 1), 6);
    EXPECT_EQ(ControllerClock::weekdayOf(2024, 2, 29), 4);
}

TEST(ControllerClock, Timecodes)
{
    struct Case
    {
        std::uint64_t ms;
        std::uint8_t kind;
        const char* text;
    };
    // The last field is milliseconds times frame rate over 1000, rounded up: 41 x 25 = 1025 gives
    // frame 2, while 40 x 25 = 1000 gives exactly 1. A count that reaches the rate carries into
    // the next second. Kind 9 is unknown yet counts 30 frames, as 34 x 30 = 1020 gives 2. At 256
    // hours the hour field wraps to zero.
    const Case cases[] = {
        {999, 0, "00:00:01.00"},  // 24 x 999 rounded up reaches 24
        {41, 0, "00:00:00.01"},   {40, 1, "00:00:00.01"},   {41, 1, "00:00:00.02"},
        {3723500, 2, "01:02:03.15"}, {1000, 9, "00:00:01.00"}, {34, 9, "00:00:00.02"},
        {256ull * 3600 * 1000, 3, "00:00:00.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControllerClock::millisecondsToTimecodeText(c.ms, c.kind), c.text) << c.ms;
    std::uint8_t timecode[4];
    ControllerClock::millisecondsToTimecode(41, 0, timecode);
    EXPECT_EQ(timecode[3], 1);
    // The bytes are hours, minutes, seconds and frames. The top bits of the last one are not part
    // of the frame number, so 0xC5 prints as 05.
    const std::uint8_t flagged[4] = {1, 2, 3, 0xC5};
    EXPECT_EQ(ControllerClock::timecodeText(flagged), "01:02:03.05");

    // Kind 4 has a rate but no name; from 5 on both are unknown.
    const int rates[] = {24, 25, 30, 30, 30, 0};
    const char* names[] = {"Film24", "EBU25", "NTSC30", "SMPTE30", "Unknown", "Unknown"};
    for (std::uint8_t kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(ControllerClock::timecodeRate(kind), rates[kind]);
        EXPECT_STREQ(ControllerClock::timecodeKindName(kind), names[kind]);
    }
    EXPECT_EQ(ControllerClock::timecodeRate(9), 0);
    EXPECT_STREQ(ControllerClock::timecodeKindName(9), "Unknown");
}

TEST(ControllerClock, DateArgumentTimeZoneAndErrors)
{
    DateTime time;
    // The year counts from 2000, and month and day from 0, so these fields mean 5 March 2026. The
    // expected text runs month, day, hour, minute, year, then the seconds after the dot.
    time.year_ = 26;
    time.month_ = 2;
    time.day_ = 4;
    time.hours_ = 9;
    time.minutes_ = 7;
    time.seconds_ = 3;
    EXPECT_EQ(ControllerClock::localDateArgument(time), "030509072026.03");

    // A zone without daylight-saving time: the offset is the configured one.
    const TestSupport::ScopedTimeZone zone("UTC");
    printed.clear();
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&capture);
    EXPECT_TRUE(ControllerClock::setLocalDate(time));
    ControllerClock::configureTimeZone(-300, "<UTC-5>+5");
    // The old sink goes back before the ASSERT, which could otherwise leave the test with
    // capture() still installed.
    Pellin::setDebugPrintSink(previous);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed[0].find("setLocal date 030509072026.03"), std::string::npos) << printed[0];
    EXPECT_NE(printed[1].find("Configuring Tz to <UTC-5>+5"), std::string::npos) << printed[1];
    EXPECT_EQ(ControllerClock::currentUtcOffsetMinutes(), -300);
    // The configured zone outlasts this test, so it is set back to UTC for the ones that follow.
    ControllerClock::configureTimeZone(0, "<UTC-0>+0");

    // The known codes run from 0 to 33; one step outside at either end gives the unknown text.
    EXPECT_EQ(ControllerClock::errorText(34), "Unknown error");
    EXPECT_EQ(ControllerClock::errorText(0), "Internal error");
    EXPECT_EQ(ControllerClock::errorText(33), "Not recording edits");
    EXPECT_EQ(ControllerClock::errorText(-1), "Unknown error");
}

TEST(ControllerClock, CurrentTimes)
{
    const TestSupport::ScopedTimeZone zone("UTC");
    const std::time_t before = std::time(nullptr);
    const DateTime utc = ControllerClock::currentUtcDateTime();
    ASSERT_TRUE(utc.isValid());
    std::tm broken{};
    gmtime_r(&before, &broken);
    // Only year and weekday are compared, so the moment that passes between the two clock readings
    // does not matter within a day.
    EXPECT_EQ(utc.year(), broken.tm_year + 1900);
    EXPECT_EQ(utc.dayOfWeek_, broken.tm_wday);
    EXPECT_TRUE(ControllerClock::currentLocalDateTime().isValid());
    EXPECT_FALSE(ControllerClock::isDaylightSavingNow());
}

TEST_F(BerlinTime, DaylightSavingQuestions)
{
    EXPECT_TRUE(ControllerClock::isDaylightSavingAt(1782820800));  // 2026-06-30 12:00 UTC
    EXPECT_FALSE(ControllerClock::isDaylightSavingAt(1767268800)); // 2026-01-01 12:00 UTC
    DateTime winter;
    winter.year_ = 26;
    winter.month_ = 0;
    winter.day_ = 10;
    winter.hours_ = 12;
    winter.minutes_ = 0;
    winter.seconds_ = 0;
    winter.dayOfWeek_ = 6;
    DateTime summer = winter;
    summer.month_ = 6;
    DateTime sameHour = winter;
    sameHour.minutes_ = 59;
    // The answer is true only when one date has daylight-saving time and the other has not:
    // January against July differs, two January dates do not.
    EXPECT_TRUE(ControllerClock::daylightSavingDiffers(winter, summer));
    EXPECT_FALSE(ControllerClock::daylightSavingDiffers(winter, sameHour));
    DateTime laterWinter = winter;
    laterWinter.day_ = 20;
    EXPECT_FALSE(ControllerClock::daylightSavingDiffers(winter, laterWinter));
}

TEST(ControllerClock, MidiMessageTexts)
{
    // Channels are stored from 0 and shown from 1. A System message shows "Extended" instead and
    // gets a closing 0xf7 that its data did not contain.
    EXPECT_EQ(midiText(midi(MidiMessage::NoteOn, 0, {0x3C, 0x7F})), "Status: Note On, Channel 1: 0x3c 0x7f");
    EXPECT_EQ(midiText(midi(MidiMessage::System, 0, {0xF0, 0x7E})), "Status: Extended 0: 0xf0 0x7e 0xf7");
    EXPECT_EQ(midiText(MidiMessage()), "Status: Invalid");
    EXPECT_EQ(midiText(midi(9, 1, {})), "Status: Unmatched, Channel 2:");
    EXPECT_EQ(midiText(midi(MidiMessage::PitchWheel, 15, {0x00, 0x40})), "Status: Pitch Wheel, Channel 16: 0x00 0x40");
    // Never beyond the buffer: size - 1 characters and the terminator.
    EXPECT_EQ(midiText(midi(MidiMessage::NoteOn, 0, {0x3C, 0x7F}), 12), "Status: Not");
    EXPECT_EQ(midiText(midi(MidiMessage::NoteOn, 0, {0x3C, 0x7F}), 1), "");
    const std::vector<std::uint8_t> many(600, 0x11);
    EXPECT_EQ(midiText(midi(MidiMessage::System, 0, many), 64).size(), 63u);

    std::size_t position = 0;
    // The 0x90 at index 1 is passed over and the 0xF7 at index 2 is reported. The position
    // argument may be left out, and empty data finds nothing.
    EXPECT_TRUE(ControllerClock::findMidiStatusByte(midi(7, 0, {0x01, 0x90, 0xF7}), &position));
    EXPECT_EQ(position, 2u);
    EXPECT_FALSE(ControllerClock::findMidiStatusByte(midi(7, 0, {0x01, 0x7F})));
    EXPECT_FALSE(ControllerClock::findMidiStatusByte(midi(7, 0, {})));
}

} // namespace ControllerClockTestFile
