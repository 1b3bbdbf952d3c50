/*
 * Puts four of the controller's shared actions on a tool bar, names the buttons the bar made for
 * them and appends a widget showing the controller's simulated clock; the naming comes after the
 * adding because a button exists only once its action is on the bar.
 */
#include "appengine/simulation/simulation_transport.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"

#include <QToolBar>

namespace SimulationTransport {

void nameButtons(QToolBar& bar, SimulationController& simulation)
{
    const SimulatorActions& actions = simulation.actions();
    const std::pair<int, const char*> placed[] = {{SimulatorActions::Play, "simulationPlayButton"},
                                                  {SimulatorActions::Pause, "simulationPauseButton"},
                                                  {SimulatorActions::Forward, "simulationForwardButton"},
                                                  {SimulatorActions::Stop, "simulationStopButton"}};
    // An action that is not on this bar has no button there, so its name is skipped and a bar
    // holding only some of the four works too.
    for (const auto& [kind, name] : placed)
        if (QWidget* button = actions.widgetForAction(kind, &bar))
            button->setObjectName(QString::fromLatin1(name));
}

SimulatedAbsoluteTimeWidget* makeClock(SimulationController& simulation)
{
    // Created without a parent: the caller owns the widget until a bar takes it, as addWidget does
    // in addTo.
    return new SimulatedAbsoluteTimeWidget(simulation.clock());
}

SimulatedAbsoluteTimeWidget* addTo(QToolBar& bar, SimulationController& simulation)
{
    SimulatorActions& actions = simulation.actions();
    for (int kind : {SimulatorActions::Play, SimulatorActions::Pause, SimulatorActions::Forward, SimulatorActions::Stop})
        actions.addActionTo(kind, &bar);
    nameButtons(bar, simulation);
    SimulatedAbsoluteTimeWidget* clock = makeClock(simulation);
    bar.addWidget(clock);
    return clock;
}

} // namespace SimulationTransport
