#pragma once

// Whether the schedule may change a tag set's active tag.

#include "helpers/configure_tags/yes_no_choice_component.h"

class AllowScheduleEditsComponent : public YesNoChoiceComponent
{
    Q_OBJECT

protected:
    void retranslateQuestion() override;
    void commit(bool on) override;
};
