#pragma once

// "Select device": the discovered devices of one hardware type and device
// number (those a remote device of the project can stand for), as cards with
// their problems and IP address. A click is the choice: the page emits
// activated with the row's node key; there is no check mark and no beacon.

#include "helpers/helper_list_page.h"

#include <cstdint>

class DiscoveredDevicesFilterModel;
class NodeController;
class QAbstractItemModel;
class RemoteDeviceItemDelegate;

class SelectRemoteDevicePage : public HelperListPage
{
    Q_OBJECT

public:
    // devices: the discovered-devices model.
    SelectRemoteDevicePage(HelperWidget& helper, NodeController& nodes, QAbstractItemModel& devices,
                           std::uint8_t hardwareType, std::uint8_t deviceNumber);
    ~SelectRemoteDevicePage() override;

    void retranslate() override;

    const QString& title() const { return m_title; }
    DiscoveredDevicesFilterModel* deviceModel() const { return m_model; }
    RemoteDeviceItemDelegate* delegate() const { return m_delegate; }

private:
    void updateTitle();

    DiscoveredDevicesFilterModel* m_model;
    RemoteDeviceItemDelegate* m_delegate;
    QString m_title;
};
