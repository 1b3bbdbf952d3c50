/*
 * Supplies the question and the write for a yes/no choice on a tag set: the answer becomes a
 * property command built from TagSet's own getter and setter, pushed for the set in objectId.
 */
#include "helpers/configure_tags/allow_manual_overrides_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>

void AllowManualOverridesComponent::retranslateQuestion()
{
    if (label())
        label()->setText(tr("Allow manual override of the active tag from control panels?"));
}

void AllowManualOverridesComponent::commit(bool on)
{
    // objectId is read at the moment of the answer, so the owner must have set it by then.
    push(std::make_unique<SetPropertyCommand<TagSet, bool, bool>>(std::uint32_t(objectId), on, &TagSet::canControlPanelEdit,
                                                                tr("Set manual override of active tag"), &TagSet::setEditableByControlPanel,
                                                                &getArrayIdForType<TagSet>, false, -1));
}
