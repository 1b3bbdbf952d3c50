// Opening and editing change only what the user asked for, in the running
// application (offscreen) over the application's own project life cycle: a
// hall of pars and a timeline scene holding effects. A double click on the
// scene in the browser opens its editor without playing it; a click on the
// ruler moves the playhead and leaves playing or paused as it was; a
// cancelled edit leaves the project as saved; Ctrl+S and then Ctrl+Q asks
// nothing.

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/frame_effects_in_program.h"
#include "application/held_clock_playback.h"
#include "application/timeline_editor_page.h"
#include "editors/scene_editor.h"
#include "model/programming/timeline.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/time_cursor.h"
#include "support/temp_dir.h"
#include "widgets/browser.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace EditsLeaveTheRestInProgramTestFile {

class EditsLeaveTheRestInProgram : public AppTest::FrameEffectsInProgram
{
protected:
    void SetUp() override
    {
        FrameEffectsInProgram::SetUp();
        if (HasFatalFailure())
            return;
        effects = paintFrameEffects();
        ASSERT_FALSE(effects.empty());
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine->gui().showWorkspace();
        engine->gui().show();
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        AppTest::settleEditor(*engine);
    }
    void TearDown() override
    {
        if (engine) {
            engine->simulationController().stopAndReset();
            engine->sceneEditor()->setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
            engine->sceneEditor()->clearCurrentScene();
            engine->gui().hide();
        }
        FrameEffectsInProgram::TearDown();
    }

    SimulationController& simulation() const { return engine->simulationController(); }
    QAction* transport(int action) const { return simulation().actions().action(action); }
    QUndoStack& projectStack() const { return *engine->services().undoFramework().baseStack(); }
    bool saveEnabled() const { return PellinApp::saveProjectAction->isEnabled(); }

    // Ctrl+S as typed in the main window; the first save asks for the file.
    void pressSave()
    {
        dialogs->paths = {path};
        engine->gui().activateWindow();
        QTest::keyClick(&engine->gui(), Qt::Key_S, Qt::ControlModifier);
        AppTest::settleEditor(*engine);
    }

    // The scene's row in the browser's scene list clicked, then double-clicked.
    void doubleClickScene()
    {
        Browser* browser = engine->gui().browser();
        ASSERT_NE(browser, nullptr);
        QWidget* tile = browser->toolBar()->widgetForAction(browser->tileAction(Browser::Scenes));
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        AppTest::settleEditor(*engine);
        QListView* list = browser->view(Browser::Scenes);
        QModelIndex row;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 0).data(257).toUInt() == project->sceneId)
                row = list->model()->index(r, 0);
        ASSERT_TRUE(row.isValid());
        list->scrollTo(row);
        AppTest::settleEditor(*engine);
        const QPoint at = list->visualRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        AppTest::settleEditor(*engine);
        ASSERT_EQ(engine->sceneEditor()->currentSceneId(), int(project->sceneId));
    }

    // The timeline editor of the open scene, given room as by its splitter.
    TimelineContextWidget* timelineEditor()
    {
        doubleClickScene();
        if (HasFatalFailure())
            return nullptr;
        return AppTest::openTimelineEditor(*engine, project->sceneId);
    }

    TestSupport::TempDir files;
    const QString path = files.file(QStringLiteral("LeftAlone.kivorra"));
    std::vector<AppTest::FrameEffectsProject::Effect> effects;
};

TEST_F(EditsLeaveTheRestInProgram, ADoubleClickedSceneOpensItsEditorWithNothingPlaying)
{
    doubleClickScene();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(engine->services().stateMachine().state(QStringLiteral("EditScene"))->active());
    EXPECT_NE(simulation().state(), SimulationController::State::Playing)
        << "opening a scene to edit it does not play it";
    // Play is offered, and starts it.
    QAction* play = transport(SimulatorActions::Play);
    ASSERT_TRUE(play->isVisible());
    ASSERT_TRUE(play->isEnabled());
    play->trigger();
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
}

// Clicked while playing and while paused: the playhead moves to the time
// clicked, and the transport stays where the user left it.
TEST_F(EditsLeaveTheRestInProgram, AClickOnTheRulerMovesThePlayheadAndLeavesPlayingAsItWas)
{
    using State = SimulationController::State;
    TimelineContextWidget* editor = timelineEditor();
    ASSERT_NE(editor, nullptr);
    TimescaleWidget* ruler = editor->ruler();
    ASSERT_GT(ruler->width(), 100);
    for (const State before : {State::Playing, State::Paused}) {
        SCOPED_TRACE(before == State::Playing ? "playing" : "paused");
        if (simulation().state() != State::Playing)
            transport(SimulatorActions::Play)->trigger();
        if (before == State::Paused)
            transport(SimulatorActions::Pause)->trigger();
        ASSERT_EQ(simulation().state(), before);
        const std::int64_t wanted = before == State::Playing ? 4000 : 7000;
        const QPoint at(int(ruler->rulerX(wanted)), ruler->height() - 2);
        // The pointer comes over the ruler, then clicks there.
        AppTest::sendMouse(ruler, QEvent::MouseMove, at);
        QTest::mouseClick(ruler, Qt::LeftButton, {}, at);
        AppTest::settleEditor(*engine);
        EXPECT_EQ(simulation().state(), before);
        const auto playhead = engine->timeCursor().timeOf(TimeCursor::Playhead);
        ASSERT_TRUE(playhead);
        EXPECT_NEAR(double(playhead->count()), double(wanted), 500.0);
    }
}

// Saved before the scene was opened, and saved while it was open: the save's
// own bookkeeping is no edit of the scene's for Cancel to take back.
TEST_F(EditsLeaveTheRestInProgram, ACancelledSceneEditLeavesTheProjectAsItWasSaved)
{
    for (const bool saveWhileOpen : {false, true}) {
        SCOPED_TRACE(saveWhileOpen ? "saved while open" : "saved before");
        if (!saveWhileOpen)
            pressSave();
        const int index = projectStack().index();
        const int count = projectStack().count();
        doubleClickScene();
        if (HasFatalFailure())
            return;
        if (saveWhileOpen)
            pressSave();
        ASSERT_EQ(ShellTest::app().projectFilePath(), path);
        ASSERT_FALSE(saveEnabled());

        QAction* cancel = engine->sceneEditor()->cancelAction();
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(cancel->isEnabled());
        dialogs->messages.clear();
        cancel->trigger();
        AppTest::settleEditor(*engine);
        // What the cancel queued is rebuilt and reaches the program.
        AppTest::takeUpBuilderWork(*engine);
        AppTest::settleEditor(*engine);
        EXPECT_EQ(engine->sceneEditor()->currentSceneId(), -1);
        EXPECT_TRUE(dialogs->messages.empty()) << "nothing was edited: nothing to ask";
        EXPECT_FALSE(saveEnabled()) << "a cancelled edit leaves the project as saved";
        EXPECT_FALSE(ShellTest::app().project()->isModified());
        EXPECT_EQ(projectStack().index(), index);
        EXPECT_EQ(projectStack().count(), count);
    }
}

// The scene stays open through the save; nothing was edited since, so the
// quit asks neither about the scene nor about the project.
TEST_F(EditsLeaveTheRestInProgram, CtrlSThenCtrlQAsksNothing)
{
    doubleClickScene();
    if (HasFatalFailure())
        return;
    pressSave();
    ASSERT_EQ(ShellTest::app().projectFilePath(), path);
    EXPECT_FALSE(saveEnabled());
    dialogs->messages.clear();
    dialogs->asked.clear();
    // What Ctrl+Q runs: the offscreen platform's key scheme binds no key to
    // Quit, so the action the shortcut names is triggered.
    ASSERT_EQ(PellinApp::quitAction->shortcut(), QKeySequence(QKeySequence::Quit));
    // As in the running program, the quit ends the event loop it runs in:
    // outside one, Qt's exit would end every later test's modal loop at once.
    QTimer::singleShot(0, PellinApp::quitAction, &QAction::trigger);
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    stuck.start(60000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the quit ended the loop, without a question to answer";
    AppTest::settleEditor(*engine);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
    EXPECT_TRUE(dialogs->asked.empty()) << dialogs->asked.front().text.toStdString();
    EXPECT_EQ(ShellTest::app().project(), nullptr) << "the quit closed the project";
}

} // namespace EditsLeaveTheRestInProgramTestFile
