#include "scheduling/views/abstract_model.h"

#include "scheduling/event/event_series.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"

namespace Scheduling {

AbstractModel::AbstractModel(QObject* parent) : QObject(parent) {}

AbstractModel::~AbstractModel() = default;

void AbstractModel::setWindow(const QDate& from, const QDate& to)
{
    setWindow(QDateTime(from, QTime(0, 0), Qt::UTC), QDateTime(to.addDays(1), QTime(0, 0), Qt::UTC));
}

void AbstractModel::setWindow(const QDateTime& start, const QDateTime& end)
{
    m_windowStart = start;
    m_windowEnd = end;
    refresh();
}

void AbstractModel::emptySet()
{
    emit scheduleAboutToReset();
    m_occurrences.clear();
}

void AbstractModel::refresh()
{
    emptySet();
    if (hasValidWindow())
        populate(m_windowStart.date(), m_windowEnd.date());
}

void AbstractModel::clear()
{
    emptySet();
    m_windowStart = QDateTime();
    m_windowEnd = QDateTime();
}

bool AbstractModel::hasValidWindow() const
{
    return m_windowStart.isValid() && m_windowEnd.isValid() && m_windowStart <= m_windowEnd;
}

bool AbstractModel::insertOccurrence(const EventInstance& occurrence)
{
    // Occurrences mostly arrive in order: the end is a hint that usually holds.
    const std::size_t before = m_occurrences.size();
    m_occurrences.insert(m_occurrences.end(), occurrence);
    return m_occurrences.size() != before;
}

bool AbstractModel::removeOccurrencesOf(std::uint32_t eventId)
{
    return m_occurrences.get<ByEvent>().erase(eventId) != 0;
}

bool AbstractModel::hasOccurrencesOf(std::uint32_t eventId) const
{
    return m_occurrences.get<ByEvent>().count(eventId) != 0;
}

bool AbstractModel::removeOccurrence(std::uint32_t eventId, const QDateTime& start)
{
    auto& byEvent = m_occurrences.get<ByEvent>();
    for (auto [it, end] = byEvent.equal_range(eventId); it != end; ++it) {
        if (it->start == start) {
            byEvent.erase(it);
            return true;
        }
    }
    return false;
}

bool AbstractModel::removeOccurrenceOnDate(std::uint32_t eventId, const QDate& date)
{
    auto& byEvent = m_occurrences.get<ByEvent>();
    for (auto [it, end] = byEvent.equal_range(eventId); it != end; ++it) {
        if (it->start.date() == date) {
            byEvent.erase(it);
            return true;
        }
    }
    return false;
}

void AbstractModel::setOccurrenceDuration(const EventInstance* entry, std::int64_t seconds)
{
    if (!entry)
        return;
    // A modification that collides with another record erases the entry.
    m_occurrences.modify(m_occurrences.iterator_to(*entry),
                         [seconds](EventInstance& occurrence) { occurrence.durationSeconds = seconds; });
}

const EventInstance* AbstractModel::findOccurrence(std::uint32_t eventId, const QDate& date) const
{
    if (!date.isValid() || date < m_windowStart.date() || date > m_windowEnd.date())
        return nullptr;
    const auto& byEvent = m_occurrences.get<ByEvent>();
    for (auto [it, end] = byEvent.equal_range(eventId); it != end; ++it) {
        if (it->start.date() == date)
            return &*it;
    }
    return nullptr;
}

std::set<const EventInstance*> AbstractModel::getOccurrencesOf(std::uint32_t eventId) const
{
    std::set<const EventInstance*> entries;
    const auto& byEvent = m_occurrences.get<ByEvent>();
    for (auto [it, end] = byEvent.equal_range(eventId); it != end; ++it)
        entries.insert(&*it);
    return entries;
}

int AbstractModel::insertSeriesOccurrences(const EventSeries& series, std::uint32_t eventId,
                                           AstronomicalEventCalculator& calculator, const QDate& from,
                                           const QDate& to)
{
    QList<QDate> dates = occurrenceDates(series, calculator, from, to, false);
    // Occurrences moved into the window from series dates outside it.
    for (const auto& [seriesDate, extent] : series.getChanges()) {
        const QDate actual = extent.getStartDate();
        if (actual >= from && actual < to && !(seriesDate >= from && seriesDate < to))
            dates.append(seriesDate);
    }
    int inserted = 0;
    for (const QDate& date : dates) {
        // Only what takes place in the window: a change may move an
        // occurrence out, and the start date is admitted up to `to` inclusive.
        const QDate actual = series.getInstanceDate(date);
        if (actual < from || actual >= to)
            continue;
        const Extent extent = series.getInstanceExtent(date);
        if (extent.isNull())
            continue;
        const QDateTime start = resolveStart(extent, calculator);
        const std::int64_t seconds = start.secsTo(resolveEndFrom(extent, start, calculator));
        if (!start.isValid() || seconds <= 0)
            continue;
        EventInstance occurrence(start, seconds, eventId, date);
        occurrence.movedPastClockChange = isStartMovedPastClockChange(extent, calculator);
        occurrence.endMovedPastClockChange = isEndMovedPastClockChange(extent, calculator);
        if (insertOccurrence(occurrence))
            ++inserted;
    }
    return inserted;
}

} // namespace Scheduling
