#include "touch/scene_object_model.h"

namespace Touch {

SceneObjectModel::SceneObjectModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SceneObjectModel::~SceneObjectModel() = default;

int SceneObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SceneObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.record.name;
    case SceneIdRole:
        return row.id;
    case UserNumberRole:
        return row.record.userNumber;
    case SpaceIdRole:
        return row.spaceId;
    case StateRole:
        return static_cast<int>(row.state);
    default:
        return {};
    }
}

QHash<int, QByteArray> SceneObjectModel::roleNames() const
{
    return {{SceneIdRole, "sceneId"}, {UserNumberRole, "userNumber"}, {NameRole, "name"},
            {SpaceIdRole, "spaceId"}, {StateRole, "state"}};
}

void SceneObjectModel::addScene(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId)
{
    if (sceneId == NoId || m_byId.count(sceneId) != 0)
        return;
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back({sceneId, record, spaceId, SceneState::Inactive});
    m_byId.emplace(sceneId, row);
    endInsertRows();
}

void SceneObjectModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_byId.clear();
    endResetModel();
}

void SceneObjectModel::resetRemote()
{
    for (const Row& row : m_rows)
        setSceneState(row.id, SceneState::Inactive);
}

void SceneObjectModel::activateScene(SceneId sceneId)
{
    if (find(sceneId))
        emit sceneActivated(sceneId);
}

void SceneObjectModel::setSceneState(SceneId sceneId, SceneState state)
{
    const auto found = m_byId.find(sceneId);
    if (found == m_byId.end())
        return;
    Row& row = m_rows[static_cast<std::size_t>(found->second)];
    if (row.state == state)
        return;
    row.state = state;
    emit dataChanged(index(found->second), index(found->second), {StateRole});
}

SceneState SceneObjectModel::sceneState(SceneId sceneId) const
{
    const Row* row = find(sceneId);
    return row ? row->state : SceneState::Inactive;
}

const SceneObjectModel::Row* SceneObjectModel::find(SceneId sceneId) const
{
    const auto found = m_byId.find(sceneId);
    return found == m_byId.end() ? nullptr : &m_rows[static_cast<std::size_t>(found->second)];
}

SpaceId SceneObjectModel::sceneSpaceId(SceneId sceneId) const
{
    const Row* row = find(sceneId);
    return row ? row->spaceId : NoId;
}

QString SceneObjectModel::sceneName(SceneId sceneId) const
{
    const Row* row = find(sceneId);
    return row ? row->record.name : QString();
}

} // namespace Touch
