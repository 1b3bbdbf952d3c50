#include "models/patch_model.h"

#include "archive/array_change.h"
#include "pellin_core/id_change_set.h"

PatchModel::PatchModel(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

PatchModel::~PatchModel() = default;

void PatchModel::showUniverse(std::int32_t universeId)
{
    if (universeId == m_universeId)
        return;
    emit universeAboutToChange();
    m_universeId = universeId;
    emit universeChanged();
}

int PatchModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant PatchModel::data(const QModelIndex&, int) const
{
    return {};
}

void PatchModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void PatchModel::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>&)
{
}

void PatchModel::refreshColours()
{
}

void PatchModel::onSpaceArrayChanged(const Archive::ArrayChange<Space>&)
{
}
