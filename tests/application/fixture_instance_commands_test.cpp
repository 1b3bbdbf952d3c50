// Fixture instances placed, deleted and moved through the engine's undo
// framework on a project activated by the real engine: a fixture placed for
// the first time takes the next effect-order number of its space; deleting
// the last instance of an unpatched fixture deletes the fixture, of a
// patched one leaves it unplaced and out of static and DALI scenes and space
// groups; moving into another space keeps the plan position and takes the
// fixture out of the scenes of the space it left. Undo gives everything back
// byte for byte and redo brings the same ids.

#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/delete_fixture_instance_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_fixture_instance_location_command.h"
#include "model/core/group.h"
#include "model/interfaces/dali_scene.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "operations/capacity_guard.h"
#include "plan/geometry/geometry_cache.h"
#include "text_utils/object_sets.h"
#include "text_utils/text_utils.h"

#include <gtest/gtest.h>

namespace FixtureInstanceCommandsTestFile {

// The fixtures of these tests all come from the model SetUp adds under this key, so the model has
// to exist before a test adds a fixture.
const FixtureModelKey LampKey(21, 1, 1);

// Helpers that put a fixture into scenes, space groups and orders through edit. Tests take their
// first snapshot after these calls, so that undoing the command can be compared with the complete
// setup.
class FixtureInstanceCommands : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        addModel(LampKey, 2, 3, QStringLiteral("Lamp"));
    }

    // A static scene placed in the space whose look sets every element of the fixture.
    std::uint32_t sceneWith(std::uint32_t spaceId, std::uint32_t fixtureId)
    {
        // Receives the id from inside the edit. It is the id of the StaticScene, which setLook and
        // sceneUses expect, not that of the Scene object placed in the space.
        std::uint32_t staticScene = 0;
        edit([&] {
            const std::uint32_t scene = VeskoOperations::createStaticKindScene(SpaceLocation{spaceId, {5, 5}}, 0);
            // The placed Scene only refers to its content. The look is kept in the StaticScene
            // whose id getContentId gives.
            staticScene = static_cast<std::uint32_t>(Archive::editObject<Scene>(scene)->getContentId());
        });
        // Called after the first edit has ended, since setLook opens one of its own.
        setLook(staticScene, fixtureId);
        return staticScene;
    }
    // Adds to the look and removes nothing from it. Only the element id is filled in, because the
    // tests ask whether the look names an element, not what it sets. The id is narrowed to 16
    // bits.
    void setLook(std::uint32_t staticScene, std::uint32_t fixtureId)
    {
        edit([&] {
            auto scene = Archive::editObject<StaticScene>(staticScene);
            for (const std::uint32_t element : fixture(fixtureId)->getElementIds()) {
                Lkel value;
                value.setElementId(static_cast<std::uint16_t>(element));
                scene->getLook().addElement(value);
            }
        });
    }
    // Reads the element ids from the living fixture, so it can't be used once the fixture is
    // deleted. For that case, save the ids beforehand and call sceneUsesElements.
    bool sceneUses(std::uint32_t staticScene, std::uint32_t fixtureId) const
    {
        return sceneUsesElements(staticScene, fixture(fixtureId)->getElementIds());
    }
    // True as soon as one of the elements is in the look. A false result therefore proves that
    // none is left, while a true one doesn't prove that all are there.
    static bool sceneUsesElements(std::uint32_t staticScene, const std::vector<std::uint32_t>& ids)
    {
        // As long as the element array's capacity, so that each element id has its bit.
        Pellin::Bitvector elements(static_cast<std::size_t>(Archive::getArrayCapacity(FixtureElement::_getArrayId())));
        for (const std::uint32_t element : ids)
            elements.set(element);
        return Archive::findObject<StaticScene>(staticScene)->getLook().usesAnyElement(elements);
    }
    // A space group of the space listing the fixture.
    std::uint32_t spaceGroupWith(std::uint32_t spaceId, std::uint32_t fixtureId)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto group = std::make_shared<Group>();
            // Ties the group to the space. The commands take a fixture out of such a group when it
            // leaves that space.
            group->setSpaceGroup(static_cast<std::int32_t>(spaceId));
            group->insertKey(fixture(fixtureId)->getFixOrGroupKey());
            Archive::ObjectId added = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), added, Archive::PointerBase(group));
            id = static_cast<std::uint32_t>(added);
        });
        return id;
    }
    // Needs the living fixture for its key, like sceneUses. After a deletion, look at the group's
    // members instead.
    bool groupLists(std::uint32_t groupId, std::uint32_t fixtureId) const
    {
        return Archive::findObject<Group>(groupId)->contains(fixture(fixtureId)->getFixOrGroupKey());
    }
    // 0xFFFFFFFF stands for a fixture without an order number.
    void setOrder(std::uint32_t fixtureId, std::uint32_t order)
    {
        edit([&] { Archive::editObject<Fixture>(fixtureId)->setFixtureOrder(order); });
    }
    // The selection as it stands at the moment of use, indexed by instance id. Ask again after
    // undo or redo, or copy it to compare two states.
    const Pellin::Bitvector& selectedInstances() const
    {
        return engine->services().selectionManager().selection(FixtureInstance::_getArrayId());
    }
};

// Covers the order number, the new instances, the selection and the usage tracker through push,
// undo and redo, then a second placement that must not number the fixture again.
TEST_F(FixtureInstanceCommands, AFixturePlacedForTheFirstTimeTakesTheNextOrderOfTheSpace)
{
    const auto placed = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}});
    setOrder(placed[0], 7);
    setOrder(placed[1], 3);
    setOrder(placed[2], 0xFFFFFFFFu); // no order: does not count
    const std::uint32_t spare = addFixture(LampKey, room, {10, 10});
    setOrder(spare, 40); // another space: does not count
    // With no instance and, after the next line, no order, the spare is in the state in which
    // placing it counts as the first time.
    unplace(spare);
    setOrder(spare, 0xFFFFFFFFu);

    TarnelOperations::FixtureInstanceSettings place;
    place.spaceId = hall;
    place.width = 12;
    auto command = std::make_unique<CreateFixtureInstanceCommand>(
        services(), spare, place, std::vector<QPoint>{{200, 100}, {250, 100}}, &messages);
    // Kept because push takes the command over. After a successful push the undo stack owns it and
    // the pointer stays usable; after a refused one it must not be read.
    auto* create = command.get();
    EXPECT_EQ(create->text(), QStringLiteral("New Fixture Instance"));
    const auto before = snapshot();
    ASSERT_TRUE(push(std::move(command)));
    // One more than the highest order in the hall: 7 and 3 give 8. The third fixture's 0xFFFFFFFF
    // has to be left out, or it would count as the highest.
    EXPECT_EQ(create->orderNumber(), 8u);
    EXPECT_EQ(fixture(spare)->getFixtureOrder(), 8u);
    const Pellin::Bitvector created = create->createdInstances();
    ASSERT_EQ(created.count(), 2u);
    // Masked with the created set, so the check holds whatever else is selected: each new instance
    // must be among the selected ones.
    EXPECT_EQ(selectedInstances() & created, created);
    for (auto id = created.find_first(); id != Pellin::Bitvector::npos; id = created.find_next(id)) {
        EXPECT_EQ(instance(id)->getLocation().spaceId, hall);
        EXPECT_EQ(instance(id)->getWidth(), 12);
        // Despite the name, these bits are indexed by instance id, not by fixture id.
        EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(hall).test(id));
    }
    const auto after = snapshot();

    undo();
    // No differing key means that undo also put back the order number, not just removed the
    // instances.
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_TRUE((selectedInstances() & created).none());
    redo();
    // Redo must reuse the ids of the first run, as the snapshots are compared by key. Later steps
    // on the stack may refer to those instances.
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    EXPECT_EQ(UsageTracker::getInstancesOfFixture(spare).size(), 2u);

    // A fixture placed already keeps its order.
    auto again = std::make_unique<CreateFixtureInstanceCommand>(services(), spare, place,
                                                                std::vector<QPoint>{{300, 100}}, &messages);
    auto* second = again.get();
    ASSERT_TRUE(push(std::move(again)));
    // The spare has two instances by now, so the command gives no number and reports NoOrder.
    // Taking the next one would have changed its 8 to 9.
    EXPECT_EQ(second->orderNumber(), ObjectSets::NoOrder);
    EXPECT_EQ(fixture(spare)->getFixtureOrder(), 8u);
}

// Refusals come in two kinds: a shortage shows one message, while a request with nothing to do
// shows none. Neither gets onto the stack.
TEST_F(FixtureInstanceCommands, NoRoomForTheInstancesIsToldAndNothingIsPushed)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint64_t free = TarnelOperations::freeCapacity(FixtureInstance::_getArrayId());
    // One position more than there are free instances. All lie on the same point, since only their
    // number matters.
    std::vector<QPoint> positions(static_cast<std::size_t>(free) + 1, QPoint(20, 20));
    TarnelOperations::FixtureInstanceSettings place;
    place.spaceId = hall;
    const int count = stack().count();
    std::vector<Message> shown = shownBy([&] {
        EXPECT_FALSE(
            push(std::make_unique<CreateFixtureInstanceCommand>(services(), lamp, place, positions, &messages)));
    });
    ASSERT_EQ(shown.size(), 1u);
    // The text names the whole number asked for, free + 1, not the single instance that is
    // lacking. The 4 selects instances, as opposed to fixtures or elements.
    EXPECT_EQ(shown[0].text, TextUtils::capacityShortageText(4, free + 1));
    EXPECT_EQ(stack().count(), count);
    // Nothing to place, or an absent fixture: refused without a word.
    shown = shownBy([&] {
        EXPECT_FALSE(push(
            std::make_unique<CreateFixtureInstanceCommand>(services(), lamp, place, std::vector<QPoint>{}, &messages)));
        EXPECT_FALSE(push(std::make_unique<CreateFixtureInstanceCommand>(services(), 1999, place,
                                                                         std::vector<QPoint>{{1, 1}}, &messages)));
    });
    EXPECT_TRUE(shown.empty());
}

// Without a patch, nothing would hold the fixture once its last instance is gone, so the command
// takes it away with its elements, its scene values and its group entry.
TEST_F(FixtureInstanceCommands, DeletingTheOnlyInstanceOfAnUnpatchedFixtureDeletesTheFixture)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    const std::uint32_t gone = instanceOf(lamps[0]);
    const std::uint32_t scene = sceneWith(hall, lamps[0]);
    const std::uint32_t group = spaceGroupWith(hall, lamps[0]);
    // Saved now, because the fixture can't be asked for its elements after the push.
    const std::vector<std::uint32_t> elements = fixture(lamps[0])->getElementIds();
    const auto before = snapshot();

    auto command = std::make_unique<DeleteFixtureInstanceCommand>(services(), instanceBits({gone}));
    auto* deletion = command.get();
    EXPECT_EQ(deletion->text(), QStringLiteral("Delete Fixture"));
    // Known from construction on: the command sorts the fixtures before it is pushed, which also
    // lets it choose its text.
    EXPECT_EQ(deletion->deletedFixtures(), fixtureBits({lamps[0]}));
    EXPECT_TRUE(deletion->unplacedFixtures().none());
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_FALSE(fixture(lamps[0]));
    EXPECT_FALSE(instance(gone));
    for (const std::uint32_t element : elements)
        EXPECT_FALSE(Archive::findObject<FixtureElement>(element));
    // Uses the saved ids, as sceneUses would go through the deleted fixture.
    EXPECT_FALSE(sceneUsesElements(scene, elements));
    // The space group stays, though it has lost its only member.
    EXPECT_TRUE(Archive::findObject<Group>(group)->getMembers().empty());
    EXPECT_TRUE(fixture(lamps[1]));
    const auto after = snapshot();

    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_TRUE(sceneUses(scene, lamps[0]));
    EXPECT_TRUE(groupLists(group, lamps[0]));
    // The instance returns under its old id, so that whatever refers to it still fits.
    EXPECT_EQ(instanceOf(lamps[0]), gone);
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    // Undo after a redo must work from the same record as the first undo, so the record may not be
    // used up by one round.
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
}

// The patch is what keeps this fixture: the same deletion would otherwise remove it. Being in no
// space any more, it loses its order and its places in scenes and space groups.
TEST_F(FixtureInstanceCommands, DeletingTheOnlyInstanceOfAPatchedFixtureLeavesItUnplacedAndOutOfItsSpace)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    setOrder(lamp, 4);
    patch(lamp, 0);
    const std::uint32_t gone = instanceOf(lamp);
    const std::uint32_t scene = sceneWith(hall, lamp);
    const std::uint32_t group = spaceGroupWith(hall, lamp);
    std::uint32_t dali = 0;
    edit([&] {
        auto levels = std::make_shared<DaliScene>();
        // Levels are stored by fixture id, so one entry for the lamp is enough to see whether the
        // command removes it.
        levels->setLevels({{lamp, 200}});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(DaliScene::_getArrayId(), id, Archive::PointerBase(levels));
        dali = static_cast<std::uint32_t>(id);
    });
    const auto patched = patchOf(lamp);
    const auto before = snapshot();

    auto command = std::make_unique<DeleteFixtureInstanceCommand>(services(), instanceBits({gone}));
    // Nothing is deleted: the step says what it does.
    EXPECT_EQ(command->text(), QStringLiteral("Remove from Plan"));
    EXPECT_TRUE(command->deletedFixtures().none());
    // In this set instead of the deleted one. The two sets decide between the texts, here removal
    // from the plan only.
    EXPECT_EQ(command->unplacedFixtures(), fixtureBits({lamp}));
    ASSERT_TRUE(push(std::move(command)));
    ASSERT_TRUE(fixture(lamp));
    EXPECT_FALSE(instance(gone));
    EXPECT_EQ(fixture(lamp)->getFixtureOrder(), 0xFFFFFFFFu);
    EXPECT_FALSE(sceneUses(scene, lamp));
    EXPECT_FALSE(groupLists(group, lamp));
    EXPECT_TRUE(Archive::findObject<DaliScene>(dali)->getLevels().empty());
    // Leaving the plan doesn't touch the patch: the records are the same as before the push.
    EXPECT_EQ(patchOf(lamp), patched);

    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    // The order is restored to 4, not assigned anew, so the fixture gets its own number back.
    EXPECT_EQ(fixture(lamp)->getFixtureOrder(), 4u);
    EXPECT_TRUE(sceneUses(scene, lamp));
    EXPECT_TRUE(groupLists(group, lamp));
    EXPECT_EQ(Archive::findObject<DaliScene>(dali)->getLevels().count(lamp), 1u);
    redo();
    EXPECT_FALSE(instance(gone));
    EXPECT_EQ(fixture(lamp)->getFixtureOrder(), 0xFFFFFFFFu);
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
}

// The commands here are built but not pushed, as the constructor alone already sorts the fixtures
// by their patch.
TEST_F(FixtureInstanceCommands, ACommandSeesThePatchOfTheCacheItsServicesHandIt)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    patch(lamp, 0);
    const std::uint32_t only = instanceOf(lamp);
    // Handed the application's cache: the lamp is patched and stays, unplaced.
    const DeleteFixtureInstanceCommand handed(services(), instanceBits({only}));
    EXPECT_EQ(handed.unplacedFixtures(), fixtureBits({lamp}));
    EXPECT_TRUE(handed.deletedFixtures().none());
    // Handed none: nothing counts as patched, so the lamp would go with its
    // only instance, whatever the application's cache holds.
    const DeleteFixtureInstanceCommand bare(CommandServices(engine->services().selectionManager()), instanceBits({only}));
    EXPECT_TRUE(bare.unplacedFixtures().none());
    EXPECT_EQ(bare.deletedFixtures(), fixtureBits({lamp}));
}

// With another instance left, the fixture is neither deleted nor unplaced, and the text speaks of
// the plan only. The second half mixes both outcomes in one command.
TEST_F(FixtureInstanceCommands, DeletingOneOfTwoInstancesLeavesTheFixtureAlone)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint32_t second = addInstance(lamp, hall, {80, 80});
    const std::uint32_t scene = sceneWith(hall, lamp);
    setOrder(lamp, 2);
    auto command = std::make_unique<DeleteFixtureInstanceCommand>(services(), instanceBits({second}));
    EXPECT_TRUE(command->deletedFixtures().none());
    EXPECT_TRUE(command->unplacedFixtures().none());
    EXPECT_EQ(command->text(), QStringLiteral("Remove from Plan"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_FALSE(instance(second));

    // One fixture goes, another (patched) only leaves the plan: the step
    // names both.
    patch(lamp, 0);
    // The lamp has only one instance left after the push above, and is patched now, so it would be
    // unplaced; the new fixture has no patch and would be deleted. Together they give the combined
    // text.
    const std::uint32_t gone = addFixture(LampKey, hall, {140, 10});
    // Only asked for its text and never pushed. The lamp therefore still has its order, its scene
    // and its instance in the checks below.
    EXPECT_EQ(DeleteFixtureInstanceCommand(services(), instanceBits({instanceOf(gone), instanceOf(lamp)})).text(),
              QStringLiteral("Delete and Remove from Plan"));
    EXPECT_EQ(fixture(lamp)->getFixtureOrder(), 2u);
    EXPECT_TRUE(sceneUses(scene, lamp));
    EXPECT_EQ(UsageTracker::getInstancesOfFixture(lamp).size(), 1u);
    // An empty set is refused.
    EXPECT_FALSE(push(std::make_unique<DeleteFixtureInstanceCommand>(services(), instanceBits({}))));
}

// Uses both ways to build the command: by an offset within the space, which needs no geometry, and
// into a given space, which needs the geometry cache to convert positions.
TEST_F(FixtureInstanceCommands, AStillMoveInsideTheSpaceIsRefusedAndIntoAnotherSpaceKeepsThePlanPosition)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 20}, {30, 40}});
    const std::uint32_t a = instanceOf(lamps[0]);
    const std::uint32_t b = instanceOf(lamps[1]);
    GeometryCache& geometry = engine->geometryCache();
    const int count = stack().count();
    EXPECT_FALSE(
        push(std::make_unique<SetFixtureInstanceLocationCommand>(services(), instanceBits({a, b}), QPointF(0, 0))));
    // Naming the space the instance is already in, with no offset, is no move either. Without the
    // refusal, a click that moves nothing would leave an empty step on the stack.
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstanceLocationCommand>(services(), geometry, instanceBits({a}), hall,
                                                                          QPointF(0, 0))));
    EXPECT_EQ(stack().count(), count);

    // Within the space by an offset.
    auto nudge = std::make_unique<SetFixtureInstanceLocationCommand>(services(), instanceBits({a}), QPointF(5, -2));
    EXPECT_EQ(nudge->text(), QStringLiteral("Move Fixture"));
    ASSERT_TRUE(push(std::move(nudge)));
    // The offset is added to the old position: (10, 20) and (5, -2) give (15, 18). The undo after
    // it restores (10, 20), on which the figures below rest.
    EXPECT_EQ(instance(a)->getLocation(), (SpaceLocation{hall, {15, 18}}));
    undo();

    // The hall lies at (100, 50), the room at (600, 50): (10, 20) in the
    // hall is (110, 70) on the plan, which is (-490, 20) in the room.
    const QPointF plan = geometry.spaceToPlan(instance(a)->getLocation());
    EXPECT_EQ(plan, QPointF(110, 70));
    const auto before = snapshot();
    auto move = std::make_unique<SetFixtureInstanceLocationCommand>(services(), geometry, instanceBits({a, b}), room,
                                                                    QPointF(0, 0));
    ASSERT_EQ(move->records().size(), 2u);
    EXPECT_TRUE(move->records()[0].spaceChanged);
    ASSERT_TRUE(push(std::move(move)));
    EXPECT_EQ(instance(a)->getLocation(), (SpaceLocation{room, {-490, 20}}));
    // The stored coordinates changed with the space, but converting them back must give the same
    // point on the plan.
    EXPECT_EQ(geometry.spaceToPlan(instance(a)->getLocation()), plan);
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(room).test(a));
    EXPECT_FALSE(UsageTracker::getSpaceFixtureBits(hall).test(a));
    // Three views have to follow the move: the instance's location, the tracker's bits of both
    // spaces and the space it reports for the fixture.
    EXPECT_EQ(UsageTracker::getSpaceOfFixture(lamps[0]), room);
    const auto after = snapshot();
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_TRUE(UsageTracker::getSpaceFixtureBits(hall).test(a));
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});

    // Onto the plan itself: plan coordinates as they are.
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceLocationCommand>(services(), geometry, instanceBits({b}), NoId,
                                                                         QPointF(1, 1))));
    // Instance b lay at (30, 40) in the hall, so at (130, 90) on the plan, and kept that point in
    // the room. The offset (1, 1) makes it (131, 91). NoId as the space means that no space's
    // origin is taken off.
    EXPECT_EQ(instance(b)->getLocation(), (SpaceLocation{NoId, {131, 91}}));
}

// Only the space left behind is cleaned. A scene of the target space or of the enclosing project
// space may go on using the fixture, so these are checked to be untouched.
TEST_F(FixtureInstanceCommands, AFixtureMovedToAnotherSpaceLeavesTheScenesAndGroupsOfTheSpaceItLeft)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint32_t hallScene = sceneWith(hall, lamp);
    // The project space holds both: its scene keeps the fixture.
    const std::uint32_t outerScene = sceneWith(0, lamp);
    // The look may name a fixture that isn't in the scene's space yet. The move must not drop such
    // a value.
    const std::uint32_t roomScene = sceneWith(room, lamp);
    const std::uint32_t group = spaceGroupWith(hall, lamp);
    const auto before = snapshot();
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceLocationCommand>(
        services(), engine->geometryCache(), instanceBits({instanceOf(lamp)}), room, QPointF(0, 0))));
    EXPECT_FALSE(sceneUses(hallScene, lamp));
    EXPECT_TRUE(sceneUses(outerScene, lamp));
    EXPECT_TRUE(sceneUses(roomScene, lamp));
    // The hall's group loses the fixture together with the hall's scene, and undo has to bring
    // back both.
    EXPECT_FALSE(groupLists(group, lamp));
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_TRUE(sceneUses(hallScene, lamp));
    EXPECT_TRUE(groupLists(group, lamp));
}

// Two instances of one fixture in the hall and the room go into a third
// space: the scenes are cleaned by the old space of the lower instance id.
TEST_F(FixtureInstanceCommands, TwoInstancesFromTwoSpacesCleanByTheFirstInstancesSpace)
{
    std::uint32_t third = 0;
    // Apart from the hall and the room, so that both instances really change their space.
    edit([&] { third = TarnelOperations::createSpace(QPointF(1000, 50), QPolygonF(QRectF(0, 0, 200, 200)), 0); });
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint32_t first = instanceOf(lamp);
    const std::uint32_t second = addInstance(lamp, room, {20, 20});
    // The expectations below depend on this order. If the room's instance had the lower id, the
    // room would be cleaned and the hall kept.
    ASSERT_LT(first, second);
    const std::uint32_t hallScene = sceneWith(hall, lamp);
    const std::uint32_t roomScene = sceneWith(room, lamp);
    // Both instances move in one command, but the fixture is recorded with one old space, here the
    // hall. The room's scene therefore keeps the lamp, although none of its instances is in the
    // room any more.
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceLocationCommand>(
        services(), engine->geometryCache(), instanceBits({first, second}), third, QPointF(0, 0))));
    EXPECT_FALSE(sceneUses(hallScene, lamp));
    EXPECT_TRUE(sceneUses(roomScene, lamp));
}

} // namespace FixtureInstanceCommandsTestFile
