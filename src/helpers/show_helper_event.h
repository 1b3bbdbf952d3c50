#pragma once

// Posted to the application when a step-by-step dialog opens: the workspace
// takes no input until the matching HideHelperEvent.

#include <QEvent>

class ShowHelperEvent : public QEvent
{
public:
    ShowHelperEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
