/*
 * Stores the time from the inherited field as the emergency set's entry fade, converted from
 * milliseconds to seconds.
 */
#include "helpers/configure_tags/entering_emergency_fade_time_component.h"

#include "commands/set_property_command.h"
#include "model/core/emergency_tag_set.h"

#include <QLabel>

#include <chrono>

void EnteringEmergencyFadeTimeComponent::retranslate()
{
    if (label())
        label()->setText(tr("Fade time when entering emergency"));
}

// The integer division drops any part of a second: 2500 ms is stored as 2 s, and 999 ms as 0 s.
void EnteringEmergencyFadeTimeComponent::commit(int milliseconds)
{
    // The command leaves out a set that has the value already.
    push(std::make_unique<SetPropertyCommand<EmergencyTagSet, std::chrono::seconds, std::chrono::seconds>>(std::uint32_t(objectId), std::chrono::seconds(milliseconds / 1000), &EmergencyTagSet::getEnterFadeTime, tr("Set entered emergency fade time"), &EmergencyTagSet::setEnterFadeTime,
                                 &getArrayIdForType<EmergencyTagSet>, true, -1));
}
