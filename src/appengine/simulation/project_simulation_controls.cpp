#include "appengine/simulation/project_simulation_controls.h"

#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"

#include <QAction>

void ProjectSimulationControls::connectActions(SimulatorActions& actions, SimulatorStateMachine& machine)
{
    QObject::connect(actions.action(SimulatorActions::Play), &QAction::triggered, &machine,
                     &SimulatorStateMachine::play);
    QObject::connect(actions.action(SimulatorActions::Pause), &QAction::triggered, &machine,
                     &SimulatorStateMachine::pause);
    QObject::connect(actions.action(SimulatorActions::Forward), &QAction::triggered, &machine,
                     &SimulatorStateMachine::jumpForward);
    QObject::connect(actions.action(SimulatorActions::Stop), &QAction::triggered, &machine,
                     &SimulatorStateMachine::stopAndReset);
}

void ProjectSimulationControls::showActions(SimulatorActions& actions)
{
    actions.setVisible(SimulatorActions::Backward, false);
    actions.setVisible(SimulatorActions::Forward, true);
    actions.setVisible(SimulatorActions::Stop, true);
}

void ProjectSimulationControls::updateActions(SimulatorActions& actions, int state)
{
    const bool playing = state == SimulatorStateMachine::Playing;
    const bool stopped = state == SimulatorStateMachine::Stopped;
    const int shown = playing ? SimulatorActions::Pause : SimulatorActions::Play;
    const int hidden = playing ? SimulatorActions::Play : SimulatorActions::Pause;
    // Showing one hides the other; the hidden one is disabled as well, so
    // the shortcut both share reaches only the shown one.
    actions.setVisible(shown, true);
    actions.setEnabled(shown, true);
    actions.setEnabled(hidden, false);
    actions.setEnabled(SimulatorActions::Forward, !stopped);
    actions.setEnabled(SimulatorActions::Stop, !stopped);
}
