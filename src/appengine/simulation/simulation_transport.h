#pragma once

// Places the project simulation's transport on a tool bar: Play, Pause,
// Forward and Stop, and the simulated time of day (the date in its tool
// tip), which advances while the simulation plays. The tool buttons and the label are named
// "simulationPlayButton", "simulationPauseButton", "simulationForwardButton",
// "simulationStopButton" and "simulatedTimeLabel".

class QLabel;
class QToolBar;
class SimulationController;

namespace SimulationTransport {

// Returns the simulated-time label it added.
QLabel* addTo(QToolBar& bar, SimulationController& simulation);
// The label alone, for a bar that places the actions itself.
QLabel* makeTimeLabel(SimulationController& simulation);
// Names the transport's buttons on a bar that holds its actions.
void nameButtons(QToolBar& bar, SimulationController& simulation);

} // namespace SimulationTransport
