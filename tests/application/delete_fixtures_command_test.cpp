// Fixtures deleted through the engine's undo framework with their
// instances, patch and every reference, on a project activated by the real
// engine: the last fixture of a model takes its default group with it, no
// universe is left naming a deleted element, undo restores the project byte
// for byte under the same ids, and every run queues the same rebuilds.

#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "commands/delete_fixtures_command.h"
#include "commands/operations/scene_operations.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"
#include "operations/group_operations.h"
#include "programming/timeline_builder.h"

#include <gtest/gtest.h>

namespace DeleteFixturesCommandTestFile {

// The two keys differ in their second number, so they are two distinct models. The tests need
// both: one that loses its last fixture and one that keeps a fixture.
const FixtureModelKey LampKey(22, 1, 1);
const FixtureModelKey BarKey(22, 2, 1);

// Adds two models to the project and records the rebuild maps the timeline builder queues. A test
// compares those maps between the first run, the undo and the redo.
class DeleteFixtures : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        addModel(LampKey, 1, 3, QStringLiteral("Lamp"));
        addModel(BarKey, 4, 2, QStringLiteral("Bar"));
        // The observer is set through a static call and captures this fixture, so it must be taken
        // off again before the fixture is destroyed.
        TimelineBuilder::setQueueObserver([this](const TimelineBuilder::Operations& map) { queued.push_back(map); });
    }
    void TearDown() override
    {
        // Cleared before the project is torn down, so rebuilds queued while it closes are not
        // recorded, and no later test calls a lambda whose fixture is gone.
        TimelineBuilder::setQueueObserver({});
        FixtureCommandsProject::TearDown();
    }
    // Gives NoId when the model has no default group, which is how the tests see that the group
    // went with the last fixture.
    std::uint32_t defaultGroup(const FixtureModelKey& key) const
    {
        return UsageTracker::getDefaultGroupOfFixtureModel(key.getWord());
    }

    std::vector<TimelineBuilder::Operations> queued;
};

// Something is selected before the refused push, so a command that deselected first and checked
// its set afterwards would be noticed.
TEST_F(DeleteFixtures, AnEmptySetIsRefusedAndTheSelectionIsLeftAlone)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    engine->services().selectionManager().selectFixtures(fixtureBits({lamp}), 5);
    const Pellin::Bitvector selected = engine->services().selectionManager().selection(Fixture::_getArrayId());
    const int count = stack().count();
    EXPECT_FALSE(push(std::make_unique<DeleteFixturesCommand>(services(), fixtureBits({}))));
    EXPECT_EQ(stack().count(), count);
    EXPECT_EQ(engine->services().selectionManager().selection(Fixture::_getArrayId()), selected);
    // The comparison above would also hold for two empty selections; this shows that there was a
    // selection to lose.
    EXPECT_TRUE(selected.test(lamp));
}

TEST_F(DeleteFixtures, FixturesGoWithInstancesPatchAndReferencesAndUndoBringsAllBack)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    const std::uint32_t bar = addFixture(BarKey, room, {10, 10});
    const std::uint32_t spare = addFixture(BarKey, hall, {90, 10});
    unplace(spare); // no instance: still deleted
    patch(lamps[0], 0);
    patch(bar, 20);
    patch(spare, 100);
    std::uint32_t userGroup = 0;
    edit([&] {
        userGroup = TarnelOperations::createGroup({0, 0, QStringLiteral("Front")});
        auto group = Archive::editObject<Group>(userGroup);
        group->insertKey(fixture(lamps[0])->getFixOrGroupKey());
        group->insertKey(fixture(bar)->getFixOrGroupKey());
    });
    // The scene lies in the hall, where a deleted lamp stands. Its timeline is the one the
    // deletion must queue for a rebuild, looked up further down through the scene's content id.
    std::uint32_t scene = 0;
    edit([&](TimelineBuilder::Operations& operations) {
        TimelineEl colour;
        colour.setType(TimelineElColour);
        scene = VeskoOperations::createDynamicScene(SpaceLocation{hall, {5, 5}}, colour, operations, 0);
    });
    const std::uint32_t lampGroup = defaultGroup(LampKey);
    const std::uint32_t barGroup = defaultGroup(BarKey);
    const std::vector<std::uint32_t> barElements = fixture(bar)->getElementIds();
    const std::uint32_t lampInstance = instanceOf(lamps[0]);
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[0], bar}), 5);
    ASSERT_TRUE(engine->services().selectionManager().selection(FixtureInstance::_getArrayId()).test(lampInstance));
    // Taken after the whole setup and before the command exists, so both undos are measured
    // against the same state.
    const auto before = snapshot();

    auto command = std::make_unique<DeleteFixturesCommand>(services(), fixtureBits({lamps[0], bar, spare}));
    // The push moves the owning pointer away, so a plain one is kept for reading the command's
    // spaces. It is good as long as the stack holds the command.
    auto* deletion = command.get();
    EXPECT_EQ(deletion->text(), QStringLiteral("Delete Fixtures"));
    // The edits of the setup may have queued maps too. Emptied here, the list holds the deletion's
    // map at index 0.
    queued.clear();
    ASSERT_TRUE(push(std::move(command)));
    // Deselected when pushed.
    EXPECT_TRUE(engine->services().selectionManager().selection(Fixture::_getArrayId()).none());
    EXPECT_TRUE(engine->services().selectionManager().selection(FixtureInstance::_getArrayId()).none());
    // The spare has no space: only the hall and the room.
    EXPECT_EQ(deletion->spaces(), bits({hall, room}, deletion->spaces().size()));
    for (const std::uint32_t id : {lamps[0], bar, spare})
        EXPECT_FALSE(fixture(id)) << id;
    EXPECT_FALSE(instance(lampInstance));
    for (const std::uint32_t element : barElements)
        EXPECT_FALSE(Archive::findObject<FixtureElement>(element));
    EXPECT_TRUE(fixture(lamps[1]));
    EXPECT_TRUE(everyPatchRecordNamesAnElement());
    EXPECT_TRUE(patchOf(bar).empty());
    EXPECT_TRUE(Archive::findObject<Group>(userGroup)->getMembers().empty());
    // The bar model lost its last fixtures, the lamp model keeps one.
    EXPECT_FALSE(Archive::findObject<Group>(barGroup));
    EXPECT_EQ(defaultGroup(BarKey), NoId);
    // Two lamps were added and one was deleted, so one member is left and the group has to stay.
    EXPECT_EQ(Archive::findObject<Group>(lampGroup)->getMembers().size(), 1u);
    ASSERT_EQ(queued.size(), 1u);
    // A copy, because the undo and redo below append to the vector, which may move its elements
    // and leave a reference dangling.
    const TimelineBuilder::Operations firstRun = queued[0];
    const std::uint32_t timeline = static_cast<std::uint32_t>(Archive::findObject<Scene>(scene)->getContentId());
    EXPECT_EQ(firstRun.count(timeline), 1u);
    const auto after = snapshot();

    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_EQ(defaultGroup(BarKey), barGroup);
    EXPECT_EQ(instanceOf(lamps[0]), lampInstance);
    EXPECT_EQ(patchOf(bar).size(), barElements.size());
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    // The second undo shows that the redo left the command able to restore the project again,
    // under the same ids.
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    // Every run queued the first run's rebuilds.
    ASSERT_EQ(queued.size(), 4u);
    // Four maps were recorded: the push, the undo, the redo and the second undo. The first is
    // compared with itself, the other three are the real check.
    for (const TimelineBuilder::Operations& map : queued)
        EXPECT_EQ(map, firstRun);
}

TEST_F(DeleteFixtures, TheDeselectionHappensWhenPushedNotOnALaterRedo)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[0]}), 5);
    ASSERT_TRUE(push(std::make_unique<DeleteFixturesCommand>(services(), fixtureBits({lamps[0]}))));
    EXPECT_FALSE(engine->services().selectionManager().selection(Fixture::_getArrayId()).test(lamps[0]));
    undo();
    // The user selects the other fixture; the redo leaves that alone.
    engine->services().selectionManager().selectFixtures(fixtureBits({lamps[1]}), 5);
    int changes = 0;
    // The connection's context object. It is declared after the counter and so destroyed before
    // it, which cuts the connection while the counter still exists.
    QObject watch;
    // Connected after the user's new selection, so that change is not counted and zero really
    // means that the redo touched nothing.
    QObject::connect(&engine->services().selectionManager(), &SelectionManager::selectionChanged, &watch, [&] { ++changes; });
    redo();
    EXPECT_TRUE(engine->services().selectionManager().selection(Fixture::_getArrayId()).test(lamps[1]));
    EXPECT_EQ(changes, 0);
}

} // namespace DeleteFixturesCommandTestFile
