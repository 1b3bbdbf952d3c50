/*
 * Loads Lua's stock io library and edits its table: some entries become refusePermission, some
 * become nil, and output is wrapped by a closure that keeps the original function as its upvalue.
 */
#include "script/restricted_io.h"

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <cerrno>
#include <cstring>

namespace {

int refusePermission(lua_State* state)
{
    lua_pushnil(state);
    lua_pushstring(state, std::strerror(EPERM));
    lua_pushinteger(state, 1);
    return 3;
}

// io.output keeps working on the standard streams; a file name is refused.
int outputStandardOnly(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TSTRING)
        return refusePermission(state);
    // The library's own output goes under the arguments, so lua_call gets gettop - 1 of them.
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

} // namespace

int openRestrictedIo(lua_State* state)
{
    // The 0 leaves the global io unset; an io already loaded is handed back without running
    // luaopen_io.
    luaL_requiref(state, LUA_IOLIBNAME, &luaopen_io, 0);
    const int io = lua_gettop(state);
    for (const char* name : {"open", "close", "flush", "lines", "input", "read"}) {
        lua_pushcfunction(state, &refusePermission);
        lua_setfield(state, io, name);
    }
    for (const char* name : {"popen", "tmpfile", "stdin"}) {
        lua_pushnil(state);
        lua_setfield(state, io, name);
    }
    // Opened again into a reused state, the table is already restricted.
    lua_getfield(state, io, "output");
    if (lua_tocfunction(state, -1) == &outputStandardOnly) {
        lua_pop(state, 1);
        return 1;
    }
    lua_pushcclosure(state, &outputStandardOnly, 1);
    lua_setfield(state, io, "output");
    return 1;
}
