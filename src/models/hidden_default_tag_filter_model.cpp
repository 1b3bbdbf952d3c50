#include "models/hidden_default_tag_filter_model.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"

HiddenDefaultTagFilterModel::HiddenDefaultTagFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

HiddenDefaultTagFilterModel::~HiddenDefaultTagFilterModel() = default;

void HiddenDefaultTagFilterModel::setSourceModel(QAbstractItemModel* source)
{
    QSortFilterProxyModel::setSourceModel(source);
    m_sourceMapper = dynamic_cast<const TagSetAndTagMapperInterface*>(source);
    m_refilter.follow(*this);
}

QModelIndex HiddenDefaultTagFilterModel::indexForTag(std::int32_t tagId) const
{
    return m_sourceMapper ? mapFromSource(m_sourceMapper->indexForTag(tagId)) : QModelIndex();
}

QModelIndex HiddenDefaultTagFilterModel::indexForTagSet(std::int32_t tagSetId) const
{
    return m_sourceMapper ? mapFromSource(m_sourceMapper->indexForTagSet(tagSetId)) : QModelIndex();
}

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
        if (!tagSet)
            return true;
        if (source.data(TagModel::ObjectIdRole) == QVariant(tagSet->getDefaultTagId()))
            return tagSet->showsDefaultTag();
        return true;
    }
    default: return false;
    }
}
