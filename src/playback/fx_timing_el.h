#pragma once

// Where an effect is in its cycle, as a 16.16 phase, on a clock: a waveform
// on a level, a stepping sequence, a frame array. The options of the effect
// (active part of the period, cycle count, reverse, bounce, pass counting)
// are resolved once, when the timing is set, into one of the specialised
// lookup functions, so each tick costs one indirect call and no branching on
// the options. The record lives inside its play element and allocates nothing.

#include <cstdint>

class Lkel;
struct FlickerResultHolder;

template <class Timer>
class FxTimingEl
{
public:
    using Lookup = int (*)(FxTimingEl*);

    // The option bits that select a lookup function.
    enum Option : unsigned {
        Window = 0x01,      // only the active part of the period moves
        WindowAtEnd = 0x02, // ...and it lies at the end of the period
        Shots = 0x04,       // a limited number of cycles, then hold at the end
        Reverse = 0x08,
        Bounce = 0x10,      // the direction alternates at each wrap
        CountCycles = 0x20, // cycleState counts the wraps (text passes)
    };

    // Until the timing is set the phase is 0 (the lookup of no options on a
    // period of 1).
    explicit FxTimingEl(Timer* timer) : m_lookup(lookupFor(0)), m_timer(timer) {}

    // Period, offset, active part, shots, style and direction from a look
    // element; the offset puts phase 0 at origin + the element's own offset.
    void setFxTiming(const Lkel& lkel, int sizeReference, int origin);
    // Plain timing of a frame array over the whole period.
    void setVideoFxTiming(int period, bool reverse, bool bounce);

    // This tick's phase, 0 to 0x10000.
    int fxLookup() { return m_lookup(this); }

    Timer* getTimer() const { return m_timer; }
    void setTimer(Timer* timer) { m_timer = timer; }
    std::int32_t getFxPeriod() const { return m_period; }
    std::int32_t getFxOffset() const { return m_offset; }
    // The offset as the look element gave it, before the effect origin
    // moved it into the cycle: what the element was programmed with.
    std::int32_t getProgrammedOffset() const { return m_programmedOffset; }
    // The active part in hundredths of a second.
    std::int32_t getFxActive() const
    {
        return static_cast<std::int32_t>((std::int64_t(m_period) * m_active + 0x8000) / 65536);
    }
    std::int32_t getActiveFraction() const { return m_active; }
    void setActiveFraction(std::int32_t active) { m_active = active; }
    std::uint8_t getFxNshots() const { return m_shots; }
    std::uint16_t getFxStyle() const { return m_style; }
    std::uint8_t getCycleState() const { return m_cycleState; }
    Lookup getLookup() const { return m_lookup; }

    // The lookup function of an option combination (a set of Option bits).
    static Lookup lookupFor(unsigned options);

private:
    template <unsigned Options>
    static int lookup(FxTimingEl* el);
    static int flickerLookup(FxTimingEl* el);
    void selectLookup(unsigned options);

    Lookup m_lookup = nullptr;
    Timer* m_timer;
    std::int32_t m_period = 1;
    std::int32_t m_offset = 0;
    std::int32_t m_active = 0x10000;
    std::uint16_t m_lastPhase = 0;
    std::uint8_t m_shots = 0;
    std::uint8_t m_cycleState = 0;
    std::uint16_t m_style = 0;
    std::int32_t m_programmedOffset = 0;
};
