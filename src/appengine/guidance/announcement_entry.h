#pragma once

// One notice of the inbox with what the store keeps of it for this run: when
// it was first seen and whether it was read. The inbox owns its entries; its
// list model reads them.

#include "appengine/guidance/announcement.h"

#include <QDateTime>

#include <memory>

struct AnnouncementEntry
{
    std::unique_ptr<Announcement> announcement;
    QDateTime timestamp; // UTC, first sight
    unsigned state = 0; // 0 unread, 1 read
};
