/*
 * Keeps one process-wide time behind a mutex; an update overwrites it and a read returns a copy.
 */
#include "script/script_clock.h"

#include <chrono>
#include <mutex>

namespace {

struct ScriptClock
{
    std::mutex mutex;
    DateTime time;
};

ScriptClock& scriptClock()
{
    static ScriptClock clock;
    return clock;
}

} // namespace

void updateScriptClock()
{
    // Read before locking, so the mutex is held for the assignment alone.
    const DateTime now(std::chrono::system_clock::now());
    ScriptClock& clock = scriptClock();
    std::lock_guard lock(clock.mutex);
    clock.time = now;
}

DateTime getScriptClock()
{
    ScriptClock& clock = scriptClock();
    std::lock_guard lock(clock.mutex);
    return clock.time;
}
