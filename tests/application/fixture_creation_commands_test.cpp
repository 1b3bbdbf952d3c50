// The fixture-creating commands on the project's undo stack of the real
// engine: fixtures created and patched back to back by their model's patch
// points, numbered with the lowest free user numbers, in the model's default
// group made with the first fixture, announced once; the same ids, numbers,
// addresses and group order after undo and redo; bad requests refused before
// anything changes; a user-number pool too small for the request refused with
// its shortfall instead of creating fewer fixtures; painting over an unplaced
// fixture's whole patch deleting it in the same step; fixtures dropped on the
// plan placed with the model's size and the space's next fixture order.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "application/patch_project.h"
#include "commands/create_fixture_command.h"
#include "model/core/free_user_numbers.h"
#include "model/core/group.h"
#include "operations/operation_messages.h"
#include "text_utils/object_sets.h"
#include "text_utils/text_utils.h"

#include <gtest/gtest.h>

namespace FixtureCreationCommandsTestFile {

class CreationCommands : public AppTest::PatchProject
{
protected:
    std::uint32_t defaultGroup(const FixtureModelKey& key) const
    {
        return UsageTracker::getDefaultGroupOfFixtureModel(key.getWord());
    }
    std::vector<FixOrGroupKey> membersOf(std::uint32_t groupId) const
    {
        const auto group = Archive::findObject<Group>(groupId);
        return group ? group->getMembers() : std::vector<FixOrGroupKey>();
    }
    static std::vector<std::uint32_t> ids(const Pellin::Bitvector& set)
    {
        std::vector<std::uint32_t> result;
        for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
            result.push_back(std::uint32_t(id));
        return result;
    }
    static std::vector<std::uint32_t> numbersOf(const std::vector<std::uint32_t>& fixtures)
    {
        std::vector<std::uint32_t> numbers;
        for (const std::uint32_t id : fixtures)
            numbers.push_back(Archive::findObject<Fixture>(id)->getUserNumber());
        return numbers;
    }
    // Number claims in the fixture pool without fixtures, as another edit might leave them.
    void claimNumbers(std::uint32_t from, std::uint32_t to)
    {
        edit([&] {
            FreeUserNumbers* pool = UsageTracker::editUserNumberPool(Fixture::_getArrayId(), UsageRecords::NoId);
            ASSERT_NE(pool, nullptr);
            for (std::uint32_t n = from; n <= to; ++n)
                pool->claim(n, false);
        });
    }
};

// Three fixtures of a model with patch points of 10 and 4 channels, from
// address 1, lie at 1, 11, 15, 25, 29 and 39; with numbers 1 and 3 taken they
// get 2, 4 and 5; the model's default group is made with the first.
TEST_F(CreationCommands, FixturesArePatchedBackToBackNumberedAndGroupedAndKeepAllThroughUndoAndRedo)
{
    claimNumbers(1, 1);
    claimNumbers(3, 3);
    AppTest::CreatedEvents events;
    ASSERT_EQ(defaultGroup(spotKey()), NoId);
    CreateAndPatchFixturesCommand* command = createAndPatch(spotKey(), 3, dmx, 1);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Patch Fixtures"));
    const std::vector<std::uint32_t> made = ids(command->createdFixtures());
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(numbersOf(made), (std::vector<std::uint32_t>{2, 4, 5}));
    const std::string u = std::to_string(dmx) + ":";
    EXPECT_EQ(patchOf(made[0]), (std::vector<std::string>{u + "1+6", u + "7+4", u + "11+4"}));
    EXPECT_EQ(patchOf(made[1]), (std::vector<std::string>{u + "15+6", u + "21+4", u + "25+4"}));
    EXPECT_EQ(patchOf(made[2]), (std::vector<std::string>{u + "29+6", u + "35+4", u + "39+4"}));
    EXPECT_EQ(Archive::findObject<Fixture>(made[0])->getUserName(), QStringLiteral("Spot"));
    EXPECT_FALSE(UsageTracker::hasFixtureInstances(made[0]));
    const std::uint32_t group = defaultGroup(spotKey());
    ASSERT_NE(group, NoId);
    const std::vector<FixOrGroupKey> members = membersOf(group);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0], Archive::findObject<Fixture>(made[0])->getFixOrGroupKey());
    EXPECT_EQ(ids(engine->services().selectionManager().selection(Fixture::_getArrayId())), made);
    EXPECT_EQ(createdCallbacks, 1);
    EXPECT_EQ(createdEntries, 9u);
    events.deliver();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].arrayId, Fixture::_getArrayId());
    EXPECT_EQ(events.events[0].ids, made);
    EXPECT_TRUE(messages.shown.empty());

    undo();
    EXPECT_TRUE(fixtureIds().empty());
    EXPECT_EQ(defaultGroup(spotKey()), NoId);
    EXPECT_FALSE(Archive::findObject<Group>(group));
    EXPECT_TRUE(cache().entries().entriesOfUniverse(std::int32_t(dmx)).empty());
    EXPECT_TRUE(engine->services().selectionManager().selection(Fixture::_getArrayId()).none());

    for (int round = 0; round < 2; ++round) {
        redo();
        EXPECT_EQ(fixtureIds(), made);
        EXPECT_EQ(numbersOf(made), (std::vector<std::uint32_t>{2, 4, 5}));
        EXPECT_EQ(patchOf(made[2]), (std::vector<std::string>{u + "29+6", u + "35+4", u + "39+4"}));
        EXPECT_EQ(defaultGroup(spotKey()), group);
        EXPECT_EQ(membersOf(group), members);
        undo();
    }
    redo();
    events.deliver();
    EXPECT_EQ(events.events.size(), 1u) << "announced on the first redo only";
    EXPECT_EQ(createdCallbacks, 1);
    EXPECT_TRUE(orphans().empty());
}

// Bad requests: refused in the validity check without a message (but for a
// universe deleted meanwhile, which is said), nothing on the stack, the
// archive untouched.
TEST_F(CreationCommands, BadRequestsAreRefusedBeforeAnythingChanges)
{
    std::uint32_t deleted = 0;
    edit([&] {
        deleted = put(Universe::_getArrayId(), std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 9)));
    });
    edit([&] { Archive::removeObject(Universe::_getArrayId(), Archive::get(Universe::_getArrayId(), deleted)); });
    struct Case
    {
        const char* what;
        FixtureModelKey key;
        std::uint64_t count;
        std::uint32_t universe;
        std::uint32_t start;
    };
    const std::vector<Case> cases = {
        {"no such model", FixtureModelKey(99, 9, 9), 1, dmx, 1},
        {"universe -1", spotKey(), 1, NoId, 1},
        {"start address 0", spotKey(), 1, dmx, 0},
        {"start past the universe", spotKey(), 1, dmx, 513},
        {"count 0", spotKey(), 0, dmx, 1},
        {"count beyond the fixture array", spotKey(), 2001, artNet, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(createAndPatch(c.key, c.count, c.universe, c.start), nullptr);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(stack().count(), 0);
        EXPECT_TRUE(fixtureIds().empty());
        EXPECT_EQ(defaultGroup(spotKey()), NoId);
    }
    // A universe deleted meanwhile is the user's to know of: refused in words.
    EXPECT_EQ(createAndPatch(spotKey(), 1, deleted, 1), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The output the fixtures were to be patched to has been deleted: nothing was patched."));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(fixtureIds().empty());
    // 36 fixtures of 14 channels end on channel 504 of 512 (the Art-Net universe's controller sets no limit).
    EXPECT_NE(createAndPatch(spotKey(), 36, artNet, 1), nullptr);
}

// A full pool would have made fewer fixtures than asked: the command says
// how many numbers are missing and creates nothing.
TEST_F(CreationCommands, TooFewFreeUserNumbersAreRefusedWithTheShortfall)
{
    claimNumbers(1, 99997); // 99998 and 99999 stay free
    EXPECT_EQ(createAndPatch(barKey(), 3, artNet, 1), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("There are not enough free fixture numbers to create 3 fixture(s)."));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("1 more fixture number(s) must be freed first."));
    EXPECT_TRUE(fixtureIds().empty());
    EXPECT_EQ(stack().count(), 0);

    messages.shown.clear();
    CreateAndPatchFixturesCommand* two = createAndPatch(barKey(), 2, artNet, 1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(numbersOf(ids(two->createdFixtures())), (std::vector<std::uint32_t>{99998, 99999}));
    EXPECT_TRUE(messages.shown.empty());
}

// The slot of a fixture the painting deletes is freed only when the edit
// ends, so the new fixtures need slots of their own: at a full fixture
// array, or with fewer free slots than new fixtures, the user is told of the
// capacity before anything changes instead of the edit failing half way.
TEST_F(CreationCommands, AFullFixtureArrayRefusesWithTheCapacityMessage)
{
    const auto capacity = std::uint32_t(Archive::getArrayCapacity(Fixture::_getArrayId()));
    std::uint32_t spare = 0;
    edit([&] {
        for (std::uint32_t made = 0; made + 1 < capacity; ++made)
            spare = put(Fixture::_getArrayId(), std::make_shared<Fixture>());
    });
    CreateAndPatchFixturesCommand* first = createAndPatch(barKey(), 1, dmx, 1);
    ASSERT_NE(first, nullptr);
    const std::uint32_t old = ids(first->createdFixtures()).at(0);
    const std::vector<std::string> oldPatch = patchOf(old);
    const PatchRecordContainer displaced = PatchRecordContainer::copyOfFixture(cache().entries(), std::int32_t(old));
    struct Case
    {
        const char* what;
        std::uint32_t freeSlots;
        std::uint64_t count;
    };
    const std::vector<Case> cases = {
        {"full, one over an unplaced fixture", 0, 1},
        {"one free, two over an unplaced fixture", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.freeSlots == 1)
            edit([&] { Archive::removeObject(Fixture::_getArrayId(), Archive::get(Fixture::_getArrayId(), spare)); });
        ASSERT_EQ(Archive::getArrayObjectCount(Fixture::_getArrayId()), capacity - c.freeSlots);
        messages.shown.clear();

        EXPECT_EQ(createAndPatch(spotKey(), c.count, dmx, 1, displaced), nullptr);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to create the fixture(s)."));
        EXPECT_EQ(stack().count(), 1);
        EXPECT_TRUE(Archive::findObject<Fixture>(old));
        EXPECT_EQ(patchOf(old), oldPatch);
        EXPECT_EQ(Archive::getArrayObjectCount(Fixture::_getArrayId()), capacity - c.freeSlots);
    }
}

// Above controller 0's 64 channels the patch is refused with the capacity in
// the message; exactly 64 fits; controller 1 sets no limit.
TEST_F(CreationCommands, ThePatchMustFitTheControllersCapacity)
{
    EXPECT_EQ(createAndPatch(barKey(), 6, dmx, 1), nullptr); // 72 channels
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to add this patch."));
    EXPECT_EQ(messages.shown[0].detail,
              QStringLiteral("Adding this patch will exceed the maximum of 64 patched channels."));
    EXPECT_TRUE(fixtureIds().empty());
    messages.shown.clear();
    ASSERT_NE(createAndPatch(barKey(), 4, dmx, 1), nullptr);         // 48
    ASSERT_NE(createAndPatch(barKey(), 1, sacn, 1), nullptr);        // 60
    EXPECT_EQ(createAndPatch(barKey(), 2, sacn, 13), nullptr);       // 84
    messages.shown.clear();
    // The DVI universe's patch counts for nothing.
    ASSERT_NE(createAndPatch(barKey(), 10, dvi, 1), nullptr);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_NE(createAndPatch(spotKey(), 30, artNet, 1), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// Painting a new fixture over an unplaced fixture's whole patch deletes the
// old fixture in the same step; its slot counts as free for the new one.
TEST_F(CreationCommands, PaintingOverAnUnplacedFixturesWholePatchDeletesItAndUndoBringsItBack)
{
    CreateAndPatchFixturesCommand* first = createAndPatch(barKey(), 1, dmx, 1);
    ASSERT_NE(first, nullptr);
    const std::uint32_t old = ids(first->createdFixtures()).at(0);
    const std::vector<std::string> oldPatch = patchOf(old);
    const PatchRecordContainer displaced =
        PatchRecordContainer::copyOfFixture(cache().entries(), std::int32_t(old));
    CreateAndPatchFixturesCommand* second = createAndPatch(spotKey(), 1, dmx, 1, displaced);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ids(second->deletedFixtures()), (std::vector<std::uint32_t>{old}));
    const std::uint32_t made = ids(second->createdFixtures()).at(0);
    EXPECT_FALSE(Archive::findObject<Fixture>(old));
    EXPECT_EQ(defaultGroup(barKey()), NoId) << "the emptied default group goes with its last fixture";
    EXPECT_EQ(fixtureIds(), (std::vector<std::uint32_t>{made}));
    EXPECT_TRUE(orphans().empty());

    undo();
    ASSERT_TRUE(Archive::findObject<Fixture>(old));
    EXPECT_EQ(patchOf(old), oldPatch);
    EXPECT_NE(defaultGroup(barKey()), NoId);
    EXPECT_FALSE(Archive::findObject<Fixture>(made));
    redo();
    EXPECT_EQ(fixtureIds(), (std::vector<std::uint32_t>{made}));
    EXPECT_TRUE(orphans().empty());
}

// Dropped on the plan: one fixture per position, placed in the space with
// the model's plan shape, the space's next fixture order, announced once;
// undo takes fixtures, instances and the new default group, redo gives them
// back under their ids.
TEST_F(CreationCommands, FixturesDroppedOnThePlanArePlacedAndKeepTheirIds)
{
    AppTest::CreatedEvents events;
    auto* command = new CreateFixtureCommand(spotKey(), room, {QPoint(10, 20), QPoint(60, 20)}, *services, messages);
    ASSERT_TRUE(push(command));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("New Fixture"));
    const std::vector<std::uint32_t> made = ids(command->createdFixtures());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(numbersOf(made), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Archive::findObject<Fixture>(made[0])->getFixtureOrder(), 1u);
    EXPECT_EQ(Archive::findObject<Fixture>(made[1])->getFixtureOrder(), 2u);
    EXPECT_EQ(ObjectSets::nextFixtureOrderInSpace(room), 3u);
    std::vector<std::uint32_t> instanceIds;
    for (const std::uint32_t id : made) {
        const UsageRecords::IdSet instances = UsageTracker::getInstancesOfFixture(id);
        ASSERT_EQ(instances.size(), 1u);
        instanceIds.push_back(*instances.begin());
        const auto instance = Archive::findObject<FixtureInstance>(*instances.begin());
        EXPECT_EQ(instance->getLocation().spaceId, room);
        EXPECT_EQ(std::uint32_t(instance->getPlanShape()), 3u);
    }
    EXPECT_EQ(Archive::findObject<FixtureInstance>(instanceIds[1])->getLocation().position, QPointF(60, 20));
    events.deliver();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].ids, made);
    const std::uint32_t group = defaultGroup(spotKey());
    ASSERT_NE(group, NoId);

    undo();
    EXPECT_TRUE(fixtureIds().empty());
    EXPECT_EQ(defaultGroup(spotKey()), NoId);
    EXPECT_FALSE(Archive::findObject<FixtureInstance>(instanceIds[0]));
    redo();
    EXPECT_EQ(fixtureIds(), made);
    EXPECT_TRUE(Archive::findObject<FixtureInstance>(instanceIds[1]));
    EXPECT_EQ(defaultGroup(spotKey()), group);
    events.deliver();
    EXPECT_EQ(events.events.size(), 1u);

    // A model the project lacks, an absent space or no position: refused without a message.
    EXPECT_FALSE(push(new CreateFixtureCommand(FixtureModelKey(1, 2, 3), room, {QPoint()}, *services, messages)));
    EXPECT_FALSE(push(new CreateFixtureCommand(spotKey(), 77, {QPoint()}, *services, messages)));
    EXPECT_FALSE(push(new CreateFixtureCommand(spotKey(), room, {}, *services, messages)));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(stack().count(), 1);
}

} // namespace FixtureCreationCommandsTestFile
