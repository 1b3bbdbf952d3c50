#pragma once

// Keeps the page templates a station's pages offer as its default page: the
// theme's own default page, the enabled project pages and the fixture page
// templates enabled for at least one space or group. Each row carries its
// template type at Qt::UserRole.

#ifndef Q_MOC_RUN
#include "model/stations/page_set.h"
#endif

#include <QSortFilterProxyModel>

class PageTemplateFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    ~PageTemplateFilterModel() override;

    void setFilter(const PageSet& pages);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PageSet m_pages;
};
