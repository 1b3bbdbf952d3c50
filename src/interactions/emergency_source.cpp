/*
 * Derives the emergency state from the id of the active tag, which is what the base class caches,
 * by comparing it with the emergency tag found at construction. Text and value use the same
 * comparison, so they agree.
 */
#include "interactions/emergency_source.h"

#include "interactions/emergency_tags.h"
#include "interactions/interaction_messages.h"
#include "interactions/vrod_integration.h"

#include <QCoreApplication>

EmergencySource::EmergencySource(std::uint32_t tagSetId)
    : CachedValueInteractionSource(
          InteractionPropertyKey(VrodIntegration::emergency, InteractionProperties::ControllerArray, 0, 0))
    , m_emergencyTag(findEmergencyTags(tagSetId).second)
{
}

void EmergencySource::describe(unsigned int tagId, QStringList& messages)
{
    // Without this test, a reported 0xFFFFFFFF would equal the missing emergency tag and read as
    // entering the emergency state.
    if (m_emergencyTag == InteractionValue::NoId)
        return;
    appendInteractionMessage(messages, tagId == m_emergencyTag
                                           ? QCoreApplication::translate("Interactions", "Entered emergency state")
                                           : QCoreApplication::translate("Interactions", "Exited emergency state"));
}

InteractionValue EmergencySource::toValue(unsigned int tagId) const
{
    if (m_emergencyTag == InteractionValue::NoId)
        return {};
    // Any id other than the emergency tag gives Off, including the id of no tag.
    return InteractionValue::onOff(tagId == m_emergencyTag);
}
