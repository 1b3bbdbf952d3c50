/*
 * Turns runs of set rows into model index ranges or removal positions, and walks a model's indexes
 * either fully or one level deep. The run functions take their runs from forEachBitvectorRun; both
 * walks pass mayHaveChildren before they ask for row and column counts. The callbacks of the walks
 * must not add or remove rows or columns, as the counts are read once per parent.
 */
#include "pellin_core/gui/model_utilities.h"

#include <QAbstractItemModel>

namespace Pellin {

void forModelIndexes(const QAbstractItemModel& model, const Bitvector& rows, int firstColumn, int lastColumn,
                     const std::function<void(const QModelIndex&, const QModelIndex&)>& callback)
{
    if (rows.none())
        return;
    const int first = firstColumn < 0 ? 0 : firstColumn;
    const int last = lastColumn < 0 ? model.columnCount() - 1 : lastColumn;
    forEachBitvectorRun(rows, [&](std::uint32_t from, std::uint32_t to) {
        callback(model.index(static_cast<int>(from), first), model.index(static_cast<int>(to), last));
    });
}

void removeModelRows(const Bitvector& rows, const std::function<void(unsigned first, unsigned last)>& callback)
{
    if (rows.none())
        return;
    // Counts the rows that earlier calls took out: rows 0, 3 and 4 give (0, 0), then with one
    // removed (2, 3). The callback must therefore remove its rows before it returns.
    unsigned removed = 0;
    forEachBitvectorRun(rows, [&](std::uint32_t first, std::uint32_t last) {
        callback(first - removed, last - removed);
        removed += last - first + 1;
    });
}

namespace {

// The checks an index passes before its children are visited.
bool mayHaveChildren(const QModelIndex& index, const QAbstractItemModel& model)
{
    // An index belongs to one model, and another model's index must not be passed to this one's
    // flags or hasChildren.
    if (index.isValid() && index.model() != &model)
        return false;
    if (index.isValid() && model.flags(index).testFlag(Qt::ItemNeverHasChildren))
        return false;
    return model.hasChildren(index);
}

void visit(const QAbstractItemModel& model, const QModelIndex& index, int depth,
           const std::function<void(const QModelIndex&, int)>& callback)
{
    if (index.isValid()) {
        if (index.model() != &model)
            return;
        // The invalid root is descended from but not reported, so callers see depths from 1.
        callback(index, depth);
    }
    if (!mayHaveChildren(index, model))
        return;
    const int rows = model.rowCount(index);
    const int columns = model.columnCount(index);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            visit(model, model.index(row, column, index), depth + 1, callback);
    }
}

} // namespace

void forEachIndex(const QAbstractItemModel& model, const std::function<void(const QModelIndex&, int depth)>& callback)
{
    visit(model, QModelIndex(), 0, callback);
}

void forEachChildIndex(const QModelIndex& parent, const QAbstractItemModel& model,
                       const std::function<void(const QModelIndex&)>& callback)
{
    if (!mayHaveChildren(parent, model))
        return;
    const int rows = model.rowCount(parent);
    const int columns = model.columnCount(parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            callback(model.index(row, column, parent));
    }
}

} // namespace Pellin
