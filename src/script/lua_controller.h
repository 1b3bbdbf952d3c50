#pragma once

// The script runner: owns the Lua state in which the project's trigger scripts
// and Quick Scripts run. At activation it opens the restricted libraries,
// installs the controller script interface and compiles every script of the
// project from source into a cache of binary chunks; a run loads the cached
// chunk under a memory ceiling, a hard allocator cap and a run-time budget, in
// a sandbox without files, processes, native code or foreign bytecode.
// Failures are logged and reported as false; no Lua error crosses a C++ frame.
//
// The program has one (LuaController::get); a test makes its own. The script
// mutex serialises activation, deactivation, compilation and every run.

#include "archive/archive_error.h"
#include "archive/change_signals.h"
#include "script/lua_budget.h"
#include "script/lua_push_request_event.h"
#include "script/script_context.h"
#include "script/script_lookups.h"

#include <QByteArray>
#include <QEvent>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

struct lua_State;
struct TriggerEvent;

class LuaController : public ScriptApi::ScriptLookups
{
public:
    struct CompiledScript {
        QByteArray bytecode; // empty when compilation failed
        QString error;
    };

    // A universe as the lookups of the script interface name it. Kinds 8,
    // 128 and 256 order by number then sub-number, kinds 64 and 512 by
    // number, any other kind by the low 16 bits of number.
    struct UniverseKey {
        std::uint16_t kind = 0;
        std::uint32_t number = 0;
        std::uint16_t subNumber = 0;
        bool operator<(const UniverseKey& other) const;
    };

    // A script's request to push two texts to the web interface, posted to
    // the application object.
    using LuaPushRequestEvent = ::LuaPushRequestEvent;

    // Reads the playback engine's time, for the event of a command line.
    using EngineClock = std::function<std::int64_t()>;

    static constexpr int memoryLimitKB() { return 8192; }
    // Hard cap of the allocator: above the ceiling so a run that crosses the
    // ceiling ends with a memory error instead of taking the process down.
    static constexpr std::size_t allocationCapBytes = 16384u * 1024u;

    LuaController();
    ~LuaController() override;
    LuaController(const LuaController&) = delete;
    LuaController& operator=(const LuaController&) = delete;

    static LuaController& get();

    // Creates the state (or reuses it), opens the restricted libraries,
    // installs the current script interface and compiles every script of the
    // project in the database (0: the current one; none open: nothing).
    void activate(Archive::DatabaseId databaseId = 0);
    // Closes the state, empties the cache and the lookup tables and forgets
    // the parser.
    void deactivate();
    void setEngineClock(EngineClock clock);
    // What the script interface's functions reach of the running engine
    // (null: nothing runs); kept by the caller while the runner uses it.
    void setEngineServices(ScriptApi::EngineServices* services);
    // Forgets the services when they are these.
    void releaseEngineServices(const ScriptApi::EngineServices* services);
    // The program's reference tables for the runner's state and the IO-module
    // states (null: none); kept by the caller while the runner uses them.
    void setReferenceTables(const ScriptApi::ReferenceTables* tables);
    const ScriptApi::ReferenceTables* referenceTables() const { return m_tables.load(); }

    // Compiles into the cache entry of the key and returns it. A trigger
    // script (array 29) is named by its display name, looked up in the
    // current database unless given.
    CompiledScript compileScript(std::uint32_t arrayId, std::uint32_t objectId, const QString& source);
    CompiledScript compileScript(
        std::uint32_t arrayId, std::uint32_t objectId, const QString& source, const QString& displayName);
    void compileAll(Archive::DatabaseId databaseId = 0);
    // Keep the cache current for one change set of trigger actions (array
    // 18), conditions (17) or scripts (29); nothing while inactive.
    void onActionsChanged(const Archive::ArrayChangeSet& changes);
    void onConditionsChanged(const Archive::ArrayChangeSet& changes);
    void onScriptsChanged(const Archive::ArrayChangeSet& changes);
    bool hasCompiledScript(std::uint32_t arrayId, std::uint32_t objectId) const;
    QString compileError(std::uint32_t arrayId, std::uint32_t objectId) const;

    // Runs the cached chunk of the key for a trigger: the truth value of its
    // first result; false on every failure (logged with the prefix).
    bool runQuickScript(std::uint32_t arrayId, std::uint32_t objectId, TriggerEvent* event, std::int32_t triggerNumber,
        const char* prefix);
    // A controller command line: runs the text as a chunk.
    bool runCommandLine(const QString& text, QString& error);
    // Loads the parser script once per activation and feeds the line to its
    // parse() function.
    bool runCommandLineParser(const QString& parserScript, const QString& input, QString& error);

    int memoryInUseKB() const;
    bool isOverMemoryLimit(int* inUse) const;
    // Installs the current script interface into another state (the flag is
    // not used).
    static void registerScriptApi(lua_State* state, bool);

    // -1 when the key is absent. Nothing in this program fills the tables.
    // Safe from inside a run.
    std::int32_t lookupUniverseIndex(const UniverseKey& key) const;
    std::int32_t lookupPowerSupply(std::int32_t key) const override;
    std::int32_t lookupRemoteDevice(std::uint8_t deviceType, std::uint8_t deviceNumber) const override;
    std::int32_t lookupUniverse(std::uint16_t kind, std::uint32_t number, std::uint16_t subNumber) const override
    {
        return lookupUniverseIndex(UniverseKey {kind, number, subNumber});
    }

    // Posts a push request to the application object (dropped without one).
    static void postPushRequest(const QString& first, const QString& second);

    // The longest a run may take before it ends with an error (default 1 s).
    void setRunTimeLimit(std::chrono::milliseconds limit);
    // The script context of the run in progress, for the script interface
    // called from inside that run: null and -1 outside a run.
    TriggerEvent* currentEvent() const { return m_context.event; }
    std::int32_t currentTriggerNumber() const { return m_context.triggerNumber; }

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    void openLibraries();
    void closeState();
    CompiledScript compileLocked(std::uint32_t arrayId, std::uint32_t objectId, const QString& source,
        const QString& displayName);
    void eraseLocked(std::uint32_t arrayId, std::uint32_t objectId);
    template <class T>
    void applyQuickScriptChanges(const Archive::ArrayChangeSet& changes, std::uint32_t arrayId);
    bool commandLineReady(QString& error);
    int usedKB() const;
    void collectIfLarge();
    void compileAllLocked(Archive::DatabaseId databaseId);
    // Whether the state holds more than the ceiling after a full collection;
    // used receives the KB in use.
    bool overMemoryLimit(int& used);
    bool runScript(const CompiledScript& entry, TriggerEvent* event, std::int32_t triggerNumber, const char* prefix,
        const char* scriptName);
    // Runs the function below count arguments on top of the stack within the
    // time budget; false with the failure text (or null) in message.
    bool callBounded(int count, const char*& message);

    mutable std::mutex m_mutex;
    lua_State* m_state = nullptr;
    LuaBudget m_budget;
    bool m_parserLoaded = false;
    // The context of the state's interface functions: the run's event and
    // trigger number live here while the run lasts.
    ScriptApi::ScriptContext m_context;
    std::map<Key, CompiledScript> m_compiled;
    std::map<Key, QString> m_names;
    // The lookup tables have a lock of their own: the script interface reads
    // them from inside a run, which holds the script mutex.
    mutable std::mutex m_lookupMutex;
    std::map<UniverseKey, std::int32_t> m_universeIndexes;
    std::map<std::int32_t, std::int32_t> m_powerSupplies;
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::int32_t> m_remoteDevices;
    EngineClock m_engineClock;
    std::atomic<const ScriptApi::ReferenceTables*> m_tables {nullptr};
    std::chrono::milliseconds m_runTimeLimit {1000};
};
