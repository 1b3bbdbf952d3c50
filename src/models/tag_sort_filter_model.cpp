/*
 * Filters and orders a tag tree in which kind 46 marks a tag set and 47 a tag. Sorting begins when
 * a source is set and is kept up by the dynamic sort filter; a changed mode starts it afresh. The
 * comparison chooses its key by row kind and mode: user numbers and set names are fetched by
 * object id, while tag texts come from the row itself.
 */
#include "models/tag_sort_filter_model.h"

#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "pellin_core/natural_ordering.h"
#include "text_utils/text_utils.h"

namespace {

int kindOf(const QModelIndex& index)
{
    return index.data(TagModel::ArrayRole).toInt();
}

std::uint32_t idOf(const QModelIndex& index)
{
    return index.data(TagModel::ObjectIdRole).toUInt();
}

// Rows whose object is already gone (between a commit and the model's
// handling of it) sort as number 0.
template <class T>
std::uint32_t userNumberOf(const QModelIndex& index)
{
    const Archive::ConstObjectPtr<T> object = Archive::findObject<T>(Archive::ObjectId(idOf(index)));
    return object ? object->getUserNumber() : 0;
}

} // namespace

TagSortFilterModel::TagSortFilterModel(QObject* parent)
    : TagProxyModel(TagSetChanges::Ignored, parent)
{
    setDynamicSortFilter(true);
}

TagSortFilterModel::~TagSortFilterModel() = default;

void TagSortFilterModel::setSourceModel(QAbstractItemModel* source)
{
    TagProxyModel::setSourceModel(source);
    // QSortFilterProxyModel keeps the source order until sort() names a column, so without this
    // call lessThan would order nothing.
    sort(0, Qt::AscendingOrder);
}

void TagSortFilterModel::setTagSetSortMode(int mode)
{
    if (mode == m_tagSetSortMode)
        return;
    m_tagSetSortMode = mode;
    // invalidate() sorts again as well as filtering; invalidateFilter() would leave the rows in
    // the old order.
    invalidate();
}

void TagSortFilterModel::setTagSortMode(int mode)
{
    if (mode == m_tagSortMode)
        return;
    m_tagSortMode = mode;
    invalidate();
}

bool TagSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    switch (kindOf(source)) {
    case 46: return true;
    case 47: return sourceParent.isValid() && filterAcceptsRow(sourceParent.row(), QModelIndex());
    default: return false;
    }
}

bool TagSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The proxy compares only rows under the same parent, so the kind of the left row is taken for
    // both.
    const int kind = kindOf(left);
    // With equal user numbers neither row is less, and the proxy's stable sort leaves the two in
    // source order.
    if (kind == 47 && m_tagSortMode == ByUserNumber)
        return userNumberOf<Tag>(left) < userNumberOf<Tag>(right);
    if (kind == 46 && m_tagSetSortMode == ByUserNumber)
        return userNumberOf<TagSet>(left) < userNumberOf<TagSet>(right);
    if (kind == 46)
        return Pellin::naturalOrderingCaseInsensitive(TextUtils::tagSetName(idOf(left)).text,
                                                      TextUtils::tagSetName(idOf(right)).text) < 0;
    return Pellin::naturalOrderingCaseInsensitive(left.data().toString(), right.data().toString()) < 0;
}
