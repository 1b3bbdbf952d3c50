#include "appengine/station_simulation_manager.h"

StationSimulationManager::StationSimulationManager(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

StationSimulationManager::~StationSimulationManager() = default;
