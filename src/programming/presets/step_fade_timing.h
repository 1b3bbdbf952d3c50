#pragma once

// The step time and fade fraction a stepping template lets the user edit,
// while its record keeps only the loop time (steps x step time) and the fade
// time (step time x fraction). Derived back from the record whenever the
// editor attaches to an element; every edit writes both times again.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace PresetTemplates {

class StepFadeTiming
{
public:
    // Times written to the record are limited to 0 .. ceiling milliseconds.
    explicit StepFadeTiming(double ceiling)
        : m_ceiling(ceiling)
    {
    }

    double stepTime() const { return m_stepTime; }
    double fadeFraction() const { return m_fadeFraction; }

    // A record without steps (damaged) counts as one step over the loop.
    template <typename Record>
    void derive(const Record& record, std::size_t steps)
    {
        m_stepTime = static_cast<double>(record.timing) / static_cast<double>(std::max<std::size_t>(steps, 1));
        m_fadeFraction = m_stepTime > 0 ? static_cast<double>(record.stepTime) / m_stepTime : 0.0;
    }

    std::uint32_t loopTime(std::size_t steps) const { return truncated(static_cast<double>(steps) * m_stepTime); }

    template <typename Record>
    void setStepTime(Record& record, std::int64_t milliseconds)
    {
        m_stepTime = static_cast<double>(milliseconds);
        record.timing = loopTime(record.colours.size());
        record.stepTime = static_cast<std::int32_t>(truncated(m_stepTime * m_fadeFraction));
    }

    template <typename Record>
    void setFadeFraction(Record& record, double fraction)
    {
        m_fadeFraction = std::clamp(fraction, 0.0, 1.0);
        record.stepTime = static_cast<std::int32_t>(truncated(m_stepTime * m_fadeFraction));
    }

private:
    std::uint32_t truncated(double milliseconds) const
    {
        return static_cast<std::uint32_t>(std::clamp(milliseconds, 0.0, m_ceiling));
    }

    double m_ceiling;
    double m_stepTime = 0;
    double m_fadeFraction = 0;
};

} // namespace PresetTemplates
