// A fixture given another fixture model through the engine's undo
// framework, on a project activated by the real engine: refusals without a
// word for what cannot change, the name following the model only when it
// was the model's, the patch kept, trimmed or dropped by footprint, the
// default groups following (an emptied one deleted and brought back under
// its id), the instances taking the model's size and shape, the group
// capacity refusal and the cases it lets through, and undo in one step.

#include "application/fixture_commands_project.h"
#include "commands/change_fixture_type_command.h"
#include "model/core/group.h"
#include "operations/capacity_guard.h"

#include <gtest/gtest.h>

namespace ChangeFixtureTypeCommandTestFile {

const FixtureModelKey LampKey(23, 1, 1); // 2 elements x 3 channels
const FixtureModelKey SmallKey(23, 2, 1); // 2 x 2
const FixtureModelKey BigKey(23, 3, 1); // 2 x 5
const FixtureModelKey TwinKey(23, 4, 1); // 2 x 3
const FixtureModelKey TripleKey(23, 5, 1); // 3 x 2
const FixtureModelKey DaliKey(23, 6, 1); // 2 x 1, DALI class
const FixtureModelKey AbsentKey(23, 9, 1);

class ChangeFixtureType : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        addModel(LampKey, 2, 3, QStringLiteral("Lamp"), 0, 30, 2);
        smallId = addModel(SmallKey, 2, 2, QStringLiteral("Small"), 0, 40, 1);
        addModel(BigKey, 2, 5, QStringLiteral("Big"));
        addModel(TwinKey, 2, 3, QStringLiteral("Twin"));
        addModel(TripleKey, 3, 2, QStringLiteral("Triple"));
        addModel(DaliKey, 2, 1, QStringLiteral("Ballast"), FixtureModelSpec::ClassDali);
    }
    std::unique_ptr<ChangeFixtureTypeCommand> change(std::uint32_t fixtureId, const FixtureModelKey& key)
    {
        return std::make_unique<ChangeFixtureTypeCommand>(services(), fixtureId, key, &messages);
    }
    std::uint32_t defaultGroup(const FixtureModelKey& key) const
    {
        return UsageTracker::getDefaultGroupOfFixtureModel(key.getWord());
    }
    void fillGroups()
    {
        const std::uint64_t free = TarnelOperations::freeCapacity(Group::_getArrayId());
        edit([&] {
            for (std::uint64_t n = 0; n < free; ++n) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(std::make_shared<Group>()));
            }
        });
        ASSERT_EQ(TarnelOperations::freeCapacity(Group::_getArrayId()), 0u);
    }

    std::uint32_t smallId = 0;
};

TEST_F(ChangeFixtureType, WhatCannotChangeIsRefusedWithoutAWord)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint32_t ballast = addFixture(DaliKey, hall, {60, 10});
    const int count = stack().count();
    const auto shown = shownBy([&] {
        EXPECT_FALSE(push(change(lamp, LampKey))); // the model it has
        EXPECT_FALSE(push(change(lamp, AbsentKey))); // not in the project
        EXPECT_FALSE(push(change(lamp, TripleKey))); // another element count
        EXPECT_FALSE(push(change(lamp, DaliKey))); // DALI against not DALI
        EXPECT_FALSE(push(change(ballast, TwinKey))); // and the other way
        EXPECT_FALSE(push(change(1999, SmallKey))); // no such fixture
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(stack().count(), count);
}

TEST_F(ChangeFixtureType, TheModelsNameFollowsTheModelAndTheUsersOwnNameStays)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    edit([&] { Archive::editObject<Fixture>(lamps[1])->setUserName(QStringLiteral("Stage left")); });
    auto command = change(lamps[0], SmallKey);
    EXPECT_EQ(command->text(), QStringLiteral("Change Fixture Type"));
    ASSERT_TRUE(push(std::move(command)));
    ASSERT_TRUE(push(change(lamps[1], SmallKey)));
    EXPECT_EQ(fixture(lamps[0])->getUserName(), QStringLiteral("Small"));
    EXPECT_EQ(fixture(lamps[1])->getUserName(), QStringLiteral("Stage left"));
    EXPECT_EQ(static_cast<std::uint32_t>(fixture(lamps[0])->getModelId()), smallId);
    undo();
    undo();
    EXPECT_EQ(fixture(lamps[0])->getUserName(), QStringLiteral("Lamp"));
}

TEST_F(ChangeFixtureType, TheFootprintDecidesWhetherThePatchIsKeptTrimmedOrDropped)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}});
    const std::uint32_t universes[] = {patch(lamps[0], 10), patch(lamps[1], 10), patch(lamps[2], 10)};
    using Patch = std::set<std::tuple<std::int32_t, std::uint16_t, std::uint16_t>>;
    const auto u = [&](std::size_t i) { return static_cast<std::int32_t>(universes[i]); };
    ASSERT_EQ(patchOf(lamps[0]), (Patch{{u(0), 10, 3}, {u(0), 13, 3}}));

    struct Case
    {
        std::size_t fixture;
        FixtureModelKey key;
        Patch after;
    };
    const Case cases[] = {
        {0, SmallKey, {{u(0), 10, 2}, {u(0), 12, 2}}}, // fewer channels: same start, new footprint
        {1, BigKey, {}}, // more channels: unpatched
        {2, TwinKey, {{u(2), 10, 3}, {u(2), 13, 3}}}, // as many: untouched
    };
    for (const Case& c : cases) {
        const Patch before = patchOf(lamps[c.fixture]);
        ASSERT_TRUE(push(change(lamps[c.fixture], c.key))) << c.fixture;
        EXPECT_EQ(patchOf(lamps[c.fixture]), c.after) << c.fixture;
        EXPECT_TRUE(everyPatchRecordNamesAnElement());
        undo();
        EXPECT_EQ(patchOf(lamps[c.fixture]), before) << c.fixture;
        redo();
        EXPECT_EQ(patchOf(lamps[c.fixture]), c.after) << c.fixture;
    }
}

TEST_F(ChangeFixtureType, TheLastFixtureOfAModelTakesItsGroupAwayAndUndoBringsItBackWithItsId)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    edit([&] {
        auto drawn = Archive::editObject<FixtureInstance>(instanceOf(lamp));
        drawn->setWidth(7);
        drawn->setHeight(9);
    });
    const std::uint32_t oldGroup = defaultGroup(LampKey);
    ASSERT_NE(oldGroup, NoId);
    ASSERT_EQ(defaultGroup(SmallKey), NoId);
    const auto before = snapshot();
    ASSERT_TRUE(push(change(lamp, SmallKey)));
    EXPECT_FALSE(Archive::findObject<Group>(oldGroup));
    EXPECT_EQ(defaultGroup(LampKey), NoId);
    const std::uint32_t newGroup = defaultGroup(SmallKey);
    ASSERT_NE(newGroup, NoId);
    EXPECT_TRUE(Archive::findObject<Group>(newGroup)->contains(fixture(lamp)->getFixOrGroupKey()));
    // The instance takes the new model's element size and plan shape.
    const auto drawn = instance(instanceOf(lamp));
    EXPECT_EQ(drawn->getWidth(), 40);
    EXPECT_EQ(drawn->getHeight(), 40);
    EXPECT_EQ(static_cast<int>(drawn->getPlanShape()), 1);
    EXPECT_EQ(UsageTracker::getUsers(34, smallId, 2).size(), 1u);
    const auto after = snapshot();

    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_EQ(defaultGroup(LampKey), oldGroup);
    EXPECT_EQ(defaultGroup(SmallKey), NoId);
    EXPECT_EQ(instance(instanceOf(lamp))->getWidth(), 7);
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    EXPECT_EQ(defaultGroup(SmallKey), newGroup);
}

TEST_F(ChangeFixtureType, AFullGroupArrayRefusesOnlyWhenANewDefaultGroupIsNeeded)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    const std::uint32_t twin = addFixture(TwinKey, room, {10, 10});
    fillGroups();
    // Small has no default group and two fixtures use Lamp: no room.
    auto shown = shownBy([&] { EXPECT_FALSE(push(change(lamps[0], SmallKey))); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("There is insufficient capacity to create these groups.\n"
                                            "Adding these fixtures requires new default groups to be created."));
    EXPECT_EQ(shown[0].detail, QStringLiteral("You can only create 0 more group(s) in this project."));
    // Twin has its group already.
    shown = shownBy([&] { EXPECT_TRUE(push(change(lamps[0], TwinKey))); });
    EXPECT_TRUE(shown.empty());
    // lamps[1] is now Lamp's only fixture: Lamp's emptied group makes room.
    // With no slot free in the edit, that group becomes Small's.
    const std::uint32_t lampGroup = defaultGroup(LampKey);
    const auto before = snapshot();
    shown = shownBy([&] { EXPECT_TRUE(push(change(lamps[1], SmallKey))); });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(static_cast<std::uint32_t>(fixture(lamps[1])->getModelId()), smallId);
    EXPECT_EQ(defaultGroup(SmallKey), lampGroup);
    EXPECT_EQ(defaultGroup(LampKey), NoId);
    const auto group = Archive::findObject<Group>(lampGroup);
    EXPECT_EQ(group->getUserName(), QStringLiteral("All Small"));
    EXPECT_EQ(group->getMembers(), std::vector<FixOrGroupKey>{fixture(lamps[1])->getFixOrGroupKey()});
    EXPECT_TRUE(fixture(twin));
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_EQ(defaultGroup(LampKey), lampGroup);
    EXPECT_EQ(defaultGroup(SmallKey), NoId);
}

// A fixture on no plan that a larger model would unpatch would be left
// neither placed nor patched: refused.
TEST_F(ChangeFixtureType, AnUnplacedFixtureIsNotLeftWithoutItsPatch)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    patch(lamps[0], 0);
    unplace(lamps[0]);
    EXPECT_FALSE(push(change(lamps[0], BigKey)));
    EXPECT_EQ(static_cast<std::uint32_t>(fixture(lamps[0])->getModelId()),
              UsageTracker::getFixtureModelId(LampKey.getWord()));
    // A smaller model keeps it patched: allowed.
    EXPECT_TRUE(push(change(lamps[0], SmallKey)));
    EXPECT_FALSE(patchOf(lamps[0]).empty());
    EXPECT_TRUE(orphans().empty());
}

} // namespace ChangeFixtureTypeCommandTestFile
