#include "io_modules/lua_utils/iom_calling_sandbox.h"

#include "script/lua_test_state.h"

#include <gtest/gtest.h>

#include <string>

namespace CallingSandboxTestFile {

// `who()`: the sandbox the host sees the call coming from.
int who(lua_State* state)
{
    const QUuid id = IoM::callingSandbox(state);
    lua_pushstring(state, id.isNull() ? "none" : id.toString().toUtf8().constData());
    return 1;
}

class CallingSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LuaBudget::HostSection host(lua.state);
        lua_register(lua.state, "who", &who);
        ASSERT_EQ(lua.run("E = {who = who, pcall = pcall, select = select, coroutine = coroutine} "
                          "P = setmetatable({}, {__index = E, __newindex = E}) "
                          "U = {who = who}"),
                  "");
        lua_getglobal(lua.state, "E");
        IoM::tagSandbox(lua.state, -1, id);
        lua_pop(lua.state, 1);
    }
    // What who() reports for the code run with the environment named.
    std::string caller(const std::string& environment, const std::string& code)
    {
        lua.run("return load([==[" + code + "]==], 'probe', 't', " + environment + ")()");
        const char* text = lua_tostring(lua.state, 1);
        return text ? text : "(nothing)";
    }

    LuaTestState lua;
    const QUuid id = QUuid::createUuid();
};

TEST_F(CallingSandboxTest, TheNearestEnvironmentOnTheStackNamesTheSandbox)
{
    const std::string tagged = id.toString().toStdString();
    const struct {
        const char* environment;
        const char* code;
        std::string expected;
    } cases[] = {
        {"E", "return who()", tagged},
        {"P", "return who()", tagged},
        {"U", "return who()", "none"},
        // A function that names no global has no _ENV: its caller's counts.
        {"P", "local w = who local function f() return w() end return select(2, pcall(f))", tagged},
        // Nor does a function whose _ENV is an untagged table of its own.
        {"P", "local g do local _ENV = {who = who} g = function() return who() end end local r = g() return r", tagged},
        {"P", "local r = coroutine.wrap(function() return who() end)() return r", tagged},
        // A tail call leaves no frame of its caller: a function without an
        // environment reached by one is nobody's (its module's state still
        // releases what it made).
        {"P", "local w = who local function f() return w() end return f()", "none"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(caller(test.environment, test.code), test.expected) << test.environment << ": " << test.code;
}

TEST_F(CallingSandboxTest, HostCodeWithoutAScriptOnTheStackHasNone)
{
    EXPECT_TRUE(IoM::callingSandbox(lua.state).isNull());
    EXPECT_EQ(lua_gettop(lua.state), 0);
}

TEST_F(CallingSandboxTest, AReleasedEnvironmentTakesItsTagWithIt)
{
    LuaBudget::HostSection host(lua.state);
    lua.run("E = nil P = nil collectgarbage() collectgarbage()");
    // The tag table holds nothing that keeps the environment alive: a weak
    // table of one entry is empty once the environment was collected.
    EXPECT_EQ(lua.run("local seen = 0 "
                      "for _, value in pairs(debug.getregistry()) do "
                      "  if type(value) == 'table' and getmetatable(value) and getmetatable(value).__mode == 'k' then "
                      "    for _ in pairs(value) do seen = seen + 1 end "
                      "  end "
                      "end "
                      "assert(seen == 0, seen)"),
              "");
}

} // namespace CallingSandboxTestFile
