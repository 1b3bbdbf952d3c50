#include "models/direct_connect_addresses_model.h"

DirectConnectAddressesModel::DirectConnectAddressesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

DirectConnectAddressesModel::~DirectConnectAddressesModel() = default;

int DirectConnectAddressesModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant DirectConnectAddressesModel::data(const QModelIndex&, int) const
{
    return {};
}
