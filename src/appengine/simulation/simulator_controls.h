#pragma once

// Which transport actions a kind of simulation offers and what they do:
// connects the shared actions to the state machine, shows the ones it offers
// and enables them as the transport state changes.

class SimulatorActions;
class SimulatorStateMachine;

class SimulatorControls
{
public:
    virtual ~SimulatorControls() = default;

    virtual void connectActions(SimulatorActions& actions, SimulatorStateMachine& machine) = 0;
    virtual void showActions(SimulatorActions& actions) = 0;
    // state: SimulatorStateMachine::State.
    virtual void updateActions(SimulatorActions& actions, int state) = 0;
};
