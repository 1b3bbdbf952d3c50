// The colour paths: intensity, cyan, magenta, yellow and colour temperature
// together on DMX and DALI elements, tunable functions with the conversion
// of an element's virtual intensity into its colour, and the white and amber
// a DALI element derives from its colour.

#include "editor_test_project.h"

#include "model/programming/fixture_element_cache.h"

namespace EditorTest {
namespace {

// Sends colour edits through the editor's tunable, ICMY and DALI setters and checks the cached
// values, the returned flags, the signals and the commands recorded by the output. Requests are
// fractions from 0 to 0x10000, which end up as values from 0 to 255 in the value cache or as bytes
// per channel in the DALI cache. The tests first commit a project, rebuild the caches, bind a look
// and select elements, because the setters work on the selection or on a cached element. Where a
// test looks at commands, it clears the recorded ones just before the edit.
class EditorColour : public EditorProject
{
};

TEST_F(EditorColour, ConvertingForDirectColourFoldsTheVirtualIntensityIntoTheColour)
{
    edit([] {
        // The range ends at 256 so that 128 is exactly half of it, which keeps the scaled cyan
        // below a whole number.
        Parameter intensity = parameter({range(0, 256, "Full", ParamRange::Proportional)});
        intensity.isVirtual = true;
        Parameter cyan = full();
        // This flag ties cyan to the virtual intensity, so cyan is scaled in the conversion. White
        // lacks it and takes the requested value as it is.
        cyan.followsVirtualIntensity = true;
        addModel(50, {{{FunctionIntensity, intensity}, {FunctionCyan, cyan}, {FunctionWhite, full()}}}, 0x1000);
        addFixture(100, 10, 50);
        addFixture(101, 11, 50);
    });
    editor->rebuildCaches();
    Look look;
    look.addElement(value(10, FunctionIntensity, 128)); // fraction 0x8000 of 0..256
    provide(look);
    select({10});
    FunctionValue playing;
    playing.value = 200;
    playing.flags = FunctionValue::Set;
    // The look holds no cyan, so the conversion has to start from the 200 that the engine is
    // playing.
    output->engineValues[{10, FunctionCyan}] = playing;
    QSignalSpy modified(editor.get(), &Editor::lookModified);

    const int result = editor->setTunableValue(50, FunctionWhite, 0x10000);
    EXPECT_EQ(result, Editor::EffectInitialisedOrSkipped | Editor::ValueInitialised);
    EXPECT_EQ(cached(10, FunctionIntensity).value, 255);
    // 200 played at half intensity gives 200 * 0x8000 / 0x10000 = 100. The intensity goes to full
    // in the same step, so the dimming now sits in the colour.
    EXPECT_EQ(cached(10, FunctionCyan).value, 100);
    EXPECT_EQ(cached(10, FunctionWhite).value, 255);
    EXPECT_TRUE(editor->valueCache().find(10)->convertedForDirectColour);
    // Intensity, cyan and white all changed, but the look is reported as modified once.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(editor->convertedState().state, 2);
    EXPECT_TRUE(editor->convertedState().value);
}

TEST_F(EditorColour, ATunableEditWithAnElementMissingFromTheCacheConvertsNothing)
{
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionWhite, full()}}}, 0x1000);
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    provide();
    // Element 11 now exists in the project but has no cache entry, so it can be selected and is
    // first missed by the edit itself.
    edit([] { addFixture(101, 11, 50); }); // caches not rebuilt
    select({10, 11});
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    output->sent.clear();
    ReportCatcher reports;
    // One missing element stops the whole edit: element 10 is cached and could take the value, yet
    // it is neither converted nor set, and nothing is sent or signalled.
    EXPECT_EQ(editor->setTunableValue(50, FunctionWhite, 0x8000), 0);
    EXPECT_TRUE(reports.saw("selected fixture element is not in dmx cache"));
    EXPECT_FALSE(editor->valueCache().find(10)->convertedForDirectColour);
    EXPECT_FALSE(cached(10, FunctionWhite).isSet());
    EXPECT_TRUE(output->sent.empty());
    EXPECT_EQ(modified.count(), 0);
}

struct DaliCase
{
    const char* name;
    std::map<std::uint8_t, std::uint8_t> held;    // the element's bytes before
    std::map<std::uint8_t, std::uint8_t> request; // the bytes asked for
    // Passed as the last argument of setDaliElementValues; without it the request is written and
    // no other channel is filled in.
    bool colour;
    std::map<std::uint8_t, std::uint8_t> expected;
};

TEST_F(EditorColour, DaliElementsDeriveWhiteAndAmberFromTheirColour)
{
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionCyan, full()}, {FunctionMagenta, full()},
                       {FunctionYellow, full()}, {FunctionAmber, full()}, {FunctionWhite, full()}}},
                 0x0001);
        addFixture(100, 20, 50, 1, 3);
    });
    editor->rebuildCaches();
    // The keys are channels: 0 intensity, 1 to 3 cyan, magenta and yellow, 5 amber, 6 white. In
    // the first case amber 200 equals 255 - 55 and white 0 equals 255 - 255; the request then
    // replaces that white with 77, and the intensity that was not held appears as 0.
    const DaliCase cases[] = {
        {"cyan, magenta 55 and yellow 255: white 0, amber 200, then the request",
         {{1, 55}, {2, 55}, {3, 255}},
         {{6, 77}},
         true,
         {{0, 0}, {1, 55}, {2, 55}, {3, 255}, {5, 200}, {6, 77}}},
        {"only an intensity, asked for an intensity: white and amber full, colour channels full",
         {{0, 100}},
         {{0, 120}},
         true,
         {{0, 120}, {1, 255}, {2, 255}, {3, 255}, {5, 255}, {6, 255}}},
        {"without the colour flag nothing is derived",
         {{0, 100}},
         {{0, 120}},
         false,
         {{0, 120}}},
    };
    FixtureElementCache cache;
    cache.setElement(20);
    for (const DaliCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new look per case replaces the DALI values, so bytes derived in one case do not leak
        // into the next.
        Look look;
        DaliEl held;
        for (const auto& [k, v] : c.held)
            held.setChannel(k, v);
        look.setDaliElement(20, std::move(held));
        provide(look);
        select({20});
        Editor::DaliRequest request;
        request.bytes = c.request;
        EXPECT_EQ(editor->setDaliElementValues(20, request, cache, c.colour), 0);
        // Compares the whole map, so a channel that should not have been written, such as 4, fails
        // the case too.
        EXPECT_EQ(editor->daliCache().at(20).getChannels(), c.expected);
    }
    // 32768 * 255 / 65536 is 127.5 and rounds up to 128. The way back gives 32897, so a fraction
    // does not survive the trip through a byte unchanged.
    EXPECT_EQ(Editor::fractionToByte(32768), 128);
    EXPECT_EQ(Editor::byteToFraction(128), 32897u); // 32896.5, rounded to nearest
    EXPECT_EQ(Editor::byteToFraction(255), 65536u);
}

TEST_F(EditorColour, AnIcmyEditOfDaliElementsOnlyChangesTheirBytesAndKeepsTheSequence)
{
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionColourTemperature, full()}}});
        addFixture(100, 20, 50, 1, 1);
        addFixture(101, 21, 50, 1, 1);
    });
    editor->rebuildCaches();
    provide();
    select({20, 21});
    const int sequence = editor->sequenceNumber();
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    output->sent.clear();
    IcmySpec wanted;
    // Entries 0 and 4 are intensity and colour temperature and land in DALI channels 0 and 4: half
    // becomes byte 128, full becomes 255.
    wanted.values[0] = ValueSpec{0, 32768};
    wanted.values[4] = ValueSpec{0, 65536};
    EXPECT_EQ(editor->setIcmyValues(wanted, false, true), Editor::ValueInitialised);
    EXPECT_EQ(modified.count(), 1);
    // Unlike the bytes, the sequence number must stay as it was when an edit touches DALI elements
    // alone.
    EXPECT_EQ(editor->sequenceNumber(), sequence);
    EXPECT_EQ(editor->daliCache().at(20).channel(0), 128);
    EXPECT_EQ(editor->daliCache().at(21).channel(4), 255);
    // A single look carries both elements. The assertion stops the test here because the next line
    // reads the first command.
    ASSERT_EQ(output->commands(), std::vector<int>{10});
    const Look& sent = output->sent[0].look;
    EXPECT_TRUE(sent.elements.empty());
    ASSERT_EQ(sent.daliElements.size(), 2u);
    EXPECT_EQ(sent.daliElements.at(20).getFadeTime(), 0) << "the layer shows DALI values at once";

    // Releasing the intensity drops the element's whole DALI value.
    output->sent.clear();
    EXPECT_EQ(editor->releaseFunction(FunctionIntensity), Editor::ValueInitialised);
    EXPECT_TRUE(editor->daliCache().empty());
    // The release goes out as ordinary look elements of type LKEL_RELEASE, one for each of the two
    // fixtures, although their values were held as DALI bytes.
    ASSERT_EQ(output->lastLook()->elements.size(), 2u);
    EXPECT_EQ(output->lastLook()->elements[0].getType(), LKEL_RELEASE);
}

TEST_F(EditorColour, AnIcmyEditOfDmxElementsSetsColourAndIntensityTogether)
{
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionCyan, full()}, {FunctionMagenta, full()},
                       {FunctionYellow, full()}, {FunctionColourTemperature, full()}}},
                 0x0001);
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    provide();
    select({10});
    IcmySpec wanted;
    // The entries run intensity, cyan, magenta, yellow; entry 4, the colour temperature, is not
    // filled in.
    wanted.values[0] = ValueSpec{0, 0x10000};
    wanted.values[1] = ValueSpec{0, 0};
    wanted.values[2] = ValueSpec{0, 0x8000};
    wanted.values[3] = ValueSpec{0, 0x10000};
    editor->setIcmyValues(wanted, true, false);
    EXPECT_EQ(cached(10, FunctionIntensity).value, 255);
    EXPECT_EQ(cached(10, FunctionCyan).value, 0);
    // Half of 255 is 127.5, stored as 128.
    EXPECT_EQ(cached(10, FunctionMagenta).value, 128);
    EXPECT_EQ(cached(10, FunctionYellow).value, 255);
    // Four functions were edited at once, and the intensity is the one that becomes current.
    EXPECT_EQ(editor->currentFunction(), static_cast<int>(FunctionIntensity));
    std::vector<IcmySpec> read;
    editor->getIcmyValues(read, true);
    ASSERT_EQ(read.size(), 1u);
    // The expected fraction is worked out from the stored 128, not from the 0x8000 that was asked
    // for, since reading back starts from the cached value.
    EXPECT_EQ(read[0].values[2].fraction, static_cast<std::int32_t>(ParamRange(0, 255, "").toFraction(128)));
}

TEST_F(EditorColour, ADaliElementHoldingOnlyAnIntensityReadsBackWhiteAmberAndColourAtFull)
{
    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionCyan, full()}, {FunctionMagenta, full()},
                       {FunctionYellow, full()}, {FunctionAmber, full()}, {FunctionWhite, full()}}},
                 0x0001);
        addFixture(100, 20, 50, 1, 3);
    });
    editor->rebuildCaches();
    Look look;
    DaliEl dali;
    // Channel 0 is the intensity; no colour, amber or white byte is held.
    dali.setChannel(0, 255);
    look.setDaliElement(20, std::move(dali));
    provide(look);
    select({20});
    Editor::TunableValues values;
    editor->getLiveTunableValues(values);
    EXPECT_EQ(output->sent.back().command, 100) << "waits for the engine first";
    for (std::uint32_t f : {FunctionWhite, FunctionAmber, FunctionCyan, FunctionMagenta, FunctionYellow}) {
        // The values are grouped by model and function. Looking up a missing function would give
        // an empty set, so the size must be asserted before its first entry is read.
        ASSERT_EQ(values[50][f].size(), 1u) << f;
        EXPECT_EQ(*values[50][f].begin(), 65536u) << f;
    }
}

} // namespace
} // namespace EditorTest
