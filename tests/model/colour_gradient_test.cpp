/*
 * Checks colour gradients and contour settings: how stops are kept, looked up, edited and stored,
 * and how contour fields travel in streams and merge across a selection. A stop is found both by
 * position and by id, so inserting, moving, removing and loading must keep the two in agreement,
 * with one stop to a position. insertStop may replace an incomplete colour, while setStopColour
 * stores what it is given, so tests that need exact bytes use the latter.
 */
#include "model/programming/colour_records.h"
#include "model/register_project_model_types.h"

#include "archive/stream.h"
#include "pellin_core/diagnostics.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <QList>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

using TestBytes::Bytes;

namespace ColourGradientTestFile {

// The six values are red, green, blue, alpha, temperature and mask.
constexpr RGBData Red{255, 0, 0, 255, 128, 31};
constexpr RGBData Green{0, 255, 0, 255, 128, 31};
constexpr RGBData Blue{0, 0, 255, 255, 128, 31};
constexpr RGBData White{255, 255, 255, 255, 128, 31};

// 0x18 leaves the three low mask bits clear, so insertStop treats the colour as incomplete and
// does not store the r, g and b given here.
RGBData incomplete(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return RGBData{r, g, b, 255, 128, 0x18};
}

// Ids follow the order of insertion: Red at 0 is id 0 and Blue at 65535 is id 1. The tests count
// on these ids.
ColourGradient redToBlue()
{
    ColourGradient gradient;
    gradient.insertStop(0, Red);
    gradient.insertStop(65535, Blue);
    return gradient;
}


// The change from the lower stop is truncated, not the result. At 32768 of 65535 the change is
// 127.5, cut to 127, so red is 255 - 127 = 128 and blue is 0 + 127 = 127.
TEST(ColourGradient, InterpolatesEachStepTruncatedTowardsZero)
{
    const ColourGradient gradient = redToBlue();
    EXPECT_EQ(gradient.getColourAt(32768), (RGBData{128, 0, 127, 255, 128, 31}));
    EXPECT_EQ(gradient.getColourAt(0), Red);
    EXPECT_EQ(gradient.getColourAt(65535), Blue);

    // Beyond the outer stops the nearest end stop is given as stored, whatever its mask.
    ColourGradient inner;
    inner.insertStop(1000, Red);
    inner.insertStop(2000, Green);
    inner.setStopColour(0, RGBData{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(inner.getColourAt(10), (RGBData{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(inner.getColourAt(60000), Green);
    // Between stops alpha and mask are full and the temperature follows.
    inner.setStopColour(1, RGBData{0, 255, 0, 7, 228, 0});
    // Halfway, each change is cut towards zero: red changes by -0.5 and stays 1, green by 126.5
    // from 2 to 128, blue by -1.5 from 3 to 2, temperature by 111.5 from 5 to 116.
    EXPECT_EQ(inner.getColourAt(1500), (RGBData{1, 128, 2, 255, 116, 31}));

    // An empty gradient gives the default colour and leaves the level alone.
    std::uint32_t level = 77;
    EXPECT_EQ(ColourGradient().getColourAt(5, true, &level), RGBData());
    EXPECT_EQ(level, 77u);
}

// The whole-range sampling the renderers' tables use gives getColourAt's
// colour at every position: outside, on and between stops, adjacent stops.
TEST(ColourGradient, SamplingEveryPositionMatchesTheLookUp)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::uint16_t, RGBData>> stops;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one stop", {{300, Green}}},
        {"both ends", {{0, Red}, {65535, Blue}}},
        {"inner stops", {{1000, incomplete(1, 2, 3)}, {1001, Green}, {40000, RGBData{9, 200, 40, 7, 228, 0}}}},
        {"at the ends and between", {{0, White}, {2, Red}, {65534, Blue}, {65535, Green}}},
    };
    for (const Case& c : cases) {
        ColourGradient gradient;
        // The rules of insertStop apply here too: in "inner stops" the first colour becomes White,
        // and the one at 40000 takes Green from the last stop.
        for (const auto& [position, colour] : c.stops)
            gradient.insertStop(position, colour);
        std::vector<RGBData> sampled;
        gradient.sampleEveryPosition(sampled);
        ASSERT_EQ(sampled.size(), 65536u) << c.name;
        // The counter is 32 bits wide because a 16-bit one would wrap after 65535 and never end
        // the loop.
        for (std::uint32_t position = 0; position < 65536; ++position)
            ASSERT_EQ(sampled[position], gradient.getColourAt(std::uint16_t(position))) << c.name << " at " << position;
    }
}

// The brightest channel is raised to 255 and the others by the same factor, while level tells how
// bright the colour was, 65536 being full. For (128, 64, 0) green becomes 64 * 255 / 128 = 127.5,
// cut to 127, and the level is 128 * 65536 / 255 = 32896.5, rounded to 32897. Black cannot be
// scaled: it stays black with level 0.
TEST(ColourGradient, NormalisesToFullBrightness)
{
    struct Case
    {
        RGBData stop;
        RGBData expected;
        std::uint32_t level;
    };
    const Case cases[] = {
        {{128, 64, 0, 200, 10, 31}, {255, 127, 0, 200, 10, 31}, 32897},
        {{0, 0, 0, 255, 128, 31}, {0, 0, 0, 255, 128, 31}, 0},
        {{255, 1, 0, 255, 128, 7}, {255, 1, 0, 255, 128, 7}, 65536},
        {{1, 0, 0, 255, 128, 31}, {255, 0, 0, 255, 128, 31}, 257},
    };
    for (const Case& c : cases) {
        ColourGradient single;
        single.insertStop(300, c.stop);
        // Set again so that the stop equals the case exactly, even if insertStop replaced an
        // incomplete colour.
        single.setStopColour(0, c.stop);
        std::uint32_t level = 1;
        EXPECT_EQ(single.getColourAt(5, true, &level), c.expected);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(single.getColourAt(5), c.stop);
    }

    // Between stops each end is scaled with truncation, the level interpolated.
    ColourGradient dim;
    dim.insertStop(0, RGBData{128, 0, 0, 255, 128, 31});
    dim.insertStop(100, RGBData{0, 0, 0, 255, 128, 31});
    std::uint32_t level = 0;
    EXPECT_EQ(dim.getColourAt(50, true, &level), (RGBData{127, 0, 0, 255, 128, 31}));
    // Half of 32897 is 16448.5; the fall is cut to 16448, which leaves 16449.
    EXPECT_EQ(level, 32897u - 16448u);
    // Without normalising, red just halves from 128 to 64, and the level pointer may be null.
    EXPECT_EQ(dim.getColourAt(50, false, nullptr), (RGBData{64, 0, 0, 255, 128, 31}));
}

TEST(ColourGradient, InsertingStops)
{
    ColourGradient gradient;
    EXPECT_FALSE(gradient.hasStops());
    // The first stop without a complete colour is white.
    EXPECT_EQ(gradient.insertStop(100, incomplete(1, 2, 3)), 0u);
    EXPECT_EQ(gradient.getStop(0).colour, White);
    EXPECT_EQ(gradient.getStop(0).midpoint, 0x8000);

    // A new stop gets one more than the largest id in use, wherever its position lies.
    EXPECT_EQ(gradient.insertStop(200, Red), 1u);
    EXPECT_EQ(gradient.insertStop(300, Blue), 2u);
    // An incomplete colour takes the stop above, or the last stop at the top.
    EXPECT_EQ(gradient.insertStop(250, incomplete(9, 9, 9)), 3u);
    EXPECT_EQ(gradient.getStop(3).colour, Blue);
    EXPECT_EQ(gradient.insertStop(400, incomplete(9, 9, 9)), 4u);
    EXPECT_EQ(gradient.getStop(4).colour, Blue);
    EXPECT_EQ(gradient.insertStop(50, incomplete(9, 9, 9)), 5u);
    EXPECT_EQ(gradient.getStop(5).colour, White);

    // At an occupied position: an incomplete colour changes nothing, a complete one recolours.
    const ColourGradient before = gradient;
    // No stop is added at an occupied position; the id returned is that of the stop already there.
    EXPECT_EQ(gradient.insertStop(200, incomplete(0, 255, 0)), 1u);
    EXPECT_EQ(gradient, before);
    EXPECT_EQ(gradient.insertStop(200, Green), 1u);
    EXPECT_EQ(gradient.getStop(1).colour, Green);
    EXPECT_NE(gradient, before);

    // Removing the largest id frees it for the next stop.
    gradient.removeStop(5);
    EXPECT_EQ(gradient.insertStop(7, Red), 5u);
    gradient.removeStop(5);
    gradient.removeStop(4);
    EXPECT_EQ(gradient.insertStop(7, Red), 4u);
    EXPECT_EQ(gradient.getStopPosition(4), 7u);

    gradient.clear();
    EXPECT_FALSE(gradient.hasStops());
    EXPECT_EQ(gradient.insertStop(9, Red), 0u);
}

TEST(ColourGradient, NewIdsStayWithinSixteenBits)
{
    // A stored gradient whose only stop has the highest id.
    ColourGradient gradient;
    // One stop: position 10, id 0xFFFF, six colour bytes and midpoint 5. The next id would be
    // 65536, which does not fit in 16 bits, so numbering goes back to free ids from 0.
    TestBytes::loadFrom(gradient, Bytes().u16(1).u16(10).u16(0xFFFF).raw(QByteArray(6, 0)).u16(5).data, 791);
    EXPECT_EQ(gradient.insertStop(20, Red), 0u);
    EXPECT_EQ(gradient.insertStop(30, Red), 1u);
    EXPECT_EQ(gradient.getStopPosition(0xFFFF), 10u);
}

// A move aims at from + delta, held within 0 to 65535. If that position is taken, the stop goes on
// in the direction of the move and turns round only at the end of the range. For example 10 - 20
// is held at 0; 0, 1 and 2 are taken, so the stop lands on 3. Its own position counts as free, so
// a move may end where it began.
TEST(ColourGradient, MovingStops)
{
    struct Case
    {
        std::vector<std::uint16_t> others;
        std::uint16_t from;
        std::int16_t delta;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {{0, 1, 2}, 10, -20, 3},          // target 0 taken: turn up from 1
        {{}, 0, -5, 0},                   // already at the bottom
        {{}, 65535, 5, 65535},            // already at the top
        {{}, 100, 0, 100},                // no move
        {{}, 100, 32767, 32867},
        {{}, 65530, 100, 65535},          // clamped
        {{150, 151}, 100, 50, 152},       // passing occupied positions upwards
        {{50, 49}, 100, -50, 48},         // and downwards
        {{65535, 65534}, 65000, 1000, 65533},
        {{0, 1, 2}, 3, -10, 3},           // turning up reaches the stop itself
        {{65535, 65534}, 65533, 10, 65533},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
        ColourGradient gradient;
        for (std::uint16_t position : c.others)
            gradient.insertStop(position, Green);
        // This is the only red stop, so red at the new position shows that it moved and kept its
        // colour.
        const std::uint32_t id = gradient.insertStop(c.from, Red);
        EXPECT_EQ(gradient.moveStop(id, c.delta), c.expected);
        EXPECT_EQ(gradient.getStopPosition(id), c.expected);
        EXPECT_EQ(gradient.getColourAt(c.expected), Red);
        // Landing on another stop would replace it and lower the count.
        EXPECT_EQ(gradient.stops().size(), c.others.size() + 1);
    }
}

TEST(ColourGradient, UnknownIds)
{
    ColourGradient gradient = redToBlue();
    // The unary plus turns each lambda into a plain function pointer; the lambdas themselves have
    // different types and could not share this list.
    for (auto lookup : {+[](const ColourGradient& g) { g.getStop(9); },
                        +[](const ColourGradient& g) { g.getStopPosition(9); }}) {
        try {
            lookup(gradient);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Invalid colour gradient point lookup");
        }
    }
}

// A lookup with an unknown id throws, but a change with one ends the process.
TEST(ColourGradientDeathTest, ChangesNeedAKnownId)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_DEATH matches what the child process writes to stderr, so the assertion text has to
    // be sent there.
    static auto stderrSink = +[](const char* text) { fputs(text, stderr); };
    EXPECT_DEATH(
        {
            Pellin::setDebugPrintSink(stderrSink);
            ColourGradient gradient = redToBlue();
            gradient.moveStop(4, 1);
        },
        "Error Assert: 'iPosition != idToPosition.end\\(\\)' is FALSE at line [0-9]+ in file .*programming/colour_gradient");
}

TEST(ColourGradient, NormalisedStops)
{
    ColourGradient gradient = redToBlue();
    gradient.insertStop(13107, Green);
    const ColourGradient::NormalisedStops expected{{0.0, Red}, {13107 / 65535.0, Green}, {1.0, Blue}};
    EXPECT_EQ(gradient.normalisedStops(), expected);
    // The cache follows changes.
    gradient.setStopColour(0, White);
    EXPECT_EQ(gradient.normalisedStops().begin()->second, White);
    gradient.removeStop(2);
    EXPECT_EQ(gradient.normalisedStops().size(), 2u);
    EXPECT_TRUE(ColourGradient().normalisedStops().empty());

    // Positions are scaled by 65535 and cut: 0.5 gives 32767.5 and so 32767. 7.0 is held at the
    // end, where it recolours the blue stop instead of adding a fourth.
    const ColourGradient rebuilt = ColourGradient::fromNormalisedStops({{0.0, Red}, {0.5, Green}, {1.0, Blue}, {7.0, White}});
    ASSERT_EQ(rebuilt.stops().size(), 3u);
    EXPECT_EQ(rebuilt.getStopPosition(1), 32767u);
    EXPECT_EQ(rebuilt.getColourAt(65535), White); // out of range lands on the end
}

TEST(ColourGradient, StreamsBothForms)
{
    ColourGradient gradient = redToBlue();
    // An incomplete colour takes its neighbour's first; setting it keeps all six bytes.
    EXPECT_EQ(gradient.insertStop(400, RGBData{1, 2, 3, 4, 5, 6}), 2u);
    EXPECT_EQ(gradient.getStop(2).colour, Blue);
    gradient.setStopColour(2, RGBData{1, 2, 3, 4, 5, 6});
    gradient.moveStop(0, 20);

    const QByteArray bytes = TestBytes::saveToBytes(gradient);
    // Stops are written in position order, not id order: 20, 400 and 65535 with ids 0, 2 and 1.
    // After the 16-bit count each takes 12 bytes: position, id, six colour bytes and midpoint.
    const QByteArray expected = Bytes()
                                    .u16(3)
                                    .u16(20).u16(0).raw(QByteArray::fromHex("ff0000ff801f")).u16(0x8000)
                                    .u16(400).u16(2).raw(QByteArray::fromHex("010203040506")).u16(0x8000)
                                    .u16(65535).u16(1).raw(QByteArray::fromHex("0000ffff801f")).u16(0x8000)
                                    .data;
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    ColourGradient loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, gradient);
    EXPECT_EQ(loaded.getStop(2).colour, (RGBData{1, 2, 3, 4, 5, 6}));

    ColourGradient text;
    TestBytes::textRoundTrip(gradient, text);
    EXPECT_EQ(text, gradient);

    TestBytes::expectEveryTruncationFails<ColourGradient>(bytes, Archive::CurrentArchiveVersion);
    // A count beyond the data is refused before anything is read.
    ColourGradient big;
    EXPECT_THROW(TestBytes::loadFrom(big, Bytes().u16(60000).data, 791), std::runtime_error);
}

TEST(ColourGradient, RepeatedPositionsAndIdsKeepTheMapsInStep)
{
    // Stop id 1 at 10, replaced at 10 by id 2; then id 2 again at 30.
    const QByteArray colour = QByteArray::fromHex("ff0000ff801f");
    const QByteArray bytes = Bytes()
                                 .u16(3)
                                 .u16(10).u16(1).raw(colour).u16(1)
                                 .u16(10).u16(2).raw(colour).u16(2)
                                 .u16(30).u16(2).raw(colour).u16(3)
                                 .data;
    ColourGradient gradient;
    TestBytes::loadFrom(gradient, bytes, 791);
    // Id 2 first pushes id 1 out of position 10, then gives up 10 for 30, so one stop remains of
    // the three entries.
    ASSERT_EQ(gradient.stops().size(), 1u);
    EXPECT_EQ(gradient.getStopPosition(2), 30u);
    EXPECT_THROW(gradient.getStop(1), std::runtime_error);
    gradient.removeStop(2);
    EXPECT_FALSE(gradient.hasStops());
}

TEST(ColourGradient, EqualityIgnoresTheCache)
{
    ColourGradient a = redToBlue();
    ColourGradient b = redToBlue();
    // Fills the cache of a only, so the two gradients differ in nothing else.
    a.normalisedStops();
    EXPECT_EQ(a, b);
    b.removeStop(0);
    b.insertStop(5, Red);
    EXPECT_EQ(a.stops().size(), b.stops().size());
    EXPECT_NE(a, b); // different positions
    ColourGradient c = redToBlue();
    // Blue gets id 0 here: equal colours at equal positions are not enough, the ids have to match
    // too.
    ColourGradient d;
    d.insertStop(65535, Blue);
    d.insertStop(0, Red); // same positions, ids swapped
    EXPECT_NE(c, d);
}

TEST(RGBData, ListsTravelInVariants)
{
    Tarnel::registerProjectModelTypes();
    const QList<RGBData> colours{Red, Blue};
    const QVariant a = QVariant::fromValue(colours);
    EXPECT_EQ(a, QVariant::fromValue(QList<RGBData>{Red, Blue}));
    EXPECT_NE(a, QVariant::fromValue(QList<RGBData>{Blue, Red}));
    EXPECT_EQ(QMetaType::fromName("QList<RGBData>"), QMetaType::fromType<QList<RGBData>>());
    EXPECT_LT(Red, White);
    // Red ties at 0, and the smaller green decides although Blue has the larger blue value.
    EXPECT_LT(Blue, Green);
}

TEST(ContourParameters, StreamsTheFieldsOfItsType)
{
    struct Case
    {
        std::uint16_t type;
        QByteArray fields;
    };
    // Types 0, 6 and 8 share a layout of 10 bytes, 4 and 5 have four 16-bit fields and 7 has a
    // single 32-bit one; 9 and 200 store nothing beyond the type.
    const Case cases[] = {
        {0, Bytes().u16(90).u16(0xFFFE).u32(0x30000).u16(2).data},
        {6, Bytes().u16(1).u16(2).u32(3).u16(1).data},
        {8, Bytes().u16(1).u16(2).u32(3).u16(1).data},
        {4, Bytes().u16(10).u16(20).u16(30).u16(40).data},
        {5, Bytes().u16(1).u16(2).u16(3).u16(4).data},
        {7, Bytes().u32(0x12345).data},
        {9, QByteArray()},
        {200, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QByteArray bytes = Bytes().u16(c.type).raw(c.fields).data;
        ContourParameters contour;
        TestBytes::loadFrom(contour, bytes, Archive::CurrentArchiveVersion);
        EXPECT_EQ(contour.type, c.type);
        EXPECT_EQ(TestBytes::saveToBytes(contour).toHex(), bytes.toHex());
        ContourParameters text;
        TestBytes::textRoundTrip(contour, text);
        // The bytes are compared because == is false for types above 8 even when the contents
        // match.
        EXPECT_EQ(TestBytes::saveToBytes(text).toHex(), bytes.toHex());
        // Only known types compare equal, even to themselves.
        EXPECT_EQ(contour == text, c.type <= 8);
        if (!c.fields.isEmpty())
            TestBytes::expectEveryTruncationFails<ContourParameters>(bytes, Archive::CurrentArchiveVersion);
    }

    ContourParameters linear;
    TestBytes::loadFrom(linear, Bytes().u16(0).raw(cases[0].fields).data, 791);
    EXPECT_EQ(linear.angle, 90);
    EXPECT_EQ(linear.shift, -2);
    EXPECT_EQ(linear.repeatCount, 0x30000u);
}

// Type 5 keeps its depth in the third field. Version 83 data has the 30 cut to 8, while version 84
// keeps it. The limit belongs to that field alone: a repeat style of 30 in type 0 passes in both
// versions.
TEST(ContourParameters, OldNoiseDepthIsLimited)
{
    for (auto [version, depth] : {std::pair<quint16, std::uint16_t>{83, 8}, {84, 30}}) {
        ContourParameters contour;
        TestBytes::loadFrom(contour, Bytes().u16(5).u16(1).u16(2).u16(30).u16(4).data, version);
        EXPECT_EQ(contour.depth, depth);
        ContourParameters linear;
        TestBytes::loadFrom(linear, Bytes().u16(0).u16(1).u16(30).u32(4).u16(30).data, version);
        EXPECT_EQ(linear.repeatStyle, 30);
    }
}

// Merging keeps a field on which both records agree and puts a marker where they differ; applying
// takes over the type and those fields that hold no marker. A change can thus be applied to a
// selection without levelling the fields in which its members differ.
TEST(ContourParameters, MergeAndApplyForSelections)
{
    ContourParameters a;
    a.type = ContourParameters::Linear;
    a.angle = 10;
    a.shift = 5;
    a.repeatCount = 0x10000;
    a.repeatStyle = 1;
    ContourParameters b = a;
    b.angle = 20;

    ContourParameters merged = a;
    merged.mergeForSelection(b);
    EXPECT_EQ(merged.angle, ContourParameters::MixedAngle);
    EXPECT_EQ(merged.shift, 5);
    EXPECT_EQ(merged.repeatCount, 0x10000u);

    ContourParameters radial;
    radial.type = ContourParameters::Radial;
    radial.angle = 90;
    radial.repeatStyle = 2;
    radial.applyFrom(merged);
    EXPECT_EQ(radial.type, ContourParameters::Linear);
    // The merged angle is a marker, so the target keeps its 90, while type, shift and repeat style
    // come from merged.
    EXPECT_EQ(radial.angle, 90);
    EXPECT_EQ(radial.shift, 5);
    EXPECT_EQ(radial.repeatStyle, 1);

    // Every field differing: all markers.
    ContourParameters c;
    c.type = ContourParameters::Linear;
    c.angle = 1;
    c.shift = 1;
    c.repeatCount = 1;
    c.repeatStyle = 0;
    c.mergeForSelection(a);
    EXPECT_EQ(c.shift, ContourParameters::MixedShift);
    EXPECT_EQ(c.repeatCount, ContourParameters::MixedRepeatCount);
    EXPECT_EQ(c.repeatStyle, ContourParameters::MixedRepeatStyle);
    // Applying all markers changes nothing but the type.
    ContourParameters target = a;
    target.applyFrom(c);
    EXPECT_EQ(target, a);

    // Noise and single-value records.
    ContourParameters n1;
    n1.type = ContourParameters::Noise;
    n1.seed = 4;
    ContourParameters n2 = n1;
    n2.depth = 3;
    n1.mergeForSelection(n2);
    EXPECT_EQ(n1.depth, ContourParameters::MixedNoiseField);
    EXPECT_EQ(n1.seed, 4);
    ContourParameters v1;
    v1.type = ContourParameters::Single;
    v1.value = 7;
    ContourParameters v2 = v1;
    v2.value = 8;
    v1.mergeForSelection(v2);
    EXPECT_EQ(v1.value, ContourParameters::MixedValue);

    // Differing types make the mixed type, which applies nothing.
    ContourParameters mixed = a;
    mixed.mergeForSelection(n2);
    EXPECT_EQ(mixed.type, ContourParameters::Mixed);
    // Only the type turns to Mixed; the fields stay as they were.
    EXPECT_EQ(mixed.angle, 10);
    // Mixed is final: merging a record of the former type does not bring Linear back.
    mixed.mergeForSelection(a);
    EXPECT_EQ(mixed.type, ContourParameters::Mixed);
    ContourParameters untouched = n2;
    untouched.applyFrom(mixed);
    EXPECT_EQ(untouched, n2);
}

} // namespace ColourGradientTestFile
