/*
 * Holds resolved occurrences in one sorted set and, for each event, a list of pointers into that
 * set. Setting a window leads to a refresh, which announces the reset, empties both containers and
 * calls populate; a derived model can fill them through insertSeriesOccurrences, which resolves
 * each date and passes it to insertOccurrence. The set's nodes do not move, so a listed pointer
 * stays good until its record is erased. Each removal must therefore update the set and the list
 * together, and drop an event's list once it is empty.
 */
#include "scheduling/views/abstract_model.h"

#include "scheduling/event/event_series.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"

#include <algorithm>

namespace Scheduling {

AbstractModel::AbstractModel(QObject* parent) : QObject(parent) {}

AbstractModel::~AbstractModel() = default;

void AbstractModel::setWindow(const QDate& from, const QDate& to)
{
    // The last day is included by ending at the next midnight: 1 to 3 May becomes 1 May 00:00 to 4
    // May 00:00, and populate gets 1 May and 4 May as a half-open range.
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
    // Listeners may still hold pointers into the set, so the signal has to go out while the
    // records exist.
    emit scheduleAboutToReset();
    m_occurrences.clear();
    m_byEvent.clear();
}

void AbstractModel::refresh()
{
    emptySet();
    if (hasValidWindow())
        populate(m_windowStart.date(), m_windowEnd.date());
}

void AbstractModel::clear()
{
    // Emptying comes first, so listeners to the reset signal still see the old window. Afterwards
    // the null window makes a later refresh leave the set empty.
    emptySet();
    m_windowStart = QDateTime();
    m_windowEnd = QDateTime();
}

bool AbstractModel::hasValidWindow() const
{
    // A window that starts and ends at the same moment counts as valid.
    return m_windowStart.isValid() && m_windowEnd.isValid() && m_windowStart <= m_windowEnd;
}

bool AbstractModel::insertOccurrence(const EventInstance& occurrence)
{
    // Occurrences mostly arrive in order: the end is a hint that usually holds.
    const std::size_t before = m_occurrences.size();
    const auto at = m_occurrences.insert(m_occurrences.end(), occurrence);
    // The insert returns the position of an equal record as well, so only the unchanged size tells
    // that nothing was added. Listing the pointer anyway would enter the old record twice.
    if (m_occurrences.size() == before)
        return false;
    m_byEvent[occurrence.eventId].push_back(&*at);
    return true;
}

std::vector<const EventInstance*>::iterator AbstractModel::entryOfEvent(const EventInstance& entry)
{
    // The lookup creates an empty list for an unknown event; the search compares addresses, not
    // contents.
    std::vector<const EventInstance*>& entries = m_byEvent[entry.eventId];
    return std::find(entries.begin(), entries.end(), &entry);
}

void AbstractModel::eraseEntry(std::uint32_t eventId, std::vector<const EventInstance*>::iterator entry)
{
    const auto found = m_byEvent.find(eventId);
    // The set goes first because the list entry supplies the pointer to the record. After that the
    // entry dangles, and only its place in the list is used. The event must have a list, as the
    // lookup is not checked.
    m_occurrences.erase(m_occurrences.iterator_to(**entry));
    found->second.erase(entry);
    if (found->second.empty())
        m_byEvent.erase(found);
}

bool AbstractModel::removeOccurrencesOf(std::uint32_t eventId)
{
    const auto found = m_byEvent.find(eventId);
    if (found == m_byEvent.end())
        return false;
    for (const EventInstance* entry : found->second)
        m_occurrences.erase(m_occurrences.iterator_to(*entry));
    m_byEvent.erase(found);
    return true;
}

bool AbstractModel::hasOccurrencesOf(std::uint32_t eventId) const
{
    return m_byEvent.count(eventId) != 0;
}

bool AbstractModel::removeOccurrence(std::uint32_t eventId, const QDateTime& start)
{
    const auto found = m_byEvent.find(eventId);
    if (found == m_byEvent.end())
        return false;
    std::vector<const EventInstance*>& entries = found->second;
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&start](const EventInstance* e) { return e->start == start; });
    if (entry == entries.end())
        return false;
    eraseEntry(eventId, entry);
    return true;
}

bool AbstractModel::removeOccurrenceOnDate(std::uint32_t eventId, const QDate& date)
{
    const auto found = m_byEvent.find(eventId);
    if (found == m_byEvent.end())
        return false;
    std::vector<const EventInstance*>& entries = found->second;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&date](const EventInstance* e) { return e->start.date() == date; });
    if (entry == entries.end())
        return false;
    eraseEntry(eventId, entry);
    return true;
}

void AbstractModel::setOccurrenceDuration(const EventInstance* entry, std::int64_t seconds)
{
    if (!entry)
        return;
    // A modification that collides with another record erases the entry;
    // one that does not keeps its place among its event's entries.
    const std::uint32_t eventId = entry->eventId;
    // The event id and the list position are taken before the change, because a collision destroys
    // the record. With entries of 3600 and 1800 seconds at the same start, setting the second to
    // 3600 erases it, and its pointer must then leave the list without being read.
    const auto listed = entryOfEvent(*entry);
    if (!m_occurrences.modify(m_occurrences.iterator_to(*entry),
                              [seconds](EventInstance& occurrence) { occurrence.durationSeconds = seconds; })) {
        std::vector<const EventInstance*>& entries = m_byEvent[eventId];
        if (listed != entries.end())
            entries.erase(listed);
        if (entries.empty())
            m_byEvent.erase(eventId);
    }
}

const EventInstance* AbstractModel::findOccurrence(std::uint32_t eventId, const QDate& date) const
{
    if (!date.isValid() || date < m_windowStart.date() || date > m_windowEnd.date())
        return nullptr;
    const auto found = m_byEvent.find(eventId);
    if (found == m_byEvent.end())
        return nullptr;
    // The list is in insertion order, so with two entries on one date the one inserted first is
    // found, not necessarily the earlier one.
    for (const EventInstance* entry : found->second) {
        if (entry->start.date() == date)
            return entry;
    }
    return nullptr;
}

std::set<const EventInstance*> AbstractModel::getOccurrencesOf(std::uint32_t eventId) const
{
    const auto found = m_byEvent.find(eventId);
    if (found == m_byEvent.end())
        return {};
    // The returned set is ordered by address, not by time.
    return std::set<const EventInstance*>(found->second.begin(), found->second.end());
}

int AbstractModel::insertSeriesOccurrences(const EventSeries& series, std::uint32_t eventId,
                                           AstronomicalEventCalculator& calculator, const QDate& from,
                                           const QDate& to)
{
    QList<QDate> dates = occurrenceDates(series, calculator, from, to, false);
    // Occurrences moved into the window from series dates outside it.
    for (const auto& [seriesDate, extent] : series.getChanges()) {
        const QDate actual = extent.getStartDate();
        // With a window of [10 May, 17 May), an occurrence of 5 May moved to 12 May is added here
        // by its series date. One whose series date is already inside the window is left to the
        // rule's own dates.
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
        // Seconds between two times are 0 when either is invalid, so an end that does not resolve
        // is dropped here too.
        if (!start.isValid() || seconds <= 0)
            continue;
        EventInstance occurrence(start, seconds, eventId, date);
        // The flags are set before the insert, since the set stores a copy and its records are
        // constant.
        occurrence.movedPastClockChange = isStartMovedPastClockChange(extent, calculator);
        occurrence.endMovedPastClockChange = isEndMovedPastClockChange(extent, calculator);
        if (insertOccurrence(occurrence))
            ++inserted;
    }
    return inserted;
}

} // namespace Scheduling
