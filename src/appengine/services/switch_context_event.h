#pragma once

// Posted to the mode state machine when the editing context changes; painters and space editing end. No data.

#include "appengine/services/vesko_state_change_event.h"

class SwitchContextEvent : public VeskoStateChangeEvent<SwitchContextName>
{
public:
    SwitchContextEvent() = default;
};
