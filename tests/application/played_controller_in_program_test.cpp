// The running application (offscreen) against the played controller of walks
// started as a process of its own: the project's controller, reached at its
// direct address on 127.0.0.1 as a user adds it on the find page, takes the
// project through "Upload project..." (its login page typed into, Upload
// Project and Finish pressed) and then runs it, so that the live-output
// button of the window can switch the program to live output and back.

#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/played_controller_program.h"
#include "playback/playback_engine.h"
#include "property_models/controller_property_model.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PlayedControllerInProgramTestFile {

class PlayedControllerInProgram : public AppTest::PlayedControllerProgram
{
protected:
    PlayedControllerInProgram() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    // The window's button that carries the action, as the user presses it.
    QAbstractButton* buttonOf(QAction* action) const
    {
        for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
            if (button->defaultAction() == action && button->isVisible())
                return button;
        return nullptr;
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
    EXPECT_TRUE(played.saw("logged in as admin")) << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload received: "); }, AnswerTimeoutMs));
    // It runs the project it received, which lets the live output through.
    ASSERT_TRUE(waitUntil(
        [&] { return engine->nodeController().nodeInfo(unit).status.projectUuid == Archive::getDatabaseUniqueId(); },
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
    EXPECT_TRUE(live->toolTip().contains(QStringLiteral("waits for Play"))) << "paused, it waits again";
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
    ShellTest::TestApp& shell = ShellTest::app();
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
    dialogs->paths = {path};
    ASSERT_TRUE(shell.saveProject());
    handlers.clear();
    ASSERT_TRUE(shell.closeProject());
    // A new start: a new engine, its node table empty.
    engine = &fixture.make();
    engine->gui().createLayout();
    AppTest::hookShellToEngine(shell, *engine);
    ASSERT_FALSE(engine->nodeController().isConnected(unit));

    ASSERT_TRUE(shell.openFile(path));
    handlers.attach(engine, Archive::getCurrentDatabase());
    // The probe's first retry comes a minute after its first attempt, past
    // this wait: connected within it, the first attempt reached it.
    static_assert(AnswerTimeoutMs < NodeController::ProbeRetryStepMs);
    ASSERT_TRUE(waitUntil([&] { return engine->nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << played.output.toStdString();
}

} // namespace PlayedControllerInProgramTestFile
