#pragma once

// The trigger manager's question whether a fired IO-module event matches one
// project trigger. The event carries copies of the trigger's parameter block
// and of the captured variables, never the caller's own: a caller that gave
// up waiting must not leave the runtime writing into its memory. The answer
// brings the variables back, as the instance's test handler extended them.

#include "model/core/io_m_trigger_data.h"
#include "model/core/script_variant.h"

#include <QEvent>

#include <cstdint>
#include <future>
#include <vector>

class IoMMatchEvent : public QEvent
{
public:
    struct Result
    {
        bool matched = false;
        std::vector<ScriptApi::Variant> variables;
    };

    IoMMatchEvent(std::uint32_t instanceId, std::int32_t matchId, const IoMTriggerData& trigger,
                  std::vector<ScriptApi::Variant> variables)
        : QEvent(type())
        , m_instanceId(instanceId)
        , m_matchId(matchId)
        , m_trigger(trigger)
        , m_variables(std::move(variables))
    {
    }

    static QEvent::Type type()
    {
        static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventId;
    }

    std::uint32_t getInstanceId() const { return m_instanceId; }
    std::int32_t getMatchId() const { return m_matchId; }
    const IoMTriggerData& getTrigger() const { return m_trigger; }
    std::vector<ScriptApi::Variant>& getVariables() { return m_variables; }
    std::promise<Result>& getPromise() { return m_promise; }

private:
    std::uint32_t m_instanceId;
    std::int32_t m_matchId;
    IoMTriggerData m_trigger;
    std::vector<ScriptApi::Variant> m_variables;
    std::promise<Result> m_promise;
};
