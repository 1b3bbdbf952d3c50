#pragma once

// The project simulation offers Play, Pause, Forward and Stop: its simulated
// clock runs only forwards, so Backward is hidden and left unconnected.

#include "appengine/simulation/simulator_controls.h"

class ProjectSimulationControls : public SimulatorControls
{
public:
    void connectActions(SimulatorActions& actions, SimulatorStateMachine& machine) override;
    void showActions(SimulatorActions& actions) override;
    void updateActions(SimulatorActions& actions, int state) override;
};
