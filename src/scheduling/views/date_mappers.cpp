/*
 * Computes which days the day, week and month ranges hold and how a new date moves them. The
 * setters return false when nothing changed, so a caller can skip its rebuild. Week and month
 * starts depend on the default locale when they are computed; a later locale change does not shift
 * a range already held.
 */
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace Scheduling {

namespace {

// 1 Monday to 7 Sunday, from the default locale at the moment of the call.
int localeFirstDayOfWeek()
{
    return static_cast<int>(QLocale().firstDayOfWeek());
}

} // namespace

QDate DateMapper::nextDate(const QDate& d) const
{
    // Julian day numbers order an invalid date before every valid one.
    const QDate last = lastDate();
    // A range with no dates has an invalid last date, which no date precedes, so the walk ends at
    // once.
    if (d.toJulianDay() >= last.toJulianDay())
        return QDate();
    const QDate first = firstDate();
    if (d.toJulianDay() < first.toJulianDay())
        return first;
    return d.addDays(1);
}

std::optional<int> DateMapper::indexOf(const QDate& d) const
{
    if (!d.isValid())
        return std::nullopt;
    return static_cast<int>(firstDate().daysTo(d));
}

bool containsDateTime(const DateMapper& mapper, const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    if (mapper.contains(date))
        return true;
    return dateTime.time() == QTime(0, 0) && mapper.contains(date.addDays(-1));
}

bool DayDateMapper::setDate(const QDate& d)
{
    if (d == m_date)
        return false;
    m_date = d;
    return true;
}

bool FullWeekDateMapper::contains(const QDate& d) const
{
    // A date before the week start gives a negative difference, which becomes a huge unsigned
    // number, so one comparison checks both ends.
    return static_cast<unsigned long long>(m_weekStart.daysTo(d)) < 7;
}

bool FullWeekDateMapper::setDate(const QDate& d)
{
    QDate start;
    if (d.isValid()) {
        const int fdw = localeFirstDayOfWeek();
        const int dow = d.dayOfWeek();
        // Steps back to the locale's first day. For a Wednesday (3) that is 1 - 3 = -2 with Monday
        // first, and 7 - 3 - 7 = -3 with Sunday first.
        start = d.addDays(dow >= fdw ? fdw - dow : fdw - dow - 7);
    }
    if (start == m_weekStart)
        return false;
    m_weekStart = start;
    return true;
}

int WeekAlignedMonthDateMapper::dayCount() const
{
    return static_cast<int>(static_cast<std::int32_t>(m_last.toJulianDay())
                            - static_cast<std::int32_t>(m_first.toJulianDay()))
        + 1;
}

bool WeekAlignedMonthDateMapper::contains(const QDate& d) const
{
    return d.isValid() && m_first.isValid() && m_first <= d && d <= m_last;
}

bool WeekAlignedMonthDateMapper::setDate(const QDate& d)
{
    // A day of a neighbouring month that is already on the page does not turn it; setMainDate does
    // turn it for such a day.
    if (!d.isValid() || contains(d))
        return false;
    computePage(d);
    return true;
}

bool WeekAlignedMonthDateMapper::isMainDate(const QDate& d) const
{
    return d.isValid() && d.month() == m_month && d.year() == m_year;
}

bool WeekAlignedMonthDateMapper::setMainDate(const QDate& d)
{
    if (!d.isValid() || isMainDate(d))
        return false;
    computePage(d);
    return true;
}

void WeekAlignedMonthDateMapper::setRowMode(RowMode mode)
{
    if (mode == m_rowMode)
        return;
    m_rowMode = mode;
    computePage(QDate(m_year, m_month, 1));
}

void WeekAlignedMonthDateMapper::computePage(const QDate& d)
{
    if (!d.isValid()) {
        m_first = QDate();
        m_last = QDate();
        return;
    }
    m_month = d.month();
    m_year = d.year();
    const QDate monthStart(m_year, m_month, 1);
    // Days of the previous month before the 1st; adding 7 keeps the remainder from going negative.
    // A month starting on Wednesday with Sunday first has (3 - 7 + 7) % 7 = 3.
    const int lead = (monthStart.dayOfWeek() - localeFirstDayOfWeek() + 7) % 7;
    m_first = monthStart.addDays(-lead);
    if (m_rowMode == SixWeeks) {
        // Both ends are shown, so 42 days end 41 after the first.
        m_last = m_first.addDays(41);
        return;
    }
    const int days = monthStart.daysInMonth();
    const QDate monthEnd = monthStart.addDays(days - 1);
    // Fills the last week: 3 leading days and 30 of the month leave 33 % 7 = 5, so 2 days of the
    // next month follow.
    const int rest = (lead + days) % 7;
    m_last = rest != 0 ? monthEnd.addDays(7 - rest) : monthEnd;
}

} // namespace Scheduling
