/*
 * Computes when the Moon reaches its phases, where it stands and when it crosses the horizon, by
 * summing periodic series. nextPhases turns lunation numbers into Julian dates through
 * phaseJulianDateOfLunation and phaseCorrection, and keeps the first four that fall after the
 * start. calculateEventTimes samples moonAltitude minute by minute; that builds on moonPosition,
 * which combines moonSeries, nutation and meanObliquity. Nothing is kept between calls, so each
 * result depends on the arguments alone, except that nextPhases reads the clock when it gets no
 * start.
 */
#include "scheduling/astro/lunar_ephemeris.h"

#include "scheduling/astro/lunar_series_tables.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>

namespace Lunar {

namespace {

using Astro::TimeTypes::DynamicalMilliseconds;

constexpr double Radians = std::numbers::pi / 180.0;

double sinDeg(double degrees)
{
    return std::sin(degrees * Radians);
}

double cosDeg(double degrees)
{
    return std::cos(degrees * Radians);
}

// fmod keeps the sign of its input, so a negative remainder needs one more turn: -750 leaves -30
// and becomes 330, while 725 simply becomes 5.
double reduce360(double degrees)
{
    double result = std::fmod(degrees, 360.0);
    if (result < 0.0)
        result += 360.0;
    // fmod of a tiny negative value plus 360 can round up to 360 itself.
    return result >= 360.0 ? 0.0 : result;
}

// The phase fractions are a quarter apart, so a tolerance of 0.01 absorbs rounding without ever
// confusing two of them.
bool near(double value, double target)
{
    return std::fabs(value - target) < 0.01;
}

// The start of the search steps.
constexpr std::int64_t SearchStepMs = 60000;
// Rise and set are crossings of this apparent altitude, in degrees, not of zero.
constexpr double HorizonAltitude = -1.0;

// Below this altitude the refraction is held at its value here: Saemundsson's
// formula is made for the sky above the horizon, and further down its
// tangent heads for the pole at -5.11 degrees, where the lift swings through
// every value and a Moon six degrees down would read as high in the sky.
constexpr double RefractionFloorAltitude = -2.0;

// Saemundsson's refraction at a true altitude, in degrees: 1.02 / tan(h +
// 10.3 / (h + 5.11)) minutes of arc.
double refraction(double altitude)
{
    // The floor also keeps h + 5.11 at 3.11 or more, so the division cannot reach zero. At h = 0
    // the inner term is 10.3 / 5.11 = 2.016 degrees, its tangent 0.0352, and the lift 1.02 /
    // 0.0352 = 29 minutes of arc, or 0.48 degrees after the division by 60.
    const double h = std::max(altitude, RefractionFloorAltitude);
    return 1.02 / std::tan((h + 10.3 / (h + 5.11)) * Radians) / 60.0;
}

DateTime dateTimeFromSeconds(std::int64_t seconds)
{
    return DateTime(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
}

DateTime dateTimeFromMilliseconds(std::int64_t milliseconds)
{
    // Outside the range of DateTime the record stays invalid.
    if (milliseconds / 1000 < DateTime::min - 1 || milliseconds / 1000 > DateTime::max + 1)
        return DateTime();
    // The range check works on whole seconds with one second to spare at each end, so the
    // milliseconds cut off by the division do not reject a time at the very edge.
    return DateTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds)));
}

} // namespace

QString eventKindName(int kind)
{
    // The names stay as literals inside the calls because Qt's lupdate collects translatable text
    // from the source; a name passed in through a variable would not be picked up.
    switch (kind) {
    case NewMoon:
        return QCoreApplication::translate("LunarEvent", "New Moon");
    case FirstQuarter:
        return QCoreApplication::translate("LunarEvent", "First Quarter");
    case FullMoon:
        return QCoreApplication::translate("LunarEvent", "Full Moon");
    case ThirdQuarter:
        return QCoreApplication::translate("LunarEvent", "Third Quarter");
    case Moonrise:
        return QCoreApplication::translate("LunarEvent", "Moonrise");
    case Moonset:
        return QCoreApplication::translate("LunarEvent", "Moonset");
    default:
        return {};
    }
}

double phaseCorrection(double fraction, double t, double m, double mPrime, double f)
{
    // New and full moon share one set of coefficients. They are told apart only by the arguments,
    // which the caller has already advanced by the fraction contained in k.
    if (fraction < 0.01 || near(fraction, 0.5)) {
        return (0.1734 - 0.000393 * t) * sinDeg(m) + 0.0021 * sinDeg(2 * m) - 0.4068 * sinDeg(mPrime)
            + 0.0161 * sinDeg(2 * mPrime) - 0.0004 * sinDeg(3 * mPrime) + 0.0104 * sinDeg(2 * f)
            - 0.0051 * sinDeg(m + mPrime) - 0.0074 * sinDeg(m - mPrime) + 0.0004 * sinDeg(2 * f + m)
            - 0.0004 * sinDeg(2 * f - m) - 0.0006 * sinDeg(2 * f + mPrime) + 0.0010 * sinDeg(2 * f - mPrime)
            + 0.0005 * sinDeg(m + 2 * mPrime);
    }
    if (near(fraction, 0.25) || near(fraction, 0.75)) {
        const double terms = (0.1721 - 0.0004 * t) * sinDeg(m) + 0.0021 * sinDeg(2 * m) - 0.6280 * sinDeg(mPrime)
            + 0.0089 * sinDeg(2 * mPrime) - 0.0004 * sinDeg(3 * mPrime) + 0.0079 * sinDeg(2 * f)
            - 0.0119 * sinDeg(m + mPrime) - 0.0047 * sinDeg(m - mPrime) + 0.0003 * sinDeg(2 * f + m)
            - 0.0004 * sinDeg(2 * f - m) - 0.0006 * sinDeg(2 * f + mPrime) + 0.0021 * sinDeg(2 * f - mPrime)
            + 0.0003 * sinDeg(m + 2 * mPrime) + 0.0004 * sinDeg(m - 2 * mPrime) - 0.0003 * sinDeg(2 * m + mPrime);
        // The quarters need this extra shift with opposite signs: it delays the first quarter and
        // advances the third. Its constant part of 0.0028 days is about four minutes, so swapping
        // the signs would move a quarter by about eight.
        const double w = 0.0028 - 0.0004 * cosDeg(m) + 0.0003 * cosDeg(mPrime);
        return terms + (fraction < 0.5 ? w : -w);
    }
    return 0.0;
}

// The fraction is passed twice on purpose: k must already include it, since it moves the mean date
// and the arguments, while the separate parameter only selects the correction terms. The third
// quarter of lunation 1236 is therefore k = 1236.75 with fraction 0.75.
double phaseJulianDateOfLunation(double k, double fraction)
{
    // There are 1236.85 lunations in a Julian century, so t counts centuries from the 1900 epoch.
    // The later functions count theirs from 2000, and the two must not be mixed.
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3
        + 0.00033 * sinDeg(166.56 + 132.87 * t - 0.009173 * t2);
    // These angles grow to hundreds of thousands of degrees and are not reduced, because they are
    // used only inside sines and cosines, which repeat every turn.
    const double m = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
    const double mPrime = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
    const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;
    return jd + phaseCorrection(fraction, t, m, mPrime, f);
}

double phaseJulianDate(int year, int month, double fraction)
{
    // January 2000 is month 0 and gives 100 * 12.3685 = 1236.85, hence lunation 1236. Its new moon
    // falls in early December 1999, so the chosen lunation can begin before the month that
    // selected it.
    const double k = std::floor((month / 12.0 + year - 1900) * 12.3685) + fraction;
    return phaseJulianDateOfLunation(k, fraction);
}

PhaseSet nextPhases(std::optional<DateTime> start)
{
    PhaseSet result;
    std::int64_t t = 0;
    if (start)
        t = start->toUTC();
    else
        t = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The start is recorded even when the time was taken from the clock. EventCache::nextEvent
    // needs it to know from which moment the phases found here are the first ones.
    result.start = dateTimeFromSeconds(t);

    const std::time_t startTime = static_cast<std::time_t>(t);
    std::tm utc{};
    // If the start has no calendar form, the phases stay invalid and firstKind stays 4, which
    // readers take as nothing found.
    if (gmtime_r(&startTime, &utc) == nullptr)
        return result;

    // Walk whole lunations from the one before the start's month: taking the
    // lunation afresh from each calendar month would skip one whenever two
    // months' lunation numbers differ by two (about every 32 months).
    const double firstLunation = std::floor(((utc.tm_mon) / 12.0 + (utc.tm_year + 1900) - 1900) * 12.3685) - 1.0;
    int found = 0;
    // Four phases always lie within the next two lunations; the bound only
    // guards against an unrepresentable start.
    for (int lunation = 0; lunation < 4 && found < 4; ++lunation) {
        // Lunations and quarters are visited in time order, so four consecutive hits cover each
        // kind exactly once. For a start between full moon and third quarter the slots fill in the
        // order 3, 0, 1, 2.
        for (int i = 0; i < 4 && found < 4; ++i) {
            const double fraction = i * 0.25;
            const double jd = phaseJulianDateOfLunation(firstLunation + lunation + fraction, fraction);
            const std::int64_t d = Astro::TimeTypes::secondsFromJulianDate(jd);
            // A phase in the same second as the start is skipped, so a caller who passes a phase's
            // own time gets the following one of that kind.
            if (d <= t)
                continue;
            result.phases[static_cast<std::size_t>(i)] = dateTimeFromSeconds(d);
            // The first hit is the earliest, so later ones must not overwrite the kind.
            if (result.firstKind == 4)
                result.firstKind = i;
            ++found;
        }
    }
    return result;
}

// Takes Julian centuries from 2000. The polynomials differ slightly from those of the same names
// in moonSeries; each set goes with its own series, so they should not be merged.
NutationArguments nutationArguments(double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    NutationArguments a;
    a.d = reduce360(297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474.0);
    a.m = reduce360(357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000.0);
    a.mPrime = reduce360(134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250.0);
    a.f = reduce360(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270.0);
    a.omega = reduce360(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000.0);
    return a;
}

Nutation nutation(DynamicalMilliseconds time, bool lowPrecision)
{
    const double t = Astro::TimeTypes::julianCenturies(time);
    const NutationArguments a = nutationArguments(t);
    Nutation result;
    // The short form needs four terms for each component, with coefficients already in arcseconds.
    // It avoids the table sum, which matters to calculateEventTimes because that evaluates a
    // position for every minute searched.
    if (lowPrecision) {
        const double l = reduce360(280.4665 + 36000.7698 * t);
        const double lPrime = reduce360(218.3165 + 481267.8813 * t);
        result.longitude = -17.20 * sinDeg(a.omega) - 1.32 * sinDeg(2 * l) - 0.23 * sinDeg(2 * lPrime)
            + 0.21 * sinDeg(2 * a.omega);
        result.obliquity = 9.20 * cosDeg(a.omega) + 0.57 * cosDeg(2 * l) + 0.10 * cosDeg(2 * lPrime)
            - 0.09 * cosDeg(2 * a.omega);
        return result;
    }
    double longitude = 0.0;
    double obliquity = 0.0;
    for (const Series::NutationTerm& term : Series::nutationTerms) {
        // Each table row holds integer multiples of the five arguments. Their combination gives
        // the angle, with a sine for the longitude and a cosine for the obliquity.
        const double argument = term.d * a.d + term.m * a.m + term.mPrime * a.mPrime + term.f * a.f + term.omega * a.omega;
        longitude += (term.longitude + term.longitudePerCentury * t) * sinDeg(argument);
        obliquity += (term.obliquity + term.obliquityPerCentury * t) * cosDeg(argument);
    }
    // The table's coefficients are in units of 0.0001 arcsecond, so this brings both forms of the
    // function to the same unit.
    result.longitude = longitude * 0.0001;
    result.obliquity = obliquity * 0.0001;
    return result;
}

// The result is in degrees, 23.43929 at the epoch 2000, and leaves out nutation, which
// moonPosition adds.
double meanObliquity(DynamicalMilliseconds time)
{
    const double t = Astro::TimeTypes::julianCenturies(time);
    return 23.43929 - 0.0130041667 * t - 0.00000016389 * t * t + 0.00000050361 * t * t * t;
}

MoonSeries moonSeries(double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    MoonSeries s;
    s.lPrime = reduce360(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0);
    s.d = reduce360(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0);
    s.m = reduce360(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0);
    s.mPrime = reduce360(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0);
    s.f = reduce360(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0);
    s.a1 = reduce360(119.75 + 131.849 * t);
    s.a2 = reduce360(53.09 + 479264.290 * t);
    s.a3 = reduce360(313.45 + 481266.484 * t);
    // This must be set before the loops, because the lambda below reads it through a reference. It
    // is 1 at the epoch 2000 and shrinks slowly afterwards.
    s.e = 1.0 - 0.002516 * t - 0.0000074 * t2;

    // Terms containing the Sun's anomaly depend on the slowly changing eccentricity of the Earth's
    // orbit. A multiplier of 1 or -1 scales the coefficient by e, 2 or -2 by e squared, and 0
    // leaves it alone.
    const auto eccentricity = [&s](int mMultiplier) {
        const int magnitude = mMultiplier < 0 ? -mMultiplier : mMultiplier;
        return magnitude == 1 ? s.e : magnitude == 2 ? s.e * s.e : 1.0;
    };
    for (const Series::LongitudeDistanceTerm& term : Series::longitudeDistanceTerms) {
        const double argument = term.d * s.d + term.m * s.m + term.mPrime * s.mPrime + term.f * s.f;
        const double factor = eccentricity(term.m);
        s.sumLongitude += term.longitude * factor * sinDeg(argument);
        s.sumDistance += term.distance * factor * cosDeg(argument);
    }
    for (const Series::LatitudeTerm& term : Series::latitudeTerms) {
        const double argument = term.d * s.d + term.m * s.m + term.mPrime * s.mPrime + term.f * s.f;
        s.sumLatitude += term.latitude * eccentricity(term.m) * sinDeg(argument);
    }
    // These additive terms lie outside the tables and take no eccentricity factor. They are in the
    // same millionths of a degree as the sums they join.
    s.sumLongitude += 3958 * sinDeg(s.a1) + 1962 * sinDeg(s.lPrime - s.f) + 318 * sinDeg(s.a2);
    s.sumLatitude += -2235 * sinDeg(s.lPrime) + 382 * sinDeg(s.a3) + 175 * sinDeg(s.a1 - s.f)
        + 175 * sinDeg(s.a1 + s.f) + 127 * sinDeg(s.lPrime - s.mPrime) - 115 * sinDeg(s.lPrime + s.mPrime);
    return s;
}

MoonPosition moonPosition(DynamicalMilliseconds time, bool lowPrecision)
{
    const MoonSeries s = moonSeries(Astro::TimeTypes::julianCenturies(time));
    const Nutation n = nutation(time, lowPrecision);
    // Three units meet here: degrees, millionths of a degree and arcseconds. The sum may leave the
    // range 0 to 360, which does no harm since lambda is used only in sines and cosines.
    const double lambda = s.lPrime + s.sumLongitude / 1000000.0 + n.longitude / 3600.0;
    const double beta = s.sumLatitude / 1000000.0;
    const double epsilon = meanObliquity(time) + n.obliquity / 3600.0;

    // Turns ecliptic longitude and latitude into right ascension and declination, using the true
    // obliquity with nutation included. The numerator and denominator keep their signs, which the
    // quadrant depends on.
    const double numerator = sinDeg(lambda) * cosDeg(epsilon) - std::tan(beta * Radians) * sinDeg(epsilon);
    const double denominator = cosDeg(lambda);
    // atan2 puts the angle in the denominator's quadrant at once.
    const double alpha = reduce360(std::atan2(numerator, denominator) / Radians);
    const double delta = std::asin(sinDeg(beta) * cosDeg(epsilon) + cosDeg(beta) * sinDeg(epsilon) * sinDeg(lambda)) / Radians;

    MoonPosition result;
    result.rightAscension = Astro::AngleValue::fromDegrees(alpha, true);
    result.declination = Astro::AngleValue::fromDegrees(delta);
    // The sum is in thousandths of a kilometre around a mean distance of 385000.56 km. The
    // precision flag does not affect it, since the flag only selects the form of the nutation.
    result.distanceKm = 385000.56 + s.sumDistance / 1000.0;
    return result;
}

double siderealTimeAtJulianDate(double julianDate)
{
    // Days from the epoch 2000. The sky turns by about 360.9856 degrees a day, so one day after
    // the epoch the angle is 280.4606 + 360.9856 - 360 = 281.4463 degrees.
    const double d = julianDate - 2451545.0;
    const double t = d / 36525.0;
    return reduce360(280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0);
}

Astro::AngleValue siderealTime(Astro::TimeTypes::UtcMilliseconds utc)
{
    const DynamicalMilliseconds dynamical = Astro::TimeTypes::utcToDynamical(utc);
    return Astro::AngleValue::fromDegrees(siderealTimeAtJulianDate(Astro::TimeTypes::julianDate(dynamical)));
}

double moonAltitude(DynamicalMilliseconds time, const Observer& observer, bool lowPrecision)
{
    const MoonPosition position = moonPosition(time, lowPrecision);
    const double theta = siderealTimeAtJulianDate(Astro::TimeTypes::julianDate(time));
    // The longitude is subtracted because west counts as positive in Observer; with an
    // east-positive value the hour angle would be wrong by twice the longitude. The angle is not
    // reduced, as only its cosine is used.
    const double hourAngle = theta - observer.longitudeWest - position.rightAscension.degrees();
    const double declination = position.declination.degrees();
    const double h = std::asin(sinDeg(observer.latitude) * sinDeg(declination)
                         + cosDeg(observer.latitude) * cosDeg(declination) * cosDeg(hourAngle))
        / Radians;
    // The equatorial horizontal parallax from the distance, in degrees.
    const double parallax = 8.794 / (position.distanceKm / 149597870.7) / 3600.0;
    // An observer on the surface sees the Moon lower than one at the Earth's centre would. At the
    // mean distance the parallax is about 0.95 degrees; the cosine applies it in full at the
    // horizon and removes it at the zenith.
    const double p = std::asin(cosDeg(h) * sinDeg(parallax)) / Radians;
    return h + refraction(h) - p;
}

std::map<int, DateTime> calculateEventTimes(DynamicalMilliseconds start, const Observer& observer)
{
    // Both kinds are present from the start, so each early return still hands back a map with two
    // entries, the missing ones invalid.
    std::map<int, DateTime> result{{Moonrise, DateTime()}, {Moonset, DateTime()}};
    // One limit serves both searches: the second continues from the first event but still ends 30
    // days after the original start, which bounds the altitude samples at roughly 43,200.
    const DynamicalMilliseconds limit = start + MaxSearchedMs;
    const auto altitude = [&observer](DynamicalMilliseconds t) { return moonAltitude(t, observer, true); };

    // From t, steps while the altitude stays on the side the predicate names;
    // the first time it leaves that side, or nothing within the bound.
    const auto searchFrom = [&](DynamicalMilliseconds t, auto staysOnSide) -> std::optional<DynamicalMilliseconds> {
        while (t <= limit) {
            if (!staysOnSide(altitude(t)))
                return t;
            t += SearchStepMs;
        }
        return std::nullopt;
    };
    // Both tests include the horizon value itself, so touching -1.0 exactly ends neither search;
    // the altitude has to pass beyond it.
    const auto below = [](double a) { return a <= HorizonAltitude; };
    const auto above = [](double a) { return a >= HorizonAltitude; };

    // The side the Moon is on at the start decides which event comes first, and the second search
    // begins where the first ended. Each time is the first sampled minute past the crossing, so it
    // can be up to a minute late.
    if (altitude(start) < HorizonAltitude) {
        const auto rise = searchFrom(start, below);
        if (!rise)
            return result;
        result[Moonrise] = dateTimeFromMilliseconds(*rise);
        if (const auto set = searchFrom(*rise, above))
            result[Moonset] = dateTimeFromMilliseconds(*set);
    } else {
        const auto set = searchFrom(start, above);
        // If the Moon never sets within the bound, no rise can follow either, so both stay
        // invalid.
        if (!set)
            return result;
        result[Moonset] = dateTimeFromMilliseconds(*set);
        if (const auto rise = searchFrom(*set, below))
            result[Moonrise] = dateTimeFromMilliseconds(*rise);
    }
    return result;
}

} // namespace Lunar
