#pragma once

// The Moon's phases, its position and apparent altitude, and the times of
// moonrise and moonset. The phase times follow the method of Meeus's
// Astronomical Formulae for Calculators (epoch 1900); the position, the
// nutation, the obliquity and the sidereal time follow his Astronomical
// Algorithms. Angles are degrees unless stated; time points are millisecond
// counts of their scale (see dynamical_clock.h).

#include "pellin_core/date_time.h"
#include "scheduling/astro/angle_value.h"
#include "scheduling/astro/dynamical_clock.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace Lunar {

enum EventKind : int {
    NewMoon = 0,
    FirstQuarter = 1,
    FullMoon = 2,
    ThirdQuarter = 3,
    Moonrise = 4,
    Moonset = 5,
};

// "New Moon" .. "Moonset", translated in the context "LunarEvent"; empty for
// any other kind.
QString eventKindName(int kind);

// The place the Moon is watched from: latitude north positive, longitude WEST
// positive, both degrees.
struct Observer
{
    double latitude = 0.0;
    double longitudeWest = 0.0;
};

struct MoonPosition
{
    Astro::AngleValue rightAscension; // decimal, always in [0, 360)
    Astro::AngleValue declination;
    double distanceKm = 0.0;
};

// Nutation in longitude and in obliquity, arcseconds.
struct Nutation
{
    double longitude = 0.0;
    double obliquity = 0.0;
};

// The fundamental arguments of the nutation series, degrees in [0, 360).
struct NutationArguments
{
    double d = 0.0, m = 0.0, mPrime = 0.0, f = 0.0, omega = 0.0;
};

// The mean arguments and the periodic sums of the Moon's position at T.
struct MoonSeries
{
    double lPrime = 0.0, d = 0.0, m = 0.0, mPrime = 0.0, f = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0, e = 0.0;
    double sumLongitude = 0.0; // 0.000001 degree
    double sumLatitude = 0.0;  // 0.000001 degree
    double sumDistance = 0.0;  // 0.001 km
};

// The next new moon, first quarter, full moon and third quarter after a
// start, by kind, with the kind that comes first (4 when none was found).
struct PhaseSet
{
    std::array<DateTime, 4> phases;
    DateTime start;
    int firstKind = 4;
};

// The Julian date of a phase (fraction 0, 0.25, 0.5, 0.75) of the lunation
// that the year and month (from 0) select.
double phaseJulianDate(int year, int month, double fraction);
// The Julian date of a phase of lunation k (whole lunations since 1900 January).
double phaseJulianDateOfLunation(double k, double fraction);
// The periodic correction, in days, for a phase fraction: the new-and-full
// terms for 0 and 0.5, the quarter terms with the quarter's own W term for
// 0.25 and 0.75, nothing for any other fraction. M, M' and F in degrees.
double phaseCorrection(double fraction, double t, double m, double mPrime, double f);

// The phases after the start (the current time when absent).
PhaseSet nextPhases(std::optional<DateTime> start = std::nullopt);

NutationArguments nutationArguments(double t);
Nutation nutation(Astro::TimeTypes::DynamicalMilliseconds time, bool lowPrecision);
double meanObliquity(Astro::TimeTypes::DynamicalMilliseconds time);

MoonSeries moonSeries(double t);
MoonPosition moonPosition(Astro::TimeTypes::DynamicalMilliseconds time, bool lowPrecision);

// Greenwich mean sidereal time in degrees at a Julian date, in [0, 360).
double siderealTimeAtJulianDate(double julianDate);
// The same for a UTC time point, which is first taken to the dynamical scale.
Astro::AngleValue siderealTime(Astro::TimeTypes::UtcMilliseconds utc);

// Apparent altitude (parallax and refraction applied) in degrees. Below two
// degrees under the horizon the refraction stays at its value there, so the
// altitude rises and falls with the true one all the way down.
double moonAltitude(Astro::TimeTypes::DynamicalMilliseconds time, const Observer& observer, bool lowPrecision);

// Searching more than this much time finds nothing (near the poles the Moon
// may stay up or down for days).
constexpr std::int64_t MaxSearchedMs = 30LL * 86400000LL;

// The next moonrise (kind 4) and moonset (kind 5) after the start, searched
// minute by minute; a time not found within the search bound or outside the
// range of DateTime is an invalid DateTime.
std::map<int, DateTime> calculateEventTimes(Astro::TimeTypes::DynamicalMilliseconds start, const Observer& observer);

} // namespace Lunar
