/*
 * Moves the function and its arguments to a fresh coroutine, resumes it once under the tighter of
 * two deadlines, then brings back one result or an error text and restores the budget.
 */
#include "script/lua_bounded_call.h"

#include "script/lua_budget.h"

#include <lua5.3/lua.h>

namespace Lua {

bool callBounded(lua_State* state, int count, std::chrono::milliseconds limit, std::string& error)
{
    LuaBudget* budget = LuaBudget::of(state);
    const auto savedDeadline = budget->deadline;
    const bool savedTimedOut = budget->timedOut;
    const auto now = std::chrono::steady_clock::now();
    // With 300 ms left outside and a limit of 1000, the outer deadline stays.
    budget->deadline = savedDeadline - now < limit ? savedDeadline : now + limit;
    budget->timedOut = false;

    lua_State* thread = nullptr;
    {
        LuaBudget::HostSection host(state);
        thread = lua_newthread(state);
        // Puts the coroutine below the function, so it stays on the caller's stack after the move
        // and cannot be collected while it runs.
        lua_insert(state, -(count + 2));
        lua_xmove(state, thread, count + 1);
    }
    int status = LUA_OK;
    {
        LuaBudget::GuestSection guest(state);
        status = lua_resume(thread, state, count);
    }
    LuaBudget::HostSection host(state);
    const bool timedOut = budget->timedOut;
    budget->deadline = savedDeadline;
    // The flag was cleared to tell this call's timeout apart; an earlier one is merged back in.
    budget->timedOut = savedTimedOut || timedOut;
    if (status == LUA_OK) {
        if (lua_gettop(thread) > 0) {
            lua_pushvalue(thread, 1);
            lua_xmove(thread, state, 1);
        } else {
            lua_pushnil(state);
        }
        lua_remove(state, -2); // the coroutine
        return true;
    }
    if (status == LUA_YIELD)
        error = timedOut ? "script exceeded its run time limit" : "scripts may not yield";
    else if (lua_type(thread, -1) == LUA_TSTRING || lua_type(thread, -1) == LUA_TNUMBER) {
        size_t length = 0;
        // lua_tolstring may allocate when it converts a number, so this runs inside the host
        // section.
        const char* text = lua_tolstring(thread, -1, &length);
        error.assign(text, length);
    } else {
        error.clear();
    }
    lua_pop(state, 1); // the coroutine
    return false;
}

} // namespace Lua
