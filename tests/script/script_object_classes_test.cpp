// The playback-object classes of the controller interface in a real Lua state
// over a recording engine: what each member hands on (values, times, keys),
// which members each version has, and how bad arguments end.

#include "fake_engine_services.h"
#include "lua_test_state.h"

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/composition.h"
#include "model/core/trigger_event.h"
#include "script/lua_class.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "script/script_object_values.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ScriptObjectClassesTestFile {

// Records the members' calls as text lines.
class RecordingServices : public FakeEngineServices
{
public:
    // Fades are recorded in hundredths of a second, and 2147483647 means that the script gave
    // none. The time is written after an @.
    void sceneAction(ObjectAction action, std::uint32_t id, std::int32_t fade, std::int64_t time) override
    {
        record("scene", action, id, fade, time);
    }
    void timelineAction(ObjectAction action, std::uint32_t id, std::int32_t fade, std::int64_t time) override
    {
        record("timeline", action, id, fade, time);
    }
    void setTimelineRate(std::uint32_t id, std::uint32_t rate, std::int64_t time) override
    {
        calls.push_back("rate " + std::to_string(id) + " " + std::to_string(rate) + " @" + std::to_string(time));
    }
    // The time is not recorded for positions, so their lines carry no @ part.
    void setTimelinePosition(std::uint32_t id, std::uint32_t fraction, std::int64_t) override
    {
        calls.push_back("position " + std::to_string(id) + " " + std::to_string(fraction));
    }
    void setTimelinePositionHundredths(std::uint32_t id, std::uint32_t position, std::int64_t) override
    {
        calls.push_back("hundredths " + std::to_string(id) + " " + std::to_string(position));
    }
    void setTimelineTimecodeSource(std::uint32_t id, std::uint8_t bus, std::int32_t offset) override
    {
        calls.push_back("timecode " + std::to_string(id) + " " + std::to_string(bus) + " " + std::to_string(offset));
    }
    // The key holds the object in its upper 16 bits and the kind of master in the lower ones:
    // 327681 is 5 * 65536 + 1, the group with id 5. The level is a fraction of 65536, where 65536
    // is full.
    void setMasterLevel(std::uint32_t key, std::int32_t level, std::int32_t fade, std::int32_t delay,
        std::int64_t time) override
    {
        calls.push_back("level " + std::to_string(key) + " " + std::to_string(level) + " " + std::to_string(fade) + " "
            + std::to_string(delay) + " @" + std::to_string(time));
    }
    // The five components are intensity, red, green, blue and temperature, in this order;
    // -2147483648 marks one that is to stay as it is.
    void setOverride(std::uint32_t target, std::uint8_t kind, std::uint32_t number,
        const std::int32_t (&components)[5], std::int32_t fade, const QByteArray& path) override
    {
        std::string line = "override " + std::to_string(target) + " " + std::to_string(kind) + " "
            + std::to_string(number);
        for (std::int32_t component : components)
            line += " " + std::to_string(component);
        calls.push_back(line + " " + std::to_string(fade) + " '" + path.toStdString() + "'");
    }
    void clearOverride(std::uint32_t target, std::uint8_t kind, std::uint32_t number, std::int32_t fade) override
    {
        calls.push_back("clear " + std::to_string(target) + " " + std::to_string(kind) + " " + std::to_string(number)
            + " " + std::to_string(fade));
    }
    // The channel arrives counted from 0, while scripts count from 1.
    void parkChannel(std::uint32_t universe, std::uint32_t channel, std::uint8_t value) override
    {
        calls.push_back("park " + std::to_string(universe) + " " + std::to_string(channel) + " "
            + std::to_string(value));
    }
    void transition(bool adjustment, std::uint32_t owner, std::uint8_t kind, std::uint32_t objectId,
        std::uint8_t target, std::int32_t value, std::int64_t) override
    {
        calls.push_back(std::string(adjustment ? "adjustment " : "content ") + std::to_string(owner) + " "
            + std::to_string(kind) + " " + std::to_string(objectId) + " " + std::to_string(target) + " "
            + std::to_string(value));
    }

    // The same flags for every id, so a test sets them once and reads them through whichever
    // object it made.
    std::uint8_t sceneStatus(std::uint32_t) const override { return sceneBits; }
    TimelineStatus timelineStatus(std::uint32_t) const override { return timeline; }

    std::uint8_t sceneBits = 0;
    TimelineStatus timeline;

private:
    void record(const char* kind, ObjectAction action, std::uint32_t id, std::int32_t fade, std::int64_t time)
    {
        // Indexed by the numeric value of the action, so the order of these words must follow that
        // of ObjectAction.
        static const char* const names[] = {"start", "release", "toggle", "pause", "resume"};
        calls.push_back(std::string(kind) + " " + names[static_cast<int>(action)] + " " + std::to_string(id) + " "
            + std::to_string(fade) + " @" + std::to_string(time));
    }
};

class ScriptObjectClasses : public ::testing::Test
{
protected:
    // The context is attached before the functions are registered. Tests change the context and
    // the engine afterwards, which works because the state refers to them and holds no copies.
    void install(LuaTestState& lua, unsigned short version)
    {
        {
            LuaBudget::HostSection host(lua.state);
            ScriptApi::ScriptContext::attach(lua.state, &context);
        }
        ScriptApi::registerFunctions(lua.state, version, nullptr);
    }
    void SetUp() override
    {
        context.services = &engine;
        // From the number a script uses to the object id: group 6 is object 5 and fixture 12 is
        // object 40. The recorded lines show the id, so the two are kept different to tell them
        // apart.
        engine.scenes[21] = 9;
        engine.timelines[3] = 7;
        engine.groups[6] = 5;
        engine.fixtures[12] = 40;
        install(lua, 12);
    }
    // Puts a C++ value under a global name, so a test can hold an object without finding it
    // through the engine first; lua_setglobal takes the pushed value off the stack again.
    template <class T>
    void global(LuaTestState& state, const char* name, const T& value)
    {
        LuaBudget::HostSection host(state.state);
        Lua::Stack<T>::push(state.state, value);
        lua_setglobal(state.state, name);
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> calls;
        // The swap empties the record, so each take covers only the calls since the one before,
        // and an empty result proves that nothing reached the engine.
        calls.swap(engine.calls);
        return calls;
    }

    RecordingServices engine;
    ScriptApi::ScriptContext context;
    LuaTestState lua;
    LogCapture log;
};

TEST_F(ScriptObjectClasses, ActionsCarryTheEventsTimeElseTheEnginesNow)
{
    global(lua, "s", ScriptApi::StaticScene {9, QStringLiteral("Warm")});
    global(lua, "t", ScriptApi::Timeline {7, QStringLiteral("Show")});
    // 1.5 seconds become 150. A fade of 0 is passed on as 0 and must not be confused with a
    // missing one, which gives 2147483647. No event is set yet, so the times are the engine's
    // 5000.
    EXPECT_EQ(lua.run("s:start() s:toggle() s:release(1.5) t:pause() t:resume() t:toggle(0) t:release()"), "");
    EXPECT_EQ(take(), (std::vector<std::string> {"scene start 9 2147483647 @5000", "scene toggle 9 2147483647 @5000",
                          "scene release 9 150 @5000", "timeline pause 7 2147483647 @5000",
                          "timeline resume 7 2147483647 @5000", "timeline toggle 7 0 @5000",
                          "timeline release 7 2147483647 @5000"}));
    // Inside a trigger's run: the event's stamp.
    TriggerEvent event;
    event.time = 777;
    // The event is picked up at the next call, without a new attach. It lives on this test's
    // stack, and no script runs after the test ends.
    context.event = &event;
    EXPECT_EQ(lua.run("s:start() get_group(6):set_master_intensity(1.0)"), "");
    EXPECT_EQ(take(), (std::vector<std::string> {"scene start 9 2147483647 @777", "level 327681 65536 0 0 @777"}));
}

TEST_F(ScriptObjectClasses, StatesFromThePlaybackFlags)
{
    global(lua, "s", ScriptApi::StaticScene {9, QStringLiteral("Warm")});
    global(lua, "t", ScriptApi::Timeline {7, QStringLiteral("Show")});
    // Active wins over released: 0x11 gives the same as 0x01. A scene is 1 when active, 2 when
    // only released and otherwise 0. An active timeline is 3 without the running bit, 1 with it,
    // and 2 with running and halted together, as in 0x07; released alone gives 4. Onstage is
    // independent of all this, so 0x08 leaves both states at 0.
    struct Case
    {
        std::uint8_t bits;
        int scene;
        int timeline;
    };
    // Bits: 0 active, 1 halted, 2 running, 3 onstage, 4 released.
    const Case cases[] = {
        {0x00, 0, 0}, {0x10, 2, 4}, {0x01, 1, 3}, {0x11, 1, 3}, {0x05, 1, 1}, {0x07, 1, 2}, {0x08, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bits));
        engine.sceneBits = c.bits;
        engine.timeline.bits = c.bits;
        // The four results stay on the stack at the indices 1 to 4, where the lines below read
        // them.
        lua.run("return s.state, t.state, s.onstage, t.onstage");
        EXPECT_EQ(lua_tointeger(lua.state, 1), c.scene);
        EXPECT_EQ(lua_tointeger(lua.state, 2), c.timeline);
        EXPECT_EQ(lua_toboolean(lua.state, 3) != 0, (c.bits & 0x08) != 0);
        EXPECT_EQ(lua_toboolean(lua.state, 4) != 0, (c.bits & 0x08) != 0);
    }
    // In order: flags, position, source bus, offset, audio band, audio channel, peak. The offset
    // is kept in hundredths of a second and handed out in milliseconds, so 123 becomes 1230.
    engine.timeline = {0x01, 1500, 101, 123, 2, 1, true};
    EXPECT_TRUE(lua.truth("return t.position == 1500 and t.source_bus == 101 and t.time_offset == 1230"
                          " and t.audio_band == 2 and t.audio_channel == 1 and t.audio_peak == true"));
}

TEST_F(ScriptObjectClasses, RatesKeepFractionsBelowOneAndStopAtZeroOrBelow)
{
    global(lua, "t", ScriptApi::Timeline {7, QStringLiteral("Show")});
    // A rate is a fraction of 65536: 0.5 gives 32768 and 2.0 gives 131072, with no upper limit at
    // 1. Whole numbers are read as parts of 255, so 255 is rate 1. Variant(50, 100) carries its
    // own range and is one half.
    EXPECT_EQ(lua.run("t:set_rate(0.5) t:set_rate(-1) t:set_rate(0) t:set_rate(2.0) t:set_rate(255)"
                      " t:set_rate(Variant(50, 100))"),
        "");
    EXPECT_EQ(take(), (std::vector<std::string> {"rate 7 32768 @5000", "rate 7 0 @5000", "rate 7 0 @5000",
                          "rate 7 131072 @5000", "rate 7 65536 @5000", "rate 7 32768 @5000"}));
    EXPECT_EQ(lua.run("t:set_rate('fast')"), "Script API: Can't convert string to fraction");
    // The rate is required: a missing argument is an error, not a default.
    EXPECT_EQ(lua.run("t:set_rate()"), "Script API: Can't convert unknown type to fraction");
}

TEST_F(ScriptObjectClasses, PositionsByFractionSecondsAndBadForms)
{
    global(lua, "t", ScriptApi::Timeline {7, QStringLiteral("Show")});
    // One argument is a fraction, clamped to 0..1, so 2.0 gives 65536. The integer 128 is 128/255
    // of the whole, 32896.5 cut to 32896. With Timeline.ABSOLUTE the value is in seconds and goes
    // to the engine in hundredths, 12.5 as 1250, and a negative one becomes 0.
    EXPECT_EQ(lua.run("t:set_position(2.0) t:set_position(-1.0) t:set_position(128) t:set_position(Timeline.RELATIVE, 0.25)"
                      " t:set_position(Timeline.ABSOLUTE, 12.5) t:set_position(Timeline.ABSOLUTE, -3)"),
        "");
    EXPECT_EQ(take(), (std::vector<std::string> {"position 7 65536", "position 7 0", "position 7 32896",
                          "position 7 16384", "hundredths 7 1250", "hundredths 7 0"}));
    EXPECT_EQ(lua.run("t:set_position(7, 1)"), "Unexpected reference type");
    // Text is not accepted for the reference, even where it spells the number of a valid one.
    EXPECT_EQ(lua.run("t:set_position('1', 1)"), "Unexpected reference type");
    EXPECT_EQ(lua.run("t:set_position()"), "Invalid argument count");
    EXPECT_EQ(lua.run("t:set_position(1, 2, 3)"), "Invalid argument count");
    // With Timeline.FLAG the second argument has to be convertible to text, which a table is not.
    EXPECT_EQ(lua.run("t:set_position(Timeline.FLAG, {})"), "Script API: Can't convert unknown type to string");
    // The failing calls must stop before anything is handed to the engine.
    EXPECT_TRUE(take().empty());
}

TEST_F(ScriptObjectClasses, TimecodeOffsetsInMillisecondsAndInvalidBuses)
{
    global(lua, "t", ScriptApi::Timeline {7, QStringLiteral("Show")});
    // Offsets are given in milliseconds and cut to hundredths of a second, so 1239 becomes 123; a
    // missing one is 0. Bus 300 is only logged and skipped: run still ends without an error, and
    // just two calls are recorded.
    EXPECT_EQ(lua.run("t:set_timecode_source(TCODE_1, 1239) t:set_timecode_source(TCODE_6) t:set_timecode_source(300)"), "");
    EXPECT_EQ(take(), (std::vector<std::string> {"timecode 7 100 123", "timecode 7 105 0"}));
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal,
        "Script API: Invalid timecode bus passed to set_timecode_bus [300]"));
    EXPECT_EQ(lua.run("t:set_timecode_source('x')"), "Script API: Can't convert string to integer");
}

TEST_F(ScriptObjectClasses, OverridesLeaveEveryOtherComponentUnchanged)
{
    // Each setter fills its own components and marks the rest as unchanged: set_red touches the
    // second, set_temperature the fifth, set_irgb the first four. The fade of 2 seconds becomes
    // 200, and a fade of 0 stays 0. clear hands on only the fade.
    EXPECT_EQ(lua.run("local o = get_group_override(6) o:set_red(200) o:set_temperature(3, 2, 'Smooth')"
                      " o:set_irgb(1, 2, 3, 4, 0, '') o:clear() o:clear(1)"),
        "");
    // A nil fade counts as missing, and the number 7 given as the path becomes the text '7'. Kind
    // 0 in the recorded line is a fixture, kind 1 a group.
    EXPECT_EQ(lua.run("get_fixture_override(12):set_intensity(255, nil, 7)"), "");
    EXPECT_EQ(take(),
        (std::vector<std::string> {
            "override 5 1 6 -2147483648 200 -2147483648 -2147483648 -2147483648 2147483647 ''",
            "override 5 1 6 -2147483648 -2147483648 -2147483648 -2147483648 3 200 'Smooth'",
            "override 5 1 6 1 2 3 4 -2147483648 0 ''",
            "clear 5 1 6 2147483647",
            "clear 5 1 6 100",
            "override 40 0 12 255 -2147483648 -2147483648 -2147483648 -2147483648 2147483647 '7'",
        }));
    EXPECT_EQ(lua.run("get_group_override(6):set_irgb(1, 2, 'x', 4)"), "Script API: Can't convert string to integer");
    // The arguments are converted before the engine is called, so a bad blue does not leave
    // intensity and red applied.
    EXPECT_TRUE(take().empty());
}

TEST_F(ScriptObjectClasses, UniverseChannelsOutsideTheRangeNeverReachTheEngine)
{
    global(lua, "u", ScriptApi::Universe {30});
    // Valid channels are 1 to 512 and reach the engine as 0 to 511. The channels 513, 0 and -1 and
    // the value 256 are dropped without an error, so only the first two calls are recorded.
    EXPECT_EQ(lua.run("u:park(1, 255) u:park(512, 0) u:park(513, 1) u:park(0, 1) u:park(-1, 1) u:park(1, 256)"), "");
    EXPECT_EQ(take(), (std::vector<std::string> {"park 30 0 255", "park 30 511 0"}));
    // Reading outside the range gives 0, and the log names the channel.
    EXPECT_TRUE(lua.truth("return u:get_channel_value(600) == 0 and u:get_channel_value(0) == 0"));
    EXPECT_TRUE(log.has(LogCategory::ControllerApi, LogLevel::Normal,
        "Script API: Out of range channel number for get_channel [600]."));
    EXPECT_EQ(lua.run("u:park('a', 1)"), "Script API: Can't convert string to integer");
}

TEST_F(ScriptObjectClasses, MasterLevelsAreIntsOfRangeHundredAndClampedWhenSet)
{
    // The fake engine's level is full, which the script sees as 100 out of 100.
    EXPECT_TRUE(lua.truth("local l = get_group(6).master_intensity_level return l.range == 100 and l.integer == 100"));
    // The level is clamped to 0..1: -0.5 gives 0 and 3.0 gives 65536, while the integer 255 is
    // full as a part of 255. Fade and delay follow in seconds, 2 and 0.5 as 200 and 50. Unusable
    // ones such as 'x' and {} count as 0 and raise no error, and a missing fade is 0 here too.
    EXPECT_EQ(lua.run("local g = get_group(6) g:set_master_intensity(-0.5) g:set_master_intensity(255, 2, 0.5)"
                      " g:set_master_intensity(3.0, 'x', {})"),
        "");
    EXPECT_EQ(take(), (std::vector<std::string> {"level 327681 0 0 0 @5000", "level 327681 65536 200 50 @5000",
                          "level 327681 65536 0 0 @5000"}));
}

TEST_F(ScriptObjectClasses, ContentTargetsKeyTheirMasterByTargetAndController)
{
    // Only this test needs a project, because the controller of a content target is read from its
    // composition.
    Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), Tarnel::projectArrayDefinitions());
    Archive::setCurrentDatabase(db);
    context.databaseId = db;
    {
        Archive::EditContext edit;
        auto composition = std::make_shared<Composition>();
        composition->setController(0x1234);
        Archive::ObjectId id = 8;
        Archive::addObject(Composition::_getArrayId(), id, Archive::PointerBase(composition));
        edit.commit();
    }
    global(lua, "c", ScriptApi::ContentTarget {8, 3});
    // There is no composition 9, so this target has no controller to find.
    global(lua, "gone", ScriptApi::ContentTarget {9, 1});
    global(lua, "a", ScriptApi::Adjustment {4});
    EXPECT_EQ(lua.run("c:set_master_intensity(0.5) gone:set_master_intensity(1.0) c:transition_x_position(1.5, 3, 1, 1, true)"
                      " a:transition_rotation(-0.25)"),
        "");
    // The master's key is target, low byte of the controller, then 2 as its kind. 53739522 is
    // 0x03340002: target 3, and 0x34 from controller 0x1234. 33488898 is 0x01FF0002: target 1, and
    // 0xFF because the composition is missing. The transitions carry the full controller, 4660,
    // and 1.5 * 65536 = 98304; an adjustment has no controller and sends 4294967295.
    EXPECT_EQ(take(),
        (std::vector<std::string> {"level 53739522 32768 0 0 @5000", "level 33488898 65536 0 0 @5000",
            "content 4660 2 8 3 98304", "adjustment 4294967295 1 4 0 -16384"}));
    EXPECT_TRUE(lua.truth("return c.rotation_offset == 0 and a.y_position_offset == 0"));
    // The checks above are EXPECTs, which do not leave the test, so this is reached after a failed
    // one too.
    Archive::cleanupDatabase(db);
}

TEST_F(ScriptObjectClasses, PatchPointsHandOutTheirUniverse)
{
    global(lua, "p", ScriptApi::PatchPoint {30, 17});
    // The universe handed out is the one with id 30, and channel 2 arrives there as 1. The start
    // address of 17 is not added.
    EXPECT_EQ(lua.run("p.universe:park(2, 9)"), "");
    EXPECT_EQ(take(), (std::vector<std::string> {"park 30 1 9"}));
    EXPECT_TRUE(lua.truth("return p.start_address == 17"));
    // Assigning to a property has to raise an error; its exact text is left open.
    EXPECT_NE(lua.run("p.start_address = 3"), "");
}

// Which members each version registers.
TEST(ScriptObjectVersions, OlderShapesKeepTheirOwnMembers)
{
    // The code is a Lua chunk over the globals s, t, o, g and c that the loop below sets, and it
    // must return true.
    struct Case
    {
        unsigned short version;
        const char* code;
    };
    // A member that a version lacks reads as nil, so comparing with nil tells a missing member
    // from one with an empty value. Version 0 has stop where later ones have release, and
    // is_onstage and is_halted where later ones have state and onstage. The rows after it sit at
    // the versions where members join, such as group in 4 and start_release_others in 9.
    const Case cases[] = {
        {0, "return s.stop ~= nil and s.release == nil and t.stop ~= nil and t.release == nil"},
        {0, "return s.state == nil and s.is_onstage == false and t.is_halted == false"},
        {0, "return o.set_temperature == nil and o.set_red ~= nil and g.name == nil"},
        {0, "return c.set_master_intensity == nil and c.transition_rotation ~= nil and Adjustment == nil"},
        {0, "return Scene.STARTED == nil and PatchPoint == nil"},
        {1, "return s.stop == nil and s.release ~= nil and s.state == Scene.NONE and t.state == Timeline.NONE"},
        {1, "return o.set_temperature ~= nil and g.name == '' and c.set_master_intensity ~= nil"},
        {3, "return Adjustment ~= nil and s.group == nil"},
        {4, "return s.group == '' and next(t.custom_properties) == nil and s.start_release_others == nil"},
        {9, "return s.start_release_others ~= nil and Timeline.FLAG == 2 and Timeline.ABSOLUTE == 1"},
        {10, "return s.group_num == nil"},
        {11, "return s.group_num == nil and t.group_num == nil and PatchPoint == nil"},
        {12, "return PatchPoint ~= nil and s.onstage == false and t.is_onstage == nil and t.stop == nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + ": " + c.code);
        LuaTestState lua;
        // No services are set in this context, so the members answer with their defaults: an empty
        // name, state NONE, not onstage.
        ScriptApi::ScriptContext context;
        {
            LuaBudget::HostSection host(lua.state);
            ScriptApi::ScriptContext::attach(lua.state, &context);
        }
        ScriptApi::registerFunctions(lua.state, c.version, nullptr);
        {
            LuaBudget::HostSection host(lua.state);
            // Pushed after registerFunctions, which sets up the classes these values belong to.
            // They are made directly because there is no engine here from which a script could get
            // them.
            Lua::Stack<ScriptApi::StaticScene>::push(lua.state, ScriptApi::StaticScene {9, QStringLiteral("S")});
            lua_setglobal(lua.state, "s");
            Lua::Stack<ScriptApi::Timeline>::push(lua.state, ScriptApi::Timeline {7, QStringLiteral("T")});
            lua_setglobal(lua.state, "t");
            Lua::Stack<ScriptApi::Override>::push(lua.state, ScriptApi::Override {5, 6, true});
            lua_setglobal(lua.state, "o");
            Lua::Stack<ScriptApi::Group>::push(lua.state, ScriptApi::Group {5});
            lua_setglobal(lua.state, "g");
            Lua::Stack<ScriptApi::ContentTarget>::push(lua.state, ScriptApi::ContentTarget {8, 0});
            lua_setglobal(lua.state, "c");
        }
        // On failure the chunk runs once more, so that the message can show its error text.
        EXPECT_TRUE(lua.truth(c.code)) << lua.run(c.code);
    }
}

} // namespace ScriptObjectClassesTestFile
