// The lists of the network and its devices, the cloud sites and direct
// connections, media clips, interaction bindings, the fixture library's
// problems and the item colours, over an open project and a real node table.
#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_status.h"
#include "commands/set_integration_protocol_command.h"
#include "fixture_library/fixture_library.h"
#include "helpers/download_project/download_project_controller_proxy_model.h"
#include "media/media_meta_data_provider.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/media_clip.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/interaction_binding.h"
#include "model/stations/station.h"
#include "models/checkable_device_model.h"
#include "models/cloud_site_model.h"
#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/hardware_type_value.h"
#include "models/network_model.h"
#include "models/network_selection_model_bridge.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "models/vesko_item_colour_model.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "models/vesko_item_models_media_clips.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "pellin_core/software_version.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "widgets/network_context_widget.h"

#include <QSignalSpy>
#include <QTest>
#include <QStandardItemModel>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace NetworkListsTestFile {

using AppTest::ChangeRelays;
using AppTest::OpenProject;
using AppTest::ProjectBinding;

// gtest builds a new fixture object for each test, so no node table, undo step or project carries
// over. A test adds its objects inside an edit, then activates a ProjectBinding that fills the
// model under test, and deactivates it before the project closes.
class NetworkLists : public ::testing::Test
{
protected:
    // The project is opened here because a failed ASSERT in SetUp keeps the test body from
    // running, so no test works on a project that was not created.
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
    }
    // Closes the project while the services whose flavour it was built with still exist.
    void TearDown() override { open.reset(); }

    // Must be called inside an open EditContext. The array is chosen by T's own array id. The id
    // goes in as INVALID_OBJECT and comes back as the slot the object was given, which tests use
    // to link objects and find rows. A caller that passes its pointer by name keeps its own
    // reference.
    template <class T>
    Archive::ObjectId add(std::shared_ptr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    // A datagram device answering discovery at `number` on loopback.
    void discover(std::uint8_t type, const QString& serial, std::uint16_t number,
                  std::array<std::uint8_t, 4> firmware = {2, 1, 1, 0})
    {
        // The record is handed straight to the node table, with no datagram sent, so a test sees
        // the result at once. `number` goes into wheel, which the models answer as the device's
        // number. Calls that differ only in serial stand for two units sharing one number.
        DiscoveryInfo info;
        info.type = type;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = 4000;
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.wheel = number;
        info.firmwareVersion = firmware;
        info.webPort = 0;
        info.secureWebPort = 0;
        services.nodeController().nodeDiscovered(NodeKey(type, serial), info);
    }

    // Declared before `open`, since members are destroyed in reverse order and the project must go
    // before its services.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
};

// Reads one column from top to bottom as text. A value that QVariant cannot turn into a string
// still adds an empty entry, so the size equals the row count even where the texts mean nothing.
std::vector<QString> column(const QAbstractItemModel& model, int column = 0, int role = Qt::DisplayRole)
{
    std::vector<QString> texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(model.index(row, column).data(role).toString());
    return texts;
}

// Follows a touch panel's data through its links: the remote device names a station, the station
// lies in a space, and the space gives colour and order. A bus node has no station, so its row is
// completed from the node table instead.
TEST_F(NetworkLists, TouchDevicesShowTheirStationAndBusNumbersSharedByTwoUnitsHaveNoSerial)
{
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    NetworkModel model(services.nodeController(), spaces, hovered);
    // The first callback fills the model and subscribes it to later changes, the second empties
    // it. The spaces are rebuilt before the model reloads, because the rows answer colour and
    // order from that data.
    ProjectBinding binding(
        open->db(),
        [&](ChangeRelays& relays) {
            spaces.rebuild();
            model.reload();
            relays.follow<RemoteDevice>([&model](const auto& changes) { model.onRemoteDeviceArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId hall = Archive::INVALID_OBJECT;
    Archive::ObjectId station = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        // Slot 0 of the space array has to hold a root space before the hall is added. The test
        // first looks whether the project already has one, so that it is not added twice. The id
        // starts at 0 here, not at INVALID_OBJECT, to ask for that slot.
        if (!Archive::get(45, 0, open->db()).holdsObject()) {
            Archive::ObjectId root = 0;
            Archive::addObject(45, root, Archive::PointerBase(std::make_shared<Space>()), open->db());
        }
        auto space = std::make_shared<Space>();
        space->setUserName(QStringLiteral("Hall"));
        // The value is alpha, red, green, blue: 0xFF112233 is the opaque colour that the panel's
        // row must answer below as QColor(0x11, 0x22, 0x33).
        space->setColour(0xFF112233);
        hall = add(space);
        auto touch = std::make_shared<Station>();
        touch->setUserName(QStringLiteral("Reception"));
        touch->setUserNumber(12);
        SpaceLocation location;
        location.spaceId = hall;
        touch->setSpaceLocation(location);
        station = add(touch);
        edit.commit();
    }
    binding.activate();
    // The one row is the new project's controller; the space and the station make no rows of their
    // own. It belongs to no station, so the space roles are invalid and the station role answers
    // the 32-bit value with all bits set.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.index(0).data(NetworkModel::SpaceColourRole).isValid());
    EXPECT_FALSE(model.index(0).data(NetworkModel::SpaceOrderRole).isValid());
    EXPECT_EQ(model.index(0).data(NetworkModel::StationRole).toUInt(), 0xFFFFFFFFu);

    Archive::ObjectId panel = Archive::INVALID_OBJECT;
    Archive::ObjectId node = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(0);
        // The panel's own number is 1 and its station's is 12. The different values show below
        // which of the two the row answers.
        auto device = std::make_shared<RemoteDevice>(RDKey(111, 1));
        device->setStationId(station);
        device->setSerialNumber(QStringLiteral("TP-1"));
        panel = add(device);
        node = add(std::make_shared<RemoteDevice>(RDKey(114, 3)));
        edit.commit();
    }
    // The two devices arrive through the relay subscribed at activation: the controller stays at
    // row 0, the panel is row 1 and the bus node row 2.
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex touch = model.index(1);
    EXPECT_EQ(touch.data(NetworkModel::ObjectIdRole).toUInt(), panel);
    // Name, number and colour are the station's: "Reception", 12 and the hall's colour. The serial
    // number and hardware type are still the device's own.
    EXPECT_EQ(touch.data(), QStringLiteral("Reception"));
    EXPECT_EQ(touch.data(NetworkModel::StationRole).toUInt(), station);
    EXPECT_EQ(touch.data(NetworkModel::SpaceColourRole).value<QColor>(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(touch.data(NetworkModel::SpaceOrderRole).toUInt(), unsigned(spaces.sortOrder(hall)));
    EXPECT_EQ(touch.data(NetworkModel::NumberRole).toUInt(), 12u);
    EXPECT_EQ(touch.data(NetworkModel::SerialNumberRole), QStringLiteral("TP-1"));
    EXPECT_EQ(touch.data(NetworkModel::HardwareTypeRole).value<HardwareType>().value, 111);

    // The plan's hover over the station lights the touch device's row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Hovering must touch no more than it has to: one dataChanged signal, and in its third
    // argument, the role list, just HoveredRole. Since no row moves, the index taken before stays
    // usable.
    hovered.setStation(int(station));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{NetworkModel::HoveredRole});
    EXPECT_TRUE(touch.data(NetworkModel::HoveredRole).toBool());
    EXPECT_FALSE(model.index(2).data(NetworkModel::HoveredRole).toBool());
    hovered.clear();
    EXPECT_FALSE(touch.data(NetworkModel::HoveredRole).toBool());

    // One unit at the node's number: its serial; two: none, presence 2.
    const QModelIndex bus = model.index(2);
    // The node is matched to discovered units by type and number, here 114 and 3. PresenceRole
    // counts the matches: 0 before discovery, 1 after N-A, 2 after N-B. With two matches no serial
    // can be named as the node's own, so the role becomes invalid and does not keep N-A.
    EXPECT_EQ(bus.data(NetworkModel::ObjectIdRole).toUInt(), node);
    EXPECT_EQ(bus.data(NetworkModel::PresenceRole).toUInt(), 0u);
    discover(114, QStringLiteral("N-A"), 3);
    EXPECT_EQ(bus.data(NetworkModel::SerialNumberRole), QStringLiteral("N-A"));
    EXPECT_EQ(bus.data(NetworkModel::PresenceRole).toUInt(), 1u);
    discover(114, QStringLiteral("N-B"), 3);
    EXPECT_FALSE(bus.data(NetworkModel::SerialNumberRole).isValid());
    EXPECT_EQ(bus.data(NetworkModel::PresenceRole).toUInt(), 2u);
    EXPECT_EQ(bus.data(NetworkModel::NumberRole).toInt(), 3);
    // The callbacks hold references to locals of this test, and TearDown closes the project later.
    // Deactivating here ends the updates while both still exist.
    binding.deactivate();
}

// The network page's strip over the same rows: hovering the touch panel
// highlights its station on the plan, any other card or leaving clears it,
// and a remote device just made is scrolled into view.
TEST_F(NetworkLists, TheStripHoversTouchStationsAndScrollsToNewDevices)
{
    // Built in this order because the model refers to spaces and hovered, and the binding's
    // callbacks to the model. Locals are destroyed in reverse, so nothing is left referring to an
    // object already gone.
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    NetworkModel model(services.nodeController(), spaces, hovered);
    ProjectBinding binding(
        open->db(),
        [&](ChangeRelays& relays) {
            spaces.rebuild();
            model.reload();
            relays.follow<RemoteDevice>([&model](const auto& changes) { model.onRemoteDeviceArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId station = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        if (!Archive::get(45, 0, open->db()).holdsObject()) {
            Archive::ObjectId root = 0;
            Archive::addObject(45, root, Archive::PointerBase(std::make_shared<Space>()), open->db());
        }
        auto touch = std::make_shared<Station>();
        touch->setUserName(QStringLiteral("Reception"));
        station = add(touch);
        edit.commit();
    }
    binding.activate();
    Archive::ObjectId panel = Archive::INVALID_OBJECT;
    std::vector<Archive::ObjectId> nodes;
    {
        Archive::EditContext edit(0);
        auto device = std::make_shared<RemoteDevice>(RDKey(111, 1));
        device->setStationId(station);
        panel = add(device);
        // Numbers 2 to 13 make twelve nodes beside the panel and the controller, enough for the
        // last card to lie outside the small strip. The ids are kept to find the cards again.
        for (std::uint16_t number = 2; number < 14; ++number)
            nodes.push_back(add(std::make_shared<RemoteDevice>(RDKey(114, number))));
        edit.commit();
    }
    NetworkContextWidget strip(model, services.selectionManager(), hovered);
    // The small size matters: the scrolling check further down needs a card that does not fit into
    // view.
    strip.resize(260, 120);
    NetworkItemView* view = strip.view();
    // Both array and id are compared because ids count per array: the controller is id 0 of array
    // 19, and array 20 may have an id 0 too. The search goes through view->model(), as an index
    // handed to a view must belong to the model that view shows. No match gives an invalid index.
    const auto rowOf = [view](Archive::ObjectId id, int array) {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data(NetworkModel::ArrayRole).toInt() == array && index.data(NetworkModel::ObjectIdRole).toUInt() == id)
                return index;
        }
        return QModelIndex();
    };
    // A card to enter and the station id the plan must then report, with -1 for no station.
    struct Case
    {
        QModelIndex row;
        int station;
    };
    // The order carries the test. The panel sets the hover, the bus node must clear it, the
    // controller must leave it clear, and the panel sets it again so that the leave event
    // afterwards has something to clear.
    const Case cases[] = {
        {rowOf(panel, 20), int(station)}, {rowOf(nodes[0], 20), -1}, {rowOf(0, 19), -1}, {rowOf(panel, 20), int(station)}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.row.isValid());
        // The view's signal is emitted directly, so this part depends neither on the mouse
        // position nor on the strip being visible.
        emit view->entered(c.row);
        EXPECT_EQ(hovered.stationId(), c.station);
    }
    QEvent leave(QEvent::Leave);
    // A scroll area gets its mouse events on the viewport, so the leave goes there and not to the
    // view. sendEvent delivers it before returning, so the result can be checked at once.
    QCoreApplication::sendEvent(view->viewport(), &leave);
    EXPECT_EQ(hovered.kind(), -1) << "leaving the strip clears the plan's hover";

    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    view->scrollToTop();
    const QModelIndex last = rowOf(nodes.back(), 20);
    // Without this precondition the final check would pass even if nothing had scrolled.
    ASSERT_FALSE(view->viewport()->rect().intersects(view->visualRect(last))) << "starts out of view";
    // In these bit vectors the position is the object id, here controller 0. An object made in
    // array 19 must not scroll the strip to the last device.
    Pellin::Bitvector controllers(8);
    controllers.set(0);
    strip.showCreatedObject(19, controllers);
    EXPECT_FALSE(view->viewport()->rect().intersects(view->visualRect(last)));
    // The vector has to be longer than the highest id set in it; 256 leaves ample room for the
    // thirteen devices made here.
    Pellin::Bitvector made(256);
    made.set(nodes.back());
    strip.showCreatedObject(20, made);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(last))) << "the new device's card is shown";
    strip.hide();
    binding.deactivate();
}

// A plain selection model would allow a mixed selection. The bridge passes its selection on to the
// selection manager, and the counts kept there show that one kind replaces the other, even when
// the command does not ask for clearing.
TEST_F(NetworkLists, TheBridgeNeverSelectsTheControllerAndDevicesTogether)
{
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    NetworkModel model(services.nodeController(), spaces, hovered);
    // The devices are committed before activation and never change afterwards, so one reload is
    // enough and the relays stay unused.
    ProjectBinding binding(
        open->db(), [&](ChangeRelays&) { model.reload(); }, [&model] { model.clear(); });
    {
        Archive::EditContext edit(open->db());
        for (std::uint8_t number = 1; number <= 2; ++number)
            add(std::make_shared<RemoteDevice>(RDKey(101, number)));
        edit.commit();
    }
    binding.activate();
    ASSERT_EQ(model.rowCount(), 3);
    VeskoSelectionManager& manager = services.selectionManager();
    NetworkSelectionModelBridge bridge(model, manager, &model);

    // Row 0 is the controller, rows 1 and 2 are the devices.
    QItemSelection devices(model.index(1), model.index(2));
    bridge.select(devices, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::RemoteDevices), 2u);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::Controllers), 0u);

    bridge.select(model.index(0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::Controllers), 1u);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::RemoteDevices), 0u);

    // The command is Select without Clear while row 0 is still selected. Simply adding row 2 would
    // mix the kinds, so the controller has to be dropped: the counts go from 1 and 0 to 0 and 1.
    bridge.select(QItemSelection(model.index(2), model.index(2)), QItemSelectionModel::Select);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::Controllers), 0u);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::RemoteDevices), 1u);

    // A range over both kinds selects the kind of the last row taken.
    bridge.select(QItemSelection(model.index(0), model.index(1)), QItemSelectionModel::ClearAndSelect);
    // Rows 0 and 1 were asked for. Row 1, a device, comes last, so the controller of row 0 is left
    // out.
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::Controllers), 0u);
    EXPECT_EQ(manager.selectedCount(VeskoSelectionManager::RemoteDevices), 1u);
    binding.deactivate();
}

// One list model feeds several filters here. The row numbers in the later checks depend on the
// devices found and lost so far, so the steps cannot be reordered freely.
TEST_F(NetworkLists, DiscoveredDevicesAreListedFilteredAndCheckedOneAtATime)
{
    // The model's name lookup captures the facade by reference, so the facade is declared first
    // and outlives the model.
    VeskoCloudFacade cloud(services.nodeController(), services.preferences());
    DiscoveredDevicesModel model(services.nodeController(),
                                 [&cloud](const QString& siteId) { return cloud.cloudSiteName(siteId); });
    ASSERT_EQ(model.columnCount(), 8);
    // Connected before the first discovery so that it counts each insertion, one for each of the
    // four devices.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Rows follow the order of discovery. J-3 and <b>K</b> share number 3 but differ in type,
    // which the number filter relies on below.
    discover(114, QStringLiteral("J-3"), 3);
    discover(114, QStringLiteral("J-4"), 4);
    discover(115, QStringLiteral("<b>K</b>"), 3, {2, 1, 0, 0x83}); // beta 3
    discover(113, QStringLiteral("M-1"), 1);
    ASSERT_EQ(model.rowCount(), 4);
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(first.data(Qt::EditRole).value<NodeKey>(), NodeKey(std::uint8_t(114), QStringLiteral("J-3")));
    EXPECT_EQ(model.index(0, 1).data(), QStringLiteral("3"));
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toUInt(), 3u);
    EXPECT_EQ(model.index(0, 3).data(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(model.index(0, 3).data(Qt::EditRole).toUInt(), 0x7F000001u);
    // Not a controller: no project, cloud or second number.
    EXPECT_FALSE(model.index(0, 5).data(Qt::EditRole).isValid());
    EXPECT_TRUE(model.index(0, 6).data().toString().isEmpty());
    EXPECT_TRUE(model.index(0, 7).data().toString().isEmpty());
    EXPECT_EQ(model.index(0, 4).data(Qt::EditRole).toUInt(), 0u);
    EXPECT_TRUE(first.data(DiscoveredDevicesModel::ReachableRole).toBool());
    // The fourth firmware byte carries the stage and its number: 0x83 after 2, 1, 0 reads as 2.1.0
    // beta 3.
    EXPECT_EQ(model.index(2, 2).data(Qt::EditRole).value<SoftwareVersion>(),
              SoftwareVersion(2, 1, 0, SoftwareVersion::Beta, 3));
    // The device's own texts are plain text inside the rich tool tip.
    const QString tip = model.index(2, 0).data(Qt::ToolTipRole).toString();
    // The serial comes from the network and may contain markup. Without escaping, the rich text
    // would show a bold K and hide the real characters.
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;K&lt;/b&gt;"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("<b>K</b>")));

    // Found again: one row, and no insertion announced for a row never made.
    EXPECT_EQ(inserted.size(), 4);
    // A second announcement of a listed key must not signal an insertion, since views and proxies
    // count their rows by these signals and would get out of step with the model.
    services.nodeController().nodeFound(NodeKey(std::uint8_t(114), QStringLiteral("J-3")));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(inserted.size(), 4);

    DiscoveredDevicesFilterModel all(services.nodeController());
    all.setSourceModel(&model);
    EXPECT_EQ(all.rowCount(), 4); // no type chosen: every device
    all.setDeviceNumberFilter(3);
    EXPECT_EQ(all.rowCount(), 0); // a number without types: none
    // Type and number must both match. With type 114 and number 3, J-3 stays, J-4 fails on the
    // number and <b>K</b> on the type. Offering 115 as well brings <b>K</b> in, which makes two
    // rows.
    all.setHardwareTypes({114});
    // The edit value is a NodeKey and not a text, so just the number of entries is used here.
    EXPECT_EQ(column(all, 0, Qt::EditRole).size(), 1u);
    EXPECT_EQ(all.index(0, 0).data(Qt::EditRole).value<NodeKey>().getSerialNumber(), QStringLiteral("J-3"));
    all.setHardwareTypes({114, 115});
    EXPECT_EQ(all.rowCount(), 2);
    // The download helper's list filters the same way.
    DownloadProjectControllerProxyModel download(services.nodeController());
    download.setSourceModel(&model);
    download.setDeviceNumberFilter(3);
    download.setHardwareTypes({114, 115});
    ASSERT_EQ(download.rowCount(), 2);
    EXPECT_EQ(column(download), column(all));

    // No number filter is set on this model, so the two types let through J-3, J-4 and <b>K</b>.
    CheckableDeviceModel checks(services.nodeController());
    checks.setSourceModel(&model);
    checks.setHardwareTypes({114, 115});
    ASSERT_EQ(checks.rowCount(), 3);
    EXPECT_TRUE(checks.flags(checks.index(0, 0)) & Qt::ItemIsUserCheckable);
    QSignalSpy deviceChanged(&checks, &CheckableDeviceModel::deviceChanged);
    ASSERT_TRUE(checks.setData(checks.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // Checking the second device unchecks the first, yet the swap is announced once, with the new
    // device.
    ASSERT_TRUE(checks.setData(checks.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(checks.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(checks.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Checking what is already checked returns false and stays silent. The three signals are
    // therefore J-3 checked, J-4 checked, and an empty key when J-4 is unchecked.
    EXPECT_FALSE(checks.setData(checks.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(checks.setData(checks.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(deviceChanged.size(), 3);
    EXPECT_EQ(deviceChanged.at(1).at(0).value<NodeKey>(), checks.index(1, 0).data(Qt::EditRole).value<NodeKey>());
    EXPECT_TRUE(deviceChanged.at(2).at(0).value<NodeKey>().getSerialNumber().isEmpty());
    checks.setCheckedDevice(NodeKey(std::uint8_t(113), QStringLiteral("M-1"))); // type not offered
    EXPECT_EQ(deviceChanged.size(), 3);

    // A controller listed by the cloud only: reachable through the cloud.
    CloudNodeRecord record;
    record.siteId = QStringLiteral("s1");
    record.deviceId = QStringLiteral("d1");
    record.text = QStringLiteral("Gallery");
    record.online = 1;
    // This controller is not on the local network and is known from its cloud record alone. It is
    // appended as row 4, and its name combines the record's text with the serial.
    services.nodeController().addCloudNode(NodeKey(std::uint8_t(7), QStringLiteral("C-1")), 0, {2, 1, 1, 0}, 512,
                                           record);
    ASSERT_EQ(model.rowCount(), 5);
    const QModelIndex controller = model.index(4, 0);
    EXPECT_EQ(controller.data(), QStringLiteral("Gallery (C-1)"));
    EXPECT_EQ(model.index(4, 7).data(), QStringLiteral("Remote Site"));
    EXPECT_EQ(model.index(4, 4).data(Qt::EditRole).toUInt(), 512u);
    EXPECT_TRUE(model.index(4, 5).data(Qt::EditRole).isValid());
    // Reachability follows record.online, as there is no local contact: true with 1 here, false
    // after the record is sent again with 0.
    EXPECT_TRUE(controller.data(DiscoveredDevicesModel::ReachableRole).toBool());
    const auto status = controller.data(DiscoveredDevicesModel::CloudStatusRole).value<Cloud::DeviceStatus>();
    EXPECT_TRUE(status.testFlag(Cloud::CloudOnline));
    EXPECT_TRUE(status.testFlag(Cloud::CloudDevice));
    // Reachable through the cloud, it is found now: Download Project lists it.
    DownloadProjectControllerProxyModel controllers(services.nodeController());
    controllers.setSourceModel(&model);
    // No types are chosen, yet of the five rows just the controller passes, so this proxy narrows
    // the list further than the general filter does.
    ASSERT_EQ(controllers.rowCount(), 1);
    EXPECT_EQ(controllers.index(0, 0).data(), QStringLiteral("Gallery (C-1)"));
    record.online = 0;
    // Adding the same key again updates its row in place, so the row is still found at index 4.
    services.nodeController().addCloudNode(NodeKey(std::uint8_t(7), QStringLiteral("C-1")), 0, {2, 1, 1, 0}, 512,
                                           record);
    EXPECT_FALSE(model.index(4, 0).data(DiscoveredDevicesModel::ReachableRole).toBool());
    // Removing the controller brings the list back to the four local devices, so the next one
    // found takes row 4.
    services.nodeController().nodeLost(NodeKey(std::uint8_t(7), QStringLiteral("C-1")));

    // A 10,000-character serial is listed like any other and shown whole.
    const QString longSerial(10000, QLatin1Char('x'));
    discover(114, longSerial, 9, {255, 255, 255, 255});
    ASSERT_EQ(model.rowCount(), 5); // the cloud controller's row went with its loss
    EXPECT_TRUE(model.index(4, 0).data().toString().contains(longSerial));
    EXPECT_EQ(model.index(4, 2).data(Qt::EditRole).value<SoftwareVersion>(),
              SoftwareVersion::fromByteArray(QByteArray(4, '\xFF')));
    services.nodeController().nodeLost(NodeKey(std::uint8_t(114), longSerial));

    // Lost devices leave; the other rows keep their order.
    services.nodeController().nodeLost(NodeKey(std::uint8_t(114), QStringLiteral("J-4")));
    // J-3, <b>K</b> and M-1 remain, so <b>K</b> moves up from row 2 to row 1.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data(Qt::EditRole).value<NodeKey>().getSerialNumber(), QStringLiteral("<b>K</b>"));
}

// Versions compare by their three numbers first, then by stage, then by the number within the
// stage.
TEST(SoftwareVersions, PreReleasesOrderByTheirStageBeforeTheRelease)
{
    const SoftwareVersion beta2(2, 1, 0, SoftwareVersion::Beta, 2);
    const SoftwareVersion beta3(2, 1, 0, SoftwareVersion::Beta, 3);
    const SoftwareVersion candidate(2, 1, 0, SoftwareVersion::ReleaseCandidate, 1);
    const SoftwareVersion release(2, 1, 0);
    // Debug carries the highest stage number here, 9, and still sorts below beta 2, because the
    // stage is compared first.
    const SoftwareVersion debug(2, 1, 0, SoftwareVersion::Debug, 9);
    EXPECT_LT(debug, beta2);
    EXPECT_LT(beta2, beta3);
    EXPECT_LT(beta3, candidate);
    EXPECT_LT(candidate, release);
    // Even the lowest debug build of 2.1.1 is newer than the finished 2.1.0.
    EXPECT_LT(release, SoftwareVersion(2, 1, 1, SoftwareVersion::Debug, 0));
    // The lookup by name works just for a type registered with the meta type system under this
    // exact name.
    EXPECT_EQ(QMetaType::fromName("SoftwareVersion"), QMetaType::fromType<SoftwareVersion>());
    // Absurd bytes stay four bytes and order by the rule.
    const SoftwareVersion absurd = SoftwareVersion::fromByteArray(QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_LT(SoftwareVersion(255, 255, 255, SoftwareVersion::Debug, 62), absurd);
}

// Sites are sorted by name and checked by id, and at most one id is current. An empty id means
// that none is.
TEST(CloudSites, SitesAreInNaturalOrderAndOneIsCheckedAtATime)
{
    CloudSiteModel model;
    model.setSites({{QStringLiteral("a"), QStringLiteral("Site 10")},
                    {QStringLiteral("b"), QStringLiteral("site 9")},
                    {QStringLiteral("c"), QStringLiteral("Site 2")},
                    {QStringLiteral("c"), QStringLiteral("Site 2 copy")}});
    // Digits compare as numbers and case is ignored: 2, 9, 10, where plain text order would put
    // "Site 10" first. The repeated id c keeps both of its rows. The rows are now c, c, b, a,
    // which the row numbers below rely on.
    EXPECT_EQ(column(model), (std::vector<QString>{QStringLiteral("Site 2"), QStringLiteral("Site 2 copy"),
                                                   QStringLiteral("site 9"), QStringLiteral("Site 10")}));
    EXPECT_EQ(model.index(0).data(CloudSiteModel::SiteIdRole), QStringLiteral("c"));
    QSignalSpy current(&model, &CloudSiteModel::currentSiteChanged);
    model.setCurrentSite(QStringLiteral("a"));
    // Setting the current site again emits nothing, so the spy holds one signal after both calls.
    model.setCurrentSite(QStringLiteral("a"));
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(model.index(3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Row 2 is site b. Checking it unchecks row 3, site a, and the signal names b.
    ASSERT_TRUE(model.setData(model.index(2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.index(3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(current.at(1).at(0).toString(), QStringLiteral("b"));
    EXPECT_FALSE(model.setData(model.index(3), Qt::Unchecked, Qt::CheckStateRole)); // not current
    // Unchecking the current site leaves none current and is announced with an empty id. The
    // refused calls before and after it add no signal, so the total is three.
    ASSERT_TRUE(model.setData(model.index(2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(current.at(2).at(0).toString(), QString());
    EXPECT_EQ(current.size(), 3);
    EXPECT_FALSE(model.setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsUserCheckable);
}

TEST(DirectConnections, TheListAnswersTheAddressOnly)
{
    DirectConnectAddressesModel model;
    model.setAddresses({QStringLiteral("10.0.0.9"), QStringLiteral("10.0.0.10")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data(DirectConnectAddressesModel::AddressRole), QStringLiteral("10.0.0.10"));
    // The standard roles stay invalid, so a view reading the display role would show blank rows.
    // Whoever shows this list has to ask for AddressRole.
    EXPECT_FALSE(model.index(0).data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(0).data(Qt::EditRole).isValid());
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(NetworkLists, TheRemoteSiteAndTheIntegrationProtocolChangeAsUndoSteps)
{
    // There is no list to fill, so both callbacks are empty. The binding is still activated, as
    // the lookups below name no database of their own.
    ProjectBinding binding(open->db(), [](ChangeRelays&) {}, [] {});
    binding.activate();
    UndoFramework& undo = services.undoFramework();
    auto connection = std::make_shared<CloudConnection>();
    connection->setOriginDomain("portal.example");
    connection->setApiDomain(QStringLiteral("api.example"));
    connection->setSite(QStringLiteral("s-1"), QStringLiteral("Museum"));
    std::unique_ptr<SetCloudConnectionCommand> configure = std::make_unique<SetCloudConnectionCommand>(connection);
    // push carries the command out as well as recording it, so the project can be read straight
    // afterwards. It returns false for a command that would change nothing.
    ASSERT_TRUE(undo.push(configure));
    auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId);
    EXPECT_EQ(properties->getCloudSite(), QStringLiteral("s-1"));
    EXPECT_EQ(properties->getCloudApiHost(), QStringLiteral("api.example"));
    EXPECT_EQ(properties->getCloudText(), QStringLiteral("Museum"));
    // The same connection again changes nothing: refused.
    configure = std::make_unique<SetCloudConnectionCommand>(connection);
    EXPECT_FALSE(undo.push(configure));
    undo.activeStack()->undo();
    // The properties are looked up again and not read through the earlier pointer, so the check
    // sees what the project holds after the undo.
    EXPECT_TRUE(Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)->getCloudSite().isEmpty());
    // No connection for a project without a site: nothing to do.
    configure = std::make_unique<SetCloudConnectionCommand>(nullptr);
    EXPECT_FALSE(undo.push(configure));

    // Both helpers fetch the settings anew at each call. They answer false when the object does
    // not exist as well as when it is disabled, so they work before a protocol was ever set.
    const auto mqttEnabled = [] {
        const Archive::ConstObjectPtr<MqttIntegrationSettings> mqtt(Archive::get(0, 24));
        return mqtt && mqtt->isEnabled();
    };
    const auto daliEnabled = [] {
        const Archive::ConstObjectPtr<DaliIntegrationSettings> dali(Archive::get(0, 23));
        return dali && dali->isEnabled();
    };
    // In this command 4 turns on the MQTT settings and 2 the DALI settings, as the checks after
    // each push show.
    std::unique_ptr<SetIntegrationProtocolCommand> protocol = std::make_unique<SetIntegrationProtocolCommand>(4);
    ASSERT_TRUE(undo.push(protocol));
    EXPECT_TRUE(mqttEnabled());
    EXPECT_EQ(UsageTracker::getActiveIntegration(), 4u);
    protocol = std::make_unique<SetIntegrationProtocolCommand>(4);
    EXPECT_FALSE(undo.push(protocol)); // the active protocol changes nothing
    // Switching turns MQTT off and DALI on in one command. One undo must therefore restore both
    // settings and the tracker's active integration, or the two protocols could end up enabled
    // together.
    protocol = std::make_unique<SetIntegrationProtocolCommand>(2);
    ASSERT_TRUE(undo.push(protocol));
    EXPECT_FALSE(mqttEnabled());
    EXPECT_TRUE(daliEnabled());
    EXPECT_EQ(UsageTracker::getActiveIntegration(), 2u);
    undo.activeStack()->undo();
    EXPECT_TRUE(mqttEnabled());
    EXPECT_FALSE(daliEnabled());
    EXPECT_EQ(UsageTracker::getActiveIntegration(), 4u);
    binding.deactivate();
}

// The display role falls back to the file name while the edit role gives the clip's own name,
// which may be empty. Renames go through the undo framework.
TEST_F(NetworkLists, ClipsAreRenamedInPlaceAndTheirThumbnailsArriveLater)
{
    MediaMetaDataProvider metaData;
    VeskoItemModels::MediaClips model(metaData, services.undoFramework());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.follow<MediaClip>([&model](const auto& changes) { model.onMediaClipArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId clipId = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        auto clip = std::make_shared<MediaClip>();
        clip->setSourcePath(QStringLiteral("/media/sunrise.mp4"));
        clip->setUserNumber(4);
        clipId = add(clip);
        edit.commit();
    }
    binding.activate();
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    // The clip has a path but no name of its own, so it shows the last part of the path while an
    // editor would open empty.
    EXPECT_EQ(row.data(), QStringLiteral("sunrise.mp4"));
    EXPECT_EQ(row.data(Qt::EditRole), QString());
    EXPECT_FALSE(row.data(Qt::DecorationRole).isValid()); // no thumbnail, and no wait
    EXPECT_TRUE(model.flags(row) & Qt::ItemIsEditable);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);

    // The name is already empty, so this is refused and leaves no undo step, which the count of
    // undos below relies on.
    EXPECT_FALSE(model.setData(row, QString(), Qt::EditRole)); // unchanged
    ASSERT_TRUE(model.setData(row, QStringLiteral("Dawn"), Qt::EditRole));
    EXPECT_EQ(row.data(), QStringLiteral("Dawn"));
    ASSERT_TRUE(model.setData(row, QStringLiteral("Dusk"), Qt::EditRole));
    QUndoStack* stack = services.undoFramework().activeStack();
    EXPECT_EQ(stack->undoText(), QStringLiteral("Set media name"));
    ASSERT_TRUE(model.setData(row, QString(), Qt::EditRole)); // clearing is a rename
    EXPECT_EQ(row.data(), QStringLiteral("sunrise.mp4"));
    // The stack holds Dawn, Dusk and the cleared name. The first undo brings back Dusk, the second
    // Dawn. Had the renames been merged into one step, Dawn would have been lost.
    stack->undo();
    stack->undo();
    EXPECT_EQ(row.data(), QStringLiteral("Dawn")); // two renames, two steps
    EXPECT_EQ(model.data(QModelIndex(), Qt::DisplayRole), QVariant());

    // The provider's job ends on its pool; the row is announced here.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The signal is emitted by hand in place of a finished thumbnail job. The model's answer waits
    // in the event queue until processEvents runs.
    emit metaData.metaDataChanged(clipId);
    EXPECT_EQ(changed.size(), 0); // queued: never inside the provider's call
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.size(), 1);
    // Just the decoration role is announced, as a new thumbnail leaves the clip's name alone.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{Qt::DecorationRole});
    binding.deactivate();
}

// The model counts its validations, which makes visible whether a change checks one binding again
// or the whole list.
TEST_F(NetworkLists, OnlyChangedBindingsAreCheckedAgainAndTheirTipsAreEscaped)
{
    VeskoItemModels::InteractionBindings model(services.flavour());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            // The subscription is by array number, 53, where the other lists name a type.
            relays.followArray(53, [&model](const auto& signal) { model.onInteractionBindingArrayChanged(signal); });
        },
        [&model] { model.clear(); });
    {
        Archive::EditContext edit(open->db());
        for (int i = 0; i < 5; ++i)
            add(std::make_shared<InteractionBinding>());
        edit.commit();
    }
    binding.activate();
    ASSERT_EQ(model.rowCount(), 5);
    const std::size_t afterReload = model.validationCount();
    // Loading validates each of the five bindings once.
    EXPECT_EQ(afterReload, 5u);
    {
        Archive::EditContext edit(0);
        add(std::make_shared<InteractionBinding>());
        edit.commit();
    }
    // One more binding costs one more check: 6 in total, where validating the whole list again
    // would give 11.
    EXPECT_EQ(model.validationCount(), afterReload + 1);
    EXPECT_EQ(model.index(5).data(VeskoItemModels::InteractionBindings::ErrorTextRole),
              QStringLiteral("No input. No output."));
    // With neither input nor output the bold heading holds just the separator, and the error text
    // follows on the next line.
    EXPECT_EQ(model.index(5).data(Qt::ToolTipRole), QStringLiteral("<b> - </b><br>No input. No output."));
    binding.deactivate();
}

// A row shows where an error lies, not what it is; the message has its own role. The first number
// of the location separates the kinds: 1 for internal, 0 for a file.
TEST(FixtureLibraryErrors, InternalLocationsArePrefixedAndHaveNoFileLocation)
{
    FixtureLibraryErrorsModel model;
    model.setMessages({{QStringLiteral("Bad channel"),
                        QVariant::fromValue(FixtureLibrary::LoadErrorLocation{1, QStringLiteral("Maker / Model")})},
                       {QStringLiteral("Unreadable"),
                        QVariant::fromValue(FixtureLibrary::LoadErrorLocation{0, QStringLiteral("/lib/a.txt")})},
                       {QStringLiteral("No place"), QVariant()}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0).data(), QStringLiteral("Internal error: Maker / Model"));
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole), model.index(0).data());
    // "Maker / Model" is not a path, so the file role gives no value that a caller could try to
    // open.
    EXPECT_FALSE(model.index(0).data(FixtureLibraryErrorsModel::FileLocationRole).isValid());
    EXPECT_TRUE(model.index(0).data(FixtureLibraryErrorsModel::InternalRole).toBool());
    EXPECT_EQ(model.index(0).data(FixtureLibraryErrorsModel::MessageRole), QStringLiteral("Bad channel"));
    EXPECT_EQ(model.index(1).data(), QStringLiteral("/lib/a.txt"));
    EXPECT_EQ(model.index(1).data(FixtureLibraryErrorsModel::FileLocationRole), QStringLiteral("/lib/a.txt"));
    // A message without a location still gets a row. Its texts equal the empty string, unlike the
    // internal row, whose file role is invalid.
    EXPECT_EQ(model.index(2).data(), QString());
    EXPECT_EQ(model.index(2).data(FixtureLibraryErrorsModel::FileLocationRole), QString());
    // Row 3 is past the end, so index() gives an invalid index and its data is invalid as well.
    EXPECT_FALSE(model.index(3).data().isValid());
}

TEST(FixtureLibraryProxy, TheStandardClassesFollowTheDaliFeatureAndClassesFoldModulo32)
{
    GuiFeatures features;
    features.setState(GuiFeatureIds::Dali, GuiFeatures::Disabled);
    const QList<int> withoutDali = VeskoFixtureLibraryProxyModel::standardClasses(features);
    // Class 9 is the one that depends on the DALI feature; 10 is part of the list either way.
    EXPECT_EQ(withoutDali, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10}));
    // Auto must give the same list as Enabled. Class 9 is appended after 10, so the list is not in
    // numeric order.
    for (GuiFeatures::State state : {GuiFeatures::Auto, GuiFeatures::Enabled}) {
        features.setState(GuiFeatureIds::Dali, state);
        const QList<int> classes = VeskoFixtureLibraryProxyModel::standardClasses(features);
        ASSERT_EQ(classes.size(), 10);
        EXPECT_EQ(classes.back(), 9);
    }
    // 35 is 32 + 3 and lands on the same bit as 3, and naming a class twice changes nothing, so
    // both masks are equal.
    EXPECT_EQ(FixtureLibrarySortFilterModel::buildModelClassMask({3, 3, 35}),
              FixtureLibrarySortFilterModel::buildModelClassMask({3}));
    QStandardItemModel source;
    // 3, 35 and 67 leave the same remainder modulo 32, so the proxy ends up showing class 3 and
    // not class 4.
    VeskoFixtureLibraryProxyModel proxy(&source, {3, 35, 67});
    EXPECT_TRUE(proxy.isModelClassVisible(3));
    EXPECT_FALSE(proxy.isModelClassVisible(4));
    EXPECT_TRUE(proxy.getFlags() & FixtureLibrarySortFilterModel::OnePatchPoint);
}

// The colours are there from the start, but the icons are missing until updateIcons() has run, so
// a user of the model has to call it once before showing swatches.
TEST(ItemColours, TenColoursWhoseSwatchesComeWithTheFirstIconUpdate)
{
    VeskoItemColourModel model;
    ASSERT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.index(0, 0).data(VeskoItemColourModel::ColourRole).value<QColor>(), QColor(0xEE, 0x1C, 0x25));
    EXPECT_EQ(model.index(9, 0).data(VeskoItemColourModel::ColourRole).value<QColor>(), QColor(0xA3, 0x21, 0x8E));
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
    model.updateIcons();
    // Copies of an icon share its cache key, and a newly built icon gets another. The keys
    // therefore tell below whether an icon was really replaced, even though the colour is the
    // same.
    std::vector<qint64> keys;
    for (int row = 0; row < 10; ++row) {
        const QIcon icon = model.index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull());
        keys.push_back(icon.cacheKey());
    }
    const QImage swatch = model.index(3, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    // The centre of the 16 pixel swatch is sampled, where a border or a smoothed edge would not
    // affect the colour.
    EXPECT_EQ(swatch.pixelColor(8, 8), QColor(0x70, 0xBE, 0x44));
    model.updateIcons(); // a theme change replaces all ten
    for (int row = 0; row < 10; ++row)
        EXPECT_NE(model.index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), keys[std::size_t(row)]);
}

} // namespace NetworkListsTestFile
