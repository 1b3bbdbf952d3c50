#pragma once

// The times of the six daily sun events (sunrise and sunset, civil and
// nautical dawn and dusk) at the project's location, as date-times in the
// project's wall time. The day's events are computed in 16.16 fixed point over
// constant tables, to whole minutes, and kept for the last date asked: the
// first getter of a date computes all six, the others copy.
//
// With the project's own time zone (set from a location whose coordinates are
// both set) the results are in the UTC time spec and read the project's wall
// time; without one they are in the computer's local time.
//
// A calculator is not shared: getters replace its cached events, so each owner
// keeps its own and uses it from one thread at a time.

#include "scheduling/astro/time_zone_rule.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <array>
#include <cstdint>
#include <optional>

class LocationData;
struct GeoCoord;

class AstronomicalEventCalculator : public QObject
{
    Q_OBJECT

public:
    // Marks an unset observer parameter and an event that does not happen.
    static constexpr std::int32_t None = 0x7FFFFFFF;

    // The six events of one date as seconds after 00:00 UTC of a day (whole
    // minutes, possibly outside one day for far longitudes), or None.
    struct SolarTimes
    {
        std::int32_t sunrise = None;
        std::int32_t sunset = None;
        std::int32_t civilDawn = None;
        std::int32_t civilDusk = None;
        std::int32_t nauticalDawn = None;
        std::int32_t nauticalDusk = None;

        bool operator==(const SolarTimes&) const = default;
    };

    // The altitudes the events are worked out for: the horizon (sunrise and
    // sunset), 6 degrees below it (civil) and 12 (nautical).
    enum class Depth { Horizon, Civil, Nautical };
    // Where the sun stays on a date without a depth's events: above it all
    // day and night (the midnight sun, for sunrise and sunset) or below it
    // (the polar night); Crosses when it crosses it, or nothing is set.
    enum class Side { Crosses, Above, Below };

    explicit AstronomicalEventCalculator(QObject* parent = nullptr);

    // The observer from the coordinates, and the time zone from the location
    // (none while either coordinate is unset).
    void setLocation(const LocationData& location);
    // The observer only; the time zone stays.
    void setLatitudeLongitude(const GeoCoord& latitude, const GeoCoord& longitude);
    void setTimeZoneRule(const TimeZoneRule& rule);
    // Leave the cache alone: a getter for the cached date still answers it.
    void clearTimeZoneRule();
    void clearLocation();

    // The event on the argument's date (its time of day is ignored); null when
    // it does not happen that day, the date is invalid or nothing is set.
    QDateTime getSunrise(const QDateTime& dateTime);
    QDateTime getSunset(const QDateTime& dateTime);
    QDateTime getCivilDawn(const QDateTime& dateTime);
    QDateTime getCivilDusk(const QDateTime& dateTime);
    QDateTime getNauticalDawn(const QDateTime& dateTime);
    QDateTime getNauticalDusk(const QDateTime& dateTime);

    // Brings the cache to the argument's date.
    void updateForDate(const QDateTime& dateTime);
    // Computes the argument's date unconditionally. The sun of a date is taken
    // from the table row of the following day and placed on the date's UTC day.
    void recalculate(const QDateTime& dateTime);
    // UTC to the project's wall time (UTC time spec) with a time zone, else to
    // the computer's local time.
    QDateTime toLocalTime(const QDateTime& utc) const;

    // The day computation for a date's own table row; all None for an invalid
    // date, unset observer parameters or a pole.
    SolarTimes solarTimes(const QDate& date) const;
    // The side of the depth the sun keeps through a date whose events the
    // getters give (the table row of the following day, as recalculate
    // takes it).
    Side sideAllDay(const QDate& date, Depth depth) const;

    std::int32_t getLatitudeCosine() const { return m_latitudeCosine; }
    std::int32_t getLatitudeTangent() const { return m_latitudeTangent; }
    std::int32_t getLongitude() const { return m_longitude; }
    const std::optional<TimeZoneRule>& getTimeZoneRule() const { return m_rule; }

    // The arc cosine in 16.16 degrees of a 16.16 value in [-1, 1] (clamped),
    // interpolated linearly between table entries.
    static std::int32_t fixedArccos(std::int32_t x);
    // Raw 16.16 values of the solar table; month 0-11, day 0-30; 0 outside.
    static std::int32_t equationOfTime(int month, int day);
    static std::int32_t declinationCosine(int month, int day);
    static std::int32_t declinationTangent(int month, int day);

private:
    QDateTime event(const QDateTime& dateTime, QDateTime AstronomicalEventCalculator::*member);

    std::int32_t m_latitudeCosine = None;
    std::int32_t m_latitudeTangent = None;
    std::int32_t m_longitude = None;
    // 1 north, -1 south, 0 for no latitude on Earth.
    int m_latitudeSign = 0;

    QDateTime m_sunrise;
    QDateTime m_sunset;
    QDateTime m_nauticalDawn;
    QDateTime m_nauticalDusk;
    QDateTime m_civilDawn;
    QDateTime m_civilDusk;
    QDate m_cachedDate;

    std::optional<TimeZoneRule> m_rule;
};
