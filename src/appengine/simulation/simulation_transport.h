#pragma once

// Places the project simulation's transport on a tool bar: Play, Pause,
// Forward and Stop, and the simulated clock (date, time and rate), which
// advances while the simulation plays. The tool buttons are named
// "simulationPlayButton", "simulationPauseButton", "simulationForwardButton"
// and "simulationStopButton".

class QToolBar;
class SimulatedAbsoluteTimeWidget;
class SimulationController;

namespace SimulationTransport {

// Returns the simulated clock it added.
SimulatedAbsoluteTimeWidget* addTo(QToolBar& bar, SimulationController& simulation);
// The clock alone, for a bar that places the actions itself.
SimulatedAbsoluteTimeWidget* makeClock(SimulationController& simulation);
// Names the transport's buttons on a bar that holds its actions.
void nameButtons(QToolBar& bar, SimulationController& simulation);

} // namespace SimulationTransport
