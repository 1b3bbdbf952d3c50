#pragma once

// A theme's view of the schedule's laid-out bars: the items of a day, their
// number, and how many side-by-side subdivisions a minute of a day has. The
// items go to the theme as detached copies (ScheduleViewItems), which QML
// treats as an opaque value and hands to the schedule item list: the cache
// frees its items on every rebuild, and a binding may still hold the last
// value it was given.

#include "touch/schedule_view_item_data.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QVariant>

#include <vector>

namespace Touch {
class ScheduleViewItemCache;
}

namespace Touch::V1 {

using ScheduleViewItems = std::vector<ScheduleViewItemData>;

class QmlScheduleViewItemData : public QObject
{
    Q_OBJECT

public:
    // The cache outlives the wrapper.
    explicit QmlScheduleViewItemData(ScheduleViewItemCache* cache, QObject* parent = nullptr);
    ~QmlScheduleViewItemData() override;

    // A ScheduleViewItems value, in the cache's order; empty outside its range.
    Q_INVOKABLE QVariant itemsForDate(const QDateTime& date) const;
    Q_INVOKABLE int itemCountForDate(const QDateTime& date) const;
    Q_INVOKABLE int subdivisionsAt(const QDateTime& date, int point) const;

signals:
    void itemsChanged();

private:
    ScheduleViewItemCache* m_cache;
};

} // namespace Touch::V1

Q_DECLARE_METATYPE(Touch::V1::ScheduleViewItems)
