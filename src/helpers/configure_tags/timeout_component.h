#pragma once

// The time after which a tag set returns to its default tag, kept in whole
// seconds (the milliseconds typed are truncated).

#include "helpers/configure_tags/edit_time_component.h"

class TimeoutComponent : public EditTimeComponent
{
    Q_OBJECT

public:
    void retranslate() override;

protected:
    void commit(int milliseconds) override;
};
