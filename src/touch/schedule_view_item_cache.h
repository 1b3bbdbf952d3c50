#pragma once

// The bars of a touch theme's schedule page, one list per day of the visible
// range, with what each event shows. Built over the schedule's item layout,
// which owns the laid-out items and their overlaps; this cache only lists
// them and answers the page's questions.

#include "touch/schedule_view_item_data.h"

#include <QDate>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace Scheduling::Views {
class ItemCache;
}

namespace Touch {

class ScheduleViewItemCache : public QObject
{
    Q_OBJECT

public:
    explicit ScheduleViewItemCache(std::shared_ptr<Scheduling::Views::ItemCache> itemsLayout, QObject* parent = nullptr);
    ~ScheduleViewItemCache() override;

    Scheduling::Views::ItemCache& itemsLayout() { return *m_itemsLayout; }

    // No range and no days until the next setDateRange.
    void clear();
    // The days [start, end); lists of days kept stay as they are.
    void setDateRange(const QDate& start, const QDate& end);
    const QDate& startDate() const { return m_startDate; }
    // False, and nothing kept, for a date outside the range.
    bool addItem(const ScheduleViewItemData& item, const QDate& date);
    std::optional<int> getDayIndex(const QDate& date) const;
    // Called once after a rebuild.
    void notifyItemsChanged() { emit itemsChanged(); }
    // Empty outside the range.
    const std::vector<ScheduleViewItemData>& itemsForDate(const QDate& date) const;
    int itemCountForDate(const QDate& date) const;
    std::size_t itemCount() const;
    // Side-by-side bars at a minute of a day; 0 where the layout has none.
    int subdivisionsAt(const QDate& date, int point) const;

signals:
    void itemsChanged();

private:
    QDate m_startDate;
    std::shared_ptr<Scheduling::Views::ItemCache> m_itemsLayout;
    std::vector<std::vector<ScheduleViewItemData>> m_days;
};

} // namespace Touch
