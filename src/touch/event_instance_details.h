#pragma once

// The details of one occurrence of an event as the controller sends them:
// the event id (-1 when invalid), the occurrence's extent and its date.

#include "scheduling/event/extent.h"

#include <QDate>
#include <QMetaType>

namespace Touch {

struct EventInstanceDetails
{
    int eventId = -1;
    Scheduling::Extent extent;
    QDate instanceDate;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::EventInstanceDetails)
