/*
 * Names the scan patterns, picks one from a start corner and direction, and numbers a space's
 * fixtures with it. Numbering puts every record into a ScanGrid, asks it for the order, then walks
 * that order handing out numbers. A pattern is a plain index shared by the name list, the corner
 * table and the grid's key rules, so the three must change together.
 */
#include "editors/scan_patterns.h"

#include "editors/scan_grid.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// Indexed by pattern number. The macro only marks the texts for extraction; they are translated on
// each call of scanPatternName, so a change of language takes effect at once.
const std::array<const char*, ScanPatterns::PatternCount> Names = {
    QT_TRANSLATE_NOOP("QObject", "Left to Right"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Raster Upward"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Raster Downward"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Snake Upward"),
    QT_TRANSLATE_NOOP("QObject", "Left to Right Snake Downward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Raster Upward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Raster Downward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Snake Upward"),
    QT_TRANSLATE_NOOP("QObject", "Right to Left Snake Downward"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Raster Left"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Raster Right"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Snake Left"),
    QT_TRANSLATE_NOOP("QObject", "Top to Bottom Snake Right"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Raster Left"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Raster Right"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Snake Left"),
    QT_TRANSLATE_NOOP("QObject", "Bottom to Top Snake Right"),
};

// Rows: the start corners top-left, bottom-left, top-right, bottom-right;
// columns: the directions 0 to 3.
struct CornerRow
{
    int corner;
    std::array<int, 4> patterns;
};
// The free patterns 0, 5, 10 and 15 do not appear, having no start corner. Corner 6 with direction
// 0, for example, gives 3, the snake that starts bottom-left and runs upward.
constexpr std::array<CornerRow, 4> Table = {{
    {3, {4, 14, 2, 12}},
    {6, {3, 19, 1, 17}},
    {9, {9, 13, 7, 11}},
    {12, {8, 18, 6, 16}},
}};

} // namespace

QString scanPatternName(int pattern)
{
    if (pattern < 0 || pattern >= ScanPatterns::PatternCount)
        return {};
    return QCoreApplication::translate("QObject", Names[std::size_t(pattern)]);
}

std::optional<int> scanPatternFor(int corner, int direction)
{
    if (direction < 0 || direction > 3)
        return std::nullopt;
    // Corners are looked up by value, not by position; a single edge such as 1 matches no row and
    // gives none.
    for (const CornerRow& row : Table)
        if (row.corner == corner)
            return row.patterns[std::size_t(direction)];
    return std::nullopt;
}

ScanPatterns::Numbering numberByScanPattern(std::vector<ScanRecord> records, int pattern, std::int32_t firstNumber)
{
    ScanPatterns::Numbering result;
    if (pattern < 0 || pattern >= ScanPatterns::PatternCount)
        return result;
    ScanGrid grid;
    // All records go in before sorting, since the row and column counts decide which way a snake
    // runs. Records whose fixture id is skipped below still count towards the layout.
    for (const ScanRecord& record : records)
        grid.insert(record);
    std::int32_t counter = std::clamp(firstNumber, 1, ScanPatterns::LastNumber);
    for (const std::size_t index : grid.sortOrder(pattern, records)) {
        const std::uint32_t fixture = records[index].fixtureId;
        // Ids beyond the fixture capacity cannot be orders' keys.
        if (fixture >= ScanPatterns::FixtureCapacity)
            continue;
        result.touched.set(fixture);
        // The counter advances only when the fixture is new. Fixtures met as 7, 7, 9 from number 5
        // give 7 the number 5 and 9 the number 6. Starting at 1999, three fixtures get 1999, 2000
        // and 2000.
        if (result.numbers.emplace(fixture, counter).second)
            counter = std::min(counter + 1, ScanPatterns::LastNumber);
    }
    return result;
}
