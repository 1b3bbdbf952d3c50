/*
 * Stacks the sort model, two filters and a TaggingProxyModel on the tag model, and turns the
 * cache's signals into dataChanged for the rows concerned. Ids are looked up in the enabled
 * filter, which passes the question down the chain, and the answer is mapped one step up into the
 * proxy. An id that is filtered out gives an invalid index, which the notify methods ignore.
 */
#include "models/tagging_tag_set_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "models/enabled_tag_set_filter_model.h"
#include "models/hidden_default_tag_filter_model.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace Tagging {

TagSetModel::TagSetModel(DisplayDataCache* cache, QAbstractItemModel* tagModel, QObject* parent)
    : QObject(parent), m_cache(cache), m_sortModel(std::make_unique<TagSortFilterModel>())
{
    m_sortModel->setSourceModel(tagModel);
    // Owned as a QObject child, unlike the other links, so it's deleted after the destructor body
    // has already reset the models above and below it.
    auto* hidden = new HiddenDefaultTagFilterModel(this);
    hidden->setSourceModel(m_sortModel.get());
    m_enabledFilter = std::make_unique<EnabledTagSetFilterModel>();
    m_enabledFilter->setSourceModel(hidden);
    m_proxy = std::make_unique<TaggingProxyModel>(cache, TagModel::ArrayRole, TagModel::ObjectIdRole);
    m_proxy->setSourceModel(m_enabledFilter.get());
    connect(cache, &DisplayDataCache::hoveredTagChanged, this, &TagSetModel::onHoveredTagChanged);
    connect(cache, &DisplayDataCache::objectSelectionChanged, this, &TagSetModel::onObjectSelectionChanged);
    connect(cache, &DisplayDataCache::tagsChanged, this, &TagSetModel::onTagsChanged);
}

TagSetModel::~TagSetModel()
{
    // The proxy first, then the chain below it from its head.
    m_proxy.reset();
    m_sortModel.reset();
    m_enabledFilter.reset();
}

QModelIndex TagSetModel::indexOfTag(std::int32_t tagId) const
{
    return m_proxy->mapFromSource(m_enabledFilter->indexForTag(tagId));
}

QModelIndex TagSetModel::indexOfTagSet(std::int32_t tagSetId) const
{
    return m_proxy->mapFromSource(m_enabledFilter->indexForTagSet(tagSetId));
}

bool TagSetModel::isEmpty() const
{
    // Counts the tag sets left after filtering, so this is also true when sets exist but all of
    // them are hidden.
    return m_proxy->rowCount() == 0;
}

void TagSetModel::onHoveredTagChanged(std::int32_t oldTag, std::int32_t newTag)
{
    // The old row has to lose its highlight and the new one to gain it; -1 means there is no tag
    // on that side.
    for (const std::int32_t tag : {oldTag, newTag})
        if (tag != -1)
            m_proxy->notifyIndexChanged(indexOfTag(tag));
}

void TagSetModel::onObjectSelectionChanged(std::int32_t, const Pellin::Bitvector& taggedTags)
{
    // Sets are collected and notified after the tags, once each: if tags 4 and 6 share a set and 9
    // is in another, three tag rows are refreshed and then two set rows.
    std::vector<QModelIndex> parents;
    const auto key = [](const QModelIndex& index) {
        // These four parts identify a model index. The key serves both to spot a set already
        // collected and to put the sets in row order.
        return std::make_tuple(index.row(), index.column(), index.internalId(), index.model());
    };
    std::set<decltype(key(QModelIndex()))> seen;
    for (std::size_t t = taggedTags.find_first(); t != Pellin::Bitvector::npos; t = taggedTags.find_next(t)) {
        const QModelIndex tag = indexOfTag(std::int32_t(t));
        m_proxy->notifyIndexChanged(tag);
        const QModelIndex parent = tag.parent();
        if (parent.isValid() && seen.insert(key(parent)).second)
            parents.push_back(parent);
    }
    std::sort(parents.begin(), parents.end(),
              [&](const QModelIndex& a, const QModelIndex& b) { return key(a) < key(b); });
    for (const QModelIndex& parent : parents)
        m_proxy->notifyIndexChanged(parent);
}

void TagSetModel::onTagsChanged(const TagInstance& instance)
{
    // A pair can name a tag that is no longer in the archive; nothing is refreshed then, and the
    // usage tracker isn't asked about it.
    if (instance.tagId < 0 || !Archive::findObject<Tag>(Archive::ObjectId(instance.tagId)))
        return;
    m_proxy->notifyIndexChanged(indexOfTag(instance.tagId));
    // A set's check state is built from the union over its tags, so a single pair that comes or
    // goes can change it too. The value 0xFFFFFFFF is taken as no set.
    const std::uint32_t set = UsageTracker::getTagSetOfTag(std::uint32_t(instance.tagId));
    if (set != 0xFFFFFFFFu)
        m_proxy->notifyIndexChanged(indexOfTagSet(std::int32_t(set)));
}

} // namespace Tagging
