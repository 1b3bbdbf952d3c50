/*
 * Makes the request an event whose type Qt assigns at run time.
 */
#include "io/rerun_cloud_last_event.h"

RerunCloudLastEvent::RerunCloudLastEvent()
    : QEvent(type())
{
}

QEvent::Type RerunCloudLastEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
