#pragma once

// The active alarms of one IO-module runtime, checked at each refresh, each
// against the local clock read at its turn.

#include "io_modules/objects/iom_clock_registry.h"
#include "pellin_core/date_time.h"

#include <functional>

class IoMAlarm;

class IoMAlarmRegistry : public IoMClockRegistry<IoMAlarm>
{
public:
    void check(const std::function<DateTime()>& localClock);
};
