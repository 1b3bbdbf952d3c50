/*
 * Passes a source row when every row is to show or the filter function accepts its column 0 index,
 * and filters again only when a change can alter that answer.
 */
#include "pellin_widgets/input/show_more_combo_box_filter_model.h"

ShowMoreComboBoxFilterModel::ShowMoreComboBoxFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void ShowMoreComboBoxFilterModel::setFilterFunction(FilterFunction function)
{
    if (function == m_filterFunction)
        return;
    m_filterFunction = function;
    // While every row shows, the function has no say; setShowAll(false) filters again later and
    // uses the new one.
    if (!m_showAll)
        invalidateFilter();
}

void ShowMoreComboBoxFilterModel::setShowAll(bool showAll)
{
    if (showAll == m_showAll)
        return;
    m_showAll = showAll;
    invalidateFilter();
}

bool ShowMoreComboBoxFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    if (m_showAll)
        return true;
    return m_filterFunction && m_filterFunction(index);
}
