#pragma once

// Which timing and recurrence properties of an event an editor has changed.
// Properties that replace each other exclude each other: marking one unmarks
// those it supersedes (a clock or a sun-relative start; an end as a date and
// time, a sun event or a duration; one recurrence pattern; an until date or a
// count).

#include <cstdint>
#include <initializer_list>

namespace Scheduling {

enum class EventProperty : std::uint32_t {
    StartDate = 4,
    StartTime = 8,
    StartAstroTime = 16,
    EndType = 32,
    EndDate = 64,
    EndTime = 128,
    EndAstroTime = 256,
    EndDuration = 512,
    RecurrenceType = 1024,
    RecurrenceDailyFrequency = 2048,
    RecurrenceWeeklyDays = 4096,
    RecurrenceMonthlyWeekDays = 8192,
    RecurrenceDayOfMonth = 16384,
    RecurrenceEndType = 32768,
    RecurrenceEndDate = 65536,
    RecurrenceEndCount = 131072,
};

class EventPropertyChanges
{
public:
    // Clears what the property supersedes, then marks it.
    void mark(EventProperty property);
    void markAll(std::initializer_list<EventProperty> properties);
    // Clears only what the property supersedes (an end time supersedes itself).
    void clearConflicts(EventProperty property);
    void unmark(std::uint32_t bits) { m_mask &= ~bits; }
    void unmarkEndTimes() { unmark(0x380); }
    void unmarkRecurrencePattern() { unmark(0x7800); }
    void reset() { m_mask = 0; }
    // 0: whether nothing is marked; otherwise whether every given bit is.
    bool contains(std::uint32_t bits) const { return bits == 0 ? m_mask == 0 : (m_mask & bits) == bits; }
    bool contains(EventProperty property) const { return contains(std::uint32_t(property)); }
    std::uint32_t mask() const { return m_mask; }

private:
    std::uint32_t m_mask = 0;
};

} // namespace Scheduling
