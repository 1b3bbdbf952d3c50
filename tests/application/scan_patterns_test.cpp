// The scan patterns that number fixtures from their positions: the corner
// and direction table, the names, the row and column bins, the snake and
// raster rules and the numbering's limits.

#include "editors/scan_grid.h"
#include "editors/scan_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace ScanPatternsTestFile {

using Numbers = std::map<std::uint32_t, std::int32_t>;

// A 3 x 3 grid, fixture id = 1 + row * 3 + column (row 0 at the top, y down).
std::vector<ScanRecord> threeByThree()
{
    std::vector<ScanRecord> records;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            records.push_back({std::uint32_t(1 + row * 3 + column), 100.0 * column, 100.0 * row});
    return records;
}

// The fixture ids in the order of their numbers.
std::vector<std::uint32_t> sequence(const Numbers& numbers)
{
    std::map<std::int32_t, std::uint32_t> byNumber;
    for (const auto& [fixture, number] : numbers)
        byNumber.emplace(number, fixture);
    std::vector<std::uint32_t> ids;
    for (const auto& entry : byNumber)
        ids.push_back(entry.second);
    return ids;
}

TEST(ScanPatterns, CornerAndDirectionPickThePatternOfTheTable)
{
    const struct
    {
        int corner;
        int direction;
        int pattern;
    } table[] = {{3, 0, 4},  {3, 1, 14}, {3, 2, 2},  {3, 3, 12}, {6, 0, 3},   {6, 1, 19},  {6, 2, 1},   {6, 3, 17},
                 {9, 0, 9},  {9, 1, 13}, {9, 2, 7},  {9, 3, 11}, {12, 0, 8},  {12, 1, 18}, {12, 2, 6},  {12, 3, 16}};
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.corner << "/" << row.direction);
        ASSERT_TRUE(scanPatternFor(row.corner, row.direction));
        EXPECT_EQ(*scanPatternFor(row.corner, row.direction), row.pattern);
    }
    // A corner of 5 or a direction of 4 selects nothing.
    EXPECT_FALSE(scanPatternFor(5, 0));
    EXPECT_FALSE(scanPatternFor(3, 4));
    EXPECT_FALSE(scanPatternFor(3, -1));
}

TEST(ScanPatterns, NamesForTheTwentyPatternsAndNoneBeyond)
{
    EXPECT_EQ(scanPatternName(0), QStringLiteral("Left to Right"));
    EXPECT_EQ(scanPatternName(3), QStringLiteral("Left to Right Snake Upward"));
    EXPECT_EQ(scanPatternName(13), QStringLiteral("Top to Bottom Snake Left"));
    EXPECT_EQ(scanPatternName(19), QStringLiteral("Bottom to Top Snake Right"));
    EXPECT_TRUE(scanPatternName(20).isEmpty());
    EXPECT_TRUE(scanPatternName(-1).isEmpty());
}

TEST(ScanPatterns, RowsAndColumnsAreBinsOfOneUnit)
{
    ScanGrid grid;
    const ScanRecord a{1, 0, 10.0};
    const ScanRecord b{2, 0, 10.99};
    const ScanRecord c{3, 0, 11.0};
    const ScanRecord d{4, -0.5, 12.0};
    for (const ScanRecord& record : {a, b, c, d})
        grid.insert(record);
    EXPECT_EQ(grid.rowIndex(a), grid.rowIndex(b)) << "10.0 and 10.99 share a row";
    EXPECT_NE(grid.rowIndex(b), grid.rowIndex(c)) << "10.99 and 11.0 do not";
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 2) << "-0.5 falls in bin -1";
    EXPECT_EQ(grid.columnIndex(d), 0);
    EXPECT_EQ(ScanGrid::binOf(-0.5), -1);
    // Every row pattern keeps 10.0 and 10.99 in one row: the column decides.
    const std::vector<ScanRecord> records = {{1, 5, 10.99}, {2, 1, 10.0}, {3, 3, 11.0}};
    for (int pattern : {1, 2, 3, 4, 6, 7, 8, 9}) {
        SCOPED_TRACE(pattern);
        const auto numbers = numberByScanPattern(records, pattern, 1).numbers;
        const int sameRow = std::abs(numbers.at(1) - numbers.at(2));
        EXPECT_EQ(sameRow, 1) << "the two of one row are numbered one after the other";
    }
}

TEST(ScanPatterns, SnakesAndRastersRunAsTheirNamesSay)
{
    const struct
    {
        int pattern;
        std::vector<std::uint32_t> order;
    } table[] = {
        // Bottom row left to right, middle right to left, top left to right.
        {3, {7, 8, 9, 6, 5, 4, 1, 2, 3}},
        // The mirror from the top.
        {4, {1, 2, 3, 6, 5, 4, 7, 8, 9}},
        {1, {7, 8, 9, 4, 5, 6, 1, 2, 3}},
        {2, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {6, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {7, {3, 2, 1, 6, 5, 4, 9, 8, 7}},
        {8, {9, 8, 7, 4, 5, 6, 3, 2, 1}},
        {9, {3, 2, 1, 4, 5, 6, 9, 8, 7}},
        {11, {3, 6, 9, 2, 5, 8, 1, 4, 7}},
        {12, {1, 4, 7, 2, 5, 8, 3, 6, 9}},
        // Down the rightmost column, up the next one to its left.
        {13, {3, 6, 9, 8, 5, 2, 1, 4, 7}},
        {14, {1, 4, 7, 8, 5, 2, 3, 6, 9}},
        {16, {9, 6, 3, 8, 5, 2, 7, 4, 1}},
        {17, {7, 4, 1, 8, 5, 2, 9, 6, 3}},
        {18, {9, 6, 3, 2, 5, 8, 7, 4, 1}},
        {19, {7, 4, 1, 2, 5, 8, 9, 6, 3}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.pattern);
        const ScanPatterns::Numbering numbering = numberByScanPattern(threeByThree(), row.pattern, 1);
        EXPECT_EQ(sequence(numbering.numbers), row.order);
        EXPECT_EQ(numbering.touched.count(), 9u);
    }
}

TEST(ScanPatterns, TheFreePatternsUseExactCoordinates)
{
    // One column bin, yet 5.2 comes before 5.7.
    const std::vector<ScanRecord> records = {{1, 5.7, 0}, {2, 5.2, 3}};
    EXPECT_EQ(sequence(numberByScanPattern(records, 0, 1).numbers), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(sequence(numberByScanPattern(records, 5, 1).numbers), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(sequence(numberByScanPattern(records, 10, 1).numbers), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(sequence(numberByScanPattern(records, 15, 1).numbers), (std::vector<std::uint32_t>{2, 1}));
}

TEST(ScanPatterns, NumberingLimits)
{
    // No records: nothing numbered, nothing touched.
    const ScanPatterns::Numbering none = numberByScanPattern({}, 2, 1);
    EXPECT_TRUE(none.numbers.empty());
    EXPECT_FALSE(none.touched.any());

    // A fixture with instances at both ends of a row takes the number of the
    // first met; the next fixture follows directly.
    const std::vector<ScanRecord> twice = {{7, 0, 0}, {8, 50, 0}, {7, 100, 0}};
    EXPECT_EQ(numberByScanPattern(twice, 2, 1).numbers, (Numbers{{7, 1}, {8, 2}}));
    EXPECT_EQ(numberByScanPattern(twice, 7, 1).numbers, (Numbers{{7, 1}, {8, 2}})) << "from the right: 7 first met";

    // A first number of 0 starts at 1; from 1999 on every fixture gets 2000.
    const std::vector<ScanRecord> row = {{1, 0, 0}, {2, 10, 0}, {3, 20, 0}};
    EXPECT_EQ(numberByScanPattern(row, 2, 0).numbers, (Numbers{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(numberByScanPattern(row, 2, 1999).numbers, (Numbers{{1, 1999}, {2, 2000}, {3, 2000}}));

    // A pattern outside 0 to 19 numbers nothing.
    EXPECT_TRUE(numberByScanPattern(row, 20, 1).numbers.empty());
    EXPECT_TRUE(numberByScanPattern(row, -1, 1).numbers.empty());

    // Positions that are no numbers still land in a bin; ids beyond the
    // fixture capacity are not numbered.
    const std::vector<ScanRecord> odd = {{1, std::nan(""), 0}, {2, 1e300, -1e300}, {5000, 0, 0}};
    const ScanPatterns::Numbering numbered = numberByScanPattern(odd, 4, 1);
    EXPECT_EQ(numbered.numbers.size(), 2u);
    EXPECT_FALSE(numbered.numbers.count(5000));
}

TEST(ScanPatterns, BeforeComparesByThePatternsRule)
{
    ScanGrid grid;
    const std::vector<ScanRecord> records = threeByThree();
    for (const ScanRecord& record : records)
        grid.insert(record);
    // Pattern 3: the bottom row first.
    EXPECT_TRUE(grid.before(3, records[6], records[0]));
    EXPECT_FALSE(grid.before(3, records[0], records[6]));
    // Same cell: neither before the other.
    EXPECT_FALSE(grid.before(2, records[4], records[4]));
    EXPECT_FALSE(grid.before(25, records[0], records[1]));
}

} // namespace ScanPatternsTestFile
