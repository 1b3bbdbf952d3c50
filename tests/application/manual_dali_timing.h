#pragma once

// The DALI controller's time as a test moves it: time-outs and settling
// waits pass only when the test fires them.

#include "common/appengine/dali_timing.h"

#include <vector>

// Time that passes only when the test says so.
class ManualDaliTiming : public DaliTiming
{
public:
    std::vector<int> starts;
    bool active = false;
    int lastStart = 0;
    long long elapsedMs = 0;

    // Waits of at most this long pass by themselves on the next turn of the
    // event loop, as a run's settling times do for a bench that counts only
    // the program's own work; 0 lets none pass.
    int passByItselfUpTo = 0;

    void start(int milliseconds) override
    {
        active = true;
        lastStart = milliseconds;
        starts.push_back(milliseconds);
        const int started = ++m_started;
        if (milliseconds <= passByItselfUpTo)
            QMetaObject::invokeMethod(
                this, [this, started] { if (active && started == m_started) fire(); }, Qt::QueuedConnection);
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // The running time-out passes.
    void fire()
    {
        active = false;
        elapsedMs += lastStart;
        if (expired)
            expired();
    }

private:
    // Counts the starts, so that a wait restarted since passes only once.
    int m_started = 0;
};
