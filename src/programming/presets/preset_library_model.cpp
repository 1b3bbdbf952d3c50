/*
 * Presents a library's entries as list rows without a copy of its own: counts and values are read
 * from the library whenever they are asked for. The library's signals are turned into the model's
 * row and data notices, so a view follows additions, removals and new ids.
 */
#include "programming/presets/preset_library_model.h"

#include "programming/presets/preset_library.h"

namespace PresetTemplates {

LibraryModel::LibraryModel(Library* library, QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
{
    connect(library, &Library::presetDataChanged, this, &LibraryModel::allDataChanged);
    connect(library, &Library::idsChanged, this, &LibraryModel::allDataChanged);
    // Has to run before the library's vector grows, and endInsertRows after it, since Qt expects
    // rowCount to change between the two calls.
    connect(library, &Library::aboutToAddPresetTemplate, this,
            [this](Library::index_t i) { beginInsertRows(QModelIndex(), i, i); });
    connect(library, &Library::addedPresetTemplate, this, [this](Library::index_t) { endInsertRows(); });
    connect(library, &Library::aboutToRemovePresetTemplate, this,
            [this](Library::index_t i) { beginRemoveRows(QModelIndex(), i, i); });
    connect(library, &Library::removedPresetTemplate, this, [this](Library::index_t) { endRemoveRows(); });
}

void LibraryModel::allDataChanged()
{
    // An empty library has no rows to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int LibraryModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_library->entries().size());
}

QVariant LibraryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() != 0)
        return QVariant();
    const Library::Entry& entry = m_library->entries()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.factory->getName();
    case Qt::DecorationRole:
        return entry.icon;
    case IdRole:
        // An entry without an id yields 65535 here, not an invalid value.
        return int(entry.id);
    case CategoriesRole:
        return entry.factory->getCategories();
    case ElementTypeRole:
        return static_cast<unsigned int>(entry.factory->getElementType());
    default:
        return QVariant();
    }
}

QModelIndex LibraryModel::indexOfType(std::uint16_t id) const
{
    const int row = m_library->indexOfType(id);
    return row < 0 ? QModelIndex() : index(row, 0);
}

} // namespace PresetTemplates
