#pragma once

// How the members of the playback-object classes read their arguments:
// required ones raise "Script API: " and the conversion's text, optional ones
// take their default when absent or not convertible. Durations are seconds
// into hundredths, fractions 16.16 (a plain Lua integer counts 255 as 100 %),
// flags true for any integer but 0.

#include "model/core/script_variant.h"

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace Lua {
struct CallError;
} // namespace Lua

namespace ScriptApi {

// A required fraction.
bool fractionArgument(lua_State* state, int index, std::int32_t& out, Lua::CallError& error);
// Optional arguments never raise: the value at index, None when no script
// value can hold it; the readers below give their default for what does not
// convert.
Variant optionalValue(lua_State* state, int index);
// A duration in hundredths.
std::int32_t durationArgument(lua_State* state, int index, std::int32_t fallback);
bool flagArgument(lua_State* state, int index);
// An optional text: empty when absent or not convertible.
QByteArray optionalTextArgument(lua_State* state, int index);
// A fraction limited to 0 .. 100 %.
std::int32_t clampedFraction(std::int32_t fraction);

// Whether the script state's project database is open.
bool databaseOpen(lua_State* state);

} // namespace ScriptApi
