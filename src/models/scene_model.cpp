#include "models/scene_model.h"

#include "archive/array_change.h"

SceneModel::SceneModel(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

SceneModel::~SceneModel() = default;

int SceneModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant SceneModel::data(const QModelIndex&, int) const
{
    return {};
}

void SceneModel::onSceneArrayChanged(const Archive::ArrayChange<Scene>&)
{
}
