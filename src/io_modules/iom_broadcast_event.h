#pragma once

// An instance's broadcast on its way back from the trigger manager: the
// values it sent with its own instance identifier appended last.

#include "model/core/script_variant.h"

#include <QEvent>

#include <vector>

class IoMBroadcastEvent : public QEvent
{
public:
    explicit IoMBroadcastEvent(std::vector<ScriptApi::Variant> variables)
        : QEvent(type())
        , m_variables(std::move(variables))
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    const std::vector<ScriptApi::Variant>& getVariables() const { return m_variables; }

private:
    std::vector<ScriptApi::Variant> m_variables;
};
