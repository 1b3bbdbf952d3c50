#pragma once

// The clock of frame-array and sequence play elements: the playback advances
// it only while some element uses it, so idle clocks cost nothing per tick.

#include <cstdint>

struct VideoTimer
{
    std::int32_t start = 0;
    std::int32_t time = 0;
    // Elements playing on this clock; never below 0.
    std::int32_t useCount = 0;
    // The key of the look that made it (a cue's index): a timeline re-applying
    // its cues after a jump restarts the clock of the same key.
    std::int32_t key = 0;

    void addUser() { ++useCount; }
    void dropUser()
    {
        if (useCount > 0)
            --useCount;
    }
};
