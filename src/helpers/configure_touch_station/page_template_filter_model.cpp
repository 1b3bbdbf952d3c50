/*
 * Decides row by row which page templates stay visible, comparing the type number of each row with
 * a copied page set that setFilter replaces as a whole.
 */
#include "helpers/configure_touch_station/page_template_filter_model.h"

#include <algorithm>

PageTemplateFilterModel::~PageTemplateFilterModel() = default;

void PageTemplateFilterModel::setFilter(const PageSet& pages)
{
    m_pages = pages;
    // The proxy caches which rows passed, so the new page set has no effect on the view until this
    // call.
    invalidateFilter();
}

namespace {

bool lists(const std::vector<PageTemplateEntry>& entries, Touch::PageTemplateType type)
{
    return std::any_of(entries.begin(), entries.end(), [type](const PageTemplateEntry& e) { return e.type == type; });
}

} // namespace

bool PageTemplateFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const int value = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole).toInt();
    const auto type = Touch::PageTemplateType(value);
    // This row passes before the page set is consulted, so it stays even when the set is empty.
    if (type == Touch::PageTemplateType::Invalid)
        return true;
    if (value >= int(Touch::PageTemplateType::FirstProjectTemplate)
        && value < int(Touch::PageTemplateType::ProjectTemplatesEnd))
        return lists(m_pages.projectPages, type);
    // One fixture entry listing the type is enough; with no entries the row is rejected.
    if (value >= 0 && value < int(Touch::PageTemplateType::FixtureTemplatesEnd))
        return std::any_of(m_pages.fixturePages.begin(), m_pages.fixturePages.end(),
                           [type](const auto& entry) { return lists(entry.second, type); });
    return false;
}
