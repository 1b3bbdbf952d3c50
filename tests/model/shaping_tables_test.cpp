/*
 * Checks three kinds of lookup table: crossfade paths and effect waves with 128 points, where
 * 65536 is full scale, and dimmer curves with 256 one-byte levels. The first tests pin points of
 * the built-in tables, and the next ones read between the points with 16-bit fractions, phases or
 * levels. The last part saves and loads tables, then fills a database with the defaults. A
 * fraction or phase times 127 gives the point in its upper bits and the way to the next point in
 * its lower 16, which explains many of the constants.
 */
#include "archive/access.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestBytes::Bytes;

namespace ShapingTablesTestFile {

// ---- crossfade paths ----

TEST(CrossfadePathTest, BuiltInNamesAndShapes)
{
    const char* const names[] = {"Default", "Linear",       "Start",        "End",          "Braked",
                                 "Accelerated", "Damped",   "Overshoot",    "Col At Start", "Col At End",
                                 "Int At Start", "Int At End", "Colour First", "Intensity First"};
    for (std::uint32_t id = 0; id < CrossfadePath::BuiltInCount; ++id) {
        const CrossfadePath path = CrossfadePath::makeBuiltIn(id);
        EXPECT_EQ(path.getName(), names[id]);
        const auto& c = path.getCurve();
        // These three are still at 0 on the last point, so the table itself never reaches the
        // target; the others end at full scale.
        const bool endsAtStart = id == 3 || id == 9 || id == 11;
        EXPECT_EQ(c[127], endsAtStart ? 0 : 65536) << id;
        // Path 7 climbs past 65536 and comes back down to it, so it cannot be in rising order.
        if (id != 7) {
            EXPECT_TRUE(std::is_sorted(c.begin(), c.end())) << id;
        }
    }
    using Points = std::vector<std::int32_t>;
    // Cuts a run of points out of a built-in curve, so that a few values can be compared in one
    // line.
    auto points = [](std::uint32_t id, int first, int count) {
        const CrossfadePath::Curve c = CrossfadePath::makeBuiltIn(id).getCurve();
        return Points(c.begin() + first, c.begin() + first + count);
    };
    // The steps are not quite even: 65536 / 127 is about 516, yet point 1 is 517 and point 2 is
    // 1028. The exact values matter, so the table cannot be replaced by a computed straight line.
    EXPECT_EQ(points(1, 0, 6), (Points{0, 517, 1028, 1546, 2064, 2582}));
    EXPECT_EQ(points(1, 124, 4), (Points{63989, 64507, 65018, 65536}));
    EXPECT_EQ(points(0, 0, 128), points(1, 0, 128));
    EXPECT_EQ(points(4, 0, 6), (Points{0, 6, 13, 39, 65, 104}));
    EXPECT_EQ(points(4, 124, 4), (Points{62475, 63491, 64507, 65536}));
    EXPECT_EQ(points(5, 0, 4), (Points{0, 1028, 2044, 3060}));
    EXPECT_EQ(points(5, 125, 3), (Points{65522, 65529, 65536}));
    EXPECT_EQ(points(6, 0, 4), (Points{0, 13, 39, 91}));
    EXPECT_EQ(points(6, 125, 3), (Points{65496, 65522, 65536}));
    EXPECT_EQ(points(7, 124, 4), (Points{67626, 66945, 66243, 65536}));
    const Points overshoot = points(7, 0, 128);
    EXPECT_EQ(*std::max_element(overshoot.begin(), overshoot.end()), 72083);
    // Paths 12 and 13 share the fade between them: the first is full by point 64, while the second
    // still rests at 0 on point 63 and only then starts to rise.
    EXPECT_EQ(points(12, 63, 3), (Points{64512, 65536, 65536}));
    EXPECT_EQ(points(13, 62, 3), (Points{0, 0, 1022}));
    // Near the middle, path 4 has covered about a quarter of the way, path 5 about three quarters
    // and path 6 half. The wide tolerance checks the shape, not the value.
    EXPECT_NEAR(points(4, 64, 1)[0], 16000, 1000);
    EXPECT_NEAR(points(5, 64, 1)[0], 49000, 1000);
    EXPECT_NEAR(points(6, 64, 1)[0], 32800, 1000);
}

TEST(CrossfadePathTest, Interpolates)
{
    const CrossfadePath linear = CrossfadePath::makeBuiltIn(1);
    EXPECT_EQ(linear.interpolate(0, 65535, 0), 0);
    // The highest 16-bit fraction lands between points 126 and 127, just short of the last one,
    // hence the tolerance of 1.
    EXPECT_NEAR(linear.interpolate(0, 65535, 65535), 65535, 1);
    EXPECT_NEAR(linear.interpolate(1000, 0, 32768), 500, 2);
    // Out-of-range fractions are held at the ends of the table.
    EXPECT_EQ(linear.interpolate(0, 65535, -7), 0);
    EXPECT_EQ(linear.interpolate(0, 65535, 1 << 20), linear.interpolate(0, 65535, 65535));

    const CrossfadePath start = CrossfadePath::makeBuiltIn(2);
    // Even a fraction of 0 gives the target value, because this path jumps at the very start.
    for (std::int32_t f : {0, 1, 30000, 65535})
        EXPECT_EQ(start.interpolate(100, 900, f), 900) << f;

    const CrossfadePath overshoot = CrossfadePath::makeBuiltIn(7);
    std::int32_t highest = 0;
    for (std::int32_t f = 0; f <= 65535; f += 64)
        highest = std::max(highest, overshoot.interpolate(0, 10000, f));
    EXPECT_GT(highest, 10000);
    // The curve's peak of 72083 is 1.09990 times full scale, so a fade from 0 to 10000 may reach
    // 10999 but not pass 11000.
    EXPECT_LE(highest, 11000);
    EXPECT_EQ(overshoot.level(0), 0);

    // The arithmetic by hand: point 1 is 517, halfway to point 2 (1028).
    const std::int32_t f = (65536 + 32768 + 126) / 127; // x = f * 127 just past 1.5 points
    const std::int32_t x = f * 127;
    const std::int32_t v = 517 + static_cast<std::int32_t>(((std::int64_t(x & 0xFFFF) * (1028 - 517)) + 32768) >> 16);
    EXPECT_EQ(linear.level(f), v);
    EXPECT_EQ(linear.interpolate(-1000, 1000, f), -1000 + static_cast<std::int32_t>((2000LL * v + 32768) >> 16));
}

// ---- effect tables ----

TEST(FxTableTest, BuiltInWaves)
{
    const char* const names[] = {"None", "Square", "Triangle", "Sawtooth", "Sine", "Cosine"};
    // Tables from id 6 upwards are built in as well but carry an empty name.
    for (std::uint32_t id = 0; id < FxTable::BuiltInCount; ++id)
        EXPECT_EQ(FxTable::makeBuiltIn(id).getName(), id < 6 ? QString(names[id]) : QString()) << id;

    auto wave = [](std::uint32_t id) { return FxTable::makeBuiltIn(id).getWave(); };
    auto range = [](const FxTable::Wave& w) { return std::minmax_element(w.begin(), w.end()); };
    EXPECT_EQ(*range(wave(0)).second, 0);
    // The square wave is 0 on point 0 and full up to point 64, so a reading between points 0 and 1
    // or between 64 and 65 falls on a slope.
    EXPECT_EQ(wave(1)[0], 0);
    EXPECT_EQ(wave(1)[64], 65536);
    EXPECT_EQ(wave(1)[65], 0);
    EXPECT_EQ(wave(2)[32], 65536);
    EXPECT_EQ(wave(2)[64], 0);
    EXPECT_EQ(wave(2)[96], -65536);
    EXPECT_EQ(wave(2)[127], 0);
    EXPECT_EQ(wave(3)[63], 65536);
    EXPECT_EQ(wave(3)[64], -65536);
    EXPECT_EQ(wave(3)[127], 0);
    // A quarter of the 127 steps is 31.75, so no point sits on the crest of the sine and its
    // extremes stay short of 65536. The cosine begins and ends exactly on its crest.
    EXPECT_EQ(*range(wave(4)).first, -65529);
    EXPECT_EQ(*range(wave(4)).second, 65529);
    EXPECT_EQ(wave(5)[0], 65536);
    EXPECT_EQ(wave(5)[127], 65536);
    // These waves rise to twice full scale, so code using a sample cannot assume that it stays
    // within the amplitude.
    for (std::uint32_t id : {7, 8, 9})
        EXPECT_EQ(*range(wave(id)).second, 131072) << id;
    EXPECT_NE(wave(7), wave(8));
    EXPECT_EQ(wave(13)[64], 65536);
    EXPECT_EQ(*range(wave(14)).second, 65529);
    EXPECT_EQ(wave(15), CrossfadePath::makeBuiltIn(1).getCurve());
    EXPECT_GE(*range(wave(17)).first, 0);
    EXPECT_LE(*range(wave(17)).second, 65241);
}

TEST(FxTableTest, Samples)
{
    const FxTable square = FxTable::makeBuiltIn(1);
    // The phase is rounded up so that phase * 127 is at or just past the point: point 1 gives 517,
    // and 517 * 127 is 65659, above 65536. Rounding down would land on the slope before it. The
    // loop stops at 63 because the next point, 64, is still full.
    for (std::int32_t point = 1; point <= 63; ++point) {
        const std::int32_t phase = (point * 65536 + 126) / 127;
        EXPECT_EQ(square.sample(32768, phase), 32768) << point;
    }
    for (std::int32_t phase = (65 * 65536 + 126) / 127; phase <= 65535; phase += 97)
        EXPECT_EQ(square.sample(32768, phase), 0) << phase;

    const FxTable triangle = FxTable::makeBuiltIn(2);
    EXPECT_EQ(triangle.sample(32768, 16384), 32512); // 31.75/32 of the amplitude
    EXPECT_EQ(triangle.sample(-32768, 16384), -32512);
    // Phase 16384 is point 31.75. Despite its name, sampleNearest drops the fraction and takes
    // point 31, so the result is 31/32 of 32768.
    EXPECT_EQ(triangle.sampleNearest(32768, 16384), 31744); // point 31
    EXPECT_EQ(triangle.sampleNearest(32768, 70000), triangle.sampleNearest(32768, 65535)); // held at point 126
}

TEST(FxTableTest, OldNoiseTableEndsAtItsFirstNegativePoint)
{
    // Holds just three numbers, far fewer than 128. Loading succeeds only if reading stops at the
    // -1, and the wave is then the built-in one for id 17, not the 5 and 6 read so far.
    Bytes b;
    b.str("Noise").i32(5).i32(6).i32(-1);
    FxTable loaded;
    TestBytes::loadFrom(loaded, b.data, 100, 17);
    EXPECT_EQ(loaded.getName(), "Noise");
    EXPECT_EQ(loaded.getWave(), FxTable::makeBuiltIn(17).getWave());

    // Read in full: other ids, other versions, or no negative point.
    Bytes full;
    full.str("X");
    // The -1 at point 2 would end the table for id 17 in version 100. Here it must come back as an
    // ordinary value, and 127 on the last point shows that reading went on to the end.
    for (int i = 0; i < 128; ++i)
        full.i32(i == 2 ? -1 : i);
    for (auto [version, id] : {std::pair<quint16, std::uint32_t>{100, 16}, {112, 17}, {125, 17}}) {
        FxTable table;
        TestBytes::loadFrom(table, full.data, version, id);
        EXPECT_EQ(table.getWave()[2], -1) << version << " " << id;
        EXPECT_EQ(table.getWave()[127], 127);
    }
    Bytes positive;
    positive.str("X");
    for (int i = 0; i < 128; ++i)
        positive.i32(i);
    FxTable table;
    TestBytes::loadFrom(table, positive.data, 122, 17);
    EXPECT_EQ(table.getWave()[127], 127);
}

// ---- dimmer curves ----

TEST(DimmerCurveTest, BuiltInLevels)
{
    const char* const names[] = {"Linear", "NonDim", "5% Preheat", "10% Preheat",
                                 "Accelerate", "Brake", "Damped", "Square Law"};
    // Pairs of input and output level. A preheat curve never goes below its floor: 12 is held
    // until the straight line overtakes it at 13, and likewise 25 until 26. The second curve is a
    // switch, 0 at 0 and full from 1 upwards.
    const std::vector<std::pair<int, int>> anchors[] = {
        {{0, 0}, {128, 128}, {255, 255}},
        {{0, 0}, {1, 255}, {255, 255}},
        {{0, 12}, {12, 12}, {13, 13}, {255, 255}},
        {{0, 25}, {26, 26}, {255, 255}},
        {{64, 17}, {128, 42}, {192, 129}, {255, 255}},
        {{32, 64}, {64, 128}, {128, 213}, {192, 239}, {254, 255}},
        {{64, 17}, {128, 129}, {192, 239}, {254, 255}},
        {{1, 8}, {64, 121}, {128, 177}, {192, 219}, {255, 255}},
    };
    for (std::uint32_t id = 0; id < DimmerCurve::BuiltInCount; ++id) {
        const DimmerCurve curve = DimmerCurve::makeBuiltIn(id);
        EXPECT_EQ(curve.getName(), names[id]);
        const auto& l = curve.getLevels();
        EXPECT_TRUE(std::is_sorted(l.begin(), l.end())) << id;
        for (auto [in, out] : anchors[id])
            EXPECT_EQ(l[in], out) << id << " at " << in;
    }
    // An id past the built-in ones still yields a curve object, which can be told by its name.
    EXPECT_EQ(DimmerCurve::makeBuiltIn(9).getName(), "Unknown");
}

TEST(DimmerCurveTest, AppliesOnBothScales)
{
    const DimmerCurve preheat = DimmerCurve::makeBuiltIn(2);
    // The entry 12 becomes 12 * 257 = 3084 on the 16-bit scale. Level 1 gives the same because
    // entries 0 and 1 are equal, and a level outside 0 to 65535 is held at the nearer end.
    EXPECT_EQ(preheat.apply16(0), 3084);
    EXPECT_EQ(preheat.apply16(1), 3084);
    EXPECT_EQ(preheat.apply16(-9), 3084);
    EXPECT_EQ(preheat.apply16(65535), 65535);
    EXPECT_EQ(preheat.apply16(1 << 20), 65535);
    EXPECT_EQ(preheat.apply8(-5), 12);
    EXPECT_EQ(preheat.apply8(300), 255);
    EXPECT_EQ(preheat.apply8(100), 100);

    const DimmerCurve linear = DimmerCurve::makeBuiltIn(0);
    for (std::int32_t level = 0; level <= 65535; level += 13)
        EXPECT_NEAR(linear.apply16(level), level, 1) << level;
    // Falling steps interpolate downwards.
    DimmerCurve::Levels falling{};
    for (int i = 0; i < 256; ++i)
        falling[i] = static_cast<std::uint8_t>(255 - i);
    const DimmerCurve inverse("inverse", falling);
    EXPECT_NEAR(inverse.apply16(32768), 32767, 1);
}

// On the straight curve a 16-bit level comes out as itself, every one of
// them: an 8-bit level v as v x 257 (200 as 51400, coarse and fine 200),
// none a step short. On every built-in curve an 8-bit level's 16-bit value
// gives the entry of that level, x 257.
TEST(DimmerCurveTest, SixteenBitLevelsScaleExactly)
{
    const DimmerCurve linear = DimmerCurve::makeBuiltIn(0);
    EXPECT_EQ(linear.apply16(200 * 257), 51400);
    for (std::int32_t level = 0; level <= 65535; ++level)
        ASSERT_EQ(linear.apply16(level), level) << level;
    for (std::uint32_t id = 0; id < DimmerCurve::BuiltInCount; ++id) {
        const DimmerCurve curve = DimmerCurve::makeBuiltIn(id);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(curve.apply16(v * 257), curve.getLevels()[v] * 257) << curve.getName().toStdString() << " at " << v;
    }
    // Between two entries each step moves the level by the entries'
    // difference: a straight line from one entry to the next.
    DimmerCurve::Levels steep{};
    for (int i = 0; i < 256; ++i)
        steep[i] = static_cast<std::uint8_t>(std::min(255, i * 2));
    const DimmerCurve doubled("doubled", steep);
    // Level 2670 lies 100/257 of the way from entry 10 to entry 11. Those are 20 and 22, or 514
    // apart on the 16-bit scale, so the level rises by 200 to 5340.
    EXPECT_EQ(doubled.apply16(10 * 257 + 100), 20 * 257 + 200);
    // The doubled curve is at 255 from entry 128 onwards, so between the last two entries there is
    // nothing left to add.
    EXPECT_EQ(doubled.apply16(65534), 65535) << "past the last entry that rises";
}

// ---- streams and defaults ----

template <class T>
void expectRoundTrip(const T& object)
{
    const QByteArray saved = TestBytes::saveToBytes(object);
    T loaded;
    TestBytes::loadFrom(loaded, saved, Archive::CurrentArchiveVersion, 3);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), saved);
    T fromText;
    TestBytes::textRoundTrip(object, fromText);
    EXPECT_EQ(TestBytes::saveToBytes(fromText), saved);
    // Only the first 60 bytes are cut up, which keeps the number of loads small. The levels of a
    // dimmer curve alone take 256 bytes, so none of these pieces can be a complete table.
    TestBytes::expectEveryTruncationFails<T>(saved.left(60), Archive::CurrentArchiveVersion);
}

TEST(ShapingTablesTest, StreamsRoundTrip)
{
    expectRoundTrip(CrossfadePath::makeBuiltIn(7));
    expectRoundTrip(FxTable::makeBuiltIn(4));
    expectRoundTrip(DimmerCurve::makeBuiltIn(7));

    Bytes path;
    path.str("P");
    // Negative points show that the values are stored as signed 32-bit numbers straight after the
    // name, without a count.
    for (int i = 0; i < 128; ++i)
        path.i32(-i);
    EXPECT_EQ(TestBytes::saveToBytes(CrossfadePath("P", [] {
                  CrossfadePath::Curve c;
                  for (int i = 0; i < 128; ++i)
                      c[i] = -i;
                  return c;
              }())),
              path.data);
    Bytes curve;
    curve.str("D");
    // The levels are single bytes, and entry i holds i, which is exactly the straight built-in
    // curve compared below.
    for (int i = 0; i < 256; ++i)
        curve.u8(static_cast<std::uint8_t>(i));
    DimmerCurve loaded;
    TestBytes::loadFrom(loaded, curve.data, 100);
    EXPECT_EQ(loaded.getLevels(), DimmerCurve::makeBuiltIn(0).getLevels());
    EXPECT_EQ(loaded.clone()->getObjectId(), Archive::INVALID_OBJECT);
}

TEST(ShapingTablesTest, DefaultsFillOnlyMissingIds)
{
    static const Archive::ArrayInitialiser arrays[] = {
        {DimmerCurve::_getArrayId(), Archive::StorageBinary, "dimmer_curve", 64},
        {CrossfadePath::_getArrayId(), Archive::StorageBinary, "crossfade_path", 64},
        {FxTable::_getArrayId(), Archive::StorageBinary, "fx_table", 64},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    {
        Archive::EditContext edit(db);
        // Id 4 is chosen beforehand and belongs to a built-in path, so the object must be added
        // before createDefaults runs for the test to mean anything.
        Archive::ObjectId id = 4;
        Archive::addObject(CrossfadePath::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<CrossfadePath>("Mine", CrossfadePath::Curve{})), db);
        CrossfadePath::createDefaults(db);
        FxTable::createDefaults(db);
        DimmerCurve::createDefaults(db);
        edit.commit();
    }
    // The 14 includes the path added by hand: the defaults filled the 13 free ids and added no
    // extra entry for the taken one.
    EXPECT_EQ(Archive::getArrayObjectCount(CrossfadePath::_getArrayId(), db), 14u);
    EXPECT_EQ(Archive::getArrayObjectCount(FxTable::_getArrayId(), db), 18u);
    EXPECT_EQ(Archive::getArrayObjectCount(DimmerCurve::_getArrayId(), db), 8u);
    const Archive::ConstObjectPtr<CrossfadePath> kept(Archive::get(CrossfadePath::_getArrayId(), 4, db));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getName(), "Mine");
    // The added curve is zero throughout, while the built-in path 4 ends at 65536, so a 0 here
    // proves that the points were kept as well as the name.
    EXPECT_EQ(kept->getCurve()[127], 0);
    // Id 13 comes after the occupied id 4, so finding it shows that the filling carried on past
    // the taken slot.
    const Archive::ConstObjectPtr<CrossfadePath> made(Archive::get(CrossfadePath::_getArrayId(), 13, db));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getName(), "Intensity First");
    const Archive::ConstObjectPtr<DimmerCurve> square(Archive::get(DimmerCurve::_getArrayId(), 7, db));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->getLevels()[64], 121);
    Archive::cleanupDatabase(db);
}

} // namespace ShapingTablesTestFile
