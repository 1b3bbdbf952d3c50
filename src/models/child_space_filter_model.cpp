/*
 * Chains two proxies: an inner model sorts the source, and this one filters the sorted rows down
 * to the spaces within one parent. The filter therefore reads ids from the sorted model, and the
 * rows it keeps stay in that order.
 */
#include "models/child_space_filter_model.h"

#include "models/space_child_sort_model.h"
#include "models/space_model.h"
#include "operations/space_operations.h"
#include "pellin_widgets/models/archive_object_model.h"

ChildSpaceFilterModel::ChildSpaceFilterModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_sorted(new SpaceChildSortModel(this))
{
    m_sorted->setFirstSortRole(SpaceModel::SpaceOrderRole);
    m_sorted->setThirdSortRole(SpaceModel::UserNumberRole);
    m_sorted->setDynamicSortFilter(true);
    m_sorted->setSourceModel(source);
    m_sorted->sort(0, Qt::AscendingOrder);
    setSourceModel(m_sorted);
}

ChildSpaceFilterModel::~ChildSpaceFilterModel() = default;

void ChildSpaceFilterModel::setParentSpace(std::int32_t spaceId)
{
    if (spaceId == m_parentSpace)
        return;
    m_parentSpace = spaceId;
    // The filter depends on the parent, so the rows accepted so far must be tested again.
    invalidate();
}

bool ChildSpaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A negative id means no parent is set, and the list stays empty.
    if (m_parentSpace < 0)
        return false;
    bool ok = false;
    const auto id = sourceModel()->index(sourceRow, 0, sourceParent).data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
    return ok && TarnelOperations::isSpaceWithin(std::uint32_t(m_parentSpace), id, false);
}
