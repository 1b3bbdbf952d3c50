/*
 * Translates between the indexes of an item model and object ids in the application's selection. A
 * single index goes straight through selectIndex(), while a set is gathered in three steps,
 * beginIndexes(), addIndex() for each index and selectIndexes() to apply it. Both ways look up the
 * array's own operations in one table and fall back to the manager's general calls where the table
 * has none.
 */
#include "models/vesko_selection_model_bridge.h"

#include "appengine/services/vesko_selection_manager.h"
#include "pellin_widgets/models/archive_object_model.h"

#include <QAbstractProxyModel>

namespace {

using VSM = VeskoSelectionManager;
using Single = void (VSM::*)(std::uint32_t, int);
using Several = void (VSM::*)(const Pellin::Bitvector&, int);

// Either pointer may be null on its own, so callers must test the one they are about to call.
struct KindOperations
{
    Single single = nullptr;
    Several several = nullptr;
};

// The kind's own operations; null for a kind the application has no rules
// for, which then goes to the base manager as it is.
KindOperations operationsOf(std::uint32_t arrayId)
{
    switch (arrayId) {
    case VSM::Fixtures: return {&VSM::selectFixture, &VSM::selectFixtures};
    case VSM::FixtureElements: return {&VSM::selectFixtureElement, &VSM::selectFixtureElements};
    case VSM::FixtureInstances: return {&VSM::selectFixtureInstance, &VSM::selectFixtureInstances};
    case VSM::Groups: return {&VSM::selectGroup, &VSM::selectGroups};
    case VSM::MediaClips: return {&VSM::selectMediaClip, &VSM::selectMediaClips};
    case VSM::RemoteDevices: return {&VSM::selectRemoteDevice, &VSM::selectRemoteDevices};
    case VSM::Scenes: return {&VSM::selectScene, &VSM::selectScenes};
    case VSM::Spaces: return {&VSM::selectSpace, &VSM::selectSpaces};
    case VSM::Stations: return {&VSM::selectStation, &VSM::selectStations};
    case VSM::Universes: return {&VSM::selectUniverse, &VSM::selectUniverses};
    // Controllers have an operation for one object only; a set of them goes through the manager's
    // selectIds().
    case VSM::Controllers: return {&VSM::selectController, nullptr};
    default: return {};
    }
}

} // namespace

VeskoSelectionModelBridge::VeskoSelectionModelBridge(VeskoSelectionManager& manager, QAbstractItemModel* model,
                                                     std::uint32_t arrayId, std::size_t capacity, int objectIdRole,
                                                     QObject* parent)
    : SelectionModelBridge(model, parent), m_manager(manager), m_arrayId(arrayId), m_capacity(capacity),
      m_objectIdRole(objectIdRole)
{
}

VeskoSelectionModelBridge::~VeskoSelectionModelBridge() = default;

std::uint32_t VeskoSelectionModelBridge::objectOf(const QModelIndex& index) const
{
    bool ok = false;
    const qlonglong id = index.data(m_objectIdRole).toLongLong(&ok);
    // The value is read as signed 64 bits so that a negative id is seen as such and not as a large
    // number. With a capacity of 100, 99 is accepted while 100 and -1 give NoId. The upper bound
    // also keeps each id within the bit vector that addIndex() writes to.
    return ok && id >= 0 && std::uint64_t(id) < m_capacity ? std::uint32_t(id) : Pellin::NoId;
}

QModelIndex VeskoSelectionModelBridge::indexForObject(std::uint32_t, std::uint32_t objectId) const
{
    const QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return {};
    // Archive object lists, through any proxies, find the row by id; only
    // other models are searched row by row.
    const QAbstractItemModel* source = itemModel;
    // Proxies can be stacked, so the chain is followed to its end; a proxy without a source ends
    // it with null, and the row search below is used.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source))
        source = proxy->sourceModel();
    if (qobject_cast<const ArchiveObjectModel*>(source))
        return ArchiveObjectModel::indexOfObject(itemModel, objectId);
    for (int row = 0, rows = itemModel->rowCount(); row < rows; ++row) {
        const QModelIndex index = itemModel->index(row, 0);
        if (objectOf(index) == objectId)
            return index;
    }
    return {};
}

void VeskoSelectionModelBridge::selectIndex(const QModelIndex& index, int flags)
{
    const std::uint32_t id = objectOf(index);
    // Without Clear in the flags, such a row leaves the selection as it is.
    if (id == Pellin::NoId) {
        // A row without an object still clears when asked to.
        if (flags & SelectionManager::Clear)
            clearObjects();
        return;
    }
    const KindOperations operations = operationsOf(m_arrayId);
    if (operations.single)
        (m_manager.*operations.single)(id, flags);
    else
        m_manager.select(m_arrayId, id, flags);
}

void VeskoSelectionModelBridge::beginIndexes()
{
    // A new vector for each round drops the ids of the previous one and gives it its size; m_ids
    // has no room for ids before the first call.
    m_ids = Pellin::Bitvector(m_capacity);
}

bool VeskoSelectionModelBridge::addIndex(const QModelIndex& index)
{
    const std::uint32_t id = objectOf(index);
    if (id == Pellin::NoId)
        return false;
    // Two indexes showing the same object set the same bit, so the object is selected once.
    m_ids.set(id);
    return true;
}

void VeskoSelectionModelBridge::selectIndexes(int& flags)
{
    const KindOperations operations = operationsOf(m_arrayId);
    if (operations.several)
        (m_manager.*operations.several)(m_ids, flags);
    else
        m_manager.selectIds(m_arrayId, m_ids, flags);
}

void VeskoSelectionModelBridge::clearObjects()
{
    m_manager.clearSelection(m_arrayId);
}
