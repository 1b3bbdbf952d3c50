#pragma once

// The fade when an emergency set enters emergency, in whole seconds.

#include "helpers/configure_tags/edit_time_component.h"

class EnteringEmergencyFadeTimeComponent : public EditTimeComponent
{
    Q_OBJECT

public:
    void retranslate() override;

protected:
    void commit(int milliseconds) override;
};
