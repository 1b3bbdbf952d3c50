#include "appengine/simulation/live_output_manager.h"

#include "archive/change_signals.h"

LiveOutputManager::LiveOutputManager(NodeController& nodes, VeskoStateMachine& modes, PatchModel& patch, QObject* parent)
    : QObject(parent), m_nodes(nodes), m_modes(modes), m_patch(patch)
{
}

LiveOutputManager::~LiveOutputManager() = default;

void LiveOutputManager::updateIcons()
{
}

void LiveOutputManager::retranslate()
{
}

void LiveOutputManager::onControllerChanged()
{
}

void LiveOutputManager::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal&)
{
}

void LiveOutputManager::onRemoteDeviceArrayChanged()
{
}
