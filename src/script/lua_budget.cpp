#include "script/lua_budget.h"

#include "pellin_core/log_message.h"

#include <lua5.3/lua.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int instructionsPerCheck = 10000;

// Every byte the state holds is counted; outside host code a request that
// would pass the cap fails, which Lua reports as a memory error of the
// running script.
void* boundedAlloc(void* user, void* block, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<LuaBudget*>(user);
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        budget->used -= held;
        std::free(block);
        return nullptr;
    }
    if (newSize > held && budget->hostDepth == 0 && budget->used - held + newSize > budget->cap)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown)
        budget->used = budget->used - held + newSize;
    return grown;
}

int panic(lua_State* state)
{
    const char* message = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "(no message)";
    logMessage(LogCategory::ControllerApi, LogLevel::Critical, "SCRIPT: unprotected Lua error [%s]", message);
    std::abort();
}

// Past the deadline a run's coroutine yields from the hook: unlike an error,
// a yield cannot be caught by the script's own pcall, so the run ends. Where
// no yield is possible (inside a host call back into Lua) the error ends that
// call, and the next check in the script's own code yields.
void countHook(lua_State* state, lua_Debug*)
{
    LuaBudget* budget = LuaBudget::of(state);
    if (std::chrono::steady_clock::now() <= budget->deadline)
        return;
    budget->timedOut = true;
    if (lua_isyieldable(state))
        lua_yield(state, 0);
    else {
        lua_pushliteral(state, "script exceeded its run time limit");
        lua_error(state);
    }
}

} // namespace

lua_State* LuaBudget::newState(LuaBudget* budget)
{
    lua_State* state = lua_newstate(&boundedAlloc, budget);
    if (!state)
        return nullptr;
    std::memcpy(lua_getextraspace(state), &budget, sizeof budget);
    lua_atpanic(state, &panic);
    lua_sethook(state, &countHook, LUA_MASKCOUNT, instructionsPerCheck);
    return state;
}

LuaBudget* LuaBudget::of(lua_State* state)
{
    LuaBudget* budget = nullptr;
    std::memcpy(&budget, lua_getextraspace(state), sizeof budget);
    return budget;
}

LuaBudget::HostSection::HostSection(lua_State* state)
    : m_budget(LuaBudget::of(state))
{
    ++m_budget->hostDepth;
}

LuaBudget::HostSection::~HostSection()
{
    --m_budget->hostDepth;
}

LuaBudget::GuestSection::GuestSection(lua_State* state)
    : m_budget(LuaBudget::of(state))
    , m_saved(m_budget->hostDepth)
{
    m_budget->hostDepth = 0;
}

LuaBudget::GuestSection::~GuestSection()
{
    m_budget->hostDepth = m_saved;
}
