/*
 * Reads script arguments by turning the Lua value into a Variant and converting that, so required
 * and optional arguments differ only in whether a failure is reported or replaced by a default.
 */
#include "script/script_object_arguments.h"

#include "archive/access.h"
#include "model/core/script_variant.h"
#include "script/lua_call_error.h"
#include "script/script_api_support.h"
#include "script/script_context.h"
#include "script/variant_lua.h"

namespace ScriptApi {

bool fractionArgument(lua_State* state, int index, std::int32_t& out, Lua::CallError& error)
{
    Variant value;
    if (!variantFromLua(state, index, value, error))
        return false;
    const char* reason = nullptr;
    if (!value.toFraction(out, &reason)) {
        setConversionError(error, reason);
        return false;
    }
    return true;
}

Variant optionalValue(lua_State* state, int index)
{
    Variant value;
    Lua::CallError ignored;
    // The error text is dropped, and a fresh Variant keeps anything left by the failed read from
    // getting out.
    if (!variantFromLua(state, index, value, ignored))
        return Variant {};
    return value;
}

std::int32_t durationArgument(lua_State* state, int index, std::int32_t fallback)
{
    return toPercentOr(optionalValue(state, index), fallback);
}

bool flagArgument(lua_State* state, int index)
{
    return toBoolOr(optionalValue(state, index), false);
}

QByteArray optionalTextArgument(lua_State* state, int index)
{
    return QByteArray(toStringOr(optionalValue(state, index), ""));
}

std::int32_t clampedFraction(std::int32_t fraction)
{
    // 65536 is 1.0 in 16.16: 98304 (150 %) becomes 65536 and -1 becomes 0.
    return fraction < 0 ? 0 : (fraction > 65536 ? 65536 : fraction);
}

bool databaseOpen(lua_State* state)
{
    return Archive::isDatabaseOpen(ScriptContext::of(state).databaseId);
}

} // namespace ScriptApi
