// "Configure device..." and "Reload firmware..." of a remote device in the
// running application (offscreen): the real engine and main window with a
// project holding a touch panel (its own serial number, a screen), a remote
// DMX device numbered inside its bus range and a remote I/O device of its
// own serial number. The panel is played on 127.0.0.1 by a fake that speaks
// DISPLAY_SETTINGS by UDP: the display page's sliders keep the idle
// brightness at most the normal one, "Commit" follows whether anything
// differs from the panel's settings, sends them and returns to the menu once
// the panel took them; a refusal and a request already waiting keep the
// page with its message, the latter without anything sent. Settings the
// panel reports outside the ranges read "Invalid settings" and are never
// sent back as they came. Both idle time-outs take a typed value in their
// range only, refusing the rest with the reason at the field (one input
// table, as the other helpers' fields). A bus device starts on the device list; firmware
// bundles come from a test folder mapped to "firmware:". On a virtual X
// display the display page is grabbed from the screen.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/firmware_folder.h"
#include "application/input_field_table.h"
#include "application/modal_helper_run.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_settings.h"
#include "controller_messages/display_settings.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/configure_remote_device/configure_remote_device_helper.h"
#include "helpers/configure_remote_device/configure_remote_device_helper_model.h"
#include "helpers/configure_remote_device/configure_remote_device_menu_page.h"
#include "helpers/configure_remote_device/configure_remote_device_start_page.h"
#include "helpers/configure_remote_device/configure_station_display_page.h"
#include "helpers/reload_firmware/reload_remote_device_firmware_helper.h"
#include "helpers/reload_firmware/reload_remote_device_firmware_start_page.h"
#include "helpers/select_remote_device_page.h"
#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "models/discovered_devices_filter_model.h"
#include "node_network/discovery_endpoints.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/fake_touch_panel.h"
#include "node_network/node_controller.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/input/pellin_slider.h"
#include "property_models/remote_device_property_model.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"
#include "widgets/properties_panel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace RemoteDeviceSettingsInProgramTestFile {

using Rd = RemoteDevicePropertyModel;
using Helper = ConfigureRemoteDeviceHelper;

NodeKey keyOf(std::uint8_t type, const char* serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), QString::fromLatin1(serial));
}

QString title(VeskoHeaderLabel* header)
{
    return header->titleLabel()->text();
}
QString subtitle(VeskoHeaderLabel* header)
{
    return header->subtitleLabel()->text();
}

// The title of the visible message overlay; empty when none shows.
QString shownMessageTitle()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            return message->header()->titleLabel()->text();
    return {};
}

// The text of the visible message overlay; empty when none shows.
QString shownMessageText()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
            return message->header()->subtitleLabel()->text();
    return {};
}

class RemoteDeviceSettingsInProgram : public AppTest::ActivatedProject
{
protected:
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        station = add(RDKey(112, 1), QStringLiteral("T-1"));
        bus = add(RDKey(114, 2), QString());
        remoteIo = add(RDKey(115, 9), QStringLiteral("M-9"));
        transaction.commit();
    }
    std::uint32_t add(const RDKey& key, const QString& serial)
    {
        auto device = std::make_shared<RemoteDevice>(key);
        if (!serial.isEmpty())
            device->setSerialNumber(serial);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(RemoteDevice::_getArrayId(), id, Archive::PointerBase(device), open->db());
        return std::uint32_t(id);
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        // Two message ports: the table's own socket takes the first, the
        // loopback interface's socket, which talks to the devices, the next.
        VersionedSettings& settings = VersionedSettings::instance();
        const quint16 first = twoFreePorts();
        ASSERT_NE(first, 0);
        settings.setValue(QLatin1String(DiscoveryEndpoints::FirstMessagePortKey), first);
        settings.setValue(QLatin1String(DiscoveryEndpoints::LastMessagePortKey), first + 1);
        // A panel's silence ends when a test says so, never by the clock.
        fixture.handOverAnswerWaits();
        ActivatedProject::SetUp();
    }
    static quint16 twoFreePorts()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            QUdpSocket low;
            QUdpSocket high;
            if (low.bind(QHostAddress::LocalHost, 0) && low.localPort() < 65535
                && high.bind(QHostAddress::LocalHost, low.localPort() + 1))
                return low.localPort();
        }
        return 0;
    }

    static DiscoveryInfo infoFor(std::uint8_t type, std::uint16_t port, std::uint16_t number = 0)
    {
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = port;
        info.subnet = 8;
        info.wheel = number;
        info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = {2, 1, 1, 0};
        info.webPort = 0;
        info.secureWebPort = 0;
        return info;
    }

    // The panel answers discovery and has told the table its settings.
    void discoverPanel(const DisplaySettings& settings = {1, 60, 10, 5, 30})
    {
        panel.current = settings;
        // The interfaces' sockets, as the table's first round opens them.
        engine->services().nodeController().tick();
        engine->services().nodeController().nodeDiscovered(panelKey, infoFor(112, panel.port()));
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().nodeInfo(panelKey).settingsBlock == settings; }));
    }

    // The device chosen, its action triggered from the device page's
    // button; the steps run while the modal helper is open.
    template <class Shown>
    void runFromPanel(std::uint32_t device, int action, const std::function<void(Shown&)>& steps)
    {
        VeskoSelectionManager& selection = engine->services().selectionManager();
        selection.clearSelection(RemoteDevice::_getArrayId());
        selection.select(RemoteDevice::_getArrayId(), device, SelectionManager::Select);
        QAction* trigger = engine->remoteDevicePropertyModel().action(action);
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->isEnabled());
        QToolButton* button = engine->gui().propertiesPanel()->deviceButton(trigger);
        AppTest::runModalHelperFrom<Shown>(
            [&] {
                if (button && button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
                else
                    trigger->trigger();
            },
            [&](Shown& helper) {
                steps(helper);
                // Cancel on a settings page returns to the menu: cancel
                // until the helper has closed, also after a failed step.
                for (int round = 0; round < 4 && helper.isVisible(); ++round)
                    helper.reject();
            });
    }
    void runConfigure(std::uint32_t device, const std::function<void(Helper&)>& steps)
    {
        runFromPanel<Helper>(device, Rd::ConfigureDeviceAction, steps);
    }

    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // The menu's display card clicked: the display page shows.
    static void openDisplay(Helper& helper)
    {
        click(helper.menuPage()->displayCard());
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.displayPage()));
    }

    FakeTouchPanel panel{112};
    std::uint32_t station = 0;
    std::uint32_t bus = 0;
    std::uint32_t remoteIo = 0;
    const NodeKey panelKey = keyOf(112, "T-1");
};

TEST(RemoteDeviceMenuSummaries, NetworkAndDisplayAreSummarisedInOneLine)
{
    ControllerSettings dhcp;
    dhcp.flags = ControllerSettings::UseDhcp;
    dhcp.ipAddress = 0x0A000005;
    EXPECT_EQ(ConfigureRemoteDeviceMenuPage::networkSummary(dhcp), QStringLiteral("Automatic"));
    ControllerSettings fixed;
    fixed.flags = 0;
    fixed.ipAddress = 0x0A000005;
    fixed.subnetMask = 0xFFFF0000;
    EXPECT_EQ(ConfigureRemoteDeviceMenuPage::networkSummary(fixed), QStringLiteral("10.0.0.5/16"));
    fixed.ipAddress = 0xC0A80114;
    fixed.subnetMask = 0xFFFFFF00;
    EXPECT_EQ(ConfigureRemoteDeviceMenuPage::networkSummary(fixed), QStringLiteral("192.168.1.20/24"));

    const struct
    {
        DisplaySettings settings;
        const char* text;
    } cases[] = {
        {{0, 255, 10, 5, 30}, "Landscape, Brightness: 100%"},
        {{1, 128, 10, 5, 30}, "Portrait, Brightness: 50%"},
        {{2, 1, 1, 1440, 1440}, "Unspecified, Brightness: 0%"},
        {{3, 128, 10, 5, 30}, "Invalid settings"},
        {{0, 128, 10, 1441, 30}, "Invalid settings"},
        {{0, 128, 10, 5, 2000}, "Invalid settings"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigureRemoteDeviceMenuPage::displaySummary(c.settings), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(RemoteDeviceSettingsInProgram, AnOnlineStationOpensOnItsMenuWithNetworkAndDisplay)
{
    discoverPanel();
    runConfigure(station, [&](Helper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.menuPage()));
        EXPECT_EQ(helper.title(), QStringLiteral("Configure %1").arg(helper.model().networkEditor().displayName()));
        ConfigureRemoteDeviceMenuPage& menu = *helper.menuPage();
        EXPECT_EQ(menu.networkCard()->text(), QStringLiteral("Network"));
        ASSERT_NE(menu.displayCard(), nullptr);
        EXPECT_EQ(menu.displayCard()->text(), QStringLiteral("Display"));
        EXPECT_TRUE(menu.displayCard()->isEnabled());
        EXPECT_FALSE(menu.warning()->isVisible());
        EXPECT_EQ(menu.displayCard()->card.subtitle, QStringLiteral("Portrait, Brightness: 23%"));
        EXPECT_EQ(menu.networkCard()->card.subtitle, QStringLiteral("127.0.0.1/8"));
        // The start page lies under the menu, saying nothing while the
        // station is online.
        ASSERT_EQ(helper.pageHistory().size(), 2);
        EXPECT_EQ(helper.pageHistory().front().id, HelperPageId(Helper::StartPage));
        EXPECT_EQ(title(helper.startPage()->header()), QString());
        EXPECT_EQ(subtitle(helper.startPage()->header()), QString());
    });
}

TEST_F(RemoteDeviceSettingsInProgram, TheSlidersKeepTheIdleBrightnessAtMostTheNormalOne)
{
    discoverPanel();
    runConfigure(station, [&](Helper& helper) {
        openDisplay(helper);
        ConfigureStationDisplayPage& page = *helper.displayPage();
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        EXPECT_EQ(page.orientation()->currentIndex(), 1);
        EXPECT_EQ(page.normalBrightness()->value(), 60);
        EXPECT_EQ(page.inactiveBrightness()->value(), 10);
        EXPECT_EQ(page.inactiveTimeout()->value(), 5);
        EXPECT_EQ(page.offTimeout()->value(), 30);
        EXPECT_GE(page.normalBrightness()->width(), ConfigureStationDisplayPage::MinimumSliderWidth);
        // Right after activation nothing differs from the panel's settings.
        EXPECT_FALSE(helper.finishButton()->isEnabled());

        // Lowering the normal brightness below the idle one pulls it down.
        page.inactiveBrightness()->setValue(40);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        page.normalBrightness()->setFocus();
        page.normalBrightness()->setValue(30);
        EXPECT_EQ(page.inactiveBrightness()->value(), 30);
        // Raising the idle brightness above the normal one pushes it up.
        page.inactiveBrightness()->setValue(90);
        EXPECT_EQ(page.normalBrightness()->value(), 90);
        // By the keyboard too: Home on the normal slider takes both to 1.
        QTest::keyClick(page.normalBrightness(), Qt::Key_Home);
        EXPECT_EQ(page.normalBrightness()->value(), 1);
        EXPECT_EQ(page.inactiveBrightness()->value(), 1);

        // Back to the panel's values: nothing to commit again.
        page.inactiveBrightness()->setValue(10);
        page.normalBrightness()->setValue(60);
        EXPECT_EQ(page.inactiveBrightness()->value(), 10);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // The time-outs stop at a day and at zero.
        page.inactiveTimeout()->setValue(5000);
        EXPECT_EQ(page.inactiveTimeout()->value(), 1440);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        page.offTimeout()->setValue(-3);
        EXPECT_EQ(page.offTimeout()->value(), 0);
        page.inactiveTimeout()->setValue(5);
        page.offTimeout()->setValue(30);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // A click on the other segment is a change.
        page.orientation()->clickSegment(0);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        // Cancel drops the edit and returns to the menu, nothing sent.
        click(helper.cancelButton());
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.menuPage()));
        EXPECT_FALSE(helper.model().displayEditor().isEditing());
    });
    EXPECT_TRUE(panel.ofType(MessageType::DISPLAY_SETTINGS).empty());
}

TEST_F(RemoteDeviceSettingsInProgram, CommitSendsTheSettingsAndReturnsToTheMenuOnceThePanelTookThem)
{
    discoverPanel();
    runConfigure(station, [&](Helper& helper) {
        openDisplay(helper);
        ConfigureStationDisplayPage& page = *helper.displayPage();
        page.orientation()->clickSegment(0);
        page.normalBrightness()->setValue(255);
        page.inactiveTimeout()->setValue(1440);

        // Refused by the panel: the page stays with its message and the
        // pending settings as they are.
        panel.result = 4;
        click(helper.finishButton());
        ASSERT_TRUE(waitUntil([&] { return !shownMessageTitle().isEmpty(); }));
        EXPECT_EQ(shownMessageTitle(), QStringLiteral("Failed to set display settings"));
        // Why, in words: the panel's refusal.
        EXPECT_EQ(shownMessageText(),
                  QStringLiteral("The device refused the transfer for a reason of its own. Restart "
                                 "the device and try again; if it refuses again, reload its firmware."));
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(&page));
        EXPECT_TRUE(helper.model().displayEditor().isModified());
        EXPECT_EQ(page.normalBrightness()->value(), 255);
        ASSERT_EQ(panel.ofType(MessageType::DISPLAY_SETTINGS).size(), 1u);

        // A second Commit sends again; taken, the menu shows the new summary.
        panel.result = 0;
        ASSERT_TRUE(waitUntil([&] { return helper.finishButton()->isEnabled(); }));
        click(helper.finishButton());
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.menuPage(); }));
        const auto sent = panel.ofType(MessageType::DISPLAY_SETTINGS);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].mid(12).toHex(), QByteArray("70" "00" "ff" "0a" "05a0" "001e"));
        const DisplaySettings taken{0, 255, 10, 1440, 30};
        EXPECT_EQ(engine->services().nodeController().nodeInfo(panelKey).settingsBlock, taken);
        EXPECT_EQ(helper.menuPage()->displayCard()->card.subtitle, QStringLiteral("Landscape, Brightness: 100%"));
        // Opened again, the page starts from what the panel now holds.
        openDisplay(helper);
        EXPECT_EQ(page.orientation()->currentIndex(), 0);
        EXPECT_EQ(page.inactiveTimeout()->value(), 1440);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
    });
}

// Another request of the panel is waiting for its answer: Commit is refused
// before anything goes out, so the panel never takes settings the user was
// told had failed.
TEST_F(RemoteDeviceSettingsInProgram, ACommitWhileAnotherRequestWaitsSendsNothing)
{
    discoverPanel();
    runConfigure(station, [&](Helper& helper) {
        openDisplay(helper);
        helper.displayPage()->normalBrightness()->setValue(200);
        // A network change the panel does not answer holds the panel's slot.
        QObject context;
        std::optional<int> network;
        ControllerSettings settings = helper.model().networkEditor().networkSettings();
        settings.flags &= ~ControllerSettings::Unedited;
        engine->services().nodeController().configureNetworkAsync(panelKey, settings, &context,
                                                       [&](int result) { network = result; });
        click(helper.finishButton());
        ASSERT_TRUE(waitUntil([&] { return !shownMessageTitle().isEmpty(); }));
        EXPECT_EQ(shownMessageTitle(), QStringLiteral("Failed to set display settings"));
        EXPECT_FALSE(shownMessageText().isEmpty());
        EXPECT_FALSE(shownMessageText().contains(QStringLiteral("unknown")));
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.displayPage()));
        EXPECT_TRUE(panel.ofType(MessageType::DISPLAY_SETTINGS).empty());
        EXPECT_FALSE(network.has_value());
        fixture.answerWaits.expireAll();
        ASSERT_TRUE(waitUntil([&] { return network.has_value(); }));
    });
}

// A panel reporting an orientation outside the enumeration: the menu says
// so, and the page offers landscape, so that the invalid value is never
// sent back as it came.
TEST_F(RemoteDeviceSettingsInProgram, SettingsOutsideTheEnumerationAreShownInvalidAndNeverSentBack)
{
    discoverPanel({7, 60, 10, 5, 2000});
    runConfigure(station, [&](Helper& helper) {
        EXPECT_EQ(helper.menuPage()->displayCard()->card.subtitle, QStringLiteral("Invalid settings"));
        openDisplay(helper);
        ConfigureStationDisplayPage& page = *helper.displayPage();
        EXPECT_EQ(page.orientation()->currentIndex(), 0);
        EXPECT_EQ(page.offTimeout()->value(), 1440);
        // What the page holds differs from the report: it can be committed.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        click(helper.finishButton());
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.menuPage(); }));
    });
    const auto sent = panel.ofType(MessageType::DISPLAY_SETTINGS);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mid(12).toHex(), QByteArray("70" "00" "3c" "0a" "0005" "05a0"));
}

TEST_F(RemoteDeviceSettingsInProgram, AnOfflineDeviceSaysWhyAndMovesToTheMenuWhenItComesOnline)
{
    runConfigure(station, [&](Helper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The device cannot be configured"));
        EXPECT_EQ(subtitle(helper.startPage()->header()), QStringLiteral("The device is not online."));
        discoverPanel();
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.menuPage(); }));
        // Gone again: back to the start page.
        NodeController& nodes = engine->services().nodeController();
        nodes.checkNodes(nodes.uptime() + NodeController::LostAfterMs + 1);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.startPage(); }));
    });
}

TEST_F(RemoteDeviceSettingsInProgram, ADeviceWithoutAScreenOffersOnlyItsNetwork)
{
    engine->services().nodeController().nodeDiscovered(keyOf(115, "M-9"), infoFor(115, 1, 9));
    runConfigure(remoteIo, [&](Helper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.menuPage()));
        EXPECT_EQ(helper.menuPage()->displayCard(), nullptr);
        EXPECT_EQ(helper.displayPage(), nullptr);
        EXPECT_TRUE(helper.menuPage()->networkCard()->isVisible());
        click(helper.menuPage()->networkCard());
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.networkPage()));
        click(helper.cancelButton());
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.menuPage()));
    });
}

TEST_F(RemoteDeviceSettingsInProgram, ABusDeviceStartsOnTheListAndComingBackClearsTheChoice)
{
    engine->services().nodeController().nodeDiscovered(keyOf(114, "W-A"), infoFor(114, 1, 2));
    engine->services().nodeController().nodeDiscovered(keyOf(114, "W-OTHER"), infoFor(114, 1, 3));
    runConfigure(bus, [&](Helper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.selectPage()));
        const QString typeTitle = helper.title();
        EXPECT_EQ(typeTitle, QStringLiteral("Configure %1").arg(Hardware::hardwareTypeName(114)));
        SelectRemoteDevicePage& list = *helper.selectPage();
        ASSERT_EQ(list.deviceModel()->rowCount(), 1);
        const QModelIndex row = list.deviceModel()->index(0, 0);
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(row).center());
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.menuPage()));
        EXPECT_EQ(helper.model().serialNumber(), QStringLiteral("W-A"));
        EXPECT_NE(helper.title(), typeTitle);
        EXPECT_EQ(helper.menuPage()->displayCard(), nullptr);
        EXPECT_TRUE(helper.backButton()->isVisible());
        EXPECT_TRUE(helper.backButton()->isEnabled());
        click(helper.backButton());
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.selectPage()));
        EXPECT_EQ(helper.model().serialNumber(), QString());
        EXPECT_EQ(helper.title(), typeTitle);
    });
}

// ---- firmware reload of a remote device ----

TEST_F(RemoteDeviceSettingsInProgram, ATypeWithoutABundleReportsTheFirmwareFileAsNotFound)
{
    AppTest::FirmwareFolder firmware;
    for (const char* bundle : {"kvj.app", "qvnw4.app", "qvnm4.app", "kvq.app"})
        firmware.ship(QString::fromLatin1(bundle), QByteArray(2000, 'f'));
    // A touch panel of type 116 has no bundle: the path is the folder alone.
    std::uint32_t panel116 = 0;
    edit([&] { panel116 = add(RDKey(116, 1), QStringLiteral("G-1")); });
    engine->services().nodeController().nodeDiscovered(keyOf(116, "G-1"), infoFor(116, 1));
    runFromPanel<ReloadRemoteDeviceFirmwareHelper>(
        panel116, Rd::ReloadFirmwareAction, [&](ReloadRemoteDeviceFirmwareHelper& helper) {
            EXPECT_EQ(helper.title(), QStringLiteral("Reload Firmware"));
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
            EXPECT_FALSE(helper.startPage()->firmwareFound());
            EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The firmware cannot be reloaded."));
            EXPECT_EQ(subtitle(helper.startPage()->header()), QStringLiteral("The firmware file is not found."));
            EXPECT_FALSE(helper.nextButton()->isEnabled());
        });
    // The remote I/O device's bundle is there.
    engine->services().nodeController().nodeDiscovered(keyOf(115, "M-9"), infoFor(115, 1, 9));
    runFromPanel<ReloadRemoteDeviceFirmwareHelper>(
        remoteIo, Rd::ReloadFirmwareAction, [&](ReloadRemoteDeviceFirmwareHelper& helper) {
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
            EXPECT_TRUE(helper.startPage()->firmwareFound());
            EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The firmware is ready to be reloaded."));
            EXPECT_EQ(subtitle(helper.startPage()->header()),
                      QStringLiteral("Press Reload Firmware to reload the firmware on M-9."));
            EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Reload Firmware"));
            EXPECT_TRUE(helper.nextButton()->isEnabled());
        });
}

TEST_F(RemoteDeviceSettingsInProgram, ABusDeviceMustBePickedBeforeTheStartPageNamesIt)
{
    AppTest::FirmwareFolder firmware;
    firmware.ship(QStringLiteral("qvnw4.app"), QByteArray(2000, 'f'));
    engine->services().nodeController().nodeDiscovered(keyOf(114, "W-A"), infoFor(114, 1, 2));
    runFromPanel<ReloadRemoteDeviceFirmwareHelper>(
        bus, Rd::ReloadFirmwareAction, [&](ReloadRemoteDeviceFirmwareHelper& helper) {
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.selectPage()));
            EXPECT_EQ(subtitle(helper.startPage()->header()), QStringLiteral("A device has not been selected."));
            EXPECT_FALSE(helper.startPage()->isComplete());
            SelectRemoteDevicePage& list = *helper.selectPage();
            ASSERT_EQ(list.deviceModel()->rowCount(), 1);
            const QModelIndex row = list.deviceModel()->index(0, 0);
            QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(row).center());
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
            EXPECT_EQ(subtitle(helper.startPage()->header()),
                      QStringLiteral("Press Reload Firmware to reload the firmware on W-A."));
            EXPECT_TRUE(helper.nextButton()->isEnabled());
        });
}

// ---- the display page on a real display ----

// Run on a virtual display by the test below: the display page of the
// station's helper, grabbed from the screen.
TEST_F(RemoteDeviceSettingsInProgram, DisplayPageGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_DISPLAY_PAGE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by StationDisplayPicture.TheDisplayPageIsDrawn";
    discoverPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runConfigure(station, [&](Helper& helper) {
        openDisplay(helper);
        helper.displayPage()->normalBrightness()->setValue(180);
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("display.png")));
        for (QWidget* area : {static_cast<QWidget*>(helper.displayPage()),
                              static_cast<QWidget*>(helper.displayPage()->normalBrightness()),
                              static_cast<QWidget*>(helper.displayPage()->orientation())}) {
            ASSERT_TRUE(area->isVisible());
            const QRect rect(area->mapToGlobal(QPoint(0, 0)), area->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height())
                             .toLatin1());
        }
    });
}

TEST(StationDisplayPicture, TheDisplayPageIsDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_DISPLAY_PAGE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    QString prefix = pictures.file(QStringLiteral("display-"));
    // KIVORRA_KEEP_PICTURES names a folder that keeps the picture for a look.
    if (const QString keep = qEnvironmentVariable("KIVORRA_KEEP_PICTURES"); !keep.isEmpty())
        prefix = keep + QStringLiteral("/display-");
    ASSERT_TRUE(TestSupport::runPictureTest(
        display, QStringLiteral("KIVORRA_TEST_DISPLAY_PAGE_PICTURE"), prefix,
        QStringLiteral("RemoteDeviceSettingsInProgram.DisplayPageGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u);
    const QImage picture(prefix + QStringLiteral("display.png"));
    ASSERT_FALSE(picture.isNull());
    const QRect page = places[0].intersected(picture.rect());
    EXPECT_GT(page.height(), 200);
    // The title, labels and controls drawn on the card.
    EXPECT_GT(TestSupport::colourCount(picture, page), 12);
    // The slider's groove and handle, and the two segments, are drawn.
    EXPECT_GT(TestSupport::colourCount(picture, places[1].intersected(picture.rect())), 3);
    EXPECT_GT(TestSupport::colourCount(picture, places[2].intersected(picture.rect())), 3);
}

// The display page's time-outs as a user types them; what is held is what
// "Commit" would send the panel.
class DisplayTimeoutFields : public RemoteDeviceSettingsInProgram
{
public:
    using Place = AppTest::InputFieldTable::Place;

    void inactiveTimeout(const std::function<void(Place&)>& typing)
    {
        onDisplayPage([&](Helper& helper, ConfigureStationDisplayPage& page) {
            Place place{page.inactiveTimeout(), page.offTimeout(), [&page] { return page.inactiveTimeout()->text(); },
                        [&helper] {
                            return QString::number(
                                helper.model().displayEditor().pendingSettings().inactiveTimeoutMinutes);
                        }};
            typing(place);
        });
    }
    void offTimeout(const std::function<void(Place&)>& typing)
    {
        onDisplayPage([&](Helper& helper, ConfigureStationDisplayPage& page) {
            Place place{page.offTimeout(), page.inactiveTimeout(), [&page] { return page.offTimeout()->text(); },
                        [&helper] {
                            return QString::number(helper.model().displayEditor().pendingSettings().offTimeoutMinutes);
                        }};
            typing(place);
        });
    }

private:
    void onDisplayPage(const std::function<void(Helper&, ConfigureStationDisplayPage&)>& work)
    {
        runConfigure(station, [&](Helper& helper) {
            openDisplay(helper);
            ASSERT_NE(helper.displayPage(), nullptr);
            work(helper, *helper.displayPage());
        });
    }
};

TEST_F(DisplayTimeoutFields, EachTimeoutRefusesWithItsReasonAndHoldsOnlyValidMinutes)
{
    using F = DisplayTimeoutFields;
    using Row = AppTest::InputFieldTable::Row<F>;
    // The panel reports an inactive time-out of 5 minutes and an off one of 30.
    discoverPanel();
    const std::vector<Row> rows = {
        {"Configure device, display",
         "inactive timeout (QSpinBox, minutes)",
         &F::inactiveTimeout,
         // A refused text stays as typed and the panel keeps its time-out.
         {{"1441", "1441 mins", "1441 is more than 1440 mins, the largest this field takes.", "5"},
          {"9x", "9x mins", "\u201cx\u201d cannot be typed here", "5"},
          {"-2", "-2 mins", "-2 is less than 0 mins, the smallest this field takes.", "5"},
          {"20", "20 mins", "", "20"}}},
        {"Configure device, display",
         "off timeout (QSpinBox, minutes)",
         &F::offTimeout,
         {{"1500", "1500 mins", "1500 is more than 1440 mins, the largest this field takes.", "30"},
          // Not 45: what was typed, refused.
          {"4.5", "4.5 mins", "\u201c.\u201d cannot be typed here", "30"},
          {"1440", "1440 mins", "", "1440"}}},
    };
    QString afterClose;
    AppTest::InputFieldTable::checkRows<F>(*this, rows, afterClose);
}

} // namespace RemoteDeviceSettingsInProgramTestFile
