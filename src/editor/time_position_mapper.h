#pragma once

// Maps a timeline widget's visible time range onto its pixel columns and
// back, rounding to the nearest column or millisecond. Each widget keeps its
// own copy, set from the timescale's window and from its width (p1 is the
// width itself). Before either is set everything maps to pixel 0 and time 0.

#include <cstdint>

class TimePositionMapper
{
public:
    // Whether the pair differs from the stored one (then the widget repaints).
    bool setTimeRange(std::int64_t t0, std::int64_t t1);
    void setPosRange(std::int32_t p0, std::int32_t p1);

    std::int64_t t0() const { return m_t0; }
    std::int64_t t1() const { return m_t1; }
    std::int32_t p0() const { return m_p0; }
    std::int32_t p1() const { return m_p1; }

    bool containsTime(std::int64_t t) const { return m_t0 <= t && t <= m_t1; }
    std::int64_t clampTime(std::int64_t t) const;
    bool containsPos(std::int32_t x) const { return m_p0 <= x && x <= m_p1; }
    std::int32_t clampPos(std::int32_t x) const;
    std::int32_t timeToPos(std::int64_t t) const;
    std::int64_t posToTime(std::int32_t x) const;
    // Pixels per millisecond; 0 over an empty time range.
    double scale() const;

private:
    std::int64_t m_t0 = 0;
    std::int64_t m_t1 = 0;
    std::int32_t m_p0 = 0;
    std::int32_t m_p1 = 0;
};
