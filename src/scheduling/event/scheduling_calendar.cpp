/*
 * Translates between dates, flag sets, weekday numbers and older recurrence codes, and works out
 * which days of a month a set of weekdays and weeks selects. Day flags run from Monday in bit 0 to
 * Sunday in bit 6, in step with QDate's 1 to 7. The functions keep no state, and unusable input
 * gives an empty set, an empty optional or false. The recurrence rules use weekFlagsOf to test a
 * date and monthlyByDayCandidates to list dates, so the two must agree on what each week flag
 * means.
 */
#include "scheduling/event/scheduling_calendar.h"

#include "pellin_core/calendar.h"

#include <QDate>

#include <algorithm>
#include <bit>

namespace Scheduling {

namespace {

int lowestIndex(unsigned value)
{
    return value == 0 ? -1 : std::countr_zero(value);
}

} // namespace

// Index of the highest set bit, whereas lowestIndex takes the lowest: 0x05 gives 2 here and 0
// there.
int flagIndex(unsigned value)
{
    return value == 0 ? -1 : std::bit_width(value) - 1;
}

int dayFlagToDayNumber(DayFlags flags)
{
    // The -1 for an empty set turns into 0, so 0 means no day and 1 to 7 mean Monday to Sunday.
    return flagIndex(flags.toInt()) + 1;
}

std::uint8_t dayFlagToWeekday(DayFlags flags)
{
    const int number = dayFlagToDayNumber(flags);
    // Sunday's 7 wraps to 0, which leaves 7 free to report an empty set.
    return number == 0 ? 7 : static_cast<std::uint8_t>(number % 7);
}

DayFlags weekdayToDayFlags(std::uint8_t weekday)
{
    if (weekday == 0)
        return DayFlag::Sunday;
    if (weekday < 7)
        return DayFlags(static_cast<unsigned char>(1u << (weekday - 1)));
    // As input, 7 selects all seven days; larger numbers select none.
    if (weekday == 7)
        return DayFlags(static_cast<unsigned char>(0x7F));
    return {};
}

std::vector<std::uint8_t> dayFlagsToWeekdays(DayFlags flags)
{
    std::vector<std::uint8_t> weekdays;
    // Goes from Monday to Sunday, so Sunday's 0 comes last in the list.
    for (int bit = 0; bit < 7; ++bit) {
        if (flags.toInt() & (1u << bit))
            weekdays.push_back(static_cast<std::uint8_t>((bit + 1) % 7));
    }
    return weekdays;
}

int monthFlagToMonth(MonthFlags flags)
{
    return flagIndex(flags.toInt()) + 1;
}

DayFlags dayFlagOf(const QDate& date)
{
    if (!date.isValid())
        return {};
    return DayFlags(static_cast<unsigned char>(1u << (date.dayOfWeek() - 1)));
}

MonthFlags monthFlagOf(const QDate& date)
{
    if (!date.isValid())
        return {};
    return MonthFlags(static_cast<std::uint16_t>(1u << (date.month() - 1)));
}

WeekFlags weekFlagsOf(const QDate& date)
{
    if (!date.isValid())
        return {};
    const int week = std::min((date.day() - 1) / 7, 4);
    unsigned bits = 1u << week;
    // A date can carry two week flags: the 25th of a 30-day month is in the fourth week and, being
    // after the 23rd, also in the last.
    if (date.day() > date.daysInMonth() - 7)
        bits |= unsigned(WeekFlag::Last);
    return WeekFlags(static_cast<unsigned char>(bits));
}

std::optional<int> daysBetweenDayFlags(DayFlags from, DayFlags to)
{
    if (from.isEmpty() || to.isEmpty())
        return std::nullopt;
    // Adding 7 keeps the remainder from going negative: Friday (4) to Monday (0) is (0 - 4 + 7) %
    // 7 = 3. The same day counts as a full week.
    const int days = (lowestIndex(to.toInt()) - lowestIndex(from.toInt()) + 7) % 7;
    return days == 0 ? 7 : days;
}

std::optional<int> dayOfMonthFor(WeekFlags week, DayFlags day, int monthIndex, int year)
{
    if (week.isEmpty() || day.isEmpty() || monthIndex < 0 || monthIndex > 11)
        return std::nullopt;
    const QDate first = Pellin::toDate(static_cast<Pellin::Month>(monthIndex), year);
    if (!first.isValid())
        return std::nullopt;
    const int isoDay = lowestIndex(day.toInt()) + 1;
    // If the month starts on a Wednesday (3), its first Monday (1) is 1 + (1 - 3 + 7) % 7 = 6.
    const int firstSuch = 1 + (isoDay - first.dayOfWeek() + 7) % 7;
    int result = firstSuch + 7 * lowestIndex(week.toInt());
    // Week index 4 may overshoot the month: Monday the 6th plus 28 is 34, which steps back to the
    // 27th.
    while (result > first.daysInMonth())
        result -= 7;
    return result;
}

std::vector<int> monthlyByDayCandidates(DayFlags days, WeekFlags weeks, int monthIndex, int year)
{
    std::vector<int> result;
    const bool fourthAndLast = weeks.testFlag(WeekFlag::Fourth) && weeks.testFlag(WeekFlag::Last);
    for (int w = 0; w < 5; ++w) {
        const auto week = static_cast<WeekFlag>(1u << w);
        if (!weeks.testFlag(week))
            continue;
        for (int d = 0; d < 7; ++d) {
            const auto day = static_cast<DayFlag>(1u << d);
            if (!days.testFlag(day))
                continue;
            const std::optional<int> dayOfMonth = dayOfMonthFor(week, day, monthIndex, year);
            if (!dayOfMonth)
                continue;
            // When the weekday occurs just four times, its fourth and last are the same date. It
            // is listed once, because stepping counts entries as occurrences.
            if (fourthAndLast && week == WeekFlag::Last
                && std::find(result.begin(), result.end(), *dayOfMonth) != result.end())
                continue;
            result.push_back(*dayOfMonth);
        }
    }
    // The loops run week by week, so a first Monday on the 6th is added before a first Wednesday
    // on the 1st; stepping picks by position and needs date order.
    std::sort(result.begin(), result.end());
    return result;
}

bool matchesMonthlyByDay(const QDate& date, DayFlags days, WeekFlags weeks)
{
    return isDayFlagged(date, days) && weeks.testAnyFlags(weekFlagsOf(date) & weeks);
}

bool isWholeIntervalApart(const QDate& date, const QDate& other, int n)
{
    if (n == 0 || !date.isValid() || !other.isValid())
        return false;
    // The sign does not matter: 14 days before or after both leave 0 for n = 7.
    return other.daysTo(date) % n == 0;
}

bool isDayFlagged(const QDate& date, DayFlags flags)
{
    return date.isValid() && flags.testAnyFlags(dayFlagOf(date));
}

bool isDayOfMonth(const QDate& date, int day)
{
    return date.isValid() && date.day() == day;
}

bool isSameMonthAndDay(const QDate& date, const QDate& other)
{
    return date.isValid() && other.isValid() && date.month() == other.month() && date.day() == other.day();
}

std::uint8_t toLegacyRecurrenceCode(RecurrenceType type)
{
    switch (type) {
    case RecurrenceType::Daily:
        return 0;
    case RecurrenceType::Weekly:
        return 1;
    case RecurrenceType::MonthlyByDay:
        return 2;
    case RecurrenceType::MonthlyByDate:
        return 3;
    case RecurrenceType::Yearly:
        return 4;
    // Types without an older code of their own share 5, which reads back as Once.
    default:
        return 5;
    }
}

RecurrenceType fromLegacyRecurrenceCode(std::uint8_t code)
{
    // Relies on Daily to Yearly having the consecutive values 1 to 5, in the order of the codes
    // above.
    return code <= 4 ? static_cast<RecurrenceType>(code + 1) : RecurrenceType::Once;
}

} // namespace Scheduling
