// Typed access: iterators that pass over other classes, lookups that answer
// null for them, and the edit-on-first-use pointer.

#include "archive/typed_access.h"
#include "database_fixture.h"

#include <vector>

namespace TypedAccessTestFile {

using namespace ArchiveTest;

// Puts two Things and one Gadget into the same array, so that typed calls meet an object of
// another class they have to pass over. Id 3 stays empty for the lookups that should find no
// object at all.
class TypedAccess : public DatabaseTest
{
protected:
    // Things 1 and 4 and a Gadget at 2 in the things array.
    void fill()
    {
        // The additions are pending until commit(). The context ends with fill(), which leaves no
        // transaction open; a test that edits afterwards needs its own.
        Archive::EditContext edit(db);
        for (ObjectId id : {1u, 4u}) {
            ObjectId wanted = id;
            Archive::addObject(ThingArray, wanted, makeThing(int(id) * 10), db);
        }
        ObjectId gadgetId = 2;
        Archive::addObject(ThingArray, gadgetId, PointerBase(std::make_shared<Gadget>()), db);
        edit.commit();
    }

    // Works on its own copy of the iterator. A new iterator stands before its first object, which
    // is why next() comes before any access.
    std::vector<int> walk(Archive::ObjectIterator<Thing> it)
    {
        std::vector<int> values;
        while (it.next())
            values.push_back(it->value);
        return values;
    }
};

TEST_F(TypedAccess, AnIteratorVisitsOnlyItsOwnClass)
{
    fill();
    auto it = Archive::ObjectIterator<Thing>::begin(db);
    EXPECT_EQ(walk(it), std::vector<int>({10, 40}));
    // It stays at the end.
    while (it.next()) {
    }
    EXPECT_FALSE(it.next());
    EXPECT_FALSE(it.get());
}

TEST_F(TypedAccess, AnEmptyArrayEndsAtOnce)
{
    auto it = Archive::ObjectIterator<Thing>::begin(db);
    EXPECT_FALSE(it.next());
}

TEST_F(TypedAccess, PendingAdditionsShowOnlyInTheCurrentAndEditViews)
{
    fill();
    Archive::EditContext edit(db);
    ObjectId id = 7;
    Archive::addObject(ThingArray, id, makeThing(70), db);
    // Without the flag the walk shows committed objects only; passing true adds the pending 70.
    EXPECT_EQ(walk(Archive::ObjectIterator<Thing>::begin(db)), std::vector<int>({10, 40}));
    EXPECT_EQ(walk(Archive::ObjectIterator<Thing>::begin(db, true)), std::vector<int>({10, 40, 70}));

    // beginEdit hands out objects that may be changed. Values are noted before the increment, so
    // seen holds 10, 40 and 70, while the commit stores 41 for id 4 and 71 for id 7, which was
    // itself still pending.
    auto it = Archive::ObjectIterator<Thing>::beginEdit(db);
    std::vector<int> seen;
    while (it.next()) {
        seen.push_back(it->value);
        it.current()->value += 1;
    }
    EXPECT_EQ(seen, std::vector<int>({10, 40, 70}));
    edit.commit();
    EXPECT_EQ(Archive::findObject<Thing>(4, db)->value, 41);
    EXPECT_EQ(Archive::findObject<Thing>(7, db)->value, 71);
}

TEST_F(TypedAccess, LookupsAnswerNullForAnotherClassOrNoObject)
{
    fill();
    EXPECT_EQ(Archive::findObject<Thing>(1, db)->value, 10);
    EXPECT_FALSE(Archive::findObject<Thing>(2, db));
    EXPECT_FALSE(Archive::findObject<Thing>(3, db));
    Archive::EditContext edit(db);
    EXPECT_FALSE(Archive::editObject<Thing>(2, db));
    EXPECT_FALSE(Archive::editObject<Thing>(3, db));
    // The gadget was not pulled into the transaction.
    EXPECT_TRUE(Archive::getEditUndoData(db).empty());

    Archive::editObject<Thing>(1, db)->value = 11;
    // findCommittedObject answers with the open transaction's copy and findObject does not, so the
    // choice between them decides whether code sees its own uncommitted edit.
    EXPECT_EQ(Archive::findCommittedObject<Thing>(1, db)->value, 11) << "the pending copy";
    EXPECT_EQ(Archive::findObject<Thing>(1, db)->value, 10) << "the committed object";
}

TEST_F(TypedAccess, EditOutsideATransactionIsAnArchiveError)
{
    fill();
    EXPECT_THROW(Archive::editObject<Thing>(1, db), Archive::archive_exception);
}

TEST_F(TypedAccess, LazyEditAsksOnceAndSharesTheCopy)
{
    fill();
    Archive::EditContext edit(db);
    // LazyEdit works on this variable, not on a copy of it: constructing it leaves the cache
    // empty, and a pointer stored here later is what get() returns.
    Archive::ObjectPtr<Thing> cache;
    LazyEdit<Thing> lazy(cache, 4, db);
    EXPECT_FALSE(cache) << "nothing asked before the first use";
    EXPECT_TRUE(Archive::getEditUndoData(db).empty());
    Thing* first = lazy.get().get();
    ASSERT_NE(first, nullptr);
    // Later calls hand out the cached copy without asking again: a copy
    // placed in the cache by hand is what they return.
    auto replacement = std::make_shared<Thing>(99);
    cache = Archive::ObjectPtr<Thing>(PointerBase(replacement));
    EXPECT_EQ(lazy.get().get(), replacement.get());
    EXPECT_EQ(lazy.get()->value, 99);
}

} // namespace TypedAccessTestFile
