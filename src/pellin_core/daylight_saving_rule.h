#pragma once

#include <cstdint>

class QDate;
class QString;

// One daylight-saving change of a time zone: the first given weekday on or
// after a day of a month (or the last such weekday of the month) at a time of day.
struct DaylightSavingRule
{
    enum TimeReference : std::uint8_t {
        WallClock = 0,
        LocalStandardTime = 1,
        Utc = 2,
    };

    std::uint8_t month = 0;   // 1-12; 0 means there is no rule
    std::uint8_t weekday = 0; // 1 Monday ... 7 Sunday; 0 is read as Sunday
    std::uint8_t day = 0;     // day of month; 0 means the last such weekday of the month
    std::uint8_t timeReference = 0;
    std::uint16_t minutes = 0; // time of the change, minutes after midnight

    // For example "Last Sunday of March at 01:00 UTC"; empty when there is no rule.
    QString toString() const;

    // The date the rule names in a year: the first such weekday on or after the
    // day, or the last one of the month for day 0. Invalid without a month or
    // for a day the month does not have.
    QDate dateInYear(int year) const;
    // The weekday as Qt numbers it, 1 Monday to 7 Sunday; 0 for an unknown one.
    int qtWeekday() const;

    bool operator==(const DaylightSavingRule& other) const = default;
};
