#pragma once

// The DALI controller's time as a test moves it: time-outs pass only when the
// test fires them, pauses are only recorded.

#include "common/appengine/dali_timing.h"

#include <vector>

// Time that passes only when the test says so.
class ManualDaliTiming : public DaliTiming
{
public:
    std::vector<int> starts;
    std::vector<int> sleeps;
    bool active = false;
    int lastStart = 0;
    long long elapsedMs = 0;

    void start(int milliseconds) override
    {
        active = true;
        lastStart = milliseconds;
        starts.push_back(milliseconds);
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    // The running time-out passes.
    void fire()
    {
        active = false;
        elapsedMs += lastStart;
        if (expired)
            expired();
    }
};
