// RDM discovery in the running application: the real engine and main
// window, offscreen, with the project's controller played on 127.0.0.1 by a
// fake that answers RDM discovery with three devices and takes the start
// addresses it is sent. The patch page's Discover runs "Discover Fixtures"
// to Finish: two devices share channels, so one is readdressed and read
// back, and the three end up patched as three fixtures in one undo step. On
// a virtual display the discovered-device cards are grabbed from the screen.

#include "application/picture_run.h"
#include "application/rdm_discovery_project.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/rdm_messages.h"
#include "helpers/rdm_discovery/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery/rdm_discovery_helper.h"
#include "model/programming/fixture.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "support/temp_dir.h"
#include "appengine/services/vesko_selection_manager.h"
#include "style/vesko_tab_widget.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace RdmDiscoveryInProgramTestFile {

// Drives the discovery helper from the patch page to its end against a scripted controller, then
// compares the project's patch with what the scripted devices hold. Setup links archive commits to
// the engine, puts three devices in the shared device list and logs the unit in; the helper can
// only be used after that. Requests from the helper reach the answer function, which reports that
// list or changes a start address in it, so a later discovery reports the moved device. A second
// test saves a screen picture of the device cards, and a plain test starts it in a run of its own
// and checks the picture.
class RdmDiscoveryInProgram : public AppTest::RdmDiscoveryProject
{
protected:
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        RdmDiscoveryProject::SetUp();
        // A fatal failure in the base setup only returns from that call, so without this check the
        // code below would go on with a project that may not be open.
        if (HasFatalFailure())
            return;
        // The notifier is fetched, changed in one callback and put back, so its other callbacks
        // stay as they were. From here on a commit to the project's database calls the engine's
        // edit handler.
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
        // With the default footprint of 4 the devices take channels 1-4, 3-6 and 9-12, so only the
        // first two collide, on channels 3 and 4.
        wire = {AppTest::FakeRdmDevices::device(1, 1), AppTest::FakeRdmDevices::device(2, 3),
                AppTest::FakeRdmDevices::device(3, 9)};
        // The callback and the device list are in place before the unit connects, so no frame can
        // arrive unanswered.
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) { answer(peer, frame); };
        connectUnit();
    }

    // Discovery reports every device, then the end marker; a start address
    // request moves the device.
    void answer(FakeController& peer, const QByteArray& frame)
    {
        const NetMessageView view(frame);
        // Frames of other message types are ignored; the fake plays only the RDM part of the
        // controller.
        if (view.type() != std::uint16_t(MessageType::RDM))
            return;
        const Rdm::UniverseKey key = readRdmUniverseKey(view);
        const std::uint8_t kind = readRdmKind(view);
        // Only a discovery request whose last byte is 1 is answered; one with another last byte
        // gets no reply. The size test comes first because back() needs a frame that is not empty.
        if (kind == std::uint8_t(RdmKind::Discovery) && frame.size() >= 1 && frame.back() == 1) {
            for (const Rdm::DeviceInfo& device : wire) {
                NetMessage message;
                buildRdmDeviceFound(message, key, device);
                peer.send(message);
            }
            Rdm::DeviceInfo end;
            // The end marker is an ordinary device report whose id has manufacturer 0xFFFF and
            // number 0xFFFFFFFF. It follows the real devices, since it closes the list.
            end.device = Rdm::DeviceId(0xFFFF, 0, 0xFFFFFFFFu);
            NetMessage message;
            buildRdmDeviceFound(message, key, end);
            peer.send(message);
        } else if (kind == std::uint8_t(RdmKind::StartAddress) && frame.size() >= 2) {
            const std::optional<Rdm::DeviceId> device = readRdmDeviceId(view);
            // The address is the last two bytes, high byte first: 0x01 0x2C gives 1 * 256 + 44 =
            // 300. The casts to unsigned keep a byte of 0x80 or more from being sign-extended into
            // the result.
            const auto address = std::uint16_t((std::uint8_t(frame[frame.size() - 2]) << 8)
                                               | std::uint8_t(frame[frame.size() - 1]));
            for (Rdm::DeviceInfo& info : wire)
                if (device && info.device == *device)
                    info.startAddress = address;
        }
    }

    void connectUnit()
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroup::Administration, 1);
        // The greeting has to be set before the unit is announced, because the announcement below
        // is what makes the node controller connect.
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info;
        // Type 7 agrees with the type in the unit's key and with the model type of the project's
        // controller 0.
        info.type = 7;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        // The port comes from the fake, so the connection goes to this test's own listener.
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        engine->services().nodeController().nodeDiscovered(unit, info);
        // Login runs through the event loop, so the test waits for it here instead of expecting it
        // right after the announcement.
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }));
    }

    PatchWidget& page() const { return *engine->gui().selectionContext()->pages().patch; }

    void showUniverse()
    {
        // The page is brought forward before the universe is selected, and the events are then
        // processed so that the Discover action is up to date when the caller looks at it.
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page());
        engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    static RdmDiscoveryHelper* shownHelper()
    {
        // The helper is created inside the triggered action and no pointer to it is handed out, so
        // it is looked up among the application's widgets. Hidden ones are passed over, which
        // makes null mean that no helper is open.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<RdmDiscoveryHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }

    // Clicks Discover on the patch page and runs the steps while the modal
    // helper is open.
    void runHelper(const std::function<void(RdmDiscoveryHelper&)>& steps)
    {
        showUniverse();
        QAction* discover = page().discoverAction();
        ASSERT_TRUE(discover->isVisible());
        bool ran = false;
        // The timer is queued before the trigger because the trigger does not return while the
        // modal helper is open; the steps then run inside the helper's own event loop.
        QTimer::singleShot(0, [&] {
            RdmDiscoveryHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            steps(*helper);
            // Steps that end early on a failed assertion leave the helper open. Rejecting it ends
            // the modal loop, without which the trigger would never return. After Finish the
            // helper is already hidden and this is skipped.
            if (shownHelper())
                helper->reject();
        });
        discover->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // The last entry of the history is the page now shown; the history must not be empty.
    static HelperPageId current(const RdmDiscoveryHelper& helper) { return helper.pageHistory().last().id; }

    // From the start page to the discovered devices, through the controller.
    static void discover(RdmDiscoveryHelper& helper)
    {
        ASSERT_TRUE(waitUntil([&] { return helper.nextButton()->isEnabled(); })) << "the start page stays incomplete";
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return current(helper) == RdmDiscoveryHelper::DevicesPage; }));
        // The devices arrive one message at a time after the page is shown, so the row count is
        // awaited; 3 is the number of devices in the list.
        ASSERT_TRUE(waitUntil([&] { return helper.devicesPage()->view()->model()->rowCount() == 3; }));
    }

    // Maps each fixture patched in the test universe to its start address, counted from 1 as the
    // devices count it.
    std::map<std::int32_t, std::uint16_t> patchedFixtures() const
    {
        std::map<std::int32_t, std::uint16_t> result;
        const PatchCache& cache = PatchCache::instance();
        // The lock is held until the function returns, so the cache cannot change during the loop.
        const auto lock = cache.readLock();
        for (const auto& entry : cache.entries().entriesOfUniverse(universe))
            if (!result.count(entry.objectId))
                result[entry.objectId] = static_cast<std::uint16_t>(entry.address + 1);
        return result;
    }

    FakeController fake;
    // What the devices hold at the moment: discovery reads it, start address requests write it,
    // and the test compares it with the patch at the end.
    std::vector<Rdm::DeviceInfo> wire;
    // Type 7 and serial K1234 are the values given to controller 0 in the project, which ties the
    // connected unit to that controller.
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(RdmDiscoveryInProgram, DiscoverFromThePatchPageToFinishPatchesThreeFixtures)
{
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    // Counted after setup, so only what the helper adds is measured.
    const int before = stack->count();
    runHelper([&](RdmDiscoveryHelper& helper) {
        discover(helper);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // Devices 1 (1-4) and 2 (3-6) share channels: a plan readdresses.
        ASSERT_EQ(current(helper), RdmDiscoveryHelper::ConfirmReaddressPageId);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // Readdressing sends requests and waits for the devices, so this page gets a longer limit
        // of 15 seconds.
        ASSERT_TRUE(waitUntil([&] { return current(helper) == RdmDiscoveryHelper::ConfirmPatchPageId; }, 15000));
        EXPECT_TRUE(helper.model().failedReaddresses().empty());
        EXPECT_GE(fake.ofType(std::uint16_t(MessageType::RDM)).size(), 3u);
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
    });
    const auto patched = patchedFixtures();
    ASSERT_EQ(patched.size(), 3u);
    std::set<std::uint16_t> addresses;
    for (const auto& [fixture, address] : patched) {
        addresses.insert(address);
        EXPECT_TRUE(Archive::findCommittedObject<Fixture>(std::uint32_t(fixture), open->db()));
    }
    // Equal addresses collapse in the set, so a size of 3 means three different starts.
    EXPECT_EQ(addresses.size(), 3u) << "no two fixtures share a start";
    // What the devices answer now is where the project patched them.
    std::set<std::uint16_t> reported;
    for (const Rdm::DeviceInfo& device : wire)
        reported.insert(device.startAddress);
    // Both sets count from 1, so they can be compared directly; a device that had kept its old
    // address would make them differ.
    EXPECT_EQ(reported, addresses);
    EXPECT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), QStringLiteral("Commit Discovered Fixtures"));
}

// Run on a virtual display by the test below: the discovered-device cards.
TEST_F(RdmDiscoveryInProgram, GrabbedFromTheScreen)
{
    // The variable holds the path prefix for the output files and also marks the picture run;
    // without it the test skips itself.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_RDM_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by RdmDiscoveryPicture.TheDeviceCardsAreDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    runHelper([&](RdmDiscoveryHelper& helper) {
        discover(helper);
        QListView* view = helper.devicesPage()->view();
        // The row count says nothing about painting, so the cards get time to appear on the
        // screen.
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("cards.png")));
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // The viewport is written in global coordinates, so the reader can cut it out of the
        // picture of the whole screen.
        const QRect area(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    });
}

// Starts the test above on a virtual display and judges the files it leaves behind: the picture
// must exist and the card area must show more than 8 colours.
TEST(RdmDiscoveryPicture, TheDeviceCardsAreDrawn)
{
    // The picture run has the variable set, so this test cannot start another run from inside it.
    if (!qEnvironmentVariable("KIVORRA_TEST_RDM_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // The directory has to outlive the checks below, which read the files from it.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("rdm-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_RDM_PICTURE"), prefix,
                                            QStringLiteral("RdmDiscoveryInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("cards.png"));
    ASSERT_FALSE(picture.isNull());
    // Any part of the list outside the picture is cut off, so only pixels that exist are counted.
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 40);
    // Three cards with icons and texts: many colours, not a blank area.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

} // namespace RdmDiscoveryInProgramTestFile
