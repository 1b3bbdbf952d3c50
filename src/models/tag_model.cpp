#include "models/tag_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "pellin_core/gui/model_utilities.h"
#include "pellin_core/id_set.h"
#include "text_utils/text_utils.h"

#include <algorithm>

// An index's internal id is 0 for a tag-set row and the tag set's id plus 1
// for a tag row: a tag row finds its parent without a lookup table.

namespace {

QString tagSetRowName(std::uint32_t tagSetId)
{
    return TextUtils::tagSetName(tagSetId).text;
}

std::vector<std::int32_t> signedTagIds(const std::vector<std::uint32_t>& ids)
{
    return std::vector<std::int32_t>(ids.begin(), ids.end());
}

} // namespace

TagModel::TagModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

TagModel::~TagModel() = default;

int TagModel::rowOfTagSet(std::uint32_t tagSetId) const
{
    for (std::size_t row = 0; row < m_tagSets.size(); ++row)
        if (m_tagSets[row].id == tagSetId)
            return int(row);
    return -1;
}

QModelIndex TagModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    const std::uint32_t setId = m_tagSets[std::size_t(parent.row())].id;
    return createIndex(row, column, quintptr(setId) + 1);
}

QModelIndex TagModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return {};
    const int row = rowOfTagSet(std::uint32_t(index.internalId() - 1));
    return row < 0 ? QModelIndex() : createIndex(row, 0, quintptr(0));
}

int TagModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_tagSets.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const auto list = m_lists.find(m_tagSets[std::size_t(parent.row())].id);
    return list == m_lists.end() ? 0 : int(list->second.size());
}

int TagModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TagModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (index.internalId() == 0) {
        const TagSetRow& row = m_tagSets[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole: return row.name;
        case ObjectIdRole: return row.id;
        case ArrayRole: return std::uint32_t(TagSet::_getArrayId());
        default: return {};
        }
    }
    const auto list = m_lists.find(std::uint32_t(index.internalId() - 1));
    if (list == m_lists.end() || index.row() >= int(list->second.size()))
        return {};
    const std::int32_t tagId = list->second[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        const auto name = m_tagNames.find(tagId);
        return name == m_tagNames.end() ? QString() : name->second;
    }
    case ObjectIdRole: return std::uint32_t(tagId);
    case ArrayRole: return std::uint32_t(Tag::_getArrayId());
    default: return {};
    }
}

Qt::ItemFlags TagModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (index.internalId() != 0)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QModelIndex TagModel::indexForTagSet(std::int32_t tagSetId) const
{
    if (tagSetId < 0)
        return {};
    const int row = rowOfTagSet(std::uint32_t(tagSetId));
    return row < 0 ? QModelIndex() : index(row, 0);
}

QModelIndex TagModel::indexForTag(std::int32_t tagId) const
{
    if (tagId < 0)
        return {};
    const QModelIndex parent = indexForTagSet(std::int32_t(UsageTracker::getTagSetOfTag(std::uint32_t(tagId))));
    if (!parent.isValid())
        return {};
    const auto list = m_lists.find(std::uint32_t(parent.data(ObjectIdRole).toUInt()));
    if (list == m_lists.end())
        return {};
    const auto at = std::find(list->second.begin(), list->second.end(), tagId);
    return index(int(at - list->second.begin()), 0, parent);
}

const std::vector<std::int32_t>* TagModel::tagIdsOfTagSet(std::uint32_t tagSetId) const
{
    const auto list = m_lists.find(tagSetId);
    return list == m_lists.end() ? nullptr : &list->second;
}

int TagModel::arrayIdOfIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    return index.parent().isValid() ? int(Tag::_getArrayId()) : int(TagSet::_getArrayId());
}

std::int64_t TagModel::tagSetOfListedTag(std::int32_t tagId) const
{
    for (const auto& [setId, tags] : m_lists)
        if (std::find(tags.begin(), tags.end(), tagId) != tags.end())
            return setId;
    return -1;
}

QString TagModel::tagText(std::uint32_t tagId) const
{
    return TextUtils::tagName(tagId);
}

void TagModel::reload()
{
    // One reset: nothing in between reaches the views.
    beginResetModel();
    m_tagSets.clear();
    m_lists.clear();
    m_tagNames.clear();
    Archive::ArrayIterator it = Archive::getIterator(TagSet::_getArrayId(), 0);
    while (it.next()) {
        const Archive::ConstObjectPtr<TagSet> tagSet = it.getAs<TagSet>();
        if (!tagSet)
            continue;
        const std::uint32_t id = it.getObjectId();
        m_tagSets.push_back(TagSetRow{id, tagSetRowName(id)});
        std::vector<std::int32_t>& list = m_lists[id];
        for (const std::uint32_t tagId : tagSet->getTagIds()) {
            // A listed id that names no tag is left out rather than shown empty.
            if (!Archive::findObject<Tag>(Archive::ObjectId(tagId), 0))
                continue;
            list.push_back(std::int32_t(tagId));
            m_tagNames[std::int32_t(tagId)] = tagText(tagId);
        }
    }
    endResetModel();
}

void TagModel::clear()
{
    beginResetModel();
    m_tagSets.clear();
    m_lists.clear();
    m_tagNames.clear();
    endResetModel();
}

void TagModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes)
{
    // Removed sets leave in runs of rows, with their tags.
    if (!changes.removed.empty()) {
        Pellin::Bitvector gone(m_tagSets.size());
        for (const auto& tagSet : changes.removed) {
            const int row = rowOfTagSet(tagSet->getObjectId());
            if (row >= 0)
                gone.set(std::size_t(row));
        }
        Pellin::removeModelRows(gone, [this](unsigned first, unsigned last) {
            beginRemoveRows(QModelIndex(), int(first), int(last));
            for (unsigned row = first; row <= last; ++row) {
                const auto list = m_lists.find(m_tagSets[row].id);
                if (list == m_lists.end())
                    continue;
                for (const std::int32_t tagId : list->second)
                    m_tagNames.erase(tagId);
                m_lists.erase(list);
            }
            m_tagSets.erase(m_tagSets.begin() + first, m_tagSets.begin() + last + 1);
            endRemoveRows();
        });
    }

    for (const auto& [before, after] : changes.modified) {
        const int row = rowOfTagSet(after->getObjectId());
        if (row < 0)
            continue;
        if (before.get() != after.get()) {
            m_tagSets[std::size_t(row)].name = tagSetRowName(after->getObjectId());
            emit dataChanged(index(row, 0), index(row, 0));
        }
        const std::vector<std::int32_t> old = signedTagIds(before->getTagIds());
        const std::vector<std::int32_t> now = signedTagIds(after->getTagIds());
        std::vector<std::int32_t>& stored = m_lists[after->getObjectId()];
        // Tags that come or go arrive with the tag array's change.
        if (old.size() != now.size() || stored.size() != now.size() || old == now)
            continue;
        if (!std::is_permutation(old.begin(), old.end(), now.begin()) || stored != old)
            continue;
        // A reorder makes another tag the default: the tag now first moves to the front.
        const QModelIndex set = index(row, 0);
        const int from = int(std::find(old.begin(), old.end(), now.front()) - old.begin());
        if (from > 0 && beginMoveRows(set, from, from, set, 0)) {
            stored = now;
            endMoveRows();
        } else {
            emit layoutAboutToBeChanged({QPersistentModelIndex(set)});
            stored = now;
            emit layoutChanged({QPersistentModelIndex(set)});
        }
    }

    std::vector<TagSetRow> added;
    for (const auto& tagSet : changes.added) {
        const std::uint32_t id = tagSet->getObjectId();
        if (rowOfTagSet(id) < 0)
            added.push_back(TagSetRow{id, tagSetRowName(id)});
    }
    if (!added.empty()) {
        const int first = int(m_tagSets.size());
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        for (const TagSetRow& row : added) {
            m_lists[row.id];
            m_tagSets.push_back(row);
        }
        endInsertRows();
    }
}

void TagModel::onTagArrayChanged(const Archive::ArrayChange<Tag>& changes)
{
    for (const auto& tag : changes.removed) {
        const auto tagId = std::int32_t(tag->getObjectId());
        const std::int64_t setId = tagSetOfListedTag(tagId);
        if (setId < 0)
            continue;
        std::vector<std::int32_t>& list = m_lists[std::uint32_t(setId)];
        const int position = int(std::find(list.begin(), list.end(), tagId) - list.begin());
        beginRemoveRows(indexForTagSet(std::int32_t(setId)), position, position);
        list.erase(list.begin() + position);
        m_tagNames.erase(tagId);
        endRemoveRows();
    }

    for (const auto& tag : changes.added) {
        const auto tagId = std::int32_t(tag->getObjectId());
        if (tagSetOfListedTag(tagId) >= 0)
            continue;
        const auto setId = std::int32_t(UsageTracker::getTagSetOfTag(std::uint32_t(tagId)));
        const QModelIndex set = indexForTagSet(setId);
        if (!set.isValid())
            continue;
        std::vector<std::int32_t>& list = m_lists[std::uint32_t(setId)];
        int position = int(list.size());
        if (const auto tagSet = Archive::findObject<TagSet>(Archive::ObjectId(setId), 0)) {
            const auto& ids = tagSet->getTagIds();
            const auto at = std::find(ids.begin(), ids.end(), std::uint32_t(tagId));
            position = std::min(int(at - ids.begin()), int(list.size()));
        }
        beginInsertRows(set, position, position);
        list.insert(list.begin() + position, tagId);
        m_tagNames[tagId] = tagText(std::uint32_t(tagId));
        endInsertRows();
    }

    for (const auto& [before, after] : changes.modified) {
        const auto tagId = std::int32_t(after->getObjectId());
        const std::int64_t setId = tagSetOfListedTag(tagId);
        if (setId < 0)
            continue;
        m_tagNames[tagId] = tagText(std::uint32_t(tagId));
        const QModelIndex tagIndex = indexForTagSet(std::int32_t(setId));
        const auto& list = m_lists[std::uint32_t(setId)];
        const int position = int(std::find(list.begin(), list.end(), tagId) - list.begin());
        const QModelIndex changed = index(position, 0, tagIndex);
        emit dataChanged(changed, changed);
    }
}
