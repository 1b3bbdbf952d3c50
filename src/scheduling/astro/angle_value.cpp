/*
 * Keeps an angle in the form it was given and converts only when the other form is asked for.
 * Reading back the stored form is therefore exact, while a conversion goes through floating point.
 * The right ascension flag decides whether the factor of 15 between hours and degrees applies, and
 * both directions must use it alike.
 */
#include "scheduling/astro/angle_value.h"

#include <cmath>

namespace Astro {

AngleValue AngleValue::fromDegrees(double degrees, bool rightAscension)
{
    AngleValue result;
    result.m_value = degrees;
    result.m_rightAscension = rightAscension;
    return result;
}

AngleValue AngleValue::fromSexagesimal(const Sexagesimal& value, bool rightAscension)
{
    AngleValue result;
    result.m_value = value;
    result.m_rightAscension = rightAscension;
    return result;
}

double AngleValue::degrees() const
{
    if (const double* decimal = std::get_if<double>(&m_value))
        return *decimal;
    const Sexagesimal& s = std::get<Sexagesimal>(m_value);
    // The sign sits on the first non-zero part (-23 26' is -23.43, as the
    // split below writes it), so the parts add up by magnitude.
    const bool negative = s.units != 0 ? s.units < 0 : s.minutes != 0 ? s.minutes < 0 : s.seconds < 0;
    const double magnitude = std::fabs(static_cast<double>(s.units)) + std::fabs(static_cast<double>(s.minutes)) / 60.0
        + std::fabs(s.seconds) / 3600.0;
    const double units = negative ? -magnitude : magnitude;
    // Hours to degrees: 6 h 30 min adds up to 6.5, which gives 97.5.
    return m_rightAscension ? units * 15.0 : units;
}

AngleValue::Sexagesimal AngleValue::sexagesimal() const
{
    if (const Sexagesimal* stored = std::get_if<Sexagesimal>(&m_value))
        return *stored;
    double value = std::get<double>(m_value);
    // The inverse of degrees(): 97.5 becomes 6.5, then 6 units, 30 minutes and 0 seconds.
    if (m_rightAscension)
        value /= 15.0;
    const bool negative = value < 0.0;
    const double magnitude = std::fabs(value);
    Sexagesimal result;
    result.units = static_cast<std::int64_t>(magnitude);
    const double minutes = (magnitude - static_cast<double>(result.units)) * 60.0;
    result.minutes = static_cast<std::int64_t>(minutes);
    result.seconds = (minutes - static_cast<double>(result.minutes)) * 60.0;
    if (negative) {
        // An integer zero can't carry a sign, so it moves to the next part: -0.5 degrees becomes 0
        // units and -30 minutes.
        if (result.units != 0)
            result.units = -result.units;
        else if (result.minutes != 0)
            result.minutes = -result.minutes;
        else
            result.seconds = -result.seconds;
    }
    return result;
}

} // namespace Astro
