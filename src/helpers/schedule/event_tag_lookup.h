#pragma once

// Where an event that a clock-driven tag set generates leads: the tag it
// activates, the tag that follows it (whose start is the event's end) and,
// for opening times, the weekly period it belongs to. The time editors use
// these to turn an edit of such an event into an edit of its tags or period,
// because the schedule builder regenerates the events from those.

#include "archive/archive_error.h"
#include "model/core/open_period.h"

#include <cstdint>
#include <optional>

namespace EventTagLookup {

// The tag the committed event activates; -1 when it schedules something
// else or does not exist.
std::int64_t scheduledTag(Archive::ObjectId eventId);

// The tag after `tagId` in its set's automatic order: by start in the day
// for day/night and 24-hour rhythm sets (the first after the last), by date
// in the year for season sets (wrapping); -1 for other sets or an unknown tag.
std::int64_t nextTag(std::uint32_t tagSetId, std::uint32_t tagId);

// The opening period of an opening-times set whose event this is.
std::optional<OpenPeriod> openPeriod(std::uint32_t tagSetId, std::uint32_t eventId);

} // namespace EventTagLookup
