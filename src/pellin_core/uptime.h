#pragma once

// Milliseconds since an arbitrary fixed point (the system's monotonic clock):
// time stamps that wall-clock changes never move, for time-outs and "last
// seen" bookkeeping.

#include <cstdint>

std::int64_t getUptimeMilliseconds();
