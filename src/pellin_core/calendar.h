#pragma once

// The calendar vocabulary shared by the schedule editor, the calendar views, the
// engine's schedule and the script interface: days, weeks of a month, months,
// month-and-year pairs and recurrence kinds, with their display names and the
// small amount of arithmetic the callers need. Every enumeration is one byte;
// the value after the last real one means "none".

#include <QtCore/qnamespace.h>

#include <cstdint>

class QDate;
class QString;

namespace Pellin {

enum class Day : std::uint8_t {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
    None = 7,
};

enum class Week : std::uint8_t {
    First = 0,
    Second = 1,
    Third = 2,
    Fourth = 3,
    Fifth = 4,
    Last = 5,
    Every = 6,
};

enum class Month : std::uint8_t {
    January = 0,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
    None = 12,
};

enum class RecurType : std::uint8_t {
    None = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyOnDate = 3,
    MonthlyOnDayOfWeek = 4,
    Yearly = 5,
    Custom = 6,
    Hourly = 7,
};

struct MonthAndYear
{
    Month month = Month::None;
    std::int32_t year = 0;

    bool isValid() const;
    bool operator==(const MonthAndYear& other) const = default;
};

// Translated display names; a value out of range gives an empty string.
QString dayString(Day day);
QString dayStringShort(Day day);
QString weekString(Week week);
QString monthString(Month month);
QString recurTypeString(RecurType type);

// Qt numbers Monday 1 to Sunday 7; our days run Sunday 0 to Saturday 6.
Day getDay(Qt::DayOfWeek day);
Day getDay(const QDate& date);
Qt::DayOfWeek getDayOfWeek(Day day);
Day addDays(Day day, int n);

// The first date on or after `date` that falls on `day`; `date` itself for no day.
QDate firstDayOfWeekAfterDate(Day day, const QDate& date);
QDate firstDayOfWeekAfterDate(Qt::DayOfWeek day, const QDate& date);

// Which week of its month the date lies in. Unless `exact`, the last seven days
// of a month are the "last" week.
Week toMonthWeek(const QDate& date, bool exact);

int numberOfDaysInMonth(Month month, bool longFebruary);
bool isDayInMonthValid(int day, Month month, bool longFebruary);

Month toMonth(const QDate& date);
int toQDateMonth(Month month);
bool isSpecificMonth(Month month);
QDate toDate(Month month, int year);
QDate toDate(const MonthAndYear& monthAndYear);
Month addMonths(Month month, int n);
MonthAndYear addMonths(const MonthAndYear& monthAndYear, int n);

// The local time zone's offset from UTC, in seconds, at the given instant.
long getLocalOffsetTime(long secondsSinceEpoch);

} // namespace Pellin
