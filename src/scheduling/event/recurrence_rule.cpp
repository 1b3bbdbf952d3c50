/*
 * Packs the details of a recurrence into one 32-bit payload and reads them back according to the
 * current type. The setters go through setType first, because a change of type wipes payload and
 * interval, and then write their own bytes. The getters check the type before decoding, so bytes
 * written for one layout are not read as another. The stepping code takes its days, weeks and day
 * of month from ruleDays, ruleWeeks and payloadDay, while load and save move the same bytes to and
 * from an archive in a fixed order.
 */
#include "scheduling/event/recurrence_rule.h"

#include "archive/stream.h"
#include "scheduling/event/scheduling_calendar.h"

namespace Scheduling {

namespace {

// The archive version from which every rule stores its interval after the type.
constexpr quint16 IntervalForEveryType = 685;

// Index 0 is the lowest byte and 3 the highest; a larger index would shift by 32 or more, which is
// undefined. For payload 0x000F0005, index 2 gives 0x0F, which is day 15.
std::uint8_t byteOf(std::uint32_t payload, int index)
{
    return static_cast<std::uint8_t>(payload >> (8 * index));
}

// Days of month are 1-31; anything larger is kept as 0, which no rule accepts.
std::uint32_t storedDay(int day)
{
    // Negative days also become 0. The result fits in one byte, so callers can shift it into place
    // without touching neighbouring fields.
    return day >= 0 && day < 32 ? std::uint32_t(day) : 0;
}

} // namespace

void RecurrenceRule::setType(RecurrenceType type)
{
    // Callers rely on this early return: setting one flag of a rule that already has the type must
    // not lose the other flags or the interval.
    if (type == m_type)
        return;
    m_type = type;
    resetPayload();
}

void RecurrenceRule::setLegacyType(std::uint8_t code)
{
    // Goes through setType, so a code that maps to the current type leaves payload and interval
    // alone.
    setType(fromLegacyRecurrenceCode(code));
}

void RecurrenceRule::resetPayload()
{
    m_payload = 0;
    m_interval = 1;
}

void RecurrenceRule::clear()
{
    *this = RecurrenceRule();
}

RecurrenceRule RecurrenceRule::daily(std::uint16_t interval)
{
    RecurrenceRule rule;
    rule.setDaily(interval);
    return rule;
}

RecurrenceRule RecurrenceRule::weekly(DayFlags days)
{
    RecurrenceRule rule;
    rule.setWeekly(days);
    return rule;
}

RecurrenceRule RecurrenceRule::monthlyByDay(WeekFlags weeks, DayFlags days)
{
    RecurrenceRule rule;
    rule.setMonthlyByDay(days, weeks);
    return rule;
}

RecurrenceRule RecurrenceRule::monthlyByDate(int day)
{
    RecurrenceRule rule;
    rule.setMonthlyByDate(day);
    return rule;
}

RecurrenceRule RecurrenceRule::yearly()
{
    RecurrenceRule rule;
    rule.setType(RecurrenceType::Yearly);
    return rule;
}

RecurrenceRule RecurrenceRule::yearlyByDate(MonthFlags months, int day, std::uint16_t interval)
{
    RecurrenceRule rule;
    rule.setYearlyByDate(months, day);
    // Must follow setYearlyByDate, whose change of type has just put the interval back to 1.
    rule.m_interval = interval;
    return rule;
}

RecurrenceRule RecurrenceRule::yearlyByDay(MonthFlags months, DayFlags days, WeekFlags weeks,
                                           std::uint16_t interval)
{
    RecurrenceRule rule;
    // Day flags 0x01 and week flags 0x02 make the pair 0x0201, which setYearlyByDay then moves up
    // into bytes 2 and 3.
    rule.setYearlyByDay(months, static_cast<std::uint16_t>(days.toInt() | (weeks.toInt() << 8)));
    rule.m_interval = interval;
    return rule;
}

void RecurrenceRule::setDaily(std::uint16_t interval)
{
    setType(RecurrenceType::Daily);
    // Stored as given, 0 included; isValid then rejects the rule.
    m_interval = interval;
}

void RecurrenceRule::setWeekly(DayFlags days)
{
    if (m_type != RecurrenceType::Weekly) {
        // The interval is kept across the change of type.
        const std::uint16_t interval = m_interval;
        setType(RecurrenceType::Weekly);
        m_interval = interval;
    }
    // Replaces the whole payload, so anything setPayload left in the upper bytes goes too.
    m_payload = days.toInt();
}

void RecurrenceRule::setWeekDay(DayFlag day, bool on)
{
    setType(RecurrenceType::Weekly);
    // Starts from the days already flagged, or from none if setType has just cleared them. Monday
    // (0x01) with Wednesday (0x04) switched on gives 0x05.
    m_payload = DayFlags(byteOf(m_payload, 0)).setFlag(day, on).toInt();
}

DayFlags RecurrenceRule::getWeekDays() const
{
    return m_type == RecurrenceType::Weekly ? DayFlags(byteOf(m_payload, 0)) : DayFlags();
}

void RecurrenceRule::setMonthlyByDay(DayFlags days, WeekFlags weeks)
{
    if (m_type != RecurrenceType::MonthlyByDay) {
        // Saved before setType, which would reset it to 1; a rule for every 2 weeks thus becomes
        // one for every 2 months.
        const std::uint16_t interval = m_interval;
        setType(RecurrenceType::MonthlyByDay);
        m_interval = interval;
    }
    m_payload = days.toInt() | (std::uint32_t(weeks.toInt()) << 8);
}

void RecurrenceRule::setMonthlyWeekDay(DayFlag day, bool on)
{
    // Has to come first: it clears the days of a former weekly rule, and setDayFlags ignores types
    // that have no day flags in byte 0.
    setType(RecurrenceType::MonthlyByDay);
    setDayFlags(getDayFlags().setFlag(day, on));
}

void RecurrenceRule::setMonthlyWeek(WeekFlag week, bool on)
{
    setType(RecurrenceType::MonthlyByDay);
    setWeekFlags(getWeekFlags().setFlag(week, on));
}

std::uint16_t RecurrenceRule::getMonthlyDays() const
{
    // The same pair of bytes that setMonthlyByDay packs, days low and weeks high.
    return m_type == RecurrenceType::MonthlyByDay ? static_cast<std::uint16_t>(m_payload & 0xFFFF) : 0;
}

DayFlags RecurrenceRule::getDayFlags() const
{
    if (m_type == RecurrenceType::Weekly || m_type == RecurrenceType::MonthlyByDay)
        return DayFlags(byteOf(m_payload, 0));
    return {};
}

void RecurrenceRule::setDayFlags(DayFlags days)
{
    // Only byte 0 is replaced, so the week flags of a monthly rule survive a change of its days.
    if (m_type == RecurrenceType::Weekly || m_type == RecurrenceType::MonthlyByDay)
        m_payload = (m_payload & ~0xFFu) | days.toInt();
}

WeekFlags RecurrenceRule::getWeekFlags() const
{
    return m_type == RecurrenceType::MonthlyByDay ? WeekFlags(byteOf(m_payload, 1)) : WeekFlags();
}

void RecurrenceRule::setWeekFlags(WeekFlags weeks)
{
    if (m_type == RecurrenceType::MonthlyByDay)
        m_payload = (m_payload & ~0xFF00u) | (std::uint32_t(weeks.toInt()) << 8);
}

void RecurrenceRule::setMonthlyByDate(int day)
{
    // Unlike setWeekly, this does not carry the interval over from another type; it survives only
    // if the rule was already monthly by date.
    setType(RecurrenceType::MonthlyByDate);
    m_payload = storedDay(day);
}

void RecurrenceRule::setDayOfMonth(int day)
{
    setMonthlyByDate(day);
}

int RecurrenceRule::getDayOfMonth() const
{
    return m_type == RecurrenceType::MonthlyByDate ? byteOf(m_payload, 0) : 0;
}

void RecurrenceRule::setYearlyByDate(MonthFlags months, int day)
{
    setType(RecurrenceType::YearlyByDate);
    // Months 0x0005 (January and March) and day 15 give 0x000F0005.
    m_payload = months.toInt() | (storedDay(day) << 16);
}

void RecurrenceRule::setYearlyByDateFrom(std::uint32_t monthsAndDay)
{
    // Taking the value apart sends the day through storedDay again, so an out-of-range day byte
    // becomes 0, and byte 3 is dropped.
    setYearlyByDate(MonthFlags(static_cast<std::uint16_t>(monthsAndDay & 0xFFFF)), byteOf(monthsAndDay, 2));
}

std::uint32_t RecurrenceRule::getYearlyByDate() const
{
    return m_type == RecurrenceType::YearlyByDate ? (m_payload & 0xFFFFFF) : 0;
}

void RecurrenceRule::setYearlyByDay(MonthFlags months, std::uint16_t dayWeekPair)
{
    setType(RecurrenceType::YearlyByDay);
    m_payload = months.toInt() | (std::uint32_t(dayWeekPair) << 16);
}

void RecurrenceRule::setYearlyByDayFrom(std::uint32_t payload)
{
    setYearlyByDay(MonthFlags(static_cast<std::uint16_t>(payload & 0xFFFF)),
                   static_cast<std::uint16_t>(payload >> 16));
}

std::uint32_t RecurrenceRule::getYearlyByDay() const
{
    return m_type == RecurrenceType::YearlyByDay ? m_payload : 0;
}

MonthFlags RecurrenceRule::getMonthFlags() const
{
    if (m_type == RecurrenceType::YearlyByDate || m_type == RecurrenceType::YearlyByDay)
        return MonthFlags(static_cast<std::uint16_t>(m_payload & 0xFFFF));
    return {};
}

bool RecurrenceRule::dependsOnAnchor() const
{
    // A plain yearly rule takes its month and day from the anchor. Weekly and monthly rules use it
    // only to tell which weeks or months are on the grid; with interval 1 they all are.
    switch (m_type) {
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
    case RecurrenceType::YearlyByDate:
    case RecurrenceType::YearlyByDay:
        return true;
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyByDay:
    case RecurrenceType::MonthlyByDate:
        return m_interval >= 2;
    default:
        return false;
    }
}

bool RecurrenceRule::isValid() const
{
    // Tested before the type because occurrenceAfter relies on it: the stepping code divides by
    // the interval.
    if (m_interval == 0)
        return false;
    switch (m_type) {
    case RecurrenceType::Once:
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
        return true;
    case RecurrenceType::Weekly:
        return byteOf(m_payload, 0) != 0;
    case RecurrenceType::MonthlyByDay:
        return byteOf(m_payload, 0) != 0 && byteOf(m_payload, 1) != 0;
    case RecurrenceType::MonthlyByDate:
        return payloadDay() != 0;
    case RecurrenceType::YearlyByDate:
        // The day is not compared with the months. Day 30 with February alone passes here, and
        // occurrenceAfter then finds no date.
        return (m_payload & 0xFFFF) != 0 && payloadDay() != 0;
    case RecurrenceType::YearlyByDay:
        return (m_payload & 0xFFFF) != 0 && byteOf(m_payload, 2) != 0 && byteOf(m_payload, 3) != 0;
    }
    return false; // a stored type above 7
}

DayFlags RecurrenceRule::ruleDays() const
{
    // Yearly by day keeps its days in byte 2, where getDayFlags does not look: for that type it
    // answers with no days at all.
    return m_type == RecurrenceType::YearlyByDay ? DayFlags(byteOf(m_payload, 2)) : getDayFlags();
}

WeekFlags RecurrenceRule::ruleWeeks() const
{
    return m_type == RecurrenceType::YearlyByDay ? WeekFlags(byteOf(m_payload, 3)) : getWeekFlags();
}

int RecurrenceRule::payloadDay() const
{
    switch (m_type) {
    case RecurrenceType::MonthlyByDate:
        return byteOf(m_payload, 0);
    case RecurrenceType::YearlyByDate:
        return byteOf(m_payload, 2);
    default:
        return 0;
    }
}

// Masks off bytes the type does not use, which setPayload may have filled, so that equality
// ignores them. Two daily rules with different payloads but the same interval are equal.
std::uint32_t RecurrenceRule::usedPayload() const
{
    switch (m_type) {
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyByDate:
        return m_payload & 0xFF;
    case RecurrenceType::MonthlyByDay:
        return m_payload & 0xFFFF;
    case RecurrenceType::YearlyByDate:
        return m_payload & 0xFFFFFF;
    case RecurrenceType::YearlyByDay:
        return m_payload;
    default:
        return 0;
    }
}

bool RecurrenceRule::operator==(const RecurrenceRule& other) const
{
    return m_type == other.m_type && m_interval == other.m_interval && usedPayload() == other.usedPayload();
}

void RecurrenceRule::load(Archive::InStream& in)
{
    // Stays 0 if nothing can be read into it.
    quint8 type = 0;
    in >> type;
    // A fresh start for the stored type, whatever this rule held before.
    m_type = static_cast<RecurrenceType>(type);
    m_payload = 0;
    m_interval = 1;
    // Has to be read before the payload fields, in the order save writes them; a wrong version
    // test would shift every later read.
    if (in.version >= IntervalForEveryType)
        in >> m_interval;

    quint8 a = 0;
    quint8 b = 0;
    quint16 months = 0;
    switch (m_type) {
    case RecurrenceType::Daily:
        // In older archives the interval is the daily rule's own field, and 0 there is taken as 1.
        // In newer ones it has been read above, so nothing more may be consumed here.
        if (in.version < IntervalForEveryType) {
            quint16 interval = 0;
            in >> interval;
            m_interval = interval == 0 ? 1 : interval;
        }
        break;
    case RecurrenceType::Weekly:
        in >> a;
        m_payload = a;
        break;
    case RecurrenceType::MonthlyByDay:
        in >> a >> b;
        // Stream bytes 0x01 and 0x02 become payload 0x0201, the layout setMonthlyByDay produces.
        m_payload = a | (std::uint32_t(b) << 8);
        break;
    case RecurrenceType::MonthlyByDate:
        in >> a;
        m_payload = a;
        break;
    case RecurrenceType::YearlyByDate:
        in >> months >> a;
        m_payload = months | (std::uint32_t(a) << 16);
        break;
    case RecurrenceType::YearlyByDay:
        in >> months >> a >> b;
        // The widening casts matter: without them a byte of 0x80 or more shifted by 24 would run
        // into the sign bit of int.
        m_payload = months | (std::uint32_t(a) << 16) | (std::uint32_t(b) << 24);
        break;
    default:
        break; // once, plain yearly and unknown types carry nothing
    }
}

void RecurrenceRule::save(Archive::OutStream& out) const
{
    // The interval is written for every type, which load expects only from version 685 on. The
    // fields below must keep the order and widths that load uses.
    out << static_cast<quint8>(m_type) << quint16(m_interval);
    switch (m_type) {
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyByDate:
        out << quint8(byteOf(m_payload, 0));
        break;
    case RecurrenceType::MonthlyByDay:
        out << quint8(byteOf(m_payload, 0)) << quint8(byteOf(m_payload, 1));
        break;
    case RecurrenceType::YearlyByDate:
        out << quint16(m_payload & 0xFFFF) << quint8(byteOf(m_payload, 2));
        break;
    case RecurrenceType::YearlyByDay:
        out << quint16(m_payload & 0xFFFF) << quint8(byteOf(m_payload, 2)) << quint8(byteOf(m_payload, 3));
        break;
    default:
        // Writes no payload, matching the types for which load reads none.
        break;
    }
}

} // namespace Scheduling
