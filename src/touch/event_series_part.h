#pragma once

// How an event repeats: its recurrence rule, when the repetition ends and
// the date ranges of its series. Empty: a one-off event that ends forever
// with no ranges (what details without a series part refer to).

#include "scheduling/event/date_range.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"

#include <set>

namespace Touch {

struct EventSeriesPart
{
    bool operator==(const EventSeriesPart&) const = default;
    bool isEmpty() const { return *this == EventSeriesPart(); }

    Scheduling::RecurrenceRule rule;
    Scheduling::RecurrenceEnd end;
    std::set<Scheduling::DateRange> dateRanges;
};

} // namespace Touch
