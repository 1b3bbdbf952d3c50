#pragma once

// Posted to the mode state machine when a simulation of the whole project starts. No data.

#include "appengine/services/vesko_state_change_event.h"

class ActivateProjectSimulationEvent : public VeskoStateChangeEvent<ActivateProjectSimulationName>
{
public:
    ActivateProjectSimulationEvent() = default;
};
