#include "models/checkable_device_model.h"

CheckableDeviceModel::CheckableDeviceModel(NodeController& nodes, QObject* parent)
    : DiscoveredDevicesFilterModel(nodes, parent)
{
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
    if (!acceptsHardwareType(typeByteOf(key)) || key == m_checked)
        return;
    m_checked = key;
    announceChecked();
}

void CheckableDeviceModel::announceChecked()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit deviceChanged(m_checked);
}
