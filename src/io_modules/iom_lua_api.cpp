#include "io_modules/iom_lua_api.h"

#include "io_modules/iom_instance_env_module.h"
#include "io_modules/iom_runtime_action.h"
#include "io_modules/iom_runtime_condition.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/iom_runtime_property.h"
#include "io_modules/iom_runtime_trigger.h"
#include "io_modules/objects/iom_object_api.h"
#include "io_modules/packages/iom_api_versions.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

#include <QString>

#include <lua5.3/lua.h>

namespace {

// The class in the blocks its members were added in, each block entering the
// class again (it keeps its tables and gains the members). Every block is
// registered whatever the module's version: a member newer than the module
// raises its own "requires API version" error when used, which tells the
// script's author more than a missing member would.
void registerModuleClass(const Lua::Namespace& space)
{
    space.beginClass<IoMRuntimeModule>("Module")
        .addFunction("property", &IoMRuntimeModule::getProperty)
        .addProperty("shared_table", &IoMRuntimeModule::getSharedTable)
        .addProperty("net_up", &IoMRuntimeModule::getNetUp, &IoMRuntimeModule::setNetUp)
        .addProperty("net_down", &IoMRuntimeModule::getNetDown, &IoMRuntimeModule::setNetDown)
        .addProperty("initialise", &IoMRuntimeModule::getInitialise, &IoMRuntimeModule::setInitialise)
        .addProperty("initialize", &IoMRuntimeModule::getInitialise, &IoMRuntimeModule::setInitialise)
        .addProperty("cleanup", &IoMRuntimeModule::getCleanup, &IoMRuntimeModule::setCleanup);
    // From 2.1.
    space.beginClass<IoMRuntimeModule>("Module")
        .addProperty("time_change", &IoMRuntimeModule::getTimeChange, &IoMRuntimeModule::setTimeChange);
    // From 2.2.
    space.beginClass<IoMRuntimeModule>("Module")
        .addProperty("name", &IoMRuntimeModule::getName)
        .addProperty("version", &IoMRuntimeModule::getVersion)
        .addProperty("api_version", &IoMRuntimeModule::getApiVersionText);
    // From 2.5, or earlier when the script asks for it.
    space.beginClass<IoMRuntimeModule>("Module").addFunction("property_object", &IoMRuntimeModule::getPropertyObject);
    // Its objects' class exists from 2.6.
    space.beginClass<IoMRuntimeModule>("Module").addFunction("trigger", &IoMRuntimeModule::getTrigger);
}

} // namespace

void IoM::registerApiVersion(lua_State* state, const SoftwareVersion& apiVersion)
{
    LuaBudget::HostSection host(state);
    const Lua::Namespace space =
        Lua::Namespace::global(state).beginNamespace(apiNamespaceName(apiVersion).toUtf8().constData());
    IoMRuntimeTrigger::registerClass(space);
    IoMRuntimeCondition::registerClass(space);
    IoMRuntimeAction::registerClass(space);
    registerObjectClasses(space, apiVersion);
    if (isApiAtLeast(apiVersion, 2, 6))
        IoMRuntimeModuleTrigger::registerClass(space);
    if (isApiAtLeast(apiVersion, 2, 5)) {
        // The module's property objects carry the name InstanceProperty and
        // the instance's ModuleProperty, as scripts have always known them.
        IoMRuntimeProperty<IoModule>::registerClass(space, "InstanceProperty");
        IoMRuntimeProperty<IoMInstance>::registerClass(space, "ModuleProperty");
    }
    lua_settop(state, 0);
}

void IoM::registerInstanceApi(lua_State* state, const char* namespaceName, const char* className)
{
    LuaBudget::HostSection host(state);
    IoMRuntimeInstance::registerClass(Lua::Namespace::global(state).beginNamespace(namespaceName), className);
    lua_settop(state, 0);
}

void IoM::registerLuaApi(lua_State* state)
{
    for (const SoftwareVersion& version : supportedApiVersions())
        registerApiVersion(state, version);
    LuaBudget::HostSection host(state);
    const Lua::Namespace v2 = Lua::Namespace::global(state).beginNamespace("v2");
    registerModuleClass(v2);
    IoMInstanceEnvModule::registerClass(v2);
    registerInstanceApi(state, "v2", "Instance");
    // Scripts of API 1 knew their instance as a `Module`: the same class,
    // named after v2 (the first name given is the one error texts use).
    registerInstanceApi(state, "v1", "Module");
    lua_settop(state, 0);
}
