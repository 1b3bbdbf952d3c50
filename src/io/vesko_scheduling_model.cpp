/*
 * Works out how long open-ended events last and puts default-tag occurrences into the gaps between
 * scheduled tags. conflictKey reduces an event to its kind and its tag set or space,
 * secondsToNextConflict scans the occurrences for the next matching key, and openEndDuration takes
 * the smaller of that distance and the tag set's timeout. The beforeOpenEnds and afterOpenEnds
 * hooks bracket the time in which keys may be reused from a cache. Fillers are rebuilt after a
 * populate and after archive changes, so the old ones of the sets concerned are removed first.
 */
#include "io/vesko_scheduling_model.h"

#include "archive/committed_objects.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "scheduling/util/occurrence_expansion.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Rounds up to whole days: 86400 seconds give 1 and 86401 give 2. Rounding down would miss an
// occurrence that started early enough to need the extra day.
std::int64_t lookBackDays(std::int64_t timeoutSeconds)
{
    return (timeoutSeconds + SecondsPerDay - 1) / SecondsPerDay;
}

// The location as far as sun times go: the coordinates and the zone.
bool sameGeoLocation(const LocationData& a, const LocationData& b)
{
    return a.latitude == b.latitude && a.longitude == b.longitude && a.gmtOffset == b.gmtOffset
        && a.daylightSavingStart == b.daylightSavingStart && a.daylightSavingEnd == b.daylightSavingEnd;
}

// Scheduled stretches of one tag set, in start order, none inside another.
class BusyList
{
public:
    // With 9 to 12 held, adding 10 to 11 or the same span again changes nothing, and adding 8 to
    // 13 replaces it. Adding 11 to 14 keeps both, as neither holds the other. Starts and ends
    // therefore both rise along the list, which lets the gap search compare neighbours only.
    void add(const QDateTime& start, const QDateTime& end)
    {
        for (const auto& [s, e] : m_spans)
            if (start >= s && end <= e)
                return;
        std::erase_if(m_spans, [&](const auto& span) { return span.first >= start && span.second <= end; });
        // Looked up after the erase, which would invalidate a position found earlier.
        const auto at = std::upper_bound(m_spans.begin(), m_spans.end(), std::make_pair(start, end));
        m_spans.insert(at, {start, end});
    }
    const std::vector<std::pair<QDateTime, QDateTime>>& spans() const { return m_spans; }

private:
    std::vector<std::pair<QDateTime, QDateTime>> m_spans;
};

} // namespace

VeskoSchedulingModel::VeskoSchedulingModel(AstronomicalEventCalculator& calculator, QObject* parent)
    : Scheduling::ArchiveModel(Vesko::SchedulingEvent::_getArrayId(), calculator, parent)
{
}

VeskoSchedulingModel::~VeskoSchedulingModel() = default;

// Default-tag occurrences have no archive object behind them, so their ids give null without a
// lookup. Callers thus see no timeout, no open end and no conflicts for them.
Archive::ConstObjectPtr<Vesko::SchedulingEvent> VeskoSchedulingModel::findSchedulingEvent(std::uint32_t eventId) const
{
    if (isDefaultTagEventId(eventId))
        return {};
    return findCommittedObject<Vesko::SchedulingEvent>(eventId);
}

void VeskoSchedulingModel::processProjectPropertiesChange(const ProjectProperties* before,
                                                          const ProjectProperties* after)
{
    if (!before && !after)
        return;
    // When only one side is null the location has appeared or gone, and that refreshes too.
    if (before && after && sameGeoLocation(before->getLocationData(), after->getLocationData()))
        return;
    refresh();
}

// Each missing link, be it another event type, a tag in no set or an absent set, gives 0. A
// negative stored timeout is clamped to 0 as well and so counts as none.
std::int64_t VeskoSchedulingModel::tagTimeout(const Scheduling::Event& event) const
{
    const auto* scheduled = dynamic_cast<const Vesko::SchedulingEvent*>(&event);
    if (!scheduled || scheduled->getDataObjectArray() != TagKind)
        return 0;
    const std::int32_t setId = tagSetOfTag(scheduled->getDataObjectId());
    if (setId < 0)
        return 0;
    const auto set = findCommittedObject<TagSet>(static_cast<Archive::ObjectId>(setId));
    if (!set)
        return 0;
    // Stored as 32 bits; whatever they hold stays within what an open end may last.
    return std::clamp<std::int64_t>(set->getTimeout().count(), 0, MaxOpenEndSeconds);
}

std::int64_t VeskoSchedulingModel::tagTimeout(std::uint32_t eventId) const
{
    const auto event = findSchedulingEvent(eventId);
    return event ? tagTimeout(*event) : 0;
}

// A timeout of 90000 seconds, 25 hours, spans two days, so the 10th gives the 8th.
QDate VeskoSchedulingModel::lookBackStart(const Scheduling::Event& event, const QDate& date) const
{
    const std::int64_t timeout = tagTimeout(event);
    if (timeout == 0 || !date.isValid())
        return QDate();
    return date.addDays(-lookBackDays(timeout));
}

std::int32_t VeskoSchedulingModel::sceneSpace(std::uint32_t sceneId) const
{
    const auto scene = findCommittedObject<Scene>(sceneId);
    if (!scene)
        return -1;
    const std::uint32_t space = scene->getLocation().spaceId;
    // An id too large for the signed result gives -1 instead of wrapping to some other negative
    // number.
    return space > 0x7FFFFFFFu ? -1 : static_cast<std::int32_t>(space);
}

VeskoSchedulingModel::ConflictKey VeskoSchedulingModel::conflictKey(std::uint32_t eventId) const
{
    // Keys are reused only between beforeOpenEnds and afterOpenEnds. At other times each call
    // reads the committed objects afresh, so an edit is seen at once.
    if (m_cacheKeys) {
        const auto found = m_keys.find(eventId);
        if (found != m_keys.end())
            return found->second;
    }
    // Left as it is for an absent event, this key conflicts with nothing, not even itself. It is
    // cached like any other, which saves repeated failed lookups.
    ConflictKey key;
    if (const auto event = findSchedulingEvent(eventId)) {
        key.exists = true;
        key.kind = event->getDataObjectArray();
        if (key.kind == TagKind)
            key.group = tagSetOfTag(event->getDataObjectId());
        else if (key.kind == SceneKind)
            key.group = sceneSpace(event->getDataObjectId());
    }
    if (m_cacheKeys)
        m_keys.emplace(eventId, key);
    return key;
}

bool VeskoSchedulingModel::conflicts(std::uint32_t eventA, std::uint32_t eventB) const
{
    return conflictKey(eventA).conflictsWith(conflictKey(eventB));
}

// The scan starts past the occurrence itself and stops at the first match, so it relies on the
// occurrences being in start order. A tag or scene event matches its own key, so its next
// occurrence also ends this one.
std::int64_t VeskoSchedulingModel::secondsToNextConflict(const Scheduling::EventInstance& occurrence) const
{
    const ConflictKey key = conflictKey(occurrence.eventId);
    if (!key.exists)
        return NoLimit;
    const auto& occurrences = getOccurrences();
    for (auto it = occurrences.upper_bound(occurrence); it != occurrences.end(); ++it) {
        if (key.conflictsWith(conflictKey(it->eventId)))
            return occurrence.start.secsTo(it->start);
    }
    return NoLimit;
}

// Derived models add their own data through decorateInstance, after the base has filled in the
// occurrence.
Scheduling::EventInstance VeskoSchedulingModel::makeInstance(const QDateTime& start, std::int64_t seconds,
                                                             const Scheduling::Event& event,
                                                             const QDate& seriesDate) const
{
    Scheduling::EventInstance occurrence = ArchiveModel::makeInstance(start, seconds, event, seriesDate);
    decorateInstance(occurrence, event);
    return occurrence;
}

void VeskoSchedulingModel::decorateInstance(Scheduling::EventInstance&, const Scheduling::Event&) const {}

bool VeskoSchedulingModel::hasOpenEnd(const Scheduling::EventInstance& occurrence) const
{
    const auto event = findSchedulingEvent(occurrence.eventId);
    if (!event)
        return false;
    // The extent is asked for by the series date, not the start, so that the day's own extent
    // decides whether the end is open.
    const Scheduling::Extent extent = event->getInstanceExtent(occurrence.seriesDate);
    return !extent.isNull() && extent.getEndType() == Scheduling::EventEndType::Auto;
}

// A timeout of 0 means none, so it is replaced by NoLimit before the minimum; otherwise the event
// would last no time at all. A conflict after 7200 seconds and a timeout of 3600 give 3600.
std::int64_t VeskoSchedulingModel::openEndDuration(const Scheduling::EventInstance& occurrence) const
{
    const std::int64_t untilConflict = secondsToNextConflict(occurrence);
    const std::int64_t timeout = tagTimeout(occurrence.eventId);
    return std::min(untilConflict, timeout != 0 ? timeout : NoLimit);
}

// Searches from the look-back start to the day before the window. The latest occurrence is enough,
// since a later occurrence of the same tag event ends an earlier open one.
std::optional<QList<QDate>> VeskoSchedulingModel::lookBackDates(const Scheduling::Event& event,
                                                                const QDate& from) const
{
    const QDate first = lookBackStart(event, from);
    if (!first.isValid())
        return std::nullopt;
    const QDate latest = Scheduling::lastOccurrenceWithChanges(event, getCalculator(), first, from.addDays(-1));
    if (!latest.isValid())
        return std::nullopt;
    return QList<QDate>{latest};
}

void VeskoSchedulingModel::beforeOpenEnds()
{
    m_keys.clear();
    m_cacheKeys = true;
}

void VeskoSchedulingModel::afterOpenEnds()
{
    // Caching stops here because the events may change before the next pass, and old keys would
    // then give wrong conflicts.
    m_cacheKeys = false;
    m_keys.clear();
}

void VeskoSchedulingModel::afterArchiveChanges()
{
    addDefaultTagOccurrences();
}

void VeskoSchedulingModel::afterPopulate()
{
    addDefaultTagOccurrences();
}

void VeskoSchedulingModel::addDefaultTagOccurrences()
{
    // Tag set id -> its tags, for the sets that show their default tag on the
    // schedule; day/night sets are filled first.
    std::map<std::uint32_t, std::vector<std::uint32_t>> dayNight;
    std::map<std::uint32_t, std::vector<std::uint32_t>> openingTimes;
    forEachCommittedObject<TagSet>(0, [&](Archive::ObjectId id, const TagSet& set) {
        // The filler's id, 1001 plus the set id, must fit a signed 32-bit number, so sets with ids
        // too near the top are left out.
        if (!set.isDefaultTagVisibleOnSchedule() || id >= 0x7FFFFFFFu - 1001)
            return;
        if (set.getType() == TagSet::DayNight)
            dayNight[id] = set.getTagIds();
        else if (set.getType() == TagSet::OpeningTimes)
            openingTimes[id] = set.getTagIds();
    });
    if (dayNight.empty() && openingTimes.empty())
        return;
    // Without this, fillers for gaps that have since moved or closed would stay beside the new
    // ones.
    for (const auto* sets : {&dayNight, &openingTimes})
        for (const auto& [id, tags] : *sets)
            removeOccurrencesOf(static_cast<std::uint32_t>(defaultTagEventId(static_cast<std::int32_t>(id))));

    // Tag -> the sets listing it, in id order, for each kind.
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> dayNightOfTag;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> openingOfTag;
    for (const auto& [id, tags] : dayNight)
        for (std::uint32_t tag : tags)
            dayNightOfTag[tag].push_back(id);
    for (const auto& [id, tags] : openingTimes)
        for (std::uint32_t tag : tags)
            openingOfTag[tag].push_back(id);

    std::map<std::uint32_t, BusyList> busyDayNight;
    std::map<std::uint32_t, BusyList> busyOpening;
    // All busy spans are gathered before anything is inserted, because inserting would change the
    // collection this loop walks.
    for (const Scheduling::EventInstance& occurrence : getOccurrences()) {
        if (isDefaultTagEventId(occurrence.eventId))
            continue;
        const auto event = findSchedulingEvent(occurrence.eventId);
        if (!event || event->getDataObjectArray() != TagKind)
            continue;
        const std::uint32_t target = event->getDataObjectId();
        for (auto [ofTag, busy] : {std::make_pair(&dayNightOfTag, &busyDayNight), std::make_pair(&openingOfTag, &busyOpening)}) {
            const auto sets = ofTag->find(target);
            if (sets == ofTag->end())
                continue;
            // A tag may be listed by several sets, and its occurrence then counts as busy time in
            // each.
            for (std::uint32_t id : sets->second)
                (*busy)[id].add(occurrence.start, occurrence.getEnd());
        }
    }

    for (const auto* busy : {&busyDayNight, &busyOpening}) {
        for (const auto& [id, list] : *busy) {
            const auto& spans = list.spans();
            // Starts at the second span, so only gaps between two scheduled stretches are filled.
            // The time before the first and after the last stays empty, and a set with a single
            // span gets no filler.
            for (std::size_t i = 1; i < spans.size(); ++i) {
                // Spans of 9 to 12 and 14 to 18 give a filler at 12 lasting 7200 seconds. Touching
                // spans give 0 and overlapping ones a negative gap, and both are skipped.
                const std::int64_t gap = spans[i - 1].second.secsTo(spans[i].first);
                if (gap <= 0)
                    continue;
                Scheduling::EventInstance filler;
                filler.eventId = static_cast<std::uint32_t>(defaultTagEventId(static_cast<std::int32_t>(id)));
                filler.start = spans[i - 1].second;
                filler.durationSeconds = gap;
                filler.flag = 0;
                insertOccurrence(filler);
            }
        }
    }
}
