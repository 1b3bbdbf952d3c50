#include "models/direct_connect_addresses_model.h"

DirectConnectAddressesModel::DirectConnectAddressesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

DirectConnectAddressesModel::~DirectConnectAddressesModel() = default;

int DirectConnectAddressesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_addresses.size());
}

QVariant DirectConnectAddressesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_addresses.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_addresses.at(index.row());
    return {};
}

void DirectConnectAddressesModel::setAddresses(const std::set<QString>& addresses)
{
    beginResetModel();
    m_addresses = QStringList(addresses.begin(), addresses.end());
    endResetModel();
}
