/*
 * Checks the main window and the dispatch of application events by working the real objects. The
 * first tests give plain values to the window's static functions for placement, frame fitting and
 * titles, and need no engine. The later ones make an engine through a fixture and lay out its
 * window before they look at pages, actions or panels. Projects are opened and closed through one
 * shared shell with scripted dialogs, and that shell, like the saved settings, outlives a test, so
 * tests undo what they leave there. Mode changes travel as events, which have to be processed
 * before their result is checked.
 */
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/gui/vesko_gui.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "appengine/app/application_event_hub.h"
#include "application/engine_fixture.h"
#include "helpers/hide_helper_event.h"
#include "helpers/show_helper_event.h"
#include "pellin_widgets/app/set_project_modified_event.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/register_project_model_types.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/pellin_state.h"
#include "application/counting_transition.h"
#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/exit_current_mode_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_progress_overlay_widget.h"
#include "style/recent_file_menu.h"
#include "pellin_widgets/persistent_recent_files.h"
#include "pellin_widgets/recent_files.h"
#include "support/temp_dir.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "property_models/controller_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "widgets/walkthrough_overlay.h"
#include "widgets/vesko_plan_view.h"
#include "plan/vesko_plan_scene.h"
#include "commands/object_created_event.h"
#include "editors/scene_editor.h"
#include "style/rebuild_progress_action.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "playback/active_tags_change_event.h"
#include "programming/timeline_builder.h"
#include "widgets/plan_filter_widget.h"
#include "models/plan_item_visibility_mask_model.h"
#include "style/plan_item_visibility_mask_action.h"
#include "pellin_widgets/popover_widget_action.h"
#include "model/core/plan_item_mask_state.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/helper_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace MainWindowTestFile {

// One screen's available area and what was saved for the window. An empty position or size means
// that nothing was saved.
struct PlacementCase
{
    QRect primary;
    std::optional<QPoint> position;
    std::optional<QSize> size;
    QRect expected;
};

TEST(MainWindow, PlacementOnTheScreens)
{
    // Centring halves the space left over, rounded down, and adds the area's origin. For the
    // default size x is (1440 - 1024) / 2 = 208 and y is 25 + (875 - 768) / 2 = 78. For the lost
    // window x is (1440 - 600) / 2 = 420 and y is 25 + (875 - 400) / 2 = 262.
    const PlacementCase cases[] = {
        // First start: the default size centred in the available area.
        {QRect(0, 25, 1440, 875), std::nullopt, std::nullopt, QRect(208, 78, 1024, 768)},
        // A small screen: the whole available area.
        {QRect(0, 0, 800, 600), std::nullopt, std::nullopt, QRect(0, 0, 800, 600)},
        // A saved place on the screen is kept as it is.
        {QRect(0, 25, 1440, 875), QPoint(40, 60), QSize(900, 700), QRect(40, 60, 900, 700)},
        // A saved place no screen shows any more: centred on the primary screen, size kept.
        {QRect(0, 25, 1440, 875), QPoint(5000, 5000), QSize(600, 400), QRect(420, 262, 600, 400)},
    };
    // The one screen is both the whole list of screens and the primary one.
    for (const PlacementCase& c : cases)
        EXPECT_EQ(VeskoGui::placement({c.primary}, c.primary, c.position, c.size), c.expected)
            << c.expected.x() << "," << c.expected.y();
    // Another screen still shows the saved place.
    EXPECT_EQ(VeskoGui::placement({QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)}, QRect(0, 0, 1000, 800),
                                  QPoint(1200, 100), QSize(500, 400)),
              QRect(1200, 100, 500, 400));
}

// The window rectangles, given and expected, leave out the frame; the frame's margins lie around
// them, and both together must fit the area.
struct FrameFitCase
{
    const char* what;
    QRect window;
    QMargins frame;
    QRect area;
    QRect expected;
};

TEST(MainWindow, TheFramedWindowIsFittedIntoTheAvailableArea)
{
    // Left, top, right and bottom: a title bar of 22 and borders of 1.
    const QMargins titleBar(1, 22, 1, 1);
    // The margins come off the area before the window is fitted. On a 1024 x 768 screen that
    // leaves 1024 - 2 = 1022 by 768 - 23 = 745, starting at (1, 22). A window of 800 x 600 hanging
    // out at the bottom right ends one short of each edge, at x = 1024 - 1 - 800 = 223 and y = 768
    // - 1 - 600 = 167. Under a top edge at 25 the highest place is 25 + 22 = 47.
    const FrameFitCase cases[] = {
        {"a window that fits with its frame stays", QRect(208, 78, 1024, 768), titleBar, QRect(0, 25, 1440, 875),
         QRect(208, 78, 1024, 768)},
        {"a first-start window on a screen of its own size shrinks by the frame", QRect(0, 0, 1024, 768), titleBar,
         QRect(0, 0, 1024, 768), QRect(1, 22, 1022, 745)},
        {"a window whose frame hangs past the bottom right moves in", QRect(300, 200, 800, 600), titleBar,
         QRect(0, 0, 1024, 768), QRect(223, 167, 800, 600)},
        {"a window whose title bar is above the area moves down", QRect(100, 10, 800, 600), titleBar,
         QRect(0, 25, 1440, 875), QRect(100, 47, 800, 600)},
        {"no frame: the window itself is fitted", QRect(-20, 0, 1100, 800), QMargins(), QRect(0, 0, 1024, 768),
         QRect(0, 0, 1024, 768)},
    };
    for (const FrameFitCase& c : cases)
        EXPECT_EQ(VeskoGui::fittedInto(c.window, c.frame, c.area), c.expected) << c.what;
}

TEST(MainWindow, Titles)
{
    // The title takes the file name without its folders. The flag tells whether a project is open,
    // which is what separates an unsaved project from none when the path is empty.
    EXPECT_EQ(VeskoGui::titleFor(QStringLiteral("/any/folder/Site.kvproj"), true), "Site.kvproj - Kivorra");
    EXPECT_EQ(VeskoGui::titleFor(QString(), true), "Unsaved - Kivorra");
    EXPECT_EQ(VeskoGui::titleFor(QString(), false), "Kivorra");
}

TEST(MainWindow, TheProgressOverlayShowsWhileWorkIsUnderWay)
{
    AppTest::EngineFixture fixture;
    VeskoGui& gui = fixture.make().gui();
    gui.createLayout();
    gui.show();
    {
        // The handler lives in a block of its own, so it is gone before the window is hidden.
        const auto progress = gui.createProgressHandler();
        // A stage of four steps, of which one is taken, gives the bar a maximum of 4 and a value
        // of 1.
        progress->beginStage(4);
        progress->setText(QStringLiteral("Opening"));
        progress->advance();
        ASSERT_NE(gui.progressOverlay(), nullptr);
        EXPECT_TRUE(gui.progressOverlay()->isVisible());
        // The overlay covers the whole window, not just the page in it.
        EXPECT_EQ(gui.progressOverlay()->geometry(), gui.rect());
        EXPECT_EQ(gui.progressOverlay()->bar()->maximum(), 4);
        EXPECT_EQ(gui.progressOverlay()->bar()->value(), 1);
        progress->endStage();
        // The end of the stage hides the overlay while the handler itself still exists.
        EXPECT_FALSE(gui.progressOverlay()->isVisible());
    }
    gui.hide();
}

// Saving a real project reports through the main window's overlay once the
// save outlasts its grace period: up while the file is written, gone when the
// save is over. A save that ends within the grace period shows nothing.
TEST(MainWindow, SavingAProjectShowsTheProgressOverlayOnlyPastItsGracePeriod)
{
    AppTest::EngineFixture fixture;
    VeskoGui& gui = fixture.make().gui();
    gui.createLayout();
    gui.show();
    // The watcher below relies on paint events, and those need a window that is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    Tarnel::registerProjectModelTypes();
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    // As the program's application does, on a clock of the test's: standing
    // still, or past the grace period from its first reading on.
    bool outlasting = false;
    // Called for a new handler when work begins. It sees the test's flag by reference, so changing
    // the flag between two saves changes the clock of the next one.
    shell.product.progress = [&gui, &outlasting] {
        std::unique_ptr<ProgressHandler> progress = gui.createProgressHandler();
        const ProgressHandler::Clock::time_point start = ProgressHandler::Clock::now();
        // Held by a shared pointer, so that copies of the clock function go on with one count.
        auto readings = std::make_shared<int>(0);
        // The flag's value is copied into the clock when the handler is made. If it is set, the
        // first reading gives the start and later ones a time two grace periods on, so the work
        // seems to have lasted too long at the second look. If not, each reading gives the start
        // and no time passes.
        progress->setClock([start, readings, later = outlasting] {
            return later && (*readings)++ > 0 ? start + std::chrono::milliseconds(2 * PellinApp::ProgressGraceMs)
                                              : start;
        });
        return progress;
    };
    ASSERT_TRUE(shell.newProject());
    VeskoProgressOverlayWidget* overlay = gui.progressOverlay();
    ASSERT_NE(overlay, nullptr);
    // Creating the project ran on the standing clock, so the overlay exists but has not been left
    // showing.
    EXPECT_FALSE(overlay->isVisible());

    // The overlay painted over the whole window: its first showing takes the
    // window's size only in its own show handler, after this filter.
    struct ShowWatcher : QObject
    {
        QWidget* window = nullptr;
        bool coveredWindow = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The filter is installed on the overlay alone, so the watched object is a widget.
            auto* widget = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Paint && widget->isVisible() && widget->geometry() == window->rect())
                coveredWindow = true;
            // The event goes on to the overlay, which still paints itself.
            return false;
        }
    } watcher;
    watcher.window = &gui;
    overlay->installEventFilter(&watcher);
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("Atrium.kvproj"));
    // The same save runs twice to the same path, and the clock makes the difference.
    for (const bool pastGrace : {false, true}) {
        outlasting = pastGrace;
        watcher.coveredWindow = false;
        dialogs.paths = {path};
        ASSERT_TRUE(shell.saveProject());
        // By the time saveProject() returns the overlay is hidden in both cases, so whether it was
        // up in between is known from the watcher alone.
        EXPECT_EQ(watcher.coveredWindow, pastGrace);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_TRUE(QFileInfo(path).size() > 0);
    }
    overlay->removeEventFilter(&watcher);
    // The shell outlives this test, while the function refers to the local window and flag. It is
    // removed before they go, and before closing the project could call for a handler.
    shell.product.progress = {};
    ASSERT_TRUE(shell.closeProject());
    gui.hide();
}

TEST(MainWindow, TheTitleNamesTheOpenProject)
{
    AppTest::EngineFixture fixture;
    VeskoGui& gui = fixture.make().gui();
    gui.createLayout();
    EXPECT_EQ(gui.windowTitle(), "Kivorra");
    Tarnel::registerProjectModelTypes();
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    ASSERT_TRUE(shell.newProject());
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as written, and
    // titleFor() does not include it.
    EXPECT_EQ(gui.windowTitle(), "[*]Unsaved - Kivorra");
    TestSupport::TempDir folder;
    dialogs.paths = {folder.file(QStringLiteral("Atrium.kvproj"))};
    ASSERT_TRUE(shell.saveProject());
    EXPECT_EQ(gui.windowTitle(), "[*]Atrium.kvproj - Kivorra");
    // Sets the window's modified flag; Qt shows the mark at the placeholder.
    gui.setDocumentModified(true);
    EXPECT_TRUE(gui.isWindowModified());
    ASSERT_TRUE(shell.closeProject());
    gui.refreshTitle();
    EXPECT_EQ(gui.windowTitle(), "Kivorra");
}

TEST(MainWindow, ComesUpOnTheLandingPage)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    gui.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(gui.currentPage(), VeskoGui::LandingPageIndex);
    EXPECT_EQ(gui.windowTitle(), "Kivorra");
    EXPECT_TRUE(gui.downloadProjectAction()->isEnabled());
    EXPECT_FALSE(gui.saveForControllerAction()->isEnabled());
    EXPECT_EQ(gui.saveForControllerAction()->text(), "Save Project for Kivorra Control...");
    const QList<QAction*> tools = gui.workspaceToolBar()->actions();
    const qsizetype undo = tools.indexOf(engine.services().undoFramework().undoAction());
    // indexOf() gives -1 for a missing action, and the next line would then compare the first
    // entry of the bar.
    ASSERT_GE(undo, 0);
    // QList::value() gives a null pointer past the end, so a missing neighbour fails the
    // comparison and nothing outside the list is read.
    EXPECT_EQ(tools.value(undo + 1), engine.services().undoFramework().redoAction());
    EXPECT_TRUE(gui.mainMenu()->actions().contains(PellinApp::quitAction));
    // The help centre and About in the main menu's Help menu.
    ASSERT_NE(gui.helpMenu(), nullptr);
    EXPECT_TRUE(gui.mainMenu()->actions().contains(gui.helpMenu()->menuAction()));
    EXPECT_EQ(gui.helpMenu()->title(), "Help");
    // Compares whole lists: these two entries, in this order, and no others.
    EXPECT_EQ(gui.helpMenu()->actions(), (QList<QAction*>{engine.helpCenter().action(), PellinApp::aboutAction}));
    EXPECT_FALSE(engine.helperLaunchActions().action(HelperLaunchActions::EditProjectProperties)->isVisible());
    // The controller's upload comes before Download Project, the release
    // notice right after Preferences, Show grid right before Snap to grid.
    const QList<QAction*> menu = gui.mainMenu()->actions();
    QAction* upload = engine.controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->text(), "Upload project...");
    EXPECT_EQ(menu.value(menu.indexOf(upload) + 1), gui.downloadProjectAction());
    QAction* release = engine.onlineNotificationMonitor().action();
    // The release notice has its place in the menu from the start but stays hidden.
    EXPECT_EQ(menu.value(menu.indexOf(PellinApp::preferencesAction) + 1), release);
    EXPECT_EQ(release->text(), "New Release Available...");
    EXPECT_FALSE(release->isVisible());
    QAction* grid = engine.projectCanvasPropertyModel().action(ProjectCanvasPropertyModel::ShowGridAction);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->text(), "Show grid");
    EXPECT_EQ(tools.value(tools.indexOf(grid) + 1), engine.services().preferences().actionFor(VeskoPreferences::SnapToGrid));
    // Filter after the grid's pair, add at the far end before Configure.
    const qsizetype filter = tools.indexOf(gui.filterAction());
    // With Show grid at position n, Snap to grid is at n + 1, one more entry is at n + 2 and
    // Filter is at n + 3.
    EXPECT_EQ(filter, tools.indexOf(grid) + 3);
    // One entry stands between Add and Configure, hence the step of two.
    EXPECT_EQ(tools.value(tools.indexOf(gui.addItemsAction()) + 2),
              engine.helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas));
    EXPECT_EQ(gui.filterAction()->text(), "Filter...");
    EXPECT_EQ(gui.addItemsAction()->text(), "Add...");
    EXPECT_NE(gui.findChild<QWidget*>(QStringLiteral("planItemVisibilityMaskToolButton")), nullptr);
    EXPECT_NE(gui.findChild<QWidget*>(QStringLiteral("painterToolButton")), nullptr);
    EXPECT_FALSE(gui.filterAction()->icon().isNull());

    ASSERT_NE(gui.planView(), nullptr);
    // The view shows the engine's own scene, not a scene made by the window.
    EXPECT_EQ(gui.planView()->getPlanScene(), &engine.planScene());
    // No project is opened here: changing the page is enough to switch these actions. Download is
    // offered on the landing page, while saving for the controller and the project's properties
    // belong to the workspace.
    gui.showWorkspace();
    EXPECT_EQ(gui.currentPage(), VeskoGui::WorkspacePageIndex);
    EXPECT_FALSE(gui.downloadProjectAction()->isEnabled());
    EXPECT_TRUE(gui.saveForControllerAction()->isEnabled());
    EXPECT_TRUE(engine.helperLaunchActions().action(HelperLaunchActions::EditProjectProperties)->isVisible());
    gui.showLandingPage();
    EXPECT_EQ(gui.currentPage(), VeskoGui::LandingPageIndex);
}

TEST(MainWindow, TheMainMenuListsTheRecentFilesAndAnEntryOpensItsFullPath)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    RecentFileMenu* menu = gui.recentFileMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(gui.mainMenu()->actions().contains(menu->menuAction()));
    EXPECT_EQ(menu->title(), "Open Recent");
    RecentFiles* recent = ShellTest::app().recentFiles();
    // The shell may have no list of recent files. The menu is then disabled, and there is no entry
    // to try.
    if (!recent) {
        EXPECT_FALSE(menu->isEnabled());
        return;
    }
    TestSupport::TempDir folder;
    const QString file = folder.file(QStringLiteral("Foyer.kvproj"));
    // An empty file will do, since the entry's path is checked and not what the file holds.
    QFile(file).open(QIODevice::WriteOnly);
    recent->add(file);
    ASSERT_TRUE(menu->isEnabled());
    QStringList asked;
    QObject::connect(recent, &RecentFiles::triggered, [&asked](const QString& path) { asked << path; });
    // The file just added is expected at the top of the menu.
    menu->actions().at(0)->trigger();
    // The list hands out paths in its normalised form, so the expected path goes through the same
    // function.
    EXPECT_EQ(asked.value(0), RecentFiles::normalisedPath(file));
    // The list belongs to the shared shell, so the entry is taken out again for the tests that
    // follow.
    recent->remove(file);
}

TEST(MainWindow, ASavedPlaceOffEveryScreenIsCentredOnThePrimary)
{
    AppTest::EngineFixture fixture;
    // Both values are stored before the window is made and laid out, so it finds them as if left
    // by an earlier run.
    VersionedSettings::instance().setValue(QStringLiteral("Geometry/VeskoGui/Position"), QPoint(5000, 5000));
    VersionedSettings::instance().setValue(QStringLiteral("Geometry/VeskoGui/Size"), QSize(300, 200));
    VeskoGui& gui = fixture.make().gui();
    gui.createLayout();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(gui.size(), QSize(300, 200));
    // The same centring as in the placement table, on whatever screen the test runs on. An area of
    // 1440 x 875 at (0, 25) would give (570, 362).
    EXPECT_EQ(gui.pos(), QPoint(area.x() + (area.width() - 300) / 2, area.y() + (area.height() - 200) / 2));
    gui.show();
    gui.move(20, 30);
    gui.hide(); // saves
    EXPECT_EQ(VersionedSettings::instance().value(QStringLiteral("Geometry/VeskoGui/Position")).toPoint(),
              QPoint(20, 30));
    // These settings are shared by the whole process. Left in place, they would decide where the
    // windows of later tests come up.
    VersionedSettings::instance().remove(QStringLiteral("Geometry/VeskoGui/Position"));
    VersionedSettings::instance().remove(QStringLiteral("Geometry/VeskoGui/Size"));
}

TEST(MainWindow, TheThemeActionSwitchesTheTheme)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    // Starts from a known theme, whatever the preferences held before.
    engine.services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::lightThemeName);
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    QCoreApplication::processEvents();
    // The text names the theme that a click leads to, not the one in use.
    EXPECT_EQ(gui.themeAction()->text(), "Switch to Dark Theme");
    gui.themeAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.services().preferences().value(VeskoPreferences::Theme).toString(), "dark");
    EXPECT_EQ(gui.themeAction()->text(), "Switch to Light Theme");
}

TEST(MainWindow, EscapeLeavesTheCurrentModeOncePerPress)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    // Without a project Escape has nothing to leave: the counter sees each.
    auto* counter = new AppTest::CountingTransition(ExitCurrentModeEvent::type());
    engine.services().stateMachine().state(QStringLiteral("ProjectClosed"))->addTransition(counter);
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    for (int press = 0; press < 2; ++press) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&gui, &escape);
        // Escape is taken by the window even with no project open.
        EXPECT_TRUE(escape.isAccepted());
    }
    // A key other than Escape must not add to the count.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&gui, &other);
    // sendEvent() delivers the key at once, but the state machine handles its events from the
    // event loop. Without this the counter could be read too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter->count, 2);
}

TEST(MainWindow, DeveloperModeAloneAddsTheStyleHelperAndThemeShortcut)
{
    for (bool developer : {false, true}) {
        // The flag switches developer mode on, and each pass has an engine and a window of its
        // own.
        AppTest::EngineFixture fixture(developer);
        VeskoGui& gui = fixture.make().gui();
        gui.createLayout();
        EXPECT_EQ(gui.styleHelperAction() != nullptr, developer);
        EXPECT_EQ(gui.findChild<QShortcut*>(QStringLiteral("themeShortcut")) != nullptr, developer);
        // This action exists in both modes. What developer mode adds is its place among the
        // window's actions, which lets its shortcut work there, and the shortcut itself.
        const QAction* features =
            fixture.engine->helperLaunchActions().action(HelperLaunchActions::ConfigureGuiFeatures);
        EXPECT_EQ(gui.actions().contains(features), developer);
        EXPECT_EQ(features->shortcut().isEmpty(), !developer);
    }
}

TEST(MainWindow, PanelsFollowTheirPreferences)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    // isVisible() is true when all parents are visible too, so the workspace page has to be
    // current and the window shown before the panel can be checked.
    gui.showWorkspace();
    gui.show();
    QWidget* browser = gui.findChild<QWidget*>(QStringLiteral("browser"));
    ASSERT_NE(browser, nullptr);
    // On and then off, so that at least one of the two is a real change whatever value was stored
    // before.
    engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    EXPECT_TRUE(browser->isVisible());
    engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(false);
    EXPECT_FALSE(browser->isVisible());
    gui.hide();
}

TEST(MainWindow, TheSceneEditorShowsThePropertyAndToolPanels)
{
    AppTest::EngineFixture fixture(true);
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    QCoreApplication::processEvents();
    // Moves the state machine alone into its open state; no project file takes part.
    engine.services().stateMachine().openProject();
    flushStateMachineEvents(&engine.services().stateMachine());
    QAction* features = engine.helperLaunchActions().action(HelperLaunchActions::ConfigureGuiFeatures);
    EXPECT_TRUE(features->isEnabled()); // the machine is in "Select"
    // Both panels are switched off first, so finding them on later is the scene editor's doing.
    for (unsigned id : {VeskoPreferences::PropertiesVisible, VeskoPreferences::ToolsVisible})
        engine.services().preferences().actionFor(id)->setChecked(false);

    // Into the scene editor as the scene editor enters it; it agrees to
    // close when asked.
    int asked = 0;
    // Counts the requests and agrees to each, since the raised count is above zero. A refusal
    // would be the answer false.
    engine.services().stateMachine().setSceneEditorCloseRequest([&asked] { return ++asked > 0; });
    engine.services().stateMachine().postEvent(new ActivateSceneEditorEvent);
    flushStateMachineEvents(&engine.services().stateMachine());
    EXPECT_EQ(engine.services().stateMachine().currentStateName(), "EditScene");
    EXPECT_TRUE(engine.services().stateMachine().state(QStringLiteral("SceneEditor"))->active());
    // Choosing features, configuring the canvas, adding items and the grid are unavailable while a
    // scene is edited.
    EXPECT_FALSE(features->isEnabled());
    QAction* configure = engine.helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas);
    EXPECT_FALSE(configure->isEnabled());
    EXPECT_FALSE(gui.addItemsAction()->isEnabled());
    EXPECT_FALSE(engine.projectCanvasPropertyModel().action(ProjectCanvasPropertyModel::ShowGridAction)->isEnabled());
    for (unsigned id : {VeskoPreferences::PropertiesVisible, VeskoPreferences::ToolsVisible})
        EXPECT_TRUE(engine.services().preferences().value(id).toBool()) << id;

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&gui, &escape);
    QCoreApplication::processEvents();
    // Escape asks the editor once, and its consent takes the machine back to "Select", where the
    // actions are enabled again.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine.services().stateMachine().currentStateName(), "Select");
    EXPECT_TRUE(features->isEnabled());
    EXPECT_TRUE(configure->isEnabled());
    EXPECT_TRUE(gui.addItemsAction()->isEnabled());
}

TEST(MainWindow, WithoutAProjectTheFilterCannotHideAnything)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    PlanFilterWidget* filter = gui.planFilter();
    // rowOf() turns a number, as isShown() takes it below, into a row of the filter's list, or -1
    // if the list has no row for it.
    const int row = PlanFilterWidget::rowOf(45);
    ASSERT_EQ(row, 3);
    EXPECT_EQ(PlanFilterWidget::rowOf(3), -1);
    const QModelIndex spaces = filter->model()->index(row, 0);
    EXPECT_EQ(spaces.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(spaces.flags() & Qt::ItemIsEnabled);
    // The flags stop a user's click, but setData() can be called without regard to them, so the
    // model has to refuse by itself.
    EXPECT_FALSE(filter->model()->setData(spaces, int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_EQ(spaces.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The masks behind the list are unchanged as well, not just the tick shown.
    EXPECT_TRUE(engine.planItemVisibilityMasks().isShown(45));
}

// Triggers the action and reports the dialog it ran modally, closed at once.
QString modalDialogOf(QAction* action, const std::function<void(QDialog&)>& look = {})
{
    QString shown;
    // Queued before the action is triggered, because trigger() does not return while the dialog
    // runs. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Helpers run as overlays inside the main window, not as modal windows.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<HelperWidget*>(widget); !dialog && helper && helper->isVisible())
                dialog = helper;
        if (!dialog)
            return;
        // Read before the dialog is rejected, as it may not outlast that. The name stays empty if
        // no dialog was found.
        shown = dialog->objectName();
        if (look)
            look(*dialog);
        // Ends the dialog's event loop, which lets trigger() return.
        dialog->reject();
    });
    action->trigger();
    return shown;
}

TEST(MainWindow, DownloadProjectAndTheStyleHelperRunTheirDialogs)
{
    // Developer mode, because the style helper's action is missing without it.
    AppTest::EngineFixture fixture(true);
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    // A helper inside the window counts as visible only if the window is shown.
    gui.show();
    QCoreApplication::processEvents();
    // Starts as true, so the later check for false also proves that the look into the dialog took
    // place.
    bool downloadOffered = true;
    EXPECT_EQ(modalDialogOf(gui.downloadProjectAction(),
                            [&](QDialog& dialog) {
                                // Nothing to download from until a controller is chosen.
                                downloadOffered = static_cast<DownloadProjectHelper&>(dialog).nextButton()->isVisible();
                            }),
              "downloadProjectHelper");
    EXPECT_FALSE(downloadOffered);
    ASSERT_NE(gui.styleHelperAction(), nullptr);
    EXPECT_EQ(modalDialogOf(gui.styleHelperAction()), "styleHelper");
}

TEST(EventHub, HelpersLockTheWorkspaceAndEditorsMarkTheProjectModified)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.gui().createLayout();
    ShellTest::TestApp& shell = ShellTest::app();

    ShowHelperEvent show;
    // A true result means that the event was dealt with here. False leaves it to the shell.
    EXPECT_TRUE(dispatchApplicationEvent(&show, shell, &engine));
    EXPECT_FALSE(engine.gui().isWorkspaceEnabled());
    HideHelperEvent hide;
    EXPECT_TRUE(dispatchApplicationEvent(&hide, shell, &engine));
    EXPECT_TRUE(engine.gui().isWorkspaceEnabled());
    // Before launch there is no window to lock: nothing happens.
    EXPECT_TRUE(dispatchApplicationEvent(&show, shell, nullptr));

    Tarnel::registerProjectModelTypes();
    shell.script();
    ASSERT_TRUE(shell.newProject());
    // Clears the flag of the new project, so that the event is what sets it.
    shell.setProjectModified(false);
    SetProjectModifiedEvent modified;
    EXPECT_TRUE(dispatchApplicationEvent(&modified, shell, &engine));
    EXPECT_TRUE(shell.project()->isModified());
    // The project is modified by now, so closing it asks about saving. The scripted answer drops
    // the changes.
    shell.script().answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    // Without a project the event changes nothing.
    EXPECT_TRUE(dispatchApplicationEvent(&modified, shell, &engine));
    EXPECT_EQ(shell.project(), nullptr);

    // An unrelated event is not taken.
    QEvent other(QEvent::User);
    EXPECT_FALSE(dispatchApplicationEvent(&other, shell, &engine));
}

TEST(EventHub, EngineNewsReachesItsReceiversAndGoesOnToTheShell)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    ShellTest::TestApp& shell = ShellTest::app();

    // Room for 16 tags, of which 3 and 9 are set. The event's second set is equally large and
    // empty.
    PlaybackAPI::ActiveTagsChangeEvent::Tags active(16);
    active.set(3);
    active.set(9);
    PlaybackAPI::ActiveTagsChangeEvent tags(active, PlaybackAPI::ActiveTagsChangeEvent::Tags(16));
    // The result is false although the model has already taken in the tags: news is passed on
    // after use, unlike the helper events above.
    EXPECT_FALSE(dispatchApplicationEvent(&tags, shell, &engine));
    EXPECT_EQ(engine.tagSetSimulationProxyModel().activeTags(), active);

    RebuildProgressAction* indicator = engine.sceneEditor()->rebuildProgressAction();
    TimelineBuilder::QueueEvent queued(true);
    EXPECT_FALSE(dispatchApplicationEvent(&queued, shell, &engine));
    // Shown once the builder has been busy for the delay.
    EXPECT_TRUE(indicator->isWaiting());
    // Called directly in place of waiting for the real delay.
    indicator->onDelayElapsed();
    EXPECT_TRUE(indicator->isVisible());
    TimelineBuilder::QueueEvent idle(false);
    EXPECT_FALSE(dispatchApplicationEvent(&idle, shell, &engine));
    // Work that has ended hides the indicator at once, with no delay.
    EXPECT_FALSE(indicator->isVisible());

    // Checks just that the event goes on to the shell.
    ObjectCreatedEvent created(2, 5);
    EXPECT_FALSE(dispatchApplicationEvent(&created, shell, &engine));
    // Before launch they are left to the shell alone.
    EXPECT_FALSE(dispatchApplicationEvent(&tags, shell, nullptr));
}

} // namespace MainWindowTestFile
