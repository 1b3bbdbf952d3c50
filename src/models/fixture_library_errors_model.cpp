/*
 * Keeps load messages as pairs of text and annotation and presents them both as list rows and as
 * one notice text. The annotation is decoded in data() alone; the notice reads its lines back
 * through the model's own indexes, so notice and list word a problem alike.
 */
#include "models/fixture_library_errors_model.h"

#include "fixture_library/fixture_library.h"

#include <QStringList>

#include <algorithm>

FixtureLibraryErrorsModel::FixtureLibraryErrorsModel(QObject* parent) : QAbstractListModel(parent) {}

void FixtureLibraryErrorsModel::setMessages(std::vector<std::pair<QString, QVariant>> messages)
{
    beginResetModel();
    m_messages = std::move(messages);
    endResetModel();
}

QString FixtureLibraryErrorsModel::startNotice(int listed) const
{
    const int count = rowCount();
    if (count == 0)
        return {};
    QStringList lines{count == 1 ? tr("The fixture library could not read one definition; the fixture types in "
                                      "it are left out:")
                                 : tr("The fixture library could not read %1 definitions; the fixture types in "
                                      "them are left out:")
                                       .arg(count)};
    // With 7 problems and 5 listed, five lines are written and the closing line counts 2 more.
    // With 3 problems min() ends the loop at the last row and no closing line follows.
    for (int row = 0; row < std::min(count, listed); ++row) {
        const QModelIndex place = index(row, 0);
        lines << tr("%1: %2").arg(place.data().toString(), place.data(MessageRole).toString());
    }
    if (count > listed)
        lines << tr("and %1 more, listed under the fixture library's problems.").arg(count - listed);
    return lines.join(QLatin1Char('\n'));
}

int FixtureLibraryErrorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_messages.size());
}

QVariant FixtureLibraryErrorsModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows outside the list, so the vector access below stays in range.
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
        // The invalid variant keeps a place inside the program from being taken for a file path.
        return location.internal ? QVariant() : QVariant(location.location);
    case MessageRole:
        return text;
    case InternalRole:
        return location.internal != 0;
    default:
        return {};
    }
}
