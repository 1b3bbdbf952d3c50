/*
 * Orders and filters the rows of a source model through the roles of LibraryModel. Whether a tag
 * is checked is held in a flag, refreshed at each checkedTagsChanged, so an unfiltered list skips
 * the tag comparison for its rows.
 */
#include "programming/presets/preset_library_sort_filter_model.h"

#include "pellin_core/natural_ordering.h"
#include "programming/presets/preset_library_model.h"
#include "programming/presets/preset_tag_model.h"

namespace PresetTemplates {

LibrarySortFilterModel::LibrarySortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void LibrarySortFilterModel::setTagModel(TagModel* tags)
{
    if (tags == m_tags)
        return;
    // Otherwise the former tag model would go on refreshing this filter.
    if (m_tags)
        disconnect(m_tags, nullptr, this, nullptr);
    m_filterActive = false;
    m_tags = tags;
    if (m_tags) {
        m_filterActive = m_tags->anyChecked();
        connect(m_tags, &TagModel::checkedTagsChanged, this, [this] {
            m_filterActive = m_tags && m_tags->anyChecked();
            invalidateFilter();
        });
    }
    invalidateFilter();
}

bool LibrarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The QPointer turns null when the tag model is destroyed, and then each row passes.
    if (!m_filterActive || !m_tags)
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_tags->acceptsCategories(row.data(LibraryModel::CategoriesRole).toStringList());
}

bool LibrarySortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // A negative result puts left first, as with Chase 2 before Chase 10.
    return Pellin::naturalOrderingCaseInsensitive(left.data(Qt::DisplayRole).toString(),
                                                  right.data(Qt::DisplayRole).toString())
           < 0;
}

} // namespace PresetTemplates
