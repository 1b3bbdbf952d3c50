// Fixture instances combined under one fixture, copied with their fixtures,
// reassigned to another fixture or to a new fixture of a library type, and
// fixtures taken out of their space groups: each command pushed through the
// engine's undo framework on a project activated by the real engine (the
// patch cache and the fixture samplers following every commit). Fixtures
// left without instances are deleted when unpatched (back with their ids on
// undo) and kept, unplaced and out of space groups, when patched; undo gives
// the project back byte for byte and redo brings the same ids; the
// selection follows the rules of each command.

#include "appengine/services/vesko_selection_manager.h"
#include "application/fixture_commands_project.h"
#include "commands/combine_fixture_instances_command.h"
#include "commands/copy_fixture_instance_command.h"
#include "commands/reassign_fixture_instance_command.h"
#include "commands/remove_fixtures_from_groups_command.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "plan/geometry/geometry_cache.h"
#include "text_utils/object_sets.h"

#include <gtest/gtest.h>

#include <string>

namespace FixtureRearrangementCommandsTestFile {

const FixtureModelKey LampKey(26, 1, 1);
const FixtureModelKey WashKey(26, 2, 1);
const FixtureModelKey DaliKey(26, 3, 1);
const FixtureModelKey AbsentKey(26, 9, 1);

class FixtureRearrangementCommands : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        addModel(LampKey, 2, 3, QStringLiteral("Lamp"));
        addModel(WashKey, 3, 2, QStringLiteral("Wash"), 6, 20, 1);
        addModel(DaliKey, 1, 1, QStringLiteral("Downlight"), 9);
    }

    CommandServices told()
    {
        CommandServices with = services();
        with.withMessages(&messages);
        return with;
    }
    // A group listing the keys: a space group of the space, or a user group.
    std::uint32_t groupWith(std::int32_t spaceId, const std::vector<FixOrGroupKey>& keys)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto group = std::make_shared<Group>();
            if (spaceId >= 0)
                group->setSpaceGroup(spaceId);
            for (const FixOrGroupKey& key : keys)
                group->insertKey(key);
            Archive::ObjectId added = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), added, Archive::PointerBase(group));
            id = static_cast<std::uint32_t>(added);
        });
        return id;
    }
    // Whether the pixel matrix the space's fixture sampler fills holds the fixture.
    static bool matrixHolds(std::uint32_t spaceId, std::uint32_t fixtureId)
    {
        const auto matrix = Archive::findObject<PixelMatrix>(Archive::findObject<Space>(spaceId)->getFixtureSampler());
        if (!matrix)
            return false;
        for (const auto& entry : matrix->getContents()) {
            if (entry.first.fixture == fixtureId)
                return true;
        }
        return false;
    }
    static FixOrGroupKey keyOf(std::uint32_t fixtureId) { return fixture(fixtureId)->getFixOrGroupKey(); }
    static std::vector<FixOrGroupKey> membersOf(std::uint32_t groupId)
    {
        return Archive::findObject<Group>(groupId)->getMembers();
    }
    void setNumber(std::uint32_t fixtureId, std::uint32_t number)
    {
        edit([&] { TarnelOperations::setFixtureUserNumber(*Archive::editObject<Fixture>(fixtureId), number, false); });
    }
    void claimNumbers(std::uint32_t from, std::uint32_t to)
    {
        edit([&] {
            FreeUserNumbers* pool = UsageTracker::editUserNumberPool(Fixture::_getArrayId(), UsageRecords::NoId);
            ASSERT_NE(pool, nullptr);
            for (std::uint32_t n = from; n <= to; ++n)
                pool->claim(n, false);
        });
    }
    std::set<std::uint32_t> selected(std::uint32_t arrayId) const
    {
        std::set<std::uint32_t> ids;
        const Pellin::Bitvector& set = engine->services().selectionManager().selection(arrayId);
        for (auto bit = set.find_first(); bit != Pellin::Bitvector::npos; bit = set.find_next(bit))
            ids.insert(static_cast<std::uint32_t>(bit));
        return ids;
    }
    std::set<std::uint32_t> selectedInstances() const { return selected(FixtureInstance::_getArrayId()); }
    void selectInstances(std::initializer_list<std::uint32_t> ids)
    {
        engine->services().selectionManager().selectObjects(FixtureInstance::_getArrayId(), instanceBits(ids),
                                                 SelectionManager::ClearAndSelect);
    }
    static std::set<std::uint32_t> ids(const Pellin::Bitvector& set)
    {
        std::set<std::uint32_t> found;
        for (auto bit = set.find_first(); bit != Pellin::Bitvector::npos; bit = set.find_next(bit))
            found.insert(static_cast<std::uint32_t>(bit));
        return found;
    }
    static std::uint32_t fixtureOfInstance(std::uint32_t id)
    {
        return static_cast<std::uint32_t>(instance(id)->getFixtureId());
    }
    static std::uint32_t defaultGroup(const FixtureModelKey& key)
    {
        return UsageTracker::getDefaultGroupOfFixtureModel(key.getWord());
    }
    std::set<std::uint32_t> fixtureIds() const
    {
        std::set<std::uint32_t> found;
        auto fixtures = Archive::ObjectIterator<Fixture>::begin();
        while (fixtures.next())
            found.insert(static_cast<std::uint32_t>(fixtures.getObjectId()));
        return found;
    }
};

// ---- combine ----

// The target keeps its instances; a fixture whose every instance is combined
// goes (unpatched) or stays unplaced with its patch and out of its space
// group (patched); one keeping an instance outside the set is untouched.
// The combined instances that were selected are selected again, alone,
// after redo and after undo.
TEST_F(FixtureRearrangementCommands, CombiningTidiesTheFixturesItEmpties)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}, {160, 10}});
    const std::uint32_t target = lamps[0], plain = lamps[1], patched = lamps[2], kept = lamps[3];
    const std::uint32_t t1 = instanceOf(target), p1 = instanceOf(plain), q1 = instanceOf(patched),
                        k1 = instanceOf(kept);
    const std::uint32_t t2 = addInstance(target, hall, {10, 80});
    const std::uint32_t k2 = addInstance(kept, hall, {160, 80});
    const auto patch0 = patch(patched, 0);
    (void)patch0;
    const auto patchBefore = patchOf(patched);
    const std::uint32_t spaceGroup = groupWith(std::int32_t(hall), {keyOf(patched), keyOf(kept)});
    const std::uint32_t userGroup = groupWith(-1, {keyOf(patched)});
    selectInstances({p1, t1, k2});
    ASSERT_TRUE(matrixHolds(hall, patched));
    const auto before = snapshot();

    auto command = std::make_unique<CombineFixtureInstancesCommand>(services(), instanceBits({t1, p1, q1, k1}), target);
    auto* combine = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(combine->text(), QStringLiteral("Combine Fixture Instances"));
    EXPECT_EQ(ids(combine->deletedFixtures()), std::set<std::uint32_t>{plain});
    EXPECT_EQ(ids(combine->emptiedFixtures()), std::set<std::uint32_t>{patched});
    for (const std::uint32_t id : {t1, t2, p1, q1, k1})
        EXPECT_EQ(fixtureOfInstance(id), target) << id;
    EXPECT_EQ(fixtureOfInstance(k2), kept);
    EXPECT_FALSE(fixture(plain));
    ASSERT_TRUE(fixture(patched));
    EXPECT_FALSE(UsageTracker::hasFixtureInstances(patched));
    EXPECT_EQ(patchOf(patched), patchBefore);
    EXPECT_EQ(membersOf(spaceGroup), std::vector<FixOrGroupKey>{keyOf(kept)});
    EXPECT_EQ(membersOf(userGroup), std::vector<FixOrGroupKey>{keyOf(patched)}) << "user groups keep the fixture";
    EXPECT_EQ(ObjectSets::fixtureOrder(patched), ObjectSets::NoOrder);
    EXPECT_FALSE(matrixHolds(hall, patched));
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(kept), 1u);
    EXPECT_TRUE(orphans().empty());
    EXPECT_EQ(selectedInstances(), (std::set<std::uint32_t>{t1, p1}));
    const auto after = snapshot();

    // What is selected beside the combined instances is not kept.
    selectInstances({t1, p1, k2});
    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    ASSERT_TRUE(fixture(plain));
    EXPECT_EQ(instanceOf(plain), p1);
    EXPECT_EQ(selectedInstances(), (std::set<std::uint32_t>{t1, p1}));
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    EXPECT_EQ(selectedInstances(), (std::set<std::uint32_t>{t1, p1}));
    EXPECT_TRUE(orphans().empty());
}

TEST_F(FixtureRearrangementCommands, CombiningIsRefusedAcrossSpacesAndWithoutInstances)
{
    const std::uint32_t target = addFixture(LampKey, hall, {10, 10});
    const std::uint32_t other = addFixture(LampKey, room, {10, 10});
    EXPECT_FALSE(
        push(std::make_unique<CombineFixtureInstancesCommand>(services(), instanceBits({instanceOf(other)}), target)));
    EXPECT_FALSE(push(std::make_unique<CombineFixtureInstancesCommand>(services(), instanceBits({}), target)));
    EXPECT_FALSE(
        push(std::make_unique<CombineFixtureInstancesCommand>(services(), instanceBits({instanceOf(target)}), 1999)));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fixtureOfInstance(instanceOf(other)), other);
}

// ---- copy ----

// Two instances of one fixture copy into one new fixture; the copies take
// the first free number after their source's, its name and settings, a
// place in the default group and the next effect-order places; an offset
// of (0, 0) in the same space lands on the sources. The copies are
// selected; a later redo brings the same ids and leaves the selection.
TEST_F(FixtureRearrangementCommands, CopiesAreNewFixturesOnTheSourcesPlaces)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}});
    const std::uint32_t source = lamps[0], other = lamps[1], taken = lamps[2];
    const std::uint32_t s1 = instanceOf(source), o1 = instanceOf(other);
    const std::uint32_t s2 = addInstance(source, hall, {10, 80});
    setNumber(source, 5);
    setNumber(taken, 6);
    setNumber(other, 20);
    edit([&] {
        auto edited = Archive::editObject<Fixture>(source);
        edited->setUserName(QStringLiteral("Stage left"));
        edited->setMaxIntensity(12345);
        edited->setInvertPan(true);
    });
    const auto fixturesBefore = fixtureIds();
    const std::uint32_t nextOrder = ObjectSets::nextFixtureOrderInSpace(hall);
    selectInstances({o1});
    const auto before = snapshot();

    auto command = std::make_unique<CopyFixtureInstanceCommand>(services(), engine->geometryCache(),
                                                                instanceBits({s1, s2, o1}), hall, QPointF(0, 0));
    auto* copy = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(copy->text(), QStringLiteral("Copy Fixtures"));
    const auto copies = ids(copy->createdFixtures());
    const auto copiedInstances = ids(copy->createdInstances());
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(copiedInstances.size(), 3u);
    std::map<std::uint32_t, std::uint32_t> copyOf; // number of the source -> copy
    for (const std::uint32_t id : copies) {
        EXPECT_FALSE(fixturesBefore.count(id));
        copyOf[fixture(id)->getUserNumber()] = id;
    }
    ASSERT_TRUE(copyOf.count(7)) << "5 copies to the first free number after it";
    ASSERT_TRUE(copyOf.count(21));
    const auto sourceCopy = fixture(copyOf[7]);
    EXPECT_EQ(sourceCopy->getUserName(), QStringLiteral("Stage left"));
    EXPECT_EQ(sourceCopy->getMaxIntensity(), 12345u);
    EXPECT_TRUE(sourceCopy->getInvertPan());
    EXPECT_EQ(sourceCopy->getModelId(), fixture(source)->getModelId());
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(copyOf[7]), 2u);
    EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(copyOf[21]), 1u);
    EXPECT_TRUE(Archive::findObject<Group>(defaultGroup(LampKey))->contains(keyOf(copyOf[7])));
    EXPECT_EQ(ObjectSets::fixtureOrder(copyOf[7]), nextOrder);
    EXPECT_EQ(ObjectSets::fixtureOrder(copyOf[21]), nextOrder + 1);
    // Exactly on the sources, with their sizes and shapes.
    std::multiset<std::pair<qreal, qreal>> sourcePlaces, copyPlaces;
    for (const std::uint32_t id : {s1, s2, o1})
        sourcePlaces.emplace(instance(id)->getLocation().position.x(), instance(id)->getLocation().position.y());
    for (const std::uint32_t id : copiedInstances) {
        EXPECT_EQ(instance(id)->getLocation().spaceId, hall);
        EXPECT_EQ(instance(id)->getWidth(), instance(s1)->getWidth());
        copyPlaces.emplace(instance(id)->getLocation().position.x(), instance(id)->getLocation().position.y());
    }
    EXPECT_EQ(copyPlaces, sourcePlaces);
    EXPECT_EQ(selectedInstances(), copiedInstances);
    EXPECT_TRUE(orphans().empty());
    const auto after = snapshot();

    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_TRUE(selectedInstances().empty());
    selectInstances({s1});
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    EXPECT_EQ(ids(copy->createdInstances()), copiedInstances);
    EXPECT_EQ(selectedInstances(), std::set<std::uint32_t>{s1}) << "a later redo leaves the selection";
}

// Into another space by an offset: the copy lies where the source lies on
// the plan, moved by the offset.
TEST_F(FixtureRearrangementCommands, CopiesIntoAnotherSpaceKeepThePlanPlaceMovedByTheOffset)
{
    const std::uint32_t source = addFixture(LampKey, hall, {30, 40});
    GeometryCache& geometry = engine->geometryCache();
    const QPointF plan = geometry.spaceToPlan(instance(instanceOf(source))->getLocation());
    auto command = std::make_unique<CopyFixtureInstanceCommand>(
        services(), geometry, instanceBits({instanceOf(source)}), room, QPointF(550, 15));
    auto* copy = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const auto made = ids(copy->createdInstances());
    ASSERT_EQ(made.size(), 1u);
    const SpaceLocation location = instance(*made.begin())->getLocation();
    EXPECT_EQ(location.spaceId, room);
    EXPECT_EQ(geometry.spaceToPlan(location), plan + QPointF(550, 15));
    EXPECT_EQ(ObjectSets::fixtureOrder(*ids(copy->createdFixtures()).begin()), 1u);
}

// The fixture pool is checked before anything is copied: with one number
// left two fixtures are not copied at all, nor any instance.
TEST_F(FixtureRearrangementCommands, CopyingIsRefusedWholeWhenFixtureNumbersRunShort)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    claimNumbers(3, 99998);
    const auto before = snapshot();
    EXPECT_FALSE(push(std::make_unique<CopyFixtureInstanceCommand>(
        told(), engine->geometryCache(), instanceBits({instanceOf(lamps[0]), instanceOf(lamps[1])}), hall,
        QPointF(5, 5))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("There are not enough free fixture numbers to create 2 fixture(s)."));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(differences(snapshot(), before), Keys{});

    // One fixture with both its instances still fits the last number.
    const std::uint32_t second = addInstance(lamps[0], hall, {10, 80});
    messages.shown.clear();
    auto command = std::make_unique<CopyFixtureInstanceCommand>(
        told(), engine->geometryCache(), instanceBits({instanceOf(lamps[0]), second}), hall, QPointF(5, 5));
    auto* copy = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(copy->createdFixtures().count(), 1u);
    EXPECT_EQ(fixture(*ids(copy->createdFixtures()).begin())->getUserNumber(), 99999u);
    EXPECT_EQ(copy->createdInstances().count(), 2u);
}

// A full fixture array refuses the copy with its capacity message, before
// the number pool is asked and before anything is copied.
TEST_F(FixtureRearrangementCommands, CopyingIntoAFullFixtureArrayIsRefusedWithItsCapacityMessage)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint64_t room = TarnelOperations::freeCapacity(Fixture::_getArrayId());
    edit([&] {
        for (std::uint64_t n = 0; n < room; ++n) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(std::make_shared<Fixture>()));
        }
    });
    claimNumbers(1, 99999);
    const auto before = snapshot();
    EXPECT_FALSE(push(std::make_unique<CopyFixtureInstanceCommand>(
        told(), engine->geometryCache(), instanceBits({instanceOf(lamp)}), hall, QPointF(5, 5))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to create the fixture(s)."));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("You cannot create any more fixture(s) in this project."));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(differences(snapshot(), before), Keys{});
}

// ---- reassign ----

TEST_F(FixtureRearrangementCommands, ReassigningTidiesTheFixtureTheInstanceLeaves)
{
    struct Case
    {
        std::string what;
        bool patched;
        bool secondInstance;
    };
    const Case cases[] = {
        {"the only instance of an unpatched fixture", false, false},
        {"the only instance of a patched fixture", true, false},
        {"one of two instances", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
        const std::uint32_t target = lamps[0], old = lamps[1];
        const std::uint32_t moved = instanceOf(old);
        if (c.patched)
            patch(old, 0);
        if (c.secondInstance)
            addInstance(old, hall, {60, 80});
        const std::uint32_t spaceGroup = groupWith(std::int32_t(hall), {keyOf(old)});
        const std::uint32_t number = fixture(old)->getUserNumber();
        const auto oldBefore = patchOf(old);
        // A fixture of several elements is sampled only while it has one instance.
        ASSERT_EQ(matrixHolds(hall, old), !c.secondInstance);
        const auto before = snapshot();

        auto command = std::make_unique<ReassignFixtureInstanceCommand>(services(), moved, target);
        auto* reassign = command.get();
        ASSERT_TRUE(push(std::move(command)));
        EXPECT_EQ(reassign->text(), QStringLiteral("Reassign Fixture Instance"));
        EXPECT_EQ(fixtureOfInstance(moved), target);
        EXPECT_EQ(UsageTracker::getInstanceCountOfFixture(target), 2u);
        if (c.secondInstance) {
            ASSERT_TRUE(fixture(old));
            EXPECT_EQ(membersOf(spaceGroup), std::vector<FixOrGroupKey>{keyOf(old)});
            EXPECT_NE(ObjectSets::fixtureOrder(old), ObjectSets::NoOrder);
        } else if (c.patched) {
            ASSERT_TRUE(fixture(old));
            EXPECT_EQ(reassign->strippedFixture(), old);
            EXPECT_EQ(patchOf(old), oldBefore);
            EXPECT_TRUE(membersOf(spaceGroup).empty());
            EXPECT_FALSE(matrixHolds(hall, old));
            EXPECT_EQ(ObjectSets::fixtureOrder(old), ObjectSets::NoOrder);
        } else {
            EXPECT_EQ(reassign->deletedFixture(), old);
            EXPECT_FALSE(fixture(old));
            EXPECT_TRUE(membersOf(spaceGroup).empty());
        }
        EXPECT_TRUE(orphans().empty());
        const auto after = snapshot();
        undo();
        EXPECT_EQ(differences(snapshot(), before), Keys{});
        ASSERT_TRUE(fixture(old));
        EXPECT_EQ(fixture(old)->getUserNumber(), number);
        redo();
        EXPECT_EQ(differences(snapshot(), after), Keys{});
        stack().clear();
    }
}

// A library type painted onto the only instance of an unpatched fixture:
// a new fixture of the type with the lowest free number and the model's
// name in its (new) default group; the old fixture goes. Undo takes the
// new fixture and its group away, redo brings them with their ids.
TEST_F(FixtureRearrangementCommands, PaintingALibraryTypeMakesTheFixtureAndDropsTheOldOne)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    const std::uint32_t old = lamps[1];
    const std::uint32_t moved = instanceOf(old);
    selectInstances({instanceOf(lamps[0])});
    const auto before = snapshot();
    auto command = std::make_unique<ReassignFixtureInstanceCommand>(told(), moved, WashKey);
    auto* reassign = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const std::uint32_t made = reassign->targetFixture();
    ASSERT_TRUE(fixture(made));
    EXPECT_EQ(fixtureOfInstance(moved), made);
    EXPECT_EQ(fixture(made)->getUserName(), QStringLiteral("Wash"));
    EXPECT_EQ(fixture(made)->getUserNumber(), 3u);
    EXPECT_EQ(fixture(made)->getElementIds().size(), 3u);
    EXPECT_EQ(std::uint32_t(instance(moved)->getPlanShape()), 1u) << "another model class: the new model's shape";
    ASSERT_NE(defaultGroup(WashKey), NoId);
    EXPECT_TRUE(Archive::findObject<Group>(defaultGroup(WashKey))->contains(keyOf(made)));
    EXPECT_FALSE(fixture(old));
    EXPECT_EQ(selectedInstances(), std::set<std::uint32_t>{moved}) << "selected alone after the first redo";
    EXPECT_TRUE(orphans().empty());
    const auto after = snapshot();

    undo();
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    EXPECT_EQ(defaultGroup(WashKey), NoId);
    EXPECT_EQ(selectedInstances(), std::set<std::uint32_t>{moved}) << "selected before the undo";
    selectInstances({});
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
    EXPECT_EQ(reassign->targetFixture(), made);
    EXPECT_TRUE(selectedInstances().empty()) << "not selected before this redo";
}

// With the fixture array full a library type is refused with the capacity
// message before anything changes, even where the painting would delete the
// instance's old fixture: the archive frees that fixture's id only when the
// edit commits, after the new fixture has been made.
TEST_F(FixtureRearrangementCommands, PaintingALibraryTypeIntoAFullFixtureArrayIsRefusedBeforeAnyEdit)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    const std::uint32_t twice = addFixture(LampKey, hall, {110, 10});
    addInstance(twice, hall, {110, 80});
    const auto capacity = static_cast<std::uint32_t>(Archive::getArrayCapacity(Fixture::_getArrayId()));
    const std::uint64_t room = TarnelOperations::freeCapacity(Fixture::_getArrayId());
    edit([&] {
        for (std::uint64_t n = 0; n < room; ++n) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(std::make_shared<Fixture>()));
        }
    });
    ASSERT_EQ(fixtureIds().size(), capacity);
    const auto before = snapshot();
    for (const std::uint32_t painted : {instanceOf(twice), instanceOf(lamps[1])}) {
        SCOPED_TRACE(painted);
        messages.shown.clear();
        EXPECT_FALSE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), painted, LampKey)));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to create the fixture(s)."));
    }
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    // An existing fixture still takes the instance, deleting the old one.
    ASSERT_TRUE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), instanceOf(lamps[1]), lamps[0])));
    EXPECT_FALSE(fixture(lamps[1]));
}

TEST_F(FixtureRearrangementCommands, ASelectedInstanceStaysSelectedThroughUndoAndRedo)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}});
    const std::uint32_t moved = instanceOf(lamps[1]);
    selectInstances({moved, instanceOf(lamps[0])});
    ASSERT_TRUE(push(std::make_unique<ReassignFixtureInstanceCommand>(services(), moved, lamps[0])));
    EXPECT_EQ(selectedInstances(), std::set<std::uint32_t>{moved});
    selectInstances({moved, instanceOf(lamps[0])});
    undo();
    EXPECT_EQ(selectedInstances(), (std::set<std::uint32_t>{moved, instanceOf(lamps[0])}));
    redo();
    EXPECT_EQ(selectedInstances(), (std::set<std::uint32_t>{moved, instanceOf(lamps[0])}));
}

TEST_F(FixtureRearrangementCommands, ReassigningIsRefusedWithoutAMessageWhereItCannotApply)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    const std::uint32_t away = addFixture(LampKey, room, {10, 10});
    const std::uint32_t unplaced = addFixture(LampKey, hall, {90, 10});
    unplace(unplaced);
    const std::uint32_t moved = instanceOf(lamp);
    EXPECT_FALSE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), moved, lamp))) << "its own fixture";
    EXPECT_FALSE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), moved, away))) << "another space";
    EXPECT_FALSE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), moved, AbsentKey))) << "no model";
    EXPECT_FALSE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), 3999, lamp))) << "no instance";
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(messages.shown.empty());
    // An unplaced fixture takes the instance, with the next order of the space.
    ASSERT_TRUE(push(std::make_unique<ReassignFixtureInstanceCommand>(told(), moved, unplaced)));
    EXPECT_EQ(fixtureOfInstance(moved), unplaced);
    EXPECT_FALSE(fixture(lamp));
    EXPECT_NE(ObjectSets::fixtureOrder(unplaced), ObjectSets::NoOrder);
}

// ---- remove from space groups ----

// One command takes a fixture out of both space groups that hold it, user
// groups and the default group untouched; undo puts it back at its former
// places. A DALI fixture stands for one element and is found under its
// element key.
TEST_F(FixtureRearrangementCommands, RemovalFromSpaceGroupsCoversEverySpaceGroupAndUndoRestoresThePlaces)
{
    const auto lamps = addFixtures(LampKey, hall, {{10, 10}, {60, 10}, {110, 10}});
    const std::uint32_t dali = addFixture(DaliKey, hall, {160, 10});
    ASSERT_EQ(keyOf(dali).getKind(), FixOrGroupKey::FixtureElementByIndex);
    const std::uint32_t first = groupWith(std::int32_t(hall), {keyOf(lamps[0]), keyOf(lamps[1]), keyOf(lamps[2])});
    const std::uint32_t second = groupWith(std::int32_t(hall), {keyOf(lamps[1]), keyOf(dali), keyOf(lamps[0])});
    const std::uint32_t user = groupWith(-1, {keyOf(lamps[1])});
    const auto before = snapshot();
    const auto firstBefore = membersOf(first), secondBefore = membersOf(second);

    auto command = std::make_unique<RemoveFixturesFromGroupsCommand>(services(), fixtureBits({lamps[1], dali}));
    auto* remove = command.get();
    EXPECT_EQ(remove->text(), QStringLiteral("Remove fixtures from groups"));
    EXPECT_EQ(remove->removals().size(), 2u);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(membersOf(first), (std::vector<FixOrGroupKey>{keyOf(lamps[0]), keyOf(lamps[2])}));
    EXPECT_EQ(membersOf(second), std::vector<FixOrGroupKey>{keyOf(lamps[0])});
    EXPECT_EQ(membersOf(user), std::vector<FixOrGroupKey>{keyOf(lamps[1])});
    EXPECT_TRUE(Archive::findObject<Group>(defaultGroup(LampKey))->contains(keyOf(lamps[1])));
    const auto after = snapshot();

    undo();
    EXPECT_EQ(membersOf(first), firstBefore);
    EXPECT_EQ(membersOf(second), secondBefore);
    EXPECT_EQ(differences(snapshot(), before), Keys{});
    redo();
    EXPECT_EQ(differences(snapshot(), after), Keys{});
}

TEST_F(FixtureRearrangementCommands, AFixtureOnlyInUserGroupsGivesNoRemoval)
{
    const std::uint32_t lamp = addFixture(LampKey, hall, {10, 10});
    groupWith(-1, {keyOf(lamp)});
    EXPECT_FALSE(push(std::make_unique<RemoveFixturesFromGroupsCommand>(services(), fixtureBits({lamp}))));
    EXPECT_EQ(stack().count(), 0);
}

} // namespace FixtureRearrangementCommandsTestFile
