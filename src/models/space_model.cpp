#include "models/space_model.h"

#include "archive/array_change.h"

SpaceModel::SpaceModel(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

SpaceModel::~SpaceModel() = default;

int SpaceModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant SpaceModel::data(const QModelIndex&, int) const
{
    return {};
}

void SpaceModel::updateIcons()
{
}

void SpaceModel::onSpaceArrayChanged(const Archive::ArrayChange<Space>&)
{
}
