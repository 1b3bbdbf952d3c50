/*
 * Sorts rows by their display text, ignoring case and comparing runs of digits as numbers, and
 * sorts again when the source changes.
 */
#include "helpers/selected_fixture_model_proxy_model.h"

#include <QCollator>

SelectedFixtureModelProxyModel::SelectedFixtureModelProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

bool SelectedFixtureModelProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Built once, on the first comparison, because one sort calls this many times.
    static const QCollator collator = [] {
        QCollator made;
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(left.data().toString(), right.data().toString()) < 0;
}
