/*
 * Exercises the operations that create, delete, restore and edit groups, and checks what they
 * leave behind in the committed project. Objects and operations go in through edit(), and the
 * expectations then read the result with committed(), the UsageTracker or saved snapshots. Tests
 * that depend on the tracker add their objects directly, activate the project, and run the
 * operation under test after that. A record filled by a removing call is handed on to the
 * restoring call, so both must work on the same record. The operations containers collect the
 * timelines that a change touches, keyed by timeline id.
 */
#include "operations/default_group_edit.h"
#include "operations/group_membership.h"
#include "operations/group_operations.h"
#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include <set>

namespace GroupOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// The helpers prepare and inspect the project without going through the group operations. That
// keeps a wrong result in an operation from hiding itself in the setup or in the check.
class GroupOperations : public ProjectTest
{
protected:
    // A timeline with one Scene element on the rows; its id.
    std::uint32_t addPlayingTimeline(std::initializer_list<FixOrGroupKey> rows)
    {
        // Set inside the lambda, because the id is known once add() has stored the timeline; the
        // element is then added to that same object within the same edit.
        std::uint32_t timelineId = 0;
        edit([&] {
            timelineId = add(makeTimeline());
            TimelineOperations ignored;
            addTimelineElement(*Archive::editObject<Timeline>(timelineId), makeElement(TimelineElScene, rows), 1000,
                               3000, 0, 0, 0xFFFFFFFFu, -1, QStringLiteral("Cue"), ignored);
        });
        return timelineId;
    }

    // Every place of the project that names the group: members of groups,
    // timeline rows and trigger actions.
    static std::vector<std::string> referencesTo(std::uint32_t groupId)
    {
        // Walks the stored objects instead of asking the UsageTracker, so it still finds a
        // reference that the tracker has lost. An empty result means that no group member,
        // timeline row or trigger action names the group.
        std::vector<std::string> found;
        auto groups = Archive::ObjectIterator<Group>::begin();
        while (groups.next()) {
            if (groups->contains(groupKey(groupId)))
                found.push_back("member of group " + std::to_string(groups.getObjectId()));
        }
        auto timelines = Archive::ObjectIterator<Timeline>::begin();
        while (timelines.next()) {
            // One entry is added per element, so a timeline with two elements on the group's row
            // is listed twice.
            timelines->forEachElement([&](std::uint32_t index) {
                if (timelines->getElement(index).linkedRows.count(groupKey(groupId)))
                    found.push_back("row of timeline " + std::to_string(timelines.getObjectId()));
            });
        }
        auto actions = Archive::ObjectIterator<TriggerAction>::begin();
        while (actions.next()) {
            // The pointer can be null for an action that refers to no group, so it is tested
            // before it is read.
            const std::uint32_t* reference = triggerActionGroupRef(*actions.get());
            if (reference && *reference == groupId)
                found.push_back("action " + std::to_string(actions.getObjectId()));
        }
        return found;
    }
};

TEST_F(GroupOperations, TheFirstFixtureOfAModelCreatesItsDefaultGroupTheSecondAppends)
{
    Archive::ObjectId model = 0;
    Archive::ObjectId first = 0;
    Archive::ObjectId second = 0;
    // The model and its default group share this key. The tracker is asked for the group by the
    // key's word, not by the model's object id.
    const FixtureModelKey key(5, 3, 1);
    // The model has to be stored first, since each fixture takes its id. No group is made here;
    // that is left to the operations below.
    edit([&] {
        auto fixtureModel = std::make_shared<FixtureModel>();
        fixtureModel->getSpec().key = key;
        fixtureModel->getSpec().name = QStringLiteral("Spot 300");
        model = add(fixtureModel);
        for (Archive::ObjectId* id : {&first, &second}) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(model);
            *id = add(fixture);
        }
    });
    edit([] { UsageTracker::activateProject(); });
    // Array 5 holds the groups. The count is taken after the activation, so the comparison further
    // down covers just what the two fixture additions create.
    const std::uint32_t groupsBefore = Archive::getArrayObjectCount(5);

    TimelineBuilder::Operations operations;
    edit([&] { addFixtureToDefaultGroup(*committed<Fixture>(first), operations); });
    const std::uint32_t groupId = UsageTracker::getDefaultGroupOfFixtureModel(key.getWord());
    // All bits set means that no default group is recorded. The assertion ends the test here,
    // before that value could be used as an object id.
    ASSERT_NE(groupId, 0xFFFFFFFFu);
    const auto group = committed<Group>(groupId);
    EXPECT_EQ(group->getUserName(), "All Spot 300");
    // A default group carries user number 0 and is listed as a member of group 1.
    EXPECT_EQ(group->getUserNumber(), 0u);
    EXPECT_EQ(group->getFixtureModelKey(), key);
    EXPECT_TRUE(committed<Group>(1)->contains(groupKey(groupId)));

    edit([&] {
        // Built for the second fixture, the edit object finds the group that the first one
        // created, because both fixtures share the model. Its id is signed, hence the cast.
        DefaultGroupEdit defaultGroup(*committed<Fixture>(second), operations);
        EXPECT_EQ(defaultGroup.groupId(), static_cast<std::int32_t>(groupId));
        defaultGroup.addFixture(second);
    });
    // Two fixtures of one model lead to one new group, not two, and the members stand in the order
    // in which they were added.
    EXPECT_EQ(Archive::getArrayObjectCount(5), groupsBefore + 1);
    EXPECT_EQ(committed<Group>(groupId)->getMembers(),
              (std::vector<FixOrGroupKey>{fixtureKey(first), fixtureKey(second)}));
}

// Both groups ask for number 7. The one under group 1 gets 0 and leaves 7 unclaimed, so the one
// under group 0 can still have it; the order of the two calls shows this.
TEST_F(GroupOperations, AGroupUnderAllFixturesHasNoNumberElsewhereTheAskedOneIsClaimed)
{
    std::uint32_t underAllFixtures = 0;
    std::uint32_t underAllGroups = 0;
    edit([&] {
        underAllFixtures = createGroup({1, 7, QStringLiteral("Wash")});
        underAllGroups = createGroup({0, 7, QStringLiteral("Stairs")});
    });
    EXPECT_EQ(committed<Group>(underAllFixtures)->getUserNumber(), 0u);
    EXPECT_EQ(committed<Group>(underAllGroups)->getUserNumber(), 7u);
    EXPECT_EQ(committed<Group>(underAllGroups)->getUserName(), "Stairs");
    EXPECT_FALSE(UsageTracker::isUserNumberFree(5, 7));
    EXPECT_TRUE(committed<Group>(0)->contains(groupKey(underAllGroups)));
}

TEST_F(GroupOperations, DeletingAGroupLetsGoOfEveryReferenceAndRestoringBringsThemAllBack)
{
    Archive::ObjectId group = 0;
    Archive::ObjectId parent = 0;
    Archive::ObjectId fixture = 0;
    // The group is referenced in each way that deletion has to undo: as a member of group 0 and of
    // another group, and by two trigger actions. The timelines follow below.
    edit([&] {
        fixture = add(std::make_shared<Fixture>());
        group = add(makeGroup({fixtureKey(fixture)}, 31));
        parent = add(makeGroup({fixtureKey(fixture), groupKey(group)}, 32));
        Archive::editObject<Group>(0)->insertKey(groupKey(group));
        Archive::editObject<Group>(0)->insertKey(groupKey(parent));
        add(makeGroupAction(group));
        add(makeGroupAction(group, ACTION_DECREASE_INTENSITY));
    });
    // In the first timeline the group is the element's sole row, in the second it shares the
    // element with a fixture. Deletion has to remove the whole element in one case and just the
    // row in the other.
    const std::uint32_t alone = addPlayingTimeline({groupKey(group)});
    const std::uint32_t shared = addPlayingTimeline({groupKey(group), fixtureKey(fixture)});
    edit([] { UsageTracker::activateProject(); });
    // Both snapshots are taken after the activation, so that the comparison after the restore sees
    // the deletion and its undoing and nothing of the setup.
    const auto objectsBefore = savedObjects();
    const OperationsTest::TrackerState trackerBefore = trackerState();
    // Asks for the users of an object in array 5 among the objects of array 18, the trigger
    // actions. The two actions made above are expected.
    ASSERT_EQ(UsageTracker::getUsers(5, group, 18).size(), 2u);

    GroupUndoData record;
    TimelineBuilder::Operations operations;
    edit([&] { deleteGroup(record, group, 0, operations); });
    EXPECT_FALSE(committed<Group>(group));
    EXPECT_EQ(referencesTo(group), std::vector<std::string>());
    EXPECT_TRUE(UsageTracker::getUsers(5, group, 18).empty());
    EXPECT_TRUE(UsageTracker::isUserNumberFree(5, 31));
    EXPECT_EQ(record.triggerActions.size(), 2u);
    // The record maps each action's id to the group it named before, which is what the restore
    // needs to point the action back.
    for (const auto& [action, previous] : record.triggerActions)
        EXPECT_EQ(previous, static_cast<std::int32_t>(group)) << action;
    EXPECT_FALSE(committed<Timeline>(alone)->hasElement(0));
    EXPECT_EQ(committed<Timeline>(shared)->getElement(0).linkedRows, std::set<FixOrGroupKey>{fixtureKey(fixture)});
    EXPECT_TRUE(operations.count(alone) && operations.count(shared));

    // The restore must bring the group back under its old id, since the rows, members and actions
    // compared with the snapshot refer to it by id.
    edit([&] { restoreGroup(record, operations); });
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    EXPECT_EQ(UsageTracker::getUsers(5, group, 18).size(), 2u);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(5, 31));
}

TEST_F(GroupOperations, DeletingADefaultGroupForgetsItAndRestoringRecordsItAgain)
{
    const FixtureModelKey key(7, 1, 0);
    std::uint32_t groupId = 0;
    edit([&] {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = key;
        add(model);
    });
    edit([] { UsageTracker::activateProject(); });
    // Created after the activation and before the snapshot, so the default group belongs to the
    // state that the restore has to reach.
    edit([&] { groupId = static_cast<std::uint32_t>(createDefaultGroup(key)->getObjectId()); });
    const auto objectsBefore = savedObjects();

    std::vector<GroupRemoval> records;
    RemovedTimelineElements timelines;
    TimelineBuilder::Operations operations;
    edit([&] {
        // Preparing comes first, while group 1 still lists the group: the parent positions are
        // already in the record before removeGroups() cuts the membership.
        prepareGroupRemovals({groupId}, records);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].parentPositions, (std::map<std::uint32_t, std::int32_t>{{1, -1}}));
        removeGroups(records, timelines, operations);
    });
    EXPECT_EQ(UsageTracker::getDefaultGroupOfFixtureModel(key.getWord()), 0xFFFFFFFFu);
    EXPECT_FALSE(committed<Group>(1)->contains(groupKey(groupId)));
    edit([&] { restoreGroups(records, &timelines, operations); });
    // The model key leads to the same group id as before, so the restore has to renew the
    // tracker's record as well as the object.
    EXPECT_EQ(UsageTracker::getDefaultGroupOfFixtureModel(key.getWord()), groupId);
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());
}

// The new group is on no timeline and is not a member of group 1, yet the timeline showing group 1
// is queued. It is also the sole entry, so nothing else is touched.
TEST_F(GroupOperations, AddGroupOperationsAlwaysAddsAllFixturesWork)
{
    Archive::ObjectId group = 0;
    edit([&] { group = add(makeGroup({}, 40)); });
    const std::uint32_t allFixturesTimeline = addPlayingTimeline({groupKey(1)});
    TimelineBuilder::Operations operations;
    edit([&] { addGroupOperations(group, operations); });
    EXPECT_EQ(operations.size(), 1u);
    EXPECT_TRUE(operations.count(allFixturesTimeline));
}

TEST_F(GroupOperations, TheTwoSwapNamesAreOneSwapAndTwiceRestoresTheStart)
{
    Archive::ObjectId group = 0;
    Archive::ObjectId other = 0;
    Archive::ObjectId action = 0;
    edit([&] {
        group = add(makeGroup({}, 50));
        other = add(makeGroup({}, 51));
        action = add(makeGroupAction(group, ACTION_INCREASE_INTENSITY));
    });
    edit([] { UsageTracker::activateProject(); });
    // Maps an action to the group it shall get. The call exchanges the two: the action takes the
    // other group, and the map is left holding the former one.
    std::map<std::uint32_t, std::int32_t> swap{{static_cast<std::uint32_t>(action), static_cast<std::int32_t>(other)}};
    edit([&] { swapTriggerActionGroups(swap); });
    EXPECT_EQ(*triggerActionGroupRef(*committed<TriggerAction>(action)), other);
    EXPECT_EQ(swap.begin()->second, static_cast<std::int32_t>(group));
    EXPECT_TRUE(UsageTracker::getUsers(5, group, 18).empty());
    EXPECT_EQ(UsageTracker::getUsers(5, other, 18).size(), 1u);
    // The same map is passed in again unchanged. It now holds the former group, so the second
    // call, made through the other name, undoes the first.
    edit([&] { swapTriggerActionGroupRefs(swap); });
    EXPECT_EQ(*triggerActionGroupRef(*committed<TriggerAction>(action)), group);
    EXPECT_EQ(UsageTracker::getUsers(5, group, 18).size(), 1u);
}

TEST_F(GroupOperations, RemovedMembersComeBackInTheirFormerOrder)
{
    Archive::ObjectId group = 0;
    // The keys name fixtures that this test never adds; membership works on the keys alone.
    edit([&] { group = add(makeGroup({fixtureKey(4), fixtureKey(5), fixtureKey(6)}, 60)); });
    GroupMemberUndo undo;
    TimelineBuilder::Operations operations;
    edit([&] { removeFromGroups({fixtureKey(4), fixtureKey(5)}, undo, operations); });
    EXPECT_EQ(committed<Group>(group)->getMembers(), std::vector<FixOrGroupKey>{fixtureKey(6)});
    // The two keys must go back in front of 6. Appending them would give 6, 4, 5, which the
    // comparison of the ordered list rejects.
    edit([&] { restoreGroupMembers(undo, operations); });
    EXPECT_EQ(committed<Group>(group)->getMembers(),
              (std::vector<FixOrGroupKey>{fixtureKey(4), fixtureKey(5), fixtureKey(6)}));

    // A key that no group lists records nothing and queues nothing.
    GroupMemberUndo none;
    TimelineBuilder::Operations nothing;
    edit([&] { removeFromAllGroups(fixtureKey(99), none, nothing); });
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(nothing.empty());
}

TEST_F(GroupOperations, AChangeTwoLevelsDeepQueuesTheGroupItsParentAndGrandparentEvenInACycle)
{
    Archive::ObjectId g1 = 0, g2 = 0, g3 = 0;
    // Builds a chain: g1 holds fixture 3, g2 holds g1, and g3 holds g2. Each level has its own
    // timeline below, so the queue shows how far up a change was carried.
    edit([&] {
        g1 = add(makeGroup({fixtureKey(3)}, 71));
        g2 = add(makeGroup({groupKey(g1)}, 72));
        g3 = add(makeGroup({groupKey(g2)}, 73));
    });
    const std::uint32_t t1 = addPlayingTimeline({groupKey(g1)});
    const std::uint32_t t2 = addPlayingTimeline({groupKey(g2)});
    const std::uint32_t t3 = addPlayingTimeline({groupKey(g3)});
    // The second pass puts g3 into g1 and so closes the ring. The same three groups are expected
    // again; a climb that did not remember visited groups would not come to an end.
    for (const bool cycle : {false, true}) {
        if (cycle)
            edit([&] { Archive::editObject<Group>(g1)->insertKey(groupKey(g3)); });
        edit([] { UsageTracker::activateProject(); });
        // Sized by the capacity of the group array, so that a group id can serve directly as a bit
        // index. From the single bit of g1 the expansion must reach g1, g2 and g3.
        Pellin::Bitvector mask(Archive::getArrayCapacity(5));
        mask.set(g1);
        const Pellin::Bitvector expanded = expandGroupMaskToAncestors(mask);
        EXPECT_EQ(expanded.count(), 3u) << cycle;
        GroupMemberUndo undo;
        TimelineBuilder::Operations operations;
        edit([&] { removeFromAllGroups(fixtureKey(3), undo, operations); });
        EXPECT_EQ(operations.size(), 3u) << cycle;
        EXPECT_TRUE(operations.count(t1) && operations.count(t2) && operations.count(t3)) << cycle;
        // Puts fixture 3 back into g1, which the second pass needs in order to have something to
        // remove.
        edit([&] { restoreGroupMembers(undo, operations); });
        TimelineBuilder::Operations parents;
        edit([&] { addGroupAndParentsOperations(g1, parents); });
        EXPECT_EQ(parents.size(), 3u) << cycle;
    }
}

TEST_F(GroupOperations, GroupsDeletedInsideAMembershipCycleComeBackWhole)
{
    Archive::ObjectId g1 = 0, g2 = 0;
    edit([&] {
        g1 = add(makeGroup({fixtureKey(1)}, 91));
        g2 = add(makeGroup({groupKey(g1)}, 92));
        // g1 and g2 now contain each other, and group 0 lists g1 from outside the ring.
        Archive::editObject<Group>(g1)->insertKey(groupKey(g2));
        Archive::editObject<Group>(0)->insertKey(groupKey(g1));
    });
    edit([] { UsageTracker::activateProject(); });
    const auto objectsBefore = savedObjects();
    const TrackerState trackerBefore = trackerState();
    std::vector<GroupRemoval> records;
    RemovedTimelineElements timelines;
    TimelineBuilder::Operations operations;
    edit([&] {
        // Both groups are prepared in one call before either is removed, so the records can still
        // see the links in both directions.
        prepareGroupRemovals({static_cast<std::uint32_t>(g1), static_cast<std::uint32_t>(g2)}, records);
        removeGroups(records, timelines, operations);
    });
    EXPECT_FALSE(committed<Group>(g1));
    EXPECT_FALSE(committed<Group>(g2));
    EXPECT_EQ(referencesTo(g1), std::vector<std::string>());
    EXPECT_EQ(referencesTo(g2), std::vector<std::string>());
    // Each group lists the other and both are gone, so whichever comes back first has a partner
    // that is not there yet. The snapshots prove that both links return.
    edit([&] { restoreGroups(records, &timelines, operations); });
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
}

TEST_F(GroupOperations, ObjectsThatVanishedAreSkippedOnRestore)
{
    Archive::ObjectId group = 0;
    Archive::ObjectId action = 0;
    edit([&] {
        group = add(makeGroup({fixtureKey(4), fixtureKey(5)}, 95));
        action = add(makeGroupAction(group));
    });
    edit([] { UsageTracker::activateProject(); });
    GroupMemberUndo undo;
    TimelineBuilder::Operations operations;
    edit([&] { removeFromAllGroups(fixtureKey(4), undo, operations); });
    // Passing -1 takes the group away from the action. Afterwards the map holds the former group
    // id, ready for the swap back.
    std::map<std::uint32_t, std::int32_t> swap{{static_cast<std::uint32_t>(action), -1}};
    edit([&] { swapTriggerActionGroupRefs(swap); });
    // The objects are removed directly, without a group operation, so the undo data and the map go
    // on naming ids that no longer exist.
    edit([&] {
        Archive::removeObject(5, Archive::get(5, group));
        Archive::removeObject(18, Archive::get(18, action));
    });
    // Both calls have to pass over the missing ids. They must neither fail nor create the group or
    // the action anew.
    edit([&] {
        restoreGroupMembers(undo, operations);
        swapTriggerActionGroupRefs(swap);
    });
    EXPECT_FALSE(committed<Group>(group));
    EXPECT_FALSE(committed<TriggerAction>(action));
}

} // namespace GroupOperationsTestFile
