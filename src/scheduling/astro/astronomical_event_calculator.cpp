#include "scheduling/astro/astronomical_event_calculator.h"

#include "pellin_core/geo_coord.h"
#include "pellin_core/solar_table.h"
#include "scheduling/astro/fixed_arccos_table.h"
#include "scheduling/astro/location_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr std::int64_t One = 65536; // 1.0 in 16.16
// Sines of -0.833, -6 and -12 degrees in 32.32, truncated toward zero.
constexpr std::int64_t SunriseAltitude = -952 * One;
constexpr std::int64_t CivilAltitude = -6850 * One;
constexpr std::int64_t NauticalAltitude = -13625 * One;
// 720.5 minutes in 16.16: noon plus half a minute, so minutes round to nearest.
constexpr std::int64_t NoonAndHalfMinute = 47218688;

// Division rounding down, also for negative values (C++ truncates).
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t q = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? q - 1 : q;
}

// A single-precision value times 65536 truncated toward zero; values a 32-bit
// parameter cannot hold (the tangent near a pole) are held at its limits, short
// of the unset marker.
std::int32_t toFixed(float value)
{
    const double scaled = double(value) * 65536.0;
    constexpr double high = double(std::numeric_limits<std::int32_t>::max() - 1);
    constexpr double low = double(std::numeric_limits<std::int32_t>::min() + 1);
    if (!(scaled < high))
        return std::numeric_limits<std::int32_t>::max() - 1;
    if (!(scaled > low))
        return std::numeric_limits<std::int32_t>::min() + 1;
    return static_cast<std::int32_t>(scaled);
}

const std::int32_t* solarRow(int month, int day)
{
    if (month < 0 || month > 11 || day < 0 || day > 30)
        return nullptr;
    return Pellin::solarTable[month][day];
}

} // namespace

AstronomicalEventCalculator::AstronomicalEventCalculator(QObject* parent) : QObject(parent) {}

void AstronomicalEventCalculator::setLocation(const LocationData& location)
{
    setLatitudeLongitude(location.latitude, location.longitude);
    m_rule = TimeZoneRule::fromLocation(location);
    m_cachedDate = QDate();
}

void AstronomicalEventCalculator::setLatitudeLongitude(const GeoCoord& latitude, const GeoCoord& longitude)
{
    const float degrees = latitude.toDegrees();
    // A stored latitude is not checked when a project loads; one beyond a
    // pole (or not a number) names no place on Earth, so it answers no event,
    // as a pole does, instead of the events of the angle's mirror image.
    if (!(std::fabs(degrees) <= 90.0f)) {
        m_latitudeCosine = m_latitudeTangent = 0;
        m_latitudeSign = 0;
    } else {
        m_latitudeSign = degrees < 0.0f ? -1 : 1;
        const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
        m_latitudeCosine = toFixed(std::cos(radians));
        m_latitudeTangent = toFixed(std::tan(radians));
    }
    m_longitude = longitude.toFixedDegrees();
    m_cachedDate = QDate();
}

void AstronomicalEventCalculator::setTimeZoneRule(const TimeZoneRule& rule)
{
    m_rule = rule;
    m_cachedDate = QDate();
}

void AstronomicalEventCalculator::clearTimeZoneRule()
{
    m_rule.reset();
}

void AstronomicalEventCalculator::clearLocation()
{
    m_latitudeCosine = m_latitudeTangent = m_longitude = None;
    m_latitudeSign = 0;
    m_rule.reset();
}

QDateTime AstronomicalEventCalculator::event(const QDateTime& dateTime, QDateTime AstronomicalEventCalculator::*member)
{
    // An invalid date never reads the members: they may hold another date's events.
    if (!dateTime.date().isValid())
        return QDateTime();
    updateForDate(dateTime);
    return this->*member;
}

QDateTime AstronomicalEventCalculator::getSunrise(const QDateTime& dateTime)
{
    return event(dateTime, &AstronomicalEventCalculator::m_sunrise);
}

QDateTime AstronomicalEventCalculator::getSunset(const QDateTime& dateTime)
{
    return event(dateTime, &AstronomicalEventCalculator::m_sunset);
}

QDateTime AstronomicalEventCalculator::getCivilDawn(const QDateTime& dateTime)
{
    return event(dateTime, &AstronomicalEventCalculator::m_civilDawn);
}

QDateTime AstronomicalEventCalculator::getCivilDusk(const QDateTime& dateTime)
{
    return event(dateTime, &AstronomicalEventCalculator::m_civilDusk);
}

QDateTime AstronomicalEventCalculator::getNauticalDawn(const QDateTime& dateTime)
{
    return event(dateTime, &AstronomicalEventCalculator::m_nauticalDawn);
}

QDateTime AstronomicalEventCalculator::getNauticalDusk(const QDateTime& dateTime)
{
    return event(dateTime, &AstronomicalEventCalculator::m_nauticalDusk);
}

void AstronomicalEventCalculator::updateForDate(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    if (!date.isValid() || date == m_cachedDate)
        return;
    recalculate(dateTime);
    m_cachedDate = date;
}

void AstronomicalEventCalculator::recalculate(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    const SolarTimes times = solarTimes(date.addDays(1));
    const QDateTime base(date, QTime(0, 0), Qt::UTC);
    const auto place = [&](std::int32_t seconds) {
        return seconds == None || !base.isValid() ? QDateTime() : toLocalTime(base.addSecs(seconds));
    };
    m_sunrise = place(times.sunrise);
    m_sunset = place(times.sunset);
    m_nauticalDawn = place(times.nauticalDawn);
    m_nauticalDusk = place(times.nauticalDusk);
    m_civilDawn = place(times.civilDawn);
    m_civilDusk = place(times.civilDusk);
}

QDateTime AstronomicalEventCalculator::toLocalTime(const QDateTime& utc) const
{
    if (m_rule)
        return m_rule->toLocal(utc);
    QDateTime copy = utc;
    copy.setTimeSpec(Qt::UTC);
    return copy.toLocalTime();
}

AstronomicalEventCalculator::SolarTimes AstronomicalEventCalculator::solarTimes(const QDate& date) const
{
    SolarTimes result;
    if (!date.isValid())
        return result;
    const std::int32_t* row = solarRow(date.month() - 1, date.day() - 1);
    const std::int64_t equation = row[0];

    const std::int64_t b = floorDiv(std::int64_t(m_latitudeCosine) * row[1] + 32768, One);
    const std::int64_t t = floorDiv(std::int64_t(m_latitudeTangent) * row[2] + 32768, One);
    // At a pole (or close enough that the product rounds to 0) the sun circles
    // at one altitude all day: no event rises or sets.
    if (b == 0)
        return result;
    const std::int64_t noon = -(4 * std::int64_t(m_longitude) + equation);

    const auto pair = [&](std::int64_t altitude, std::int32_t& dawn, std::int32_t& dusk) {
        // 32-bit division truncating toward zero, as the fixed-point form has it.
        const std::int64_t x = static_cast<std::int32_t>(altitude / b) - t;
        if (x < -One || x > One)
            return;
        const std::int64_t h = fixedArccos(static_cast<std::int32_t>(x));
        dawn = static_cast<std::int32_t>(floorDiv(noon + NoonAndHalfMinute - 4 * h, One) * 60);
        dusk = static_cast<std::int32_t>(floorDiv(noon + 4 * h + NoonAndHalfMinute, One) * 60);
    };
    pair(SunriseAltitude, result.sunrise, result.sunset);
    pair(CivilAltitude, result.civilDawn, result.civilDusk);
    pair(NauticalAltitude, result.nauticalDawn, result.nauticalDusk);
    return result;
}

AstronomicalEventCalculator::Side AstronomicalEventCalculator::sideAllDay(const QDate& date, Depth depth) const
{
    const QDate rowDate = date.addDays(1);
    if (!rowDate.isValid() || m_latitudeCosine == None || m_latitudeTangent == None)
        return Side::Crosses;
    const std::int32_t* row = solarRow(rowDate.month() - 1, rowDate.day() - 1);
    const std::int64_t b = floorDiv(std::int64_t(m_latitudeCosine) * row[1] + 32768, One);
    const std::int64_t t = floorDiv(std::int64_t(m_latitudeTangent) * row[2] + 32768, One);
    // At a pole the sun circles at its declination: up in the pole's summer,
    // when the declination has the latitude's sign (the tangent's sign
    // there is a rounding's).
    if (b == 0) {
        if (m_latitudeSign == 0)
            return Side::Crosses;
        return (m_latitudeSign > 0) == (row[2] > 0) ? Side::Above : Side::Below;
    }
    const std::int64_t altitude = depth == Depth::Horizon ? SunriseAltitude
                                  : depth == Depth::Civil ? CivilAltitude
                                                          : NauticalAltitude;
    // The cosine of the hour angle at which the sun is at the altitude, as
    // the events take it: beyond -1 the sun never gets down to it, beyond 1
    // never up.
    const std::int64_t x = static_cast<std::int32_t>(altitude / b) - t;
    if (x < -One)
        return Side::Above;
    if (x > One)
        return Side::Below;
    return Side::Crosses;
}

std::int32_t AstronomicalEventCalculator::fixedArccos(std::int32_t x)
{
    const std::int64_t y = 511 * std::int64_t(std::clamp<std::int32_t>(x, -65536, 65536));
    const std::int64_t i = (y + 511 * One) / One;
    const std::int64_t f = y & 0xFFFF;
    const std::int64_t low = Scheduling::fixedArccosTable[i];
    const std::int64_t high = Scheduling::fixedArccosTable[i + 1];
    return static_cast<std::int32_t>(low + floorDiv(f * (high - low) + 32768, One));
}

std::int32_t AstronomicalEventCalculator::equationOfTime(int month, int day)
{
    const std::int32_t* row = solarRow(month, day);
    return row ? row[0] : 0;
}

std::int32_t AstronomicalEventCalculator::declinationCosine(int month, int day)
{
    const std::int32_t* row = solarRow(month, day);
    return row ? row[1] : 0;
}

std::int32_t AstronomicalEventCalculator::declinationTangent(int month, int day)
{
    const std::int32_t* row = solarRow(month, day);
    return row ? row[2] : 0;
}
