#include "models/network_model.h"

#include "appengine/services/application_identity.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "model/stations/station.h"
#include "models/enclosing_space_roles.h"
#include "models/hardware_type_value.h"
#include "models/hardware_variant_value.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "pellin_core/gui/model_utilities.h"
#include "pellin_core/id_set.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "text_utils/text_utils.h"

namespace {

// The hardware type every controller row reports.
constexpr std::uint8_t NetworkControllerType = 7;

// Registered once, with converters so that sort proxies read them as numbers.
[[maybe_unused]] const bool registeredNodeValueTypes = [] {
    qRegisterMetaType<HardwareType>("HardwareType");
    qRegisterMetaType<HardwareVariant>("HardwareVariant");
    QMetaType::registerConverter<HardwareType, unsigned>([](HardwareType type) { return unsigned(type.value); });
    QMetaType::registerConverter<HardwareVariant, unsigned>(
        [](HardwareVariant variant) { return unsigned(variant.value); });
    return true;
}();

bool isBusHardwareType(std::uint8_t type)
{
    return type >= 101 && type <= 119;
}

Archive::ConstObjectPtr<RemoteDevice> deviceOf(std::int32_t deviceId)
{
    return Archive::findObject<RemoteDevice>(Archive::ObjectId(deviceId), 0);
}

// Reached through the local network or listed by the cloud.
bool isReachable(const NodeInfo& info)
{
    return !info.address.ip().isNull() || !info.cloudDeviceId.isEmpty();
}

} // namespace

NetworkModel::NetworkModel(NodeController& nodes, SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse,
                           QObject* parent)
    : QAbstractListModel(parent), m_nodes(nodes), m_spaces(spaces), m_itemUnderMouse(itemUnderMouse)
{
    // A node found, lost or reconfigured may change any role of its row (its
    // kind and number too, which the sorted list orders by): every role is
    // announced.
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeLost, &NodeController::nodeConfigChanged,
                        &NodeController::nodeConnected})
        connect(&nodes, signal, this, &NetworkModel::refreshAllRows);
    // An upload's end decides whether the controller took it.
    connect(&nodes, &NodeController::nodeUploadResult, this, &NetworkModel::refreshAllRows);
    // Where the controller is looked for, and what answers there instead.
    connect(&nodes, &NodeController::soughtAddressesChanged, this, &NetworkModel::refreshAllRows);
    connect(&nodes, &NodeController::directAddressesChanged, this, &NetworkModel::refreshAllRows);
    connect(&spaces, &SpaceMetaData::coloursChanged, this, [this] { emitRoleChanged(SpaceColourRole); });
    connect(&spaces, &SpaceMetaData::orderChanged, this, [this] { emitRoleChanged(SpaceOrderRole); });
    connect(&itemUnderMouse, &ItemUnderMouse::changed, this, [this] { emitRoleChanged(HoveredRole); });
}

NetworkModel::~NetworkModel() = default;

int NetworkModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_controllerId == -1)
        return 0;
    return int(m_devices.size()) + 1;
}

NetworkModel::Entry NetworkModel::entryOf(const RemoteDevice& device) const
{
    return Entry{std::int32_t(device.getObjectId()), device.getStationId()};
}

void NetworkModel::reload()
{
    beginResetModel();
    m_controllerId = 0;
    m_devices.clear();
    Archive::ArrayIterator it = Archive::getIterator(RemoteDevice::_getArrayId(), 0);
    while (it.next()) {
        if (const auto device = it.getAs<RemoteDevice>())
            m_devices.push_back(entryOf(*device));
    }
    endResetModel();
}

void NetworkModel::clear()
{
    beginResetModel();
    m_controllerId = -1;
    m_devices.clear();
    endResetModel();
}

int NetworkModel::rowOfRemoteDevice(std::int32_t deviceId) const
{
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].deviceId == deviceId)
            return int(i) + 1;
    return -1;
}

QModelIndex NetworkModel::indexOfObject(std::uint32_t arrayId, std::int32_t objectId) const
{
    if (m_controllerId == -1)
        return {};
    if (arrayId == 19)
        return objectId == m_controllerId ? index(0) : QModelIndex();
    if (arrayId == RemoteDevice::_getArrayId()) {
        const int row = rowOfRemoteDevice(objectId);
        return row > 0 ? index(row) : QModelIndex();
    }
    return {};
}

void NetworkModel::emitRoleChanged(int role)
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {role});
}

void NetworkModel::refreshAllRows()
{
    // A station edited may have another name, number or space: no role is
    // left out, so a sorted list above reads every value it orders by again.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

void NetworkModel::onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& changes)
{
    if (m_controllerId == -1)
        return;
    if (!changes.removed.empty()) {
        Pellin::Bitvector gone(m_devices.size());
        for (const auto& device : changes.removed) {
            const int row = rowOfRemoteDevice(std::int32_t(device->getObjectId()));
            if (row > 0)
                gone.set(std::size_t(row - 1));
        }
        // Row 0 is the controller: device rows start at 1.
        Pellin::removeModelRows(gone, [this](unsigned first, unsigned last) {
            beginRemoveRows(QModelIndex(), int(first) + 1, int(last) + 1);
            m_devices.erase(m_devices.begin() + first, m_devices.begin() + last + 1);
            endRemoveRows();
        });
    }
    std::vector<Entry> added;
    for (const auto& device : changes.added) {
        if (rowOfRemoteDevice(std::int32_t(device->getObjectId())) < 0)
            added.push_back(entryOf(*device));
    }
    if (!added.empty()) {
        const int first = int(m_devices.size()) + 1;
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        m_devices.insert(m_devices.end(), added.begin(), added.end());
        endInsertRows();
    }
    if (!changes.modified.empty())
        refreshAllRows();
}

std::uint8_t NetworkModel::hardwareTypeOfRow(int row) const
{
    if (row == 0)
        return NetworkControllerType;
    const auto device = deviceOf(m_devices[std::size_t(row - 1)].deviceId);
    return device ? device->getType() : NodeKey::NoHardwareType;
}

QVariant NetworkModel::numberOfRow(int row) const
{
    if (row == 0)
        return {};
    const Entry& entry = m_devices[std::size_t(row - 1)];
    if (entry.stationId != -1) {
        const auto station = Archive::findObject<Station>(Archive::ObjectId(entry.stationId), 0);
        return station ? QVariant(station->getUserNumber()) : QVariant();
    }
    const auto device = deviceOf(entry.deviceId);
    return device ? QVariant(int(device->getNumber())) : QVariant();
}

QString NetworkModel::uploadNotice(const NodeKey& key) const
{
    if (key.getSerialNumber().isEmpty() || !m_nodes.isConnected(key) || !m_nodes.isLastUploadUnfinished(key))
        return {};
    // What it runs, as its status reports it (kept from before the cut
    // until this connection's status comes).
    const QUuid running = m_nodes.nodeInfo(key).status.projectUuid;
    if (running.isNull())
        return tr("last upload incomplete: no project");
    if (running == Archive::getDatabaseUniqueId())
        return tr("last upload incomplete: runs this project as uploaded before");
    return tr("last upload incomplete: runs another project");
}

NodeKey NetworkModel::nodeKeyOfRow(int row) const
{
    if (row == 0) {
        const auto controller = Archive::findObject<Controller>(Archive::ObjectId(m_controllerId), 0);
        return NodeKey(NetworkControllerType, controller ? controller->getSerialNumber(0) : QString());
    }
    const auto device = deviceOf(m_devices[std::size_t(row - 1)].deviceId);
    if (!device)
        return {};
    return NodeKey(device->getType(), device->getSerialNumber(0));
}

QVariant NetworkModel::serialNumberOfRow(int row) const
{
    if (row == 0)
        return nodeKeyOfRow(row).getSerialNumber();
    const auto device = deviceOf(m_devices[std::size_t(row - 1)].deviceId);
    if (!device)
        return {};
    if (device->isAddressedManually())
        return device->getSerialNumber(0);
    // A bus-numbered device is known by the one unit answering at its number.
    const auto nodes = m_nodes.nodesOfType(device->getType(), device->getNumber());
    return nodes.size() == 1 ? QVariant(nodes.front().first) : QVariant();
}

bool NetworkModel::isAttachedToItsController(const RemoteDevice& device) const
{
    // A device without a controller of its own goes with the project's.
    const auto hostId = device.getController() == RemoteDevice::NoObject ? Controller::FirstControllerId
                                                                         : Archive::ObjectId(device.getController());
    const auto controller = Archive::findObject<Controller>(hostId);
    if (!controller || controller->getSerialNumber(0).isEmpty())
        return false;
    return m_nodes.hasAttachedDevice(NodeController::keyOf(*controller), device.getType(), device.getNumber());
}

QVariant NetworkModel::presenceOfRow(int row) const
{
    const NodeKey key = nodeKeyOfRow(row);
    if (m_nodes.hasNode(key)) {
        const NodeInfo info = m_nodes.nodeInfo(key);
        if (!info.address.ip().isNull())
            return 1;
        if (info.cloudDeviceId.isEmpty())
            return 0;
        return info.cloudOnline != 0 || info.cloudLinkState == 3 ? 1 : 0;
    }
    const std::uint8_t type = hardwareTypeOfRow(row);
    if (row > 0 && isBusHardwareType(type)) {
        // How many units answer at the device's number: 2 or more collide.
        const auto device = deviceOf(m_devices[std::size_t(row - 1)].deviceId);
        if (device) {
            const auto found = std::uint32_t(m_nodes.nodesOfType(type, device->getNumber()).size());
            // A unit on its controller's bus (a DALI unit behind it) has no
            // node of its own: the controller's status reports it attached.
            if (found == 0 && isAttachedToItsController(*device))
                return 1u;
            return found;
        }
    }
    return {};
}

QVariant NetworkModel::stationSpaceRole(const Entry& entry, int role) const
{
    if (entry.stationId == -1)
        return {};
    const auto station = Archive::findObject<Station>(Archive::ObjectId(entry.stationId), 0);
    if (!station)
        return {};
    const std::uint32_t spaceId = station->getSpaceLocation().spaceId;
    return EnclosingSpaceRoles::data(m_spaces, spaceId,
                                     role == SpaceColourRole ? EnclosingSpaceRoles::Colour : EnclosingSpaceRoles::Order);
}

QVariant NetworkModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const bool controllerRow = row == 0;
    const Entry entry = controllerRow ? Entry{m_controllerId, -1} : m_devices[std::size_t(row - 1)];
    switch (role) {
    case Qt::DisplayRole: {
        if (controllerRow)
            return VeskoIdentity::controllerName;
        if (entry.stationId != -1)
            return Station::getDisplayName(std::uint32_t(entry.stationId), false);
        // The name its Name field shows, its default included: one name per device.
        return entry.deviceId < 0 ? QString() : TextUtils::remoteDeviceName(std::uint32_t(entry.deviceId));
    }
    case ArrayRole:
        return controllerRow ? 19 : int(RemoteDevice::_getArrayId());
    case ObjectIdRole:
        return std::uint32_t(entry.deviceId);
    case StationRole:
        return std::uint32_t(entry.stationId);
    case NodeKeyRole:
        return QVariant::fromValue(nodeKeyOfRow(row));
    case VariantRole: {
        const NodeInfo info = m_nodes.nodeInfo(nodeKeyOfRow(row));
        return QVariant::fromValue(HardwareVariant{isReachable(info) ? info.variant : std::uint8_t(0)});
    }
    case SerialNumberRole:
        return serialNumberOfRow(row);
    case PresenceRole:
        return presenceOfRow(row);
    case SpaceColourRole:
    case SpaceOrderRole:
        return stationSpaceRole(entry, role);
    case HardwareTypeRole:
        return QVariant::fromValue(HardwareType{hardwareTypeOfRow(row)});
    case NumberRole:
        return numberOfRow(row);
    case HoveredRole:
        return !controllerRow && entry.stationId != -1 && m_itemUnderMouse.stationId() == entry.stationId;
    case ConnectionRole: {
        const NodeKey key = nodeKeyOfRow(row);
        if (!key.hasControllerType() || key.getSerialNumber().isEmpty()
            || !std::holds_alternative<std::uint8_t>(key.getType()))
            return {};
        // Found at an address the project no longer names: nothing will
        // look for it again, which the card says rather than wait on.
        if (m_nodes.unnamedDirectAddress(key))
            return tr("%1, no address reaches it").arg(NodeController::connectionText(m_nodes.connectionState(key)));
        // Something else answering where it is looked for: said on a line
        // of its own, since a narrow card cuts the end of a line.
        const QString connection = m_nodes.connectionLine(key);
        const QString other = m_nodes.otherAnswerLine(key);
        return other.isEmpty() ? connection : connection + QChar(QChar::LineSeparator) + other;
    }
    case UploadNoticeRole:
        return controllerRow ? uploadNotice(nodeKeyOfRow(row)) : QString();
    case SecurityOffRole: {
        const NodeKey key = nodeKeyOfRow(row);
        if (!controllerRow || key.getSerialNumber().isEmpty())
            return false;
        const NodeInfo info = m_nodes.nodeInfo(key);
        return isNodeConnected(info) && runsWithoutSecurity(info);
    }
    default:
        return {};
    }
}
