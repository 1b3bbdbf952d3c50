#pragma once

// Posted to the mode state machine when a simulation of the whole project
// starts; its counterpart ends it. No data.

#include <QEvent>

class ActivateProjectSimulationEvent : public QEvent
{
public:
    ActivateProjectSimulationEvent() : QEvent(type()) {}
    // Registered once per process, on first use.
    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }
};
