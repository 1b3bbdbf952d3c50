#pragma once

// "Configure device": the settings that live on one remote device of the
// project itself, sent to it over the local network: its network settings,
// and a station's screen settings. A device of its own serial number opens
// on its menu when it is online (else on a page that says why, and moves on
// by itself once it is); a bus device opens on the list of the units of its
// type and number found on the network, and coming back to the list lets the
// user choose again. Any page falls back to the start (or list) page as soon
// as the device goes offline. A network change is followed by a wait until
// the device answers discovery again. Nothing of the project changes.

#include "helpers/configure_remote_device/configure_remote_device_pages.h"
#include "helpers/helper_widget.h"

#include <cstdint>
#include <memory>

class ConfigureDeviceNetworkPage;
class ConfigureRemoteDeviceHelperModel;
class ConfigureRemoteDeviceMenuPage;
class ConfigureRemoteDeviceStartPage;
class ConfigureStationDisplayPage;
class NodeController;
class QAbstractItemModel;
class SelectRemoteDevicePage;
class WaitForPredicatePage;

class ConfigureRemoteDeviceHelper : public HelperWidget
{
    Q_OBJECT

public:
    using Page = ConfigureRemoteDevicePages::Page;
    using enum ConfigureRemoteDevicePages::Page;

    // devices: the discovered-devices model the list of a bus device shows;
    // deviceId: a remote device of the current project.
    ConfigureRemoteDeviceHelper(NodeController& nodes, QAbstractItemModel& devices, std::uint32_t deviceId,
                                QWidget* parent = nullptr);
    ~ConfigureRemoteDeviceHelper() override;

    void retranslate() override;
    bool start() override;

    // Goes to the wait page, which waits for the device to answer discovery
    // after this moment; leaving the network page on the way sends the
    // settings. False when the network page refused to leave.
    bool waitForNetworkConfiguration();

    ConfigureRemoteDeviceHelperModel& model() const { return m_model; }
    ConfigureRemoteDeviceStartPage* startPage() const { return m_start; }
    SelectRemoteDevicePage* selectPage() const { return m_select; }
    ConfigureRemoteDeviceMenuPage* menuPage() const { return m_menu; }
    ConfigureDeviceNetworkPage* networkPage() const { return m_network; }
    WaitForPredicatePage* waitPage() const { return m_wait; }
    ConfigureStationDisplayPage* displayPage() const { return m_display; }

private:
    void createPages(QAbstractItemModel& devices);
    void createSettingsPages();
    void onNodeChanged();
    Page firstPage() const;
    bool backTo(Page page);

    // A child of the helper made after the base's page stack: the pages,
    // which read it until they go, are deleted first.
    ConfigureRemoteDeviceHelperModel& m_model;
    ConfigureRemoteDeviceStartPage* m_start = nullptr;
    SelectRemoteDevicePage* m_select = nullptr;
    ConfigureRemoteDeviceMenuPage* m_menu = nullptr;
    ConfigureDeviceNetworkPage* m_network = nullptr;
    WaitForPredicatePage* m_wait = nullptr;
    ConfigureStationDisplayPage* m_display = nullptr;
};
