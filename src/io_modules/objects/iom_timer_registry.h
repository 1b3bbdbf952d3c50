#pragma once

// The active timers of one IO-module runtime, advanced at each refresh.

#include "io_modules/objects/iom_clock_registry.h"

#include <cstdint>

class IoMTimer;

class IoMTimerRegistry : public IoMClockRegistry<IoMTimer>
{
public:
    void refresh(std::int64_t now);
};
