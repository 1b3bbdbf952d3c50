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
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/scene.h"
#include "pellin_core/progress_handler.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "project_file/default_objects.h"
#include "models/vesko_item_models_fixtures.h"
#include "pellin_widgets/shell_test_app.h"
#include "widgets/browser.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace BrowserPanelTestFile {

// The fixtures and scenes a shown browser lists, committed to the open project.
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
    edit.commit();
}

// The shell opens projects through the application's own hooks, as the
// program does, so that the engine activates them.
void hookShell(ShellTest::TestApp& shell, VeskoAppEngine& engine)
{
    VeskoAppEngine* e = &engine;
    shell.product.createProject = [e](bool forOpening) {
        return std::make_unique<VeskoProject>(e->flavour(), false, forOpening);
    };
    shell.product.openHooks = [e] { return VeskoLifeCycle::openHooks(e, e->flavour()); };
    shell.product.createProjectInitialiser = []() -> std::unique_ptr<TarnelProjectInitialiser> {
        return VeskoLifeCycle::newProjectInitialiser();
    };
    shell.product.activate = [&shell, e](ProgressHandler& progress) {
        return VeskoLifeCycle::activate(shell, e, progress);
    };
    shell.product.deactivate = [e](ProgressHandler& progress) { VeskoLifeCycle::deactivate(e, progress); };
}

QStringList texts(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

TEST(BrowserPanel, ARenameTypedInTheFixtureListIsUndoneFromTheToolBar)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    hookShell(shell, engine);
    ASSERT_TRUE(shell.newProject());
    // The engine's change handlers, as the program's shell binds them.
    AppTest::ChangeHandlerHookup handlers;
    handlers.attach(&engine, Archive::getCurrentDatabase());
    addObjects();
    engine.preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    gui.showWorkspace();
    gui.show();
    QApplication::setActiveWindow(&gui);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));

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
    EXPECT_TRUE(engine.selectionManager().isSelected(VeskoSelectionManager::Fixtures, secondId));
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);

    // F2, a new name, Return: one command on the undo stack.
    list->setFocus();
    list->setCurrentIndex(second);
    EXPECT_TRUE(list->editTriggers() & QAbstractItemView::EditKeyPressed) << engine.stateMachine().currentStateName().toStdString();
    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Downlight 2"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Stage Left"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->model()->index(1, 0).data(), QStringLiteral("2: Stage Left"));
    QAction* undo = engine.undoFramework().undoAction();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Set fixture name"));

    QWidget* undoButton = gui.workspaceToolBar()->widgetForAction(undo);
    ASSERT_NE(undoButton, nullptr);
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(list->model()->index(1, 0).data(), QStringLiteral("2: Downlight 2"));

    // The plan selecting a fixture selects its row.
    const std::uint32_t firstId = list->model()->index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt();
    engine.selectionManager().selectFixture(firstId, SelectionManager::ClearAndSelect);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows()[0].row(), 0);

    gui.hide();
    dialogs.answers = {QMessageBox::Discard};
    handlers.clear();
    ASSERT_TRUE(shell.closeProject());
    EXPECT_EQ(list->model()->rowCount(), 0);
    shell.script();
}

} // namespace BrowserPanelTestFile
