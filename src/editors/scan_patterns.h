#pragma once

// The twenty scan patterns that number the fixtures of a space from their
// positions on the plan, the start-corner and direction table that picks
// one, and the numbering itself.

#include "editors/scan_record.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ScanPatterns {

constexpr int PatternCount = 20;
// The highest effect order; every fixture numbered from it on gets it.
constexpr std::int32_t LastNumber = 2000;
constexpr std::size_t FixtureCapacity = 2000;

// What one numbering run gives: each numbered fixture's number, and every
// fixture that had a record (2000 bits).
struct Numbering
{
    std::map<std::uint32_t, std::int32_t> numbers;
    Pellin::Bitvector touched{FixtureCapacity};
};

} // namespace ScanPatterns

// The translated display name; empty for a number outside 0 to 19.
QString scanPatternName(int pattern);
// The pattern of a start corner (edge flags: 3 top-left, 9 top-right, 6
// bottom-left, 12 bottom-right) and direction (0 rows as a snake, 1 columns
// as a snake, 2 rows as a raster, 3 columns as a raster); none otherwise.
std::optional<int> scanPatternFor(int corner, int direction);
// Sorts the records by the pattern and numbers the fixtures in turn from the
// first number (0 counts as 1), at most up to 2000; a fixture of several
// instances takes the number of the first one met. Nothing is numbered for
// a pattern outside 0 to 19.
ScanPatterns::Numbering numberByScanPattern(std::vector<ScanRecord> records, int pattern, std::int32_t firstNumber);
