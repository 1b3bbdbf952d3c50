#pragma once

// Whether a tag set is switched on; switching it off also takes its tags out
// of the stations' skin maps (the command's business).

#include "helpers/configure_tags/yes_no_choice_component.h"

class EnableComponent : public YesNoChoiceComponent
{
    Q_OBJECT

protected:
    void retranslateQuestion() override;
    void commit(bool on) override;
};
