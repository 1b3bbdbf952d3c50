#include "script/script_api.h"

#include "script/lua_namespace.h"
#include "script/script_api_constants.h"
#include "script/variant_class.h"

namespace ScriptApi {

namespace {

Lua::Namespace targetOf(lua_State* state, const char* name)
{
    const Lua::Namespace global = Lua::Namespace::global(state);
    return name ? global.beginNamespace(name) : global;
}

} // namespace

void registerFunctions(lua_State* state, unsigned short version, const char* name)
{
    if (version > currentVersion)
        version = currentVersion;
    // Each step opens the target afresh, as the classes and functions of
    // later steps do. Every version has the Variant class.
    registerVariantClass(targetOf(state, name));
    installConstants(targetOf(state, name), version);
}

} // namespace ScriptApi
