#include "models/vesko_item_models_fixtures.h"

#include "archive/array_change.h"

namespace VeskoItemModels {

Fixtures::Fixtures(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

Fixtures::~Fixtures() = default;

int Fixtures::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant Fixtures::data(const QModelIndex&, int) const
{
    return {};
}


void Fixtures::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>&)
{
}

void Fixtures::refreshInstanceRole()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {InstanceRole});
}

} // namespace VeskoItemModels
