#include "helpers/configure_tags/schedule_default_tag_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>

void ScheduleDefaultTagComponent::retranslateQuestion()
{
    if (label())
        label()->setText(tr("Allow default tag to be scheduled?"));
}

void ScheduleDefaultTagComponent::commit(bool on)
{
    push(std::make_unique<SetPropertyCommand<TagSet, bool, bool>>(std::uint32_t(objectId), on, &TagSet::isDefaultTagVisibleOnSchedule,
                                                                tr("Set default tag schedulable"), &TagSet::setDefaultTagVisibleOnSchedule,
                                                                &getArrayIdForType<TagSet>, false, -1));
}
