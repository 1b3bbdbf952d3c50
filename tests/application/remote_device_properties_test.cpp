// The remote devices' property model over a real project and the real node
// table (loopback only, never started), shown through the real remote-device
// page offscreen: what the project stores of the selected devices, what the
// table knows of their physical devices, the edits as undo steps and the
// actions' helpers through the launch seam.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/node_key.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "pellin_core/software_version.h"
#include "property_models/remote_device_property_model.h"
#include "widgets/remote_device_property_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QNetworkInterface>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace RemoteDevicePropertiesTestFile {

using Rd = RemoteDevicePropertyModel;
using Flags = AbstractPropertyModel::Flags;
// The one id names the devices both to the archive and to the selection manager, so addDevice()
// and select() speak of the same objects.
constexpr std::uint32_t DeviceArray = RemoteDevice::_getArrayId();
// Compared with the whole flag set, so an extra Warning or a missing bit fails the test. Enabled
// alone stands for a hidden row, Visible alone for a row that is shown but not editable.
const Flags Shown(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible);

// Type and serial number together identify a node. discover() files nodes under this key and the
// tests compare the model's DeviceNodeKey with it, so both sides must build it alike. The index
// picks the variant's first alternative explicitly, as the plain type byte.
NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

// Puts the model between the fake services and an unstarted node table on one side and the real
// page on the other. Tests store devices with addDevice(), choose them with select() and feed the
// table with discover(), then read the result from the model and from the page's widgets.
class RemoteDeviceProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown(), which therefore has to cope
        // with a model that was never made.
        ASSERT_TRUE(open.created);
        model = std::make_unique<Rd>(propertyEditServicesOf(services), services.nodeController());
        // The engine hands the model every selection change.
        QObject::connect(&services.selectionManager(), &SelectionManager::selectionChanged, model.get(),
                         [this](const IdChangeSet& deselected, const IdChangeSet& selected) {
                             // The model is also the connection's context object, so the
                             // forwarding ends when the model is destroyed. Tests read the model
                             // straight after select() without running an event loop, so this has
                             // to happen within the selection call.
                             model->onSelectionChanged(deselected, selected);
                         });
        page.setModel(model.get());
        page.resize(400, 500);
        // Showing the page lays out its widgets. The simulated clicks take their position from a
        // widget's height, which means nothing before that.
        page.show();
    }
    void TearDown() override
    {
        // The page lets go of the model while both still exist.
        page.setModel(nullptr);
        // The undo stack belongs to the services, which outlive the project because they are
        // declared before it. Clearing it here drops the steps while the project they were made in
        // is still open.
        services.undoFramework().baseStack()->clear();
    }

    // Writes straight to the archive and not through the undo framework, so preparing devices
    // leaves steps() at 0 and the tests can count their own edits from there.
    std::uint32_t addDevice(std::uint8_t type, std::uint8_t number, const QString& serial = {}, bool hold = false)
    {
        Archive::EditContext edit(open.db());
        auto device = std::make_shared<RemoteDevice>(RDKey(type, number));
        // Without a serial number the setter is not called at all, and the device stays as its
        // constructor left it.
        if (!serial.isEmpty())
            device->setSerialNumber(serial);
        device->setJdzHoldLastLookEnabled(hold);
        // Starts as invalid and receives the new object's id from addObject(); that id is what the
        // tests select and look up later.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(DeviceArray, id, Archive::PointerBase(device), open.db());
        edit.commit();
        return id;
    }
    // The list is the complete new selection: what was selected before is cleared first, and an
    // empty list leaves nothing selected. Ids are added one at a time, so the model can pass
    // through smaller selections before the final one.
    void select(const std::vector<std::uint32_t>& devices)
    {
        VeskoSelectionManager& selection = services.selectionManager();
        selection.clearSelection(DeviceArray);
        for (std::uint32_t id : devices)
            selection.select(DeviceArray, id, SelectionManager::Select);
    }
    // The device as discovery of the loopback interface reports it.
    void discover(std::uint8_t type, const QString& serial, std::uint16_t number,
                  std::array<std::uint8_t, 4> firmware)
    {
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = 1;
        info.subnet = 8;
        // The number the node itself reports. AddressedCorrectly is expected to be true where this
        // equals the number stored in the project, as with 9 and 9 in the firmware test.
        info.wheel = number;
        // The loopback interface's name on Linux. Qt returns index 0 if there is no interface of
        // that name.
        info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = firmware;
        // Calls the table directly, with no datagram sent. The entry concerns a project device
        // only if type and serial number are the same as the stored ones.
        services.nodeController().nodeDiscovered(keyOf(type, serial), info);
    }
    // The placeholder keeps a field the page does not have apart from a field whose label is
    // empty.
    QString text(unsigned id) const
    {
        QLabel* field = page.field(id);
        return field ? field->text() : QStringLiteral("<none>");
    }
    // Asks about visibility relative to the page, so a row counts as hidden only if it or a parent
    // below the page was hidden.
    bool rowShown(QWidget* editor) const { return editor->isVisibleTo(&page); }
    // Counts the commands on the stack, including undone ones: an undo does not lower the number,
    // and a merged edit does not raise it.
    int steps() { return services.undoFramework().baseStack()->count(); }

    // The order of these members matters. The project needs the services' flavour to open, and the
    // model uses the services and their node table. Destruction runs in reverse: page, model,
    // project, services.
    AppTest::FakeServices services;
    AppTest::OpenProject open{services.flavour()};
    std::unique_ptr<Rd> model;
    RemoteDevicePropertyWidget page;
};

TEST_F(RemoteDeviceProperties, ABusDeviceWithNoNodeIsNeitherKnownNorAddressed)
{
    const std::uint32_t node = addDevice(114, 3, {}, true);
    select({node});
    EXPECT_EQ(model->value(Rd::DeviceCount).toUInt(), 1u);
    EXPECT_FALSE(model->value(Rd::Known).toBool());
    // An invalid QVariant also converts to false, so the validity check is what proves a real "No"
    // and not an absent value. The same goes for the empty serial number below.
    EXPECT_TRUE(model->value(Rd::Known).isValid());
    EXPECT_FALSE(model->value(Rd::AddressedCorrectly).toBool());
    EXPECT_TRUE(model->value(Rd::AddressedCorrectly).isValid());
    EXPECT_EQ(model->value(Rd::SerialNumber).toString(), QString());
    EXPECT_TRUE(model->value(Rd::SerialNumber).isValid());
    EXPECT_EQ(model->value(Rd::MatchCount).toUInt(), 0u);
    EXPECT_FALSE(model->action(Rd::ChangeDeviceAction)->isVisible());
    EXPECT_TRUE(model->value(Rd::HoldLastLook).toBool());
    EXPECT_FALSE(model->value(Rd::Firmware).isValid());
    // The page: the number editable, the node's rows read "No", the switch
    // of the DMX node shown and set.
    EXPECT_TRUE(page.number()->isEnabled());
    EXPECT_EQ(page.number()->value(), 3);
    EXPECT_EQ(text(Rd::Known), QStringLiteral("No"));
    EXPECT_EQ(text(Rd::AddressedCorrectly), QStringLiteral("No"));
    EXPECT_TRUE(rowShown(page.holdLastLook()));
    EXPECT_TRUE(page.holdLastLook()->isChecked());
}

TEST_F(RemoteDeviceProperties, ASerialDeviceMissingFromTheNodeTableIsNotAddressed)
{
    const std::uint32_t device = addDevice(114, 9, QStringLiteral("W4A"));
    select({device});
    // Not in the table: known and addressed both false, nothing of a node.
    EXPECT_FALSE(model->value(Rd::Known).toBool());
    EXPECT_FALSE(model->value(Rd::AddressedCorrectly).toBool());
    // One match although nothing was discovered, so the count does not depend on the node being in
    // the table. The device without a serial number in the test above gives 0.
    EXPECT_EQ(model->value(Rd::MatchCount).toUInt(), 1u);
    EXPECT_FALSE(model->value(Rd::Firmware).isValid());
    EXPECT_FALSE(model->value(Rd::IpAddress).isValid());
    EXPECT_EQ(model->value(Rd::SerialNumber).toString(), QStringLiteral("W4A"));
    // The key comes from the type and serial number stored in the project, and is therefore there
    // even while the node is not.
    EXPECT_EQ(model->value(Rd::DeviceNodeKey).value<NodeKey>(), keyOf(114, QStringLiteral("W4A")));
    // Identified by serial number: another physical device may be chosen.
    EXPECT_TRUE(model->action(Rd::ChangeDeviceAction)->isVisible());
    // A key with an empty serial number is enough here, since only the text for its type is looked
    // for in the tool tip.
    EXPECT_TRUE(model->action(Rd::ChangeDeviceAction)->toolTip().contains(
        NodeKey(keyOf(114, {})).visitType(0, false)));
    EXPECT_EQ(text(Rd::AddressedCorrectly), QStringLiteral("No"));
}

TEST_F(RemoteDeviceProperties, TheNodeTableDecidesOnlineFirmwareAndItsWarning)
{
    const std::uint32_t device = addDevice(114, 9, QStringLiteral("W4A"));
    select({device});
    struct Case
    {
        std::array<std::uint8_t, 4> firmware;
        Flags flags;
        bool warningShown;
    };
    // The expected firmware of type 114 is 2.15.1; anything else warns.
    const Case cases[] = {
        {{2, 15, 1, 0}, Shown, false},
        {{2, 14, 0, 0}, Shown | AbstractPropertyModel::Warning, true},
        {{2, 15, 1, 0}, Shown, false},
    };
    // The device stays selected and refreshSelection() is never called. Each round reports the
    // same key again, so the known node must be updated in place. The third round returns to the
    // first firmware to show that the warning is also taken back.
    for (const Case& c : cases) {
        // The table's announcement alone refreshes the page.
        discover(114, QStringLiteral("W4A"), 9, c.firmware);
        EXPECT_TRUE(model->value(Rd::Known).toBool());
        EXPECT_TRUE(model->value(Rd::AddressedCorrectly).toBool());
        // Only the first three bytes make up the version: {2, 14, 0, 0} reads as 2.14.0.
        EXPECT_EQ(model->value(Rd::Firmware).value<SoftwareVersion>(),
                  SoftwareVersion(c.firmware[0], c.firmware[1], c.firmware[2]));
        EXPECT_EQ(model->flags(Rd::Firmware), c.flags);
        EXPECT_EQ(rowShown(page.warning()), c.warningShown);
        EXPECT_EQ(text(Rd::IpAddress), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(text(Rd::Known), QStringLiteral("Yes"));
    }
}

TEST_F(RemoteDeviceProperties, DevicesOfDifferentTypesShowWhatTheyShare)
{
    const std::uint32_t node = addDevice(114, 3);
    const std::uint32_t panel = addDevice(104, 3);
    select({node, panel});
    EXPECT_EQ(model->value(Rd::DeviceCount).toUInt(), 2u);
    // Types 114 and 104 have no common value, so there is none. The node key below stays valid all
    // the same and carries NoHardwareType as its type.
    EXPECT_FALSE(model->value(Rd::HardwareType).isValid());
    EXPECT_EQ(model->value(Rd::DeviceNodeKey).value<NodeKey>().getType(),
              NodeKey::TypeVariant(std::in_place_index<0>, NodeKey::NoHardwareType));
    EXPECT_EQ(model->flags(Rd::Firmware), Shown);
    // Enabled without Visible: the serial number row disappears. The device number has the
    // opposite pair and stays in view, read-only, although both devices have number 3.
    EXPECT_EQ(model->flags(Rd::SerialNumber), Flags(AbstractPropertyModel::Enabled));
    EXPECT_EQ(model->flags(Rd::DeviceNumber), Flags(AbstractPropertyModel::Visible));
    // Renumbering needs exactly one device: refused, no step.
    EXPECT_FALSE(model->setValue(Rd::DeviceNumber, 7u));
    // A refused edit must not leave an empty step behind either.
    EXPECT_EQ(steps(), 0);
    EXPECT_FALSE(page.number()->isEnabled());
    EXPECT_FALSE(rowShown(page.field(Rd::SerialNumber)));
    EXPECT_EQ(text(Rd::DeviceCount), QStringLiteral("2"));
    // Reload and configure need exactly one too.
    EXPECT_FALSE(model->action(Rd::ReloadFirmwareAction)->isEnabled());
    EXPECT_TRUE(model->action(Rd::DeleteAction)->isEnabled());
    // Other ids are never written.
    EXPECT_FALSE(model->setValue(Rd::SerialNumber, QStringLiteral("X")));
    EXPECT_FALSE(model->setValue(Rd::Known, true));
    EXPECT_EQ(steps(), 0);
}

TEST_F(RemoteDeviceProperties, ATouchAppHasNoSerialNorFirmwareActions)
{
    const std::uint32_t app = addDevice(113, 1);
    select({app});
    EXPECT_EQ(model->flags(Rd::SerialNumber), Flags(AbstractPropertyModel::Enabled));
    // No key at all, unlike the mixed selection, which still gives a key without a hardware type.
    EXPECT_FALSE(model->value(Rd::DeviceNodeKey).isValid());
    // Hidden (a hidden QAction also reads as disabled, whatever it was set to).
    for (int id : {Rd::ReloadFirmwareAction, Rd::ConfigureDeviceAction})
        EXPECT_FALSE(model->action(id)->isVisible());
    EXPECT_FALSE(model->action(Rd::ChangeDeviceAction)->isVisible());
    EXPECT_FALSE(rowShown(page.holdLastLook()));
}

TEST_F(RemoteDeviceProperties, HoldLastLookIsOneStepForTheDevicesThatChangeAndNeverMerges)
{
    const std::uint32_t a = addDevice(114, 1, {}, true);
    const std::uint32_t b = addDevice(114, 2);
    const std::uint32_t c = addDevice(114, 4);
    select({a, b, c});
    // One device has the switch on and two have it off, so there is no common value to show.
    EXPECT_FALSE(model->value(Rd::HoldLastLook).isValid());
    EXPECT_TRUE(model->setValue(Rd::HoldLastLook, true));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(services.undoFramework().undoAction()->text(), QStringLiteral("Undo Set hold last look enabled"));
    for (std::uint32_t id : {a, b, c})
        EXPECT_TRUE(Archive::findObject<RemoteDevice>(id)->getJdzHoldLastLookEnabled());
    // The fixture forwards only selection changes to the model, so after an edit the test asks it
    // to read the project again.
    model->refreshSelection();
    EXPECT_TRUE(model->value(Rd::HoldLastLook).toBool());
    // Nothing left to change: refused.
    EXPECT_FALSE(model->setValue(Rd::HoldLastLook, true));
    // The page's switch: a second step, not merged into the first.
    QTest::mouseClick(page.holdLastLook(), Qt::LeftButton, {}, QPoint(8, page.holdLastLook()->height() / 2));
    // The click turned the common value from on to off for all three devices. The first undo below
    // gives on, on, on again, the second the starting state on, off, off.
    EXPECT_EQ(steps(), 2);
    services.undoFramework().undoAction()->trigger();
    services.undoFramework().undoAction()->trigger();
    model->refreshSelection();
    // This device was on before the first step. Undo has to restore each device's own earlier
    // value, not switch all of them off.
    EXPECT_TRUE(Archive::findObject<RemoteDevice>(a)->getJdzHoldLastLookEnabled());
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(b)->getJdzHoldLastLookEnabled());
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(c)->getJdzHoldLastLookEnabled());
}

TEST_F(RemoteDeviceProperties, TheNumberIsSetOnThePageAsOneStep)
{
    const std::uint32_t panel = addDevice(104, 3);
    select({panel});
    page.number()->setFocus();
    // Selecting the old text makes the typed digit replace it; otherwise 7 would be added to the
    // 3. Return then commits the value.
    page.number()->selectAll();
    QTest::keyClicks(page.number(), QStringLiteral("7"));
    QTest::keyClick(page.number(), Qt::Key_Return);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(Archive::findObject<RemoteDevice>(panel)->getNumber(), 7);
    model->refreshSelection();
    EXPECT_EQ(model->value(Rd::DeviceNumber).toUInt(), 7u);
    // Typing on is the same step; one undo gives the first number back.
    page.number()->selectAll();
    // Unlike hold last look, successive renumberings merge. The numbers go 3, 7, 9 in one step
    // that keeps the oldest value, so a single undo leads to 3 and not to 7.
    QTest::keyClicks(page.number(), QStringLiteral("9"));
    QTest::keyClick(page.number(), Qt::Key_Return);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(Archive::findObject<RemoteDevice>(panel)->getNumber(), 9);
    services.undoFramework().undoAction()->trigger();
    EXPECT_EQ(Archive::findObject<RemoteDevice>(panel)->getNumber(), 3);
}

TEST_F(RemoteDeviceProperties, TheActionsStartTheirHelpersForExactlyOneDevice)
{
    const std::uint32_t node = addDevice(114, 9, QStringLiteral("W4A"));
    const std::uint32_t other = addDevice(114, 10, QStringLiteral("W4B"));
    std::vector<std::pair<Rd::Helper, QVariantList>> ran;
    // Records the calls in place of starting helper programs. The lambda holds a reference to the
    // local list, which the model outlives, so no helper action may be triggered after the test
    // body ends.
    model->setHelperLauncher(
        [&](Rd::Helper helper, const QVariantList& arguments) { ran.emplace_back(helper, arguments); });
    select({node, other});
    for (int id : {Rd::ChangeDeviceAction, Rd::ReloadFirmwareAction, Rd::ConfigureDeviceAction})
        model->action(id)->trigger();
    EXPECT_TRUE(ran.empty());
    select({node});
    for (int id : {Rd::ChangeDeviceAction, Rd::ReloadFirmwareAction, Rd::ConfigureDeviceAction})
        model->action(id)->trigger();
    // Exactly three, in the order of the loop: the attempts with two devices selected added
    // nothing.
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0].first, Rd::Helper::AssignDevice);
    EXPECT_EQ(ran[1].first, Rd::Helper::ReloadFirmware);
    EXPECT_EQ(ran[2].first, Rd::Helper::ConfigureDevice);
    // value(0) gives an invalid QVariant for an empty list, so a missing device id shows up as a
    // failed comparison and not as an access out of range.
    for (const auto& [helper, arguments] : ran)
        EXPECT_EQ(arguments.value(0).toUInt(), node) << int(helper);

    // Delete: the selected devices go in one step; undo brings them back.
    select({node, other});
    model->action(Rd::DeleteAction)->trigger();
    // The count also shows that the three helper actions made no undo steps of their own.
    EXPECT_EQ(steps(), 1);
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(node));
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(other));
    services.undoFramework().undoAction()->trigger();
    EXPECT_TRUE(Archive::findObject<RemoteDevice>(node));
    // Nothing selected: the delete action is off.
    select({});
    EXPECT_FALSE(model->action(Rd::DeleteAction)->isEnabled());
    EXPECT_EQ(model->value(Rd::DeviceCount).toUInt(), 0u);
}

} // namespace RemoteDevicePropertiesTestFile
