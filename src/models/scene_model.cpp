/*
 * Answers each role when asked, from the row's scene object, the space data, the item under the
 * pointer or the live state source. Changes in those sources are announced for the affected role
 * alone, so views need not read the rest again. Edits take another path: setData only pushes a
 * rename command, and the rows follow through onSceneArrayChanged.
 */
#include "models/scene_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/array_change.h"
#include "commands/set_property_command.h"
#include "model/programming/scene.h"
#include "models/enclosing_space_roles.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "text_utils/text_utils.h"

#include <QColor>
#include <QCoreApplication>

#include <vector>

namespace {

// The row's text is built from the id, while the edit role returns the stored user name, so the
// shown and the editable text may differ.
QString rowName(const Scene& scene)
{
    return TextUtils::sceneName(scene.getObjectId());
}

} // namespace

SceneModel::SceneModel(SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse, UndoFramework& undo, QObject* parent)
    : ArchiveObjectModel(parent), m_spaces(spaces), m_itemUnderMouse(itemUnderMouse), m_undo(undo)
{
    // Registering the types by name lets them travel as arguments of queued signal connections.
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
    qRegisterMetaType<PlaybackAPI::SceneState>("PlaybackAPI::SceneState");
    connect(&spaces, &SpaceMetaData::coloursChanged, this, &SceneModel::emitSpaceColoursChanged);
    connect(&spaces, &SpaceMetaData::orderChanged, this, &SceneModel::emitOrderChanged);
    // The role is announced without naming a row, because both the row the pointer left and the
    // one it entered must update.
    connect(&itemUnderMouse, &ItemUnderMouse::changed, this, [this] { emitRoleChanged(HoveredRole); });
}

SceneModel::~SceneModel() = default;

void SceneModel::reload()
{
    resetFrom<Scene>(Scene::_getArrayId(), 0, rowName);
}

void SceneModel::onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes)
{
    applyArrayChange(changes, rowName);
}

void SceneModel::emitSpaceColoursChanged()
{
    emitRoleChanged(SpaceColourRole);
}

void SceneModel::emitOrderChanged()
{
    emitRoleChanged(SpaceOrderRole);
}

void SceneModel::onSceneStateChanged(int sceneId)
{
    // Must come before the cast, which would turn -1 into a very large id.
    if (sceneId < 0)
        return;
    const int row = rowOfObject(Archive::ObjectId(sceneId));
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), {StateRole});
}

QVariant SceneModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Entry& entry = entryAt(index.row());
    // The pointer can be null, so every case below that reads the scene tests it first.
    const auto scene = Archive::ConstObjectPtr<Scene>(entry.object);
    const std::uint32_t space = scene ? scene->getLocation().spaceId : 0xFFFFFFFFu;
    // The space roles have no case in the switch. A row without a scene object asks with space id
    // 0xFFFFFFFF.
    if (EnclosingSpaceRoles::contains(role))
        return EnclosingSpaceRoles::data(m_spaces, space, role);
    switch (role) {
    case Qt::EditRole:
        return scene ? QVariant(scene->getUserName()) : QVariant();
    case OffSceneRole:
        return scene && scene->getType() == Scene::Off ? 1 : 0;
    case UserNumberRole:
        return scene ? QVariant::fromValue<unsigned int>(scene->getUserNumber()) : QVariant();
    case StateRole:
        // Until setStateSource has supplied a function, every scene reads as not active.
        return QVariant::fromValue(m_state ? m_state(entry.objectId) : PlaybackAPI::SceneState::NotActive);
    case HoveredRole:
        // A negative sceneId means no scene is under the pointer. It is ruled out before the cast,
        // since -1 would be compared as 4294967295.
        return m_itemUnderMouse.sceneId() >= 0 && index.data(ObjectIdRole).toUInt() == unsigned(m_itemUnderMouse.sceneId());
    case ArrayIdRole:
        return QVariant::fromValue<unsigned int>(Scene::_getArrayId());
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool SceneModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const Entry& entry = entryAt(index.row());
    const auto scene = Archive::ConstObjectPtr<Scene>(entry.object);
    const QString name = value.toString();
    // An unchanged name is refused here, so closing an editor without typing adds no undo step.
    if (!scene || scene->getUserName() == name)
        return false;
    using Rename = SetPropertyCommand<Scene, QString, const QString&>;
    // The command takes a list of ids; a rename passes just this row's.
    auto command = std::make_unique<Rename>(QCoreApplication::translate("SceneModel", "Set scene name"),
                                            std::vector<std::uint32_t>{entry.objectId}, name, &Scene::getUserName,
                                            &Scene::setUserName, [] { return Scene::_getArrayId(); });
    return m_undo.push(command);
}
