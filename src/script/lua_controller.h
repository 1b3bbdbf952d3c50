#pragma once

// The script runner: owns the Lua state in which the project's trigger scripts
// and Quick Scripts run. Scripts are compiled from source at activation into a
// cache of binary chunks; a run loads the cached chunk under a memory ceiling,
// a hard allocator cap and a run-time budget, in a sandbox without files,
// processes, native code or foreign bytecode. Failures are logged and reported
// as false; no Lua error crosses a C++ frame.

#include "script/lua_budget.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

struct lua_State;

class LuaController
{
public:
    struct CompiledScript {
        QByteArray bytecode; // empty when compilation failed
        QString error;
    };

    static constexpr std::uint32_t conditionArray = 17;
    static constexpr std::uint32_t actionArray = 18;
    static constexpr std::uint32_t scriptArray = 29;
    static constexpr int memoryLimitKB() { return 8192; }
    // Hard cap of the allocator: above the ceiling so a run that crosses the
    // ceiling ends with a memory error instead of taking the process down.
    static constexpr std::size_t allocationCapBytes = 16384u * 1024u;

    LuaController();
    ~LuaController();
    LuaController(const LuaController&) = delete;
    LuaController& operator=(const LuaController&) = delete;

    // Creates the state (or reuses it) and opens the restricted libraries.
    void activate();
    // Closes the state, empties the cache and forgets the parser.
    void deactivate();

    // The display name is used as the chunk name of trigger scripts (array 29).
    CompiledScript compileScript(std::uint32_t arrayId, std::uint32_t objectId, const QString& source,
        const QString& displayName = {});
    bool hasCompiledScript(std::uint32_t arrayId, std::uint32_t objectId) const;
    QString compileError(std::uint32_t arrayId, std::uint32_t objectId) const;

    bool runQuickScript(std::uint32_t arrayId, std::uint32_t objectId, std::int32_t triggerNumber, const char* prefix);
    bool runCommandLineParser(const QString& parserScript, const QString& input, QString& error);

    int memoryInUseKB() const;
    bool isOverMemoryLimit(int* inUse) const;

    // The longest a run may take before it ends with an error (default 1 s).
    void setRunTimeLimit(std::chrono::milliseconds limit) { m_runTimeLimit = limit; }
    std::int32_t currentTriggerNumber() const { return m_currentTriggerNumber; }

private:
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    void openLibraries();
    void closeState();
    void collectIfLarge();
    bool refusedForMemory(const char* format, const char* prefix);
    bool runChunk(const CompiledScript& entry, const char* prefix, const QByteArray& scriptName);

    mutable std::mutex m_mutex;
    lua_State* m_state = nullptr;
    LuaBudget m_budget;
    std::map<Key, CompiledScript> m_compiled;
    std::map<Key, QString> m_names;
    std::int32_t m_currentTriggerNumber = -1;
    bool m_parserLoaded = false;
    std::chrono::milliseconds m_runTimeLimit {1000};
};
