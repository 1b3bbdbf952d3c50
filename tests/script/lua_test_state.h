#pragma once

// A real Lua state with the standard libraries under a budget, and helpers to
// run a chunk and read what it returned.

#include "script/lua_budget.h"

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <string>

class LuaTestState
{
public:
    LuaTestState()
    {
        state = LuaBudget::newState(&budget);
        LuaBudget::HostSection host(state);
        luaL_openlibs(state);
    }
    ~LuaTestState() { lua_close(state); }
    LuaTestState(const LuaTestState&) = delete;
    LuaTestState& operator=(const LuaTestState&) = delete;

    // Runs the chunk; the error message, or empty on success (its results
    // stay on the stack until the next run).
    std::string run(const std::string& code)
    {
        lua_settop(state, 0);
        if (luaL_loadstring(state, code.c_str()) != LUA_OK || lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) {
            const char* message = lua_tostring(state, -1);
            std::string text = message ? message : "(no message)";
            lua_settop(state, 0);
            return text.empty() ? "(empty message)" : text;
        }
        return {};
    }

    // The chunk's first result as a boolean (false on an error).
    bool truth(const std::string& code) { return run(code).empty() && lua_toboolean(state, 1); }

    LuaBudget budget;
    lua_State* state = nullptr;
};
