// The main window's browser over an opened project: its tile buttons, the
// fixture list filled from the engine's model, a rename typed into the list
// and undone from the tool bar, and a click in the list selecting the fixture
// in the application's selection.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_settings.h"
#include "operations/space_operations.h"
#include "pellin_core/progress_handler.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "project_file/default_objects.h"
#include "models/vesko_item_models_fixtures.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/temp_dir.h"
#include "widgets/browser.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPolygonF>
#include <QProcess>
#include <QScreen>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace BrowserPanelTestFile {

constexpr QRgb LobbyColour = 0xFFEE1C25;

// The fixtures, scenes, spaces and groups a shown browser lists, committed to the open project.
void addObjects()
{
    Archive::EditContext edit(0);
    for (std::uint32_t number = 1; number <= 3; ++number) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserNumber(number);
        fixture->setUserName(QStringLiteral("Downlight %1").arg(number));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
    }
    auto scene = std::make_shared<Scene>();
    scene->setType(Scene::Static);
    scene->setUserNumber(1);
    scene->setUserName(QStringLiteral("Evening"));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
    // A red lobby in the project space, with its own group.
    const std::uint32_t lobby =
        TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 100, 100)), 0);
    auto lobbySpace = Archive::editObject<Space>(lobby);
    lobbySpace->setUserName(QStringLiteral("Lobby"));
    lobbySpace->setColour(LobbyColour);
    auto group = std::make_shared<Group>();
    group->setSpaceGroup(std::int32_t(lobby));
    group->setUserName(QStringLiteral("Lobby Lights"));
    Archive::ObjectId groupId = Archive::INVALID_OBJECT;
    Archive::addObject(Group::_getArrayId(), groupId, Archive::PointerBase(group));
    auto userGroup = std::make_shared<Group>();
    userGroup->setUserName(QStringLiteral("Not a space group"));
    Archive::ObjectId userGroupId = Archive::INVALID_OBJECT;
    Archive::addObject(Group::_getArrayId(), userGroupId, Archive::PointerBase(userGroup));
    edit.commit();
}

QStringList texts(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

// The main window on a new project with three fixtures and a scene, shown.
struct ShownProject
{
    ShownProject()
        : engine(fixture.make()), gui(engine.gui()), shell(ShellTest::app()), dialogs(shell.script())
    {
        gui.createLayout();
        AppTest::hookShellToEngine(shell, engine);
        opened = shell.newProject();
        if (!opened)
            return;
        // The engine's change handlers, as the program's shell binds them.
        handlers.attach(&engine, Archive::getCurrentDatabase());
        addObjects();
        engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        gui.showWorkspace();
        gui.show();
        QApplication::setActiveWindow(&gui);
        exposed = QTest::qWaitForWindowExposed(&gui);
    }
    ~ShownProject()
    {
        gui.hide();
        dialogs.answers = {QMessageBox::Discard};
        handlers.clear();
        shell.closeProject();
        shell.script();
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine;
    VeskoGui& gui;
    ShellTest::TestApp& shell;
    ShellTest::ScriptedDialogs& dialogs;
    AppTest::ChangeHandlerHookup handlers;
    bool opened = false;
    bool exposed = false;
};

TEST(BrowserPanel, ARenameTypedInTheFixtureListIsUndoneFromTheToolBar)
{
    ShownProject shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    VeskoAppEngine& engine = shown.engine;
    VeskoGui& gui = shown.gui;

    Browser* browser = gui.browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->objectName(), "browser");
    // The tile buttons in their order on the tool bar.
    QStringList buttons;
    for (QAction* action : browser->toolBar()->actions())
        buttons << action->text();
    EXPECT_EQ(buttons, (QStringList{"Scenes", "Media", "Fixtures", "Spaces", "Devices"}));
    EXPECT_EQ(browser->currentTile(), Browser::Fixtures);
    EXPECT_TRUE(browser->tileAction(Browser::Fixtures)->isChecked());

    QListView* list = browser->view(Browser::Fixtures);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(texts(*list->model()),
              (QStringList{"1: Downlight 1", "2: Downlight 2", "3: Downlight 3"}));
    browser->tileAction(Browser::Scenes)->trigger();
    EXPECT_EQ(browser->currentTile(), Browser::Scenes);
    EXPECT_TRUE(texts(*browser->view(Browser::Scenes)->model()).contains(QStringLiteral("Evening")));
    browser->tileAction(Browser::Fixtures)->trigger();

    // A click selects the fixture in the application's selection.
    const QModelIndex second = list->model()->index(1, 0);
    const std::uint32_t secondId = second.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    EXPECT_TRUE(engine.services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, secondId));
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);

    // F2, a new name, Return: one command on the undo stack.
    list->setFocus();
    list->setCurrentIndex(second);
    EXPECT_TRUE(list->editTriggers() & QAbstractItemView::EditKeyPressed) << engine.services().stateMachine().currentStateName().toStdString();
    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Downlight 2"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Stage Left"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->model()->index(1, 0).data(), QStringLiteral("2: Stage Left"));
    QAction* undo = engine.services().undoFramework().undoAction();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Set fixture name"));

    QWidget* undoButton = gui.workspaceToolBar()->widgetForAction(undo);
    ASSERT_NE(undoButton, nullptr);
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(list->model()->index(1, 0).data(), QStringLiteral("2: Downlight 2"));

    // The plan selecting a fixture selects its row.
    const std::uint32_t firstId = list->model()->index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt();
    engine.services().selectionManager().selectFixture(firstId, SelectionManager::ClearAndSelect);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows()[0].row(), 0);

    gui.hide();
    shown.dialogs.answers = {QMessageBox::Discard};
    shown.handlers.clear();
    ASSERT_TRUE(shown.shell.closeProject());
    EXPECT_EQ(list->model()->rowCount(), 0);
}

// A name typed into a row through the list's own editor.
void renameRow(QListView& list, int row, const QString& name)
{
    list.setFocus();
    list.setCurrentIndex(list.model()->index(row, 0));
    QTest::keyClick(&list, Qt::Key_F2);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The closed editor goes, so that the next rename finds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixtures whose numbers tie are listed by name: a rename moves a row to
// its new place at once, one that keeps its place leaves the rows as they
// are, and undoing both puts every row back.
TEST(BrowserPanel, ARenameTypedInTheFixtureListMovesTheRowToItsPlaceByName)
{
    ShownProject shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    {
        Archive::EditContext edit(0);
        for (const char* name : {"Bravo", "Charlie"}) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setUserNumber(9);
            fixture->setUserName(QString::fromLatin1(name));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        }
        edit.commit();
    }
    QCoreApplication::processEvents();
    QListView* list = shown.gui.browser()->view(Browser::Fixtures);
    ASSERT_TRUE(list->isVisible());
    const QStringList numbered{"1: Downlight 1", "2: Downlight 2", "3: Downlight 3"};
    ASSERT_EQ(texts(*list->model()), (numbered + QStringList{"9: Bravo", "9: Charlie"}));

    renameRow(*list, 4, QStringLiteral("Alpha"));
    EXPECT_EQ(texts(*list->model()), (numbered + QStringList{"9: Alpha", "9: Bravo"}));
    renameRow(*list, 4, QStringLiteral("Bravissimo"));
    EXPECT_EQ(texts(*list->model()), (numbered + QStringList{"9: Alpha", "9: Bravissimo"}));

    QAction* undo = shown.engine.services().undoFramework().undoAction();
    QWidget* undoButton = shown.gui.workspaceToolBar()->widgetForAction(undo);
    ASSERT_NE(undoButton, nullptr);
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(texts(*list->model()), (numbered + QStringList{"9: Alpha", "9: Bravo"}));
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(texts(*list->model()), (numbered + QStringList{"9: Bravo", "9: Charlie"}));
}

// A fixture placed in a space is listed with that space's fixtures: the
// list orders by the enclosing space first, and the row moves as the
// fixture does.
TEST(BrowserPanel, AFixturePlacedInASpaceMovesToThatSpacesPlaceInTheFixtureList)
{
    ShownProject shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    QListView* list = shown.gui.browser()->view(Browser::Fixtures);
    ASSERT_EQ(texts(*list->model()), (QStringList{"1: Downlight 1", "2: Downlight 2", "3: Downlight 3"}));
    std::uint32_t lobby = 0;
    for (Archive::ArrayIterator it = Archive::getIterator(Space::_getArrayId(), 0); it.next();)
        if (const auto space = it.getAs<Space>(); space && space->getUserName() == QStringLiteral("Lobby"))
            lobby = it.getObjectId();
    ASSERT_NE(lobby, 0u);
    const auto idOf = [&list](int row) { return list->model()->index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(); };
    const std::uint32_t first = idOf(0);
    // Every fixture on the plan, the first one in the lobby, as a drop of
    // the rows onto the plan places them.
    std::vector<std::uint32_t> instances;
    {
        Archive::EditContext edit(0);
        for (int row = 0; row < 3; ++row) {
            TarnelOperations::FixtureInstanceSettings settings;
            settings.spaceId = row == 0 ? lobby : Space::TopLevelSpaceId;
            instances.push_back(TarnelOperations::createFixtureInstance(idOf(row), QPointF(20 + 10 * row, 20), settings));
        }
        edit.commit();
    }
    QCoreApplication::processEvents();
    const QStringList placed = texts(*list->model());
    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(idOf(2), first) << placed.join(QStringLiteral(", ")).toStdString();
    // Placed again beside the others, the fixture is listed by its number
    // among them once more.
    {
        Archive::EditContext edit(0);
        TarnelOperations::removeFixtureInstanceObject(instances[0]);
        TarnelOperations::FixtureInstanceSettings settings;
        settings.spaceId = Space::TopLevelSpaceId;
        TarnelOperations::createFixtureInstance(first, QPointF(20, 20), settings);
        edit.commit();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(*list->model()), (QStringList{"1: Downlight 1", "2: Downlight 2", "3: Downlight 3"}));
}

// The Spaces tile: each space followed by its own group, groups of no
// space left out, and a click selecting one kind while clearing the other.
TEST(BrowserPanel, TheSpacesTileListsEachSpaceFollowedByItsOwnGroup)
{
    ShownProject shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    Browser* browser = shown.gui.browser();
    browser->tileAction(Browser::Spaces)->trigger();
    QListView* list = browser->view(Browser::Spaces);
    ASSERT_TRUE(list->isVisible());
    const QStringList rows = texts(*list->model());
    ASSERT_EQ(rows.size(), 3) << rows.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(rows[1], QStringLiteral("Lobby"));
    EXPECT_EQ(rows[2], QStringLiteral("Lobby Lights"));
    EXPECT_FALSE(rows.contains(QStringLiteral("Not a space group")));
    // The lobby's swatch is its colour.
    const QIcon swatch = list->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(swatch.isNull());
    const QImage drawn = swatch.pixmap(16, 16).toImage();
    EXPECT_EQ(drawn.pixelColor(8, 8).rgb(), LobbyColour);

    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    const QModelIndex groupRow = list->model()->index(2, 0);
    const std::uint32_t groupId = groupRow.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(groupRow).center());
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::Groups, groupId));
    const QModelIndex lobbyRow = list->model()->index(1, 0);
    const std::uint32_t lobbyId = lobbyRow.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(lobbyRow).center());
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::Spaces, lobbyId));
    EXPECT_FALSE(selection.isSelected(VeskoSelectionManager::Groups, Pellin::NoId));
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows()[0].row(), 1);
}

// Started by the picture test below on a virtual display: the window with
// its lists filled, grabbed from the screen into the file named, with the
// browser's place in the picture beside it ("x y width height").
TEST(BrowserPicture, GrabbedFromTheScreen)
{
    const QString file = qEnvironmentVariable("KIVORRA_TEST_BROWSER_PICTURE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by BrowserPicture.TheBrowserAreaShowsTheListsOnAVirtualDisplay";
    ShownProject shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    shown.gui.resize(1200, 760);
    if (qEnvironmentVariable("KIVORRA_TEST_BROWSER_TILE") == QStringLiteral("Spaces"))
        shown.gui.browser()->tileAction(Browser::Spaces)->trigger();
    // Painting follows within a few turns of the loop.
    QTest::qWait(1500);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(shown.gui.winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(file));
    const QRect area(shown.gui.browser()->mapTo(&shown.gui, QPoint(0, 0)), shown.gui.browser()->size());
    QFile place(file + QStringLiteral(".rect"));
    ASSERT_TRUE(place.open(QIODevice::WriteOnly));
    place.write(QStringLiteral("%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
}

// The shown window on a virtual display, with the tile named (empty: the
// Fixtures tile) in front; the picture and the browser's place in it.
void grabBrowser(const QString& tile, QImage& picture, QRect& area)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString file = pictures.file(QStringLiteral("browser.png"));
    QProcess run;
    QProcessEnvironment environment = TestSupport::childTestEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KIVORRA_TEST_BROWSER_PICTURE"), file);
    environment.insert(QStringLiteral("KIVORRA_TEST_BROWSER_TILE"), tile);
    // The X client libraries leave allocations behind at exit (see the
    // program's picture test); the offscreen runs look for leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=BrowserPicture.GrabbedFromTheScreen")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    if (const QByteArray keep = qgetenv("KIVORRA_KEEP_BROWSER_PICTURE"); !keep.isEmpty())
        QFile::copy(file, QString::fromLocal8Bit(keep) + tile);

    picture = QImage(file);
    ASSERT_FALSE(picture.isNull());
    QFile place(file + QStringLiteral(".rect"));
    ASSERT_TRUE(place.open(QIODevice::ReadOnly));
    const QList<QByteArray> numbers = place.readAll().split(' ');
    ASSERT_EQ(numbers.size(), 4);
    area = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    ASSERT_TRUE(picture.rect().contains(area)) << picture.width() << "x" << picture.height();
    ASSERT_GT(area.width(), 40);
    ASSERT_GT(area.height(), 100);
}

TEST(BrowserPicture, TheBrowserAreaShowsTheListsOnAVirtualDisplay)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_BROWSER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    QImage picture;
    QRect area;
    ASSERT_NO_FATAL_FAILURE(grabBrowser(QString(), picture, area));
    // Not blank: the tile buttons and the list's rows of text draw in more
    // than a couple of colours, and a good share of the area differs from
    // its most common colour (the background).
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    int background = 0;
    for (const auto& [colour, count] : counts)
        background = std::max(background, count);
    const int total = area.width() * area.height();
    EXPECT_GT(counts.size(), 8u);
    EXPECT_GT(total - background, total / 100);
}

// The Spaces tile drawn: the lobby's colour swatch shows in the browser.
TEST(BrowserPicture, TheSpacesTileDrawsItsColourSwatchesOnAVirtualDisplay)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_BROWSER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    QImage picture;
    QRect area;
    ASSERT_NO_FATAL_FAILURE(grabBrowser(QStringLiteral("Spaces"), picture, area));
    int swatch = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            swatch += (picture.pixel(x, y) & 0xFFFFFF) == (LobbyColour & 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(swatch, 20);
}

} // namespace BrowserPanelTestFile
