/*
 * Holds a reference to the engine, which must outlive the manager, and accepts notices of edits
 * and playback events. The handlers have empty bodies, so calling them in any order changes no
 * state.
 */
#include "appengine/station_simulation_manager.h"

#include "archive/array_change.h"

StationSimulationManager::StationSimulationManager(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

StationSimulationManager::~StationSimulationManager() = default;

void StationSimulationManager::onSceneArrayChanged()
{
}

void StationSimulationManager::markSpacesChanged()
{
}

void StationSimulationManager::markTagsChanged()
{
}

void StationSimulationManager::onStationArrayChanged(const Archive::ArrayChange<Station>&)
{
}

void StationSimulationManager::takePlaybackEvent(const QEvent&)
{
}
