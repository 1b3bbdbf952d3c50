/*
 * Translates between On/Off values and the state of a ScheduleSuppression object. The sense is
 * inverted against the message texts: On means suppressed, which is described as the schedule
 * being off. Both reading and delivering follow this.
 */
#include "interactions/suppress_schedule_sink.h"

#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "io/schedule_suppression.h"

#include <QCoreApplication>

// The schedule is kept by pointer and must outlive the sink; the clock function may be empty.
SuppressScheduleSink::SuppressScheduleSink(ScheduleSuppression& schedule, std::function<std::int64_t()> now)
    : InteractionSink(
        InteractionPropertyKey(VrodIntegration::suppressSchedule, InteractionProperties::ControllerArray, 0, 0))
    , m_schedule(&schedule)
    , m_now(std::move(now))
{
}

InteractionValue SuppressScheduleSink::currentValue(QStringList& messages)
{
    const bool suppressed = m_schedule->isSuppressed();
    appendInteractionMessage(messages, suppressed ? QCoreApplication::translate("Interactions", "Schedule is off")
                                                  : QCoreApplication::translate("Interactions", "Schedule is on"));
    return InteractionValue::onOff(suppressed);
}

void SuppressScheduleSink::deliver(const InteractionValue& value, QStringList& messages)
{
    // An empty value leaves the suppression as it is and adds no message.
    if (value.isNone())
        return;
    const std::optional<bool> on = value.toOnOff();
    // A value that can't be read as On/Off is reported and flushed, and the schedule stays
    // untouched.
    if (!on) {
        appendInteractionMessage(messages,
                                 QCoreApplication::translate("Interactions", "Unexpected value type for Suppress Schedule."));
        flushInteractionMessages(messages);
        return;
    }
    appendInteractionMessage(messages, *on ? QCoreApplication::translate("Interactions", "Turning schedule off")
                                           : QCoreApplication::translate("Interactions", "Turning schedule on"));
    flushInteractionMessages(messages);
    // Without a clock the time passed is 0. The call is made even if the state already matches, as
    // there is no comparison here.
    m_schedule->setSuppressed(*on, m_now ? m_now() : 0);
}
