// The membership check list of the selected fixtures in the running
// program: rows for the space groups of their common space, ticked as all,
// some or none of them are members, a tick as one undo step that the tool
// bar's Undo takes back, and the rows following each commit.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "models/group_membership_model.h"
#include "operations/space_operations.h"
#include "text_utils/text_utils.h"

#include <QAbstractItemModelTester>
#include <QPolygonF>
#include <QRectF>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace GroupMembershipTestFile {

class GroupMembership : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    // A hall holding three lamps, two of them in the hall's own group, a
    // group of no space, and a lamp in a second room.
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1000, 1000)), 0xFFFFFFFFu);
        hallId = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 400, 300)), 0);
        roomId = TarnelOperations::createSpace(QPointF(500, 10), QPolygonF(QRectF(0, 0, 200, 200)), 0);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(std::make_shared<FixtureModel>()));
        auto lamp = [&](std::uint32_t spaceId, QPointF at) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(modelId);
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
            auto drawn = std::make_shared<FixtureInstance>();
            drawn->setFixtureId(fixtureId);
            drawn->setLocation(SpaceLocation{spaceId, at});
            drawn->setWidth(10);
            drawn->setHeight(10);
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(drawn));
            return std::uint32_t(fixtureId);
        };
        for (const QPointF& at : {QPointF(50, 50), QPointF(100, 50), QPointF(150, 50)})
            hallLamps.push_back(lamp(hallId, at));
        roomLamp = lamp(roomId, QPointF(50, 50));
        auto group = [&](std::int32_t spaceId, const std::vector<std::uint32_t>& members) {
            auto made = std::make_shared<Group>();
            made->setSpaceGroup(spaceId);
            for (const std::uint32_t fixtureId : members)
                made->insertKey(FixOrGroupKey::makeFixture(std::uint16_t(fixtureId)));
            Archive::ObjectId groupId = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), groupId, Archive::PointerBase(made));
            return std::uint32_t(groupId);
        };
        hallGroup = group(std::int32_t(hallId), {hallLamps[0], hallLamps[1]});
        spacelessGroup = group(-1, {});
        edit.commit();
    }

    bool followsCommits() const override { return true; }
    // What the program's commit hook does after every commit.
    void afterCommit() { engine->onArchiveEdit(); }

    void selectFixtures(const std::vector<std::uint32_t>& ids)
    {
        Pellin::Bitvector wanted(2000);
        for (const std::uint32_t id : ids)
            wanted.set(id);
        engine->services().selectionManager().selectFixtures(wanted, 1 | 4);
    }
    Qt::CheckState stateOf(int row) const
    {
        return Qt::CheckState(model().index(row).data(Qt::CheckStateRole).toInt());
    }
    GroupMembershipModel& model() const { return engine->groupMembershipModel(); }
    std::vector<FixOrGroupKey> membersOf(std::uint32_t groupId) const
    {
        return Archive::findCommittedObject<Group>(groupId)->getMembers();
    }

    std::uint32_t hallId = 0;
    std::uint32_t roomId = 0;
    std::vector<std::uint32_t> hallLamps;
    std::uint32_t roomLamp = 0;
    std::uint32_t hallGroup = 0;
    std::uint32_t spacelessGroup = 0;
};

TEST_F(GroupMembership, TickingAPartlyCheckedGroupAddsTheRestAndTheToolBarUndoes)
{
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectFixtures(hallLamps);
    ASSERT_EQ(model().commonSpace(), std::int32_t(hallId));
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().index(0).data(Qt::DisplayRole).toString(),
              TextUtils::groupName(hallGroup, false));
    EXPECT_EQ(stateOf(0), Qt::PartiallyChecked);
    // A group of no space comes after, unchecked until members change.
    EXPECT_EQ(stateOf(1), Qt::Unchecked);
    EXPECT_EQ(model().flags(model().index(0)), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);

    QUndoStack* stack = engine->services().undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    const int before = stack->count();
    ASSERT_TRUE(model().setData(model().index(0), Qt::Checked, Qt::CheckStateRole));
    afterCommit();
    EXPECT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->undoText(), QStringLiteral("Edit Group Contents"));
    // Only the lamp that was no member went in, at the end.
    const std::vector<FixOrGroupKey> all{FixOrGroupKey::makeFixture(std::uint16_t(hallLamps[0])),
                                         FixOrGroupKey::makeFixture(std::uint16_t(hallLamps[1])),
                                         FixOrGroupKey::makeFixture(std::uint16_t(hallLamps[2]))};
    EXPECT_EQ(membersOf(hallGroup), all);
    EXPECT_EQ(stateOf(0), Qt::Checked);

    auto* undo = qobject_cast<QToolButton*>(
        engine->gui().workspaceToolBar()->widgetForAction(engine->services().undoFramework().undoAction()));
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    afterCommit();
    EXPECT_EQ(membersOf(hallGroup), (std::vector<FixOrGroupKey>(all.begin(), all.begin() + 2)));
    EXPECT_EQ(stateOf(0), Qt::PartiallyChecked);

    // Ticking a group all of them are in already pushes nothing.
    selectFixtures({hallLamps[0], hallLamps[1]});
    ASSERT_EQ(stateOf(0), Qt::Checked);
    EXPECT_FALSE(model().setData(model().index(0), Qt::Checked, Qt::CheckStateRole));
    // Clearing takes them out.
    ASSERT_TRUE(model().setData(model().index(0), Qt::Unchecked, Qt::CheckStateRole));
    afterCommit();
    EXPECT_TRUE(membersOf(hallGroup).empty());
    EXPECT_EQ(stateOf(0), Qt::Unchecked);
}

TEST_F(GroupMembership, FixturesOfTwoSpacesOrOfNoChosenSpaceListNothing)
{
    selectFixtures({hallLamps[0], roomLamp});
    EXPECT_EQ(model().commonSpace(), -1);
    EXPECT_EQ(model().rowCount(), 0);
    selectFixtures({roomLamp});
    EXPECT_EQ(model().commonSpace(), std::int32_t(roomId));
    // The room has no group of its own: only the group of no space.
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_FALSE(model().setData(model().index(0), QStringLiteral("x"), Qt::DisplayRole));
    EXPECT_FALSE(model().index(5).isValid());

    // A commit that moves the lamp into the hall rebuilds the rows for the hall.
    edit([&] {
        auto instances = Archive::ObjectIterator<FixtureInstance>::beginEdit();
        while (instances.next()) {
            if (instances->getFixtureId() != roomLamp)
                continue;
            UsageTracker::removeInstanceFromSpace(*instances.get());
            const auto moved = instances.current();
            moved->setLocation(SpaceLocation{hallId, QPointF(200, 50)});
            UsageTracker::addInstanceToSpace(*moved);
        }
    });
    afterCommit();
    EXPECT_EQ(model().commonSpace(), std::int32_t(hallId));
    EXPECT_EQ(model().rowCount(), 2);
}

// With no project open, choosing fixtures or their instances (as a list or
// the plan would) is no error: the membership list and the fixture
// properties stay empty and the queries answer "nothing selected".
TEST(GroupMembershipWithoutProject, SelectingFixturesOrInstancesIsNoError)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoSelectionManager& selection = engine.services().selectionManager();
    Pellin::Bitvector fixtures(2000);
    fixtures.set(3);
    Pellin::Bitvector instances(4000);
    instances.set(3);
    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"an instance", [&] { selection.selectFixtureInstance(3, SelectionManager::ClearAndSelect); }},
        {"instances", [&] { selection.selectFixtureInstances(instances, SelectionManager::ClearAndSelect); }},
        {"an instance off", [&] { selection.selectFixtureInstance(3, SelectionManager::Deselect); }},
        {"a fixture's instances", [&] { selection.selectInstancesOfFixture(3, SelectionManager::ClearAndSelect); }},
        {"fixtures", [&] { selection.selectFixtures(fixtures, SelectionManager::ClearAndSelect); }},
        {"fixtures' instances",
         [&] { selection.selectInstancesOfFixtures(fixtures, SelectionManager::ClearAndSelect); }},
        {"a space's fixtures", [&] { selection.selectFixturesInSpace(1, SelectionManager::ClearAndSelect); }},
        {"a space", [&] { selection.selectSpace(1, SelectionManager::ClearAndSelect); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NO_THROW(c.act());
        EXPECT_EQ(engine.groupMembershipModel().rowCount(), 0);
        EXPECT_NO_THROW(EXPECT_FALSE(selection.areAllInstancesSelected(3) && selection.isAnySpaceInstanceSelected(1)));
        EXPECT_NO_THROW((void)selection.areAllSpaceInstancesSelected(1));
    }
}

} // namespace GroupMembershipTestFile
