#pragma once

// One bar of a touch theme's day grid: where it lies in its day (minutes),
// which part of the occurrence it is, and what the event shows (name,
// colour, recurrence mark). The item itself stays with the item cache, which
// gives it its overlap slot; a detached copy carries the slot and the
// occurrence's times itself and points into nothing.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace Scheduling::Views {
class Item;
}

namespace Touch {

struct ScheduleViewItemData
{
    const Scheduling::Views::Item* item = nullptr;
    QString name;
    QColor colour;
    bool showRecurrence = false;
    int eventId = -1;
    int startMinute = 0;
    int endMinute = 0;
    int segmentKind = 0;
    // The date the occurrence starts on (for a multi-day one, its first day).
    QDate instanceStartDate;
    // Read from the item when it is detached; used only without an item.
    int overlapSlot = 0;
    QDateTime instanceStart;
    QDateTime instanceEnd;

    int overlapPosition() const;
    // The block's time text in the format ("h:mm" when empty): both times of
    // an occurrence within the day, "All day", "From" its start on its first
    // day or "Until" its end on its last; null for an unknown part.
    QString getTimeRange(const QString& format) const;
    // A copy that no longer needs the item or its occurrence: what is handed
    // to a theme, which may keep it past the next rebuild of the layout.
    ScheduleViewItemData detached() const;

    bool operator==(const ScheduleViewItemData&) const = default;
};

} // namespace Touch
