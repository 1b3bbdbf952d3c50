// No fixture command leaves a fixture that is neither placed nor patched,
// nor a universe naming an element that no longer exists: one table over
// the instance, deletion, type-change, combining, copying, reassigning and
// group-removal commands, each pushed through the engine's undo framework
// on a project activated by the real engine, then undone, with the orphans
// and the patch records checked after each step.

#include "application/fixture_commands_project.h"
#include "commands/change_fixture_type_command.h"
#include "commands/combine_fixture_instances_command.h"
#include "commands/copy_fixture_instance_command.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/delete_fixture_instance_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/reassign_fixture_instance_command.h"
#include "commands/remove_fixtures_from_groups_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "model/core/group.h"
#include "plan/geometry/geometry_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace FixtureCommandsOrphansTestFile {

// A table of cases supplies the commands, and one loop puts each of them through push, undo and
// redo. Every case starts with fresh(), which creates four fixtures and stores their ids in
// variables that the case's lambda reads when it builds its command. The project is not reset
// between cases, so the loop compares the orphans with a set taken just before the command instead
// of expecting none.
const FixtureModelKey LampKey(24, 1, 1);
const FixtureModelKey BigKey(24, 2, 1);

class FixtureCommandsOrphans : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // The base class has to be set up first, as the models are added to its project. The 8
        // against 3 is what makes BigKey the larger model in the type-change cases.
        addModel(LampKey, 2, 3, QStringLiteral("Lamp"));
        addModel(BigKey, 2, 8, QStringLiteral("Big"));
    }
};

TEST_F(FixtureCommandsOrphans, NoCommandLeavesAFixtureUnplacedAndUnpatched)
{
    using Make = std::function<std::unique_ptr<ArchiveCommand>()>;
    struct Case
    {
        std::string what;
        // A function and not a finished command, because the ids it needs exist only after fresh()
        // has run for this case.
        Make make;
        // The result expected from push. It is false for one case: an unplaced fixture held only
        // by its patch would lose that to BigKey, so the command must be refused. The same change
        // on a placed fixture goes through, since its instance still holds it.
        bool pushed;
    };
    // Each case gets fixtures of its own: a placed patched one, a placed
    // unpatched one with a second instance, a placed unpatched one, an
    // unplaced patched one.
    std::uint32_t patched = 0, twice = 0, plain = 0, unplaced = 0, second = 0;
    auto fresh = [&] {
        const auto ids = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}, {160, 10}});
        patched = ids[0];
        twice = ids[1];
        plain = ids[2];
        unplaced = ids[3];
        // Twice now has one instance in the hall and one in the room, so deleting this one leaves
        // it placed although it has no patch.
        second = addInstance(twice, room, {20, 20});
        patch(patched, 0);
        // Patched before it is taken off the plan, so that it is at no moment without both.
        patch(unplaced, 100);
        unplace(unplaced);
    };
    // Collects the instances at the time of the call, so a case sees those of its own fixtures.
    // The ids have to fit into the 4000 bits.
    auto instancesOf = [&](std::initializer_list<std::uint32_t> fixtures) {
        Pellin::Bitvector set(4000);
        for (const std::uint32_t id : fixtures) {
            for (const std::uint32_t instance : UsageTracker::getInstancesOfFixture(id))
                set.set(instance);
        }
        return set;
    };
    const Case cases[] = {
        {"delete the instances of a patched and an unpatched fixture",
         [&] {
             // Patched may stay, held by its patch. Plain loses its only instance and has to go as
             // well, or it would turn up among the orphans.
             return std::make_unique<DeleteFixtureInstanceCommand>(services(), instancesOf({patched, plain}));
         },
         true},
        {"delete one of two instances",
         [&] { return std::make_unique<DeleteFixtureInstanceCommand>(services(), instanceBits({second})); }, true},
        {"move into another space",
         [&] {
             // The selection is mixed: one of the two instances of twice is already in the room.
             return std::make_unique<SetFixtureInstanceLocationCommand>(
                 services(), engine->geometryCache(), instancesOf({patched, twice}), room, QPointF(3, 3));
         },
         true},
        {"place the unplaced fixture",
         [&] {
             // Undo has to return the fixture to unplaced but still patched.
             TarnelOperations::FixtureInstanceSettings place;
             place.spaceId = hall;
             return std::make_unique<CreateFixtureInstanceCommand>(services(), unplaced, place,
                                                                   std::vector<QPoint>{{5, 5}});
         },
         true},
        {"delete fixtures placed, patched and not",
         [&] {
             // Covers the three ways of being held at once. The patch records of two deleted
             // fixtures have to go with them, which the check on the universes would notice.
             return std::make_unique<DeleteFixturesCommand>(services(), fixtureBits({patched, plain, unplaced}));
         },
         true},
        {"a placed fixture loses its patch to a larger model",
         [&] { return std::make_unique<ChangeFixtureTypeCommand>(services(), patched, BigKey); }, true},
        {"an unplaced fixture would lose its patch to a larger model",
         [&] { return std::make_unique<ChangeFixtureTypeCommand>(services(), unplaced, BigKey); }, false},
        {"combine the only instance of a patched fixture into another",
         [&] {
             // Patched is left without an instance but keeps its patch, so it may remain.
             return std::make_unique<CombineFixtureInstancesCommand>(services(), instancesOf({patched}), plain);
         },
         true},
        {"combine the only instance of an unpatched fixture into another",
         [&] {
             // The reverse case: plain has no patch, so giving up its only instance must remove it
             // too.
             return std::make_unique<CombineFixtureInstancesCommand>(services(), instancesOf({plain}), patched);
         },
         true},
        {"copy placed fixtures, patched and not",
         [&] {
             // The new fixtures are held by their instances alone or by a patch. Undo has to
             // remove the fixtures together with the instances, or they would be left as orphans.
             return std::make_unique<CopyFixtureInstanceCommand>(services(), engine->geometryCache(),
                                                                 instancesOf({patched, plain}), hall, QPointF(5, 5));
         },
         true},
        {"reassign the only instance of a patched fixture",
         [&] { return std::make_unique<ReassignFixtureInstanceCommand>(services(), instanceOf(patched), plain); },
         true},
        {"paint a library type onto the only instance of an unpatched fixture",
         [&] { return std::make_unique<ReassignFixtureInstanceCommand>(services(), instanceOf(plain), BigKey); },
         true},
        {"take placed and unplaced fixtures out of a space group",
         [&] {
             // The group is added here because only this case needs it, and it must exist before
             // the command is built. Unplaced is a member without an instance in the hall. Leaving
             // a group must not delete or unplace a fixture that is held otherwise.
             edit([&] {
                 auto group = std::make_shared<Group>();
                 group->setSpaceGroup(std::int32_t(hall));
                 for (const std::uint32_t id : {patched, unplaced, plain})
                     group->insertKey(fixture(id)->getFixOrGroupKey());
                 Archive::ObjectId added = Archive::INVALID_OBJECT;
                 Archive::addObject(Group::_getArrayId(), added, Archive::PointerBase(group));
             });
             return std::make_unique<RemoveFixturesFromGroupsCommand>(services(),
                                                                      fixtureBits({patched, unplaced, plain}));
         },
         true},
    };
    for (const Case& c : cases) {
        // The same checks run for every case, so a failure needs the case's name to be told apart.
        SCOPED_TRACE(c.what);
        fresh();
        // Taken after fresh() and before the command, so a difference can come only from this
        // case.
        const std::set<std::uint32_t> before = orphans();
        std::unique_ptr<ArchiveCommand> command = c.make();
        EXPECT_EQ(engine->services().undoFramework().push(command), c.pushed);
        TimelineBuilder::waitUntilIdle(nullptr);
        EXPECT_EQ(orphans(), before);
        EXPECT_TRUE(everyPatchRecordNamesAnElement());
        // A refused command leaves nothing of this case to take back, and undo would reach an
        // earlier step instead.
        if (!c.pushed)
            continue;
        undo();
        EXPECT_EQ(orphans(), before);
        EXPECT_TRUE(everyPatchRecordNamesAnElement());
        // A fixture that the command removed was restored by undo, so redo has to remove it once
        // more and not just take its instance away.
        redo();
        EXPECT_EQ(orphans(), before);
    }
}

} // namespace FixtureCommandsOrphansTestFile
