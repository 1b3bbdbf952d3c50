#include "helpers/download_project/download_project_controller_proxy_model.h"

#include <QUuid>

DownloadProjectControllerProxyModel::DownloadProjectControllerProxyModel(NodeController& nodes, QObject* parent)
    : DiscoveredDevicesFilterModel(nodes, parent)
{
    setHardwareTypes({7});
}

Qt::ItemFlags DownloadProjectControllerProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = DiscoveredDevicesFilterModel::flags(index);
    if (index.isValid() && index.siblingAtColumn(ProjectUuidColumn).data(Qt::EditRole).toUuid().isNull())
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}
