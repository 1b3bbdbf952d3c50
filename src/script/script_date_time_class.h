#pragma once

// The "DateTime" class of the controller script interface: the seven-byte
// local date-time record copied into Lua, with its fields, its time and date
// texts, its POSIX time, "DateTime.new" (from seconds since the epoch, or from
// a calendar date with an optional time of day) and "__tostring". Invalid
// input to "new" is logged and gives nil; only a wrong argument count or
// type raises a Lua error.

#include <cstdint>
#include <string>

class DateTime;

namespace Lua {
class Namespace;
} // namespace Lua

namespace ScriptApi {

void registerDateTimeClass(const Lua::Namespace& target);

// The texts "new" logs, written by hand (the standard library at hand has no
// chrono formatting): "DateTime can only represent time points between
// 2000-01-01T00:00+0000 and 2254-01-01T23:59+0000, inclusive"; a span such as
// "61s", "75min" or "25h"; "2023-02-29 is not a valid date".
const std::string& dateTimeRangeText();
std::string durationText(std::int32_t value, const char* unit);
std::string invalidDateText(std::int16_t year, std::uint8_t month, std::uint8_t day);

// The DateTime of seconds since the epoch in local time, or the invalid one
// outside the range a DateTime can hold.
DateTime dateTimeOfSeconds(std::int64_t seconds);

} // namespace ScriptApi
