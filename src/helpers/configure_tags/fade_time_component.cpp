/*
 * Labels the inherited time field and stores its value as the tag set's fade time.
 */
#include "helpers/configure_tags/fade_time_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>

#include <chrono>

void FadeTimeComponent::retranslate()
{
    if (label())
        label()->setText(tr("Fade time for lighting changes when the active tag changes"));
}

// The property is in milliseconds too, so nothing is rounded: 1.25 s arrives as 1250 and is stored
// as 1250.
void FadeTimeComponent::commit(int milliseconds)
{
    // The command leaves out a set that has the value already.
    push(std::make_unique<SetPropertyCommand<TagSet, std::chrono::milliseconds, std::chrono::milliseconds>>(std::uint32_t(objectId), std::chrono::milliseconds(milliseconds), &TagSet::getFadeTime, tr("Set fade time when the active tag changes"), &TagSet::setFadeTime,
                                 &getArrayIdForType<TagSet>, true, -1));
}
