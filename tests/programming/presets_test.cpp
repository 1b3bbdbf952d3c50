/*
 * Checks how colour and crossfade presets turn a timeline fragment into the elements of a look.
 * The helpers build a fragment from parameters, run prepare to fill a state, let emitElement hand
 * its output to a LookBuilder and read the built look. Preparation has to succeed before anything
 * is emitted. The first tests cover the shared arithmetic for periods, offsets, random numbers and
 * two-colour levels, on which the expected values of the later ones rest. Layer 0 is intensity,
 * and layers 1 to 3 carry the colour subtractively, so full red means 0 on layer 1 and full level
 * on 2 and 3.
 */
#include "programming/presets/colour_preset.h"
#include "programming/presets/crossfade_preset.h"
#include "programming/presets/preset_utils.h"

#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "programming/look_builder.h"
#include "programming_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProgrammingTest;

namespace PresetsTestFile {

// The full mask marks the channels as set, and alpha defaults to opaque; passing alpha 0 gives the
// transparent colour used by the two-colour tests.
RGBData colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t alpha = 255)
{
    RGBData c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = alpha;
    c.mask = RGBData::MaskAll;
    return c;
}

TimelineFragment colourFragment(const ColourParameters& parameters, std::int32_t durationMs = 10000)
{
    TimelineEl element;
    // The type is set before the parameters are fetched, because parametersAs returns the record
    // belonging to the element's current type and its result is dereferenced at once.
    element.setType(TimelineElColour);
    *element.parametersAs<ColourParameters>() = parameters;
    return TimelineFragment(element, -1, 0, durationMs, 0, 0);
}

TimelineFragment crossfadeFragment(const RGBData& start, const RGBData& end)
{
    TimelineEl element;
    element.setType(TimelineElCrossfade);
    element.parametersAs<CrossfadeParameters>()->colourA = start;
    element.parametersAs<CrossfadeParameters>()->colourB = end;
    return TimelineFragment(element, -1, 0, 4000, 0, 0);
}

// Runs the whole path for one fixture. Index and count give its place in the group, which matters
// for effects spread over several fixtures. The look carries element id 3 and layer 4095, and the
// tests expect these numbers again.
Look emitColour(const ColourParameters& parameters, const FixtureModelElement& model, std::uint32_t index = 0,
                std::uint32_t count = 1)
{
    ColourPreset::State state;
    EXPECT_TRUE(ColourPreset::prepare(state, colourFragment(parameters)));
    LookBuilder builder;
    ColourPreset::emitElement(state, index, count, 3, model, 4095, 10000, 0, 0, builder);
    Look look;
    builder.build(look, 0);
    return look;
}

const Lkel& layer(const Look& look, int layerId)
{
    for (const Lkel& e : look.elements)
        if (e.getParameterId() == layerId)
            return e;
    // ADD_FAILURE marks the test as failed but does not stop it, so a reference must still be
    // returned. The look therefore has to hold at least one element.
    ADD_FAILURE() << "no layer " << layerId;
    return look.elements.front();
}


TEST(PresetUtils, PeriodTicksAndOffsetStyles)
{
    // Ticks are 10 ms long. With flag 1 the second argument is the period itself, so 15 ms
    // truncates to 1 tick. With flag 0 it divides the duration: 10000 ms over 4 is 2500 ms, or 250
    // ticks. A divisor of 0 gives the full duration, 1000 ticks.
    EXPECT_EQ(PresetUtils::periodTicks(1, 15, 1000), 1);
    EXPECT_EQ(PresetUtils::periodTicks(1, 2500, 1000), 250);
    EXPECT_EQ(PresetUtils::periodTicks(0, 4, 10000), 250);
    EXPECT_EQ(PresetUtils::periodTicks(0, 0, 10000), 1000);

    struct Case
    {
        std::uint32_t style, offset, size, cycles;
    };
    // Fixture 1 of 4, period 100.
    const Case cases[] = {{0, 0, 100, 0}, {1, 25, 100, 0}, {2, 25, 25, 0},
                          {3, 0, 100, 1}, {4, 25, 25, 1},  {9, 0, 100, 0}};
    for (const Case& c : cases) {
        const PresetUtils::OffsetSpread spread = PresetUtils::applyOffsetStyle(c.style, 100, 1, 4);
        EXPECT_EQ(std::make_tuple(spread.offset, spread.size, spread.cycleCount),
                  std::make_tuple(c.offset, c.size, c.cycles))
            << c.style;
    }
}

TEST(PresetUtils, UniformIntGivesTheSameSequenceForTheSameSeed)
{
    PresetUtils::MinStd a(42);
    PresetUtils::MinStd b(42);
    for (int i = 0; i < 50; ++i) {
        // Both ends of the range are included. The generators must be drawn from in step, one call
        // each per round, or the sequences drift apart.
        const std::uint32_t x = PresetUtils::uniformInt(a, 3, 9);
        EXPECT_EQ(x, PresetUtils::uniformInt(b, 3, 9));
        EXPECT_GE(x, 3u);
        EXPECT_LE(x, 9u);
    }
    // A multiplicative generator started at zero would produce nothing but zeros, so seed 0 gives
    // the same sequence start as seed 1.
    PresetUtils::MinStd zero(0);
    PresetUtils::MinStd one(1);
    EXPECT_EQ(zero.next(), one.next());
    EXPECT_EQ(PresetUtils::uniformInt(zero, 5, 5), 5u);
}

TEST(PresetUtils, TwoColourLevelsWithOneColourTransparent)
{
    const RGBData red = colour(255, 0, 0);
    const RGBData none = colour(0, 0, 0, 0);
    // With one side transparent there is no second colour to move towards, so each layer gets the
    // NoDepth marker. The levels come from the visible colour on either side, and the below flag
    // alone tells which side was missing.
    const TwoColourLevels topOnly = PresetUtils::makeTwoColourLevels(red, none);
    const TwoColourLevels baseOnly = PresetUtils::makeTwoColourLevels(none, red);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(topOnly.layers[i].depth, PresetUtils::NoDepth);
        EXPECT_FALSE(topOnly.layers[i].below);
        EXPECT_EQ(baseOnly.layers[i].depth, PresetUtils::NoDepth);
        EXPECT_TRUE(baseOnly.layers[i].below);
        EXPECT_EQ(topOnly.layers[i].level, baseOnly.layers[i].level);
    }
    EXPECT_EQ(topOnly.layers[0].level, 0x10000u);
    EXPECT_EQ(topOnly.layers[1].level, 0u);
    EXPECT_EQ(topOnly.layers[2].level, 0x10000u);

    // A black top keeps the base colour and moves only the intensity, downwards.
    const TwoColourLevels blackTop = PresetUtils::makeTwoColourLevels(colour(0, 0, 0), colour(0, 0, 200));
    // The level is that of the base, 200, and the depth is the whole way down to 0. The colour
    // layers get depth 0 because black has no hue of its own to move to.
    EXPECT_EQ(blackTop.layers[0].level, PresetUtils::byteLevel(200));
    EXPECT_EQ(blackTop.layers[0].depth, PresetUtils::byteLevel(200));
    EXPECT_TRUE(blackTop.layers[0].below);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(blackTop.layers[i].depth, 0u) << i;
}

TEST(ColourPreset, ASteadyColourCarriesItsHueAtFullBrightnessAndItsBrightnessOnIntensity)
{
    ColourParameters parameters;
    parameters.colour = colour(128, 0, 0);
    const FixtureModelElement model = modelElement(true);
    const Look look = emitColour(parameters, model);
    // Colour layers first, intensity last; one channel each.
    ASSERT_EQ(look.elements.size(), 4u);
    EXPECT_EQ(layer(look, 1).getRawValue(), model.getParameterDmxValue(1, 0));
    EXPECT_EQ(layer(look, 2).getRawValue(), model.getParameterDmxValue(2, 0x10000));
    EXPECT_EQ(layer(look, 3).getRawValue(), model.getParameterDmxValue(3, 0x10000));
    // The brightest channel, 128, goes to intensity as 128 * 65536 / 255 = 32896. The hue is
    // scaled up to full red, which is why layer 1 above is at 0 and not at half level.
    EXPECT_EQ(layer(look, 0).getRawValue(), model.getParameterDmxValue(0, 128u * 65536u / 255u));
    EXPECT_EQ(layer(look, 0).getFxTable(), 0);
    for (const Lkel& e : look.elements) {
        EXPECT_EQ(e.getLayer(), 4095);
        EXPECT_EQ(e.getElementId(), 3);
        EXPECT_EQ(e.getType(), LKEL_VALUE);
    }
}

TEST(ColourPreset, AnIntensityEffectSwingsBetweenHighAndLow)
{
    ColourParameters parameters;
    parameters.colour = colour(128, 0, 0);
    parameters.mode = 1; // waveform 4
    parameters.level = 255;
    parameters.level2 = 51;
    parameters.timingFlag = true;
    // With timingFlag set, this is the period itself, so 2000 ms gives the 200 ticks expected
    // below; the length of the fragment, 10000 ms, does not enter.
    parameters.timing = 2000;
    parameters.value1 = 3; // "Once"
    parameters.option = 1;
    const FixtureModelElement model = modelElement(true);
    const Look look = emitColour(parameters, model, 1, 4);
    // Here intensity belongs to the effect, so the colour is not scaled up to full brightness as
    // in the steady case. Red 128 stays and appears subtractively as 255 - 128 = 127.
    EXPECT_EQ(layer(look, 1).getRawValue(), model.getParameterDmxValue(1, 127u * 65536u / 255u));
    EXPECT_EQ(layer(look, 2).getRawValue(), model.getParameterDmxValue(2, 0x10000));
    const Lkel& intensity = layer(look, 0);
    EXPECT_EQ(intensity.getRawValue(), model.getParameterDmxValue(0, 0x10000));
    EXPECT_EQ(intensity.getFxTable(), 4);
    EXPECT_EQ(intensity.getFxPeriod(), 200);
    EXPECT_EQ(intensity.getFxShots(), 1);
    // The amplitude is taken from level2 itself, 51 * 65536 / 255 = 13107, and not from the
    // distance between the two levels.
    EXPECT_EQ(intensity.getFxAmplitude(), model.getParameterLevel(0, 51u * 65536u / 255u));
    // The colour layers carry no effect.
    EXPECT_EQ(layer(look, 1).getFxTable(), 0);
}

TEST(ColourPreset, LayersFollowTheFixturesColourMixing)
{
    ColourParameters parameters;
    parameters.colour = colour(10, 20, 30);
    struct Case
    {
        const char* name;
        FixtureModelElement model;
        std::vector<int> layers;
    };
    // Intensity is present for each kind of fixture. Mixing adds layers 1 to 3, and layer 4
    // appears when the fixture has a fifth function or carries the WarmCoolMixing flag.
    const Case cases[] = {
        {"no mixing", modelElement(false), {0}},
        {"no mixing with a fifth function", modelElement(false, true), {4, 0}},
        {"no mixing flagged for the fifth layer",
         modelElement(false, false, FixtureModelElement::WarmCoolMixing),
         {4, 0}},
        {"mixing", modelElement(true), {1, 2, 3, 0}},
        {"mixing and fifth", modelElement(true, true), {1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        ColourPreset::State state;
        ASSERT_TRUE(ColourPreset::prepare(state, colourFragment(parameters)));
        // Record the hand-over order itself: the builder would sort by channel.
        std::vector<int> order;
        LookBuilder builder;
        ColourPreset::emitElement(state, 0, 1, 3, c.model, 1, 100, 0, 0, builder);
        Look look;
        builder.build(look, 0);
        for (const Lkel& e : look.elements)
            order.push_back(e.getParameterId());
        // The built look lists its elements by ascending parameter id, so the expected layers are
        // sorted to match: {4, 0} is compared as {0, 4}.
        std::vector<int> expected = c.layers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(order, expected) << c.name;
    }
}

TEST(CrossfadePreset, OneTransparentColourGivesNoDepthAndTheBelowFlagOfItsSide)
{
    const FixtureModelElement model = modelElement(true);
    const RGBData none = colour(0, 0, 0, 0);
    struct Case
    {
        const char* name;
        RGBData start, end;
        bool below;
    };
    // The visible colour is the same green in both rows, so the raw values checked after the loop
    // hold for either; only the below flag depends on which side is transparent.
    const Case cases[] = {{"start transparent", none, colour(0, 255, 0), false},
                          {"end transparent", colour(0, 255, 0), none, true}};
    for (const Case& c : cases) {
        CrossfadePreset::State state;
        ASSERT_TRUE(CrossfadePreset::prepare(state, crossfadeFragment(c.start, c.end)));
        LookBuilder builder;
        CrossfadePreset::emitElement(state, 8, model, 4094, 4000, 0, 0, builder);
        Look look;
        builder.build(look, 0);
        ASSERT_EQ(look.elements.size(), 4u) << c.name;
        for (const Lkel& e : look.elements) {
            EXPECT_EQ(e.getFxAmplitude(), 1) << c.name;
            EXPECT_EQ(e.getFlag(Lkel::FxMirror), c.below) << c.name;
            EXPECT_EQ(e.getFxTable(), 15);
            EXPECT_EQ(e.getFxShots(), 1);
            // The crossfade runs once over the whole fragment: 4000 ms in ticks of 10 ms is 400.
            EXPECT_EQ(e.getFxPeriod(), 400);
            // SnapRelease is set on the colour layers and left off on intensity.
            EXPECT_EQ(e.getFlag(Lkel::SnapRelease), e.getParameterId() != 0);
        }
        EXPECT_EQ(layer(look, 2).getRawValue(), model.getParameterDmxValue(2, 0));
        EXPECT_EQ(layer(look, 1).getRawValue(), model.getParameterDmxValue(1, 0x10000));
    }
    CrossfadePreset::State state;
    // With both colours transparent there is nothing to show, and prepare reports this by
    // returning false, so no look is emitted.
    EXPECT_FALSE(CrossfadePreset::prepare(state, crossfadeFragment(none, none)));
}

TEST(CrossfadePreset, TwoColoursGiveTheirDistanceAsDepth)
{
    const FixtureModelElement model = modelElement(false);
    CrossfadePreset::State state;
    // Both colours are pure red and differ in brightness alone, and this fixture has no colour
    // mixing, so the whole change must appear in a single intensity element.
    ASSERT_TRUE(CrossfadePreset::prepare(state, crossfadeFragment(colour(255, 0, 0), colour(51, 0, 0))));
    LookBuilder builder;
    CrossfadePreset::emitElement(state, 8, model, 4094, 4000, 0, 0, builder);
    Look look;
    builder.build(look, 0);
    ASSERT_EQ(look.elements.size(), 1u);
    const Lkel& intensity = look.elements[0];
    EXPECT_EQ(intensity.getRawValue(), model.getParameterDmxValue(0, 0x10000));
    // The raw value above is the start level, 255. The amplitude is the distance to the end level,
    // 255 - 51 = 204 parts of 255, and FxMirror is set because the end lies below the start.
    EXPECT_EQ(intensity.getFxAmplitude(), model.getParameterLevel(0, 0x10000 - PresetUtils::byteLevel(51)));
    EXPECT_TRUE(intensity.getFlag(Lkel::FxMirror));
}

} // namespace PresetsTestFile
