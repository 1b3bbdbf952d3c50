#pragma once

// Whether an occupancy set blinks the lighting before it goes unoccupied.

#include "helpers/configure_tags/yes_no_choice_component.h"

class BlinkWarningQuestionComponent : public YesNoChoiceComponent
{
    Q_OBJECT

protected:
    void retranslateQuestion() override;
    void commit(bool on) override;
};
