/*
 * Pins down which object ids an array gives out: it counts upward, keeps removed ids in a queue,
 * and lets a caller reserve an id of its choice. Most tests work through transactions on the
 * fixture's database and compare the returned ids, or the queue itself, with exact numbers; one
 * drives an allocator directly. The steps inside a test build on each other, since earlier
 * insertions and removals decide the ids that later lines expect.
 */
#include "database_fixture.h"

#include "archive/id_allocator.h"
#include "archive/transponders.h"

#include <deque>
#include <vector>

namespace IdAllocationTestFile {

using namespace ArchiveTest;
using namespace Archive;

// Copies the queue into a vector, so one comparison checks both content and order, the oldest
// waiting id first.
std::vector<ObjectId> freeIds(const Array& array)
{
    const auto& queue = array.getIdAllocator().getFreeIds();
    return std::vector<ObjectId>(queue.begin(), queue.end());
}

TEST_F(DatabaseTest, FullArrayRefusesAnInsertionAndThenReusesARemovedId)
{
    EditContext context(db);
    std::vector<ObjectId> ids;
    for (int i = 0; i < 3; ++i) {
        // INVALID_OBJECT asks for any id; addObject writes the chosen one back into the variable.
        ObjectId id = INVALID_OBJECT;
        addObject(SmallArray, id, makeThing(i), db);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<ObjectId>{0, 1, 2}));

    ObjectId fourth = INVALID_OBJECT;
    try {
        addObject(SmallArray, fourth, makeThing(3), db);
        FAIL() << "a fourth insertion found an id";
    } catch (const archive_exception& error) {
        EXPECT_EQ(error.code(), IdAllocationFailedOnAdd);
        EXPECT_EQ(error.arrayId(), SmallArray);
        EXPECT_EQ(error.databaseId(), db);
    }
    // The failed call left the transaction as it was.
    context.commit();
    EXPECT_EQ(getArrayObjectCount(SmallArray, db), 3u);

    // With 0, 1 and 2 handed out, counting cannot go on, so the single waiting id is reused at
    // once, however short the queue is.
    remove(SmallArray, 1);
    EXPECT_EQ(add(SmallArray, 10), 1u);
    EXPECT_EQ(committedValue(SmallArray, 1), 10);
}

TEST_F(DatabaseTest, RemovedIdsWaitUntilMoreThanTheReuseThresholdAreQueued)
{
    {
        EditContext context(db);
        for (int i = 0; i < 200; ++i) {
            ObjectId id = INVALID_OBJECT;
            addObject(ThingArray, id, makeThing(i), db);
        }
        context.commit();
    }
    {
        EditContext context(db);
        // 5 enters the queue ahead of 6 and of the later removals, so it is the first id to come
        // back below.
        removeObject(ThingArray, get(ThingArray, 5, db), db);
        removeObject(ThingArray, get(ThingArray, 6, db), db);
        context.commit();
    }
    EXPECT_EQ(add(ThingArray, 1), 200u);
    EXPECT_EQ(add(ThingArray, 2), 201u);

    // 99 more removals make 101 waiting ids: now the oldest comes back first.
    {
        EditContext context(db);
        for (ObjectId id = 100; id < 199; ++id)
            removeObject(ThingArray, get(ThingArray, id, db), db);
        context.commit();
    }
    EXPECT_EQ(array(ThingArray).getIdAllocator().getFreeIds().size(), 101u);
    EXPECT_EQ(add(ThingArray, 3), 5u);
    // 100 waiting is not more than the threshold: counting upward resumes.
    EXPECT_EQ(add(ThingArray, 4), 202u);
}

TEST(IdAllocatorTest, ReservingAnIdQueuesTheSkippedIdsInOrder)
{
    IdAllocator allocator;
    ASSERT_TRUE(allocator.reserveId(10));
    EXPECT_EQ(std::vector<ObjectId>(allocator.getFreeIds().begin(), allocator.getFreeIds().end()),
              (std::vector<ObjectId>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(allocator.getNextId(), 11u);

    // A queued id may be reserved once; an id handed out may not.
    EXPECT_TRUE(allocator.reserveId(4));
    // The first call took 4 out of the queue. It is now neither queued nor at or above the next
    // id, 11, and so counts as handed out, just like 10.
    EXPECT_FALSE(allocator.reserveId(4));
    EXPECT_FALSE(allocator.reserveId(10));
    EXPECT_FALSE(allocator.reserveId(10000)); // above the default maximum 9999

    ObjectId id = INVALID_OBJECT;
    // Nine ids still wait (0 to 9 without 4), too few for reuse, so counting goes on. The refused
    // 10000 did not move it.
    ASSERT_TRUE(allocator.allocateId(id));
    EXPECT_EQ(id, 11u);
}

TEST_F(DatabaseTest, AddingUnderAChosenIdReservesItAndQueuesTheGap)
{
    EXPECT_EQ(add(ThingArray, 1, 10), 10u);
    EXPECT_EQ(freeIds(array(ThingArray)), (std::vector<ObjectId>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(add(ThingArray, 2), 11u);
    // The size follows the highest id, 11 + 1, and not the two objects held.
    EXPECT_EQ(getArraySize(ThingArray, db), 12u);

    // A taken id cannot be chosen again.
    EditContext context(db);
    ObjectId taken = 10;
    EXPECT_EQ(errorCodeOf([&] { addObject(ThingArray, taken, makeThing(3), db); }), IdAllocationFailedOnAdd);
}

TEST_F(DatabaseTest, CancellingGivesInsertedIdsBackToTheEndOfTheQueue)
{
    add(ThingArray, 0, 2); // queues 0 and 1
    {
        EditContext context(db);
        // Two waiting ids are too few for reuse, so these insertions take 3, 4 and 5.
        for (int i = 0; i < 3; ++i) {
            ObjectId id = INVALID_OBJECT;
            addObject(ThingArray, id, makeThing(i), db);
        }
        // destroyed without a commit
    }
    EXPECT_EQ(freeIds(array(ThingArray)), (std::vector<ObjectId>{0, 1, 3, 4, 5}));
    EXPECT_EQ(getArrayObjectCount(ThingArray, db), 1u);
}

TEST_F(DatabaseTest, InsertingAndRemovingInOneTransactionLeavesNothingButAFreeId)
{
    // Declared before the transponder, whose callback refers to it: locals are destroyed in
    // reverse order.
    int deliveries = 0;
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) { ++deliveries; };
    EditContext context(db);
    ObjectId id = INVALID_OBJECT;
    addObject(ThingArray, id, makeThing(1), db);
    // The object exists only as a pending edit, so it is looked up through the context view.
    removeObject(ThingArray, getFromContext(ThingArray, id, db), db);
    EXPECT_FALSE(getFromContext(ThingArray, id, db).holdsObject());
    context.commit();
    EXPECT_EQ(deliveries, 0);
    EXPECT_FALSE(get(ThingArray, id, db).holdsObject());
    // The array never grew, yet the allocator has moved past id 0, which therefore ends up in the
    // queue.
    EXPECT_EQ(getArraySize(ThingArray, db), 0u);
    EXPECT_EQ(freeIds(array(ThingArray)), (std::vector<ObjectId>{0}));
}

} // namespace IdAllocationTestFile
