#include "models/vesko_universe_sort_filter_model.h"

#include "models/universe_model.h"
#include "models/vesko_universe_owner.h"
#include "models/vesko_universe_proxy_model.h"

namespace {

VeskoUniverseOwner ownerOf(const QModelIndex& index)
{
    const QVariant value = index.data(VeskoUniverseProxyModel::OwnerRole);
    return value.canConvert<VeskoUniverseOwner>() ? value.value<VeskoUniverseOwner>() : VeskoUniverseOwner();
}

} // namespace

VeskoUniverseSortFilterModel::VeskoUniverseSortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void VeskoUniverseSortFilterModel::setOutputTypeFilter(std::uint16_t type)
{
    if (type == m_filter)
        return;
    m_filter = type;
    invalidateFilter();
}

bool VeskoUniverseSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filter == 0)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(UniverseModel::OutputTypeRole).toUInt() == m_filter;
}

bool VeskoUniverseSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const VeskoUniverseOwner leftOwner = ownerOf(left);
    const VeskoUniverseOwner rightOwner = ownerOf(right);
    if (!(leftOwner == rightOwner))
        return leftOwner < rightOwner;
    const auto leftType = std::uint16_t(left.data(UniverseModel::OutputTypeRole).toUInt());
    const auto rightType = std::uint16_t(right.data(UniverseModel::OutputTypeRole).toUInt());
    if (leftType != rightType)
        return leftType < rightType;
    return left.data(UniverseModel::SortKeyRole).toUInt() < right.data(UniverseModel::SortKeyRole).toUInt();
}
