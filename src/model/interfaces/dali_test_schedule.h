#pragma once

// When the self tests of DALI emergency luminaires fall due: a compact
// calendar recurrence per test kind, kept per DALI interface, once for the
// project and in the monitoring record of a bus.

#include "archive/record_code.h"

#include <cstdint>

class DateTime;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// A daily, weekly, monthly or yearly recurrence at a time of day. The default
// is the first day of every month at 00:00.
class DaliTestSchedule
{
public:
    ARCHIVE_RECORD_CODE(DaliTestSchedule, 188)

    enum Kind : std::uint8_t {
        Daily = 0,
        Weekly = 1,
        Monthly = 2,
        Yearly = 3,
    };

    // Modes of the monthly and yearly payloads.
    enum Mode : std::uint8_t {
        ByWeekday = 0, // monthly: (nth, weekday); yearly: day of month
        ByDays = 1,    // monthly: day mask; yearly: (nth, weekday)
    };

    // Every `interval` weeks on the days of `weekdayMask` (bit 0 Monday .. bit 6 Sunday).
    struct WeeklyPayload
    {
        std::uint8_t interval = 1;
        std::uint8_t weekdayMask = 0;
    };

    // Every `interval` months. Mode 1: the days of `dayMask` (bit d-1 is day d).
    // Mode 0: the day (`nth`, `weekday`): weekday 0 is any day, 1 Monday .. 7
    // Sunday; nth 0 every such day, 1..5 the first to fifth, 6 the last.
    struct MonthlyPayload
    {
        std::uint8_t interval = 1;
        std::uint8_t mode = ByWeekday;
        std::uint32_t dayMask = 0;
        std::uint8_t nth = 0;
        std::uint8_t weekday = 0;
    };

    // Every `interval` years in the months of `monthMask` (bit m-1 is month m).
    // Mode 0: the day `dayOfMonth`; mode 1: the day (`nth`, `weekday`).
    struct YearlyPayload
    {
        std::uint8_t interval = 1;
        std::uint16_t monthMask = 0;
        std::uint8_t mode = ByWeekday;
        std::uint8_t nth = 0;
        std::uint8_t weekday = 0;
        std::uint8_t dayOfMonth = 0;
    };

    DaliTestSchedule();

    std::uint8_t getHour() const { return m_hour; }
    std::uint8_t getMinute() const { return m_minute; }
    void setDueTime(std::uint8_t hour, std::uint8_t minute);
    std::uint8_t getKind() const { return m_kind; }

    std::uint16_t getIntervalDays() const { return m_intervalDays; }
    const WeeklyPayload& getWeekly() const { return m_weekly; }
    const MonthlyPayload& getMonthly() const { return m_monthly; }
    const YearlyPayload& getYearly() const { return m_yearly; }

    // Each makes the schedule of that kind; the due time stays.
    void setDaily(std::uint16_t days);
    void setWeekly(const WeeklyPayload& payload);
    void setMonthly(const MonthlyPayload& payload);
    void setYearly(const YearlyPayload& payload);

    // Payloads of interval 1.
    static WeeklyPayload weeklyPayload(std::uint8_t mask);
    static MonthlyPayload monthlyByWeekdayPayload(std::uint8_t nth, std::uint8_t weekday);
    static MonthlyPayload monthlyByDaysPayload(std::uint32_t dayBits);
    static YearlyPayload yearlyByDayPayload(std::uint8_t day, std::uint16_t monthBits);
    static YearlyPayload yearlyByWeekdayPayload(std::uint8_t nth, std::uint8_t weekday, std::uint16_t monthBits);

    // Compares the due time, the kind and the payload fields the kind and mode
    // name; an unknown kind or mode never compares equal.
    bool operator==(const DaliTestSchedule& other) const;
    bool operator!=(const DaliTestSchedule& other) const { return !(*this == other); }

    // The next date on which the test falls due, from `now` (date and time)
    // and the `reference` date that anchors the interval. Today counts while
    // its due time has not passed (daily: while now is not later than the due
    // time; the other kinds: while now is earlier). Writes the day, month and
    // year bytes of `out` and returns true; returns false, leaving `out` as it
    // was, when the schedule never falls due again within the years the record
    // can hold (an interval of 0, an unknown kind or mode, a day that never
    // occurs). A day, month or year byte of `now` or `reference` outside the
    // calendar throws std::out_of_range.
    bool nextDueDate(const DateTime& now, const DateTime& reference, DateTime& out) const;

    // uint8 hour, uint8 minute, uint8 kind, then the payload of the kind and
    // mode. A load leaves the payload fields the stored kind does not name as
    // they were.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

private:
    std::uint8_t m_hour = 0;
    std::uint8_t m_minute = 0;
    std::uint8_t m_kind = Monthly;
    std::uint16_t m_intervalDays = 0;
    WeeklyPayload m_weekly;
    MonthlyPayload m_monthly;
    YearlyPayload m_yearly;
};
