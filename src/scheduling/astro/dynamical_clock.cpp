#include "scheduling/astro/dynamical_clock.h"

#include "scheduling/astro/leap_second_table.h"

#include <cmath>

namespace Astro::TimeTypes {

namespace {

constexpr double UnixEpochJulianDate = 2440587.5;
constexpr double J2000 = 2451545.0;
constexpr double MillisecondsPerDay = 86400000.0;

} // namespace

DynamicalClock::time_point DynamicalClock::now()
{
    return utcToDynamical(std::chrono::system_clock::now());
}

std::int64_t dynamicalOffsetMs(int leapSeconds)
{
    // The default rounding mode rounds ties to even.
    return std::llrint((10.0 + leapSeconds + 32.184) * 1000.0);
}

DynamicalMilliseconds utcToDynamical(UtcMilliseconds utc, const LeapSecondTable& table)
{
    const std::int64_t firstOffset = dynamicalOffsetMs(table.leapSecondsBefore(utc / 1000));
    // Ask again a second past the shifted instant, so a leap second at the
    // very instant counts once the scale has passed it.
    const int leapSeconds = table.leapSecondsBefore((utc + firstOffset + 1000) / 1000);
    return utc + dynamicalOffsetMs(leapSeconds);
}

DynamicalMilliseconds utcToDynamical(UtcMilliseconds utc)
{
    return utcToDynamical(utc, LeapSecondTable::system());
}

UtcMilliseconds dynamicalToUtc(DynamicalMilliseconds dynamical, const LeapSecondTable& table)
{
    return dynamical - dynamicalOffsetMs(table.leapSecondsBefore(dynamical / 1000));
}

UtcMilliseconds dynamicalToUtc(DynamicalMilliseconds dynamical)
{
    return dynamicalToUtc(dynamical, LeapSecondTable::system());
}

DynamicalClock::time_point utcToDynamical(std::chrono::system_clock::time_point utc)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch()).count();
    return DynamicalClock::time_point(DynamicalClock::duration(utcToDynamical(ms)));
}

double julianDate(std::int64_t milliseconds)
{
    return (static_cast<double>(milliseconds) + UnixEpochJulianDate * MillisecondsPerDay) / MillisecondsPerDay;
}

double daysSinceJ2000(std::int64_t milliseconds)
{
    return julianDate(milliseconds) - J2000;
}

double julianCenturies(std::int64_t milliseconds)
{
    return daysSinceJ2000(milliseconds) / 36525.0;
}

std::int64_t secondsFromJulianDate(double jd)
{
    const double seconds = (jd - UnixEpochJulianDate) * 86400.0;
    // Out of range or not a number: no instant to speak of.
    if (!(std::fabs(seconds) < 9.0e18))
        return 0;
    return static_cast<std::int64_t>(seconds);
}

} // namespace Astro::TimeTypes
