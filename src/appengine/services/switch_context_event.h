#pragma once

// Posted to the mode state machine when the editing context changes; the
// machine leaves a painting mode for its default mode on it. No data.

#include <QEvent>

class SwitchContextEvent : public QEvent
{
public:
    SwitchContextEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
