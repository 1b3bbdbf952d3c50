/*
 * Checks the constants of the script interface by reading them back in Lua. A table of samples
 * gives each name its value and its range of versions; the first test registers every version as
 * globals in a new state and expects either the exact integer or nothing. The second registers two
 * versions as named tables in one state and checks that they stay separate and refuse writes.
 */
#include "lua_test_state.h"

#include "script/script_api.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ScriptApiTestFile {

// The range includes both ends: {"JDZ", 128, 4, 4} exists in version 4 alone, while JDZ_DMX has
// the same value from 4 on.
struct Presence {
    const char* name;
    int value;
    unsigned first;
    unsigned last;
};

constexpr unsigned any = 0xFFFF;

// A sample of every constant group with the versions that have it.
const Presence constants[] = {
    {"QVN80", 101, 0, any}, {"QVN84", 119, 0, any}, {"LOW_PRIORITY", -10, 0, any}, {"DEFAULT", 0, 0, any},
    {"PRIMARY", 0, 0, any}, {"RAMP_OFF", 9, 0, any}, {"OVERLAY_1", 2, 0, 2}, {"OVERLAY_2", 3, 0, 2},
    {"LOG_NORMAL", 2, 1, any}, {"REAL_TIME", 1, 1, any}, {"QVN_DMX", 64, 1, any}, {"HIGH", 1, 1, any},
    {"SNAP", 0, 2, any}, {"PAN_RIGHT", 2, 2, any}, {"OVERLAY_3", 4, 2, 2}, {"OVERLAY_4", 5, 2, 2},
    {"TARGET_3", 2, 3, any}, {"TARGET_8", 7, 3, any}, {"JDZ", 128, 4, 4}, {"JDZ_DMX", 128, 4, any},
    {"JDZ_SPI", 256, 4, any}, {"JDZ10", 110, 4, any}, {"JDZ20", 109, 4, any}, {"ZWF", 104, 7, any},
    {"CONTACT_CLOSURE", 2, 7, any}, {"HASH_SHA512", 6, 7, any}, {"KVJW", 113, 7, any}, {"QVNW4", 114, 9, any},
    {"QVNM4", 115, 9, any}, {"GJF8", 118, 10, any}, {"STATUS_ALL", 255, 12, any}, {"PROTOCOL_DALI", 512, 12, any},
};

TEST(ScriptApiConstants, EveryVersionGetsExactlyItsConstants)
{
    // 200 stands for a number past the newest version and has to give the constants of 12.
    for (unsigned version : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 200u}) {
        LuaTestState lua;
        ScriptApi::registerFunctions(lua.state, static_cast<unsigned short>(version), nullptr);
        const unsigned effective = version > 12 ? 12 : version;
        for (const Presence& constant : constants) {
            ASSERT_EQ(lua.run(std::string("return ") + constant.name), "");
            const bool expected = effective >= constant.first && effective <= constant.last;
            if (expected) {
                // Tests the Lua subtype: a float 101.0 would equal 101 in a script but fail here.
                EXPECT_TRUE(lua_isinteger(lua.state, 1)) << constant.name << " in version " << version;
                EXPECT_EQ(lua_tointeger(lua.state, 1), constant.value) << constant.name << " in version " << version;
            } else if (std::string(constant.name) == "ZWF") {
                // Before the constant the name is the button-station class.
                EXPECT_FALSE(lua_isinteger(lua.state, 1)) << constant.name << " in version " << version;
            } else {
                EXPECT_TRUE(lua_isnil(lua.state, 1)) << constant.name << " in version " << version;
            }
        }
    }
}

TEST(ScriptApiConstants, ANamedTableHoldsThemReadOnly)
{
    LuaTestState lua;
    ScriptApi::registerFunctions(lua.state, 12, "controllerV12");
    ScriptApi::registerFunctions(lua.state, 2, "controllerV2");
    // OVERLAY_1 ends with version 2, so only the table of version 2 may hold it, even with both in
    // one state.
    EXPECT_TRUE(lua.truth("return controllerV12.QVN80 == 101 and QVN80 == nil and controllerV12.OVERLAY_1 == nil"));
    EXPECT_TRUE(lua.truth("return controllerV2.OVERLAY_1 == 2 and controllerV2.STATUS_ALL == nil"));
    EXPECT_THAT(lua.run("controllerV12.QVN80 = 5"), ::testing::HasSubstr("'QVN80' is read-only"));
    // The refused write must not have changed the value.
    EXPECT_TRUE(lua.truth("return controllerV12.QVN80 == 101"));
    // Only the last check's result may remain on the stack, with nothing left by the failed write.
    EXPECT_EQ(lua_gettop(lua.state), 1);
}

} // namespace ScriptApiTestFile
