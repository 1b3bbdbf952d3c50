#include "models/fixture_library_errors_model.h"

#include "fixture_library/fixture_library.h"

FixtureLibraryErrorsModel::FixtureLibraryErrorsModel(QObject* parent) : QAbstractListModel(parent) {}

void FixtureLibraryErrorsModel::setMessages(std::vector<std::pair<QString, QVariant>> messages)
{
    beginResetModel();
    m_messages = std::move(messages);
    endResetModel();
}

int FixtureLibraryErrorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_messages.size());
}

QVariant FixtureLibraryErrorsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& [text, annotation] = m_messages[static_cast<std::size_t>(index.row())];
    // An annotation without a location reads as an empty file location.
    const auto location = annotation.value<FixtureLibrary::LoadErrorLocation>();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return location.internal ? tr("Internal error: %1").arg(location.location) : location.location;
    case FileLocationRole:
        return location.internal ? QVariant() : QVariant(location.location);
    case MessageRole:
        return text;
    case InternalRole:
        return location.internal != 0;
    default:
        return {};
    }
}
