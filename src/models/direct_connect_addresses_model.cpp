/*
 * Serves a flat list of address strings, replaced or emptied as a whole inside a model reset, so
 * views drop their indexes and read the rows afresh.
 */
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
    // The address text only: views choose how to show it; a reader hears it
    // as the row's name.
    if ((role != AddressRole && role != Qt::AccessibleTextRole) || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return m_addresses.at(index.row());
}

void DirectConnectAddressesModel::clear()
{
    beginResetModel();
    m_addresses.clear();
    endResetModel();
}

void DirectConnectAddressesModel::setAddresses(const std::set<QString>& addresses)
{
    beginResetModel();
    // The set brings the addresses unique and in text order, not numeric order: one beginning with
    // 10 comes before one beginning with 9.
    m_addresses = QStringList(addresses.begin(), addresses.end());
    endResetModel();
}
