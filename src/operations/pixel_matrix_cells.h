#pragma once

// The cells that fixtures occupy in pixel matrices: taking out the cells of
// fixtures and elements deleted elsewhere and putting them back, and laying
// out a matrix from fixture instances placed on the plan. A matrix's row key
// is kind 4 with its id; every change adds that key's rebuild work.

#include "model/core/pixel_matrix.h"
#include "model/programming/timeline_build_keys.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace TarnelOperations {

// Removed cells by key, as the matrix held them.
using RemovedCells = std::map<PixelMatrixContentKey, PixmatFixtureInfo>;

// Takes the whole-fixture cells of fixtures in the fixture set and the
// single-element cells of elements in the element set (never a single
// element's cell by its fixture's bit); the matrix is not touched when
// nothing is taken.
RemovedCells removeFixtureCells(const PixelMatrix& matrix, const Pellin::Bitvector& fixtures,
                                const Pellin::Bitvector& elements, TimelineBuilder::Operations& operations);
void restoreFixtureCells(std::uint32_t matrixId, const RemovedCells& cells, TimelineBuilder::Operations& operations);

// Lays the placed fixtures (instance ids) and single elements (instance,
// element) out as cells, one grid unit being the smallest instance side,
// positions rounded half away from zero, then moved so that the smallest
// column and row in use are 0; the matrix takes the extent as its size.
void layoutPixelMatrix(PixelMatrix& matrix, const Pellin::Bitvector& instances,
                       const std::set<std::pair<std::uint32_t, std::uint32_t>>& elements);

} // namespace TarnelOperations
