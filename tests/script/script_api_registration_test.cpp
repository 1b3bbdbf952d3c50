/*
 * Registers the script interface in new Lua states and asks through small Lua chunks which names
 * exist. The first test walks the table of names over the versions 0 to 12 and one number beyond,
 * with the members as globals. The other two register into named tables instead, which lets
 * several versions sit side by side in one state and shows what a named table keeps out of the
 * globals.
 */
#include "lua_test_state.h"

#include "script/script_api.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ScriptApiRegistrationTestFile {

// Both ends of the version range count: {"inject_trigger", 0, 0} exists in version 0 alone,
// {"release_all", 1, any} from version 1 on.
struct Presence {
    const char* name;
    unsigned first;
    unsigned last;
};

// Lies above every version compared, as those are capped at 12, so the upper bound never excludes
// a member.
constexpr unsigned any = 0xFFFF;

// Functions and classes with the versions that have them.
const Presence members[] = {
    {"Variant", 0, any}, {"Controller", 0, any}, {"QVN", 0, any}, {"ZWF", 0, any}, {"TouchDevice", 0, any},
    {"PlaybackGroup", 10, any}, {"DeviceId", 12, any}, {"Scene", 0, any}, {"Timeline", 0, any},
    {"Universe", 0, any}, {"get_scene", 0, any}, {"get_group_override", 0, any}, {"get_kinet_universe", 0, any},
    {"inject_trigger", 0, 0}, {"stop_all", 0, 0}, {"stop_all_timelines", 0, 0}, {"stop_all_scenes", 0, 0},
    {"enqueue_trigger", 0, any}, {"log", 0, any}, {"get_qvn", 0, any}, {"get_zwf", 0, any},
    {"get_current_controller", 0, any}, {"get_trigger_variable", 0, any}, {"clear_all_overrides", 0, any},
    {"release_all", 1, any}, {"pause_all", 1, any}, {"enable_output", 1, any}, {"get_fan_speed", 1, any},
    {"get_input", 0, any}, {"get_temperature", 0, any}, {"get_dmx_input", 0, any},
    {"set_volume", 3, any}, {"get_location", 3, any}, {"get_adjustment", 3, any},
    {"force_trigger", 4, any}, {"format_raw_data", 4, any}, {"get_network_primary", 4, any},
    {"get_log_level", 4, any}, {"enqueue_local_trigger", 5, any}, {"force_local_trigger", 5, any},
    {"get_trigger_number", 5, any}, {"hash_string", 7, any}, {"hash_table", 7, any},
    {"get_remote_devices", 7, any}, {"reset", 7, any}, {"get_controllers", 9, any}, {"get_timelines", 10, any},
    {"get_scenes", 10, any}, {"get_playback_groups", 10, any}, {"get_playback_group", 10, any},
    {"get_touch_device", 10, any},
};

TEST(ScriptApiRegistration, EveryVersionGetsExactlyItsFunctionsAndClasses)
{
    // Round 13 asks for version 200, which has to behave like 12, the newest.
    for (unsigned version = 0; version <= 13; ++version) {
        const unsigned asked = version == 13 ? 200 : version;
        const unsigned effective = asked > 12 ? 12 : asked;
        // A state per round, so that a global left by an earlier version cannot hide a missing
        // one.
        LuaTestState lua;
        ScriptApi::registerFunctions(lua.state, static_cast<unsigned short>(asked), nullptr);
        for (const Presence& member : members) {
            // An empty string from run means that the chunk succeeded and its value is at stack
            // index 1; after a failure that index would tell nothing, hence the ASSERT.
            ASSERT_EQ(lua.run(std::string("return ") + member.name), "");
            const bool expected = effective >= member.first && effective <= member.last;
            EXPECT_EQ(!lua_isnil(lua.state, 1), expected) << member.name << " in version " << asked;
        }
    }
}

TEST(ScriptApiRegistration, VersionShapesDiffer)
{
    // One state for all versions: functions can be compared by identity only within the same
    // state.
    LuaTestState lua;
    for (unsigned short version = 0; version <= 12; ++version)
        ScriptApi::registerFunctions(lua.state, version, ("controllerV" + std::to_string(version)).c_str());
    // The two forms of each function are different functions.
    EXPECT_TRUE(lua.truth("return controllerV1.get_temperature ~= controllerV2.get_temperature"));
    // The form changes between 1 and 2 and then stays, so 2 and 12 share one function.
    EXPECT_TRUE(lua.truth("return controllerV2.get_temperature == controllerV12.get_temperature"));
    EXPECT_TRUE(lua.truth("return controllerV3.get_dmx_input ~= controllerV4.get_dmx_input"));
    EXPECT_TRUE(lua.truth("return controllerV0.get_input ~= controllerV1.get_input"));
    // For an input without a value the older form answers 0 and the one from version 4 nil.
    EXPECT_TRUE(lua.truth("return controllerV3.get_dmx_input(1) == 0 and controllerV4.get_dmx_input(1) == nil"));
    EXPECT_TRUE(lua.truth("return controllerV0.inject_trigger ~= nil and controllerV1.inject_trigger == nil"));
}

TEST(ScriptApiRegistration, ANamedTableHoldsEverythingAndNoTriggerVariables)
{
    LuaTestState lua;
    ScriptApi::registerFunctions(lua.state, 12, "controllerV12");
    EXPECT_TRUE(lua.truth("return controllerV12.QVN80 == 101 and controllerV12.enqueue_trigger ~= nil"
                          " and controllerV12.Variant ~= nil and controllerV12.QVN ~= nil"));
    EXPECT_TRUE(lua.truth("return enqueue_trigger == nil and Variant == nil and QVN80 == nil and log == nil"));
    // The one function that exists as a global in version 12 but is left out of a named table.
    EXPECT_TRUE(lua.truth("return controllerV12.get_trigger_variable == nil"));
    EXPECT_THAT(lua.run("controllerV12.QVN80 = 1"), ::testing::HasSubstr("'QVN80' is read-only"));
    EXPECT_TRUE(lua.truth("return controllerV12.Variant(5):is_real()"));
}

} // namespace ScriptApiRegistrationTestFile
