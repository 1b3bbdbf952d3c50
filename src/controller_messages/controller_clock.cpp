/*
 * Converts between the system clock, DateTime records, POSIX time-zone text, timecodes and
 * readable MIDI text. The only state kept between calls is the standard offset that
 * configureTimeZone stores and currentUtcOffsetMinutes reads; before the first store it is 0.
 * Daylight-saving answers come from the C library and the zone of the running process, not from
 * that offset. The zone text is put together from small helpers for names, offsets and change
 * rules, with weekdayOf supplying the calendar arithmetic.
 */
#include "controller_messages/controller_clock.h"

#include "archive/archive_error.h"
#include "model/core/midi_message.h"
#include "pellin_core/daylight_saving_rule.h"
#include "pellin_core/diagnostics.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ControllerClock {

namespace {

// Minutes east of UTC, without daylight saving. Atomic because one thread may configure the zone
// while another asks for the offset.
std::atomic<std::int32_t> rememberedOffsetMinutes{0};

constexpr const char* KindNames[] = {"Film24", "EBU25", "NTSC30", "SMPTE30", "Unknown"};

DateTime fromBroken(bool ok, const std::tm& broken)
{
    DateTime time;
    if (ok)
        time = broken;
    return time;
}

// "<UTC+5:30>" and the POSIX offset "-5:30" of an offset east of UTC.
std::string zoneName(std::int32_t minutes)
{
    // Sign and size are handled apart because division and remainder of a negative number would
    // both be negative: -330 gives 5 and 30, printed as "<UTC-5:30>". Zero counts as not positive
    // and gives "<UTC-0>".
    const std::int32_t magnitude = std::abs(minutes);
    const std::int32_t hours = magnitude / 60;
    const std::int32_t rest = magnitude % 60;
    std::string text = fmt::format("<UTC{}{}", minutes > 0 ? '+' : '-', hours);
    if (rest != 0)
        text += fmt::format(":{}", rest);
    return text + '>';
}

std::string posixOffset(std::int32_t minutes)
{
    const std::int32_t magnitude = std::abs(minutes);
    // POSIX counts offsets west of UTC as positive, so the sign is the reverse of the one in the
    // name: 330 gives "-5:30" and -300 gives "+5".
    std::string text = fmt::format("{}{}", minutes > 0 ? '-' : '+', magnitude / 60);
    if (magnitude % 60 != 0)
        text += fmt::format(":{}", magnitude % 60);
    return text;
}

int ruleWeekday(const DaylightSavingRule& rule)
{
    return rule.weekday % 7; // the record counts Sunday as 0 or 7
}

// Turns "the first such weekday on or after this day" into the week number 1 to 5 of the POSIX M
// format, where 5 means the last one in the month; a rule without a day means that last one. For a
// Sunday from 8 March 2024, a Friday, e is 0 - 5 = -5 and (8 - 5 + 13) / 7 = 2: the second Sunday,
// 10 March.
int ruleWeek(const DaylightSavingRule& rule, int year)
{
    if (rule.day == 0)
        return 5;
    const int e = ruleWeekday(rule) - weekdayOf(year, rule.month, rule.day);
    return e < 0 ? (rule.day + e + 13) / 7 : (rule.day + e + 6) / 7;
}

std::string ruleText(const DaylightSavingRule& rule, int year, std::int32_t minutes)
{
    constexpr std::int32_t Day = 24 * 60;
    // Shifting between time references can leave the day's range, and % keeps the sign in C++,
    // hence the second step: -60 becomes 1380, printed as 23:00.
    const std::int32_t time = ((minutes % Day) + Day) % Day;
    return fmt::format(",M{}.{}.{}/{:02}:{:02}", rule.month, ruleWeek(rule, year), ruleWeekday(rule), time / 60,
                       time % 60);
}

int currentUtcYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm broken{};
    return gmtime_r(&now, &broken) ? broken.tm_year + 1900 : 2000;
}

// Unlike timecodeRate this has no zero result: kinds above 4 also count 30 frames, so a conversion
// always has a usable rate.
int rateOf(std::uint8_t kind)
{
    return kind == Film24 ? 24 : kind == Ebu25 ? 25 : 30;
}

const char* midiKindName(std::uint8_t kind)
{
    static constexpr const char* Names[] = {"Note Off",       "Note On",          "Aftertouch",  "Control Change",
                                            "Program Change", "Channel Pressure", "Pitch Wheel", "Extended"};
    if (kind == MidiMessage::Invalid)
        return "Invalid";
    return kind < std::size(Names) ? Names[kind] : "Unmatched";
}

} // namespace

DateTime currentLocalDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm broken{};
    return fromBroken(localtime_r(&now, &broken) != nullptr, broken);
}

DateTime currentUtcDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm broken{};
    return fromBroken(gmtime_r(&now, &broken) != nullptr, broken);
}

bool isDaylightSavingAt(std::int64_t secondsSinceEpoch)
{
    const auto instant = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm broken{};
    // tm_isdst is negative when the library does not know, so only a positive value counts; a
    // failed conversion also answers false.
    return localtime_r(&instant, &broken) && broken.tm_isdst > 0;
}

bool isDaylightSavingNow()
{
    return isDaylightSavingAt(std::time(nullptr));
}

bool daylightSavingDiffers(const DateTime& a, const DateTime& b)
{
    if (a.isSameDate(b) && a.hours_ == b.hours_)
        return false;
    return isDaylightSavingAt(a.toUTC()) != isDaylightSavingAt(b.toUTC());
}

std::int32_t currentUtcOffsetMinutes()
{
    // Whether the 60 minutes are added depends on the zone of this machine, even if the remembered
    // offset was configured for another.
    return rememberedOffsetMinutes.load() + (isDaylightSavingNow() ? 60 : 0);
}

void configureTimeZone(std::int32_t standardOffsetMinutes, const std::string& zoneText)
{
    // The text is only logged; the offset alone is kept.
    _gDebugPrint("Configuring Tz to %s\n", zoneText.c_str());
    rememberedOffsetMinutes.store(standardOffsetMinutes);
}

std::string localDateArgument(const DateTime& time)
{
    char text[128];
    // The record counts months and days from 0 and years from 2000. Month 2, day 30, year 24 at
    // 14:05:09 gives "033114052024.09".
    std::snprintf(text, sizeof text, "%02u%02u%02u%02u%04u.%02u", time.month_ + 1u, time.day_ + 1u,
                  unsigned(time.hours_), unsigned(time.minutes_), time.year_ + 2000u, unsigned(time.seconds_));
    return text;
}

bool setLocalDate(const DateTime& time)
{
    _gDebugPrint("setLocal date %s\n", localDateArgument(time).c_str());
    return true;
}

std::string posixTimeZone(std::int32_t offsetMinutes, const DaylightSavingRule& start, const DaylightSavingRule& end)
{
    return posixTimeZone(offsetMinutes, start, end, currentUtcYear());
}

std::string posixTimeZone(std::int32_t m, const DaylightSavingRule& start, const DaylightSavingRule& end, int year)
{
    std::string text = zoneName(m) + posixOffset(m);
    // Month 0 marks a missing rule. One missing rule drops both, since a daylight name makes sense
    // only with a start and an end.
    if (start.month == 0 || end.month == 0)
        return text;
    // No offset follows the daylight name, because POSIX then takes it to be one hour ahead of
    // standard time.
    text += zoneName(m + 60);
    // POSIX states a change in the local time valid just before it, which for the start is
    // standard time. With m = 60, a start at 60 minutes UTC becomes 120, written 02:00.
    const std::int32_t startTime = start.minutes + (start.timeReference == DaylightSavingRule::Utc ? m : 0);
    std::int32_t endTime = end.minutes;
    // Daylight time still runs when it ends, so a UTC time is moved by the extra hour as well:
    // with m = 60, 60 minutes UTC becomes 180, written 03:00.
    if (end.timeReference == DaylightSavingRule::Utc)
        endTime += m + 60;
    else if (end.timeReference == DaylightSavingRule::LocalStandardTime)
        endTime -= 60;
    return text + ruleText(start, year, startTime) + ruleText(end, year, endTime);
}

int weekdayOf(int y, int mo, int d)
{
    // January and February come before a possible 29 February, so they use the leap days of the
    // previous year. For 8 March 2024 the sum is 2532, and 2532 % 7 = 5, a Friday.
    const int f = mo <= 2 ? 1 : 0;
    const int value = d + y + (y - f) / 400 + 2 * f + static_cast<int>(mo * 167486LL / 65536) + (y - f) / 4
                      - (y - f) / 100 + 2;
    return ((value % 7) + 7) % 7;
}

int timecodeRate(std::uint8_t kind)
{
    return kind == Film24 ? 24 : kind == Ebu25 ? 25 : kind <= UnknownKind ? 30 : 0;
}

const char* timecodeKindName(std::uint8_t kind)
{
    return KindNames[std::min<std::uint8_t>(kind, UnknownKind)];
}

void millisecondsToTimecode(std::uint64_t milliseconds, std::uint8_t kind, std::uint8_t timecode[4])
{
    std::uint64_t seconds = milliseconds / 1000;
    const std::uint64_t rest = milliseconds % 1000;
    const int rate = rateOf(kind);
    // Rounds up to the next frame. At 25 frames, 1 ms is already frame 1, and 999 ms gives 25974 /
    // 1000 = 25, a full second; the step below turns that into frame 0 of the next second. The
    // result cannot exceed the rate, so one carry is enough.
    std::uint64_t frames = (rest * rate + 999) / 1000;
    if (frames == static_cast<std::uint64_t>(rate)) {
        frames = 0;
        ++seconds;
    }
    // The hours do not wrap at 24: 90000 seconds give 25.
    timecode[0] = static_cast<std::uint8_t>(seconds / 3600);
    timecode[1] = static_cast<std::uint8_t>((seconds / 60) % 60);
    timecode[2] = static_cast<std::uint8_t>(seconds % 60);
    timecode[3] = static_cast<std::uint8_t>(frames);
}

std::string millisecondsToTimecodeText(std::uint64_t milliseconds, std::uint8_t kind)
{
    std::uint8_t timecode[4];
    millisecondsToTimecode(milliseconds, kind, timecode);
    return timecodeText(timecode);
}

std::string timecodeText(const std::uint8_t timecode[4])
{
    // Only the low six bits of the last byte are printed as frames, so 0x59 shows as 25.
    return fmt::format("{:02}:{:02}:{:02}.{:02}", timecode[0], timecode[1], timecode[2], timecode[3] & 0x3F);
}

QString errorText(std::int32_t code)
{
    return Archive::getErrorString(code);
}

std::size_t midiMessageText(const MidiMessage& message, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    // One byte stays reserved for the terminator, which is written even when the text is cut.
    const std::size_t limit = size - 1;
    std::size_t written = 0;
    const auto put = [&](const char* format, const auto&... args) {
        if (written >= limit)
            return;
        const auto result = fmt::format_to_n(buffer + written, limit - written, fmt::runtime(format), args...);
        // format_to_n reports the length the whole text would have had, not what it stored, so the
        // count is limited to the room left. Without that, written could pass the end of the
        // buffer and the terminator would land outside it.
        written += std::min<std::size_t>(result.size, limit - written);
    };
    put("Status: {}", midiKindName(message.kind));
    if (message.kind != MidiMessage::Invalid) {
        if (message.kind == MidiMessage::System)
            put(" {}:", message.channel);
        else
            put(", Channel {}:", message.channel + 1);
        for (std::uint8_t byte : message.data)
            put(" 0x{:0>2x}", byte);
        // 0xf7 is the MIDI byte that ends a system exclusive message; it is added to the text here
        // and not taken from data.
        if (message.kind == MidiMessage::System)
            put(" 0xf7");
    }
    buffer[written] = '\0';
    return written;
}

bool findMidiStatusByte(const MidiMessage& message, std::size_t* position)
{
    for (std::size_t i = 0; i < message.data.size(); ++i) {
        if (message.data[i] & 0x80) {
            // The index plus one, so a match in the first byte gives 1. Without a match, position
            // keeps its old value.
            if (position)
                *position = i + 1;
            return true;
        }
    }
    return false;
}

} // namespace ControllerClock
