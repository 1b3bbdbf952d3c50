/*
 * Translates an On/Off value into activating one of two tags, both looked up once at construction.
 * The delivery drops none, logs a value of another kind, and otherwise logs the transition and
 * calls the tag engine, without checking which state is active already.
 */
#include "interactions/emergency_sink.h"

#include "interactions/emergency_tags.h"
#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"
#include "io/abstract_tag_engine.h"

#include <QCoreApplication>

#include <tuple>

EmergencySink::EmergencySink(std::uint32_t tagSetId, AbstractTagEngine& tags, std::function<std::int64_t()> now)
    : InteractionSink(InteractionPropertyKey(VrodIntegration::emergency, InteractionProperties::ControllerArray, 0, 0))
    , m_tags(&tags)
    , m_now(std::move(now))
{
    // The pair comes back as normal, then emergency. Later changes to the tag set do not reach
    // this sink; it keeps the ids found here.
    std::tie(m_normalTag, m_emergencyTag) = findEmergencyTags(tagSetId);
}

void EmergencySink::deliver(const InteractionValue& value, QStringList& messages)
{
    if (value.isNone())
        return;
    const std::optional<bool> on = value.toOnOff();
    if (!on) {
        appendInteractionMessage(messages, QCoreApplication::translate("Interactions", "Unexpected value type for Emergency."));
        flushInteractionMessages(messages);
        return;
    }
    appendInteractionMessage(messages, *on ? QCoreApplication::translate("Interactions", "Entering emergency state")
                                           : QCoreApplication::translate("Interactions", "Exiting emergency state"));
    flushInteractionMessages(messages);
    // A tag that was not found is none, which the tag engine ignores.
    m_tags->activateTag(*on ? m_emergencyTag : m_normalTag, 0x7FFFFFFF, m_now ? m_now() : 0);
}
