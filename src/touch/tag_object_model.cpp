/*
 * Keeps the tags in a vector, one row each, with a map from tag id to row for lookups by id. A
 * request to activate a tag changes no flag here: activateTag passes it to the active-tag lookup,
 * and the lookup's signals come back through setTagActive, which sets the flag on the Tag. Tag
 * sets are not stored but asked of the parent lookup.
 */
#include "touch/tag_object_model.h"

#include "pellin_core/diagnostics.h"
#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/touch_tag.h"

namespace Touch {

TagObjectModel::TagObjectModel(std::shared_ptr<const ParentTagSetLookup> parentTagSets,
                               std::shared_ptr<ActiveTagLookup> activeTags, QObject* parent)
    : QAbstractListModel(parent)
    , m_activeTags(std::move(activeTags))
    , m_parentTagSets(std::move(parentTagSets))
{
    if (!m_activeTags)
        ::assertionFailed("Assert: 'activeTagLookup' is FALSE", 31, "models/tag_object_model");
    if (!m_parentTagSets)
        ::assertionFailed("Assert: 'tagSetLookup' is FALSE", 32, "models/tag_object_model");
    // With this model as the context object, both connections end when it is destroyed, though the
    // shared lookup may live on.
    connect(m_activeTags.get(), &ActiveTagLookup::deactivatingTagForTagSet, this,
            [this](TagId tagId, TagSetId) { setTagActive(tagId, false); });
    connect(m_activeTags.get(), &ActiveTagLookup::activeTagForTagSetChanged, this,
            [this](TagId tagId, TagSetId) { setTagActive(tagId, true); });
}

TagObjectModel::~TagObjectModel() = default;

int TagObjectModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(m_tags.size());
}

QVariant TagObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    Tag* tag = m_tags[static_cast<std::size_t>(index.row())].get();
    switch (role) {
    case Qt::DisplayRole:
        return tag->getName();
    case TagIdRole:
        return tag->getId();
    // The pointer stays owned by the model and dangles after clear().
    case TagRole:
        return QVariant::fromValue(tag);
    case TagSetIdRole:
        return getParentTagSetId(tag->getId());
    case UserNumberRole:
        return tag->getUserNumber();
    default:
        return {};
    }
}

void TagObjectModel::addTag(const ProjectData::Tag& record)
{
    // The new row's number is the size before the append. The vector may change only between the
    // begin and end calls, or attached views lose track of the rows.
    const int row = static_cast<int>(m_tags.size());
    beginInsertRows(QModelIndex(), row, row);
    auto tag = std::make_unique<Tag>(record);
    const TagId tagId = record.id;
    // Captures the id by value, since the record is a reference that may be gone when the request
    // comes.
    connect(tag.get(), &Tag::activateRequested, this, [this, tagId] { activateTag(tagId); });
    // For an id added at rows 0 and 3, emplace leaves the entry at 0.
    m_rowOfTag.emplace(tagId, row);
    m_tags.push_back(std::move(tag));
    endInsertRows();
}

void TagObjectModel::clear()
{
    beginResetModel();
    // Both containers are emptied together: getTag indexes the vector with rows from the map
    // without a range check.
    m_tags.clear();
    m_rowOfTag.clear();
    endResetModel();
}

void TagObjectModel::activateTag(TagId tagId)
{
    if (getTag(tagId))
        m_activeTags->setActiveTag(tagId);
}

bool TagObjectModel::isTagActive(TagId tagId) const
{
    const Tag* tag = getTag(tagId);
    return tag && tag->isActive();
}

Tag* TagObjectModel::getTag(TagId tagId) const
{
    const auto found = m_rowOfTag.find(tagId);
    return found == m_rowOfTag.end() ? nullptr : m_tags[static_cast<std::size_t>(found->second)].get();
}

Tag* TagObjectModel::tagAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_tags.size())
        return nullptr;
    return m_tags[static_cast<std::size_t>(row)].get();
}

TagSetId TagObjectModel::getParentTagSetId(TagId tagId) const
{
    // Does not look at the rows, so a tag that is not listed can still have a tag set.
    return m_parentTagSets->tagSetOf(tagId);
}

QString TagObjectModel::getTagName(TagId tagId) const
{
    const Tag* tag = getTag(tagId);
    return tag ? tag->getName() : QString();
}

void TagObjectModel::setTagActive(TagId tagId, bool active)
{
    // The lookup may report tags that are not listed here; those are passed over. No dataChanged
    // is sent, as none of the roles carries the active flag.
    if (Tag* tag = getTag(tagId))
        tag->setActive(active);
}

} // namespace Touch
