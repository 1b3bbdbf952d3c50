#pragma once

// The problems found while the fixture library loaded at start-up: one row
// per message with the place it concerns, a library file or a location
// inside the program ("Internal error: ..."). Filled once; the start's
// notice names the first few, with their reasons.

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class FixtureLibraryErrorsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The file location; invalid for an internal one.
    static constexpr int FileLocationRole = 256;
    static constexpr int MessageRole = 257;
    static constexpr int InternalRole = 258;

    explicit FixtureLibraryErrorsModel(QObject* parent = nullptr);

    // Replaces every row in one model reset.
    void setMessages(std::vector<std::pair<QString, QVariant>> messages);

    // What the landing page says of the problems, empty without any: each
    // place and reason, the first `listed` of them, and how many more.
    static constexpr int NoticeListedProblems = 5;
    QString startNotice(int listed = NoticeListedProblems) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::pair<QString, QVariant>> m_messages;
};
