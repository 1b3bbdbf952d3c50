/*
 * Turns a calendar date and a stored location into six event times. The getters go through
 * cachedEvent, which answers from s_cache when its key matches the date and otherwise runs
 * compute. That finds the local calendar date, has eventSeconds solve the hour angle for three sun
 * altitudes, and stores the results as local records. setSolarLocation has to come first: the
 * default location has a latitude cosine of 0, which yields no events.
 */
#include "pellin_core/sun_events.h"

#include "pellin_core/date_time.h"
#include "pellin_core/geo_coord.h"
#include "pellin_core/solar_table.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <ctime>
#include <numbers>

namespace {

constexpr std::int32_t One = 65536; // 1.0 in 16.16
constexpr std::int32_t NoEvent = INT32_MAX;
constexpr int DaysPerMonthRow = 31;

// Sines of the three altitudes as 16.16, shifted left by a further 16 bits so
// that dividing by a 16.16 value gives a 16.16 quotient.
constexpr std::int32_t Altitudes[3] = {-952 * One, -6850 * One, -13625 * One};

// The order matters: pair n in eventSeconds uses Altitudes[n] and writes entries 2n (morning) and
// 2n + 1 (evening).
enum Event { Sunrise, Sunset, CivilDawn, CivilDusk, NauticalDawn, NauticalDusk, EventCount };

// Entry i is the arc cosine of (i - 511) / 511 in degrees, 16.16.
const std::array<std::int32_t, 1023>& arccosTable()
{
    static const auto table = [] {
        std::array<std::int32_t, 1023> entries{};
        for (int i = 0; i < 1023; ++i) {
            const double x = std::clamp((i - 511) / 511.0, -1.0, 1.0);
            entries[i] = static_cast<std::int32_t>(std::lround(std::acos(x) * 180 / std::numbers::pi * One));
        }
        return entries;
    }();
    return table;
}

struct Location
{
    std::int32_t longitude = 0;        // degrees, 16.16, east positive
    std::int32_t latitudeCosine = 0;   // 16.16
    std::int32_t latitudeTangent = 0;  // 16.16
};

struct Cache
{
    DateTime events[EventCount];
    // The calendar date the events belong to, in the record's own byte form.
    std::uint8_t year = DateTime::Invalid;
    std::uint8_t month = DateTime::Invalid;
    std::uint8_t day = DateTime::Invalid;
};

Location s_location;
Cache s_cache;

// Days from 1970-01-01 to the given proleptic Gregorian date.
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    // Years are counted from March, so a leap day comes last. 1970-01-01 becomes year 1969, era 4,
    // year of era 369 and day of era 135080, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The six events of one calendar date as seconds after midnight UTC, or NoEvent.
void eventSeconds(int month, int dayOfMonth, std::int32_t (&seconds)[EventCount])
{
    // A month or day out of range gives a row of zeros; p is then 0 and no event happens.
    const SolarTableRow row = solarTableRow(month, dayOfMonth);
    const auto p = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(s_location.latitudeCosine) * row.declinationCosine + 32768) >> 16);
    const auto q = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(s_location.latitudeTangent) * row.declinationTangent + 32768) >> 16);
    // Solar noon in minutes after midnight UTC. Each degree east makes it 4 minutes earlier: 15
    // degrees east gives 660 before the equation of time. The added half makes the shifts below
    // round to the nearest minute.
    const std::int32_t noon = 720 * One + One / 2 - 4 * s_location.longitude - row.equationOfTime;

    for (int pair = 0; pair < 3; ++pair) {
        std::int32_t& morning = seconds[2 * pair];
        std::int32_t& evening = seconds[2 * pair + 1];
        morning = evening = NoEvent;
        // At a pole the latitude's cosine is 0: the sun neither rises nor sets
        // there in the course of a day, so no event happens.
        if (p <= 0)
            continue;
        // The cosine of the hour angle: sin(altitude) / (cos(latitude) * cos(declination)) -
        // tan(latitude) * tan(declination). With latitude and declination 0, sunrise gives -952.
        // Both terms grow very large near a pole, hence the 64 bits.
        const std::int64_t cosH = Altitudes[pair] / p - static_cast<std::int64_t>(q);
        // Below -1 the sun stays above this altitude all day; above 1 it never reaches it. A day
        // can therefore have a sunrise but no nautical dawn.
        if (cosH < -One || cosH > One)
            continue;
        const std::int32_t hourAngle = solarArccos(static_cast<std::int32_t>(cosH));
        // For a cosine of -952 the angle is about 90.83 degrees, or 363.3 minutes; with noon at
        // 720.5 that gives minutes 357 and 1083. Far to the east the morning can be negative,
        // which means the previous UTC day.
        morning = ((noon - 4 * hourAngle) >> 16) * 60;
        evening = ((noon + 4 * hourAngle) >> 16) * 60;
    }
}

bool cacheHolds(const DateTime& date)
{
    return date.year_ == s_cache.year && date.month_ == s_cache.month && date.day_ == s_cache.day;
}

// Writes the cache only once both conversions have succeeded, so a failure leaves it unchanged.
bool compute(const DateTime& date)
{
    const long utc = date.toUTC();
    if (utc == -1)
        return false;
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return false;

    std::int32_t seconds[EventCount];
    eventSeconds(local.tm_mon, local.tm_mday, seconds);
    const long long midnight = daysFromCivil(local.tm_year + 1900LL, unsigned(local.tm_mon + 1),
                                             unsigned(local.tm_mday)) * 86400;
    for (int i = 0; i < EventCount; ++i) {
        s_cache.events[i] = seconds[i] == NoEvent ? DateTime()
                                                  : DateTime::localFromUTC(static_cast<long>(midnight + seconds[i]));
    }
    s_cache.year = static_cast<std::uint8_t>(local.tm_year - 100);
    s_cache.month = static_cast<std::uint8_t>(local.tm_mon);
    s_cache.day = static_cast<std::uint8_t>(local.tm_mday - 1);
    return true;
}

DateTime cachedEvent(Event event, const DateTime& date)
{
    if (!cacheHolds(date) && !compute(date))
        return DateTime();
    return s_cache.events[event];
}

} // namespace

SolarTableRow solarTableRow(int month, int dayOfMonth)
{
    if (month < 0 || month > 11 || dayOfMonth < 1 || dayOfMonth > DaysPerMonthRow)
        return {};
    const std::int32_t(&row)[3] = Pellin::solarTable[month][dayOfMonth - 1];
    return {row[0], row[1], row[2]};
}

std::int32_t solarArccos(std::int32_t x)
{
    const auto& table = arccosTable();
    x = std::clamp(x, -One, One);
    // For x = -952, y is -486472, the index 503 and the fraction 37816. 511 * One has no low bits,
    // so the low bits of y are the right fraction for negative x too.
    const std::int32_t y = 511 * x;
    const std::int32_t index = (y + 511 * One) >> 16;
    // x = 1.0 lands on the last entry, which has no successor to interpolate towards.
    if (index >= 1022)
        return table[1022];
    const std::int64_t fraction = y & 0xFFFF;
    const std::int64_t step = table[index + 1] - table[index];
    return table[index] + static_cast<std::int32_t>((fraction * step + 32768) >> 16);
}

void setSolarLocation(const GeoCoord& latitude, const GeoCoord& longitude, const DateTime& now)
{
    float degrees = latitude.degrees + latitude.minutes / 60.0f + latitude.seconds / 3600.0f;
    if (latitude.negative != 0)
        degrees = -degrees;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    s_location.latitudeCosine = static_cast<std::int32_t>(std::cos(radians) * One);
    // Within seconds of arc of a pole the tangent no longer fits 16.16; the
    // largest value stands for it (such a location has no events anyway).
    const double tangent = static_cast<double>(std::tan(radians)) * One;
    s_location.latitudeTangent = static_cast<std::int32_t>(std::clamp(tangent, double(INT32_MIN), double(INT32_MAX)));

    std::int32_t fixedLongitude =
        longitude.degrees * One + (longitude.minutes * One) / 60 + (longitude.seconds * One) / 3600;
    if (longitude.negative != 0)
        fixedLongitude = -fixedLongitude;
    s_location.longitude = fixedLongitude;

    recalculateSolarEvents(now);
}

void recalculateSolarEvents(const DateTime& date)
{
    // Cached events may belong to an earlier location, so they must not survive a failed compute.
    clearSolarEvents();
    compute(date);
}

void clearSolarEvents()
{
    s_cache = Cache();
}

DateTime getSunriseTime(const DateTime& date)
{
    return cachedEvent(Sunrise, date);
}

DateTime getSunsetTime(const DateTime& date)
{
    return cachedEvent(Sunset, date);
}

DateTime getCivilDawnTime(const DateTime& date)
{
    return cachedEvent(CivilDawn, date);
}

DateTime getCivilDuskTime(const DateTime& date)
{
    return cachedEvent(CivilDusk, date);
}

DateTime getNauticalDawnTime(const DateTime& date)
{
    return cachedEvent(NauticalDawn, date);
}

DateTime getNauticalDuskTime(const DateTime& date)
{
    return cachedEvent(NauticalDusk, date);
}
