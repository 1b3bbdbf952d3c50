// The device view of the properties panel in the running application:
// the real engine and main window, offscreen, with a project holding an
// Ethernet-DMX node that a datagram from 127.0.0.1 puts into the engine's node
// table as discovery would. Choosing the device in the network strip shows
// the view with what the table knows of it and the device's actions in its
// tool bar, and switching hold last look in it is one undo step that the
// view then reads back. On a virtual X display the view (remote-device
// panel, tool bar and name editor) is grabbed from the screen and checked
// to be drawn.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/context_tabs.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "models/network_model.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "plan/selected_node_beacon.h"
#include "property_models/remote_device_property_model.h"
#include "widgets/network_context_widget.h"
#include "widgets/device_name_property_widget.h"
#include "widgets/device_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/remote_device_property_widget.h"
#include "widgets/station_property_widget.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace RemoteDevicePageInProgramTestFile {

using Rd = RemoteDevicePropertyModel;

class RemoteDevicePageInProgram : public AppTest::ActivatedProject
{
protected:
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        auto device = std::make_shared<RemoteDevice>(RDKey(114, 9));
        device->setSerialNumber(QStringLiteral("W4A"));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(RemoteDevice::_getArrayId(), id, Archive::PointerBase(device), open->db());
        deviceId = id;
        transaction.commit();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    // The node as discovery of the loopback interface reports it.
    void discoverDevice()
    {
        DiscoveryInfo info;
        info.type = 114;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = 1;
        info.subnet = 8;
        info.wheel = 9;
        info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = {2, 15, 1, 0};
        engine->services().nodeController().nodeDiscovered(
            NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(114)), QStringLiteral("W4A")), info);
    }

    void chooseDeviceInNetworkStrip()
    {
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        NetworkContextWidget* network = engine->gui().networkPanel();
        ASSERT_NE(network, nullptr);
        QAbstractItemView* view = network->view();
        QModelIndex row;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex index = view->model()->index(r, 0);
            if (index.data(NetworkModel::ArrayRole).toUInt() == RemoteDevice::_getArrayId()
                && index.data(NetworkModel::ObjectIdRole).toUInt() == deviceId)
                row = index;
        }
        ASSERT_TRUE(row.isValid());
        ASSERT_TRUE(view->isVisible());
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    }

    // The text the device's card in the network strip shows.
    QString cardText() const
    {
        QAbstractItemModel& rows = *engine->gui().networkPanel()->view()->model();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QModelIndex index = rows.index(r, 0);
            if (index.data(NetworkModel::ArrayRole).toUInt() == RemoteDevice::_getArrayId()
                && index.data(NetworkModel::ObjectIdRole).toUInt() == deviceId)
                return index.data().toString();
        }
        return QStringLiteral("<no card>");
    }

    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    RemoteDevicePropertyWidget& page() const { return *panel().devices()->remoteDevices(); }
    QString text(unsigned id) const
    {
        QLabel* field = page().field(id);
        return field ? field->text() : QStringLiteral("<none>");
    }

    std::uint32_t deviceId = 0;
};

TEST_F(RemoteDevicePageInProgram, ChoosingTheDeviceShowsItsPageAndHoldLastLookIsOneStep)
{
    discoverDevice();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::ProjectPage));
    chooseDeviceInNetworkStrip();
    ASSERT_TRUE(engine->services().selectionManager().selection(RemoteDevice::_getArrayId()).test(deviceId));
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::DevicePage));

    EXPECT_EQ(page().number()->value(), 9);
    // One name for the device: its Name field's default is what its card in
    // the network strip says.
    QLineEdit* name = panel().devices()->name()->field();
    EXPECT_EQ(name->text().isEmpty() ? name->placeholderText() : name->text(), QStringLiteral("Remote DMX 9"));
    EXPECT_EQ(cardText(), QStringLiteral("Remote DMX 9"));
    EXPECT_EQ(text(Rd::SerialNumber), QStringLiteral("W4A"));
    EXPECT_EQ(text(Rd::Known), QStringLiteral("Yes"));
    EXPECT_EQ(text(Rd::AddressedCorrectly), QStringLiteral("Yes"));
    EXPECT_EQ(text(Rd::IpAddress), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(text(Rd::Firmware), QStringLiteral("2.15.1"));
    EXPECT_FALSE(page().warning()->isVisibleTo(&panel()));
    // The page's actions, the beacon's among them.
    RemoteDevicePropertyModel& model = engine->remoteDevicePropertyModel();
    EXPECT_EQ(model.action(Rd::BeaconAction), engine->selectedNodeBeacon().action());
    for (int id : {Rd::BeaconAction, Rd::ChangeDeviceAction, Rd::DeleteAction}) {
        QToolButton* button = panel().deviceButton(model.action(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisibleTo(&panel())) << id;
    }
    // "Beacon" and "Delete" in the view's tool bar, "Change device..." under the status.
    EXPECT_NE(qobject_cast<QToolBar*>(panel().deviceButton(model.action(Rd::BeaconAction))->parentWidget()), nullptr);
    EXPECT_NE(qobject_cast<QToolBar*>(panel().deviceButton(model.action(Rd::DeleteAction))->parentWidget()), nullptr);
    EXPECT_EQ(page().statusButton()->defaultAction(), model.action(Rd::ChangeDeviceAction));
    EXPECT_TRUE(page().isVisibleTo(&panel())) << "the model counts one device";
    EXPECT_FALSE(panel().devices()->stations()->isVisibleTo(&panel())) << "no station selected";

    // Hold last look, switched on the page: one step, read back after the
    // commit.
    QCheckBox* hold = page().holdLastLook();
    ASSERT_TRUE(hold->isVisibleTo(&panel()));
    ASSERT_FALSE(hold->isChecked());
    const int depth = engine->services().undoFramework().baseStack()->count();
    QTest::mouseClick(hold, Qt::LeftButton, {}, QPoint(8, hold->height() / 2));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), depth + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set hold last look enabled"));
    EXPECT_TRUE(Archive::findObject<RemoteDevice>(deviceId)->getJdzHoldLastLookEnabled());
    EXPECT_TRUE(model.value(Rd::HoldLastLook).toBool());
    EXPECT_TRUE(hold->isChecked());
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(deviceId)->getJdzHoldLastLookEnabled());
    EXPECT_FALSE(hold->isChecked());

    // Choosing the controller in the strip takes the panel back.
    engine->services().selectionManager().clearSelection(RemoteDevice::_getArrayId());
    EXPECT_NE(panel().currentIndex(), int(PropertiesPanel::DevicePage));
}

// The devices' page is not built with the window: it is built as the device
// is chosen, after the selection and the node table changed, and shows what
// they hold.
TEST_F(RemoteDevicePageInProgram, TheDevicePageIsBuiltWhenItFirstShowsWithTheStateReachedBefore)
{
    EXPECT_EQ(engine->gui().findChild<DevicePropertyWidget*>(), nullptr) << "built with the window";
    discoverDevice();
    chooseDeviceInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::DevicePage));
    auto* devices = engine->gui().findChild<DevicePropertyWidget*>();
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices, panel().devices());
    EXPECT_TRUE(devices->isVisible());
    EXPECT_TRUE(page().isVisible()) << "the model counts one device";
    EXPECT_FALSE(devices->stations()->isVisibleTo(devices)) << "no station selected";
    EXPECT_TRUE(page().holdLastLook()->isVisible());
    EXPECT_EQ(text(Rd::SerialNumber), QStringLiteral("W4A"));
    EXPECT_EQ(text(Rd::IpAddress), QStringLiteral("127.0.0.1"));
    RemoteDevicePropertyModel& model = engine->remoteDevicePropertyModel();
    for (int id : {Rd::BeaconAction, Rd::ChangeDeviceAction, Rd::DeleteAction}) {
        QToolButton* button = panel().deviceButton(model.action(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisible()) << id;
    }
}

TEST_F(RemoteDevicePageInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_REMOTE_DEVICE_PAGE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by RemoteDevicePagePicture.TheRemoteDevicePageIsDrawnWithItsValues";
    discoverDevice();
    chooseDeviceInNetworkStrip();
    ASSERT_EQ(panel().currentIndex(), int(PropertiesPanel::DevicePage));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QTest::qWait(800);
    const QImage picture = engine->gui().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    RemoteDevicePropertyModel& model = engine->remoteDevicePropertyModel();
    QWidget* buttons = panel().deviceButton(model.action(Rd::DeleteAction))->parentWidget();
    for (QWidget* part : {static_cast<QWidget*>(&page()), buttons, static_cast<QWidget*>(panel().devices()->name())}) {
        const QRect area(part->mapTo(&engine->gui(), QPoint(0, 0)), part->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(RemoteDevicePagePicture, TheRemoteDevicePageIsDrawnWithItsValues)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_REMOTE_DEVICE_PAGE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("remote-device-page-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_REMOTE_DEVICE_PAGE_PICTURE"), prefix,
                                            QStringLiteral("RemoteDevicePageInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u);
    // The value rows, the tool bar and the name editor: areas of some size
    // in several colours, not empty ones.
    const int heights[] = {120, 20, 15};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRect area = places[i].intersected(picture.rect());
        EXPECT_GT(area.height(), heights[i]);
        EXPECT_GT(area.width(), 80);
        EXPECT_GT(TestSupport::colourCount(picture, area), 3);
    }
}

} // namespace RemoteDevicePageInProgramTestFile
