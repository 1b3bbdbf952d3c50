/*
 * Carries a copy of the changed status values under an event type number that Qt assigns at run
 * time.
 */
#include "io_modules/objects/iom_status_changed_event.h"

IoMStatusChangedEvent::IoMStatusChangedEvent(const IoMStatusValues& changes)
    : QEvent(type())
    , m_changes(changes)
{
}

QEvent::Type IoMStatusChangedEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}
