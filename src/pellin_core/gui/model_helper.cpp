/*
 * Turns a set of changed rows into one change announcement per run of neighbouring rows, each sent
 * through the model's own emitDataChanged. The vector form finds the runs itself; the id set form
 * leaves that to forModelIndexes.
 */
#include "pellin_core/gui/model_helper.h"

#include "pellin_core/gui/model_utilities.h"

#include <QAbstractItemModel>

namespace Pellin {

void ModelHelper::emitBatchedDataChanged(const QAbstractItemModel& model, const std::vector<bool>& rows,
                                         int firstColumn, int lastColumn)
{
    const int first = firstColumn < 0 ? 0 : firstColumn;
    const int last = lastColumn < 0 ? model.columnCount() - 1 : lastColumn;
    const int count = static_cast<int>(rows.size());
    for (int row = 0; row < count;) {
        if (!rows[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        // Stretches the run to its last set row: rows 1, 2 and 4 set give one change for 1 to 2
        // and one for 4.
        int end = row;
        while (end + 1 < count && rows[static_cast<std::size_t>(end + 1)])
            ++end;
        emitDataChanged(model.index(row, first), model.index(end, last));
        row = end + 1;
    }
}

void ModelHelper::emitBatchedDataChanged(const QAbstractItemModel& model, const Bitvector& rows, int firstColumn,
                                         int lastColumn)
{
    forModelIndexes(model, rows, firstColumn, lastColumn,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                        emitDataChanged(topLeft, bottomRight);
                    });
}

} // namespace Pellin
