/*
 * Asks the blink-warning question and pushes the answer as a property command on the occupancy set
 * in objectId.
 */
#include "helpers/configure_tags/blink_warning_question_component.h"

#include "commands/set_property_command.h"
#include "model/core/occupancy_tag_set.h"

#include <QLabel>

void BlinkWarningQuestionComponent::retranslateQuestion()
{
    if (label())
        label()->setText(tr("Blink warning before going unoccupied?"));
}

void BlinkWarningQuestionComponent::commit(bool on)
{
    // The getter, setter and array id all belong to OccupancyTagSet rather than TagSet, so
    // objectId has to name a set of that class.
    push(std::make_unique<SetPropertyCommand<OccupancyTagSet, bool, bool>>(std::uint32_t(objectId), on, &OccupancyTagSet::isBlinkWarningOn,
                                                                tr("Set occupancy blink warning"), &OccupancyTagSet::setBlinkWarningOn,
                                                                &getArrayIdForType<OccupancyTagSet>, false, -1));
}
