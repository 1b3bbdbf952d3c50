#pragma once

// The one tree of the project's tags: the tag sets (object array 46) at the
// top, in the order they joined the model, and under each the tags of that
// set (object array 47) in the set's own order, its default tag first. The
// sorting and filtering proxies over it decide what lists show. Role 256 is
// a row's object id, role 257 its array (46 or 47).

#include <QAbstractItemModel>

#include <cstdint>
#include <map>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Tag;
class TagSet;

class TagModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int ObjectIdRole = 256;
    static constexpr int ArrayRole = 257;

    explicit TagModel(QObject* parent = nullptr);
    ~TagModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Invalid for -1, an unknown tag or a tag whose set has no row.
    QModelIndex indexForTag(std::int32_t tagId) const;
    QModelIndex indexForTagSet(std::int32_t tagSetId) const;
    // The model's own copy of the set's tag order; null for an unknown set.
    const std::vector<std::int32_t>* tagIdsOfTagSet(std::uint32_t tagSetId) const;
    // -1 invalid, 47 a tag, 46 a tag set.
    int arrayIdOfIndex(const QModelIndex& index) const;

    // The open project's tag sets and tags (at activation), in one reset.
    void reload();
    // No rows (a project closing), in one reset.
    void clear();
    // Follow the open project's edits. Within one commit the tag sets come
    // first: a tag whose set has no row is left out.
    void onTagArrayChanged(const Archive::ArrayChange<Tag>& changes);
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes);

private:
    struct TagSetRow
    {
        std::uint32_t id = 0;
        QString name;
    };

    int rowOfTagSet(std::uint32_t tagSetId) const;
    // The set whose list holds the tag; -1 when none does.
    std::int64_t tagSetOfListedTag(std::int32_t tagId) const;
    QString tagText(std::uint32_t tagId) const;

    std::vector<TagSetRow> m_tagSets;
    std::map<std::uint32_t, std::vector<std::int32_t>> m_lists;
    std::map<std::int32_t, QString> m_tagNames;
};
