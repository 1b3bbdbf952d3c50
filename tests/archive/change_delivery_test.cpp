#include "database_fixture.h"

#include "archive/directory.h"
#include "archive/transponders.h"

#include <QCoreApplication>
#include <QMetaType>

#include <cmath>
#include <string>
#include <vector>

namespace ChangeDeliveryTestFile {

using namespace ArchiveTest;
using namespace Archive;

std::vector<ObjectId> idsOf(const ArrayChangeSet& changes)
{
    std::vector<ObjectId> ids;
    for (const ArrayObjectChange& change : changes)
        ids.push_back(change.objectId);
    return ids;
}

TEST_F(DatabaseTest, ACommitSignalsEachObjectInIdOrderThenTheArray)
{
    add(ThingArray, 0, 3);
    add(ThingArray, 0, 7);
    add(ThingArray, 0, 5);

    std::vector<std::string> log;
    ObjectTransponder watch7(ThingArray, 7, db);
    ObjectTransponder watch3(ThingArray, 3, db);
    ObjectTransponder watch5(ThingArray, 5, db);
    ArrayTransponder arrayWatch(ThingArray, db);
    ArrayTransponder otherArrayWatch(OtherArray, db);
    int qtSignals7 = 0;
    QObject::connect(&watch7, &ObjectTransponder::objectChanged, [&](const ObjectChangeSignal& signal) {
        ++qtSignals7;
        EXPECT_EQ(signal.getObjectId(), 7u);
    });
    auto logObject = [&](const ObjectChangeSignal& signal) {
        log.push_back("object " + std::to_string(signal.getObjectId()) + ": " + std::to_string(valueOf(signal.getBefore()))
                      + " -> " + std::to_string(valueOf(signal.getAfter())));
    };
    watch3.callback = logObject;
    watch7.callback = logObject;
    watch5.callback = logObject;
    std::shared_ptr<const ArrayChangeSet> delivered;
    arrayWatch.callback = [&](const ArrayChangeSignal& signal) {
        EXPECT_EQ(signal.getDatabaseId(), db);
        EXPECT_EQ(signal.getArrayId(), ThingArray);
        delivered = signal.getChanges();
        log.push_back("array");
    };
    otherArrayWatch.callback = [&](const ArrayChangeSignal&) { log.push_back("other array"); };

    {
        EditContext context(db);
        thingOf(getMod(ThingArray, 7, db))->value = 70;
        thingOf(getMod(ThingArray, 3, db))->value = 30;
        context.commit();
    }

    EXPECT_EQ(log, (std::vector<std::string>{"object 3: 0 -> 30", "object 7: 0 -> 70", "array"}));
    EXPECT_EQ(qtSignals7, 1);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(idsOf(*delivered), (std::vector<ObjectId>{3, 7}));
    EXPECT_EQ(delivered->begin()->after.getSequenceNumber(), 0x01000002u);
}

TEST_F(DatabaseTest, ARemovalSignalsTheRemovedObjectAsBefore)
{
    const ObjectId id = add(ThingArray, 4);
    const PointerBase removed = get(ThingArray, id, db);
    ObjectTransponder watch(ThingArray, id, db);
    ObjectChangeSignal received;
    watch.callback = [&](const ObjectChangeSignal& signal) { received = signal; };
    remove(ThingArray, id);
    EXPECT_EQ(received.getObjectId(), id);
    EXPECT_FALSE(received.getAfter().holdsObject());
    EXPECT_EQ(received.getBefore().object(), removed.object());
}

TEST_F(DatabaseTest, SignalsReachReceiversInOtherThreadsByQueuedCopies)
{
    ArrayTransponder watch(ThingArray, db);
    QObject receiver;
    std::vector<ObjectId> received;
    QObject::connect(&watch, &ArrayTransponder::arrayChanged, &receiver,
                     [&](const ArrayChangeSignal& signal) { received = idsOf(*signal.getChanges()); },
                     Qt::QueuedConnection);
    EXPECT_TRUE(QMetaType::fromName("Archive::ArrayChangeSignal").isValid());
    add(ThingArray, 1, 2);
    EXPECT_TRUE(received.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<ObjectId>{2}));
}

TEST_F(DatabaseTest, TranspondersNeedAnOpenDatabaseAndArray)
{
    EXPECT_EQ(errorCodeOf([&] { ArrayTransponder watch(99, db); }), ArrayNotPresent);
    const DatabaseId current = getCurrentDatabase();
    setCurrentDatabase(NO_ID);
    try {
        ArrayTransponder watch(ThingArray, 0);
        FAIL() << "constructed without a current database";
    } catch (const archive_exception& error) {
        EXPECT_EQ(error.code(), DatabaseNotPresent);
        EXPECT_EQ(error.databaseId(), NO_ID);
    }
    setCurrentDatabase(current);
    // Database id 0 is resolved once, at construction.
    ObjectTransponder watch(ThingArray, 0, 0);
    EXPECT_EQ(watch.getDatabaseId(), current);
}

TEST_F(DatabaseTest, DestroyedTranspondersReceiveNothingAndMayOutliveTheirDatabase)
{
    int deliveries = 0;
    auto watch = std::make_unique<ArrayTransponder>(ThingArray, db);
    watch->callback = [&](const ArrayChangeSignal&) { ++deliveries; };
    add(ThingArray, 1);
    watch.reset();
    add(ThingArray, 2);
    EXPECT_EQ(deliveries, 1);

    auto orphan = std::make_unique<ObjectTransponder>(ThingArray, 0, db);
    cleanupDatabase(db);
    EXPECT_EQ(orphan->getList(), nullptr);
    orphan.reset();
}

TEST(MergeArrayChangesTest, FoldsNewerChangesIntoTheAccumulatedSet)
{
    const PointerBase a(std::make_shared<Thing>(1), 0x01000001u);
    const PointerBase b(std::make_shared<Thing>(2), 0x01000002u);
    const PointerBase none;

    ArrayChangeSet accumulated;
    mergeArrayChanges(accumulated, {{5, a, none}});
    ASSERT_EQ(accumulated.size(), 1u);
    EXPECT_EQ(accumulated.begin()->after.object(), a.object());
    EXPECT_FALSE(accumulated.begin()->before.holdsObject());

    // (5: null -> A) + (5: A -> B) = (5: null -> B)
    ArrayChangeSet changed = accumulated;
    mergeArrayChanges(changed, {{5, b, a}});
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.begin()->after.object(), b.object());
    EXPECT_FALSE(changed.begin()->before.holdsObject());

    // (5: null -> A) + (5: A -> null): the object came and went.
    mergeArrayChanges(accumulated, {{5, none, a}});
    EXPECT_TRUE(accumulated.empty());

    // (5: A -> B) + (5: B -> null) = (5: A -> null); entries of other ids join in order.
    ArrayChangeSet edits{{5, b, a}};
    mergeArrayChanges(edits, {{5, none, b}, {2, a, none}, {9, none, none}});
    EXPECT_EQ(idsOf(edits), (std::vector<ObjectId>{2, 5}));
    const ArrayObjectChange& five = *edits.find(5u);
    EXPECT_FALSE(five.after.holdsObject());
    EXPECT_EQ(five.before.object(), a.object());
}

class TestDirectory : public DirectoryBase
{
public:
    TestDirectory(std::initializer_list<std::pair<const double, ObjectId>> entries)
    {
        for (const auto& [number, id] : entries) {
            numbers[number] = id;
            ids[id] = number;
        }
    }
};

struct NumberChange
{
    ObjectId id;
    double newNumber;
    double oldNumber;
    bool operator==(const NumberChange&) const = default;
};

TEST_F(DatabaseTest, DirectoryComparisonReportsEveryRenumberedObject)
{
    DirectoryTransponderBase watch(ThingArray, 0, db);
    std::vector<NumberChange> changes;
    QObject::connect(&watch, qOverload<ArrayId, ObjectId, double, double>(&DirectoryTransponderBase::objectChanged),
                     [&](ArrayId arrayId, ObjectId id, double newNumber, double oldNumber) {
                         EXPECT_EQ(arrayId, 16u);
                         changes.push_back({id, newNumber, oldNumber});
                     });
    const double none = INFINITY;

    watch.checkChanges(16, TestDirectory{{1, 4}}, TestDirectory{{1, 4}, {2, 9}});
    EXPECT_EQ(changes, (std::vector<NumberChange>{{9, 2, none}}));

    changes.clear();
    watch.checkChanges(16, TestDirectory{{1, 4}, {2, 9}, {3, 6}}, TestDirectory{{1, 9}, {2, 4}, {3, 6}});
    EXPECT_EQ(changes, (std::vector<NumberChange>{{4, 2, 1}, {9, 1, 2}}));

    changes.clear();
    watch.checkChanges(16, TestDirectory{{1.5, 4}}, TestDirectory{});
    EXPECT_EQ(changes, (std::vector<NumberChange>{{4, none, 1.5}}));
}

} // namespace ChangeDeliveryTestFile
