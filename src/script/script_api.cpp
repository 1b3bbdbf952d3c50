#include "script/script_api.h"

#include "script/lua_namespace.h"
#include "script/script_api_constants.h"
#include "script/script_api_functions.h"
#include "script/script_device_classes.h"
#include "script/script_object_classes.h"
#include "script/script_rdm_classes.h"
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
    // Phase 1, classes and tables, each step opening the target afresh. The
    // content-target, patch-point and adjustment classes and the project,
    // time, system, output and web tables are installed by their own
    // registrations.
    if (version >= 12)
        registerDeviceIdClass(targetOf(state, name), false);
    if (version >= 12)
        registerPatchPointClass(targetOf(state, name));
    if (version >= 10)
        registerPlaybackGroupClass(targetOf(state, name));
    if (version >= 3)
        registerAdjustmentClass(targetOf(state, name));
    registerVariantClass(targetOf(state, name));
    registerControllerClass(targetOf(state, name), version);
    registerObjectClasses(targetOf(state, name), version);
    registerQvnClass(targetOf(state, name), version);
    registerZwfClass(targetOf(state, name));
    registerTouchDeviceClass(targetOf(state, name));
    // Phase 2, functions; phase 3, constants.
    installFunctions(targetOf(state, name), version, name != nullptr);
    installConstants(targetOf(state, name), version);
}

} // namespace ScriptApi
