/*
 * Holds a list of tags, each with a check state, and decides whether a set of categories satisfies
 * the checked ones. Changes to the checks are announced twice: dataChanged or a model reset for
 * views, and checkedTagsChanged for whoever filters by the tags.
 */
#include "programming/presets/preset_tag_model.h"

#include <algorithm>

namespace PresetTemplates {

TagModel::TagModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void TagModel::setTags(const QStringList& tags)
{
    beginResetModel();
    // Read before the clear, which loses the old states. The signal waits until the reset has
    // ended, so a listener that calls anyChecked sees the new tags.
    const bool hadChecked = anyChecked();
    m_tags.clear();
    m_tags.reserve(static_cast<std::size_t>(tags.size()));
    for (const QString& tag : tags)
        m_tags.push_back(Tag{tag, Qt::Unchecked});
    endResetModel();
    if (hadChecked)
        emit checkedTagsChanged();
}

void TagModel::clearChecks()
{
    // With no rows, the index of the last row below would be invalid.
    if (m_tags.empty())
        return;
    for (Tag& tag : m_tags)
        tag.state = Qt::Unchecked;
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit checkedTagsChanged();
}

bool TagModel::anyChecked() const
{
    return std::any_of(m_tags.begin(), m_tags.end(), [](const Tag& t) { return t.state != Qt::Unchecked; });
}

bool TagModel::acceptsCategories(const QStringList& categories) const
{
    // With A and B checked, the categories A, B and C pass and A alone does not. With nothing
    // checked, any list passes, even an empty one.
    return std::all_of(m_tags.begin(), m_tags.end(), [&categories](const Tag& t) {
        return t.state == Qt::Unchecked || categories.contains(t.text, Qt::CaseSensitive);
    });
}

int TagModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tags.size());
}

Qt::ItemFlags TagModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

QVariant TagModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() != 0)
        return QVariant();
    const Tag& tag = m_tags[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return tag.text;
    if (role == Qt::CheckStateRole)
        return QVariant(tag.state);
    return QVariant();
}

bool TagModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QAbstractListModel::setData(index, value, role);
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() != 0)
        return false;
    bool converted = false;
    int state = value.toInt(&converted);
    // A value that is no number counts as unchecked.
    if (!converted)
        state = 0;
    Tag& tag = m_tags[static_cast<std::size_t>(index.row())];
    // Setting 2 (Qt::Checked) on an unchecked tag stores it and emits both signals; setting 2
    // again stops here, which spares the filter a needless pass.
    if (tag.state == state)
        return false;
    tag.state = state;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkedTagsChanged();
    return true;
}

} // namespace PresetTemplates
