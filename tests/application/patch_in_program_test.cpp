// The patch and fixture-creation commands in the running application: the
// real engine and main window, offscreen, with a project activated and the
// browser shown. Fixtures created and patched, a fixture dropped on the plan
// and a patch moved onto it go through the engine's undo framework; the
// browser's Fixtures tile follows each step; the tool bar's Undo and Redo
// take all back and bring it again with the same ids, numbers and patch.

#include "appengine/services/vesko_preferences.h"
#include "application/patch_project.h"
#include "commands/create_fixture_command.h"
#include "commands/move_patch_to_fixture_command.h"
#include "commands/operation_message_box.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "widgets/browser.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace PatchInProgramTestFile {

class PatchInProgram : public AppTest::PatchProject
{
protected:
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        PatchProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    }

    QAbstractItemModel& fixtureRows() const { return *engine->gui().browser()->view(Browser::Fixtures)->model(); }
    // The tile's row texts, sorted (the tile orders placed fixtures by their own rule).
    QStringList rows() const
    {
        QCoreApplication::processEvents();
        QStringList texts;
        for (int row = 0; row < fixtureRows().rowCount(); ++row)
            texts << fixtureRows().index(row, 0).data().toString();
        texts.sort();
        return texts;
    }
    std::vector<std::uint32_t> rowIds() const
    {
        std::vector<std::uint32_t> ids;
        for (int row = 0; row < fixtureRows().rowCount(); ++row)
            ids.push_back(fixtureRows().index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void click(QAction* action)
    {
        QToolButton* button = workspaceButton(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TimelineBuilder::waitUntilIdle(nullptr);
    }
};

TEST_F(PatchInProgram, CreatedAndMovedPatchFollowsTheToolBarsUndoAndRedoWithTheSameIds)
{
    UndoFramework& undo = engine->services().undoFramework();
    EXPECT_TRUE(rows().isEmpty());

    CreateAndPatchFixturesCommand* painted = createAndPatch(spotKey(), 3, dmx, 1);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(rows(), (QStringList{"1: Spot", "2: Spot", "3: Spot"}));
    EXPECT_EQ(undo.undoAction()->text(), QStringLiteral("Undo Patch Fixtures"));
    const std::vector<std::uint32_t> spots = rowIds();

    auto* dropped = new CreateFixtureCommand(washKey(), room, {QPoint(40, 40)}, *services, messages);
    ASSERT_TRUE(push(dropped));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(rows(), (QStringList{"1: Spot", "2: Spot", "3: Spot", "4: Wash"}));
    EXPECT_EQ(undo.undoAction()->text(), QStringLiteral("Undo New Fixture"));
    const std::uint32_t wash = std::uint32_t(dropped->createdFixtures().find_first());

    ASSERT_TRUE(push(new MovePatchToFixtureCommand(spots[0], wash, *services, cache(), messages)));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(undo.undoAction()->text(), QStringLiteral("Undo Patch Fixture"));
    EXPECT_EQ(rows(), (QStringList{"2: Spot", "3: Spot", "4: Wash"}));
    const std::string u = std::to_string(dmx) + ":";
    EXPECT_EQ(patchOf(wash), (std::vector<std::string>{u + "1+8", u + "11+2"}));
    const std::vector<std::uint32_t> afterMove = rowIds();
    EXPECT_TRUE(messages.shown.empty());

    click(undo.undoAction());
    EXPECT_EQ(rows(), (QStringList{"1: Spot", "2: Spot", "3: Spot", "4: Wash"}));
    EXPECT_EQ(patchOf(spots[0]), (std::vector<std::string>{u + "1+6", u + "7+4", u + "11+4"}));
    EXPECT_TRUE(patchOf(wash).empty());
    click(undo.undoAction());
    EXPECT_EQ(undo.undoAction()->text(), QStringLiteral("Undo Patch Fixtures"));
    click(undo.undoAction());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(cache().entries().entriesOfUniverse(std::int32_t(dmx)).empty());

    click(undo.redoAction());
    EXPECT_EQ(rows(), (QStringList{"1: Spot", "2: Spot", "3: Spot"}));
    EXPECT_EQ(rowIds(), spots);
    click(undo.redoAction());
    click(undo.redoAction());
    EXPECT_EQ(undo.redoAction()->isEnabled(), false);
    EXPECT_EQ(rows(), (QStringList{"2: Spot", "3: Spot", "4: Wash"}));
    EXPECT_EQ(rowIds(), afterMove);
    EXPECT_EQ(patchOf(wash), (std::vector<std::string>{u + "1+8", u + "11+2"}));
    EXPECT_TRUE(orphans().empty());

    // A patch beyond controller 0's 64 channels, refused through the
    // application's message box, whose presenter reads it instead of running it.
    auto* boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(boxes, nullptr);
    std::vector<std::pair<QString, QString>> shown;
    boxes->setPresenter([&shown](QMessageBox& box) { shown.emplace_back(box.text(), box.informativeText()); });
    const int steps = undo.baseStack()->count();
    EXPECT_FALSE(push(new CreateAndPatchFixturesCommand(barKey(), 10, sacn, 1, {}, *services, cache(),
                                                        engine->operationMessages(), {})));
    boxes->setPresenter({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QStringLiteral("There is insufficient capacity to add this patch."));
    EXPECT_EQ(shown[0].second, QStringLiteral("Adding this patch will exceed the maximum of 64 patched channels."));
    EXPECT_EQ(undo.baseStack()->count(), steps);
    EXPECT_EQ(rowIds(), afterMove);
}

} // namespace PatchInProgramTestFile
