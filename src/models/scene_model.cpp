#include "models/scene_model.h"

#include "archive/array_change.h"
#include "model/programming/scene.h"
#include "models/user_named_rows.h"

SceneModel::SceneModel(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

SceneModel::~SceneModel() = default;

void SceneModel::reload()
{
    UserNamedRows::load<Scene>(*this);
}

void SceneModel::onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes)
{
    UserNamedRows::follow(*this, changes);
}
