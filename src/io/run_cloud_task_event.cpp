/*
 * Carries the task id in an event whose type Qt assigns at run time.
 */
#include "io/run_cloud_task_event.h"

RunCloudTaskEvent::RunCloudTaskEvent(const QUuid& task)
    : QEvent(type())
    , m_task(task)
{
}

QEvent::Type RunCloudTaskEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
