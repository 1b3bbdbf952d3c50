#include "fake_engine_services.h"
#include "fake_reference_tables.h"
#include "lua_test_state.h"

#include "model/core/trigger_event.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "support/log_capture.h"

#include <QCryptographicHash>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ScriptApiFunctionsTestFile {

using ::testing::HasSubstr;

class ScriptApiFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.services = &engine;
        context.databaseId = 0xFFFF;
        {
            LuaBudget::HostSection host(lua.state);
            ScriptApi::ScriptContext::attach(lua.state, &context);
        }
        ScriptApi::registerFunctions(lua.state, 12, nullptr);
        engine.triggers = {{5, 50}, {6, 60}};
    }

    bool logged(const std::string& text, LogLevel level = LogLevel::Normal) const
    {
        return log.has(LogCategory::ControllerApi, level, text);
    }

    LuaTestState lua;
    FakeEngineServices engine;
    ScriptApi::ScriptContext context;
    LogCapture log;
};

TEST_F(ScriptApiFunctionsTest, EnqueueTriggerTakesNumbersAndNumericTexts)
{
    ASSERT_EQ(lua.run("enqueue_trigger('5') enqueue_trigger(5.9) force_trigger(6) enqueue_local_trigger(6)"
                      " force_local_trigger(6)"),
        "");
    ASSERT_EQ(engine.queued.size(), 5u);
    EXPECT_EQ(engine.queued[0].triggerId, 50);
    EXPECT_EQ(engine.queued[1].triggerId, 50);
    EXPECT_FALSE(engine.queued[0].withVariables);
    const bool flags[5][2] = {{true, true}, {true, true}, {false, true}, {true, false}, {false, false}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(engine.queued[i].testConditions, flags[i][0]) << i;
        EXPECT_EQ(engine.queued[i].propagate, flags[i][1]) << i;
    }
    EXPECT_TRUE(logged("Script API: Enqueue trigger 5"));
}

TEST_F(ScriptApiFunctionsTest, EnqueueTriggerRefusesWhatIsNoNumberAndIgnoresUnknownNumbers)
{
    ASSERT_EQ(lua.run("enqueue_trigger('x') enqueue_trigger('%s%n') enqueue_trigger(77) enqueue_trigger(-1)"
                      " enqueue_trigger(1e300) enqueue_trigger(0/0)"),
        "");
    EXPECT_TRUE(engine.queued.empty());
    EXPECT_TRUE(logged("Script API: Invalid trigger number passed to enqueue trigger [x]."));
    EXPECT_TRUE(logged("Script API: Invalid trigger number passed to enqueue trigger [%s%n]."));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ScriptApiFunctionsTest, EnqueueTriggerCarriesItsValues)
{
    ASSERT_EQ(lua.run("enqueue_trigger(5, 1, 'a', 2.5)"), "");
    ASSERT_EQ(engine.queued.size(), 1u);
    const auto& values = engine.queued[0].variables;
    ASSERT_EQ(values.size(), 3u);
    std::int32_t number = 0;
    EXPECT_TRUE(values[0].isInt() && values[0].toInt(number) && number == 1 && values[0].getRange() == 255);
    const char* text = nullptr;
    EXPECT_TRUE(values[1].isString() && values[1].toString(text) && std::string(text) == "a");
    EXPECT_TRUE(values[2].isReal() && values[2].toReal(number) && number == 2 * 65536 + 32768);
    EXPECT_TRUE(logged("Script API: Enqueue trigger 5 with 3 variables"));
    // A value beyond 32 bits is an error of the script, raised, nothing queued.
    EXPECT_THAT(lua.run("enqueue_trigger(5, 1 << 40)"), HasSubstr("number has no integer representation"));
    EXPECT_EQ(engine.queued.size(), 1u);
}

TEST_F(ScriptApiFunctionsTest, EnqueueTriggerBoundsWhatTheHostCopies)
{
    // One long text passed many times would be copied many times over.
    EXPECT_THAT(lua.run("local s = string.rep('x', 1 << 20) enqueue_trigger(5, s, s, s, s, s, s, s, s, s, s, s, s,"
                        " s, s, s, s, s, s)"),
        HasSubstr("Too much text passed to enqueue trigger"));
    EXPECT_TRUE(engine.queued.empty());
}

TEST_F(ScriptApiFunctionsTest, TriggerVariablesComeFromTheRunsEvent)
{
    TriggerEvent event;
    event.variables.resize(2);
    event.variables[0].setInt(9, 255);
    event.variables[1].setString("door");
    context.event = &event;
    context.triggerNumber = 4;
    EXPECT_TRUE(lua.truth("local v = get_trigger_variable(1) return v.integer == 9 and v.range == 255"));
    EXPECT_TRUE(lua.truth("return get_trigger_variable(2).string == 'door' and get_trigger_number() == 4"));
    EXPECT_TRUE(lua.truth("return get_trigger_variable(0) == nil and get_trigger_variable(3) == nil"));
    EXPECT_TRUE(logged("Script API: Out of range variable index [0]."));
    EXPECT_TRUE(logged("Script API: Out of range variable index [3]."));
    EXPECT_TRUE(lua.truth("return get_trigger_variable(1.0) == nil"));
    EXPECT_TRUE(logged("Script API: Invalid data requested from variable."));
    // Outside a trigger's run nothing was captured.
    context.event = nullptr;
    context.triggerNumber = -1;
    EXPECT_TRUE(lua.truth("return get_trigger_variable(1) == nil and get_trigger_number() == nil"));
    EXPECT_TRUE(logged("Script API: Out of range variable index [1]."));
}

TEST_F(ScriptApiFunctionsTest, PlaybackControlsTakeTheEventsTime)
{
    TriggerEvent event;
    event.time = 1234;
    context.event = &event;
    ASSERT_EQ(lua.run("release_all(2) release_all_timelines(0.5, 3) release_all_scenes() pause_all()"
                      " clear_all_overrides(1.25)"),
        "");
    ASSERT_EQ(engine.releases.size(), 3u);
    EXPECT_EQ(engine.releases[0].time, 1234);
    EXPECT_EQ(engine.releases[0].fade, 200);
    EXPECT_TRUE(engine.releases[0].timelines && engine.releases[0].scenes);
    EXPECT_EQ(engine.releases[0].filter.kind(), ScriptApi::Variant::None);
    EXPECT_EQ(engine.releases[1].fade, 50);
    EXPECT_TRUE(engine.releases[1].timelines && !engine.releases[1].scenes);
    EXPECT_TRUE(engine.releases[1].filter.isInt());
    EXPECT_EQ(engine.releases[2].fade, 2147483647);
    EXPECT_TRUE(!engine.releases[2].timelines && engine.releases[2].scenes);
    // Without an event (an IO module, a command line) the engine's time now.
    context.event = nullptr;
    ASSERT_EQ(lua.run("resume_all()"), "");
    EXPECT_THAT(engine.calls, ::testing::ElementsAre("pause 1234", "clear 1234 125", "resume 5000"));
}

TEST_F(ScriptApiFunctionsTest, VolumeIsCappedBeforeItIsNarrowed)
{
    ASSERT_EQ(lua.run("set_volume(300) set_volume(-1) set_volume(50) set_volume(356) set_volume(100)"), "");
    EXPECT_THAT(engine.volumes, ::testing::ElementsAre(100, 100, 50, 100, 100));
    EXPECT_THAT(lua.run("set_volume('x')"), HasSubstr("Script API: Can't convert string to integer"));
}

TEST_F(ScriptApiFunctionsTest, OutputsAndTextSlots)
{
    engine.textSlots[QStringLiteral("lobby")] = QStringLiteral("Welcome");
    ASSERT_EQ(lua.run("enable_output(DMX + ARTNET) disable_output(65536 + 16)"), "");
    EXPECT_THAT(engine.calls, ::testing::ElementsAre("enable 5", "disable 16"));
    EXPECT_TRUE(lua.truth("return get_text_slot('lobby') == 'Welcome'"));
    EXPECT_TRUE(lua.truth("return get_text_slot('%n%s') == ''"));
    EXPECT_TRUE(logged("Script API: (get_text_slot) No such text slot %s [%n%s]"));
    ASSERT_EQ(lua.run("set_text_slot('hall', 12)"), "");
    EXPECT_EQ(engine.textSlots[QStringLiteral("hall")], QStringLiteral("12"));
}

TEST_F(ScriptApiFunctionsTest, ConversionFailuresAreLuaErrors)
{
    EXPECT_THAT(lua.run("is_controller_online('3')"), HasSubstr("Script API: Can't convert string to integer"));
    EXPECT_THAT(lua.run("get_zwf({})"), HasSubstr("Script API: "));
    EXPECT_THAT(lua.run("get_qvn(1 << 33, 1)"), HasSubstr("number has no integer representation"));
    EXPECT_THAT(lua.run("get_input_type('a')"), HasSubstr("bad argument #1"));
    EXPECT_THAT(lua.run("get_playback_group('3')"), HasSubstr("Can't convert string to integer"));
}

TEST_F(ScriptApiFunctionsTest, LogWritesTheTextNeverAsAFormat)
{
    ASSERT_EQ(lua.run("log('') log(LOG_DEBUG, 'deep') log('a', 'b', 'c') log('lvl', 'x') log('%s%n%d')"
                      " log(99, 'high') log(true) log(Variant(2, 255))"),
        "");
    EXPECT_TRUE(logged(""));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].code, Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Normal));
    EXPECT_TRUE(logged("deep", LogLevel::Debug));
    EXPECT_TRUE(logged("a"));
    EXPECT_TRUE(logged("Script API: Invalid log level [lvl]."));
    EXPECT_FALSE(logged("x"));
    EXPECT_TRUE(logged("%s%n%d"));
    EXPECT_TRUE(logged("high", LogLevel::Debug));
    EXPECT_TRUE(logged("true"));
    EXPECT_TRUE(logged("2"));
}

TEST_F(ScriptApiFunctionsTest, HashesUseTheDigestOfTheBytes)
{
    const QByteArray two("\x01\x02", 2);
    const QByteArray md5 = QCryptographicHash::hash(two, QCryptographicHash::Md5);
    ASSERT_EQ(lua.run("return hash_table({1, 2, 't', 4}, HASH_MD5)"), "");
    ASSERT_TRUE(lua_istable(lua.state, 1));
    ASSERT_EQ(lua_rawlen(lua.state, 1), 16u);
    for (int i = 0; i < 16; ++i) {
        lua_rawgeti(lua.state, 1, i + 1);
        EXPECT_EQ(lua_tointeger(lua.state, -1), static_cast<unsigned char>(md5[i])) << i;
        lua_pop(lua.state, 1);
    }
    // Low 8 bits of each number: 257 is the byte 1.
    EXPECT_TRUE(lua.truth("local a, b = hash_table({257, 2}, HASH_MD5), hash_table({1, 2}, HASH_MD5)"
                          " return a[1] == b[1] and a[16] == b[16]"));
    ASSERT_EQ(lua.run("return hash_string('abc', HASH_SHA256)"), "");
    std::size_t length = 0;
    const char* digest = lua_tolstring(lua.state, 1, &length);
    EXPECT_EQ(QByteArray(digest, static_cast<qsizetype>(length)),
        QCryptographicHash::hash("abc", QCryptographicHash::Sha256));
    EXPECT_THAT(lua.run("hash_string('abc', 99)"), HasSubstr("Invalid hash method"));
    EXPECT_THAT(lua.run("hash_table({}, 7)"), HasSubstr("Invalid hash method"));
    EXPECT_THAT(lua.run("hash_table('abc', HASH_MD5)"), HasSubstr("Argument #1 not a table"));
    EXPECT_THAT(lua.run("hash_table({1.5}, HASH_MD5)"), HasSubstr("number has no integer representation"));
}

TEST_F(ScriptApiFunctionsTest, HashTableOfAHugeTableEndsAtTheMemoryCap)
{
    lua.budget.cap = 4u << 20;
    EXPECT_THAT(lua.run("local t = {} for i = 1, 1 << 24 do t[i] = i end return hash_table(t, HASH_MD5)"),
        HasSubstr("not enough memory"));
}

TEST_F(ScriptApiFunctionsTest, FormatRawDataAndTexts)
{
    EXPECT_TRUE(lua.truth("return format_raw_data('') == '' and format_raw_data('\\0\\255') == '00ff'"));
    EXPECT_TRUE(lua.truth("return format_raw_data('\\0\\255', ' ') == '00 ff'"
                          " and format_raw_data('\\1\\171', ':') == '01:ab'"));
    lua.budget.cap = 4u << 20;
    EXPECT_THAT(lua.run("local s = string.rep('x', 1 << 20) return format_raw_data(s, s)"),
        HasSubstr("format_raw_data result too large"));
    EXPECT_TRUE(lua.truth("return digital_input_to_string(1) == 'high' and digital_input_to_string(2) == ''"));
    EXPECT_TRUE(lua.truth("return button_state_to_string(3) == 'release' and button_state_to_string(4) == ''"
                          " and button_state_to_string(-1) == ''"));
}

TEST_F(ScriptApiFunctionsTest, HardwareAnswersAsAbsent)
{
    EXPECT_TRUE(lua.truth("return get_temperature() == nil and get_fan_speed() == nil and get_input_count() == 0"
                          " and get_output_count() == 0 and get_input_type(1) == nil and get_log_level() == 5"
                          " and get_syslog_enabled() == false and get_ntp_ip_address() == ''"
                          " and get_resource_path(1) == 'Unknown' and is_controller_online(1) == false"
                          " and get_content_target(1, 2) == nil and get_adjustment(1) == nil"));
    EXPECT_TRUE(lua.truth("return get_current_controller().number == 0 and get_network_primary().name == ''"));
    ASSERT_EQ(lua.run("get_input('x') get_input(1)"), "");
    EXPECT_TRUE(logged("Script API: Invalid data requested from input [x]."));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ScriptApiFunctionsTest, DeviceHandles)
{
    EXPECT_TRUE(lua.truth("local q = get_qvn(QVN44, 3) return q:get_input_count() == 4 and q:get_output_count() == 4"));
    EXPECT_TRUE(lua.truth("return get_qvn(UVR, 1):get_input_count() == 8 and get_qvn(7, 1):get_output_count() == 0"));
    // A controller model's own inputs and outputs are in the program's model
    // table, which the project model's remote-device table does not hold.
    FakeReferenceTables tables;
    tables.inputs[7] = 2;
    tables.outputs[7] = 2;
    context.tables = &tables;
    EXPECT_TRUE(lua.truth("local q = get_qvn(7, 1) return q:get_input_count() == 2 and q:get_output_count() == 2"
                          " and get_qvn(UVR, 1):get_input_count() == 0"));
    context.tables = nullptr;
    EXPECT_TRUE(lua.truth("local z = get_zwf(2) return z:get_state(1) == RELEASED"));
    EXPECT_TRUE(lua.truth("return get_zwf(2):get_state(9) == 0"));
    EXPECT_TRUE(logged("Script API: Out of range button for ZWF [9]."));
    EXPECT_THAT(lua.run("get_zwf(2):get_state('1')"), HasSubstr("Script API: Can't convert string to integer"));
    ASSERT_EQ(lua.run("get_zwf(2):set_led(1, 10) get_zwf(2):set_led(1, -1) get_zwf(2):set_led(0, 1)"
                      " get_zwf(2):set_led(8, RAMP_OFF, 1, 2)"),
        "");
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_TRUE(logged("Script API: Invalid value for LED effect."));
    EXPECT_TRUE(lua.truth("return get_touch_device(116, 1) ~= nil"));
    EXPECT_TRUE(lua.truth("return get_qvn(QVN80, 1):get_input(1) == false and get_qvn(QVN80, 1):get_output(1) == false"));
    // Device numbers are cut to 8 bits.
    EXPECT_TRUE(lua.truth("return get_qvn(QVN44 + 256, 1):get_input_count() == 4"));
}

TEST_F(ScriptApiFunctionsTest, LookupsWithoutAProjectFindNothing)
{
    EXPECT_TRUE(lua.truth("return next(get_controllers()) == nil and next(get_remote_devices()) == nil"
                          " and #get_playback_groups() == 0 and #get_timelines() == 0 and #get_scenes(1) == 0"));
    EXPECT_TRUE(lua.truth("local l = get_location() return l.lat == nil"));
    EXPECT_TRUE(lua.truth("return get_playback_group(4) == nil"));
    EXPECT_TRUE(logged("Script API: No playback group found for user number 4", LogLevel::Verbose));
    engine.playbackGroups[4] = 40;
    EXPECT_TRUE(lua.truth("return get_playback_group(4).name == ''"));
}

} // namespace ScriptApiFunctionsTestFile

namespace ScriptApiFunctionsTestFile {

TEST_F(ScriptApiFunctionsTest, ObjectLookupsConvertTheirNumberAndLogWhatTheyMiss)
{
    EXPECT_THAT(lua.run("get_scene('3')"), HasSubstr("Script API: Can't convert string to integer"));
    EXPECT_THAT(lua.run("get_timeline({})"), HasSubstr("Script API: "));
    EXPECT_TRUE(lua.truth("return get_scene(3) == nil and get_timeline(4) == nil"));
    EXPECT_TRUE(logged("Script API: Could not match argument to a scene in get_scene. [3]"));
    EXPECT_TRUE(logged("Script API: Could not match argument to a timeline in get_timeline. [4]"));
    EXPECT_TRUE(lua.truth("return get_group(5) == nil and get_fixture_override(6) == nil"
                          " and get_group_override(7) == nil"));
    EXPECT_TRUE(logged("Script API: No group found for user number 5", LogLevel::Verbose));
    EXPECT_TRUE(logged("Script API: No fixture found for user number 6", LogLevel::Verbose));
    EXPECT_TRUE(logged("Script API: No group found for user number 7", LogLevel::Verbose));
    engine.groups[5] = 50;
    engine.fixtures[6] = 60;
    EXPECT_TRUE(lua.truth("return get_group(5) ~= nil and get_fixture_override(6) ~= nil and get_group_override(5) ~= nil"));
}

TEST_F(ScriptApiFunctionsTest, UniverseLookupsAnswerNotPresentOnTheDesktop)
{
    EXPECT_TRUE(lua.truth("return get_dmx_universe(1) == nil and get_artnet_universe(0) == nil"
                          " and get_sacn_universe(2) == nil and get_wendlorn_universe(3) == nil"));
    EXPECT_TRUE(logged("Script API: Could not match index to a universe [1]."));
    EXPECT_TRUE(logged("Script API: Could not match index to a universe [0]."));
    EXPECT_TRUE(lua.truth("return get_kinet_universe(4, 2) == nil"));
    EXPECT_TRUE(logged("Script API: Could not match arguments to a KiNET universe [4/2]."));
}

} // namespace ScriptApiFunctionsTestFile
