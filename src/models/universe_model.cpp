#include "models/universe_model.h"

#include "archive/change_signals.h"

UniverseModel::UniverseModel(PatchCache& patchCache, QObject* parent)
    : QAbstractListModel(parent), m_patchCache(patchCache)
{
}

UniverseModel::~UniverseModel() = default;

int UniverseModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant UniverseModel::data(const QModelIndex&, int) const
{
    return {};
}

void UniverseModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal&)
{
}
