#pragma once

// Base of item models that announce changed cells in runs: the model says how
// it emits a change over a range of cells, and the batched form turns a set of
// changed rows into one change per run of consecutive rows.

#include "pellin_core/id_set.h"

#include <QModelIndex>

#include <vector>

class QAbstractItemModel;

namespace Pellin {

class ModelHelper
{
public:
    virtual ~ModelHelper() = default;

    // dataChanged(topLeft, bottomRight) with an empty role list.
    virtual void emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) = 0;

    // One change per run of set rows over the columns first..last (-1: the
    // model's first resp. last column); nothing when no row is set.
    void emitBatchedDataChanged(const QAbstractItemModel& model, const std::vector<bool>& rows, int firstColumn = -1,
                                int lastColumn = -1);
    // The same over an id set of rows; the model is not asked anything when
    // no row is set.
    void emitBatchedDataChanged(const QAbstractItemModel& model, const Bitvector& rows, int firstColumn = -1,
                                int lastColumn = -1);
};

} // namespace Pellin
