#include "database_fixture.h"

#include <map>

namespace UndoTestFile {

using namespace ArchiveTest;
using namespace Archive;

TEST_F(DatabaseTest, UndoDataBringsBackEveryObjectATransactionTouched)
{
    for (int i = 0; i < 5; ++i)
        add(ThingArray, i * 10);
    const PointerBase old4 = get(ThingArray, 4, db);
    const PointerBase old2 = get(ThingArray, 2, db);

    EditUndoData undo;
    {
        EditContext context(db);
        thingOf(getMod(ThingArray, 4, db))->value = 44;
        ObjectId nine = 9;
        addObject(ThingArray, nine, makeThing(90), db);
        removeObject(ThingArray, old2, db);
        undo = getEditUndoData(db);
        context.commit();
    }
    ASSERT_FALSE(undo.empty());
    const auto& saved = undo.getSnapshot()->at(ThingArray);
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved.at(4).object(), old4.object());
    EXPECT_FALSE(saved.at(9).holdsObject());
    EXPECT_EQ(saved.at(2).object(), old2.object());
    EXPECT_EQ(undo.getIdsOfDeletedObject(ThingArray), Pellin::makeBitvector(10, 9));

    {
        EditContext context(db);
        undoEdit(undo, db);
        context.commit();
    }
    EXPECT_FALSE(get(ThingArray, 9, db).holdsObject());
    EXPECT_EQ(get(ThingArray, 2, db).object(), old2.object());
    EXPECT_EQ(get(ThingArray, 4, db).object(), old4.object());
    EXPECT_EQ(valueOf(old4), 40);
    // Undoing is a change like any other: the slots move on.
    EXPECT_EQ(get(ThingArray, 4, db).getSequenceNumber(), 0x01000003u);
    EXPECT_TRUE(undo.getIdsOfDeletedObject(ThingArray).none());
    EXPECT_TRUE(EditUndoData().empty());
}

TEST_F(DatabaseTest, RecordingsKeepTheFirstBeforeStateOfEachObject)
{
    EXPECT_EQ(errorCodeOf([&] { stopRecordingEdits(db); }), NotRecordingEdits);

    add(ThingArray, 0);
    add(ThingArray, 1);
    const PointerBase first0 = get(ThingArray, 0, db);
    const PointerBase first1 = get(ThingArray, 1, db);

    startRecordingEdits(db);
    edit(ThingArray, 0, 10);
    startRecordingEdits(db);
    const PointerBase second0 = get(ThingArray, 0, db);
    edit(ThingArray, 0, 20);
    edit(ThingArray, 1, 21);
    const ObjectId added = add(ThingArray, 22);

    const EditUndoData inner = stopRecordingEdits(db);
    const EditUndoData outer = stopRecordingEdits(db);
    EXPECT_EQ(errorCodeOf([&] { stopRecordingEdits(db); }), NotRecordingEdits);

    const auto& innerSaved = inner.getSnapshot()->at(ThingArray);
    EXPECT_EQ(innerSaved.at(0).object(), second0.object());
    EXPECT_EQ(innerSaved.at(1).object(), first1.object());
    EXPECT_FALSE(innerSaved.at(added).holdsObject());
    const auto& outerSaved = outer.getSnapshot()->at(ThingArray);
    EXPECT_EQ(outerSaved.at(0).object(), first0.object());
    EXPECT_EQ(outerSaved.at(1).object(), first1.object());
    EXPECT_EQ(outerSaved.size(), 3u);

    // A recording is an undo snapshot: undoing the outer one restores the start.
    {
        EditContext context(db);
        undoEdit(outer, db);
        context.commit();
    }
    EXPECT_EQ(committedValue(ThingArray, 0), 0);
    EXPECT_EQ(committedValue(ThingArray, 1), 1);
    EXPECT_FALSE(get(ThingArray, added, db).holdsObject());
}

TEST_F(DatabaseTest, DoEditCommitsOrReportsFailure)
{
    int failures = 0;
    int successes = 0;
    ObjectId id = INVALID_OBJECT;
    EXPECT_TRUE(doEdit([&] { addObject(ThingArray, id, makeThing(5), db); }, [&] { ++failures; },
                       [&] { ++successes; }, db));
    EXPECT_EQ(committedValue(ThingArray, id), 5);
    EXPECT_EQ(successes, 1);

    // An archive error in the work cancels: the id taken is free again.
    EXPECT_FALSE(doEdit(
        [&] {
            ObjectId other = INVALID_OBJECT;
            addObject(ThingArray, other, makeThing(6), db);
            getMod(99, 0, db);
        },
        [&] { ++failures; }, [&] { ++successes; }, db));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(getArrayObjectCount(ThingArray, db), 1u);
    EXPECT_FALSE(EditContext::contextExists(db));

    // An archive error from the success callable leaves the commit in force.
    EXPECT_FALSE(doEdit([&] { thingOf(getMod(ThingArray, id, db))->value = 7; }, [&] { ++failures; },
                        [&] { throw archive_exception(InternalError); }, db));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(committedValue(ThingArray, id), 7);

    // Other exceptions pass on after cancelling.
    EXPECT_THROW(doEdit([&] {
        thingOf(getMod(ThingArray, id, db))->value = 8;
        throw std::logic_error("work failed");
    }, {}, {}, db),
                 std::logic_error);
    EXPECT_EQ(committedValue(ThingArray, id), 7);
    EXPECT_FALSE(EditContext::contextExists(db));
    EXPECT_THROW(doEdit({}, {}, {}, db), std::bad_function_call);
}

} // namespace UndoTestFile
