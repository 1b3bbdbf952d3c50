#include "widgets/fixture_library/fixture_library_proxy_model.h"

#include "pellin_core/natural_ordering.h"

FixtureLibraryProxyModel::FixtureLibraryProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

FixtureLibraryProxyModel::~FixtureLibraryProxyModel() = default;

Qt::ItemFlags FixtureLibraryProxyModel::flags(const QModelIndex& index) const
{
    return QSortFilterProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}

bool FixtureLibraryProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QString a = left.model() ? left.data(Qt::DisplayRole).toString() : QString();
    const QString b = right.model() ? right.data(Qt::DisplayRole).toString() : QString();
    return Pellin::naturalOrdering(a, b) < 0;
}
