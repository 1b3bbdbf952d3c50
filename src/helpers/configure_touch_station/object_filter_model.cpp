/*
 * Accepts a source row when its key has, in the page set last given to setFilter, an entry for the
 * template of that set's default page.
 */
#include "helpers/configure_touch_station/object_filter_model.h"

#include <algorithm>

ObjectFilterModel::~ObjectFilterModel() = default;

void ObjectFilterModel::setFilter(const PageSet& pages)
{
    m_pages = pages;
    invalidateFilter();
}

bool ObjectFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The key is read from column 0. Rows without one are rejected, as are keys the page set does
    // not list.
    const QVariant key = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole);
    if (!key.canConvert<Touch::FixturePageKey>())
        return false;
    const auto found = m_pages.fixturePages.find(key.value<Touch::FixturePageKey>());
    if (found == m_pages.fixturePages.end())
        return false;
    const Touch::PageTemplateType type = m_pages.pageIdentifier.templateType;
    return std::any_of(found->second.begin(), found->second.end(),
                       [type](const PageTemplateEntry& entry) { return entry.type == type; });
}
