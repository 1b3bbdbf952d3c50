// The running application (offscreen) against the played controller of walks
// started as a process of its own: the project's controller, reached at its
// direct address on 127.0.0.1 as a user adds it on the find page, takes the
// project through "Upload project..." (its login page typed into, Upload
// Project and Finish pressed) and then runs it, so that the live-output
// button of the window can switch the program to live output and back.

#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/played_controller_program.h"
#include "helpers/download_project/download_project_controller_page.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/download_project/download_project_save_path_page.h"
#include "helpers/download_project/download_project_succeeded_page.h"
#include "helpers/find_device_button.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "models/network_model.h"
#include "node_network/discovery_info.h"
#include "node_network/loopback_controller_info.h"
#include "playback/playback_engine.h"
#include "project_file/project_file_header.h"
#include "property_models/controller_property_model.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QListView>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PlayedControllerInProgramTestFile {

// Within this, a controller is reached by an attempt at a pass, not by a
// retry a minute after the first attempt.
constexpr int BeforeARetryMs = int(NodeController::ProbeRetryStepMs) - 10000;

class PlayedControllerInProgram : public AppTest::PlayedControllerProgram
{
protected:
    PlayedControllerInProgram() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    // Saves the project as `path` and closes it, its handlers let go first.
    [[nodiscard]] bool saveAndClose(const QString& path)
    {
        dialogs->paths = {path};
        if (!ShellTest::app().saveProject())
            return false;
        handlers.clear();
        return ShellTest::app().closeProject();
    }

    // Opens `path` again in the same engine and takes up its handlers.
    [[nodiscard]] bool reopen(const QString& path)
    {
        if (!ShellTest::app().openFile(path))
            return false;
        handlers.attach(engine, Archive::getCurrentDatabase());
        return true;
    }
};

TEST_F(PlayedControllerInProgram, TheProjectIsUploadedAndItsLiveOutputSwitchedFromTheWindow)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QString heading, text;
    uploadThroughHelper(heading, text);
    if (HasFatalFailure())
        return;
    // What the controller printed reaches the test by a pipe of its own,
    // not with the answers the helper had: each line is waited for.
    EXPECT_TRUE(waitUntil([&] { return played.saw("logged in as admin"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.uploadsRead() == 1; }, AnswerTimeoutMs)) << played.output.toStdString();
    // It runs the project it received, which lets the live output through.
    ASSERT_TRUE(waitUntil(
        [&] { return engine->services().nodeController().nodeInfo(unit).status.projectUuid == Archive::getDatabaseUniqueId(); },
        AnswerTimeoutMs))
        << played.output.toStdString();

    QAction* live = engine->liveOutputManager().liveOutputAction();
    QAbstractButton* button = buttonOf(live);
    ASSERT_NE(button, nullptr) << "the window shows the live-output button";
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs));
    ASSERT_EQ(engine->liveOutputManager().controllerStatus(), LiveOutputManager::Usable);
    const QString idle = live->toolTip();
    EXPECT_FALSE(idle.contains(QStringLiteral("waits for Play"))) << idle.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(live->isChecked());
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_TRUE(PlaybackEngine::get().isRunning());
    // Nothing plays yet: the button says that live output waits for Play,
    // until Play is pressed.
    EXPECT_TRUE(live->toolTip().contains(QStringLiteral("Live output is on and waits for Play")))
        << live->toolTip().toStdString();
    QAction* play = engine->simulationController().actions().action(SimulatorActions::Play);
    QAbstractButton* playButton = buttonOf(play);
    ASSERT_NE(playButton, nullptr) << "the window shows Play";
    ASSERT_TRUE(playButton->isEnabled());
    QTest::mouseClick(playButton, Qt::LeftButton);
    EXPECT_FALSE(live->toolTip().contains(QStringLiteral("waits for Play"))) << live->toolTip().toStdString();
    QCoreApplication::processEvents();
    QAction* pause = engine->simulationController().actions().action(SimulatorActions::Pause);
    QAbstractButton* pauseButton = buttonOf(pause);
    ASSERT_NE(pauseButton, nullptr) << "Pause shows in Play's place";
    QTest::mouseClick(pauseButton, Qt::LeftButton);
    // Paused, the engine still sends what the plan shows: the button says
    // so, never that it waits while the lights follow the desktop.
    EXPECT_TRUE(live->toolTip().contains(QStringLiteral("the simulation is paused: the controller's lights hold what "
                                                        "the plan shows")))
        << live->toolTip().toStdString();
    EXPECT_EQ(live->text(), QStringLiteral("Live Output (paused)"));
    EXPECT_TRUE(live->isChecked());
    EXPECT_FALSE(live->toolTip().contains(QStringLiteral("waits for Play"))) << live->toolTip().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(live->isChecked());
    EXPECT_NE(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
}

// The project saved with its controller's address, closed and opened again
// as after a restart: the controller, reachable all along, is connected by
// the first attempt the opening makes, not by a retry a minute later.
TEST_F(PlayedControllerInProgram, ASavedControllerIsReachedAgainByTheFirstAttemptWhenTheProjectReopens)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    ASSERT_TRUE(saveAndClose(path));
    // A new start: a new engine, its node table empty.
    engine = &fixture.make();
    engine->gui().createLayout();
    AppTest::hookShellToEngine(ShellTest::app(), *engine);
    ASSERT_FALSE(engine->services().nodeController().isConnected(unit));

    ASSERT_TRUE(reopen(path));
    // The probe's first retry comes a minute after its first attempt, past
    // this wait: connected within it, the first attempt reached it.
    constexpr int FirstAttemptMs = int(NodeController::ProbeRetryStepMs) - 10000;
    static_assert(FirstAttemptMs < NodeController::ProbeRetryStepMs);
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, FirstAttemptMs))
        << played.output.toStdString();
}

// The same with the controller switched off until passes after the project
// opened: its card says that the program looks for it, and where, and the
// controller is connected within a pass of being switched on, not at a
// retry a minute after the first attempt.
TEST_F(PlayedControllerInProgram, AReopenedProjectsControllerSwitchedOnLaterIsLookedForAndConnected)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const std::uint16_t port = played.sessionPort;
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    ASSERT_TRUE(saveAndClose(path));
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    engine = &fixture.make();
    engine->gui().createLayout();
    AppTest::hookShellToEngine(ShellTest::app(), *engine);
    ASSERT_TRUE(reopen(path));
    const auto card = [&] { return engine->networkModel().index(0, 0).data(NetworkModel::ConnectionRole).toString(); };
    const QString looking = QStringLiteral("\u25CB Offline, looking for it at 127.0.0.1:%1\u2026").arg(port);
    EXPECT_EQ(card(), looking);
    // Two passes find nothing there.
    const NodeController::DirectProbe* probe = engine->services().nodeController().directProbe(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(probe);
    const std::int64_t first = probe->lastAttempt;
    ASSERT_TRUE(waitUntil([&] { return probe->lastAttempt >= first + 2 * NodeController::TickMs; }, BeforeARetryMs))
        << "not tried again at the passes after its first attempt";
    EXPECT_EQ(card(), looking);

    StartedPlayedController later;
    ASSERT_TRUE(switchOnAgain(later, port)) << later.error.toStdString();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, BeforeARetryMs))
        << later.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return card() == QStringLiteral("\u25CF Connected"); }, AnswerTimeoutMs))
        << card().toStdString();
}

// Uploaded, saved, closed and opened again in the same run, as an installer
// who comes back to the project goes: the card tells the session as it is
// and the second upload reaches the controller like the first.
TEST_F(PlayedControllerInProgram, AProjectReopenedInTheSameRunIsUploadedAgain)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    const auto card = [&] { return engine->networkModel().index(0, 0).data(NetworkModel::ConnectionRole).toString(); };
    EXPECT_EQ(card(), QStringLiteral("\u25CF Connected"));
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    ASSERT_TRUE(saveAndClose(path));
    ASSERT_TRUE(reopen(path));
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return card() == QStringLiteral("\u25CF Connected"); }, AnswerTimeoutMs))
        << card().toStdString();
    const QString uploaded = upload(QStringLiteral("secret"));
    EXPECT_TRUE(uploaded.startsWith(QStringLiteral("Upload Succeeded"))) << uploaded.toStdString() << "\n"
                                                                         << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return played.uploadsRead() == 2; }, AnswerTimeoutMs)) << played.output.toStdString();
    EXPECT_EQ(card(), QStringLiteral("\u25CF Connected"));
}

// The same with the controller switched off while the project was closed:
// the reopened project's card says the session is lost, not that it is up,
// nor that no address of the project reaches it.
TEST_F(PlayedControllerInProgram, AReopenedProjectsCardSaysTheSessionIsLostWhenTheControllerWentMeanwhile)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    const auto card = [&] { return engine->networkModel().index(0, 0).data(NetworkModel::ConnectionRole).toString(); };
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    ASSERT_TRUE(saveAndClose(path));
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
    ASSERT_TRUE(reopen(path));
    EXPECT_TRUE(waitUntil([&] { return card() == QStringLiteral("\u2715 Connection lost"); }, AnswerTimeoutMs))
        << card().toStdString();
}

// A controller found by discovery, not by a typed address: uploaded, saved,
// closed and reopened, it takes the second upload as well.
TEST_F(PlayedControllerInProgram, AReopenedProjectOfADiscoveredControllerIsUploadedAgain)
{
    setController(Controller::ModelKvq, serial);
    if (HasFatalFailure())
        return;
    AppTest::takeUpBuilderWork(*engine);
    DiscoveryInfo record = NodeNetworkTest::loopbackControllerInfo(played.sessionPort);
    record.initialised = 1;
    engine->services().nodeController().nodeDiscovered(unit, record);
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).clockReceivedAt != 0; }, AnswerTimeoutMs))
        << played.output.toStdString();
    uploadAndWaitUntilRunning();
    if (HasFatalFailure())
        return;
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    ASSERT_TRUE(saveAndClose(path));
    ASSERT_TRUE(reopen(path));
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const QString uploaded = upload(QStringLiteral("secret"));
    EXPECT_TRUE(uploaded.startsWith(QStringLiteral("Upload Succeeded"))) << uploaded.toStdString() << "\n"
                                                                         << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return played.uploadsRead() == 2; }, AnswerTimeoutMs)) << played.output.toStdString();
}

// After a restart, on the landing page: "Download Project..." finds the
// controller by the address typed on its find card, as Change controller
// does, logs in and saves the project the controller runs, which then opens.
TEST_F(PlayedControllerInProgram, DownloadProjectFindsTheControllerByItsTypedAddress)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("secret")).startsWith(QStringLiteral("Upload Succeeded")))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.uploadsRead() == 1; }, AnswerTimeoutMs)) << played.output.toStdString();
    const QUuid uploaded = Archive::getDatabaseUniqueId();
    ShellTest::TestApp& shell = ShellTest::app();
    handlers.clear();
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    // A new start on the landing page: the node table empty, no project to
    // hold an address, and no log-in kept from the upload. With one kept, the
    // new session would log in by itself, and whether that came before the
    // click on the controller (no log-in page) would depend on the machine's
    // speed.
    VersionedSettings::instance().remove(QString::fromLatin1(SettingsNodeLoginStore::LoginsKey));
    engine = &fixture.make();
    engine->gui().createLayout();
    engine->gui().resize(1024, 768);
    engine->gui().show();
    AppTest::hookShellToEngine(shell, *engine);
    QAction* download = engine->gui().downloadProjectAction();
    ASSERT_TRUE(download->isEnabled());
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    AppTest::runModalHelper<DownloadProjectHelper>(*download, [&](DownloadProjectHelper& helper) {
        DownloadProjectControllerPage& page = *helper.controllerPage();
        ASSERT_EQ(helper.controllers().rowCount(), 0);
        EXPECT_EQ(page.label()->text(), QStringLiteral("No Kivorra Control(s) online."));
        ASSERT_TRUE(page.findButton()->isVisible());
        EXPECT_EQ(page.findButton()->text(), QStringLiteral("Find Kivorra Control using IP address or hostname"));
        QTest::mouseClick(page.findButton(), Qt::LeftButton);
        ASSERT_TRUE(helper.addressDialog()->isVisible());
        const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
        QTest::keyClicks(helper.addressDialog()->edit(), address);
        QTest::keyClick(helper.addressDialog()->edit(), Qt::Key_Return);
        EXPECT_FALSE(helper.addressDialog()->isVisible());
        EXPECT_TRUE(page.label()->text().startsWith(QStringLiteral("Looking for Kivorra Control at ") + address)
                    || helper.controllers().rowCount() > 0)
            << page.label()->text().toStdString();
        ASSERT_TRUE(waitUntil(
            [&] {
                return helper.controllers().rowCount() == 1
                       && (helper.controllers().index(0, 0).flags() & Qt::ItemIsEnabled);
            },
            AnswerTimeoutMs))
            << played.output.toStdString();
        const QModelIndex row = helper.controllers().index(0, 0);
        QTest::mouseClick(page.view()->viewport(), Qt::LeftButton, {}, page.view()->visualRect(row).center());
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
        QTest::keyClicks(helper.loginPage()->loginWidget()->usernameField(), QStringLiteral("admin"));
        QTest::keyClicks(helper.loginPage()->loginWidget()->passwordField()->lineEdit(), QStringLiteral("secret"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.savePathPage()); },
            AnswerTimeoutMs));
        helper.savePathPage()->setPath(path);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.succeededPage()); },
            AnswerTimeoutMs))
            << played.output.toStdString();
        helper.succeededPage()->openCheckBox()->setChecked(false);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    // The file holds what the controller runs, behind the project file
    // header the upload left out, and opens as the project it was.
    const QByteArray received = played.output.mid(played.output.indexOf("upload received: ") + 17).split(' ').value(0);
    EXPECT_TRUE(waitUntil([&] { return played.saw("project download: " + received + " bytes sent"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), received.toLongLong() + ProjectFileHeader::CurrentLength);
    ASSERT_TRUE(shell.openFile(path));
    handlers.attach(engine, Archive::getCurrentDatabase());
    EXPECT_EQ(Archive::getDatabaseUniqueId(), uploaded);
    const auto controller = Archive::findCommittedObject<Controller>(0, Archive::getCurrentDatabase());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getSerialNumber(0), serial);
}

} // namespace PlayedControllerInProgramTestFile

namespace PlayedControllerInProgramTestFile {

// The controller's process killed and started again at the same port, as
// a controller that loses power comes back: the program opens one session
// with it, not one for each way it knows the address (the table's entry and
// the typed address's probe), also over the passes after the first.
class RestartedPlayedController : public PlayedControllerInProgram
{
protected:
    void restartAndCountSessions()
    {
        ASSERT_EQ(played.output.count("session opened"), 1) << played.output.toStdString();
        const std::uint16_t port = played.sessionPort;
        played.process.kill();
        ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
        ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
        ASSERT_TRUE(switchOnAgain(later, port)) << later.error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, BeforeARetryMs))
            << later.output.toStdString();
        ASSERT_TRUE(
            waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).clockReceivedAt != 0; }, AnswerTimeoutMs))
            << later.output.toStdString();
        // Two passes of the node controller after the session came back, as
        // the unit's messages tell them: every retry it would make is made by then.
        const std::int64_t seen = engine->services().nodeController().nodeInfo(unit).lastSeen;
        EXPECT_TRUE(
            waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).lastSeen >= seen + 2 * NodeController::TickMs; },
                      AnswerTimeoutMs));
        EXPECT_EQ(later.output.count("session opened"), 1) << later.output.toStdString();
        EXPECT_TRUE(engine->services().nodeController().isConnected(unit));
    }

    StartedPlayedController later;
};

TEST_F(RestartedPlayedController, AtItsAddressItGetsOneSession)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    restartAndCountSessions();
}

// The same once logged in and uploaded: the log-in taken again by itself
// and the project's status opens no second session.
TEST_F(RestartedPlayedController, LoggedInAndUploadedItGetsOneSession)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    restartAndCountSessions();
    EXPECT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, AnswerTimeoutMs));
}

} // namespace PlayedControllerInProgramTestFile
