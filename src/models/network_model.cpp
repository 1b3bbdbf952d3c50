#include "models/network_model.h"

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
