#pragma once

// How a schedule recurs: a recurrence type, an interval (every n days, weeks,
// months or years) and a 32-bit payload whose bytes mean what the type says.
// Every calendar test is made relative to an anchor date, the first date of
// the event's series.

#include "scheduling/event/scheduling_enums.h"

#include <QMetaType>

#include <cstdint>

class QDate;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Scheduling {

class RecurrenceRule
{
public:
    // Once, interval 1.
    RecurrenceRule() = default;

    static RecurrenceRule daily(std::uint16_t interval = 1);
    static RecurrenceRule weekly(DayFlags days);
    static RecurrenceRule monthlyByDay(WeekFlags weeks, DayFlags days);
    // A day of 32 or more is stored as 0.
    static RecurrenceRule monthlyByDate(int day);
    static RecurrenceRule yearly();
    static RecurrenceRule yearlyByDate(MonthFlags months, int day, std::uint16_t interval = 1);
    static RecurrenceRule yearlyByDay(MonthFlags months, DayFlags days, WeekFlags weeks,
                                      std::uint16_t interval = 1);

    // Once, interval 1.
    void clear();

    RecurrenceType getType() const { return m_type; }
    // No change when the type is the same; otherwise the payload is cleared and
    // the interval becomes 1.
    void setType(RecurrenceType type);
    // The type of an older file's recurrence code.
    void setLegacyType(std::uint8_t code);
    // Clears the payload of the current type; interval 1.
    void resetPayload();
    bool isRecurring() const { return m_type != RecurrenceType::Once; }

    std::uint16_t getInterval() const { return m_interval; }
    void setInterval(std::uint16_t interval) { m_interval = interval; }

    // The payload bytes: weekly DayFlags in byte 0; monthly by day DayFlags and
    // WeekFlags in bytes 0 and 1; monthly by date the day in byte 0; yearly by
    // date MonthFlags in bytes 0-1 and the day in byte 2; yearly by day
    // MonthFlags in bytes 0-1, DayFlags in byte 2 and WeekFlags in byte 3.
    std::uint32_t getPayload() const { return m_payload; }
    void setPayload(std::uint32_t payload) { m_payload = payload; }

    void setDaily(std::uint16_t interval);
    // The interval is kept.
    void setWeekly(DayFlags days);
    // Switches to Weekly (cleared, interval 1) when the type differs.
    void setWeekDay(DayFlag day, bool on);
    DayFlags getWeekDays() const;

    // The pair has DayFlags in its low byte and WeekFlags in the next. The
    // interval is kept.
    void setMonthlyByDay(DayFlags days, WeekFlags weeks);
    // Switch to Monthly by day (cleared, interval 1) when the type differs.
    void setMonthlyWeekDay(DayFlag day, bool on);
    void setMonthlyWeek(WeekFlag week, bool on);
    std::uint16_t getMonthlyDays() const;

    // Weekly and Monthly by day rules; other types answer 0 and ignore setting.
    DayFlags getDayFlags() const;
    void setDayFlags(DayFlags days);
    // Monthly by day rules.
    WeekFlags getWeekFlags() const;
    void setWeekFlags(WeekFlags weeks);

    void setMonthlyByDate(int day);
    void setDayOfMonth(int day);
    int getDayOfMonth() const;

    // The setters switch to Yearly by date (interval 1) when the type differs.
    void setYearlyByDate(MonthFlags months, int day);
    // From the getYearlyByDate form: MonthFlags in bytes 0-1, the day in byte 2.
    void setYearlyByDateFrom(std::uint32_t monthsAndDay);
    std::uint32_t getYearlyByDate() const;

    // dayWeekPair: DayFlags in the low byte, WeekFlags in the next.
    void setYearlyByDay(MonthFlags months, std::uint16_t dayWeekPair);
    // From the getYearlyByDay form.
    void setYearlyByDayFrom(std::uint32_t payload);
    std::uint32_t getYearlyByDay() const;
    MonthFlags getMonthFlags() const;

    // Whether the anchor date changes which dates are occurrences.
    bool dependsOnAnchor() const;
    bool isValid() const;

    // Whether the date is an occurrence of the rule anchored at the anchor.
    bool matches(const QDate& date, const QDate& anchor) const;
    // The n-th occurrence strictly after the date (n 0: the date itself when it
    // is an occurrence); invalid when there is none or the search gives up.
    QDate occurrenceAfter(const QDate& date, const QDate& anchor, int n) const;
    QDate occurrenceAfter(const QDate& date, int n) const { return occurrenceAfter(date, date, n); }

    // The current stream form: uint8 type, uint16 interval, the payload fields
    // of the type. Reading applies the type with setType; before archive 685
    // the interval is stored only by daily rules, as their payload.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Type, interval and the payload bytes the type uses.
    bool operator==(const RecurrenceRule& other) const;

private:
    std::uint32_t usedPayload() const;
    // The day and week flags of the types that have them, wherever their payload keeps them.
    DayFlags ruleDays() const;
    WeekFlags ruleWeeks() const;
    int payloadDay() const;

    QDate weeklyAfter(const QDate& date, const QDate& anchor, int n) const;
    QDate monthlyByDayAfter(const QDate& date, const QDate& anchor, int n) const;
    QDate monthlyByDateAfter(const QDate& date, const QDate& anchor, int n) const;
    QDate yearlyAfter(const QDate& date, const QDate& anchor, int n) const;
    QDate yearlyByDateAfter(const QDate& date, const QDate& anchor) const;
    QDate yearlyByDayAfter(const QDate& date, const QDate& anchor) const;

    RecurrenceType m_type = RecurrenceType::Once;
    std::uint16_t m_interval = 1;
    std::uint32_t m_payload = 0;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::RecurrenceRule)
