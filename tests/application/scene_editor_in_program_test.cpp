// The scene editor in the running application: the real engine and main
// window offscreen on a project of a hall with two colour fixtures and a
// static, a dynamic and a timeline scene. A double click in the browser opens
// a scene; the live editor changes the fixtures' colour; Commit makes the
// whole edit one "Edit Scene" step that Ctrl+Z takes back. The questions the
// editor asks are answered by the test through its prompt.

#include "appengine/app/application_translator.h"
#include "appengine/app/change_handler_bindings.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/engine_shell_hooks.h"
#include "application/fixture_commands_project.h"
#include "application/modified_requests.h"
#include "application/picture_run.h"
#include "commands/create_scene_command.h"
#include "commands/create_timeline_elements_command.h"
#include "editor/editor.h"
#include "editors/editable_fixture_selector.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "programming/timeline_builder.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/fixture_creation.h"
#include "pellin_widgets/app/archive_command.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/timeline_element_painter.h"
#include "property_models/scene_property_model.h"
#include "support/temp_dir.h"
#include "text_utils/text_utils.h"
#include "widgets/browser.h"
#include "widgets/browser_item_view.h"
#include "widgets/context_widget.h"
#include "widgets/properties_container_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/preset_template_library_popup.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/scene_editor_properties_widget.h"
#include "widgets/scene/scene_transition_property_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace SceneEditorInProgramTestFile {

// The model, the fixtures placed in the hall and those a test makes without a place all go by this
// one key.
const FixtureModelKey WashKey(41, 2, 1);

// A single proportional range covers all of 0 to 255, so that any value the live editor sets falls
// inside it.
Parameter fullRange()
{
    Parameter p;
    p.type = Parameter::Ltp8Bit;
    p.ranges = {ParamRange(0, 255, QStringLiteral("Full"), ParamRange::Proportional)};
    return p;
}

// Sets up a hall with two fixtures, an empty room and one scene of each kind, then lets the tests
// work through the real browser, panels, state machine and undo stacks. The editor's questions go
// to a prompt that records them and returns `answer`; failed archive edits go to `reported`. A
// test sets `answer` before the action that may ask.
class SceneEditorInProgram : public AppTest::FixtureCommandsProject
{
protected:
    // The tests click on widgets and check isVisible() and focus, none of which works on a window
    // that is not shown.
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        const std::uint32_t model = addModel(WashKey, 1, 4, QStringLiteral("Wash"));
        edit([model] {
            auto edited = Archive::editObject<FixtureModel>(model);
            // Every element can mix colours and be dimmed, but has no colour temperature: the
            // context page test relies on that card staying hidden.
            for (FixtureModelElement& element : edited->getElements()) {
                element.flags = 0x0001; // colour mixing
                element.parameters = {{FunctionIntensity, fullRange()},
                                      {FunctionCyan, fullRange()},
                                      {FunctionMagenta, fullRange()},
                                      {FunctionYellow, fullRange()}};
            }
        });
        // Both fixtures stand in the hall. The room is left without any, which the tests of the
        // empty fixture list depend on.
        fixtures = addFixtures(WashKey, hall, {QPoint(120, 100), QPoint(220, 100)});
        staticScene = createScene(Scene::Static);
        dynamicScene = createScene(Scene::Dynamic);
        timelineScene = createScene(Scene::Timeline);
        // The program's own prompt is kept before it is replaced, so that the tests of the real
        // dialogs can put it back.
        enginePrompt = editor().prompt();
        // `answer` is read anew at each question, so a test can change it between two actions. It
        // starts as Cancel, so a question nobody expected leaves the scene open instead of
        // committing or dropping its changes.
        editor().setPrompt([this](SceneEditor::Question question) {
            questions.push_back(question);
            return answer;
        });
        // The handler is shared by the whole process, so the old one is kept for TearDown to
        // restore. Until then a failed edit adds its text to `reported` instead of opening a
        // dialog.
        savedErrorHandler = ArchiveCommand::archiveErrorHandler;
        ArchiveCommand::archiveErrorHandler = [this](const QString& text, const Archive::archive_exception&) {
            reported << text;
        };
        // The browser and the tools can be switched off by preference; the tests click in them, so
        // both are switched on.
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine->services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
        engine->gui().showWorkspace();
        // Key shortcuts and focus need an active window that is really exposed; without it Ctrl+Z
        // would not reach the undo action.
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        settle();
    }
    void TearDown() override
    {
        // There is no engine when the base class's SetUp failed early. Otherwise the prompt, which
        // captures this fixture, is dropped first, and then a scene that a failed test left open
        // is closed.
        if (engine) {
            editor().setPrompt({});
            editor().clearCurrentScene();
        }
        // The application's handler reports to its dialogs; tests after this
        // one in the same process count on it.
        ArchiveCommand::archiveErrorHandler = savedErrorHandler;
        FixtureCommandsProject::TearDown();
    }

    SceneEditor& editor() const { return *engine->sceneEditor(); }
    VeskoStateMachine& machine() const { return engine->services().stateMachine(); }
    QUndoStack& projectStack() const { return *engine->services().undoFramework().baseStack(); }
    // The name must be one the state machine has, as the state that is found is used without a
    // check.
    bool modeActive(const char* name) const { return machine().state(QString::fromLatin1(name))->active(); }

    std::uint32_t createScene(Scene::Type type) { return createScene(type, hall); }
    std::uint32_t createScene(Scene::Type type, std::uint32_t space)
    {
        // The ids are noted before the push; the new scene is the first one afterwards that is not
        // among them. If the push made none, the result is NoId.
        std::set<std::uint32_t> before;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            before.insert(std::uint32_t(it.getObjectId()));
        EXPECT_TRUE(push(std::make_unique<CreateSceneCommand>(type, SpaceLocation{space, QPointF(50, 50)}, 0,
                                                              services())));
        auto after = Archive::ObjectIterator<Scene>::begin();
        while (after.next())
            if (!before.count(std::uint32_t(after.getObjectId())))
                return std::uint32_t(after.getObjectId());
        return NoId;
    }
    void settle()
    {
        // State changes are delivered first and the ordinary events after them, since entering or
        // leaving a state can post work for the widgets. Tests call this after each action and
        // before they look at its outcome.
        flushStateMachineEvents(&machine());
        QApplication::processEvents();
    }
    // Opens a scene by the user's way: Scenes tile, row, double click. The ASSERTs here only leave
    // this function, so callers check currentSceneId() next to be sure that the scene is open.
    void doubleClickScene(std::uint32_t scene)
    {
        Browser* browser = engine->gui().browser();
        ASSERT_NE(browser, nullptr);
        QWidget* button = browser->toolBar()->widgetForAction(browser->tileAction(Browser::Scenes));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        QListView* list = browser->view(Browser::Scenes);
        QModelIndex row;
        // The row is found by the id it holds and not by its text, so a renamed scene is found as
        // well. With no match the index stays invalid and the ASSERT below stops before a click on
        // nothing.
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 0).data(257).toUInt() == scene)
                row = list->model()->index(r, 0);
        ASSERT_TRUE(row.isValid());
        // The row may lie outside the visible part of the list. It has to be scrolled in, and the
        // scrolling settled, before its rectangle gives a point that can be clicked.
        list->scrollTo(row);
        settle();
        const QPoint at = list->visualRect(row).center();
        // A first click selects the row, the double click opens it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    // Cyan at the fraction on every selected element, through the live editor.
    void setCyan(std::int32_t fraction)
    {
        IcmySpec wanted;
        // The first value is held at 0x10000 and the last two at 0, so that only cyan differs from
        // call to call. Against that 0x10000, a fraction of 0x8000 is one half.
        wanted.values[0] = ValueSpec{0, 0x10000};
        wanted.values[1] = ValueSpec{0, fraction};
        wanted.values[2] = ValueSpec{0, 0};
        wanted.values[3] = ValueSpec{0, 0};
        Editor::instance()->setIcmyValues(wanted, true, false);
        settle();
    }
    // Counts what the archive holds and not what the editor has pending, so it stays 0 during an
    // edit of a static scene. A scene whose content is missing also counts as 0; the scene itself
    // must exist.
    std::size_t staticLookSize() const
    {
        const auto scene = Archive::findObject<Scene>(staticScene);
        const auto look = Archive::findObject<StaticScene>(scene->getContentId());
        return look ? look->getLook().elements.size() : 0;
    }
    // The counterpart for the dynamic scene, whose look is kept as the base look of its timeline.
    std::size_t dynamicLookSize() const
    {
        const auto scene = Archive::findObject<Scene>(dynamicScene);
        const auto timeline = Archive::findObject<Timeline>(scene->getContentId());
        return timeline ? timeline->baseLook.elements.size() : 0;
    }

    std::vector<std::uint32_t> fixtures;
    std::uint32_t staticScene = NoId;
    std::uint32_t dynamicScene = NoId;
    std::uint32_t timelineScene = NoId;
    // Grows with each question the editor asks. Its size tells a test whether an action asked at
    // all, its items which of the questions it was.
    std::vector<SceneEditor::Question> questions;
    SceneEditor::Answer answer = SceneEditor::Answer::Cancel;
    QStringList reported;
    decltype(ArchiveCommand::archiveErrorHandler) savedErrorHandler;
    SceneEditor::Prompt enginePrompt;
};

TEST_F(SceneEditorInProgram, ADoubleClickedStaticSceneIsEditedCommittedAndUndoneInOneStep)
{
    // The index is compared and not the count: an undone step stays on the stack for redo, so
    // after Ctrl+Z only the index is back at its old value.
    const int before = projectStack().index();
    doubleClickScene(staticScene);
    ASSERT_EQ(editor().currentSceneId(), int(staticScene)) << machine().currentStateName().toStdString();
    EXPECT_TRUE(modeActive("EditScene"));
    EXPECT_EQ(editor().stateText().titleText(), QStringLiteral("Editing %1").arg(TextUtils::sceneName(staticScene)));
    // The live editor works on the scene's content object, not on the scene, so the two ids must
    // not be mixed up.
    EXPECT_EQ(editor().lookTargetId(), Archive::findObject<Scene>(staticScene)->getContentId());
    // The scene's fixtures are what the live editor changes.
    EXPECT_TRUE(Editor::instance()->selectedElements().any());
    // While a scene is open, undo works on the editor's own stack. The project's stack becomes the
    // active one again only when the edit ends.
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &editor().lookUndoStack());

    setCyan(0x8000);
    EXPECT_EQ(editor().lookUndoStack().count(), 1);
    EXPECT_TRUE(editor().hasChanges());
    EXPECT_EQ(staticLookSize(), 0u) << "a static look is written only at commit";

    // Commit writes the pending look and turns the whole edit into one step of the project's
    // stack, so the index goes up by one however many changes were made.
    editor().commitAction()->trigger();
    settle();
    EXPECT_TRUE(questions.empty()) << "Commit asks nothing";
    EXPECT_EQ(editor().currentSceneId(), -1);
    EXPECT_TRUE(modeActive("Select"));
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &projectStack());
    EXPECT_GT(staticLookSize(), 0u);
    EXPECT_EQ(projectStack().index(), before + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Edit Scene"));

    // The shortcut is sent to the main window, which must be active for it to be taken up. By now
    // the project's stack is active, so it undoes the committed edit.
    engine->gui().activateWindow();
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(staticLookSize(), 0u);
    EXPECT_EQ(projectStack().index(), before);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(", ").toStdString();
}

// Each kind of scene opened by a double click and committed without a
// change: the project stays as it was, unmodified and with no step.
// Renamed in the editor's own name field while it is open, the scene's
// title follows at once, not only at the next opening.
TEST_F(SceneEditorInProgram, TheTitleNamesTheOpenSceneAsItIsRenamed)
{
    doubleClickScene(staticScene);
    ASSERT_EQ(editor().currentSceneId(), int(staticScene)) << machine().currentStateName().toStdString();
    auto* properties = engine->gui().findChild<SceneEditorPropertiesWidget*>();
    ASSERT_NE(properties, nullptr);
    QLineEdit* field = properties->nameField();
    ASSERT_TRUE(field->isVisible());
    // The name is entered as a user would: click, select everything, type over it, confirm with
    // Return. Return confirms the field only; the scene has to stay open after it.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Lobby evening"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    ASSERT_EQ(TextUtils::sceneName(staticScene), QStringLiteral("Lobby evening"));
    EXPECT_EQ(editor().currentSceneId(), int(staticScene));
    EXPECT_EQ(editor().stateText().titleText(), QStringLiteral("Editing Lobby evening"));
}

TEST_F(SceneEditorInProgram, ASceneCommittedUnchangedLeavesTheProjectUnchanged)
{
    for (const std::uint32_t scene : {staticScene, dynamicScene, timelineScene}) {
        SCOPED_TRACE(scene);
        // Builds still running from the round before could mark the project modified after the
        // flag is cleared below, so they are waited for first.
        TimelineBuilder::waitUntilIdle(nullptr);
        settle();
        const int steps = projectStack().count();
        // The flag is cleared before the scene is opened, so that opening it is tested as well as
        // committing it.
        open->project.setModified(false);
        doubleClickScene(scene);
        ASSERT_EQ(editor().currentSceneId(), int(scene));
        TimelineBuilder::waitUntilIdle(nullptr);
        settle();
        // The button is found by its action, as more than one button may carry it; only a visible
        // one is what a user could click.
        QToolButton* commit = nullptr;
        for (QToolButton* button : engine->gui().findChildren<QToolButton*>())
            if (button->defaultAction() == editor().commitAction() && button->isVisible())
                commit = button;
        ASSERT_NE(commit, nullptr);
        QTest::mouseClick(commit, Qt::LeftButton);
        settle();
        // A build started by the commit could still touch the project, so the checks wait until
        // there is none left.
        TimelineBuilder::waitUntilIdle(nullptr);
        settle();
        EXPECT_EQ(editor().currentSceneId(), -1);
        EXPECT_EQ(projectStack().count(), steps) << projectStack().undoText().toStdString();
        EXPECT_FALSE(open->project.isModified());
    }
}

// A scene of a space without fixtures says so where its fixtures would be
// listed, counts the project's fixtures not yet on the plan and says how to
// place them; with none of those it says only why the list is empty.
TEST_F(SceneEditorInProgram, AnEmptyFixtureListSaysWhyAndHowToPlaceTheFixturesNotOnThePlan)
{
    // The sentences expected below are those of the en_GB translation, the plural "2 fixtures"
    // among them, so it is installed for the length of this test.
    QTranslator english;
    ASSERT_TRUE(loadApplicationTranslator(english, QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&english);
    // Takes the translator out again on every way out of the test, a failed ASSERT included. It is
    // declared after `english` and so destroyed before it, which means the application never holds
    // a translator that is gone.
    const struct Removed
    {
        QTranslator& translator;
        ~Removed() { QCoreApplication::removeTranslator(&translator); }
    } removed{english};
    const std::uint32_t roomScene = createScene(Scene::Static, room);
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    // The placeholder text belongs to the browser's own view class, while view() hands out a plain
    // QListView, hence the cast.
    auto* list = dynamic_cast<BrowserItemView<QListView>*>(browser->view(Browser::Fixtures));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->placeholderText, QStringLiteral("There are no fixtures"));
    // From here on `room` is the name of the space and hides the member of the same name, which
    // holds its id; that is why the member is reached through `this`.
    const QString room = TextUtils::spaceName(this->room);
    doubleClickScene(roomScene);
    ASSERT_EQ(editor().currentSceneId(), int(roomScene));
    // The list is limited to the space of the open scene. The project has two fixtures, but both
    // stand in the hall.
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->placeholderText,
              QStringLiteral("There are no fixtures in %1: a scene lights the fixtures placed in its space.").arg(room));
    editor().clearCurrentScene();
    settle();
    EXPECT_EQ(list->placeholderText, QStringLiteral("There are no fixtures"));

    // Two fixtures made and patched but not placed, as the patch page makes them.
    edit([&] {
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = WashKey;
        settings.modelId = UsageTracker::getFixtureModelId(WashKey.getWord());
        TarnelOperations::createFixture(settings);
        TarnelOperations::createFixture(settings);
    });
    // The scene is opened anew, now with two fixtures on no plan. The two in the hall are placed
    // already and must not be counted, so the sentence has to say 2 and not 4.
    doubleClickScene(roomScene);
    ASSERT_EQ(editor().currentSceneId(), int(roomScene));
    EXPECT_EQ(list->placeholderText,
              QStringLiteral("There are no fixtures in %1: a scene lights the fixtures placed in its space, and 2 "
                             "fixtures of the project are not on the plan yet. Close the scene editor and drag them "
                             "from the Fixtures list onto %1 to place them.")
                  .arg(room));
}

// "Place them" under those words: a click or, focused, Space, Return or
// Enter closes the scene editor and brings the Fixtures list forward with
// the first fixture on no plan current and the list focused, ready to drag.
TEST_F(SceneEditorInProgram, PlaceThemClosesTheSceneEditorAndBringsTheFixturesToPlaceForward)
{
    const std::uint32_t roomScene = createScene(Scene::Static, room);
    Browser* browser = engine->gui().browser();
    QPushButton* place = browser->placeFixturesButton();
    ASSERT_NE(place, nullptr);
    QListView* list = browser->view(Browser::Fixtures);
    doubleClickScene(roomScene);
    ASSERT_EQ(editor().currentSceneId(), int(roomScene));
    // All fixtures are on the plan at this point, so an empty list alone must not bring up the
    // button.
    EXPECT_FALSE(place->isVisible()) << "nothing to place: no button";
    editor().clearCurrentScene();
    settle();

    // The ids are kept, so that the current row can later be checked to be one of these two and
    // not a fixture that is placed already.
    std::vector<std::uint32_t> unplaced;
    edit([&] {
        TarnelOperations::FixtureSettings settings;
        settings.modelKey = WashKey;
        settings.modelId = UsageTracker::getFixtureModelId(WashKey.getWord());
        unplaced.push_back(TarnelOperations::createFixture(settings));
        unplaced.push_back(TarnelOperations::createFixture(settings));
    });
    // Pairs a way of pressing the button with a name for the failure messages. Return and the
    // keypad's Enter are two different keys in Qt, so each has its own entry.
    struct Press
    {
        const char* name;
        std::function<void(QPushButton&)> press;
    };
    const Press presses[] = {
        {"click", [](QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }},
        {"Space", [](QPushButton& button) { QTest::keyClick(&button, Qt::Key_Space); }},
        {"Return", [](QPushButton& button) { QTest::keyClick(&button, Qt::Key_Return); }},
        {"Enter", [](QPushButton& button) { QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier); }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        // Each press closes the scene editor, so the scene is opened again for every round.
        // Nothing gets placed in between, so the button has to be there each time.
        doubleClickScene(roomScene);
        ASSERT_EQ(editor().currentSceneId(), int(roomScene));
        ASSERT_TRUE(place->isVisible());
        EXPECT_EQ(place->text(), QStringLiteral("Place them"));
        // Keys work on the button only when it has the focus; the click is tried without giving it
        // any.
        if (std::string(press.name) != "click") {
            place->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(place->hasFocus());
        }
        press.press(*place);
        settle();
        EXPECT_EQ(editor().currentSceneId(), -1);
        EXPECT_TRUE(modeActive("Select"));
        EXPECT_EQ(browser->currentTile(), Browser::Fixtures);
        EXPECT_TRUE(list->hasFocus());
        // Either of the two is accepted, as the test does not fix the order in which the list
        // shows them.
        const QModelIndex current = list->currentIndex();
        ASSERT_TRUE(current.isValid());
        EXPECT_NE(std::find(unplaced.begin(), unplaced.end(), current.data(ArchiveObjectModel::ObjectIdRole).toUInt()),
                  unplaced.end());
        EXPECT_FALSE(place->isVisible());
    }
}

TEST_F(SceneEditorInProgram, ADynamicLookIsWrittenAtOnceAndADiscardPutsItBack)
{
    const int before = projectStack().count();
    ASSERT_TRUE(editor().activate(dynamicScene));
    settle();
    ASSERT_TRUE(modeActive("EditScene"));
    setCyan(0x4000);
    // A dynamic look reaches the timeline with each change, unlike a static one, which waits for
    // the commit. A discard therefore has to put the old look back and not just forget the new
    // one.
    EXPECT_GT(dynamicLookSize(), 0u) << "written through at the change";

    // Cancel asks; Cancel keeps the scene open, Discard puts it back.
    answer = SceneEditor::Answer::Cancel;
    editor().cancelAction()->trigger();
    settle();
    // The Cancel action asks only whether to discard. Leaving the mode with Escape asks to commit
    // or discard, a different question.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], SceneEditor::Question::DiscardChanges);
    EXPECT_EQ(editor().currentSceneId(), int(dynamicScene));
    EXPECT_TRUE(modeActive("EditScene"));

    answer = SceneEditor::Answer::Discard;
    editor().cancelAction()->trigger();
    settle();
    EXPECT_EQ(editor().currentSceneId(), -1);
    EXPECT_TRUE(modeActive("Select"));
    EXPECT_EQ(dynamicLookSize(), 0u);
    EXPECT_EQ(projectStack().count(), before) << "a discard leaves no step";
    // Closing the editor does not lose the user's place: the scene that was edited is still the
    // selected one.
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Scenes, dynamicScene));
}

TEST_F(SceneEditorInProgram, UndoingACommittedDynamicEditPutsTheLookBackAndRebuildsTheTimeline)
{
    ASSERT_TRUE(editor().activate(dynamicScene));
    settle();
    // Two changes make two steps on the editor's own stack; the commit has to fold them into a
    // single step of the project.
    setCyan(0x5000);
    setCyan(0x7000);
    ASSERT_GT(dynamicLookSize(), 0u);
    const int before = projectStack().count();
    ASSERT_TRUE(editor().commitEdit());
    settle();
    EXPECT_EQ(projectStack().count(), before + 1) << "two look steps, one project step";
    // Builds queued by the commit must be finished before the observer is set, or they would be
    // taken for builds caused by the undo.
    TimelineBuilder::waitUntilIdle(nullptr);

    const std::uint32_t timeline = Archive::findObject<Scene>(dynamicScene)->getContentId();
    std::vector<TimelineBuilder::Operations> queued;
    // Notes every batch of builder work queued while Ctrl+Z is handled. The observer refers to the
    // local `queued`, so it is taken off again right after.
    TimelineBuilder::setQueueObserver([&queued](const TimelineBuilder::Operations& ops) { queued.push_back(ops); });
    engine->gui().activateWindow();
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    TimelineBuilder::setQueueObserver({});
    EXPECT_EQ(dynamicLookSize(), 0u);
    // The undone step stays on the stack for redo, so the count is unchanged and only the index
    // goes back.
    EXPECT_EQ(projectStack().count(), before + 1);
    EXPECT_EQ(projectStack().index(), before);
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(),
                            [timeline](const TimelineBuilder::Operations& ops) { return ops.count(timeline) != 0; }))
        << "the timeline's frame arrays are rebuilt";
    TimelineBuilder::waitUntilIdle(nullptr);
}

TEST_F(SceneEditorInProgram, EscapeAsksAndACancelledQuestionKeepsTheSceneOpen)
{
    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    setCyan(0x2000);

    answer = SceneEditor::Answer::Cancel;
    // Leaves the mode through the state machine, where a cancelled question must also stop the
    // change of state: the scene and the EditScene mode both have to survive.
    machine().exitCurrentMode();
    settle();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], SceneEditor::Question::CommitOrDiscard);
    EXPECT_EQ(editor().currentSceneId(), int(staticScene));
    EXPECT_TRUE(modeActive("EditScene"));

    // Taken after the cancelled attempt, so the one step counted below comes from the answer
    // Commit alone.
    const int before = projectStack().count();
    answer = SceneEditor::Answer::Commit;
    machine().exitCurrentMode();
    settle();
    EXPECT_EQ(editor().currentSceneId(), -1);
    EXPECT_TRUE(modeActive("Select"));
    EXPECT_EQ(projectStack().count(), before + 1);
    EXPECT_GT(staticLookSize(), 0u);
}

// The program asks through the application's dialogs, never a box of its own
// The scene editor's X (the Cancel button of its properties) clicked as a
// user clicks it after an edit made on the editor's own fields: a drag on the
// intensity card, a name typed and not yet confirmed. The click asks the
// scene's discard question; Cancel keeps the scene open with its edit,
// Discard closes it and leaves the project as it was.
TEST_F(SceneEditorInProgram, TheEditorsXAsksBeforeItDiscardsAnEditMadeOnItsFields)
{
    // One way of editing through the editor's own fields, with a name for the messages. The edit
    // runs once per round, and the first one again with the real dialogs.
    struct Case
    {
        const char* name;
        std::function<void()> edit;
    };
    const QString oldName = TextUtils::sceneName(staticScene);
    const std::vector<Case> cases{
        {"a drag on the intensity card",
         [this] {
             auto* card = engine->gui().findChild<IntensityEditorCardWidget*>(QStringLiteral("intensityCard"));
             ASSERT_NE(card, nullptr);
             ASSERT_TRUE(card->isVisible());
             auto* slider = card->findChild<QWidget*>(QStringLiteral("intensitySlider"));
             ASSERT_NE(slider, nullptr);
             const int x = slider->width() / 2;
             // The drag starts near the bottom and ends at a third of the height, far enough apart
             // for the intensity to change.
             QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, slider->height() * 9 / 10));
             // The move is built by hand so that it carries the left button as held down; without
             // a button a move is not a drag.
             QMouseEvent move(QEvent::MouseMove, QPointF(x, slider->height() / 3),
                              slider->mapToGlobal(QPointF(x, slider->height() / 3)), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
             QApplication::sendEvent(slider, &move);
             QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 3));
             settle();
         }},
        {"a name typed and not confirmed",
         [this] {
             auto* field = engine->gui().findChild<QLineEdit*>(QStringLiteral("sceneNameField"));
             ASSERT_NE(field, nullptr);
             ASSERT_TRUE(field->isVisible());
             QTest::mouseClick(field, Qt::LeftButton);
             // The cursor goes to the end, so the typed words are added to the name. No Return
             // follows: the name is still unconfirmed when the X is clicked, and the editor has to
             // count it as a change all the same.
             QTest::keyClick(field, Qt::Key_End);
             QTest::keyClicks(field, QStringLiteral(" at dusk"));
             settle();
         }},
    };
    for (const Case& c : cases) {
        questions.clear();
        doubleClickScene(staticScene);
        ASSERT_EQ(editor().currentSceneId(), int(staticScene)) << c.name;
        c.edit();
        // An ASSERT inside the edit only leaves the lambda, so its failure has to be looked for
        // here.
        if (HasFatalFailure())
            return;
        // The properties panel's tool bar shows the editor's Cancel as its X.
        QAbstractButton* x = nullptr;
        // Looked up in each round through the Cancel action, and only a visible button will do.
        for (auto* button : engine->gui().findChildren<QToolButton*>())
            if (button->defaultAction() == editor().cancelAction() && button->isVisible())
                x = button;
        ASSERT_NE(x, nullptr) << c.name;

        // The first click is answered with Cancel, the second with Discard, so each case ends with
        // two questions and a closed scene, ready for the next round.
        answer = SceneEditor::Answer::Cancel;
        QTest::mouseClick(x, Qt::LeftButton);
        settle();
        EXPECT_EQ(questions, std::vector<SceneEditor::Question>{SceneEditor::Question::DiscardChanges}) << c.name;
        EXPECT_EQ(editor().currentSceneId(), int(staticScene)) << c.name << ": Cancel keeps the scene open";
        EXPECT_TRUE(editor().hasChanges()) << c.name << ": and its edit";

        const int before = projectStack().count();
        answer = SceneEditor::Answer::Discard;
        QTest::mouseClick(x, Qt::LeftButton);
        settle();
        EXPECT_EQ(questions.size(), 2u) << c.name;
        EXPECT_EQ(editor().currentSceneId(), -1) << c.name;
        EXPECT_EQ(projectStack().count(), before) << c.name;
        EXPECT_EQ(staticLookSize(), 0u) << c.name;
        // The typed name must not slip into the project when the field loses its text or focus as
        // the editor closes.
        EXPECT_EQ(TextUtils::sceneName(staticScene), oldName) << c.name;
    }

    // In the program the question is the application's own box.
    ASSERT_TRUE(enginePrompt);
    editor().setPrompt(enginePrompt);
    // From here on the questions go to the application's dialogs. The script holds no choice yet,
    // which stands for a box that is closed without one.
    ShellTest::ScriptedDialogs& dialogs = ShellTest::app().script();
    doubleClickScene(staticScene);
    cases[0].edit();
    QAbstractButton* x = nullptr;
    for (auto* button : engine->gui().findChildren<QToolButton*>())
        if (button->defaultAction() == editor().cancelAction() && button->isVisible())
            x = button;
    ASSERT_NE(x, nullptr);
    QTest::mouseClick(x, Qt::LeftButton);
    settle();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Do you want to discard the changes to %1?").arg(TextUtils::sceneName(staticScene)));
    EXPECT_EQ(editor().currentSceneId(), int(staticScene)) << "a box closed without a choice keeps the scene";
    // Choice 0 discards in this box. In the box that offers commit or discard it is choice 1 that
    // does, as the next test shows.
    dialogs.choices = {0};
    QTest::mouseClick(x, Qt::LeftButton);
    settle();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(editor().currentSceneId(), -1);
    EXPECT_EQ(staticLookSize(), 0u);
}

// that would wait in a nested event loop: a box closed without a choice keeps
// the scene open, Discard closes it without writing the look.
TEST_F(SceneEditorInProgram, TheProgramAsksThroughTheApplicationsDialogs)
{
    // Without a prompt of the engine's own, this test would have nothing to put back and would
    // check the recording prompt instead.
    ASSERT_TRUE(enginePrompt);
    editor().setPrompt(enginePrompt);
    ShellTest::ScriptedDialogs& dialogs = ShellTest::app().script();
    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    setCyan(0x2000);

    // No choice is scripted for this first box, so it closes without one and the scene stays open
    // with its change.
    machine().exitCurrentMode();
    settle();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Unsaved changes"));
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral("Do you want to commit or discard the changes to %1?").arg(TextUtils::sceneName(staticScene)));
    EXPECT_EQ(editor().currentSceneId(), int(staticScene));
    EXPECT_TRUE(modeActive("EditScene"));

    const int before = projectStack().count();
    // With choice 1 the edit is discarded: the scene closes, no step is added and the static look
    // stays empty.
    dialogs.choices = {1};
    machine().exitCurrentMode();
    settle();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(editor().currentSceneId(), -1);
    EXPECT_TRUE(modeActive("Select"));
    EXPECT_EQ(projectStack().count(), before);
    EXPECT_EQ(staticLookSize(), 0u);
}

TEST_F(SceneEditorInProgram, SwitchingScenesAsksOnlyWithChangesAndTheOpenSceneIsLeftAlone)
{
    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    // The open scene again: nothing happens.
    EXPECT_TRUE(editor().activate(staticScene));
    EXPECT_TRUE(questions.empty());

    // No changes: the next scene opens without a question, and no step.
    const int before = projectStack().count();
    ASSERT_TRUE(editor().activate(timelineScene));
    settle();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(projectStack().count(), before);
    // A timeline scene is open for editing, yet the live editor has no look to work on, so neither
    // a target nor a provider may be left from the static scene before it.
    EXPECT_EQ(editor().lookTargetId(), SceneEditor::NoId) << "a timeline scene loads no look";
    EXPECT_FALSE(Editor::instance()->hasLookProvider());
    EXPECT_TRUE(modeActive("EditScene"));

    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    setCyan(0x6000);
    answer = SceneEditor::Answer::Cancel;
    // A cancelled question makes activate() return false and leaves the first scene open. With
    // Commit the same call first commits the old scene and then opens the new one.
    EXPECT_FALSE(editor().activate(dynamicScene));
    EXPECT_EQ(editor().currentSceneId(), int(staticScene));
    answer = SceneEditor::Answer::Commit;
    ASSERT_TRUE(editor().activate(dynamicScene));
    EXPECT_EQ(questions.size(), 2u);
    // One step in all: the switch without changes added none, the cancelled one added none, and
    // the committed one added its own.
    EXPECT_EQ(projectStack().count(), before + 1);
    EXPECT_GT(staticLookSize(), 0u);
    EXPECT_EQ(editor().currentSceneId(), int(dynamicScene));

    // Committing edits that changed nothing leaves no step either.
    ASSERT_TRUE(editor().commitEdit());
    settle();
    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    ASSERT_TRUE(editor().commitEdit());
    settle();
    // Two more commits followed, on a dynamic and a static scene that were opened and not changed,
    // and the count is still the same.
    EXPECT_EQ(projectStack().count(), before + 1);
    EXPECT_EQ(questions.size(), 2u) << "a commit asks nothing";
}

TEST_F(SceneEditorInProgram, ALookThatCannotBeWrittenIsReportedAndTheSceneStaysOpen)
{
    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    setCyan(0x3000);
    {
        // Another edit is under way on this thread: the look's transaction
        // cannot start.
        Archive::EditContext holding(0);
        // Both ways of ending the edit fail while the other edit is held, and each failure is
        // reported once, which makes the two reports counted below.
        EXPECT_FALSE(editor().commitEdit());
        answer = SceneEditor::Answer::Discard;
        EXPECT_FALSE(editor().cancelEdit());
    }
    EXPECT_EQ(reported.size(), 2);
    // After a failure the editor is as it was before: same scene, same mode and its own undo stack
    // still active. The user's change is not lost, and the commit after this block can write it.
    EXPECT_EQ(editor().currentSceneId(), int(staticScene));
    EXPECT_TRUE(editor().isEditing());
    EXPECT_TRUE(modeActive("EditScene"));
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &editor().lookUndoStack());

    // Once the way is clear the same edit commits.
    EXPECT_TRUE(editor().commitEdit());
    EXPECT_GT(staticLookSize(), 0u);
}

using AppTest::ModifiedRequests;

TEST_F(SceneEditorInProgram, APaletteColourAlreadyHeldIsNotAddedAgain)
{
    // Counts the requests to mark the project as modified. A colour that is held already must
    // cause none, so that the project does not ask to be saved for nothing.
    ModifiedRequests requests;
    editor().setCustomColours({0xFF102030u});
    EXPECT_FALSE(editor().addPaletteColour(0xFF102030u));
    settle();
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(editor().customColours().size(), 1u);
    EXPECT_TRUE(editor().addPaletteColour(0xFF405060u));
    settle();
    EXPECT_EQ(requests.count, 1);
    EXPECT_EQ(editor().customColours().size(), 2u);
    // Removing works once; the second call finds the colour gone and answers false.
    EXPECT_TRUE(editor().removePaletteColour(0xFF405060u));
    EXPECT_FALSE(editor().removePaletteColour(0xFF405060u));
}

// The ids a set holds.
std::set<std::size_t> members(const Pellin::Bitvector& set)
{
    // Only the ids that are set are taken over, so two sets of different capacity compare as equal
    // when they hold the same ids.
    std::set<std::size_t> ids;
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        ids.insert(id);
    return ids;
}

// A model of one element with the parameters; its id.
std::uint32_t giveParameters(std::uint32_t model, std::map<std::uint32_t, Parameter> parameters)
{
    // Has to run inside an edit, as it changes the stored model. The model needs at least one
    // element, since at(0) throws on an empty list.
    auto edited = Archive::editObject<FixtureModel>(model);
    edited->getElements().at(0).parameters = std::move(parameters);
    return model;
}

TEST_F(SceneEditorInProgram, TheFixtureSelectorChoosesAmongTheScenesFixturesAndElements)
{
    // Two further models beside the wash: one with intensity alone, one with intensity and colour
    // temperature. Together with the wash's colour they give each of the selector's actions
    // different elements to pick.
    const std::uint32_t dimmerModel = addModel(FixtureModelKey(41, 3, 1), 1, 1, QStringLiteral("Dimmer"));
    const std::uint32_t tunableModel = addModel(FixtureModelKey(41, 4, 1), 1, 2, QStringLiteral("Tunable"));
    edit([&] {
        giveParameters(dimmerModel, {{FunctionIntensity, fullRange()}});
        giveParameters(tunableModel, {{FunctionIntensity, fullRange()}, {FunctionColourTemperature, fullRange()}});
    });
    const std::uint32_t dimmer = addFixture(FixtureModelKey(41, 3, 1), hall, QPoint(300, 100));
    const std::uint32_t tunable = addFixture(FixtureModelKey(41, 4, 1), hall, QPoint(340, 100));
    // The only fixture of the room. It must never show up while the hall's scene is open, and is
    // all there is once the room's scene is.
    const std::uint32_t lone = addFixture(FixtureModelKey(41, 3, 1), room, QPoint(50, 50));
    // Orders 1, 2 and 4 and one fixture without an order, so that odd and even each have two
    // fixtures to find.
    edit([&] {
        Archive::editObject<Fixture>(fixtures[0])->setFixtureOrder(1);
        Archive::editObject<Fixture>(fixtures[1])->setFixtureOrder(2);
        Archive::editObject<Fixture>(tunable)->setFixtureOrder(4);
        Archive::editObject<Fixture>(dimmer)->setFixtureOrder(0xFFFFFFFFu);
    });
    const auto elementOf = [](std::uint32_t fixture) {
        return Archive::findObject<Fixture>(fixture)->getElementIds().at(0);
    };
    const auto bits = [](std::initializer_list<std::uint32_t> ids) { return std::set<std::size_t>(ids.begin(), ids.end()); };
    EXPECT_EQ(EditableFixtureSelector::elementCapabilities(elementOf(tunable)),
              EditableFixtureSelector::Intensity | EditableFixtureSelector::ColourTemperature);

    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    EditableFixtureSelector* selector = editor().fixtureSelector();
    ASSERT_NE(selector, nullptr);
    VeskoSelectionManager& selection = engine->services().selectionManager();
    const auto selectedElements = [&] {
        return members(selection.selection(VeskoSelectionManager::FixtureElements));
    };
    const auto selectedFixtures = [&] { return members(selection.selection(VeskoSelectionManager::Fixtures)); };
    const std::uint32_t wash0 = elementOf(fixtures[0]);
    const std::uint32_t wash1 = elementOf(fixtures[1]);

    struct Case
    {
        const char* name;
        QAction* action;
        std::set<std::size_t> elements;
    };
    // The order of the cases matters for the last one. Inverting starts from what "colour" left
    // selected, the two washes, and so gives the dimmer and the tunable.
    const std::vector<Case> cases = {
        {"intensity only", selector->selectIntensityAction, bits({elementOf(dimmer)})},
        {"colour temperature, not intensity", selector->selectCctAction, bits({elementOf(tunable)})},
        {"colour", selector->selectColourAction, bits({wash0, wash1})},
        {"invert", selector->invertSelectionAction, bits({elementOf(dimmer), elementOf(tunable)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.action->trigger();
        settle();
        EXPECT_EQ(selectedElements(), c.elements);
    }

    // Odd and even effect order; no order counts as odd.
    selector->selectOddAction->trigger();
    EXPECT_EQ(selectedFixtures(), bits({fixtures[0], dimmer}));
    selector->selectEvenAction->trigger();
    // The orders 2 and 4 are even. The odd action before took order 1 and the dimmer, which has
    // none.
    EXPECT_EQ(selectedFixtures(), bits({fixtures[1], tunable}));

    // Invert with nothing selected takes every element; again, none.
    selector->selectNoneAction->trigger();
    EXPECT_TRUE(selectedElements().empty());
    selector->invertSelectionAction->trigger();
    EXPECT_EQ(selectedElements(), bits({wash0, wash1, elementOf(dimmer), elementOf(tunable)}));
    selector->invertSelectionAction->trigger();
    EXPECT_TRUE(selectedElements().empty());

    // A random half from a seeded generator: two of the four.
    std::mt19937 seeded(7);
    selector->setRandomSource([&seeded] { return std::uint32_t(seeded()); });
    // Only the size of the selection is checked, not which two elements were drawn; the fixed seed
    // makes the draw the same in each run.
    selector->selectRandomAction->trigger();
    EXPECT_EQ(selectedElements().size(), 2u);
    selector->selectAllAction->trigger();
    EXPECT_EQ(selectedFixtures(), bits({fixtures[0], fixtures[1], dimmer, tunable}));

    // A space of one element: random leaves the selection as it was.
    // Making the scene is a step of the open one: switching commits it.
    answer = SceneEditor::Answer::Commit;
    const std::uint32_t roomScene = [&] {
        // createScene() with one argument places the scene in `hall`, so that member points at the
        // room for the moment and is put back before anything else reads it.
        const std::uint32_t saved = hall;
        hall = room;
        const std::uint32_t made = createScene(Scene::Static);
        hall = saved;
        return made;
    }();
    ASSERT_TRUE(editor().activate(roomScene));
    settle();
    // The selector now works on the room's scene, so the four elements of the hall are out of its
    // reach.
    EXPECT_EQ(members(editor().elementSet()), bits({elementOf(lone)}));
    selector->selectNoneAction->trigger();
    selector->selectRandomAction->trigger();
    EXPECT_TRUE(selectedElements().empty());
}

TEST(FixtureSelectorSampling, FiveElementsKeepThreeAndFewerThanTwoAreKeptWhole)
{
    Pellin::Bitvector five(2000);
    for (std::uint32_t id : {3u, 8u, 13u, 21u, 34u})
        five.set(id);
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        std::mt19937 generator(seed);
        // Half is rounded up: of five elements three are kept. Several seeds are tried, because
        // the number must not depend on the draw, and what is kept must come from the given set.
        const auto kept = EditableFixtureSelector::sampleHalf(five, [&] { return std::uint32_t(generator()); });
        EXPECT_EQ(kept.count(), 3u) << seed;
        EXPECT_TRUE((kept & ~five).none());
    }
    Pellin::Bitvector one(2000);
    one.set(5);
    // With a single element there is nothing to halve, so the set comes back unchanged whatever
    // the generator gives.
    EXPECT_EQ(EditableFixtureSelector::sampleHalf(one, [] { return 0u; }), one);
}

// Closing the project while a scene has changes asks before the question to
// save, so that a commit is in the project when it is saved; Cancel keeps
// both the scene and the project open.
TEST(SceneEditorProjectClose, AnOpenSceneIsCommittedOrKeptBeforeTheSaveQuestion)
{
    // Built without the fixture class above, as this test has to go through the shell's own way of
    // making and closing a project.
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.gui().createLayout();
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs* dialogs = &shell.script();
    // Ties the shell's project handling to this engine. The shell belongs to the whole process
    // while the engine lives only in this test, so the bindings are cleared again at the end.
    AppTest::hookShellToEngine(shell, engine);
    VeskoAppEngine* e = &engine;
    shell.product.archiveEdited = [e] { e->onArchiveEdit(); };
    shell.bindings = makeChangeHandlerBindings([e] { return e; });
    ASSERT_TRUE(shell.newProject());
    SceneEditor& editor = *engine.sceneEditor();
    // Holds, for each scene question, how many save questions had been asked by then. An entry of
    // 0 shows that the scene's question came first.
    std::vector<std::size_t> saveQuestionsBefore;
    SceneEditor::Answer answer = SceneEditor::Answer::Cancel;
    editor.setPrompt([&](SceneEditor::Question question) {
        EXPECT_EQ(question, SceneEditor::Question::CommitOrDiscard);
        saveQuestionsBefore.push_back(dialogs->asked.size());
        return answer;
    });
    auto create = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{0xFFFFFFFFu, QPointF(50, 50)}, 0,
                                                       engine.services().commandServices());
    // The framework takes the command over; this pointer is for reading the new scene's id
    // afterwards.
    CreateSceneCommand* made = create.get();
    ASSERT_TRUE(engine.services().undoFramework().push(create));
    TimelineBuilder::waitUntilIdle(nullptr);
    const std::uint32_t scene = made->sceneId();
    ASSERT_TRUE(editor.activate(scene));
    // A new name is enough of a change here: the project has no fixtures whose look could be
    // edited.
    ASSERT_TRUE(engine.scenePropertyModel().setValue(ScenePropertyModel::Name, QStringLiteral("Dusk")));
    ASSERT_TRUE(editor.hasChanges());

    // The answer is Cancel, which has to stop the closing before the save question is reached.
    EXPECT_FALSE(shell.closeProject());
    EXPECT_EQ(saveQuestionsBefore, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(dialogs->asked.empty()) << "kept open: no save question";
    EXPECT_TRUE(engine.isProjectActive());
    EXPECT_EQ(editor.currentSceneId(), int(scene));
    EXPECT_TRUE(engine.services().stateMachine().state(QStringLiteral("EditScene"))->active());

    // Commit, then the save question; cancelling it shows the committed edit.
    answer = SceneEditor::Answer::Commit;
    dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(shell.closeProject());
    // The second entry is 0 again, so this time too the scene was committed before the save
    // question came up.
    EXPECT_EQ(saveQuestionsBefore, (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(editor.currentSceneId(), -1);
    EXPECT_FALSE(engine.services().stateMachine().state(QStringLiteral("SceneEditor"))->active());
    // Cancelling the save question does not take back the commit: the name is in the project and
    // can be undone as one step.
    EXPECT_EQ(TextUtils::sceneName(scene), QStringLiteral("Dusk"));
    EXPECT_EQ(engine.services().undoFramework().undoAction()->text(), QStringLiteral("Undo Edit Scene"));

    // Nothing open: the project closes on the save question alone.
    dialogs->answers = {QMessageBox::Discard};
    EXPECT_TRUE(shell.closeProject());
    // Still two: with no scene open, closing the project asks nothing about scenes.
    EXPECT_EQ(saveQuestionsBefore.size(), 2u);
    editor.setPrompt({});
    shell.bindings.clear();
    shell.script();
}

// The main window's close button while a scene has changes: its real close
// event asks the scene's question once, before the question to save; Cancel
// keeps the window, the project and the scene open with their changes;
// Discard drops the scene's changes before the save question.
TEST(SceneEditorProjectClose, TheMainWindowsCloseAsksAboutTheOpenSceneFirst)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.gui().createLayout();
    // The window is shown so that close() sends a real close event and isVisible() can tell
    // whether it was refused.
    engine.gui().show();
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs* dialogs = &shell.script();
    AppTest::hookShellToEngine(shell, engine);
    VeskoAppEngine* e = &engine;
    shell.product.archiveEdited = [e] { e->onArchiveEdit(); };
    shell.bindings = makeChangeHandlerBindings([e] { return e; });
    ASSERT_TRUE(shell.newProject());
    SceneEditor& editor = *engine.sceneEditor();
    std::vector<SceneEditor::Question> asked;
    SceneEditor::Answer answer = SceneEditor::Answer::Cancel;
    // The order is checked at the moment of asking: no save question may have been put before any
    // of the scene's questions.
    editor.setPrompt([&](SceneEditor::Question question) {
        asked.push_back(question);
        EXPECT_TRUE(dialogs->asked.empty()) << "the scene's question comes before the save question";
        return answer;
    });
    auto create = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{0xFFFFFFFFu, QPointF(50, 50)}, 0,
                                                       engine.services().commandServices());
    CreateSceneCommand* made = create.get();
    ASSERT_TRUE(engine.services().undoFramework().push(create));
    TimelineBuilder::waitUntilIdle(nullptr);
    const std::uint32_t scene = made->sceneId();
    // Taken before the edit, to compare with once the changes have been discarded.
    const QString name = TextUtils::sceneName(scene);
    ASSERT_TRUE(editor.activate(scene));
    ASSERT_TRUE(engine.scenePropertyModel().setValue(ScenePropertyModel::Name, QStringLiteral("Dusk")));
    ASSERT_TRUE(editor.hasChanges());

    // close() returns false when the window ignores its close event, here because the scene's
    // question was cancelled.
    EXPECT_FALSE(engine.gui().close());
    EXPECT_EQ(asked, std::vector<SceneEditor::Question>{SceneEditor::Question::CommitOrDiscard});
    EXPECT_TRUE(engine.gui().isVisible());
    EXPECT_TRUE(engine.isProjectActive());
    EXPECT_EQ(editor.currentSceneId(), int(scene));
    EXPECT_TRUE(editor.hasChanges());
    EXPECT_TRUE(engine.services().stateMachine().state(QStringLiteral("EditScene"))->active());

    answer = SceneEditor::Answer::Discard;
    // The scene's changes are discarded first and then the save question is cancelled. The window
    // stays open, but the discard is not taken back, so the scene is closed and has its old name.
    dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(engine.gui().close());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(dialogs->asked.size(), 1u) << "then the save question, cancelled";
    EXPECT_TRUE(engine.gui().isVisible());
    EXPECT_EQ(editor.currentSceneId(), -1);
    EXPECT_EQ(TextUtils::sceneName(scene), name) << "the scene's changes were discarded";

    // No scene is open any more, so the prompt with its references to locals can go before the
    // project is closed through the shell.
    editor.setPrompt({});
    dialogs->answers = {QMessageBox::Discard};
    EXPECT_TRUE(shell.closeProject());
    shell.bindings.clear();
    shell.script();
}

// The scene editor's properties view is built as the first editing starts,
// after the mode's entry it follows, and shows the edited scene at once.
TEST_F(SceneEditorInProgram, TheViewBuiltAsTheFirstEditingStartsShowsTheEditedScene)
{
    doubleClickScene(dynamicScene);
    ASSERT_EQ(editor().currentSceneId(), int(dynamicScene)) << machine().currentStateName().toStdString();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    auto* container = panel.currentWidget()->findChild<PropertiesContainerWidget*>();
    ASSERT_NE(container, nullptr);
    // The container can hold other views as well; the cast gives null unless the scene editor's
    // page is the one it shows.
    auto* properties = qobject_cast<SceneEditorPropertiesWidget*>(container->view());
    ASSERT_NE(properties, nullptr) << "the scene editor's page is shown";
    EXPECT_EQ(properties, engine->gui().sceneEditorProperties());
    // The scene keeps the name it was given by default, shown as a placeholder.
    EXPECT_EQ(properties->nameField()->placeholderText(), TextUtils::sceneName(dynamicScene));
    EXPECT_TRUE(properties->nameField()->text().isEmpty());
    // isHidden() tells whether the field itself was hidden, whatever its parents do, so it answers
    // for the field alone.
    EXPECT_FALSE(properties->fadeField()->isHidden()) << "a dynamic scene fades";
}

// The scene editor's context page is not built with the window: it is built
// as the first scene opens and shows it as it would have from the start, the
// cards of the scene's functions (no colour temperature here), its tools, and
// the timeline editor for a timeline scene.
TEST_F(SceneEditorInProgram, TheContextPageIsBuiltAsTheFirstSceneOpensAndShowsIt)
{
    // findChild() is used and not sceneEditorContext(): the accessor returns a page before any
    // scene is open, as the next test shows, and would spoil this check.
    EXPECT_EQ(engine->gui().findChild<SceneEditorContextWidget*>(), nullptr) << "built with the window";
    // The timeline editor has no meta-object of its own: found by its type.
    const auto timelineIn = [](const QWidget& parent) -> TimelineContextWidget* {
        for (QWidget* child : parent.findChildren<QWidget*>())
            if (auto* timeline = dynamic_cast<TimelineContextWidget*>(child))
                return timeline;
        return nullptr;
    };
    EXPECT_EQ(timelineIn(engine->gui()), nullptr);

    doubleClickScene(staticScene);
    ASSERT_EQ(editor().currentSceneId(), int(staticScene)) << machine().currentStateName().toStdString();
    auto* context = engine->gui().findChild<SceneEditorContextWidget*>();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context, engine->gui().sceneEditorContext());
    EXPECT_EQ(engine->gui().contextPanel()->currentPage(), int(ContextWidget::SceneEditorPage));
    EXPECT_TRUE(context->isVisible());
    EXPECT_EQ(context->pages()->currentIndex(), SceneEditorContextWidget::StaticScenePage);
    // For a static scene the tool bar holds the live output action and nothing else.
    EXPECT_EQ(context->toolBar()->actions(), QList<QAction*>{engine->liveOutputManager().liveOutputAction()});
    StaticSceneContextWidget* cards = context->staticSceneContext();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->isVisible());
    EXPECT_TRUE(cards->intensityCard()->isVisible());
    EXPECT_TRUE(cards->colourCard()->isVisible());
    EXPECT_TRUE(cards->swatchCard()->isVisible());
    EXPECT_FALSE(cards->temperatureCard()->isVisible()) << "no fixture of the scene has a colour temperature";

    ASSERT_TRUE(editor().activate(timelineScene));
    settle();
    // The page made for the static scene is used again for the timeline scene and only turns to
    // another of its inner pages.
    EXPECT_EQ(engine->gui().findChildren<SceneEditorContextWidget*>().size(), 1) << "built once";
    EXPECT_EQ(context->pages()->currentIndex(), SceneEditorContextWidget::TimelinePage);
    EXPECT_EQ(context->toolBar()->actions().size(), 12);
    TimelineContextWidget* timeline = timelineIn(*context);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isVisible());
}

// The panels follow the kind of the edited scene.
TEST_F(SceneEditorInProgram, ThePanelsShowTheToolsAndFieldsOfEachKindOfScene)
{
    SceneEditorContextWidget* context = engine->gui().sceneEditorContext();
    SceneEditorPropertiesWidget* properties = engine->gui().sceneEditorProperties();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(properties, nullptr);
    // The page can exist before a scene is open; it is then on its empty inner page.
    EXPECT_EQ(context->pages()->currentIndex(), SceneEditorContextWidget::EmptyPage);
    QAction* liveOutput = engine->liveOutputManager().liveOutputAction();

    ASSERT_TRUE(editor().activate(staticScene));
    settle();
    EXPECT_EQ(context->pages()->currentIndex(), SceneEditorContextWidget::StaticScenePage);
    EXPECT_EQ(context->toolBar()->actions(), QList<QAction*>{liveOutput});
    EXPECT_FALSE(properties->fadeField()->isHidden());
    EXPECT_EQ(properties->lowerPages()->currentIndex(), SceneEditorPropertiesWidget::EmptyPage);
    PresetTemplateEditorWidget* templates = properties->presetTemplateEditor();
    ASSERT_NE(templates, nullptr);
    EXPECT_FALSE(templates->libraryWidget()->popup()->timelineMode());
    // A scene without a name of its own shows its default name as placeholder.
    const QLineEdit* name = properties->nameField();
    EXPECT_EQ(name->text().isEmpty() ? name->placeholderText() : name->text(), TextUtils::sceneName(staticScene));
    EXPECT_TRUE(properties->lengthField()->isHidden()) << "a length is a timeline scene's only";
    EXPECT_TRUE(properties->primaryActions().contains(editor().commitAction()));
    EXPECT_TRUE(properties->secondaryActions().contains(editor().rebuildIndicator()));

    // A length the model refuses: the field returns to the model's.
    properties->lengthField()->setTime(5000);
    // Called directly, in place of a user finishing the entry. A static scene has no length to
    // set, so the 5000 typed here must not stay in the field.
    properties->onLengthEdited();
    EXPECT_EQ(properties->lengthField()->time(),
              millisecs(engine->scenePropertyModel().value(7).value<std::chrono::milliseconds>().count()));

    // A timeline scene: transport, live output, snap, then at the right end
    // Add preset and Delete; no fade.
    ASSERT_TRUE(editor().activate(timelineScene));
    settle();
    EXPECT_EQ(context->pages()->currentIndex(), SceneEditorContextWidget::TimelinePage);
    const QList<QAction*> tools = context->toolBar()->actions();
    // Counted from the left: the transport actions, a separator at 5, live output at 6, a
    // separator at 7, snap at 8, a spacer at 9, Add preset at 10 and Delete at 11.
    ASSERT_EQ(tools.size(), 12);
    SimulatorActions& transport = engine->simulationController().actions();
    for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_EQ(tools[kind], transport.action(kind)) << kind;
    EXPECT_TRUE(tools[5]->isSeparator());
    EXPECT_EQ(tools[6], liveOutput);
    EXPECT_TRUE(tools[7]->isSeparator());
    EXPECT_EQ(tools[8], editor().timelineElEditor()->snapAction());
    // The spacer takes all the free width, which is what pushes the last two tools to the right
    // end.
    EXPECT_EQ(context->toolBar()->widgetForAction(tools[9])->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(tools[10], engine->timelineElementPainter().action());
    EXPECT_EQ(tools[11], editor().timelineElEditor()->deleteAction());
    EXPECT_TRUE(properties->fadeField()->isHidden());
    EXPECT_FALSE(properties->lengthField()->isHidden());
    EXPECT_TRUE(templates->libraryWidget()->popup()->timelineMode()) << "static-scene templates offered";

    // A dynamic scene: the template page once an element is selected.
    ASSERT_TRUE(editor().activate(dynamicScene));
    settle();
    EXPECT_EQ(context->toolBar()->actions(), QList<QAction*>{liveOutput});
    const std::uint32_t timeline = Archive::findObject<Scene>(dynamicScene)->getContentId();
    CreateTimelineElementsCommand::Element element;
    element.element.setType(TimelineElColour);
    // The element is linked to the row of the whole hall, not to a single fixture, so that one key
    // is enough to place it on the timeline.
    element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
    element.start = 0;
    element.end = 2000;
    auto command = std::make_unique<CreateTimelineElementsCommand>(timeline, element);
    command->setCallback(&editor().timelineRowModel());
    ASSERT_TRUE(engine->services().undoFramework().push(command));
    settle();
    // The lower page follows the selection of elements: the template page with one selected, the
    // empty page without.
    editor().timelineElEditor()->selectAll();
    EXPECT_EQ(properties->lowerPages()->currentIndex(), SceneEditorPropertiesWidget::PresetTemplatePage);
    EXPECT_EQ(properties->lowerPages()->currentWidget(), templates);
    // The library offers static-scene templates only for a timeline scene, so the mode set by the
    // scene before must have been switched off again.
    EXPECT_FALSE(templates->libraryWidget()->popup()->timelineMode());
    editor().timelineElEditor()->clearSelection();
    EXPECT_EQ(properties->lowerPages()->currentIndex(), SceneEditorPropertiesWidget::EmptyPage);

    // Ending the edit empties the page and the tool bar.
    answer = SceneEditor::Answer::Discard;
    ASSERT_TRUE(editor().cancelEdit());
    settle();
    EXPECT_EQ(context->pages()->currentIndex(), SceneEditorContextWidget::EmptyPage);
    EXPECT_TRUE(context->toolBar()->actions().isEmpty());
}

// Run on a virtual display by the test below: the open scene editor.
TEST_F(SceneEditorInProgram, GrabbedFromTheScreen)
{
    // The variable carries the prefix for the files to write. It is set only when the picture test
    // below starts this one, so a normal run skips it.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SCENE_EDITOR_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SceneEditorPicture.ThePanelsAndThePlanAreDrawn";
    // The whole window on the virtual screen, the context panel at its foot with it.
    engine->gui().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle();
    doubleClickScene(timelineScene);
    ASSERT_EQ(editor().currentSceneId(), int(timelineScene));
    // What is drawn reaches the screen some time after the events are handled, so the picture is
    // taken only after a pause.
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("editor.png")));
    // Tells the test that started this run where to look: one line for each widget with x, y,
    // width and height, in the order context page, properties view, plan.
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* shown : {static_cast<QWidget*>(engine->gui().sceneEditorContext()),
                           static_cast<QWidget*>(engine->gui().sceneEditorProperties()),
                           static_cast<QWidget*>(engine->gui().planView())}) {
        // Screen coordinates, because the picture is of the whole screen and not of the window.
        const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(SceneEditorPicture, ThePanelsAndThePlanAreDrawn)
{
    // The started run sees the variable set. Skipping there keeps this test from starting itself
    // over and over.
    if (!qEnvironmentVariable("KIVORRA_TEST_SCENE_EDITOR_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("scene-editor-"));
    // Runs the test above on the virtual display and waits for its files; only their contents are
    // judged here.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SCENE_EDITOR_PICTURE"), prefix,
                                            QStringLiteral("SceneEditorInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u) << "context page, properties view, plan";
    const QImage picture(prefix + QStringLiteral("editor.png"));
    ASSERT_FALSE(picture.isNull());
    // With this variable set, the picture is also stored in that folder for a person to look at,
    // as the temporary one is not meant to last.
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/scene-editor.png"));
    // The whole window is more than one colour, and so are both panels.
    EXPECT_GT(TestSupport::colourCount(picture, picture.rect()), 8);
    for (const QRect& place : places) {
        // Cut to the picture, as a widget may reach past the edge of the screen. If nothing of it
        // is left, it was not on the screen at all and the test stops.
        const QRect area = place.intersected(picture.rect());
        ASSERT_FALSE(area.isEmpty()) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        // An area that was never painted shows a single colour, so more than two are asked for.
        EXPECT_GT(TestSupport::colourCount(picture, area), 2);
    }
}

} // namespace SceneEditorInProgramTestFile
