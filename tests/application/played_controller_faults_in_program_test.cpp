// The running application (offscreen) against the played controller started
// as a process of its own, when it misbehaves as a real one can: it drops
// the session in the middle of an upload or of live output, or refuses the
// log-in. Each time the program says what happened in words, and the
// project keeps what was committed: nothing is undone, nothing marked.

#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/modal_helper_run.h"
#include "application/played_controller_program.h"
#include "archive/access.h"
#include "model/output/controller.h"
#include "pellin_widgets/elided_label.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_helper.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "widgets/password_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PlayedControllerFaultsInProgramTestFile {

using Model = ControllerPropertyModel;

class PlayedControllerFaults : public AppTest::PlayedControllerProgram
{
protected:
    PlayedControllerFaults() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    int undoSteps() { return engine->undoFramework().baseStack()->index(); }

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
    DroppingUpload() { arguments = {QStringLiteral("--drop-at"), QStringLiteral("upload")}; }
};

class DroppingLiveOutput : public PlayedControllerFaults
{
protected:
    DroppingLiveOutput() { arguments = {QStringLiteral("--drop-at"), QStringLiteral("live-output")}; }
};

class WithPassword : public PlayedControllerFaults
{
protected:
    WithPassword() { arguments = {QStringLiteral("--password"), QStringLiteral("right")}; }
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
    EXPECT_TRUE(waitUntil([&] { return engine->nodeController().isAuthenticated(unit); }, AnswerTimeoutMs));
}

} // namespace PlayedControllerFaultsInProgramTestFile
