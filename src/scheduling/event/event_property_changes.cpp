/*
 * Keeps the changed properties as bits of one mask in which alternatives do not stay marked
 * together. Marking a property first removes the bits that supersededBy names for it, then sets
 * its own, so the latest of two rivals wins.
 */
#include "scheduling/event/event_property_changes.h"

namespace Scheduling {

namespace {

constexpr std::uint32_t bit(EventProperty property)
{
    return std::uint32_t(property);
}

// Group masks: EndTime, EndAstroTime and EndDuration give 128 + 256 + 512 = 0x380, the four
// recurrence patterns 0x7800. The header's unmark functions repeat both numbers, so a new bit has
// to be added there too.
constexpr std::uint32_t EndTimes = 0x380;
constexpr std::uint32_t Pattern = 0x7800;

std::uint32_t supersededBy(EventProperty property)
{
    switch (property) {
    case EventProperty::StartTime:
        return bit(EventProperty::StartAstroTime);
    case EventProperty::StartAstroTime:
        return bit(EventProperty::StartTime);
    case EventProperty::EndDate:
        return bit(EventProperty::EndDuration);
    case EventProperty::EndTime:
    case EventProperty::EndAstroTime:
        // These ends carry a date too, so the date stays.
        return EndTimes;
    case EventProperty::EndDuration:
        return EndTimes | bit(EventProperty::EndDate);
    case EventProperty::RecurrenceDailyFrequency:
    case EventProperty::RecurrenceWeeklyDays:
    case EventProperty::RecurrenceMonthlyWeekDays:
    case EventProperty::RecurrenceDayOfMonth:
        return Pattern;
    case EventProperty::RecurrenceEndDate:
        return bit(EventProperty::RecurrenceEndCount);
    case EventProperty::RecurrenceEndCount:
        return bit(EventProperty::RecurrenceEndDate);
    default:
        return 0;
    }
}

} // namespace

void EventPropertyChanges::mark(EventProperty property)
{
    // Has to precede the marking: an end time or a pattern belongs to the group it clears and
    // would erase itself.
    clearConflicts(property);
    m_mask |= bit(property);
}

void EventPropertyChanges::markAll(std::initializer_list<EventProperty> properties)
{
    // Order counts among rivals: EndDate followed by EndDuration leaves only EndDuration.
    for (EventProperty property : properties)
        mark(property);
}

void EventPropertyChanges::clearConflicts(EventProperty property)
{
    m_mask &= ~supersededBy(property);
}

} // namespace Scheduling
