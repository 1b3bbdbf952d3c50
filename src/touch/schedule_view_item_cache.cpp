#include "touch/schedule_view_item_cache.h"

#include "scheduling/views/view_item_cache.h"

namespace Touch {

ScheduleViewItemCache::ScheduleViewItemCache(std::shared_ptr<Scheduling::Views::ItemCache> itemCache, QObject* parent)
    : QObject(parent)
    , m_itemCache(std::move(itemCache))
{
}

ScheduleViewItemCache::~ScheduleViewItemCache() = default;

void ScheduleViewItemCache::clear()
{
    m_days.clear();
}

void ScheduleViewItemCache::setRange(const QDate& start, const QDate& end)
{
    m_start = start;
    m_end = end;
    m_days.clear();
}

bool ScheduleViewItemCache::addItem(const ScheduleViewItemData& item, const QDate& date)
{
    if (!m_start.isValid() || !m_end.isValid() || !date.isValid() || date < m_start || date >= m_end)
        return false;
    m_days[date].push_back(item);
    return true;
}

const std::vector<ScheduleViewItemData>& ScheduleViewItemCache::itemsOn(const QDate& date) const
{
    static const std::vector<ScheduleViewItemData> none;
    const auto found = m_days.find(date);
    return found == m_days.end() ? none : found->second;
}

std::size_t ScheduleViewItemCache::itemCount() const
{
    std::size_t count = 0;
    for (const auto& [date, items] : m_days)
        count += items.size();
    return count;
}

} // namespace Touch
