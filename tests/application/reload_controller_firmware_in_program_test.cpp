// "Reload firmware..." of the controller in the running application
// (offscreen): the real engine and main window with a project whose
// controller is assigned a unit played on 127.0.0.1, started from the
// controller page's tool button. The unit acknowledges every chunk of the
// transfer; the bundle comes from a test folder mapped to "firmware:" with
// its digest beside it. After the transfer the node table drops the unit and
// the helper waits until it announces itself again; then the finish page
// shows the outcome. A failed transfer offers "Retry", a unit that comes back
// on other firmware shows both versions, and one busy with a transfer cannot
// start the reload.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/firmware_folder.h"
#include "application/modal_helper_run.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/reload_firmware/firmware_version_panel.h"
#include "helpers/reload_firmware/reload_controller_firmware_finish_page.h"
#include "helpers/reload_firmware/reload_controller_firmware_helper.h"
#include "helpers/reload_firmware/reload_controller_firmware_start_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/firmware_file.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"
#include "pellin_core/software_version.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "widgets/network_context_widget.h"
#include "widgets/properties_panel.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace ReloadControllerFirmwareInProgramTestFile {

using Model = ControllerPropertyModel;
using Helper = ReloadControllerFirmwareHelper;

// A transfer acknowledgement that reports a failure on the controller.
constexpr std::uint64_t RemoteFailure = 0x7FFFFFFFFFFFFF9BULL;

QString title(VeskoHeaderLabel* header)
{
    return header->titleLabel()->text();
}
QString subtitle(VeskoHeaderLabel* header)
{
    return header->subtitleLabel()->text();
}

class ReloadControllerFirmwareInProgram : public AppTest::ActivatedProject
{
protected:
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        firmware.ship(QStringLiteral("kvq.app"), bundle);
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) { answer(peer, frame); };
        // The controller chosen in the network strip shows its page.
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        QListView* strip = engine->gui().networkPanel()->view();
        ASSERT_GE(strip->model()->rowCount(), 1);
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(strip->model()->index(0, 0)).center());
        ASSERT_EQ(engine->gui().propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
    }

    // The unit reports its status when asked, and acknowledges each chunk
    // with the count of bytes it holds, or fails the transfer while
    // `failTransfers`.
    void answer(FakeController& peer, const QByteArray& frame)
    {
        const NetMessageView view(frame);
        if (view.type() == std::uint16_t(MessageType::STATUS_REQUEST)) {
            NetMessage status;
            buildStatus(status, ControllerStatus());
            peer.send(status);
            return;
        }
        if (view.type() != std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)
            && view.type() != std::uint16_t(MessageType::TRANSFER_CHUNK))
            return;
        TransferChunk chunk;
        if (!readTransferChunk(view, chunk))
            return;
        if (chunk.first) {
            received.clear();
            ++transfers;
            failed = false;
        }
        received.append(reinterpret_cast<const char*>(chunk.data), qsizetype(chunk.dataSize));
        // A controller that failed a transfer answers none of its chunks after.
        if (silent || failed)
            return;
        failed = failTransfers;
        NetMessage ack;
        buildTransferAck(ack, std::uint8_t(TransferKind::Firmware),
                         failTransfers ? RemoteFailure : std::uint64_t(received.size()));
        peer.send(ack);
    }

    // The unit answers discovery, logged in as Admin, on the given firmware.
    void discoverUnit(std::array<std::uint8_t, 4> version = {2, 1, 1, 0}, bool connects = true)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0x7), 0x55);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = version;
        info.initialised = 1;
        NodeController& nodes = engine->services().nodeController();
        nodes.nodeDiscovered(unit, info);
        if (!connects)
            return;
        ASSERT_TRUE(waitUntil([&] { return fake.connected() && nodes.isConnected(unit) && nodes.isAuthenticated(unit); }));
    }

    Model& model() const { return engine->controllerPropertyModel(); }

    // "Reload firmware..." clicked on the controller page; the steps run
    // while the modal helper is open.
    void runReload(const std::function<void(Helper&)>& steps)
    {
        QToolButton* button = engine->gui().propertiesPanel()->controllerButton(model().action(Model::ReloadFirmwareAction));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        AppTest::runModalHelperFrom<Helper>([button] { QTest::mouseClick(button, Qt::LeftButton); }, steps);
    }

    static void click(QPushButton* button)
    {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Reload Firmware on the start page; the transfer runs to its end.
    void startReload(Helper& helper)
    {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        ASSERT_EQ(helper.nextButton()->text(), QStringLiteral("Reload Firmware"));
        click(helper.nextButton());
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() != helper.reloadPage(); }, 20000));
    }

    AppTest::FirmwareFolder firmware;
    const QByteArray bundle = QByteArray(5000, 'k') + QByteArray("end");
    FakeController fake;
    QByteArray received;
    int transfers = 0;
    bool failTransfers = false;
    bool failed = false;
    // While set, chunks go unacknowledged: the transfer stays running.
    bool silent = false;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(ReloadControllerFirmwareInProgram, TheBundleIsSentAndTheWaitEndsWhenTheUnitComesBack)
{
    discoverUnit();
    runReload([&](Helper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Reload Firmware"));
        ReloadControllerFirmwareStartPage& start = *helper.startPage();
        EXPECT_TRUE(start.firmwareFound());
        EXPECT_EQ(title(start.header()), QStringLiteral("The firmware is ready to be reloaded."));
        const QString name = helper.watcher().displayName();
        EXPECT_EQ(subtitle(start.header()), QStringLiteral("Press Reload Firmware to reload the firmware on %1.").arg(name));
        EXPECT_EQ(start.versions()->deviceCaption()->text(), QStringLiteral("%1 is running version").arg(name));
        EXPECT_EQ(start.versions()->deviceVersion()->text(), QStringLiteral("2.1.1"));
        EXPECT_EQ(start.versions()->programCaption()->text(), QStringLiteral("This is the correct firmware version."));
        EXPECT_FALSE(start.versions()->programVersion()->isVisible());

        startReload(helper);
        // The unit holds the bundle and its digest; the table dropped it.
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.waitPage()));
        EXPECT_EQ(received, bundle + QCryptographicHash::hash(bundle, QCryptographicHash::Md5));
        EXPECT_EQ(helper.reloadPage()->result(), 0);
        EXPECT_FALSE(engine->services().nodeController().hasNode(unit));
        EXPECT_EQ(title(helper.waitPage()->header()), QStringLiteral("Waiting for K1234 to reboot..."));
        EXPECT_EQ(subtitle(helper.waitPage()->header()),
                  QStringLiteral("This might take a little while. You can press Finish if you don't want to wait."));
        QTest::qWait(100);
        EXPECT_TRUE(helper.waitPage()->isWaiting());
        EXPECT_TRUE(helper.finishButton()->isVisible());

        // The rebooted unit announces itself: the wait ends.
        discoverUnit();
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.finishPage(); }));
        ReloadControllerFirmwareFinishPage& finish = *helper.finishPage();
        EXPECT_EQ(finish.result(), 0);
        EXPECT_EQ(title(finish.header()), QStringLiteral("Upload Succeeded"));
        EXPECT_EQ(subtitle(finish.header()), QString());
        EXPECT_FALSE(finish.versions()->isVisible());
        EXPECT_TRUE(helper.finishButton()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isVisible());
        click(helper.finishButton());
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(transfers, 1);
}

TEST_F(ReloadControllerFirmwareInProgram, AFailedTransferOffersRetryWhichSendsTheBundleAgain)
{
    discoverUnit();
    failTransfers = true;
    runReload([&](Helper& helper) {
        startReload(helper);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.finishPage()));
        ReloadControllerFirmwareFinishPage& finish = *helper.finishPage();
        EXPECT_EQ(finish.result(), 3);
        EXPECT_EQ(title(finish.header()), QStringLiteral("Upload Failed"));
        EXPECT_EQ(subtitle(finish.header()),
                  QStringLiteral("There was a remote error. The device refused the transfer, or sent data that did "
                                 "not fit together. Restart the device, then try again."));
        EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Retry"));
        EXPECT_FALSE(helper.finishButton()->isVisible());
        failTransfers = false;
        click(helper.nextButton());
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.waitPage(); }, 20000))
            << "on page " << helper.pageId(helper.getCurrentPage()).value_or(-1) << " after " << transfers
            << " transfers, result " << helper.reloadPage()->result();
        discoverUnit();
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == helper.finishPage(); }));
        EXPECT_EQ(title(finish.header()), QStringLiteral("Upload Succeeded"));
    });
    EXPECT_EQ(transfers, 2);
}

// A unit on other firmware takes no session (it must be reloaded first): the
// start page shows both versions, and a reload that left it so offers
// "Retry" with both versions.
TEST_F(ReloadControllerFirmwareInProgram, AUnitOnOtherFirmwareShowsBothVersions)
{
    discoverUnit({1, 9, 0, 0}, false);
    runReload([&](Helper& helper) {
        ReloadControllerFirmwareStartPage& start = *helper.startPage();
        EXPECT_TRUE(start.versions()->isVisible());
        EXPECT_EQ(start.versions()->deviceVersion()->text(), QStringLiteral("1.9.0"));
        EXPECT_EQ(start.versions()->programCaption()->text(), QStringLiteral("Reloading firmware will install"));
        EXPECT_TRUE(start.versions()->programVersion()->isVisible());
        EXPECT_EQ(start.versions()->programVersion()->text(), SoftwareVersion::program().toString(false));
        ReloadControllerFirmwareFinishPage& finish = *helper.finishPage();
        finish.setResult(0);
        EXPECT_EQ(title(finish.header()), QStringLiteral("Upload Succeeded"));
        EXPECT_EQ(subtitle(finish.header()), QStringLiteral("However, the firmware versions don't match."));
        EXPECT_FALSE(finish.versions()->isHidden());
        EXPECT_EQ(finish.versions()->deviceCaption()->text(), helper.watcher().typeName());
        EXPECT_EQ(finish.versions()->deviceVersion()->text(), QStringLiteral("1.9.0"));
        EXPECT_EQ(finish.buttonMask(), HelperNavigation::Next | HelperNavigation::Cancel);
        const struct
        {
            int result;
            const char* text;
        } failures[] = {{1, "The upload timed out. "},
                        {2, "The connection failed. "},
                        {3, "There was a remote error. "},
                        {4, ""},
                        {5, "The upload was cancelled. "}};
        for (const auto& c : failures) {
            finish.setResult(c.result);
            EXPECT_EQ(title(finish.header()), QStringLiteral("Upload Failed")) << c.result;
            // The heading, then the cause in words.
            EXPECT_EQ(subtitle(finish.header()),
                      QString::fromLatin1(c.text) + helper.watcher().transferFailureText(c.result))
                << c.result;
            EXPECT_TRUE(finish.versions()->isHidden()) << c.result;
        }
    });
}

TEST_F(ReloadControllerFirmwareInProgram, FinishOnTheWaitPageClosesWithoutWaiting)
{
    discoverUnit();
    runReload([&](Helper& helper) {
        startReload(helper);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.waitPage()));
        click(helper.finishButton());
        EXPECT_FALSE(helper.isVisible());
    });
}

TEST_F(ReloadControllerFirmwareInProgram, WithoutTheBundleOrAnOnlineUnitNothingCanBeReloaded)
{
    // Offline: nothing to send to.
    runReload([&](Helper& helper) {
        EXPECT_EQ(title(helper.startPage()->header()), QStringLiteral("The firmware cannot be reloaded."));
        EXPECT_EQ(subtitle(helper.startPage()->header()),
                  QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.")
                      .arg(helper.watcher().displayName()));
        EXPECT_FALSE(helper.startPage()->versions()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isEnabled());
    });
    // The folder holds no bundle: "firmware:kvq.app" names nothing.
    QFile::remove(firmware.file(QStringLiteral("kvq.app")));
    discoverUnit();
    runReload([&](Helper& helper) {
        EXPECT_FALSE(helper.startPage()->firmwareFound());
        EXPECT_EQ(subtitle(helper.startPage()->header()), QStringLiteral("The firmware file is not found."));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
    });
    // Without an assigned unit.
    Helper none(engine->services().nodeController(), QString());
    EXPECT_EQ(subtitle(none.startPage()->header()),
              QStringLiteral("There is no %1 assigned to the project. To assign one, choose Change controller on the %1 card "
                             "of the Network tab below the plan.").arg(none.watcher().typeName()));
}

// Without the bundle the page says the file is missing; the unit's version,
// being the correct one, is not drawn as wrong beside the words that call
// it correct. Only a version that differs takes the warning colour.
TEST_F(ReloadControllerFirmwareInProgram, TheRunningVersionIsNeverShownBothWrongAndCorrect)
{
    QFile::remove(firmware.file(QStringLiteral("kvq.app")));
    discoverUnit();
    runReload([&](Helper& helper) {
        FirmwareVersionPanel& versions = *helper.startPage()->versions();
        EXPECT_EQ(subtitle(helper.startPage()->header()), QStringLiteral("The firmware file is not found."));
        ASSERT_TRUE(versions.isVisible());
        EXPECT_EQ(versions.programCaption()->text(), QStringLiteral("This is the correct firmware version."));
        EXPECT_FALSE(versions.isDeviceVersionWrong());
        EXPECT_EQ(versions.deviceVersion()->palette().color(QPalette::WindowText),
                  versions.deviceCaption()->palette().color(QPalette::WindowText));
    });
    discoverUnit({1, 9, 0, 0}, false);
    runReload([&](Helper& helper) {
        FirmwareVersionPanel& versions = *helper.startPage()->versions();
        EXPECT_EQ(versions.programCaption()->text(), QStringLiteral("Reloading firmware will install"));
        EXPECT_TRUE(versions.isDeviceVersionWrong());
        EXPECT_NE(versions.deviceVersion()->palette().color(QPalette::WindowText),
                  versions.deviceCaption()->palette().color(QPalette::WindowText));
    });
}

// A damaged bundle (its content no longer matches its digest, or no digest
// beside it) is said on the start page, before any log-in is asked for:
// nothing can be started and nothing is sent.
TEST_F(ReloadControllerFirmwareInProgram, ADamagedBundleIsSaidOnTheStartPage)
{
    discoverUnit();
    const struct
    {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"content changed", [this] { firmware.ship(QStringLiteral("kvq.app"), bundle, QByteArray("another bundle")); }},
        {"no digest", [this] { QFile::remove(firmware.file(QStringLiteral("kvq.app.sha256"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        runReload([&](Helper& helper) {
            ReloadControllerFirmwareStartPage& start = *helper.startPage();
            EXPECT_TRUE(start.firmwareFound());
            EXPECT_EQ(title(start.header()), QStringLiteral("The firmware cannot be reloaded."));
            EXPECT_EQ(subtitle(start.header()),
                      QStringLiteral("The firmware file is damaged. Try reinstalling Kivorra."));
            EXPECT_FALSE(helper.nextButton()->isEnabled());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
        });
    }
    EXPECT_EQ(transfers, 0);
}

// A bundle damaged after the start page checked it is refused before
// sending: the finish page's title says nothing was sent (not that an upload
// failed), and the notice's button reads "OK", as the program's do.
TEST_F(ReloadControllerFirmwareInProgram, ABundleRefusedBeforeSendingSaysNothingWasSent)
{
    discoverUnit();
    QString button;
    runReload([&](Helper& helper) {
        ASSERT_EQ(helper.startPage()->firmwareState(), FirmwareFile::State::Ready);
        firmware.ship(QStringLiteral("kvq.app"), bundle, QByteArray("another bundle"));
        startReload(helper);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.finishPage()));
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
                    message && message->isVisible() && !message->buttonBox()->buttons().isEmpty())
                    button = message->buttonBox()->buttons().value(0)->text();
            return !button.isEmpty();
        }));
        ReloadControllerFirmwareFinishPage& finish = *helper.finishPage();
        EXPECT_EQ(title(finish.header()), QStringLiteral("Firmware Not Sent"));
        EXPECT_EQ(subtitle(finish.header()),
                  QStringLiteral("The firmware file is damaged. Nothing was sent to K1234, which still runs the "
                                 "firmware it ran before. Try reinstalling Kivorra."));
    });
    EXPECT_EQ(button, QStringLiteral("OK"));
    EXPECT_EQ(transfers, 0);
}

TEST_F(ReloadControllerFirmwareInProgram, AUnitBusyWithATransferCannotStartTheReload)
{
    discoverUnit();
    silent = true;
    auto project = std::make_shared<QBuffer>();
    project->setData(QByteArray(4000, 'p'));
    ASSERT_TRUE(project->open(QIODevice::ReadOnly));
    ASSERT_TRUE(engine->services().nodeController().uploadProject(unit, project, 1));
    runReload([&](Helper& helper) {
        EXPECT_TRUE(helper.watcher().isBusy());
        EXPECT_EQ(subtitle(helper.startPage()->header()),
                  QStringLiteral("%1 is currently performing a file transfer.").arg(helper.watcher().displayName()));
        EXPECT_FALSE(helper.nextButton()->isEnabled());
    });
    engine->services().nodeController().cancelUpload(unit);
}

} // namespace ReloadControllerFirmwareInProgramTestFile
