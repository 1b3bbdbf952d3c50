/*
 * Reads the boot clock and the wall clock into seconds and microseconds through a table of two
 * functions that can be swapped while the program runs. clockApi returns the table from an atomic
 * pointer that is never null.
 */
#include "os/os_clock.h"

#include <atomic>
#include <ctime>
#include <sys/time.h>

namespace Pellin::Os {

namespace {

bool readBootClock(ClockReading& reading)
{
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return false;
    reading.seconds = now.tv_sec;
    // Cut, not rounded: 999999999 ns give 999999, never 1000000.
    reading.microseconds = now.tv_nsec / 1000;
    return true;
}

bool readWall(ClockReading& reading)
{
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0)
        return false;
    reading.seconds = now.tv_sec;
    reading.microseconds = now.tv_usec;
    return true;
}

const ClockApi g_systemClock{&readBootClock, &readWall};
std::atomic<const ClockApi*> g_currentClock{&g_systemClock};

} // namespace

const ClockApi& systemClockApi()
{
    return g_systemClock;
}

const ClockApi& clockApi()
{
    return *g_currentClock.load(std::memory_order_acquire);
}

const ClockApi* setClockApi(const ClockApi* api)
{
    return g_currentClock.exchange(api ? api : &g_systemClock, std::memory_order_acq_rel);
}

} // namespace Pellin::Os
