/*
 * Takes the override map by value and moves it in, so a caller that gives up its map avoids a
 * copy.
 */
#include "playback/space_override_change_event.h"

namespace PlaybackAPI {

SpaceOverrideChangeEvent::SpaceOverrideChangeEvent(Overrides overrides)
    : QEvent(type())
    , m_overrides(std::move(overrides))
{
}

QEvent::Type SpaceOverrideChangeEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

} // namespace PlaybackAPI
