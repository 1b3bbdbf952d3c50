#pragma once

// Posted to the application when a step-by-step dialog closes: the workspace
// takes input again.

#include <QEvent>

class HideHelperEvent : public QEvent
{
public:
    HideHelperEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
