/*
 * Lets a row of the tag model through by the array its object belongs to, and looks more closely
 * at rows whose parent is a tag set. Such a row is dropped when it is the set's default tag and
 * the set does not show that tag.
 */
#include "models/hidden_default_tag_filter_model.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"

HiddenDefaultTagFilterModel::HiddenDefaultTagFilterModel(QObject* parent)
    : TagProxyModel(TagSetChanges::Refilter, parent)
{
}

HiddenDefaultTagFilterModel::~HiddenDefaultTagFilterModel() = default;

bool HiddenDefaultTagFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    switch (source.data(TagModel::ArrayRole).toInt()) {
    case 46: return true;
    case 47: {
        const auto tagSet =
            Archive::findObject<TagSet>(Archive::ObjectId(sourceParent.data(TagModel::ObjectIdRole).toUInt()));
        // With no tag set found for the parent there is no default tag to compare, so the row
        // stays.
        if (!tagSet)
            return true;
        if (source.data(TagModel::ObjectIdRole) == QVariant(tagSet->getDefaultTagId()))
            return tagSet->showsDefaultTag();
        return true;
    }
    default: return false;
    }
}
