#pragma once

// Posted to the mode state machine once a project has been activated. No
// data.

#include <QEvent>

class OpenProjectEvent : public QEvent
{
public:
    OpenProjectEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
