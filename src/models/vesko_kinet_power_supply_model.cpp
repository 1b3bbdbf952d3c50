#include "models/vesko_kinet_power_supply_model.h"

#include "archive/change_signals.h"

VeskoKinetPowerSupplyModel::VeskoKinetPowerSupplyModel(QObject* parent)
    : KinetPowerSupplyModel(parent)
{
}

VeskoKinetPowerSupplyModel::~VeskoKinetPowerSupplyModel() = default;

void VeskoKinetPowerSupplyModel::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    followChanges(signal);
}

void VeskoKinetPowerSupplyModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal&)
{
    // Which universes a port drives may have changed for any supply.
    for (const Row& row : rows())
        refreshUniverses(row.id);
}
