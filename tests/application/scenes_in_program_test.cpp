// Scenes, a space group and a renumbering in the running application: the
// real engine and main window, offscreen, with a project activated and the
// engine's change handlers hooked up. Each command goes through the engine's
// undo framework with the services the engine hands commands; the browser's
// Scenes tile follows every step, each step's Undo text names it, and the
// tool bar's Undo and Redo take every step back and bring it again.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "archive/typed_access.h"
#include "commands/copy_scene_command.h"
#include "commands/create_group_command.h"
#include "commands/create_scene_command.h"
#include "commands/set_scene_number_command.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "models/scene_model.h"
#include "operations/space_operations.h"
#include "widgets/browser.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QListView>
#include <QPolygonF>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ScenesInProgramTestFile {

// Both push() and click() wait for the timeline builder, so the tests read the tile when no
// rebuild is running any more.
class ScenesInProgram : public AppTest::ActivatedProject
{
protected:
    // click() presses buttons of the main window and the tile is read from its browser, so the
    // window has to exist.
    bool showsWindow() const override { return true; }

    bool followsCommits() const override { return true; }

    QAbstractItemModel* sceneTile() const { return engine->gui().browser()->view(Browser::Scenes)->model(); }
    // The user numbers the Scenes tile shows, row by row.
    std::multiset<std::uint32_t> tileNumbers() const
    {
        // A multiset ignores the order of the rows but keeps a number shown twice, so two tiles
        // compare equal only with the same numbers equally often.
        std::multiset<std::uint32_t> numbers;
        QAbstractItemModel* tile = sceneTile();
        for (int row = 0; row < tile->rowCount(); ++row)
            numbers.insert(tile->index(row, 0).data(SceneModel::UserNumberRole).toUInt());
        return numbers;
    }
    QString undoText() const { return engine->services().undoFramework().undoAction()->text(); }
    template <class C>
    bool push(std::unique_ptr<C> command)
    {
        const bool pushed = engine->services().undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed;
    }
    // A failed ASSERT ends only this helper; the test goes on and its own checks follow.
    void click(QAction* action)
    {
        QToolButton* button = workspaceButton(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        TimelineBuilder::waitUntilIdle(nullptr);
    }

};

// Eight steps in all: a creation and a copy for each of three scene types, then a group and a new
// number. The tile is noted after each, and these notes are what undo and redo are measured
// against.
TEST_F(ScenesInProgram, ScenesOfEachTypeAGroupAndANumberGoAndComeBackFromTheToolBar)
{
    std::uint32_t hall = 0;
    std::uint32_t stage = 0;
    edit([&] {
        hall = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 800, 600)), 0xFFFFFFFFu);
        stage = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 200, 200)), hall);
    });
    // Taken before the first command, so this is the tile that the last undo has to bring back.
    const std::multiset<std::uint32_t> start = tileNumbers();
    std::vector<std::multiset<std::uint32_t>> tileAfter;
    std::vector<QString> texts;
    // To be called right after each push, since it notes the tile as that command left it. The
    // entries of "texts" and "tileAfter" with the same index belong to the same step.
    const auto step = [&](const char* text) {
        texts.push_back(QString::fromLatin1(text));
        tileAfter.push_back(tileNumbers());
        EXPECT_EQ(undoText(), QStringLiteral("Undo %1").arg(QString::fromLatin1(text)));
    };

    std::vector<std::uint32_t> originals;
    for (const std::uint8_t type : {Scene::Static, Scene::Dynamic, Scene::Timeline}) {
        // The cast makes the trace print a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(int(type));
        const std::size_t rows = tileNumbers().size();
        auto create = std::make_unique<CreateSceneCommand>(type, SpaceLocation{hall, QPointF(50, 50)}, 0,
                                                           engine->services().commandServices());
        // The pointer is kept because the unique_ptr is moved into push(), and the id is read once
        // the command has run. It stays usable as long as the command is on the undo stack.
        CreateSceneCommand* made = create.get();
        ASSERT_TRUE(push(std::move(create)));
        const std::uint32_t id = made->sceneId();
        originals.push_back(id);
        step("Create Scene");
        ASSERT_EQ(tileNumbers().size(), rows + 1);
        EXPECT_EQ(tileNumbers().count(Archive::findObject<Scene>(id)->getUserNumber()), 1u);

        // The copy goes to the stage while its original is in the hall, so copying into another
        // space is covered too.
        auto copy =
            std::make_unique<CopySceneCommand>(id, SpaceLocation{stage, QPointF(20, 20)}, engine->services().commandServices());
        CopySceneCommand* copied = copy.get();
        ASSERT_TRUE(push(std::move(copy)));
        step("Copy Scene");
        ASSERT_EQ(tileNumbers().size(), rows + 2);
        const auto copyScene = Archive::findObject<Scene>(copied->sceneId());
        ASSERT_TRUE(copyScene);
        EXPECT_EQ(copyScene->getType(), type);
        // A count of exactly 1 shows that the copy has a number of its own and doesn't share its
        // original's.
        EXPECT_EQ(tileNumbers().count(copyScene->getUserNumber()), 1u);
    }

    auto group = std::make_unique<CreateGroupCommand>(stage, engine->services().commandServices());
    CreateGroupCommand* madeGroup = group.get();
    ASSERT_TRUE(push(std::move(group)));
    step("Create empty group");
    const auto groupObject = Archive::findObject<Group>(madeGroup->groupId());
    ASSERT_TRUE(groupObject);
    EXPECT_EQ(groupObject->getSpaceId(), std::int32_t(stage));

    // Read before the push, because afterwards the scene answers with 900.
    const std::uint32_t oldNumber = Archive::findObject<Scene>(originals[0])->getUserNumber();
    ASSERT_TRUE(push(std::make_unique<SetSceneNumberCommand>(originals[0], 900, engine->services().commandServices())));
    step("Set Scene Number");
    EXPECT_EQ(tileNumbers().count(900), 1u);
    // Scene numbers are unique in the tile, so the old one must be gone and not merely joined by
    // 900.
    EXPECT_EQ(tileNumbers().count(oldNumber), 0u);

    // Back step by step from the tool bar, each step's tile as before it.
    for (std::size_t i = texts.size(); i-- > 0;) {
        SCOPED_TRACE(texts[i].toStdString());
        // Checked before the click: the button has to name the step it is about to take back.
        EXPECT_EQ(undoText(), QStringLiteral("Undo %1").arg(texts[i]));
        click(engine->services().undoFramework().undoAction());
        // Undoing step i gives the tile as it was after step i - 1. The first click takes back the
        // renumbering, index 7, and must give tileAfter[6]; the last, index 0, must give "start".
        EXPECT_EQ(tileNumbers(), i == 0 ? start : tileAfter[i - 1]);
    }
    // The command still answers for its group's id, since an undone command stays on the stack for
    // redo.
    EXPECT_FALSE(Archive::findObject<Group>(madeGroup->groupId()));
    // And forward again.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        click(engine->services().undoFramework().redoAction());
        // Redoing step i must give the very tile noted when it was first done, so scenes have to
        // return with the numbers they had.
        EXPECT_EQ(tileNumbers(), tileAfter[i]);
        EXPECT_EQ(undoText(), QStringLiteral("Undo %1").arg(texts[i]));
    }
    // Looked up by the ids from the first run: redo has to bring the group and the scene back
    // under their old ids, or later steps would act on objects that aren't there.
    EXPECT_TRUE(Archive::findObject<Group>(madeGroup->groupId()));
    EXPECT_EQ(Archive::findObject<Scene>(originals[0])->getUserNumber(), 900u);
}

} // namespace ScenesInProgramTestFile
