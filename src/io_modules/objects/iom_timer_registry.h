#pragma once

// The active timers of one IO-module runtime, advanced at each refresh.
// Handlers may start, stop or drop any timer meanwhile: the refresh walks a
// copy that holds each timer, and skips one that left before its turn.

#include <cstddef>
#include <cstdint>
#include <set>

class IoMTimer;

class IoMTimerRegistry
{
public:
    void add(IoMTimer* timer) { m_timers.insert(timer); }
    void remove(IoMTimer* timer) { m_timers.erase(timer); }
    bool contains(IoMTimer* timer) const { return m_timers.contains(timer); }
    std::size_t size() const { return m_timers.size(); }

    void refresh(std::int64_t now);

private:
    std::set<IoMTimer*> m_timers;
};
