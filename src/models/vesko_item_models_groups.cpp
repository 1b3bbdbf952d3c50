/*
 * Shows groups as rows whose text the base class caches, while most other roles read the group and
 * its space at each call. A rename travels in a loop: setData only pushes a command, and the row
 * follows through onGroupArrayChanged. Space order is announced from its own signal, since it can
 * change without the group changing.
 */
#include "models/vesko_item_models_groups.h"

#include "appengine/services/undo_framework.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/group.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace VeskoItemModels {

namespace {

QString groupRowName(const Group& group)
{
    return TextUtils::groupName(std::uint32_t(group.getObjectId()), false);
}

using GroupNameCommand = SetPropertyCommand<Group, QString, const QString&>;

// The space of a space group, else none.
std::int32_t spaceOf(const Group& group)
{
    // Negative means no space, which data() tests before it asks the space data anything.
    return group.isSpaceGroup() ? group.getSpaceId() : -1;
}

} // namespace

Groups::Groups(const SpaceMetaData& spaces, const ItemUnderMouse& hovered, UndoFramework& undo, QObject* parent)
    : ArchiveObjectModel(parent), m_spaces(spaces), m_hovered(hovered), m_undo(undo)
{
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
    connect(&spaces, &SpaceMetaData::orderChanged, this, &Groups::emitOrderChanged);
}

Groups::~Groups() = default;

QVariant Groups::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto id = std::uint32_t(entryAt(index.row()).objectId);
    // Answered before the archive lookup, as it needs the id alone.
    if (role == HoveredRole)
        return m_hovered.groupId() == int(id);
    // A role the switch handles must lie between ColourRole and SpaceOrderRole or be the edit
    // role; otherwise it goes to the base class here.
    if (role != Qt::EditRole && (role < ColourRole || role > SpaceOrderRole))
        return ArchiveObjectModel::data(index, role);
    const auto group = Archive::findObject<Group>(Archive::ObjectId(id), 0);
    if (!group)
        return ArchiveObjectModel::data(index, role);
    const std::int32_t space = spaceOf(*group);
    switch (role) {
    case Qt::EditRole:
        return group->getUserName();
    case ColourRole:
        return QColor::fromRgba(group->getColour());
    case UserNumberRole:
        return group->getUserNumber();
    case DepthRole:
        // Shifted by one, so a space of depth 0 gives 1; a group without a space takes the base
        // class's answer.
        return space < 0 ? ArchiveObjectModel::data(index, role) : QVariant(unsigned(m_spaces.depth(space) + 1));
    case AncestorColoursRole: {
        if (space < 0)
            return ArchiveObjectModel::data(index, role);
        // The cached list is copied before the space's own colour is added at the end, so the
        // cache keeps ancestors only: two ancestors give three colours.
        const QList<QColor>& around = m_spaces.cachedAncestorColours(std::uint32_t(space));
        std::vector<QColor> colours(around.begin(), around.end());
        colours.push_back(m_spaces.colour(std::uint32_t(space)));
        return QVariant::fromValue(colours);
    }
    case SpaceOrderRole:
        return space < 0 ? ArchiveObjectModel::data(index, role) : QVariant(unsigned(m_spaces.sortOrder(space)));
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool Groups::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const auto id = std::uint32_t(entryAt(index.row()).objectId);
    const auto group = Archive::findObject<Group>(Archive::ObjectId(id), 0);
    const QString name = value.toString();
    // An unchanged name pushes nothing, which keeps steps without effect out of the undo history.
    if (!group || group->getUserName() == name)
        return false;
    auto command = std::make_unique<GroupNameCommand>(
        QCoreApplication::translate("VeskoItemModels::Groups", "Set Group Name"), std::vector<std::uint32_t>{id}, name,
        &Group::getUserName, &Group::setUserName, [] { return Group::_getArrayId(); });
    return m_undo.push(command);
}

void Groups::reload()
{
    resetFrom<Group>(Group::_getArrayId(), 0, groupRowName);
}

void Groups::onGroupArrayChanged(const Archive::ArrayChange<Group>& changes)
{
    // Every modified group counts as changed, even with its name the same, because roles such as
    // the colour are read from the object.
    applyArrayChange(changes, groupRowName, [](const Group&, const Group&) { return true; });
}

void Groups::emitOrderChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {SpaceOrderRole});
}

} // namespace VeskoItemModels
