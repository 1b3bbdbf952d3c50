/*
 * Takes both tag sets by move; a function-local static gives every instance the same event type
 * number.
 */
#include "playback/active_tags_change_event.h"

namespace PlaybackAPI {

ActiveTagsChangeEvent::ActiveTagsChangeEvent(Tags active, Tags activated)
    : QEvent(type())
    , m_active(std::move(active))
    , m_activated(std::move(activated))
{
}

QEvent::Type ActiveTagsChangeEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

} // namespace PlaybackAPI
