/*
 * Computes engine time as raw time times rate plus an offset. Rate changes and jumps adjust the
 * offset, so the next advance carries on from the current value.
 */
#include "playback/engine_time.h"

std::int64_t EngineTime::scaled(std::int32_t rate) const
{
    const auto raw = static_cast<std::int64_t>(static_cast<std::int32_t>(m_raw));
    return (static_cast<std::int64_t>(rate) * raw + 0x8000) >> 16;
}

void EngineTime::advance(std::int64_t rawCentiseconds)
{
    m_raw = rawCentiseconds;
    const auto raw = static_cast<std::int64_t>(static_cast<std::int32_t>(m_raw));
    // The same rounding as scaled(): (rate x r x 65536 + 2^31) >> 32.
    m_time = ((static_cast<std::int64_t>(m_rate) * raw * 65536 + (std::int64_t{1} << 31)) >> 32) + m_offset;
}

void EngineTime::changeRate(std::int32_t rate)
{
    // At raw 1000 and offset 0, halving the full rate adds 1000 - 500, so time stays 1000 instead
    // of dropping to 500.
    m_offset += scaled(m_rate) - scaled(rate);
    m_rate = rate;
}

void EngineTime::freeze()
{
    if (m_frozen)
        return;
    m_savedRate = m_rate;
    m_offset += scaled(m_rate);
    m_rate = 0;
    m_frozen = true;
}

void EngineTime::unfreeze()
{
    if (!m_frozen)
        return;
    m_frozen = false;
    changeRate(m_savedRate);
}

void EngineTime::setRate(std::int32_t rate)
{
    if (m_frozen)
        m_savedRate = rate;
    else
        changeRate(rate);
}

void EngineTime::jump(std::int64_t delta)
{
    if (m_time + delta < 0) {
        m_offset -= m_time;
        m_time = 0;
    } else {
        m_offset += delta;
        m_time += delta;
    }
}

void EngineTime::resetToZero()
{
    // Freezing sets the rate to 0; otherwise the next advance would add scaled raw time to the
    // cleared offset.
    freeze();
    m_offset = 0;
    m_time = 0;
}
