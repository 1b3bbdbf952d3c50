#pragma once

// The event of a tag the schedule fields' tests type into, as a saved
// project holds it: Wednesday 10 June 2026 from 09:00 for an hour.

#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "operations/scheduling_event_creation.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"

#include <QDate>
#include <QTime>

#include <cstdint>

namespace AppTest {

// Inside an edit of the project; the event's object number.
inline std::uint32_t addTagEvent(std::uint32_t tag, const Scheduling::RecurrenceRule& rule = {},
                                 const Scheduling::RecurrenceEnd& end = {})
{
    auto made = VeskoOperations::createSchedulingEvent();
    made->setDataObjectArray(Tag::_getArrayId());
    made->setDataObjectId(tag);
    Scheduling::Extent extent;
    extent.setStartDate(QDate(2026, 6, 10));
    extent.setStartTime(QTime(9, 0));
    extent.setDuration(3600);
    made->setFirstExtent(extent);
    made->setRule(rule);
    made->setRecurrenceEnd(end);
    return std::uint32_t(made->getObjectId());
}

} // namespace AppTest
