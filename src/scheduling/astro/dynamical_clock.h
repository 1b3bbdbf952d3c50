#pragma once

// The dynamical time scale (Terrestrial Time) the lunar series run on, its
// conversions to and from UTC through the leap seconds, and the Julian-date
// forms of a time point that the series take as their argument. Time points
// are millisecond counts since 1970-01-01 00:00:00 of their own scale.

#include <chrono>
#include <cstdint>

namespace Astro::TimeTypes {

class LeapSecondTable;

struct DynamicalClock
{
    using rep = std::int64_t;
    using period = std::milli;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<DynamicalClock>;
    static constexpr bool is_steady = false;

    static time_point now();
};

using UtcMilliseconds = std::int64_t;
using DynamicalMilliseconds = std::int64_t;

// TT - UTC in milliseconds after the given count of leap seconds: 10 s of TAI
// - UTC before the first, one per leap second, and 32.184 s of TT - TAI.
std::int64_t dynamicalOffsetMs(int leapSeconds);

// Through the system's leap-second list, or the given one.
DynamicalMilliseconds utcToDynamical(UtcMilliseconds utc);
DynamicalMilliseconds utcToDynamical(UtcMilliseconds utc, const LeapSecondTable& table);
UtcMilliseconds dynamicalToUtc(DynamicalMilliseconds dynamical);
UtcMilliseconds dynamicalToUtc(DynamicalMilliseconds dynamical, const LeapSecondTable& table);

DynamicalClock::time_point utcToDynamical(std::chrono::system_clock::time_point utc);

// Julian date of a millisecond count, days and Julian centuries since J2000.0.
double julianDate(std::int64_t milliseconds);
double daysSinceJ2000(std::int64_t milliseconds);
double julianCenturies(std::int64_t milliseconds);
// Whole seconds since 1970 of a Julian date, truncated toward zero.
std::int64_t secondsFromJulianDate(double julianDate);

} // namespace Astro::TimeTypes
