/*
 * Rejects rows whose page type is in a set handed over at construction.
 */
#include "helpers/configure_touch_station/page_type_filter_model.h"

#include "helpers/configure_touch_station/project_page_templates_model.h"

#include <utility>

PageTypeFilterModel::PageTypeFilterModel(std::set<Touch::PageTemplateType> excluded, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_excluded(std::move(excluded))
{
}

PageTypeFilterModel::~PageTypeFilterModel() = default;

bool PageTypeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QVariant type = sourceModel()->index(sourceRow, 0, sourceParent).data(ProjectPageTemplatesModel::TypeRole);
    // Validity is tested first because value() on an invalid variant gives a zero type, which
    // could happen to be in the set; rows without a type stay visible.
    return !type.isValid() || m_excluded.count(type.value<Touch::PageTemplateType>()) == 0;
}
