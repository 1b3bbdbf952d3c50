/*
 * Keeps a context pointer in each Lua state's registry and hands it back to the interface
 * functions.
 */
#include "script/script_context.h"

#include "model/core/trigger_event.h"
#include "script/script_engine_services.h"

#include <lua5.3/lua.h>

#include <limits>

namespace ScriptApi {

namespace {

// Its address is the registry key.
const char contextKey = 0;

} // namespace

std::int64_t ScriptContext::actionTime() const
{
    // The largest 64-bit value marks an event without a time stamp of its own.
    if (event && event->time != std::numeric_limits<std::int64_t>::max())
        return event->time;
    return services ? services->engineTime() : 0;
}

void ScriptContext::attach(lua_State* state, ScriptContext* context)
{
    lua_pushlightuserdata(state, context);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &contextKey);
}

ScriptContext& ScriptContext::of(lua_State* state)
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &contextKey);
    auto* context = static_cast<ScriptContext*>(lua_touserdata(state, -1));
    // Restores the stack, so a caller that counts its arguments afterwards still gets the right
    // number.
    lua_pop(state, 1);
    // A detached state holds a null light userdata, which reads back as null here.
    if (context)
        return *context;
    // Reset on every use: nothing may carry over between states.
    thread_local ScriptContext empty;
    empty = ScriptContext {};
    return empty;
}

} // namespace ScriptApi
