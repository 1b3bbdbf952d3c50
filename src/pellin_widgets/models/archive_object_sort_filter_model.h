#pragma once

// Puts the rows of an archive object model into the natural order of their
// names ("Space 2" before "Space 10"); a row without an object comes first.
// Equal names keep their source order.

#include <QSortFilterProxyModel>

class ArchiveObjectSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ArchiveObjectSortFilterModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
