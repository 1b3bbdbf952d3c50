/*
 * Decides row by row which part of a tag tree stays visible: a tag-set row is resolved to its
 * archive object and put to acceptsTagSet, while a tag row takes over the verdict on its parent.
 */
#include "models/tag_set_filter_model.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"

TagSetFilterModel::TagSetFilterModel(QObject* parent)
    : TagProxyModel(TagSetChanges::Refilter, parent)
{
}

TagSetFilterModel::~TagSetFilterModel() = default;

bool TagSetFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    switch (source.data(TagModel::ArrayRole).toInt()) {
    // A tag in row 3 under the set in row 5 is decided by filterAcceptsRow(5, root); a tag row
    // without a parent is dropped.
    case 47: return sourceParent.isValid() && filterAcceptsRow(sourceParent.row(), QModelIndex());
    case 46: {
        // A set already gone from the archive is not kept.
        const auto tagSet =
            Archive::findObject<TagSet>(Archive::ObjectId(source.data(TagModel::ObjectIdRole).toUInt()));
        return tagSet && acceptsTagSet(*tagSet);
    }
    default: return false;
    }
}
