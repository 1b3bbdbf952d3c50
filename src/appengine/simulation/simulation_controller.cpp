#include "appengine/simulation/simulation_controller.h"

SimulationController::SimulationController(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

SimulationController::~SimulationController() = default;

void SimulationController::updateIcons()
{
}

void SimulationController::retranslate()
{
}
