#include "touch/schedule_view_item_cache.h"

#include "pellin_core/diagnostics.h"
#include "scheduling/views/view_item_cache.h"

#include <QPoint>

#include <algorithm>

namespace Touch {

namespace {

// A range no schedule page shows; a corrupt date pair must not size the day lists to millions.
constexpr qint64 MaxDays = 366;

} // namespace

ScheduleViewItemCache::ScheduleViewItemCache(std::shared_ptr<Scheduling::Views::ItemCache> itemsLayout,
                                             QObject* parent)
    : QObject(parent)
    , m_itemsLayout(std::move(itemsLayout))
{
    if (!m_itemsLayout)
        ::assertionFailed("Assert: 'itemsLayout' is FALSE", 26, "models/schedule_view_item_cache");
}

ScheduleViewItemCache::~ScheduleViewItemCache() = default;

void ScheduleViewItemCache::clear()
{
    m_startDate = QDate();
    m_days.clear();
}

void ScheduleViewItemCache::setDateRange(const QDate& start, const QDate& end)
{
    m_startDate = start;
    const qint64 days = start.isValid() && end.isValid() ? std::clamp<qint64>(start.daysTo(end), 0, MaxDays) : 0;
    m_days.resize(static_cast<std::size_t>(days));
}

std::optional<int> ScheduleViewItemCache::getDayIndex(const QDate& date) const
{
    if (!m_startDate.isValid() || !date.isValid())
        return std::nullopt;
    const qint64 offset = m_startDate.daysTo(date);
    if (offset < 0 || offset >= static_cast<qint64>(m_days.size()))
        return std::nullopt;
    return static_cast<int>(offset);
}

bool ScheduleViewItemCache::addItem(const ScheduleViewItemData& item, const QDate& date)
{
    const std::optional<int> day = getDayIndex(date);
    if (!day)
        return false;
    m_days[static_cast<std::size_t>(*day)].push_back(item);
    return true;
}

const std::vector<ScheduleViewItemData>& ScheduleViewItemCache::itemsForDate(const QDate& date) const
{
    static const std::vector<ScheduleViewItemData> none;
    const std::optional<int> day = getDayIndex(date);
    return day ? m_days[static_cast<std::size_t>(*day)] : none;
}

int ScheduleViewItemCache::itemCountForDate(const QDate& date) const
{
    return static_cast<int>(itemsForDate(date).size());
}

std::size_t ScheduleViewItemCache::itemCount() const
{
    std::size_t count = 0;
    for (const auto& items : m_days)
        count += items.size();
    return count;
}

int ScheduleViewItemCache::subdivisionsAt(const QDate& date, int point) const
{
    if (!m_startDate.isValid() || !date.isValid())
        return 0;
    const qint64 column = m_startDate.daysTo(date);
    if (column < 0 || column > MaxDays)
        return 0;
    return m_itemsLayout->overlapCountAt(QPoint(static_cast<int>(column), point));
}

} // namespace Touch
