#pragma once

// The IO-module runtime: lives on the runtime thread and carries out there
// the events other threads post to it (iom_*_event.h). It owns the runtime's
// context: the loaded modules and instances of the project, the services
// behind the script objects, the engine time of the last tick, the folders
// and certificate paths. It loads every module and instance when the thread
// starts, keeps them in step with archive edits (batched: change sets only
// accumulate under the change lock, and each apply event rebuilds what
// changed once) and calls their handlers when told to initialise, clean up,
// follow the network or the clock.

#include "archive/change_signals.h"
#include "io_modules/iom_configuration.h"
#include "io_modules/iom_trigger_sink.h"
#include "io_modules/objects/iom_status_changed_event.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class IoMRuntimeContext;
class IoMRuntimeInstance;
class IoMRuntimeModule;
class IoModule;
class QEvent;
class TriggerManager;
struct lua_State;

class IoMRuntimeManager : public QObject
{
public:
    enum State : int {
        Empty = 0, // the context exists, its load has not finished
        Loaded = 1,
        Initialising = 2,
        Running = 3,
        CleanedUp = 4,
    };

    // What a main script is.
    enum ScriptKind : int {
        InstanceScript = 0,
        ModuleScript = 1,
    };

    IoMRuntimeManager();
    ~IoMRuntimeManager() override;

    // On the runtime thread, before its event loop starts: a new context
    // with every module and instance of the current database.
    void loadAll(const IoM::Configuration& configuration);
    void loadModule(std::uint32_t moduleId);
    void loadInstance(std::uint32_t instanceId);
    void unloadModule(std::uint32_t moduleId);
    void unloadInstance(std::uint32_t instanceId);
    // Reads and compiles one main script of the module into the state;
    // bytes and scrambled receive the file as stored. Failures are logged.
    bool compileScript(lua_State* state, const IoModule& module, ScriptKind kind, QByteArray& bytes,
                       bool& scrambled);

    // Any thread: merges a change set of modules (array 40) or instances
    // (41) into the pending changes; other arrays are ignored.
    void queueObjectChange(const Archive::ArrayChangeSignal& changes);
    void applyObjectChanges();
    void initialiseAll();
    void cleanupAll();
    void networkUp(bool flag);
    void networkDown(bool flag);
    void timeChanged();
    // One runtime tick at the playback engine's time.
    void tick(std::int64_t engineTime);

    // Any thread: the facade's refresh requests posted to this runtime and
    // not yet handled or dropped (IoMRefreshEvent counts itself here), and
    // whether the facade has said that it skips refreshes meanwhile. Per
    // runtime: a runtime a shutdown gave up on keeps its requests to itself.
    std::atomic<int>& pendingRefreshes() { return m_pendingRefreshes; }
    std::atomic<bool>& refreshStalled() { return m_refreshStalled; }

    // Any thread.
    State getState() const { return m_state.load(); }
    bool hasContext() const { return m_hasContext.load(); }
    // Loaded, Initialising or Running.
    bool isReady() const;
    std::int64_t getEngineTime() const { return m_engineTime.load(); }
    std::uint64_t getTickCount() const { return m_ticks.load(); }
    bool isCloudConnected() const { return m_cloudConnected.load(); }
    void setCloudConnected(bool connected) { m_cloudConnected = connected; }
    QString getModulesFolder() const;
    void setModulesFolder(const QString& folder);
    // Found on the first call after each load (from any thread).
    QString getCertificatePath() const;
    QString getCertificatePath2() const;
    // The published status values with the unpublished changes merged in.
    IoMStatusValues statusOfInstances() const;
    // Whether a module or instance holds a cleanup handler that has not run,
    // as the runtime last saw it between its requests, and whether the
    // runtime is inside a request (or has not finished its start). A
    // shutdown waits for the runtime's end as for a cleanup only when one
    // of them is true.
    bool hasCleanupPending() const { return m_cleanupPending.load(); }
    bool isBusy() const { return m_busy.load(); }
    // Runtime thread, between requests: takes note of the pending cleanup
    // handlers, and that the runtime is no longer busy.
    void settle();

    // Runtime thread, while a context exists: the services and the tables.
    IoMRuntimeContext* services() const;
    IoMRuntimeModule* findModule(std::uint32_t moduleId) const;
    IoMRuntimeInstance* findInstance(std::uint32_t instanceId) const;

    bool event(QEvent* event) override;

    // Where instances send their fires and broadcasts; by default the queue
    // of the configuration's trigger manager. A test may put its own before
    // loading.
    IoMTriggerSink& triggerSink() { return m_triggerSink; }
    // Runtime thread, after a load: the trigger manager of the last load's
    // configuration, or the runtime's own when it names none.
    TriggerManager& triggers() const;

private:
    struct Context;
    void handleEvent(QEvent* event);

    mutable std::mutex m_changeLock;
    Archive::ArrayChangeSet m_pendingModules;
    Archive::ArrayChangeSet m_pendingInstances;
    std::unique_ptr<Context> m_context;
    IoM::Configuration m_configuration;
    // The configuration's certificate paths once found.
    mutable std::optional<QString> m_certificatePath;
    mutable std::optional<QString> m_certificatePath2;
    mutable std::mutex m_folderLock;
    // Runtime thread, set by each load: the configuration's or the runtime's own.
    TriggerManager* m_triggers = nullptr;
    std::unique_ptr<TriggerManager> m_ownTriggers;
    std::atomic<State> m_state{Empty};
    std::atomic<bool> m_hasContext{false};
    std::atomic<bool> m_cloudConnected{false};
    std::atomic<std::int64_t> m_engineTime{0};
    std::atomic<std::uint64_t> m_ticks{0};
    std::atomic<int> m_pendingRefreshes{0};
    std::atomic<bool> m_refreshStalled{false};
    // Busy until the start's handlers have run (see settle).
    std::atomic<bool> m_busy{true};
    std::atomic<bool> m_cleanupPending{false};
    IoMTriggerSink m_triggerSink;
};
