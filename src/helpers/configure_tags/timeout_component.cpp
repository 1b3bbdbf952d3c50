/*
 * Supplies the label and the commit step of a time editor, turning the milliseconds it is handed
 * into a property command on the tag set.
 */
#include "helpers/configure_tags/timeout_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>

#include <chrono>

void TimeoutComponent::retranslate()
{
    if (label())
        label()->setText(tr("Length of time after which the active tag returns to the default tag"));
}

// Integer division drops the part of a second: 90500 ms is stored as 90 s, and 999 ms as 0 s.
void TimeoutComponent::commit(int milliseconds)
{
    // The command leaves out a set that has the value already.
    push(std::make_unique<SetPropertyCommand<TagSet, std::chrono::seconds, std::chrono::seconds>>(std::uint32_t(objectId), std::chrono::seconds(milliseconds / 1000), &TagSet::getTimeout, tr("Set tag timeout"), &TagSet::setTimeout,
                                 &getArrayIdForType<TagSet>, true, -1));
}
