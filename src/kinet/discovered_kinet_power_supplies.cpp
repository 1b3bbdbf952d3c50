#include "kinet/discovered_kinet_power_supplies.h"

#include "archive/change_signals.h"

DiscoveredKinetPowerSupplies::DiscoveredKinetPowerSupplies(KinetPowerSupplyLibrary& library, QObject* parent)
    : QAbstractListModel(parent), m_library(library)
{
}

DiscoveredKinetPowerSupplies::~DiscoveredKinetPowerSupplies() = default;

int DiscoveredKinetPowerSupplies::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant DiscoveredKinetPowerSupplies::data(const QModelIndex&, int) const
{
    return {};
}

void DiscoveredKinetPowerSupplies::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal&)
{
}
