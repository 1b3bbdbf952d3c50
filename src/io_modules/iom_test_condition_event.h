#pragma once

// The trigger manager's test of one IO-module condition for a trigger event.
// Carries copies of the condition's parameter block and of the event, so a
// caller that gave up waiting leaves nothing behind that the runtime reads.

#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger_event.h"

#include <QEvent>

#include <future>

class IoMTestConditionEvent : public QEvent
{
public:
    IoMTestConditionEvent(const IoMTriggerData& condition, const TriggerEvent& event, bool invert)
        : QEvent(type())
        , m_condition(condition)
        , m_event(event)
        , m_invert(invert)
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    const IoMTriggerData& getCondition() const { return m_condition; }
    TriggerEvent& getEvent() { return m_event; }
    bool getInvert() const { return m_invert; }
    std::promise<bool>& getPromise() { return m_promise; }

private:
    IoMTriggerData m_condition;
    TriggerEvent m_event;
    bool m_invert;
    std::promise<bool> m_promise;
};
