#include "touch/tag_object_model.h"

#include "pellin_core/diagnostics.h"
#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"

namespace Touch {

TagObjectModel::TagObjectModel(std::shared_ptr<const ParentTagSetLookup> parentTagSets,
                               std::shared_ptr<const ActiveTagLookup> activeTags, QObject* parent)
    : QAbstractListModel(parent)
    , m_parentTagSets(std::move(parentTagSets))
    , m_activeTags(std::move(activeTags))
{
    PELLIN_ASSERT(m_parentTagSets && m_activeTags);
    connect(m_activeTags.get(), &ActiveTagLookup::deactivatingTagForTagSet, this,
            [this](TagId tagId, TagSetId) { tagChanged(tagId); });
    connect(m_activeTags.get(), &ActiveTagLookup::activeTagForTagSetChanged, this,
            [this](TagId tagId, TagSetId) { tagChanged(tagId); });
}

TagObjectModel::~TagObjectModel() = default;

int TagObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tags.size());
}

QVariant TagObjectModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProjectData::Tag& tag = m_tags[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return tag.name;
    case TagIdRole:
        return tag.id;
    case UserNumberRole:
        return tag.userNumber;
    case ActiveRole:
        return isTagActive(tag.id);
    case TagSetIdRole:
        return tagSetOf(tag.id);
    default:
        return {};
    }
}

void TagObjectModel::addTag(const ProjectData::Tag& tag)
{
    if (tag.id == NoId || m_rows.count(tag.id) != 0)
        return;
    const int row = static_cast<int>(m_tags.size());
    beginInsertRows(QModelIndex(), row, row);
    m_tags.push_back(tag);
    m_rows.emplace(tag.id, row);
    endInsertRows();
}

void TagObjectModel::clear()
{
    beginResetModel();
    m_tags.clear();
    m_rows.clear();
    endResetModel();
}

bool TagObjectModel::isTagActive(TagId tagId) const
{
    const TagSetId tagSetId = m_parentTagSets->tagSetOf(tagId);
    return tagSetId != NoId && tagId != NoId && m_activeTags->activeTag(tagSetId) == tagId;
}

TagSetId TagObjectModel::tagSetOf(TagId tagId) const
{
    return m_parentTagSets->tagSetOf(tagId);
}

void TagObjectModel::tagChanged(TagId tagId)
{
    const auto found = m_rows.find(tagId);
    if (found == m_rows.end())
        return;
    const QModelIndex changed = index(found->second);
    emit dataChanged(changed, changed, {ActiveRole});
}

QString TagObjectModel::tagName(TagId tagId) const
{
    const auto found = m_rows.find(tagId);
    return found == m_rows.end() ? QString() : m_tags[static_cast<std::size_t>(found->second)].name;
}

} // namespace Touch
