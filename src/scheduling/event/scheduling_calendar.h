#pragma once

// Calendar arithmetic on the flag sets of recurrence rules: conversions between
// day flags and weekday numbers, the week-of-month flags of a date, the n-th
// weekday of a month and the small date tests the recurrence rules build on.
// Functions meant for one flag read the highest set bit of a wider value;
// the arithmetic that combines sets reads the lowest.

#include "scheduling/event/scheduling_enums.h"

#include <cstdint>
#include <optional>
#include <vector>

class QDate;

namespace Scheduling {

// The index of the highest set bit (the integer part of the base-2 logarithm);
// -1 for 0.
int flagIndex(unsigned value);

// 1 (Monday) to 7 (Sunday); 0 for none.
int dayFlagToDayNumber(DayFlags flags);
// The weekday of the core date-time record, Sunday 0 to Saturday 6; 7 for none.
std::uint8_t dayFlagToWeekday(DayFlags flags);
// 0 Sunday, 1-6 Monday to Saturday; 7 gives all seven days, above 7 none.
DayFlags weekdayToDayFlags(std::uint8_t weekday);
// The weekdays (Sunday 0) of the set bits, Monday first and Sunday last.
std::vector<std::uint8_t> dayFlagsToWeekdays(DayFlags flags);
// Month number 1-12 of the flag; 0 for none.
int monthFlagToMonth(MonthFlags flags);

// The flag of a date's weekday or month; empty for an invalid date.
DayFlags dayFlagOf(const QDate& date);
MonthFlags monthFlagOf(const QDate& date);
// First to Fourth by (day - 1) / 7 (Last for days 29-31), plus Last when the
// date lies in the last seven days of its month; empty for an invalid date.
WeekFlags weekFlagsOf(const QDate& date);

// Days forward, 1-7, from the weekday of one set to the weekday of another
// (lowest bits; the same weekday is 7 days on); none when either set is empty.
std::optional<int> daysBetweenDayFlags(DayFlags from, DayFlags to);

// The day of the month of a week flag and a day flag (lowest bits) in a month
// given as index 0-11 and year: the week's such weekday, the last one for
// Last; none when either flag is empty or the month is not 0-11.
std::optional<int> dayOfMonthFor(WeekFlags week, DayFlags day, int monthIndex, int year);

// The days of one month that a monthly-by-day pair names, ascending: every
// week flag with every day flag, a Last day equal to a Fourth one counted once.
std::vector<int> monthlyByDayCandidates(DayFlags days, WeekFlags weeks, int monthIndex, int year);

// The date's weekday is in the set and it lies in one of the flagged weeks.
bool matchesMonthlyByDay(const QDate& date, DayFlags days, WeekFlags weeks);

// The days from `other` to `date` are a multiple of n (signed remainder);
// false for n 0 or an invalid date.
bool isWholeIntervalApart(const QDate& date, const QDate& other, int n);
bool isDayFlagged(const QDate& date, DayFlags flags);
bool isDayOfMonth(const QDate& date, int day);
bool isSameMonthAndDay(const QDate& date, const QDate& other);

// The recurrence codes of older files: Daily 0, Weekly 1, Monthly by day 2,
// Monthly by date 3, Yearly 4, everything else 5; reading, 0-4 give those
// types and any other code Once.
std::uint8_t toLegacyRecurrenceCode(RecurrenceType type);
RecurrenceType fromLegacyRecurrenceCode(std::uint8_t code);

} // namespace Scheduling
