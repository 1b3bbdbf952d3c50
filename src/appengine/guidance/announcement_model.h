#pragma once

// The announcement store's notices as list rows, in the store's order: the
// title as display text, then the key, text, first-seen time, read state and
// priority under their roles. Only the store changes it.

#include <QAbstractListModel>

class AnnouncementDatabase;
class AnnouncementRows;

class AnnouncementModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        KeyRole = 257,
        TextRole = 258,
        TimestampRole = 259,
        ReadRole = 260,
        PriorityRole = 261,
    };

    // The rows and the parent are the store that owns the model.
    AnnouncementModel(const AnnouncementRows& rows, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    friend class AnnouncementDatabase;

    const AnnouncementRows& m_rows;
};
