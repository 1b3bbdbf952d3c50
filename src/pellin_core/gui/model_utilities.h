#pragma once

// Batched model operations over sets of row numbers: one call per run of
// consecutive rows instead of one per row, and walks over the indexes of any
// model.

#include "pellin_core/id_set.h"

#include <QModelIndex>

#include <functional>

class QAbstractItemModel;

namespace Pellin {

// Calls back once per run of set rows with the top-level indexes (first,
// firstColumn) and (last, lastColumn); -1 columns mean the model's first
// and last. The model is not asked anything when no row is set.
void forModelIndexes(const QAbstractItemModel& model, const Bitvector& rows, int firstColumn, int lastColumn,
                     const std::function<void(const QModelIndex&, const QModelIndex&)>& callback);

// Calls back once per run of set rows, ascending, with positions adjusted for
// the runs removed before it, so that each is valid in the model once the
// earlier runs are gone: {1, 2, 5, 6, 7} gives (1, 2) then (3, 5).
void removeModelRows(const Bitvector& rows, const std::function<void(unsigned first, unsigned last)>& callback);

// Every index of the model depth first (top-level indexes at depth 1), not
// below an index that never has children.
void forEachIndex(const QAbstractItemModel& model, const std::function<void(const QModelIndex&, int depth)>& callback);

// Every index directly under the parent (invalid: the top level), row by row.
void forEachChildIndex(const QModelIndex& parent, const QAbstractItemModel& model,
                       const std::function<void(const QModelIndex&)>& callback);

} // namespace Pellin
