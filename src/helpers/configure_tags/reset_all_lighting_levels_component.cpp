#include "helpers/configure_tags/reset_all_lighting_levels_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>

void ResetAllLightingLevelsComponent::retranslateQuestion()
{
    if (label())
        label()->setText(tr("Reset all lighting levels when the active tag changes?"));
}

void ResetAllLightingLevelsComponent::commit(bool on)
{
    push(std::make_unique<SetPropertyCommand<TagSet, SceneRecallType, SceneRecallType>>(
        std::uint32_t(objectId), on ? SceneRecallType::ResetLevels : SceneRecallType::KeepLevels,
        &TagSet::getRecallType, tr("Set scene recall behaviour"), &TagSet::setRecallType,
        &getArrayIdForType<TagSet>, false, -1));
}
