#pragma once

// The running stopwatches of one IO-module runtime, advanced at each
// refresh over a copy, as the timers are.

#include <cstddef>
#include <cstdint>
#include <set>

class IoMStopwatch;

class IoMStopwatchRegistry
{
public:
    void add(IoMStopwatch* stopwatch) { m_stopwatches.insert(stopwatch); }
    void remove(IoMStopwatch* stopwatch) { m_stopwatches.erase(stopwatch); }
    bool contains(IoMStopwatch* stopwatch) const { return m_stopwatches.contains(stopwatch); }
    std::size_t size() const { return m_stopwatches.size(); }

    void refresh(std::int64_t now);

private:
    std::set<IoMStopwatch*> m_stopwatches;
};
