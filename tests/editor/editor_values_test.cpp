// Reading and setting values over a real project: values reported by their
// editable range and place in it, edits written into the cache and sent as
// the changed look elements to live-edit layer 1 with the sequence rule of
// the undo merge, effect settings made up or copied, and edits that find the
// caches inconsistent changing and publishing nothing.

#include "editor_test_project.h"

namespace EditorTest {
namespace {

// The fraction is the place within the range in 65536ths: 0 is its low end, 0x10000 its high end
// and 0x8000 the middle. The effect fields keep their defaults, so the edit is one of a plain
// value.
ValueSpec at(std::int32_t rangeIndex, std::int32_t fraction)
{
    ValueSpec wanted;
    wanted.rangeIndex = rangeIndex;
    wanted.fraction = fraction;
    return wanted;
}

class EditorValues : public EditorProject
{
protected:
    // Three one-element fixtures; the third model's Gobo has no range "Red".
    void threeGoboFixtures()
    {
        edit([] {
            const Parameter gobos = parameter({range(0, 9, "Open"), range(10, 19, "Red"), range(20, 29, "Blue")});
            addModel(50, {{{FunctionIntensity, full()}, {FunctionGobo, gobos}}});
            addModel(51, {{{FunctionIntensity, full()}, {FunctionGobo, parameter({range(0, 9, "Open")})}}});
            addFixture(100, 10, 50);
            addFixture(101, 11, 50);
            addFixture(102, 12, 51);
        });
        // Committing fixtures doesn't bring them into the editor's caches, so this has to follow
        // the edit and come before any value is set.
        editor->rebuildCaches();
    }
    std::vector<std::pair<std::uint16_t, std::uint8_t>> sentElements() const
    {
        std::vector<std::pair<std::uint16_t, std::uint8_t>> ids;
        // A look must have been sent before, as `lastLook()` is null otherwise. The order of
        // sending is kept, so comparisons check it too.
        for (const Lkel& e : output->lastLook()->elements)
            ids.emplace_back(e.getElementId(), e.getParameterId());
        return ids;
    }
};

TEST_F(EditorValues, ValuesReadByRangeAndPlaceOneEntryPerDistinctValue)
{
    threeGoboFixtures();
    Look look;
    look.addElement(value(10, FunctionGobo, 0));
    look.addElement(value(11, FunctionGobo, 0));
    look.addElement(value(12, FunctionGobo, 0));
    provide(look);
    select({10, 11, 12});
    std::vector<ValueSpec> values;
    editor->getValues(FunctionGobo, values);
    ASSERT_EQ(values.size(), 1u);

    // `provide()` took its own copy, so changing the local look has no effect until it is provided
    // again. The value 10 is the low end of "Red", range 1, while the other two fixtures stay in
    // "Open" and share one entry.
    look.elements[1] = value(11, FunctionGobo, 10);
    provide(look);
    editor->getValues(FunctionGobo, values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].rangeIndex, 0);
    EXPECT_EQ(values[0].fraction, 0);
    EXPECT_EQ(values[1].rangeIndex, 1);
    EXPECT_EQ(values[1].effectKind, 0);

    // The vector still holds the two gobo entries, so this also shows that `getValues()` empties
    // what it is given.
    editor->getValues(FunctionIntensity, values);
    EXPECT_TRUE(values.empty()) << "a function no element has set gives no entry";
}

TEST_F(EditorValues, AWrappingRangeReadsAndWritesAcrossTheTopOfTheScale)
{
    edit([] {
        // The first and the last range are one editable range of 16 values, running 250 to 255 and
        // then 0 to 9. Both count as range 0, and "Stars" lies between them on the scale.
        addModel(50, {{{FunctionGobo, parameter({range(0, 9, "Open+", ParamRange::MarkedName), range(10, 249, "Stars"),
                                                 range(250, 255, "Open+", ParamRange::MarkedName | ParamRange::Wrap)})}}});
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    provide();
    select({10});
    // fraction written -> DMX value, and DMX value -> fraction read back
    const std::pair<std::int32_t, std::uint16_t> writes[] = {{0, 250}, {65536, 9}, {6 * 65536 / 15, 0}};
    for (const auto& [fraction, dmx] : writes) {
        editor->setValue(FunctionGobo, at(0, fraction));
        EXPECT_EQ(cached(10, FunctionGobo).value, dmx) << fraction;
    }
    // Reading goes the other way: 255 has place 5 and 5 * 65536 / 15 gives 21845, 0 has place 6
    // and gives 26214, and 9 has place 15 and gives the full 65536.
    const std::pair<std::uint16_t, std::int32_t> reads[] = {{250, 0}, {255, 21845}, {0, 26214}, {9, 65536}};
    for (const auto& [dmx, fraction] : reads) {
        Look look;
        look.addElement(value(10, FunctionGobo, dmx));
        // Loading a fresh look for each value keeps the edits made above, and the value read
        // before, out of the result.
        editor->loadLook(look);
        std::vector<ValueSpec> values;
        editor->getValues(FunctionGobo, values);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].rangeIndex, 0);
        EXPECT_EQ(values[0].fraction, fraction) << dmx;
    }
}

TEST_F(EditorValues, AnEditChangesTheElementsHavingTheRangeAndSendsOnlyTheChangedElements)
{
    threeGoboFixtures();
    provide();
    select({10, 11, 12});
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    // Drops whatever binding the look and selecting have sent, so the single command expected
    // below is the edit's own.
    output->sent.clear();
    // "Red" runs from 10 to 19, so the full fraction gives 19. The flag in the result tells that a
    // selected fixture was passed over.
    const int result = editor->setValue(FunctionGobo, at(1, 0x10000)); // "Red", which fixture 102 lacks
    EXPECT_TRUE(result & Editor::EffectInitialisedOrSkipped);
    EXPECT_EQ(cached(10, FunctionGobo).value, 19);
    EXPECT_EQ(cached(11, FunctionGobo).value, 19);
    EXPECT_FALSE(cached(12, FunctionGobo).isSet());
    ASSERT_EQ(output->commands(), std::vector<int>{10});
    EXPECT_EQ(output->sent[0].argument, 0) << "edits go out with the engine's default fade";
    EXPECT_EQ(sentElements(), (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{10, FunctionGobo}, {11, FunctionGobo}}));
    ASSERT_EQ(modified.count(), 1);

    // The same function again keeps the sequence number; another moves it on.
    const int first = modified.at(0).at(0).toInt();
    // "Open" exists on all three fixtures, but the function is still the gobo, so the sequence
    // number must stay.
    editor->setValue(FunctionGobo, at(0, 0));
    editor->setValue(FunctionIntensity, at(0, 0x8000));
    ASSERT_EQ(modified.count(), 3);
    EXPECT_EQ(modified.at(1).at(0).toInt(), first);
    EXPECT_EQ(modified.at(2).at(0).toInt(), first + 1);
    EXPECT_EQ(editor->currentFunction(), static_cast<int>(FunctionIntensity));
    // Half of 0 to 255 is 127.5, which is rounded up. Fixture 102 took no "Red" but has an
    // intensity, so being skipped in one edit doesn't shut it out of the next.
    EXPECT_EQ(cached(12, FunctionIntensity).value, 128);

    // Without a range the fraction spans 0 to 255.
    editor->setValue(FunctionIntensity, ValueSpec{-1, 0x10000});
    EXPECT_EQ(cached(10, FunctionIntensity).value, 255);
}

TEST_F(EditorValues, CyanSetsItsUnsetSiblingsToTheirDefaults)
{
    edit([] {
        // The three defaults differ, 0, 20 and 30, so a sibling given the wrong function's default
        // would show.
        addModel(50, {{{FunctionCyan, full()}, {FunctionMagenta, full(20)}, {FunctionYellow, full(30)}}}, 0x0001);
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    provide();
    select({10});
    output->sent.clear();
    // Tested with `&` because the result is a set of flags and others may be present as well.
    EXPECT_TRUE(editor->setValue(FunctionCyan, at(0, 0x10000)) & Editor::ValueInitialised);
    EXPECT_EQ(sentElements(), (std::vector<std::pair<std::uint16_t, std::uint8_t>>{
                                  {10, FunctionCyan}, {10, FunctionMagenta}, {10, FunctionYellow}}));
    EXPECT_EQ(cached(10, FunctionMagenta).value, 20);
    EXPECT_EQ(cached(10, FunctionYellow).value, 30);
}

TEST_F(EditorValues, AnEffectOnPanCopiesARunningTiltEffectElseTakesTheDefaults)
{
    edit([] {
        addModel(50, {{{FunctionPan, full()}, {FunctionTilt, full()}}});
        addFixture(100, 10, 50);
        addFixture(101, 11, 50);
    });
    editor->rebuildCaches();
    Look look;
    // A tilt effect on element 10 alone; element 11 is the one that has nothing to copy from.
    Lkel tilt = value(10, FunctionTilt, 40);
    tilt.setFxTable(3);
    tilt.setFxAmplitude(0x40);
    tilt.setFxTiming(300, 20, 150);
    look.addElement(tilt);
    provide(look);
    select({10, 11});
    ValueSpec effect;
    // With nothing but the kind given, the editor has to find depth and timing itself.
    effect.effectKind = 2;
    EXPECT_TRUE(editor->setValue(FunctionPan, effect) & Editor::EffectInitialisedOrSkipped);
    const FunctionValue& copied = cached(10, FunctionPan);
    // The kind comes from the request, not from the tilt's table 3; the rest is the tilt's. The
    // amplitude 0x40 is the high byte of the depth, hence 0x4000, and the timing 300, 20, 150
    // arrives as period, offset and size.
    EXPECT_EQ(copied.effectKind, 2u);
    EXPECT_EQ(copied.effectDepth, 0x4000u);
    EXPECT_EQ(copied.effectPeriod, 300u);
    EXPECT_EQ(copied.effectOffset, 20u);
    EXPECT_EQ(copied.effectSize, 150u);
    const FunctionValue& made = cached(11, FunctionPan);
    // Element 11 gets the defaults, where the size equals the period of 800 and the offset is 0.
    EXPECT_EQ(made.effectDepth, 0x2000u);
    EXPECT_EQ(made.effectPeriod, 800u);
    EXPECT_EQ(made.effectOffset, 0u);
    EXPECT_EQ(made.effectSize, 800u);
}

TEST_F(EditorValues, ASpreadOverTheSelectionTakesTheFixtureOrder)
{
    edit([] {
        addModel(50, {{{FunctionIris, full()}}});
        for (Archive::ObjectId i = 0; i < 4; ++i)
            addFixture(100 + i, 10 + i, 50);
    });
    // Without these entries the four elements would tie at the largest order, and the spread would
    // have nothing to tell them apart by.
    for (std::uint32_t i = 0; i < 4; ++i)
        orders[10 + i] = i;
    editor->rebuildCaches();
    provide();
    select({10, 11, 12, 13});
    ValueSpec effect;
    effect.effectKind = 1;
    effect.effectPeriod = 400;
    effect.effectSpread = 2;
    editor->setValue(FunctionIris, effect);
    for (std::uint32_t i = 0; i < 4; ++i) {
        // The period of 400 is shared out among four elements: each gets a size of 400 / 4 = 100
        // and starts 100 after the one before, at 0, 100, 200 and 300.
        EXPECT_EQ(cached(10 + i, FunctionIris).effectOffset, 100 * i);
        EXPECT_EQ(cached(10 + i, FunctionIris).effectSize, 100u);
    }
    // With no spread each element has the whole period, so the last one goes back from offset 300
    // to 0 and from size 100 to 400.
    effect.effectSpread = 0;
    editor->setValue(FunctionIris, effect);
    EXPECT_EQ(cached(13, FunctionIris).effectOffset, 0u);
    EXPECT_EQ(cached(13, FunctionIris).effectSize, 400u);
}

TEST_F(EditorValues, AnInconsistentEditChangesNothingAndPublishesNothing)
{
    threeGoboFixtures();
    provide();
    // A fixture the caches were not rebuilt for is selected.
    edit([] { addFixture(103, 13, 50); });
    // Element 10 could take the edit and 13 could not. Selecting both shows that the edit is given
    // up as a whole and not applied to the part that fits.
    select({10, 13});
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    output->sent.clear();
    ReportCatcher reports;
    EXPECT_EQ(editor->setValue(FunctionGobo, at(0, 0x8000)), 0);
    EXPECT_TRUE(reports.saw("editor error - edited fixture is not in dmx cache"));
    EXPECT_FALSE(cached(10, FunctionGobo).isSet());
    EXPECT_TRUE(output->sent.empty());
    EXPECT_EQ(modified.count(), 0);

    // A range index beyond the function's ranges is refused and reported.
    select({10});
    // The gobo function has ranges 0 to 2 here. Element 10 is in the cache, so the index is the
    // one reason left for refusing.
    EXPECT_EQ(editor->setValue(FunctionGobo, at(7, 0)), 0);
    EXPECT_TRUE(reports.saw("range index 7 beyond the ranges"));
    // Nothing has been cleared since the first refusal, so this covers both edits and the
    // selection between them.
    EXPECT_TRUE(output->sent.empty());
}

TEST_F(EditorValues, ReleasingAndCapturing)
{
    threeGoboFixtures();
    Look look;
    look.addElement(value(10, FunctionIntensity, 200));
    look.addElement(value(10, FunctionGobo, 15));
    provide(look);
    select({10});
    output->sent.clear();
    // Compared exactly, not with `&`: no other flag may be set.
    EXPECT_EQ(editor->releaseFunction(FunctionIntensity), Editor::ValueInitialised);
    // The look sent holds the released intensity alone; the gobo value, which didn't change, is
    // not sent along.
    ASSERT_EQ(output->lastLook()->elements.size(), 1u);
    EXPECT_EQ(output->lastLook()->elements[0].getType(), LKEL_RELEASE);
    Look filled;
    editor->fillLook(filled);
    ASSERT_EQ(filled.elements.size(), 1u) << "the released intensity is not written";
    EXPECT_EQ(filled.elements[0].getParameterId(), FunctionGobo);

    // Capture takes what the engine plays into unset gobo values.
    select({11});
    FunctionValue playing;
    playing.value = 25;
    // The flag marks the value as present.
    playing.flags = FunctionValue::Set;
    // Element 11 had no gobo value in the look, so the 25 found in the cache below can have come
    // from nowhere but here.
    output->engineValues[{11, FunctionGobo}] = playing;
    EXPECT_TRUE(editor->captureLiveValues(3) & Editor::ValueInitialised);
    EXPECT_EQ(cached(11, FunctionGobo).value, 25);
}

} // namespace
} // namespace EditorTest
