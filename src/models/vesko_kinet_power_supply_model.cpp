#include "models/vesko_kinet_power_supply_model.h"

#include "archive/change_signals.h"

VeskoKinetPowerSupplyModel::VeskoKinetPowerSupplyModel(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

VeskoKinetPowerSupplyModel::~VeskoKinetPowerSupplyModel() = default;

int VeskoKinetPowerSupplyModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant VeskoKinetPowerSupplyModel::data(const QModelIndex&, int) const
{
    return {};
}

void VeskoKinetPowerSupplyModel::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal&)
{
}

void VeskoKinetPowerSupplyModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal&)
{
}
