#include "io_modules/iom_runtime_instance.h"

#include "archive/typed_access.h"
#include "io_modules/iom_instance_env_module.h"
#include "io_modules/iom_runtime_action.h"
#include "io_modules/iom_runtime_condition.h"
#include "io_modules/iom_runtime_trigger.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "model/core/trigger_type.h"
#include "io_modules/iom_require.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/iom_runtime_property.h"
#include "io_modules/objects/iom_status_publisher.h"
#include "io_modules/iom_sandbox.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/packages/iom_api_versions.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger_event.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

#include <QCoreApplication>

#include <stdexcept>

#include <lua5.3/lua.h>


namespace {

constexpr std::uint32_t TriggerKind = 16;
constexpr std::uint32_t ConditionKind = 17;
constexpr std::uint32_t ActionKind = 18;

void logTerse(const char* text)
{
    Logging::_gLog(Logging::engineLogCode(LogCategory::Trigger, LogLevel::Terse), QString::fromUtf8(text));
}

template <class Map>
auto* findObject(const Map& objects, const QString& name)
{
    const auto found = objects.find(name);
    return found == objects.end() ? nullptr : found->second.get();
}

void pushVariant(lua_State* state, const ScriptApi::Variant& value)
{
    std::int32_t number = 0;
    const char* text = nullptr;
    if (value.isInt() && value.toInt(number))
        lua_pushinteger(state, number);
    else if (value.isReal() && value.toReal(number))
        lua_pushnumber(state, static_cast<lua_Number>(static_cast<float>(number) / 65536.0f));
    else if (value.toString(text) && text)
        lua_pushstring(state, text);
    else
        lua_pushnil(state);
}

} // namespace

IoMRuntimeInstance::IoMRuntimeInstance(lua_State* state, std::uint32_t instanceId, const QString& folder,
                                       IoMStatusPublisher& publisher)
    : m_instance(Archive::findObject<IoMInstance>(instanceId))
    , m_state(state)
    , m_instanceId(instanceId)
    , m_folder(folder)
    , m_publisher(publisher)
{
    if (m_instance)
        m_module = Archive::findObject<IoModule>(m_instance->getModuleId());
    if (!m_module)
        return;
    const IoMConfiguration& configuration = m_module->getConfiguration();
    QStringList keys;
    for (const IoMInstanceStatusVariable& variable : configuration.instanceStatusVariables)
        keys.append(variable.key);
    m_status = IoMInstanceStatusTable(keys);
    for (const IoMPropertyTemplate& property : configuration.instanceProperties)
        m_properties[property.name] = std::make_unique<IoMRuntimeProperty<IoMInstance>>(state, instanceId, property.name);
    for (std::uint32_t kind : {TriggerKind, ConditionKind, ActionKind}) {
        const IoMConfiguration::Templates& templates = configuration.templatesFor(kind);
        for (std::size_t index = 0; index < templates.size() && index < 0xFFFF; ++index) {
            const QString& name = templates[index].name;
            const std::uint16_t typeNumber = m_module->typeNumber(kind, static_cast<std::uint16_t>(index));
            if (kind == TriggerKind)
                m_triggers[name] = std::make_unique<IoMRuntimeTrigger>(state, instanceId, typeNumber, &m_sink);
            else if (kind == ConditionKind)
                m_conditions[name] = std::make_unique<IoMRuntimeCondition>(state, instanceId, typeNumber);
            else
                m_actions[name] = std::make_unique<IoMRuntimeAction>(state, instanceId, typeNumber);
            m_templateNames[{kind, typeNumber}] = name;
        }
    }
}

IoMRuntimeInstance::~IoMRuntimeInstance()
{
    m_handlers.callCleanup();
    m_self.invalidate();
    m_properties.clear();
    m_triggers.clear();
    m_conditions.clear();
    m_actions.clear();
    if (!m_sandboxId.isNull())
        IoM::releaseEnvironment(m_state, m_sandboxId);
    m_handlers.release();
    m_broadcastEvent = {};
    LuaBudget::HostSection host(m_state);
    lua_gc(m_state, LUA_GCCOLLECT, 0);
    lua_gc(m_state, LUA_GCCOLLECT, 0);
}

void IoMRuntimeInstance::registerClass(const Lua::Namespace& space, const char* className)
{
    // In the blocks the members were added in; every block is registered
    // whatever the module's version, the newer members raising their own
    // "requires API version" errors when used below it.
    space.beginClass<IoMRuntimeInstance>(className)
        .addFunction("property", &IoMRuntimeInstance::getProperty)
        .addFunction("trigger", &IoMRuntimeInstance::getTrigger)
        .addFunction("condition", &IoMRuntimeInstance::getCondition)
        .addFunction("action", &IoMRuntimeInstance::getAction)
        .addFunction("broadcast", &IoMRuntimeInstance::broadcast)
        .addFunction("name", &IoMRuntimeInstance::getDisplayName)
        .addProperty("net_up", &IoMRuntimeInstance::getNetUp, &IoMRuntimeInstance::setNetUp)
        .addProperty("net_down", &IoMRuntimeInstance::getNetDown, &IoMRuntimeInstance::setNetDown)
        .addProperty("initialize", &IoMRuntimeInstance::getInitialise, &IoMRuntimeInstance::setInitialise)
        .addProperty("initialise", &IoMRuntimeInstance::getInitialise, &IoMRuntimeInstance::setInitialise)
        .addProperty("cleanup", &IoMRuntimeInstance::getCleanup, &IoMRuntimeInstance::setCleanup)
        .addProperty("broadcast_event", &IoMRuntimeInstance::getBroadcastEvent, &IoMRuntimeInstance::setBroadcastEvent);
    // From 2.1.
    space.beginClass<IoMRuntimeInstance>(className)
        .addProperty("time_change", &IoMRuntimeInstance::getTimeChange, &IoMRuntimeInstance::setTimeChange);
    // From 2.2.
    space.beginClass<IoMRuntimeInstance>(className)
        .addFunction("get_status", &IoMRuntimeInstance::getStatus)
        .addFunction("set_status", &IoMRuntimeInstance::setStatus);
    // From 2.5, or earlier when the script asks for it.
    space.beginClass<IoMRuntimeInstance>(className).addFunction("property_object", &IoMRuntimeInstance::getPropertyObject);
}

const SoftwareVersion& IoMRuntimeInstance::getApiVersion() const
{
    return m_module ? m_module->getPackage().ioModuleApiVersion : IoM::noApiVersion();
}

void IoMRuntimeInstance::runScript(const QByteArray& bytes, bool scrambled, IoMRuntimeModule& module)
{
    if (!m_module)
        return;
    const IoMPackage& package = m_module->getPackage();
    m_sandboxId = IoM::createEnvironment(m_state, package.ioModuleApiVersion, package.controllerApiVersion);
    LuaBudget::HostSection host(m_state);
    IoM::pushEnvironment(m_state, m_sandboxId);
    m_self.push(m_state, this);
    // Scripts written before 2.0 know their instance as `module`; later ones
    // see their module through a view of it.
    if (IoM::isApiAtLeast(package.ioModuleApiVersion, 2, 0)) {
        lua_setfield(m_state, -2, "instance");
        Lua::Stack<std::shared_ptr<IoMInstanceEnvModule>>::push(m_state, std::make_shared<IoMInstanceEnvModule>(module));
        lua_setfield(m_state, -2, "module");
    } else {
        lua_setfield(m_state, -2, "module");
    }
    IoM::pushRequire(m_state, m_folder, m_sandboxId);
    lua_setfield(m_state, -2, "require");
    IoM::pushPackageTable(m_state, package.sources, m_sandboxId);
    lua_setfield(m_state, -2, "package");
    lua_pop(m_state, 1);

    if (QString error; !IoM::runInEnvironment(m_state, m_sandboxId, bytes, scrambled, package.name, error))
        IoMLuaUtils::logObjectFailure(
            QCoreApplication::translate("QObject", "Error while running instance Lua script for IO module %1 [%2]")
                .arg(package.name, error));
}

void IoMRuntimeInstance::callBroadcastEventHandler(const std::vector<ScriptApi::Variant>& variables)
{
    if (m_broadcastEvent.isNil())
        return;
    Lua::Ref table;
    {
        LuaBudget::HostSection host(m_state);
        lua_createtable(m_state, static_cast<int>(variables.size()), 0);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            pushVariant(m_state, variables[i]);
            lua_rawseti(m_state, -2, static_cast<lua_Integer>(i + 1));
        }
        table = Lua::Ref(m_state, -1);
        lua_pop(m_state, 1);
    }
    IoMLuaUtils::callHandler(m_broadcastEvent, QStringLiteral("Module broadcast_event handler"), table);
}

bool IoMRuntimeInstance::matchTrigger(std::int32_t matchId, const IoMTriggerData& trigger,
                                      std::vector<ScriptApi::Variant>& variables)
{
    const auto name = m_templateNames.find({TriggerKind, trigger.typeKey});
    IoMRuntimeTrigger* object = name == m_templateNames.end() ? nullptr : findObject(m_triggers, name->second);
    if (!object) {
        logTerse("Unable to find a trigger matching the type fired.");
        return false;
    }
    return object->match(static_cast<std::uint32_t>(matchId), trigger.properties, variables);
}

void IoMRuntimeInstance::clearTriggerMatch(std::uint16_t typeNumber, std::int32_t matchId)
{
    const auto name = m_templateNames.find({TriggerKind, typeNumber});
    if (IoMRuntimeTrigger* object = name == m_templateNames.end() ? nullptr : findObject(m_triggers, name->second))
        object->clearMatch(static_cast<std::uint32_t>(matchId));
}

void IoMRuntimeInstance::broadcast(Lua::Ref values)
{
    const QString context = QStringLiteral("Broadcast from IO module instance %1").arg(getDisplayName());
    std::vector<ScriptApi::Variant> variables = IoMLuaUtils::tableToVariables(values, context);
    ScriptApi::Variant sender;
    sender.setInt(static_cast<std::int32_t>(m_instanceId), -1);
    variables.push_back(std::move(sender));
    if (!m_sink.enqueue)
        return;
    auto event = std::make_unique<TriggerEvent>();
    event->type = TRIGGER_IO_MODULE;
    event->id = -2;
    event->payload[0] = -1;
    event->payload[1] = -1;
    event->time = m_sink.engineTime ? m_sink.engineTime() : 0;
    event->variables = std::move(variables);
    m_sink.enqueue(std::move(event));
}

Lua::Ref IoMRuntimeInstance::getTrigger(const QString& name) const
{
    IoMRuntimeTrigger* object = findObject(m_triggers, name);
    return object ? object->luaObject() : Lua::Ref();
}

bool IoMRuntimeInstance::testCondition(const IoMTriggerData& condition, TriggerEvent& event)
{
    const auto name = m_templateNames.find({ConditionKind, condition.typeKey});
    IoMRuntimeCondition* object = name == m_templateNames.end() ? nullptr : findObject(m_conditions, name->second);
    if (!object) {
        logTerse("Unable to find a condition.");
        return false;
    }
    return object->run(condition.properties, event.variables);
}

void IoMRuntimeInstance::doAction(const IoMTriggerData& action, TriggerEvent& event)
{
    const auto name = m_templateNames.find({ActionKind, action.typeKey});
    IoMRuntimeAction* object = name == m_templateNames.end() ? nullptr : findObject(m_actions, name->second);
    if (!object) {
        logTerse("Unable to find action.");
        return;
    }
    object->run(action.properties, event.variables);
}

QString IoMRuntimeInstance::getDescription(std::uint32_t kind, std::uint16_t typeNumber, std::uint32_t objectId) const
{
    const auto name = m_templateNames.find({kind, typeNumber});
    if (name == m_templateNames.end())
        return {};
    if (kind == TriggerKind) {
        if (IoMRuntimeTrigger* object = findObject(m_triggers, name->second))
            return object->callDescriptionHandler(objectId);
    } else if (kind == ConditionKind) {
        if (IoMRuntimeCondition* object = findObject(m_conditions, name->second))
            return object->callDescriptionHandler(objectId);
    } else if (kind == ActionKind) {
        if (IoMRuntimeAction* object = findObject(m_actions, name->second))
            return object->callDescriptionHandler(objectId);
    }
    return {};
}

QList<QString> IoMRuntimeInstance::getIssues(std::uint32_t kind, std::uint16_t typeNumber, std::uint32_t objectId) const
{
    const auto name = m_templateNames.find({kind, typeNumber});
    if (name == m_templateNames.end())
        return {};
    if (kind == TriggerKind) {
        if (IoMRuntimeTrigger* object = findObject(m_triggers, name->second))
            return object->callIssuesHandler(objectId);
    } else if (kind == ConditionKind) {
        if (IoMRuntimeCondition* object = findObject(m_conditions, name->second))
            return object->callIssuesHandler(objectId);
    } else if (kind == ActionKind) {
        if (IoMRuntimeAction* object = findObject(m_actions, name->second))
            return object->callIssuesHandler(objectId);
    }
    return {};
}

Lua::Ref IoMRuntimeInstance::getCondition(const QString& name) const
{
    IoMRuntimeCondition* object = findObject(m_conditions, name);
    return object ? object->luaObject() : Lua::Ref();
}

Lua::Ref IoMRuntimeInstance::getAction(const QString& name) const
{
    IoMRuntimeAction* object = findObject(m_actions, name);
    return object ? object->luaObject() : Lua::Ref();
}

Lua::Ref IoMRuntimeInstance::getTimeChange() const
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 1, "time_change");
    return m_handlers.timeChange;
}

void IoMRuntimeInstance::setTimeChange(Lua::Ref handler)
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 1, "time_change");
    m_handlers.timeChange = std::move(handler);
}

Lua::Ref IoMRuntimeInstance::getProperty(const QString& name) const
{
    const auto found = m_properties.find(name);
    if (found == m_properties.end() || !found->second)
        throw std::runtime_error("Missing property: " + name.toStdString());
    return found->second->getPropertyValue();
}

Lua::Ref IoMRuntimeInstance::getPropertyObject(const QString& name, bool allowOlder) const
{
    if (!allowOlder)
        IoM::checkApiAtLeast(getApiVersion(), 2, 5, "property_object");
    const auto found = m_properties.find(name);
    return found == m_properties.end() || !found->second ? Lua::Ref() : found->second->luaObject();
}

QString IoMRuntimeInstance::getDisplayName() const
{
    if (m_instance && !m_instance->getUserName().isEmpty())
        return m_instance->getUserName();
    const QString moduleName = m_module ? m_module->getPackage().name : QString();
    return moduleName + QLatin1Char(' ') + QString::number(m_instance ? m_instance->getUserNumber() : 0);
}

Lua::Ref IoMRuntimeInstance::getStatus(const QString& key) const
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 2, "get_status");
    if (!m_status.contains(key)) {
        IoMLuaUtils::logObjectFailure(
            QStringLiteral("instance:get_status called on %1 with invalid key %2").arg(getDisplayName(), key));
        return {};
    }
    LuaBudget::HostSection host(m_state);
    Lua::Stack<QString>::push(m_state, m_status.value(key));
    Lua::Ref value(m_state, -1);
    lua_pop(m_state, 1);
    return value;
}

void IoMRuntimeInstance::setStatus(const QString& key, const QString& value)
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 2, "set_status");
    if (!m_status.assign(key, value)) {
        IoMLuaUtils::logObjectFailure(
            QStringLiteral("instance:set_status called on %1 with invalid key %2").arg(getDisplayName(), key));
        return;
    }
    m_publisher.setStatus(m_instanceId, key, value);
}
