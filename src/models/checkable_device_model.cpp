/*
 * Holds one checked key and a map from device key to arrival number; a row's check state comes
 * from comparing its key with the checked one. The model listens to its own row signals:
 * insertions number the new rows, removals drop their numbers, and the sort comparison looks at
 * the numbers before anything else. Both ways of changing the check end in the same announcement.
 */
#include "models/checkable_device_model.h"

#include <optional>

CheckableDeviceModel::CheckableDeviceModel(NodeController& nodes, QObject* parent)
    : DiscoveredDevicesFilterModel(nodes, parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, [this] { placeNewRows(); });
    // Done before the removal, while the rows can still be asked for their keys.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { forgetRows(first, last); });
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        m_places.clear();
        placeNewRows();
    });
}

void CheckableDeviceModel::keepArrivalOrder()
{
    // Set first, since placeNewRows does nothing without it.
    m_keepsOrder = true;
    placeNewRows();
}

void CheckableDeviceModel::placeNewRows()
{
    if (!m_keepsOrder)
        return;
    // A known key keeps its number, and the counter moves on only for a new one: with 0, 1 and 2
    // given out, a unit that had 1 and returns gets 3.
    for (int row = 0; row < rowCount(); ++row)
        if (m_places.emplace(index(row, 0).data(Qt::EditRole).value<NodeKey>(), m_nextPlace).second)
            ++m_nextPlace;
}

void CheckableDeviceModel::forgetRows(int first, int last)
{
    // A unit that leaves and comes back arrives anew, below the others.
    for (int row = first; row <= last; ++row)
        m_places.erase(index(row, 0).data(Qt::EditRole).value<NodeKey>());
}

bool CheckableDeviceModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto placeOf = [this](const QModelIndex& source) {
        const auto found = m_places.find(source.siblingAtColumn(0).data(Qt::EditRole).value<NodeKey>());
        return found == m_places.end() ? std::optional<std::uint64_t>() : std::optional(found->second);
    };
    // An arriving row is compared before rowsInserted is emitted, so it has no number yet.
    const std::optional<std::uint64_t> leftPlace = placeOf(left);
    const std::optional<std::uint64_t> rightPlace = placeOf(right);
    if (leftPlace && rightPlace)
        return *leftPlace < *rightPlace;
    // A row listed already comes before one arriving; two arriving together
    // go by name.
    if (leftPlace || rightPlace)
        return leftPlace.has_value();
    return DiscoveredDevicesFilterModel::lessThan(left, right);
}

CheckableDeviceModel::~CheckableDeviceModel() = default;

Qt::ItemFlags CheckableDeviceModel::flags(const QModelIndex& index) const
{
    return DiscoveredDevicesFilterModel::flags(index) | Qt::ItemIsUserCheckable;
}

QVariant CheckableDeviceModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0) {
        const NodeKey key = index.data(Qt::EditRole).value<NodeKey>();
        return int(key == m_checked ? Qt::Checked : Qt::Unchecked);
    }
    return DiscoveredDevicesFilterModel::data(index, role);
}

bool CheckableDeviceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return DiscoveredDevicesFilterModel::setData(index, value, role);
    if (!index.isValid() || index.column() != 0)
        return false;
    const NodeKey key = index.data(Qt::EditRole).value<NodeKey>();
    // A partial check counts as unchecking. A request that would change nothing returns false and
    // sends no signal.
    const bool checking = value.toInt() == Qt::Checked;
    if (checking && key != m_checked)
        m_checked = key;
    else if (!checking && key == m_checked)
        m_checked = NodeKey();
    else
        return false;
    announceChecked();
    return true;
}

void CheckableDeviceModel::setCheckedDevice(const NodeKey& key)
{
    // The key need not be listed: its row shows as checked once it appears.
    if (!acceptsHardwareType(typeByteOf(key)) || key == m_checked)
        return;
    m_checked = key;
    announceChecked();
}

void CheckableDeviceModel::announceChecked()
{
    // Both the old and the new row change, so the whole first column is reported. An empty list
    // has no valid range to report, but deviceChanged still goes out.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit deviceChanged(m_checked);
}
