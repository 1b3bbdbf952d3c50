#include "scheduling/views/archive_model.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"

#include <QTime>

#include <algorithm>
#include <vector>

namespace Scheduling {

namespace {

// How many days before the window an occurrence may start and still reach
// into it. Beyond this an event's first occurrence is treated as shorter:
// expanding a daily series over years to find them would stall the engine
// thread for what no schedule needs.
constexpr qint64 MaxSpanDays = 400;

// Whole days an occurrence of the extent still covers after its date. A sun
// event is worked out from its date's noon, so it may fall on the next day
// (a northern summer's dusk after midnight): such a series reaches a day
// further, whether or not its first date has the event at all.
qint64 extentSpanDays(const Extent& extent, AstronomicalEventCalculator& calculator)
{
    const qint64 sunDays = extent.getStartType() == TimeType::Astronomical ? 1 : 0;
    const QDateTime start = resolveStart(extent, calculator);
    if (!start.isValid())
        return sunDays;
    const QDateTime end = resolveEndFrom(extent, start, calculator);
    if (!end.isValid() || end <= start)
        return sunDays;
    qint64 days = extent.getStartDate().daysTo(end.date());
    if (days > 0 && end.time() == QTime(0, 0))
        --days;
    return std::clamp<qint64>(std::max(days, sunDays), 0, MaxSpanDays);
}

} // namespace

ArchiveModel::ArchiveModel(Archive::ArrayId arrayId, AstronomicalEventCalculator& calculator, QObject* parent)
    : AbstractModel(parent), m_arrayId(arrayId), m_calculator(&calculator)
{
}

ArchiveModel::~ArchiveModel() = default;

Archive::ConstObjectPtr<Event> ArchiveModel::findEvent(std::uint32_t eventId) const
{
    try {
        return Archive::ConstObjectPtr<Event>(Archive::get(m_arrayId, eventId, 0));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

std::pair<QDate, QDate> ArchiveModel::windowDates() const
{
    const auto [start, end] = getWindow();
    const QDate from = start.date();
    // The window ends at the midnight after its last date.
    const QDate to = end.addSecs(-1).date();
    return {from, std::max(from, to)};
}

void ArchiveModel::populate(const QDate& from, const QDate& to)
{
    const QDate last = to > from ? to.addDays(-1) : from;
    Archive::ArrayIterator it;
    try {
        it = Archive::getIterator(m_arrayId, 0);
    } catch (const Archive::archive_exception&) {
        it = Archive::ArrayIterator();
    }
    if (it.getArray()) {
        while (it.next()) {
            const Archive::ConstObjectPtr<Event> event = it.getAs<Event>();
            if (event)
                addEventOccurrences(*event, from, last);
        }
    }
    resolveOpenEnds();
    afterPopulate();
    emit scheduleChanged();
}

bool ArchiveModel::addEventOccurrences(const Event& event, const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || !acceptsEvent(event))
        return false;
    AstronomicalEventCalculator& calculator = *m_calculator;

    // The dates whose occurrences may touch [from, to]: an occurrence that
    // lasts into the following days starts up to `span` days earlier, and
    // the day after `to` is kept for what open ends run up to.
    const QDate scanTo = to.addDays(1);
    const QDate scanFrom = from.addDays(-extentSpanDays(event.getFirstExtent(), calculator));

    QList<QDate> dates;
    for (const QDate& date : occurrenceDates(event, calculator, scanFrom, scanTo.addDays(1), m_includeFirstDate)) {
        if (date < scanFrom || date > scanTo)
            continue;
        // A changed occurrence takes place where its change puts it; one
        // moved far away from the range is not an occurrence of it.
        if (const Extent* change = event.findChange(date)) {
            const QDate actual = change->getStartDate();
            const QDate actualEnd = resolveEnd(*change, calculator).date();
            if (actual > scanTo || (actualEnd.isValid() ? actualEnd : actual) < scanFrom)
                continue;
        }
        dates.append(date);
    }
    // Occurrences moved into the range from series dates outside it.
    for (const auto& [seriesDate, change] : event.getChanges()) {
        if (dates.contains(seriesDate) || (seriesDate >= scanFrom && seriesDate <= scanTo))
            continue;
        const QDate actual = change.getStartDate();
        const QDate actualEnd = resolveEnd(change, calculator).date();
        if (!actual.isValid() || actual > scanTo || (actualEnd.isValid() ? actualEnd : actual) < scanFrom)
            continue;
        if (occurrenceDates(event, calculator, seriesDate, seriesDate.addDays(1), m_includeFirstDate)
                .contains(seriesDate))
            dates.append(seriesDate);
    }
    if (const std::optional<QList<QDate>> back = lookBackDates(event, from)) {
        for (const QDate& date : *back)
            if (date.isValid() && !dates.contains(date))
                dates.append(date);
    }

    bool changed = false;
    for (const QDate& date : dates)
        changed = addOccurrence(event, date) || changed;
    return changed;
}

bool ArchiveModel::addOccurrence(const Event& event, const QDate& seriesDate)
{
    // The stored change of the date if there is one; an excluded date has none.
    const Extent extent = event.getInstanceExtent(seriesDate);
    if (extent.isNull())
        return false;
    const QDateTime start = resolveStart(extent, *m_calculator);
    if (!start.isValid())
        return false;
    const std::int64_t seconds = start.secsTo(resolveEndFrom(extent, start, *m_calculator));
    if (seconds <= 0)
        return false;
    EventInstance occurrence = makeInstance(start, seconds, event, seriesDate);
    occurrence.movedPastClockChange = isStartMovedPastClockChange(extent, *m_calculator);
    occurrence.endMovedPastClockChange = isEndMovedPastClockChange(extent, *m_calculator);
    return insertOccurrence(occurrence);
}

bool ArchiveModel::refreshEvent(const Event& event)
{
    const bool removed = removeOccurrencesOf(event.getObjectId());
    if (!hasValidWindow())
        return removed;
    const auto [from, to] = windowDates();
    const bool added = addEventOccurrences(event, from, to);
    return removed || added;
}

bool ArchiveModel::timingEqual(const Event& a, const Event& b)
{
    return a.getFirstExtent() == b.getFirstExtent() && a.getRule() == b.getRule()
        && a.getRecurrenceEnd() == b.getRecurrenceEnd() && a.getRecurAnnually() == b.getRecurAnnually()
        && a.getExclusions() == b.getExclusions() && a.getChanges() == b.getChanges();
}

void ArchiveModel::processArchiveChanges(const Archive::ArrayChange<Event>& changes)
{
    if (!hasValidWindow())
        return;
    const auto [from, to] = windowDates();
    bool changed = false;
    bool objectsChanged = false;
    for (const auto& created : changes.added)
        changed = addEventOccurrences(*created, from, to) || changed;
    for (const auto& deleted : changes.removed)
        changed = removeOccurrencesOf(deleted->getObjectId()) || changed;
    for (const auto& [before, after] : changes.modified) {
        const std::uint32_t id = after->getObjectId();
        if (!hasOccurrencesOf(id)) {
            changed = addEventOccurrences(*after, from, to) || changed;
        } else if (!acceptsEvent(*after)) {
            // It no longer belongs here (its target moved out of reach).
            changed = removeOccurrencesOf(id) || changed;
        } else if (timingEqual(*before, *after)) {
            objectsChanged = propertiesChanged(*before, *after) || objectsChanged;
        } else {
            const bool removed = removeOccurrencesOf(id);
            const bool added = addEventOccurrences(*after, from, to);
            changed = removed || added || changed;
        }
    }
    if (changed) {
        resolveOpenEnds();
        afterArchiveChanges();
        emit scheduleChanged();
    } else if (objectsChanged) {
        emit scheduleObjectsChanged();
    }
}

void ArchiveModel::resolveOpenEnds()
{
    beforeOpenEnds();
    // The lengths come from the starts of later occurrences, which no length
    // changes, so all are worked out before any entry moves in the order.
    std::vector<std::pair<const EventInstance*, std::int64_t>> lengths;
    std::vector<std::pair<std::uint32_t, QDateTime>> removals;
    for (const EventInstance& occurrence : getOccurrences()) {
        if (!hasOpenEnd(occurrence))
            continue;
        const std::int64_t seconds = openEndDuration(occurrence);
        if (seconds < 1)
            removals.emplace_back(occurrence.eventId, occurrence.start);
        else
            lengths.emplace_back(&occurrence, std::min(seconds, MaxOpenEndSeconds));
    }
    for (const auto& [entry, seconds] : lengths)
        if (entry->durationSeconds != seconds)
            setOccurrenceDuration(entry, seconds);
    for (const auto& [eventId, start] : removals)
        removeOccurrence(eventId, start);
    afterOpenEnds();
}

bool ArchiveModel::setIncludeFirstDate(bool on)
{
    if (on == m_includeFirstDate)
        return false;
    m_includeFirstDate = on;
    refresh();
    return true;
}

bool ArchiveModel::acceptsEvent(const Event&) const
{
    return true;
}

EventInstance ArchiveModel::makeInstance(const QDateTime& start, std::int64_t seconds, const Event& event,
                                         const QDate& seriesDate) const
{
    return EventInstance(start, seconds, event.getObjectId(), seriesDate);
}

std::int64_t ArchiveModel::openEndDuration(const EventInstance&) const
{
    return 1800;
}

bool ArchiveModel::hasOpenEnd(const EventInstance&) const
{
    return false;
}

std::optional<QList<QDate>> ArchiveModel::lookBackDates(const Event&, const QDate&) const
{
    return std::nullopt;
}

bool ArchiveModel::propertiesChanged(const Event&, const Event&) const
{
    return false;
}

void ArchiveModel::afterArchiveChanges() {}

void ArchiveModel::afterPopulate() {}

void ArchiveModel::beforeOpenEnds() {}

void ArchiveModel::afterOpenEnds() {}

} // namespace Scheduling
