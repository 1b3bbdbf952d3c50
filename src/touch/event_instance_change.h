#pragma once

// The changes a touch panel asks the controller to make to one occurrence of
// an event: the parts of the extent named by the change mask.

#include "scheduling/event/extent.h"

#include <QDate>

namespace Touch {

struct EventInstanceChange
{
    int eventId = -1;
    QDate instanceDate;
    int changeMask = 0;
    Scheduling::Extent extent;
};

} // namespace Touch
