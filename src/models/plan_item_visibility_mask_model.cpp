/*
 * Offers the kinds of plan items as a checkable list, one row per entry of `Kinds`. Each row is
 * translated to an array id, which the visibility masks use to tell whether the kind is shown or
 * overridden. The check state and the enabled flag also depend on the project: whether it holds a
 * mask object and has enough objects of that kind. Edits pass through the same flags before they
 * are committed.
 */
#include "models/plan_item_visibility_mask_model.h"

#include "archive/archive_error.h"
#include "archive/access.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/view_state_ids.h"

PlanItemVisibilityMaskModel::PlanItemVisibilityMaskModel(const PlanItemVisibilityMasks& masks, QObject* parent)
    : QAbstractListModel(parent), m_masks(masks)
{
}

PlanItemVisibilityMaskModel::~PlanItemVisibilityMaskModel() = default;

int PlanItemVisibilityMaskModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(PlanItemVisibilityMasks::Kinds.size());
}

// Returns 0 for a row outside the list, which the callers treat as no row. An invalid index has
// row -1 and ends up here too.
std::uint32_t PlanItemVisibilityMaskModel::arrayOfRow(int row)
{
    return row >= 0 && std::size_t(row) < PlanItemVisibilityMasks::Kinds.size() ? PlanItemVisibilityMasks::Kinds[std::size_t(row)]
                                                                                 : 0;
}

QVariant PlanItemVisibilityMaskModel::data(const QModelIndex& index, int role) const
{
    const std::uint32_t array = arrayOfRow(index.row());
    if (!index.isValid() || array == 0)
        return {};
    if (role == Qt::DisplayRole) {
        // The texts go by row number, not by array id, so they must follow the order of `Kinds`.
        switch (index.row()) {
        case 0: return tr("Fixtures");
        case 1: return tr("Devices");
        case 2: return tr("Scenes");
        case 3: return tr("Spaces");
        default: return tr("Background");
        }
    }
    if (role == Qt::CheckStateRole)
        // Without a project the rows show the choice every project starts with.
        return int(m_masks.isShown(array) && (!projectHoldsMasks() || isRowAvailable(index.row())) ? Qt::Checked
                                                                                                    : Qt::Unchecked);
    return {};
}

// An archive exception counts as no project, so views can ask at any time.
bool PlanItemVisibilityMaskModel::projectHoldsMasks()
{
    try {
        return Archive::get(ViewStateIds::ArrayId, ViewStateIds::PlanItemMask, 0).holdsObject();
    } catch (const Archive::archive_exception&) {
        return false;
    }
}

bool PlanItemVisibilityMaskModel::isRowAvailable(int row)
{
    const std::uint32_t array = arrayOfRow(row);
    if (array == 0 || !projectHoldsMasks())
        return false;
    try {
        const std::uint32_t count = Archive::getArrayObjectCount(array, 0);
        // The project's own space is always there; scenes need more than one
        // per space before there is anything to hide.
        if (array == 45)
            return count >= 2;
        // With 3 objects in array 45, array 48 needs at least 4.
        if (array == 48)
            return count > Archive::getArrayObjectCount(45, 0);
        return count >= 1;
    } catch (const Archive::archive_exception&) {
        return false;
    }
}

Qt::ItemFlags PlanItemVisibilityMaskModel::flags(const QModelIndex& index) const
{
    const std::uint32_t array = arrayOfRow(index.row());
    if (!index.isValid() || array == 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    // An overridden kind keeps showing its state but cannot be switched by the user.
    if (!m_masks.isOverridden(array) && isRowAvailable(index.row()))
        flags |= Qt::ItemIsEnabled;
    return flags;
}

bool PlanItemVisibilityMaskModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const std::uint32_t array = arrayOfRow(index.row());
    if (!index.isValid() || array == 0 || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsEnabled))
        return false;
    bool stored = false;
    try {
        // Only the value of `Qt::Checked`, 2, means shown. A plain `true` converts to 1 and would
        // hide the kind.
        stored = PlanItemVisibilityMasks::commitArrayVisibility(array, value.toInt() == Qt::Checked);
    } catch (const Archive::archive_exception&) {
        stored = false;
    }
    // A failed edit leaves the stored choice as it was: nothing to tell.
    if (stored)
        emit dataChanged(index, index, {Qt::CheckStateRole});
    return stored;
}

// The number of rows is fixed, so no reset is needed. Without a list of roles, the signal stands
// for all of them.
void PlanItemVisibilityMaskModel::refresh()
{
    emit dataChanged(index(0), index(rowCount() - 1));
}
