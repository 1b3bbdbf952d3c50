#include "script/lua_push_request_event.h"

#include <QCoreApplication>

LuaPushRequestEvent::LuaPushRequestEvent(const QString& first, const QString& second)
    : QEvent(type())
    , m_first(first)
    , m_second(second)
{
}

QEvent::Type LuaPushRequestEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

QEvent* LuaPushRequestEvent::clone() const
{
    return new LuaPushRequestEvent(*this);
}

void LuaPushRequestEvent::post(const QString& first, const QString& second)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new LuaPushRequestEvent(first, second), Qt::NormalEventPriority);
}
