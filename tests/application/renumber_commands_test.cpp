// Renumbering groups, fixtures, scenes and spaces on a real project whose
// usage records the activation of the usage tracker built: an unchanged
// number pushes nothing, a taken one is refused, consecutive renumbers of
// one object merge and free the number in between, the number-to-object
// lookups follow, the pool's search moves past the first new number only,
// and a space group's new number rebuilds every timeline playing a space
// group of its space. A number of 100000 or more is never free; a run whose
// edit fails leaves numbers, pools and the command as they were; an object
// gone since the command was made is passed over.

#include "appengine/services/undo_framework.h"
#include "application/placement_project.h"
#include "commands/operations/creation_operations.h"
#include "commands/renumber_objects_command.h"
#include "commands/set_fixture_number_command.h"
#include "commands/set_group_number_command.h"
#include "commands/set_scene_number_command.h"
#include "model/programming/timeline.h"
#include "operations/row_keys.h"
#include "operations/timeline_element_operations.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RenumberCommandsTestFile {

// What the fixture lookup by number returns when no fixture holds that number.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Builds a small project with two spaces, two fixtures, two scenes and three space groups, then
// gives them known numbers. Most tests push onto the local stack; the one about failed runs uses
// the undo framework of the services.
class RenumberCommands : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        // A fatal failure in the base set-up only returns from that method, so it has to be asked
        // for here before the project is used.
        if (HasFatalFailure())
            return;
        hall = space(QRectF(0, 0, 400, 400));
        foyer = space(QRectF(0, 0, 100, 100), 0, QPointF(500, 0));
        const std::uint32_t lamp = model({{0, 0}});
        for (int i = 0; i < 2; ++i) {
            fixtures.push_back(fixture(lamp));
            instance(fixtures.back(), hall, {10.0 + 10 * i, 10});
        }
        edit([&] {
            for (int i = 0; i < 2; ++i) {
                auto scene = std::make_shared<Scene>();
                scene->setType(Scene::Static);
                scene->setLocation(SpaceLocation{hall, QPointF(5, 5)});
                // Filled in by addObject; the tests later address the scene by this id.
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene));
                scenes.push_back(std::uint32_t(id));
            }
        });
        std::uint32_t sampler = 0;
        // The first two groups belong to the hall and the third to the foyer. The timeline test
        // depends on this split.
        hallGroups = {spaceGroup(hall, {}, sampler), spaceGroup(hall, {}, sampler)};
        foyerGroup = spaceGroup(foyer, {}, sampler);
        // Numbers as a saved project holds them: 1 and 2 of each kind.
        edit([&] {
            for (int i = 0; i < 2; ++i) {
                Archive::editObject<Fixture>(fixtures[i])->setUserNumber(i + 1);
                Archive::editObject<Scene>(scenes[i])->setUserNumber(i + 1);
                Archive::editObject<Group>(hallGroups[i])->setUserNumber(10 + i);
            }
            // Groups hold 10, 11 and 12, spaces 21 and 22, while fixtures and scenes hold 1 and 2.
            // The tests choose their free numbers around these, so a change here has to be
            // followed there.
            Archive::editObject<Group>(foyerGroup)->setUserNumber(12);
            Archive::editObject<Space>(hall)->setUserNumber(21);
            Archive::editObject<Space>(foyer)->setUserNumber(22);
        });
        // Comes after the numbers are written, so that the usage records are built from them:
        // number 1 must already lead to the first fixture when a test starts.
        index();
    }
    void TearDown() override
    {
        // The stack is a member and would outlive the base tear-down, so its commands are dropped
        // while the project they refer to still exists.
        stack.clear();
        PlacementProject::TearDown();
    }

    // Pushed when valid, as the undo framework does.
    bool push(std::unique_ptr<ArchiveCommand> command)
    {
        // An invalid command is destroyed here and never runs, leaving the stack's count
        // unchanged.
        if (!command->isValid())
            return false;
        // The stack takes ownership and runs redo() at once. It may also merge the command into
        // the one on top and delete it, so the pointer must not be used afterwards.
        stack.push(command.release());
        return true;
    }
    template <class T>
    static std::uint32_t numberOf(std::uint32_t id)
    {
        // The object must exist, as the result of the search is used without a check.
        return Archive::findObject<T>(id)->getUserNumber();
    }
    // A timeline with one element playing the group's row; its id.
    std::uint32_t timelinePlayingGroup(std::uint32_t groupId)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = VeskoOperations::createTimeline();
            TimelineBuilder::Operations operations;
            TimelineEl element;
            element.setType(TimelineElColour);
            // This row key is what ties the timeline to the group. The tests renumber a group and
            // look for the timelines linked in this way.
            element.linkedRows.insert(TarnelOperations::objectRowKey(FixOrGroupKey::Group, groupId));
            const auto timeline = Archive::editObject<Timeline>(id);
            TarnelOperations::setTimelineLength(*timeline, 5000);
            TarnelOperations::addTimelineElement(*timeline, element, 0, 1000, 0, 0, Timeline::NoId, -1, QString(),
                                                 operations[id]);
        });
        return id;
    }

    // Separate from the undo framework's own stack, so its counts cover only what push() put
    // there.
    QUndoStack stack;
    std::uint32_t hall = 0;
    std::uint32_t foyer = 0;
    std::vector<std::uint32_t> fixtures;
    std::vector<std::uint32_t> scenes;
    std::vector<std::uint32_t> hallGroups;
    std::uint32_t foyerGroup = 0;
};

// Per kind: the command for (object, number), the two objects holding the
// numbers 'first' and 'second', and how a number is read.
struct Kind
{
    const char* what;
    std::function<std::unique_ptr<ArchiveCommand>(std::uint32_t, std::uint32_t)> make;
    std::function<std::uint32_t(std::uint32_t)> number;
    // The object that gets renumbered; the next one only holds a number that is already taken.
    std::uint32_t a;
    std::uint32_t b;
    const char* undoText;
};

TEST_F(RenumberCommands, SameNumbersPushNothingTakenOnesAreRefusedFreeOnesUndo)
{
    const CommandServices& context = *commandServices;
    const std::uint32_t otherSpace = foyer;
    const Kind kinds[] = {
        {"group",
         [&](std::uint32_t id, std::uint32_t n) { return std::make_unique<SetGroupNumberCommand>(id, n, context); },
         [](std::uint32_t id) { return numberOf<Group>(id); }, hallGroups[0], hallGroups[1], "Set Group Number"},
        {"fixture",
         [&](std::uint32_t id, std::uint32_t n) { return std::make_unique<SetFixtureNumberCommand>(id, n, context); },
         [](std::uint32_t id) { return numberOf<Fixture>(id); }, fixtures[0], fixtures[1], "Set Fixture Number"},
        {"scene",
         [&](std::uint32_t id, std::uint32_t n) { return std::make_unique<SetSceneNumberCommand>(id, n, context); },
         [](std::uint32_t id) { return numberOf<Scene>(id); }, scenes[0], scenes[1], "Set Scene Number"},
        {"space",
         [&](std::uint32_t id, std::uint32_t n) {
             // For a space the generic command is used directly and takes its undo text as an
             // argument; the three other kinds have a command class of their own.
             return std::make_unique<RenumberObjectsCommand<Space>>(
                 id, n, QCoreApplication::translate("SpacePropertyModel", "Set Space Number"), context);
         },
         [](std::uint32_t id) { return numberOf<Space>(id); }, hall, otherSpace, "Set Space Number"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Read from the project instead of written out, as the kinds start from different numbers:
        // 10 and 11 for the groups, 21 and 22 for the spaces.
        const std::uint32_t own = kind.number(kind.a);
        const std::uint32_t other = kind.number(kind.b);
        ASSERT_NE(own, other);
        // Three refusals in a row: the object's own number, one taken by its neighbour, and the
        // first number above the range. For the first group these are 10, 11 and 100000.
        EXPECT_FALSE(push(kind.make(kind.a, own)));
        EXPECT_FALSE(push(kind.make(kind.a, other)));
        EXPECT_FALSE(push(kind.make(kind.a, 100000)));
        EXPECT_EQ(stack.count(), 0);
        EXPECT_EQ(kind.number(kind.a), own);
        EXPECT_EQ(kind.number(kind.b), other);

        ASSERT_TRUE(push(kind.make(kind.a, 4000)));
        EXPECT_EQ(stack.undoText(), QString::fromLatin1(kind.undoText));
        EXPECT_EQ(kind.number(kind.a), 4000u);
        stack.undo();
        EXPECT_EQ(kind.number(kind.a), own);
        // An undone step still counts, so without this the next kind would fail the check for an
        // empty stack.
        stack.clear();
    }
}

TEST_F(RenumberCommands, ConsecutiveRenumbersOfOneObjectMergeAndFreeTheNumberBetween)
{
    const std::uint32_t group = hallGroups[0];
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(group, 4, *commandServices)));
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(group, 7, *commandServices)));
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(group, 9, *commandServices)));
    // The group went 10, 4, 7, 9, yet one step is left. Its undo leads straight back to 10, and
    // neither 4 nor 7 may stay reserved on the way.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Group::_getArrayId(), 4));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Group::_getArrayId(), 7));
    stack.undo();
    EXPECT_EQ(numberOf<Group>(group), 10u);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Group::_getArrayId(), 9));
    // Another group's renumber is a step of its own.
    stack.redo();
    // Merging needs the same object, not just the same kind of command, so this becomes a second
    // step.
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(hallGroups[1], 5, *commandServices)));
    EXPECT_EQ(stack.count(), 2);
}

TEST_F(RenumberCommands, AFixtureIsFoundUnderItsNewNumberOnlyAndThePoolMovesOnOnce)
{
    const std::uint32_t id = fixtures[0];
    ASSERT_EQ(UsageTracker::getFixtureByUserNumber(1), id);
    ASSERT_TRUE(push(std::make_unique<SetFixtureNumberCommand>(id, 500, *commandServices)));
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(500), id);
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(1), NoId);
    // The search for a free number goes on from just behind the new one: 500 gives 501. Undo and
    // redo below leave it at 501; only the first run moves it.
    EXPECT_EQ(UsageTracker::peekUserNumber(Fixture::_getArrayId()), 501u);
    stack.undo();
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(1), id);
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(500), NoId);
    EXPECT_EQ(UsageTracker::peekUserNumber(Fixture::_getArrayId()), 501u);
    stack.redo();
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(500), id);
    EXPECT_EQ(UsageTracker::peekUserNumber(Fixture::_getArrayId()), 501u);
}

TEST_F(RenumberCommands, ASpaceGroupsNumberRebuildsTheTimelinesOfEveryGroupOfItsSpace)
{
    // Plays the other group of the hall, not the one renumbered below. The foyer's timeline is the
    // counterexample that must stay out.
    const std::uint32_t playsSibling = timelinePlayingGroup(hallGroups[1]);
    const std::uint32_t playsFoyer = timelinePlayingGroup(foyerGroup);
    // Drops what making the timelines may have queued, so that the entries checked next come from
    // the renumbering alone. The same is done before the undo.
    queued.clear();
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(hallGroups[0], 30, *commandServices)));
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(queued.back().count(playsSibling));
    EXPECT_FALSE(queued.back().count(playsFoyer));
    queued.clear();
    stack.undo();
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(queued.back().count(playsSibling));
}


TEST_F(RenumberCommands, ThreeRenumbersOfASceneMergeUntilAnotherSceneIsRenumbered)
{
    const std::uint32_t scene = scenes[0];
    for (const std::uint32_t number : {40u, 41u, 42u})
        ASSERT_TRUE(push(std::make_unique<SetSceneNumberCommand>(scene, number, *commandServices)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Set Scene Number"));
    stack.undo();
    // Back to 1, the number before the first of the three, not 41.
    EXPECT_EQ(numberOf<Scene>(scene), 1u);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Scene::_getArrayId(), 42));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(Scene::_getArrayId(), 1));
    stack.clear();

    ASSERT_TRUE(push(std::make_unique<SetSceneNumberCommand>(scene, 50, *commandServices)));
    ASSERT_TRUE(push(std::make_unique<SetSceneNumberCommand>(scenes[1], 60, *commandServices)));
    // The same scene as two steps earlier, but another scene's step lies between, so nothing
    // merges. Undoing it returns 50, the number set by the first step, rather than 1.
    ASSERT_TRUE(push(std::make_unique<SetSceneNumberCommand>(scene, 51, *commandServices)));
    EXPECT_EQ(stack.count(), 3);
    stack.undo();
    EXPECT_EQ(numberOf<Scene>(scene), 50u);
}

TEST_F(RenumberCommands, NumbersFromOneHundredThousandUpAreNeverFree)
{
    // Covers the limit itself, numbers above it, and the value just below the one that marks a
    // missing fixture.
    for (const std::uint32_t number : {100000u, 100001u, 250000u, 0xFFFFFFFEu}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(push(std::make_unique<SetFixtureNumberCommand>(fixtures[0], number, *commandServices)));
        EXPECT_FALSE(push(std::make_unique<SetGroupNumberCommand>(hallGroups[0], number, *commandServices)));
    }
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(numberOf<Fixture>(fixtures[0]), 1u);
    // The highest number that is accepted, one below the limit.
    ASSERT_TRUE(push(std::make_unique<SetFixtureNumberCommand>(fixtures[0], 99999, *commandServices)));
    EXPECT_EQ(numberOf<Fixture>(fixtures[0]), 99999u);
}

// A fixture renumbering whose edit fails after the numbers moved, while armed.
class FailingFixtureNumber : public SetFixtureNumberCommand
{
public:
    using SetFixtureNumberCommand::SetFixtureNumberCommand;
    bool failing = false;

protected:
    void objectRenumbered(std::uint32_t fixtureId) override
    {
        // The base class does its part first, so the exception strikes after changes were made and
        // these have to be rolled back.
        SetFixtureNumberCommand::objectRenumbered(fixtureId);
        if (failing)
            throw Archive::archive_exception(Archive::CommitFailure);
    }
};

TEST_F(RenumberCommands, AFailedRunLeavesNumbersPoolsAndTheCommandAsTheyWere)
{
    const std::uint32_t id = fixtures[0];
    // Pushed through the application's undo framework, which tells a failed run.
    UndoFramework& undo = services.undoFramework();
    QUndoStack& steps = *undo.baseStack();
    const auto pushed = [&](std::unique_ptr<SetFixtureNumberCommand> command) { return undo.push(command); };
    // Checks that three records agree: the number in the fixture, the lookup from number to
    // fixture, and the pool of taken numbers. A partial rollback would leave one of them behind.
    const auto unchanged = [&](std::uint32_t number) {
        EXPECT_EQ(numberOf<Fixture>(id), number);
        EXPECT_EQ(UsageTracker::getFixtureByUserNumber(number), id);
        EXPECT_FALSE(UsageTracker::isUserNumberFree(Fixture::_getArrayId(), number));
    };
    auto failing = std::make_unique<FailingFixtureNumber>(id, 700, *commandServices);
    // Set before the push, since pushing already runs the command.
    failing->failing = true;
    EXPECT_FALSE(pushed(std::move(failing)));
    EXPECT_EQ(steps.count(), 0);
    unchanged(1);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Fixture::_getArrayId(), 700));
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(700), NoId);

    // A failed undo: the next undo still knows both numbers.
    FailingFixtureNumber command(id, 700, *commandServices);
    command.redo();
    unchanged(700);
    // Each successful run swaps the two numbers. After redo the fixture has 700 and aims for 1;
    // after the undo that works it has 1 and aims for 700.
    const auto entry = [&] { return std::pair{command.entries().at(id).current, command.entries().at(id).target}; };
    ASSERT_EQ(entry(), (std::pair{700u, 1u}));
    command.failing = true;
    // The exception doesn't leave undo(). The failure shows in the obsolete mark, and the entry
    // stays at 700 and 1, which is what lets the second undo succeed.
    command.undo();
    EXPECT_TRUE(command.isObsolete());
    unchanged(700);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Fixture::_getArrayId(), 1));
    EXPECT_EQ(entry(), (std::pair{700u, 1u}));
    command.failing = false;
    command.undo();
    unchanged(1);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Fixture::_getArrayId(), 700));
    EXPECT_EQ(entry(), (std::pair{1u, 700u}));

    // Nor does a failed renumber merge into the step before it.
    ASSERT_TRUE(pushed(std::make_unique<SetFixtureNumberCommand>(id, 800, *commandServices)));
    auto late = std::make_unique<FailingFixtureNumber>(id, 801, *commandServices);
    late->failing = true;
    EXPECT_FALSE(pushed(std::move(late)));
    // The step to 800 must be untouched: had 801 been merged into it, the number or the way back
    // to 1 would be wrong.
    EXPECT_EQ(steps.count(), 1);
    unchanged(800);
    steps.undo();
    unchanged(1);
    steps.clear();
}

TEST_F(RenumberCommands, AnObjectGoneSinceTheCommandWasMadeIsPassedOver)
{
    const std::uint32_t group = hallGroups[1];
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(group, 70, *commandServices)));
    // Leaves the command waiting to be redone, with the group back at 11, before the group is
    // removed behind its back.
    stack.undo();
    edit([&] {
        // The number is released first because it is read from the group, which the next line
        // removes.
        UsageTracker::releaseUserNumber(Group::_getArrayId(), numberOf<Group>(group));
        Archive::removeObject(Group::_getArrayId(), Archive::get(Group::_getArrayId(), group));
    });
    // The redo finds no group. It must neither bring it back nor reserve 70 for it.
    stack.redo();
    EXPECT_FALSE(Archive::findObject<Group>(group));
    // The number stays free for others.
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Group::_getArrayId(), 70));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(Group::_getArrayId(), 11));
    // Taking 70 for another group confirms that the number really can be used, beyond the pool
    // saying so.
    ASSERT_TRUE(push(std::make_unique<SetGroupNumberCommand>(hallGroups[0], 70, *commandServices)));
    EXPECT_EQ(numberOf<Group>(hallGroups[0]), 70u);
}

} // namespace RenumberCommandsTestFile
