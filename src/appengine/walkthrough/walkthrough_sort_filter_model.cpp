#include "appengine/walkthrough/walkthrough_sort_filter_model.h"

WalkthroughSortFilterModel::WalkthroughSortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    m_collator.setNumericMode(true);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

WalkthroughSortFilterModel::~WalkthroughSortFilterModel() = default;

bool WalkthroughSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftEnabled = left.flags().testFlag(Qt::ItemIsEnabled);
    const bool rightEnabled = right.flags().testFlag(Qt::ItemIsEnabled);
    if (leftEnabled != rightEnabled)
        return leftEnabled;
    return m_collator.compare(left.data().toString(), right.data().toString()) < 0;
}
