#pragma once

// The rights of the signed-in user on one device of the remote-site service.

#include <QFlags>
#include <QString>

#include <map>

namespace Cloud {

enum class DevicePermission {
    // "logical_device:file:add"
    FileAdd = 0x1,
    // "logical_device:file:transfer"
    FileTransfer = 0x2,
};
using DevicePermissions = QFlags<DevicePermission>;
Q_DECLARE_OPERATORS_FOR_FLAGS(DevicePermissions)

// Device id to its rights, in ascending order of id.
using DevicePermissionMap = std::map<QString, DevicePermissions>;

} // namespace Cloud
