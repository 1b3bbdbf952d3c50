#pragma once

// The rows and columns one scan-pattern run lays its records out on. Two
// coordinates share a row (column) when they fall in the same bin of one unit
// of the space's coordinates (floor(value / 1.0)), negative values included.
// The ordering rules of the twenty scan patterns compare two records by
// their row and column index (counted from the top and from the left), or
// by their exact coordinates for the four free patterns (0, 5, 10, 15).

#include "editors/scan_record.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ScanGrid
{
public:
    static constexpr double BinWidth = 1.0;

    // Adds the record's y to the rows and its x to the columns.
    void insert(const ScanRecord& record);

    int rowIndex(const ScanRecord& record) const;
    int columnIndex(const ScanRecord& record) const;
    int rowCount() const;
    int columnCount() const;

    // True when the pattern puts a before b; false for a pattern outside 0 to 19.
    bool before(int pattern, const ScanRecord& a, const ScanRecord& b) const;

    // The indexes of the records in the pattern's order (the same rule as
    // `before`, each record's keys computed once); records that compare as
    // equal keep no defined order. Empty for a pattern outside 0 to 19.
    std::vector<std::size_t> sortOrder(int pattern, const std::vector<ScanRecord>& records) const;

    static std::int64_t binOf(double value);

private:
    static int indexIn(const std::vector<std::int64_t>& bins, double value);
    // Sorts and de-duplicates the bins inserted since the last query.
    void seal() const;

    mutable std::vector<std::int64_t> m_rows;
    mutable std::vector<std::int64_t> m_columns;
    mutable bool m_sealed = true;
};
