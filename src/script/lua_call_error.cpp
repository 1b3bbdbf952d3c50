/*
 * Formats argument errors into the fixed buffer, cutting off what does not fit.
 */
#include "script/lua_call_error.h"

#include <lua5.3/lua.h>

namespace Lua {

void CallError::setArgument(lua_State* state, int argument, const char* what)
{
    lua_Debug frame;
    const char* name = "?";
    // Level 0 is the running function; Lua may know no name for it, and "?" stays then.
    if (lua_getstack(state, 0, &frame) && lua_getinfo(state, "n", &frame) && frame.name)
        name = frame.name;
    std::snprintf(text, sizeof text, "bad argument #%d to '%s' (%s)", argument, name, what);
}

void CallError::setTypeExpected(lua_State* state, int argument, const char* expected)
{
    char what[160];
    // A missing argument reads "got no value".
    std::snprintf(what, sizeof what, "%s expected, got %s", expected, lua_typename(state, lua_type(state, argument)));
    setArgument(state, argument, what);
}

} // namespace Lua
