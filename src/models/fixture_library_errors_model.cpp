#include "models/fixture_library_errors_model.h"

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
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const auto& [text, annotation] = m_messages[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return text;
    if (role == AnnotationRole)
        return annotation;
    return {};
}
