// The group actions in the running application: the real engine and main
// window, offscreen, with a project activated that holds a hall. The hall
// picked in the browser's space list and Ctrl+G in the window make an empty
// group there, selected; renamed through the group property model, one
// Ctrl+Z gives it its default name back. A right click on the group's row
// opens the group property model's actions as a context menu, whose "Delete"
// takes the group away; Ctrl+Z brings it back, and the Delete key in the
// window takes it again.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/create_group_command.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "models/space_and_group_model.h"
#include "operations/space_operations.h"
#include "property_models/group_property_model.h"
#include "widgets/browser.h"

#include <QAction>
#include <QListView>
#include <QApplication>
#include <QMenu>
#include <QPolygonF>
#include <QRectF>
#include <QTest>

#include <gtest/gtest.h>

namespace GroupActionsInProgramTestFile {

class GroupActionsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        Archive::EditContext edit(open->db());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
        hallId = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 600, 400)), 0);
        Archive::editObject<Space>(hallId)->setUserName(QStringLiteral("Hall"));
        edit.commit();
    }

    QListView* spaceList() const { return engine->gui().browser()->view(Browser::Spaces); }
    // The list's row of a space (45) or group (5); invalid when not listed.
    QModelIndex rowOf(std::uint32_t arrayId, std::uint32_t objectId) const
    {
        const QAbstractItemModel* model = spaceList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(SpaceAndGroupModel::ArrayIdRole).toUInt() == arrayId &&
                index.data(SpaceAndGroupModel::ObjectIdRole).toUInt() == objectId)
                return index;
        }
        return {};
    }
    void clickRow(const QModelIndex& index)
    {
        QTest::mouseClick(spaceList()->viewport(), Qt::LeftButton, {}, spaceList()->visualRect(index).center());
    }
    void keyInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        engine->gui().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&engine->gui()));
        QTest::keyClick(&engine->gui(), key, modifiers);
    }
    GroupPropertyModel& groups() { return engine->groupPropertyModel(); }
    std::uint32_t selectedGroup()
    {
        const Pellin::Bitvector& selected = engine->services().selectionManager().selection(VeskoSelectionManager::Groups);
        return selected.count() == 1 ? std::uint32_t(selected.find_first()) : Pellin::NoId;
    }

    std::uint32_t hallId = 0;
};

TEST_F(GroupActionsInProgram, CtrlGMakesAGroupWhoseRenameIsOneCtrlZStep)
{
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(engine->gui().actions().contains(groups().action(index))) << index;
        EXPECT_TRUE(engine->gui().groupContextMenu()->actions().contains(groups().action(index))) << index;
    }
    engine->gui().browser()->tileAction(Browser::Spaces)->trigger();
    const QModelIndex hallRow = rowOf(Space::_getArrayId(), hallId);
    ASSERT_TRUE(hallRow.isValid());
    clickRow(hallRow);
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Spaces, hallId));
    EXPECT_TRUE(groups().action(GroupPropertyModel::CreateEmptyGroupAction)->isEnabled());

    keyInWindow(Qt::Key_G, Qt::ControlModifier);
    const std::uint32_t made = selectedGroup();
    ASSERT_NE(made, Pellin::NoId);
    ASSERT_TRUE(Archive::findObject<Group>(made));
    EXPECT_EQ(Archive::findObject<Group>(made)->getSpaceId(), std::int32_t(hallId));
    EXPECT_TRUE(rowOf(Group::_getArrayId(), made).isValid());
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create empty group"));
    const QVariant defaultName = groups().value(GroupPropertyModel::Name);
    EXPECT_EQ(groups().flags(GroupPropertyModel::Name), AbstractPropertyModel::Flags(0x103));

    // Typed letter by letter, as a name field commits it.
    for (const char* typed : {"F", "Fr", "Front"})
        ASSERT_TRUE(groups().setValue(GroupPropertyModel::Name, QString::fromLatin1(typed)));
    EXPECT_EQ(Archive::findObject<Group>(made)->getUserName(), QStringLiteral("Front"));
    EXPECT_EQ(groups().value(GroupPropertyModel::Name), QVariant(QStringLiteral("Front")));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Group Name"));

    keyInWindow(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Archive::findObject<Group>(made));
    EXPECT_TRUE(Archive::findObject<Group>(made)->getUserName().isEmpty());
    EXPECT_EQ(groups().value(GroupPropertyModel::Name), defaultName);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create empty group"));
}

TEST_F(GroupActionsInProgram, TheGroupRowsContextMenuAndTheDeleteKeyDeleteTheGroup)
{
    engine->gui().browser()->tileAction(Browser::Spaces)->trigger();
    clickRow(rowOf(Space::_getArrayId(), hallId));
    ASSERT_TRUE(groups().action(GroupPropertyModel::CreateEmptyGroupAction)->isEnabled());
    groups().action(GroupPropertyModel::CreateEmptyGroupAction)->trigger();
    const std::uint32_t made = selectedGroup();
    ASSERT_NE(made, Pellin::NoId);

    // A right click on the group's row.
    const QModelIndex groupRow = rowOf(Group::_getArrayId(), made);
    ASSERT_TRUE(groupRow.isValid());
    QMenu* menu = engine->gui().groupContextMenu();
    EXPECT_FALSE(menu->isVisible());
    emit spaceList()->customContextMenuRequested(spaceList()->visualRect(groupRow).center());
    ASSERT_TRUE(menu->isVisible());
    QAction* remove = groups().action(GroupPropertyModel::DeleteAction);
    EXPECT_TRUE(remove->isEnabled());
    // An empty group has no fixtures to select.
    EXPECT_FALSE(groups().action(GroupPropertyModel::SelectFixturesAction)->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    EXPECT_FALSE(Archive::findObject<Group>(made));
    EXPECT_FALSE(rowOf(Group::_getArrayId(), made).isValid());
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Delete groups"));

    // A space row opens no group menu.
    menu->hide();
    emit spaceList()->customContextMenuRequested(spaceList()->visualRect(rowOf(Space::_getArrayId(), hallId)).center());
    EXPECT_FALSE(menu->isVisible());
    // The space's own menu opened there; it is closed as a user would.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    keyInWindow(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Archive::findObject<Group>(made));
    clickRow(rowOf(Group::_getArrayId(), made));
    ASSERT_EQ(selectedGroup(), made);
    keyInWindow(Qt::Key_Delete);
    EXPECT_FALSE(Archive::findObject<Group>(made));
}

} // namespace GroupActionsInProgramTestFile
