#pragma once

// Where fixtures dropped together on the plan go: a square-ish grid, row by
// row, as many columns as the square root of the count rounded up, one pitch
// between neighbours, centred on the drop point; and the grid fitted wholly
// inside the outline of the space it is dropped on.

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
// Every cell's offset from the first cell, in placing order.
std::vector<QPointF> offsets(std::size_t count, double pitch);
// Every cell's offset from the middle of the grid, in placing order.
std::vector<QPointF> centredOffsets(std::size_t count, double pitch);

// Whether a fixture at the point lies wholly inside the outline: the point
// inside, and at least `margin` (half a fixture) from every edge.
bool isClearInside(const QPolygonF& outline, const QPointF& point, double margin);

// Moves the cells (plan points) so that every one is clear inside the
// outline (isClearInside), no fixture reaching past the space: the grid's
// pitch is narrowed on an axis where it is wider than the outline's bounds;
// then the whole grid is shifted, as little as it can be, to where every
// cell is clear (into the bounding rectangle first, then round a notch of
// an outline that is not a rectangle); a cell that no shift clears (a grid
// larger than the room it has) goes to the nearest clear point of its own.
// True when any cell moved. An outline of fewer than three points moves
// nothing.
bool fitInside(std::vector<QPointF>& cells, const QPolygonF& outline, double margin);

} // namespace PlacementGrid
