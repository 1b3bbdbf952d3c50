/*
 * Mirrors the node table as rows that can be reached both by position, for views, and by key, for
 * the table's signals. A signal leads to addNode, refreshNode or removeNode, and fill() copies the
 * node's current record into the row, so data() answers from the row alone. Departure holds turn
 * removal into a mark on the row, and the last release erases what is still marked.
 */
#include "models/discovered_devices_model.h"

#include "cloud/cloud_device_status.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"

namespace {

// The initialiser runs during static initialisation, so the type is registered by name without any
// explicit call; the bool exists only to trigger it.
[[maybe_unused]] const bool registeredCloudStatusType = [] {
    qRegisterMetaType<Cloud::DeviceStatus>("Cloud::DeviceStatus");
    return true;
}();

// Of the listed types only 7 falls in this range. Types 111 to 115 are not controllers, so fill()
// leaves their project and cloud fields at the defaults.
bool isControllerType(const NodeKey& key)
{
    const auto* type = std::get_if<std::uint8_t>(&key.getType());
    return type && *type >= 1 && *type <= 10;
}

} // namespace

DiscoveredDevicesModel::DiscoveredDevicesModel(NodeController& nodes, SiteNameLookup siteName, QObject* parent)
    : QAbstractTableModel(parent), m_nodes(nodes), m_siteName(std::move(siteName))
{
    connect(&nodes, &NodeController::nodeFound, this, &DiscoveredDevicesModel::onNodeFound);
    connect(&nodes, &NodeController::nodeLost, this, &DiscoveredDevicesModel::onNodeLost);
    connect(&nodes, &NodeController::nodeConfigChanged, this, &DiscoveredDevicesModel::onNodeConfigChanged);
    // A session up again before the unit named itself on it: the row says
    // it waits for the unit rather than offline.
    connect(&nodes, &NodeController::nodeConnected, this, &DiscoveredDevicesModel::onNodeConfigChanged);
}

DiscoveredDevicesModel::~DiscoveredDevicesModel() = default;

bool DiscoveredDevicesModel::isListedType(const NodeKey& key)
{
    const auto* type = std::get_if<std::uint8_t>(&key.getType());
    return type && (*type == 7 || (*type >= 111 && *type <= 115));
}

int DiscoveredDevicesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DiscoveredDevicesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

void DiscoveredDevicesModel::onNodeFound(const NodeKey& key)
{
    if (isListedType(key))
        addNode(key);
}

void DiscoveredDevicesModel::onNodeLost(const NodeKey& key)
{
    removeNode(key);
}

// The type is judged again because a changed key may no longer belong in the list. A listed key
// without a row is ignored here: only onNodeFound adds rows.
void DiscoveredDevicesModel::onNodeConfigChanged(const NodeKey& key)
{
    if (isListedType(key))
        refreshNode(key);
    else
        removeNode(key);
}

// Needs row.key set beforehand, since everything else is looked up by it.
void DiscoveredDevicesModel::fill(Row& row) const
{
    const NodeInfo info = m_nodes.nodeInfo(row.key);
    row.number = info.wheel;
    row.address = info.address;
    const auto& version = info.firmwareVersion;
    row.firmware = SoftwareVersion::fromByteArray(
        QByteArray(reinterpret_cast<const char*>(version.data()), int(version.size())));
    row.flags = info.flags;
    // A direct connection with its session down gives identifying false and sessionClosed true.
    // With the session up but the unit unnamed both are true, and once it is named both are false.
    // Without DirectConnect both stay false whatever the session flag says.
    row.identifying = (info.flags & DirectConnect) && (info.flags & SessionUp) && m_nodes.awaitsIdentity(row.key);
    row.sessionClosed = (info.flags & DirectConnect) && (!(info.flags & SessionUp) || row.identifying);
    if (!isControllerType(row.key))
        return;
    row.secondNumber = std::uint32_t(info.patchCapacity);
    row.projectUuid = info.status.projectUuid;
    row.projectName = info.status.projectText;
    row.cloudStatus = nodeCloudSummary(info);
    // Rows are refilled in place, so a unit that has lost its cloud id must have the old names
    // cleared or they would go on showing.
    if (info.cloudDeviceId.isEmpty()) {
        row.cloudSiteName.clear();
        row.cloudDeviceName.clear();
    } else {
        row.cloudSiteName = m_siteName ? m_siteName(info.cloudSiteId) : QString();
        row.cloudDeviceName = info.cloudText;
    }
}

void DiscoveredDevicesModel::addNode(const NodeKey& key)
{
    // A key found again (a lost record answering twice) refreshes its row:
    // announcing a row that is never inserted would break every view.
    auto& byKey = m_rows.get<1>();
    if (const auto found = byKey.find(key); found != byKey.end()) {
        // The mark must go first, because refreshNode skips departed rows and would leave the old
        // values standing.
        byKey.modify(found, [](Row& row) { row.departed = false; });
        refreshNode(key);
        return;
    }
    Row row;
    row.key = key;
    fill(row);
    const int position = int(m_rows.size());
    // Views must hear the position before the container changes. Appending keeps the order of
    // discovery and moves no existing row.
    beginInsertRows(QModelIndex(), position, position);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void DiscoveredDevicesModel::removeNode(const NodeKey& key)
{
    auto& byKey = m_rows.get<1>();
    const auto found = byKey.find(key);
    if (found == byKey.end())
        return;
    // Under a hold the row keeps its place and values. The empty role list in dataChanged means
    // that any role may have changed, so views ask again for reachability too.
    if (m_departureHolds > 0) {
        byKey.modify(found, [](Row& row) { row.departed = true; });
        const int row = int(m_rows.project<0>(found) - m_rows.begin());
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {});
        return;
    }
    eraseRow(m_rows.project<0>(found));
}

void DiscoveredDevicesModel::eraseRow(Rows::iterator position)
{
    // The position is worked out before the erase, which invalidates the iterator.
    const int row = int(position - m_rows.begin());
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(position);
    endRemoveRows();
}

void DiscoveredDevicesModel::holdDepartures()
{
    ++m_departureHolds;
}

void DiscoveredDevicesModel::releaseDepartures()
{
    // A release without a hold is ignored, so the count never drops below zero. After two holds
    // the first release only counts down to 1 and the second erases. A unit found again in between
    // has lost its mark and keeps its row.
    if (m_departureHolds == 0 || --m_departureHolds > 0)
        return;
    // From the end, so that each row erased leaves the positions before it.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row)
        if (m_rows[std::size_t(row)].departed)
            eraseRow(m_rows.begin() + row);
}

bool DiscoveredDevicesModel::isDeparted(const NodeKey& key) const
{
    const auto& byKey = m_rows.get<1>();
    const auto found = byKey.find(key);
    return found != byKey.end() && found->departed;
}

Qt::ItemFlags DiscoveredDevicesModel::flags(const QModelIndex& index) const
{
    // Leaving out the enabled and selectable flags is what keeps a press from choosing the row.
    if (checkIndex(index, CheckIndexOption::IndexIsValid) && m_rows[std::size_t(index.row())].departed)
        return Qt::ItemNeverHasChildren;
    return QAbstractTableModel::flags(index);
}

void DiscoveredDevicesModel::refreshNode(const NodeKey& key)
{
    auto& byKey = m_rows.get<1>();
    const auto found = byKey.find(key);
    // A departed row keeps what it last showed: the table knows nothing of it now.
    if (found == byKey.end() || found->departed)
        return;
    // The key is the index's own: only the other fields change in place.
    byKey.modify(found, [this](Row& row) { fill(row); });
    // project<0> turns the key iterator into one of the positional index, whose distance from the
    // start is the model row.
    const int row = int(m_rows.project<0>(found) - m_rows.begin());
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {});
}

QVariant DiscoveredDevicesModel::displayData(const Row& row, int column) const
{
    switch (column) {
    case 0:
        if (!row.cloudDeviceName.isEmpty())
            return QStringLiteral("%1 (%2)").arg(row.cloudDeviceName, row.key.getSerialNumber());
        return row.key.displayName(row.brand);
    case 1: return QString::number(row.number);
    case 2: return row.firmware.toString(false);
    case 3: return row.address.ip().toString();
    case 4: return QString::number(row.secondNumber);
    case 5: return row.projectUuid.toString(QUuid::WithBraces);
    case 6: return row.projectName;
    case 7: return row.cloudSiteName;
    default: return {};
    }
}

// Typed values for code, filters and sorting, where displayData gives text.
// DiscoveredDevicesFilterModel reads the key from column 0 and the number from column 1. The
// address is an integer, so 9 sorts before 10 in its first part, which text would reverse.
QVariant DiscoveredDevicesModel::editData(const Row& row, int column) const
{
    switch (column) {
    case 0: return QVariant::fromValue(row.key);
    case 1: return row.number;
    case 2: return QVariant::fromValue(row.firmware);
    case 3: return row.address.ip().toIPv4Address();
    case 4: return row.secondNumber;
    // An invalid value tells a device that has no project identity at all from a controller whose
    // identity is null.
    case 5: return isControllerType(row.key) ? QVariant(row.projectUuid) : QVariant();
    case 6: return row.projectName;
    case 7: return row.cloudSiteName;
    default: return {};
    }
}

QString DiscoveredDevicesModel::toolTip(const Row& row) const
{
    // Names and versions come from the devices themselves: escaped before
    // they go into rich text.
    return QStringLiteral("<b>%1</b><br>%2")
        .arg(displayData(row, 0).toString().toHtmlEscaped(), row.firmware.toString(false).toHtmlEscaped());
}

QVariant DiscoveredDevicesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return displayData(row, index.column());
    case Qt::EditRole: return editData(row, index.column());
    case Qt::ToolTipRole: return toolTip(row);
    // Either path is enough: a unit whose direct session is closed still counts as reachable while
    // its cloud status has the online bit. Departure overrides both.
    case ReachableRole:
        return !row.departed
               && ((!row.address.ip().isNull() && !row.sessionClosed) || (row.cloudStatus & Cloud::CloudOnline) != 0);
    // The stored flags mark the exceptions and the roles answer the opposite, so a row with flags
    // 0 is local, usable and initialised.
    case LocalNetworkRole: return (row.flags & OutsideSubnet) == 0;
    case FirmwareUsableRole: return (row.flags & FirmwareMismatch) == 0;
    case InitialisedRole: return (row.flags & Uninitialised) == 0;
    case CloudStatusRole: return QVariant::fromValue(Cloud::DeviceStatus(row.cloudStatus));
    case IdentifyingRole:
        return !row.departed && row.identifying;
    default: return {};
    }
}
