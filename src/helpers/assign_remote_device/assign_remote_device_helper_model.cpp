/*
 * Holds the chosen device as the key of a node watcher and compares it with the serial number
 * stored in the project. That number is looked up afresh on each call, so undo or another edit of
 * the project is seen at once.
 */
#include "helpers/assign_remote_device/assign_remote_device_helper_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_remote_device_serial_number_command.h"
#include "model/core/remote_device.h"

AssignRemoteDeviceHelperModel::AssignRemoteDeviceHelperModel(NodeController& nodes, UndoFramework& undo,
                                                             std::uint32_t deviceId, QObject* parent)
    : QObject(parent), m_watcher(nodes), m_undo(undo), m_deviceId(deviceId)
{
    // An archive exception is treated like a missing device: the type keeps its initial value.
    try {
        if (const auto device = Archive::findObject<RemoteDevice>(deviceId))
            m_hardwareType = device->getType();
    } catch (const Archive::archive_exception&) {
    }
    const QString serial = currentSerialNumber();
    // The key is set if either part is known, so a device of known type but without a serial
    // number still gives the watcher its type.
    if (m_hardwareType != NodeKey::NoHardwareType || !serial.isEmpty())
        m_watcher.setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, m_hardwareType), serial));
}

AssignRemoteDeviceHelperModel::~AssignRemoteDeviceHelperModel() = default;

QString AssignRemoteDeviceHelperModel::currentSerialNumber() const
{
    try {
        if (const auto device = Archive::findObject<RemoteDevice>(m_deviceId))
            return device->getSerialNumber(0);
    } catch (const Archive::archive_exception&) {
    }
    return QString();
}

bool AssignRemoteDeviceHelperModel::hasChanges() const
{
    return m_watcher.nodeKey().getSerialNumber() != currentSerialNumber();
}

bool AssignRemoteDeviceHelperModel::commit()
{
    auto command =
        std::make_unique<SetRemoteDeviceSerialNumberCommand>(m_deviceId, m_watcher.nodeKey().getSerialNumber());
    return m_undo.push(command);
}
