#pragma once

// The active alarms of one IO-module runtime, checked at each refresh over a
// copy, each against the local clock read at its turn.

#include "pellin_core/date_time.h"

#include <cstddef>
#include <functional>
#include <set>

class IoMAlarm;

class IoMAlarmRegistry
{
public:
    void add(IoMAlarm* alarm) { m_alarms.insert(alarm); }
    void remove(IoMAlarm* alarm) { m_alarms.erase(alarm); }
    bool contains(IoMAlarm* alarm) const { return m_alarms.contains(alarm); }
    std::size_t size() const { return m_alarms.size(); }

    void check(const std::function<DateTime()>& localClock);

private:
    std::set<IoMAlarm*> m_alarms;
};
