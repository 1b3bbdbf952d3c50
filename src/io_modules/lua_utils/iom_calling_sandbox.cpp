#include "io_modules/lua_utils/iom_calling_sandbox.h"

#include "script/lua_budget.h"

#include <lua5.3/lua.h>

#include <cstring>

namespace {

// Its address is the registry key of the tag table.
const char tagTableKey = 0;

// A script can nest calls through C functions (pcall, metamethods) without
// end: the search gives up after this many frames rather than walk them all.
constexpr int maxFrames = 256;

// Pushes the tag table; nil when nothing was tagged yet.
int pushTags(lua_State* state)
{
    return lua_rawgetp(state, LUA_REGISTRYINDEX, &tagTableKey);
}

// The identifier tagged on the value at the index, or on the table its
// metatable's __index names (a proxy); null otherwise.
QUuid tagOf(lua_State* state, int tags, int index)
{
    index = lua_absindex(state, index);
    if (!lua_istable(state, index))
        return {};
    QUuid id;
    lua_pushvalue(state, index);
    if (lua_rawget(state, tags) == LUA_TSTRING) {
        id = QUuid::fromString(QLatin1String(lua_tostring(state, -1)));
    } else if (lua_getmetatable(state, index)) {
        lua_pushliteral(state, "__index");
        lua_rawget(state, -2);
        if (lua_istable(state, -1)) {
            if (lua_rawget(state, tags) == LUA_TSTRING)
                id = QUuid::fromString(QLatin1String(lua_tostring(state, -1)));
            lua_pop(state, 1);
        } else {
            lua_pop(state, 1);
        }
        lua_pop(state, 1); // the metatable
    }
    lua_pop(state, 1);
    return id;
}

} // namespace

namespace IoM {

void tagSandbox(lua_State* state, int environmentIndex, const QUuid& id)
{
    LuaBudget::HostSection host(state);
    const int environment = lua_absindex(state, environmentIndex);
    if (pushTags(state) != LUA_TTABLE) {
        lua_pop(state, 1);
        lua_newtable(state);
        // Weak keys: a released environment is collected with its tag.
        lua_newtable(state);
        lua_pushliteral(state, "k");
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &tagTableKey);
    }
    lua_pushvalue(state, environment);
    const QByteArray text = id.toByteArray();
    lua_pushlstring(state, text.constData(), static_cast<size_t>(text.size()));
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

QUuid callingSandbox(lua_State* state)
{
    LuaBudget::HostSection host(state);
    if (!lua_checkstack(state, 6))
        return {};
    const int top = lua_gettop(state);
    if (pushTags(state) != LUA_TTABLE) {
        lua_settop(state, top);
        return {};
    }
    const int tags = lua_gettop(state);
    QUuid id;
    lua_Debug frame;
    for (int level = 0; id.isNull() && level < maxFrames && lua_getstack(state, level, &frame); ++level) {
        if (!lua_getinfo(state, "f", &frame))
            continue;
        const int function = lua_gettop(state);
        if (!lua_iscfunction(state, function)) {
            for (int n = 1;; ++n) {
                const char* name = lua_getupvalue(state, function, n);
                if (!name)
                    break;
                const bool environment = std::strcmp(name, "_ENV") == 0;
                if (environment)
                    id = tagOf(state, tags, -1);
                lua_pop(state, 1);
                if (environment)
                    break;
            }
        }
        lua_settop(state, tags);
    }
    lua_settop(state, top);
    return id;
}

} // namespace IoM
