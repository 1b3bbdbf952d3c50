/*
 * Forwards id lookups to the source's mapper and maps the index it returns into this proxy's rows,
 * so a chain resolves an id link by link. A row filtered out here gives an invalid index.
 */
#include "models/tag_proxy_model.h"

TagProxyModel::TagProxyModel(TagSetChanges tagSetChanges, QObject* parent)
    : QSortFilterProxyModel(parent), m_tagSetChanges(tagSetChanges)
{
    setRecursiveFilteringEnabled(false);
    // Connected before a source can be set, so bindSource() runs for the first one too.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, &TagProxyModel::bindSource);
}

TagProxyModel::~TagProxyModel() = default;

void TagProxyModel::bindSource()
{
    m_sourceMapper = dynamic_cast<const TagSetAndTagMapperInterface*>(sourceModel());
    if (m_tagSetChanges == TagSetChanges::Refilter)
        m_refilter.follow(*this);
}

QModelIndex TagProxyModel::indexForTag(std::int32_t tagId) const
{
    return m_sourceMapper ? mapFromSource(m_sourceMapper->indexForTag(tagId)) : QModelIndex();
}

QModelIndex TagProxyModel::indexForTagSet(std::int32_t tagSetId) const
{
    return m_sourceMapper ? mapFromSource(m_sourceMapper->indexForTagSet(tagSetId)) : QModelIndex();
}
