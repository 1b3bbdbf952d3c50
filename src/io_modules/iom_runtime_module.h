#pragma once

// One IO module of the project brought to life on the runtime thread: it
// owns the module's Lua state (under the script runner's capped allocator
// and its run-time limits), with the runner's libraries, every controller
// script interface version as "controllerV1" .. "controllerV12" and the
// IO-module objects of every API version as "iomodulesV..." installed; runs
// the module script in a sandbox of its own; keeps the module-level handlers
// that script assigns (`module.initialise`, `net_up`, `net_down`, `cleanup`,
// `time_change`) and the table the module and its instances share. Every
// instance of the module runs in the same state.

#include "archive/object_base.h"
#include "io_modules/iom_lifecycle_handlers.h"
#include "model/interfaces/io_module.h"
#include "pellin_core/software_version.h"
#include "script/lua_budget.h"
#include "script/lua_ref.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class EngineScriptServices;
class IoMRuntimeContext;
class IoMRuntimeModuleTrigger;
template <class T>
class IoMRuntimeProperty;
class TriggerManager;
struct lua_State;

namespace ScriptApi {
struct ScriptContext;
} // namespace ScriptApi

class IoMRuntimeModule
{
public:
    // The module object must exist (array 40 of the current database); the
    // folder is its package folder. Attaches the services to the new state;
    // the controller interface reaches the trigger manager's queue and
    // tables, and its engine, and the scripts read the lookups and tables of
    // its script runner. registerApi installs the IO-module objects in the
    // new state (IoM::registerLuaApi): the registration binds this class for
    // scripts, so it is handed in by the runtime that makes the modules.
    using ApiRegistration = void (*)(lua_State* state);
    IoMRuntimeModule(std::uint32_t moduleId, const QString& folder, IoMRuntimeContext& services,
                     TriggerManager& triggers, ApiRegistration registerApi);
    ~IoMRuntimeModule();
    IoMRuntimeModule(const IoMRuntimeModule&) = delete;
    IoMRuntimeModule& operator=(const IoMRuntimeModule&) = delete;

    // Installs every namespace the module and instance scripts may name.
    static void prepareState(lua_State* state, ApiRegistration registerApi);

    // Runs the module main script once; errors are logged.
    void runScript(const QByteArray& bytes, bool scrambled);

    // The script's initialise, net_up, net_down, time_change and cleanup
    // handlers; cleanup runs once in the module's life, whether from the
    // manager's clean-up or from the destructor.
    IoMLifecycleHandlers& handlers() { return m_handlers; }

    lua_State* getLuaState() const { return m_state; }
    void collectGarbageStep();
    // The module-level description of a project trigger; none while the
    // module has no trigger objects.
    std::optional<QString> getTriggerDescription(std::uint32_t kind, std::uint16_t typeNumber,
                                                 std::uint32_t objectId) const;

    std::uint32_t getModuleId() const { return m_moduleId; }
    const IoModule* getModule() const { return m_module.get(); }
    const QString& getFolder() const { return m_folder; }
    const QUuid& getSandboxId() const { return m_sandboxId; }
    const SoftwareVersion& getApiVersion() const;

    // The members of the Lua class `Module`.
    Lua::Ref getSharedTable() const { return m_sharedTable; }
    Lua::Ref getInitialise() const { return m_handlers.initialise; }
    void setInitialise(Lua::Ref handler) { m_handlers.initialise = std::move(handler); }
    Lua::Ref getNetUp() const { return m_handlers.netUp; }
    void setNetUp(Lua::Ref handler) { m_handlers.netUp = std::move(handler); }
    Lua::Ref getNetDown() const { return m_handlers.netDown; }
    void setNetDown(Lua::Ref handler) { m_handlers.netDown = std::move(handler); }
    Lua::Ref getCleanup() const { return m_handlers.cleanup; }
    void setCleanup(Lua::Ref handler) { m_handlers.cleanup = std::move(handler); }
    // Raise "time_change requires API version 2.1 or newer" below 2.1.
    Lua::Ref getTimeChange() const;
    void setTimeChange(Lua::Ref handler);
    // The current value of a module property; raises "Missing property: "
    // and the name for one the module does not declare.
    Lua::Ref getProperty(const QString& name) const;
    // The property's object, nil for an undeclared one; below 2.5 raises
    // unless allowOlder is true.
    Lua::Ref getPropertyObject(const QString& name, bool allowOlder) const;
    // Each raises "<member> requires API version 2.2 or newer" below 2.2.
    QString getName() const;
    QString getVersion() const;
    QString getApiVersionText() const;
    // The module-level object of the trigger template, nil when none.
    Lua::Ref getTrigger(const QString& name) const;

private:
    std::uint32_t m_moduleId;
    Archive::ConstObjectPtr<IoModule> m_module;
    QString m_folder;
    // Outlives the state, which counts every allocation against it.
    std::unique_ptr<LuaBudget> m_budget;
    // What the controller script interface of this state reaches: the
    // runtime's trigger manager, this runtime's engine time, never a
    // trigger event of the script runner's (that belongs to another thread).
    std::unique_ptr<EngineScriptServices> m_scriptServices;
    std::unique_ptr<ScriptApi::ScriptContext> m_scriptContext;
    lua_State* m_state = nullptr;
    QUuid m_sandboxId;
    Lua::Ref m_sharedTable;
    IoMLifecycleHandlers m_handlers;
    // Released before the state closes.
    std::map<QString, std::unique_ptr<IoMRuntimeProperty<IoModule>>> m_properties;
    std::map<QString, std::unique_ptr<IoMRuntimeModuleTrigger>> m_triggers;
    // Trigger type number to template name.
    std::map<std::uint16_t, QString> m_triggerNames;
};
