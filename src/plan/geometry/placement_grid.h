#pragma once

// Where fixtures dropped together on the plan go: a square-ish grid, row by
// row from the drop point (its first cell), as many columns as the square
// root of the count rounded up, one pitch between neighbours; and the grid
// fitted inside the outline of the space it is dropped on.

#include <QPointF>
#include <QPolygonF>

#include <cstddef>
#include <vector>

namespace PlacementGrid {

// The columns of a grid of count cells; 0 for none.
std::size_t columnsFor(std::size_t count);
// The offset of cell `index` from the grid's first cell.
QPointF offsetOf(std::size_t index, std::size_t columns, double pitch);
// The pitch for fixtures of this size: the larger side and half of it again.
double pitchFor(double width, double height);
// Every cell's offset, in placing order.
std::vector<QPointF> offsets(std::size_t count, double pitch);

// Moves the cells (plan points) inside the outline, `margin` (half a
// fixture) from its bounds, so that no fixture lands outside the space: the
// whole grid is shifted into the outline's bounding rectangle, its pitch
// narrowed on an axis where the grid is wider than the space; then a cell
// still outside (an outline that is not a rectangle) goes to the nearest
// point inside. True when any cell moved. An outline of fewer than three
// points moves nothing.
bool fitInside(std::vector<QPointF>& cells, const QPolygonF& outline, double margin);

} // namespace PlacementGrid
