#pragma once

// The first step of the helpers that pick one device found on the network:
// the devices of chosen hardware types as check-marked cards (at most one
// checked), with their state lines and beacon action, and optionally a
// "Find ... using IP address or hostname" button below the list. The page
// never talks to a device; it reads the device list and the beacon service
// and emits signals that the helper handles. The beacon is switched off
// whenever the page is shown or hidden.

#include "helpers/find_device_button.h"
#include "helpers/helper_list_page.h"
#include "model/output/node_key.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class CheckableDeviceModel;
class CheckedDeviceItemDelegate;
class DiscoveredDevicesModel;
class NodeBeacon;
class NodeController;
class QAbstractItemModel;

class DiscoveredDeviceHelperPage : public HelperListPage
{
    Q_OBJECT

public:
    // devices: the application's discovered-devices model.
    DiscoveredDeviceHelperPage(HelperWidget& helper, NodeController& nodes, NodeBeacon& beacon,
                               QAbstractItemModel& devices);
    ~DiscoveredDeviceHelperPage() override;

    void retranslate() override;
    void styleChanged() override;

    // The noun the texts use for the devices.
    virtual QString deviceTypeName() const;
    virtual void updateTitle() {}
    virtual void updateSubtitle() {}

    void addFindDeviceButton();
    void setDeviceTypes(const std::vector<std::uint8_t>& types);
    void setNumberFilter(int number);
    void setShowAll(bool showAll);
    void selectDevice(const NodeKey& key);
    int deviceCount() const;
    QModelIndex deviceIndex(int row) const;
    // The device when the list shows exactly one, else invalid.
    QModelIndex onlyDevice() const;
    NodeKey checkedDevice() const;

    CheckableDeviceModel* deviceModel() const { return m_model; }
    CheckedDeviceItemDelegate* delegate() const { return m_delegate; }
    FindDeviceButton* findButton() const { return m_findButton; }

signals:
    void deviceChanged(const NodeKey& nodeKey);
    void findDeviceRequested();
    void deviceConfigurationRequested(const NodeKey& nodeKey);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void holdDepartures(bool hold);
    void updateFindButtonTexts();

    void endSearch();

    NodeController& m_nodes;
    NodeBeacon& m_beacon;
    bool m_searching = false;
    CheckableDeviceModel* m_model;
    CheckedDeviceItemDelegate* m_delegate;
    FindDeviceButton* m_findButton = nullptr;
    // The application's list of units, when the page shows it (null for
    // another model): its departures are held while the pointer is over
    // the list.
    QPointer<DiscoveredDevicesModel> m_departures;
    bool m_holdingDepartures = false;
};
