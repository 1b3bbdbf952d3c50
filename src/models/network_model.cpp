#include "models/network_model.h"

#include "appengine/services/application_identity.h"
#include "node_network/node_controller.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "model/stations/station.h"
#include "node_network/node_controller.h"
#include "pellin_core/gui/model_utilities.h"
#include "pellin_core/id_set.h"

namespace {

// The hardware type every controller row reports.
constexpr std::uint8_t NetworkControllerType = 7;

QString networkDeviceName(const RemoteDevice& device)
{
    if (!device.getName().isEmpty())
        return device.getName();
    return QStringLiteral("%1 %2").arg(Hardware::hardwareTypeName(device.getType()), QString::number(device.getNumber()));
}

bool isBusHardwareType(std::uint8_t type)
{
    return type >= 101 && type <= 119;
}

} // namespace

NetworkModel::NetworkModel(NodeController& nodes, QObject* parent)
    : QAbstractListModel(parent), m_nodes(nodes)
{
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeLost, &NodeController::nodeConfigChanged})
        connect(&nodes, signal, this, [this] { emitRoleChanged(Qt::DisplayRole); });
}

NetworkModel::~NetworkModel() = default;

int NetworkModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_controllerId == -1)
        return 0;
    return int(m_devices.size()) + 1;
}

void NetworkModel::reload()
{
    beginResetModel();
    m_controllerId = 0;
    m_devices.clear();
    Archive::ArrayIterator it = Archive::getIterator(RemoteDevice::_getArrayId(), 0);
    while (it.next()) {
        if (it.getAs<RemoteDevice>())
            m_devices.push_back(Entry{std::int32_t(it.getObjectId()), -1});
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
    emitRoleChanged(Qt::DisplayRole);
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
            added.push_back(Entry{std::int32_t(device->getObjectId()), -1});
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
    const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(m_devices[std::size_t(row - 1)].deviceId), 0);
    return device ? device->getType() : NodeKey::NoHardwareType;
}

int NetworkModel::numberOfRow(int row) const
{
    if (row == 0)
        return -1;
    const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(m_devices[std::size_t(row - 1)].deviceId), 0);
    return device ? int(device->getNumber()) : -1;
}

NodeKey NetworkModel::nodeKeyOfRow(int row) const
{
    if (row == 0) {
        const auto controller = Archive::findObject<Controller>(Archive::ObjectId(m_controllerId), 0);
        return NodeKey(NetworkControllerType, controller ? controller->getSerialNumber(0) : QString());
    }
    const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(m_devices[std::size_t(row - 1)].deviceId), 0);
    if (!device)
        return {};
    return NodeKey(device->getType(), device->getSerialNumber(0));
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
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(entry.deviceId), 0);
        return device ? networkDeviceName(*device) : QString();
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
        return int(info.address.ip().isNull() ? 0 : info.variant);
    }
    case SerialNumberRole: {
        if (controllerRow)
            return nodeKeyOfRow(row).getSerialNumber();
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(entry.deviceId), 0);
        if (!device)
            return {};
        if (device->isAddressedManually())
            return device->getSerialNumber(0);
        // A bus-numbered device is known by the one unit answering at its number.
        const auto nodes = m_nodes.nodesOfType(device->getType(), device->getNumber());
        return nodes.size() == 1 ? QVariant(nodes.front().first) : QVariant();
    }
    case PresenceRole: {
        const NodeKey key = nodeKeyOfRow(row);
        NodeController& nodes = m_nodes;
        if (nodes.hasNode(key))
            return nodes.nodeInfo(key).address.ip().isNull() ? 0 : 1;
        const std::uint8_t type = hardwareTypeOfRow(row);
        if (isBusHardwareType(type) && numberOfRow(row) >= 0)
            return std::uint32_t(nodes.nodesOfType(type, std::uint16_t(numberOfRow(row))).size());
        return {};
    }
    case HardwareTypeRole:
        return int(hardwareTypeOfRow(row));
    case NumberRole:
        return controllerRow ? QVariant() : QVariant(numberOfRow(row));
    case HoveredRole:
        return false;
    default:
        return {};
    }
}
