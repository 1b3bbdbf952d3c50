#pragma once

// The clock the playback engine's loop runs by: milliseconds since the
// process's first reading, a sleep and a yield. The engine takes it as context
// so that tests drive the loop's time themselves instead of waiting.
//
// The loop reads the clock once at the start and once at the end of every
// pass, then either sleeps for the rest of the period or yields once. A stop
// wakes that sleep, so that it need not wait out the period.

#include <cstdint>

class EngineClock
{
public:
    virtual ~EngineClock() = default;

    virtual std::uint32_t milliseconds() = 0;
    // For `milliseconds` from the calling thread's last reading; a clock that
    // cannot say when that was may count from the call.
    virtual void sleep(std::uint32_t milliseconds) = 0;
    virtual void yield() = 0;
    // Ends the sleep under way at once; with none under way, the next one.
    // A clock whose sleeps do not wait on real time need do nothing.
    virtual void wake() {}

    // The process's monotonic clock with real sleeps; lives until exit.
    static EngineClock& system();
};
