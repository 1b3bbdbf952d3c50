#include "io_modules/iom_refresh_event.h"

IoMRefreshEvent::IoMRefreshEvent(std::int64_t engineTime)
    : QEvent(type())
    , m_engineTime(engineTime)
{
}

QEvent::Type IoMRefreshEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
