#include "models/tag_set_filter_model.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"
#include "models/tag_set_refilter.h"

TagSetFilterModel::TagSetFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(false);
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        m_sourceMapper = dynamic_cast<const TagSetAndTagMapperInterface*>(sourceModel());
        m_refilter.follow(*this);
    });
}

TagSetFilterModel::~TagSetFilterModel() = default;

QModelIndex TagSetFilterModel::indexForTag(std::int32_t tagId) const
{
    return m_sourceMapper ? mapFromSource(m_sourceMapper->indexForTag(tagId)) : QModelIndex();
}

QModelIndex TagSetFilterModel::indexForTagSet(std::int32_t tagSetId) const
{
    return m_sourceMapper ? mapFromSource(m_sourceMapper->indexForTagSet(tagSetId)) : QModelIndex();
}

bool TagSetFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    switch (source.data(TagModel::ArrayRole).toInt()) {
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
