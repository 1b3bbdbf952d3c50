#pragma once

// Which thread runs the engine and the mutex that thread holds while it
// applies project changes. The engine is built on this record so that the
// lock readers on other threads take (EngineStateLock) needs only these two
// and not the whole engine.

#include <atomic>
#include <mutex>
#include <thread>

class EngineThreadState
{
public:
    bool isEngineThread() const { return m_engineThreadId.load() == std::this_thread::get_id(); }
    // Held by the pass that applies project changes and by other threads
    // reading play elements, so that none reads an element being rebuilt.
    std::mutex& getChangeMutex() const { return m_changeMutex; }

protected:
    // The engine's loop names itself on entry and clears the name on exit.
    void setEngineThread(std::thread::id id) { m_engineThreadId = id; }

private:
    mutable std::mutex m_changeMutex;
    std::atomic<std::thread::id> m_engineThreadId{};
};
