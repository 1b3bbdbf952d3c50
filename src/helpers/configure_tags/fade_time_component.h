#pragma once

// The fade of the lighting when a tag set's active tag changes, in
// milliseconds shown with two decimal places of seconds.

#include "helpers/configure_tags/edit_time_component.h"

class FadeTimeComponent : public EditTimeComponent
{
    Q_OBJECT

public:
    void retranslate() override;

protected:
    int decimals() const override { return 2; }
    void commit(int milliseconds) override;
};
