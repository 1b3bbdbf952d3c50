/*
 * Sorts by availability first and title second, reading availability from the source rows' enabled
 * flag.
 */
#include "appengine/walkthrough/walkthrough_sort_filter_model.h"

#include "pellin_core/natural_ordering.h"

WalkthroughSortFilterModel::WalkthroughSortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Keeps the order current when the source reports changed data, such as a walkthrough becoming
    // available.
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

WalkthroughSortFilterModel::~WalkthroughSortFilterModel() = default;

bool WalkthroughSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftEnabled = left.flags().testFlag(Qt::ItemIsEnabled);
    const bool rightEnabled = right.flags().testFlag(Qt::ItemIsEnabled);
    // An enabled "Step 10" comes before a disabled "Step 2"; titles decide only between equals.
    if (leftEnabled != rightEnabled)
        return leftEnabled;
    return Pellin::naturalOrdering(left.data().toString(), right.data().toString()) < 0;
}
