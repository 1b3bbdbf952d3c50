/*
 * Converts between the program's own day, week and month values and those of Qt, and does the
 * arithmetic on them. Days and months count from 0, with Sunday as day 0, while Qt counts months
 * from 1 and has Sunday as 7. Steps go through floorMod(), so they wrap in both directions. Values
 * out of range yield an empty text, None, an invalid date or the unchanged input, depending on the
 * function.
 */
#include "pellin_core/calendar.h"

#include "pellin_core/calendar_names.h"

#include <QObject>
#include <QDate>
#include <QStringList>

#include <ctime>

namespace Pellin {

namespace {

QString nameAt(const QStringList& names, unsigned index)
{
    // A negative enum value turns into a huge unsigned index and so gets the empty string too.
    return index < unsigned(names.size()) ? names.at(int(index)) : QString();
}

// Floor division and modulo, so that negative steps wrap the way a calendar does.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    // C++ division rounds towards zero, so an inexact negative quotient is one too high: -2 / 12
    // gives 0 and becomes -1, which leaves floorMod(-2, 12) at 10.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

long long floorMod(long long a, long long b)
{
    return a - floorDiv(a, b) * b;
}

} // namespace

bool MonthAndYear::isValid() const
{
    // Year 0 is rejected, as QDate has no such year.
    return static_cast<unsigned>(month) <= 11 && year != 0;
}

QString dayString(Day day)
{
    // Needed because getDayOfWeek() answers Sunday for values it does not know, which would give
    // None a name.
    if (static_cast<unsigned>(day) > 6)
        return QString();
    return dayName(static_cast<int>(getDayOfWeek(day)), QLocale::LongFormat);
}

QString dayStringShort(Day day)
{
    if (static_cast<unsigned>(day) > 6)
        return QString();
    return dayName(static_cast<int>(getDayOfWeek(day)), QLocale::ShortFormat);
}

QString weekString(Week week)
{
    // The order follows the numeric values of Week, as the value is used directly as the index.
    static const QStringList names{QObject::tr("First"), QObject::tr("Second"), QObject::tr("Third"),
                                   QObject::tr("Fourth"), QObject::tr("Fifth"), QObject::tr("Last"),
                                   QObject::tr("Every")};
    return nameAt(names, static_cast<unsigned>(week));
}

QString monthString(Month month)
{
    return standaloneMonthName(toQDateMonth(month));
}

QString recurTypeString(RecurType type)
{
    static const QStringList names{QObject::tr("None"), QObject::tr("Daily"), QObject::tr("Weekly"),
                                   QObject::tr("Monthly on date"), QObject::tr("Monthly on day of week"),
                                   QObject::tr("Yearly"), QObject::tr("Custom"), QObject::tr("Hourly")};
    return nameAt(names, static_cast<unsigned>(type));
}

Day getDay(Qt::DayOfWeek day)
{
    const int value = static_cast<int>(day);
    if (value == Qt::Sunday)
        return Day::Sunday;
    // Monday to Saturday have the same numbers on both sides; only Sunday differs.
    if (value >= 1 && value <= 6)
        return static_cast<Day>(value);
    return Day::None;
}

Day getDay(const QDate& date)
{
    if (!date.isValid())
        return Day::None;
    return getDay(static_cast<Qt::DayOfWeek>(date.dayOfWeek()));
}

Qt::DayOfWeek getDayOfWeek(Day day)
{
    const unsigned value = static_cast<unsigned>(day);
    if (value >= 1 && value <= 6)
        return static_cast<Qt::DayOfWeek>(value);
    return Qt::Sunday;
}

Day addDays(Day day, int n)
{
    const unsigned value = static_cast<unsigned>(day);
    if (value > 6)
        return Day::None;
    // Monday (1) minus 3 days is -2, which wraps to 5, Friday. Widening to long long keeps the sum
    // from overflowing.
    return static_cast<Day>(floorMod(static_cast<long long>(value) + n, 7));
}

QDate firstDayOfWeekAfterDate(Day day, const QDate& date)
{
    const unsigned wanted = static_cast<unsigned>(day);
    const Day current = getDay(date);
    if (wanted > 6 || current == Day::None)
        return date;
    // The result is 0 to 6, so a date already on the wanted day is returned itself. From a Friday
    // (5) to Monday (1), -4 wraps to 3 days ahead.
    const int ahead = static_cast<int>(floorMod(static_cast<long long>(wanted) - static_cast<unsigned>(current), 7));
    return date.addDays(ahead);
}

QDate firstDayOfWeekAfterDate(Qt::DayOfWeek day, const QDate& date)
{
    return firstDayOfWeekAfterDate(getDay(day), date);
}

Week toMonthWeek(const QDate& date, bool exact)
{
    if (!date.isValid())
        return Week::First;
    const int day = date.day();
    // Without `exact`, the final seven days count as the last week: the 24th of a 30-day month is
    // Last, but with `exact` it is Fourth, since 23 / 7 is 3.
    if (!exact && day > date.daysInMonth() - 7)
        return Week::Last;
    return static_cast<Week>((day - 1) / 7);
}

int numberOfDaysInMonth(Month month, bool longFebruary)
{
    switch (month) {
    case Month::April:
    case Month::June:
    case Month::September:
    case Month::November:
        return 30;
    case Month::February:
        return longFebruary ? 29 : 28;
    default:
        // The remaining months have 31 days. The -1 for anything else makes isDayInMonthValid()
        // refuse every day.
        return static_cast<unsigned>(month) <= 11 ? 31 : -1;
    }
}

bool isDayInMonthValid(int day, Month month, bool longFebruary)
{
    return day > 0 && day <= numberOfDaysInMonth(month, longFebruary);
}

Month toMonth(const QDate& date)
{
    if (!date.isValid())
        return Month::None;
    return static_cast<Month>(date.month() - 1);
}

int toQDateMonth(Month month)
{
    // QDate numbers months from 1, which leaves 0 free to mean no month.
    return isSpecificMonth(month) ? static_cast<int>(month) + 1 : 0;
}

bool isSpecificMonth(Month month)
{
    return static_cast<unsigned>(month) < 12;
}

QDate toDate(Month month, int year)
{
    if (!isSpecificMonth(month))
        return QDate();
    return QDate(year, toQDateMonth(month), 1);
}

QDate toDate(const MonthAndYear& monthAndYear)
{
    return toDate(monthAndYear.month, monthAndYear.year);
}

Month addMonths(Month month, int n)
{
    if (!isSpecificMonth(month))
        return month;
    return static_cast<Month>(floorMod(static_cast<long long>(month) + n, 12));
}

MonthAndYear addMonths(const MonthAndYear& monthAndYear, int n)
{
    if (!isSpecificMonth(monthAndYear.month))
        return monthAndYear;
    const long long total = static_cast<long long>(monthAndYear.month) + n;
    MonthAndYear result;
    // Three months back from February 2024 (month 1) gives a total of -2: month 10 is November,
    // and floorDiv() takes one year off, giving 2023.
    result.month = static_cast<Month>(floorMod(total, 12));
    result.year = static_cast<std::int32_t>(monthAndYear.year + floorDiv(total, 12));
    return result;
}

long getLocalOffsetTime(long secondsSinceEpoch)
{
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    // Seconds east of UTC at that moment, daylight saving included: 7200 for a zone one hour ahead
    // during its summer time. A failed conversion returns 0, the same as UTC.
    return local.tm_gmtoff;
}

} // namespace Pellin
