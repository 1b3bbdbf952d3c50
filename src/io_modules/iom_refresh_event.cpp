#include "io_modules/iom_refresh_event.h"

IoMRefreshEvent::IoMRefreshEvent(std::int64_t engineTime, std::atomic<int>* pending)
    : QEvent(type())
    , m_engineTime(engineTime)
    , m_pending(pending)
{
    if (m_pending)
        ++*m_pending;
}

IoMRefreshEvent::~IoMRefreshEvent()
{
    if (m_pending)
        --*m_pending;
}

void IoMRefreshEvent::finish()
{
    if (m_pending)
        --*m_pending;
    m_pending = nullptr;
    m_promise.set_value();
}

QEvent::Type IoMRefreshEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
