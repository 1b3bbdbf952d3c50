#include "appengine/guidance/announcement_database.h"

AnnouncementDatabase::AnnouncementDatabase(QObject* parent)
    : QAbstractListModel(parent)
{
}

AnnouncementDatabase::~AnnouncementDatabase() = default;

int AnnouncementDatabase::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant AnnouncementDatabase::data(const QModelIndex&, int) const
{
    return {};
}

void AnnouncementDatabase::updateIcons()
{
}

void AnnouncementDatabase::retranslate()
{
}
