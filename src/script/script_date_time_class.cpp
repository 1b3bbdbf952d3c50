/*
 * Exposes the host's DateTime record to Lua: getters read one field or build a text, and a
 * constructor takes either seconds since the epoch or calendar parts. Both constructor forms
 * finish through dateTimeOfSeconds and pushIfValid, so an invalid record is never handed to a
 * script. Values that make no date are logged and answered with nil, while a wrong argument count
 * or type fills a CallError that becomes a Lua error.
 */
#include "script/script_date_time_class.h"

#include "pellin_core/date_time.h"
#include "script/lua_class.h"
#include "script/script_api_support.h"

#include <lua5.3/lua.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ScriptApi {

namespace {

using Lua::CallError;

// "DateTime.new" writes its lines without the interface's "Script API: ":
// they read as the date library's own, as scripts have always seen them.
constexpr const char* newMessagePrefix = "";

template <class Body>
int onDateTime(lua_State* state, Body&& body)
{
    return Lua::Detail::onObject<::DateTime>(state, 1, std::forward<Body>(body));
}

// A field of the record, plus the offset that makes it a calendar number.
template <auto Field, int Offset>
int field(lua_State* state)
{
    return onDateTime(state, [state](::DateTime& self, CallError&) {
        // The record counts years from 2000 and months and days from 0: a stored year_ of 23 reads
        // as 2023, a stored month_ of 0 as 1.
        lua_pushinteger(state, static_cast<int>(self.*Field) + Offset);
        return 1;
    });
}

int timeText(lua_State* state)
{
    return onDateTime(state, [state](::DateTime& self, CallError&) {
        const std::string text = self.timeString(true);
        lua_pushlstring(state, text.data(), text.size());
        return 1;
    });
}

int dateText(lua_State* state)
{
    return onDateTime(state, [state](::DateTime& self, CallError&) {
        const std::string text = self.dateString();
        lua_pushlstring(state, text.data(), text.size());
        return 1;
    });
}

int utcTimestamp(lua_State* state)
{
    return onDateTime(state, [state](::DateTime& self, CallError&) {
        // -1 for a record without a date and time: the system would otherwise
        // normalise the unset markers into some real instant.
        lua_pushinteger(state, static_cast<lua_Integer>(self.toUTC()));
        return 1;
    });
}

int toText(lua_State* state)
{
    return onDateTime(state, [state](::DateTime& self, CallError&) {
        const std::string text = self.timeString(true) + ' ' + self.dateString();
        lua_pushlstring(state, text.data(), text.size());
        return 1;
    });
}

// Both ends count as inside, matching the "inclusive" in the logged range text.
bool inRange(std::int64_t seconds)
{
    return seconds >= ::DateTime::min && seconds <= ::DateTime::max;
}

void logDateTimeText(const std::string& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in it could not be
    // taken for a conversion.
    logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%s", text.c_str());
}

// Logs the input-invalid line and pushes nil.
int invalidInput(lua_State* state, const std::string& what)
{
    logDateTimeText(std::string(newMessagePrefix) + "Input invalid: " + what);
    lua_pushnil(state);
    return 1;
}

// Returns one result, the nil, and leaves the CallError alone, so the script carries on after the
// logged line.
int outOfRange(lua_State* state)
{
    logDateTimeText(std::string(newMessagePrefix) + dateTimeRangeText());
    lua_pushnil(state);
    return 1;
}

// The record holds local years 2000 to 2254 only: west of Greenwich the first
// instant of the range is still 1999 there, and that is no DateTime either.
int pushIfValid(lua_State* state, const ::DateTime& value)
{
    if (!value.isValid()) {
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "%sInvalid date time", newMessagePrefix);
        lua_pushnil(state);
        return 1;
    }
    Lua::Stack<::DateTime>::push(state, value);
    return 1;
}

bool isLeapYear(int year)
{
    // 2000 is a leap year through the last test, 2100 is not: its February has 28 days.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    // Indexed with month - 1, so the month must already be known to lie in 1 to 12.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Handles three, five or six arguments. Returns 0 with the error set when one is no integer, else
// 1 for the record or nil on the stack.
int fromCalendar(lua_State* state, int count, CallError& error)
{
    // Parts that were not passed stay 0: three arguments mean midnight, five mean second 0.
    std::int32_t parts[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (!Lua::Stack<std::int32_t>::get(state, i + 1, parts[i], error))
            return 0;
    }
    // The time of day is checked before the date, seconds first, and just the first bad part is
    // logged: 2023, 2, 29, 25, 0 reports "25h" and not the missing 29 February.
    const std::int32_t hour = parts[3];
    const std::int32_t minute = parts[4];
    const std::int32_t second = parts[5];
    // A negative part would be carried into the day before by the system's
    // normalisation: as invalid as one past the end.
    if (second < 0 || second > 59)
        return invalidInput(state, durationText(second, "s"));
    if (minute < 0 || minute > 59)
        return invalidInput(state, durationText(minute, "min"));
    if (hour < 0 || hour > 23)
        return invalidInput(state, durationText(hour, "h"));

    const auto year = static_cast<std::int16_t>(parts[0]);
    const auto month = static_cast<std::uint8_t>(parts[1]);
    const auto day = static_cast<std::uint8_t>(parts[2]);
    // The month is tested before daysInMonth runs, since that call would otherwise index outside
    // its table.
    if (year == -32768 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return invalidInput(state, invalidDateText(year, month, day));

    std::tm local {};
    // std::tm counts years from 1900 and months from 0, so February 2023 is stored as 123 and 1.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // daylight saving as the system has it on that day
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, which is also the second before 1970; that instant lies below
    // the range anyway, so treating both alike loses no date.
    if (seconds == static_cast<std::time_t>(-1) || !inRange(seconds))
        return outOfRange(state);
    // Converting the seconds back, rather than filling the record from the parts, gives both forms
    // of "new" the same way of building it.
    return pushIfValid(state, dateTimeOfSeconds(seconds));
}

int newDateTime(lua_State* state)
{
    // The body just records a failure in error. raiseIfFailed runs after the body has returned, so
    // the body's local strings are already destroyed when a Lua error is raised.
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        const int count = lua_gettop(state);
        if (count == 1) {
            // A 32-bit count ends at 2147483647, in January 2038; later dates up to 2254 are made
            // with the calendar form.
            std::int32_t seconds = 0;
            if (!Lua::Stack<std::int32_t>::get(state, 1, seconds, error))
                return 0;
            if (!inRange(seconds))
                return outOfRange(state);
            return pushIfValid(state, dateTimeOfSeconds(seconds));
        }
        // Four arguments, a date with an hour but no minute, are rejected as a wrong count.
        if (count == 3 || count == 5 || count == 6)
            return fromCalendar(state, count, error);
        error.set("Invalid argument count");
        return 0;
    }));
}

// Four digits at least, as the calendar's year format writes it.
void appendYear(std::string& text, int year)
{
    char buffer[16];
    // The sign is written apart from the digits because %04d counts it in the width: -5 becomes
    // "-0005", where %04d alone would give "-005".
    std::snprintf(buffer, sizeof buffer, year < 0 ? "-%04d" : "%04d", std::abs(year));
    text += buffer;
}

std::string isoMinuteText(std::int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc {};
    // Broken down as UTC, which is what makes the fixed "+0000" at the end of the text true.
    gmtime_r(&t, &utc);
    std::string text;
    appendYear(text, utc.tm_year + 1900);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "-%02d-%02dT%02d:%02d+0000", utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
        utc.tm_min);
    return text + buffer;
}

} // namespace

const std::string& dateTimeRangeText()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the initialisation of a local static is thread-safe, which matters with script states
    // on several threads.
    static const std::string text = "DateTime can only represent time points between "
        + isoMinuteText(::DateTime::min) + " and " + isoMinuteText(::DateTime::max) + ", inclusive";
    return text;
}

std::string durationText(std::int32_t value, const char* unit)
{
    return std::to_string(value) + unit;
}

std::string invalidDateText(std::int16_t year, std::uint8_t month, std::uint8_t day)
{
    std::string text;
    appendYear(text, year);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "-%02u-%02u is not a valid date", unsigned {month}, unsigned {day});
    return text + buffer;
}

::DateTime dateTimeOfSeconds(std::int64_t seconds)
{
    // The constructor has tested the range before it gets here; this check serves other callers.
    if (!inRange(seconds))
        return {};
    return ::DateTime::localFromUTC(static_cast<long>(seconds));
}

void registerDateTimeClass(const Lua::Namespace& target)
{
    // The properties are given a getter and no setter. "new" is static and counts its arguments
    // from 1, so scripts call it with a dot: a colon would pass the class as an extra first
    // argument.
    target.beginClass<::DateTime>("DateTime")
        .addProperty("year", &field<&::DateTime::year_, 2000>)
        .addProperty("month", &field<&::DateTime::month_, 1>)
        .addProperty("monthday", &field<&::DateTime::day_, 1>)
        .addProperty("weekday", &field<&::DateTime::dayOfWeek_, 0>)
        .addProperty("hour", &field<&::DateTime::hours_, 0>)
        .addProperty("minute", &field<&::DateTime::minutes_, 0>)
        .addProperty("second", &field<&::DateTime::seconds_, 0>)
        .addProperty("time_string", &timeText)
        .addProperty("date_string", &dateText)
        .addProperty("utc_timestamp", &utcTimestamp)
        .addStaticFunction("new", &newDateTime)
        .addFunction("__tostring", &toText);
}

} // namespace ScriptApi
