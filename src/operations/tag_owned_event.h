#pragma once

// Whether a scheduled event belongs to the tag it switches: the events the
// schedule builder makes for the tags of clock-driven tag sets (day or night,
// 24-hour rhythm, type of day, opening times, season). The user edits those
// through the tags' own settings, never in the calendar. Reads the project as
// the calling thread sees it.

namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

// True when the event sets a tag of such a set and the tag records this
// event as its own (its one event, or one of the opening-times tag's list).
bool isTagOwnedEvent(const Vesko::SchedulingEvent& event);
