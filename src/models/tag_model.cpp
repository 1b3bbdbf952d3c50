/*
 * Presents tag sets and their tags as a two-level tree over two flat caches and m_lists, which
 * holds each set's ordered tag ids. The set cache's signals map straight to top-level rows, while
 * the tag cache's rows are translated through m_lists into child rows. An index points at its
 * cache entry, whose dynamic type tells a set from a tag. reload() fills all three stores in one
 * reset; after that, onTagSetArrayChanged() has to run before onTagArrayChanged() for the same
 * commit, since a new tag needs its set's row.
 */
#include "models/tag_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "text_utils/text_utils.h"

#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {

QString tagSetRowName(Archive::ObjectId tagSetId)
{
    return TextUtils::tagSetName(tagSetId).text;
}

QString tagRowName(Archive::ObjectId tagId)
{
    return TextUtils::tagName(tagId);
}

std::vector<std::int32_t> signedTagIds(const std::vector<std::uint32_t>& ids)
{
    return std::vector<std::int32_t>(ids.begin(), ids.end());
}

const Archive::ObjectCacheEntryBase* entryOf(const QModelIndex& index)
{
    // createIndex() is given an ObjectCacheEntryBase pointer, so the void pointer has to be read
    // back as exactly that type before a downcast. An invalid index yields null, which the dynamic
    // casts below pass on.
    return static_cast<const Archive::ObjectCacheEntryBase*>(index.internalPointer());
}

const TagModel::TagSetCacheEntry* tagSetEntryOf(const QModelIndex& index)
{
    return dynamic_cast<const TagModel::TagSetCacheEntry*>(entryOf(index));
}

const TagModel::TagCacheEntry* tagEntryOf(const QModelIndex& index)
{
    return dynamic_cast<const TagModel::TagCacheEntry*>(entryOf(index));
}

// Restores a cache's previous signal blocking, also when an exception passes.
class BlockedSignals
{
public:
    explicit BlockedSignals(QObject& object)
        : m_object(object)
        , m_was(object.blockSignals(true))
    {
    }
    ~BlockedSignals() { m_object.blockSignals(m_was); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

private:
    QObject& m_object;
    bool m_was;
};

} // namespace

TagModel::TagModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    connectTagSetCache();
    connectTagCache();
}

TagModel::~TagModel() = default;

void TagModel::connectTagSetCache()
{
    using Cache = Archive::ObjectCacheSignals;
    // Cache rows and top-level rows share their numbers. Qt requires the begin call before the
    // data changes and the end call after it, hence the pairs of signals.
    connect(&m_tagSets, &Cache::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&m_tagSets, &Cache::rowsInserted, this, [this] { endInsertRows(); });
    connect(&m_tagSets, &Cache::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&m_tagSets, &Cache::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(&m_tagSets, &Cache::cacheAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m_tagSets, &Cache::cacheReset, this, [this] { endResetModel(); });
    connect(&m_tagSets, &Cache::dataChanged, this,
            [this](int first, int last) { emit dataChanged(index(first, 0), index(last, columnCount() - 1)); });
}

void TagModel::connectTagCache()
{
    using Cache = Archive::ObjectCacheSignals;
    // Tag insertions are not connected: a new cache row says nothing about the tag's place under
    // its set, so onTagArrayChanged() brackets them itself.
    connect(&m_tags, &Cache::rowsAboutToBeRemoved, this, &TagModel::onTagRowsAboutToBeRemoved);
    connect(&m_tags, &Cache::rowsRemoved, this, [this] {
        // Clears the flag while reading it, so endRemoveRows() runs just for a removal that
        // beginRemoveRows() opened.
        if (std::exchange(m_removingTagRow, false))
            endRemoveRows();
    });
    connect(&m_tags, &Cache::cacheAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m_tags, &Cache::cacheReset, this, [this] { endResetModel(); });
    connect(&m_tags, &Cache::dataChanged, this, &TagModel::onTagRowsChanged);
}

QModelIndex TagModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, static_cast<const Archive::ObjectCacheEntryBase*>(&m_tagSets.entryAt(row)));
    const TagSetCacheEntry* set = tagSetEntryOf(parent);
    if (!set)
        return {};
    const auto list = m_lists.find(set->objectId());
    if (list == m_lists.end() || row >= int(list->second.size()))
        return {};
    // The list and the cache are ordered differently, so the tag is found by id: position 0 of a
    // set can be row 7 of the cache.
    const std::optional<int> tagRow = m_tags.rowOfObject(Archive::ObjectId(list->second[std::size_t(row)]));
    if (!tagRow)
        return {};
    return createIndex(row, column, static_cast<const Archive::ObjectCacheEntryBase*>(&m_tags.entryAt(*tagRow)));
}

QModelIndex TagModel::parent(const QModelIndex& index) const
{
    const TagCacheEntry* tag = index.isValid() ? tagEntryOf(index) : nullptr;
    if (!tag)
        return {};
    const std::int64_t setId = tagSetIdOfTag(std::int32_t(tag->objectId()));
    if (setId < 0)
        return {};
    const std::optional<int> row = m_tagSets.rowOfObject(Archive::ObjectId(setId));
    return row ? createIndex(*row, 0, static_cast<const Archive::ObjectCacheEntryBase*>(&m_tagSets.entryAt(*row)))
               : QModelIndex();
}

int TagModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_tagSets.rowCount();
    // By Qt's convention children hang from column 0; a tag's index fails the cast and so has no
    // rows.
    const TagSetCacheEntry* set = parent.column() == 0 ? tagSetEntryOf(parent) : nullptr;
    if (!set)
        return 0;
    const auto list = m_lists.find(set->objectId());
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
    if (const TagSetCacheEntry* set = tagSetEntryOf(index)) {
        switch (role) {
        case Qt::DisplayRole: return set->displayName;
        case ObjectIdRole: return std::uint32_t(set->objectId());
        case ArrayRole: return std::uint32_t(TagSet::_getArrayId());
        default: return {};
        }
    }
    const TagCacheEntry* tag = tagEntryOf(index);
    if (!tag)
        return {};
    switch (role) {
    case Qt::DisplayRole: return tag->displayName;
    case ObjectIdRole: return std::uint32_t(tag->objectId());
    case ArrayRole: return std::uint32_t(Tag::_getArrayId());
    default: return {};
    }
}

Qt::ItemFlags TagModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (tagEntryOf(index))
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QModelIndex TagModel::indexForTagSet(std::int32_t tagSetId) const
{
    if (tagSetId < 0)
        return {};
    const std::optional<int> row = m_tagSets.rowOfObject(Archive::ObjectId(tagSetId));
    return row ? index(*row, 0) : QModelIndex();
}

QModelIndex TagModel::indexForTag(std::int32_t tagId) const
{
    if (tagId < 0)
        return {};
    // The tracker's 0xFFFFFFFF for a tag without a set turns into -1 here, which indexForTagSet()
    // rejects.
    const QModelIndex parent = indexForTagSet(std::int32_t(UsageTracker::getTagSetOfTag(std::uint32_t(tagId))));
    if (!parent.isValid())
        return {};
    const auto list = m_lists.find(parent.data(ObjectIdRole).toUInt());
    if (list == m_lists.end())
        return {};
    const auto at = std::find(list->second.begin(), list->second.end(), tagId);
    // An id missing from the list gives a row equal to the list's size, which index() answers with
    // an invalid index.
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

std::int64_t TagModel::tagSetIdOfTag(std::int32_t tagId) const
{
    if (tagId < 0)
        return -1;
    if (Archive::findObject<Tag>(Archive::ObjectId(tagId), 0)) {
        const std::uint32_t setId = UsageTracker::getTagSetOfTag(std::uint32_t(tagId));
        return setId == 0xFFFFFFFFu ? -1 : std::int64_t(setId);
    }
    // A tag that the archive no longer finds can still have a row until its removal is announced;
    // the stored lists let parent() and tagRows() place it meanwhile.
    for (const auto& [setId, tags] : m_lists)
        if (std::find(tags.begin(), tags.end(), tagId) != tags.end())
            return setId;
    return -1;
}

void TagModel::insertTagRow(int position, const QModelIndex& tagSet, const Archive::ConstObjectPtr<Tag>& tag)
{
    {
        const BlockedSignals quiet(m_tags);
        m_tags.appendRows({TagCacheEntry(tagRowName(tag->getObjectId()), tag, TagEntry)});
    }
    std::vector<std::int32_t>& list = m_lists[tagSet.data(ObjectIdRole).toUInt()];
    // Position 5 in a list of 3 becomes 3, an append. The caller must have announced the position
    // actually used, which onTagArrayChanged() ensures by capping it at rowCount() first.
    position = std::clamp(position, 0, int(list.size()));
    list.insert(list.begin() + position, std::int32_t(tag->getObjectId()));
}

// Turns tag-cache rows into child rows: cache row to tag id, then id to set and to its place in
// the set's list. With cache row 7 holding tag 9 and its set listing 4, 9, 12, the result is row 1
// under that set. The parent is taken from the first tag alone, so both ends are expected in one
// set.
TagModel::TagRows TagModel::tagRows(int firstCacheRow, int lastCacheRow) const
{
    TagRows rows;
    const auto first = std::int32_t(m_tags.entryAt(firstCacheRow).objectId());
    const auto last = std::int32_t(m_tags.entryAt(lastCacheRow).objectId());
    const std::int64_t setId = tagSetIdOfTag(first);
    rows.parent = indexForTagSet(std::int32_t(setId));
    const auto list = m_lists.find(std::uint32_t(setId));
    if (setId < 0 || list == m_lists.end())
        return rows;
    const auto positionOf = [&](std::int32_t id) {
        const auto at = std::find(list->second.begin(), list->second.end(), id);
        return at == list->second.end() ? -1 : int(at - list->second.begin());
    };
    rows.first = positionOf(first);
    rows.last = positionOf(last);
    return rows;
}

void TagModel::onTagRowsAboutToBeRemoved(int first, int last)
{
    const TagRows rows = tagRows(first, last);
    // A tag no list shows leaves the cache without a row to announce.
    if (rows.first < 0 || !rows.parent.isValid())
        return;
    // beginRemoveRows() comes while rowCount() and index() still see the tag. The list shrinks
    // next, and the cache's rowsRemoved signal closes the removal.
    m_removingTagRow = true;
    beginRemoveRows(rows.parent, rows.first, rows.last);
    std::vector<std::int32_t>& list = m_lists[rows.parent.data(ObjectIdRole).toUInt()];
    // One id is erased, which fits the announced range because tags are removed from the cache a
    // row at a time, with removeRowRange(row, row).
    list.erase(list.begin() + rows.first);
}

void TagModel::onTagRowsChanged(int first, int last)
{
    const TagRows rows = tagRows(first, last);
    if (rows.first < 0 || rows.last < 0 || !rows.parent.isValid())
        return;
    emit dataChanged(index(rows.first, 0, rows.parent), index(rows.last, columnCount(rows.parent) - 1, rows.parent));
}

void TagModel::reload()
{
    beginResetModel();
    {
        // The whole rebuild lies inside one reset, so the caches' own signals must not open
        // further resets or insertions within it.
        const BlockedSignals quietSets(m_tagSets);
        const BlockedSignals quietTags(m_tags);
        m_tagSets.clear();
        m_tags.clear();
        m_lists.clear();
        Archive::ArrayIterator it = Archive::getIterator(TagSet::_getArrayId(), 0);
        while (it.next()) {
            const Archive::ConstObjectPtr<TagSet> tagSet = it.getAs<TagSet>();
            if (!tagSet)
                continue;
            const Archive::ObjectId id = it.getObjectId();
            m_tagSets.appendRows({TagSetCacheEntry(tagSetRowName(id), tagSet, TagSetEntry)});
            std::vector<std::int32_t>& list = m_lists[id];
            for (const std::uint32_t tagId : tagSet->getTagIds()) {
                // A listed id that names no tag is left out rather than shown empty.
                const Archive::ConstObjectPtr<Tag> tag = Archive::findObject<Tag>(Archive::ObjectId(tagId), 0);
                // A tag already cached is skipped too: an id listed twice, or by two sets, is
                // stored once, in the list read first.
                if (!tag || m_tags.rowOfObject(tagId))
                    continue;
                m_tags.appendRows({TagCacheEntry(tagRowName(tagId), tag, TagEntry)});
                list.push_back(std::int32_t(tagId));
            }
        }
    }
    endResetModel();
}

void TagModel::clear()
{
    beginResetModel();
    {
        const BlockedSignals quietSets(m_tagSets);
        const BlockedSignals quietTags(m_tags);
        m_tagSets.clear();
        m_tags.clear();
        m_lists.clear();
    }
    endResetModel();
}

// Tries taking a single tag out and putting it back where the new order has it; if that yields the
// new order, the change is a row move. Both lists must be non-empty permutations of each other,
// which the caller checks, and the first must match the rows that views now have.
void TagModel::applyReorder(const QModelIndex& set, const std::vector<std::int32_t>& old,
                            const std::vector<std::int32_t>& now)
{
    // The caller may pass this same vector as the old order, so that parameter must not be read
    // after the assignments to stored.
    std::vector<std::int32_t>& stored = m_lists[std::uint32_t(set.data(ObjectIdRole).toUInt())];
    // A reorder that moved one tag (a tag made the default, or the undo of
    // that) is announced as that move, so views keep every other row; any
    // other reorder is a layout change of the set's children.
    // The tag now first is tried first: a default tag made by a move to the front.
    std::vector<std::size_t> candidates;
    candidates.push_back(std::size_t(std::find(old.begin(), old.end(), now.front()) - old.begin()));
    for (std::size_t from = 0; from < old.size(); ++from)
        if (from != candidates.front())
            candidates.push_back(from);
    // From 4, 7, 9 to 9, 4, 7 the first candidate is row 2: without it 4, 7 remain, and 9 inserted
    // at 0 gives the new order.
    for (const std::size_t from : candidates) {
        if (from >= old.size())
            continue;
        std::vector<std::int32_t> moved = old;
        moved.erase(moved.begin() + std::ptrdiff_t(from));
        const int to = int(std::find(now.begin(), now.end(), old[from]) - now.begin());
        if (std::size_t(to) == from || to >= int(now.size()))
            continue;
        moved.insert(moved.begin() + to, old[from]);
        if (moved != now)
            continue;
        // Qt counts the destination before the row is taken out. Moving row 0 of 9, 4, 7 to the
        // end gives position 2 but destination 3; a move towards the front needs no correction.
        const int destination = std::size_t(to) > from ? to + 1 : to;
        if (beginMoveRows(set, int(from), int(from), set, destination)) {
            stored = now;
            endMoveRows();
            return;
        }
        break;
    }
    emit layoutAboutToBeChanged({QPersistentModelIndex(set)});
    // Rows are about to change meaning, so the tag id behind each persistent child index is noted
    // first. With 4, 7, 9, 12 becoming 12, 9, 7, 4, an index at row 2 stands for tag 9 and moves
    // to row 1.
    std::vector<std::pair<QModelIndex, std::int32_t>> kept;
    for (const QModelIndex& index : persistentIndexList())
        if (index.parent() == set && index.row() < int(stored.size()))
            kept.emplace_back(index, stored[std::size_t(index.row())]);
    stored = now;
    for (const auto& [index, id] : kept) {
        const int row = int(std::find(now.begin(), now.end(), id) - now.begin());
        changePersistentIndex(index, this->index(row, index.column(), set));
    }
    emit layoutChanged({QPersistentModelIndex(set)});
}

void TagModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes)
{
    m_tagSets.applyArrayChange(
        changes, tagSetRowName,
        [](const QString& name, const Archive::ConstObjectPtr<TagSet>& object) {
            return TagSetCacheEntry(name, object, TagSetEntry);
        },
        [](const Archive::ConstObjectPtr<TagSet>& before, const Archive::ConstObjectPtr<TagSet>& after) {
            return before.get() != after.get();
        });

    // The list starts empty although the set may name tags already; onTagArrayChanged() inserts
    // those with proper row signals.
    for (const auto& tagSet : changes.added)
        if (tagSet)
            m_lists[tagSet->getObjectId()];

    // The tags of a removed set left the views with its row.
    if (!changes.removed.empty()) {
        // Quiet, because the parent row is gone and its children cannot be announced under it.
        // Dropping the cache rows here also makes onTagArrayChanged() pass over these tags if the
        // same commit removes them.
        const BlockedSignals quiet(m_tags);
        for (const auto& tagSet : changes.removed) {
            if (!tagSet)
                continue;
            for (const std::uint32_t tagId : tagSet->getTagIds())
                if (const std::optional<int> row = m_tags.rowOfObject(tagId))
                    m_tags.removeRowRange(*row, *row);
            m_lists.erase(tagSet->getObjectId());
        }
    }

    for (const auto& [before, after] : changes.modified) {
        if (!before || !after)
            continue;
        const QModelIndex set = indexForTagSet(std::int32_t(after->getObjectId()));
        const std::vector<std::int32_t> old = signedTagIds(before->getTagIds());
        const std::vector<std::int32_t> now = signedTagIds(after->getTagIds());
        // Tags that come or go arrive with the tag array's change.
        if (!set.isValid() || old.size() != now.size() || old.empty())
            continue;
        if (!std::is_permutation(old.begin(), old.end(), now.begin()))
            continue;
        std::vector<std::int32_t>& stored = m_lists[after->getObjectId()];
        // Moves have to start from the order the views show. If stored is 4, 9, 7 while the commit
        // goes from 4, 7, 9 to 9, 4, 7, the reorder runs from stored; if stored already equals the
        // new order, nothing is announced.
        if (old == now || stored != old) {
            if (stored.size() == now.size() && std::is_permutation(stored.begin(), stored.end(), now.begin()) &&
                stored != now)
                applyReorder(set, stored, now);
            continue;
        }
        applyReorder(set, old, now);
    }
}

void TagModel::onTagArrayChanged(const Archive::ArrayChange<Tag>& changes)
{
    // Removing the cache row is enough: its signals run onTagRowsAboutToBeRemoved(), which
    // announces the child row and updates the list.
    for (const auto& tag : changes.removed)
        if (tag)
            if (const std::optional<int> row = m_tags.rowOfObject(tag->getObjectId()))
                m_tags.removeRowRange(*row, *row);

    for (const auto& tag : changes.added) {
        if (!tag || m_tags.rowOfObject(tag->getObjectId()))
            continue;
        const auto setId = std::int32_t(UsageTracker::getTagSetOfTag(tag->getObjectId()));
        const QModelIndex set = indexForTagSet(setId);
        if (!set.isValid())
            continue;
        const int shown = rowCount(set);
        // The set's archived order may name tags that have no row yet. With 4, 7, 9 listed and
        // just 4 shown, adding 9 first gives place 2, capped to 1; adding 7 then gives place 1 and
        // the order 4, 7, 9. A tag missing from the list goes last.
        int position = shown;
        if (const auto tagSet = Archive::findObject<TagSet>(Archive::ObjectId(setId), 0)) {
            const auto& ids = tagSet->getTagIds();
            position = int(std::find(ids.begin(), ids.end(), tag->getObjectId()) - ids.begin());
        }
        position = std::min(position, shown);
        beginInsertRows(set, position, position);
        insertTagRow(position, set, tag);
        endInsertRows();
    }

    for (const auto& [before, after] : changes.modified)
        if (after)
            m_tags.updateRow(after, tagRowName(after->getObjectId()), true);
}
