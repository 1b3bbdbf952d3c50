#pragma once

// Whether a tag set's default tag may be scheduled.

#include "helpers/configure_tags/yes_no_choice_component.h"

class ScheduleDefaultTagComponent : public YesNoChoiceComponent
{
    Q_OBJECT

protected:
    void retranslateQuestion() override;
    void commit(bool on) override;
};
