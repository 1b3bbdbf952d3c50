#pragma once

// Whether a scheduled event belongs to the tag it switches: the events the
// schedule builder makes for the tags of clock-driven tag sets (day or night,
// 24-hour rhythm, type of day, opening times, season). The user edits those
// through the tags' own settings, never in the calendar; the calendar, its
// pages and editors adapt their choices to the kind. Reads the project as the
// calling thread sees it.

#include <cstdint>

namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

// The schedule kind of an event: an ordinary event made by the user, or the
// automatic schedule of a tag of a set of that `TagSet::Type` (1 day/night,
// 2 24-hour rhythm, 3 type of day, 4 opening times, 6 season).
constexpr std::uint8_t OrdinaryScheduleKind = 255;

// The kind of the set whose tag records this event as its own (its one
// event, or one of an opening-times tag's list); OrdinaryScheduleKind for
// every other event, and when the tag or its set cannot be found.
std::uint8_t scheduledTagSetType(const Vesko::SchedulingEvent& event);
// The kind is not the ordinary one.
bool isTagScheduleEvent(const Vesko::SchedulingEvent& event);
