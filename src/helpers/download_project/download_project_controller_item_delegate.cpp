#include "helpers/download_project/download_project_controller_item_delegate.h"

#include "helpers/download_project/download_project_controller_proxy_model.h"

#include <QUuid>

namespace {

constexpr int LocalNetworkRole = Qt::UserRole + 2;
constexpr int FirmwareUsableRole = Qt::UserRole + 3;

} // namespace

DownloadProjectControllerItemDelegate::DownloadProjectControllerItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
}

QString DownloadProjectControllerItemDelegate::description(const QModelIndex& index)
{
    const QString name = index.siblingAtColumn(0).data(Qt::DisplayRole).toString();
    if (!index.data(LocalNetworkRole).toBool())
        return tr("%1 is not on the local network").arg(name);
    if (!index.data(FirmwareUsableRole).toBool())
        return tr("%1 requires a firmware reload").arg(name);
    if (index.siblingAtColumn(DownloadProjectControllerProxyModel::ProjectUuidColumn).data(Qt::EditRole).toUuid().isNull())
        return tr("No project loaded");
    const QString project =
        index.siblingAtColumn(DownloadProjectControllerProxyModel::ProjectNameColumn).data(Qt::EditRole).toString();
    return tr("Project: %1").arg(project.isEmpty() ? tr("Unnamed") : project);
}

void DownloadProjectControllerItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.subtitle = description(index);
}
