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

Observer singapore()
{
    return Observer{1.29, -103.85};
}

Observer reykjavik()
{
    return Observer{64.15, 21.94};
}

constexpr std::int64_t Feb1st2027 = 1801440000; // 00:00 UTC
constexpr std::int64_t Nov1st2027 = 1825027200; // 00:00 UTC

// The Moon's altitude with parallax but without refraction, from the same
// position and sidereal time the apparent altitude starts from.
double trueAltitude(std::int64_t time, const Observer& observer)
{
    const MoonPosition position = moonPosition(time, true);
    const double radians = M_PI / 180.0;
    const double theta = siderealTimeAtJulianDate(Astro::TimeTypes::julianDate(time));
    const double hourAngle = (theta - observer.longitudeWest - position.rightAscension.degrees()) * radians;
    const double latitude = observer.latitude * radians;
    const double declination = position.declination.degrees() * radians;
    const double h = std::asin(std::sin(latitude) * std::sin(declination)
                               + std::cos(latitude) * std::cos(declination) * std::cos(hourAngle));
    const double parallax = 8.794 / (position.distanceKm / 149597870.7) / 3600.0 * radians;
    return (h - std::asin(std::cos(h) * std::sin(parallax))) / radians;
}

// Refraction lifts the Moon by at most about three quarters of a degree; a
// few degrees below the horizon the refraction formula's tangent passes
// through zero, and taken there it would throw the Moon high into the sky.
TEST(LunarEphemeris, RefractionStaysSmallAtEveryAltitude)
{
    struct Place
    {
        const char* name;
        Observer observer;
    };
    const Place places[] = {{"Singapore", singapore()}, {"Reykjavik", reykjavik()}, {"London", london()}};
    // A step that is no divisor of a day, so the samples wander over the
    // Moon's altitudes; a year of them at each place.
    constexpr std::int64_t step = 7 * 60000 + 13000;
    for (const Place& place : places) {
        for (std::int64_t t = Feb1st2027 * 1000; t < (Feb1st2027 + 365 * 86400LL) * 1000; t += step) {
            const double lift = moonAltitude(t, place.observer, true) - trueAltitude(t, place.observer);
            ASSERT_GE(lift, -0.001) << place.name << " at " << t;
            ASSERT_LE(lift, 1.0) << place.name << " at " << t << ", true altitude " << trueAltitude(t, place.observer);
        }
    }
}

// Around 5.1 degrees below the horizon, where the refraction formula turns:
// the apparent altitude rises with the true one, minute by minute.
TEST(LunarEphemeris, ApparentAltitudeRisesSmoothlyThroughTheTurnOfTheRefractionFormula)
{
    // The Moon climbs through -5.1 degrees at Singapore near 19:12 UTC.
    const std::int64_t from = (Feb1st2027 + 19 * 3600 + 5 * 60) * 1000;
    double previous = moonAltitude(from, singapore(), true);
    for (std::int64_t t = from + 5000; t <= from + 15 * 60000; t += 5000) {
        const double altitude = moonAltitude(t, singapore(), true);
        EXPECT_GT(altitude, previous) << t;
        EXPECT_LT(altitude - previous, 0.1) << t;
        previous = altitude;
    }
}

struct SearchCase
{
    const char* name;
    Observer observer;
    std::int64_t start; // UTC seconds
};

// A rise or a set is the Moon's centre crossing one degree below the horizon
// as seen: refraction and parallax leave the true altitude then between one
// and two degrees down. From 2027-02-14 at Singapore the Moon was once taken
// to rise at 04:22 and set at 04:23 while still six degrees below.
TEST(LunarEphemeris, RiseAndSetAreTheMoonNearTheHorizon)
{
    const SearchCase cases[] = {
        {"Singapore, 2027-02-01", singapore(), Feb1st2027},
        {"Singapore, 2027-02-14", singapore(), Feb1st2027 + 13 * 86400},
        {"Reykjavik, 2027-11-01", reykjavik(), Nov1st2027},
        {"Reykjavik, 2027-02-02", reykjavik(), Feb1st2027 + 86400},
        {"London, 2027-02-14", london(), Feb1st2027 + 13 * 86400},
    };
    for (const SearchCase& c : cases) {
        const auto events = calculateEventTimes(c.start * 1000, c.observer);
        const DateTime rise = events.at(Moonrise);
        const DateTime set = events.at(Moonset);
        ASSERT_TRUE(rise.isValid()) << c.name;
        ASSERT_TRUE(set.isValid()) << c.name;
        for (const DateTime& event : {rise, set}) {
            const double altitude = trueAltitude(std::int64_t{event.toUTC()} * 1000, c.observer);
            EXPECT_GT(altitude, -2.0) << c.name << " at " << event.toUTC();
            EXPECT_LT(altitude, -1.0) << c.name << " at " << event.toUTC();
        }
    }
}

// Moonrise at Singapore on 2027-02-01 is 19:35:58 UTC by an independent
// ephemeris, which takes the upper limb on the horizon. The search takes the
// centre one degree below, reached 3 minutes earlier in this steep rise, and
// reads its minutes on the dynamical scale, 69 seconds ahead of UTC: 19:33.
TEST(LunarEphemeris, MoonriseAtSingapore)
{
    const std::int64_t observed = Feb1st2027 + 19 * 3600 + 35 * 60 + 58;
    const DateTime rise = calculateEventTimes(Feb1st2027 * 1000, singapore()).at(Moonrise);
    ASSERT_TRUE(rise.isValid());
    EXPECT_LE(rise.toUTC(), observed);
    EXPECT_GE(rise.toUTC(), observed - 180);
}

// Reykjavik on 2027-11-01: the Moon stays down that day; the search's next
// rise is a graze of the one-degree line on the afternoon of November 2.
TEST(LunarEphemeris, NoMoonriseAtReykjavikOnTheFirstOfNovember)
{
    const auto events = calculateEventTimes(Nov1st2027 * 1000, reykjavik());
    const DateTime rise = events.at(Moonrise);
    ASSERT_TRUE(rise.isValid());
    EXPECT_GE(rise.toUTC(), Nov1st2027 + 86400);
    EXPECT_LT(rise.toUTC(), Nov1st2027 + 3 * 86400);
    EXPECT_GT(events.at(Moonset).toUTC(), rise.toUTC());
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
