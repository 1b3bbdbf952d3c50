#pragma once

// The glue between Lua values and the engine's tagged script value: how a Lua
// argument becomes a ScriptApi::Variant, the script Variant class's
// constructor, arithmetic, joining and text, its range and address setters,
// and the conversions with a default through which the script interface
// reads its arguments.
//
// The controller's Lua has 32-bit integers and single floats; Debian's has
// 64-bit integers and doubles. So a Lua integer must fit 32 bits to enter
// ("number has no integer representation" otherwise), a float is taken in
// single precision, and a real becomes 16.16 by truncation toward zero,
// saturated at the ends of 32 bits (NaN gives 0).
//
// The lua_CFunction entries keep the binder's rule: their C++ values are gone
// before a failure is raised as a Lua error.

#include "model/core/script_variant.h"

#include <cstdint>

struct lua_State;

namespace Lua {
struct CallError;
} // namespace Lua

namespace ScriptApi {

// value x 65536 in single precision, truncated toward zero, saturated.
std::int32_t fixedFromFloat(float value);

// The Lua value at index as a Variant: a boolean the Int 0 or 1 with range
// -1; a Lua integer the Int with range 255; another number a Real; a string
// a String (copied); a script Variant a copy; anything else None. Fails (the
// error set, out untouched) for an integer beyond 32 bits and for a userdata
// that is not a script Variant.
bool variantFromLua(lua_State* state, int index, Variant& out, Lua::CallError& error);

// The Variant(value [, range]) constructor on the values at the two indexes:
// two numbers make an Int of that value and range (both must be 32-bit
// integers); a number alone a Real; a string a String; anything else None.
bool newVariant(lua_State* state, int valueIndex, int rangeIndex, Variant& out, Lua::CallError& error);

// The metamethods, operands at 1 and 2. A Real operand makes the
// single-precision path (add and sub truncated to whole numbers, pushed as
// floats; mul and div not); otherwise 32-bit integer arithmetic (wrapping),
// and an integer division by 0 or of the smallest integer by -1 raises an
// error instead of trapping. Unconvertible operands count as 0.
int variantAdd(lua_State* state);
int variantSub(lua_State* state);
int variantMul(lua_State* state);
int variantDiv(lua_State* state);
// The texts of both operands joined (an operand without text counts as empty).
int variantConcat(lua_State* state);
// The operand's text, nil when it has none.
int variantToString(lua_State* state);
// The constructor as the class's "__call" (argument 1 is the class table).
int variantCall(lua_State* state);

// The Variant becomes an Int of its former integer value (0 when it had none)
// with the new range.
void setRange(Variant& variant, std::int32_t range);
// A number (an integer of 32 bits, signed or unsigned) becomes the address;
// anything else is taken as text "a.b.c.d" of four decimal parts below 256,
// the first the most significant byte. A text that is not such an address
// leaves the Variant as it was and logs "Script API: Cannot set IP address
// from string %s" (Controller API, Normal). Fails only for a number without
// a 32-bit integer representation.
bool setIpAddress(Variant& variant, lua_State* state, int index, Lua::CallError& error);

// Each gives the default when the Variant's conversion fails.
std::int32_t toIntOr(const Variant& variant, std::int32_t fallback);
float toRealOr(const Variant& variant, float fallback);
float toFractionOr(const Variant& variant, float fallback);
const char* toStringOr(const Variant& variant, const char* fallback);
std::uint32_t toIpOr(const Variant& variant, std::uint32_t fallback);
bool toBoolOr(const Variant& variant, bool fallback);
// The real x 100 in single precision, truncated toward zero.
std::int32_t toPercentOr(const Variant& variant, std::int32_t fallback);

// The text of a string or number at index (a number is converted in place,
// as Lua's own conversion does); null for anything else.
const char* luaRefToCString(lua_State* state, int index);

} // namespace ScriptApi
