/*
 * Carries an alert's level, time and message as a Qt event.
 */
#include "io/send_quadrik_alert_event.h"

SendQuadrikAlertEvent::SendQuadrikAlertEvent(std::uint8_t alertLevel, std::int64_t time, const QString& message)
    : QEvent(type())
    , m_alertLevel(alertLevel)
    , m_time(time)
    , m_message(message)
{
}

QEvent::Type SendQuadrikAlertEvent::type()
{
    // Initialised once even if threads race to the first call.
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
