/*
 * Converts between times and pixel columns by linear interpolation over two stored ranges, adding
 * half the divisor before the integer division so that results round to the nearest.
 */
#include "editor/time_position_mapper.h"

#include <algorithm>

bool TimePositionMapper::setTimeRange(std::int64_t t0, std::int64_t t1)
{
    if (t0 == m_t0 && t1 == m_t1)
        return false;
    m_t0 = t0;
    m_t1 = t1;
    return true;
}

void TimePositionMapper::setPosRange(std::int32_t p0, std::int32_t p1)
{
    m_p0 = p0;
    m_p1 = p1;
}

std::int64_t TimePositionMapper::clampTime(std::int64_t t) const
{
    return std::max(m_t0, std::min(t, m_t1));
}

std::int32_t TimePositionMapper::clampPos(std::int32_t x) const
{
    return std::max(m_p0, std::min(x, m_p1));
}

// With 0 to 1000 ms over columns 0 to 100, time 15 gives (100 * 15 + 500) / 1000 = 2. An empty or
// reversed time range gives p0, which also avoids dividing by zero.
std::int32_t TimePositionMapper::timeToPos(std::int64_t t) const
{
    if (m_t0 >= m_t1)
        return m_p0;
    const std::int64_t span = m_t1 - m_t0;
    return std::int32_t(m_p0 + (std::int64_t(m_p1 - m_p0) * (t - m_t0) + span / 2) / span);
}

std::int64_t TimePositionMapper::posToTime(std::int32_t x) const
{
    if (m_p0 >= m_p1)
        return m_t0;
    const std::int64_t width = std::int64_t(m_p1) - m_p0;
    return m_t0 + (std::int64_t(x - m_p0) * (m_t1 - m_t0) + width / 2) / width;
}

double TimePositionMapper::scale() const
{
    if (m_t1 == m_t0)
        return 0;
    return double(m_p1 - m_p0) / double(m_t1 - m_t0);
}
