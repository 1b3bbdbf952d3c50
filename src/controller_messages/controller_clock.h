#pragma once

// The system-time layer shared with the controller side: the current local and
// UTC time as seven-byte records, daylight-saving questions, the POSIX
// time-zone text a controller's system is configured with, the argument of the
// date command, and the texts of timecode values and MIDI messages. The two
// operations that would change the machine's clock or zone only log and
// remember on the desktop. Pure functions over caller-owned values, usable
// from any thread.

#include "pellin_core/date_time.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

struct DaylightSavingRule;
class MidiMessage;

namespace ControllerClock {

// Timecode kinds: 0 Film24, 1 EBU25, 2 NTSC30, 3 SMPTE30, 4 and above Unknown.
enum TimecodeKind : std::uint8_t { Film24 = 0, Ebu25 = 1, Ntsc30 = 2, Smpte30 = 3, UnknownKind = 4 };

// The invalid record when the system cannot convert the time.
DateTime currentLocalDateTime();
DateTime currentUtcDateTime();

bool isDaylightSavingAt(std::int64_t secondsSinceEpoch);
bool isDaylightSavingNow();
// False for the same date and hour; otherwise whether exactly one of the two
// local times falls in daylight-saving time.
bool daylightSavingDiffers(const DateTime& a, const DateTime& b);

// The remembered standard offset, plus 60 while daylight-saving time is in effect.
std::int32_t currentUtcOffsetMinutes();
// Logs "Configuring Tz to <text>" and remembers the offset (minutes east of UTC).
void configureTimeZone(std::int32_t standardOffsetMinutes, const std::string& zoneText);

// MMDDhhmmYYYY.ss of the record, at most 127 characters.
std::string localDateArgument(const DateTime& time);
// Logs the date command's argument; the desktop's clock is not changed.
bool setLocalDate(const DateTime& time);

// "<UTC+1>-1<UTC+2>,M3.5.0/02:00,M10.4.0/03:00": the standard name and offset,
// and with both rules given the daylight name and the two changes. Weeks of a
// rule with a day are counted in the given year (the current UTC year without one).
std::string posixTimeZone(std::int32_t offsetMinutes, const DaylightSavingRule& start, const DaylightSavingRule& end);
std::string posixTimeZone(std::int32_t offsetMinutes, const DaylightSavingRule& start, const DaylightSavingRule& end,
                          int year);
// 0 Sunday .. 6 Saturday.
int weekdayOf(int year, int month, int day);

int timecodeRate(std::uint8_t kind); // 24, 25, 30, 30, 30; 0 above 4
const char* timecodeKindName(std::uint8_t kind);
// Hours, minutes, seconds and frames; the frames are rounded up, and a kind
// other than 0 and 1 counts 30 frames per second.
void millisecondsToTimecode(std::uint64_t milliseconds, std::uint8_t kind, std::uint8_t timecode[4]);
std::string millisecondsToTimecodeText(std::uint64_t milliseconds, std::uint8_t kind);
std::string timecodeText(const std::uint8_t timecode[4]); // "hh:mm:ss.ff"

// The translated text of an archive error code; "Unknown error" without one.
QString errorText(std::int32_t code);

// "Status: Note On, Channel 1: 0x3c 0x7f" into the buffer, cut to size - 1
// characters and terminated. Returns the characters written.
std::size_t midiMessageText(const MidiMessage& message, char* buffer, std::size_t size);
// Whether a data byte has bit 7 set; position is then just after the first one.
bool findMidiStatusByte(const MidiMessage& message, std::size_t* position = nullptr);

} // namespace ControllerClock
