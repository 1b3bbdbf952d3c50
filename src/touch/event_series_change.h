#pragma once

// The changes a touch panel asks the controller to make to a whole event:
// the parts named by the change mask (the edit model's bits), taken from the
// extent and the recurrence rule.

#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"

#include <QDate>

#include <map>
#include <set>

namespace Touch {

struct EventSeriesChange
{
    int eventId = -1;
    int changeMask = 0;
    int first = 0;
    int second = -1;
    Scheduling::Extent extent;
    Scheduling::RecurrenceRule rule;
    Scheduling::RecurrenceEnd end;
    std::set<Scheduling::DateRange> dateRanges;
    std::map<QDate, Scheduling::Extent> changes;
};

} // namespace Touch
