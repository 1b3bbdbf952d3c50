/*
 * Narrows and orders a universe list purely through the roles its source model answers, so no
 * universe object is read here. The output type decides which rows pass, the sort role picks the
 * comparison, and a sort role without a rule of its own falls to the base class.
 */
#include "models/universe_filter_model.h"

#include "model/output/universe.h"
#include "models/universe_model.h"
#include "models/universe_sort_element.h"

UniverseFilterModel::UniverseFilterModel(QObject* parent)
    : ArchiveObjectSortFilterModel(parent)
{
}

void UniverseFilterModel::setOutputTypeFilter(std::uint16_t type)
{
    // An unchanged type returns early, because invalidateFilter tests the source rows again.
    if (type == m_filter)
        return;
    m_filter = type;
    invalidateFilter();
}

bool UniverseFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filter == 0)
        return false;
    if (m_filter == AllTypes)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(UniverseModel::OutputTypeRole).toUInt() == m_filter;
}

bool UniverseFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    switch (sortRole()) {
    case UniverseModel::SortElementRole:
        return left.data(UniverseModel::SortElementRole).value<UniverseSortElement>()
               < right.data(UniverseModel::SortElementRole).value<UniverseSortElement>();
    case UniverseModel::SortKeyRole:
        // Compared as numbers, so 515 comes before 1026, which as text would come after.
        return left.data(UniverseModel::SortKeyRole).toUInt() < right.data(UniverseModel::SortKeyRole).toUInt();
    default:
        return ArchiveObjectSortFilterModel::lessThan(left, right);
    }
}

Qt::ItemFlags UniverseFilterModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = ArchiveObjectSortFilterModel::flags(index);
    // An invalid index yields no data and reads as protocol 0, hence the validity test before the
    // row is made editable.
    const auto protocol = OutputProtocol(index.data(UniverseModel::OutputTypeRole).toInt());
    if (index.isValid() && (protocol == OutputProtocol::ArtNet || protocol == OutputProtocol::Sacn))
        flags |= Qt::ItemIsEditable;
    return flags;
}
