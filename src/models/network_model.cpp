#include "models/network_model.h"

#include "archive/array_change.h"

NetworkModel::NetworkModel(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

NetworkModel::~NetworkModel() = default;

int NetworkModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant NetworkModel::data(const QModelIndex&, int) const
{
    return {};
}

void NetworkModel::onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>&)
{
}

void NetworkModel::refreshAllRows()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}
