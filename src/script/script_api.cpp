/*
 * Installs one version of the script interface into a Lua state: classes and tables first, then
 * functions, then constants. The version, capped at the newest one, decides which steps run and is
 * passed on to those that vary by version. Each step gets a target freshly opened by targetOf,
 * either the global table or the named table in it.
 */
#include "script/script_api.h"

#include "script/lua_namespace.h"
#include "script/script_api_constants.h"
#include "script/script_api_functions.h"
#include "script/script_date_time_class.h"
#include "script/script_device_classes.h"
#include "script/script_fixture_functions.h"
#include "script/script_object_classes.h"
#include "script/script_output_classes.h"
#include "script/script_project_classes.h"
#include "script/script_rdm_classes.h"
#include "script/script_system_tables.h"
#include "script/script_time_table.h"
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
    // With a current version of 12, a request for 15 installs 12; the comparisons below and the
    // installers then see the capped number.
    if (version > currentVersion)
        version = currentVersion;
    // Phase 1, classes and tables, each step opening the target afresh;
    // "ContentTarget" comes with the scene, timeline, group, override and
    // universe classes.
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
    // The tables of the controller, its time and its project; where they sit
    // among the classes is not visible to scripts.
    if (version >= 7)
        registerWebServerTable(targetOf(state, name));
    if (version >= 3)
        registerProtocolInterfaceTable(targetOf(state, name));
    if (version >= 1) {
        registerSystemTable(targetOf(state, name), version);
        registerReplicationClass(targetOf(state, name));
    }
    registerProjectClass(targetOf(state, name));
    registerDateTimeClass(targetOf(state, name));
    registerTimeTable(targetOf(state, name));
    registerOutputTable(targetOf(state, name));
    // Version 0 alone gets the hardware table; the system table and the replication class start
    // with version 1.
    if (version == 0)
        registerHardwareTable(targetOf(state, name));
    // Phase 2, functions; phase 3, constants.
    if (version >= 12)
        installFixtureFunctions(targetOf(state, name));
    // The last argument is true when a table name is given, and installFunctions then leaves out
    // get_trigger_variable.
    installFunctions(targetOf(state, name), version, name != nullptr);
    // Added here for each version, since the table behind installFunctions has no entry for it.
    targetOf(state, name).addFunction("get_current_project", &getCurrentProject);
    installConstants(targetOf(state, name), version);
}

} // namespace ScriptApi
