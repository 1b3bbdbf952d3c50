/*
 * Holds a sorted copy of the tag sets and a map from tag set id to row. setTagSets rebuilds both
 * inside one model reset, so the map matches the sorted rows. The active tag is not stored: data()
 * asks the lookup each time, and the lookup's signal is turned into a dataChanged for the row. The
 * excluded ids are kept apart from the rows.
 */
#include "touch/tag_set_object_model.h"

#include "pellin_core/diagnostics.h"
#include "touch/active_tag_lookup.h"

#include <algorithm>

namespace Touch {

TagSetObjectModel::TagSetObjectModel(std::shared_ptr<const ActiveTagLookup> activeTags, QObject* parent)
    : QAbstractListModel(parent)
    , m_activeTags(std::move(activeTags))
{
    if (!m_activeTags)
        ::assertionFailed("Assert: 'activeTagLookup' is FALSE", 22, "models/tag_set_object_model");
    connect(m_activeTags.get(), &ActiveTagLookup::activeTagForTagSetChanged, this,
            &TagSetObjectModel::activeTagChanged);
}

TagSetObjectModel::~TagSetObjectModel() = default;

int TagSetObjectModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(m_tagSets.size());
}

QVariant TagSetObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TagSet& tagSet = m_tagSets[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return tagSet.name;
    case TagSetIdRole:
        return tagSet.id;
    case TagSetRole:
        // The variant holds a copy of the entry, which stays usable after the rows change, unlike
        // the pointer from tagSetAt.
        return QVariant::fromValue(tagSet);
    case ActiveTagIdRole:
        return m_activeTags->activeTag(tagSet.id);
    case ColourRole:
        return tagSet.colour;
    case ControlPanelEditableRole:
        return tagSet.controlPanelEditable;
    case IncludedRole:
        return isTagSetIncluded(tagSet.id);
    default:
        return {};
    }
}

void TagSetObjectModel::setTagSets(const std::vector<ProjectData::TagSet>& tagSets)
{
    beginResetModel();
    m_tagSets.clear();
    m_rowOfTagSet.clear();
    m_tagSets.reserve(tagSets.size());
    for (const ProjectData::TagSet& record : tagSets)
        m_tagSets.emplace_back(record);
    // Stable, so equal user numbers keep the order given: numbers 3, 1, 3 become the second, the
    // first and then the third record.
    std::stable_sort(m_tagSets.begin(), m_tagSets.end(),
                     [](const TagSet& a, const TagSet& b) { return a.userNumber < b.userNumber; });
    // Has to follow the sort, as the map stores final row numbers.
    for (std::size_t row = 0; row < m_tagSets.size(); ++row)
        m_rowOfTagSet.emplace(m_tagSets[row].id, static_cast<int>(row));
    endResetModel();
}

void TagSetObjectModel::setExcludedTagSets(Pellin::Bitvector excluded)
{
    // Survives a later setTagSets, so the two setters can be called in either order.
    m_excludedTagSets = std::move(excluded);
    // Without rows there is no valid first or last index to report. Otherwise the whole range is
    // announced, since the old and new sets are not compared.
    if (!m_tagSets.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {IncludedRole});
}

bool TagSetObjectModel::isTagSetIncluded(TagSetId tagSetId) const
{
    return !Pellin::safeBitvectorTest(m_excludedTagSets, tagSetId);
}

const TagSet* TagSetObjectModel::tagSetAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_tagSets.size())
        return nullptr;
    return &m_tagSets[static_cast<std::size_t>(row)];
}

void TagSetObjectModel::clear()
{
    beginResetModel();
    m_tagSets.clear();
    m_rowOfTagSet.clear();
    // Clears the exclusions too, so tag sets loaded afterwards count as included until a new set
    // is given.
    m_excludedTagSets.clear();
    endResetModel();
}

void TagSetObjectModel::activeTagChanged(TagId, TagSetId tagSetId)
{
    // Tag sets that are not listed have no row to refresh.
    const auto found = m_rowOfTagSet.find(tagSetId);
    if (found != m_rowOfTagSet.end())
        emit dataChanged(index(found->second), index(found->second), {ActiveTagIdRole});
}

const TagSet* TagSetObjectModel::find(TagSetId tagSetId) const
{
    // The pointer leads into the vector, so it must not be kept across setTagSets or clear.
    const auto found = m_rowOfTagSet.find(tagSetId);
    return found == m_rowOfTagSet.end() ? nullptr : &m_tagSets[static_cast<std::size_t>(found->second)];
}

QString TagSetObjectModel::getTagSetName(TagSetId tagSetId) const
{
    const TagSet* tagSet = find(tagSetId);
    return tagSet ? tagSet->name : QString();
}

QColor TagSetObjectModel::getTagSetColour(TagSetId tagSetId) const
{
    const TagSet* tagSet = find(tagSetId);
    return tagSet ? tagSet->colour : QColor();
}

TagSetId TagSetObjectModel::getMaxTagSetId() const
{
    // The map is ordered by id, so its last key is the largest: ids 2, 9 and 4 give 9, whatever
    // their rows.
    return m_rowOfTagSet.empty() ? NoId : m_rowOfTagSet.rbegin()->first;
}

} // namespace Touch
