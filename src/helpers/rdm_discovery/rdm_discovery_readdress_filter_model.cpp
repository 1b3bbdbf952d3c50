/*
 * Keeps the devices that can be moved and whose new address differs from the current one; with
 * dynamic filtering off, invalidateRows() must follow a change of addresses.
 */
#include "helpers/rdm_discovery/rdm_discovery_readdress_filter_model.h"

#include "helpers/rdm_discovery/rdm_discovery_device_model.h"

RdmDiscoveryReaddressFilterModel::RdmDiscoveryReaddressFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
    setSortRole(RdmDiscoveryDeviceModel::NewAddressRole);
}

bool RdmDiscoveryReaddressFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // A movable device going from 10 to 10 is left out, one going from 10 to 20 stays.
    return index.data(RdmDiscoveryDeviceModel::MovableRole).toBool()
           && index.data(RdmDiscoveryDeviceModel::CurrentAddressRole) != index.data(RdmDiscoveryDeviceModel::NewAddressRole);
}
