/*
 * Registers the `InstanceEnvModule` class in a Lua namespace and answers its reads by asking the
 * module runtime on each access; no value is cached here, and the properties are registered with
 * getters only.
 */
#include "io_modules/iom_instance_env_module.h"

#include "io_modules/iom_runtime_module.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

void IoMInstanceEnvModule::registerClass(const Lua::Namespace& space)
{
    // Entering the class a second time under the same name adds to it, so `property` and
    // `shared_table` stay available beside the three members below.
    space.beginClass<IoMInstanceEnvModule>("InstanceEnvModule")
        .addFunction("property", &IoMInstanceEnvModule::getProperty)
        .addProperty("shared_table", &IoMInstanceEnvModule::getSharedTable);
    // From 2.2; the module applies the check.
    space.beginClass<IoMInstanceEnvModule>("InstanceEnvModule")
        .addProperty("name", &IoMInstanceEnvModule::getName)
        .addProperty("version", &IoMInstanceEnvModule::getVersion)
        .addProperty("api_version", &IoMInstanceEnvModule::getApiVersionText);
}

Lua::Ref IoMInstanceEnvModule::getProperty(const QString& name) const
{
    return m_module.getProperty(name);
}

Lua::Ref IoMInstanceEnvModule::getSharedTable() const
{
    return m_module.getSharedTable();
}

QString IoMInstanceEnvModule::getName() const
{
    return m_module.getName();
}

QString IoMInstanceEnvModule::getVersion() const
{
    return m_module.getVersion();
}

QString IoMInstanceEnvModule::getApiVersionText() const
{
    return m_module.getApiVersionText();
}
