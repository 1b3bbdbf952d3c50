/*
 * Creates, duplicates, removes and restores fixtures together with everything tied to them:
 * elements, instances, the model's default group, user numbers, custom properties, timeline rows
 * and the model itself. Creation returns a CreatedFixtures record that serves both to remove the
 * fixtures and to bring them back, while FixtureRemover gathers its own record from bit masks.
 * Restoring is held to a strict standard: both the stored objects and the tracker's state must
 * equal the snapshots taken earlier. Each step runs in its own edit, so the next one works on
 * committed objects.
 */
#include "operations/fixture_creation.h"
#include "operations/fixture_model_removal.h"
#include "operations/fixture_remover.h"
#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include "media/tarnel_project_resource_manager.h"
#include "model/core/custom_properties.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model_element.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace FixtureOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// The one model most tests use. The tracker is asked about it through getWord, which gives the key
// in the form its lookups take.
const FixtureModelKey ModelKey(12, 34, 1);

class FixtureOperations : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Two elements per model, so each fixture created from it gets two element objects, and
        // three fixtures give six.
        edit([&] { modelId = addModel(ModelKey, QStringLiteral("Spot"), 2); });
    }

    // A model with the given number of elements, recorded in the usage tracker.
    static std::uint32_t addModel(const FixtureModelKey& key, const QString& name, int elements)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = key;
        model->getSpec().name = name;
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement element;
            element.elementIndex = static_cast<std::uint16_t>(i);
            model->addElement(element);
        }
        const auto id = static_cast<std::uint32_t>(add(model));
        // Must run inside an edit. The model has only just been added, so it is read from the open
        // context and not from the committed objects. Without this record the tracker could not
        // resolve the key to the model's id.
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>(Archive::getFromContext(34, id)));
        return id;
    }

    // The order index and the first user number come from the test; the rest describes the model
    // made in SetUp, so modelId has to be set before this is called.
    FixtureSettings settings(std::uint32_t number, std::int32_t order) const
    {
        FixtureSettings result;
        result.modelKey = ModelKey;
        result.modelId = modelId;
        result.userName = QStringLiteral("Spot");
        result.userNumber = number;
        result.orderIndex = order;
        return result;
    }

    // The defaults number the fixtures from 1, start the order index at -1 and set no custom
    // values.
    CreatedFixtures create(std::size_t count, std::uint32_t number = 1, std::int32_t order = -1,
                           const CustomProperties::PropertyMap& values = {})
    {
        std::vector<QPoint> positions;
        // Fixtures are lined up 100 apart at y = 50, so the position of each instance tells which
        // index it was made for: index 2 lies at (200, 50).
        for (std::size_t i = 0; i < count; ++i)
            positions.emplace_back(static_cast<int>(i) * 100, 50);
        CreatedFixtures created;
        // All fixtures of one call are created in a single edit, and timeline operations are added
        // to the member shared by the whole test.
        edit([&] {
            created = createFixtures(positions, settings(number, order), FixtureInstanceSettings(), values,
                                     operations);
        });
        return created;
    }

    static std::vector<Archive::ObjectId> ids(Archive::ArrayId array)
    {
        std::vector<Archive::ObjectId> result;
        // The iterator stands before the first object, so next has to be called before an id is
        // read. An empty array gives an empty list.
        auto it = Archive::getIterator(array, 0);
        while (it.next())
            result.push_back(it.getObjectId());
        return result;
    }

    static Pellin::Bitvector bits(Archive::ArrayId array, std::initializer_list<std::uint32_t> set)
    {
        // Sized by capacity and not by the number of objects, since an id can be higher than the
        // count.
        Pellin::Bitvector mask(Archive::getArrayCapacity(array));
        for (const std::uint32_t id : set)
            mask.set(id);
        return mask;
    }

    std::uint32_t modelId = 0;
    TimelineBuilder::Operations operations;
};

TEST_F(FixtureOperations, CreatingAtPositionsMakesFixturesElementsInstancesAndDefaultGroupKeysInOrder)
{
    const CreatedFixtures created = create(3, 5, -1);
    ASSERT_EQ(created.fixtures.size(), 3u);
    // The group id is signed and -1 means that there is no default group, so this is checked
    // before the cast to an object id.
    ASSERT_NE(created.defaultGroupId, -1);
    const auto group = committed<Group>(static_cast<Archive::ObjectId>(created.defaultGroupId));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->getMembers().size(), 3u);
    // The order index counts on from the given start, so the three fixtures get -1, 0 and 1, while
    // their user numbers run 5, 6 and 7.
    std::int32_t expectedOrder = -1;
    std::uint32_t expectedNumber = 5;
    for (std::size_t i = 0; i < 3; ++i) {
        const CreatedFixture& entry = created.fixtures[i];
        const auto fixture = committed<Fixture>(entry.fixtureId);
        ASSERT_TRUE(fixture);
        EXPECT_EQ(fixture->getElementIds().size(), 2u);
        // The link must hold in both directions: the fixture lists its elements, and each element
        // names that fixture as its owner.
        for (const std::uint32_t element : fixture->getElementIds())
            EXPECT_EQ(committed<FixtureElement>(element)->getFixtureId(), entry.fixtureId);
        EXPECT_EQ(group->getMembers()[i], fixtureKey(entry.fixtureId));
        EXPECT_EQ(static_cast<std::int32_t>(fixture->getFixtureOrder()), expectedOrder++);
        EXPECT_EQ(fixture->getUserNumber(), expectedNumber++);
        const auto instance = committed<FixtureInstance>(static_cast<Archive::ObjectId>(entry.instanceId));
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->getFixtureId(), entry.fixtureId);
        EXPECT_EQ(instance->getLocation().position, QPointF(static_cast<double>(i) * 100, 50));
        // The tracker must list each fixture of array 2 as a user of the model in array 34. These
        // links decide whether the model may later be removed as an orphan.
        EXPECT_TRUE(UsageTracker::getUsers(34, modelId, 2).count(entry.fixtureId));
    }
    EXPECT_EQ(ids(3).size(), 6u);
    EXPECT_EQ(ids(4).size(), 3u);
    // Number 6 is the second fixture, as numbering started at 5.
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(6), created.fixtures[1].fixtureId);
}

TEST_F(FixtureOperations, OrderIndexesStopAtTheCapacityAndNumberZeroLeavesTheFirstUnnumbered)
{
    struct Case
    {
        std::int32_t order;
        std::vector<std::int32_t> expected;
    };
    // Later indexes stop at 2000: 1999 is followed by 2000 and then 2000 again. The start value
    // itself is not limited, so 2500 stays for the first fixture while the next two get 2000.
    for (const Case& test : {Case{1999, {1999, 2000, 2000}}, Case{2500, {2500, 2000, 2000}}, Case{7, {7, 8, 9}}}) {
        const CreatedFixtures created = create(3, 0, test.order);
        ASSERT_EQ(created.fixtures.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto fixture = committed<Fixture>(created.fixtures[i].fixtureId);
            EXPECT_EQ(static_cast<std::int32_t>(fixture->getFixtureOrder()), test.expected[i]) << test.order;
        }
        // A start number of 0 leaves only the first fixture without a number; the second one still
        // receives one.
        EXPECT_EQ(committed<Fixture>(created.fixtures[0].fixtureId)->getUserNumber(), 0u);
        EXPECT_NE(committed<Fixture>(created.fixtures[1].fixtureId)->getUserNumber(), 0u);
    }
}

TEST_F(FixtureOperations, UndoThenRedoOfCreationGivesTheSameIdsAndBytes)
{
    // The property has to exist for array 2 before fixtures are created with a value for it. It
    // belongs to the set-up, so it is committed in an edit of its own.
    edit([] {
        auto properties = Archive::ObjectPtr<CustomProperties>(Archive::getMod(0, 10));
        properties->addProperty(2, QStringLiteral("Zone"));
    });
    CreatedFixtures created = create(2, 1, -1, {{QStringLiteral("Zone"), QStringLiteral("North")}});
    // Both snapshots are taken after the creation, because the test removes and restores the
    // fixtures and must arrive back at this point, not at the empty project.
    const auto afterCreation = savedObjects();
    const TrackerState trackerAfterCreation = trackerState();

    std::vector<std::uint32_t> removedIds;
    // The callback receives the fixture ids in the order of creation, which the next check relies
    // on.
    edit([&] { removeCreatedFixtures(created, [&](std::uint32_t id) { removedIds.push_back(id); }); });
    EXPECT_EQ(removedIds, (std::vector<std::uint32_t>{created.fixtures[0].fixtureId, created.fixtures[1].fixtureId}));
    EXPECT_TRUE(ids(2).empty());
    EXPECT_TRUE(ids(3).empty());
    EXPECT_TRUE(ids(4).empty());
    // User number 1 is released by the removal, so looking it up finds no fixture.
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(1), 0xFFFFFFFFu);
    EXPECT_TRUE(Archive::findObject<CustomProperties>(10)->getObjectProperties(2, created.fixtures[0].fixtureId).empty());

    // The same record that drove the removal now drives the restore. Objects return under their
    // old ids, so references to them, the user numbers and the custom values hold again.
    edit([&] { restoreCreatedFixtures(created); });
    EXPECT_EQ(changesSince(afterCreation), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerAfterCreation), std::vector<std::string>());
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(1), created.fixtures[0].fixtureId);
    EXPECT_EQ(Archive::findObject<CustomProperties>(10)->getPropertyValue(2, created.fixtures[1].fixtureId,
                                                                           QStringLiteral("Zone")),
              QStringLiteral("North"));
}

TEST_F(FixtureOperations, CopyingGroupMembershipsSkipsDefaultGroups)
{
    const CreatedFixtures created = create(2);
    const std::uint32_t source = created.fixtures[0].fixtureId;
    const std::uint32_t target = created.fixtures[1].fixtureId;
    Archive::ObjectId userGroup = 0;
    // The user group contains only the source, so the target's key must be appended after it. The
    // default group already has both fixtures and must stay at two members.
    edit([&] { userGroup = add(makeGroup({fixtureKey(source)})); });
    // The default group lists the source too, yet must not gain a second key.
    edit([&] { copyGroupMemberships(*committed<Fixture>(target), fixtureKey(source), operations); });
    EXPECT_EQ(committed<Group>(userGroup)->getMembers(),
              (std::vector<FixOrGroupKey>{fixtureKey(source), fixtureKey(target)}));
    EXPECT_EQ(committed<Group>(static_cast<Archive::ObjectId>(created.defaultGroupId))->getMembers().size(), 2u);
}

TEST_F(FixtureOperations, DuplicateTakesTheNextNumberTheDefaultGroupAndTheCustomValues)
{
    edit([] {
        auto properties = Archive::ObjectPtr<CustomProperties>(Archive::getMod(0, 10));
        properties->addProperty(2, QStringLiteral("Zone"));
    });
    const CreatedFixtures created = create(1, 10, -1, {{QStringLiteral("Zone"), QStringLiteral("East")}});
    std::int32_t copy = -1;
    edit([&] { copy = duplicateFixture(created.fixtures[0].fixtureId, operations); });
    ASSERT_NE(copy, -1);
    const auto fixture = committed<Fixture>(static_cast<Archive::ObjectId>(copy));
    // The source has number 10, and the copy takes the next one, 11.
    EXPECT_EQ(fixture->getUserNumber(), 11u);
    EXPECT_EQ(fixture->getElementIds().size(), 2u);
    EXPECT_TRUE(committed<Group>(static_cast<Archive::ObjectId>(created.defaultGroupId))
                    ->contains(fixtureKey(static_cast<std::uint32_t>(copy))));
    EXPECT_EQ(Archive::findObject<CustomProperties>(10)->getPropertyValue(2, static_cast<std::uint32_t>(copy),
                                                                           QStringLiteral("Zone")),
              QStringLiteral("East"));
}

// With every fixture number taken no copy is made: a copy never goes without a number.
TEST_F(FixtureOperations, DuplicateMakesNothingWhenNoFixtureNumberIsFree)
{
    const CreatedFixtures created = create(1, 10, -1);
    edit([] {
        // The pool of user numbers for array 2, opened for editing, so claiming numbers has to
        // happen inside an edit.
        FreeUserNumbers* pool = UsageTracker::editUserNumberPool(2, UsageRecords::NoId);
        ASSERT_NE(pool, nullptr);
        // Claims the whole range from 1 to 99999, including 10, which the created fixture already
        // holds, so no number is left for a copy.
        for (std::uint32_t n = 1; n <= 99999; ++n)
            pool->claim(n, false);
    });
    const std::vector<Archive::ObjectId> before = ids(2);
    // Preset to 0, so the -1 below must come from duplicateFixture. The list of fixture ids is
    // compared as well, to show that no half-made copy stays behind.
    std::int32_t copy = 0;
    edit([&] { copy = duplicateFixture(created.fixtures[0].fixtureId, operations); });
    EXPECT_EQ(copy, -1);
    EXPECT_EQ(ids(2), before);
}

TEST_F(FixtureOperations, RemovalWithBothMasksEmptyTouchesNothing)
{
    create(1);
    const auto before = savedObjects();
    FixtureRemover remover;
    TimelineBuilder::Operations removal;
    // The callback is left empty too. With no bit set in either mask there is no fixture to
    // report, and neither the remover nor the operations may record anything.
    edit([&] { remover.remove(bits(2, {}), bits(4, {}), {}, removal); });
    EXPECT_TRUE(remover.isEmpty());
    EXPECT_TRUE(removal.empty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

TEST_F(FixtureOperations, RemovingEveryTraceAndRestoringItInOrder)
{
    edit([] {
        auto properties = Archive::ObjectPtr<CustomProperties>(Archive::getMod(0, 10));
        properties->addProperty(2, QStringLiteral("Zone"));
    });
    const CreatedFixtures created = create(3, 1, -1, {{QStringLiteral("Zone"), QStringLiteral("West")}});
    const std::uint32_t a = created.fixtures[0].fixtureId;
    const std::uint32_t b = created.fixtures[1].fixtureId;
    const std::uint32_t c = created.fixtures[2].fixtureId;
    // The second element of b. The user group will refer to b only through this element, never
    // through the fixture's own key.
    const auto elementOfB = committed<Fixture>(b)->getElementIds()[1];
    Archive::ObjectId userGroup = 0;
    std::uint32_t timelineId = 0;
    edit([&] {
        // Removing a and b has to leave just c here, which means that the key for an element of b
        // must go along with b itself.
        userGroup = add(makeGroup({fixtureKey(c), fixtureKey(a), fixtureElementRowKey(b, elementOfB)}));
        timelineId = add(makeTimeline());
        TimelineOperations ignored;
        // The only row of this element is fixture a. Once that row is gone the element has nothing
        // left to control, so the timeline ends up with no elements.
        addTimelineElement(*Archive::editObject<Timeline>(timelineId), makeElement(TimelineElScene, {fixtureKey(a)}),
                           0, 1000, 0, 0, 0xFFFFFFFFu, -1, QString(), ignored);
    });
    const auto before = savedObjects();
    const TrackerState trackerBefore = trackerState();

    // Two of three: the default group keeps its last member.
    FixtureRemover remover;
    TimelineBuilder::Operations removal;
    std::vector<std::uint32_t> told;
    edit([&] {
        // The two masks are independent. Both a and b are removed as fixtures, but only the
        // instance of a is named, so the instance of b is expected to remain.
        remover.remove(bits(2, {a, b}), bits(4, {static_cast<std::uint32_t>(created.fixtures[0].instanceId)}),
                       [&](std::uint32_t id) { told.push_back(id); }, removal);
    });
    EXPECT_EQ(told, (std::vector<std::uint32_t>{a, b}));
    EXPECT_EQ(committed<Group>(userGroup)->getMembers(), std::vector<FixOrGroupKey>{fixtureKey(c)});
    EXPECT_EQ(committed<Group>(static_cast<Archive::ObjectId>(created.defaultGroupId))->getMembers(),
              std::vector<FixOrGroupKey>{fixtureKey(c)});
    EXPECT_TRUE(committed<Timeline>(timelineId)->getElementCount() == 0);
    EXPECT_FALSE(committed<FixtureElement>(elementOfB));
    EXPECT_TRUE(committed<FixtureInstance>(static_cast<Archive::ObjectId>(created.fixtures[1].instanceId)));
    EXPECT_FALSE(committed<FixtureInstance>(static_cast<Archive::ObjectId>(created.fixtures[0].instanceId)));

    // The restore gets the same operations object that the removal filled, and must bring back
    // group members in their old order, the timeline element and the user numbers.
    edit([&] { remover.restore(removal); });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(2), b);
    // The remover is used again below, so its record is emptied first; otherwise the second
    // restore would still hold entries of the first removal.
    remover.clear();

    // All three: the emptied default group goes, and comes back.
    edit([&] {
        remover.remove(bits(2, {a, b, c}), bits(4, {}), {}, removal);
        // Has to follow remove: the model becomes an orphan only when its last fixture is gone.
        // Both happen in one edit, so the check must see changes that are not committed yet.
        remover.removeOrphanModels();
    });
    EXPECT_FALSE(committed<Group>(static_cast<Archive::ObjectId>(created.defaultGroupId)));
    EXPECT_EQ(UsageTracker::getDefaultGroupOfFixtureModel(ModelKey.getWord()), 0xFFFFFFFFu);
    EXPECT_FALSE(committed<FixtureModel>(modelId));
    // Now the default group and the model have to return along with the fixtures, under the ids
    // they had, so that the tracker leads from the model key to modelId again.
    edit([&] { remover.restore(removal); });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    EXPECT_EQ(UsageTracker::getFixtureModelId(ModelKey.getWord()), modelId);
}

TEST_F(FixtureOperations, AModelStillInUseStaysAndARemovedOneComesBackWithItsResourceReference)
{
    create(1);
    const auto before = savedObjects();
    FixtureModelUndo undo;
    edit([&] {
        // One fixture still uses the model, so neither the single call nor the one with a mask may
        // remove it.
        removeFixtureModelIfOrphan(modelId, undo);
        Pellin::Bitvector mask = bits(34, {modelId});
        removeOrphanFixtureModels(mask, undo);
        // The mask is used up even though the model was kept: its bit is cleared once the model
        // has been looked at.
        EXPECT_TRUE(mask.none());
    });
    EXPECT_TRUE(undo.empty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("wash.def"));
    {
        // The file is closed at the end of the block, before it is added as a resource.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("definition");
    }
    std::uint32_t unused = 0;
    QUuid key;
    edit([&] {
        // No fixture is created from this second model, so it is an orphan from the start.
        unused = addModel(FixtureModelKey(12, 35, 1), QStringLiteral("Wash"), 1);
        auto& resources = TarnelProjectResourceManager::ensure()->resources();
        key = resources.addResourceFile(path);
        // The reference is counted by hand here, and the key is then stored in the model. Both are
        // needed, as the removal finds the resource to release through the model's key.
        resources.addReference(key, FixtureModelResourceType, true);
        Archive::editObject<FixtureModel>(unused)->setDefinitionResourceKey(key);
    });
    ASSERT_FALSE(key.isNull());
    // Entry 7 is the use count that the reference of FixtureModelResourceType raises: 1 after the
    // set-up, 0 once the model is removed and 1 again after the restore.
    auto count = [&] { return TarnelProjectResourceManager::find()->resources().getResource(key)->useCounts[7]; };
    EXPECT_EQ(count(), 1);
    // The undo record is still empty from the first part, so it will hold this model alone.
    edit([&] { removeFixtureModelIfOrphan(unused, undo); });
    EXPECT_FALSE(committed<FixtureModel>(unused));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(UsageTracker::getFixtureModelId(FixtureModelKey(12, 35, 1).getWord()), 0xFFFFFFFFu);
    // Restoring also empties the record, as the last check shows, so no separate clear is needed
    // here, unlike with FixtureRemover.
    edit([&] { restoreFixtureModels(undo); });
    EXPECT_TRUE(committed<FixtureModel>(unused));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(UsageTracker::getFixtureModelId(FixtureModelKey(12, 35, 1).getWord()), unused);
    EXPECT_TRUE(undo.empty());
}

} // namespace FixtureOperationsTestFile
