#pragma once

// One IO-module instance of the project on the runtime thread: runs its
// module's instance script in a sandbox of its own inside the module's Lua
// state, keeps the handlers that script assigns (`instance.initialise`,
// `net_up`, `net_down`, `cleanup`, `time_change`, `broadcast_event`; below API
// 2.0 the script knows the instance as `module`) and answers the trigger
// manager's requests for this instance. An instance without trigger,
// condition or action objects answers every request neutrally.

#include "archive/object_base.h"
#include "io_modules/iom_trigger_sink.h"
#include "io_modules/lua_utils/iom_host_object.h"
#include "io_modules/objects/iom_instance_status_table.h"
#include "model/core/script_variant.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "script/lua_ref.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IoMRuntimeModule;
class IoMStatusPublisher;
class IoMRuntimeAction;
class IoMRuntimeCondition;
class IoMRuntimeTrigger;
class IoMTriggerData;
template <class T>
class IoMRuntimeProperty;
struct TriggerEvent;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMRuntimeInstance
{
public:
    IoMRuntimeInstance(lua_State* state, std::uint32_t instanceId, const QString& folder,
                       IoMStatusPublisher& publisher);
    ~IoMRuntimeInstance();
    IoMRuntimeInstance(const IoMRuntimeInstance&) = delete;
    IoMRuntimeInstance& operator=(const IoMRuntimeInstance&) = delete;

    // The instance's Lua class, under the class name given, into the namespace.
    static void registerClass(const Lua::Namespace& space, const char* className);

    // Runs the instance main script once; errors are logged.
    void runScript(const QByteArray& bytes, bool scrambled, IoMRuntimeModule& module);

    void callInitialiseHandler();
    void callNetUpHandler(bool flag);
    void callNetDownHandler(bool flag);
    void callTimeChangeHandler();
    // Runs the handler once in the instance's life, whether from the
    // manager's clean-up or from the destructor.
    void callCleanupHandler();
    // The handler sees the values as a list.
    void callBroadcastEventHandler(const std::vector<ScriptApi::Variant>& variables);

    // The trigger manager's requests.
    bool matchTrigger(std::int32_t matchId, const IoMTriggerData& trigger, std::vector<ScriptApi::Variant>& variables);
    void clearTriggerMatch(std::uint16_t typeNumber, std::int32_t matchId);
    bool testCondition(const IoMTriggerData& condition, TriggerEvent& event);
    void doAction(const IoMTriggerData& action, TriggerEvent& event);
    QString getDescription(std::uint32_t kind, std::uint16_t typeNumber, std::uint32_t objectId) const;
    QList<QString> getIssues(std::uint32_t kind, std::uint16_t typeNumber, std::uint32_t objectId) const;

    std::uint32_t getInstanceId() const { return m_instanceId; }
    lua_State* getLuaState() const { return m_state; }
    const QUuid& getSandboxId() const { return m_sandboxId; }
    const SoftwareVersion& getApiVersion() const;

    // The members of the Lua class `Instance`.
    Lua::Ref getInitialise() const { return m_initialise; }
    void setInitialise(Lua::Ref handler) { m_initialise = std::move(handler); }
    Lua::Ref getNetUp() const { return m_netUp; }
    void setNetUp(Lua::Ref handler) { m_netUp = std::move(handler); }
    Lua::Ref getNetDown() const { return m_netDown; }
    void setNetDown(Lua::Ref handler) { m_netDown = std::move(handler); }
    Lua::Ref getCleanup() const { return m_cleanup; }
    void setCleanup(Lua::Ref handler) { m_cleanup = std::move(handler); }
    Lua::Ref getBroadcastEvent() const { return m_broadcastEvent; }
    void setBroadcastEvent(Lua::Ref handler) { m_broadcastEvent = std::move(handler); }
    // Raise "time_change requires API version 2.1 or newer" below 2.1.
    Lua::Ref getTimeChange() const;
    void setTimeChange(Lua::Ref handler);
    // The current value of an instance property; raises "Missing property: "
    // and the name for one the module does not declare.
    Lua::Ref getProperty(const QString& name) const;
    // The property's object, nil for an undeclared one; below 2.5 raises
    // unless allowOlder is true.
    Lua::Ref getPropertyObject(const QString& name, bool allowOlder) const;
    // The user's name of the instance, or the module's name and its number.
    QString getDisplayName() const;
    // Below 2.2 each raises "<member> requires API version 2.2 or newer". An
    // undeclared key is logged; get_status then gives nil.
    Lua::Ref getStatus(const QString& key) const;
    void setStatus(const QString& key, const QString& value);
    // Where fires and broadcasts go; copied. Set before the script runs.
    void setTriggerSink(const IoMTriggerSink& sink) { m_sink = sink; }
    // Lua `broadcast(values)`: the values, then this instance's identifier,
    // to every other instance through the trigger engine.
    void broadcast(Lua::Ref values);
    // The runtime object of the named template, nil when there is none.
    Lua::Ref getTrigger(const QString& name) const;
    Lua::Ref getCondition(const QString& name) const;
    Lua::Ref getAction(const QString& name) const;

private:
    Archive::ConstObjectPtr<IoMInstance> m_instance;
    Archive::ConstObjectPtr<IoModule> m_module;
    lua_State* m_state;
    std::uint32_t m_instanceId;
    QUuid m_sandboxId;
    QString m_folder;
    IoMStatusPublisher& m_publisher;
    Lua::Ref m_netUp;
    Lua::Ref m_netDown;
    Lua::Ref m_initialise;
    Lua::Ref m_cleanup;
    Lua::Ref m_timeChange;
    Lua::Ref m_broadcastEvent;
    bool m_cleanedUp = false;
    IoMInstanceStatusTable m_status;
    // (kind, type number) to template name; kinds 16 triggers, 17
    // conditions, 18 actions.
    std::map<std::pair<std::uint32_t, std::uint16_t>, QString> m_templateNames;
    // Before the objects that point at it.
    IoMTriggerSink m_sink;
    std::map<QString, std::unique_ptr<IoMRuntimeTrigger>> m_triggers;
    std::map<QString, std::unique_ptr<IoMRuntimeCondition>> m_conditions;
    std::map<QString, std::unique_ptr<IoMRuntimeAction>> m_actions;
    std::map<QString, std::unique_ptr<IoMRuntimeProperty<IoMInstance>>> m_properties;
    // The instance as scripts hold it; detached when the instance goes, since
    // a script may have kept it in the module's shared table.
    IoMHostObject m_self;
};
