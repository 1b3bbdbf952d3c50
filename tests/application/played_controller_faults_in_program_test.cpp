// The running application (offscreen) against the played controller started
// as a process of its own, when it misbehaves as a real one can: it drops
// the session in the middle of an upload or of live output, or refuses the
// log-in. Each time the program says what happened in words, and the
// project keeps what was committed: nothing is undone, nothing marked.

#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/context_tabs.h"
#include "application/modal_helper_run.h"
#include "application/played_controller_program.h"
#include "archive/access.h"
#include "commands/add_direct_connect_address_command.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "model/output/controller.h"
#include "models/network_model.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/patient_answer_timeouts.h"
#include "pellin_widgets/elided_label.h"
#include "property_models/controller_property_model.h"
#include "style/device_item_delegate.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/password_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PlayedControllerFaultsInProgramTestFile {

using Model = ControllerPropertyModel;
using Wait = NodeAnswerTimeouts::Wait;

class PlayedControllerFaults : public AppTest::PlayedControllerProgram
{
protected:
    PlayedControllerFaults() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    int undoSteps() { return engine->services().undoFramework().baseStack()->index(); }

    // What the project holds as committed: its undo steps and its controller.
    void expectProjectAsCommitted(int steps)
    {
        EXPECT_EQ(undoSteps(), steps);
        const auto controller = Archive::findCommittedObject<Controller>(0, Archive::getCurrentDatabase());
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->getSerialNumber(0), serial);
    }
};

// The played controller drops the session at one point, or wants a password.
class DroppingUpload : public PlayedControllerFaults
{
protected:
    DroppingUpload() { arguments = {playedArgument(PlayedOption::DropAt), QStringLiteral("upload")}; }
};

// Stops acknowledging the upload part way, so that the test cuts the
// session in its middle.
class StallingUpload : public PlayedControllerFaults
{
protected:
    StallingUpload() { arguments = {playedArgument(PlayedOption::StallUploadAt), QStringLiteral("4096")}; }
};

class DroppingLiveOutput : public PlayedControllerFaults
{
protected:
    DroppingLiveOutput() { arguments = {playedArgument(PlayedOption::DropAt), QStringLiteral("live-output")}; }
};

class WithPassword : public PlayedControllerFaults
{
protected:
    WithPassword() { arguments = {playedArgument(PlayedOption::Password), QStringLiteral("right")}; }
};

// The session dropped with the upload's first chunk: the helper says the
// connection failed, the controller keeps the project it held (none), and the
// desktop's project is as it was.
TEST_F(DroppingUpload, SaysTheConnectionFailedAndChangesNothing)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const int steps = undoSteps();
    const QString words = upload(QStringLiteral("secret"));
    EXPECT_TRUE(words.startsWith(QStringLiteral("Upload Failed "))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("connection"))) << words.toStdString();
    std::printf("dropped upload: %s\n", qPrintable(words));
    // The controller's output comes by a pipe of its own, apart from the
    // session the helper saw drop.
    EXPECT_TRUE(waitUntil([&] { return played.output.contains("session dropped during an upload"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(played.output.contains("upload received")) << played.output.toStdString();
    expectProjectAsCommitted(steps);
}

// The session dropped as live output comes on: the window's button goes
// back off, and its tip says why (until live output is switched on again).
TEST_F(DroppingLiveOutput, SwitchesOffAndSaysTheConnectionWasLost)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    const int steps = undoSteps();
    QAction* live = engine->liveOutputManager().liveOutputAction();
    QAbstractButton* button = buttonOf(live);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs));
    QTest::mouseClick(button, Qt::LeftButton);
    // Live output sends its first record once something plays.
    QAbstractButton* play = buttonOf(engine->simulationController().actions().action(SimulatorActions::Play));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("session dropped during live output"); },
                          AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return !live->isChecked(); }, AnswerTimeoutMs));
    EXPECT_NE(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_TRUE(live->toolTip().contains(QStringLiteral("Live output ended: the connection to ")))
        << live->toolTip().toStdString();
    std::printf("live output tip after the drop: %s\n", qPrintable(live->toolTip()));
    // Said in the window too, beside the button, not only in its tip.
    const auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Live output ended: the connection to ")))
        << status->text().toStdString();
    expectProjectAsCommitted(steps);
}

// A controller that refuses the log-in: the page says the credentials are
// wrong, nothing is sent, the controller keeps its project.
TEST_F(WithPassword, ARefusedLogInSaysSoAndUploadsNothing)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const int steps = undoSteps();
    const QString words = upload(QStringLiteral("wrong"));
    EXPECT_TRUE(words.startsWith(QStringLiteral("Invalid credentials"))) << words.toStdString();
    std::printf("refused log-in: %s\n", qPrintable(words));
    EXPECT_TRUE(waitUntil([&] { return played.saw("login refused for admin"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(played.output.contains("upload started")) << played.output.toStdString();
    expectProjectAsCommitted(steps);
}

// The log-in, once granted, is kept for the run: after the session drops,
// the program's new session logs in again by itself, and the next upload
// asks for nothing.
TEST_F(WithPassword, TheLogInIsKeptForTheRunAcrossADroppedSession)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("right")).startsWith(QStringLiteral("Upload Succeeded")))
        << played.output.toStdString();
    played.process.write("drop\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("session dropped"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.output.count("logged in as admin") == 2; }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, AnswerTimeoutMs));
}

// The controller's card on the network page: its serial and its connection.
QString cardText(VeskoAppEngine& engine)
{
    NetworkModel& network = engine.networkModel();
    return network.index(0, 0).data(NetworkModel::ConnectionRole).toString();
}

// The played controller restarts on the same port, keeping its project: the
// card says the connection was lost, then connected again within 5 s of the
// controller listening again, and the log-in given before the restart holds.
class RestartingController : public PlayedControllerFaults
{
protected:
    RestartingController()
    {
        arguments = {playedArgument(PlayedOption::Password), QStringLiteral("right"), playedArgument(PlayedOption::KeepIn), kept.path()};
    }
    TestSupport::TempDir kept;
};

TEST_F(RestartingController, IsShownConnectedAgainWithinFiveSecondsOfItsRestart)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("right")).startsWith(QStringLiteral("Upload Succeeded")))
        << played.output.toStdString();
    EXPECT_EQ(cardText(*engine), QStringLiteral("\u25CF Connected"));
    const int steps = undoSteps();
    const std::uint16_t port = played.sessionPort;
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
    EXPECT_EQ(cardText(*engine), QStringLiteral("\u2715 Connection lost"));
    EXPECT_TRUE(waitUntil([&] {
        return engine->controllerPropertyModel().value(Model::Connection).toString()
               == QStringLiteral("\u2715 Connection lost");
    }));

    StartedPlayedController restarted;
    ASSERT_TRUE(restarted.start(KIVORRA_FAKE_CONTROLLER,
                                QStringList{playedArgument(PlayedOption::Serial), serial, playedArgument(PlayedOption::Name),
                                            QStringLiteral("Lobby"), playedArgument(PlayedOption::DiscoveryPort),
                                            QStringLiteral("0"), playedArgument(PlayedOption::SessionPort),
                                            QString::number(port)}
                                    + arguments))
        << restarted.error.toStdString();
    QElapsedTimer sinceListening;
    sinceListening.start();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << restarted.output.toStdString();
    const qint64 reconnectedMs = sinceListening.elapsed();
    std::printf("connected again %lld ms after the restarted controller listened\n",
                static_cast<long long>(reconnectedMs));
    EXPECT_LT(reconnectedMs, 5000);
    EXPECT_EQ(cardText(*engine), QStringLiteral("\u25CF Connected"));
    EXPECT_TRUE(waitUntil([&] {
        return engine->controllerPropertyModel().value(Model::Connection).toString() == QStringLiteral("\u25CF Connected");
    }));
    // Logged in again by itself with the log-in given before the restart.
    EXPECT_TRUE(waitUntil([&] { return restarted.saw("logged in as admin"); }, AnswerTimeoutMs))
        << restarted.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, AnswerTimeoutMs));
    expectProjectAsCommitted(steps);
}

// After an upload cut by a dropped session, the upload page says, at the
// next connection, that the controller did not take it and what it still
// runs; the next upload succeeds at once.
TEST_F(DroppingUpload, TheNextConnectionSaysTheControllerDidNotTakeItAndTheNextUploadSucceeds)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("secret")).startsWith(QStringLiteral("Upload Failed ")));
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload incomplete: 0 of "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(played.output.contains("bytes received; still running no project")) << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
    EXPECT_TRUE(engine->services().nodeController().isLastUploadUnfinished(unit));
    const QString said = engine->controllerPropertyModel().projectStateText(QStringLiteral("Lobby"));
    EXPECT_EQ(said, QStringLiteral("The last upload to Lobby did not complete, so Lobby did not take it: it has no "
                                   "project. Upload the project again."));
    std::printf("after the cut upload: %s\n", qPrintable(said));
    // The log-in given for the cut upload logs the new session in by itself.
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, AnswerTimeoutMs));
    const QString words = upload(QStringLiteral("secret"));
    EXPECT_TRUE(words.startsWith(QStringLiteral("Upload Succeeded"))) << words.toStdString();
    EXPECT_TRUE(played.output.contains("upload received")) << played.output.toStdString();
    EXPECT_FALSE(engine->services().nodeController().isLastUploadUnfinished(unit));
}

// An upload cut in its middle: the helper says it was cut, with the cause of
// the cut, and that the controller did not take it; at the next connection
// the controller's card and its panel say, without the helper, that the last
// upload did not complete and what it still runs (no project).
void expectCutUploadSaid(VeskoAppEngine& engine, const QString& words, StartedPlayedController& played,
                         const NodeKey& unit)
{
    std::printf("cut upload: %s\n", qPrintable(words));
    // One sentence, by how the connection ended: nothing of a reconnection's
    // cause, nor of what the controller runs (its panel says that).
    EXPECT_EQ(words, QStringLiteral("Upload Failed Kivorra Control (K1234) closed the connection during the upload, so it "
                                    "did not take the project: upload again once it is connected."))
        << words.toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return played.output.contains("upload incomplete: "); }, TestSupport::PeerAnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return engine.services().nodeController().isConnected(unit); }, TestSupport::PeerAnswerTimeoutMs));
    ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine.gui());
    QAbstractItemView* strip = engine.gui().networkPanel()->view();
    const auto card = [&] { return DeviceItemDelegate::statusText(strip->model()->index(0, 0)); };
    EXPECT_TRUE(waitUntil(
        [&] { return card().contains(QStringLiteral("● Connected\u2028last upload incomplete: no project")); },
        TestSupport::PeerAnswerTimeoutMs))
        << card().toStdString();
    auto* project = panel.findChild<QLabel*>(QStringLiteral("controllerStatus.project"));
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(
        waitUntil([&] { return project->isVisible() && project->text().contains(QStringLiteral("did not complete")); },
                  TestSupport::PeerAnswerTimeoutMs))
        << project->text().toStdString();
    EXPECT_TRUE(project->text().contains(QStringLiteral("it has no project."))) << project->text().toStdString();
    std::printf("card after the cut upload: %s\npanel: %s\n", qPrintable(card()), qPrintable(project->text()));
}

TEST_F(DroppingUpload, ACutUploadIsSaidAsCutAndTheNextConnectionSaysWhatTheControllerRunsOnItsCardAndPanel)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    expectCutUploadSaid(*engine, upload(QStringLiteral("secret")), played, unit);
}

TEST_F(StallingUpload, AnUploadCutAfterItsFirstBytesIsSaidAsCutOnTheCardAndPanel)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    // The session cut once the controller holds part of the upload.
    QObject cutter;
    bool cut = false;
    QObject::connect(&played.process, &QProcess::readyReadStandardOutput, &cutter, [&] {
        if (!cut && played.output.contains("upload stalled at ")) {
            cut = true;
            played.process.write("drop\n");
        }
    });
    const QString words = upload(QStringLiteral("secret"));
    EXPECT_TRUE(played.output.contains("upload stalled at ")) << played.output.toStdString();
    expectCutUploadSaid(*engine, words, played, unit);
}

// Bad answers of a controller, each said in words with the project left as
// it was: another unit answers at the project's address with another serial
// number, and a controller's status names a project this one is not.
TEST_F(PlayedControllerFaults, AControllerAnsweringWithAnotherSerialIsSaidAndNothingChanges)
{
    setController(Controller::ModelKvq, QStringLiteral("K9999"));
    if (HasFatalFailure())
        return;
    AppTest::takeUpBuilderWork(*engine);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address)));
    const int steps = undoSteps();
    const QString expected = QStringLiteral("the controller at %1 answers with the serial number K1234, not K9999.")
                                 .arg(address);
    ASSERT_TRUE(waitUntil(
        [&] { return engine->controllerPropertyModel().value(Model::Connection).toString().contains(expected); },
        AnswerTimeoutMs))
        << engine->controllerPropertyModel().value(Model::Connection).toString().toStdString();
    std::printf("another serial: %s\n", qPrintable(engine->controllerPropertyModel().value(Model::Connection).toString()));
    EXPECT_FALSE(engine->services().nodeController().isConnected(NodeKey(unit.getType(), QStringLiteral("K9999"))));
    EXPECT_EQ(undoSteps(), steps);
    const auto controller = Archive::findCommittedObject<Controller>(0, Archive::getCurrentDatabase());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getSerialNumber(0), QStringLiteral("K9999"));
}

TEST_F(PlayedControllerFaults, AStatusNamingAProjectThisOneIsNotIsSaid)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("secret")).startsWith(QStringLiteral("Upload Succeeded")));
    // Another project, the same controller: it runs the first one.
    ShellTest::TestApp& shell = ShellTest::app();
    handlers.clear();
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(shell.newProject());
    handlers.attach(engine, Archive::getCurrentDatabase());
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const int steps = undoSteps();
    ASSERT_TRUE(waitUntil(
        [&] {
            return engine->controllerPropertyModel().projectStateText(QStringLiteral("Lobby"))
                   == QStringLiteral("Lobby is running a different project (Lobby).");
        },
        AnswerTimeoutMs))
        << engine->controllerPropertyModel().projectStateText(QStringLiteral("Lobby")).toStdString();
    expectProjectAsCommitted(steps);
}

// The panel's connection lines, and the card's.
QString panelText(VeskoAppEngine& engine)
{
    return engine.controllerPropertyModel().value(Model::Connection).toString();
}

// The project's controller stops, and another unit is switched on at its
// address (the unit swapped, the address given to another): it is said by
// both serial numbers and nothing of the project changes; then the first
// unit comes back there, two units at one address in turn, and it is
// connected again with the other's words gone.
TEST_F(PlayedControllerFaults, AnotherUnitAtTheControllersAddressAfterARestartIsSaidAndNothingChanges)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const int steps = undoSteps();
    // Logged in: the log-in is remembered for this controller, and goes to
    // it again at its next session, to no other unit.
    int loggedIn = -1;
    engine->services().nodeController().loginAsync(unit, QStringLiteral("admin"), QStringLiteral("secret"), engine,
                                        [&](int result) { loggedIn = result; });
    ASSERT_TRUE(waitUntil([&] { return loggedIn >= 0; }, AnswerTimeoutMs));
    ASSERT_EQ(loggedIn, NodeController::LoginOk);
    ASSERT_TRUE(engine->services().nodeController().hasRememberedLogin(unit));
    const std::uint16_t port = played.sessionPort;
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));

    const QStringList on = {playedArgument(PlayedOption::Name), QStringLiteral("Lobby"), playedArgument(PlayedOption::DiscoveryPort),
                            QStringLiteral("0"), playedArgument(PlayedOption::SessionPort), QString::number(port)};
    StartedPlayedController other;
    ASSERT_TRUE(other.start(KIVORRA_FAKE_CONTROLLER, QStringList{playedArgument(PlayedOption::Serial), QStringLiteral("K5555")} + on))
        << other.error.toStdString();
    const QString said =
        QStringLiteral("the controller at %1 answers with the serial number K5555, not K1234.").arg(address);
    EXPECT_TRUE(waitUntil([&] { return panelText(*engine).contains(said); }, AnswerTimeoutMs))
        << panelText(*engine).toStdString() << "\n"
        << other.output.toStdString();
    EXPECT_NE(cardText(*engine), QStringLiteral("\u25CF Connected"));
    std::printf("another unit after a restart: %s\n", qPrintable(panelText(*engine)));
    expectProjectAsCommitted(steps);
    EXPECT_FALSE(other.output.contains("logged in as")) << "the controller's log-in went to another unit:\n"
                                                        << other.output.toStdString();

    other.process.terminate();
    ASSERT_TRUE(other.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    StartedPlayedController back;
    ASSERT_TRUE(back.start(KIVORRA_FAKE_CONTROLLER, QStringList{playedArgument(PlayedOption::Serial), serial} + on))
        << back.error.toStdString();
    EXPECT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << back.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return panelText(*engine) == QStringLiteral("\u25CF Connected"); }, AnswerTimeoutMs))
        << panelText(*engine).toStdString();
    EXPECT_EQ(cardText(*engine), QStringLiteral("\u25CF Connected"));
    EXPECT_TRUE(waitUntil([&] { return back.output.contains("logged in as admin"); }, AnswerTimeoutMs))
        << back.output.toStdString();
    expectProjectAsCommitted(steps);
}

// The program's connection to the given port on this computer.
QTcpSocket* sessionSocketTo(QObject& nodeController, quint16 port)
{
    for (QTcpSocket* socket : nodeController.findChildren<QTcpSocket*>())
        if (socket->peerPort() == port)
            return socket;
    return nullptr;
}

// Something that is no controller at the project's address: a server that
// takes the session and answers with a line of its own (a web or mail
// server on the port given), or that takes it and closes it. It is said in
// words, with the address, and nothing of the project changes.
class SomethingElseAtTheAddress : public PlayedControllerFaults, public ::testing::WithParamInterface<bool>
{
protected:
    // The wait for a session to open is the test's: it passes once the
    // server answered, as it would in the seconds it takes.
    SomethingElseAtTheAddress()
    {
        fixture.options.nodeAnswerTimeouts =
            fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(), {Wait::SessionInfo});
    }
};

TEST_P(SomethingElseAtTheAddress, IsSaidInWordsAndNothingChanges)
{
    const bool closes = GetParam();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket* taken = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            if (closes)
                socket->close();
            else
                taken = socket; // it answers once the test listens for its answer
        }
    });
    setController(Controller::ModelKvq, serial);
    if (HasFatalFailure())
        return;
    AppTest::takeUpBuilderWork(*engine);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address)));
    const int steps = undoSteps();
    if (!closes) {
        // The wait ends only once the program has read the server's reply:
        // a slot of the test's on the program's socket runs after the
        // program's own, so the reply was taken in when it is called.
        TestSupport::HandedOverAnswerWaits& waits = fixture.answerWaits;
        ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::SessionInfo) > 0 && taken; }, AnswerTimeoutMs));
        QTcpSocket* toServer = sessionSocketTo(engine->services().nodeController(), server.serverPort());
        ASSERT_NE(toServer, nullptr);
        bool replyRead = false;
        QObject::connect(toServer, &QTcpSocket::readyRead, &server, [&] { replyRead = true; });
        taken->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n");
        ASSERT_TRUE(waitUntil([&] { return replyRead; }, AnswerTimeoutMs));
        fixture.answerWaits.expire(Wait::SessionInfo);
    }
    // A server's own reply is no controller's message: said as something else.
    const QString said = closes ? QStringLiteral("%1 takes the connection but opens no session").arg(address)
                                : QStringLiteral("what answers at %1 is not a Kivorra Control").arg(address);
    EXPECT_TRUE(waitUntil([&] { return panelText(*engine).contains(said); }, AnswerTimeoutMs))
        << "nothing names the address: " << panelText(*engine).toStdString();
    std::printf("%s: %s\n", closes ? "closes" : "answers otherwise", qPrintable(panelText(*engine)));
    EXPECT_FALSE(engine->services().nodeController().isConnected(unit));
    expectProjectAsCommitted(steps);
}

INSTANTIATE_TEST_SUITE_P(AnswersOrCloses, SomethingElseAtTheAddress, ::testing::Bool());

} // namespace PlayedControllerFaultsInProgramTestFile
