#pragma once

// The running stopwatches of one IO-module runtime, advanced at each refresh.

#include "io_modules/objects/iom_clock_registry.h"

#include <cstdint>

class IoMStopwatch;

class IoMStopwatchRegistry : public IoMClockRegistry<IoMStopwatch>
{
public:
    void refresh(std::int64_t now);
};
