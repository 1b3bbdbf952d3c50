#pragma once

// Keeps the spaces and groups (each row's Touch::FixturePageKey at
// Qt::UserRole) that have the template of the station's default page
// enabled: the objects the default page may belong to.

#ifndef Q_MOC_RUN
#include "model/stations/page_set.h"
#endif

#include <QSortFilterProxyModel>

class ObjectFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    ~ObjectFilterModel() override;

    void setFilter(const PageSet& pages);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PageSet m_pages;
};
