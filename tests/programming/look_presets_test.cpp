/*
 * Compiles timeline elements of the effect presets into looks and compares the resulting look
 * elements and sequences with values worked out by hand. A test fills a parameter record, links it
 * to fixtures or to pixel matrix 3, and hands it to compile(), which runs renderTimelineElement
 * into a LookBuilder twice and demands equal results. Times are given in milliseconds and come out
 * in ticks of 10 ms, so a timing of 1000 becomes a period of 100. Layer 0 carries intensity, and
 * layers 1 to 3 carry the missing share of red, green and blue, so full red means 0 on layer 1.
 * Some tests skip the compile step and look into a preset's State or its static helpers.
 */
#include "programming/compile_drivers.h"
#include "programming/contour_evaluator.h"
#include "programming/element_dispatch.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/preset_utils.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/tiles_preset.h"
#include "programming/presets/white_preset.h"

#include "model/core/space.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"
#include "pellin_core/colour_conversion.h"
#include "programming/look_builder.h"
#include "programming_project.h"

#include <cmath>
#include <set>

namespace ProgrammingTest {
namespace {

RGBData rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t alpha = 255)
{
    RGBData c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = alpha;
    c.mask = RGBData::MaskAll;
    return c;
}
// Alpha 0 marks a colour as absent, which is different from opaque black: burst and sparkle give
// no elements when both of their colours are like this.
const RGBData None = rgb(0, 0, 0, 0);

// One fixture element's look elements in the order the look holds them.
struct Seen
{
    // The order of these members matters, because seen() fills them by position. Two swapped ints
    // would still compile and would only show up as wrong values.
    int element, layer, type, value, table, period, offset, size, amplitude;
    // These hold the flags FxMirror, FxReverse and FxAtEnd, in that order.
    bool below, reverse, invert;
    bool operator==(const Seen&) const = default;
};

Seen seen(const Lkel& e)
{
    return {e.getElementId(),   e.getParameterId(),         e.getType(),
            e.getRawValue(),    e.getFxTable(),             e.getFxPeriod(),
            e.getFxOffset(),    e.getFxSize(),              e.getFxAmplitude(),
            e.getFlag(Lkel::FxMirror), e.getFlag(Lkel::FxReverse), e.getFlag(Lkel::FxAtEnd)};
}

// Every bit of every look element, and the sequences.
bool sameLook(const Look& a, const Look& b)
{
    // Compares the packed words with the fade and delay codes, so a difference in a bit that Seen
    // does not carry is found too. Releases and fragments of the look are not compared.
    auto words = [](const Look& look) {
        std::vector<std::tuple<std::uint64_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t>> out;
        for (const Lkel& e : look.elements)
            out.emplace_back(e.getWordA(), e.getWordB(), e.getWordC(), e.getFadeCode(), e.getDelayCode());
        return out;
    };
    return words(a) == words(b) && a.sequences == b.sequences;
}

// A project with fixtures 1 to 12 of a model with colour mixing and fixture 20 of a model without
// it. The tests get their timeline elements, compiled looks and expected ids from here.
class PresetProject : public Project
{
protected:
    void SetUp() override
    {
        // The base project has to be set up first, and the models have to exist before fixtures of
        // them are added. addFixture returns the element ids of the new fixture, of which the
        // first is kept.
        Project::SetUp();
        addModel(1, {mixing});
        addModel(2, {plain});
        for (std::uint32_t f = 1; f <= 12; ++f)
            elements[f] = addFixture(f, 1).front();
        noMixing = addFixture(20, 2).front();
    }

    template <class P>
    TimelineEl element(std::int32_t type, std::uint32_t fixtures, const std::function<void(P&)>& set,
                       std::uint32_t firstFixture = 1)
    {
        // Links the fixtures from firstFixture up to, but not including, firstFixture + fixtures.
        // P has to be the record that belongs to the type, because the result of parametersAs is
        // dereferenced unchecked.
        TimelineEl e;
        e.setType(type);
        for (std::uint32_t f = firstFixture; f < firstFixture + fixtures; ++f)
            e.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(f)));
        set(*e.parametersAs<P>());
        return e;
    }
    template <class P>
    TimelineEl matrixElement(std::int32_t type, const std::function<void(P&)>& set)
    {
        // The row points at matrix 3, the number that addMatrix registers, so a test has to call
        // addMatrix before it compiles such an element.
        TimelineEl e;
        e.setType(type);
        e.linkedRows.insert(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 3));
        set(*e.parametersAs<P>());
        return e;
    }
    // A width x height matrix of the first fixtures, one per pixel, row by row.
    void addMatrix(int width, int height)
    {
        // Pixel i, counted row by row, is fixture i + 1. Width times height must not exceed 12:
        // beyond that, elements[f] would quietly insert a 0 for a fixture that was not added.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
        for (std::uint32_t f = 1; f <= std::uint32_t(width * height); ++f)
            cells.emplace_back(f, elements[f]);
        addPixelMatrix(3, width, height, cells);
    }

    static Look compile(const TimelineEl& e, std::int32_t durationMs = 10000)
    {
        // The element plays for durationMs. Presets that draw random numbers have to take them
        // from a fixed seed, or the second run below would differ.
        const TimelineFragment fragment(e, -1, 0, durationMs, 0, 0);
        LookBuilder builder;
        renderTimelineElement(fragment, builder);
        Look look;
        builder.build(look, 0);
        // A rebuild of the same element gives the same look.
        LookBuilder again;
        renderTimelineElement(fragment, again);
        Look second;
        again.build(second, 0);
        // This does not end the test, so the look is still returned and the caller's own checks
        // run as well.
        EXPECT_TRUE(sameLook(look, second));
        return look;
    }
    static std::vector<Seen> layer(const Look& look, int layerId)
    {
        // Keeps the order of the look, so the entry at index i belongs to the i-th linked fixture
        // or pixel as long as a fixture has one element on the layer.
        std::vector<Seen> out;
        for (const Lkel& e : look.elements)
            if (e.getParameterId() == layerId)
                out.push_back(seen(e));
        return out;
    }
    // Meant for fixtures 1 to 12. Fixture 20 is not in the map; its element id is in noMixing.
    int id(std::uint32_t fixture) { return static_cast<int>(elements[fixture]); }

    // Also used directly by the tests to turn a 16.16 level into the raw value or amplitude
    // expected for a layer.
    const FixtureModelElement mixing = modelElement(true);
    const FixtureModelElement plain = modelElement(false);
    std::map<std::uint32_t, std::uint32_t> elements;
    std::uint32_t noMixing = 0;
};

// ---- Burst ----

void burstDefaults(BurstParameters& p)
{
    p.colourA = rgb(255, 0, 0);
    p.colourB = rgb(0, 0, 255);
    // The period is 1000 ms, which is 100 ticks. With density and value4 both at 100, the pulse
    // takes density / (density + value4), or half of it.
    p.timingFlag = true;
    p.timing = 1000;
    p.style = 4; // Triangle
    p.density = 100;
    p.value4 = 100;
}

TEST_F(PresetProject, BurstOffsetsTravelHalfACycleAcrossTheFixtures)
{
    const Look look = compile(element<BurstParameters>(TimelineElBurst, 10, [](BurstParameters& p) {
        burstDefaults(p);
    }));
    // Period 100, size 100 x 100 / 200 = 50; position p starts 5p later: offset 100 - 5p.
    const std::vector<Seen> intensity = layer(look, 0);
    ASSERT_EQ(intensity.size(), 10u);
    for (int p = 0; p < 10; ++p) {
        // Position 0 has offset 100, a full period that is not wrapped to 0. Position 9 has 100 -
        // 45 = 55, so ten fixtures cover half a cycle. Table 13 is the triangle waveform.
        const Seen& s = intensity[std::size_t(p)];
        EXPECT_EQ(s.element, id(std::uint32_t(p) + 1));
        EXPECT_EQ(s.type, LKEL_VALUE);
        EXPECT_EQ(s.table, 13);
        EXPECT_EQ(s.period, 100);
        EXPECT_EQ(s.size, 50);
        EXPECT_EQ(s.offset, 100 - 5 * p) << p;
    }
    // Two present colours of equal brightness: no intensity depth, colour layers move.
    EXPECT_EQ(intensity[0].amplitude, 0);
    // Red to blue differs on the colour layers although the intensity stays flat. Layer 4 gets
    // nothing from a burst.
    EXPECT_EQ(layer(look, 1).size(), 10u);
    EXPECT_EQ(layer(look, 4).size(), 0u);
}

TEST_F(PresetProject, BurstWithOneColourIsASingleColourEffect)
{
    struct Case
    {
        const char* name;
        RGBData top, base;
        bool below;
    };
    // With one colour missing, the effect fades that single colour in and out over whatever lies
    // below. The mirror flag tells which of the two is missing: it is set when only the base
    // colour is there.
    const Case cases[] = {{"top only", rgb(0, 255, 0), None, false}, {"base only", None, rgb(0, 255, 0), true}};
    for (const Case& c : cases) {
        const Look look = compile(element<BurstParameters>(TimelineElBurst, 3, [&](BurstParameters& p) {
            burstDefaults(p);
            p.colourA = c.top;
            p.colourB = c.base;
        }));
        // Three fixtures with layers 0 to 3 make 12 elements. All four layers must be transparent,
        // or part of the colour would stay solid while the rest fades.
        ASSERT_EQ(look.elements.size(), 12u) << c.name;
        for (const Lkel& e : look.elements) {
            EXPECT_EQ(e.getType(), LKEL_TRANSPARENCY) << c.name;
            EXPECT_EQ(e.getFxAmplitude(), 1) << c.name;
            EXPECT_EQ(e.getFlag(Lkel::FxMirror), c.below) << c.name;
        }
    }
    // Two absent colours leave nothing to show, so the preset adds no elements instead of
    // transparent ones with no effect.
    EXPECT_TRUE(compile(element<BurstParameters>(TimelineElBurst, 3, [](BurstParameters& p) {
                    burstDefaults(p);
                    p.colourA = p.colourB = None;
                })).elements.empty());
}

TEST_F(PresetProject, BurstShapeSquareDoublesThePulseAndBackwardsMirrorsThePositions)
{
    // Returns the intensity layer of a ten-fixture burst. The density of 40 against 360 makes a
    // narrow pulse, which keeps the doubled size for the square far below the period.
    auto burst = [&](std::uint16_t shape, std::uint8_t backwards, std::uint16_t phase) {
        return layer(compile(element<BurstParameters>(TimelineElBurst, 10,
                                                      [&](BurstParameters& p) {
                                                          burstDefaults(p);
                                                          p.style = shape;
                                                          p.direction = backwards;
                                                          p.value3 = phase;
                                                          p.density = 40;
                                                          p.value4 = 360;
                                                      })),
                     0);
    };
    const std::vector<Seen> triangle = burst(4, 0, 0);
    const std::vector<Seen> square = burst(3, 0, 0);
    // 100 x 40 / (360 + 40) = 10; doubled 20; waveform 1 for "Square".
    EXPECT_EQ(triangle[0].size, 10);
    EXPECT_EQ(square[0].size, 20);
    EXPECT_EQ(square[0].table, 1);
    // Backwards swaps position p with position 9 - p, so the list of offsets is the same one read
    // from the other end.
    const std::vector<Seen> backwards = burst(4, 1, 0);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(backwards[std::size_t(9 - p)].offset, triangle[std::size_t(p)].offset) << p;
    // A whole turn of phase shift changes nothing.
    const std::vector<Seen> turned = burst(4, 0, 360);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(turned[std::size_t(p)].offset, triangle[std::size_t(p)].offset) << p;
    // "Ramp Down" reverses; "Ramp Up" and "None" are not burst shapes.
    EXPECT_TRUE(burst(6, 0, 0)[0].reverse);
    // Table 15 is the ramp. Going down is not a table of its own but the same ramp with the
    // reverse flag.
    EXPECT_EQ(burst(6, 0, 0)[0].table, 15);
    // Shapes 5 and 0 must be refused without any elements, rather than fall back to some default
    // waveform.
    EXPECT_TRUE(burst(5, 0, 0).empty());
    EXPECT_TRUE(burst(0, 0, 0).empty());
}

TEST_F(PresetProject, ARadial2DBurstReachesTheCornersWhereA2DWaveDoesNot)
{
    // Eight pixels, so fixtures 1 to 8. Entry 0 of a layer is then the pixel at (0, 0), the corner
    // measured below.
    addMatrix(4, 2);
    ContourParameters radial;
    radial.type = ContourParameters::Radial;
    const Look burst = compile(matrixElement<Burst2DParameters>(TimelineElBurst2D, [&](Burst2DParameters& p) {
        p.colourA = rgb(255, 0, 0);
        p.colourB = rgb(0, 0, 255);
        p.timingFlag = true;
        p.timing = 1000;
        p.contour = radial;
        p.style = 4;
        p.value2 = 100;
        p.value3 = 100;
    }));
    const Look wave = compile(matrixElement<Wave2DParameters>(TimelineElWave2D, [&](Wave2DParameters& p) {
        p.colourA = rgb(255, 0, 0);
        p.colourB = rgb(0, 0, 255);
        p.timingFlag = true;
        p.timing = 1000;
        p.contour = radial;
        p.style = 1;
        p.density = 50;
    }));
    // Corner (0, 0) of a 4 x 2 matrix lies 1.58 from the centre: with the
    // diagonal 2.24 as radius q = 0.707, step trunc(100 x 0.707 / 2) = 35;
    // measured by the height it is capped at q = 1.
    EXPECT_EQ(layer(burst, 0)[0].offset, 100 - 35);
    EXPECT_EQ(layer(wave, 0)[0].offset, 100);
    EXPECT_EQ(layer(wave, 0)[0].size, 50);
    // A capped corner still gets its element: each of the 4 x 2 pixels plays the wave.
    EXPECT_EQ(layer(wave, 0).size(), 8u);
}

// ---- Chase ----

std::vector<std::uint32_t> sequenceValues(const Look& look, std::uint32_t key, std::size_t index = 0)
{
    // A missing sequence and a missing layer key both give an empty list, so an empty result shows
    // that no values exist but not which of the two is the reason.
    if (index >= look.sequences.size())
        return {};
    // find returns a pointer that can be null. The values are copied so that the caller does not
    // depend on the look staying alive.
    const LookSequence::Values* values = look.sequences[index].find(key);
    return values ? *values : std::vector<std::uint32_t>{};
}

TEST_F(PresetProject, ChaseSequencesRunUpAndBackWithoutRepeatingTheEnds)
{
    const RGBData red = rgb(255, 0, 0);
    const RGBData green = rgb(0, 255, 0);
    const RGBData blue = rgb(0, 0, 128);
    const std::uint32_t full = 0x10000;
    struct Case
    {
        const char* name;
        std::vector<RGBData> colours;
        std::vector<std::uint32_t> layer1, layer0;
    };
    // Red, green, blue goes up and back as red, green, blue, green, and the first value follows
    // once more to close the loop: four steps, five values. Layer 1 holds the missing red, hence 0
    // for red and full for the others. The dimmed blue shows on layer 0 as 128 x 257 = 32896. One
    // colour gives one step and its closing value.
    const Case cases[] = {
        {"one colour", {blue}, {full, full}, {PresetUtils::byteLevel(128), PresetUtils::byteLevel(128)}},
        {"three colours", {red, green, blue}, {0, full, full, full, 0}, {full, full, 32896, full, full}},
    };
    for (const Case& c : cases) {
        const Look look = compile(element<ChaseParameters>(TimelineElChase, 2, [&](ChaseParameters& p) {
            p.colours = c.colours;
            p.timingFlag = true;
            p.timing = 4000;
            p.mode = 2;
        }));
        ASSERT_EQ(look.sequences.size(), 1u) << c.name;
        EXPECT_EQ(sequenceValues(look, 1), c.layer1) << c.name;
        EXPECT_EQ(sequenceValues(look, 0), c.layer0) << c.name;
        // Layer 4 is checked by length alone: the layers of a sequence have to have the same
        // number of steps to stay in time with each other.
        EXPECT_EQ(sequenceValues(look, 4).size(), c.layer1.size()) << c.name;
    }
}

TEST_F(PresetProject, ChaseHoldShareFollowsTheFadeAndShortPeriodsCutHard)
{
    struct Case
    {
        const char* name;
        std::uint32_t periodMs;
        std::int32_t fadeMs;
        std::size_t colours;
        std::int32_t holdShare;
        std::size_t steps;
    };
    // Period 100 ticks over 4 steps: 25 ticks a step.
    const Case cases[] = {
        {"no fade", 1000, 0, 4, 4095, 4},
        {"fade 100 ms", 1000, 100, 4, (25 - 10) * 4095 / 25, 4},
        {"fade longer than a step", 1000, 400, 4, (25 - 40) * 4095 / 25, 4},
        {"period shorter than the sequence", 30, 100, 4, 4095, 1},
    };
    for (const Case& c : cases) {
        TimelineEl e = element<ChaseParameters>(TimelineElChase, 1, [&](ChaseParameters& p) {
            p.colours.assign(c.colours, rgb(255, 0, 0));
            p.timingFlag = true;
            p.timing = c.periodMs;
            p.stepTime = c.fadeMs;
        });
        // prepare is called directly because the hold share can be read from the state with its
        // sign. It also puts the sequence into the builder, so the look built afterwards has it
        // although no fixture was rendered.
        ColourSequencePreset::State state;
        LookBuilder builder;
        ASSERT_TRUE(ColourSequencePreset::prepare(state, TimelineFragment(e, -1, 0, 10000, 0, 0), builder)) << c.name;
        EXPECT_EQ(state.holdShare, c.holdShare) << c.name;
        Look look;
        builder.build(look, 0);
        // One more value than there are steps, because the first value is repeated at the end.
        EXPECT_EQ(sequenceValues(look, 1).size(), c.steps + 1) << c.name;
    }
    // No colours: nothing to step through.
    EXPECT_TRUE(compile(element<ChaseParameters>(TimelineElChase, 2, [](ChaseParameters& p) {
                    p.timingFlag = true;
                    p.timing = 1000;
                })).elements.empty());
}

TEST_F(PresetProject, ChaseOffsetStylesSpreadTheFixtures)
{
    // The style goes to value1, where 0 leaves the fixtures together and 2 spreads them. With keep
    // at 0 the spread runs the other way.
    auto chase = [&](std::uint32_t style, std::uint8_t keep) {
        return compile(element<ChaseParameters>(TimelineElChase, 8, [&](ChaseParameters& p) {
            p.colours = {rgb(255, 0, 0), rgb(0, 0, 255)};
            p.timingFlag = true;
            p.timing = 8000;
            p.value1 = style;
            p.option = keep;
            p.mode = 1;
        }));
    };
    const Look none = chase(0, 1);
    const Look chaser = chase(2, 1);
    const Look mirrored = chase(2, 0);
    const std::vector<Seen> n = layer(none, 0);
    const std::vector<Seen> c = layer(chaser, 0);
    const std::vector<Seen> m = layer(mirrored, 0);
    ASSERT_EQ(n.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(n[std::size_t(i)].offset, 0);
        // The period of 800 ticks over 8 fixtures puts them 100 apart. Mirrored, fixture 0 gets
        // 800, a full period that is not wrapped to 0, and fixture 7 gets 100.
        EXPECT_EQ(c[std::size_t(i)].offset, i * 100) << i;
        EXPECT_EQ(m[std::size_t(i)].offset, 800 - i * 100) << i;
        EXPECT_EQ(c[std::size_t(i)].type, LKEL_SEQUENCE_REF);
        // For a sequence reference the value is the index of the sequence in the look, here the
        // first and only one.
        EXPECT_EQ(c[std::size_t(i)].value, 0);
        EXPECT_EQ(c[std::size_t(i)].period, 800);
        EXPECT_TRUE(c[std::size_t(i)].reverse);
    }
    // Every layer refers to the one sequence; fixtures without colour mixing take layer 0 only.
    EXPECT_EQ(layer(chaser, 3).size(), 8u);
    EXPECT_EQ(chaser.sequences.size(), 1u);
}

TEST_F(PresetProject, A2DChaseFollowsItsContour)
{
    addMatrix(4, 1);
    const Look look = compile(matrixElement<Chase2DParameters>(TimelineElChase2D, [&](Chase2DParameters& p) {
        p.colours = {rgb(255, 0, 0), rgb(0, 0, 255)};
        p.timingFlag = true;
        p.timing = 1000;
        p.contour.type = ContourParameters::Linear;
        p.contour.angle = 0;
        p.option = 1;
    }));
    const std::vector<Seen> intensity = layer(look, 0);
    ASSERT_EQ(intensity.size(), 4u);
    // The same line on the same 4 x 1 size as in the element, evaluated apart from the preset. The
    // test therefore checks how the preset uses the contour, not the contour's own numbers.
    ContourParameters line;
    line.type = ContourParameters::Linear;
    line.angle = 0;
    ContourEvaluator contour;
    contour.prepare(line, 4, 1);
    // Four different offsets are required at the end. Without that, a contour giving one position
    // for the whole matrix would pass the comparison.
    std::set<int> offsets;
    for (std::uint32_t i = 0; i < 4; ++i) {
        // Phase ticks 100: the contour's share of the period, kept as computed.
        const int expected = (int(std::trunc(100 * contour.position(i, 0))) + 100) % 100;
        EXPECT_EQ(intensity[i].offset, expected) << i;
        EXPECT_EQ(intensity[i].type, LKEL_SEQUENCE_REF);
        offsets.insert(expected);
    }
    EXPECT_EQ(offsets.size(), 4u);
}

// ---- Wave ----

void waveDefaults(WaveParameters& p)
{
    // 1000 ms is a period of 100 ticks, and a density of 50 percent gives the size of 50. With
    // value3 left alone the fixtures run in phase.
    p.colourA = rgb(255, 255, 255);
    p.colourB = rgb(0, 0, 0);
    p.timingFlag = true;
    p.timing = 1000;
    p.value4 = 1; // Sine
    p.density = 50;
}

TEST_F(PresetProject, WaveOffsetsByPhaseRepeatAndShape)
{
    // Applies the defaults first and then the caller's changes, so a case names just the settings
    // it is about. The result is the intensity layer of ten fixtures.
    auto wave = [&](const std::function<void(WaveParameters&)>& set) {
        return layer(compile(element<WaveParameters>(TimelineElWave, 10,
                                                     [&](WaveParameters& p) {
                                                         waveDefaults(p);
                                                         set(p);
                                                     })),
                     0);
    };
    // In phase: (period - size / 2 + phase ticks) mod period everywhere, whatever "Backwards" says.
    for (std::uint8_t backwards : {0, 1}) {
        const std::vector<Seen> inPhase = wave([&](WaveParameters& p) { p.direction = backwards; });
        ASSERT_EQ(inPhase.size(), 10u);
        for (const Seen& s : inPhase) {
            // 100 - 25 + 100 is 175, which wraps to 75. Half the size is taken off so that the
            // middle of the pulse, not its start, falls on the beat.
            EXPECT_EQ(s.offset, (100 - 25 + 100) % 100);
            EXPECT_EQ(s.size, 50);
            EXPECT_EQ(s.table, 14);
        }
    }
    // Two waves over ten positions: position 5 repeats position 0.
    const std::vector<Seen> two = wave([](WaveParameters& p) {
        p.value3 = 1;
        p.value2 = 2;
    });
    // Each wave covers five positions, so positions 0 and 5 are a whole cycle apart. The check on
    // position 1 makes sure that the offsets are spread at all.
    EXPECT_EQ(two[5].offset, two[0].offset);
    EXPECT_NE(two[1].offset, two[0].offset);
    // Ramps are not centred; "Ramp Down" runs reversed.
    const std::vector<Seen> rampUp = wave([](WaveParameters& p) { p.value4 = 5; });
    const std::vector<Seen> rampDown = wave([](WaveParameters& p) { p.value4 = 6; });
    EXPECT_EQ(rampUp[0].offset, 0);
    EXPECT_EQ(rampDown[0].offset, 0);
    EXPECT_FALSE(rampUp[0].reverse);
    EXPECT_TRUE(rampDown[0].reverse);
    // A density of 0 is a valid wave with no width, unlike the unknown shape 7 below, which gives
    // no elements.
    EXPECT_EQ(wave([](WaveParameters& p) { p.density = 0; })[0].size, 0);
    EXPECT_TRUE(wave([](WaveParameters& p) { p.option = 1; })[0].invert);
    EXPECT_TRUE(wave([](WaveParameters& p) { p.value4 = 7; }).empty());
    // No waves at all counts as one, never a division by zero.
    const std::vector<Seen> zero = wave([](WaveParameters& p) { p.value3 = 1; });
    // Here value2, the number of waves, was not set while the spread was switched on. All ten
    // fixtures still have to get an element.
    EXPECT_EQ(zero.size(), 10u);
}

// ---- Gradient ----

TEST_F(PresetProject, GradientPlacesTheFixturesFromStartToEnd)
{
    ColourGradient redToBlue;
    redToBlue.insertStop(0, rgb(255, 0, 0));
    redToBlue.insertStop(65535, rgb(0, 0, 255));
    ColourGradient dim;
    dim.insertStop(0, rgb(0, 128, 0));
    struct Case
    {
        const char* name;
        ColourGradient gradient;
        std::uint32_t fixtures;
        // Gradient positions expected per fixture: the 16-bit range divided by the number of gaps
        // between fixtures and cut to a whole number, so the middle one of three is at 65535 / 2 =
        // 32767. A single fixture has no gap to divide by and takes position 0.
        std::vector<std::uint16_t> positions;
    };
    const Case cases[] = {{"one fixture", redToBlue, 1, {0}},
                          {"two fixtures", redToBlue, 2, {0, 65535}},
                          {"three fixtures", redToBlue, 3, {0, 32767, 65535}},
                          {"dim stop", dim, 2, {0, 65535}},
                          {"empty gradient", ColourGradient(), 2, {0, 65535}}};
    for (const Case& c : cases) {
        const Look look = compile(element<GradientParameters>(TimelineElGradient, c.fixtures,
                                                              [&](GradientParameters& p) { p.gradient = c.gradient; }));
        // Four elements per fixture, layers 0 to 3, stored together and in that order. The slice
        // below depends on it. An empty gradient must still give the full number.
        ASSERT_EQ(look.elements.size(), 4 * c.fixtures) << c.name;
        for (std::uint32_t i = 0; i < c.fixtures; ++i) {
            std::uint32_t level = 0;
            // With true, getColourAt returns the colour brightened to full and puts the brightness
            // it took out into level, which belongs on layer 0.
            const RGBData expected = c.gradient.getColourAt(c.positions[i], true, &level);
            const std::uint8_t parts[3] = {expected.red, expected.green, expected.blue};
            const std::vector<Lkel> mine(look.elements.begin() + 4 * i, look.elements.begin() + 4 * i + 4);
            EXPECT_EQ(mine[0].getRawValue(), mixing.getParameterDmxValue(0, level)) << c.name << i;
            for (int l = 1; l <= 3; ++l)
                EXPECT_EQ(mine[std::size_t(l)].getRawValue(),
                          mixing.getParameterDmxValue(std::uint32_t(l), PresetUtils::byteLevel(255u - parts[l - 1])))
                    << c.name << i << " layer " << l;
            // A gradient stands still, so no effect table may be set.
            EXPECT_EQ(mine[0].getFxTable(), 0);
        }
    }
    // The dim stop: full green on the colour layers, its dimming on layer 0.
    const Look look = compile(
        element<GradientParameters>(TimelineElGradient, 1, [&](GradientParameters& p) { p.gradient = dim; }));
    // Index 2 is the green layer, and 0 there means that no green is missing. Index 1 is the red
    // layer at full, since the colour has no red.
    EXPECT_EQ(look.elements[2].getRawValue(), mixing.getParameterDmxValue(2, 0));
    EXPECT_EQ(look.elements[1].getRawValue(), mixing.getParameterDmxValue(1, 0x10000));
    // The level of 128 out of 255 lies near 0x8080. The two bounds leave room for rounding in the
    // conversion.
    EXPECT_LT(look.elements[0].getRawValue(), mixing.getParameterDmxValue(0, 0x8100));
    EXPECT_GT(look.elements[0].getRawValue(), mixing.getParameterDmxValue(0, 0x7F00));
}

TEST_F(PresetProject, A2DGradientSamplesAlongItsContour)
{
    addMatrix(2, 1);
    ColourGradient redToBlue;
    redToBlue.insertStop(0, rgb(255, 0, 0));
    redToBlue.insertStop(65535, rgb(0, 0, 255));
    const Look look = compile(matrixElement<Gradient2DParameters>(TimelineElGradient2D, [&](Gradient2DParameters& p) {
        p.gradient = redToBlue;
        p.contour.type = ContourParameters::Linear;
        p.contour.angle = 0;
    }));
    ASSERT_EQ(look.elements.size(), 8u);
    ContourParameters line;
    line.type = ContourParameters::Linear;
    line.angle = 0;
    ContourEvaluator contour;
    contour.prepare(line, 2, 1);
    for (std::uint32_t i = 0; i < 2; ++i) {
        // The contour gives a share between 0 and 1, which is cut, not rounded, to the 16-bit
        // gradient position. Rounding here could pick a neighbouring colour.
        const auto place = static_cast<std::uint16_t>(std::trunc(contour.position(i, 0) * 65535));
        const RGBData expected = redToBlue.getColourAt(place, true);
        EXPECT_EQ(look.elements[4 * i + 1].getRawValue(),
                  mixing.getParameterDmxValue(1, PresetUtils::byteLevel(255u - expected.red)))
            << i;
    }
    // Indexes 1 and 5 are layer 1 of the two pixels. They must differ, or a gradient that ignored
    // the contour could go unnoticed.
    EXPECT_NE(look.elements[1].getRawValue(), look.elements[5].getRawValue());
}

// ---- Flicker ----

FlickerParameters flickerDefaults()
{
    // The values 128, 106 and 51 can be found again as the bytes 0x80, 0x6A and 0x33 in word C of
    // the compiled intensity elements. value1 is the seed, and option makes the fixtures share one
    // phase.
    FlickerParameters p;
    p.gradient.insertStop(0, rgb(255, 120, 0));
    p.gradient.insertStop(65535, rgb(255, 200, 40));
    p.interval = 30000;
    p.value1 = 42911;
    p.option = 1;
    p.value2 = 33;
    p.value3 = 128;
    p.value4 = 106;
    p.value5 = 51;
    p.legacyFlag = 0;
    return p;
}

// The 16-bit random phase spread over the style nibble and flag bits 5-12 and 16-19.
std::uint32_t phaseOf(const Lkel& e)
{
    // Bits 0 to 3 of the phase come from the style nibble, bits 4 to 11 from bits 5 to 12 of word
    // B, and bits 12 to 15 from its bits 16 to 19. The bits in between belong to other settings
    // and must be masked away.
    const std::uint32_t b = e.getWordB();
    return e.getFxStyleNibble() | (((b >> 5) & 0xFF) << 4) | (((b >> 16) & 0xF) << 12);
}

TEST_F(PresetProject, FlickerPhasesComeFromTheSeededGenerator)
{
    auto flicker = [&](std::uint16_t seed, std::uint8_t samePhase) {
        return compile(element<FlickerParameters>(TimelineElFlicker, 4, [&](FlickerParameters& p) {
            p = flickerDefaults();
            p.value1 = seed;
            p.option = samePhase;
        }));
    };
    // Seeds 0 and 1 have to give the same look. A multiplicative generator cannot start from 0,
    // because it would stay there.
    EXPECT_TRUE(sameLook(flicker(0, 0), flicker(1, 0)));
    // The expected phases are drawn from a generator of the same kind with the same seed, one per
    // fixture in the order of the fixtures. An extra draw inside the preset would shift the
    // numbers and break the match.
    PresetUtils::MinStd engine(7);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(PresetUtils::uniformInt(engine, 0, 65536));
    for (std::uint8_t same : {0, 1}) {
        const Look look = flicker(7, same);
        std::vector<std::uint32_t> phases;
        for (const Lkel& e : look.elements) {
            if (e.getParameterId() != 0)
                continue;
            EXPECT_EQ(e.getType(), LKEL_FLICKER);
            EXPECT_EQ(e.getFxPeriod(), 15000);
            EXPECT_EQ(e.getWordC(), 0x336A8030u);
            // Both sides of the comparison are cut to 16 bits, so a draw of 65536 would count as
            // 0.
            phases.push_back(phaseOf(e) & 0xFFFF);
        }
        ASSERT_EQ(phases.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(phases[k], (same ? draws[0] : draws[k]) & 0xFFFF) << int(same) << " fixture " << k;
        // The colour layers refer to the twenty samples; layer 0 never does.
        for (const Lkel& e : look.elements) {
            if (e.getParameterId() == 0)
                continue;
            EXPECT_EQ(e.getType(), LKEL_FLICKER_COLOUR);
            EXPECT_EQ(e.getRawValue(), 0);
            EXPECT_EQ(e.getWordC(), 0x30u);
        }
        // Twenty samples and the repeated first one. Layer 0 flickers through its own element type
        // and therefore has no entry in the sequence.
        EXPECT_EQ(sequenceValues(look, 1).size(), 21u);
        EXPECT_TRUE(sequenceValues(look, 0).empty());
    }
}

TEST_F(PresetProject, FlickerBrightensItsColoursToFull)
{
    const Look look = compile(element<FlickerParameters>(TimelineElFlicker, 1, [&](FlickerParameters& p) {
        p = flickerDefaults();
        p.gradient.clear();
        p.gradient.insertStop(0, rgb(102, 0, 0));
    }));
    // Asks the gradient itself for the brightness of the dim red, so the expected layer 0 value
    // does not repeat the arithmetic here.
    std::uint32_t level = 0;
    ColourGradient half;
    half.insertStop(0, rgb(102, 0, 0));
    half.getColourAt(0, true, &level);
    EXPECT_EQ(look.elements[0].getRawValue(), mixing.getParameterDmxValue(0, level));
    // Brightened to full red, no red is missing on layer 1 while all green is missing on layer 2.
    // The same stop fills the whole gradient, so the 21 values are equal.
    EXPECT_EQ(sequenceValues(look, 1), std::vector<std::uint32_t>(21, 0));
    EXPECT_EQ(sequenceValues(look, 2), std::vector<std::uint32_t>(21, 0x10000));
    // With the flag set, the twenty samples, 0 to 19, start at the middle of the gradient and end
    // at 65535. Without it they start at 0.
    EXPECT_EQ(FlickerPreset::samplePosition(0, true), 32767);
    EXPECT_EQ(FlickerPreset::samplePosition(19, true), 65535);
    EXPECT_EQ(FlickerPreset::samplePosition(0, false), 0);
}

// ---- Rainbow ----

TEST_F(PresetProject, RainbowColourElementsRunFromTheStartHue)
{
    // The style goes to value1 and the spread to fraction, a 16.16 number in which 0x10000 is 1.
    // The last argument picks the first fixture, counted from 1.
    auto rainbow = [&](const RGBData& start, std::uint32_t style, std::uint32_t scale, std::uint8_t backwards,
                       std::uint32_t fixtures = 10, std::uint32_t first = 1) {
        return compile(element<RainbowParameters>(
            TimelineElRainbow, fixtures,
            [&](RainbowParameters& p) {
                p.colour = start;
                p.timingFlag = true;
                p.timing = 10000;
                p.value1 = style;
                p.fraction = scale;
                p.mode = backwards;
                p.value2 = 1;
                p.value3 = 1;
            },
            first));
    };
    const Look red = rainbow(rgb(255, 0, 0), 0, 0x10000, 0);
    for (int l = 1; l <= 3; ++l) {
        const std::vector<Seen> colour = layer(red, l);
        ASSERT_EQ(colour.size(), 10u);
        for (const Seen& s : colour) {
            // Red has hue 0, so the offset is 0. The three colour layers use tables 7, 8 and 9 and
            // differ in the table, not in the offset. Their amplitude is half the range, since the
            // waveform swings to both sides.
            EXPECT_EQ(s.offset, 0);
            EXPECT_EQ(s.table, 6 + l);
            EXPECT_EQ(s.period, 1000);
            EXPECT_EQ(s.amplitude, mixing.getParameterLevel(std::uint32_t(l), 0x8000));
        }
    }
    // The brightness does not change while the hue turns, so layer 0 holds a fixed value and has
    // no table.
    EXPECT_EQ(layer(red, 0)[0].value, mixing.getParameterDmxValue(0, 0x10000));
    EXPECT_EQ(layer(red, 0)[0].table, 0);

    // Spread scale 2 over ten positions spaces the offsets by period / 20, mirrored.
    const std::vector<Seen> spread = layer(rainbow(rgb(255, 0, 0), 1, 0x20000, 0), 1);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(spread[std::size_t(p)].offset, (1000 - 50 * p) % 1000) << p;

    // A grey start has no saturation: the colour elements do not move.
    EXPECT_EQ(layer(rainbow(rgb(90, 90, 90), 0, 0x10000, 0), 2)[0].amplitude, 0);

    // Backwards mirrors the start hue: green (a third round) starts two thirds round.
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(0, 255, 0, h, s, v);
    const std::vector<Seen> mirrored = layer(rainbow(rgb(0, 255, 0), 0, 0x10000, 1), 1);
    // A whole turn of hue is 0x10000. Green is near 21845, so the mirrored start is about 43691 x
    // 1000 / 65536, which is cut to 666 ticks.
    EXPECT_EQ(mirrored[0].offset, int((std::uint64_t(0x10000 - h) * 1000 >> 16) % 1000));
    EXPECT_TRUE(mirrored[0].reverse);

    // Without colour mixing only the steady intensity.
    TimelineEl single = element<RainbowParameters>(TimelineElRainbow, 1, [](RainbowParameters& p) {
        p.colour = rgb(255, 0, 0);
        p.timingFlag = true;
        p.timing = 1000;
    }, 20);
    // Fixture 20 has no colour layers, so the effect must shrink to the single intensity element
    // instead of being left out.
    const Look plainLook = compile(single);
    ASSERT_EQ(plainLook.elements.size(), 1u);
    EXPECT_EQ(plainLook.elements[0].getParameterId(), 0);
    EXPECT_EQ(int(plainLook.elements[0].getElementId()), int(noMixing));
}

// ---- Random, Sparkle, Strobe ----

TEST_F(PresetProject, RandomStepsThroughItsColours)
{
    // value1 and option are fixed, which gives the even spread over the fixtures checked below.
    // The number of colours to use is passed apart from the list, so the two can disagree.
    auto random = [&](std::vector<RGBData> colours, std::uint16_t count, std::uint32_t periodMs, std::int32_t fade) {
        return compile(element<RandomParameters>(TimelineElRandom, 4, [&](RandomParameters& p) {
            p.colours = colours;
            p.count = count;
            p.timingFlag = true;
            p.timing = periodMs;
            p.stepTime = fade;
            p.value1 = 1;
            p.option = 1;
        }));
    };
    // The first colour is the dim one on purpose: its brightness of 128 is what the steady
    // intensity of all fixtures must show, whichever colour they are on.
    const std::vector<RGBData> four = {rgb(128, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0)};
    const Look look = random(four, 4, 1000, 100);
    const std::vector<Seen> steady = layer(look, 0);
    ASSERT_EQ(steady.size(), 4u);
    int h = 0;
    int s = 0;
    int v = 0;
    rgbToHsv(128, 0, 0, h, s, v);
    for (const Seen& e : steady) {
        EXPECT_EQ(e.type, LKEL_VALUE);
        EXPECT_EQ(e.value, mixing.getParameterDmxValue(0, std::uint32_t(v)));
    }
    const std::vector<Seen> red = layer(look, 1);
    ASSERT_EQ(red.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(red[std::size_t(i)].type, LKEL_SEQUENCE_REF);
        // Four steps in a period of 100 ticks are 25 ticks long, and each fixture starts one step
        // later than the one before.
        EXPECT_EQ(red[std::size_t(i)].offset, 25 * i);
        // The fade of 100 ms takes 10 of the 25 ticks: (25 - 10) x 4095 / 25 = 2457, the same rule
        // as for the chase.
        EXPECT_EQ(red[std::size_t(i)].size, 2457);
    }
    // The missing red for red, green, blue and yellow, then red again to close the loop. The first
    // entry is 0 although that red is dim, because its brightness sits on layer 0.
    EXPECT_EQ(sequenceValues(look, 1), (std::vector<std::uint32_t>{0, 0x10000, 0x10000, 0, 0}));
    EXPECT_TRUE(sequenceValues(look, 0).empty());

    // More colours than ticks: one step of the first colour.
    const Look shortPeriod = random(four, 4, 30, 0);
    // 30 ms is 3 ticks, too few for 4 colours, so a single step of red and its closing value
    // remain.
    EXPECT_EQ(sequenceValues(shortPeriod, 1), (std::vector<std::uint32_t>{0, 0}));
    // A count of 0 plays nothing; a count beyond the list plays the list.
    EXPECT_TRUE(random(four, 0, 1000, 0).elements.empty());
    EXPECT_TRUE(random({}, 3, 1000, 0).elements.empty());
    // A count of 9 with four colours gives four steps and the closing value. Reading up to the
    // count would run past the end of the list.
    EXPECT_EQ(sequenceValues(random(four, 9, 1000, 0), 1).size(), 5u);
}

TEST_F(PresetProject, SparklesDependOnTheFixturesAndRepeatOnRebuild)
{
    // The first fixture is a parameter, so the same effect can be compiled on fixtures 1 to 4 and
    // on 5 to 8.
    auto sparkle = [&](std::uint32_t first, std::uint32_t density) {
        return compile(element<SparkleParameters>(
            TimelineElSparkle, 4,
            [&](SparkleParameters& p) {
                p.colourA = rgb(0, 0, 0);
                p.colourB = rgb(255, 235, 185);
                p.value1 = 10000;
                p.density = density;
            },
            first));
    };
    const Look a = sparkle(1, 19660);
    const Look b = sparkle(5, 19660);
    // Leaves out the element id. With it, looks on different fixtures would differ in any case and
    // the comparison below would prove nothing.
    auto timing = [](const Look& look) {
        std::vector<std::tuple<int, int, int>> out;
        for (const Lkel& e : look.elements)
            out.emplace_back(e.getFxPeriod(), e.getFxOffset(), e.getFxSize());
        return out;
    };
    EXPECT_NE(timing(a), timing(b));
    for (const Lkel& e : a.elements) {
        EXPECT_EQ(e.getFxTable(), 16);
        EXPECT_EQ(e.getType(), LKEL_VALUE);
        EXPECT_GT(e.getFxPeriod(), 0);
    }
    // Two low densities must give the same timing, so going from 1024 down to 655 does not thin
    // out the sparkles further.
    EXPECT_EQ(timing(sparkle(1, 655)), timing(sparkle(1, 1024)));
    // The seed is worked out from its three arguments alone, here 8 x 4 + 30 + 1 = 63. This is why
    // a rebuild repeats the pattern while other fixtures get another one.
    EXPECT_EQ(SparklePreset::seedOf(7, 4, 30), (8u * 4u + 30u + 1u));
    EXPECT_TRUE(compile(element<SparkleParameters>(TimelineElSparkle, 2, [](SparkleParameters& p) {
                    p.colourA = p.colourB = None;
                })).elements.empty());
}

TEST_F(PresetProject, TheDefaultStrobeFlashesTheIntensityOnly)
{
    // The option decides what flashes: 0 for the intensity over a steady colour, 1 for the colour
    // as a transparent effect.
    auto strobe = [&](std::uint8_t colourFlash) {
        return compile(element<StrobeParameters>(TimelineElStrobe, 2, [&](StrobeParameters& p) {
            p.colour = rgb(255, 255, 255);
            p.timing = 1000;
            p.value1 = 100;
            p.option = colourFlash;
        }));
    };
    const Look intensityOnly = strobe(0);
    ASSERT_EQ(intensityOnly.elements.size(), 8u);
    for (const Seen& s : layer(intensityOnly, 0)) {
        // The base is dark and the amplitude of 0xFF lifts it to full, so the light is off between
        // flashes.
        EXPECT_EQ(s.value, mixing.getParameterDmxValue(0, 0));
        EXPECT_EQ(s.amplitude, 0xFF);
        EXPECT_EQ(s.period, 100);
        // The flash of 100 ms is 10 ticks, doubled to 20 as for the square burst, which uses the
        // same table 1.
        EXPECT_EQ(s.size, 20);
        EXPECT_EQ(s.table, 1);
        EXPECT_EQ(s.type, LKEL_VALUE);
    }
    for (int l = 1; l <= 3; ++l) {
        for (const Seen& s : layer(intensityOnly, l)) {
            // White has no missing red, green or blue, so the three colour layers rest at 0 with
            // no table and no period.
            EXPECT_EQ(s.value, mixing.getParameterDmxValue(std::uint32_t(l), 0));
            EXPECT_EQ(s.table, 0);
            EXPECT_EQ(s.period, 0);
        }
    }
    // Transparency on the four layers lets whatever lies below show between flashes, as with the
    // burst of a single colour.
    for (const Lkel& e : strobe(1).elements) {
        EXPECT_EQ(e.getType(), LKEL_TRANSPARENCY);
        EXPECT_EQ(e.getFxAmplitude(), 1);
        EXPECT_EQ(e.getFxTable(), 1);
        EXPECT_EQ(e.getFxSize(), 20);
    }
    // The second argument runs from orange at 0 to blue at 255. Up to 127 the red stays full and
    // blue rises; from 128 on blue stays full and red falls. The two values in the middle are
    // therefore one step off pure white, on opposite sides.
    EXPECT_EQ(WhitePreset::whiteColour(255, 128), QColor(254, 255, 255));
    EXPECT_EQ(WhitePreset::whiteColour(255, 0), QColor(255, 128, 0));
    EXPECT_EQ(WhitePreset::whiteColour(255, 255), QColor(0, 128, 255));
    EXPECT_EQ(WhitePreset::whiteColour(255, 127), QColor(255, 255, 254));
}

// ---- Tiles ----

TilesParameters tilesDefaults()
{
    // value2 is the number of steps and value3 the number of palettes, with one sequence for each
    // palette. value1 is the fade in milliseconds, and value4 controls the splitting of tiles, off
    // at 0.
    TilesParameters p;
    p.gradient.insertStop(0, rgb(255, 0, 0));
    p.gradient.insertStop(65535, rgb(0, 0, 255));
    p.timingFlag = true;
    p.timing = 4000;
    p.value1 = 0;
    p.value2 = 4;
    p.value3 = 3;
    p.width = 2;
    p.height = 2;
    p.value4 = 0;
    p.value5 = 9;
    return p;
}

TEST_F(PresetProject, TilesGiveEachPixelItsTilesPaletteAndPhase)
{
    const TilesParameters parameters = tilesDefaults();
    const TilesPreset::State state(parameters, QSize(6, 4), 10000, true);
    EXPECT_EQ(state.columns, 3);
    EXPECT_EQ(state.rows, 2);
    // Tiles are numbered along diagonals. 3 columns and 2 rows have diagonals of up to 1, 2, 3 and
    // 4 numbers, so the range is 5 x 4 / 2 = 10. Some numbers belong to no tile; the highest one
    // used is 7.
    EXPECT_EQ(state.indexRange, 10u);
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 6; ++x) {
            const std::uint32_t tx = x / 2;
            const std::uint32_t ty = y / 2;
            // Tile (2, 1) lies on diagonal 3: 1 + 3 x 4 / 2 = 7. The number depends on the tile's
            // place alone, not on the size of the matrix.
            EXPECT_EQ(TilesPreset::tileIndex(state, x, y), ty + (tx + ty) * (tx + ty + 1) / 2) << x << "," << y;
        }
    }
    // Columns end at 5, so x = 6 has no tile and gives an empty result instead of a neighbour's
    // number.
    EXPECT_FALSE(TilesPreset::tileIndex(state, 6, 0));

    // Uses all twelve fixtures, which is the most that the test project can offer.
    addMatrix(6, 2);
    TimelineEl e = matrixElement<TilesParameters>(TimelineElTiles, [&](TilesParameters& p) { p = parameters; });
    const Look look = compile(e);
    // Built with the size of the matrix in the project, 6 x 2, and not with the 6 x 4 used above.
    // The tile values have to be those that the compiled element used.
    const TilesPreset::State compiled(parameters, QSize(6, 2), 10000, true);
    EXPECT_EQ(look.sequences.size(), 3u);
    const std::vector<Seen> intensity = layer(look, 0);
    ASSERT_EQ(intensity.size(), 12u);
    for (std::uint32_t i = 0; i < 12; ++i) {
        const std::uint32_t index = *TilesPreset::tileIndex(compiled, i % 6, i / 6);
        const std::uint32_t v = compiled.values[index];
        EXPECT_EQ(intensity[i].type, LKEL_SEQUENCE_REF);
        // One random value decides both things: its remainder by 3 picks the palette, and so the
        // sequence, while its size sets the phase.
        EXPECT_EQ(intensity[i].value, int(v % 3)) << i;
        EXPECT_EQ(intensity[i].period, 400);
        // 65535 stands for a whole period of 400, so the top value would give 400 and is wrapped
        // to 0. The product is taken in 64 bits.
        EXPECT_EQ(intensity[i].offset, int((v * 400ull / 65535) % 400)) << i;
        // No fade is set, so each step is held for its full length.
        EXPECT_EQ(intensity[i].size, 4095);
    }
}

TEST_F(PresetProject, TilesSplitOnlyTilesThatAskForIt)
{
    TilesParameters parameters = tilesDefaults();
    parameters.width = 8;
    parameters.height = 8;
    // Allows tiles to split. The matrix below has 8 x 8 tiles of 8 x 8 pixels, enough for both
    // kinds to turn up.
    parameters.value4 = 3;
    const TilesPreset::State state(parameters, QSize(64, 64), 10000, true);
    int unsplit = 0;
    int split = 0;
    for (std::uint32_t ty = 0; ty < 8; ++ty) {
        for (std::uint32_t tx = 0; tx < 8; ++tx) {
            const std::uint32_t own = ty + (tx + ty) * (tx + ty + 1) / 2;
            // Collects the tile numbers found on the pixels of one tile. A tile left whole has
            // just its own number, while a split one also shows others.
            std::set<std::uint32_t> seenIndices;
            for (std::uint32_t y = 0; y < 8; ++y)
                for (std::uint32_t x = 0; x < 8; ++x)
                    seenIndices.insert(*TilesPreset::tileIndex(state, tx * 8 + x, ty * 8 + y));
            // The lowest bit of the tile's random value decides whether it splits.
            if ((state.values[own] & 1) == 0) {
                EXPECT_EQ(seenIndices, std::set<std::uint32_t>{own}) << tx << "," << ty;
                ++unsplit;
            } else {
                EXPECT_GT(seenIndices.size(), 1u);
                EXPECT_TRUE(seenIndices.count(own));
                ++split;
            }
        }
    }
    // Both kinds must have occurred, otherwise one branch above would not have been tested.
    EXPECT_GT(unsplit, 0);
    EXPECT_GT(split, 0);
}

TEST_F(PresetProject, TilesTimingAndDegenerateParameters)
{
    addMatrix(4, 2);
    struct Case
    {
        const char* name;
        std::function<void(TilesParameters&)> set;
        std::size_t sequences, steps;
        // The expected share of a step without fading: 4095 for a hard cut, 0 when the fade fills
        // the step.
        int holdShare;
    };
    // A timing of 4000 ms over 4 steps gives 1000 ms a step, so a fade of 1000 leaves nothing to
    // hold. Zeros count as 1, which avoids dividing by them. A timing of 20 ms is 2 ticks for 9
    // steps and falls back to one step, but the three palettes stay.
    const Case cases[] = {
        {"one palette of one step", [](TilesParameters& p) { p.value2 = p.value3 = 1; }, 1, 1, 4095},
        {"fade equal to the step", [](TilesParameters& p) { p.value1 = 1000; }, 3, 4, 0},
        {"zero steps, palettes and tile sizes",
         [](TilesParameters& p) { p.value2 = p.value3 = p.width = p.height = 0; }, 1, 1, 4095},
        {"more steps than ticks",
         [](TilesParameters& p) {
             p.timing = 20;
             p.value2 = 9;
         },
         3, 1, 4095},
    };
    for (const Case& c : cases) {
        const Look look = compile(matrixElement<TilesParameters>(TimelineElTiles, [&](TilesParameters& p) {
            p = tilesDefaults();
            c.set(p);
        }));
        EXPECT_EQ(look.sequences.size(), c.sequences) << c.name;
        EXPECT_EQ(sequenceValues(look, 1).size(), c.steps + 1) << c.name;
        const std::vector<Seen> intensity = layer(look, 0);
        ASSERT_EQ(intensity.size(), 8u) << c.name;
        std::set<int> ids;
        for (const Seen& s : intensity) {
            EXPECT_EQ(s.size, c.holdShare) << c.name;
            ids.insert(s.value);
        }
        // With a single sequence there is no index other than 0, so a palette number from the
        // random value must not get through.
        if (c.sequences == 1)
            EXPECT_EQ(ids, std::set<int>{0}) << c.name;
    }
}

// ---- hostile parameters ----

TEST(TilesPreset, AMatrixNeedingTooManyTileValuesGetsNone)
{
    // Tiles of one pixel make the number of tiles equal to the number of pixels in each direction,
    // the worst case for a given matrix.
    TilesParameters parameters = tilesDefaults();
    parameters.width = 1;
    parameters.height = 1;
    // 60,000 + 60,000 tile columns and rows would ask for 7.2e9 values.
    const TilesPreset::State state(parameters, QSize(60000, 60000), 10000, true);
    // The range is refused before memory is taken. 120,000 x 119,999 / 2 does not fit into 32
    // bits, so a plain 32-bit product would wrap to a smaller number that looks acceptable.
    EXPECT_EQ(state.indexRange, 0u);
    EXPECT_TRUE(state.values.empty());
    // With no values, lookups must answer with nothing or a default colour and not index into the
    // empty list.
    EXPECT_FALSE(TilesPreset::tileIndex(state, 0, 0));
    EXPECT_EQ(TilesPreset::colourAt(state, 0, 0), RGBData());
    // The largest allowed range is drawn in full.
    const TilesPreset::State large(parameters, QSize(2000, 2000), 10000, true);
    // 2000 columns and 2000 rows need 4000 x 3999 / 2 = 7,998,000 values.
    EXPECT_EQ(large.indexRange, 4000u * 3999u / 2);
    EXPECT_EQ(large.values.size(), large.indexRange);
}

TEST_F(PresetProject, ExtremeParametersCompileOrClampWithoutFaults)
{
    addMatrix(3, 2);
    // As a signed 32-bit number this would be -1, so a conversion at the wrong place shows up as a
    // negative period in the loop at the end.
    const std::uint32_t huge = 0xFFFFFFFFu;
    std::vector<TimelineEl> elementsToCompile;
    // Density and value4 add up to 131070 here, which no longer fits into 16 bits. A sum kept that
    // narrow would spoil the division for the pulse size.
    elementsToCompile.push_back(element<BurstParameters>(TimelineElBurst, 3, [&](BurstParameters& p) {
        burstDefaults(p);
        p.timingFlag = false;
        p.timing = huge;
        p.density = 0xFFFF;
        p.value4 = 0xFFFF;
        p.option = 1;
        p.value3 = 0xFFFF;
    }));
    elementsToCompile.push_back(element<WaveParameters>(TimelineElWave, 3, [&](WaveParameters& p) {
        waveDefaults(p);
        p.timing = huge;
        p.density = 0xFFFF;
        p.value3 = 1;
        p.value2 = 0xFFFF;
    }));
    elementsToCompile.push_back(element<RainbowParameters>(TimelineElRainbow, 3, [&](RainbowParameters& p) {
        p.colour = rgb(10, 200, 30);
        p.timingFlag = true;
        p.timing = huge;
        p.value1 = 2;
        p.fraction = 0;
    }));
    elementsToCompile.push_back(element<ChaseParameters>(TimelineElChase, 3, [&](ChaseParameters& p) {
        p.colours = {rgb(1, 2, 3)};
        p.timingFlag = true;
        p.timing = huge;
        p.stepTime = -2147483647;
        p.mode = 2;
    }));
    // Negative times must not reach the look as a negative period.
    elementsToCompile.push_back(element<StrobeParameters>(TimelineElStrobe, 3, [&](StrobeParameters& p) {
        p.colour = rgb(255, 0, 0);
        p.timing = -5;
        p.value1 = -100;
    }));
    // The gradient has no stops here, so the colours must come from an empty gradient.
    elementsToCompile.push_back(element<FlickerParameters>(TimelineElFlicker, 3, [&](FlickerParameters& p) {
        p.interval = -30000;
    }));
    elementsToCompile.push_back(element<SparkleParameters>(TimelineElSparkle, 3, [&](SparkleParameters& p) {
        p.colourA = rgb(255, 0, 0);
        p.value1 = 2147483647;
        p.density = huge;
    }));
    elementsToCompile.push_back(matrixElement<Burst2DParameters>(TimelineElBurst2D, [&](Burst2DParameters& p) {
        p.colourA = rgb(255, 0, 0);
        p.contour.type = ContourParameters::Radial;
        p.contour.repeatStyle = ContourParameters::RepeatTriangle;
        p.contour.repeatCount = huge;
        p.style = 1;
        p.option = 1;
    }));
    elementsToCompile.push_back(matrixElement<Chase2DParameters>(TimelineElChase2D, [&](Chase2DParameters& p) {
        p.colours = {rgb(1, 2, 3), rgb(4, 5, 6)};
        p.contour.type = ContourParameters::Conical;
        p.contour.shift = -32768;
        p.value1 = 0xFFFF;
    }));
    // 99 is no known contour type. The preset still has to give the pixels their elements.
    elementsToCompile.push_back(matrixElement<Rainbow2DParameters>(TimelineElRainbow2D, [&](Rainbow2DParameters& p) {
        p.colour = rgb(255, 0, 0);
        p.contour.type = 99;
    }));
    // A zero timing and an empty gradient together: neither may lead to a division by zero or to a
    // tile without elements.
    elementsToCompile.push_back(matrixElement<TilesParameters>(TimelineElTiles, [&](TilesParameters& p) {
        p.timingFlag = false;
        p.timing = 0;
        p.value4 = 255;
    }));
    for (const TimelineEl& e : elementsToCompile) {
        // The longest duration that fits is used as well, so times derived from it are pushed to
        // the edge too.
        const Look look = compile(e, 2147483647);
        EXPECT_FALSE(look.elements.empty()) << e.getType();
        for (const Lkel& l : look.elements)
            EXPECT_GE(l.getFxPeriod(), 0) << e.getType();
    }
    // A chase without colours is the one case here that must stay empty, since there is no colour
    // to fall back on.
    EXPECT_TRUE(compile(element<ChaseParameters>(TimelineElChase, 3, [](ChaseParameters&) {})).elements.empty());
}

// A space made in the program keeps its own pixel matrix (the one its sampler
// fills); effects painted on the space's row must play on it, not wait for a
// space group to carry one.
TEST_F(PresetProject, PixelMatrixEffectsOnASpaceRowPlayOnTheSpacesOwnMatrix)
{
    addMatrix(2, 2);
    auto withMatrix = std::make_shared<Space>();
    withMatrix->setLocation(SpaceLocation{0xFFFFFFFFu, {}});
    // This is the link that ties space 5 to matrix 3. Space 6 below is added without it and serves
    // as the counterexample.
    withMatrix->setFixtureSampler(3);
    add(5, withMatrix);
    addSpace(6, 0xFFFFFFFFu);
    auto onSpace = [](std::int32_t type, std::uint16_t space) {
        TimelineEl e;
        e.setType(type);
        // The row names the space, not the matrix, so the compile step has to find the matrix
        // through the space. For a media element parametersAs gives null for the rainbow record,
        // and the colour is skipped.
        e.linkedRows.insert(FixOrGroupKey::make(RowKind::SpaceRow, space));
        if (auto* rainbow = e.parametersAs<Rainbow2DParameters>())
            rainbow->colour = rgb(255, 0, 0);
        return e;
    };
    // Starts from the same rainbow and then replaces its row, so the two elements differ in
    // nothing but the row.
    TimelineEl onMatrix = onSpace(TimelineElRainbow2D, 5);
    onMatrix.linkedRows = {FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 3)};
    const std::size_t playedOnMatrix = compile(onMatrix).elements.size();
    // The number of elements on the matrix is the yardstick for the space. It must not be 0, or
    // the comparison would also hold when nothing plays.
    ASSERT_GT(playedOnMatrix, 0u);
    EXPECT_EQ(compile(onSpace(TimelineElRainbow2D, 5)).elements.size(), playedOnMatrix) << "as on the matrix's row";
    EXPECT_EQ(compile(onSpace(TimelineElMedia, 5)).elements.size(), 1u) << "the frame array of the matrix";
    // A space without a matrix still plays nothing, as before.
    EXPECT_TRUE(compile(onSpace(TimelineElRainbow2D, 6)).elements.empty());
}

} // namespace
} // namespace ProgrammingTest
