/*
 * Holds a recurring test schedule and works out its next due date. A kind selects one of four
 * payloads (daily, weekly, monthly, yearly), and comparing, streaming and nextDueDate look at the
 * payload of the current kind alone. The search lays a grid of days, weeks, months or years from a
 * reference date, moves to the first grid period that is not past, and picks a matching day there.
 * Date arithmetic runs on calendar dates, with dateOf and writeDate converting from and to the
 * record's zero-based bytes.
 */
#include "model/interfaces/dali_test_schedule.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "pellin_core/date_time.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <vector>

namespace {

using boost::gregorian::date;
using boost::gregorian::date_duration;

// The years a date-time record can hold: the year byte is the year - 2000.
constexpr int FirstRecordYear = 2000;
constexpr int LastRecordYear = 2000 + 255;

// Throws the calendar's range error for a byte outside its range.
date dateOf(const DateTime& record)
{
    // Month and day are stored from zero: the bytes 24, 2, 14 for year, month and day mean 15
    // March 2024.
    return date(static_cast<unsigned short>(FirstRecordYear + record.year_),
                static_cast<unsigned short>(record.month_ + 1), static_cast<unsigned short>(record.day_ + 1));
}

bool writeDate(const date& day, DateTime& out)
{
    const int year = day.year();
    // A long interval can lead past 2255, which the year byte cannot hold. The check comes before
    // the writes, so out is unchanged on failure; on success its time fields are left alone.
    if (year < FirstRecordYear || year > LastRecordYear)
        return false;
    out.day_ = static_cast<std::uint8_t>(day.day() - 1);
    out.month_ = static_cast<std::uint8_t>(day.month() - 1);
    out.year_ = static_cast<std::uint8_t>(year - FirstRecordYear);
    return true;
}

// Monday 0 .. Sunday 6.
int weekdayIndex(const date& day)
{
    // The library counts from Sunday 0, so Sunday becomes (0 + 6) % 7 = 6 and Monday (1 + 6) % 7 =
    // 0.
    return (day.day_of_week().as_number() + 6) % 7;
}

int positiveRemainder(long long value, long long divisor)
{
    // The % operator keeps the sign of the value, so -1 % 3 is -1; adding the divisor turns it
    // into 2. This keeps the grid right when today lies before the reference.
    return static_cast<int>(((value % divisor) + divisor) % divisor);
}

int daysInMonth(int year, int month)
{
    return boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                   static_cast<unsigned short>(month));
}

// The days of a month that (nth, weekday) describes, ascending. Weekday 0 is
// any day, 1 Monday .. 7 Sunday; nth 0 every such day, 1..5 the first to
// fifth, 6 the last.
std::vector<int> daysOfNthWeekday(int year, int month, std::uint8_t nth, std::uint8_t weekday)
{
    const int length = daysInMonth(year, month);
    std::vector<int> matching;
    if (weekday > 7 || nth > 6)
        return matching;
    const date first(static_cast<unsigned short>(year), static_cast<unsigned short>(month), 1);
    for (int day = 1; day <= length; ++day) {
        // If the 1st is a Wednesday (index 2), day 6 gives (2 + 6 - 1) % 7 + 1 = 1, a Monday.
        if (weekday == 0 || (weekdayIndex(first) + day - 1) % 7 + 1 == weekday)
            matching.push_back(day);
    }
    if (nth == 0 || matching.empty())
        return matching;
    if (nth == 6)
        return {matching.back()};
    // A month with four Mondays has no fifth one; the empty result makes the caller go on to its
    // next month.
    if (nth <= matching.size())
        return {matching[nth - 1]};
    return {};
}

std::vector<int> daysOfMask(int year, int month, std::uint32_t dayMask)
{
    std::vector<int> matching;
    const int length = daysInMonth(year, month);
    for (int day = 1; day <= length; ++day) {
        // Bit 0 is day 1. Bits beyond the length of the month are never tested, so a mask with
        // just day 31 finds nothing in April.
        if (dayMask & (std::uint32_t(1) << (day - 1)))
            matching.push_back(day);
    }
    return matching;
}

// The first candidate of a month: in today's month the first day that is today
// (when today counts) or later; in any other month the first candidate.
bool firstCandidate(const std::vector<int>& days, int year, int month, const date& today, bool todayCounts,
                    date& found)
{
    // Days are filtered in today's month only, so callers must not pass an earlier month. The list
    // has to be ascending for the first hit to be the earliest.
    const bool thisMonth = year == today.year() && month == today.month();
    for (int day : days) {
        if (thisMonth && (day < today.day() || (day == today.day() && !todayCounts)))
            continue;
        found = date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(day));
        return true;
    }
    return false;
}

} // namespace

DaliTestSchedule::DaliTestSchedule()
{
    // Applies until setMonthly or a load replaces it; setMonthly overwrites the whole payload.
    m_monthly.nth = 1;
}

void DaliTestSchedule::setDueTime(std::uint8_t hour, std::uint8_t minute)
{
    m_hour = hour;
    m_minute = minute;
}

void DaliTestSchedule::setDaily(std::uint16_t days)
{
    // The payloads of the other kinds keep their values but have no effect while this kind is set.
    m_kind = Daily;
    m_intervalDays = days;
}

void DaliTestSchedule::setWeekly(const WeeklyPayload& payload)
{
    m_kind = Weekly;
    m_weekly = payload;
}

void DaliTestSchedule::setMonthly(const MonthlyPayload& payload)
{
    m_kind = Monthly;
    m_monthly = payload;
}

void DaliTestSchedule::setYearly(const YearlyPayload& payload)
{
    m_kind = Yearly;
    m_yearly = payload;
}

DaliTestSchedule::WeeklyPayload DaliTestSchedule::weeklyPayload(std::uint8_t mask)
{
    // Every week, with bit 0 for Monday to bit 6 for Sunday; bit 7 is dropped.
    return WeeklyPayload{1, static_cast<std::uint8_t>(mask & 0x7F)};
}

DaliTestSchedule::MonthlyPayload DaliTestSchedule::monthlyByWeekdayPayload(std::uint8_t nth, std::uint8_t weekday)
{
    MonthlyPayload payload;
    payload.mode = ByWeekday;
    payload.nth = nth;
    payload.weekday = weekday;
    return payload;
}

DaliTestSchedule::MonthlyPayload DaliTestSchedule::monthlyByDaysPayload(std::uint32_t dayBits)
{
    MonthlyPayload payload;
    payload.mode = ByDays;
    payload.dayMask = dayBits;
    return payload;
}

DaliTestSchedule::YearlyPayload DaliTestSchedule::yearlyByDayPayload(std::uint8_t day, std::uint16_t monthBits)
{
    YearlyPayload payload;
    // Keeps the twelve month bits, bit 0 being January.
    payload.monthMask = monthBits & 0x0FFF;
    payload.mode = ByWeekday;
    payload.dayOfMonth = day;
    return payload;
}

DaliTestSchedule::YearlyPayload DaliTestSchedule::yearlyByWeekdayPayload(std::uint8_t nth, std::uint8_t weekday,
                                                                          std::uint16_t monthBits)
{
    YearlyPayload payload;
    payload.monthMask = monthBits & 0x0FFF;
    // In a yearly payload ByDays goes with nth and weekday, and ByWeekday with dayOfMonth, the
    // reverse of the monthly payload. Comparing, streaming and nextDueDate all rely on this
    // pairing.
    payload.mode = ByDays;
    payload.nth = nth;
    payload.weekday = weekday;
    return payload;
}

bool DaliTestSchedule::operator==(const DaliTestSchedule& other) const
{
    // Past this point both sides have the same kind, so its payload decides; differences in unused
    // payloads do not count.
    if (m_kind != other.m_kind || m_hour != other.m_hour || m_minute != other.m_minute)
        return false;
    switch (m_kind) {
    case Daily:
        return m_intervalDays == other.m_intervalDays;
    case Weekly:
        return m_weekly.interval == other.m_weekly.interval && m_weekly.weekdayMask == other.m_weekly.weekdayMask;
    case Monthly: {
        const MonthlyPayload& a = m_monthly;
        const MonthlyPayload& b = other.m_monthly;
        if (a.interval != b.interval || a.mode != b.mode)
            return false;
        if (a.mode == ByDays)
            return a.dayMask == b.dayMask;
        if (a.mode == ByWeekday)
            return a.nth == b.nth && a.weekday == b.weekday;
        return false;
    }
    case Yearly: {
        const YearlyPayload& a = m_yearly;
        const YearlyPayload& b = other.m_yearly;
        if (a.interval != b.interval || a.monthMask != b.monthMask || a.mode != b.mode)
            return false;
        if (a.mode == ByDays)
            return a.nth == b.nth && a.weekday == b.weekday;
        if (a.mode == ByWeekday)
            return a.dayOfMonth == b.dayOfMonth;
        return false;
    }
    default:
        return false;
    }
}

bool DaliTestSchedule::nextDueDate(const DateTime& now, const DateTime& reference, DateTime& out) const
{
    // Both conversions can throw on bytes that form no calendar date, and the exception reaches
    // the caller.
    const date today = dateOf(now);
    const date anchor = dateOf(reference);
    const int nowMinutes = now.hours_ * 60 + now.minutes_;
    const int dueMinutes = m_hour * 60 + m_minute;
    // In the due minute itself a daily test still counts for today, while the other kinds have
    // already moved on: at 10:30 with due time 10:30, daily can return today and weekly cannot.
    const bool todayCounts = m_kind == Daily ? nowMinutes <= dueMinutes : nowMinutes < dueMinutes;

    switch (m_kind) {
    case Daily: {
        const int interval = m_intervalDays;
        // An interval of zero would divide by zero below.
        if (interval == 0)
            return false;
        const long long elapsed = (today - anchor).days();
        // With the reference still ahead, the first due day is one interval after it: a reference
        // in 3 days and an interval of 7 give a date 10 days from now.
        if (elapsed < 0)
            return writeDate(anchor + date_duration(interval), out);
        // With 10 days elapsed and an interval of 7, (7 - 3) % 7 = 4 days remain, which is day 14.
        // The outer remainder turns a full interval into 0 when today is on the grid.
        const int ahead = (interval - static_cast<int>(elapsed % interval)) % interval;
        if (ahead == 0 && !todayCounts)
            return writeDate(today + date_duration(interval), out);
        return writeDate(today + date_duration(ahead), out);
    }
    case Weekly: {
        const int interval = m_weekly.interval;
        if (interval == 0)
            return false;
        const std::uint8_t mask = m_weekly.weekdayMask & 0x7F;
        const int todayIndex = weekdayIndex(today);
        const date monday = today - date_duration(todayIndex);
        // Weeks are compared from Monday to Monday, so the difference is a whole multiple of 7
        // days and the reference's weekday plays no part.
        const date anchorMonday = anchor - date_duration(weekdayIndex(anchor));
        const long long weeksApart = (monday - anchorMonday).days() / 7;
        const int offGrid = positiveRemainder(weeksApart, interval);
        // The first set day of a week; an empty mask gives its Monday.
        auto firstOfWeek = [mask](const date& weekStart) {
            for (int index = 0; index < 7; ++index) {
                if (mask & (1u << index))
                    return weekStart + date_duration(index);
            }
            return weekStart;
        };
        // This week is off the grid, so today and its later days are out. One week after the
        // reference with an interval of 2, the search starts at the Monday 7 * (2 - 1) days on.
        if (offGrid != 0)
            return writeDate(firstOfWeek(monday + date_duration(7 * (interval - offGrid))), out);
        if ((mask & (1u << todayIndex)) && todayCounts)
            return writeDate(today, out);
        // Looks at the rest of this week: on a Wednesday with Monday and Friday set, it stops at
        // index 4, Friday.
        for (int index = todayIndex + 1; index < 7; ++index) {
            if (mask & (1u << index))
                return writeDate(monday + date_duration(index), out);
        }
        // Nothing is left this week, so the next grid week supplies its first set day.
        return writeDate(firstOfWeek(monday + date_duration(7 * interval)), out);
    }
    case Monthly: {
        const int interval = m_monthly.interval;
        if (interval == 0 || (m_monthly.mode != ByWeekday && m_monthly.mode != ByDays))
            return false;
        // Months are numbered through the years: March 2024 is 2024 * 12 + 2 = 24290, and the loop
        // turns that back into year 2024 and month 3.
        const long long current = today.year() * 12LL + (today.month() - 1);
        const long long anchorMonth = anchor.year() * 12LL + (anchor.month() - 1);
        // With a reference in January, today in March and an interval of 3, this is 2 and the
        // search starts one month on, in April.
        const int offGrid = positiveRemainder(current - anchorMonth, interval);
        // Grid months from the first one not before today's, up to the last year a record holds.
        for (long long month = offGrid == 0 ? current : current + (interval - offGrid);
             month / 12 <= LastRecordYear; month += interval) {
            const int year = static_cast<int>(month / 12);
            const int calendarMonth = static_cast<int>(month % 12) + 1;
            const std::vector<int> days = m_monthly.mode == ByDays
                                              ? daysOfMask(year, calendarMonth, m_monthly.dayMask)
                                              : daysOfNthWeekday(year, calendarMonth, m_monthly.nth, m_monthly.weekday);
            date found;
            if (firstCandidate(days, year, calendarMonth, today, todayCounts, found))
                return writeDate(found, out);
        }
        // No grid month up to 2255 has a matching day, as with an empty day mask.
        return false;
    }
    case Yearly: {
        const int interval = m_yearly.interval;
        if (interval == 0 || (m_yearly.mode != ByWeekday && m_yearly.mode != ByDays))
            return false;
        const int current = today.year();
        const int offGrid = positiveRemainder(current - anchor.year(), interval);
        for (int year = offGrid == 0 ? current : current + (interval - offGrid); year <= LastRecordYear;
             year += interval) {
            // In the current year the months before today's are skipped here, since firstCandidate
            // would accept their days.
            for (int month = year == current ? int(today.month()) : 1; month <= 12; ++month) {
                if (!(m_yearly.monthMask & (1u << (month - 1))))
                    continue;
                // Stays empty when the day does not exist in this month, which also keeps an
                // impossible date from being built. Day 29 in February is thus found in leap years
                // on the grid, and day 30 never.
                std::vector<int> days;
                if (m_yearly.mode == ByDays) {
                    days = daysOfNthWeekday(year, month, m_yearly.nth, m_yearly.weekday);
                } else if (m_yearly.dayOfMonth >= 1 && m_yearly.dayOfMonth <= daysInMonth(year, month)) {
                    days.push_back(m_yearly.dayOfMonth);
                }
                date found;
                if (firstCandidate(days, year, month, today, todayCounts, found))
                    return writeDate(found, out);
            }
        }
        return false;
    }
    default:
        return false;
    }
}

void DaliTestSchedule::load(Archive::InStream& in)
{
    in >> m_hour >> m_minute >> m_kind;
    // The kind, and below it the mode, decide which fields follow. An unknown value reads nothing
    // more, and nextDueDate then returns false.
    switch (m_kind) {
    case Daily:
        in >> m_intervalDays;
        break;
    case Weekly:
        in >> m_weekly.interval >> m_weekly.weekdayMask;
        break;
    case Monthly:
        in >> m_monthly.interval >> m_monthly.mode;
        if (m_monthly.mode == ByDays)
            in >> m_monthly.dayMask;
        else if (m_monthly.mode == ByWeekday)
            in >> m_monthly.nth >> m_monthly.weekday;
        break;
    case Yearly:
        in >> m_yearly.interval >> m_yearly.monthMask >> m_yearly.mode;
        if (m_yearly.mode == ByDays)
            in >> m_yearly.nth >> m_yearly.weekday;
        else if (m_yearly.mode == ByWeekday)
            in >> m_yearly.dayOfMonth;
        break;
    default:
        break;
    }
}

void DaliTestSchedule::save(Archive::OutStream& out) const
{
    // The casts fix the stored widths, which must agree with the member types that load reads
    // into.
    out << quint8(m_hour) << quint8(m_minute) << quint8(m_kind);
    switch (m_kind) {
    case Daily:
        out << quint16(m_intervalDays);
        break;
    case Weekly:
        out << quint8(m_weekly.interval) << quint8(m_weekly.weekdayMask);
        break;
    case Monthly:
        out << quint8(m_monthly.interval) << quint8(m_monthly.mode);
        if (m_monthly.mode == ByDays)
            out << quint32(m_monthly.dayMask);
        else if (m_monthly.mode == ByWeekday)
            out << quint8(m_monthly.nth) << quint8(m_monthly.weekday);
        break;
    case Yearly:
        out << quint8(m_yearly.interval) << quint16(m_yearly.monthMask) << quint8(m_yearly.mode);
        if (m_yearly.mode == ByDays)
            out << quint8(m_yearly.nth) << quint8(m_yearly.weekday);
        else if (m_yearly.mode == ByWeekday)
            out << quint8(m_yearly.dayOfMonth);
        break;
    default:
        break;
    }
}
