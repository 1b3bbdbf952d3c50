#pragma once

// Posted to the application by editors and helpers (from any thread) whose
// change of the project does not go through an archive command: the open
// project is marked modified when the event arrives.

#include <QEvent>

class SetProjectModifiedEvent : public QEvent
{
public:
    SetProjectModifiedEvent() : QEvent(type()) {}

    // Registered once per process, on first use, from whichever thread posts first.
    static QEvent::Type type()
    {
        static const auto eventType = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventType;
    }
};
