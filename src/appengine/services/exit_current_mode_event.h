#pragma once

// Posted to the mode state machine to leave the current mode (Escape in the
// main window); the machine returns to its default mode. No data.

#include <QEvent>

class ExitCurrentModeEvent : public QEvent
{
public:
    ExitCurrentModeEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
