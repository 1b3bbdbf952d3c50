// File > New Project in the running application: the real engine, main
// window and shell with the application's own new-project step, which runs
// the new-project helper modally; offscreen, driven through the helper's
// real widgets by single-shot timers. The user types the profile, checks
// one fixture type in the Generic view, sets a canvas of 20 m by 10 m,
// skips the location and chooses no device; the project that opens has
// exactly those values, and Edit Project Properties and Preferences open on
// it from the main menu. On a virtual display the profile page and the
// backgrounds page with two pictures are grabbed from the screen.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/focus_walk.h"
#include "application/helper_from_card.h"
#include "application/modal_helper_run.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "archive/typed_access.h"
#include "fixture_library/library_folder_builder.h"
#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/fixture_model_helper_module.h"
#include "helpers/generic_fixture_models_view.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/new_project/new_project_helper.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "helpers/search_fixture_models_widget.h"
#include "helpers/select_fixture_models_page.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "model/core/project_properties.h"
#include "model/programming/fixture_model.h"
#include "models/background_layer_stack.h"
#include "models/fixture_model_helper_model.h"
#include "models/new_project_background_element_model.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/input/search_field.h"
#include "pellin_widgets/plan/plan_view.h"
#include "pellin_widgets/shell_test_app.h"
#include "pellin_widgets/window_utilities.h"
#include "plan/vesko_plan_scene.h"
#include "project_file/tarnel_editor_project.h"
#include "property_models/background_element_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "style/card_button.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_segmented_control.h"
#include "support/temp_dir.h"
#include "widgets/properties_panel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace NewProjectInProgramTestFile {

using FixtureLibraryTestSupport::definitionText;

// The numbers are those under which SetUp() writes par.txt: manufacturer 0, model 13, then 0. The
// tests compare this key with the helper's selection and with the types in the finished project.
const FixtureModelKey Par(0, 13, 0);

// Ties the shared test shell to an engine of this test and installs the application's own
// new-project step. The static functions each drive one stretch of the helper and check the page
// they start from, so a test can chain them: fillIn(), then addPicture() if wanted, then
// finishWithoutDevice().
class NewProjectInProgram : public ::testing::Test
{
protected:
    // The order matters: the library files come before the engine that is to find them, and hook()
    // comes after the engine because the shell is tied to it. Dimmer is there as a second type
    // that must not end up in a project for which only Par was checked.
    void SetUp() override
    {
        const QString system = fixture.folders.file(QStringLiteral("system/fixtures/"));
        write(system + QStringLiteral("manufacturers.txt"), "Standard = 0\n");
        write(system + QStringLiteral("functions.txt"), "Intensity = i\n");
        write(system + QStringLiteral("standard/dimmer.txt"), definitionText("Dimmer", 0, 5, 0, "conventional"));
        write(system + QStringLiteral("standard/par.txt"), definitionText("Par", 0, 13, 0, "led"));
        engine = &fixture.make();
        engine->gui().createLayout();
        hook();
        VersionedSettings::instance().removeGroup(QStringLiteral("NewProject/Fixtures"), true);
        // Finishing a helper stores the canvas choice as the new default, so the values found here
        // are kept and written back in TearDown().
        for (unsigned id : {VeskoPreferences::CanvasUnits, VeskoPreferences::CanvasGridVisible,
                            VeskoPreferences::CanvasGridSpacing})
            kept.emplace_back(id, engine->services().preferences().value(id));
        engine->gui().resize(1200, 800);
        engine->gui().show();
        QCoreApplication::processEvents();
    }
    // The test shell is shared and outlives the test, so this closes the project, takes the
    // shell's step back from the test, and restores the settings.
    void TearDown() override
    {
        engine->services().undoFramework().baseStack()->clear();
        ShellTest::TestApp& shell = ShellTest::app();
        if (shell.project()) {
            // Closing a modified project asks whether to save it. The answer is scripted
            // beforehand so that the closing does not stop at a question.
            shell.script().answers = {QMessageBox::Discard};
            shell.closeProject();
        }
        // A new script drops the hooks that point at this test. It has to come before the next
        // assignment, which would otherwise be dropped along with them.
        shell.script();
        // The initialiser set by hook() holds `this`; left in place it would outlive the test.
        // This one captures nothing and makes a project from the defaults without a helper.
        shell.product.createProjectInitialiser = []() -> std::unique_ptr<TarnelProjectInitialiser> {
            return VeskoLifeCycle::newProjectInitialiser();
        };
        VersionedSettings::instance().removeGroup(QStringLiteral("NewProject/Fixtures"), true);
        for (const auto& [id, value] : kept)
            engine->services().preferences().setValue(id, value);
    }
    // The application's project hooks, with its own new-project step: File >
    // New runs the helper. (A new dialog script resets the hooks.)
    void hook()
    {
        // The engine's hooks are installed first and the new-project step is put on top of them. A
        // test that asks for a new dialog script has to call hook() again before it runs File >
        // New.
        ShellTest::TestApp& shell = ShellTest::app();
        AppTest::hookShellToEngine(shell, *engine);
        shell.product.createProjectInitialiser = [this, &shell]() -> std::unique_ptr<TarnelProjectInitialiser> {
            return VeskoLifeCycle::runNewProjectHelper(shell, *engine);
        };
    }
    static void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Runs `steps` once, in the turn of the event loop in which the helper
    // first shows (its own loop, when it runs modally).
    static void whenShown(QTimer& poll, const std::function<void(NewProjectHelper&)>& steps)
    {
        // The timer looks for a visible helper at each turn of the event loop. It therefore works
        // inside the helper's own modal loop, where the code that opened the helper is still
        // waiting. `steps` is copied into the connection, but what it captures by reference, and
        // the timer itself, must live until the helper has closed.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&poll, steps] {
            auto* helper = AppTest::shownWidget<NewProjectHelper>();
            if (!helper)
                return;
            // Stopped before the steps run, because they process events themselves and the timer
            // would otherwise start them a second time from within.
            poll.stop();
            steps(*helper);
        });
        poll.start();
    }
    // A key as the window system queues it for the window: pressed, then released.
    static void queueKey(QWindow& window, int key, const QString& text)
    {
        // The events are created on the heap because postEvent() takes them over and deletes them
        // after delivery. Posting, unlike sending, leaves them waiting in order, so several keys
        // can be queued before the first is handled.
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    // 999 marks a page without an id, so that an unexpected page fails the comparison instead of
    // reading an empty optional.
    static HelperPageId current(NewProjectHelper& helper) { return helper.pageId(helper.getCurrentPage()).value_or(999); }
    // The old text is selected so that typing replaces it. The Tab at the end leaves the field,
    // which completes the edit and lets the helper take the value over.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Ctrl+A selects the number in the box so that typing replaces it, and Tab completes the edit.
    // The text counts in the unit chosen at that moment, so the unit has to be set first.
    static void typeLength(LengthSpinBox* box, const QString& text)
    {
        QTest::keyClick(box->spinBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->spinBox(), text);
        QTest::keyClick(box->spinBox(), Qt::Key_Tab);
    }
    // File > New Project from the main menu, the steps run in the helper.
    void runNewProject(const std::function<void(NewProjectHelper&)>& steps)
    {
        // The action is looked up in the main menu before it is used, so a missing menu entry
        // fails the test even though the action could be triggered without it. The steps run while
        // the helper is open, and the call comes back after it has closed. An ASSERT inside the
        // steps leaves the steps only, so a test still has to check the result itself.
        QMenu* menu = engine->gui().mainMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->actions().contains(PellinApp::newProjectAction));
        AppTest::runModalHelper<NewProjectHelper>(*PellinApp::newProjectAction, steps);
        QCoreApplication::processEvents();
    }
    // The profile typed, Par checked in the Generic view, a canvas of 20 m by 10 m.
    void fillIn(NewProjectHelper& helper)
    {
        // Starts on the profile page and ends on the canvas page with the width and height
        // entered. An ASSERT that fails here returns to the caller's steps, which then go on from
        // whatever page is showing.
        ASSERT_EQ(current(helper), NewProjectHelper::ProfilePage);
        ProjectProfilePropertiesWidget& fields = *helper.profilePage()->widget();
        type(fields.nameField(), QStringLiteral("Harbour Walk"));
        type(fields.authorField(), QStringLiteral("Ada"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        SelectFixtureModelsPage* selection = helper.fixtureModule().selectionPage();
        ASSERT_EQ(helper.getCurrentPage(), selection);
        // Types remembered from earlier would stay checked beside Par, and a click on an already
        // checked Par could uncheck it, so the selection is emptied first.
        helper.fixtureModule().selection().clear();
        selection->segments()->setCurrentIndex(SelectFixtureModelsPage::GenericSegment);
        QCoreApplication::processEvents();
        QListView* list = selection->genericView()->list();
        QModelIndex par;
        // The row is searched by its text below the list's root index, so the test does not depend
        // on how the types are sorted.
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            if (list->model()->index(row, 0, list->rootIndex()).data().toString() == QStringLiteral("Par"))
                par = list->model()->index(row, 0, list->rootIndex());
        ASSERT_TRUE(par.isValid()) << "no Par in the Generic view";
        // The click goes to the viewport at the middle of the row, as a user's would. visualRect()
        // is in viewport coordinates and needs no conversion.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(par).center());
        ASSERT_TRUE(helper.fixtureModule().selection().isSelected(Par));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), NewProjectHelper::CanvasPage);
        auto* canvas = helper.canvasPage()->findChild<ConfigureCanvasPropertyWidget*>();
        ASSERT_NE(canvas, nullptr);
        const int metres = canvas->unitsBox()->findData(QVariant::fromValue(Pellin::LengthUnit::Meters));
        ASSERT_GE(metres, 0);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. It is emitted by hand below so that code listening to that signal sees the change.
        canvas->unitsBox()->setCurrentIndex(metres);
        emit canvas->unitsBox()->activated(metres);
        QCoreApplication::processEvents();
        // Typed after the unit has become metres, so "20" means 20 m. The project is later
        // expected to have a canvas of 20000 x 10000, the same lengths in millimetres.
        typeLength(canvas->widthBox(), QStringLiteral("20"));
        typeLength(canvas->heightBox(), QStringLiteral("10"));
        QCoreApplication::processEvents();
    }
    // From the canvas page: "Add a background...", the picture's path on the
    // browse page, 100 px of it measured as 2 m, the whole picture kept, Commit.
    static void addPicture(NewProjectHelper& helper, const QString& picture)
    {
        // Starts on the canvas page and needs a unit other than None, because without one the
        // browse page leads past the scale page expected below. It checks for exactly one element
        // at the end, so it can be used once per helper.
        auto* canvas = helper.canvasPage()->findChild<ConfigureCanvasPropertyWidget*>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(canvas->backgroundButton()->defaultAction(), helper.backgrounds().addImageAction());
        QTest::mouseClick(canvas->backgroundButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), NewProjectHelper::BrowsePage);
        helper.browsePage()->setPath(picture);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), NewProjectHelper::ScalePage);
        // 100 pixels are said to be 2000 mm long, which makes 20 mm per pixel. The saved element's
        // scale is checked against that 20, and a picture of 200 x 100 pixels then covers 4 m by 2
        // m.
        helper.scalePage()->pixelLengthBox()->setValue(100);
        helper.imageProperties().setValue(BackgroundElementPropertyModel::RealLength, 2000.0);
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), NewProjectHelper::CropPage);
        ASSERT_EQ(helper.finishButton()->text(), QStringLiteral("Commit"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(current(helper), NewProjectHelper::BackgroundsPage);
        ASSERT_EQ(helper.backgrounds().elementCount(), 1);
    }
    // From the backgrounds page on: the location skipped, no device, Finish.
    static void finishWithoutDevice(NewProjectHelper& helper)
    {
        // Works from the canvas page as well, since Next leads to the same place from both; the
        // test of the unit None uses it that way. The location menu is passed only if the edition
        // schedules.
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        if (helper.schedules()) {
            ASSERT_EQ(current(helper), NewProjectHelper::LocationMenuPage);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        }
        ASSERT_EQ(current(helper), NewProjectHelper::DevicePage);
        // Nothing was chosen on the device page, and Finish must be available all the same: a
        // project does not need a controller.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    }

    // After a page change the focus is on the page's first control (on a
    // button of the helper only when the page has none), and Tab shows it
    // on every control of the helper and comes round.
    static void expectFocusOnThePageAndShownByTab(NewProjectHelper& helper, const char* theme)
    {
        // The focus may be set by events still queued after the page change, so they run before it
        // is read.
        QCoreApplication::processEvents();
        HelperPage* page = helper.getCurrentPage();
        ASSERT_NE(page, nullptr);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << theme << " page " << current(helper) << ": the focus is lost";
        EXPECT_TRUE(focus->isVisible()) << theme << " page " << current(helper);
        // Pages without a control that Tab can reach are left out of this check: there the focus
        // may rest on one of the helper's buttons.
        if (firstTabFocusControl(page))
            EXPECT_TRUE(focus == page || page->isAncestorOf(focus))
                << theme << " page " << current(helper) << ": the focus is on " << AppTest::FocusWalk::describe(focus).toStdString();
        // The walk presses on with Tab for at most 200 steps, so a chain that does not close ends
        // the walk instead of the test run. Three things are checked afterwards: no control kept
        // the focus, the walk came back to its start, and each control showed that it had the
        // focus.
        AppTest::FocusWalk walk([] { QCoreApplication::processEvents(); });
        walk.walk(200);
        EXPECT_TRUE(walk.stuck.isEmpty()) << theme << " page " << current(helper) << ": Tab stayed on "
                                          << walk.stuck.join(", ").toStdString();
        EXPECT_TRUE(walk.cameRound) << theme << " page " << current(helper);
        EXPECT_TRUE(walk.unmarked().isEmpty()) << theme << " page " << current(helper) << ": no focus shown on "
                                               << walk.unmarked().join(", ").toStdString();
    }
    // Does the fixture step of fillIn() without leaving the page. If no row is called Par nothing
    // is clicked, and the check at the end fails. That ASSERT ends only this function, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    static void checkPar(NewProjectHelper& helper)
    {
        SelectFixtureModelsPage* selection = helper.fixtureModule().selectionPage();
        helper.fixtureModule().selection().clear();
        selection->segments()->setCurrentIndex(SelectFixtureModelsPage::GenericSegment);
        QCoreApplication::processEvents();
        QListView* list = selection->genericView()->list();
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            if (index.data().toString() == QStringLiteral("Par"))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        }
        ASSERT_TRUE(helper.fixtureModule().selection().isSelected(Par));
    }

    // Declared first and so destroyed last: the engine it holds is there until the other members
    // are gone.
    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::vector<std::pair<unsigned, QVariant>> kept;
};

TEST_F(NewProjectInProgram, EveryPageStartsOnItsFirstControlAndTabShowsTheFocusInBothThemes)
{
    // The walk through the pages is repeated in each theme, because the mark that shows the focus
    // is drawn by the theme and may be missing in one of them.
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
        QCoreApplication::processEvents();
        // Kept as a string of its own because the pointers from c_str() below are valid only as
        // long as it lives.
        const std::string name = theme.toStdString();
        runNewProject([&](NewProjectHelper& helper) {
            ASSERT_EQ(current(helper), NewProjectHelper::ProfilePage);
            expectFocusOnThePageAndShownByTab(helper, name.c_str());
            type(helper.profilePage()->widget()->nameField(), QStringLiteral("Harbour Walk"));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(helper.getCurrentPage(), helper.fixtureModule().selectionPage());
            expectFocusOnThePageAndShownByTab(helper, name.c_str());
            // A type is checked before going on, so Next is clicked after the focus has been moved
            // about by the walk and the page has been used.
            ASSERT_NO_FATAL_FAILURE(checkPar(helper));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(current(helper), NewProjectHelper::CanvasPage);
            expectFocusOnThePageAndShownByTab(helper, name.c_str());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            if (helper.schedules()) {
                ASSERT_EQ(current(helper), NewProjectHelper::LocationMenuPage);
                expectFocusOnThePageAndShownByTab(helper, name.c_str());
                QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            }
            ASSERT_EQ(current(helper), NewProjectHelper::DevicePage);
            expectFocusOnThePageAndShownByTab(helper, name.c_str());
        });
    }
}

TEST_F(NewProjectInProgram, DownInTheFixtureTypeSearchEntersItsList)
{
    // The name is typed first because the test has to pass the profile page to reach the search;
    // the type list is then entered by keyboard alone.
    runNewProject([&](NewProjectHelper& helper) {
        type(helper.profilePage()->widget()->nameField(), QStringLiteral("Harbour Walk"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        SelectFixtureModelsPage* selection = helper.fixtureModule().selectionPage();
        ASSERT_EQ(helper.getCurrentPage(), selection);
        selection->segments()->setCurrentIndex(SelectFixtureModelsPage::SearchSegment);
        QCoreApplication::processEvents();
        SearchField* search = selection->searchView()->searchField();
        QTreeView* tree = selection->searchView()->tree();
        ASSERT_TRUE(search->isVisible());
        search->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(search, QStringLiteral("Par"));
        QCoreApplication::processEvents();
        // With an empty result list Down would have no row to go to, so the search must have found
        // something before the key is tried.
        ASSERT_GT(tree->model()->rowCount(tree->rootIndex()), 0);
        // The key is sent to the search field, not to the list. That the list has the focus and a
        // current row afterwards is the field's doing.
        QTest::keyClick(search, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_TRUE(tree->hasFocus()) << "the focus is on " << AppTest::FocusWalk::describe(QApplication::focusWidget()).toStdString();
        EXPECT_TRUE(tree->currentIndex().isValid()) << "a row of the list is current";
        EXPECT_EQ(search->text(), QStringLiteral("Par")) << "the search stays";
    });
}

// A name typed on the landing page, as the window system delivers the keys
// (each one queued while the one before is handled), with the New Project
// card focused as the program starts: its first letter opens New Project and
// the whole name is the project's, every word of it ("Woche DE" once lost
// "Woche" to the card, whose Space then opened the page for "DE").
TEST_F(NewProjectInProgram, ANameTypedOnTheLandingPageOpensNewProjectWithTheWholeName)
{
    ShellTest::TestApp& shell = ShellTest::app();
    // Keyboard focus belongs to the active window, so the main window is made active before the
    // card can take it.
    QApplication::setActiveWindow(&engine->gui());
    // Both names contain a space, the key that also activates a focused card. A name of one word
    // would not show whether the space ends up in the name.
    for (const char* typed : {"Woche DE", "Semaine FR"}) {
        SCOPED_TRACE(typed);
        ASSERT_EQ(shell.project(), nullptr);
        auto* card = engine->gui().findChild<QWidget*>(QStringLiteral("newProjectCard"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        card->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(card->hasFocus());
        QWindow* window = engine->gui().windowHandle();
        ASSERT_NE(window, nullptr);
        const QString name = QString::fromUtf8(typed);
        // The whole name is queued before the event loop turns, so its later letters are already
        // waiting when the first one opens the helper. Qt's key codes for letters are those of the
        // capitals: for "o" the code is that of "O" while the text stays "o".
        for (const QChar c : name)
            queueKey(*window, c.toUpper().unicode(), QString(c));
        QString shown, focused;
        bool opened = false;
        QTimer poll;
        // The steps fill the locals above instead of failing on the spot, so the results can be
        // judged after the helper has closed.
        whenShown(poll, [&](NewProjectHelper& shownHelper) {
            NewProjectHelper* helper = &shownHelper;
            opened = true;
            QLineEdit* field = helper->profilePage()->widget()->nameField();
            // Every key queued is delivered within a few turns of the loop.
            for (int turn = 0; turn < 50 && field->text().size() < name.size(); ++turn)
                QCoreApplication::processEvents();
            // Text and focus are noted before reject(), as afterwards the helper is gone from the
            // screen.
            shown = field->text();
            if (QApplication::focusWidget())
                focused = QApplication::focusWidget()->objectName();
            // The typed name makes the helper ask before it closes, so the answer has to be ready
            // before reject() is called.
            const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            helper->reject();
        });
        // The queued keys are delivered by these turns, and the helper's run may take place inside
        // one of them. The limit of 50 ends the wait if no helper opens.
        for (int turn = 0; turn < 50 && !opened; ++turn)
            QCoreApplication::processEvents();
        // If no helper was shown the timer is still running, and it must not catch one that opens
        // later.
        poll.stop();
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened) << "no New Project page";
        EXPECT_EQ(shown.toStdString(), typed);
        EXPECT_EQ(focused.toStdString(), "projectNameField");
        EXPECT_EQ(AppTest::shownWidget<NewProjectHelper>(), nullptr);
    }
}

TEST_F(NewProjectInProgram, TheProjectOpensWithTheProfileTypeCanvasAndNoLocation)
{
    // Filled inside the steps, since after the helper has closed there is nothing left to ask
    // whether it schedules. The checkpoint list is then compared with it: "Location" must be there
    // exactly when the pages are.
    bool scheduled = false;
    QStringList checkpoints;
    runNewProject([&](NewProjectHelper& helper) {
        EXPECT_EQ(helper.title(), QStringLiteral("Create a new project"));
        for (const HelperCheckpoint& checkpoint : helper.checkpoints().checkpoints())
            checkpoints << checkpoint.title();
        fillIn(helper);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        scheduled = helper.schedules();
        if (scheduled) {
            ASSERT_EQ(current(helper), NewProjectHelper::LocationMenuPage);
            ASSERT_EQ(helper.nextButton()->text(), QStringLiteral("Skip this"));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        }
        ASSERT_EQ(current(helper), NewProjectHelper::DevicePage);
        EXPECT_TRUE(helper.controllerSerialNumber().isEmpty());
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(checkpoints.front(), QStringLiteral("Profile"));
    EXPECT_EQ(checkpoints.back(), QStringLiteral("Device"));
    EXPECT_EQ(checkpoints.contains(QStringLiteral("Location")), scheduled);

    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_NE(shell.project(), nullptr);
    // Having a project in the shell is not enough; the engine must have taken it up too. It counts
    // as modified because it has not been saved yet.
    EXPECT_TRUE(engine->isProjectActive());
    EXPECT_TRUE(shell.project()->isModified());
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->getProjectProfile().name, QStringLiteral("Harbour Walk"));
    EXPECT_EQ(properties->getProjectProfile().author, QStringLiteral("Ada"));
    EXPECT_EQ(properties->getPlanLengthUnit(), Pellin::LengthUnit::Meters);
    EXPECT_EQ(properties->getLocationData(), LocationData());
    std::vector<FixtureModelKey> types;
    // All fixture types of the project are gathered before the comparison, so an extra one such as
    // Dimmer would be noticed as well as a missing Par.
    for (auto models = Archive::ObjectIterator<FixtureModel>::begin(0); models.next();)
        types.push_back(models.get()->getSpec().key);
    EXPECT_EQ(types, std::vector<FixtureModelKey>{Par});
    const auto layout = Archive::findCommittedObject<Layout>(0);
    ASSERT_TRUE(layout);
    // 20 m by 10 m as typed, held in millimetres. That makes the unit chosen in the helper a
    // matter of display: the size stored does not depend on it.
    EXPECT_EQ(layout->getProperties().size, QSize(20000, 10000));
    EXPECT_TRUE(layout->getProperties().backgroundElements.empty());
    // The next new project starts in metres with Par.
    EXPECT_EQ(engine->services().preferences().value(VeskoPreferences::CanvasUnits).toInt(), int(Pellin::LengthUnit::Meters));

    // The project's own helpers open on it from the main menu.
    QMenu* menu = engine->gui().mainMenu();
    // The menu must hold this very action object. Finding it there and then running it covers both
    // the menu entry and what it opens.
    QAction* properties6 = engine->helperLaunchActions().action(HelperLaunchActions::EditProjectProperties);
    ASSERT_TRUE(menu->actions().contains(properties6));
    QString shownName;
    // The name is copied out while the helper is open. It is then closed by reject() without an
    // answer prepared, as nothing was changed that it could ask about.
    AppTest::runModalHelper<ProjectPropertiesHelper>(*properties6, [&](ProjectPropertiesHelper& helper) {
        shownName = helper.profile().value(0).toString();
        helper.reject();
    });
    EXPECT_EQ(shownName, QStringLiteral("Harbour Walk"));
    ASSERT_TRUE(menu->actions().contains(PellinApp::preferencesAction));
    bool preferencesShown = false;
    AppTest::runModalHelper<PreferencesHelper>(*PellinApp::preferencesAction, [&](PreferencesHelper& helper) {
        preferencesShown = helper.isVisible();
        helper.reject();
    });
    EXPECT_TRUE(preferencesShown);
}

// The canvas units "None" chosen in the helper (its first unit, chosen with
// Home) are the project's units, and its canvas properties say "None" too:
// not the centimetres its unitless lengths are converted with.
TEST_F(NewProjectInProgram, TheUnitsNoneChosenInTheHelperAreTheProjectsAndThePanelsUnits)
{
    QStringList helperNames;
    runNewProject([&](NewProjectHelper& helper) {
        // fillIn() sets metres first, so None has to replace a unit that was already chosen and
        // used for the typed size.
        fillIn(helper);
        auto* canvas = helper.canvasPage()->findChild<ConfigureCanvasPropertyWidget*>();
        ASSERT_NE(canvas, nullptr);
        QComboBox* units = canvas->unitsBox();
        // The names are collected in the order of the box and later compared as a list with those
        // of the properties panel, so the two must agree in wording and in sequence.
        for (int index = 0; index < units->count(); ++index)
            helperNames << units->itemText(index);
        units->setFocus(Qt::TabFocusReason);
        // Home selects the first entry of the closed box as a user's key press does, with the
        // signals that belong to it, so no signal has to be emitted by hand here.
        QTest::keyClick(units, Qt::Key_Home);
        QCoreApplication::processEvents();
        ASSERT_EQ(units->currentText(), QStringLiteral("None"));
        finishWithoutDevice(helper);
    });
    ASSERT_TRUE(engine->isProjectActive());
    EXPECT_EQ(Archive::findCommittedObject<ProjectProperties>(0)->getPlanLengthUnit(), Pellin::LengthUnit::None);
    ASSERT_NE(engine->gui().propertiesPanel(), nullptr);
    const auto* panelUnits = engine->gui().propertiesPanel()->findChild<QComboBox*>(QStringLiteral("canvasUnits"));
    ASSERT_NE(panelUnits, nullptr);
    // Text and data are checked separately: an entry could read "None" and still carry another
    // unit.
    EXPECT_EQ(panelUnits->currentText(), QStringLiteral("None"));
    EXPECT_EQ(panelUnits->currentData().value<Pellin::LengthUnit>(), Pellin::LengthUnit::None);
    // The helper and the panel name each unit alike.
    QStringList panelNames;
    for (int index = 0; index < panelUnits->count(); ++index)
        panelNames << panelUnits->itemText(index);
    EXPECT_EQ(panelNames, helperNames);
}

TEST_F(NewProjectInProgram, CancelCreatesNoProjectAndKeepsTheOpenOne)
{
    ShellTest::TestApp& shell = ShellTest::app();
    // A project open before, made with the defaults.
    const auto helperStep = shell.product.createProjectInitialiser;
    // The helper's step is swapped for one that makes a project from the defaults, so a project
    // can be opened here without driving a helper. The step is put back right after.
    shell.product.createProjectInitialiser = []() -> std::unique_ptr<TarnelProjectInitialiser> {
        return VeskoLifeCycle::newProjectInitialiser();
    };
    ASSERT_TRUE(shell.newProject());
    shell.product.createProjectInitialiser = helperStep;
    // The pointer is compared after the cancelled helper to show that the same project is still
    // open, and not one that was closed and made again. The name, kept as a copy, shows that its
    // content is untouched.
    const TarnelEditorProject* before = shell.project();
    ASSERT_NE(before, nullptr);
    const QString name = Archive::findCommittedObject<ProjectProperties>(0)->getProjectProfile().name;
    // Asked whether to save the modified project first: kept without saving.
    shell.script().answers = {QMessageBox::Discard};
    // The new script above dropped the hooks, so they are installed again before File > New is
    // run.
    hook();
    runNewProject([&](NewProjectHelper& helper) {
        fillIn(helper);
        // What was typed is asked about first.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        // One question only, and the answer Discard closes the helper. It concerns what was typed
        // in the helper; the open project has its own question, answered by the script.
        EXPECT_EQ(discard.asked, QStringList{QStringLiteral("Discard all changes made?")});
    });
    EXPECT_EQ(shell.project(), before);
    EXPECT_TRUE(engine->isProjectActive());
    EXPECT_EQ(Archive::findCommittedObject<ProjectProperties>(0)->getProjectProfile().name, name);
    // fillIn() checked Par and chose metres, but neither may be stored by a cancelled helper. The
    // group was emptied in SetUp(), so no key at all is expected.
    EXPECT_TRUE(VersionedSettings::instance().childKeys(QStringLiteral("NewProject/Fixtures"), false).isEmpty());
    EXPECT_NE(engine->services().preferences().value(VeskoPreferences::CanvasUnits).toInt(), int(Pellin::LengthUnit::Meters));
}

// Keys queued for the window before the helper shows come to it as typed
// ahead: Tab and a letter leave it on its profile page (the letter in the
// name it starts on), no page skipped and no project made until Finish;
// Escape cancels it and makes none.
TEST_F(NewProjectInProgram, KeysQueuedAsTheHelperOpensSkipNoPageAndMakeNoProject)
{
    ShellTest::TestApp& shell = ShellTest::app();
    QApplication::setActiveWindow(&engine->gui());
    // One key to try, with the text it would produce. `cancels` marks a key that may close the
    // helper before the steps see it, in which case not having seen it is no failure.
    struct Queued
    {
        Qt::Key key;
        QString text;
        bool cancels;
    };
    for (const Queued& queued :
         {Queued{Qt::Key_Tab, QStringLiteral("\t"), false}, Queued{Qt::Key_A, QStringLiteral("a"), false},
          Queued{Qt::Key_Escape, QString(QChar(27)), true}}) {
        SCOPED_TRACE(queued.text.toStdString());
        ASSERT_EQ(shell.project(), nullptr);
        QWindow* window = engine->gui().windowHandle();
        ASSERT_NE(window, nullptr);
        // Queued before the action is triggered, so the key is already waiting when the helper
        // opens and is delivered in its event loop.
        queueKey(*window, queued.key, queued.text);
        bool shown = false;
        QTimer poll;
        whenShown(poll, [&](NewProjectHelper& shownHelper) {
            NewProjectHelper* helper = &shownHelper;
            shown = true;
            // A few turns give the queued key time to arrive and to have its effect before the
            // page is checked.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            // Escape may have closed the helper during those turns. There is no page left to check
            // then, and the checks after the trigger still apply.
            if (!helper->isVisible())
                return;
            EXPECT_EQ(current(*helper), NewProjectHelper::ProfilePage);
            // The history holds the first page alone, so the key did not lead to another page and
            // back either.
            EXPECT_EQ(helper->pageHistory().size(), 1);
            EXPECT_EQ(shell.project(), nullptr);
            // A queued letter typed into the name is asked about first.
            const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
            helper->reject();
        });
        PellinApp::newProjectAction->trigger();
        // Needed if the helper closed before the timer found it: a timer still running would
        // otherwise wait for the next one.
        poll.stop();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown || queued.cancels) << "no helper shown";
        EXPECT_EQ(AppTest::shownWidget<NewProjectHelper>(), nullptr);
        EXPECT_EQ(shell.project(), nullptr) << "a project made by a queued key";
    }
}

QString colouredPicture(const QString& path, QSize size, const QColor& colour)
{
    // A single colour makes the check simple later: a pixel read from the plan must be exactly
    // that colour. A failed save gives an empty path, which the callers test before they start the
    // helper.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG") ? path : QString();
}

// The open project's one background element and its resource.
struct ProjectPicture
{
    // Stays 0 when the project does not have exactly one background element, so a caller's check
    // on the element fails and nothing is read from an empty list.
    std::uint32_t id = 0;
    BackgroundElement element;
    // Borrowed from the project's resource manager, so it is valid only while that project is
    // open. Null means that the element's key names no resource.
    const ResourceManager::Resource* resource = nullptr;
};

ProjectPicture projectPicture()
{
    ProjectPicture found;
    // The list is copied, so it does not depend on how long the layout object found here lives.
    const std::vector<std::uint32_t> list = Archive::findCommittedObject<Layout>(0)->getProperties().backgroundElements;
    EXPECT_EQ(list.size(), 1u);
    // The EXPECT above reports the wrong count but does not stop, so this keeps front() from being
    // called on an empty list.
    if (list.size() != 1u)
        return found;
    found.id = list.front();
    // The element is copied by value. It can therefore be compared with the reopened project's
    // element after the first project has been closed.
    if (const auto element = Archive::findCommittedObject<BackgroundElement>(found.id))
        found.element = *element;
    if (const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find(0))
        found.resource = manager->resources().getResource(found.element.image);
    return found;
}

// The plan has one background layer, for that element, showing the colour.
void expectDrawn(VeskoAppEngine& engine, std::uint32_t id, const QColor& colour)
{
    const auto& layers = engine.planScene().backgroundLayers();
    // The assertion comes before begin() is read, because an empty set of layers has no first
    // entry.
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers.begin()->first, id);
    const ImageLayer& layer = *layers.begin()->second;
    ASSERT_FALSE(layer.getPixmap().isNull()) << "an empty frame on the plan";
    // Size and pixel fit the test pictures of 200 x 100: (100, 50) is their middle. A picture of
    // another size would need other numbers here.
    EXPECT_EQ(layer.getImageSize(), QSize(200, 100));
    EXPECT_EQ(layer.getPixmap().toImage().pixelColor(100, 50), colour);
}

// A picture added in the helper is the new project's own from the start, as
// one added to an open project is: under the element's key, copied into the
// working folder, counted once, drawn on the plan without the original file,
// packed by the save and drawn again when the saved project is opened.
TEST_F(NewProjectInProgram, APictureAddedInTheHelperIsDrawnOnThePlanSavedAndReopened)
{
    ShellTest::TestApp& shell = ShellTest::app();
    // The reference is kept because the save dialog's path is set on it later. Asking for the
    // script dropped the hooks, so hook() has to follow.
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    hook();
    TestSupport::TempDir folder;
    const QColor red(220, 20, 20);
    const QString picture = colouredPicture(folder.file(QStringLiteral("floor.png")), QSize(200, 100), red);
    ASSERT_FALSE(picture.isEmpty());
    runNewProject([&](NewProjectHelper& helper) {
        fillIn(helper);
        addPicture(helper, picture);
        finishWithoutDevice(helper);
    });
    ASSERT_NE(shell.project(), nullptr);
    ASSERT_TRUE(engine->isProjectActive());

    const ProjectPicture added = projectPicture();
    EXPECT_EQ(added.element.fileName, picture);
    // From addPicture(): 2000 mm over 100 pixels.
    EXPECT_DOUBLE_EQ(added.element.scale, 20.0);
    ASSERT_NE(added.resource, nullptr) << "the element's key names no resource of the project";
    const TarnelProjectResourceManager& manager = *TarnelProjectResourceManager::find(0);
    EXPECT_EQ(manager.resources().getResourceCount(), 1u);
    EXPECT_TRUE(added.resource->embedded);
    // Both paths are brought to their canonical form, so a link in the temporary folder's path
    // cannot make the same folder look like two.
    EXPECT_EQ(QFileInfo(added.resource->embeddedPath).canonicalPath(),
              QFileInfo(manager.workingFolder() + QStringLiteral("/resources")).canonicalFilePath());
    // The constant is a bit of a mask, while the counts are kept by position, so the number of
    // zero bits below it gives the index: a bit worth 4 would give 2.
    constexpr auto counter = std::size_t(std::countr_zero(std::uint32_t(TarnelProjectResourceManager::BackgroundBit)));
    EXPECT_EQ(added.resource->useCounts[counter], 1);

    // Drawn from the project's copy: the original may go.
    ASSERT_TRUE(QFile::remove(picture));
    // Checked after the original has been deleted, so the colour can come only from the copy
    // inside the project or from what was drawn from it.
    expectDrawn(*engine, added.id, red);
    EXPECT_EQ(QImage(BackgroundLayerStack::imagePath(added.element)).pixelColor(100, 50), red);

    const QString saved = folder.file(QStringLiteral("Harbour Walk.kvproj"));
    // The path the save dialog will answer with, since this project has no file yet.
    dialogs.paths = {saved};
    ASSERT_TRUE(shell.saveProject());
    // The save has just gone through, so no answer is scripted for a question about unsaved
    // changes. Closing drops the resource pointer of `added`; its element is a copy and is used
    // below.
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(shell.openFile(saved));
    ASSERT_TRUE(engine->isProjectActive());
    const ProjectPicture reopened = projectPicture();
    // The key is what connects an element with its resource, so it has to be the same after saving
    // and opening for the picture to be found again.
    EXPECT_EQ(reopened.element.image, added.element.image);
    ASSERT_NE(reopened.resource, nullptr);
    EXPECT_TRUE(reopened.resource->embedded);
    // Still one: opening the file must not count the picture a second time.
    EXPECT_EQ(reopened.resource->useCounts[counter], 1);
    expectDrawn(*engine, reopened.id, red);
}

// The picture is gone by the time the project is made (removed after its
// commit): the element stays as the helper made it, nothing is registered
// for it, and the project opens with an empty frame where it would be.
TEST_F(NewProjectInProgram, APictureGoneBeforeFinishKeepsItsElementAndTheProjectOpens)
{
    TestSupport::TempDir folder;
    const QString picture =
        colouredPicture(folder.file(QStringLiteral("floor.png")), QSize(200, 100), QColor(220, 20, 20));
    ASSERT_FALSE(picture.isEmpty());
    QUuid key;
    runNewProject([&](NewProjectHelper& helper) {
        fillIn(helper);
        addPicture(helper, picture);
        // Read while the helper is open, as its list of elements is not there afterwards. The
        // project's element must carry the same key, even though no resource is registered under
        // it.
        key = helper.backgrounds().elements().front().image;
        // Removed after Commit has accepted the picture and before Finish makes the project, so
        // the file is missing exactly when it would be copied.
        ASSERT_TRUE(QFile::remove(picture));
        finishWithoutDevice(helper);
    });
    ASSERT_NE(ShellTest::app().project(), nullptr);
    ASSERT_TRUE(engine->isProjectActive());
    const ProjectPicture kept = projectPicture();
    EXPECT_EQ(kept.element.fileName, picture);
    EXPECT_FALSE(kept.element.image.isNull());
    EXPECT_EQ(kept.element.image, key);
    // No resource, but the element above keeps its file name and key, so a missing file does not
    // cost the user the element's settings.
    EXPECT_EQ(kept.resource, nullptr);
    const auto& layers = engine->planScene().backgroundLayers();
    ASSERT_EQ(layers.size(), 1u);
    // There is a layer for the element and nothing in it. expectDrawn() would fail here, as it
    // requires a picture.
    EXPECT_TRUE(layers.begin()->second->getPixmap().isNull());
}

// Run in a child process on a virtual display by the test below: the
// profile page, then the backgrounds page with two pictures on the canvas.
TEST_F(NewProjectInProgram, GrabbedFromTheScreen)
{
    // The variable carries the path prefix for the files written here, and its absence means that
    // this is an ordinary run, in which there is no screen to grab from.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_NEW_PROJECT_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by NewProjectPicture.TheHelperDrawsItsPagesOnTheScreen";
    VeskoGui& gui = engine->gui();
    // The picture is taken from the screen and not from the widget, so the window must really be
    // on it first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    TestSupport::TempDir folder;
    const QString red = colouredPicture(folder.file(QStringLiteral("red.png")), QSize(400, 300), QColor(200, 30, 40));
    const QString blue = colouredPicture(folder.file(QStringLiteral("blue.png")), QSize(300, 300), QColor(30, 60, 190));
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    bool shot = false;
    runNewProject([&](NewProjectHelper& helper) {
        ProjectProfilePropertiesWidget& fields = *helper.profilePage()->widget();
        type(fields.nameField(), QStringLiteral("Harbour Walk"));
        // Gives the page time to be painted; the grab takes what is on the screen at that moment.
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        // The main window's area in screen coordinates. The grabbed image therefore has the
        // window's top left corner as its origin.
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        const auto grab = [&](const QString& name) {
            return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(prefix + name);
        };
        // Carries the positions to the parent process, which has no access to these widgets. One
        // line is written per picture, in the order the pictures are taken, and the parent relies
        // on that order.
        QFile places(prefix + QStringLiteral("places"));
        if (!places.open(QIODevice::WriteOnly))
            return;
        // The rectangle is relative to the main window, the same origin the grabbed image has, so
        // the parent can use it on the picture without converting.
        const auto place = [&](const QWidget& widget) {
            const QRect shown(widget.mapTo(&gui, QPoint(0, 0)), widget.size());
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(shown.x()).arg(shown.y()).arg(shown.width())
                             .arg(shown.height()).toLatin1());
        };
        shot = grab(QStringLiteral("profile.png"));
        place(*helper.profilePage());
        // At a scale of 10 the red picture of 400 x 300 pixels covers 4000 x 3000 mm and the blue
        // one of 300 x 300 covers 3000 x 3000. They are placed 3000 mm apart so that part of each
        // is to be seen.
        for (const auto& [path, x] : {std::pair{red, 0}, std::pair{blue, 3000}}) {
            BackgroundElement element;
            element.fileName = path;
            element.scale = 10;
            element.position = QPointF(x, 500);
            // The call stands before `&& shot`, so the element is created even if an earlier step
            // failed.
            shot = helper.backgrounds().createElement(element) && shot;
        }
        // The edit action is used from the canvas page, as its user would, and opens the list of
        // backgrounds that the second picture is to show.
        helper.goToPage(NewProjectHelper::CanvasPage);
        helper.backgrounds().editBackgroundAction()->trigger();
        QTest::qWait(400);
        shot = grab(QStringLiteral("backgrounds.png")) && shot;
        place(*helper.backgroundsPage()->view());
        // The name typed at the start makes reject() ask, so the answer is prepared first.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        helper.reject();
    });
    EXPECT_TRUE(shot);
}

TEST(NewProjectPicture, TheHelperDrawsItsPagesOnTheScreen)
{
    // In the child process the variable is set. Without this check a child that ran this test
    // would start a display and a child of its own.
    if (!qEnvironmentVariable("KIVORRA_TEST_NEW_PROJECT_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    // The display has to exist before the child starts and stay until it has ended, so it is held
    // by a local of this test.
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("new-project-"));
    // Runs just the one test named here in a child process, with the variable set to the prefix
    // under which it leaves its pictures and the places file.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_NEW_PROJECT_PICTURE"), prefix,
                                            QStringLiteral("NewProjectInProgram.GrabbedFromTheScreen")));
    // Two lines are expected: the profile page, then the view of the backgrounds page.
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    // The profile page: title, captions, fields and typed text.
    const QImage profile(prefix + QStringLiteral("profile.png"));
    ASSERT_FALSE(profile.isNull());
    // The rectangle is cut to the picture, so no pixel outside it is read if part of the page lies
    // beyond the window.
    const QRect page = places[0].intersected(profile.rect());
    ASSERT_FALSE(page.isEmpty());
    // An empty page would show a few flat colours at most; text with smoothed edges and the
    // borders of the fields bring the number above 8.
    EXPECT_GT(TestSupport::colourCount(profile, page), 8);
    // The backgrounds page draws both pictures on its canvas.
    const QImage backgrounds(prefix + QStringLiteral("backgrounds.png"));
    ASSERT_FALSE(backgrounds.isNull());
    // Only the canvas view is searched, so a similar colour elsewhere in the window cannot count.
    const QRect view = places[1].intersected(backgrounds.rect());
    ASSERT_FALSE(view.isEmpty());
    int reds = 0;
    int blues = 0;
    for (int y = view.top(); y <= view.bottom(); ++y)
        for (int x = view.left(); x <= view.right(); ++x) {
            const QColor colour = backgrounds.pixelColor(x, y);
            // The comparison adds 1 for a match and 0 otherwise. Only the exact colour counts, so
            // pixels blended at a picture's edge are left out.
            reds += colour == QColor(200, 30, 40);
            blues += colour == QColor(30, 60, 190);
        }
    // A small number compared with the area a picture takes up, so the check does not depend on
    // the zoom of the view, yet a stray pixel or two is not enough.
    EXPECT_GT(reds, 50);
    EXPECT_GT(blues, 50);
}

} // namespace NewProjectInProgramTestFile
