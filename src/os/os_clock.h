#pragma once

// The clocks the runtime reads, behind a seam so tests can put their own
// readings in place.
//
// "Since boot" comes from CLOCK_BOOTTIME: it counts suspended time too and,
// unlike the wall clock, never jumps when the system time is set.

#include <cstdint>

namespace Pellin::Os {

struct ClockReading
{
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0; // 0 .. 999999
};

struct ClockApi
{
    bool (*readSinceBoot)(ClockReading& reading); // false when the clock cannot be read
    bool (*readWallClock)(ClockReading& reading); // seconds since the epoch
};

// The clocks in use. setClockApi installs `api` (which must outlive its use)
// and returns the previous one; null restores the system clocks.
const ClockApi& clockApi();
const ClockApi* setClockApi(const ClockApi* api);
const ClockApi& systemClockApi();

} // namespace Pellin::Os
