#include "pellin_widgets/models/archive_object_sort_filter_model.h"

#include "pellin_core/natural_ordering.h"
#include "pellin_widgets/models/archive_object_model.h"

ArchiveObjectSortFilterModel::ArchiveObjectSortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool ArchiveObjectSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool ArchiveObjectSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    bool leftIsId = false;
    bool rightIsId = false;
    const unsigned leftId = left.data(ArchiveObjectModel::ObjectIdRole).toUInt(&leftIsId);
    const unsigned rightId = right.data(ArchiveObjectModel::ObjectIdRole).toUInt(&rightIsId);
    constexpr unsigned NoObject = 0xFFFFFFFFu;
    if (leftIsId && rightIsId && (leftId == NoObject || rightId == NoObject))
        return leftId == NoObject && rightId != NoObject;
    return Pellin::naturalOrdering(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}
