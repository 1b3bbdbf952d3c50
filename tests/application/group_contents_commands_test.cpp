// The group contents commands on a real project: which keys a group takes,
// where they go and come back, the record of groups used by groups, and
// that built-in and fixture-model groups are never edited.

#include "application/placement_project.h"
#include "commands/insert_keys_into_group_command.h"
#include "commands/remove_keys_from_group_command.h"
#include "model/core/fixture_model_key.h"

#include <gtest/gtest.h>

namespace GroupContentsCommandsTestFile {

using Keys = std::vector<FixOrGroupKey>;

// Runs InsertKeysIntoGroupCommand and RemoveKeysFromGroupCommand on groups in a real project and
// compares the member lists, order included. The commands are local objects without an undo stack,
// so nothing happens until a test calls redo() or undo() itself; the constructor only sorts out
// which keys are usable. Each test first makes its fixtures and groups, then calls index(), and
// only then builds commands.
class GroupContents : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        lampModel = model({QPoint(0, 0)});
    }
    // Puts the group straight into the archive, past the commands under test, with its members in
    // the given order. It is marked neither as a space, default nor system group, so it can be
    // edited but takes no fixture elements.
    std::uint32_t userGroup(const Keys& members)
    {
        auto group = std::make_shared<Group>();
        for (const FixOrGroupKey& key : members)
            group->insertKey(key);
        return add(group);
    }
    // Returns a copy, so a list kept by a test does not change with later runs. The group has to
    // exist, as the pointer is not checked.
    Keys membersOf(std::uint32_t groupId) const { return Archive::findObject<Group>(groupId)->getMembers(); }
    // Keys hold 16-bit ids, and the cast cuts larger ones without notice: 65537 would become 1.
    static FixOrGroupKey fixtureKey(std::uint32_t id) { return FixOrGroupKey::makeFixture(std::uint16_t(id)); }
    static FixOrGroupKey groupKey(std::uint32_t id) { return FixOrGroupKey::makeGroup(std::uint16_t(id)); }
    // Asks the usage records and not the member list, so it shows whether a command kept the
    // tracker up to date. The containing group comes first, the contained one second.
    bool uses(std::uint32_t userGroupId, std::uint32_t usedGroupId) const
    {
        const auto users = UsageTracker::getUsers(Group::_getArrayId(), usedGroupId, Group::_getArrayId());
        return std::find(users.begin(), users.end(), userGroupId) != users.end();
    }

    std::uint32_t lampModel = 0;
};

TEST_F(GroupContents, KeysGoInTogetherAtTheirPlaceAndComeOutAgain)
{
    const std::uint32_t a = fixture(lampModel);
    const std::uint32_t b = fixture(lampModel);
    const std::uint32_t x = fixture(lampModel);
    const std::uint32_t y = fixture(lampModel);
    const std::uint32_t group = userGroup({fixtureKey(a), fixtureKey(b)});
    index();

    // The 1 is the index the first key gets, and the others follow it: [a, b] becomes [a, x, y,
    // b].
    InsertKeysIntoGroupCommand insert(*commandServices, group, {fixtureKey(x), fixtureKey(y)}, 1);
    ASSERT_TRUE(insert.isValid());
    EXPECT_EQ(insert.text(), QStringLiteral("Edit Group Contents"));
    const Keys inserted{fixtureKey(a), fixtureKey(x), fixtureKey(y), fixtureKey(b)};
    insert.redo();
    EXPECT_EQ(membersOf(group), inserted);
    insert.undo();
    EXPECT_EQ(membersOf(group), (Keys{fixtureKey(a), fixtureKey(b)}));
    // Every redo starts again from the stored place.
    insert.redo();
    EXPECT_EQ(membersOf(group), inserted);
}

TEST_F(GroupContents, RemovalStoresEachPlaceAfterTheEarlierOnesWentAndUndoRestoresTheOrder)
{
    std::vector<std::uint32_t> lamps;
    for (int i = 0; i < 4; ++i)
        lamps.push_back(fixture(lampModel));
    const Keys all{fixtureKey(lamps[0]), fixtureKey(lamps[1]), fixtureKey(lamps[2]), fixtureKey(lamps[3])};
    const std::uint32_t group = userGroup(all);
    const std::uint32_t outsider = fixture(lampModel);
    index();

    // With no member among its keys the command has nothing to remove and is not valid. Next to
    // real members, as below, the same key is just dropped, leaving two entries for three keys.
    EXPECT_FALSE(RemoveKeysFromGroupCommand(*commandServices, group, Keys{fixtureKey(outsider)}).isValid());
    RemoveKeysFromGroupCommand remove(*commandServices, group,
                                      Keys{fixtureKey(lamps[1]), fixtureKey(outsider), fixtureKey(lamps[3])});
    ASSERT_EQ(remove.entries().size(), 2u);
    // The place is still unknown here: it is looked up when redo() takes the key out, not when the
    // command is built.
    EXPECT_EQ(remove.entries()[0].second, -1);
    remove.redo();
    EXPECT_EQ(membersOf(group), (Keys{fixtureKey(lamps[0]), fixtureKey(lamps[2])}));
    EXPECT_EQ(remove.entries()[0].second, 1);
    // lamps[3] stood at 3, but with lamps[1] gone it is found at 2. Undo therefore has to work
    // backwards: lamps[3] at 2, then lamps[1] at 1. Forwards, [0, 2] would become [0, 1, 2] and
    // then [0, 1, 3, 2].
    EXPECT_EQ(remove.entries()[1].second, 2);
    remove.undo();
    EXPECT_EQ(membersOf(group), all);
    remove.redo();
    remove.undo();
    EXPECT_EQ(membersOf(group), all);

    // The set form behaves the same, in the set's order.
    RemoveKeysFromGroupCommand fromSet(*commandServices, group, std::set<FixOrGroupKey>{fixtureKey(lamps[0])});
    ASSERT_TRUE(fromSet.isValid());
    fromSet.redo();
    EXPECT_EQ(membersOf(group).size(), 3u);
}

// Which keys a group takes: never itself, never a group holding it at any
// depth, members once, fixture elements only in space groups.
TEST_F(GroupContents, KeysAGroupMayNotTakeAreDroppedWhenPushed)
{
    const std::uint32_t lamp = fixture(lampModel);
    const std::uint32_t member = fixture(lampModel);
    const std::uint32_t a = userGroup({fixtureKey(member)});
    const std::uint32_t b = userGroup({groupKey(a)});
    // The chain is c holds b holds a, so putting either b or c into a would close a circle.
    const std::uint32_t c = userGroup({groupKey(b)});
    const std::uint32_t room = space(QRectF(0, 0, 100, 100));
    std::uint32_t sampler = 0;
    const std::uint32_t roomGroup = spaceGroup(room, {}, sampler);
    const FixOrGroupKey element = FixOrGroupKey::makeElementByIndex(std::uint16_t(lamp), 0);
    index();

    // kept is what should remain of keys after the constructor's filtering; when it is empty, the
    // command has to be invalid.
    struct Case
    {
        const char* name;
        std::uint32_t group;
        Keys keys;
        Keys kept;
    };
    const std::vector<Case> cases = {
        {"itself", a, {groupKey(a)}, {}},
        {"a group holding it", a, {groupKey(b)}, {}},
        {"a group holding it through another", a, {groupKey(c)}, {}},
        {"a member already", a, {fixtureKey(member)}, {}},
        {"only the new ones, in order", a, {fixtureKey(member), fixtureKey(lamp)}, {fixtureKey(lamp)}},
        {"named twice goes in once", a, {fixtureKey(lamp), fixtureKey(lamp)}, {fixtureKey(lamp)}},
        {"an element into a user group", a, {element, fixtureKey(lamp)}, {fixtureKey(lamp)}},
        {"an element into a space group", roomGroup, {element}, {element}},
        {"a group that holds none of it", c, {groupKey(roomGroup)}, {groupKey(roomGroup)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // redo() is never called, so the groups stay as they were made. That is why the lamp
        // counts as new to group a in several cases.
        InsertKeysIntoGroupCommand insert(*commandServices, test.group, test.keys);
        EXPECT_EQ(insert.isValid(), !test.kept.empty());
        EXPECT_EQ(insert.keys(), test.kept);
    }
}

TEST_F(GroupContents, BuiltInAndFixtureModelGroupsAreNeverEdited)
{
    const std::uint32_t lamp = fixture(lampModel);
    auto defaultGroup = std::make_shared<Group>();
    defaultGroup->setDefaultGroup(FixtureModelKey());
    // The lamp is a real member, and the fixture to be inserted below is not. Both commands would
    // thus have a usable key, and the refusal comes from the kind of group alone.
    defaultGroup->insertKey(fixtureKey(lamp));
    const std::uint32_t modelGroup = add(defaultGroup);
    auto builtIn = std::make_shared<Group>();
    builtIn->setSystemGroup();
    builtIn->insertKey(fixtureKey(lamp));
    const std::uint32_t systemGroup = add(builtIn);
    const std::uint32_t other = fixture(lampModel);
    index();

    // 4000 is not the id of a group made here; an id without a group is refused in the same way.
    for (const std::uint32_t group : {modelGroup, systemGroup, 4000u}) {
        SCOPED_TRACE(group);
        EXPECT_FALSE(InsertKeysIntoGroupCommand(*commandServices, group, {fixtureKey(other)}).isValid());
        EXPECT_FALSE(RemoveKeysFromGroupCommand(*commandServices, group, Keys{fixtureKey(lamp)}).isValid());
    }
}

// The usage tracker learns of group-in-group use on every run, and each
// run queues its own rebuild work once.
TEST_F(GroupContents, GroupUseIsRecordedAndEachRunQueuesOnce)
{
    const std::uint32_t lamp = fixture(lampModel);
    const std::uint32_t inner = userGroup({fixtureKey(lamp)});
    const std::uint32_t outer = userGroup({});
    index();

    InsertKeysIntoGroupCommand insert(*commandServices, outer, {groupKey(inner)});
    ASSERT_TRUE(insert.isValid());
    // Emptied after the setup, so that only the runs are counted: redo, undo and redo make 3.
    queued.clear();
    insert.redo();
    EXPECT_TRUE(uses(outer, inner));
    insert.undo();
    EXPECT_FALSE(uses(outer, inner));
    insert.redo();
    // The second redo has to record the use again, since the undo before it removed the record.
    EXPECT_TRUE(uses(outer, inner));
    EXPECT_EQ(queued.size(), 3u);

    RemoveKeysFromGroupCommand remove(*commandServices, outer, Keys{groupKey(inner)});
    remove.redo();
    EXPECT_FALSE(uses(outer, inner));
    remove.undo();
    EXPECT_TRUE(uses(outer, inner));
    // The queue was not emptied in between: the 3 runs of the insertion plus a redo and an undo of
    // the removal make 5.
    EXPECT_EQ(queued.size(), 5u);
}

} // namespace GroupContentsCommandsTestFile
