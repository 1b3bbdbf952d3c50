#pragma once

// The fixture types of the open project as the library panel lists them:
// every row draggable, sorted naturally by its text so that digit runs
// compare by value ("Fixture 2" before "Fixture 10").

#include <QSortFilterProxyModel>

class FixtureLibraryProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FixtureLibraryProxyModel(QObject* parent = nullptr);
    ~FixtureLibraryProxyModel() override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
