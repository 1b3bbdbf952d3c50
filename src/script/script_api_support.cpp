#include "script/script_api_support.h"

#include "model/core/script_variant.h"
#include "script/lua_call_error.h"
#include "script/variant_lua.h"

#include <cstdio>

namespace ScriptApi {

void setConversionError(Lua::CallError& error, const char* reason)
{
    std::snprintf(error.text, sizeof error.text, "%s%s", messagePrefix, reason ? reason : "conversion failed");
}

bool variantArgument(lua_State* state, int index, Variant& out, Lua::CallError& error)
{
    return variantFromLua(state, index, out, error);
}

bool intArgument(lua_State* state, int index, std::int32_t& out, Lua::CallError& error)
{
    Variant value;
    if (!variantFromLua(state, index, value, error))
        return false;
    const char* reason = nullptr;
    if (!value.toInt(out, &reason)) {
        setConversionError(error, reason);
        return false;
    }
    return true;
}

bool textArgument(lua_State* state, int index, QByteArray& out, Lua::CallError& error)
{
    Variant value;
    if (!variantFromLua(state, index, value, error))
        return false;
    const char* reason = nullptr;
    const char* text = nullptr;
    if (!value.toString(text, &reason)) {
        setConversionError(error, reason);
        return false;
    }
    out = QByteArray(text ? text : "");
    return true;
}

std::int32_t fadeArgument(lua_State* state, int index, Lua::CallError& error)
{
    Variant value;
    if (!variantFromLua(state, index, value, error))
        return defaultFade;
    return toPercentOr(value, defaultFade);
}

} // namespace ScriptApi
