#pragma once

// Small helpers for the raw Lua functions of the IO-module network objects:
// a host call that raises its failure only after its C++ frames are gone,
// and argument readers that never raise a Lua error themselves.

#include "script/lua_call_error.h"
#include "script/lua_function.h"

#include <QByteArray>

#include <lua5.3/lua.h>

namespace IoMNetLua {

// Runs body(error) as host code and raises its failure as a Lua error once
// the host frame has returned.
template <class Body>
int hostFunction(lua_State* state, Body&& body)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, std::forward<Body>(body)));
}

// All bytes of the string argument (zero bytes included); anything else
// fails with "string expected, got <type>".
bool readBytes(lua_State* state, int index, QByteArray& out, Lua::CallError& error);

// The argument's integer value when it is present and a number, else 0; a
// number outside the 32-bit range is clamped.
int optionalInteger(lua_State* state, int index);

} // namespace IoMNetLua
