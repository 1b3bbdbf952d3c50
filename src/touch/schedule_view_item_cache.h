#pragma once

// The bars of a touch theme's schedule page, per day of the visible range,
// with what each event shows. Built over the schedule's item cache, which
// owns the items and lays out their overlaps; this cache only lists them.

#include "touch/schedule_view_item_data.h"

#include <QDate>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

namespace Scheduling::Views {
class ItemCache;
}

namespace Touch {

class ScheduleViewItemCache : public QObject
{
    Q_OBJECT

public:
    explicit ScheduleViewItemCache(std::shared_ptr<Scheduling::Views::ItemCache> itemCache, QObject* parent = nullptr);
    ~ScheduleViewItemCache() override;

    Scheduling::Views::ItemCache& itemCache() { return *m_itemCache; }
    void clear();
    // The days [start, end).
    void setRange(const QDate& start, const QDate& end);
    const QDate& rangeStart() const { return m_start; }
    const QDate& rangeEnd() const { return m_end; }
    // Ignored without a range or for a date outside it.
    bool addItem(const ScheduleViewItemData& item, const QDate& date);
    // Empty for a day without bars.
    const std::vector<ScheduleViewItemData>& itemsOn(const QDate& date) const;
    std::size_t itemCount() const;

signals:
    void itemsChanged();

private:
    std::shared_ptr<Scheduling::Views::ItemCache> m_itemCache;
    QDate m_start;
    QDate m_end;
    std::map<QDate, std::vector<ScheduleViewItemData>> m_days;
};

} // namespace Touch
