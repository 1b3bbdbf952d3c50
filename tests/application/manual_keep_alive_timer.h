#pragma once

// A highlighter's keep-alive timer whose time moves only when the test moves
// it: what the highlighter asks of it is recorded, and it expires when the
// test's time reaches the end of the running start.

#include "appengine/simulation/highlight_keep_alive_timer.h"

class ManualKeepAliveTimer : public HighlightKeepAliveTimer
{
public:
    // The time the test moved so far.
    long long nowMs = 0;
    // The length of the latest start; 0 before the first.
    int lastStartMs = 0;

    void start(int ms) override
    {
        lastStartMs = ms;
        m_deadline = nowMs + ms;
        m_running = true;
    }
    void stop() override { m_running = false; }
    bool isRunning() const { return m_running; }

    // Moves the time on by ms; true when the running start expired on the
    // way (the time then stands at its end).
    bool advance(int ms)
    {
        if (m_running && nowMs + ms >= m_deadline) {
            nowMs = m_deadline;
            m_running = false;
            emit expired();
            return true;
        }
        nowMs += ms;
        return false;
    }

private:
    long long m_deadline = 0;
    bool m_running = false;
};
