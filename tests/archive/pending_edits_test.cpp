// A transaction's pending records: found by key however many there are and
// in whatever order they were made, walked in ascending id by the context
// view and the commit, and nothing of one transaction left in the next.

#include "database_fixture.h"
#include "test_objects.h"

#include "archive/pending_edits.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"

#include <memory>
#include <vector>

namespace PendingEditsTestFile {

using namespace ArchiveTest;
using namespace Archive;

// Copies the keys out, so a test compares the order by value and not by entry address.
std::vector<EditKey> keysOf(const std::vector<EditEntry*>& entries)
{
    std::vector<EditKey> keys;
    for (const EditEntry* entry : entries)
        keys.push_back(entry->key);
    return keys;
}

TEST(PendingEdits, RecordsMadeInAnyOrderAreFoundAndWalkedInAscendingKey)
{
    PendingEdits pending;
    pending.tryEmplace(EditKey{7, 40}, EditRecord{Swap, makeThing(1), 0, 0});
    pending.tryEmplace(EditKey{2, 9}, EditRecord{Swap, makeThing(2), 0, 0});
    // NO_ID in place of an object id makes a record for the array as a whole.
    pending.tryEmplace(EditKey{7, NO_ID}, EditRecord{Dependency, PointerBase(), 5, 0});
    pending.tryEmplace(EditKey{7, 3}, EditRecord{Remove, PointerBase(), 0, 0});
    pending.tryEmplace(EditKey{2, 1}, EditRecord{Insert, makeThing(3), 0, 0});
    // A second record for a key keeps the first.
    EXPECT_FALSE(pending.tryEmplace(EditKey{2, 9}, EditRecord{Remove, PointerBase(), 0, 0}).second);

    // Keys sort by array first and by object id second. NO_ID sorts behind the real ids, which
    // puts the whole-array record of 7 after 40.
    const std::vector<EditKey> expected{{2, 1}, {2, 9}, {7, 3}, {7, 40}, {7, NO_ID}};
    EXPECT_EQ(keysOf(pending.ordered()), expected);
    // The value 2 shows that the refused Remove did not overwrite the first record.
    EXPECT_EQ(valueOf(pending.find(2, 9)->record.object), 2);
    EXPECT_EQ(pending.find(2, 3), nullptr);
    // The Remove record was stored with an empty pointer; view() turns it into marker 1, so a
    // removed object can be told from one without a record.
    EXPECT_EQ(PendingEdits::view(*pending.find(7, 3)).pointerValue(), 1u) << "a removal shows as the marker";

    // The view's searches, with the array's ids made out of order.
    EXPECT_EQ(pending.firstFrom(7, 0)->key.objectId, 3u);
    // firstFrom includes its start id and skips forward over gaps: from 4 the next record is 40.
    EXPECT_EQ(pending.firstFrom(7, 4)->key.objectId, 40u);
    EXPECT_EQ(pending.firstFrom(7, 41), nullptr) << "the whole-array record is no object";
    // lastBelow excludes the id it is given, so 40 leads to 3.
    EXPECT_EQ(pending.lastBelow(7, 40)->key.objectId, 3u);
    // Array 2 has records that sort earlier, but a search stays within its own array.
    EXPECT_EQ(pending.lastBelow(7, 3), nullptr);
    // An entry made after the first search is in the next one.
    pending.tryEmplace(EditKey{7, 20}, EditRecord{Swap, makeThing(4), 0, 0});
    // 20 now lies between 3 and 40, so both searches that passed over this gap before must stop at
    // it.
    EXPECT_EQ(pending.firstFrom(7, 4)->key.objectId, 20u);
    EXPECT_EQ(pending.lastBelow(7, 40)->key.objectId, 20u);
    EXPECT_FALSE(pending.hasObjects(3));
}

TEST(PendingEdits, ThousandsOfRecordsAreFoundAndNoneOfThemAfterClearing)
{
    PendingEdits pending;
    // Descending ids in two arrays, interleaved, as an edit in display order makes them.
    for (ObjectId id = 3000; id > 0; --id) {
        pending.tryEmplace(EditKey{2, id}, EditRecord{Swap, makeThing(int(id)), 0, 0});
        // The second array holds the negated value, so a lookup that confused the two arrays would
        // show the wrong sign.
        pending.tryEmplace(EditKey{4, id}, EditRecord{Swap, makeThing(-int(id)), 0, 0});
    }
    ASSERT_EQ(pending.size(), 6000u);
    for (ObjectId id = 1; id <= 3000; ++id) {
        ASSERT_NE(pending.find(2, id), nullptr) << id;
        EXPECT_EQ(valueOf(pending.find(4, id)->record.object), -int(id));
    }
    const std::vector<EditEntry*>& ordered = pending.ordered();
    ASSERT_EQ(ordered.size(), 6000u);
    // Starts at 1 because each entry is compared with the one before it. The strict comparison
    // rules out duplicate keys as well as a wrong order.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        ASSERT_LT(ordered[i - 1]->key, ordered[i]->key) << i;

    // A weak pointer watches the object without keeping it alive, so it expires once the list lets
    // go of its own reference.
    std::weak_ptr<ObjectBase> copy = pending.find(2, 17)->record.object.shared();
    pending.clear();
    EXPECT_TRUE(copy.expired()) << "a cleared list holds no object";
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(pending.find(2, 17), nullptr);
    EXPECT_EQ(pending.firstFrom(2, 0), nullptr);
    // The list is usable again after clear(), and its order holds the new key alone, with none of
    // the 6000 earlier ones.
    pending.tryEmplace(EditKey{4, 8}, EditRecord{Swap, makeThing(8), 0, 0});
    EXPECT_EQ(keysOf(pending.ordered()), std::vector<EditKey>({{4, 8}}));
}

TEST_F(DatabaseTest, AnEditInDescendingOrderIsSeenAndDeliveredInAscendingOrder)
{
    for (ObjectId id = 1; id <= 6; ++id) {
        // Each value is ten times its id, so the lists of values below tell which object was
        // visited.
        add(ThingArray, int(id) * 10, id);
        add(OtherArray, int(id) * 10, id);
    }
    std::vector<ObjectId> delivered;
    ArrayTransponder watch(ThingArray, db);
    // Collects the ids in the order the signal lists them; the transponder watches ThingArray, so
    // the edits in OtherArray do not appear.
    watch.callback = [&](const ArrayChangeSignal& signal) {
        for (const ArrayObjectChange& change : *signal.getChanges())
            delivered.push_back(change.objectId);
    };

    EditContext context(db);
    // Edits 5 before 2 and switches between the arrays, so the records are made in neither id nor
    // array order.
    for (ObjectId id : {5u, 2u}) {
        thingOf(getMod(ThingArray, id, db))->value += 1;
        thingOf(getMod(OtherArray, id, db))->value += 1;
    }
    removeObject(ThingArray, get(ThingArray, 4, db), db);
    // A chosen id beyond the committed objects, which leaves 7 and 8 empty; the walks below must
    // step over that gap.
    ObjectId added = 9;
    addObject(ThingArray, added, makeThing(90), db);

    std::vector<int> forwards;
    ArrayIterator it = getIteratorFromContext(ThingArray, db);
    while (it.next())
        forwards.push_back(valueOf(it.get()));
    // The walk merges two sources: 10, 30 and 60 are committed objects, 21 and 51 are edited
    // copies and 90 is the insertion. 40 is missing because its removal is pending.
    EXPECT_EQ(forwards, std::vector<int>({10, 21, 30, 51, 60, 90}));
    std::vector<int> backwards;
    // INVALID_OBJECT starts the search at the end, and each step then passes the id of the object
    // just found. This works for the pending insertion only because it already carries its id, 9.
    for (PointerBase at = findBackEdit(array(ThingArray), INVALID_OBJECT); at.holdsObject();
         at = findBackEdit(array(ThingArray), at.object()->getObjectId()))
        backwards.push_back(valueOf(at));
    EXPECT_EQ(backwards, std::vector<int>({90, 60, 51, 30, 21, 10}));

    const EditUndoData undo = getEditUndoData(db);
    ASSERT_NE(undo.getSnapshot(), nullptr);
    // Four records: 2 and 5 edited, 4 removed, 9 added. OtherArray has just its two edits.
    EXPECT_EQ(undo.getSnapshot()->at(ThingArray).size(), 4u);
    EXPECT_EQ(undo.getSnapshot()->at(OtherArray).size(), 2u);

    context.commit();
    EXPECT_EQ(delivered, std::vector<ObjectId>({2, 4, 5, 9}));
    EXPECT_EQ(committedValue(OtherArray, 5), 51);
    // committedValue gives -1 here because the removed id holds no object any more.
    EXPECT_EQ(committedValue(ThingArray, 4), -1);
}

TEST_F(DatabaseTest, TheNextTransactionStartsWithNothingOfTheLast)
{
    const ObjectId id = add(ThingArray, 1);
    // Weak, so that the test itself does not keep the edited copy alive past the cancel.
    std::weak_ptr<ObjectBase> copy;
    {
        EditContext context(db);
        copy = getMod(ThingArray, id, db).shared();
        thingOf(getMod(ThingArray, id, db))->value = 2;
        context.cancel();
    }
    EXPECT_TRUE(copy.expired()) << "a cancelled edit's copy is released";
    EditContext context(db);
    EXPECT_TRUE(getEditUndoData(db).empty());
    // The 2 written before the cancel is gone and the committed 1 shows again.
    EXPECT_EQ(valueOf(getFromContext(ThingArray, id, db)), 1);
    thingOf(getMod(ThingArray, id, db))->value = 3;
    context.commit();
    EXPECT_EQ(committedValue(ThingArray, id), 3);
}

TEST_F(DatabaseTest, AnEditOfOneClassTakesNothingOfAnotherAndNeedsATransactionOnlyForAnObject)
{
    const ObjectId thing = add(ThingArray, 1);
    ObjectId gadget = Archive::INVALID_OBJECT;
    {
        EditContext context(db);
        // A Gadget goes into the same array as the Things: an id in this array does not tell the
        // class of its object, so editObject has to check it.
        addObject(ThingArray, gadget, PointerBase(std::make_shared<Gadget>()), db);
        context.commit();
    }
    // Outside a transaction: nothing to edit is no error, an object is.
    EXPECT_FALSE(editObject<Thing>(gadget, db));
    // Id 500 holds nothing, and gives the same null as an object of another class.
    EXPECT_FALSE(editObject<Thing>(500, db));
    try {
        editObject<Thing>(thing, db);
        // ADD_FAILURE records the failure and lets the test run on, whereas FAIL would return
        // here.
        ADD_FAILURE() << "an edit outside a transaction";
    } catch (const archive_exception& error) {
        EXPECT_EQ(error.code(), EditTransactionNotStarted);
    }

    // On the delivering thread likewise, with the delivery's own refusal.
    int refusals = 0;
    int nulls = 0;
    ArrayTransponder watch(ThingArray, db);
    watch.callback = [&](const ArrayChangeSignal&) {
        if (!editObject<Thing>(gadget, db))
            ++nulls;
        try {
            // The exception is caught inside the callback, so it does not travel out into the
            // delivery.
            editObject<Thing>(thing, db);
        } catch (const archive_exception& error) {
            // Only the delivery's own code counts. EditTransactionNotStarted, the code seen
            // outside a transaction above, would leave the counter at 0.
            if (error.code() == EditTransactionCallingTransponders)
                ++refusals;
        }
    };
    EditContext context(db);
    editObject<Thing>(thing, db)->value = 2;
    EXPECT_FALSE(editObject<Thing>(gadget, db));
    EditUndoData undo = getEditUndoData(db);
    EXPECT_EQ(undo.getSnapshot()->at(ThingArray).count(gadget), 0u) << "the gadget was not taken into the edit";
    context.commit();
    // One commit brings one signal, so each counter stands at exactly 1.
    EXPECT_EQ(nulls, 1);
    EXPECT_EQ(refusals, 1);
}

TEST(ObjectAs, TellsTheExactClassItsSubclassesAndOthersApart)
{
    TestObjects::DimmableLamp dimmable;
    TestObjects::Lamp lamp;
    TestObjects::Switch lampSwitch;
    // The casts hide the concrete class from the template, so the answer has to come from the
    // object itself at run time.
    EXPECT_EQ(objectAs<TestObjects::Lamp>(static_cast<ObjectBase*>(&lamp)), &lamp);
    EXPECT_EQ(objectAs<TestObjects::Lamp>(static_cast<ObjectBase*>(&dimmable)), &dimmable);
    // The match runs one way: a DimmableLamp passes as a Lamp, but a plain Lamp is no
    // DimmableLamp.
    EXPECT_EQ(objectAs<TestObjects::DimmableLamp>(static_cast<ObjectBase*>(&lamp)), nullptr);
    EXPECT_EQ(objectAs<TestObjects::Lamp>(static_cast<const ObjectBase*>(&lampSwitch)), nullptr);
    EXPECT_EQ(objectAs<TestObjects::Lamp>(static_cast<ObjectBase*>(nullptr)), nullptr);

    // The shared copy of a class without a shared copy of its own wraps clone().
    dimmable.level = 7;
    dimmable.curve = 3;
    const std::shared_ptr<ObjectBase> copy = dimmable.cloneShared();
    // A copy cut down to a Lamp would give null here, so this also proves that the full class was
    // cloned.
    const auto* copied = objectAs<TestObjects::DimmableLamp>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->level, 7);
    EXPECT_EQ(copied->curve, 3);
}

} // namespace PendingEditsTestFile
