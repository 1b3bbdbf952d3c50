/*
 * Carries a UUID under an event type registered once, in a function-local static, so that every
 * instance shares it.
 */
#include "appengine/walkthrough/start_walkthrough_event.h"

StartWalkthroughEvent::StartWalkthroughEvent(const QUuid& uuid) : QEvent(type()), m_uuid(uuid)
{
}

StartWalkthroughEvent::~StartWalkthroughEvent() = default;

QEvent::Type StartWalkthroughEvent::type()
{
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
