// The editor's caches over a real project: one value entry per element of a
// DMX fixture, DALI elements in the DALI cache only, rebuilt when fixtures
// come, go or change model (not on a rename), and the selection's changes.

#include "editor_test_project.h"

#include "archive/change_signals.h"

namespace EditorTest {
namespace {

// Drives an editor over a small committed project and compares its value cache, DALI cache and
// selection with what the project and the bound look hold. The tests commit objects with edit,
// call rebuildCaches, bind a look with provide and then read the caches back. Project changes do
// not reach the caches by themselves here: fixtureChange packs the objects before and after an
// edit into a signal, which the test hands to fixturesChanged.
class EditorCaches : public EditorProject
{
protected:
    // The change set of one fixture from its committed object before to after.
    static Archive::ArrayChangeSignal fixtureChange(Archive::ObjectId id, Archive::PointerBase before,
                                                    Archive::PointerBase after)
    {
        // The change record takes the new object before the old one, the reverse of this helper's
        // parameters. A null before stands for an added fixture, a null after for a removed one.
        auto set = std::make_shared<Archive::ArrayChangeSet>();
        set->insert(Archive::ArrayObjectChange{id, std::move(after), std::move(before)});
        return Archive::ArrayChangeSignal(0, Fixture::_getArrayId(), set);
    }
};

TEST_F(EditorCaches, AProjectWithoutFixturesGivesAnEmptyCacheAndNoEditableFunctions)
{
    editor->rebuildCaches();
    provide();
    EXPECT_TRUE(editor->valueCache().elements().empty());
    Pellin::Bitvector functions;
    // 0x1FF joins the masks 0xFF and 0x100 that the ranges tests use separately, so neither the
    // plain nor the DALI filter may find a function.
    editor->getEditableFunctions(0x1FF, functions);
    EXPECT_TRUE(functions.none());
    EXPECT_TRUE(editor->editableFunctions().empty());
}

TEST_F(EditorCaches, ADaliFixtureGetsNoValueEntryButItsDaliValueFromTheLook)
{
    // Both fixtures share model 50, so the different treatment of elements 10 and 20 comes from
    // the two extra arguments of fixture 101, not from the model.
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionPan, full()}}});
        addFixture(100, 10, 50);
        addFixture(101, 20, 50, 1, 0);
    });
    editor->rebuildCaches();
    Look look;
    look.addElement(value(10, FunctionPan, 77));
    DaliEl dali;
    dali.setChannel(0, 200);
    look.setDaliElement(20, std::move(dali));
    provide(look);

    ASSERT_EQ(editor->valueCache().elements().size(), 1u);
    const ElementValues* values = editor->valueCache().find(10);
    ASSERT_NE(values, nullptr);
    // The look sets Pan alone, yet the entry also has a slot for the intensity.
    EXPECT_EQ(values->values.size(), 2u); // one per parameter of the model element
    EXPECT_EQ(cached(10, FunctionPan).value, 77);
    EXPECT_EQ(editor->valueCache().find(20), nullptr);
    ASSERT_EQ(editor->daliCache().count(20), 1u);
    EXPECT_EQ(editor->daliCache().at(20).channel(0), 200);
}

TEST_F(EditorCaches, FixturesComingGoingOrChangingModelRebuildTheCachesARenameDoesNot)
{
    // Model 51 has one function more than model 50, so the number of values in element 10's entry
    // tells which model the cache was built from.
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}}});
        addModel(51, {{{FunctionIntensity, full()}, {FunctionPan, full()}}});
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    QSignalSpy rebuilt(editor.get(), &Editor::rebuildEditorRequest);

    struct Case
    {
        const char* name;
        // A callable, so that the project is edited when the loop reaches the case. Signals built
        // inside the table would commit the four edits before the first check.
        std::function<Archive::ArrayChangeSignal()> change;
        bool rebuilds;
        // The cases build on each other: element 10 still has two functions after "added" and
        // "removed" because the model change before them stays.
        std::size_t functionsOfElement10;
    };
    const Case cases[] = {
        {"renamed",
         [] {
             // Fetched before the edit, because afterwards the id gives the renamed object.
             const auto before = committed<Fixture>(100);
             edit([] { Archive::editObject<Fixture>(100)->setUserId(UserObjectId(1, QStringLiteral("Renamed"))); });
             return fixtureChange(100, Archive::PointerBase(before), Archive::PointerBase(committed<Fixture>(100)));
         },
         false, 1},
        {"model changed",
         [] {
             const auto before = committed<Fixture>(100);
             edit([] { Archive::editObject<Fixture>(100)->setModelId(51); });
             return fixtureChange(100, Archive::PointerBase(before), Archive::PointerBase(committed<Fixture>(100)));
         },
         true, 2},
        {"added",
         [] {
             edit([] { addFixture(101, 11, 50); });
             return fixtureChange(101, Archive::PointerBase(), Archive::PointerBase(committed<Fixture>(101)));
         },
         true, 2},
        {"removed",
         [] {
             const auto before = committed<Fixture>(101);
             // The element lives in an array of its own and is removed along with its fixture, but
             // the signal tells the editor of the fixture alone.
             edit([] {
                 Archive::removeObject(Fixture::_getArrayId(), Archive::get(Fixture::_getArrayId(), 101));
                 Archive::removeObject(FixtureElement::_getArrayId(), Archive::get(FixtureElement::_getArrayId(), 11));
             });
             return fixtureChange(101, Archive::PointerBase(before), Archive::PointerBase());
         },
         true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rebuilt.clear();
        // The call to change commits the edit first, so fixturesChanged already sees the new state
        // of the project.
        editor->fixturesChanged(c.change());
        EXPECT_EQ(rebuilt.count(), c.rebuilds ? 1 : 0);
        EXPECT_EQ(editor->valueCache().find(10)->values.size(), c.functionsOfElement10);
    }
    // Element 11 came with "added" and must have left the cache with "removed".
    EXPECT_EQ(editor->valueCache().find(11), nullptr);
}

TEST_F(EditorCaches, ASelectionChangeOfOtherArraysChangesNothingAndAHeldDeletedElementIsSkippedAndReported)
{
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}}});
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    provide();
    QSignalSpy rebuilt(editor.get(), &Editor::rebuildEditorRequest);
    const int sequence = editor->sequenceNumber();
    IdChangeSet groups;
    groups.entry(5).resize(8);
    // The first change set is empty and the second has an entry for 5, which must neither ask for
    // a rebuild nor advance the sequence number.
    editor->selectionChanged(IdChangeSet(), groups);
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(editor->sequenceNumber(), sequence);

    ReportCatcher reports;
    select({10, 999}); // 999 names no element of the project
    // The spy was not cleared, so this one request comes from the select alone and covers both
    // ids.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(reports.saw("selected fixture element 999 not in project"));
    EXPECT_TRUE(editor->dmxSelection().test(10));
    EXPECT_FALSE(editor->dmxSelection().test(999));
    ValueSpec wanted;
    wanted.rangeIndex = 0;
    wanted.fraction = 0x10000;
    // Element 10 had no value, so ValueInitialised may be set. Masking it out lets any other flag
    // fail the test.
    EXPECT_EQ(editor->setValue(FunctionIntensity, wanted) & ~Editor::ValueInitialised, 0);
    EXPECT_EQ(cached(10, FunctionIntensity).value, 255);
}

} // namespace
} // namespace EditorTest
