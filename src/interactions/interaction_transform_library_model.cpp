/*
 * Presents the library's entries as a flat, read-only Qt list, with row numbers equal to library
 * positions. Each request reads straight from the library, so nothing is cached here.
 */
#include "interactions/interaction_transform_library_model.h"

#include "interactions/interaction_transform_library.h"

InteractionTransformLibraryModel::InteractionTransformLibraryModel(const InteractionTransformLibrary& library,
                                                                   QObject* parent)
    : QAbstractListModel(parent)
    , m_library(&library)
{
}

int InteractionTransformLibraryModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_library->size());
}

QVariant InteractionTransformLibraryModel::data(const QModelIndex& index, int role) const
{
    // This guards entryAt, which does not check its position.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const auto position = static_cast<std::size_t>(index.row());
    const InteractionTransformLibrary::Entry& entry = m_library->entryAt(position);
    switch (role) {
    case Qt::DisplayRole:
        return entry.factory->getName();
    case PositionRole:
        // Through a sorting proxy the row number changes but this value does not: proxy row 0 may
        // still report position 9.
        return QVariant::fromValue(static_cast<quint64>(position));
    case InputTypeRole:
        return QVariant::fromValue(entry.inputType);
    case OutputTypeRole:
        return QVariant::fromValue(entry.outputType);
    case DescriptionRole:
        return entry.factory->getDescription();
    default:
        return QVariant();
    }
}
