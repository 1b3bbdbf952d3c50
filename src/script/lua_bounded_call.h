#pragma once

// Host code calling one script function of a state made by LuaBudget::newState
// under a run-time limit: the call runs in a coroutine of its own, so a
// function that passes the limit is ended by a yield from the instruction
// hook, which the script's own pcall cannot catch. A call nested in another
// keeps the outer deadline when that is earlier. No Lua error leaves it.

#include <chrono>
#include <string>

struct lua_State;

namespace Lua {

// Calls the function below count arguments on top of the stack and pops
// them. True with the first result (nil when there is none) pushed; false
// with nothing pushed and the failure in error (the error value as text,
// empty when it is neither a string nor a number).
bool callBounded(lua_State* state, int count, std::chrono::milliseconds limit, std::string& error);

} // namespace Lua
