/*
 * Carries selections from view rows to the selection manager for controllers and remote devices,
 * and finds the view row of a given object. A selection of several rows takes three steps:
 * beginIndexes empties two id sets, addIndex files each row's id, and selectIndexes passes on the
 * set that holds ids. Only one set is filled at a time, so the last accepted row decides which
 * kind is selected.
 */
#include "models/network_selection_model_bridge.h"

#include "appengine/services/vesko_selection_manager.h"
#include "models/network_model.h"

#include <QAbstractProxyModel>

namespace {

using VSM = VeskoSelectionManager;

// Remote devices and the controller bits share the devices' capacity.
constexpr std::size_t NetworkIdCapacity = 40;

// The array and object id of a usable row; array 0 for anything else.
std::pair<std::uint32_t, std::uint32_t> objectOf(const QModelIndex& index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return {0, 0};
    bool arrayOk = false;
    bool idOk = false;
    const std::uint32_t array = index.data(NetworkModel::ArrayRole).toUInt(&arrayOk);
    const std::uint32_t id = index.data(NetworkModel::ObjectIdRole).toUInt(&idOk);
    // Ids become positions in 40-bit sets, so 39 is the highest usable one. An id of -1 arrives as
    // 4294967295 and is refused too.
    if (!arrayOk || !idOk || id >= NetworkIdCapacity)
        return {0, 0};
    return {array, id};
}

} // namespace

NetworkSelectionModelBridge::NetworkSelectionModelBridge(NetworkModel& network, VeskoSelectionManager& manager,
                                                         QAbstractItemModel* viewModel, QObject* parent)
    : SelectionModelBridge(viewModel, parent), m_network(network), m_manager(manager),
      m_controllers(NetworkIdCapacity), m_devices(NetworkIdCapacity)
{
}

NetworkSelectionModelBridge::~NetworkSelectionModelBridge() = default;

bool NetworkSelectionModelBridge::handlesArray(std::uint32_t arrayId) const
{
    return arrayId == VSM::Controllers || arrayId == VSM::RemoteDevices;
}

QModelIndex NetworkSelectionModelBridge::indexForObject(std::uint32_t arrayId, std::uint32_t objectId) const
{
    const QModelIndex index = m_network.indexOfObject(arrayId, std::int32_t(objectId));
    if (model() == &m_network)
        return index;
    // mapFromSource expects an index of the proxy's own source, so the proxy must sit directly on
    // m_network. A row it filters out gives an invalid index.
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model()))
        return proxy->mapFromSource(index);
    return {};
}

void NetworkSelectionModelBridge::selectIndex(const QModelIndex& index, int flags)
{
    const auto [array, id] = objectOf(index);
    if (array == VSM::Controllers)
        m_manager.selectController(id, flags);
    else if (array == VSM::RemoteDevices)
        m_manager.selectRemoteDevice(id, flags);
}

void NetworkSelectionModelBridge::beginIndexes()
{
    m_controllers.reset();
    m_devices.reset();
}

// Devices 3 and 5 followed by controller 0 leave only controller 0. A refused row returns false
// and leaves both sets as they were.
bool NetworkSelectionModelBridge::addIndex(const QModelIndex& index)
{
    const auto [array, id] = objectOf(index);
    if (array == VSM::Controllers) {
        m_controllers.set(id);
        m_devices.reset();
        return true;
    }
    if (array == VSM::RemoteDevices) {
        m_devices.set(id);
        m_controllers.reset();
        return true;
    }
    return false;
}

// The flags are also a result: Clear added here reaches the caller.
void NetworkSelectionModelBridge::selectIndexes(int& flags)
{
    if (m_controllers.any()) {
        if (m_manager.selectedCount(VSM::RemoteDevices) > 0)
            flags |= SelectionManager::Clear;
        // One controller at most is selected: with 2 and 5 in the set, 2 is passed on.
        const auto first = m_controllers.find_first();
        m_manager.selectController(first == Pellin::Bitvector::npos ? Pellin::NoId : std::uint32_t(first), flags);
        return;
    }
    if (m_devices.none()) {
        clearObjects();
        return;
    }
    const bool stationsBefore = m_manager.selectedCount(VSM::Stations) > 0;
    if (m_manager.selectedCount(VSM::Controllers) > 0)
        flags |= SelectionManager::Clear;
    m_manager.selectRemoteDevices(m_devices, flags);
    // Compares whether any station is selected before and after the call. Going from none to some,
    // or back, adds Clear for the caller alone, as the devices are already selected; going from 2
    // to 3 adds nothing.
    if (stationsBefore != (m_manager.selectedCount(VSM::Stations) > 0))
        flags |= SelectionManager::Clear;
}

void NetworkSelectionModelBridge::clearObjects()
{
    // Must stay paired with the unlock below; an exit in between would leave the manager locked.
    m_manager.lock();
    m_manager.clearSelection(VSM::Controllers);
    m_manager.clearSelection(VSM::RemoteDevices);
    m_manager.unlock();
}
