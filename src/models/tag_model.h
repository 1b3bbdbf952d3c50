#pragma once

// The one tree of the project's tags: the tag sets (object array 46) at the
// top, in the order they joined the model, and under each the tags of that
// set (object array 47) in the set's own order, its default tag first. The
// sorting and filtering proxies over it decide what lists show. Role 256 is
// a row's object id, role 257 its array (46 or 47) - one below the other
// archive lists, whose object id is role 257.
//
// The rows live in two object caches, one of tag sets and one of tags; an
// index carries its row's cache entry. A tag's row is its place in the
// model's own copy of its set's list, not its place in the tag cache, so the
// model announces new tag rows itself.

#include "models/object_cache.h"
#include "models/tag_set_and_tag_mapper_interface.h"
#include "models/tagged_cache_entry.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <map>
#include <vector>

class Tag;
class TagSet;

class TagModel : public QAbstractItemModel, public TagSetAndTagMapperInterface
{
    Q_OBJECT

public:
    static constexpr int ObjectIdRole = 256;
    static constexpr int ArrayRole = 257;
    static constexpr int TagSetEntry = 0;
    static constexpr int TagEntry = 1;

    using TagSetCacheEntry = Archive::TaggedCacheEntry<TagSet, int>;
    using TagCacheEntry = Archive::TaggedCacheEntry<Tag, int>;

    explicit TagModel(QObject* parent = nullptr);
    ~TagModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Invalid for -1, an unknown tag or a tag whose set has no row.
    QModelIndex indexForTag(std::int32_t tagId) const override;
    QModelIndex indexForTagSet(std::int32_t tagSetId) const override;
    // The model's own copy of the set's tag order; null for an unknown set.
    const std::vector<std::int32_t>* tagIdsOfTagSet(std::uint32_t tagSetId) const;
    // -1 invalid, 47 a tag, 46 a tag set.
    int arrayIdOfIndex(const QModelIndex& index) const;
    // The tag's set: the usage tracker's answer while the tag exists, else
    // the first stored list (ascending set id) holding it; -1 when none does.
    std::int64_t tagSetIdOfTag(std::int32_t tagId) const;

    // The open project's tag sets and tags (at activation), in one reset.
    void reload();
    // No rows (a project closing), in one reset.
    void clear();
    // Follow the open project's edits. Within one commit the tag sets come
    // first: a tag whose set has no row is left out.
    void onTagArrayChanged(const Archive::ArrayChange<Tag>& changes);
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes);

private:
    void connectTagSetCache();
    void connectTagCache();
    // Under a tag-set index, at position p of the set's stored list; the
    // caller announces it.
    void insertTagRow(int position, const QModelIndex& tagSet, const Archive::ConstObjectPtr<Tag>& tag);
    // The parent index and the list positions of the tags at two tag-cache rows.
    struct TagRows
    {
        QModelIndex parent;
        int first = -1;
        int last = -1;
    };
    TagRows tagRows(int firstCacheRow, int lastCacheRow) const;
    void onTagRowsAboutToBeRemoved(int first, int last);
    void onTagRowsChanged(int first, int last);
    void applyReorder(const QModelIndex& set, const std::vector<std::int32_t>& old,
                      const std::vector<std::int32_t>& now);

    Archive::ObjectCache<TagSet, TagSetCacheEntry> m_tagSets;
    Archive::ObjectCache<Tag, TagCacheEntry> m_tags;
    std::map<std::uint32_t, std::vector<std::int32_t>> m_lists;
    // Between the tag cache's two removal signals: whether a row was announced.
    bool m_removingTagRow = false;
};
