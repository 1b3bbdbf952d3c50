#pragma once

// The chosen fixture types in the natural order of their names ("Par 2"
// before "Par 10").

#include <QSortFilterProxyModel>

class SelectedFixtureModelProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SelectedFixtureModelProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
