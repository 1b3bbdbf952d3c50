/*
 * Answers a theme's questions about a day from the layout cache, turning the date-time into its
 * UTC day first. Without a cache the answers are an empty list or 0. The cache's change signal is
 * passed on so that a theme can ask again.
 */
#include "touch/v1/qml_schedule_view_item_data.h"

#include "touch/schedule_view_item_cache.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

QmlScheduleViewItemData::QmlScheduleViewItemData(ScheduleViewItemCache* cache, QObject* parent)
    : QObject(parent)
    , m_cache(cache)
{
    qRegisterMetaType<ScheduleViewItems>();
    if (m_cache)
        connect(m_cache, &ScheduleViewItemCache::itemsChanged, this, &QmlScheduleViewItemData::itemsChanged);
}

QmlScheduleViewItemData::~QmlScheduleViewItemData() = default;

QVariant QmlScheduleViewItemData::itemsForDate(const QDateTime& date) const
{
    ScheduleViewItems items;
    if (m_cache) {
        // A reference into the cache, used only while the loop copies from it; what leaves this
        // method does not depend on it.
        const std::vector<ScheduleViewItemData>& cached = m_cache->itemsForDate(toUtcDate(date));
        items.reserve(cached.size());
        for (const ScheduleViewItemData& item : cached)
            items.push_back(item.detached());
    }
    return QVariant::fromValue(std::move(items));
}

int QmlScheduleViewItemData::itemCountForDate(const QDateTime& date) const
{
    return m_cache ? m_cache->itemCountForDate(toUtcDate(date)) : 0;
}

int QmlScheduleViewItemData::subdivisionsAt(const QDateTime& date, int point) const
{
    return m_cache ? m_cache->subdivisionsAt(toUtcDate(date), point) : 0;
}

} // namespace Touch::V1
