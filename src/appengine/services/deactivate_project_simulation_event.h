#pragma once

// Posted to the mode state machine when the project simulation ends (also before a project closes). No data.

#include "appengine/services/vesko_state_change_event.h"

class DeactivateProjectSimulationEvent : public VeskoStateChangeEvent<DeactivateProjectSimulationName>
{
public:
    DeactivateProjectSimulationEvent() = default;
};
