/*
 * Keeps two structures in step: a vector of shared scenes in row order and a map from scene id to
 * row. Both are filled in append, which also wires a scene's activated signal to the model's
 * sceneActivated; setScenes and addScene wrap it in the notifications Qt views need. Lookups by id
 * go through getScene, so an unknown id ends as null, Inactive, NoId or an empty name. A scene's
 * state is kept in the scene itself and has no role here.
 */
#include "touch/scene_object_model.h"

#include "touch/touch_scene.h"

namespace Touch {

SceneObjectModel::SceneObjectModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SceneObjectModel::~SceneObjectModel() = default;

int SceneObjectModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(m_scenes.size());
}

QVariant SceneObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Scene& scene = *m_scenes[static_cast<std::size_t>(index.row())];
    switch (role) {
    case SceneRole:
        return QVariant::fromValue(const_cast<Scene*>(&scene));
    case NameRole:
        return scene.getName();
    case NumberRole:
        return scene.getNumber();
    case SpaceIdRole:
        return scene.getSpaceId();
    default:
        return {};
    }
}

// Sends no row notification itself, so it must run between a caller's begin and end calls. The row
// is the vector's size before the push: with three scenes held, the new one is mapped to row 3.
// emplace leaves an existing key alone, which is how a repeated id keeps its first row.
void SceneObjectModel::append(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId)
{
    auto scene = std::make_shared<Scene>(sceneId, record, spaceId);
    connect(scene.get(), &Scene::activated, this, [this, sceneId] { emit sceneActivated(sceneId); });
    m_rowOfScene.emplace(sceneId, static_cast<int>(m_scenes.size()));
    m_scenes.push_back(std::move(scene));
}

void SceneObjectModel::setScenes(const std::vector<Entry>& entries)
{
    beginResetModel();
    // Vector and map are cleared together, since the map's rows index the vector. Rows are not
    // removed singly, so a stored row number holds until then.
    m_scenes.clear();
    m_rowOfScene.clear();
    for (const Entry& entry : entries)
        append(entry.sceneId, entry.record, entry.spaceId);
    endResetModel();
}

void SceneObjectModel::addScene(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId)
{
    const int row = static_cast<int>(m_scenes.size());
    beginInsertRows({}, row, row);
    append(sceneId, record, spaceId);
    endInsertRows();
}

void SceneObjectModel::clear()
{
    beginResetModel();
    m_scenes.clear();
    m_rowOfScene.clear();
    endResetModel();
}

// Walks the rows, not the ids, so the second row of a repeated id is reset too; setSceneState
// reaches just the first.
void SceneObjectModel::resetSceneStates()
{
    for (const auto& scene : m_scenes)
        scene->setState(SceneState::Inactive);
}

void SceneObjectModel::activateScene(SceneId sceneId)
{
    if (Scene* scene = getScene(sceneId))
        scene->activate();
}

void SceneObjectModel::setSceneState(SceneId sceneId, SceneState state)
{
    // A report of a state this runtime does not know must not show as one.
    if (static_cast<std::uint8_t>(state) > static_cast<std::uint8_t>(SceneState::Disabled))
        return;
    if (Scene* scene = getScene(sceneId))
        scene->setState(state);
}

SceneState SceneObjectModel::sceneState(SceneId sceneId) const
{
    const Scene* scene = getScene(sceneId);
    return scene ? scene->getState() : SceneState::Inactive;
}

Scene* SceneObjectModel::getScene(SceneId sceneId) const
{
    const auto found = m_rowOfScene.find(sceneId);
    return found == m_rowOfScene.end() ? nullptr : m_scenes[static_cast<std::size_t>(found->second)].get();
}

std::shared_ptr<Scene> SceneObjectModel::sceneAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_scenes.size())
        return nullptr;
    return m_scenes[static_cast<std::size_t>(row)];
}

SpaceId SceneObjectModel::getSceneSpaceId(SceneId sceneId) const
{
    const Scene* scene = getScene(sceneId);
    return scene ? scene->getSpaceId() : NoId;
}

QString SceneObjectModel::getSceneName(SceneId sceneId) const
{
    const Scene* scene = getScene(sceneId);
    return scene ? scene->getName() : QString();
}

} // namespace Touch
