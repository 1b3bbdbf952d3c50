#pragma once

// The problems found while the fixture library loaded at start-up: one row
// per message with its annotation (where it happened). Kept for whoever shows
// the library's problems; nothing is shown at start-up.

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class FixtureLibraryErrorsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int AnnotationRole = Qt::UserRole + 1;

    explicit FixtureLibraryErrorsModel(QObject* parent = nullptr);

    // Replaces every row in one model reset.
    void setMessages(std::vector<std::pair<QString, QVariant>> messages);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::pair<QString, QVariant>> m_messages;
};
