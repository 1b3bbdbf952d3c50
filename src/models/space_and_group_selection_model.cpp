/*
 * Translates both ways between rows of the combined list and the shared selection manager. An
 * object becomes an index by a search through the stacked proxies, and a row becomes an array id
 * and object id by reading its roles. A batch needs beginIndexes first, then addIndex for its
 * rows, then selectIndexes, which hands the gathered ids to the manager. Adding a row of one kind
 * empties the set of the other, so one set at most holds ids.
 */
#include "models/space_and_group_selection_model.h"

#include "appengine/services/vesko_selection_manager.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "models/space_and_group_model.h"

#include <QAbstractProxyModel>

namespace {

constexpr std::uint32_t SpaceArray = Space::_getArrayId();
constexpr std::uint32_t GroupArray = Group::_getArrayId();
constexpr std::size_t SpaceCapacity = 30;
constexpr std::size_t GroupCapacity = 1867;

// Descends through the source models until it meets the combined list, then maps the index up
// again, one proxy per return. A row filtered out at one level comes back invalid and stays so.
// The list's concatenating base is not a QAbstractProxyModel, hence its own cast. A null model
// fails both casts and ends the search.
QModelIndex resolve(const QAbstractItemModel* model, std::uint32_t arrayId, std::uint32_t objectId)
{
    if (const auto* list = qobject_cast<const SpaceAndGroupModel*>(model))
        return list->indexOfObject(arrayId, objectId);
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        const QModelIndex source = resolve(proxy->sourceModel(), arrayId, objectId);
        return source.isValid() ? proxy->mapFromSource(source) : QModelIndex();
    }
    return {};
}

// The row's kind and object; false for an invalid index or another kind.
bool objectOf(const QModelIndex& index, std::uint32_t& arrayId, std::uint32_t& objectId)
{
    if (!index.isValid())
        return false;
    arrayId = index.data(SpaceAndGroupModel::ArrayIdRole).toUInt();
    bool ok = false;
    objectId = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt(&ok);
    // Without the check of ok, a row lacking an id would read as 0 and pass for object 0. The
    // outputs may have been written even when the result is false.
    return ok && (arrayId == SpaceArray || arrayId == GroupArray);
}

} // namespace

SpaceAndGroupSelectionModel::SpaceAndGroupSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model,
                                                         QObject* parent)
    : SelectionModelBridge(model, parent), m_manager(manager), m_spaces(SpaceCapacity), m_groups(GroupCapacity)
{
}

SpaceAndGroupSelectionModel::~SpaceAndGroupSelectionModel() = default;

bool SpaceAndGroupSelectionModel::handlesArray(std::uint32_t arrayId) const
{
    return arrayId == GroupArray || arrayId == SpaceArray;
}

QModelIndex SpaceAndGroupSelectionModel::indexForObject(std::uint32_t arrayId, std::uint32_t objectId) const
{
    return resolve(model(), arrayId, objectId);
}

void SpaceAndGroupSelectionModel::selectIndex(const QModelIndex& index, int flags)
{
    std::uint32_t arrayId = 0;
    std::uint32_t objectId = 0;
    if (!objectOf(index, arrayId, objectId))
        return;
    if (arrayId == GroupArray)
        m_manager.selectGroup(objectId, flags);
    else
        m_manager.selectSpace(objectId, flags);
}

void SpaceAndGroupSelectionModel::beginIndexes()
{
    m_spaces.reset();
    m_groups.reset();
}

bool SpaceAndGroupSelectionModel::addIndex(const QModelIndex& index)
{
    std::uint32_t arrayId = 0;
    std::uint32_t objectId = 0;
    if (!objectOf(index, arrayId, objectId))
        return false;
    // A batch holds the kind added last.
    if (arrayId == GroupArray) {
        // Adding space 3, group 7 and then group 8 leaves groups 7 and 8; adding space 3, group 7
        // and then space 4 leaves space 4 alone, as the switch to groups had already dropped space
        // 3.
        m_spaces.reset();
        Pellin::safeBitvectorSet(m_groups, objectId, false);
    } else {
        m_groups.reset();
        Pellin::safeBitvectorSet(m_spaces, objectId, false);
    }
    return true;
}

void SpaceAndGroupSelectionModel::selectIndexes(int& flags)
{
    // The flags come by reference, so a Clear bit added here is also seen by the caller
    // afterwards.
    if (m_spaces.any()) {
        if (m_manager.isSelected(GroupArray, Pellin::NoId))
            flags |= SelectionManager::Clear;
        m_manager.selectSpaces(m_spaces, flags);
    } else if (m_groups.any()) {
        if (m_manager.isSelected(SpaceArray, Pellin::NoId))
            flags |= SelectionManager::Clear;
        m_manager.selectGroups(m_groups, flags);
    } else {
        // A batch that gathered no ids means that nothing is selected, so both kinds are cleared.
        clearObjects();
    }
}

void SpaceAndGroupSelectionModel::clearObjects()
{
    m_manager.lock();
    m_manager.clearSelection(SpaceArray);
    m_manager.clearSelection(GroupArray);
    m_manager.unlock();
}
