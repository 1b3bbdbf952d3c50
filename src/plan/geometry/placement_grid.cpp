#include "plan/geometry/placement_grid.h"

#include <algorithm>
#include <cmath>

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

} // namespace PlacementGrid
