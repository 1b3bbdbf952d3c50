/*
 * Builds one module's Lua state, runs the module script in it and later answers lookups from
 * scripts and the runtime. The constructor installs libraries, services, property objects and
 * trigger objects, so they are in place before runScript lets script code execute. That script
 * leaves its handlers in m_handlers, where the runtime finds them afterwards. The destructor takes
 * everything down in a fixed order, because the references into the state have to be dropped
 * before lua_close.
 */
#include "io_modules/iom_runtime_module.h"

#include "archive/typed_access.h"
#include "io/engine_script_services.h"
#include "io_modules/iom_runtime_trigger.h"
#include "io_modules/iom_require.h"
#include "io_modules/iom_sandbox.h"
#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "io_modules/packages/iom_api_versions.h"
#include "io_modules/iom_runtime_property.h"
#include "pellin_core/log_message.h"
#include "script/lua_class.h"
#include "script/lua_controller.h"
#include "script/script_api.h"
#include "script/script_context.h"
#include "script/script_libraries.h"

#include <QCoreApplication>

#include <stdexcept>

#include <lua5.3/lua.h>


namespace {

// The script runner's allocation cap: a module cannot take the program's memory.
constexpr std::size_t moduleCapBytes = 16384u * 1024u;

} // namespace

IoMRuntimeModule::IoMRuntimeModule(std::uint32_t moduleId, const QString& folder, IoMRuntimeContext& services,
                                   TriggerManager& triggers, ApiRegistration registerApi)
    : m_moduleId(moduleId)
    , m_module(Archive::findObject<IoModule>(moduleId))
    , m_folder(folder)
    , m_budget(std::make_unique<LuaBudget>())
{
    // Set before newState, because creating the state already allocates against this budget. The
    // cap is 16384 * 1024 = 16777216 bytes.
    m_budget->cap = moduleCapBytes;
    m_state = LuaBudget::newState(m_budget.get());
    if (!m_state)
        throw std::bad_alloc();
    prepareState(m_state, registerApi);
    services.attach(m_state);
    // The lambda holds the context by reference and reads the engine time at each call, so the
    // context has to outlive this module.
    m_scriptServices =
        std::make_unique<EngineScriptServices>(triggers, [&services] { return services.getEngineTime(); });
    m_scriptContext = std::make_unique<ScriptApi::ScriptContext>();
    m_scriptContext->services = m_scriptServices.get();
    // The lookups and tables of the runner the trigger manager runs its
    // scripts with: a module sees the devices and models that runner sees.
    m_scriptContext->lookups = &triggers.scripts();
    m_scriptContext->tables = triggers.scripts().referenceTables();
    {
        LuaBudget::HostSection host(m_state);
        ScriptApi::ScriptContext::attach(m_state, m_scriptContext.get());
    }
    LuaBudget::HostSection host(m_state);
    lua_newtable(m_state);
    // The reference keeps the table alive after the pop. It gives getSharedTable a table even if
    // runScript never runs; runScript replaces it with a new one.
    m_sharedTable = Lua::Ref(m_state, -1);
    lua_pop(m_state, 1);
    if (m_module) {
        for (const auto& [name, value] : m_module->getModulePropertyValues())
            m_properties[name] = std::make_unique<IoMRuntimeProperty<IoModule>>(m_state, moduleId, name);
        const auto& templates = m_module->getConfiguration().templatesFor(16);
        // The bound keeps the index within 16 bits, so the cast below cannot wrap. Two templates
        // of the same name share one entry in m_triggers, where the later object replaces the
        // earlier, while each type number still leads to that name.
        for (std::size_t index = 0; index < templates.size() && index < 0xFFFF; ++index) {
            m_triggers[templates[index].name] = std::make_unique<IoMRuntimeModuleTrigger>(m_state, moduleId);
            m_triggerNames[m_module->typeNumber(16, static_cast<std::uint16_t>(index))] = templates[index].name;
        }
    }
}

IoMRuntimeModule::~IoMRuntimeModule()
{
    // Runs first, since a cleanup handler may still use the properties, the triggers and the
    // shared table released below.
    m_handlers.callCleanup();
    m_properties.clear();
    m_triggers.clear();
    // Emptied by hand, because the member's own destructor would only run after lua_close, when
    // its state no longer exists.
    m_sharedTable = {};
    m_handlers.release();
    // The id is still null when runScript never created an environment.
    if (!m_sandboxId.isNull())
        IoM::releaseEnvironment(m_state, m_sandboxId);
    {
        LuaBudget::HostSection host(m_state);
        // Lua keeps an object with a finalizer through the cycle that calls it and frees it in a
        // later one, hence two full collections.
        lua_gc(m_state, LUA_GCCOLLECT, 0);
        lua_gc(m_state, LUA_GCCOLLECT, 0);
    }
    // A reply the script let go while its request was still out is held by
    // the context and keeps references into this state: drop them first.
    if (IoMRuntimeContext* context = IoMRuntimeContext::of(m_state))
        context->http().releaseRepliesOf(m_state);
    // Comes after the lookup above, which finds the context through this state. m_budget is a
    // member and so still exists while lua_close frees memory through it.
    IoMRuntimeContext::detach(m_state);
    lua_close(m_state);
}

void IoMRuntimeModule::prepareState(lua_State* state, ApiRegistration registerApi)
{
    LuaBudget::HostSection host(state);
    openScriptLibraries(state);
    for (std::uint16_t version : IoM::supportedControllerApiVersions())
        ScriptApi::registerFunctions(state, version, IoM::controllerNamespaceName(version).toUtf8().constData());
    registerApi(state);
    // Drops whatever the registrations left behind, so the state starts with an empty stack.
    lua_settop(state, 0);
}

const SoftwareVersion& IoMRuntimeModule::getApiVersion() const
{
    return m_module ? m_module->getPackage().ioModuleApiVersion : IoM::noApiVersion();
}

void IoMRuntimeModule::runScript(const QByteArray& bytes, bool scrambled)
{
    if (!m_module)
        return;
    const IoMPackage& package = m_module->getPackage();
    // The environment has to exist before the three fields below are set in it, and they have to
    // be set before the script runs, which may use them from its first line.
    m_sandboxId = IoM::createEnvironment(m_state, package.ioModuleApiVersion, package.controllerApiVersion);
    LuaBudget::HostSection host(m_state);
    lua_newtable(m_state);
    m_sharedTable = Lua::Ref(m_state, -1);
    lua_pop(m_state, 1);

    IoM::pushEnvironment(m_state, m_sandboxId);
    Lua::Stack<IoMRuntimeModule*>::push(m_state, this);
    // lua_setfield pops the value it stores, so the environment is back on top after each call and
    // sits at -2 again once the next value is pushed.
    lua_setfield(m_state, -2, "module");
    IoM::pushRequire(m_state, m_folder, m_sandboxId);
    lua_setfield(m_state, -2, "require");
    IoM::pushPackageTable(m_state, package.sources, m_sandboxId);
    lua_setfield(m_state, -2, "package");
    lua_pop(m_state, 1);

    const QString chunkName = QCoreApplication::translate("QObject", "%1 module script").arg(package.name);
    // An error ends here in the log. Handlers the script assigned before it failed stay in
    // m_handlers.
    if (QString error; !IoM::runInEnvironment(m_state, m_sandboxId, bytes, scrambled, chunkName, error))
        IoMLuaUtils::logObjectFailure(
            QCoreApplication::translate("QObject", "Error while running module Lua script for IO module %1 [%2]")
                .arg(package.name, error));
}

void IoMRuntimeModule::collectGarbageStep()
{
    LuaBudget::HostSection host(m_state);
    lua_gc(m_state, LUA_GCSTEP, 0);
}

// Goes from type number to template name to trigger object. An empty optional means there is no
// such object; an object whose handler returns no string yields an optional holding a null
// QString.
std::optional<QString> IoMRuntimeModule::getTriggerDescription(std::uint32_t kind, std::uint16_t typeNumber,
                                                               std::uint32_t objectId) const
{
    if (kind != 16)
        return std::nullopt;
    const auto name = m_triggerNames.find(typeNumber);
    if (name == m_triggerNames.end())
        return std::nullopt;
    const auto object = m_triggers.find(name->second);
    if (object == m_triggers.end() || !object->second)
        return std::nullopt;
    return object->second->callDescriptionHandler(objectId);
}

Lua::Ref IoMRuntimeModule::getTrigger(const QString& name) const
{
    const auto found = m_triggers.find(name);
    return found == m_triggers.end() || !found->second ? Lua::Ref() : found->second->luaObject();
}

Lua::Ref IoMRuntimeModule::getTimeChange() const
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 1, "time_change");
    return m_handlers.timeChange;
}

void IoMRuntimeModule::setTimeChange(Lua::Ref handler)
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 1, "time_change");
    m_handlers.timeChange = std::move(handler);
}

// A missing declaration raises an error, whereas a declared property without a usable value
// returns nil, so scripts can tell the two apart.
Lua::Ref IoMRuntimeModule::getProperty(const QString& name) const
{
    const auto found = m_properties.find(name);
    if (found == m_properties.end() || !found->second)
        throw std::runtime_error("Missing property: " + name.toStdString());
    return found->second->getPropertyValue();
}

Lua::Ref IoMRuntimeModule::getPropertyObject(const QString& name, bool allowOlder) const
{
    // Checked before the lookup, so a script below 2.5 gets the version error even for an
    // undeclared name.
    if (!allowOlder)
        IoM::checkApiAtLeast(getApiVersion(), 2, 5, "property_object");
    const auto found = m_properties.find(name);
    return found == m_properties.end() || !found->second ? Lua::Ref() : found->second->luaObject();
}

QString IoMRuntimeModule::getName() const
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 2, "name");
    return m_module ? m_module->getPackage().name : QString();
}

QString IoMRuntimeModule::getVersion() const
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 2, "version");
    return m_module ? m_module->getPackage().version.toString(true) : QString();
}

QString IoMRuntimeModule::getApiVersionText() const
{
    IoM::checkApiAtLeast(getApiVersion(), 2, 2, "api_version");
    return getApiVersion().toString(true);
}
