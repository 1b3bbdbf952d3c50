#pragma once

// Posted to the mode state machine before the open project is released, for
// a running simulation of the project to end. No data.

#include <QEvent>

class DeactivateProjectSimulationEvent : public QEvent
{
public:
    DeactivateProjectSimulationEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
