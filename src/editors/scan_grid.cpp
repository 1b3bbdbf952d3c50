/*
 * Turns record positions into row and column indexes and orders records by any of the twenty
 * patterns. Inserting only collects bin numbers. The first query afterwards sorts and
 * de-duplicates them, so indexes are final only once the whole run has been inserted, and a later
 * insert can shift them. Each pattern becomes a pair of ascending sort keys, so one comparison
 * serves them all and a reversed direction is just a negated key.
 */
#include "editors/scan_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The sort keys of one record under one pattern: a primary key and, within
// equal primary keys, a secondary one. Grid patterns compare cell indexes,
// the free patterns exact coordinates.
struct Key
{
    // Doubles hold both exact coordinates and cell indexes, which are small enough to be stored
    // without rounding.
    double primary = 0;
    double secondary = 0;
};

bool odd(int value)
{
    // Compared with 0 rather than 1, because the remainder of a negative odd value is -1.
    return (value % 2) != 0;
}

} // namespace

// Rounds down rather than towards zero, so -0.5 falls in bin -1 and 0.5 in bin 0. The clamp comes
// before the cast, as converting a double outside the 64-bit range is undefined.
std::int64_t ScanGrid::binOf(double value)
{
    // A position read from a project may be anything; it still lands in a bin.
    constexpr double Limit = 9.0e15;
    if (!std::isfinite(value))
        return 0;
    return std::int64_t(std::clamp(std::floor(value / BinWidth), -Limit, Limit));
}

void ScanGrid::insert(const ScanRecord& record)
{
    m_rows.push_back(binOf(record.y));
    m_columns.push_back(binOf(record.x));
    // Indexes handed out so far may no longer hold: a new smaller y moves the other rows down by
    // one.
    m_sealed = false;
}

void ScanGrid::seal() const
{
    if (m_sealed)
        return;
    for (auto* bins : {&m_rows, &m_columns}) {
        std::sort(bins->begin(), bins->end());
        bins->erase(std::unique(bins->begin(), bins->end()), bins->end());
    }
    m_sealed = true;
}

int ScanGrid::indexIn(const std::vector<std::int64_t>& bins, double value)
{
    // The index is the number of distinct bins below the value's own. With y at 0.2, 0.7 and 5.0
    // the bins are 0 and 5, giving rows 0, 0 and 1.
    return int(std::lower_bound(bins.begin(), bins.end(), binOf(value)) - bins.begin());
}

int ScanGrid::rowIndex(const ScanRecord& record) const
{
    seal();
    return indexIn(m_rows, record.y);
}

int ScanGrid::columnIndex(const ScanRecord& record) const
{
    seal();
    return indexIn(m_columns, record.x);
}

int ScanGrid::rowCount() const
{
    seal();
    return int(m_rows.size());
}

int ScanGrid::columnCount() const
{
    seal();
    return int(m_columns.size());
}

namespace {

Key keyOf(const ScanGrid& grid, int pattern, const ScanRecord& record)
{
    const int r = grid.rowIndex(record);
    const int c = grid.columnIndex(record);
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    // Snakes flip the secondary key on alternate lines, counted from the line they start on.
    // Upward ones start at the bottom row, where rows - r is 1 and so odd: with three rows,
    // pattern 3 takes row 2 left to right, row 1 right to left and row 0 left to right. Downward
    // ones start at r = 0, which is even, hence the opposite choice in patterns 4 and 9.
    switch (pattern) {
    case 0: return {record.x, 0};
    case 1: return {double(-r), double(c)};
    case 2: return {double(r), double(c)};
    case 3: return {double(-r), double(odd(rows - r) ? c : -c)};
    case 4: return {double(r), double(odd(r) ? -c : c)};
    case 5: return {-record.x, 0};
    case 6: return {double(-r), double(-c)};
    case 7: return {double(r), double(-c)};
    case 8: return {double(-r), double(odd(rows - r) ? -c : c)};
    case 9: return {double(r), double(odd(r) ? c : -c)};
    case 10: return {record.y, 0};
    case 11: return {double(-c), double(r)};
    case 12: return {double(c), double(r)};
    case 13: return {double(-c), double(odd(columns - c) ? r : -r)};
    case 14: return {double(c), double(odd(c) ? -r : r)};
    case 15: return {-record.y, 0};
    case 16: return {double(-c), double(-r)};
    case 17: return {double(c), double(-r)};
    case 18: return {double(-c), double(odd(columns - c) ? -r : r)};
    case 19: return {double(c), double(odd(c) ? r : -r)};
    default: return {};
    }
}

bool less(const Key& a, const Key& b)
{
    return a.primary != b.primary ? a.primary < b.primary : a.secondary < b.secondary;
}

} // namespace

bool ScanGrid::before(int pattern, const ScanRecord& a, const ScanRecord& b) const
{
    if (pattern < 0 || pattern > 19)
        return false;
    return less(keyOf(*this, pattern, a), keyOf(*this, pattern, b));
}

std::vector<std::size_t> ScanGrid::sortOrder(int pattern, const std::vector<ScanRecord>& records) const
{
    if (pattern < 0 || pattern > 19)
        return {};
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        keyed.emplace_back(keyOf(*this, pattern, records[i]), i);
    // Only the keys are compared, so the position carried beside them never decides a tie.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed)
        order.push_back(entry.second);
    return order;
}
