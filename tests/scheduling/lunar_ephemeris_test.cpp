// The lunar series against the worked examples of Meeus's Astronomical
// Algorithms (Examples 12.a, 12.b, 22.a and 47.a) within their printed
// precision, the phase times against observed phases, and the rise and set
// search.

#include "scheduling/astro/lunar_ephemeris.h"
#include "scheduling/astro/lunar_series_tables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace LunarEphemerisTestFile {

using namespace Lunar;

// Milliseconds of a Julian date.
std::int64_t msOfJulianDate(double jd)
{
    return std::llround((jd - 2440587.5) * 86400000.0);
}

double arcseconds(int degrees, int minutes, double seconds)
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

TEST(LunarEphemeris, TablesHoldTheirPublishedRows)
{
    const auto& first = Series::longitudeDistanceTerms.front();
    EXPECT_EQ(first.mPrime, 1);
    EXPECT_EQ(first.longitude, 6288774);
    EXPECT_EQ(first.distance, -20905355);
    EXPECT_EQ(Series::latitudeTerms.front().f, 1);
    EXPECT_EQ(Series::latitudeTerms.front().latitude, 5128122);
    const auto& nutation = Series::nutationTerms.front();
    EXPECT_EQ(nutation.omega, 1);
    EXPECT_EQ(nutation.longitude, -171996);
    EXPECT_DOUBLE_EQ(nutation.longitudePerCentury, -174.2);
    EXPECT_EQ(nutation.obliquity, 92025);
    EXPECT_DOUBLE_EQ(nutation.obliquityPerCentury, 8.9);
}

// Example 22.a: 1987 April 10, 0h TD.
TEST(LunarEphemeris, NutationOfExample22a)
{
    const std::int64_t t = msOfJulianDate(2446895.5);
    const NutationArguments a = nutationArguments(Astro::TimeTypes::julianCenturies(t));
    EXPECT_NEAR(a.d, 136.9623, 0.00005);
    EXPECT_NEAR(a.m, 94.9792, 0.00005);
    EXPECT_NEAR(a.mPrime, 229.2784, 0.00005);
    EXPECT_NEAR(a.f, 143.4079, 0.00005);
    EXPECT_NEAR(a.omega, 11.2531, 0.00005);

    const Nutation full = nutation(t, false);
    EXPECT_NEAR(full.longitude, -3.788, 0.0005);
    EXPECT_NEAR(full.obliquity, 9.443, 0.0005);
    // The abbreviated series is good to half an arcsecond.
    const Nutation low = nutation(t, true);
    EXPECT_NEAR(low.longitude, -3.788, 0.5);
    EXPECT_NEAR(low.obliquity, 9.443, 0.1);

    // 23 deg 26' 27.407"; the constant term 23.43929 (23 deg 26' 21.444") is
    // 0.004" short of the book's 21.448", hence the wider margin.
    EXPECT_NEAR(meanObliquity(t), arcseconds(23, 26, 27.407), 0.006 / 3600.0);
}

// Example 47.a: 1992 April 12, 0h TD.
TEST(LunarEphemeris, MoonPositionOfExample47a)
{
    const std::int64_t t = msOfJulianDate(2448724.5);
    const MoonSeries s = moonSeries(Astro::TimeTypes::julianCenturies(t));
    EXPECT_NEAR(s.lPrime, 134.290182, 0.0000005);
    EXPECT_NEAR(s.d, 113.842304, 0.0000005);
    EXPECT_NEAR(s.m, 97.643514, 0.0000005);
    EXPECT_NEAR(s.mPrime, 5.150833, 0.0000005);
    EXPECT_NEAR(s.f, 219.889721, 0.0000005);
    EXPECT_NEAR(s.a1, 109.57, 0.005);
    EXPECT_NEAR(s.a2, 123.78, 0.005);
    EXPECT_NEAR(s.a3, 229.53, 0.005);
    EXPECT_NEAR(s.e, 1.000194, 0.0000005);
    EXPECT_NEAR(s.sumLongitude, -1127527, 0.5);
    EXPECT_NEAR(s.sumLatitude, -3229126, 0.5);
    EXPECT_NEAR(s.sumDistance, -16590875, 0.5);

    const MoonPosition position = moonPosition(t, false);
    EXPECT_NEAR(position.distanceKm, 368409.7, 0.05);
    // The book's right ascension and declination use the true obliquity
    // 23.440636, which the truncated constant term above misses by 0.0000011.
    EXPECT_NEAR(position.rightAscension.degrees(), 134.688470, 0.000002);
    EXPECT_NEAR(position.declination.degrees(), 13.768368, 0.000003);
    const auto ra = position.rightAscension.sexagesimal();
    EXPECT_EQ(ra.units, 8);
    EXPECT_EQ(ra.minutes, 58);
    EXPECT_NEAR(ra.seconds, 45.2, 0.05);
}

// Examples 12.a and 12.b: 1987 April 10, 0h and 19h21m UT.
TEST(LunarEphemeris, SiderealTimeOfExamples12)
{
    EXPECT_NEAR(siderealTimeAtJulianDate(2446895.5), 197.693195, 0.0000005);
    // The book prints 128.7378734 from its own arithmetic; double precision
    // gives 128.7378732 (0.0006").
    EXPECT_NEAR(siderealTimeAtJulianDate(2446896.30625), 128.7378734, 0.0000002);
    const double viaUtc = siderealTime(msOfJulianDate(2446896.30625)).degrees();
    // The UTC argument goes to the dynamical scale first: 55.184 s later then.
    EXPECT_NEAR(viaUtc, 128.7378734 + 55.184 * 360.98564736629 / 86400.0, 0.00001);
}

TEST(LunarEphemeris, RightAscensionStaysWithin0And360)
{
    // A month of hours covers every quadrant of the Moon's longitude.
    const std::int64_t start = msOfJulianDate(2460000.5);
    for (int hour = 0; hour < 24 * 30; ++hour) {
        const double ra = moonPosition(start + hour * 3600000LL, true).rightAscension.degrees();
        ASSERT_GE(ra, 0.0);
        ASSERT_LT(ra, 360.0);
    }
}

TEST(LunarEphemeris, PhaseFractionSelectsTheCorrection)
{
    const double t = 0.95, m = 30.0, mPrime = 200.0, f = 100.0;
    const double newFull = phaseCorrection(0.0, t, m, mPrime, f);
    EXPECT_DOUBLE_EQ(phaseCorrection(0.5, t, m, mPrime, f), newFull);
    EXPECT_NE(newFull, 0.0);
    const double first = phaseCorrection(0.25, t, m, mPrime, f);
    const double third = phaseCorrection(0.75, t, m, mPrime, f);
    const double w = 0.0028 - 0.0004 * std::cos(m * M_PI / 180) + 0.0003 * std::cos(mPrime * M_PI / 180);
    EXPECT_NEAR(first - third, 2 * w, 1e-12);
    EXPECT_NE(first, newFull);
    EXPECT_EQ(phaseCorrection(0.3, t, m, mPrime, f), 0.0);
    EXPECT_EQ(phaseCorrection(0.6, t, m, mPrime, f), 0.0);
}

struct ObservedPhase
{
    int kind;
    std::int64_t utc; // seconds
};

// New moon 2000-01-06 18:14, full moon 2000-01-21 04:40, new moon 2024-04-08
// 18:21, full moon 2022-11-08 11:02 (UTC).
TEST(LunarEphemeris, PhaseTimesMatchObservedPhases)
{
    const ObservedPhase observed[] = {
        {NewMoon, 947182440}, {FullMoon, 948429600}, {NewMoon, 1712600460}, {FullMoon, 1667905320}};
    for (const ObservedPhase& phase : observed) {
        // From a day before: the phase is the first one found of its kind.
        const DateTime start = DateTime::localFromUTC(phase.utc - 86400);
        const PhaseSet set = nextPhases(start);
        EXPECT_EQ(set.firstKind, phase.kind);
        EXPECT_NEAR(static_cast<double>(set.phases[phase.kind].toUTC()), static_cast<double>(phase.utc), 600.0)
            << phase.utc;
    }
}

TEST(LunarEphemeris, NextPhasesFromJustBeforeAFullMoon)
{
    const std::int64_t full = 1667905320;
    const PhaseSet set = nextPhases(DateTime::localFromUTC(full - 3600));
    ASSERT_EQ(set.firstKind, FullMoon);
    for (int kind : {ThirdQuarter, NewMoon, FirstQuarter}) {
        ASSERT_TRUE(set.phases[kind].isValid());
        EXPECT_GT(set.phases[kind].toUTC(), set.phases[FullMoon].toUTC());
        EXPECT_LT(set.phases[kind].toUTC() - set.phases[FullMoon].toUTC(), 30 * 86400);
    }
    EXPECT_LT(set.phases[ThirdQuarter].toUTC(), set.phases[NewMoon].toUTC());
    EXPECT_LT(set.phases[NewMoon].toUTC(), set.phases[FirstQuarter].toUTC());
}

TEST(LunarEphemeris, NextPhasesNeverSkipsALunation)
{
    // Every start over three years: each phase lies within one synodic month.
    const std::int64_t begin = 1577836800; // 2020-01-01
    for (std::int64_t t = begin; t < begin + 3 * 365 * 86400LL; t += 5 * 86400 + 3600) {
        const PhaseSet set = nextPhases(DateTime::localFromUTC(t));
        for (int kind = 0; kind < 4; ++kind) {
            const long phase = set.phases[kind].toUTC();
            ASSERT_GT(phase, t);
            ASSERT_LE(phase - t, 2551443) << t << " kind " << kind;
        }
    }
}

Observer london()
{
    return Observer{51.5, 0.13};
}

TEST(LunarEphemeris, RiseAndSetAreHorizonCrossings)
{
    const std::int64_t start = 1700000040000LL; // a whole minute
    const auto events = calculateEventTimes(start, london());
    ASSERT_EQ(events.size(), 2u);
    for (const auto& [kind, time] : events) {
        ASSERT_TRUE(time.isValid()) << kind;
        const std::int64_t ms = std::int64_t{time.toUTC()} * 1000;
        EXPECT_GT(ms, start);
        EXPECT_LT(ms - start, 2 * 86400000LL);
        const double before = moonAltitude(ms - 60000, london(), true);
        const double at = moonAltitude(ms, london(), true);
        if (kind == Moonrise) {
            EXPECT_LE(before, -1.0);
            EXPECT_GT(at, -1.0);
        } else {
            EXPECT_GE(before, -1.0);
            EXPECT_LT(at, -1.0);
        }
    }
}

TEST(LunarEphemeris, EventsBeyondTheRangeOfDateTimeAreInvalid)
{
    const std::int64_t past = (DateTime::max + 10 * 86400LL) * 1000;
    for (const auto& [kind, time] : calculateEventTimes(past, london()))
        EXPECT_FALSE(time.isValid()) << kind;
}

TEST(LunarEphemeris, SearchesNearThePoleStayWithinTheirBound)
{
    const Observer pole{89.9, 0.0};
    for (int day = 0; day < 28; day += 4) {
        const std::int64_t start = 1700000040000LL + day * 86400000LL;
        for (const auto& [kind, time] : calculateEventTimes(start, pole)) {
            if (!time.isValid())
                continue;
            const std::int64_t ms = std::int64_t{time.toUTC()} * 1000;
            EXPECT_GT(ms, start) << kind;
            EXPECT_LE(ms - start, MaxSearchedMs) << kind;
        }
    }
}

TEST(LunarEphemeris, AngleForms)
{
    const auto ra = Astro::AngleValue::fromDegrees(134.688470, true).sexagesimal();
    EXPECT_EQ(ra.units, 8);
    EXPECT_EQ(ra.minutes, 58);
    EXPECT_NEAR(ra.seconds, 45.2328, 0.0001);
    const auto south = Astro::AngleValue::fromDegrees(-0.5).sexagesimal();
    EXPECT_EQ(south.units, 0);
    EXPECT_EQ(south.minutes, -30);
    EXPECT_NEAR(south.seconds, 0.0, 1e-9);
    const auto hours = Astro::AngleValue::fromSexagesimal({8, 58, 45.2328}, true);
    EXPECT_NEAR(hours.degrees(), 134.688470, 0.000001);
    EXPECT_FALSE(hours.isDecimal());
    // The sign on the first non-zero part: the split form reads back as it was.
    EXPECT_NEAR(Astro::AngleValue::fromSexagesimal({-23, 26, 0.0}).degrees(), -(23 + 26 / 60.0), 1e-12);
    EXPECT_NEAR(Astro::AngleValue::fromSexagesimal(south).degrees(), -0.5, 1e-12);
    const auto split = Astro::AngleValue::fromDegrees(-13.768368).sexagesimal();
    EXPECT_NEAR(Astro::AngleValue::fromSexagesimal(split).degrees(), -13.768368, 1e-12);
}

TEST(LunarEphemeris, KindNames)
{
    EXPECT_EQ(eventKindName(FullMoon), "Full Moon");
    EXPECT_EQ(eventKindName(Moonset), "Moonset");
    EXPECT_TRUE(eventKindName(6).isEmpty());
}

} // namespace LunarEphemerisTestFile
