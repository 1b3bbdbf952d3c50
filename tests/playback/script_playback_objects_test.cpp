// The script classes of scenes, timelines, masters, overrides and universes
// in a real Lua state with the controller interface, over the real engine
// stepped by hand and a real project.

#include "io/engine_script_services.h"
#include "model/core/audio_buses.h"
#include "model/core/custom_properties.h"
#include "model/core/group.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/playback_group.h"
#include "playback/group_fader.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "script/script_object_values.h"
#include "trigger_project.h"

#include <gtest/gtest.h>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lualib.h>

namespace ScriptPlaybackObjectsTestFile {

using namespace TriggerTest;

// The trigger project (timelines 7 "50% %s %n" number 3 in playback group 2,
// 8 number 4 without one; scene 9 number 21) with the playback group
// "Lobby" (2, number 1), scenes 10 (22, in Lobby) and 11 (23, in no group),
// a timeline 13 (number 9) with the flag "chorus" at 3 s, a group 5 (number
// 6), an Art-Net universe 1 of controller 3, and a script state of version
// 12 whose context reaches the engine.
class ScriptPlaybackObjects : public TriggerProject
{
protected:
    // The order matters: the base sets up the project, the objects are committed, the engine
    // starts, and only then is the Lua state made and given its functions. Object ids and user
    // numbers differ on purpose: scripts use the numbers, PlaybackAPI calls the ids.
    void SetUp() override
    {
        TriggerProject::SetUp();
        {
            Archive::EditContext edit;
            auto lobby = std::make_shared<PlaybackGroup>();
            lobby->setUserId(UserObjectId(1, QStringLiteral("Lobby")));
            add(PlaybackGroup::_getArrayId(), 2, lobby);
            auto inLobby = std::make_shared<StaticScene>();
            inLobby->setUserNumber(22);
            // This takes the object id 2 of Lobby, not its user number 1.
            inLobby->setPlaybackGroup(2);
            add(StaticScene::_getArrayId(), 10, inLobby);
            auto outside = std::make_shared<StaticScene>();
            outside->setUserNumber(23);
            add(StaticScene::_getArrayId(), 11, outside);
            auto timeline = std::make_shared<Timeline>();
            timeline->userObjectId = UserObjectId(9, QStringLiteral("Flags"));
            timeline->setLength(10000);
            timeline->options.priority = -5;
            TimelineOperations ops;
            // The flag lies at 3000 ms and is named through its id 1. A script reaches it by the
            // name "chorus".
            timeline->addFlag(3000, 1, ops, 1);
            timeline->setFlagName(1, QStringLiteral("chorus"));
            add(Timeline::_getArrayId(), 13, timeline);
            // The cuelist has the same id, 13, as the timeline it accompanies.
            auto cuelist = std::make_shared<Cuelist>();
            cuelist->insertCueAt(0, 0);
            cuelist->insertCueAt(1, 10000);
            add(Cuelist::_getArrayId(), 13, cuelist);
            auto group = std::make_shared<Group>();
            group->setUserNumber(6);
            add(Group::_getArrayId(), 5, group);
            auto controller = std::make_shared<Controller>();
            controller->setModelType(1);
            add(Controller::_getArrayId(), 3, controller);
            auto universe = std::make_shared<Universe>(3, Universe::Address(OutputProtocol::ArtNet, 0));
            universe->setObjectId(1);
            add(Universe::_getArrayId(), 1, universe);
            auto properties = std::make_shared<CustomProperties>();
            properties->addProperty(14, QStringLiteral("Zone"));
            // Property 14 gets the value "North" for object 13, the timeline. Timeline 7 gets
            // none, which the test of custom properties uses as its empty case.
            properties->setPropertyValue(14, 13, QStringLiteral("Zone"), QStringLiteral("North"));
            add(0, 10, properties);
            add(AudioBuses::_getArrayId(), AudioBuses::SingletonId, std::make_shared<AudioBuses>());
            edit.commit();
        }
        startEngine();
        // The state is tied to the budget member, so it has to be closed before the fixture object
        // is destroyed. TearDown does that.
        state = LuaBudget::newState(&budget);
        {
            LuaBudget::HostSection host(state);
            luaL_openlibs(state);
            ScriptApi::ScriptContext::attach(state, &context);
        }
        context.services = &services;
        context.databaseId = db;
        ScriptApi::registerFunctions(state, 12, nullptr);
    }
    void TearDown() override
    {
        // Closing the state runs the remaining finalizers, so it comes before the base takes down
        // what the script objects may refer to.
        lua_close(state);
        TriggerProject::TearDown();
    }

    // The array is passed separately from the object, so the caller must name the array that fits
    // the type T.
    template <class T>
    static void add(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
    }

    // Runs the chunk; the error text, or empty. Its first result stays on the stack.
    std::string run(const std::string& code)
    {
        // Clearing the stack drops the result of the previous chunk, so the new one is at index 1.
        // A chunk that returns nothing leaves nil there, because lua_pcall is asked for exactly
        // one result.
        lua_settop(state, 0);
        if (luaL_loadstring(state, code.c_str()) != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK) {
            // lua_tostring gives null for an error value that is neither a string nor a number,
            // hence the fallback text. The message is copied before the stack is cleared, as the
            // pointer is not valid after that.
            std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "(no message)";
            lua_settop(state, 0);
            return text;
        }
        return {};
    }
    // A chunk that fails counts as false, so an EXPECT_TRUE around this also catches script
    // errors, though without showing their text.
    bool truth(const std::string& code) { return run(code).empty() && lua_toboolean(state, 1); }
    std::int64_t integer(const std::string& code)
    {
        // An error fails the test here with its message and yields -999, a value no caller
        // expects. A result that is not a number reads as 0, as lua_tointeger does.
        const std::string error = run(code);
        EXPECT_EQ(error, "");
        return error.empty() ? lua_tointeger(state, 1) : -999;
    }
    bool api(LogLevel level, const std::string& line) const { return logged(LogCategory::ControllerApi, level, line); }
    // Takes the object id: scene number 22 in a script is id 10 here.
    bool sceneActive(std::uint32_t id) const { return PlaybackAPI::isStaticSceneActive(*engine, id); }

    // Built from the trigger system of the base class, which is constructed before this member.
    EngineScriptServices services {triggers};
    ScriptApi::ScriptContext context;
    LuaBudget budget;
    lua_State* state = nullptr;
};

TEST_F(ScriptPlaybackObjects, SceneStatesFollowTheEngine)
{
    EXPECT_EQ(integer("return get_scene(22).state"), 0);
    EXPECT_EQ(run("get_scene(22):start()"), "");
    engine->step(10);
    EXPECT_TRUE(sceneActive(10));
    EXPECT_EQ(integer("return get_scene(22).state"), 1);
    // group_num gives the user number 1 of Lobby, not its object id 2. A scene without a group has
    // an empty name but a nil number.
    EXPECT_TRUE(truth("return get_scene(22).state == Scene.STARTED and get_scene(22).group == 'Lobby'"
                      " and get_scene(22).group_num == 1 and get_scene(21).group == '' and get_scene(21).group_num == nil"));
    EXPECT_EQ(run("get_scene(22):release(0)"), "");
    engine->step(10);
    EXPECT_FALSE(sceneActive(10));
    // Not active, but released: RELEASED, until the engine forgets it.
    std::uint8_t bits = 0;
    // The expected state depends on what the engine still remembers: with bit 0x10 set the script
    // must say 2, otherwise 0. If the call leaves bits alone, the initial 0 applies.
    PlaybackAPI::getStaticSceneState(*engine, 10, bits);
    EXPECT_EQ(integer("return get_scene(22).state"), (bits & 0x10) ? 2 : 0);
    // The scene has no name of its own, so the log builds one from its number.
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Start scene Scene 22")) << ::testing::PrintToString(lines());
}

TEST_F(ScriptPlaybackObjects, StartReleaseOthersSparesOrFallsBackToAll)
{
    // Ids 9, 10 and 11 are the scenes numbered 21, 22 and 23. Only 10 belongs to Lobby.
    for (std::uint32_t id : {9u, 10u, 11u})
        PlaybackAPI::startStaticScene(*engine, id, engine->getEngineTime());
    engine->step(10);
    ASSERT_TRUE(sceneActive(9) && sceneActive(10) && sceneActive(11));

    // Everything outside Lobby goes in 2 s, then scene 21 starts again.
    EXPECT_EQ(run("get_scene(21):start_release_others('!Lobby', 2)"), "");
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Release all scenes not in group Lobby in 2.00s"))
        << ::testing::PrintToString(lines());
    engine->step(300);
    // Scene 10 is spared as a member of Lobby and 11 is released. Scene 9 is outside Lobby as
    // well, but it is the scene the call starts, so it is active at the end.
    EXPECT_TRUE(sceneActive(10));
    EXPECT_FALSE(sceneActive(11));
    EXPECT_TRUE(sceneActive(9));

    // An unknown name releases every scene.
    log.clear();
    EXPECT_EQ(run("get_scene(23):start_release_others('Attic', 0)"), "");
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Invalid group name specified [Attic]"));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Release all scenes in 0.00s")) << ::testing::PrintToString(lines());
    engine->step(10);
    // Even Lobby's scene goes this time. Only scene 11, number 23, is left, because the call
    // starts it.
    EXPECT_FALSE(sceneActive(10));
    EXPECT_FALSE(sceneActive(9));
    EXPECT_TRUE(sceneActive(11));

    // A number no playback group has is logged; the own group releases Lobby only.
    log.clear();
    EXPECT_EQ(run("get_scene(21):start_release_others(7)"), "");
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Invalid group number specified [7]"));
    PlaybackAPI::startStaticScene(*engine, 11, engine->getEngineTime());
    engine->step(10);
    // With the third argument true the scene's own group is used, so no group is named. The nil
    // time shows up in the log as the default time.
    EXPECT_EQ(run("get_scene(22):start_release_others(nil, nil, true)"), "");
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Release all scenes in group Lobby in default time"))
        << ::testing::PrintToString(lines());
}

TEST_F(ScriptPlaybackObjects, TimelinePositionsRatesAndSources)
{
    EXPECT_EQ(run("get_timeline(9):start()"), "");
    engine->step(10);
    ASSERT_TRUE(PlaybackAPI::isTimelineActive(*engine, 13));
    EXPECT_EQ(integer("return get_timeline(9).state"), 1);
    EXPECT_EQ(integer("return get_timeline(9).length"), 100000);
    EXPECT_EQ(integer("return get_timeline(9).priority"), -5);
    // next returns nil for an empty table, so a timeline without properties gives an empty table
    // rather than nil.
    EXPECT_TRUE(truth("return get_timeline(9).custom_properties.Zone == 'North'"
                      " and next(get_timeline(3).custom_properties) == nil"));
    EXPECT_TRUE(truth("return get_timeline(9).timecode_format == 'Unknown' and get_timeline(3).position == 0"));

    struct Case
    {
        const char* call;
        const char* line;
    };
    // A float is a fraction and an integer is on a scale of 255: 0.5 is 50%, and 128 / 255 is
    // 50.2%, logged as 50%. Absolute positions are in seconds, so 12.5 becomes 12500 ms. A rate of
    // -1 is held at 0%.
    const Case cases[] = {
        {"t:set_position(0.5)", "Script API: Set timeline Flags position to 50%"},
        {"t:set_position(128)", "Script API: Set timeline Flags position to 50%"},
        {"t:set_position(Timeline.ABSOLUTE, 12.5)", "Script API: Set timeline Flags position to 12500 milliseconds"},
        {"t:set_position(Timeline.FLAG, 'chorus')", "Script API: Set timeline Flags position to 3000 milliseconds"},
        {"t:set_rate(-1)", "Script API: Set timeline Flags rate to 0%"},
        {"t:set_rate(0.5)", "Script API: Set timeline Flags rate to 50%"},
    };
    // The cases run in order on one timeline. The flag case is the last to set a position, and the
    // check after the loop relies on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log.clear();
        EXPECT_EQ(run(std::string("local t = get_timeline(9) ") + c.call), "");
        EXPECT_TRUE(api(LogLevel::Verbose, c.line)) << ::testing::PrintToString(lines());
    }
    // The flag's place, in milliseconds.
    engine->step(1);
    // The tolerance of 50 ms leaves room for what the timeline plays during the step.
    EXPECT_NEAR(static_cast<double>(integer("return get_timeline(9).position")), 3000.0, 50.0);

    // The first two errors are searched for within the message, while the third must match the
    // whole text, so nothing may stand before it.
    EXPECT_NE(run("get_timeline(9):set_position(7, 1)").find("Unexpected reference type"), std::string::npos);
    EXPECT_NE(run("get_timeline(9):set_position()").find("Invalid argument count"), std::string::npos);
    EXPECT_EQ(run("get_timeline(9):set_rate('x')"), "Script API: Can't convert string to fraction");

    log.clear();
    // Refused sources are logged and do not raise an error, so all three calls run in one chunk.
    // The source stays at 0, which is checked after the log lines.
    EXPECT_EQ(run("local t = get_timeline(9) t:set_audio_source(1, 0, 3) t:set_audio_source(0, 0, 0)"
                  " t:set_timecode_source(0)"), "");
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Invalid channel passed to set_audio_bus [3]"));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Invalid audio bus passed to set_audio_bus [0]"));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Invalid timecode bus passed to set_timecode_bus [0]"));
    EXPECT_EQ(integer("return get_timeline(9).source_bus"), 0);
    EXPECT_EQ(run("get_timeline(9):set_timecode_source(TCODE_2, 1230)"), "");
    EXPECT_EQ(integer("return get_timeline(9).source_bus"), 101);
    EXPECT_EQ(integer("return get_timeline(9).time_offset"), 1230);
    EXPECT_EQ(run("get_timeline(9):set_audio_source(AUDIO_1, VOLUME, RIGHT, true)"), "");
    // RIGHT reads back as channel 1, and the final true as audio_peak.
    EXPECT_TRUE(truth("local t = get_timeline(9) return t.source_bus == 200 and t.audio_channel == 1 and t.audio_peak"));
    EXPECT_EQ(run("get_timeline(9):set_default_source()"), "");
    EXPECT_EQ(integer("return get_timeline(9).source_bus"), 0);

    EXPECT_EQ(run("get_timeline(9):pause()"), "");
    engine->step(1);
    EXPECT_EQ(integer("return get_timeline(9).state"), 2);
    log.clear();
    // The position is also accepted while the timeline is paused, and 2.0 is held at 100%.
    EXPECT_EQ(run("get_timeline(9):set_position(2.0)"), "");
    EXPECT_TRUE(api(LogLevel::Verbose, "Script API: Set timeline Flags position to 100%"));
    EXPECT_EQ(run("get_timeline(9):release(0)"), "");
    engine->step(10);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(*engine, 13));
}

TEST_F(ScriptPlaybackObjects, TimelinesReleaseOtherTimelinesOnly)
{
    PlaybackAPI::startTimeline(*engine, 7, engine->getEngineTime());
    PlaybackAPI::startTimeline(*engine, 8, engine->getEngineTime());
    PlaybackAPI::startStaticScene(*engine, 11, engine->getEngineTime());
    engine->step(10);
    // Timeline 7 is in Lobby: kept; 8 is not.
    EXPECT_EQ(run("get_timeline(9):start_release_others('!Lobby', 0)"), "");
    engine->step(10);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 7));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(*engine, 8));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(*engine, 13));
    // Scene 11 is in no group and would match '!Lobby', yet it stays active, because a timeline's
    // call releases timelines only.
    EXPECT_TRUE(sceneActive(11));
    EXPECT_TRUE(truth("return get_timeline(3).group == 'Lobby' and get_timeline(3).group_num == 1"));
}

TEST_F(ScriptPlaybackObjects, MasterLevelsOfGroups)
{
    // A group nobody has touched starts at full level, 100 of 100.
    EXPECT_TRUE(truth("local l = get_group(6).master_intensity_level return l.range == 100 and l:is_integer() and l.integer == 100"));
    struct Case
    {
        const char* level;
        std::int32_t percent;
    };
    // The levels are kept as text so that Lua sees integers and floats as written: 1.0 and 255 are
    // both full, 0.25 is 25%. Values beyond the ends are clamped, so -0.5 gives 0 and 3.0 gives
    // 100.
    const Case cases[] = {{"-0.5", 0}, {"1.0", 100}, {"0.25", 25}, {"255", 100}, {"0", 0}, {"3.0", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(run(std::string("get_group(6):set_master_intensity(") + c.level + ")"), "");
        engine->step(1);
        // The same level is checked on both sides: the engine's key is made from the object id 5,
        // the script asks for number 6.
        EXPECT_EQ(PlaybackAPI::getMasterLevel(*engine, GroupFader::groupKey(5)), c.percent);
        EXPECT_EQ(integer("return get_group(6).master_intensity_level.integer"), c.percent);
    }
    EXPECT_EQ(run("get_group(6):set_master_intensity('x')"), "Script API: Can't convert string to fraction");
    EXPECT_TRUE(truth("return get_group(6).name == 'Group 6'"));
}

TEST_F(ScriptPlaybackObjects, UniversesParkAndReadTheirChannels)
{
    {
        LuaBudget::HostSection host(state);
        // The universe object is made here and stored as a global, with 1 as the universe's object
        // id. Globals survive the stack clearing in run(), so every later chunk can use u.
        Lua::Stack<ScriptApi::Universe>::push(state, ScriptApi::Universe {1});
        lua_setglobal(state, "u");
    }
    EXPECT_EQ(run("u:park(1, 255) u:park(512, 7)"), "");
    EXPECT_EQ(integer("return u:get_channel_value(1)"), 255);
    EXPECT_EQ(integer("return u:get_channel_value(512)"), 7);
    std::uint8_t value = 0;
    // Scripts count channels from 1 and the engine from 0, so channel 1 in the script is channel 0
    // here.
    EXPECT_TRUE(PlaybackAPI::getUniverseChannelValue(*engine, 1, 0, value));
    EXPECT_EQ(value, 255);

    struct Case
    {
        const char* call;
        const char* line;
    };
    // The accepted ranges are 1 to 512 for channels and 0 to 255 for values; the cases sit mostly
    // just outside them. Each bad call writes a log line and the chunk still ends without an
    // error.
    const Case cases[] = {
        {"u:park(513, 10)", "Script API: Out of range channel number for park [513]."},
        {"u:park(0, 10)", "Script API: Out of range channel number for park [0]."},
        {"u:park(-1, 10)", "Script API: Out of range channel number for park [-1]."},
        {"u:park(1, 256)", "Script API: Out of range channel value for park [256]."},
        {"u:park(1, -1)", "Script API: Out of range channel value for park [-1]."},
        {"u:unpark(513)", "Script API: Out of range channel number for unpark [513]."},
        {"return u:get_channel_value(600)", "Script API: Out of range channel number for get_channel [600]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(run(c.call), "");
        EXPECT_TRUE(api(LogLevel::Normal, c.line));
    }
    EXPECT_EQ(integer("return u:get_channel_value(600)"), 0);
    // The refused values 256 and -1 have left the parked 255 on channel 1 untouched.
    EXPECT_EQ(integer("return u:get_channel_value(1)"), 255);
    EXPECT_EQ(run("u:unpark(1)"), "");
    // Nothing plays on this channel, so it falls back to 0 once it is no longer parked.
    EXPECT_EQ(integer("return u:get_channel_value(1)"), 0);
    // value still holds 255 from the earlier read, so the 0 checked next shows that a failed read
    // also resets it. Channel 600 is outside the universe, and id 77 was not added here.
    EXPECT_FALSE(PlaybackAPI::getUniverseChannelValue(*engine, 1, 600, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(PlaybackAPI::getUniverseChannelValue(*engine, 77, 0, value));
}

TEST_F(ScriptPlaybackObjects, OverridesReachTheLayerWithTheirTarget)
{
    // Group 6 exists but has no fixtures patched, so the override is accepted without an error and
    // reported at verbose level.
    EXPECT_EQ(run("get_group_override(6):set_red(200, 1.5)"), "");
    EXPECT_TRUE(api(LogLevel::Verbose, "Script API: No fixtures locally patched while setting override for group 6"))
        << ::testing::PrintToString(lines());
    // Nothing was there to clear: no line.
    log.clear();
    EXPECT_EQ(run("get_group_override(6):clear(2)"), "");
    // The log was emptied just before, so a line of any level or category would fail this.
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(lines());
}

} // namespace ScriptPlaybackObjectsTestFile
