#include "models/vesko_item_models_stations.h"

#include "archive/array_change.h"

namespace VeskoItemModels {

Stations::Stations(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

Stations::~Stations() = default;

int Stations::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant Stations::data(const QModelIndex&, int) const
{
    return {};
}


void Stations::onStationArrayChanged(const Archive::ArrayChange<Station>&)
{
}

} // namespace VeskoItemModels
