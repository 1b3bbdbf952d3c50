// Undo and Redo in the running application: the real engine and main window,
// offscreen, with a project activated. A space renamed through the engine's
// space list becomes one step of the project's undo stack; the workspace tool
// bar's buttons and the window's shortcuts take it back and bring it again,
// and the actions name the step.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/activated_project.h"
#include "archive/access.h"
#include "model/core/space.h"
#include "models/space_model.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace UndoActionsTestFile {

// Each test starts from a saved hall named "Hall", whose id is in hallId. The helpers ask the
// engine anew on every call, so no test depends on an action or row fetched earlier by the
// fixture.
class UndoActions : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    // The project space and a hall inside it, as a saved project holds them.
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        // Object 0 is added only when absent, because the hall's location below names space 0 as
        // the space it lies in.
        if (!Archive::get(Space::_getArrayId(), 0, open->db()).holdsObject()) {
            Archive::ObjectId site = 0;
            Archive::addObject(Space::_getArrayId(), site, Archive::PointerBase(std::make_shared<Space>()), open->db());
        }
        auto hall = std::make_shared<Space>();
        hall->setUserName(QStringLiteral("Hall"));
        SpaceLocation inSite;
        inSite.spaceId = 0;
        hall->setLocation(inSite);
        // Unlike the project space, which asks for id 0, the hall starts from the invalid id and
        // takes the one addObject writes back, so hallId can be set only after that call.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(hall), open->db());
        hallId = std::uint32_t(id);
        edit.commit();
    }
    QAction* undoAction() const { return engine->services().undoFramework().undoAction(); }
    QAction* redoAction() const { return engine->services().undoFramework().redoAction(); }
    QToolButton* button(QAction* action) const { return workspaceButton(action); }
    QString spaceName(int row) const { return engine->spaceModel().index(row).data(Qt::EditRole).toString(); }

    std::uint32_t hallId = 0;
};

TEST_F(UndoActions, TheToolBarButtonsUndoAndRedoARenamedSpace)
{
    SpaceModel& spaces = engine->spaceModel();
    // The row is looked up once and reused after every rename, so the checks rely on a rename
    // leaving the hall in its row.
    const int row = spaces.rowOfObject(hallId);
    ASSERT_GE(row, 0);
    const QString original = spaceName(row);
    EXPECT_EQ(original, QStringLiteral("Hall"));
    ASSERT_TRUE(spaces.setData(spaces.index(row), QStringLiteral("Ground floor"), Qt::EditRole));

    QToolButton* undo = button(undoAction());
    QToolButton* redo = button(redoAction());
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    ASSERT_TRUE(undo->isVisible());

    struct Step
    {
        QToolButton* click;
        QString name;
        QString undoText;
        QString redoText;
    };
    // The first entry clicks nothing and checks the state the rename left. After the first undo
    // click the name is "Hall", the undo text is the bare "Undo" and the redo text names the step;
    // the redo click turns this round, and the last click shows that a redone step can be undone
    // again.
    const Step steps[] = {
        {nullptr, "Ground floor", "Undo Set space name", "Redo"},
        {undo, original, "Undo", "Redo Set space name"},
        {redo, "Ground floor", "Undo Set space name", "Redo"},
        {undo, original, "Undo", "Redo Set space name"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.undoText.toStdString() + " / " + step.redoText.toStdString());
        if (step.click)
            QTest::mouseClick(step.click, Qt::LeftButton);
        EXPECT_EQ(spaceName(row), step.name);
        EXPECT_EQ(undoAction()->text(), step.undoText);
        EXPECT_EQ(redoAction()->text(), step.redoText);
        // A bare text means there is no step in that direction, so the enabled state is derived
        // from it: "Undo Set space name" with "Redo" expects undo enabled and redo disabled.
        EXPECT_EQ(undo->isEnabled(), step.undoText != QStringLiteral("Undo"));
        EXPECT_EQ(redo->isEnabled(), step.redoText != QStringLiteral("Redo"));
    }
}

TEST_F(UndoActions, CtrlZAndCtrlYUndoAndRedoInTheWindow)
{
    EXPECT_TRUE(undoAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    EXPECT_TRUE(redoAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // Qt fires an action's shortcut through a widget that holds the action, so the window needs
    // both among its own for the keys below to work.
    EXPECT_TRUE(engine->gui().actions().contains(undoAction()));
    EXPECT_TRUE(engine->gui().actions().contains(redoAction()));

    SpaceModel& spaces = engine->spaceModel();
    const int row = spaces.rowOfObject(hallId);
    ASSERT_GE(row, 0);
    const QString original = spaceName(row);
    ASSERT_TRUE(spaces.setData(spaces.index(row), QStringLiteral("Lobby"), Qt::EditRole));
    // Window shortcuts are matched against the active window; keys sent before it is active could
    // leave the name at "Lobby".
    engine->gui().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&engine->gui()));
    QTest::keyClick(&engine->gui(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(spaceName(row), original);
    QTest::keyClick(&engine->gui(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(spaceName(row), QStringLiteral("Lobby"));
}

} // namespace UndoActionsTestFile
