/*
 * Checks how a skew turns a place in a matrix, or an index in a fixture order, into a start offset
 * and a shorter duration. The geometry first gives a cell a value from 0 to 1, and the split then
 * scales the time left over by that value. A skew built from plain values works on cells, one
 * built from a timeline element on indices. Results come back through the duration and offset
 * arguments, which hold the full duration on entry.
 */
#include "playback/skew_geometry.h"

#include "model/programming/timeline_el.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace SkewGeometryTestFile {

// The size check comes first because the loop indexes both vectors; on a mismatch it leaves this
// helper, not the calling test.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " at " << i;
}

std::vector<double> cellRow(const SkewGeometry& skew, std::uint32_t width, std::uint32_t y = 0)
{
    std::vector<double> out;
    for (std::uint32_t x = 0; x < width; ++x)
        out.push_back(skew.cellValue(x, y));
    return out;
}


TEST(SkewGeometry, TwoDimensionalCellValues)
{
    struct Case
    {
        const char* name;
        std::uint32_t kind, angle, width, height, y;
        std::vector<double> expected;
    };
    // Wipes grow evenly along the row, x / 4 for five cells. Curtains measure the distance from
    // the middle column. An iris measures distance from the centre against that of a corner: in a
    // 3 by 3 matrix the neighbour of the centre gives 1 / sqrt(2), or sqrt(0.5).
    const Case cases[] = {
        {"wipe 0", 1, 0, 5, 1, 0, {0, 0.25, 0.5, 0.75, 1}},
        {"wipe 180", 1, 180, 5, 1, 0, {1, 0.75, 0.5, 0.25, 0}},
        {"curtain open 0", 5, 0, 5, 1, 0, {1, 0.5, 0, 0.5, 1}},
        {"curtain close 0", 6, 0, 5, 1, 0, {0, 0.5, 1, 0.5, 0}},
        {"iris open middle row", 2, 0, 3, 3, 1, {std::sqrt(0.5), 0, std::sqrt(0.5)}},
        {"iris close top row", 3, 0, 3, 3, 0, {0, 1 - std::sqrt(0.5), 0}},
    };
    for (const Case& c : cases)
        expectNear(cellRow(SkewGeometry::fromValues(c.kind, c.angle, 0, c.width, c.height), c.width, c.y), c.expected,
                   c.name);

    const SkewGeometry down = SkewGeometry::fromValues(1, 90, 0, 1, 3);
    expectNear({down.cellValue(0, 0), down.cellValue(0, 1), down.cellValue(0, 2)}, {0, 0.5, 1}, "wipe 90");

    const SkewGeometry radial = SkewGeometry::fromValues(4, 0, 0, 3, 3);
    // The value is the part of a turn around the centre: right is a quarter, below a half, left
    // three quarters. The centre itself has no direction and gets 0.
    EXPECT_DOUBLE_EQ(radial.cellValue(2, 1), 0.25);
    EXPECT_DOUBLE_EQ(radial.cellValue(1, 2), 0.5);
    EXPECT_DOUBLE_EQ(radial.cellValue(0, 1), 0.75);
    EXPECT_DOUBLE_EQ(radial.cellValue(1, 1), 0.0);
}

TEST(SkewGeometry, SplitsTheDurationByPercentage)
{
    // At 40 percent a cell runs for 400 of 1000 and the other 600 are shared out as offsets. Cell
    // 2 starts at 600 * 2 / 4 = 300, and the last cell starts at 600 and ends exactly at 1000.
    const SkewGeometry wipe = SkewGeometry::fromValues(1, 0, 40, 5, 1);
    for (std::uint32_t x = 0; x < 5; ++x) {
        std::int32_t duration = 1000;
        std::int32_t offset = 0;
        wipe.splitForCell(x, 0, duration, offset);
        EXPECT_EQ(duration, 400);
        EXPECT_EQ(offset, static_cast<std::int32_t>(600 * x / 4));
    }
    // A matrix without extent across the wipe starts every cell at once.
    const SkewGeometry flat = SkewGeometry::fromValues(1, 90, 0, 4, 1);
    std::int32_t duration = 1000;
    // Starts at 5 to show that the offset is replaced and not added to.
    std::int32_t offset = 5;
    flat.splitForCell(2, 0, duration, offset);
    EXPECT_EQ(duration, 0);
    EXPECT_EQ(offset, 0);
}

TEST(SkewGeometry, OrderSkewSpreadsOverTheFixtureOrder)
{
    TimelineEl element;
    element.setType(TimelineElColour);
    element.skewType = 2; // "Individually"
    element.skewDirection = 0;
    element.value2 = 0;
    element.value3 = 1;
    // Four fixtures share 400, so each gets 100 and starts when the one before it ends.
    const SkewGeometry skew = SkewGeometry::fromEffect(element, 30, 4, -1);
    for (std::uint32_t i = 0; i < 4; ++i) {
        std::int32_t duration = 400;
        std::int32_t offset = 0;
        skew.splitForIndex(i, duration, offset);
        EXPECT_EQ(duration, 100) << i;
        EXPECT_EQ(offset, static_cast<std::int32_t>(100 * i)) << i;
    }
    element.skewType = 0;
    const SkewGeometry none = SkewGeometry::fromEffect(element, 30, 4, -1);
    std::int32_t duration = 400;
    // Without a skew both arguments must come back as they went in, hence an offset other than 0.
    std::int32_t offset = 3;
    none.splitForIndex(2, duration, offset);
    EXPECT_EQ(std::make_pair(duration, offset), std::make_pair(400, 3));
}

} // namespace SkewGeometryTestFile
