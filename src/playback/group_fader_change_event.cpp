#include "playback/group_fader_change_event.h"

namespace PlaybackAPI {

GroupFaderChangeEvent::GroupFaderChangeEvent(std::uint8_t kind, Bits changed,
                                             const std::array<std::uint16_t, SpaceCount>& levels)
    : QEvent(type())
    , m_changed(std::move(changed))
    , m_kind(kind)
    , m_levels(levels)
{
}

QEvent::Type GroupFaderChangeEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

} // namespace PlaybackAPI
