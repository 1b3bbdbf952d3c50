// Spaces in the running application: the real engine and main window,
// offscreen, with a project activated that holds a hall in the project
// space. A room drawn inside the hall is pushed through the engine's undo
// framework with the engine's own space command host; the browser's Spaces
// tile lists it, the Undo action names it, and the workspace tool bar's Undo
// and Redo take it away and bring it back under its id.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_space_command.h"
#include "model/core/space.h"
#include "operations/space_operations.h"
#include "widgets/browser.h"

#include <QAction>
#include <QListView>
#include <QPolygonF>
#include <QRectF>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace SpacesInProgramTestFile {

// The project holds a named hall before the test starts, and the browser follows commits. Without
// that the rows read by spaceRows() would not change with the pushed command.
class SpacesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    void addContent() override
    {
        // The changes below belong to this edit and take effect together with commit() at the end,
        // so the hall doesn't turn up first under another name.
        Archive::EditContext edit(open->db());
        // The hall is placed in space 0, so that space has to exist first. It is created, with the
        // all-ones id in place of a parent, only if the project doesn't have it yet.
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
        hallId = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 600, 400)), 0);
        auto hall = Archive::editObject<Space>(hallId);
        hall->setUserName(QStringLiteral("Hall"));
        edit.commit();
    }
    bool followsCommits() const override { return true; }

    // Reads the rows from the model behind the Spaces view, as text and in their order. Comparing
    // two such lists therefore also notices a row that has moved or been renamed.
    QStringList spaceRows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = engine->gui().browser()->view(Browser::Spaces)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        return rows;
    }

    // Set in addContent(), which runs before the test body.
    std::uint32_t hallId = 0;
};

TEST_F(SpacesInProgram, ARoomDrawnInTheHallIsListedUndoneAndRedoneFromTheToolBar)
{
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    const QStringList before = spaceRows();
    ASSERT_TRUE(before.contains(QStringLiteral("Hall")));

    auto command = std::make_unique<CreateSpaceCommand>(hallId, QPointF(50, 50), QPolygonF(QRectF(0, 0, 200, 100)),
                                                        CommandServices(engine->services().selectionManager()),
                                                        engine->spaceCommandHost());
    // Kept before the push, because afterwards the unique_ptr need no longer hold the command. The
    // id can be read only after the push, which is what creates the room.
    CreateSpaceCommand* pushed = command.get();
    ASSERT_TRUE(engine->services().undoFramework().push(command));
    const std::uint32_t roomId = pushed->spaceId();
    const auto room = Archive::findObject<Space>(roomId);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->getLocation().spaceId, hallId);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Space"));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Spaces, roomId));
    const QStringList withRoom = spaceRows();
    EXPECT_EQ(withRoom.size(), before.size() + 1);

    // The buttons are found by the framework's actions. Clicking them proves that the tool bar is
    // wired to the same undo stack the command went to.
    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    QToolButton* redo = workspaceButton(engine->services().undoFramework().redoAction());
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    // A click on a disabled button does nothing, so the test stops here and doesn't blame the undo
    // for it.
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(Archive::findObject<Space>(roomId));
    // The whole list is compared, so the hall and the other rows must have stayed as they were.
    EXPECT_EQ(spaceRows(), before);
    EXPECT_EQ(engine->services().undoFramework().redoAction()->text(), QStringLiteral("Redo Create Space"));

    ASSERT_TRUE(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    // Redo has to bring the room back under the old id: whatever still refers to roomId would
    // otherwise point at nothing.
    ASSERT_TRUE(Archive::findObject<Space>(roomId));
    EXPECT_EQ(Archive::findObject<Space>(roomId)->getLocation().spaceId, hallId);
    EXPECT_EQ(spaceRows(), withRoom);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Space"));
}

} // namespace SpacesInProgramTestFile
