#include "helpers/download_project/download_project_controller_proxy_model.h"

#include "model/output/node_key.h"
#include "node_network/node_controller.h"

#include <QUuid>

DownloadProjectControllerProxyModel::DownloadProjectControllerProxyModel(NodeController& nodes, QObject* parent)
    : DiscoveredDevicesFilterModel(nodes, parent)
    , m_nodes(nodes)
{
    setHardwareTypes({7});
    // Whether a node is found now follows its session, not only its record.
    for (auto signal : {&NodeController::nodeConnected, &NodeController::nodeConfigChanged})
        connect(&nodes, signal, this, [this] { invalidateFilter(); });
}

Qt::ItemFlags DownloadProjectControllerProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = DiscoveredDevicesFilterModel::flags(index);
    if (index.isValid() && index.siblingAtColumn(ProjectUuidColumn).data(Qt::EditRole).toUuid().isNull())
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}

bool DownloadProjectControllerProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!DiscoveredDevicesFilterModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_nodes.isFoundNow(row.data(Qt::EditRole).value<NodeKey>());
}
