#pragma once

// The choice the remote-device assignment helper is making: which discovered
// device (followed by a node watcher) a remote device of the project stands
// for. Its key starts as the device's own (its hardware type and the serial
// number of its first unit); Finish writes the chosen serial number with one
// command.

#include "node_network/node_watcher.h"

#include <QObject>

#include <cstdint>

class UndoFramework;

class AssignRemoteDeviceHelperModel : public QObject
{
    Q_OBJECT

public:
    // Reads the device's type and serial number; a missing device reads as
    // type 255 with no serial number.
    AssignRemoteDeviceHelperModel(NodeController& nodes, UndoFramework& undo, std::uint32_t deviceId,
                                  QObject* parent = nullptr);
    ~AssignRemoteDeviceHelperModel() override;

    std::uint32_t deviceId() const { return m_deviceId; }
    std::uint8_t hardwareType() const { return m_hardwareType; }
    NodeWatcher& nodeWatcher() { return m_watcher; }
    // The serial number the project holds for the device now.
    QString currentSerialNumber() const;

    // Only the serial numbers are compared.
    bool hasChanges() const;
    // Pushes the serial number; true when the command ran.
    bool commit();

private:
    NodeWatcher m_watcher;
    UndoFramework& m_undo;
    std::uint32_t m_deviceId;
    std::uint8_t m_hardwareType = 255;
};
