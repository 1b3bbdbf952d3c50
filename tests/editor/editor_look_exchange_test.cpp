// Exchanging whole looks with the look provider: binding, reloading when the
// provider's look changes, filling and swapping for undo and redo, the fade
// time and live output suspension, and clearing, which lets go of live-edit
// layer 1. Looks holding what the caches cannot take are read as far as
// they can be and reported.

#include "editor_test_project.h"

namespace EditorTest {
namespace {

// Moves whole looks into and out of the editor and follows them through the cached values, the
// signals and the commands sent to the output. A look comes in through setLookProvider, a
// provider's replace or swapLook, and goes out again through fillLook or the look that swapLook
// hands back. In the recorded commands, 11 lets go of the layer, 110 carries the provider's number
// and 10 shows a look. The caches are built before any look is bound, so elements 10 and 11 have
// entries ready to take values.
class EditorLookExchange : public EditorProject
{
protected:
    void SetUp() override
    {
        // The base class must run first, since the edit and the rebuild below use what it sets up.
        EditorProject::SetUp();
        edit([] {
            addModel(50, {{{FunctionIntensity, full()}, {FunctionPan, full()}, {FunctionIris, full()}}});
            addFixture(100, 10, 50);
            addFixture(101, 11, 50);
        });
        editor->rebuildCaches();
    }
};

TEST_F(EditorLookExchange, BindingShowsTheLookOnLayerOneAndTheSameProviderAgainDoesNothing)
{
    Look look;
    look.addElement(value(10, FunctionPan, 90));
    output->sent.clear();
    auto provider = std::make_shared<TestLookProvider>(look, 4);
    QSignalSpy rebuilt(editor.get(), &Editor::rebuildEditorRequest);
    editor->setLookProvider(provider);
    // The order matters: the layer is let go first, then the provider is named, and the new look
    // follows last.
    EXPECT_EQ(output->commands(), (std::vector<int>{11, 110, 10}));
    // 4 is the number given to the provider above.
    EXPECT_EQ(output->sent[1].argument, 4);
    EXPECT_EQ(output->sent[2].argument, 1) << "the whole look is shown at once";
    EXPECT_EQ(output->sent[2].look.elements.size(), 1u);
    EXPECT_EQ(rebuilt.count(), 1);

    // Binding the same provider again neither loads its look, nor asks for a rebuild, nor sends a
    // command.
    editor->setLookProvider(provider);
    EXPECT_EQ(provider->loads, 1);
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(output->sent.size(), 3u);

    // A replaced look is loaded again.
    Look other;
    other.addElement(value(11, FunctionIris, 7));
    provider->replace(other);
    EXPECT_EQ(provider->loads, 2);
    // Reloading replaces the values instead of merging them, so Pan from the first look is gone.
    EXPECT_FALSE(cached(10, FunctionPan).isSet());
    EXPECT_EQ(cached(11, FunctionIris).value, 7);
}

TEST_F(EditorLookExchange, SwappingTwiceWithOneLookRestoresBothSides)
{
    Look mine;
    mine.addElement(value(10, FunctionPan, 90));
    mine.setFadeTime(300);
    provide(mine);
    Look theirs;
    theirs.addElement(value(11, FunctionIris, 5));
    theirs.setFadeTime(100);
    QSignalSpy fades(editor.get(), &Editor::fadeTimeChanged);

    // A copy, because swapLook overwrites its argument and the original is still needed for the
    // comparison at the end.
    Look exchanged = theirs;
    editor->swapLook(exchanged);
    EXPECT_EQ(cached(11, FunctionIris).value, 5);
    EXPECT_FALSE(cached(10, FunctionPan).isSet());
    EXPECT_EQ(exchanged.elements.size(), 1u);
    EXPECT_EQ(exchanged.elements[0].getParameterId(), FunctionPan);
    editor->swapLook(exchanged);
    EXPECT_EQ(cached(10, FunctionPan).value, 90);
    EXPECT_FALSE(cached(11, FunctionIris).isSet());
    ASSERT_EQ(exchanged.elements.size(), 1u);
    EXPECT_EQ(exchanged.elements[0].getElementId(), 11);
    EXPECT_EQ(exchanged.elements[0].getParameterId(), FunctionIris);
    EXPECT_EQ(exchanged.elements[0].getRawValue(), 5);
    // Compares the stored fade codes, so the time must come back as the same code after passing
    // through the editor.
    EXPECT_EQ(exchanged.fadeTime, theirs.fadeTime);
    // One signal per swap, as the time goes from 300 to 100 and back.
    EXPECT_EQ(fades.count(), 2);
    EXPECT_EQ(editor->fadeTime(), 300);
}

TEST_F(EditorLookExchange, TheLargestFadeCodeLoadsAndFillsUnchanged)
{
    Look look;
    // Writes the code directly instead of going through setFadeTime. The decoded time, 34495090,
    // does not fit in 16 bits, so the editor has to keep it wider than the code and turn it back
    // exactly.
    look.fadeTime = 0xFFFF;
    provide(look);
    EXPECT_EQ(editor->fadeTime(), 34495090);
    Look filled;
    editor->fillLook(filled);
    EXPECT_EQ(filled.fadeTime, 0xFFFF);
}

TEST_F(EditorLookExchange, WhileSuspendedEditsSignalButSendNothing)
{
    provide();
    select({10});
    editor->setLiveOutputSuspended(true);
    // Cleared after suspending, so the check below sees just what the fade edit sends.
    output->sent.clear();
    QSignalSpy fades(editor.get(), &Editor::fadeTimeChanged);
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    editor->setFadeTime(500);
    EXPECT_EQ(fades.count(), 1);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(output->sent.empty());
    editor->setLiveOutputSuspended(false);
    // Resuming lets go of the layer and shows the look again, which brings the output up to date
    // with edits made meanwhile.
    EXPECT_EQ(output->commands(), (std::vector<int>{11, 10}));
}

TEST_F(EditorLookExchange, ClearingReleasesLayerOneAndForgetsTheProvider)
{
    Look look;
    look.addElement(value(10, FunctionPan, 90));
    auto provider = provide(look);
    output->sent.clear();
    editor->clear();
    EXPECT_EQ(output->commands(), std::vector<int>{11});
    EXPECT_FALSE(editor->hasLookProvider());
    // clear removes the entries themselves, whereas binding a null provider keeps them and unsets
    // their values.
    EXPECT_TRUE(editor->valueCache().elements().empty());
    provider->replace(look);
    EXPECT_EQ(output->sent.size(), 1u) << "the former provider's changes reach nothing";
    EXPECT_EQ(provider->loads, 1);
}

TEST_F(EditorLookExchange, AnElementForAFunctionTheCacheLacksIsSkippedAndTheLaterFunctionsStay)
{
    Look look;
    look.addElement(value(10, FunctionIntensity, 1));
    // Placed between functions that the cache does have, so a reader that stopped at the first
    // mismatch would lose Pan and Iris.
    look.addElement(value(10, FunctionWhite, 99)); // the model element has no White
    look.addElement(value(10, FunctionPan, 2));
    look.addElement(value(10, FunctionIris, 3));
    DaliEl dali;
    dali.setChannel(0, 9);
    dali.setFadeTime(40); // no DALI fade code
    // No fixture of this project has element 30, yet its DALI value is taken into the cache.
    look.setDaliElement(30, std::move(dali));
    ReportCatcher reports;
    provide(look);
    EXPECT_EQ(cached(10, FunctionIntensity).value, 1);
    EXPECT_EQ(cached(10, FunctionPan).value, 2);
    EXPECT_EQ(cached(10, FunctionIris).value, 3);
    EXPECT_TRUE(reports.saw("look element for function not in cache skipped, element 10"));
    EXPECT_TRUE(reports.saw("DALI fade code 40 outside the table"));
    // Only the fade code is dropped; the channel bytes of the same element stay.
    EXPECT_EQ(editor->daliCache().at(30).getFadeTime(), DaliEl::NoFadeTime);
    EXPECT_EQ(editor->daliCache().at(30).channel(0), 9);

    // The next commit keeps them.
    Look filled;
    editor->fillLook(filled);
    // Intensity, Pan and Iris are written back, the skipped White is not.
    EXPECT_EQ(filled.elements.size(), 3u);
}

TEST_F(EditorLookExchange, ReloadingWithoutProviderLeavesEveryValueUnset)
{
    Look look;
    look.addElement(value(10, FunctionPan, 90));
    provide(look);
    editor->setLookProvider(nullptr);
    EXPECT_FALSE(cached(10, FunctionPan).isSet());
    EXPECT_TRUE(editor->daliCache().empty());
    Look filled;
    editor->fillLook(filled);
    EXPECT_TRUE(filled.elements.empty());
    // The last command names -1 as the provider, and no look follows it.
    EXPECT_EQ(output->sent.back().command, 110);
    EXPECT_EQ(output->sent.back().argument, -1);
}

} // namespace
} // namespace EditorTest
