/*
 * Presents the inbox's entries as a flat, read-only list that holds no data of its own: each call
 * asks the AnnouncementRows it was given. The row signals are sent from outside by
 * AnnouncementDatabase, a friend, which has to wrap its insertions and removals in the begin and
 * end calls.
 */
#include "appengine/guidance/announcement_model.h"

#include "appengine/guidance/announcement_entry.h"
#include "appengine/guidance/announcement_rows.h"

AnnouncementModel::AnnouncementModel(const AnnouncementRows& rows, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(rows)
{
}

int AnnouncementModel::rowCount(const QModelIndex& parent) const
{
    // List items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows.count();
}

QVariant AnnouncementModel::data(const QModelIndex& index, int role) const
{
    const AnnouncementEntry* entry = index.isValid() && index.column() == 0 ? m_rows.entry(index.row()) : nullptr;
    if (!entry)
        return {};
    const Announcement& announcement = *entry->announcement;
    switch (role) {
    case Qt::DisplayRole:
        return announcement.title();
    case KeyRole:
        return QVariant::fromValue(announcement.key());
    case TextRole:
        return announcement.text();
    case TimestampRole:
        return entry->timestamp;
    case ReadRole:
        return entry->state == 1;
    case PriorityRole:
        return QVariant::fromValue(announcement.priority());
    default:
        return {};
    }
}
