/*
 * Adds the backward step to the inherited transport: each override runs the base version first,
 * then connects, shows or enables that one action.
 */
#include "appengine/simulation/timeline_simulation_controls.h"

#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"

#include <QAction>

// The project's transport with a step backward as well.
void TimelineSimulationControls::connectActions(SimulatorActions& actions, SimulatorStateMachine& machine)
{
    ProjectSimulationControls::connectActions(actions, machine);
    QObject::connect(actions.action(SimulatorActions::Backward), &QAction::triggered, &machine,
                     &SimulatorStateMachine::jumpBackward);
}

void TimelineSimulationControls::showActions(SimulatorActions& actions)
{
    ProjectSimulationControls::showActions(actions);
    actions.setVisible(SimulatorActions::Backward, true);
}

void TimelineSimulationControls::updateActions(SimulatorActions& actions, int state)
{
    ProjectSimulationControls::updateActions(actions, state);
    // Set after the base call, so this value stands even if the base touches the same action; only
    // Stopped turns it off.
    actions.setEnabled(SimulatorActions::Backward, state != SimulatorStateMachine::Stopped);
}
