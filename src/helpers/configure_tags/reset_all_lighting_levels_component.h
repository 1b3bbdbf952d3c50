#pragma once

// Whether lighting levels are reset when a tag set's active tag changes: on
// stores the recall type 0 (reset), off 1 (keep).

#include "helpers/configure_tags/yes_no_choice_component.h"

class ResetAllLightingLevelsComponent : public YesNoChoiceComponent
{
    Q_OBJECT

protected:
    void retranslateQuestion() override;
    void commit(bool on) override;
};
