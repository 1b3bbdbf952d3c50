#include "touch/tag_set_object_model.h"

#include "touch/active_tag_lookup.h"

#include <QColor>

namespace Touch {

TagSetObjectModel::TagSetObjectModel(std::shared_ptr<const ActiveTagLookup> activeTags, QObject* parent)
    : QAbstractListModel(parent)
    , m_activeTags(std::move(activeTags))
{
    if (m_activeTags)
        connect(m_activeTags.get(), &ActiveTagLookup::activeTagForTagSetChanged, this,
                &TagSetObjectModel::activeTagChanged);
}

TagSetObjectModel::~TagSetObjectModel() = default;

int TagSetObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tagSets.size());
}

QVariant TagSetObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProjectData::TagSet& tagSet = m_tagSets[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return tagSet.name;
    case TagSetIdRole:
        return tagSet.id;
    case UserNumberRole:
        return tagSet.userNumber;
    case ColourRole:
        return QColor::fromRgb(tagSet.colour);
    case ActiveTagRole:
        return m_activeTags ? m_activeTags->activeTag(tagSet.id) : NoId;
    case SelectedRole:
        return isSelected(tagSet.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> TagSetObjectModel::roleNames() const
{
    return {{TagSetIdRole, "tagSetId"}, {UserNumberRole, "userNumber"}, {NameRole, "name"},
            {ColourRole, "colour"},     {ActiveTagRole, "activeTag"},   {SelectedRole, "selected"}};
}

void TagSetObjectModel::setTagSets(const std::vector<ProjectData::TagSet>& tagSets)
{
    beginResetModel();
    m_tagSets.clear();
    m_byId.clear();
    for (const ProjectData::TagSet& tagSet : tagSets) {
        if (tagSet.id == NoId || m_byId.count(tagSet.id) != 0)
            continue;
        m_byId.emplace(tagSet.id, static_cast<int>(m_tagSets.size()));
        m_tagSets.push_back(tagSet);
    }
    endResetModel();
}

void TagSetObjectModel::setSelection(const Pellin::Bitvector& selection)
{
    m_selection = selection;
    if (!m_tagSets.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

bool TagSetObjectModel::isSelected(TagSetId tagSetId) const
{
    return Pellin::safeBitvectorTest(m_selection, tagSetId);
}

void TagSetObjectModel::clear()
{
    beginResetModel();
    m_tagSets.clear();
    m_byId.clear();
    m_selection.clear();
    endResetModel();
}

void TagSetObjectModel::activeTagChanged(TagId, TagSetId tagSetId)
{
    const auto found = m_byId.find(tagSetId);
    if (found != m_byId.end())
        emit dataChanged(index(found->second), index(found->second), {ActiveTagRole});
}

const ProjectData::TagSet* TagSetObjectModel::find(TagSetId tagSetId) const
{
    const auto found = m_byId.find(tagSetId);
    return found == m_byId.end() ? nullptr : &m_tagSets[static_cast<std::size_t>(found->second)];
}

QString TagSetObjectModel::tagSetName(TagSetId tagSetId) const
{
    const ProjectData::TagSet* tagSet = find(tagSetId);
    return tagSet ? tagSet->name : QString();
}

QColor TagSetObjectModel::tagSetColour(TagSetId tagSetId) const
{
    const ProjectData::TagSet* tagSet = find(tagSetId);
    return tagSet ? QColor::fromRgb(tagSet->colour) : QColor();
}

TagSetId TagSetObjectModel::largestTagSetId() const
{
    return m_byId.empty() ? NoId : m_byId.rbegin()->first;
}

} // namespace Touch
