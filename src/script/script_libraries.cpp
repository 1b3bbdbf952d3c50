/*
 * Prepares a Lua state for scripts by opening a chosen set of libraries and then removing or
 * replacing single functions in them. The libraries must be open first, because the wrappers keep
 * the function they replace as their upvalue. Most later steps address the globals table by its
 * absolute stack index, which stays valid while other values come and go above it. The stack is
 * emptied at the end, so a caller must keep nothing on it.
 */
#include "script/script_libraries.h"

#include "pellin_core/log_message.h"
#include "script/restricted_io.h"

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <cerrno>
#include <cstring>

namespace {

// Lua runs finalizers with hooks off, so a looping __gc could never be
// stopped: scripts may not set finalizers.
int guardedSetMetatable(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        // Lua marks an object for finalization when the metatable is set and holds the field at
        // that moment; a field added later does not mark it. Any value but nil is refused, even
        // false.
        if (lua_rawget(state, 2) != LUA_TNIL)
            return luaL_error(state, "finalizers (__gc) are not available to scripts");
        lua_pop(state, 1);
    }
    // The original function goes below the arguments; after the call only its results remain, so
    // the stack height is their count.
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

int refuseArgument(lua_State* state)
{
    lua_pushnil(state);
    lua_pushstring(state, std::strerror(EINVAL));
    lua_pushinteger(state, EINVAL);
    return 3;
}

// load() compiles text only: unverified bytecode can corrupt memory.
int textOnlyLoad(lua_State* state)
{
    // The mode is the third argument, so at least three slots are needed. A fourth is not added,
    // because load takes a present fourth argument as the environment, even a nil.
    const int count = lua_gettop(state) < 3 ? 3 : lua_gettop(state);
    lua_settop(state, count);
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, count, LUA_MULTRET);
    return lua_gettop(state);
}

int print(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count == 0)
        return 0;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            luaL_addchar(&buffer, '\t');
        // The conversion honours __tostring and pushes its text, which the next call takes off
        // again.
        luaL_tolstring(state, i, nullptr);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    // The text is passed as a value and not as the format, so percent signs in it are harmless to
    // the formatting.
    logMessage(LogCategory::ControllerApi, LogLevel::Debug, "%s", lua_tostring(state, -1));
    return 0;
}

int openSudo(lua_State* state)
{
    lua_newtable(state);
    lua_pushcfunction(state, &refuseArgument);
    lua_setfield(state, -2, "execute");
    return 1;
}

// The table index must be absolute: the nil pushed first would shift a relative one.
void removeField(lua_State* state, int table, const char* name)
{
    lua_pushnil(state);
    lua_setfield(state, table, name);
}

// Wraps the global function name in the closure of wrapper, unless it is
// wrapped already (a reused state).
void wrapGlobal(lua_State* state, int globals, const char* name, lua_CFunction wrapper)
{
    lua_getfield(state, globals, name);
    if (lua_tocfunction(state, -1) == wrapper) {
        lua_pop(state, 1);
        return;
    }
    lua_pushcclosure(state, wrapper, 1);
    lua_setfield(state, globals, name);
}

} // namespace

void openScriptLibraries(lua_State* L)
{
        static const luaL_Reg libraries[] = {{"_G", luaopen_base}, {LUA_LOADLIBNAME, luaopen_package},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_IOLIBNAME, openRestrictedIo}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8}, {"sudo", openSudo}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    removeField(L, globals, "dofile");
    removeField(L, globals, "loadfile");
    wrapGlobal(L, globals, "load", &textOnlyLoad);
    wrapGlobal(L, globals, "setmetatable", &guardedSetMetatable);
    lua_pushcfunction(L, &print);
    lua_setfield(L, globals, "print");

    // require finds only what is preloaded: no files, no C modules.
    lua_getfield(L, globals, LUA_LOADLIBNAME);
    const int package = lua_gettop(L);
    lua_pushliteral(L, "");
    lua_setfield(L, package, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, package, "cpath");
    removeField(L, package, "loadlib");
    removeField(L, package, "searchpath");
    lua_getfield(L, package, "searchers");
    // Running downwards leaves no gaps on the way: with four searchers, 4, 3 and 2 go and the
    // preload searcher stays.
    for (lua_Integer i = luaL_len(L, -1); i > 1; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 2);

    // Numbers that reach the engine are 32-bit integers and single floats.
    lua_getfield(L, globals, LUA_MATHLIBNAME);
    lua_pushinteger(L, 2147483647);
    lua_setfield(L, -2, "maxinteger");
    // Written as a difference because 2147483648 does not fit a 32-bit int.
    lua_pushinteger(L, -2147483647 - 1);
    lua_setfield(L, -2, "mininteger");
    lua_pushnumber(L, static_cast<lua_Number>(3.14159265358979323846f));
    lua_setfield(L, -2, "pi");
    lua_pop(L, 1);

    // The list above does not open these; the removal matters for a state that already had them.
    removeField(L, globals, "os");
    removeField(L, globals, "debug");
    removeField(L, globals, "coroutine");
    lua_settop(L, 0);
}
