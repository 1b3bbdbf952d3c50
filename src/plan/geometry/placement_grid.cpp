#include "plan/geometry/placement_grid.h"

#include "plan/geometry/outline_points.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// One axis of the cells into [low, high]: shifted, or squeezed when the
// cells span more than the room.
bool fitGridAxis(std::vector<QPointF>& cells, bool xAxis, double low, double high)
{
    const auto get = [xAxis](const QPointF& p) { return xAxis ? p.x() : p.y(); };
    const auto set = [xAxis](QPointF& p, double v) { xAxis ? p.setX(v) : p.setY(v); };
    if (high < low)
        low = high = (low + high) / 2; // narrower than one fixture: its middle
    const auto [least, most] = std::minmax_element(cells.begin(), cells.end(),
                                                   [&](const QPointF& a, const QPointF& b) { return get(a) < get(b); });
    const double min = get(*least);
    const double max = get(*most);
    if (max - min > high - low) {
        const double scale = (high - low) / (max - min);
        for (QPointF& cell : cells)
            set(cell, low + (get(cell) - min) * scale);
        return true;
    }
    const double shift = min < low ? low - min : (max > high ? high - max : 0.0);
    if (shift == 0.0)
        return false;
    for (QPointF& cell : cells)
        set(cell, get(cell) + shift);
    return true;
}

// What a cell may lack of the margin: rounding, not a fixture's overhang.
constexpr double Tolerance = 1e-6;

bool allClear(const std::vector<QPointF>& cells, const QPointF& shift, const QPolygonF& outline, double margin)
{
    return std::all_of(cells.begin(), cells.end(), [&](const QPointF& cell) {
        return PlacementGrid::isClearInside(outline, cell + shift, margin);
    });
}

// The search step over an extent: half a margin, but no more than about
// fifty steps across it, so that a drag's every move stays quick.
double searchStep(const QRectF& bounds, double margin)
{
    return std::max({margin / 2, std::max(bounds.width(), bounds.height()) / 48, 1.0});
}

// The smallest shift (within `lowest`..`highest` on each axis) at which
// every cell is clear: rings of candidates round no shift, the nearest
// clear one found, then brought back towards no shift to the last point
// where the grid is still clear.
std::optional<QPointF> nearestClearShift(const std::vector<QPointF>& cells, const QPolygonF& outline, double margin,
                                         const QPointF& lowest, const QPointF& highest)
{
    const double step = searchStep(outline.boundingRect(), margin);
    const double reach =
        std::max({std::abs(lowest.x()), std::abs(lowest.y()), std::abs(highest.x()), std::abs(highest.y()), step});
    const int rings = static_cast<int>(std::ceil(reach / step));
    std::optional<QPointF> best;
    double bestLength = std::numeric_limits<double>::max();
    const auto consider = [&](int i, int j) {
        const QPointF shift(std::clamp(i * step, lowest.x(), highest.x()),
                            std::clamp(j * step, lowest.y(), highest.y()));
        const double length = std::hypot(shift.x(), shift.y());
        if (length < bestLength && allClear(cells, shift, outline, margin)) {
            best = shift;
            bestLength = length;
        }
    };
    for (int ring = 0; ring <= rings && ring * step < bestLength; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            consider(i, -ring);
            consider(i, ring);
        }
        for (int j = -ring + 1; j < ring; ++j) {
            consider(-ring, j);
            consider(ring, j);
        }
    }
    if (!best || bestLength == 0)
        return best;
    double clear = 1.0;
    double blocked = 0.0;
    for (int halving = 0; halving < 40; ++halving) {
        const double middle = (clear + blocked) / 2;
        if (allClear(cells, *best * middle, outline, margin))
            clear = middle;
        else
            blocked = middle;
    }
    return *best * clear;
}

// The nearest clear point round a cell no shift of the grid clears: rings
// of candidates round it; the nearest point inside when none is clear.
QPointF nearestClearPoint(const QPolygonF& outline, const QPointF& point, double margin)
{
    const QRectF bounds = outline.boundingRect();
    const double step = searchStep(bounds, margin) / 2;
    const double reach = std::hypot(bounds.width(), bounds.height());
    constexpr int Directions = 32;
    for (double radius = step; radius <= reach; radius += step) {
        std::optional<QPointF> found;
        double foundDistance = std::numeric_limits<double>::max();
        for (int d = 0; d < Directions; ++d) {
            const double angle = 2 * std::numbers::pi * d / Directions;
            const QPointF candidate = point + QPointF(std::cos(angle), std::sin(angle)) * radius;
            if (PlacementGrid::isClearInside(outline, candidate, margin)) {
                found = candidate;
                foundDistance = radius;
                break;
            }
        }
        if (found && foundDistance <= radius)
            return *found;
    }
    const QPointF edge = OutlinePoints::nearestOnOutline(outline, point);
    return outline.containsPoint(point, Qt::OddEvenFill) ? point : edge;
}

} // namespace

namespace PlacementGrid {

std::size_t columnsFor(std::size_t count)
{
    if (count == 0)
        return 0;
    auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    // The square root of a large count may land a hair below the whole number.
    while (columns * columns < count)
        ++columns;
    return columns;
}

QPointF offsetOf(std::size_t index, std::size_t columns, double pitch)
{
    if (columns == 0)
        return {};
    return {static_cast<double>(index % columns) * pitch, static_cast<double>(index / columns) * pitch};
}

double pitchFor(double width, double height)
{
    const double side = std::max({width, height, 1.0});
    return side + side / 2;
}

std::vector<QPointF> offsets(std::size_t count, double pitch)
{
    std::vector<QPointF> result;
    result.reserve(count);
    const std::size_t columns = columnsFor(count);
    for (std::size_t index = 0; index < count; ++index)
        result.push_back(offsetOf(index, columns, pitch));
    return result;
}

std::vector<QPointF> centredOffsets(std::size_t count, double pitch)
{
    std::vector<QPointF> result = offsets(count, pitch);
    if (result.empty())
        return result;
    const std::size_t columns = columnsFor(count);
    const std::size_t rows = (count + columns - 1) / columns;
    const QPointF middle(double(std::min(columns, count) - 1) * pitch / 2, double(rows - 1) * pitch / 2);
    for (QPointF& offset : result)
        offset -= middle;
    return result;
}

bool isClearInside(const QPolygonF& outline, const QPointF& point, double margin)
{
    if (outline.size() < 3 || !outline.containsPoint(point, Qt::OddEvenFill))
        return false;
    return QLineF(point, OutlinePoints::nearestOnOutline(outline, point)).length() >= margin - Tolerance;
}

bool fitInside(std::vector<QPointF>& cells, const QPolygonF& outline, double margin)
{
    if (cells.empty() || outline.size() < 3)
        return false;
    const QRectF bounds = outline.boundingRect();
    margin = std::max(0.0, margin);
    bool moved = fitGridAxis(cells, true, bounds.left() + margin, bounds.right() - margin);
    moved = fitGridAxis(cells, false, bounds.top() + margin, bounds.bottom() - margin) || moved;
    if (allClear(cells, QPointF(), outline, margin))
        return moved;
    // The shifts that keep the grid within the bounds (the squeeze above
    // made it fit them).
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    double top = left, bottom = right;
    for (const QPointF& cell : cells) {
        left = std::min(left, cell.x());
        right = std::max(right, cell.x());
        top = std::min(top, cell.y());
        bottom = std::max(bottom, cell.y());
    }
    const QPointF lowest(std::min(0.0, bounds.left() + margin - left), std::min(0.0, bounds.top() + margin - top));
    const QPointF highest(std::max(0.0, bounds.right() - margin - right),
                          std::max(0.0, bounds.bottom() - margin - bottom));
    if (const std::optional<QPointF> shift = nearestClearShift(cells, outline, margin, lowest, highest)) {
        for (QPointF& cell : cells)
            cell += *shift;
        return true;
    }
    for (QPointF& cell : cells)
        if (!isClearInside(outline, cell, margin))
            cell = nearestClearPoint(outline, cell, margin);
    return true;
}

} // namespace PlacementGrid
