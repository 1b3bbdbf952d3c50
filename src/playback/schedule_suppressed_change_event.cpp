/*
 * Carries one flag under an event type that the first event built or the first type() call
 * registers.
 */
#include "playback/schedule_suppressed_change_event.h"

namespace PlaybackAPI {

ScheduleSuppressedChangeEvent::ScheduleSuppressedChangeEvent(bool suppressed)
    : QEvent(type())
    , m_suppressed(suppressed)
{
}

QEvent::Type ScheduleSuppressedChangeEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

} // namespace PlaybackAPI
