#pragma once

// Bounds how long the calling thread waits for the engine to execute the
// commands it posts while the scope lives, so that a stalled engine thread
// cannot hold the GUI thread for ever. A wait that gives up leaves its
// command queued: the engine still executes it later. Scopes nest; the
// innermost one of the thread applies.

#include <chrono>

namespace PlaybackAPI {

class WaitLimit
{
public:
    explicit WaitLimit(std::chrono::milliseconds limit);
    ~WaitLimit();
    WaitLimit(const WaitLimit&) = delete;
    WaitLimit& operator=(const WaitLimit&) = delete;

    // The innermost scope of the calling thread; null without one.
    static WaitLimit* current();

    std::chrono::milliseconds limit() const { return m_limit; }
    // A wait of this scope gave up before the engine had executed its command.
    bool timedOut() const { return m_timedOut; }
    void markTimedOut() { m_timedOut = true; }

private:
    std::chrono::milliseconds m_limit;
    bool m_timedOut = false;
    WaitLimit* m_outer;
};

} // namespace PlaybackAPI
