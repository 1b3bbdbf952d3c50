#include "plan/geometry/placement_grid.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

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

QPointF gridOutlinePoint(const QPolygonF& outline, const QPointF& point)
{
    QPointF best = outline.front();
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % outline.size()];
        const QPointF edge = b - a;
        const double length = QPointF::dotProduct(edge, edge);
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(point - a, edge) / length, 0.0, 1.0) : 0.0;
        const QPointF onEdge = a + edge * t;
        const double distance = QLineF(point, onEdge).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = onEdge;
        }
    }
    return best;
}

// From outside, over the nearest point of the outline and on inwards by up
// to the margin; the outline itself where no step further is inside.
QPointF gridPointInside(const QPolygonF& outline, const QPointF& point, double margin)
{
    const QPointF edge = gridOutlinePoint(outline, point);
    const QLineF inwards(point, edge);
    if (inwards.length() <= 0)
        return edge;
    const QPointF unit = (edge - point) / inwards.length();
    for (double step = margin; step >= 1.0; step /= 2) {
        const QPointF candidate = edge + unit * step;
        if (outline.containsPoint(candidate, Qt::OddEvenFill))
            return candidate;
    }
    return edge;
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

bool fitInside(std::vector<QPointF>& cells, const QPolygonF& outline, double margin)
{
    if (cells.empty() || outline.size() < 3)
        return false;
    const QRectF bounds = outline.boundingRect();
    margin = std::max(0.0, margin);
    bool moved = fitGridAxis(cells, true, bounds.left() + margin, bounds.right() - margin);
    moved = fitGridAxis(cells, false, bounds.top() + margin, bounds.bottom() - margin) || moved;
    for (QPointF& cell : cells) {
        if (outline.containsPoint(cell, Qt::OddEvenFill))
            continue;
        cell = gridPointInside(outline, cell, margin);
        moved = true;
    }
    return moved;
}

} // namespace PlacementGrid
