/*
 * Sorts by integer state, with ties in source row order, and keeps the order current as the source
 * changes. The constructor sets the source through the base class, because the override here
 * ignores its argument.
 */
#include "models/suggestion_sort_model.h"

namespace {

int stateOf(const QModelIndex& index)
{
    if (!index.model())
        return 0;
    bool ok = false;
    const int state = index.data(SuggestionSortModel::StateRole).toInt(&ok);
    // A state that does not convert to a number sorts as 0.
    return ok ? state : 0;
}

} // namespace

SuggestionSortModel::SuggestionSortModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    QSortFilterProxyModel::setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

SuggestionSortModel::~SuggestionSortModel() = default;

void SuggestionSortModel::setSourceModel(QAbstractItemModel*) {}

bool SuggestionSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftState = stateOf(left);
    const int rightState = stateOf(right);
    if (leftState == rightState)
        return left.row() < right.row();
    return leftState < rightState;
}
