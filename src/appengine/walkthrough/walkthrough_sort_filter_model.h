#pragma once

// The walkthrough list as it is offered: the walkthroughs that may start now
// first, each group in natural order of the titles ("Step 2" before
// "Step 10").

#include <QSortFilterProxyModel>

class WalkthroughSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit WalkthroughSortFilterModel(QObject* parent = nullptr);
    ~WalkthroughSortFilterModel() override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
