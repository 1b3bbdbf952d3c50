#pragma once

// The device list of the remote-device assignment helper: the discovered
// devices of the remote device's own hardware type, the current choice
// checked ("Assign device", or "No devices online" while none is found),
// with a button that finds a device by address.

#include "helpers/discovered_device_helper_page.h"

class AssignRemoteDeviceHelperModel;

class AssignRemoteDeviceHelperPage : public DiscoveredDeviceHelperPage
{
    Q_OBJECT

public:
    AssignRemoteDeviceHelperPage(HelperWidget& helper, NodeController& nodes, NodeBeacon& beacon,
                                 QAbstractItemModel& devices, AssignRemoteDeviceHelperModel& model);
    ~AssignRemoteDeviceHelperPage() override;

    void updateTitle() override;
    const QString& title() const { return m_title; }

private:
    AssignRemoteDeviceHelperModel& m_model;
    QString m_title;
};
