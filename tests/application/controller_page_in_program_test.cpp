// The controller page of the properties panel in the running application:
// the real engine and main window, offscreen, with a project whose
// controller is assigned a unit. A controller played on 127.0.0.1 is put
// into the engine's node table as discovery would; selecting the controller
// in the network strip shows its status and output settings, the "Beacon"
// button makes the unit flash (the WATCH frames reach the fake), and the
// alternate address is checked and fixed through the page's own editors.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/context_tabs.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/transfer_messages.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_controller.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "plan/node_beacon.h"
#include "plan/selected_node_beacon.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "widgets/controller_property_widget.h"
#include "widgets/network_context_widget.h"
#include "widgets/output_settings_widget.h"
#include "widgets/properties_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace ControllerPageInProgramTestFile {

using Outputs = ConfigureOutputsPropertyModel;
using Status = ControllerPropertyModel;

// Drives the real main window over a project whose controller 0 is assigned one unit, with a fake
// controller on the loopback interface answering for that unit. The project is prepared by
// addContent(); a test that needs the unit online calls discoverUnit() and waits for
// isConnected(), then selectControllerInNetworkStrip() opens the page as a user would. Project and
// network are joined only by the model type and serial number, which addContent() and the unit key
// must keep equal. Tests that only edit settings leave the unit undiscovered.
class ControllerPageInProgram : public AppTest::ActivatedProject
{
protected:
    void addContent() override
    {
        // The context opens before the lookup so that adding a missing controller and filling it
        // in land in one commit. The editObject() call below has to see an object that was added
        // but is not committed yet.
        Archive::EditContext transaction(open->db());
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        // The same type and serial number as the unit key at the end of the fixture. If either
        // differs, the discovered node is no longer this controller's unit and the page never
        // reports it online.
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        controller->setUseAlternateIp(false);
        transaction.commit();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    // The unit as the discovery of the loopback interface reports it.
    void discoverUnit()
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), 0x55);
        // The greeting is in place before the node is announced below, since the node controller
        // may connect to the fake's port as soon as it knows of the node.
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        info.initialised = 1;
        engine->services().nodeController().nodeDiscovered(unit, info);
    }

    void selectControllerInNetworkStrip()
    {
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        NetworkContextWidget* network = engine->gui().networkPanel();
        // A fatal assertion in a helper ends only the helper, not the test that called it. That is
        // why tests check the panel's current page again after calling this.
        ASSERT_NE(network, nullptr);
        QAbstractItemView* view = network->view();
        ASSERT_GE(view->model()->rowCount(), 1);
        const QModelIndex row = view->model()->index(0, 0);
        ASSERT_TRUE(view->isVisible());
        // An item view takes mouse events on its viewport, and visualRect() is in viewport
        // coordinates. Clicking the view itself would miss the row by the width of any frame or
        // header.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    }

    // On its box: the row is wider than what a click there switches.
    static void clickSwitch(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    // The page does not exist until it first shows, so this reference and statusText() belong
    // after selectControllerInNetworkStrip().
    ControllerPropertyWidget& view() const { return *panel().controller(); }
    QString statusText(unsigned id) const
    {
        QLabel* field = view().field(id);
        return field ? field->text() : QStringLiteral("<none>");
    }

    FakeController fake;
    // Index 0 picks the first alternative of the key's type variant, which holds the type as a
    // plain number. The 7 must be a std::uint8_t to fit it.
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

// The controller's page is built the first time it shows: a page built
// after the unit came online shows its state as one built before it would.
TEST_F(ControllerPageInProgram, TheControllerPageIsBuiltWhenItFirstShowsWithTheStateReachedBefore)
{
    // findChild() looks only among children that already exist, so the question cannot itself
    // bring the page into being, whatever the panel's accessor does.
    EXPECT_EQ(panel().findChild<ControllerPropertyWidget*>(), nullptr);
    discoverUnit();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }));
    // Coming online must not build the page either. The connection's signals have thus gone by
    // before the page exists, and it can only show the right state by reading it when it is built.
    EXPECT_EQ(panel().findChild<ControllerPropertyWidget*>(), nullptr);

    selectControllerInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ControllerPage));
    auto* built = panel().findChild<ControllerPropertyWidget*>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built, panel().controller());
    EXPECT_TRUE(built->isVisible());
    EXPECT_EQ(panel().pageOf(built), panel().currentWidget());
    // The connection is up, but the text may still change as events are handled, so this waits
    // instead of comparing once. On a timeout the last text is printed.
    EXPECT_TRUE(waitUntil([&] { return view().statusLabel()->text().endsWith(QStringLiteral(" is online.")); }))
        << view().statusLabel()->text().toStdString();
    EXPECT_EQ(statusText(Status::IpAddress), QStringLiteral("127.0.0.1"));
    EXPECT_NE(panel().outputSettings(), nullptr);
}

TEST_F(ControllerPageInProgram, SelectingTheControllerShowsItsStatusAndTheBeaconFlashesTheUnit)
{
    discoverUnit();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }));

    // The controller is selected from the project's start; the panel shows
    // the project until the controller is chosen in the strip.
    ASSERT_TRUE(engine->services().selectionManager().selection(Controller::_getArrayId()).test(0));
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ProjectPage));
    selectControllerInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ControllerPage));

    ASSERT_TRUE(waitUntil([&] { return view().statusLabel()->text().endsWith(QStringLiteral(" is online.")); }))
        << view().statusLabel()->text().toStdString();
    EXPECT_TRUE(view().statusLabel()->text().contains(QStringLiteral("(K1234)")))
        << view().statusLabel()->text().toStdString();
    // A resolve mask of 0 means that no colour role has been set explicitly in the label's
    // palette, so a leftover warning colour would show here as a non-zero mask.
    EXPECT_EQ(view().statusLabel()->palette().resolveMask(), 0u) << "online: the default colours";
    // On the local network, with the firmware this program needs: nothing to reload.
    EXPECT_TRUE(engine->controllerPropertyModel().value(Status::DirectlyConnected).toBool());
    // isVisibleTo() asks whether the widget or a parent below the panel is hidden. The answer does
    // not change with scrolling or with the state of the window, so it tests the page's own choice
    // of sections.
    EXPECT_FALSE(view().firmwareSection()->isVisibleTo(&panel()));
    EXPECT_TRUE(view().detailsSection()->isVisibleTo(&panel()));
    EXPECT_EQ(statusText(Status::IpAddress), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(view().field(Status::IpAddress)->isVisibleTo(&panel()));
    EXPECT_EQ(statusText(Status::FirmwareVersion), QStringLiteral("2.1.1"));
    EXPECT_TRUE(view().field(Status::ChannelCapacity)->isVisibleTo(&panel()));
    // Without a remote-site connection the site section is not offered.
    EXPECT_FALSE(view().remoteSiteSection()->isVisibleTo(&panel()));
    EXPECT_EQ(view().projectLabel()->text(), QStringLiteral("There is no project on Kivorra Control."));
    EXPECT_TRUE(view().uploadProjectButton()->isVisibleTo(&panel()));

    // The beacon targets the selected controller's unit, key type 7.
    SelectedNodeBeacon& beacon = engine->selectedNodeBeacon();
    EXPECT_EQ(beacon.targetKind(), SelectedNodeBeacon::ControllerKind);
    EXPECT_EQ(beacon.nodeKeyOfTarget(), unit);
    QToolButton* button = panel().controllerButton(beacon.action());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }));
    // Drops what the fake received during the login, so that the WATCH counts below start at the
    // click.
    fake.received.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(beacon.action()->isChecked());
    EXPECT_EQ(engine->services().nodeController().beaconNode(), unit);
    // Counts only the WATCH frames that switch the flashing on. A frame that ends it has the same
    // message type but reads as false, so it adds to ofType().size() and not to this count.
    const auto on = [&] {
        int count = 0;
        for (const QByteArray& frame : fake.ofType(std::uint16_t(MessageType::WATCH)))
            count += readWatch(NetMessageView(frame)) ? 1 : 0;
        return count;
    };
    // The node controller names the beaconing node at once, but the frame has to travel through a
    // socket to the fake, so its arrival is waited for.
    ASSERT_TRUE(waitUntil([&] { return on() == 1; }));
    // Switched off again: a WATCH frame that ends it.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(beacon.action()->isChecked());
    EXPECT_TRUE(engine->services().nodeController().beaconNode().isNull());
    // Both frames must have arrived before the count is read again: one on and one off give 2
    // WATCH frames and on() == 1. A second "on" sent by mistake would also make 2 frames, but on()
    // would then be 2.
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(std::uint16_t(MessageType::WATCH)).size() == 2; }));
    EXPECT_EQ(on(), 1);
}

TEST_F(ControllerPageInProgram, TheAlternateAddressIsCheckedAndFixedOnThePage)
{
    selectControllerInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ControllerPage));
    OutputSettingsWidget& settings = *panel().outputSettings();
    Outputs& outputs = engine->configureOutputsPropertyModel();

    // Off: the address fields are shown but cannot be edited.
    EXPECT_TRUE(settings.ipAddress()->isVisibleTo(&panel()));
    EXPECT_FALSE(settings.ipAddress()->isEnabled());
    clickSwitch(settings.useAlternateIp());
    // The switch is the first step on the undo stack. The end of this test undoes back to exactly
    // this step.
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Use Alternate IP Address"));
    ASSERT_TRUE(settings.ipAddress()->isEnabled());

    // Typing the address twice over is one step.
    for (const char* text : {"192.168.1.9", "192.168.1.0"}) {
        // Selecting all first makes the typed text replace the old address; otherwise the second
        // address would be typed onto the end of the first.
        settings.ipAddress()->setFocus();
        settings.ipAddress()->selectAll();
        QTest::keyClicks(settings.ipAddress(), QString::fromLatin1(text));
        QTest::keyClick(settings.ipAddress(), Qt::Key_Return);
    }
    // The mask is entered after both address edits so that it forms a step of its own between them
    // and the fix. Entered between the two addresses, it would stand in the way of their becoming
    // one step.
    settings.subnetMask()->setFocus();
    settings.subnetMask()->selectAll();
    QTest::keyClicks(settings.subnetMask(), QStringLiteral("255.255.255.0"));
    QTest::keyClick(settings.subnetMask(), Qt::Key_Return);
    EXPECT_EQ(outputs.value(Outputs::IpAddress).value<QHostAddress>(), QHostAddress(QStringLiteral("192.168.1.0")));
    // The value depends on the address and mask just committed. While it is not zero the problem
    // row shows and the fix button is enabled; the fix below brings it to 0, which hides the row
    // and disables the button.
    EXPECT_EQ(outputs.value(Outputs::IpProblems).toUInt(), 8u);
    EXPECT_TRUE(outputs.flags(Outputs::IpProblems).testFlag(AbstractPropertyModel::Visible));
    EXPECT_TRUE(settings.problems()->isVisibleTo(&panel()));
    ASSERT_TRUE(settings.fixButton()->isEnabled());

    // Not an address: refused as it is typed, with the reason at the field,
    // kept as typed, nothing pushed; Escape puts the address back.
    const QString before = engine->services().undoFramework().undoAction()->text();
    settings.ipAddress()->setFocus();
    settings.ipAddress()->selectAll();
    QToolTip::hideText();
    QTest::keyClicks(settings.ipAddress(), QStringLiteral("lobby"));
    EXPECT_TRUE(QToolTip::isVisible());
    // The tip names the first letter refused, although four more were typed after it: later
    // letters do not replace the reason.
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("\u201cl\u201d cannot be typed into an address: it is four numbers from 0 "
                             "to 255, separated by dots."));
    QTest::keyClick(settings.ipAddress(), Qt::Key_Return);
    EXPECT_EQ(settings.ipAddress()->text(), QStringLiteral("lobby"));
    // Return on refused text pushes nothing, so the newest step is still the one remembered before
    // the typing.
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), before);
    QTest::keyClick(settings.ipAddress(), Qt::Key_Escape);
    EXPECT_EQ(settings.ipAddress()->text(), QStringLiteral("192.168.1.0"));
    // A part past 255 is refused as it is typed, and what comes after it
    // waits for the correction: no other address is made of it.
    settings.ipAddress()->setFocus();
    settings.ipAddress()->selectAll();
    QTest::keyClicks(settings.ipAddress(), QStringLiteral("300.1.1.1"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("300 is too large: each part of an address is a number from 0 to 255."));
    // Had the part been cut to 30 or 255, Return would now commit an address nobody typed. The
    // model keeps the last address that was accepted.
    QTest::keyClick(settings.ipAddress(), Qt::Key_Return);
    EXPECT_EQ(outputs.value(Outputs::IpAddress).value<QHostAddress>(), QHostAddress(QStringLiteral("192.168.1.0")));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), before);

    QTest::mouseClick(settings.fixButton(), Qt::LeftButton);
    // The fix turns the alternate address off and leaves the address itself alone, so its step
    // carries the same name as that of the switch.
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Use Alternate IP Address"));
    EXPECT_FALSE(outputs.value(Outputs::UseAlternateIp).toBool());
    EXPECT_EQ(outputs.value(Outputs::IpProblems).toUInt(), 0u);
    EXPECT_FALSE(settings.problems()->isVisibleTo(&panel()));
    EXPECT_FALSE(settings.fixButton()->isEnabled());
    EXPECT_FALSE(settings.ipAddress()->isEnabled());

    // Undo the fix, then the mask, then both address edits in one step.
    engine->services().undoFramework().undoAction()->trigger();
    // The stack holds four steps here: switch on, address, mask, fix. Two undos take off the fix
    // and the mask and leave the address on top. The third must go straight back to the switch; if
    // the two typed addresses were separate steps, "Set IP Address" would still be on top after
    // it.
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set IP Address"));
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Use Alternate IP Address"));
    // toIPv4Address() gives 0 for a null address as well as for an all-zero one, so either counts
    // as "no address".
    EXPECT_TRUE(outputs.value(Outputs::IpAddress).value<QHostAddress>().toIPv4Address() == 0);
}

TEST_F(ControllerPageInProgram, TheSecureSacnPasswordIsMaskedAndItsEditsGoWithTheProject)
{
    selectControllerInNetworkStrip();
    OutputSettingsWidget& settings = *panel().outputSettings();
    QLineEdit* password = settings.password();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("s3cret"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set secure sACN password"));
    // The password is kept in the project's properties, not in the controller that was selected to
    // reach the field.
    EXPECT_EQ(Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)->getSecureSacnPassword(),
              QStringLiteral("s3cret"));
    // The password shows nowhere in the clear on the page.
    for (auto* label : panel().findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("s3cret")));
    // displayText() is what the field draws under its echo mode, while text() would return the
    // password itself.
    EXPECT_NE(password->displayText(), QStringLiteral("s3cret"));

    // Closing the project drops its commands with the password in them.
    handlers.clear();
    deactivate();
    // count() includes commands that were undone but are still held for redo, so 0 means that none
    // is left holding the password.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), 0);
}

TEST_F(ControllerPageInProgram, TheBeaconTargetsOneControllerElseOneDeviceThatCanFlash)
{
    std::uint32_t second = 0;
    std::uint32_t qvn = 0;
    std::uint32_t button = 0;
    edit([&] {
        // INVALID_OBJECT asks for a new id, which addObject() writes back into the variable. It
        // has to be reset before each further add, or the id of the previous object would be
        // passed in. The fixture instead passes 0 to get that exact id.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()));
        second = id;
        id = Archive::INVALID_OBJECT;
        // The case table relies on these types: a device of type 114 can be a beacon target, one
        // of type 113 cannot.
        Archive::addObject(RemoteDevice::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<RemoteDevice>(RDKey(114, 3))));
        qvn = id;
        id = Archive::INVALID_OBJECT;
        Archive::addObject(RemoteDevice::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<RemoteDevice>(RDKey(113, 1))));
        button = id;
    });
    SelectedNodeBeacon& beacon = engine->selectedNodeBeacon();
    VeskoSelectionManager& selection = engine->services().selectionManager();
    auto select = [&](std::vector<std::uint32_t> controllers, std::vector<std::uint32_t> devices) {
        // Select adds to what is already selected, so both kinds are cleared first and each case
        // starts from nothing, including the project's initial selection of controller 0.
        selection.clearSelection(Controller::_getArrayId());
        selection.clearSelection(RemoteDevice::_getArrayId());
        for (std::uint32_t id : controllers)
            selection.select(Controller::_getArrayId(), id, SelectionManager::Select);
        for (std::uint32_t id : devices)
            selection.select(RemoteDevice::_getArrayId(), id, SelectionManager::Select);
    };
    struct Case
    {
        std::vector<std::uint32_t> controllers;
        std::vector<std::uint32_t> devices;
        std::int32_t kind;
        std::int32_t id;
    };
    // In order: one controller wins even with a device selected beside it; two controllers rule
    // each other out and the single device is taken; a device that cannot flash is no target; of
    // two devices neither is taken, though one of them could flash. NoTarget is expected as the
    // kind and as the id.
    const Case cases[] = {
        {{0}, {qvn}, SelectedNodeBeacon::ControllerKind, 0},
        {{0, second}, {qvn}, SelectedNodeBeacon::RemoteDeviceKind, std::int32_t(qvn)},
        {{}, {button}, SelectedNodeBeacon::NoTarget, SelectedNodeBeacon::NoTarget},
        {{}, {qvn, button}, SelectedNodeBeacon::NoTarget, SelectedNodeBeacon::NoTarget},
    };
    for (const Case& c : cases) {
        select(c.controllers, c.devices);
        EXPECT_EQ(beacon.targetKind(), c.kind) << c.controllers.size() << " " << c.devices.size();
        EXPECT_EQ(beacon.targetId(), c.id);
    }
    // A bus device with no node of its type and number: nothing to flash.
    select({}, {qvn});
    // Choosing a target and finding its node are separate steps: the device is still what is
    // selected, but without a node the key is null and the action stays disabled.
    EXPECT_TRUE(beacon.nodeKeyOfTarget().isNull());
    EXPECT_FALSE(beacon.action()->isEnabled());
    EXPECT_FALSE(beacon.action()->isChecked());
    // The controller's unit is found by key type 7.
    select({0}, {});
    // No unit was discovered in this test, yet the key is complete: a controller's key follows
    // from its assigned type and serial number, while a device needs a node to be found.
    EXPECT_EQ(beacon.nodeKeyOfTarget(), unit);
}

TEST_F(ControllerPageInProgram, OneNodeBeaconsAndTheOldOneStopsBeforeTheNewIsSelected)
{
    NodeController& nodes = engine->services().nodeController();
    // A beacon object of the test's own over the engine's node controller. The keys A and B belong
    // to no discovered node; what is tested is the order of the signals.
    NodeBeacon beacon(nodes);
    const NodeKey a{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(114)), QStringLiteral("A")};
    const NodeKey b{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(114)), QStringLiteral("B")};
    // Both signals write into one list, because only a shared list can show that "A off" comes
    // before "select B".
    std::vector<QString> events;
    QObject::connect(&beacon, &NodeBeacon::nodeBeaconChanged, [&](const NodeKey& key, bool on) {
        events.push_back(key.getSerialNumber() + (on ? QStringLiteral(" on") : QStringLiteral(" off")));
    });
    QObject::connect(&nodes, &NodeController::nodeSelectionChanged,
                     [&](const NodeKey& key) { events.push_back(QStringLiteral("select ") + key.getSerialNumber()); });
    beacon.setNodeBeacon(a, true);
    EXPECT_TRUE(beacon.isBeaconOn(a));
    // Already beaconing: nothing is sent or reported.
    beacon.setNodeBeacon(a, true);
    beacon.setNodeBeacon(b, true);
    // The first call gives "select A" and "A on", the repeated one nothing, and the switch to B
    // the other three. The list is compared before stopBeacon(), so whatever that reports is not
    // part of it.
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("select A"), QStringLiteral("A on"), QStringLiteral("A off"),
                                            QStringLiteral("select B"), QStringLiteral("B on")}));
    EXPECT_FALSE(beacon.isBeaconOn(a));
    beacon.stopBeacon();
    EXPECT_TRUE(nodes.beaconNode().isNull());
}

// Choosing another output type hides the rows of the others: the box keeps
// its width and place whichever rows are left (it grew by the width the
// hidden "Secure sACN password" label gave back).
TEST_F(ControllerPageInProgram, TheOutputTypeBoxKeepsItsWidthAndPlaceWhateverRowsItLeaves)
{
    selectControllerInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ControllerPage));
    OutputSettingsWidget& settings = *panel().outputSettings();
    QComboBox& box = *settings.outputType();
    ASSERT_TRUE(box.isVisibleTo(&panel()));
    ASSERT_EQ(box.currentIndex(), 0);
    // Layouts are redone when a posted LayoutRequest is handled. Delivering these now makes the
    // geometry current; without it the reference rectangle could come from before the page was
    // laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect first = box.geometry();
    box.setFocus();
    for (int chosen = 1; chosen < box.count(); ++chosen) {
        // With the focus on a closed box, the Down key moves the choice by one entry, so the loop
        // passes through the types in order, starting from index 0 as asserted above.
        QTest::keyClick(&box, Qt::Key_Down);
        ASSERT_EQ(box.currentIndex(), chosen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Names the chosen output type in any failure of this round.
        SCOPED_TRACE(box.currentText().toStdString());
        EXPECT_EQ(box.geometry(), first);
    }
    // The loop ends on the last type, so this also proves that rows really were hidden while the
    // box kept its place.
    EXPECT_FALSE(settings.password()->isVisibleTo(&panel())) << "KiNET hides the sACN password";
}

TEST_F(ControllerPageInProgram, ChoosingTheOutputTypeIsNoEditOfTheProject)
{
    Outputs& outputs = engine->configureOutputsPropertyModel();
    QSignalSpy values(&outputs, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&outputs, &AbstractPropertyModel::flagsChanged);
    // Compared with the count at the end: choosing the type must add no command, since it only
    // decides which settings are shown.
    const int depth = engine->services().undoFramework().baseStack()->count();
    ASSERT_TRUE(outputs.setValue(Outputs::OutputType, QVariant::fromValue(OutputDriverType(1))));
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.at(0).at(0).toUInt(), unsigned(Outputs::OutputType));
    // The first argument of both signals is the property's id. Only the password's flags change
    // here, as its row depends on the chosen type.
    ASSERT_EQ(flags.size(), 1);
    EXPECT_EQ(flags.at(0).at(0).toUInt(), unsigned(Outputs::SecureSacnPassword));
    // Setting the value it already has is refused, as are a computed value and an unknown id
    // below.
    EXPECT_FALSE(outputs.setValue(Outputs::OutputType, QVariant::fromValue(OutputDriverType(1))));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), depth);
    // The problem value is computed, never written.
    EXPECT_FALSE(outputs.setValue(Outputs::IpProblems, 0u));
    // No property has the id 99; the model answers false for it.
    EXPECT_FALSE(outputs.setValue(99, 1));
}

TEST_F(ControllerPageInProgram, GrabbedFromTheScreen)
{
    // The variable carries the path prefix for the files this test writes. It is set only when
    // ControllerPagePicture starts this test in a run of its own; otherwise the test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_CONTROLLER_PAGE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ControllerPagePicture.TheControllerPageIsDrawnWithItsStatusAndSettings";
    discoverUnit();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }));
    selectControllerInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ControllerPage));
    ASSERT_TRUE(waitUntil([&] { return view().statusLabel()->text().endsWith(QStringLiteral(" is online.")); }));
    // The window has to be on the screen before it is grabbed, or the picture could be taken
    // before the first painting.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The page is taller than the window: the settings are scrolled to, as
    // a user scrolls the panel.
    for (QWidget* parent = panel().outputSettings()->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(panel().outputSettings(), 0, 0);
            break;
        }
    QTest::qWait(800);
    const QImage picture = engine->gui().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    // One line "x y width height" for each part, the page first and then its output settings, for
    // the outer test to read back.
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* part : {static_cast<QWidget*>(panel().controller()), static_cast<QWidget*>(panel().outputSettings())}) {
        // Mapped to the main window, because the picture is of the whole window and the places
        // must refer to the same origin.
        const QRect area(part->mapTo(&engine->gui(), QPoint(0, 0)), part->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(ControllerPagePicture, TheControllerPageIsDrawnWithItsStatusAndSettings)
{
    // The opposite guard to the one in GrabbedFromTheScreen: within the picture run this test
    // steps aside, so it cannot start another run from inside.
    if (!qEnvironmentVariable("KIVORRA_TEST_CONTROLLER_PAGE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // Holds the files of the inner run and has to stay alive until the picture and the places have
    // been read.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("controller-page-"));
    // Runs just the named test on the virtual display, with the variable set to the prefix. Both
    // names must match those used above, or the inner run skips the test and leaves no picture.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_CONTROLLER_PAGE_PICTURE"), prefix,
                                            QStringLiteral("ControllerPageInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    // The status rows and the settings' boxes and fields: areas of some
    // height in many colours, not empty ones.
    for (const QRect& place : places) {
        // The page is taller than the window, so a place can reach beyond the picture. A part
        // starting at y = -200 with a height of 600 in a picture 500 high is measured by its 400
        // visible rows.
        const QRect area = place.intersected(picture.rect());
        EXPECT_GT(area.height(), 80);
        EXPECT_GT(area.width(), 80);
        EXPECT_GT(TestSupport::colourCount(picture, area), 3);
    }
}

} // namespace ControllerPageInProgramTestFile
