#pragma once

// What "Configure device" knows of the remote device it configures: the
// project's device (its hardware type and number, read once), and two
// watchers of the physical device in the node table: a node editor for its
// network settings and a display editor for a station's screen. A device
// numbered outside the bus range of its type (the touch stations always) is
// the unit of its own serial number; a bus device is whichever unit of its
// type and number the user picks on the network. Nothing of the project is
// changed.

#include "node_network/node_editor.h"
#include "node_network/remote_device_editor.h"

#include <QObject>
#include <QString>

#include <cstdint>

class NodeController;

class ConfigureRemoteDeviceHelperModel : public QObject
{
    Q_OBJECT

public:
    // deviceId: a remote device of the current project; one that is gone
    // reads as a bus device of no type.
    ConfigureRemoteDeviceHelperModel(NodeController& nodes, std::uint32_t deviceId, QObject* parent = nullptr);
    ~ConfigureRemoteDeviceHelperModel() override;

    std::uint8_t hardwareType() const { return m_type; }
    std::uint8_t deviceNumber() const { return m_number; }
    bool isSerialIdentified() const { return m_serialIdentified; }
    // The touch stations 111 to 113 have a screen.
    bool hasDisplay() const { return hasDisplay(m_type); }
    static bool hasDisplay(std::uint8_t hardwareType) { return hardwareType >= 111 && hardwareType <= 113; }

    QString serialNumber() const { return m_network.nodeKey().getSerialNumber(); }
    // A bus device's chosen unit; ignored for a device of its own serial
    // number and for the serial already watched.
    void setSerialNumber(const QString& serial);
    // "Configure %1": the device's name once a unit is watched, else its
    // type's name.
    QString title() const;

    NodeController& nodes() const { return m_nodes; }
    NodeEditor& networkEditor() { return m_network; }
    const NodeEditor& networkEditor() const { return m_network; }
    RemoteDeviceEditor& displayEditor() { return m_display; }
    const RemoteDeviceEditor& displayEditor() const { return m_display; }

signals:
    void serialNumberChanged(const QString& serial);

private:
    void watch(const QString& serial);

    NodeController& m_nodes;
    NodeEditor m_network;
    RemoteDeviceEditor m_display;
    std::uint8_t m_type = 255;
    std::uint8_t m_number = 0;
    bool m_serialIdentified = false;
};
