/*
 * Converts between Lua values and Variants and implements the operators on them. An operator turns
 * both operands into temporary Variants through variantFromLua, works on those and pushes a plain
 * Lua number or string, so only calling the class creates a new script object. Reals travel as
 * 32-bit integers scaled by 65536, and every float entering that form passes through
 * fixedFromFloat. Failures are written to a CallError and raised after the host code has ended.
 * The helpers at the end serve C++ callers, giving a fallback where a conversion fails.
 */
#include "script/variant_lua.h"

#include "pellin_core/log_message.h"
#include "script/lua_budget.h"
#include "script/lua_function.h"
#include "script/lua_object.h"

#include <lua5.3/lua.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace ScriptApi {

namespace {

// The range given to a bare Lua integer used as an operand; newVariant takes the range from the
// script instead.
constexpr std::int32_t luaIntegerRange = 255;
// The range given to booleans, which are stored as 1 or 0.
constexpr std::int32_t unboundRange = -1;

float singleOf(lua_Number value)
{
    // A double beyond the float range has no float: say so explicitly
    // instead of leaving the conversion undefined.
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and arrives here; it stays NaN and fixedFromFloat later
    // makes it 0.
    return static_cast<float>(value);
}

bool readInt32(lua_State* state, int index, std::int32_t& out, Lua::CallError& error)
{
    lua_Integer value = 0;
    if (!Lua::Detail::readInteger(state, index, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), value, error))
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// Keeps the low 32 bits, so integer arithmetic wraps around: 2147483647 + 1 gives -2147483648.
// Callers compute in 64 bits first, where the sum, difference or product of two 32-bit values
// always fits.
std::int32_t wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

enum class Operation { Add, Sub, Mul, Div };

int arithmetic(lua_State* state, Operation operation)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state, operation](Lua::CallError& error) {
        Variant first;
        Variant second;
        if (!variantFromLua(state, 1, first, error) || !variantFromLua(state, 2, second, error))
            return 0;
        // One real operand is enough to make the whole operation real. Add and Sub drop the
        // fraction of their result while Mul and Div keep it: 1.5 + 2.25 gives 3.0, but 1.5 * 2.25
        // gives 3.375.
        if (first.isReal() || second.isReal()) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            // An operand that cannot be read as a real counts as 0 without a log entry. A divisor
            // of 0 raises no error on this path: float division gives an infinity or NaN.
            const float a = first.toReal(x) ? static_cast<float>(x) / 65536.0f : 0.0f;
            const float b = second.toReal(y) ? static_cast<float>(y) / 65536.0f : 0.0f;
            float result = 0.0f;
            switch (operation) {
            case Operation::Add: result = std::trunc(a + b); break;
            case Operation::Sub: result = std::trunc(a - b); break;
            case Operation::Mul: result = a * b; break;
            case Operation::Div: result = a / b; break;
            }
            lua_pushnumber(state, static_cast<lua_Number>(result));
            return 1;
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        // An operand without an integer reading counts as 0, so as a divisor it leads to the
        // division error below.
        if (!first.toInt(x))
            x = 0;
        if (!second.toInt(y))
            y = 0;
        std::int32_t result = 0;
        switch (operation) {
        case Operation::Add: result = wrap(std::int64_t(x) + y); break;
        case Operation::Sub: result = wrap(std::int64_t(x) - y); break;
        case Operation::Mul: result = wrap(std::int64_t(x) * y); break;
        case Operation::Div:
            // Both would trap the process in the hardware's division.
            if (y == 0) {
                error.set("attempt to perform 'n//0'");
                return 0;
            }
            if (x == std::numeric_limits<std::int32_t>::min() && y == -1) {
                error.set("Script API: integer division overflow");
                return 0;
            }
            // C++ division rounds toward zero: -7 / 2 gives -3, where Lua's own // operator would
            // give -4.
            result = x / y;
            break;
        }
        lua_pushinteger(state, result);
        return 1;
    }));
}

// A copy of the operand's text; empty when it has none.
std::string textOf(const Variant& variant)
{
    const char* text = nullptr;
    if (!variant.toString(text) || !text)
        return {};
    // The copy ends at the first zero byte, since it is made from a plain C string.
    return text;
}

bool parseAddress(const char* text, std::size_t length, std::uint32_t& address)
{
    std::uint32_t result = 0;
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        std::uint32_t part = 0;
        std::size_t digits = 0;
        while (i < length && text[i] != '.') {
            if (text[i] < '0' || text[i] > '9')
                return false;
            part = part * 10 + static_cast<std::uint32_t>(text[i] - '0');
            // Checking after each digit keeps part at 2559 or less, so a long run of digits cannot
            // overflow it.
            if (part > 255)
                return false;
            ++digits;
            ++i;
        }
        // A part without digits means empty text, two dots in a row or a dot at the end. The count
        // goes up only for a part that has digits.
        if (digits == 0 || ++parts > 4)
            return false;
        result = (result << 8) | part;
        if (i == length)
            break;
        ++i; // the "."
    }
    if (parts != 4)
        return false;
    address = result;
    return true;
}

} // namespace

// Scales by 65536 and cuts toward zero: 1.5 gives 98304. Casting a float outside the integer range
// is undefined, so such values are clamped first: 40000.0 becomes 2147483647, just under 32768.
// The limits are written as 2147483648.0f because a float cannot hold 2147483647 exactly.
std::int32_t fixedFromFloat(float value)
{
    const float scaled = value * 65536.0f;
    if (std::isnan(scaled))
        return 0;
    if (scaled >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

// Reads an operand. Only an integer outside 32 bits or an object that is not a Variant fails; nil,
// tables and functions give a default Variant.
bool variantFromLua(lua_State* state, int index, Variant& out, Lua::CallError& error)
{
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        out.setInt(lua_toboolean(state, index) ? 1 : 0, unboundRange);
        return true;
    case LUA_TNUMBER:
        // Lua 5.3 keeps integers and floats apart, so 3 becomes an integer Variant and 3.0 a real
        // one.
        if (lua_isinteger(state, index)) {
            std::int32_t value = 0;
            if (!readInt32(state, index, value, error))
                return false;
            out.setInt(value, luaIntegerRange);
        } else {
            out.setReal(fixedFromFloat(singleOf(lua_tonumber(state, index))));
        }
        return true;
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        // The length goes along because a Lua string may contain zero bytes; it is capped to fit
        // the 32-bit parameter.
        out.setString(text, static_cast<std::int32_t>(std::min<std::size_t>(length, INT32_MAX)));
        return true;
    }
    case LUA_TUSERDATA: {
        const auto* variant = static_cast<const Variant*>(
            Lua::Detail::toObject(state, index, Lua::Detail::keyOf<Variant>(), error));
        if (!variant)
            return false;
        out = *variant;
        return true;
    }
    default:
        out = Variant();
        return true;
    }
}

// Builds the value for the class call, by other rules than variantFromLua: a number becomes an
// integer only when a numeric range follows. Variant(5, 100) is an integer with range 100, while
// Variant(5) is the real 5.0. Types other than number and string give a default Variant.
bool newVariant(lua_State* state, int valueIndex, int rangeIndex, Variant& out, Lua::CallError& error)
{
    switch (lua_type(state, valueIndex)) {
    case LUA_TNUMBER:
        if (lua_type(state, rangeIndex) == LUA_TNUMBER) {
            std::int32_t value = 0;
            std::int32_t range = 0;
            if (!readInt32(state, valueIndex, value, error) || !readInt32(state, rangeIndex, range, error))
                return false;
            out.setInt(value, range);
        } else {
            out.setReal(fixedFromFloat(singleOf(lua_tonumber(state, valueIndex))));
        }
        return true;
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, valueIndex, &length);
        out.setString(text, static_cast<std::int32_t>(std::min<std::size_t>(length, INT32_MAX)));
        return true;
    }
    default:
        out = Variant();
        return true;
    }
}

int variantAdd(lua_State* state)
{
    return arithmetic(state, Operation::Add);
}

int variantSub(lua_State* state)
{
    return arithmetic(state, Operation::Sub);
}

int variantMul(lua_State* state)
{
    return arithmetic(state, Operation::Mul);
}

int variantDiv(lua_State* state)
{
    return arithmetic(state, Operation::Div);
}

int variantConcat(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](Lua::CallError& error) {
        Variant first;
        Variant second;
        if (!variantFromLua(state, 1, first, error) || !variantFromLua(state, 2, second, error))
            return 0;
        const std::string text = textOf(first) + textOf(second);
        // Host pushes are not held to the script's cap; a join that would
        // pass it fails as Lua's own would.
        if (const LuaBudget* budget = LuaBudget::of(state);
            budget && budget->used + text.size() > budget->cap) {
            error.set("not enough memory");
            return 0;
        }
        lua_pushlstring(state, text.data(), text.size());
        return 1;
    }));
}

int variantToString(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](Lua::CallError& error) {
        Variant value;
        if (!variantFromLua(state, 1, value, error))
            return 0;
        const char* text = nullptr;
        if (value.toString(text) && text)
            lua_pushstring(state, text);
        else
            lua_pushnil(state);
        return 1;
    }));
}

int variantCall(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](Lua::CallError& error) {
        Variant value;
        // Lua passes the called class as argument 1, so the value is argument 2 and the range
        // argument 3.
        if (!newVariant(state, 2, 3, value, error))
            return 0;
        Lua::Stack<Variant>::push(state, std::move(value));
        return 1;
    }));
}

// Keeps the integer reading of the variant, or 0 if it has none, and stores it as an integer with
// the new range.
void setRange(Variant& variant, std::int32_t range)
{
    std::int32_t value = 0;
    if (!variant.toInt(value))
        value = 0;
    variant.setInt(value, range);
}

// Returns false only when a number or object cannot be read, with error filled. Text that is no
// address is logged, leaves the variant unchanged and still returns true.
bool setIpAddress(Variant& variant, lua_State* state, int index, Lua::CallError& error)
{
    if (lua_type(state, index) == LUA_TNUMBER) {
        lua_Integer value = 0;
        // The limits span signed and unsigned 32-bit values, so an address read as a negative
        // script integer can be written back: -1062731775 and 3232235521 both give 192.168.0.1.
        if (!Lua::Detail::readInteger(state, index, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::uint32_t>::max(), value, error))
            return false;
        variant.setIpAddress(static_cast<std::uint32_t>(value));
        return true;
    }
    std::string text;
    switch (lua_type(state, index)) {
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* raw = lua_tolstring(state, index, &length);
        // Copies by length, so a zero byte inside the text reaches parseAddress and makes it fail
        // instead of cutting the text short.
        text.assign(raw, length);
        break;
    }
    case LUA_TBOOLEAN:
        // Neither this word nor the type name used further down can parse as an address; they
        // serve the log message.
        text = lua_toboolean(state, index) ? "true" : "false";
        break;
    case LUA_TUSERDATA: {
        Variant other;
        if (!variantFromLua(state, index, other, error))
            return false;
        text = textOf(other);
        break;
    }
    default:
        text = lua_typename(state, lua_type(state, index));
        break;
    }
    std::uint32_t address = 0;
    if (parseAddress(text.data(), text.size(), address))
        variant.setIpAddress(address);
    else
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "Script API: Cannot set IP address from string %s",
                   text.c_str());
    return true;
}

// Like the helpers after it, returns the fallback silently when the conversion fails, without the
// log entry a property read makes.
std::int32_t toIntOr(const Variant& variant, std::int32_t fallback)
{
    std::int32_t value = 0;
    return variant.toInt(value) ? value : fallback;
}

float toRealOr(const Variant& variant, float fallback)
{
    std::int32_t value = 0;
    return variant.toReal(value) ? static_cast<float>(value) / 65536.0f : fallback;
}

float toFractionOr(const Variant& variant, float fallback)
{
    std::int32_t value = 0;
    return variant.toFraction(value) ? static_cast<float>(value) / 65536.0f : fallback;
}

// Nothing is copied here: the caller gets the pointer toString supplied, or the fallback itself,
// and must respect its lifetime.
const char* toStringOr(const Variant& variant, const char* fallback)
{
    const char* text = nullptr;
    return variant.toString(text) && text ? text : fallback;
}

std::uint32_t toIpOr(const Variant& variant, std::uint32_t fallback)
{
    std::uint32_t value = 0;
    return variant.toIpAddress(value) ? value : fallback;
}

bool toBoolOr(const Variant& variant, bool fallback)
{
    std::int32_t value = 0;
    return variant.toInt(value) ? value != 0 : fallback;
}

// Turns a real into whole percent, cutting toward zero and not limiting to 100: 0.75 is held as
// 49152 and gives 75, and 2.5 gives 250.
std::int32_t toPercentOr(const Variant& variant, std::int32_t fallback)
{
    std::int32_t value = 0;
    if (!variant.toReal(value))
        return fallback;
    // At most 32768 x 100 in magnitude: no overflow.
    return static_cast<std::int32_t>(std::trunc(static_cast<float>(value) / 65536.0f * 100.0f));
}

// lua_tostring turns a number into a string in its stack slot, so the value at index may change
// type; this must not be used on a key during lua_next. The pointer belongs to Lua and holds while
// the string stays on the stack. Other types give null.
const char* luaRefToCString(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return nullptr;
    return lua_tostring(state, index);
}

} // namespace ScriptApi
