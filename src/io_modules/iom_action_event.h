#pragma once

// One IO-module action to run for a trigger event; posted without waiting,
// so it holds its own parameter block and its own copy of the event.

#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger_event.h"

#include <QEvent>

#include <memory>

class IoMActionEvent : public QEvent
{
public:
    IoMActionEvent(std::shared_ptr<const IoMTriggerData> action, const TriggerEvent& event)
        : QEvent(type())
        , m_action(std::move(action))
        , m_event(event)
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    const IoMTriggerData& getAction() const { return *m_action; }
    TriggerEvent& getEvent() { return m_event; }

private:
    std::shared_ptr<const IoMTriggerData> m_action;
    TriggerEvent m_event;
};
