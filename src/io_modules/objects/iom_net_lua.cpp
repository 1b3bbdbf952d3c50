/*
 * Reads arguments of raw Lua functions by checking the type tag before touching the value, so a
 * bad argument ends in a false return or a default, not in a Lua error that jumps over C++ frames.
 */
#include "io_modules/objects/iom_net_lua.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace IoMNetLua {

bool readBytes(lua_State* state, int index, QByteArray& out, Lua::CallError& error)
{
    // Refuses numbers too, which lua_tolstring would otherwise convert to strings in place on the
    // stack.
    if (lua_type(state, index) != LUA_TSTRING) {
        error.setTypeExpected(state, index, "string");
        return false;
    }
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    out = QByteArray(bytes, static_cast<qsizetype>(length));
    return true;
}

int optionalInteger(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TNUMBER)
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (lua_isinteger(state, index))
        return static_cast<int>(std::clamp<lua_Integer>(lua_tointeger(state, index), static_cast<lua_Integer>(low),
                                                        static_cast<lua_Integer>(high)));
    const double value = lua_tonumber(state, index);
    // NaN would pass through the clamp unchanged, and casting it to int is undefined. Other values
    // end in range: 3e9 gives 2147483647, -2.7 gives -2.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), low, high));
}

} // namespace IoMNetLua
