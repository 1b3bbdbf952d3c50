#pragma once

// A timeline preview offers all five transport actions.

#include "appengine/simulation/project_simulation_controls.h"

class TimelineSimulationControls : public ProjectSimulationControls
{
public:
    void connectActions(SimulatorActions& actions, SimulatorStateMachine& machine) override;
    void showActions(SimulatorActions& actions) override;
    void updateActions(SimulatorActions& actions, int state) override;
};
