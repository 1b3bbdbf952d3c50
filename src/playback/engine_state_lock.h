#pragma once

// Holds the engine's state mutex for a reader or writer on another thread,
// so it never sees a playback, index or table the archive-change step is
// rebuilding. On the engine thread it takes nothing: that thread is the one
// rebuilding, and may already hold the mutex.

#include "playback/engine_thread_state.h"

#include <mutex>

class EngineStateLock
{
public:
    explicit EngineStateLock(const EngineThreadState& engine)
    {
        if (!engine.isEngineThread())
            m_lock = std::unique_lock<std::mutex>(engine.getChangeMutex());
    }

private:
    std::unique_lock<std::mutex> m_lock;
};
