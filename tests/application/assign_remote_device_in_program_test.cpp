// Tying a remote device of the project to a physical one. In the running
// application (offscreen) the remote device's "Change device" opens the
// helper over the devices that discovery found on 127.0.0.1: only those of
// the device's own type (and unaddressed) are listed, choosing the current
// one again leaves nothing to commit, and Commit is one undo step. The
// select-device page of the other remote-device helpers is driven over a
// scripted device list: its title, its card lines and its filter.

#include "application/activated_project.h"
#include "application/modal_helper_run.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "helpers/assign_remote_device/assign_remote_device_helper.h"
#include "helpers/assign_remote_device/assign_remote_device_helper_model.h"
#include "helpers/assign_remote_device/assign_remote_device_helper_page.h"
#include "helpers/helper_widget.h"
#include "helpers/remote_device_item_delegate.h"
#include "helpers/select_remote_device_page.h"
#include "model/core/remote_device.h"
#include "models/discovered_devices_filter_model.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "property_models/remote_device_property_model.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace AssignRemoteDeviceInProgramTestFile {

// The same array id serves for adding the device in SetUp and for selecting it in runAssign; the
// two must agree, or the action would run on something other than the added device.
constexpr std::uint32_t DeviceArray = 20;

// Fills the first alternative of the type variant, the plain number. discover() reads it back with
// std::get<0>, which throws for a key holding another alternative.
NodeKey keyOf(std::uint8_t type, const char* serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), QString::fromLatin1(serial));
}

class AssignRemoteDeviceInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the edit below would run on a project that did not come up.
        if (HasFatalFailure())
            return;
        edit([&] {
            auto added = std::make_shared<RemoteDevice>(RDKey(114, 9));
            // Equal to the serial of the first discovered key below, which is why the helper opens
            // with that device already checked.
            added->setSerialNumber(QStringLiteral("P-OLD"));
            // Starts as no object; after addObject it holds the index of the new device, kept in
            // the fixture for later lookups and selection.
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(DeviceArray, id, Archive::PointerBase(added));
            device = std::uint32_t(id);
        });
        discover(keyOf(114, "P-OLD"), 0);
        discover(keyOf(114, "P-NEW"), 0);
        // Another type, and the right type at another number: not offered.
        discover(keyOf(115, "X-OTHER"), 0);
        discover(keyOf(114, "P-NUMBERED"), 3);
    }

    // Hands the result of a discovery straight to the node controller, so no packet has to travel.
    // The type in the info is taken from the key, which keeps the two from disagreeing; a number
    // of 0 stands for an unaddressed device.
    void discover(const NodeKey& key, std::uint16_t number)
    {
        DiscoveryInfo info;
        info.type = std::get<0>(key.getType());
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = 1;
        info.subnet = 8;
        info.wheel = number;
        // Qt gives 0 when no interface has this name, so the index is meaningful where the
        // loopback interface is called "lo".
        info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = {2, 1, 1, 0};
        engine->services().nodeController().nodeDiscovered(key, info);
    }

    // Looks the device up anew on each call, so it shows the state after a commit or an undo. A
    // missing device gives an empty string, which fails the comparison in the test instead of
    // crashing it.
    QString serial() const
    {
        const auto found = Archive::findObject<RemoteDevice>(device);
        return found ? found->getSerialNumber(0) : QString();
    }

    static AssignRemoteDeviceHelper* shownHelper() { return AppTest::shownWidget<AssignRemoteDeviceHelper>(); }

    // "Change device" on the device's properties, the steps run while the
    // modal helper is open; cancelled when they leave it open.
    void runAssign(const std::function<void(AssignRemoteDeviceHelper&)>& steps)
    {
        VeskoSelectionManager& selection = engine->services().selectionManager();
        // The action works on what is selected, so the selection has to be in place before it is
        // triggered. Clearing first leaves this device as the sole one selected in its array.
        selection.clearSelection(DeviceArray);
        selection.select(DeviceArray, device, SelectionManager::Select);
        QAction* change = engine->remoteDevicePropertyModel().action(RemoteDevicePropertyModel::ChangeDeviceAction);
        // Returns from runAssign alone: the calling test carries on with its later expectations,
        // although its steps have not run.
        ASSERT_NE(change, nullptr);
        AppTest::runModalHelper<AssignRemoteDeviceHelper>(*change, steps);
    }

    // Finds the row by its key, not by position, because the order of discovered devices is not
    // fixed by the test. An unlisted key is a non-fatal failure, so the steps after it still run
    // and the helper can still be closed.
    static void clickDevice(AssignRemoteDeviceHelper& helper, const NodeKey& key)
    {
        AssignRemoteDeviceHelperPage* page = helper.devicePage();
        QListView* list = page->view();
        for (int row = 0; row < page->deviceCount(); ++row) {
            const QModelIndex index = page->deviceIndex(row);
            if (index.data(Qt::EditRole).value<NodeKey>() == key) {
                // visualRect is relative to the viewport; for a row scrolled out of sight its
                // centre would lie outside and the click would miss the card.
                list->scrollTo(index);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "device not listed: " << key.getSerialNumber().toStdString();
    }

    static std::vector<QString> listed(AssignRemoteDeviceHelper& helper)
    {
        std::vector<QString> serials;
        for (int row = 0; row < helper.devicePage()->deviceCount(); ++row)
            serials.push_back(helper.devicePage()->deviceIndex(row).data(Qt::EditRole).value<NodeKey>().getSerialNumber());
        // Sorted so that the comparison does not depend on list order: "P-NEW" comes before
        // "P-OLD" because N precedes O.
        std::sort(serials.begin(), serials.end());
        return serials;
    }

    std::uint32_t device = 0;
};

// Four devices were discovered. X-OTHER drops out by its type 115 and P-NUMBERED by its number 3,
// which leaves the two that the list must show.
TEST_F(AssignRemoteDeviceInProgram, OnlyDevicesOfItsTypeAreListedAndTheSameDeviceAgainLeavesNothingToCommit)
{
    runAssign([&](AssignRemoteDeviceHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), helper.devicePage());
        // "QVN" is read letter by letter: a "cue".
        EXPECT_EQ(helper.title(), QStringLiteral("Select a QVN W4"));
        EXPECT_EQ(helper.devicePage()->title(), QStringLiteral("Assign device"));
        EXPECT_EQ(listed(helper), (std::vector<QString>{QStringLiteral("P-NEW"), QStringLiteral("P-OLD")}));
        EXPECT_EQ(helper.devicePage()->checkedDevice(), keyOf(114, "P-OLD"));
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        // The checked device is the one already assigned, so there is no difference to commit yet.
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        clickDevice(helper, keyOf(114, "P-NEW"));
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        // Going back to the first choice must disable the button again: it depends on whether the
        // choice differs from the stored serial, not on whether something was clicked.
        clickDevice(helper, keyOf(114, "P-OLD"));
        EXPECT_EQ(helper.model().nodeWatcher().nodeKey(), keyOf(114, "P-OLD"));
        EXPECT_FALSE(helper.finishButton()->isEnabled());
    });
    EXPECT_EQ(serial(), QStringLiteral("P-OLD"));
}

TEST_F(AssignRemoteDeviceInProgram, CommitIsOneUndoStepThatTheMainWindowsUndoTakesBack)
{
    // Taken before the helper opens and compared as a difference, so entries already on the stack
    // do not matter.
    const int steps = engine->services().undoFramework().baseStack()->count();
    runAssign([&](AssignRemoteDeviceHelper& helper) {
        clickDevice(helper, keyOf(114, "P-NEW"));
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        // Checked inside the steps, while the modal run still holds the helper; the archive is
        // read afterwards, once the action has returned.
        EXPECT_FALSE(helper.isVisible());
        EXPECT_EQ(helper.result(), QDialog::Accepted);
    });
    EXPECT_EQ(serial(), QStringLiteral("P-NEW"));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    // The action's text is the prefix "Undo" and the text of the topmost command, so this also
    // shows which command the commit pushed.
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set device serial number"));
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(serial(), QStringLiteral("P-OLD"));
}

TEST_F(AssignRemoteDeviceInProgram, CancelLeavesTheDeviceAsItWas)
{
    const int steps = engine->services().undoFramework().baseStack()->count();
    runAssign([&](AssignRemoteDeviceHelper& helper) {
        // Another device is chosen first so that cancelling has something to discard; without the
        // click an unchanged serial would prove nothing.
        clickDevice(helper, keyOf(114, "P-NEW"));
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(serial(), QStringLiteral("P-OLD"));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
}

// The discovered devices as the select-device page reads them: the key and
// name in column 0, the device number in column 1, the address in column 3,
// configured and firmware current in user roles 2 and 3.
class ScriptedDevices : public QAbstractTableModel
{
public:
    // The tests fill this by position, so the order of the members matters. The defaults describe
    // a device with no problems, and leaving out the last two flags gives a card without warnings.
    struct Row
    {
        NodeKey key;
        QString name;
        unsigned number = 0;
        QString ip;
        bool configured = true;
        bool firmware = true;
    };

    // A table has no children, so a valid parent counts zero rows; the same holds for the columns
    // below.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = rows.at(std::size_t(index.row()));
        // Both user roles are answered before the column is looked at, so they give the same value
        // from whichever column the page asks.
        if (role == Qt::UserRole + 2)
            return row.configured;
        if (role == Qt::UserRole + 3)
            return row.firmware;
        const bool edit = role == Qt::EditRole;
        if (role != Qt::DisplayRole && !edit)
            return {};
        switch (index.column()) {
        case 0: return edit ? QVariant::fromValue(row.key) : QVariant(row.name);
        case 1: return row.number;
        case 3: return row.ip;
        default: return {};
        }
    }
    void add(const Row& row)
    {
        // The filter model learns of a new row through these signals, so the push must stand
        // between them. First and last are both the old size: with two rows present the new one is
        // announced as row 2.
        beginInsertRows({}, int(rows.size()), int(rows.size()));
        rows.push_back(row);
        endInsertRows();
    }

    std::vector<Row> rows;
};

class SelectRemoteDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 700);
        window.show();
        nodes = std::make_unique<NodeController>(NodeControllerContext());
        helper = std::make_unique<HelperWidget>(&window);
        // Type 114 and number 9 are what the page filters by; the test rows differ from them in
        // one or the other to be left out. The helper gets the page through addPage, and the
        // fixture keeps just a plain pointer.
        page = new SelectRemoteDevicePage(*helper, *nodes, devices, 114, 9);
        helper->addPage(0, page);
        helper->showFirstPage();
    }

    // Counts in the filtered model: row 0 is the first device that matches, not the first one
    // added to the script.
    QModelIndex row(int index) const { return page->deviceModel()->index(index, 0); }

    // Members are destroyed in reverse order, so the helper goes before the nodes, the devices and
    // the window it was built with. With the window last, it no longer has the helper as a child
    // to delete a second time.
    QWidget window;
    ScriptedDevices devices;
    std::unique_ptr<NodeController> nodes;
    std::unique_ptr<HelperWidget> helper;
    SelectRemoteDevicePage* page = nullptr;
};

// The title is read after rows that do not match as well as after one that does: a source with two
// devices must still read as having none, and the third turns the title.
TEST_F(SelectRemoteDevice, TheTitleFollowsTheMatchingDevicesAndOthersAreNotListed)
{
    EXPECT_EQ(page->title(), QStringLiteral("No matching devices online"));
    // Another type, and the type at another number.
    devices.add({keyOf(115, "R1"), "Relay", 9, "10.0.0.2"});
    devices.add({keyOf(114, "W8"), "Wall 8", 8, "10.0.0.3"});
    EXPECT_EQ(page->deviceModel()->rowCount(), 0);
    EXPECT_EQ(page->title(), QStringLiteral("No matching devices online"));
    devices.add({keyOf(114, "W9"), "Wall 9", 9, "10.0.0.4"});
    EXPECT_EQ(page->deviceModel()->rowCount(), 1);
    EXPECT_EQ(page->title(), QStringLiteral("Select device"));
}

TEST_F(SelectRemoteDevice, EachCardSaysWhatStandsInTheWayAboveItsAddress)
{
    const struct
    {
        ScriptedDevices::Row row;
        const char* text;
    } cases[] = {
        {{keyOf(114, "A"), "A", 9, "10.0.0.5", false, false},
         "Requires configuration, Requires firmware reload\nIP Address: 10.0.0.5"},
        {{keyOf(114, "B"), "B", 9, "10.0.0.6", false, true}, "Requires configuration\nIP Address: 10.0.0.6"},
        {{keyOf(114, "C"), "C", 9, "10.0.0.7", true, false}, "Requires firmware reload\nIP Address: 10.0.0.7"},
        {{keyOf(114, "D"), "D", 9, "10.0.0.8", true, true}, "IP Address: 10.0.0.8"},
        // Found only through the Remote Site, with no problems: no lines.
        {{keyOf(114, "E"), "E", 9, "", true, true}, ""},
    };
    for (const auto& c : cases)
        devices.add(c.row);
    ASSERT_EQ(page->deviceModel()->rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const QModelIndex index = row(i);
        const QString name = index.data().toString();
        // Matched by name because the filter model may order its rows differently from the script;
        // the names must therefore stay unique among the cases.
        const auto expected = std::find_if(std::begin(cases), std::end(cases),
                                           [&](const auto& c) { return c.row.name == name; });
        ASSERT_NE(expected, std::end(cases));
        EXPECT_EQ(RemoteDeviceItemDelegate::description(index), QString::fromLatin1(expected->text))
            << name.toStdString();
    }
}

TEST_F(SelectRemoteDevice, AClickOnACardIsTheChoice)
{
    devices.add({keyOf(114, "W9"), "Wall 9", 9, "10.0.0.4"});
    // The list needs to be shown and laid out before visualRect gives a place that a click can
    // hit.
    helper->show();
    QSignalSpy chosen(page, &HelperItemViewPage::activated);
    QListView* list = page->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    // Fatal, since front() below must not be called on an empty spy. The first front() is the
    // first emission, the second its first argument.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().value<NodeKey>(), keyOf(114, "W9"));
}

} // namespace AssignRemoteDeviceInProgramTestFile
