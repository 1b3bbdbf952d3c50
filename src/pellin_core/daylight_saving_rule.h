#pragma once

#include <cstdint>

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
    std::uint8_t weekday = 0; // 0 Sunday ... 6 Saturday
    std::uint8_t day = 0;     // day of month; 0 means the last such weekday of the month
    std::uint8_t timeReference = 0;
    std::uint16_t minutes = 0; // time of the change, minutes after midnight

    // For example "Last Sunday of March at 01:00 UTC"; empty when there is no rule.
    QString toString() const;

    bool operator==(const DaylightSavingRule& other) const = default;
};
