/*
 * Wraps one DALI command in a Qt event whose type number is shared by all such events.
 */
#include "output/dali_output_event.h"

namespace OutputLive {

DaliOutputEvent::DaliOutputEvent(const Dali::Command& command) : QEvent(type())
{
    m_command.bytes = command.bytes;
}

QEvent::Type DaliOutputEvent::type()
{
    // A function static is initialised once even when threads arrive together, so sender and
    // receiver compare the same number.
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

} // namespace OutputLive
