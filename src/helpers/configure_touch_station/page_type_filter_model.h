#pragma once

// Hides the rows of some page types (UserRole + 1) from a view of the
// project page list; the set is fixed at construction.

#include "model/stations/touch_enumerations.h"

#include <QSortFilterProxyModel>

#include <set>

class PageTypeFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    PageTypeFilterModel(std::set<Touch::PageTemplateType> excluded, QObject* parent = nullptr);
    ~PageTypeFilterModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::set<Touch::PageTemplateType> m_excluded;
};
