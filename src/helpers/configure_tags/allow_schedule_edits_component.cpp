/*
 * Words the scheduling question for a tag set and turns the answer into a property command that
 * goes through TagSet's calendar-edit getter and setter.
 */
#include "helpers/configure_tags/allow_schedule_edits_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

#include <QLabel>

void AllowScheduleEditsComponent::retranslateQuestion()
{
    // Without a label there is nothing to translate, so the call does nothing.
    if (label())
        label()->setText(tr("Allow tag changes to be scheduled?"));
}

void AllowScheduleEditsComponent::commit(bool on)
{
    push(std::make_unique<SetPropertyCommand<TagSet, bool, bool>>(std::uint32_t(objectId), on, &TagSet::canCalendarEdit,
                                                                tr("Set tag changes schedulable"), &TagSet::setEditableByCalendar,
                                                                &getArrayIdForType<TagSet>, false, -1));
}
