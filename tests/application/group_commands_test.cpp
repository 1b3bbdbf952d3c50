// The space-group commands on a real project whose usage records the
// activation of the usage tracker built: a group made from selected fixtures
// of one space or empty in a space, with its colour, members, pixel matrix
// and sampler, the per-space limit; the deletion of the space groups of a
// set with their matrices, samplers, trigger-action targets and station
// pages, the other groups and the stations' references to them staying.

#include "application/activated_project.h"
#include "application/placement_project.h"
#include "commands/command_hooks.h"
#include "commands/create_group_command.h"
#include "commands/delete_groups_command.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "model/stations/touch_station.h"
#include "operations/group_operations.h"
#include "operations/space_colour_cycle.h"
#include "project_file/test_project.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace GroupCommandsTestFile {

// Runs CreateGroupCommand and DeleteGroupsCommand on a project with two spaces and checks the
// archive after push, undo and redo. SetUp gives the commands a message recorder and the hooks
// that hold the colour position, places the fixtures and then calls index(), before any command is
// built. The tests go through group() or push(), which put only valid commands on one QUndoStack.
// Whole database snapshots are compared around undo and redo, so that an object left behind or a
// reference not restored shows up too.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// The colour cycle's position of the test's own, from 0.
class CycleHooks : public CommandHooks
{
public:
    void forgetScenes(const Pellin::Bitvector&) override {}
    void activateScene(std::uint32_t) override {}
    // Runs the continuation at once, so work handed over here is finished before the call returns
    // and a test can check it without an event loop.
    void whenBuilderIdle(std::function<void()> then) override { then(); }
    // Handed out by reference, so that the position moves on from one command to the next. gtest
    // builds a new fixture object for each test, so every test starts from 0.
    int& groupColourCursor() override { return cursor; }
    int cursor = 0;
};

class GroupCommands : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // lines below would go on with a project that is not set up.
        if (HasFatalFailure())
            return;
        commandServices->withMessages(&messages).withHooks(&hooks);
        hall = space(QRectF(0, 0, 400, 400));
        foyer = space(QRectF(0, 0, 100, 100), 0, QPointF(500, 0));
        // The second entry and not the first, so that the first group gets its colour without a
        // skip and the second group has to step over the hall's.
        edit([&] { Archive::editObject<Space>(hall)->setColour(TarnelOperations::SpaceColourCycle[1]); });
        const std::uint32_t lamp = model({{0, 0}});
        for (int i = 0; i < 4; ++i)
            fixtures.push_back(fixture(lamp));
        // The tests name fixtures by these positions: 0 and 1 lie in the hall and 2 in the foyer,
        // so {0, 1} is one space and {0, 2} is two.
        instance(fixtures[0], hall, {10, 10});
        instance(fixtures[1], hall, {20, 10});
        instance(fixtures[2], foyer, {10, 10});
        // fixtures[3] has no instance.
        index();
    }
    void TearDown() override
    {
        // The commands must go while the project still exists. The stack owns them and, as the
        // first member declared here, would otherwise be destroyed after the messages and hooks
        // too.
        stack.clear();
        PlacementProject::TearDown();
    }

    // Takes positions in the fixtures vector, not fixture ids: {0, 1} sets the bits numbered
    // fixtures[0] and fixtures[1]. The bit set keeps no order, and each id has to be below 2000.
    Pellin::Bitvector fixtureSet(std::initializer_list<std::size_t> indexes) const
    {
        Pellin::Bitvector set(2000);
        for (const std::size_t i : indexes)
            set.set(fixtures[i]);
        return set;
    }
    // A refused command is deleted with its unique_ptr and leaves the stack untouched. A valid one
    // belongs to the stack after release(), and QUndoStack::push() calls its redo() at once, so
    // the change is made by the time this returns true.
    template <class C>
    bool push(std::unique_ptr<C> command)
    {
        if (!command->isValid())
            return false;
        stack.push(command.release());
        return true;
    }
    // A group of the fixtures through the command; its id, or -1 when refused.
    std::uint32_t group(const Pellin::Bitvector& set)
    {
        auto command = std::make_unique<CreateGroupCommand>(set, *commandServices);
        // The raw pointer stays usable after the move because the stack then owns the command. It
        // is read only when push() returned true: after a refusal the command is already gone.
        CreateGroupCommand* kept = command.get();
        return push(std::move(command)) ? kept->groupId() : NoId;
    }
    static Archive::ConstObjectPtr<Group> groupObject(std::uint32_t id) { return Archive::findObject<Group>(id); }

    QUndoStack stack;
    AppTest::RecordedMessages messages;
    CycleHooks hooks;
    std::uint32_t hall = 0;
    std::uint32_t foyer = 0;
    std::vector<std::uint32_t> fixtures;
};

TEST_F(GroupCommands, AGroupOfSelectedFixturesBelongsToTheirSpaceWithItsOwnMatrixAndSampler)
{
    // Picked in descending order; the members come ascending.
    const std::uint32_t id = group(fixtureSet({1, 0}));
    ASSERT_NE(id, NoId);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Create group from selection"));
    const auto made = groupObject(id);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isSpaceGroup());
    EXPECT_EQ(made->getSpaceId(), std::int32_t(hall));
    EXPECT_TRUE(made->getUserName().isEmpty());
    EXPECT_NE(made->getUserNumber(), 0u);
    ASSERT_EQ(made->getMembers().size(), 2u);
    EXPECT_EQ(made->getMembers()[0].getObjectId(), fixtures[0]);
    EXPECT_EQ(made->getMembers()[1].getObjectId(), fixtures[1]);
    // Group 0 lists the new group among its members as well. The deletion test checks that this
    // entry goes away again.
    EXPECT_TRUE(groupObject(0)->contains(FixOrGroupKey::make(FixOrGroupKey::Group, std::uint16_t(id))));
    // One id serves two objects: the sampler is found under the id of the pixel matrix, and its
    // usage record names the new group as owner.
    const auto matrix = std::uint32_t(made->getPixelMatrixId());
    EXPECT_TRUE(Archive::findObject<PixelMatrix>(matrix));
    EXPECT_TRUE(Archive::findObject<FixtureSampler>(matrix));
    EXPECT_EQ(UsageTracker::getFixtureSamplerOwner(matrix), (UsageRecords::ObjectRef{5, id}));
    // Compared again after the redo, which therefore has to reproduce the state of the first run,
    // ids included, and not just some similar group.
    const auto afterCreation = ProjectFileTest::snapshot(open->db());

    stack.undo();
    EXPECT_FALSE(groupObject(id));
    EXPECT_FALSE(Archive::findObject<PixelMatrix>(matrix));
    EXPECT_FALSE(Archive::findObject<FixtureSampler>(matrix));
    stack.redo();
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), afterCreation);
}

TEST_F(GroupCommands, GroupColoursFollowTheCycleAndNeverEqualTheSpaces)
{
    // The hall's colour is the cycle's second: the first group takes the
    // first, the second group skips the hall's and takes the third.
    const std::uint32_t first = group(fixtureSet({0}));
    const std::uint32_t second = group(fixtureSet({1}));
    // Both fixtures are in a group already, which does not keep them out of another. The skip used
    // up position 1, so the three groups get entries 0, 2 and 3.
    const std::uint32_t third = group(fixtureSet({0, 1}));
    ASSERT_NE(third, NoId);
    EXPECT_EQ(groupObject(first)->getColour(), TarnelOperations::SpaceColourCycle[0]);
    EXPECT_EQ(groupObject(second)->getColour(), TarnelOperations::SpaceColourCycle[2]);
    EXPECT_EQ(groupObject(third)->getColour(), TarnelOperations::SpaceColourCycle[3]);
}

TEST_F(GroupCommands, OnlyFixturesOfOneSpaceMakeAGroup)
{
    const struct
    {
        const char* what;
        Pellin::Bitvector set;
        bool valid;
    } cases[] = {
        {"two spaces", fixtureSet({0, 2}), false},
        {"a fixture without instances", fixtureSet({3}), false},
        {"with one without instances", fixtureSet({0, 3}), false},
        {"one space", fixtureSet({0, 1}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The command is only constructed and never pushed, so validity is known before any redo()
        // and no case changes the archive for the next one.
        EXPECT_EQ(CreateGroupCommand(c.set, *commandServices).isValid(), c.valid);
    }
    // An unsuitable selection is refused silently; a message is shown only for a full space, as
    // the next test checks.
    EXPECT_TRUE(messages.shown.empty());
    // A space id instead of a fixture set selects the empty form, which needs no fixtures but does
    // need a space: NoId is refused below.
    CreateGroupCommand empty(foyer, *commandServices);
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(empty.text(), QStringLiteral("Create empty group"));
    EXPECT_FALSE(CreateGroupCommand(NoId, *commandServices).isValid());
}

TEST_F(GroupCommands, ASpaceTakesSixtyGroups)
{
    std::uint32_t sampler = 0;
    // Fills the foyer to one below the limit without commands: 59 groups here, the first command
    // makes the sixtieth, and the second one is refused.
    for (int i = 0; i < CreateGroupCommand::MaxGroupsPerSpace - 1; ++i)
        spaceGroup(foyer, {}, sampler);
    ASSERT_NE(group(fixtureSet({2})), NoId);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(group(fixtureSet({2})), NoId);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("There is insufficient capacity to add any more groups to this space."));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("You can only add 60 groups to a space."));
    // The other space still takes groups.
    EXPECT_NE(group(fixtureSet({0})), NoId);
}

TEST_F(GroupCommands, DeletingTakesOnlySpaceGroupsWithTheirReferencesAndUndoBringsThemBack)
{
    const std::uint32_t spaceGroupId = group(fixtureSet({0, 1}));
    ASSERT_NE(spaceGroupId, NoId);
    const auto matrix = std::uint32_t(groupObject(spaceGroupId)->getPixelMatrixId());
    std::uint32_t userGroup = 0;
    // This group belongs to no space, so the deletion has to pass over it even when its bit is
    // set.
    edit([&] { userGroup = TarnelOperations::createGroup({0, 0, QStringLiteral("Front")}); });

    // An action that dims the space group, and a station with pages for both groups.
    auto action = std::make_shared<TriggerAction>();
    action->editData().setType(ACTION_SET_INTENSITY);
    auto* intensity = action->editData().as<TriggerActions::IntensityAction>();
    intensity->targetKind = 3;
    intensity->targetId = spaceGroupId;
    const std::uint32_t actionId = add(action);
    auto station = std::make_shared<TouchStation>();
    PageSet pages;
    pages.fixturePages[Touch::PageObject{1, spaceGroupId}] = {};
    pages.fixturePages[Touch::PageObject{1, userGroup}] = {};
    station->setPageSets({pages});
    const std::uint32_t stationId = add(station);
    // Comes after everything added by hand and before the command is built, as in SetUp.
    index();
    // Includes the action's target and both station pages, so the undo has to restore these
    // references along with the group.
    const auto before = ProjectFileTest::snapshot(open->db());

    Pellin::Bitvector set(2000);
    set.set(userGroup);
    EXPECT_FALSE(DeleteGroupsCommand(set, *commandServices).isValid());
    // Groups that may not be deleted do not spoil a mixed set. With group 0, the user group and
    // the space group set, the command is valid and takes only the last.
    set.set(0);
    set.set(spaceGroupId);
    ASSERT_TRUE(push(std::make_unique<DeleteGroupsCommand>(set, *commandServices)));
    EXPECT_EQ(stack.undoText(), QStringLiteral("Delete groups"));
    EXPECT_FALSE(groupObject(spaceGroupId));
    EXPECT_TRUE(groupObject(userGroup));
    EXPECT_TRUE(groupObject(0));
    EXPECT_FALSE(groupObject(0)->contains(FixOrGroupKey::make(FixOrGroupKey::Group, std::uint16_t(spaceGroupId))));
    EXPECT_FALSE(Archive::findObject<PixelMatrix>(matrix));
    EXPECT_FALSE(Archive::findObject<FixtureSampler>(matrix));
    const auto dimmed = Archive::findObject<TriggerAction>(actionId);
    // The action itself survives the deletion; only its target is reset to NoId, and the undo
    // below puts the old id back.
    EXPECT_EQ(*TarnelOperations::triggerActionGroupRef(*dimmed), NoId);
    std::vector<Touch::PageObject> kept;
    for (const auto& [item, entries] : Archive::findObject<TouchStation>(stationId)->getPageSets().front().fixturePages)
        kept.push_back(item);
    EXPECT_EQ(kept, (std::vector<Touch::PageObject>{{1, userGroup}}));

    stack.undo();
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), before);
    EXPECT_EQ(*TarnelOperations::triggerActionGroupRef(*Archive::findObject<TriggerAction>(actionId)), spaceGroupId);
    stack.redo();
    EXPECT_FALSE(groupObject(spaceGroupId));
    EXPECT_FALSE(Archive::findObject<PixelMatrix>(matrix));
}

} // namespace GroupCommandsTestFile
