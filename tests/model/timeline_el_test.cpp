/*
 * Checks the timeline element: its linked rows, its own fields and the parameter record that
 * belongs to its type. A table with one entry per element type drives the parameterized tests,
 * which take each type through streams, byte arrays, text, truncation, merging and applying. The
 * other tests check single rules, many of them by building a byte stream by hand in the layout of
 * an older archive and comparing what the loader makes of it. Merging sums up a selection by
 * marking what differs, and applying leaves the marked fields of its target alone. Streams are
 * read by position, so hand-built bytes must match the layout of the version they are loaded as.
 */
#include "model/core/dali_fade_time.h"
#include "model/core/group_context.h"
#include "model/core/group.h"
#include "model/programming/bokeh_parameters.h"
#include "model/programming/bubbles_parameters.h"
#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/cells_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/custom_parameters.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/dali_colour_temperature_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/direct_colour_parameters.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/flicker_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/hue_fade_parameters.h"
#include "model/programming/live_video_parameters.h"
#include "model/programming/media_parameters.h"
#include "model/programming/timeline.h"
#include "model/programming/particle_system.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/recording_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_el_support.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using TestBytes::Bytes;

namespace TimelineElTestFile {

// The version for streams in today's layout. Tests of older layouts pass their own version number
// instead, because the loader picks its branches by it.
constexpr quint16 Current = Archive::CurrentArchiveVersion;

// The mask 0x1F marks all five components as held, so applying such a colour replaces the target's
// colour completely. With a bit missing, the target would keep its own value for that component.
RGBData full(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return RGBData{r, g, b, 200, 60, 0x1F};
}

// Stands for a gradient that has been edited. Fresh records that hold a gradient must differ from
// this one for the sample tests to mean anything.
ColourGradient twoStops()
{
    ColourGradient gradient;
    gradient.insertStop(0, full(255, 0, 0));
    gradient.insertStop(40000, full(0, 0, 255));
    return gradient;
}

// Sets only the fields the tests vary. The rest keep their default values, so an equality failure
// after a round trip points to the loader or the writer and not to this helper.
ContourParameters contour(std::uint16_t type, std::uint16_t angle)
{
    ContourParameters c;
    c.type = type;
    c.angle = angle;
    c.repeatCount = 0x20000;
    return c;
}

// A fresh element of a type and one whose record holds values other than
// the fresh ones (every colour fully set, no field at its marker).
struct TypeCase
{
    // Must name the type whose record the fill function asks for. With a mismatch parametersAs
    // returns null and the assertion in with() fails.
    std::int32_t type;
    // Runs on an element that already has its type, since the record it writes to is created by
    // setType.
    std::function<void(TimelineEl&)> fill;
};

// Turns a function on a typed record into one on an element, so that records of different classes
// fit in one table. R has to be written out at the call, because it cannot be deduced from a
// lambda. The fatal assertion returns from the inner lambda before a null record is used, but the
// test that called it carries on.
template <class R>
std::function<void(TimelineEl&)> with(std::function<void(R&)> fill)
{
    return [fill](TimelineEl& el) {
        R* record = el.parametersAs<R>();
        ASSERT_NE(record, nullptr);
        fill(*record);
    };
}

// The table is a local static, so it is built on first use and does not depend on the order in
// which globals are initialised. Tests receive a reference to it and must not assume a link
// between index and type number: index 4, for example, is type 5.
const std::vector<TypeCase>& typeCases()
{
    static const std::vector<TypeCase> cases = {
        {1, with<GradientParameters>([](GradientParameters& r) {
             r.gradient = twoStops();
             r.value2 = 8;
         })},
        {2, with<RandomParameters>([](RandomParameters& r) {
             r.colours = {full(200, 10, 10)};
             r.timingFlag = true;
             r.timing = 4000;
             r.count = 4;
             r.stepTime = 500;
             r.seed = 7;
             r.value1 = 3;
             r.option = 1;
             // Has to come after the colours, count and seed, since the list is generated from
             // them: one colour with a count of 4 becomes four colours. Applying an edit with a
             // new first colour generates the list too, so the sample must already be in that form
             // to compare equal afterwards.
             r.regenerateColours();
         })},
        {3, with<RainbowParameters>([](RainbowParameters& r) {
             r.colour = full(1, 2, 3);
             r.timing = 2000;
             r.fraction = 0x8000;
             r.mode = 1;
             r.value3 = 9;
         })},
        {4, with<StrobeParameters>([](StrobeParameters& r) {
             r.colour = full(9, 8, 7);
             r.timing = 120;
             r.option = 1;
         })},
        {5, with<SparkleParameters>([](SparkleParameters& r) {
             r.colourA = full(1, 1, 1);
             r.colourB = full(2, 2, 2);
             r.density = 0x4000;
         })},
        {6, with<ChaseParameters>([](ChaseParameters& r) {
             r.colours = {full(1, 2, 3), full(4, 5, 6), full(7, 8, 9)};
             r.timingFlag = true;
             r.timing = 3000;
             r.stepTime = 250;
             r.mode = 2;
         })},
        {7, with<WaveParameters>([](WaveParameters& r) {
             r.colourA = full(1, 1, 1);
             r.colourB = full(3, 3, 3);
             r.value3 = 5;
             r.value4 = 2;
             // Not 0, because a stored density of 0 comes back as 100 and the sample would fail
             // its round trip. The same holds for the two-dimensional wave below.
             r.density = 50;
         })},
        {8, with<ColourParameters>([](ColourParameters& r) {
             r.colour = full(255, 0, 0);
             r.level = 600;
             r.count1 = 2;
         })},
        {9, with<FlickerParameters>([](FlickerParameters& r) {
             r.gradient = twoStops();
             r.interval = 100000;
             r.value5 = 3;
         })},
        {10, with<HueFadeParameters>([](HueFadeParameters& r) {
             r.colourA = full(1, 0, 0);
             r.colourB = full(0, 1, 0);
             r.option = 1;
         })},
        {11, with<ColourParameters>([](ColourParameters& r) {
             r.colour = full(0, 255, 0);
             r.timingFlag = true;
             r.timing = 1500;
             r.mode = 3;
         })},
        {12, with<BurstParameters>([](BurstParameters& r) {
             r.colourA = full(5, 5, 5);
             r.style = 4;
             r.density = 30;
             r.value4 = 11;
         })},
        {13, with<CrossfadeParameters>([](CrossfadeParameters& r) {
             r.colourA = full(5, 6, 7);
             r.colourB = full(8, 9, 10);
         })},
        {14, with<DirectColourParameters>([](DirectColourParameters& r) {
             using Entry = DirectColourParameters::Entry;
             // Both entries carry a value, as entries without one do not survive a save and load.
             // The 70000 does not fit in 16 bits, so a field narrowed to that size would show up
             // here.
             r.entries = {Entry{"Red", Entry::Value, 5}, Entry{"Amber", Entry::Value, 70000}};
         })},
        {15, with<RecordingParameters>([](RecordingParameters& r) {
             r.recordingId = 4;
             r.timingFlag = true;
             r.timing = 900;
             // The start stays below the end because apply keeps the range ordered: a start above
             // the end would drag the other bound along, and the edited element would no longer
             // equal the sample.
             r.start = 100;
             r.end = 5000;
         })},
        {100, with<SceneParameters>([](SceneParameters& r) { r.sceneId = 12; })},
        {200, with<MediaParameters>([](MediaParameters& r) {
             r.clipId = 3;
             r.start = 10;
             r.end = 990;
             r.reflectHorizontally = 1;
             r.value5 = 77;
             r.value7 = 4;
         })},
        {201, with<Rainbow2DParameters>([](Rainbow2DParameters& r) {
             r.colour = full(3, 3, 3);
             r.timing = 5000;
             r.contour = contour(ContourParameters::Radial, 45);
             r.direction = 1;
         })},
        {202, with<Gradient2DParameters>([](Gradient2DParameters& r) {
             r.gradient = twoStops();
             r.contour = contour(ContourParameters::Conical, 30);
         })},
        {203, with<StarfieldParameters>([](StarfieldParameters& r) {
             r.colourA = full(1, 2, 3);
             r.speed = 1000;
             r.seed = 99;
             r.value = 0.5f;
         })},
        {204, with<Wave2DParameters>([](Wave2DParameters& r) {
             r.colourB = full(4, 4, 4);
             r.contour = contour(ContourParameters::Linear, 10);
             r.style = 2;
             r.density = 60;
         })},
        {205, with<LiveVideoParameters>([](LiveVideoParameters& r) {
             r.value2 = 3;
             r.value6 = 0x12345678;
             r.value7 = 8;
         })},
        {206, with<CustomParameters>([](CustomParameters& r) {
             r.presetId = 3;
             r.timing = 2500;
             PresetParameterValue speed;
             speed.parameterCode = 2;
             speed.kind = PresetParameterValue::Integers;
             speed.integers = {5, 0, 10, 1};
             r.values.values["Speed"] = speed;
         })},
        {207, with<PerlinNoiseParameters>([](PerlinNoiseParameters& r) {
             r.gradient = twoStops();
             r.scale1 = 1.5f;
             r.scale3 = 0.25f;
             r.value3 = 4;
         })},
        {208, with<TextParameters>([](TextParameters& r) {
             r.colourA = full(255, 255, 255);
             r.textId = 2;
             // The angle brackets have to come back unchanged from the text round trip as well as
             // from the binary ones.
             r.text.setText("Hello <name>");
             r.properties.fontId = 4;
             // A negative number, so that reading the field back as unsigned or with the wrong
             // width is noticed.
             r.properties.setting7 = -3;
         })},
        {209, with<Chase2DParameters>([](Chase2DParameters& r) {
             r.colours = {full(1, 2, 3), full(3, 2, 1)};
             r.stepTime = 300;
             r.contour = contour(ContourParameters::Square, 0);
             r.option = 1;
         })},
        {210, with<ParticleSystem>([](ParticleSystem& r) {
             r.i3 = 40;
             r.p2 = QPointF(1.5, -2);
             r.flag = true;
             r.f16 = 0.5f;
             Image texture(3, 2, Image::FormatArgb32);
             // Gives each byte its own value so that a shifted or lost one is noticed. With four
             // bytes per pixel, 3 x 2 pixels make 24 bytes, and the largest value is 23 x 7 = 161,
             // which still fits in a byte.
             for (int i = 0; i < texture.byteCount(); ++i)
                 texture.bits()[i] = static_cast<std::uint8_t>(i * 7);
             r.texture = texture;
         })},
        {211, with<FirefliesParameters>([](FirefliesParameters& r) {
             r.colourA = full(1, 0, 0);
             r.colourC = full(0, 0, 1);
             r.value2 = 2.5f;
             r.value3 = 1410;
         })},
        {212, with<FirefliesParameters>([](FirefliesParameters& r) {
             r.colourB = full(0, 1, 0);
             r.density = 400;
             r.value1 = 0.25f;
         })},
        {213, with<BubblesParameters>([](BubblesParameters& r) {
             r.colour = full(9, 9, 9);
             r.value3 = 1.5f;
             r.value4 = 2350;
         })},
        {214, with<TilesParameters>([](TilesParameters& r) {
             r.gradient = twoStops();
             r.value1 = -4;
             r.width = 3;
             r.height = 2;
         })},
        {215, with<CellsParameters>([](CellsParameters& r) {
             r.gradient = twoStops();
             r.value2 = 9;
         })},
        {216, with<BokehParameters>([](BokehParameters& r) {
             r.colour = full(6, 6, 6);
             r.value4 = 80;
         })},
        {217, with<RippleParameters>([](RippleParameters& r) {
             r.colour = full(7, 7, 7);
             r.gradient = twoStops();
             r.value2 = 0.75f;
             r.value9 = 12;
         })},
        {218, with<Burst2DParameters>([](Burst2DParameters& r) {
             r.colourA = full(8, 8, 8);
             r.contour = contour(ContourParameters::Bilinear, 180);
             r.mode = 1;
         })},
        {219, with<GradientMeshParameters>([](GradientMeshParameters& r) {
             r.colours = {full(1, 1, 1), full(2, 2, 2)};
             r.option2 = 1;
             r.value5 = 17;
         })},
        {300, with<DaliLevelParameters>([](DaliLevelParameters& r) {
             r.level = 200;
             r.fadeCode = 4;
         })},
        {301, with<DaliSceneParameters>([](DaliSceneParameters& r) {
             r.scene = 3;
             r.fadeCode = 15;
         })},
        {302, with<DaliColourParameters>([](DaliColourParameters& r) {
             r.colour = full(10, 20, 30);
             r.fadeCode = 2;
         })},
        {303, with<DaliColourTemperatureParameters>([](DaliColourTemperatureParameters& r) {
             r.value = 100;
             r.temperature = 4000;
             r.fadeCode = 1;
         })},
    };
    return cases;
}

// The element has its type's starting values and one linked row. Samples are built on top of it,
// so a sample and a fresh element share the same row and differ in their other values.
TimelineEl freshElement(std::int32_t type)
{
    TimelineEl el;
    el.setType(type);
    el.linkedRows = {FixOrGroupKey::make(4, 9)};
    return el;
}

// The record is filled first and the element's own fields follow. The preset template key must be
// set after the type, because a change of type resets it to 0xFFFF.
TimelineEl sampleElement(const TypeCase& c)
{
    TimelineEl el = freshElement(c.type);
    c.fill(el);
    el.value1 = 5;
    el.skewType = 2;
    // The halves hold different numbers, 5 and 6, because two-dimensional types merge and apply
    // them separately. Equal halves would hide a mix-up.
    el.skewDirection = 0x00050006;
    el.value4 = 7;
    el.setPresetTemplateKey(12);
    return el;
}

// Loads into a default element, so each value found afterwards comes from the stream or from the
// loader's own defaults, never from an earlier load.
TimelineEl loadElement(const QByteArray& bytes, quint16 version)
{
    TimelineEl el;
    TestBytes::loadFrom(el, bytes, version);
    return el;
}

// Holds no state. It exists to give the TEST_P bodies below their parameter, and each of them runs
// once per entry of typeCases.
class ElementTypes : public ::testing::TestWithParam<TypeCase>
{
};

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, which the type number guarantees as long as no type appears twice in the table. Type 14
// becomes "Type14".
std::string typeCaseName(const ::testing::TestParamInfo<TypeCase>& info)
{
    return "Type" + std::to_string(info.param.type);
}


void PrintTo(const TimelineEl& el, std::ostream* os)
{
    *os << "type " << el.getType() << ": " << el.toByteArray().toHex().constData();
}

// The scan from -1 to 399 takes in the blocks 1 to 15, 100, 200 to 219 and 300 to 303, which makes
// 15 + 1 + 20 + 4 = 40. A new type changes this count and also needs an entry in typeCases, or the
// parameterized tests never see it.
TEST(TimelineEl, FortyTypesHaveRecords)
{
    int count = 0;
    for (std::int32_t type = -1; type < 400; ++type)
        count += isTimelineElType(type) ? 1 : 0;
    EXPECT_EQ(count, 40);
    EXPECT_EQ(typeCases().size(), 40u);
    EXPECT_FALSE(isTimelineElType(0));
}

// Takes a fresh element and a filled one through three forms: a stream with an explicit version,
// the element's own byte array, and text. The fresh one matters because defaults and empty lists
// often take other paths than filled fields.
TEST_P(ElementTypes, RoundTripThroughStreamsAndByteArrays)
{
    const TypeCase& c = GetParam();
    TimelineEl fresh = freshElement(c.type);
    // A stored density of 0 loads as 100.
    if (auto* wave = fresh.parametersAs<WaveParameters>())
        wave->density = 100;
    if (auto* wave = fresh.parametersAs<Wave2DParameters>())
        wave->density = 100;
    for (const TimelineEl& el : {fresh, sampleElement(c)}) {
        ASSERT_TRUE(isTimelineElType(el.getType()));
        EXPECT_EQ(loadElement(TestBytes::saveToBytes(el), Current), el);

        TimelineEl fromBytes;
        fromBytes.fromByteArray(el.toByteArray());
        EXPECT_EQ(fromBytes, el);
        // Compared separately because the equality operator ignores the preset template key, so a
        // lost key would pass the check above.
        EXPECT_EQ(fromBytes.getPresetTemplateKey(), el.getPresetTemplateKey());
        // Writing the loaded element again must give identical bytes. This also catches a field
        // that the equality operator does not look at.
        EXPECT_EQ(fromBytes.toByteArray(), el.toByteArray());

        TimelineEl fromText;
        TestBytes::textRoundTrip(el, fromText);
        EXPECT_EQ(fromText, el);
    }
    // Guards the comparisons above: an equality that returned true for any two elements of a type
    // would make them all pass.
    EXPECT_FALSE(sampleElement(c) == freshElement(c.type));
}

TEST_P(ElementTypes, TruncationsAreReported)
{
    // A spread of cut points through every part of the stream; reported
    // truncations are slow under the sanitizers, so not every byte is tried.
    const QByteArray bytes = sampleElement(GetParam()).toByteArray();
    // At least 1, because a stream shorter than six bytes would give a step of 0 and the loop
    // would never end. For 100 bytes the step is 16, with cuts at 0, 16, 32, 48, 64, 80 and 96.
    const qsizetype step = std::max<qsizetype>(1, bytes.size() / 6);
    std::vector<qsizetype> sizes;
    for (qsizetype size = 0; size < bytes.size(); size += step)
        sizes.push_back(size);
    // The hardest cut to notice, where only the last byte is missing. The steps above may already
    // have hit this size, and trying it twice does no harm.
    sizes.push_back(bytes.size() - 1);
    for (const qsizetype size : sizes) {
        TimelineEl el;
        bool reported = false;
        // Each size is judged on its own, so one unreported cut does not hide the others. Only
        // exceptions derived from std::exception count as a report; anything else ends the test as
        // a failure.
        try {
            el.fromByteArray(bytes.left(size));
        } catch (const std::exception&) {
            reported = true;
        }
        EXPECT_TRUE(reported) << "truncated to " << size << " of " << bytes.size();
    }
}

// Covers the editing cycle for each type: a full edit, a summary of two different elements applied
// back to both, and a summary of two equal ones.
TEST_P(ElementTypes, MergeAndApplyWithMarkers)
{
    const TypeCase& c = GetParam();
    const TimelineEl fresh = freshElement(c.type);
    const TimelineEl sample = sampleElement(c);

    // A complete edit turns a fresh element into the sample.
    TimelineEl edited = fresh;
    edited.apply(sample);
    EXPECT_EQ(edited, sample);
    // Equality does not cover the key, so its transfer by apply is checked by hand.
    EXPECT_EQ(edited.getPresetTemplateKey(), 12);

    // A summary of two elements marks what differs; applying it to either
    // changes nothing, since every field it still holds is common to both.
    TimelineEl summary = sample;
    summary.merge(fresh);
    EXPECT_FALSE(summary == sample);
    EXPECT_EQ(summary.getType(), c.type);
    // The sample has key 12 and the fresh element has none, so the summary holds the value for no
    // preset template.
    EXPECT_EQ(summary.getPresetTemplateKey(), TimelineEl::NoPresetTemplate);
    // The marker depends on the field's type: 0xFFFFFFFF for unsigned fields and -1 for signed
    // ones. Neither can serve as a real value of such a field, as apply would skip it.
    EXPECT_EQ(summary.value1, 0xFFFFFFFFu);
    EXPECT_EQ(summary.value4, -1);
    // Applied to a copy of each side in turn. A field wrongly left unmarked in the summary would
    // carry the sample's value into the fresh element, or the other way round.
    TimelineEl a = sample;
    a.apply(summary);
    EXPECT_EQ(a, sample);
    TimelineEl b = fresh;
    b.apply(summary);
    EXPECT_EQ(b, fresh);

    // A summary of equal elements is the element (text slots are never shared).
    TimelineEl same = sample;
    same.merge(sample);
    if (c.type != TimelineElText) {
        EXPECT_EQ(same, sample);
    }
}

// Without this line GoogleTest has no values for the TEST_P bodies. Adding an entry to the table
// is enough to have a new type run through them.
INSTANTIATE_TEST_SUITE_P(AllTypes, ElementTypes, ::testing::ValuesIn(typeCases()), typeCaseName);

// ---- the element ----

TEST(TimelineEl, DefaultElementAndItsStreamForm)
{
    const TimelineEl el;
    EXPECT_TRUE(el.linkedRows.empty());
    EXPECT_EQ(el.getType(), -1);
    EXPECT_EQ(el.getPresetTemplateKey(), 0xFFFF);
    // An empty row list, then three zeros of which the last is the skew direction, two ones,
    // 0xFFFFFFFF, the type -1 written as 0xFFFFFFFF, and the key 0xFFFF. No record follows, since
    // there is no type. Both sides are compared as hex so that a failure prints readable bytes.
    const QByteArray expected =
        Bytes().tag(9).u32(0).u32(0).u32(0).u32(0).u32(1).u32(1).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u16(0xFFFF).data;
    EXPECT_EQ(TestBytes::saveToBytes(el).toHex(), expected.toHex());
    EXPECT_EQ(el.toByteArray(), expected);
    // Elements without a type are never equal, not even to themselves.
    EXPECT_FALSE(el == TimelineEl());
    EXPECT_FALSE(el == el);
}

TEST(TimelineEl, PresetTemplateKeyTakesNoPartInEquality)
{
    TimelineEl a;
    a.setType(TimelineElStrobe);
    TimelineEl b = a;
    b.setPresetTemplateKey(3);
    EXPECT_EQ(a, b);
}

TEST(TimelineEl, TypeChangeMakesFreshRecord)
{
    TimelineEl el;
    el.setType(TimelineElStrobe);
    el.setPresetTemplateKey(5);
    el.parametersAs<StrobeParameters>()->timing = 50;
    // Setting the type the element already has must change nothing, so neither the key nor the
    // edited timing may be lost.
    el.setType(TimelineElStrobe);
    EXPECT_EQ(el.getPresetTemplateKey(), 5);
    EXPECT_EQ(el.parametersAs<StrobeParameters>()->timing, 50);
    // A different type replaces the record and resets the key, and asking for the old record class
    // then gives null instead of a wrongly typed record.
    el.setType(TimelineElChase);
    EXPECT_EQ(el.getPresetTemplateKey(), 0xFFFF);
    EXPECT_EQ(el.parametersAs<StrobeParameters>(), nullptr);
    el.setType(TimelineElStrobe);
    // Returning to the first type does not bring the old timing of 50 back. The reference points
    // into the element's record, so it must not be used after the next setType.
    const StrobeParameters& strobe = *el.parametersAs<StrobeParameters>();
    EXPECT_EQ(strobe.colour, (RGBData{0, 0, 0, 255, 128, 0x18}));
    EXPECT_EQ(strobe.timing, 0);
    EXPECT_EQ(strobe.value1, 0);
    EXPECT_EQ(strobe.option, 0);
    // 16 is not an element type. The number is kept all the same, but there is no record, so code
    // that holds an element has to expect null here.
    el.setType(16);
    EXPECT_EQ(el.getParameterRecord(), nullptr);

    TimelineEl copy;
    // Copying parameters must cope with a source that has a type number but no record.
    copy.assignParameters(el);
    EXPECT_EQ(copy.getType(), 16);
}

// The rows, values and parameter header of an element of an old archive.
Bytes oldElementHead(quint16 version, std::uint32_t type, std::uint32_t skewDirection = 0)
{
    // Up to version 99 the type stands at the very front. Later layouts have it after this head,
    // so the type argument is ignored for them and the caller appends the type itself; this is why
    // many tests pass 0.
    Bytes b;
    if (version <= 99)
        b.u32(type);
    // One linked row: the list's tag and count come first, then a tag for the key and its eight
    // bytes. Then come five numbers, of which the third is the skew direction.
    b.tag(9).u32(1).tag(127).u64(FixOrGroupKey::make(4, 2).toUInt64());
    b.u32(0).u32(0).u32(skewDirection).u32(1).u32(1);
    return b;
}

// Up to version 438 the low half holds an angle that loads as 90 minus the stored one, so 90
// becomes 0 and 0 becomes 90. For 500 the result is 90 - 500 = -410, which a full turn brings to
// -50, or 0xFFCE in 16 bits. The high half, 2, stays as it is. From version 439 the value is taken
// unchanged.
TEST(TimelineEl, SkewAngleOfOldArchivesTurns)
{
    for (const auto& [version, stored, expected] :
         {std::tuple{438, 90u, 0u}, {439, 90u, 90u}, {438, 0x00020000u | 500u, 0x00020000u | 0xFFCEu},
          {438, 0u, 90u}}) {
        Bytes b = oldElementHead(static_cast<quint16>(version), 0, stored);
        b.u32(0xFFFFFFFF).u32(TimelineElStrobe);
        if (version <= 350)
            b.tag(6).u32(0);
        b.u16(0xFFFF).raw(TestBytes::saveToBytes(StrobeParameters()));
        EXPECT_EQ(loadElement(b.data, static_cast<quint16>(version)).skewDirection, expected) << version;
    }
}

// When loaded as version 198, the row with number 0xFFFF moves to number 40, and from 199 it
// stays. The second row checks that other keys are left alone.
TEST(TimelineEl, OldSimulationAudioRowMoves)
{
    for (const int version : {198, 199}) {
        Bytes b;
        b.tag(9).u32(2).tag(127).u64(FixOrGroupKey::make(19, 0xFFFF).toUInt64());
        b.tag(127).u64(FixOrGroupKey::make(1, 3).toUInt64());
        // The type is -1, so no record is read, and the stream ends with the empty colour list
        // that these versions carry.
        b.u32(0).u32(0).u32(0).u32(1).u32(1).u32(0xFFFFFFFF).u32(0xFFFFFFFF).tag(6).u32(0);
        const TimelineEl el = loadElement(b.data, static_cast<quint16>(version));
        const std::set<FixOrGroupKey> expected = {
            FixOrGroupKey::make(19, version == 198 ? 40 : 0xFFFF), FixOrGroupKey::make(1, 3)};
        EXPECT_EQ(el.linkedRows, expected) << version;
    }
}

// In version 36 the value sits in bytes 3 and 4 of the key and has to end up in bytes 1 and 2,
// while the leading 7 stays in place: 7 0 0 12 34 becomes 7 12 34 in hex. The stream also lacks
// the number after the head that version 62 and later carry.
TEST(TimelineEl, OldElementKeyMovesItsValue)
{
    FixOrGroupKey::Bytes stored{7, 0, 0, 0x12, 0x34, 0, 0, 0};
    Bytes b;
    b.u32(0xFFFFFFFF).tag(9).u32(1).tag(127).u64(FixOrGroupKey(stored).toUInt64());
    b.u32(0).u32(0).u32(0).u32(1).u32(1).tag(6).u32(0);
    const TimelineEl el = loadElement(b.data, 36);
    ASSERT_EQ(el.linkedRows.size(), 1u);
    const FixOrGroupKey::Bytes expected{7, 0x12, 0x34, 0, 0, 0, 0, 0};
    EXPECT_EQ(el.linkedRows.begin()->bytes(), expected);
}

// The colour list is read up to version 350 and the key from 352 on, so 351 falls between the two.
// If the loader expected either, it would take bytes of the first colour for it and the second
// colour would come out wrong.
TEST(TimelineEl, Version351CarriesNeitherKeyNorColourList)
{
    Bytes b = oldElementHead(351, 0);
    b.u32(0xFFFFFFFF).u32(TimelineElCrossfade);
    b.raw(TestBytes::saveToBytes(CrossfadeParameters{full(1, 2, 3), full(4, 5, 6)}));
    const TimelineEl el = loadElement(b.data, 351);
    EXPECT_EQ(el.getPresetTemplateKey(), 0xFFFF);
    EXPECT_EQ(el.parametersAs<CrossfadeParameters>()->colourB, full(4, 5, 6));
}

TEST(TimelineEl, TypeZeroLoadsAsColour)
{
    // The three versions stand for three layouts: type in front with a colour list, type after the
    // head with neither list nor key, and type after the head followed by the key.
    for (const quint16 version : {quint16(99), quint16(351), Current}) {
        Bytes b = oldElementHead(version, 0);
        if (version <= 99)
            b.tag(6).u32(0);
        b.u32(0xFFFFFFFF);
        if (version > 99) {
            b.u32(0);
            if (version <= 350)
                b.tag(6).u32(0);
            if (version >= 352)
                b.u16(0xFFFF);
        }
        // No record bytes were written for type 0, so the values checked below are supplied by the
        // loader. If it tried to read a record here, the load would run past the end of the
        // stream.
        const TimelineEl el = loadElement(b.data, version);
        ASSERT_EQ(el.getType(), TimelineElColour) << version;
        const ColourParameters& colour = *el.parametersAs<ColourParameters>();
        EXPECT_TRUE(colour.timingFlag);
        EXPECT_EQ(colour.timing, 1000u);
        EXPECT_EQ(colour.level, 128);
        EXPECT_EQ(colour.level2, 128);
        EXPECT_EQ(colour.count1, 1);
        EXPECT_EQ(colour.count2, 1);
        EXPECT_EQ(colour.colour, RGBData());
    }
}

// When the types differ, the summary loses its type and so its record, but its other fields stay
// as they were: value1 remains 4 although the second element has 9, and the rows remain those of
// the first.
TEST(TimelineEl, MergingDifferentTypesLeavesNoParameters)
{
    TimelineEl summary = freshElement(TimelineElStrobe);
    summary.value1 = 4;
    TimelineEl chase = freshElement(TimelineElChase);
    chase.linkedRows = {FixOrGroupKey::make(1, 1)};
    chase.value1 = 9;
    summary.merge(chase);
    EXPECT_EQ(summary.getType(), -1);
    EXPECT_EQ(summary.value1, 4u);
    EXPECT_EQ(summary.linkedRows, freshElement(TimelineElStrobe).linkedRows);

    TimelineEl target = sampleElement(typeCases()[4]);
    const TimelineEl before = target;
    // The merge above left the summary's own fields unmarked, so they are set to their markers by
    // hand. Apply then has nothing to hand over, and without a type it must leave the target's
    // record and key alone.
    summary.value1 = 0xFFFFFFFF;
    summary.skewType = 0xFFFFFFFF;
    summary.skewDirection = 0xFFFFFFFF;
    summary.value2 = 0xFFFFFFFF;
    summary.value3 = 0xFFFFFFFF;
    summary.value4 = -1;
    summary.linkedRows = {FixOrGroupKey::make(1, 8)};
    target.apply(summary);
    EXPECT_EQ(target, before);
    EXPECT_EQ(target.getPresetTemplateKey(), before.getPresetTemplateKey());
}

// Two-dimensional types treat the value as two 16-bit halves. The high halves agree on 3 and the
// low ones differ, so the summary is 0x0003FFFF. Applied to 0x00010002 it gives 0x00030002: the 3
// is taken and the target keeps its own 2.
TEST(TimelineEl, TwoDimensionalSkewDirectionHalves)
{
    TimelineEl a = freshElement(TimelineElStarfield);
    a.skewDirection = 0x00030004;
    TimelineEl b = a;
    b.skewDirection = 0x00030005;
    a.merge(b);
    EXPECT_EQ(a.skewDirection, 0x0003FFFFu);

    TimelineEl target = freshElement(TimelineElStarfield);
    target.skewDirection = 0x00010002;
    target.apply(a);
    EXPECT_EQ(target.skewDirection, 0x00030002u);

    // Single-effect types take the value whole.
    TimelineEl c = freshElement(TimelineElStrobe);
    c.skewDirection = 0x00030004;
    TimelineEl d = c;
    d.skewDirection = 0x00030005;
    c.merge(d);
    EXPECT_EQ(c.skewDirection, 0xFFFFFFFFu);
}

// Category 6 is the answer for numbers that are not element types, such as 16 and -1. The numeric
// blocks do not match the categories exactly: 200 and 206 have categories of their own, apart from
// 219 in the same block.
TEST(TimelineEl, CategoriesAndNames)
{
    EXPECT_EQ(timelineElCategory(15), 0u);
    EXPECT_EQ(timelineElCategory(16), 6u);
    EXPECT_EQ(timelineElCategory(100), 2u);
    EXPECT_EQ(timelineElCategory(200), 3u);
    EXPECT_EQ(timelineElCategory(206), 5u);
    EXPECT_EQ(timelineElCategory(219), 1u);
    EXPECT_EQ(timelineElCategory(303), 4u);
    EXPECT_EQ(timelineElCategory(-1), 6u);
    EXPECT_TRUE(timelineElTypeName(16).isEmpty());
    EXPECT_EQ(timelineElTypeName(14), "Direct Colour");
    EXPECT_EQ(timelineElTypeName(303), "Set Colour Temperature");
    EXPECT_EQ(timelineElTypeName(212), "Nebula");
    EXPECT_TRUE(isTwoDimensionalElementType(200));
    EXPECT_FALSE(isTwoDimensionalElementType(220));
}

// Whether an element refers to an object depends on its type and its rows together. The row 19, 40
// gives media no object but gives a starfield one, and a strobe has none even with a row that
// would serve for media.
TEST(TimelineEl, ReferencedObjects)
{
    TimelineEl media = freshElement(TimelineElMedia);
    media.linkedRows = {FixOrGroupKey::make(19, 40)};
    EXPECT_FALSE(media.hasReferencedObject());
    media.linkedRows = {FixOrGroupKey::make(4, 6)};
    ASSERT_TRUE(media.hasReferencedObject());
    // The pair is a kind number and an id. Here the kind is 8 and the id comes from the row.
    EXPECT_EQ(*media.referencedObject(), std::make_pair(8u, 6));

    TimelineEl stars = freshElement(TimelineElStarfield);
    stars.linkedRows = {FixOrGroupKey::make(19, 40)};
    EXPECT_TRUE(stars.hasReferencedObject());
    stars.linkedRows = {FixOrGroupKey::make(10, 1)};
    EXPECT_FALSE(stars.hasReferencedObject());
    // Two rows that each name a different pixel matrix give no single answer, so the result is -1
    // and not the first of them.
    stars.linkedRows = {FixOrGroupKey::make(4, 1), FixOrGroupKey::make(4, 2)};
    EXPECT_EQ(stars.rowPixelMatrixId(), -1);

    TimelineEl recording = freshElement(TimelineElRecording);
    recording.parametersAs<RecordingParameters>()->recordingId = 3;
    EXPECT_EQ(recording.recordingId(), 3);
    // For a recording the id comes from its record and not from its row, which still holds the 4,
    // 9 of a fresh element. Other types answer -1 when asked for a recording.
    EXPECT_EQ(*recording.referencedObject(), std::make_pair(55u, 3));
    EXPECT_EQ(stars.recordingId(), -1);
    EXPECT_FALSE(freshElement(TimelineElStrobe).hasReferencedObject());
}

// Only what a renderer bakes ahead plays from a frame array of its own; the
// effects compiled into look elements, one- and two-dimensional, take none.
TEST(TimelineEl, OnlyRenderedElementsUseAFrameArray)
{
    // The same row is used in both loops, so the type alone makes the difference between them. The
    // element and the timeline are asked separately and have to agree.
    const FixOrGroupKey spaceRow = FixOrGroupKey::make(22, 1);
    for (const std::int32_t type : {TimelineElMedia, TimelineElStarfield, TimelineElPerlinNoise, TimelineElFireflies,
                                    TimelineElRipple, TimelineElGradientMesh, TimelineElRecording}) {
        TimelineEl element = freshElement(type);
        element.linkedRows = {spaceRow};
        EXPECT_TRUE(element.usesFrameArray()) << type;
        EXPECT_TRUE(Timeline::rendersIntoFrameArray(element)) << type;
    }
    for (const std::int32_t type : {TimelineElChase, TimelineElWave, TimelineElStrobe, TimelineElColour,
                                    TimelineElWave2D, TimelineElChase2D, TimelineElGradient2D, TimelineElText,
                                    TimelineElScene, TimelineElDaliSetLevel}) {
        TimelineEl element = freshElement(type);
        element.linkedRows = {spaceRow};
        EXPECT_FALSE(element.usesFrameArray()) << type;
        EXPECT_FALSE(Timeline::rendersIntoFrameArray(element)) << type;
    }
    // Sent to an audio output or a controller, media plays no frames.
    TimelineEl media = freshElement(TimelineElMedia);
    media.linkedRows = {FixOrGroupKey::make(19, 40)};
    EXPECT_FALSE(media.usesFrameArray());
    TimelineEl noise = freshElement(TimelineElPerlinNoise);
    noise.linkedRows = {FixOrGroupKey::make(10, 1)};
    EXPECT_FALSE(noise.usesFrameArray());
}


// Knows one group, 5, with pixel matrix 11 in space 2, and one space, 2, with pixel matrix 17. The
// two matrix ids differ so that a test can tell which lookup gave the answer.
class OneSpaceGroup : public GroupContext
{
public:
    std::shared_ptr<const Group> findGroup(Archive::ObjectId groupId) const override
    {
        // Null stands for an unknown group, and the caller has to handle it. Each call builds a
        // new group, which lives as long as the returned pointer is held.
        if (groupId != 5)
            return nullptr;
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(2);
        group->setPixelMatrixId(11);
        return group;
    }
    std::vector<std::uint32_t> getFixtureElementIds(Archive::ObjectId) const override { return {}; }
    std::int32_t getSpacePixelMatrixId(Archive::ObjectId spaceId) const override { return spaceId == 2 ? 17 : -1; }
};


// A row of kind 22 names a space, and the context is asked for that space's matrix. Space 2 gives
// 17, while the unknown space 3 gives -1.
TEST(TimelineEl, SpaceRowTakesTheSpacesPixelMatrix)
{
    OneSpaceGroup context;
    TimelineEl el = freshElement(TimelineElBubbles);
    el.linkedRows = {FixOrGroupKey::make(22, 2)};
    EXPECT_EQ(el.rowPixelMatrixId(context), 17);
    EXPECT_EQ(*el.referencedObject(context), std::make_pair(8u, 17));
    el.linkedRows = {FixOrGroupKey::make(22, 3)};
    EXPECT_EQ(el.rowPixelMatrixId(context), -1);
}

// Group 5 has a matrix of its own, 11, and that must win over the 17 of the space it belongs to.
TEST(TimelineEl, GroupRowTakesTheGroupsPixelMatrix)
{
    OneSpaceGroup context;
    TimelineEl el = freshElement(TimelineElBubbles);
    el.linkedRows = {FixOrGroupKey::make(3, 5)};
    EXPECT_EQ(el.rowPixelMatrixId(context), 11);
    EXPECT_EQ(*el.referencedObject(context), std::make_pair(8u, 11));
    EXPECT_EQ(el.rowPixelMatrixId(), -1); // no database open
    // The context returns null for group 6, which must end in -1 and not in a dereference.
    el.linkedRows = {FixOrGroupKey::make(3, 6)};
    EXPECT_EQ(el.rowPixelMatrixId(context), -1);
}

// The first argument is the element type and the second a support number. Type 0 gets an answer
// although isTimelineElType rejects it, and an unknown type such as 5000 gives false instead of an
// error.
TEST(TimelineEl, SupportRegistry)
{
    const TimelineElSupport& support = TimelineElSupport::get();
    EXPECT_TRUE(support.supports(0, 4));
    EXPECT_TRUE(support.supports(212, 4));
    EXPECT_FALSE(support.supports(212, 1));
    EXPECT_TRUE(support.supports(302, 3));
    EXPECT_FALSE(support.supports(302, 9));
    EXPECT_FALSE(support.supports(5000, 1));
    EXPECT_EQ(support.typesWith(2).count(), 1u);
    EXPECT_TRUE(support.typesWith(2).test(100));
    // An unknown support number gives a set of size 0, not a full-sized set with no bits set, so
    // check the size before testing a bit by type number.
    EXPECT_EQ(support.typesWith(77).size(), 0u);
}

// For a recording a new timing needs no rebuild but a new end does. The second change is made on
// top of the first, so it alone turns the answer.
TEST(TimelineEl, NeedsRebuildOnlyForRenderedFields)
{
    TimelineEl a = freshElement(TimelineElRecording);
    TimelineEl b = a;
    b.parametersAs<RecordingParameters>()->timing = 99;
    EXPECT_FALSE(a.parametersNeedRebuild(b));
    b.parametersAs<RecordingParameters>()->end = 99;
    EXPECT_TRUE(a.parametersNeedRebuild(b));
    // Elements of different types also give false. A false answer therefore does not mean that the
    // two elements are alike.
    EXPECT_FALSE(a.parametersNeedRebuild(freshElement(TimelineElMedia)));
    TimelineEl strobe = freshElement(TimelineElStrobe);
    TimelineEl strobe2 = strobe;
    strobe2.parametersAs<StrobeParameters>()->timing = 5;
    EXPECT_FALSE(strobe.parametersNeedRebuild(strobe2));
}

// ---- records of single effects ----

// An element of an old archive (version 99 and older) with its colour list.
QByteArray oldChase(quint16 version, int colourCount)
{
    // These layouts have the type in front and the colour list between the head and the record.
    // The number after the list appears only from version 62 on, and leaving it out or adding it
    // wrongly would shift the record.
    Bytes b = oldElementHead(version, TimelineElChase);
    b.tag(6).u32(static_cast<std::uint32_t>(colourCount));
    // The sixth byte of each colour is stored as 1 and loads as the full mask 31.
    for (int i = 0; i < colourCount; ++i)
        b.u8(1).u8(2).u8(3).u8(4).u8(5).u8(1);
    if (version >= 62)
        b.u32(0xFFFFFFFF);
    b.u8(1).u32(3000).u32(0).u32(0).u16(0).u16(0).u8(0).u8(2);
    return b.data;
}

// With three colours, a timing of 3000 becomes 3000 + 3000 / 3 = 4000. This applies to versions 57
// and 62 but not to 58 and 63, so a single comparison with one version number would not be enough.
TEST(ElementParameters, OldChaseTimingCoversTheWholeRun)
{
    for (const auto& [version, expected] : {std::pair{57, 4000u}, {58, 3000u}, {62, 4000u}, {63, 3000u}}) {
        const TimelineEl el = loadElement(oldChase(static_cast<quint16>(version), 3), static_cast<quint16>(version));
        const ChaseParameters& chase = *el.parametersAs<ChaseParameters>();
        EXPECT_EQ(chase.timing, expected) << version;
        ASSERT_EQ(chase.colours.size(), 3u);
        EXPECT_EQ(chase.colours[0], (RGBData{1, 2, 3, 4, 5, 31}));
    }
    // With an empty colour list there is no number of colours to divide by, and the timing must
    // stay at 3000.
    EXPECT_EQ(loadElement(oldChase(57, 0), 57).parametersAs<ChaseParameters>()->timing, 3000u);
}

TEST(ElementParameters, CarriedColoursGoToTheirPlaces)
{
    // Archive 300: the holder's colour list follows the type.
    Bytes b = oldElementHead(300, 0);
    b.u32(0xFFFFFFFF).u32(TimelineElSparkle);
    b.tag(6).u32(2).u8(1).u8(1).u8(1).u8(1).u8(1).u8(31).u8(2).u8(2).u8(2).u8(2).u8(2).u8(31);
    b.u32(0).u32(0x8000);
    // The list runs against the order of the fields: its first entry goes to colourB and its
    // second to colourA.
    const TimelineEl sparkle = loadElement(b.data, 300);
    EXPECT_EQ(sparkle.parametersAs<SparkleParameters>()->colourB, (RGBData{1, 1, 1, 1, 1, 31}));
    EXPECT_EQ(sparkle.parametersAs<SparkleParameters>()->colourA, (RGBData{2, 2, 2, 2, 2, 31}));

    // Fireflies take entry 0 as their third colour; a short list leaves fresh colours.
    Bytes f = oldElementHead(300, 0);
    f.u32(0xFFFFFFFF).u32(TimelineElFireflies).tag(6).u32(1).u8(9).u8(9).u8(9).u8(9).u8(9).u8(31);
    f.u8(0).u32(0).u16(0).f64(1).f64(2).u32(5).u8(0).u16(0);
    const TimelineEl el = loadElement(f.data, 300);
    const FirefliesParameters& fireflies = *el.parametersAs<FirefliesParameters>();
    EXPECT_EQ(fireflies.colourC, (RGBData{9, 9, 9, 9, 9, 31}));
    EXPECT_EQ(fireflies.colourA, RGBData());
}

TEST(ElementParameters, WaveDensityZeroLoadsAsHundred)
{
    WaveParameters wave;
    // 0 cannot be stored as a density: it comes back as 100, also in the current version. Other
    // densities, like the 40 below, are kept.
    wave.density = 0;
    WaveParameters loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(wave), Current);
    EXPECT_EQ(loaded.density, 100);
    WaveParameters old;
    Bytes b;
    b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
    b.u8(0).u32(0).u16(0).u16(0).u16(0).u8(0).u16(40).u16(0).u8(0);
    TestBytes::loadFrom(old, b.data, 352);
    // Each stored number except the density is 0, so this 1 does not come from the stream. The
    // loader fills it in for a layout without the field.
    EXPECT_EQ(old.value3, 1u);
    EXPECT_EQ(old.density, 40);
}

TEST(ElementParameters, LegacyWhite)
{
    Bytes b;
    // Numbers of the old white record in the order they are stored. Most of them are distinct, so
    // a field read from the wrong place shows up in the checks below.
    b.u16(200).u16(300).u8(1).u32(700).u16(0).u16(9).u32(3).u8(1).u16(2).u16(5);
    Bytes e = oldElementHead(110, 0);
    e.u32(0xFFFFFFFF).u32(TimelineElWhite).tag(6).u32(0).raw(b.data);
    const TimelineEl el = loadElement(e.data, 110);
    // The element is stored as white but must load with a colour record. Its colour list is empty,
    // so the grey is worked out from the first stored number, 200, which also becomes the level.
    const ColourParameters& loaded = *el.parametersAs<ColourParameters>();
    // Scaled by (200 x 65536) / 255 = 51400: (51400 x 255 + 32768) >> 16 = 200.
    EXPECT_EQ(loaded.colour, (RGBData{200, 200, 200, 255, 255, 31}));
    EXPECT_TRUE(loaded.timingFlag);
    EXPECT_EQ(loaded.timing, 700u);
    EXPECT_EQ(loaded.level, 200);
    EXPECT_EQ(loaded.level2, 9);
    EXPECT_EQ(loaded.value1, 3u);
    EXPECT_EQ(loaded.option, 1);
    EXPECT_EQ(loaded.count1, 2);
    EXPECT_EQ(loaded.count2, 5);
}

// Up to version 304 the temperature takes one byte, from 305 on it takes two. The 300 would not
// fit in a byte, so a reader using the old width would fail here.
TEST(ElementParameters, ColourTemperatureByteOfOldArchives)
{
    DaliColourTemperatureParameters record;
    TestBytes::loadFrom(record, Bytes().u8(10).u8(200).u8(3).data, 304);
    EXPECT_EQ(record.temperature, 200);
    TestBytes::loadFrom(record, Bytes().u8(10).u16(300).u8(3).data, 305);
    EXPECT_EQ(record.temperature, 300);
}

// The first colours are equal, so only the second one can make the records differ.
TEST(ElementParameters, TwoColourRecordsCompareBothColours)
{
    EXPECT_FALSE((CrossfadeParameters{full(1, 1, 1), full(2, 2, 2)} == CrossfadeParameters{full(1, 1, 1), full(3, 3, 3)}));
    HueFadeParameters a{full(1, 1, 1), full(2, 2, 2), 0};
    HueFadeParameters b{full(1, 1, 1), full(3, 3, 3), 0};
    EXPECT_FALSE(a == b);
}

TEST(ElementParameters, RecordingRangeStaysOrdered)
{
    RecordingParameters target;
    target.start = 100;
    target.end = 200;
    RecordingParameters edit;
    // With markers in its other fields, the first edit must not touch the range, and the later
    // ones change one bound at a time.
    edit.start = ElementParameterFields::IntMax;
    edit.end = ElementParameterFields::IntMax;
    edit.recordingId = 0xFFFFFFFF;
    edit.timing = 0xFFFFFFFF;
    target.apply(edit);
    EXPECT_EQ(target.start, 100);
    EXPECT_EQ(target.end, 200);

    // The bound being edited wins and the other follows: an end of 50 pulls the start down from
    // 100 to 50. Below, a start of 300 pushes the end up from 50 to 300.
    edit.end = 50;
    target.apply(edit);
    EXPECT_EQ(target.start, 50);
    EXPECT_EQ(target.end, 50);

    edit.end = ElementParameterFields::IntMax;
    edit.start = 300;
    target.apply(edit);
    EXPECT_EQ(target.start, 300);
    EXPECT_EQ(target.end, 300);
}

TEST(ElementParameters, RandomRegeneration)
{
    RandomParameters random;
    random.colours = {full(200, 50, 10), full(1, 1, 1)};
    // A count smaller than the list cuts it down, and the first colour is kept since the others
    // are generated from it.
    random.count = 1;
    random.regenerateColours();
    ASSERT_EQ(random.colours.size(), 1u);
    EXPECT_EQ(random.colours[0], full(200, 50, 10));

    RandomParameters zero;
    zero.colours = {full(200, 50, 10)};
    zero.count = 5;
    RandomParameters one = zero;
    // Seeds 0 and 1 must give the same list, so a stored 0 is no different from 1 for the
    // generator.
    zero.seed = 0;
    one.seed = 1;
    zero.regenerateColours();
    one.regenerateColours();
    ASSERT_EQ(zero.colours.size(), 5u);
    EXPECT_EQ(zero.colours, one.colours);
    for (std::size_t i = 1; i < zero.colours.size(); ++i) {
        EXPECT_EQ(zero.colours[i].mask, 0x1F);
        EXPECT_NE(zero.colours[i], zero.colours[i - 1]);
    }

    // A changed first colour regenerates the others from it.
    RandomParameters target = one;
    RandomParameters edit;
    // The mask 0x07 covers only red, green and blue. The remaining fields are set to their
    // markers, among them the count, so the target keeps its five colours and only their values
    // change.
    edit.colours = {RGBData{10, 200, 10, 0, 0, 0x07}};
    edit.timing = 0xFFFFFFFF;
    edit.count = 0xFFFF;
    edit.stepTime = ElementParameterFields::IntMax;
    edit.seed = 0xFFFF;
    edit.value1 = edit.value2 = edit.value3 = 0xFFFF;
    edit.option = 2;
    target.apply(edit);
    EXPECT_EQ(target.colours.size(), 5u);
    EXPECT_EQ(target.colours[0].green, 200);
    EXPECT_NE(target.colours[1], one.colours[1]);

    // Archives before 121 load the option 1.
    RandomParameters old;
    Bytes b;
    // Its colours came from the element's list.
    b.u8(0).u32(0).u16(0).u32(0).u16(0).u16(0).u16(0).u16(0);
    TestBytes::loadFrom(old, b.data, 120);
    EXPECT_EQ(old.option, 1);
}

// Green is the component that differs, so merging clears its bit and leaves 0x1F & ~0x02 = 0x1D.
// Applying the result takes the other components but keeps the target's own green, 2.
TEST(ElementParameters, ColourComponentsMergeByMask)
{
    StrobeParameters a;
    a.colour = full(10, 20, 30);
    StrobeParameters b = a;
    b.colour.green = 21;
    a.merge(b);
    EXPECT_EQ(a.colour.mask, 0x1F & ~0x02);

    StrobeParameters target;
    target.colour = full(1, 2, 3);
    a.timing = ElementParameterFields::IntMax;
    a.value1 = ElementParameterFields::IntMax;
    a.option = 2;
    target.apply(a);
    EXPECT_EQ(target.colour, (RGBData{10, 2, 30, 200, 60, 0x1F}));
}

TEST(ElementParameters, DirectColourEntries)
{
    using Entry = DirectColourParameters::Entry;
    DirectColourParameters summary;
    // A has two different values and becomes mixed. B is empty here and takes the other side's 7.
    // C and D each exist on one side only and become mixed as well.
    summary.entries = {Entry{"A", Entry::Value, 1}, Entry{"B", Entry::None, 0}, Entry{"C", Entry::Value, 3}};
    DirectColourParameters other;
    other.entries = {Entry{"B", Entry::Value, 7}, Entry{"A", Entry::Value, 2}, Entry{"D", Entry::Value, 4}};
    summary.merge(other);
    // The merged list follows the other record's order, B, A, D, and then adds what only the
    // summary had, C.
    const std::vector<Entry> expected = {Entry{"B", Entry::Value, 7}, Entry{"A", Entry::Mixed, 0},
                                         Entry{"D", Entry::Mixed, 0}, Entry{"C", Entry::Mixed, 0}};
    EXPECT_EQ(summary.entries, expected);

    // Absent and mixed entries are written as a flag alone and not kept.
    const QByteArray bytes = TestBytes::saveToBytes(summary);
    // The count of 4 includes the mixed entries, but each of them is a single zero byte without
    // its name. A reader has to consume those bytes without creating entries, which is why only B
    // comes back.
    EXPECT_EQ(bytes.toHex(), Bytes().u16(4).u8(1).str("B").u32(7).u8(0).u8(0).u8(0).data.toHex());
    DirectColourParameters loaded;
    TestBytes::loadFrom(loaded, bytes, Current);
    EXPECT_EQ(loaded.entries, (std::vector<Entry>{Entry{"B", Entry::Value, 7}}));

    DirectColourParameters target;
    target.entries = {Entry{"A", Entry::Value, 1}};
    // Mixed entries leave the target alone, so A keeps its 1 and neither C nor D is added, while B
    // is appended with its value.
    target.apply(summary);
    EXPECT_EQ(target.entries, (std::vector<Entry>{Entry{"A", Entry::Value, 1}, Entry{"B", Entry::Value, 7}}));
    // An empty list is a real edit and clears the target. It does not mean that nothing was
    // changed.
    target.apply(DirectColourParameters());
    EXPECT_TRUE(target.entries.empty());
}

// ---- two-dimensional records ----

Bytes mediaHead()
{
    // The leading part shared by the versions under test. Later layouts append to it, so each test
    // adds the tail that its version expects.
    return Bytes().u32(3).u8(1).u32(500).i32(10).i32(20).u8(1).u16(4).u8(1).u8(0);
}

TEST(ElementParameters, MediaVersions)
{
    MediaParameters media;
    TestBytes::loadFrom(media, mediaHead().data, 104);
    EXPECT_EQ(media.reflectVertically, 1);
    EXPECT_EQ(media.value2, 0u);
    EXPECT_EQ(media.value7, 0);

    // Version 107 has four more numbers, but only the first two are kept. The 0xAA and 0xBB must
    // be read past and must not land in value3 or value5.
    TestBytes::loadFrom(media, mediaHead().u32(5).u32(6).u32(0xAA).u32(0xBB).data, 107);
    EXPECT_EQ(media.value2, 5u);
    EXPECT_EQ(media.value4, 6u);
    EXPECT_EQ(media.value3, 0u);
    EXPECT_EQ(media.value5, 0u);

    // Both versions get the same bytes. The last one reaches value7 only from version 199 on, and
    // as version 198 the field stays 0.
    for (const auto& [version, expected] : {std::pair{198, 0}, {199, 2}}) {
        MediaParameters m;
        TestBytes::loadFrom(m, mediaHead().u32(1).u32(2).u32(3).u32(4).u16(5).u8(2).data,
                            static_cast<quint16>(version));
        EXPECT_EQ(m.value7, expected) << version;
        EXPECT_EQ(m.value5, 4u);
        EXPECT_EQ(m.value6, 5);
    }
}

TEST(ElementParameters, StarfieldVersions)
{
    // Version 85 keeps the colours in the element's list.
    Bytes b = oldElementHead(85, TimelineElStarfield);
    // The alpha of the second colour carries the record's value: 51 / 255 = 0.2. Both alphas are
    // then set to 255, so the stored 100 and 51 must not survive.
    b.tag(6).u32(2).u8(1).u8(2).u8(3).u8(100).u8(5).u8(1).u8(4).u8(5).u8(6).u8(51).u8(7).u8(1);
    b.u32(0xFFFFFFFF).u16(300).u16(40);
    const TimelineEl el = loadElement(b.data, 85);
    const StarfieldParameters& stars = *el.parametersAs<StarfieldParameters>();
    // Neither this seed nor the option is stored in version 85. The loader has to supply them.
    EXPECT_EQ(stars.seed, 12345);
    EXPECT_EQ(stars.option, 1);
    EXPECT_EQ(stars.colourA.alpha, 255);
    EXPECT_FLOAT_EQ(stars.value, 0.2f);
    EXPECT_EQ(stars.colourB.alpha, 255);
    EXPECT_EQ(stars.count, 40);
}

TEST(ElementParameters, OldFireflyAndBubbleRates)
{
    // Colours of these versions come from the element's list.
    FirefliesParameters fireflies;
    Bytes f;
    f.u8(0).u32(0).u16(0).f64(1).f64(2).u8(0).u16(0);
    TestBytes::loadFrom(fireflies, f.data, 88);
    // Both expected rates fit 3525 divided by the stored period, with the fraction dropped: 3525 /
    // 2 = 1762.5 gives 1762 here, and 3525 / 3 = 1175 for the bubbles below.
    EXPECT_EQ(fireflies.value3, 1762u);

    // A zero period gives no rate rather than a division by zero.
    Bytes z;
    z.u8(0).u32(0).u16(0).f64(1).f64(0).u8(0).u16(0);
    TestBytes::loadFrom(fireflies, z.data, 88);
    EXPECT_EQ(fireflies.value3, 0u);

    BubblesParameters bubbles;
    Bytes b;
    b.u8(0).u32(0).u16(0).f64(1).f64(3).u8(0).u16(0);
    TestBytes::loadFrom(bubbles, b.data, 88);
    EXPECT_EQ(bubbles.value4, 1175u);
}

TEST(ElementParameters, LiveVideoVersions)
{
    LiveVideoParameters video;
    // Loaded as version 122 the record is three numbers, the last of which goes to value7. Version
    // 119 has only two, so reading a third would run past the end.
    TestBytes::loadFrom(video, Bytes().u16(1).u16(2).u16(7).data, 122);
    EXPECT_EQ(video.value7, 7);
    EXPECT_EQ(video.value3, 0u);
    TestBytes::loadFrom(video, Bytes().u16(1).u16(2).data, 119);
    EXPECT_EQ(video.value2, 2);
}

TEST(ElementParameters, FlickerLegacyFlag)
{
    Bytes b;
    b.tag(185).u16(0).u32(300000).u16(1).u8(0).u16(0).u16(0).u16(0).u16(0);
    for (const quint16 version : {quint16(56), quint16(62)}) {
        FlickerParameters flicker;
        TestBytes::loadFrom(flicker, b.data, version);
        // Versions 56 and 62 have no byte for the flag and load it as 1, while version 57 stores
        // it. The check is therefore not a simple matter of older or newer.
        EXPECT_EQ(flicker.legacyFlag, 1) << version;
        FlickerParameters edit;
        edit.legacyFlag = 1;
        // Any edit ends the old behaviour: the flag is cleared even though the edit itself carries
        // a 1.
        flicker.apply(edit);
        EXPECT_EQ(flicker.legacyFlag, 0);
    }
    FlickerParameters flicker;
    TestBytes::loadFrom(flicker, Bytes(b).u8(0).data, 57);
    EXPECT_EQ(flicker.legacyFlag, 0);
}

TEST(ElementParameters, OldContourAnglesTurn)
{
    const auto load = [](std::uint16_t kind, std::uint16_t angle, quint16 version) {
        Wave2DParameters wave;
        wave.contour = contour(kind, angle);
        wave.density = 50;
        Wave2DParameters loaded;
        QByteArray bytes = TestBytes::saveToBytes(wave);
        if (version <= 350)
            bytes.remove(0, 12); // the colours came from the element's list
        TestBytes::loadFrom(loaded, bytes, version);
        return loaded.contour;
    };
    EXPECT_EQ(load(ContourParameters::Linear, 0, 438).angle, 90);
    EXPECT_EQ(load(ContourParameters::Linear, 0, 439).angle, 0);
    // The turn gives 90 - 100 = -10, which is stored as 350. This differs from the element's own
    // skew direction, where a negative result stays negative.
    EXPECT_EQ(load(ContourParameters::Shaped, 100, 438).angle, 350);
    const ContourParameters noise = load(ContourParameters::Noise, 0, 438);
    EXPECT_EQ(noise.type, ContourParameters::Noise);
    EXPECT_EQ(noise.xScale, 0);

    // The element's own skew angle and its record's contour both turn.
    TimelineEl el = freshElement(TimelineElBurst2D);
    // The contour starts at 90 and the element's skew direction at 0, so the turn takes them to 0
    // and 90. Different starting values show that each is turned exactly once.
    el.parametersAs<Burst2DParameters>()->contour = contour(ContourParameters::Radial, 90);
    QByteArray bytes = TestBytes::saveToBytes(el);
    const TimelineEl loaded = loadElement(bytes, 438);
    EXPECT_EQ(loaded.parametersAs<Burst2DParameters>()->contour.angle, 0);
    EXPECT_EQ(loaded.skewDirection, 90u);
}

TEST(ElementParameters, PerlinNoiseVersions)
{
    Bytes b;
    b.tag(185).u16(0).u8(1).u32(2000).u16(3).u16(4).u16(5).u16(12).u16(6).u16(7);
    PerlinNoiseParameters noise;
    TestBytes::loadFrom(noise, b.data, 83);
    // The stored 12 loads as 8 in version 83 but stays 12 in 355, although the bytes are the same.
    EXPECT_EQ(noise.value2, 8);
    // Up to version 355 the scales are 16-bit whole numbers, and the third one stands after value2
    // and not next to the other two. From 356 on they are three doubles in a row, which is why the
    // second stream is laid out differently.
    EXPECT_FLOAT_EQ(noise.scale1, 4.0f);
    EXPECT_FLOAT_EQ(noise.scale2, 5.0f);
    EXPECT_FLOAT_EQ(noise.scale3, 6.0f);
    EXPECT_EQ(noise.value3, 0);
    EXPECT_EQ(noise.value4, 7);
    TestBytes::loadFrom(noise, b.data, 355);
    EXPECT_EQ(noise.value2, 12);

    Bytes c;
    c.tag(185).u16(0).u8(1).u32(2000).u16(3).f64(0.5).f64(1.5).f64(2.5).u16(12).u16(7);
    TestBytes::loadFrom(noise, c.data, 356);
    EXPECT_FLOAT_EQ(noise.scale3, 2.5f);
    EXPECT_EQ(noise.value3, 0);
}

// A fresh bokeh record does not start with zeros throughout, unlike the numbers of a fresh strobe.
// These values are what an element gets when it is switched to this type.
TEST(ElementParameters, FreshBokeh)
{
    TimelineEl el;
    el.setType(TimelineElBokeh);
    const BokehParameters& bokeh = *el.parametersAs<BokehParameters>();
    EXPECT_EQ(bokeh.timing, 1u);
    EXPECT_EQ(bokeh.value1, 20);
    EXPECT_EQ(bokeh.value2, 20);
    EXPECT_EQ(bokeh.value3, 20);
    EXPECT_EQ(bokeh.value4, 40);
    EXPECT_EQ(bokeh.value5, 0);
    EXPECT_FALSE(bokeh.gradient.hasStops());
}

TEST(ElementParameters, OldTextColourFlag)
{
    // Version 102: one flag byte stands in place of the colours.
    Bytes head = oldElementHead(99, TimelineElText);
    head.tag(6).u32(1).u8(10).u8(20).u8(30).u8(40).u8(50).u8(1).u32(0xFFFFFFFF);
    Bytes tail;
    tail.u8(0).u32(0).u16(1).tag(197).nullStr().tag(7).u32(0).tag(195).u32(0xFFFFFFFF);
    tail.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u32(0).u8(0).u16(4);

    // With the flag set, the list's colour goes to both fields, but colourA gets an alpha of 0 and
    // colourB keeps the 40.
    const TimelineEl set = loadElement(Bytes(head).u8(1).raw(tail.data).data, 99);
    const TextParameters& a = *set.parametersAs<TextParameters>();
    EXPECT_EQ(a.colourA, (RGBData{10, 20, 30, 0, 50, 31}));
    EXPECT_EQ(a.colourB, (RGBData{10, 20, 30, 40, 50, 31}));

    // With the flag clear, colourA takes the list's colour unchanged and colourB gets the default
    // with an alpha of 0.
    const TimelineEl clear = loadElement(Bytes(head).u8(0).raw(tail.data).data, 99);
    const TextParameters& b = *clear.parametersAs<TextParameters>();
    EXPECT_EQ(b.colourA, (RGBData{10, 20, 30, 40, 50, 31}));
    EXPECT_EQ(b.colourB, (RGBData{0, 0, 0, 0, 128, 0x1F}));
}

TEST(ElementParameters, CustomPresetsOfASelection)
{
    CustomParameters a;
    a.presetId = 1;
    PresetParameterValue level;
    level.kind = PresetParameterValue::Bool;
    level.boolValue = true;
    a.values.values["On"] = level;
    CustomParameters b = a;
    b.presetId = 2;

    CustomParameters summary = a;
    // The two records hold equal values but different presets. The values belong to a preset, so
    // once the preset is marked as mixed the summary must not offer any of them.
    summary.merge(b);
    EXPECT_EQ(summary.presetId, 0xFFFFFFFFu);
    EXPECT_TRUE(summary.values.values.empty());

    // Applying the summary (say after a timing edit) keeps each element's values.
    summary.timing = 4000;
    CustomParameters target = b;
    target.apply(summary);
    EXPECT_EQ(target.presetId, 2u);
    EXPECT_EQ(target.timing, 4000u);
    EXPECT_EQ(target.values, b.values);

    // Only the values count for rendering.
    EXPECT_FALSE(a.needsRebuild(b));
    b.values.values["On"].boolValue = false;
    EXPECT_TRUE(a.needsRebuild(b));
}

// ---- particle system ----

TEST(ParticleSystem, DefaultRecordRoundTrips)
{
    const ParticleSystem fresh;
    ParticleSystem loaded;
    // Set to something other than its default first, so that the load has to overwrite it and
    // cannot pass by leaving the field alone.
    loaded.i1 = 5;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(fresh), Current);
    EXPECT_EQ(loaded, fresh);
    EXPECT_TRUE(loaded.texture.isNull());
    EXPECT_EQ(fresh.colour1, (RGBData{0, 0, 0, 0, 128, 0x1F}));
    EXPECT_EQ(fresh.colour2, (RGBData{0, 0, 0, 255, 128, 0x18}));
}

TEST(ParticleSystem, FlagFromArchive90)
{
    ParticleSystem stored;
    stored.flag = true;
    const QByteArray current = TestBytes::saveToBytes(stored);
    ParticleSystem loaded;
    TestBytes::loadFrom(loaded, current, 90);
    EXPECT_TRUE(loaded.flag);

    // Version 89 stores no flag: drop its byte from the stream.
    // i1..f1: 4+4+4+2+8; texture: 4+4+4+4; colour 6; points 16+16; f2..f5 32; p3 16; f6..f13 64; colours 12.
    const int flagOffset = 22 + 16 + 6 + 32 + 32 + 16 + 64 + 12;
    QByteArray old = current;
    // The parts add up to 200 bytes, which is right only while the texture is null and has no
    // pixel bytes. A field added before the flag moves this offset.
    old.remove(flagOffset, 1);
    // The flag is still true from the load above, so the false below proves that loading version
    // 89 clears it and does not just skip it.
    TestBytes::loadFrom(loaded, old, 89);
    EXPECT_FALSE(loaded.flag);
    EXPECT_EQ(loaded.s2, 4);
}

// This record has no markers for single fields. A default record means no change, any other record
// replaces the target as a whole, and merging two different ones gives the default again.
TEST(ParticleSystem, EditingRules)
{
    ParticleSystem target;
    target.i1 = 10;
    const ParticleSystem before = target;
    target.apply(ParticleSystem());
    EXPECT_EQ(target, before);

    ParticleSystem edit;
    edit.i2 = 77;
    edit.p3 = QPointF(4, 4);
    // The whole record is taken over, not just the two edited fields: the 10 set on the target
    // above is lost.
    target.apply(edit);
    EXPECT_EQ(target, edit);

    ParticleSystem summary = before;
    summary.merge(edit);
    EXPECT_EQ(summary, ParticleSystem());
}

TEST(ParticleSystem, TexturePixelsMatter)
{
    ParticleSystem a;
    a.texture = Image(2, 2, Image::FormatGrayscale8);
    ParticleSystem b;
    b.texture = Image(2, 2, Image::FormatGrayscale8);
    // Two new images of the same size and format must compare equal, even though each has its own
    // pixels. After that, one changed byte is enough to make the records differ and to ask for a
    // rebuild.
    EXPECT_EQ(a, b);
    b.texture.bits()[0] = 9;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.needsRebuild(b));

    ParticleSystem loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(b), Current);
    EXPECT_EQ(loaded, b);
}

TEST(ParticleSystem, TextureBytesMustFitTheImage)
{
    ParticleSystem record;
    record.texture = Image(2, 2, Image::FormatGrayscale8);
    QByteArray bytes = TestBytes::saveToBytes(record);
    // Width field at offset 22: claim a wider image than the stored pixels hold.
    bytes[22 + 3] = 100;
    ParticleSystem loaded;
    EXPECT_THROW(TestBytes::loadFrom(loaded, bytes, Current), std::exception);
}

TEST(ElementParameters, CarriedColourListIsANamedMetaType)
{
    // Compares the spelling and not the type. Qt names a user type in the stream when it saves a
    // QVariant, so the exact text matters wherever the list travels in one.
    EXPECT_STREQ(QMetaType::fromType<std::vector<RGBData>>().name(), "std::vector<RGBData>");
}

TEST(DaliFadeTime, CodesAndSeconds)
{
    EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(1), 0.7f);
    EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(8), 8.0f);
    EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(15), 90.5f);
    // Codes run from 1 to 15 for real fade times. Both 0 and the first code past the end give 0
    // seconds.
    EXPECT_EQ(Dali::fadeTimeSeconds(0), 0.0f);
    EXPECT_EQ(Dali::fadeTimeSeconds(16), 0.0f);

    // The way back picks the longest fade that does not exceed the given time: 0.99 s still gives
    // code 1, and 1.00 s gives code 2. Anything below 0.7 s gives 0, and from 90.5 s up to the
    // largest number the code stays at 15.
    for (const auto& [hundredths, code] : {std::pair{0u, 0}, {69u, 0}, {70u, 1}, {99u, 1}, {100u, 2}, {799u, 7},
                                           {800u, 8}, {9049u, 14}, {9050u, 15}, {0xFFFFFFFFu, 15}})
        EXPECT_EQ(Dali::fadeTimeCode(hundredths), code) << hundredths;
}

} // namespace TimelineElTestFile
