#pragma once

// Values across the Lua boundary. Debian's Lua has 64-bit integers and
// doubles; the engine's script numbers are 32-bit integers and single
// floats, so an integer entering the engine must fit 32 bits (else "number
// has no integer representation") and a real goes through single precision
// both ways. Reading never raises a Lua error: a failure fills the call
// error and the caller raises it once its C++ objects are gone.

#include "script/lua_call_error.h"

#include <QString>

#include <lua5.3/lua.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace Lua {

template <class T, class Enable = void>
struct Stack;

namespace Detail {

// An integer of the given bounds: Lua integers, floats with an integral
// value and numeric strings; anything else fails.
bool readInteger(lua_State* state, int index, lua_Integer low, lua_Integer high, lua_Integer& out, CallError& error);

} // namespace Detail

// Signed integers are read within their own width, 32 bits at most; unsigned
// ones of 32 bits also take the negative 32-bit numbers (an id of -1); the
// narrower ones are cut to their width after the 32-bit check.
template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static_assert(sizeof(T) <= 4, "script integers are 32-bit at most");

    static void push(lua_State* state, T value) { lua_pushinteger(state, static_cast<lua_Integer>(value)); }
    static bool get(lua_State* state, int index, T& out, CallError& error)
    {
        lua_Integer value = 0;
        constexpr lua_Integer low = std::numeric_limits<std::int32_t>::min();
        constexpr lua_Integer high = std::is_signed_v<T> || sizeof(T) < 4
            ? std::numeric_limits<std::int32_t>::max()
            : std::numeric_limits<std::uint32_t>::max();
        if (!Detail::readInteger(state, index, low, high, value, error))
            return false;
        out = static_cast<T>(value);
        return true;
    }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static void push(lua_State* state, T value)
    {
        lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(value)));
    }
    static bool get(lua_State* state, int index, T& out, CallError& error)
    {
        int isNumber = 0;
        const lua_Number value = lua_tonumberx(state, index, &isNumber);
        if (!isNumber) {
            error.setTypeExpected(state, index, "number");
            return false;
        }
        out = static_cast<T>(static_cast<float>(value));
        return true;
    }
};

template <>
struct Stack<bool>
{
    static void push(lua_State* state, bool value) { lua_pushboolean(state, value ? 1 : 0); }
    static bool get(lua_State* state, int index, bool& out, CallError&)
    {
        out = lua_toboolean(state, index) != 0;
        return true;
    }
};

// Strings and numbers read as text (a number is converted in place, as Lua's
// own string functions do).
template <>
struct Stack<std::string>
{
    static void push(lua_State* state, const std::string& value) { lua_pushlstring(state, value.data(), value.size()); }
    static bool get(lua_State* state, int index, std::string& out, CallError& error);
};

template <>
struct Stack<QString>
{
    static void push(lua_State* state, const QString& value);
    static bool get(lua_State* state, int index, QString& out, CallError& error);
};

// Valid while the value stays on the stack; a null text pushes nil.
template <>
struct Stack<const char*>
{
    static void push(lua_State* state, const char* value)
    {
        if (value)
            lua_pushstring(state, value);
        else
            lua_pushnil(state);
    }
    static bool get(lua_State* state, int index, const char*& out, CallError& error);
};

} // namespace Lua
