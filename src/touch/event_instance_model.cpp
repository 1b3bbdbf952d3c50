#include "touch/event_instance_model.h"

#include "pellin_core/diagnostics.h"
#include "touch/abstract_event_instance_data_cache.h"
#include "touch/event_display_data_cache.h"
#include "touch/schedule_view_state.h"


#include <limits>

namespace Touch {

namespace {

constexpr std::int64_t MaxDuration = 100LL * 366 * 86400;

} // namespace

EventInstanceModel::EventInstanceModel(std::shared_ptr<AbstractEventInstanceDataCache> cache,
                                       std::shared_ptr<ScheduleViewState> viewState,
                                       const EventDisplayDataCache& displayData, QObject* parent)
    : Scheduling::AbstractModel(parent)
    , m_viewState(std::move(viewState))
    , m_cache(std::move(cache))
    , m_displayData(displayData)
{
    if (!m_cache)
        ::assertionFailed("Assert: 'rawData' is FALSE", 34, "models/event_instance_model");
    if (!m_viewState)
        ::assertionFailed("Assert: 'viewState' is FALSE", 37, "models/event_instance_model");
    connect(m_cache.get(), &AbstractEventInstanceDataCache::instanceDataReady, this,
            &EventInstanceModel::instancesReady);
    connect(m_viewState.get(), &ScheduleViewState::viewDateRangeChanged, this, &EventInstanceModel::showViewRange);
    connect(m_viewState.get(), &ScheduleViewState::eventFiltersChanged, this, &EventInstanceModel::refresh);
}

EventInstanceModel::~EventInstanceModel() = default;

void EventInstanceModel::showViewRange()
{
    setWindow(m_viewState->getRangeStart(), m_viewState->getRangeEnd());
}

void EventInstanceModel::populate(const QDate& from, const QDate& to)
{
    // The site's midnights, on the scale the occurrences come on: their
    // starts are the site's wall-clock readings counted as UTC, so a day is
    // always 00:00 to 00:00 UTC. This computer's midnights would cut the
    // day short or long by the distance between its zone and UTC, and by
    // an hour on a day its clocks change.
    const TimeSinceEpoch start = QDateTime(from, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const TimeSinceEpoch end = QDateTime(to, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    m_cache->requestRange(start, end);
}

bool EventInstanceModel::isVisible(int eventId) const
{
    const auto [kind, container] = m_displayData.filterKey(eventId);
    // Belonging to no space, it is shown wherever the schedule is.
    if (kind == EventDisplayDataCache::GoneSceneEvent)
        return true;
    if (container < 0)
        return false;
    if (kind == EventDisplayDataCache::SceneEvent)
        return m_viewState->areSpaceEventsVisible(static_cast<std::uint32_t>(container));
    if (kind == EventDisplayDataCache::TagEvent)
        return m_viewState->areTagSetEventsVisible(static_cast<std::uint32_t>(container));
    return false;
}

void EventInstanceModel::instancesReady(TimeSinceEpoch rangeStart, TimeSinceEpoch rangeEnd)
{
    const auto [windowStart, windowEnd] = getWindow();
    if (!windowStart.isValid() || !windowEnd.isValid())
        return;
    const TimeSinceEpoch windowFrom = windowStart.toSecsSinceEpoch();
    const TimeSinceEpoch windowTo = windowEnd.toSecsSinceEpoch();
    const TimeSinceEpoch first = std::max(rangeStart, windowFrom);
    const TimeSinceEpoch last = std::min(rangeEnd, windowTo);
    if (first >= last)
        return;
    // From the earliest entry on: an occurrence that began days before the
    // window may still reach into it.
    for (const EventInstanceData& entry : m_cache->instancesBetween(m_cache->earliestStart(), last)) {
        if (entry.eventId == -1 || entry.duration <= 0 || entry.start >= windowTo)
            continue;
        // Saturating: a hostile duration must not wrap the end around.
        const TimeSinceEpoch end = entry.duration > std::numeric_limits<TimeSinceEpoch>::max() - entry.start
                                       ? std::numeric_limits<TimeSinceEpoch>::max()
                                       : entry.start + entry.duration;
        if (end <= windowFrom || !isVisible(entry.eventId))
            continue;
        // A plain UTC date-time: a zoned one costs a zone lookup per
        // occurrence and the occurrence keeps only its UTC wall time.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(entry.start, Qt::UTC);
        if (!start.isValid())
            continue;
        // A century is longer than any schedule shows and keeps every end a
        // date-time that exists.
        const std::int64_t duration = std::min<std::int64_t>(entry.duration, MaxDuration);
        insertOccurrence(Scheduling::EventInstance(start, duration, static_cast<std::uint32_t>(entry.eventId),
                                                   start.date()));
    }
    emit scheduleChanged();
}

} // namespace Touch
