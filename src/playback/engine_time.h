#pragma once

// Engine time: the time base of every playback, the schedule and the user
// actions, in signed 64-bit centiseconds. It follows the raw clock (the last
// tick's milliseconds / 10) at a 16.16 rate plus an offset; every change of
// rate, a freeze and a jump keep it continuous or move it by exactly the
// asked amount.

#include <cstdint>

class EngineTime
{
public:
    static constexpr std::int32_t RealTime = 0x10000;

    // One tick: takes the raw time and recomputes engine time.
    void advance(std::int64_t rawCentiseconds);

    std::int64_t getTime() const { return m_time; }
    std::int64_t getRawTime() const { return m_raw; }
    std::int32_t getRate() const { return m_rate; }
    bool isFrozen() const { return m_frozen; }

    // Holds time at its current value; the requested rate is kept for unfreeze.
    void freeze();
    void unfreeze();
    // While frozen only the rate to restore changes.
    void setRate(std::int32_t rate);
    // Moves time by delta, never below 0.
    void jump(std::int64_t delta);
    // Frozen at 0 (a restart or stop of every playback).
    void resetToZero();

private:
    // round(rate x raw / 65536) with the raw time taken as signed 32-bit.
    std::int64_t scaled(std::int32_t rate) const;
    void changeRate(std::int32_t rate);

    std::int64_t m_raw = 0;
    std::int64_t m_time = 0;
    std::int64_t m_offset = 0;
    std::int32_t m_rate = RealTime;
    std::int32_t m_savedRate = 0;
    bool m_frozen = false;
};
