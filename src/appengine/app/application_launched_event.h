#pragma once

// Posted by the application object to itself, with high priority, when it
// has been constructed: the event loop's first turn builds the engine and
// shows the main window, before a file named on the command line opens.

#include <QEvent>

class ApplicationLaunchedEvent : public QEvent
{
public:
    ApplicationLaunchedEvent() : QEvent(type()) {}

    // Registered once per process, on first use, from whichever thread posts first.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    bool launched = true;
};
