/*
 * Keeps the top-level rows whose device passes the model's isCommitted() test; since dynamic
 * filtering is off, a changed device is tested again only after invalidateRows().
 */
#include "helpers/rdm_discovery/rdm_discovery_patch_filter_model.h"

#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"

RdmDiscoveryPatchFilterModel::RdmDiscoveryPatchFilterModel(const RdmDiscoveryHelperModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model)
{
    setDynamicSortFilter(false);
    setSortRole(RdmDiscoveryDeviceModel::NewAddressRole);
}

bool RdmDiscoveryPatchFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    // Source row n is taken as entry n of getDevices(), so the source model must list the devices
    // in that order.
    const auto& devices = m_model.devices().getDevices();
    return sourceRow >= 0 && std::size_t(sourceRow) < devices.size()
           && m_model.isCommitted(*devices[std::size_t(sourceRow)]);
}
