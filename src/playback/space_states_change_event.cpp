/*
 * Moves both collections into the event, whose type number sits in a function static and so is
 * registered once even when threads race.
 */
#include "playback/space_states_change_event.h"

namespace PlaybackAPI {

SpaceStatesChangeEvent::SpaceStatesChangeEvent(std::set<std::uint32_t> spaces, std::vector<SceneStateChange> changes)
    : QEvent(type())
    , m_spaces(std::move(spaces))
    , m_changes(std::move(changes))
{
}

QEvent::Type SpaceStatesChangeEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

} // namespace PlaybackAPI
