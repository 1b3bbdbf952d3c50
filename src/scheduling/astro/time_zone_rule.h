#pragma once

// The project's own time zone: a standard offset from UTC and the yearly
// daylight-saving transitions, taken from the project location. It turns UTC
// instants into the project's wall time without asking the computer's zone.

#include "pellin_core/daylight_saving_rule.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

class LocationData;

// The start and the end of daylight saving.
struct DstRules
{
    DaylightSavingRule start;
    DaylightSavingRule end;

    bool operator==(const DstRules&) const = default;
};

class TimeZoneRule
{
public:
    TimeZoneRule(std::int32_t offsetMinutes, const DaylightSavingRule& start, const DaylightSavingRule& end);

    // None while the latitude or the longitude is unset (hemisphere byte 255).
    static std::optional<TimeZoneRule> fromLocation(const LocationData& location);

    std::int32_t getOffsetMinutes() const { return m_offsetMinutes; }
    const DstRules& getRules() const { return m_rules; }

    // Both rules name a month.
    bool hasDaylightSaving() const;

    // The transitions of a year as date-times in the UTC time spec whose clock
    // reads local standard time; invalid when a rule names no date that year.
    // A wall-clock end time reads daylight time, so it is taken back an hour.
    QDateTime daylightStart(int year) const;
    QDateTime daylightEnd(int year) const;

    // The local wall time of a UTC instant, in the UTC time spec.
    QDateTime toLocal(const QDateTime& utc) const;

    // Wall times (in the UTC time spec) the clock skips when daylight saving
    // starts: after the start's reading, before it plus an hour.
    bool isSkipped(const QDateTime& wall) const;
    // Wall times the clock shows twice when daylight saving ends: from the
    // end's standard reading to an hour later.
    bool isRepeated(const QDateTime& wall) const;
    // A wall time the clock skips moved past the change by the hour skipped,
    // as the clock then reads; any other wall time as it is.
    QDateTime pastSkippedHour(const QDateTime& wall) const;

    bool operator==(const TimeZoneRule&) const = default;

private:
    std::int32_t m_offsetMinutes = 0;
    DstRules m_rules;
};
