// The fixture commands in the running application: the real engine and main
// window, offscreen, with a project of two spaces and fixtures activated.
// An instance is moved into the other space, a fixture is deleted and
// another given a new model, each pushed through the engine's undo
// framework; the Undo action names each step, the browser's fixture list
// follows, and the workspace tool bar's Undo and Redo buttons take the three
// steps back and bring them again with every id unchanged. Likewise a copy,
// a combination and a removal from space groups, with the fixtures checked
// after each undo and redo.

#include "application/fixture_commands_project.h"
#include "commands/change_fixture_type_command.h"
#include "commands/combine_fixture_instances_command.h"
#include "commands/copy_fixture_instance_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/remove_fixtures_from_groups_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "model/core/group.h"
#include "models/vesko_item_models_fixtures.h"
#include "plan/geometry/geometry_cache.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace FixtureCommandsInProgramTestFile {

// Both tests follow one pattern: build the fixtures, take a snapshot, push three commands that
// build on one another, then walk back and forward through them by clicking. The snapshots are the
// yardstick, as an empty difference means that undo or redo has restored that state. Objects are
// held by id and looked up afresh, since a command can delete them. The clicks have to run in the
// reverse order of the pushes, because the expected texts and row counts each belong to one
// position in the undo history.
const FixtureModelKey LampKey(25, 1, 1);
const FixtureModelKey WashKey(25, 2, 1);

class FixtureCommandsInProgram : public AppTest::FixtureCommandsProject
{
protected:
    // A button in a window that is not shown does not count as visible, so click would fail its
    // check without this.
    bool showsWindow() const override { return true; }

    // The same action gives the step's name to the checks and leads click to its button, so text
    // and button are tested on one object.
    QAction* undoAction() const { return engine->services().undoFramework().undoAction(); }
    QAction* redoAction() const { return engine->services().undoFramework().redoAction(); }
    // Counts the rows of the browser's list model rather than the stored fixtures, so a list that
    // fails to follow a command shows up here.
    int fixtureRows() const { return engine->fixturesModel().rowCount(); }
    // A failed ASSERT leaves only this function and not the calling test. The enabled check also
    // catches a click with nothing to undo or redo.
    void click(QAction* action)
    {
        QToolButton* button = workspaceButton(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // The checks after a click read the project at once, so the work it starts has to be
        // finished first.
        TimelineBuilder::waitUntilIdle(nullptr);
    }
};

TEST_F(FixtureCommandsInProgram, MoveDeleteAndTypeChangeAreUndoneAndRedoneFromTheToolBarWithTheirIds)
{
    addModel(LampKey, 2, 3, QStringLiteral("Lamp"));
    addModel(WashKey, 2, 2, QStringLiteral("Wash"));
    // Each command gets a lamp of its own: the first is moved, the second deleted and the third
    // retyped. The last two are patched, so that deletion and type change both meet a patch.
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}});
    patch(lamps[1], 0);
    patch(lamps[2], 40);
    const int rows = fixtureRows();
    ASSERT_EQ(rows, 3);
    // These ids are read before any push, because the deleted lamp can no longer be asked for its
    // instance afterwards.
    const std::uint32_t moved = instanceOf(lamps[0]);
    const std::uint32_t deletedInstance = instanceOf(lamps[1]);
    const std::uint32_t lampModel = static_cast<std::uint32_t>(fixture(lamps[2])->getModelId());
    const auto start = snapshot();

    // The move into the room keeps the instance where it is on the plan.
    GeometryCache& geometry = engine->geometryCache();
    const QPointF plan = geometry.spaceToPlan(instance(moved)->getLocation());
    // With an offset of (0, 0) only the space changes, so the location within the room must come
    // out as whatever gives the same plan point.
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceLocationCommand>(services(), geometry, instanceBits({moved}),
                                                                         room, QPointF(0, 0))));
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Move Fixture"));
    EXPECT_EQ(instance(moved)->getLocation().spaceId, room);
    // QPointF compares with a small tolerance, so rounding in the conversion between space and
    // plan does not fail this.
    EXPECT_EQ(geometry.spaceToPlan(instance(moved)->getLocation()), plan);

    ASSERT_TRUE(push(std::make_unique<DeleteFixturesCommand>(services(), fixtureBits({lamps[1]}))));
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Delete Fixtures"));
    EXPECT_FALSE(fixture(lamps[1]));
    EXPECT_EQ(fixtureRows(), rows - 1);

    ASSERT_TRUE(push(std::make_unique<ChangeFixtureTypeCommand>(services(), lamps[2], WashKey, &messages)));
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Change Fixture Type"));
    // The user name is expected to follow the new model, while the fixture keeps its id and stays
    // patched.
    EXPECT_EQ(fixture(lamps[2])->getUserName(), QStringLiteral("Wash"));
    EXPECT_EQ(patchOf(lamps[2]).size(), 2u);
    const auto end = snapshot();

    // The last push is taken back first: type change, then deletion, then move. After each click
    // the Redo text names the step just undone.
    click(undoAction());
    EXPECT_EQ(redoAction()->text(), QStringLiteral("Redo Change Fixture Type"));
    EXPECT_EQ(static_cast<std::uint32_t>(fixture(lamps[2])->getModelId()), lampModel);
    click(undoAction());
    EXPECT_EQ(redoAction()->text(), QStringLiteral("Redo Delete Fixtures"));
    // Fatal on failure, since the next line needs the fixture to exist.
    ASSERT_TRUE(fixture(lamps[1]));
    EXPECT_EQ(instanceOf(lamps[1]), deletedInstance);
    EXPECT_EQ(fixtureRows(), rows);
    click(undoAction());
    EXPECT_EQ(redoAction()->text(), QStringLiteral("Redo Move Fixture"));
    EXPECT_EQ(instance(moved)->getLocation().spaceId, hall);
    EXPECT_EQ(differences(snapshot(), start), Keys{});

    // Three redo clicks replay the move, the deletion and the type change, which leaves two rows
    // again and nothing more to redo from this test.
    click(redoAction());
    click(redoAction());
    click(redoAction());
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Change Fixture Type"));
    EXPECT_EQ(differences(snapshot(), end), Keys{});
    EXPECT_EQ(instance(moved)->getLocation().spaceId, room);
    EXPECT_FALSE(fixture(lamps[1]));
    EXPECT_EQ(fixtureRows(), rows - 1);
}

TEST_F(FixtureCommandsInProgram, CopyCombineAndGroupRemovalAreUndoneAndRedoneFromTheToolBar)
{
    addModel(LampKey, 2, 3, QStringLiteral("Lamp"));
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}});
    // The roles decide the outcome of the combination: source receives the instances, patched
    // loses its instance but has a patch, and plain has nothing left to hold it.
    const std::uint32_t source = lamps[0], patched = lamps[1], plain = lamps[2];
    patch(patched, 0);
    const std::uint32_t sourceInstance = instanceOf(source), patchedInstance = instanceOf(patched),
                        plainInstance = instanceOf(plain);
    std::uint32_t spaceGroup = 0;
    edit([&] {
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(std::int32_t(hall));
        for (const std::uint32_t id : lamps)
            group->insertKey(fixture(id)->getFixOrGroupKey());
        // addObject fills in the id of the new group, and spaceGroup carries it out of the lambda
        // for the later lookups.
        Archive::ObjectId added = Archive::INVALID_OBJECT;
        Archive::addObject(Group::_getArrayId(), added, Archive::PointerBase(group));
        spaceGroup = std::uint32_t(added);
    });
    // Finds the group by id on each call, so it counts the members stored now and not those of an
    // earlier state.
    const auto groupSize = [&] { return Archive::findObject<Group>(spaceGroup)->getMembers().size(); };
    // Taken after the group is added, so undoing all three commands must lead back to a project
    // that still has it.
    const auto start = snapshot();

    auto copy = std::make_unique<CopyFixtureInstanceCommand>(engine->services().commandServices(), engine->geometryCache(),
                                                             instanceBits({sourceInstance}), hall, QPointF(0, 40));
    // Fetched before the move, which gives the command away, but read only after the push.
    const Pellin::Bitvector& copies = copy->createdFixtures();
    ASSERT_TRUE(push(std::move(copy)));
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Copy Fixtures"));
    ASSERT_EQ(copies.count(), 1u);
    // Kept as a plain id, because the checks after undo and redo have to look for this very
    // fixture.
    const auto copied = static_cast<std::uint32_t>(copies.find_first());
    EXPECT_EQ(fixtureRows(), 4);
    const auto afterCopy = snapshot();

    // Source goes from one instance to three, as it takes over those of patched and plain. Plain
    // disappears, which brings the rows from 4 back to 3, while patched stays without an instance.
    ASSERT_TRUE(push(std::make_unique<CombineFixtureInstancesCommand>(
        engine->services().commandServices(), instanceBits({patchedInstance, plainInstance}), source)));
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Combine Fixture Instances"));
    EXPECT_FALSE(fixture(plain));
    ASSERT_TRUE(fixture(patched));
    EXPECT_FALSE(UsageTracker::hasFixtureInstances(patched));
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(source), 3u);
    // Plain is gone and patched has no instance in the hall any more, so source is the one member
    // left of three.
    EXPECT_EQ(groupSize(), 1u);
    EXPECT_EQ(fixtureRows(), 3);
    const auto afterCombine = snapshot();

    ASSERT_TRUE(push(std::make_unique<RemoveFixturesFromGroupsCommand>(engine->services().commandServices(), fixtureBits({source}))));
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Remove fixtures from groups"));
    // The group has to outlive its last member, since groupSize still looks it up by id.
    EXPECT_EQ(groupSize(), 0u);
    const auto end = snapshot();
    EXPECT_TRUE(orphans().empty());

    click(undoAction());
    EXPECT_EQ(groupSize(), 1u);
    EXPECT_EQ(differences(snapshot(), afterCombine), Keys{});
    click(undoAction());
    ASSERT_TRUE(fixture(plain));
    // Undo has to hand both instances back to their former fixtures under their old ids, not
    // create new ones.
    EXPECT_EQ(instanceOf(plain), plainInstance);
    EXPECT_EQ(instanceOf(patched), patchedInstance);
    // Four fixtures but three members: the copy does not join the group of its source.
    EXPECT_EQ(groupSize(), 3u);
    EXPECT_EQ(fixtureRows(), 4);
    EXPECT_EQ(differences(snapshot(), afterCopy), Keys{});
    click(undoAction());
    EXPECT_FALSE(fixture(copied));
    EXPECT_EQ(fixtureRows(), 3);
    EXPECT_EQ(differences(snapshot(), start), Keys{});

    click(redoAction());
    // Redo must bring the copy back under the id it had at first, or the later snapshots would not
    // match.
    ASSERT_TRUE(fixture(copied));
    EXPECT_EQ(differences(snapshot(), afterCopy), Keys{});
    click(redoAction());
    EXPECT_FALSE(fixture(plain));
    EXPECT_EQ(differences(snapshot(), afterCombine), Keys{});
    click(redoAction());
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Remove fixtures from groups"));
    EXPECT_EQ(differences(snapshot(), end), Keys{});
    EXPECT_TRUE(orphans().empty());
}

} // namespace FixtureCommandsInProgramTestFile
