/*
 * Runs short Lua chunks against the device identifier and universe key classes and checks the
 * text, equality, order and field writes that a script sees. The fixture registers both in a
 * namespace named rdm on a fresh Lua state, and most checks do the comparison in Lua and hand back
 * one boolean. The last test stands outside the fixture and registers the whole interface instead,
 * where DeviceId must lack the constructor used here.
 */
#include "lua_test_state.h"

#include "script/lua_namespace.h"
#include "script/script_api.h"
#include "script/script_rdm_classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ScriptRdmClassesTestFile {

class ScriptRdmClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Lua::Namespace rdm = Lua::Namespace::global(lua.state).beginNamespace("rdm");
        ScriptApi::registerDeviceIdClass(rdm, true);
        ScriptApi::registerUniverseKeyClass(rdm);
    }
    LuaTestState lua;
};

TEST_F(ScriptRdmClassesTest, DeviceIdentifiers)
{
    EXPECT_TRUE(lua.truth("return tostring(rdm.DeviceId.new_in_parts(1, 2, 0)) == '0001:00000002'"));
    EXPECT_TRUE(lua.truth("return tostring(rdm.DeviceId.new_in_parts(1, 2, 3)) == '0001:00000002:3'"));
    EXPECT_TRUE(lua.truth("return rdm.DeviceId.new_in_parts(1, 2, 0) ~= rdm.DeviceId.new_in_parts(1, 2, 3)"));
    EXPECT_TRUE(lua.truth("return rdm.DeviceId.new_in_parts(1, 2, 0) == rdm.DeviceId.new_in_parts(1, 2, 0)"));
    // The order is not that of the text: 0002:00000001 comes before 0001:00000002, so the second
    // part outweighs the first.
    EXPECT_TRUE(lua.truth("return rdm.DeviceId.new_in_parts(2, 1, 0) < rdm.DeviceId.new_in_parts(1, 2, 0)"));
    EXPECT_TRUE(lua.truth("return tostring(rdm.DeviceId.new_whole(5)) == '0000:00000005'"));
    EXPECT_TRUE(lua.truth("local d = rdm.DeviceId.new_whole(-1) return tostring(d) == 'ffff:ffffffff' and d.broadcast"));
    EXPECT_TRUE(lua.truth("local d = rdm.DeviceId.new_in_parts(1, 2, 7) d:set_broadcast(0xFFFF) return d.broadcast"));
    // The second part becomes all ones, but only a first part of ffff makes the value count as
    // broadcast.
    EXPECT_TRUE(lua.truth("local d = rdm.DeviceId.new_whole(1) d:set_broadcast(0x12)"
                          " return tostring(d) == '0012:ffffffff' and not d.broadcast"));
    // The first part keeps its low 16 bits, so 0x10001 becomes 0001.
    EXPECT_TRUE(lua.truth("local d = rdm.DeviceId.new_whole(1) d:set_id_parts(0x10001, 9, 2)"
                          " return tostring(d) == '0001:00000009:2'"));
    EXPECT_TRUE(lua.truth("local d = rdm.DeviceId.new_whole(1) d:set_id_whole(7) return tostring(d) == '0000:00000007'"));
    EXPECT_THAT(lua.run("rdm.DeviceId.new_in_parts(1.5, 2, 0)"), ::testing::HasSubstr("number has no integer representation"));
    EXPECT_THAT(lua.run("rdm.DeviceId.new_whole(1 << 40)"), ::testing::HasSubstr("number has no integer representation"));
    EXPECT_THAT(lua.run("return rdm.DeviceId.new_whole(1) < 3"), ::testing::Not(::testing::IsEmpty()));
}

TEST_F(ScriptRdmClassesTest, UniverseKeys)
{
    // Ports count from 0 in the field and from 1 in the text.
    EXPECT_TRUE(lua.truth("local k = rdm.UniverseKey.new_dmx(0) return tostring(k) == 'DMX output 1' and k.port == 0"));
    EXPECT_TRUE(lua.truth("local k = rdm.UniverseKey.new_jdz20(3, 4)"
                          " return tostring(k) == 'JDZ 20 number 3, output 5' and k.port == 4"));
    // This port keeps eight bits: 300 - 256 = 44.
    EXPECT_TRUE(lua.truth("local k = rdm.UniverseKey.new_jdz20(3, 4) k.port = 300 return k.port == 44"));
    EXPECT_TRUE(lua.truth("local k = rdm.UniverseKey.new_artnet(7) k.port = 9 return k.port == 9"));
    // The kind decides before the port, so DMX port 5 still sorts below Art-Net port 0.
    EXPECT_TRUE(lua.truth("local d, a, n = rdm.UniverseKey.new_dmx(5), rdm.UniverseKey.new_artnet(0),"
                          " rdm.UniverseKey.new_qvnw4(1, 0) return d < a and a < n and d < n"));
    EXPECT_TRUE(lua.truth("return rdm.UniverseKey.new_jdz10(1, 2) == rdm.UniverseKey.new_jdz10(1, 2)"
                          " and rdm.UniverseKey.new_jdz10(1, 2) ~= rdm.UniverseKey.new_jdz20(1, 2)"));
}

TEST(ScriptApiDeviceId, TheControllerInterfaceHasOnlyTextEqualityAndOrder)
{
    LuaTestState lua;
    ScriptApi::registerFunctions(lua.state, 12, nullptr);
    EXPECT_TRUE(lua.truth("return DeviceId ~= nil and DeviceId.new_whole == nil"));
}

} // namespace ScriptRdmClassesTestFile
