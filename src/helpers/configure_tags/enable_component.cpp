/*
 * Turns the answer to a yes/no question into a command for one tag set, provided the set exists
 * and its state differs.
 */
#include "helpers/configure_tags/enable_component.h"

#include "archive/typed_access.h"
#include "commands/set_tag_set_enabled_command.h"
#include "model/core/tag_set.h"
#include "pellin_core/id_set.h"

#include <QLabel>

void EnableComponent::retranslateQuestion()
{
    if (label())
        label()->setText(tr("Enable tag set?"));
}

void EnableComponent::commit(bool on)
{
    const auto tagSet = Archive::findObject<TagSet>(objectId);
    // The command itself takes any state; one that changes nothing is no step.
    if (!tagSet || tagSet->isEnabled() == on || !commandServices)
        return;
    // The bit set needs one bit more than the id: id 7 takes size 8.
    push(std::make_unique<SetTagSetEnabledCommand>(Pellin::makeBitvector(std::size_t(objectId) + 1, std::uint32_t(objectId)), on,
                                                   *commandServices));
}
