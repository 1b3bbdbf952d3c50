#include "models/discovered_devices_model.h"

DiscoveredDevicesModel::DiscoveredDevicesModel(NodeController& nodes, VeskoCloudFacade& cloud, QObject* parent)
    : QAbstractListModel(parent), m_nodes(nodes), m_cloud(cloud)
{
}

DiscoveredDevicesModel::~DiscoveredDevicesModel() = default;

int DiscoveredDevicesModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant DiscoveredDevicesModel::data(const QModelIndex&, int) const
{
    return {};
}
