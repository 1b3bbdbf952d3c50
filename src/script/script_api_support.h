#pragma once

// What the functions and classes of the controller script interface share:
// their log lines (Controller API, prefixed "Script API: ") and the reading
// of arguments as script values, whose failed conversions become the Lua
// error "Script API: " and the conversion's text.

#include "pellin_core/log_message.h"

#include <QByteArray>

#include <cstdint>

struct lua_State;

namespace Lua {
struct CallError;
} // namespace Lua

namespace ScriptApi {

class Variant;

inline constexpr const char* messagePrefix = "Script API: ";
// The fade that asks for the default time.
inline constexpr std::int32_t defaultFade = 2147483647;

// The argument as a Variant (a missing one is None).
bool variantArgument(lua_State* state, int index, Variant& out, Lua::CallError& error);
// The argument's integer through the Variant conversion; its failure text
// prefixed into the error.
bool intArgument(lua_State* state, int index, std::int32_t& out, Lua::CallError& error);
// The argument's text through the Variant conversion (a String without text
// gives the empty text).
bool textArgument(lua_State* state, int index, QByteArray& out, Lua::CallError& error);
// Seconds into hundredths, truncated; the default fade when it does not
// convert.
std::int32_t fadeArgument(lua_State* state, int index, Lua::CallError& error);
void setConversionError(Lua::CallError& error, const char* reason);

// A function or member the interface accepts and ignores: no results.
inline int doNothing(lua_State*)
{
    return 0;
}

} // namespace ScriptApi
