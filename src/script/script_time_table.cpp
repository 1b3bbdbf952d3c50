/*
 * Answers scripts' questions about time, sun and moon. An event function reads its optional date
 * from the Lua stack, looks up the project's location through the database of the state's script
 * context, computes the event and pushes a DateTime. A wrong argument is reported as a Lua error,
 * whereas a missing project, place or event gives the invalid DateTime. The project is looked up
 * again on each call, so nothing is cached here and a changed location takes effect at the next
 * call.
 */
#include "script/script_time_table.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "pellin_core/date_time.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/lunar_ephemeris.h"
#include "scheduling/astro/lunar_event_cache.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"
#include "script/script_clock.h"
#include "script/script_context.h"
#include "script/script_date_time_class.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <lua5.3/lua.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace ScriptApi {

namespace {

using Lua::CallError;
using SunEvent = QDateTime (AstronomicalEventCalculator::*)(const QDateTime&);


// The date of a sun or moon function: now without an argument, else a
// DateTime object.
bool dateArgument(lua_State* state, ::DateTime& date, CallError& error)
{
    // The stack holds just the arguments at this point, so this must run before anything is
    // pushed. A nil passed explicitly counts as one argument and goes to the object check; it does
    // not mean "now".
    const int count = lua_gettop(state);
    if (count == 0) {
        date = ::DateTime(std::chrono::system_clock::now());
        return true;
    }
    if (count > 1) {
        error.set("Invalid argument count");
        return false;
    }
    // Takes toObject's own message, which is dropped so that scripts see the one text "Invalid
    // DateTime".
    CallError notADate;
    const auto* object =
        static_cast<const ::DateTime*>(Lua::Detail::toObject(state, 1, Lua::Detail::keyOf<::DateTime>(), notADate));
    if (!object) {
        error.set("Invalid DateTime");
        return false;
    }
    date = *object;
    return true;
}

// Gives the stored data without judging the coordinates. The GMT offset is read from here
// directly, so it is available even when projectLocation finds the place unset.
std::optional<LocationData> projectLocationData(lua_State* state)
{
    const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
    if (!Archive::isDatabaseOpen(databaseId))
        return std::nullopt;
    const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, databaseId);
    if (!properties)
        return std::nullopt;
    return properties->getLocationData();
}

// The project's place; none without an open project or while either
// coordinate was never set (the sun of latitude and longitude 0 is no answer
// for a project that names no place).
std::optional<LocationData> projectLocation(lua_State* state)
{
    std::optional<LocationData> location = projectLocationData(state);
    if (location
        && (location->latitude.negative == LocationData::UnsetHemisphere
            || location->longitude.negative == LocationData::UnsetHemisphere))
        return std::nullopt;
    return location;
}

::DateTime sunEventOn(const ::DateTime& date, const LocationData& location, SunEvent event)
{
    if (!date.isDateValid())
        return {};
    // Observer only, no project zone: the result is then in the computer's
    // local time, from which the instant is taken.
    AstronomicalEventCalculator calculator;
    calculator.setLatitudeLongitude(location.latitude, location.longitude);
    // Only the calendar day counts: the time of day is replaced by local midnight, so 01:00 and
    // 23:00 on one date ask for the same sunrise.
    const QDateTime day(QDate(date.year(), date.month(), date.day()), QTime(0, 0), Qt::LocalTime);
    const QDateTime when = (calculator.*event)(day);
    return when.isValid() ? dateTimeOfSeconds(when.toSecsSinceEpoch()) : ::DateTime();
}

// The next lunar event of the kind after the date.
::DateTime moonEventAfter(int kind, const ::DateTime& date, const LocationData& location)
{
    // Unlike the sun events, the moon search starts from the exact instant of the date, time of
    // day included. A result of -1 is taken as a date without an instant.
    const long start = date.toUTC();
    if (start == -1)
        return {};
    // The kind doubles as the index into the phases, so the four phase values must stay in the
    // order of that array and below the values for rise and set.
    if (kind <= Lunar::ThirdQuarter)
        return Lunar::nextPhases(date).phases[static_cast<std::size_t>(kind)];
    // The event search takes milliseconds. Widening to 64 bits before multiplying keeps the
    // product from overflowing where long has 32 bits: 1700000000 becomes 1700000000000.
    const auto events =
        Lunar::calculateEventTimes(std::int64_t {start} * 1000, Lunar::observerAt(location.latitude, location.longitude));
    const auto it = events.find(kind);
    return it == events.end() ? ::DateTime() : it->second;
}

// The calculator's method is a template argument, so each event gets its own plain C function and
// registration needs no upvalue. When the date is refused, the 0 only ends the body; the message
// travels in error.
template <SunEvent Event>
int sunEvent(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        ::DateTime date;
        if (!dateArgument(state, date, error))
            return 0;
        const std::optional<LocationData> location = projectLocation(state);
        Lua::Stack<::DateTime>::push(state, location ? sunEventOn(date, *location, Event) : ::DateTime());
        return 1;
    });
}

template <int Kind>
int moonEvent(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError& error) {
        ::DateTime date;
        if (!dateArgument(state, date, error))
            return 0;
        const std::optional<LocationData> location = projectLocation(state);
        // The phases do not depend on the place; rise and set do.
        ::DateTime result;
        // Without a place a phase is still computed. The default LocationData passed then is never
        // read, because moonEventAfter returns the phase before it builds an observer.
        if (location || Kind <= Lunar::ThirdQuarter)
            result = moonEventAfter(Kind, date, location ? *location : LocationData());
        Lua::Stack<::DateTime>::push(state, result);
        return 1;
    });
}

// Reads the script clock, not the system clock that dateArgument falls back on, so the two need
// not agree exactly.
int currentTime(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        Lua::Stack<::DateTime>::push(state, getScriptClock());
        return 1;
    });
}

int isDaylightSaving(lua_State* state)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // tm_isdst is negative when the rule is unknown, and that, like a failed conversion, reads as
    // false. The zone is the computer's, not the project's.
    const bool daylightSaving = localtime_r(&now, &local) != nullptr && local.tm_isdst > 0;
    lua_pushboolean(state, daylightSaving ? 1 : 0);
    return 1;
}

int gmtOffset(lua_State* state)
{
    return Lua::Detail::hostFrame(state, [state](CallError&) {
        const std::optional<LocationData> location = projectLocationData(state);
        lua_pushinteger(state, location ? location->gmtOffset : 0);
        return 1;
    });
}

} // namespace

// The last two entries are properties, evaluated anew each time a script reads them without
// parentheses; the others must be called.
void registerTimeTable(const Lua::Namespace& target)
{
    target.beginNamespace("time")
        .addFunction("get_current_time", &currentTime)
        .addFunction("get_sunrise", &sunEvent<&AstronomicalEventCalculator::getSunrise>)
        .addFunction("get_sunset", &sunEvent<&AstronomicalEventCalculator::getSunset>)
        .addFunction("get_civil_dawn", &sunEvent<&AstronomicalEventCalculator::getCivilDawn>)
        .addFunction("get_civil_dusk", &sunEvent<&AstronomicalEventCalculator::getCivilDusk>)
        .addFunction("get_nautical_dawn", &sunEvent<&AstronomicalEventCalculator::getNauticalDawn>)
        .addFunction("get_nautical_dusk", &sunEvent<&AstronomicalEventCalculator::getNauticalDusk>)
        .addFunction("get_new_moon", &moonEvent<Lunar::NewMoon>)
        .addFunction("get_first_quarter", &moonEvent<Lunar::FirstQuarter>)
        .addFunction("get_full_moon", &moonEvent<Lunar::FullMoon>)
        .addFunction("get_third_quarter", &moonEvent<Lunar::ThirdQuarter>)
        .addFunction("get_moonrise", &moonEvent<Lunar::Moonrise>)
        .addFunction("get_moonset", &moonEvent<Lunar::Moonset>)
        .addProperty("is_dst", &isDaylightSaving)
        .addProperty("gmt_offset", &gmtOffset);
}

} // namespace ScriptApi
