#pragma once

// Keeps the space groups of a list of groups: the automatic group each
// space has of its own.

#include <QSortFilterProxyModel>

class SpaceGroupFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
