#pragma once

// Posted to the mode state machine when the open project is released: the
// machine returns from any mode to "Select". No data.

#include <QEvent>

class CloseProjectEvent : public QEvent
{
public:
    CloseProjectEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
