#pragma once

// The event a touch panel asks the controller to add. Only the extent is
// filled by the schedule page; the rule, end and ranges keep their defaults
// (once, forever, none).

#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"

#include <set>

namespace Touch {

struct NewEventRequest
{
    int first = 0;
    int second = -1;
    Scheduling::Extent extent;
    Scheduling::RecurrenceRule rule;
    Scheduling::RecurrenceEnd end;
    std::set<Scheduling::DateRange> dateRanges;
};

} // namespace Touch
