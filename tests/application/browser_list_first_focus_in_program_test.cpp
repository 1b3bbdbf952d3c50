// The browser's fixture list reached by the keyboard, in the running
// program's main window with three fixtures, one selected on the plan and
// the selection cleared again: from the plan, F6 to the
// browser and Tab give the list the focus with its current row marked at once
// (it showed none until one Down), and Home, End, Up and Down move the mark from the first key; a held
// Up at the first row stays there, a name typed that no row has moves
// nothing.

#include "appengine/services/vesko_selection_manager.h"
#include "application/context_tabs.h"
#include "application/keyboard_workspace.h"
#include "widgets/browser.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace BrowserListFirstFocusInProgramTestFile {

class BrowserListFirstFocusInProgram : public AppTest::ShownWorkspace
{
};

TEST_F(BrowserListFirstFocusInProgram, F6MarksTheCurrentRowAndHomeEndUpAndDownWorkAtOnce)
{
    std::vector<std::uint32_t> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(addFixture(AppTest::KeyboardWorkspace::boxKey(), hall, {60 + 40 * i, 60}));
    settle();
    // The fixtures' context shows their tile.
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    if (engine->gui().browser()->currentTile() != Browser::Fixtures)
        engine->gui().browser()->tileAction(Browser::Fixtures)->trigger();
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    QListView* list = engine->gui().browser()->view(Browser::Fixtures);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const int rows = list->model()->rowCount(list->rootIndex());
    ASSERT_EQ(rows, 3);
    // A fixture selected on the plan and the selection cleared again: the
    // list's current row goes with it.
    engine->services().selectionManager().selectFixtureInstance(instanceOf(boxes[1]), VeskoSelectionManager::ClearAndSelect);
    settle();
    engine->services().selectionManager().clearAll();
    settle();
    // Its current row gone, as after its model was reset.
    list->setCurrentIndex(QModelIndex());
    ASSERT_TRUE(plan()->hasFocus());
    QTest::keyClick(plan(), Qt::Key_F6);
    settle();
    ASSERT_TRUE(engine->gui().browser()->isAncestorOf(QApplication::focusWidget()));
    for (int i = 0; i < 8 && QApplication::focusWidget() != list; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(list->currentIndex().isValid()) << "the focus came with no row marked";
    struct Step
    {
        const char* name;
        Qt::Key key;
        int row;
    };
    for (const Step& step : {Step{"End", Qt::Key_End, rows - 1}, Step{"Home", Qt::Key_Home, 0},
                             Step{"Down", Qt::Key_Down, 1}, Step{"Up", Qt::Key_Up, 0}}) {
        SCOPED_TRACE(step.name);
        QTest::keyClick(list, step.key);
        EXPECT_EQ(list->currentIndex().row(), step.row);
    }
    for (int i = 0; i < 4; ++i) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(list, &held);
    }
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClicks(list, QStringLiteral("zqx"));
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

} // namespace BrowserListFirstFocusInProgramTestFile
