#pragma once

// The discovered devices that are to be sent a new start address.

#include <QSortFilterProxyModel>

class RdmDiscoveryReaddressFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit RdmDiscoveryReaddressFilterModel(QObject* parent = nullptr);

    void invalidateRows() { invalidate(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
