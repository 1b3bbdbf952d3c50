#include "pellin_core/uptime.h"

#include <chrono>

std::int64_t getUptimeMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
