#include "models/fixture_model_model.h"

#include "archive/array_change.h"

FixtureModelModel::FixtureModelModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

FixtureModelModel::~FixtureModelModel() = default;

int FixtureModelModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant FixtureModelModel::data(const QModelIndex&, int) const
{
    return {};
}

void FixtureModelModel::onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>&)
{
}
