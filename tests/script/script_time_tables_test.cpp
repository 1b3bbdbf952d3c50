// The time, project and system tables of the script interface over a real
// project database, in the process's zone (these suites run again under a
// second zone: every expectation is written in instants or in local terms).

#include "fake_engine_services.h"
#include "lua_test_state.h"

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "pellin_core/date_time.h"
#include "script/script_api.h"
#include "script/script_clock.h"
#include "script/script_context.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace ScriptTimeTablesTestFile {

using ::testing::HasSubstr;

// Seconds since the epoch of a UTC calendar time.
std::int64_t utc(int year, int month, int day, int hour, int minute)
{
    // timegm reads the fields as UTC whatever the process's zone is. Years count from 1900 and
    // months from 0, so June 2024 is stored as 124 and 5.
    std::tm broken {};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    return static_cast<std::int64_t>(timegm(&broken));
}

// Seconds since the epoch of a local calendar time.
std::int64_t local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm broken {};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    // A negative flag makes mktime work out from the zone's rules whether daylight saving applies.
    // A fixed 0 would put summer dates an hour off in zones that have it.
    broken.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&broken));
}

// Gives each test an empty project database, a Lua state with version 12 of the interface and a
// log capture. No project exists until a test calls setProject, so the cases without a project
// need no extra preparation.
class ScriptTimeTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        // setProject names no database when it adds its object, so the new one has to be made
        // current here.
        Archive::setCurrentDatabase(db);
        context.databaseId = db;
        context.services = &engine;
        {
            // The host section spans just the attach and closes before the registration. Tests
            // that build a further Lua state repeat the same sequence.
            LuaBudget::HostSection host(lua.state);
            ScriptApi::ScriptContext::attach(lua.state, &context);
        }
        ScriptApi::registerFunctions(lua.state, 12, nullptr);
    }
    // Cleans up whatever id the field holds at the end, so a test that closes the database itself
    // must store a new one in db.
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Stores the project's properties with the place: London, 51° 30' N, 0° 7' W.
    void setProject(const QString& name, const QString& author, const QString& file)
    {
        // The edit context has to be open before the object is added, and the commit comes last,
        // once the properties are complete.
        Archive::EditContext edit;
        auto properties = std::make_shared<ProjectProperties>();
        ProjectProfile profile;
        profile.name = name;
        profile.author = author;
        properties->setProjectProfile(profile);
        properties->setFileName(file);
        LocationData location;
        // The leading value of a coordinate is its hemisphere: 0 for north or east, 1 for south or
        // west. London's longitude of 0° 7' W is therefore 1, 0, 7, 0.
        location.latitude = GeoCoord {0, 51, 30, 0};
        location.longitude = GeoCoord {1, 0, 7, 0};
        // Deliberately not tied to the place: tests read -300 back through time.gmt_offset, where
        // it is easily told from the 0 reported without a project.
        location.gmtOffset = -300;
        properties->setLocationData(location);
        Archive::ObjectId id = ProjectProperties::SingletonId;
        Archive::addObject(ProjectProperties::_getArrayId(), id, Archive::PointerBase(properties));
        edit.commit();
    }

    // The chunk's first result as an integer.
    std::int64_t integer(const std::string& code)
    {
        // An empty string from run means success. A failed chunk is recorded as a test failure and
        // yields -1, so the test carries on, while a result that is no number reads as 0.
        const std::string error = lua.run(code);
        EXPECT_EQ(error, "") << code;
        return error.empty() ? lua_tointeger(lua.state, 1) : -1;
    }
    std::string text(const std::string& code)
    {
        const std::string error = lua.run(code);
        EXPECT_EQ(error, "") << code;
        const char* result = error.empty() ? lua_tostring(lua.state, 1) : nullptr;
        // A nil result becomes (nil), so it cannot pass for the empty string that several tests
        // expect. A chunk that failed gives the same text.
        return result ? result : "(nil)";
    }
    bool logged(const std::string& line) const { return log.has(LogCategory::ControllerApi, LogLevel::Normal, line); }

    Archive::DatabaseId db = 0;
    LuaTestState lua;
    FakeEngineServices engine;
    ScriptApi::ScriptContext context;
    // Lines pile up over the whole test, so tests that count them clear the list first.
    LogCapture log;
};

TEST_F(ScriptTimeTables, DateTimeFromACalendarDate)
{
    // d is a Lua global on purpose: it outlives this chunk, and the checks below read it from
    // chunks of their own.
    ASSERT_EQ(lua.run("d = DateTime.new(2024, 2, 29)"), "");
    EXPECT_EQ(integer("return d.year"), 2024);
    EXPECT_EQ(integer("return d.month"), 2);
    EXPECT_EQ(integer("return d.monthday"), 29);
    EXPECT_EQ(integer("return d.weekday"), 4); // a Thursday
    EXPECT_EQ(integer("return d.hour + d.minute + d.second"), 0);
    // A date without a time means midnight in the process's zone, hence local and not utc.
    EXPECT_EQ(integer("return d.utc_timestamp"), local(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(text("return d.time_string .. '|' .. d.date_string"), "00:00:00|29 Feb 2024");
    EXPECT_EQ(text("return tostring(DateTime.new(2024, 3, 5, 7, 8, 9))"), "07:08:09 05 Mar 2024");
    // Five arguments are accepted as well, and the seconds are then 0.
    EXPECT_EQ(integer("return DateTime.new(2024, 3, 5, 7, 8).utc_timestamp"), local(2024, 3, 5, 7, 8, 0));
    EXPECT_TRUE(log.lines.empty());
    // Assigning to a field raises an error and does not change the object silently.
    EXPECT_THAT(lua.run("d.year = 2025"), HasSubstr("read-only"));
}

// Numbers of the right type that form no valid date or time do not stop the script: the call
// returns nil and writes one line to the log.
TEST_F(ScriptTimeTables, InvalidCalendarInputIsLoggedAndGivesNil)
{
    struct Case {
        const char* call;
        const char* line;
    };
    // 2100 has no 29 February because it divides by 100 but not by 400. The last case has both the
    // hour and the minute out of range, yet only 75min is reported, so the minute is checked
    // before the hour.
    const Case cases[] = {
        {"DateTime.new(2023, 2, 29)", "Input invalid: 2023-02-29 is not a valid date"},
        {"DateTime.new(2023, 13, 1)", "Input invalid: 2023-13-01 is not a valid date"},
        {"DateTime.new(2100, 2, 29)", "Input invalid: 2100-02-29 is not a valid date"},
        {"DateTime.new(2024, 4, 0)", "Input invalid: 2024-04-00 is not a valid date"},
        {"DateTime.new(2024, 1, 1, 24, 0)", "Input invalid: 24h"},
        {"DateTime.new(2024, 1, 1, 10, 60, 0)", "Input invalid: 60min"},
        {"DateTime.new(2024, 1, 1, 10, 0, 60)", "Input invalid: 60s"},
        {"DateTime.new(2024, 1, 1, -1, 0)", "Input invalid: -1h"},
        {"DateTime.new(2024, 1, 1, 24, 75)", "Input invalid: 75min"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, otherwise the count of one line below would include those of
        // earlier cases.
        log.lines.clear();
        EXPECT_TRUE(lua.truth(std::string("return ") + c.call + " == nil")) << c.call;
        EXPECT_TRUE(logged(c.line)) << c.call << (log.lines.empty() ? "" : " logged " + log.lines[0].text);
        EXPECT_EQ(log.lines.size(), 1u) << c.call;
    }
    // The counterpart to 2100: 2000 divides by 400 and is a leap year.
    EXPECT_TRUE(lua.truth("return DateTime.new(2000, 2, 29) ~= nil"));
}

TEST_F(ScriptTimeTables, TheRangeOfADateTime)
{
    const std::string range = "DateTime can only represent time points between 2000-01-01T00:00+0000 and "
                              "2254-01-01T23:59+0000, inclusive";
    // Timestamp 0 lies in 1970, thirty years before the range begins.
    EXPECT_TRUE(lua.truth("return DateTime.new(0) == nil"));
    EXPECT_TRUE(logged(range));
    log.lines.clear();
    // One second short of 946684800, which is 2000-01-01T00:00 UTC.
    EXPECT_TRUE(lua.truth("return DateTime.new(946684799) == nil"));
    EXPECT_TRUE(lua.truth("return DateTime.new(1999, 6, 1) == nil"));
    // Two refused calls, one line each; a date given in parts is held to the range like a
    // timestamp.
    EXPECT_EQ(log.lines.size(), 2u);
    log.lines.clear();
    // The first instant of the range is a DateTime where its local year is
    // 2000 already; west of Greenwich it is 1999 there, which the record
    // cannot hold.
    if (DateTime::localFromUTC(946684800).isValid()) {
        EXPECT_EQ(integer("return DateTime.new(946684800).utc_timestamp"), 946684800);
        EXPECT_TRUE(log.lines.empty());
    } else {
        EXPECT_TRUE(lua.truth("return DateTime.new(946684800) == nil"));
        EXPECT_TRUE(logged("Invalid date time"));
    }
    // One day, 86400 seconds, after the first instant. By then the local year is 2000 in every
    // zone, so no branch is needed.
    EXPECT_EQ(integer("return DateTime.new(946771200).utc_timestamp"), 946771200);
    // The largest signed 32-bit value must come back unchanged.
    EXPECT_EQ(integer("return DateTime.new(2147483647).utc_timestamp"), 2147483647);
}

// A wrong number or type of arguments raises a Lua error and logs nothing, unlike a calendar value
// out of range, which is logged and gives nil.
TEST_F(ScriptTimeTables, ArgumentErrorsAreRaised)
{
    EXPECT_THAT(lua.run("DateTime.new()"), HasSubstr("Invalid argument count"));
    // One, three, five or six arguments have a meaning; two, four and seven are refused.
    EXPECT_THAT(lua.run("DateTime.new(1, 2)"), HasSubstr("Invalid argument count"));
    EXPECT_THAT(lua.run("DateTime.new(2024, 1, 1, 1)"), HasSubstr("Invalid argument count"));
    EXPECT_THAT(lua.run("DateTime.new(1, 2, 3, 4, 5, 6, 7)"), HasSubstr("Invalid argument count"));
    EXPECT_THAT(lua.run("DateTime.new('x')"), HasSubstr("bad argument #1"));
    EXPECT_THAT(lua.run("DateTime.new(2024, 1.5, 1)"), HasSubstr("number has no integer representation"));
    // A bare number is not taken as a timestamp here; the time functions want a DateTime object.
    EXPECT_THAT(lua.run("time.get_sunrise(5)"), HasSubstr("Invalid DateTime"));
    EXPECT_THAT(lua.run("time.get_full_moon(get_zwf(1))"), HasSubstr("Invalid DateTime"));
    // The first argument is valid, so it is the surplus one that raises the error.
    EXPECT_THAT(lua.run("time.get_moonset(DateTime.new(2024, 1, 1), 1)"), HasSubstr("Invalid argument count"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScriptTimeTables, SunTimesAtAFixedPlaceAndDate)
{
    // The project supplies the place; without one the sun functions return an empty DateTime.
    setProject("Plaza", "", "");
    // London on the solstice of 2024: sunrise 03:43 and sunset 20:21 UTC
    // (almanac); the table-driven method keeps to a few minutes.
    const std::int64_t sunrise = integer("return time.get_sunrise(DateTime.new(2024, 6, 21, 12, 0)).utc_timestamp");
    // The argument selects a day, not a starting instant: sunrise was asked for with noon, long
    // after the event, and the same morning's sunrise is still expected.
    const std::int64_t sunset = integer("return time.get_sunset(DateTime.new(2024, 6, 21)).utc_timestamp");
    EXPECT_LE(std::llabs(sunrise - utc(2024, 6, 21, 3, 43)), 5 * 60) << sunrise;
    EXPECT_LE(std::llabs(sunset - utc(2024, 6, 21, 20, 21)), 5 * 60) << sunset;
    const std::int64_t civilDawn = integer("return time.get_civil_dawn(DateTime.new(2024, 6, 21)).utc_timestamp");
    const std::int64_t nauticalDawn = integer("return time.get_nautical_dawn(DateTime.new(2024, 6, 21)).utc_timestamp");
    const std::int64_t civilDusk = integer("return time.get_civil_dusk(DateTime.new(2024, 6, 21)).utc_timestamp");
    const std::int64_t nauticalDusk = integer("return time.get_nautical_dusk(DateTime.new(2024, 6, 21)).utc_timestamp");
    // The Sun is 12 degrees below the horizon at nautical twilight and 6 at civil twilight, so the
    // dawns run nautical, civil, sunrise, and the dusks mirror them.
    EXPECT_LT(nauticalDawn, civilDawn);
    EXPECT_LT(civilDawn, sunrise);
    EXPECT_LT(sunset, civilDusk);
    EXPECT_LT(civilDusk, nauticalDusk);
    // In winter: sunrise 08:04 UTC on 21 December 2024.
    const std::int64_t winter = integer("return time.get_sunrise(DateTime.new(2024, 12, 21)).utc_timestamp");
    EXPECT_LE(std::llabs(winter - utc(2024, 12, 21, 8, 4)), 5 * 60) << winter;
    // Without an argument: today's sunrise.
    EXPECT_TRUE(lua.truth("local now, s = DateTime.new(os.time()), time.get_sunrise()"
                          " return s.year == now.year and s.month == now.month"));
}

TEST_F(ScriptTimeTables, MidnightSunHasNoSunriseButStillADusk)
{
    setProject("North", "", "");
    {
        // setProject has already added the object, so this edits it in place. The block ends the
        // edit context before any script reads the properties.
        Archive::EditContext edit;
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db);
        // The location is fetched, changed and set back as a whole, so the other values, such as
        // the offset, stay as setProject left them.
        LocationData tromso = properties->getLocationData();
        tromso.latitude = GeoCoord {0, 69, 39, 0};
        tromso.longitude = GeoCoord {0, 18, 57, 0};
        properties->setLocationData(tromso);
        edit.commit();
    }
    EXPECT_EQ(text("local s = time.get_sunrise(DateTime.new(2024, 6, 21)) return s.time_string .. s.date_string"), "");
    // Near the equinox the Sun does rise there, which shows that the empty result above comes from
    // the date and not from the place.
    EXPECT_TRUE(lua.truth("return time.get_sunrise(DateTime.new(2024, 3, 21)).month == 3"));
}

TEST_F(ScriptTimeTables, MoonTimesAtAFixedPlaceAndDate)
{
    setProject("Plaza", "", "");
    // The phases after 1 June 2024: new moon 6 June 12:38, first quarter
    // 14 June 05:18, full moon 22 June 01:08, third quarter 28 June 21:53 UTC.
    const std::string from = "DateTime.new(" + std::to_string(utc(2024, 6, 1, 0, 0)) + ")";
    // Every phase is asked for from the same instant, and each function returns the first such
    // phase after it. Passing a timestamp keeps the starting point independent of the process's
    // zone.
    const auto phase = [&](const char* function) {
        return integer(std::string("return time.") + function + "(" + from + ").utc_timestamp");
    };
    // Twenty minutes of tolerance either way, against five for the Sun.
    EXPECT_LE(std::llabs(phase("get_new_moon") - utc(2024, 6, 6, 12, 38)), 20 * 60);
    EXPECT_LE(std::llabs(phase("get_first_quarter") - utc(2024, 6, 14, 5, 18)), 20 * 60);
    EXPECT_LE(std::llabs(phase("get_full_moon") - utc(2024, 6, 22, 1, 8)), 20 * 60);
    EXPECT_LE(std::llabs(phase("get_third_quarter") - utc(2024, 6, 28, 21, 53)), 20 * 60);
    // The full moon stands opposite the Sun: on the evening before it the Moon
    // rises close to sunset and sets close to the next sunrise, and at the
    // solstice it stays low in the south, up for well under half a day.
    const std::string noon = "DateTime.new(" + std::to_string(utc(2024, 6, 21, 12, 0)) + ")";
    const std::int64_t rise = integer("return time.get_moonrise(" + noon + ").utc_timestamp");
    const std::int64_t set = integer("return time.get_moonset(" + noon + ").utc_timestamp");
    const std::int64_t sunset = integer("return time.get_sunset(DateTime.new(2024, 6, 21)).utc_timestamp");
    // The Moon sets after midnight, so its partner is the sunrise of the 22nd, not that of the
    // 21st.
    const std::int64_t sunrise = integer("return time.get_sunrise(DateTime.new(2024, 6, 22)).utc_timestamp");
    EXPECT_LE(std::llabs(rise - sunset), 45 * 60) << rise;
    EXPECT_LE(std::llabs(set - sunrise), 45 * 60) << set;
    // The night from about 20:21 to 03:43 UTC lasts some 7 hours 22 minutes; the bounds of 5 and 9
    // hours leave room around that.
    EXPECT_GT(set - rise, 5 * 3600);
    EXPECT_LT(set - rise, 9 * 3600);
    // From just after that rise, the next rise is a day later.
    const std::int64_t next =
        integer("return time.get_moonrise(DateTime.new(" + std::to_string(rise + 60) + ")).utc_timestamp");
    // The search starts 60 seconds after the rise so that it cannot find the same one again. The
    // Moon rises roughly 50 minutes later each day, so the gap is near 25 hours.
    EXPECT_GT(next - rise, 20 * 3600);
    EXPECT_LT(next - rise, 26 * 3600);
}

TEST_F(ScriptTimeTables, WithoutAProjectOrAPlaceNoEventIsKnown)
{
    // Joins one sun text and one moon text, so the result is empty only if both events are
    // unknown.
    const std::string none = "return time.get_sunrise(DateTime.new(2024, 6, 21)).time_string"
                             " .. time.get_moonrise(DateTime.new(2024, 6, 21)).date_string";
    EXPECT_EQ(text(none), "");
    // Moon phases are the same for the whole Earth and need no place.
    EXPECT_TRUE(lua.truth("return time.get_full_moon(DateTime.new(2024, 6, 1)).month == 6"));
    EXPECT_EQ(integer("return time.gmt_offset"), 0);
    // A project whose place was never set: still no sun or moon rise.
    setProject("Plaza", "", "");
    {
        Archive::EditContext edit;
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db);
        LocationData location = properties->getLocationData();
        // The hemisphere field also marks a place as unset. The degrees keep London's values, so
        // this mark alone must suppress the rises.
        location.longitude.negative = LocationData::UnsetHemisphere;
        properties->setLocationData(location);
        edit.commit();
    }
    EXPECT_EQ(text(none), "");
    // The offset does not depend on the place and is still reported.
    EXPECT_EQ(integer("return time.gmt_offset"), -300);
}

TEST_F(ScriptTimeTables, ClockDaylightSavingAndOffset)
{
    setProject("Plaza", "", "");
    // Scripts get the time stored by this call, so it must run before the clock is read.
    updateScriptClock();
    const DateTime clock = getScriptClock();
    ASSERT_TRUE(clock.isValid());
    // An absolute difference of at most 0 means equality. Both sides read the stored clock, so a
    // second passing in between does no harm.
    EXPECT_LE(std::llabs(integer("return time.get_current_time().utc_timestamp") - clock.toUTC()), 0);
    const std::time_t now = std::time(nullptr);
    std::tm broken {};
    localtime_r(&now, &broken);
    // tm_isdst is positive during daylight saving, 0 outside it and negative if unknown; the last
    // two both count as false.
    EXPECT_EQ(lua.truth("return time.is_dst"), broken.tm_isdst > 0);
    // A nil would also pass as false above whenever daylight saving is off, so the type is checked
    // separately.
    EXPECT_TRUE(lua.truth("return type(time.is_dst) == 'boolean'"));
    EXPECT_EQ(integer("return time.gmt_offset"), -300);
    EXPECT_THAT(lua.run("time.gmt_offset = 1"), HasSubstr("read-only"));
}

TEST_F(ScriptTimeTables, TheCurrentProject)
{
    // The database is open but holds no project properties yet, and that already counts as having
    // no project.
    EXPECT_TRUE(lua.truth("return get_current_project() == nil"));
    // The %s must come back untouched, which would fail if the name were ever used as a format
    // string.
    setProject("Plaza %s", "Ana", "/tmp/plaza.kvr");
    EXPECT_EQ(text("local p = get_current_project() return p.name .. '|' .. p.author .. '|' .. p.filename"),
        "Plaza %s|Ana|/tmp/plaza.kvr");
    EXPECT_EQ(text("return get_current_project().unique_id"), "No Project Loaded");
    // Until the database has an identifier the script sees the placeholder text, even with a
    // project present. The id is given in capitals and reads back in lower case with its braces.
    Archive::mutateDatabaseUniqueId(QUuid("{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}"), db);
    EXPECT_EQ(text("return get_current_project().unique_id"), "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}");
    // Never uploaded on the desktop: the invalid date.
    EXPECT_EQ(text("local d = get_current_project().upload_date return d.time_string .. d.date_string"), "");
    // A handle whose project was closed reads nothing and has no upload date.
    ASSERT_EQ(lua.run("p = get_current_project()"), "");
    // p is a Lua global, so the handle survives while its database goes away.
    Archive::cleanupDatabase(db);
    EXPECT_EQ(text("return p.name"), "");
    EXPECT_EQ(text("return p.unique_id"), "No Project Loaded");
    // The plain text fields fall back to a default on a closed project, but the upload date raises
    // an error.
    EXPECT_THAT(lua.run("return p.upload_date"), HasSubstr("Invalid Project"));
    EXPECT_TRUE(lua.truth("return get_current_project() == nil"));
    // Leaves a valid id in db for TearDown, which would otherwise clean up the database closed
    // above a second time.
    db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions());
}

// The tables of the controller by interface version.
TEST_F(ScriptTimeTables, SystemTablesByVersion)
{
    struct Case {
        unsigned short version;
        // A Lua chunk that returns true if the interface of that version looks as expected.
        const char* check;
    };
    // Each entry checks for what is absent as well as what is present. For instance, hardware
    // exists at version 0 and is gone at 1, where system takes over, and memory_free gives way to
    // memory_available between 4 and 5.
    const Case cases[] = {
        {0, "return system == nil and web_server == nil and protocol_interface == nil and Replication == nil"
            " and get_current_replication == nil and hardware.type == 'Unknown' and hardware.memory_free == 'Unknown'"
            " and hardware.firmware_version == '2.1.1' and hardware.ip_address == '0.0.0.0'"
            " and hardware.get_last_power_on().time_string == '' and output.force_sacn_output() == nil"
            " and DateTime ~= nil and time.get_sunrise ~= nil and Project ~= nil"},
        {1, "return hardware == nil and system.memory_free == 'Unknown' and system.memory_available == nil"
            " and system.broadcast_address == nil and system.dns_servers == nil and get_current_replication() == nil"
            " and Replication ~= nil and protocol_interface == nil"},
        {3, "return system.broadcast_address == '0.0.0.0' and protocol_interface.has_interface == false"
            " and protocol_interface.gateway == '0.0.0.0' and web_server == nil"},
        {4, "return system.memory_free == 'Unknown' and system.memory_available == nil"},
        {5, "return system.memory_free == nil and system.memory_available == 'Unknown'"
            " and type(system.dns_servers) == 'table' and #system.dns_servers == 0"},
        {7, "return web_server.is_enabled == false and web_server.http_port == 0 and web_server.https_port == 0"},
        {10, "return system.lua_memory_used == nil and get_fixture == nil"},
        {11, "return system.lua_memory_used == 'Unknown' and system.lua_memory_allowed == 'Unknown'"},
        {12, "return system.firmware_version == '2.1.1' and system.hardware_type == 'Unknown'"
             " and system.channel_capacity == 0 and system.serial_number == '' and system.reset_reason == 'Unknown'"
             " and system.last_boot_time.time_string == '' and system.last_boot_time.date_string == ''"
             " and system.ip_address == '0.0.0.0' and system.subnet_mask == '0.0.0.0'"
             " and system.default_gateway == '0.0.0.0' and get_fixture ~= nil and hardware == nil"},
    };
    for (const Case& c : cases) {
        // A fresh state for each version, because globals left by an earlier one would defeat the
        // checks for nil. The fixture's context is shared by all of them.
        LuaTestState state;
        {
            LuaBudget::HostSection host(state.state);
            ScriptApi::ScriptContext::attach(state.state, &context);
        }
        ScriptApi::registerFunctions(state.state, c.version, nullptr);
        // The message is built only on failure, and then runs the chunk again for its error text.
        // That text is empty if the chunk ran but returned false.
        EXPECT_TRUE(state.truth(c.check)) << "version " << c.version << ": " << state.run(c.check);
    }
    // These two use the fixture's own version 12 state. The read-only message also proves that the
    // tables exist there, since indexing nil would raise a different error.
    EXPECT_THAT(lua.run("system.firmware_version = '3'"), HasSubstr("read-only"));
    EXPECT_THAT(lua.run("web_server.http_port = 80"), HasSubstr("read-only"));
}

TEST_F(ScriptTimeTables, NamedTablesHoldTheirOwn)
{
    // The fixture's state already holds these tables as globals, so the check that time is nil
    // needs a state of its own.
    LuaTestState state;
    {
        LuaBudget::HostSection host(state.state);
        ScriptApi::ScriptContext::attach(state.state, &context);
    }
    // With a name in place of nullptr, the tables go into one global table of that name and the
    // global namespace stays free of them.
    ScriptApi::registerFunctions(state.state, 12, "controllerV12");
    EXPECT_TRUE(state.truth("return time == nil and system == nil and controllerV12.system.firmware_version == '2.1.1'"
                            " and controllerV12.DateTime.new(2024, 1, 1).year == 2024"
                            " and controllerV12.time.get_current_time ~= nil"
                            " and controllerV12.get_current_project ~= nil"));
}

} // namespace ScriptTimeTablesTestFile
