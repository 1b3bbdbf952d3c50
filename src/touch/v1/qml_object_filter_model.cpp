/*
 * Sets up the sorting and change reporting that derived filter proxies build on, and gives them a
 * short way to read a source row.
 */
#include "touch/v1/qml_object_filter_model.h"

namespace Touch::V1 {

QmlObjectFilterModel::QmlObjectFilterModel(bool sorted, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // No source is set yet, so nothing is compared here; the proxy remembers column and order for
    // the rows that come later.
    if (sorted)
        sort(0, Qt::AscendingOrder);
    connect(this, &QAbstractItemModel::modelReset, this, &QmlObjectFilterModel::modelChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &QmlObjectFilterModel::modelChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QmlObjectFilterModel::modelChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &QmlObjectFilterModel::modelChanged);
}

QVariant QmlObjectFilterModel::sourceRole(int sourceRow, const QModelIndex& sourceParent, int role) const
{
    return sourceModel()->index(sourceRow, 0, sourceParent).data(role);
}

} // namespace Touch::V1
