/*
 * Exercises the archive's access functions on live databases: the registry that hands out database
 * ids, plain reads, edit transactions, iterators, typed pointers, restores, checksums and closing.
 * The first test opens and cleans up its own databases, while the fixture tests work on one
 * database through db and its helpers. Two views recur: get and getIterator read committed
 * objects, while the FromContext and Edit variants also show the calling thread's pending changes.
 * An EditContext must exist before objects are changed, and its changes reach the committed view
 * only through commit.
 */
#include "database_fixture.h"

#include <thread>
#include <vector>

namespace AccessTestFile {

using namespace ArchiveTest;
using namespace Archive;

TEST(DatabaseRegistryTest, DatabaseIdsAreTheLowestFreeOnesAndTheFirstBecomesCurrent)
{
    // The ids checked below depend on an empty registry, so a database left open by an earlier
    // test has to stop this one here.
    ASSERT_EQ(getCurrentDatabase(), NO_ID);
    setCurrentDatabase(NO_ID); // allowed with nothing open

    // With no id given, the lookup falls back to the current database. None is current, so the
    // error carries NO_ID, which reads as 4294967295 unsigned.
    try {
        getDb(0);
        FAIL() << "found a database with none current";
    } catch (const archive_exception& error) {
        EXPECT_EQ(error.code(), DatabaseNotPresent);
        EXPECT_EQ(error.databaseId(), 4294967295u);
    }

    const DatabaseId first = initialiseDatabase(DatabaseInitialiser(), testArrays());
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(getCurrentDatabase(), 1u);
    EXPECT_EQ(initialiseDatabase(DatabaseInitialiser(), testArrays()), 2u);
    EXPECT_EQ(getCurrentDatabase(), 1u);
    EXPECT_EQ(initialiseDatabase(DatabaseInitialiser(), testArrays()), 3u);
    // Asking for a particular id that is in use is refused; the registry does not move on to the
    // next free one.
    EXPECT_EQ(errorCodeOf([] { initialiseDatabase(DatabaseInitialiser(), testArrays(), 2); }), DatabaseAlreadyPresent);

    EXPECT_EQ(errorCodeOf([] { setCurrentDatabase(5); }), DatabaseNotPresent);
    EXPECT_EQ(getCurrentDatabase(), 1u);

    // Closing the current database leaves none current, although 2 and 3 are still open. The next
    // one opened takes the freed id 1 and becomes current because there was none.
    cleanupDatabase(1);
    EXPECT_EQ(getCurrentDatabase(), NO_ID);
    EXPECT_FALSE(isDatabaseOpen(1));
    EXPECT_EQ(initialiseDatabase(DatabaseInitialiser(), testArrays()), 1u);
    EXPECT_EQ(getCurrentDatabase(), 1u);
    EXPECT_EQ(errorCodeOf([] { cleanupDatabase(9); }), DatabaseNotPresent);

    // These queries answer an unknown array or database with null or 0, where getDb and
    // cleanupDatabase throw.
    EXPECT_EQ(getArrayName(ThingArray, 2), QStringLiteral("things"));
    EXPECT_EQ(getArrayCapacity(SmallArray, 2), 3u);
    EXPECT_EQ(getArray(99, 2), nullptr);
    EXPECT_EQ(getArrayCapacity(ThingArray, 9), 0u);

    // The registry outlives the test, so every database opened here has to be closed again.
    for (DatabaseId id : {1u, 2u, 3u})
        cleanupDatabase(id);
    EXPECT_EQ(getCurrentDatabase(), NO_ID);
}

TEST_F(DatabaseTest, ReadsBeyondTheTableGiveNullAndSearchesBeyondItFail)
{
    // An id outside the table reads as an empty pointer, but an unknown array is an error.
    EXPECT_FALSE(get(ThingArray, 999, db).holdsObject());
    EXPECT_FALSE(get(ThingArray, INVALID_OBJECT, db).holdsObject());
    EXPECT_EQ(errorCodeOf([&] { get(99, 0, db); }), ArrayNotPresent);

    // Placing an object at id 2 grows the table to slots 0 to 2, and removing it keeps all three.
    // Searches may therefore start at ids up to 2 and find nothing, while findNext from 3 throws.
    add(ThingArray, 1, 2);
    remove(ThingArray, 2);
    const Array& things = array(ThingArray);
    EXPECT_EQ(things.getSlotCount(), 3u);
    EXPECT_FALSE(findNext(things, INVALID_OBJECT).holdsObject());
    EXPECT_FALSE(find(things, 500).holdsObject());
    try {
        findNext(things, 3);
        FAIL() << "searched beyond the slots";
    } catch (const archive_exception& error) {
        EXPECT_EQ(error.code(), FindError);
        EXPECT_EQ(error.objectId(), 3u);
        EXPECT_EQ(error.arrayId(), ThingArray);
        EXPECT_EQ(error.databaseId(), db);
    }
}

TEST_F(DatabaseTest, OnlyTheEditingThreadSeesItsPendingChanges)
{
    const ObjectId edited = add(ThingArray, 1);
    const ObjectId removed = add(ThingArray, 2);
    const PointerBase committedEdited = get(ThingArray, edited, db);

    EditContext context(db);
    // The first getMod makes the transaction's private copy and later calls return that same copy,
    // so edits accumulate. The committed object stays as it was.
    const PointerBase copy = getMod(ThingArray, edited, db);
    thingOf(copy)->value = 10;
    EXPECT_EQ(getMod(ThingArray, edited, db).object(), copy.object());
    removeObject(ThingArray, get(ThingArray, removed, db), db);
    ObjectId added = INVALID_OBJECT;
    addObject(ThingArray, added, makeThing(3), db);

    EXPECT_EQ(getFromContext(ThingArray, edited, db).object(), copy.object());
    EXPECT_FALSE(getFromContext(ThingArray, removed, db).holdsObject());
    EXPECT_EQ(valueOf(getFromContext(ThingArray, added, db)), 3);
    EXPECT_FALSE(getMod(ThingArray, removed, db).holdsObject());
    EXPECT_EQ(get(ThingArray, edited, db).object(), committedEdited.object());

    // The transaction belongs to the thread that opened it, so another thread sees the committed
    // state even through the context functions. The join comes before the commit, which keeps the
    // changes pending while these checks run.
    std::thread([&] {
        EXPECT_EQ(getFromContext(ThingArray, edited, db).object(), committedEdited.object());
        EXPECT_EQ(valueOf(getFromContext(ThingArray, removed, db)), 2);
        EXPECT_FALSE(getFromContext(ThingArray, added, db).holdsObject());
        EXPECT_FALSE(EditContext::contextExists(db));
    }).join();

    context.commit();
    // Commit publishes the edited copy itself, so a pointer taken from getMod has the same address
    // as the committed object.
    EXPECT_EQ(get(ThingArray, edited, db).object(), copy.object());
}

TEST_F(DatabaseTest, IteratorsWalkTheirViewInIdOrder)
{
    // Ids start at 0, so each value equals its id until the transaction drops 3, adds 9 and
    // changes 1.
    for (int i = 0; i < 6; ++i)
        add(ThingArray, i);
    EditContext context(db);
    removeObject(ThingArray, get(ThingArray, 3, db), db);
    ObjectId nine = 9;
    addObject(ThingArray, nine, makeThing(9), db);
    thingOf(getMod(ThingArray, 1, db))->value = 100;

    // An iterator starts before its first object, so next has to succeed before get is called.
    auto walk = [](ArrayIterator it) {
        std::vector<int> values;
        while (it.next())
            values.push_back(valueOf(it.get()));
        return values;
    };
    EXPECT_EQ(walk(getIterator(ThingArray, db)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(walk(getIteratorFromContext(ThingArray, db)), (std::vector<int>{0, 100, 2, 4, 5, 9}));

    // Backward searches mirror the forward ones.
    const Array& things = array(ThingArray);
    // INVALID_OBJECT starts a backward search from the end. From 4, the pending view skips the
    // removed 3 and gives 2, while the committed view still gives 3.
    EXPECT_EQ(valueOf(findBackEdit(things, INVALID_OBJECT)), 9);
    EXPECT_EQ(valueOf(findBackEdit(things, 9)), 5);
    EXPECT_EQ(valueOf(findBackEdit(things, 4)), 2);
    EXPECT_EQ(valueOf(findBack(things, 4)), 3);
    // Id 9 is the last slot, so searching on from it finds nothing; 10 lies beyond the slots and
    // throws.
    EXPECT_FALSE(findNextEdit(things, 9).holdsObject());
    EXPECT_EQ(errorCodeOf([&] { findNextEdit(things, 10); }), FindError);

    // An edit iterator hands out the transaction's copies.
    ArrayIterator edits = getModIterator(ThingArray, db);
    // Id 1 already has a copy holding 100, which the iterator reuses, so it ends at 1100 and not
    // 1001.
    while (edits.next())
        thingOf(edits.getMod())->value += 1000;
    context.commit();
    EXPECT_EQ(walk(getIterator(ThingArray, db)), (std::vector<int>{1000, 1100, 1002, 1004, 1005, 1009}));
}

TEST_F(DatabaseTest, TypedPointersReadThroughTheAccessFunctions)
{
    const ObjectId id = add(ThingArray, 42);
    ConstObjectPtr<Thing> thing(id, db);
    ASSERT_TRUE(thing);
    EXPECT_EQ(thing->value, 42);
    EXPECT_EQ(thing.getSequenceNumber(), 0x01000001u);

    // A pointer of the wrong type tests false but keeps the slot's sequence number.
    ConstObjectPtr<Gadget> gadget(get(ThingArray, id, db));
    EXPECT_FALSE(gadget);
    EXPECT_EQ(gadget.getSequenceNumber(), 0x01000001u);
    EXPECT_FALSE(ConstObjectPtr<Thing>(id + 1, db));
}

TEST_F(DatabaseTest, ReadersKeepTheCommittedObjectTheyHold)
{
    const ObjectId id = add(ThingArray, 1);
    // Holding this pointer keeps the old object alive through the edit and the removal, along with
    // the number it was read with.
    const PointerBase held = get(ThingArray, id, db);
    edit(ThingArray, id, 2);
    remove(ThingArray, id);
    // The committed object was never changed in place and is still alive.
    EXPECT_EQ(valueOf(held), 1);
    EXPECT_EQ(held.getSequenceNumber(), 0x01000001u);
    EXPECT_FALSE(get(ThingArray, id, db).holdsObject());
}

TEST_F(DatabaseTest, EditOperationsRefuseInconsistentRequests)
{
    const ObjectId id = add(ThingArray, 1);
    const PointerBase committed = get(ThingArray, id, db);
    // Leaves slot 1 present but empty for the replace case below.
    add(ThingArray, 2);
    remove(ThingArray, 1);

    struct Case
    {
        const char* what;
        std::function<void()> operation;
        int code;
    };
    // Each case has one thing wrong, so the code identifies the check that fired. The touched ids
    // get a pending copy first through getMod, and the empty slot is given 0x01000002, its number
    // after one add and one removal, so only the missing object is at fault.
    const std::vector<Case> cases = {
        {"remove nothing", [&] { removeObject(ThingArray, PointerBase(), db); }, RemovedInvalidObject},
        {"remove with a stale number", [&] {
             getMod(ThingArray, id, db);
             removeObject(ThingArray, PointerBase(committed.shared(), 0x01000007u), db);
         }, SequenceMismatchOnRemove},
        {"restore nothing", [&] { restoreObject(ThingArray, PointerBase(), NO_ID, db); }, RestoredInvalidObject},
        {"restore a touched id", [&] {
             getMod(ThingArray, id, db);
             restoreObject(ThingArray, committed, NO_ID, db);
         }, RestoredObjectHasPendingEdits},
        {"restore over an object", [&] { restoreObject(ThingArray, committed, NO_ID, db); }, RestoredObjectAlreadyExists},
        {"replace a touched id", [&] {
             getMod(ThingArray, id, db);
             replaceObject(ThingArray, id, committed.getSequenceNumber(), makeThing(5), db);
         }, ReplacedObjectHasPendingEdits},
        {"replace an empty slot", [&] { replaceObject(ThingArray, 1, 0x01000002u, makeThing(5), db); }, ReplacedInvalidObject},
        {"replace with a stale number", [&] { replaceObject(ThingArray, id, 0x01000005u, makeThing(5), db); }, SequenceMismatchOnReplace},
    };
    for (const Case& c : cases) {
        // A fresh context for each case, dropped without a commit, keeps one case's pending copies
        // from reaching the next.
        EditContext context(db);
        EXPECT_EQ(errorCodeOf(c.operation), c.code) << c.what;
    }
}

TEST_F(DatabaseTest, ARestoreSucceedsOnlyWhileTheSlotIsUnchanged)
{
    const ObjectId id = add(ThingArray, 1);
    const PointerBase original = get(ThingArray, id, db);
    remove(ThingArray, id);
    {
        EditContext context(db);
        restoreObject(ThingArray, original, original.getSequenceNumber(), db);
        context.commit();
    }
    EXPECT_EQ(get(ThingArray, id, db).object(), original.object());
    // Each commit to a slot raises its number by one: added at 0x01000001, removed at 0x01000002,
    // restored at 0x01000003.
    EXPECT_EQ(get(ThingArray, id, db).getSequenceNumber(), original.getSequenceNumber() + 2);

    // Removed again, then the slot moves on: the old expectation no longer holds.
    remove(ThingArray, id);
    {
        EditContext context(db);
        restoreObject(ThingArray, original, original.getSequenceNumber(), db);
        // The slot has since been restored and removed again, so the original number no longer
        // fits. The mismatch surfaces at commit, not in restoreObject.
        EXPECT_EQ(errorCodeOf([&] { context.commit(); }), CommitFailure);
    }
    EXPECT_FALSE(get(ThingArray, id, db).holdsObject());
}

// Restoring and then removing an object in one transaction must leave it
// removed, as the transaction's own view shows.
TEST_F(DatabaseTest, ARestoreUndoneInTheSameTransactionRestoresNothing)
{
    const ObjectId id = add(ThingArray, 1);
    const PointerBase original = get(ThingArray, id, db);
    remove(ThingArray, id);
    EditContext context(db);
    restoreObject(ThingArray, original, NO_ID, db);
    // The object exists only in the pending view at this point, so it has to be fetched from the
    // context; get would return an empty pointer.
    removeObject(ThingArray, getFromContext(ThingArray, id, db), db);
    EXPECT_FALSE(getFromContext(ThingArray, id, db).holdsObject());
    context.commit();
    EXPECT_FALSE(get(ThingArray, id, db).holdsObject());
    const auto& queue = array(ThingArray).getIdAllocator().getFreeIds();
    // The id must be queued exactly once: a second entry could give the same id to two later
    // objects.
    EXPECT_EQ(std::count(queue.begin(), queue.end(), id), 1);
}

TEST_F(DatabaseTest, ChecksumOfAnEmptyArrayIsZero)
{
    EXPECT_EQ(array(OtherArray).getCrc(), 0u);
    add(OtherArray, 1);
    const std::uint32_t one = array(OtherArray).getCrc();
    EXPECT_NE(one, 0u);
    // The stale entry shows that getArrayCrcs replaces the vector's contents instead of appending,
    // leaving one pair per array in array order.
    std::vector<std::pair<unsigned, unsigned>> crcs{{99, 99}};
    getDb(db).getArrayCrcs(crcs);
    ASSERT_EQ(crcs.size(), 4u);
    EXPECT_EQ(crcs[0], (std::pair<unsigned, unsigned>{SmallArray, 0u}));
    EXPECT_EQ(crcs[3], (std::pair<unsigned, unsigned>{OtherArray, one}));
}

TEST_F(DatabaseTest, ClosingEmptiesEveryArray)
{
    add(ThingArray, 1);
    mutateDatabaseUniqueId(QUuid::createUuid(), db);
    EXPECT_TRUE(isDatabaseModified(db));
    closeDatabase(db);
    EXPECT_FALSE(isDatabaseModified(db));
    EXPECT_TRUE(getDatabaseUniqueId(db).isNull());
    EXPECT_EQ(getArraySize(ThingArray, db), 0u);
    // The closed database still accepts objects, and its ids start again at 0.
    EXPECT_EQ(add(ThingArray, 2), 0u);
}

} // namespace AccessTestFile
