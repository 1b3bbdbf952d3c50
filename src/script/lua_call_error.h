#pragma once

// The message of a failed call into the host, kept in a fixed buffer: a
// binder call gathers its failure here while C++ objects are alive and raises
// it as a Lua error only after they are gone, because Lua's longjmp must not
// cross a frame with destructors.

#include <cstdio>

struct lua_State;

namespace Lua {

struct CallError
{
    char text[320] = {};

    bool isSet() const { return text[0] != '\0'; }
    void set(const char* message) { std::snprintf(text, sizeof text, "%s", message); }
    // "bad argument #N to 'name' (what)", naming the running function.
    void setArgument(lua_State* state, int argument, const char* what);
    // "bad argument #N to 'name' (T expected, got type)".
    void setTypeExpected(lua_State* state, int argument, const char* expected);
};

} // namespace Lua
