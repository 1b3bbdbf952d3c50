/*
 * Keeps one day of schedule transitions, sorted by time, and walks it with a cursor as the clock
 * moves. Occurrences from the playback model become start and end transitions; passing one adds or
 * removes a request in the slot of a space or tag set, and the newest request in a slot decides
 * which scene or tag the tag engine is asked for. A new day, a changed schedule or a real jump
 * back replays the day from its beginning. Suppression holds the cursor while the clock goes on,
 * so that resuming can catch up.
 */
#include "io/schedule_engine.h"

#include "archive/committed_objects.h"
#include "interactions/interaction_binding_runtime.h"
#include "interactions/suppress_schedule_sink.h"
#include "interactions/suppress_schedule_source.h"
#include "io/abstract_tag_engine.h"
#include "io/schedule_playback_model.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/schedule_suppressed_change_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

std::string traceTime(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toStdString();
}

// An id of the archive as the slots take it; -1 for none or one beyond 32 bits.
std::int32_t toSlotId(std::uint32_t id)
{
    return id > 0x7FFFFFFFu ? -1 : static_cast<std::int32_t>(id);
}

template <std::size_t N>
bool inSlotRange(std::int32_t group)
{
    return group >= 0 && static_cast<std::size_t>(group) < N;
}

} // namespace

bool ScheduleEngine::Transition::operator<(const Transition& other) const
{
    // An end before a start at the same instant and target, so that
    // back-to-back occurrences never leave their slot empty.
    return std::tie(time, kind, target, start) < std::tie(other.time, other.kind, other.target, other.start);
}

ScheduleEngine::ScheduleEngine(AbstractTagEngine& tags, AstronomicalEventCalculator& calculator,
                               InteractionBindingRuntime& interactions, std::function<std::int64_t()> now)
    : m_tags(tags)
    , m_calculator(calculator)
    , m_interactions(interactions)
    , m_now(std::move(now))
    , m_model(std::make_unique<SchedulePlaybackModel>(calculator, tags))
{
}

ScheduleEngine::~ScheduleEngine() = default;

// ---- life cycle ----

void ScheduleEngine::activate()
{
    forEachCommittedObject<TagSet>(0, [&](Archive::ObjectId id, const TagSet& set) {
        if (id >= TagSetSlots)
            return;
        TagSetSlot& slot = m_tagSets[id];
        slot.defaultTag = toSlotId(set.getDefaultTagId());
        // The default tag counts as running from the start, so a first update without requests
        // does not activate it again.
        slot.current = slot.defaultTag;
    });
    // Activating twice without a deactivate in between must not leave the earlier source and sink
    // registered.
    if (m_suppressSource)
        m_interactions.unregisterSource(m_suppressSource);
    if (m_suppressSink)
        m_interactions.unregisterSink(m_suppressSink);
    m_suppressSource = std::make_shared<SuppressScheduleSource>();
    m_interactions.registerSource(m_suppressSource);
    m_suppressSink = std::make_shared<SuppressScheduleSink>(*this, m_now);
    m_interactions.registerSink(m_suppressSink);
}

void ScheduleEngine::deactivate()
{
    if (m_suppressSource) {
        m_interactions.unregisterSource(m_suppressSource);
        m_suppressSource.reset();
    }
    if (m_suppressSink) {
        m_interactions.unregisterSink(m_suppressSink);
        m_suppressSink.reset();
    }
    for (TagSetSlot& slot : m_tagSets)
        slot = TagSetSlot();
    for (SpaceSlot& slot : m_spaces)
        slot = SpaceSlot();
    m_suppressed = false;
    // The next project's schedule is not this one's: its first update works
    // its day out afresh.
    m_lastTime = QDateTime();
    invalidateWindow();
}

// Forgets what is running but keeps the default tags and the suppression. Requests may stay in the
// slots, because the missing window makes the next valid update recalculate, which clears them.
void ScheduleEngine::reset()
{
    m_lastTime = QDateTime();
    invalidateWindow();
    for (TagSetSlot& slot : m_tagSets)
        slot.current = -1;
    for (SpaceSlot& slot : m_spaces)
        slot.current = -1;
}

// An invalid window start is what makes the next update recalculate. The last time is left alone;
// callers that start over clear it themselves.
void ScheduleEngine::invalidateWindow()
{
    m_windowStart = QDateTime();
    m_windowEnd = QDateTime();
    m_transitions.clear();
    m_cursor = 0;
    m_model->clear();
}

void ScheduleEngine::setLocalDateTime(const QDate& /*date*/, const QTime& /*time*/)
{
}

// ---- the day's transitions ----

void ScheduleEngine::recalculate(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    // The window runs from midnight to midnight of the schedule's own clock: update labels the
    // wall time as UTC, so no daylight-saving rule shifts it here.
    m_windowStart = QDateTime(utc.date(), QTime(0, 0), QTimeZone::utc());
    if (m_windowStart > utc)
        m_windowStart = m_windowStart.addDays(-1);
    m_windowEnd = m_windowStart.addDays(1);
    _gDebugTrace(0, "[schedule] Recalculate from %s to %s\n", traceTime(m_windowStart).c_str(),
                 traceTime(m_windowEnd).c_str());

    // The model takes the window's date and adds what reaches into it.
    m_model->setWindow(m_windowStart.date(), m_windowStart.date());
    m_transitions.clear();
    m_transitions.reserve(m_model->getOccurrenceCount() * 2);
    for (const Scheduling::EventInstance& occurrence : m_model->getOccurrences())
        addTransitions(occurrence);
    std::sort(m_transitions.begin(), m_transitions.end());
    // The walk starts again from the first transition, which would otherwise add requests a second
    // time.
    clearRequests();
    m_cursor = 0;
}

void ScheduleEngine::addTransitions(const Scheduling::EventInstance& occurrence)
{
    std::int32_t kind = 0;
    std::int32_t target = -1;
    if (isDefaultTagEventId(occurrence.eventId)) {
        const std::int32_t setId = defaultTagEventTagSet(occurrence.eventId);
        if (!inSlotRange<TagSetSlots>(setId))
            return;
        const auto set = findCommittedObject<TagSet>(static_cast<Archive::ObjectId>(setId));
        if (!set)
            return;
        target = toSlotId(set->getDefaultTagId());
        kind = TagKind;
    } else {
        const auto event = m_model->findSchedulingEvent(occurrence.eventId);
        if (!event)
            return;
        target = toSlotId(event->getDataObjectId());
        kind = event->getDataObjectArray() > 0x7FFFFFFFu ? 0 : static_cast<std::int32_t>(event->getDataObjectArray());
    }
    // A zero duration cannot be let through: its end would sort before its start and find nothing
    // to remove, so the request would stay in its slot.
    if (target < 0 || occurrence.durationSeconds <= 0)
        return;

    // The group is the slot index: the space for a scene, the tag set for a tag. The newest
    // request wins within one group only, so scenes of different spaces do not compete.
    std::int32_t group = -1;
    if (kind == SceneKind) {
        const auto scene = findCommittedObject<Scene>(static_cast<Archive::ObjectId>(target));
        if (!scene)
            return;
        group = toSlotId(scene->getLocation().spaceId);
        if (!inSlotRange<SpaceSlots>(group))
            return;
    } else if (kind == TagKind) {
        group = toSlotId(m_tags.getTagSetOfTag(static_cast<std::uint32_t>(target)));
        if (!inSlotRange<TagSetSlots>(group))
            return;
    } else {
        return;
    }

    const auto id = static_cast<std::int32_t>(occurrence.eventId);
    m_transitions.push_back({occurrence.start, id, group, kind, target, true});
    // A start at 22:00 with 14400 seconds ends at 02:00, past the window's end at midnight:
    // today's list gets the start alone, and the end is listed when the next day's window takes
    // the occurrence up again.
    const QDateTime end = occurrence.start.addSecs(
        std::min(occurrence.durationSeconds, Scheduling::ArchiveModel::MaxOpenEndSeconds));
    // One that ends after the window stays requested until a later window
    // replays it.
    if (end <= m_windowEnd)
        m_transitions.push_back({end, id, group, kind, target, false});
}

// Leaves current as it is, so that the apply methods can still tell what was running and replace
// or release it if its request does not come back.
void ScheduleEngine::clearRequests()
{
    for (TagSetSlot& slot : m_tagSets)
        slot.requests.clear();
    for (SpaceSlot& slot : m_spaces)
        slot.requests.clear();
}

// ---- running ----

void ScheduleEngine::update(const QDate& date, const QTime& time, std::int64_t stamp)
{
    const QDateTime now(date, time, QTimeZone::utc());
    if (!now.isValid())
        return;
    // The window's end still belongs to the old day, so that an end due exactly at midnight is
    // processed when the clock lands on it.
    if (!m_windowStart.isValid() || now < m_windowStart || now > m_windowEnd) {
        recalculate(now);
    } else if (m_lastTime.isValid() && now < m_lastTime && isRepeatedHourAgain(m_lastTime, now)) {
        // The last time stays where the clock was first: what fell due
        // before it has run once.
        return;
    } else if (m_lastTime.isValid() && now < m_lastTime) {
        _gDebugTrace(0, "[schedule] Time jumped back from (%s) to (%s) - resetting state\n",
                     traceTime(m_lastTime).c_str(), traceTime(now).c_str());
        // The day is replayed up to now; the replayed requests are new, so
        // every slot is acted on again.
        clearRequests();
        m_cursor = 0;
    }
    if (!m_suppressed)
        catchUp(now, stamp);
    // While suppressed the schedule time still moves, so that resuming
    // catches up exactly to it.
    m_lastTime = now;
}

bool ScheduleEngine::isRepeatedHourAgain(const QDateTime& before, const QDateTime& now) const
{
    const std::optional<TimeZoneRule>& rule = m_calculator.getTimeZoneRule();
    // Tells the clock's regular step back at the end of summer time from a jump. With 02:00 to
    // 03:00 repeated, a last time of 03:00:00 is tested as 02:59:59, inside the hour. Without a
    // time zone rule a step back counts as a jump.
    return rule && rule->isRepeated(now) && rule->isRepeated(before.addSecs(-1));
}

void ScheduleEngine::catchUp(const QDateTime& time, std::int64_t stamp)
{
    // Due transitions are all taken in before anything is applied. A jump from 09:00 to 12:00 over
    // an event from 10:00 to 11:00 adds and removes its request without switching anything on;
    // only the state at the end of the jump reaches the tag engine.
    while (m_cursor < m_transitions.size() && m_transitions[m_cursor].time <= time)
        processTransition(m_transitions[m_cursor++]);
    applyTagRequests(stamp);
    applySceneRequests(stamp);
}

void ScheduleEngine::processTransition(const Transition& transition)
{
    const bool scene = transition.kind == SceneKind;
    if (scene ? !inSlotRange<SpaceSlots>(transition.group) : !inSlotRange<TagSetSlots>(transition.group))
        return;
    std::vector<Request>& requests =
        scene ? m_spaces[transition.group].requests : m_tagSets[transition.group].requests;
    if (transition.start) {
        // A scene deleted since the day was worked out is not asked for.
        if (scene && !findCommittedObject<Scene>(static_cast<Archive::ObjectId>(transition.target)))
            return;
        logMessage(LogCategory::Trigger, LogLevel::Normal, "Scheduled event started\n");
        _gDebugTrace(0, scene ? "[schedule] Processed activation of scene %d\n"
                              : "[schedule] Processed activation of tag %d\n",
                     transition.target);
        // The back of the list is the newest place. Not being applied yet, the request is
        // activated by the next pass even if its target is already running.
        requests.push_back({transition.occurrence, transition.target, false});
        return;
    }
    logMessage(LogCategory::Trigger, LogLevel::Normal, "Scheduled event ended\n");
    _gDebugTrace(0, scene ? "[schedule] Processed deactivation of scene %d\n"
                          : "[schedule] Processed deactivation of tag %d\n",
                 transition.target);
    // Matched by occurrence, not by target, since several occurrences may ask for the same scene
    // or tag. The request may stand anywhere: with A from 10:00 to 14:00 and B from 11:00 to
    // 12:00, removing B makes A the newest again. None is found if the scene was deleted
    // meanwhile.
    const auto found = std::find_if(requests.begin(), requests.end(),
                                    [&](const Request& r) { return r.occurrence == transition.occurrence; });
    if (found != requests.end())
        requests.erase(found);
}

void ScheduleEngine::applyTagRequests(std::int64_t stamp)
{
    for (TagSetSlot& slot : m_tagSets) {
        const std::int32_t previous = slot.current;
        if (slot.requests.empty()) {
            slot.current = -1;
            // Happens once, as the last request goes, because current is -1 on later passes. A
            // default tag that was itself the current one is not activated again.
            if (previous != -1 && slot.defaultTag != -1 && slot.defaultTag != previous) {
                _gDebugTrace(0, "[schedule] Activated default tag %d\n", slot.defaultTag);
                m_tags.activateTag(static_cast<std::uint32_t>(slot.defaultTag), DefaultFade, stamp);
            }
            continue;
        }
        Request& newest = slot.requests.back();
        slot.current = newest.target;
        // Both tests count. A different target is activated although its request was applied
        // earlier, as when A comes back after B; an unapplied request is activated although the
        // target is the same, as after a replay of the day.
        if (newest.target == previous && newest.applied)
            continue;
        _gDebugTrace(0, "[schedule] Activated tag %d\n", newest.target);
        newest.applied = true;
        m_tags.activateTag(static_cast<std::uint32_t>(newest.target), DefaultFade, stamp);
    }
}

void ScheduleEngine::applySceneRequests(std::int64_t stamp)
{
    for (SpaceSlot& slot : m_spaces) {
        const std::int32_t previous = slot.current;
        if (slot.requests.empty()) {
            slot.current = -1;
            // A space has no default to return to, so its scene is released, once, when the last
            // request is gone.
            if (previous != -1) {
                _gDebugTrace(0, "[schedule] Deactivated scene %d\n", previous);
                m_tags.releaseScene(static_cast<std::uint32_t>(previous), DefaultFade, stamp);
            }
            continue;
        }
        Request& newest = slot.requests.back();
        slot.current = newest.target;
        if (newest.target == previous && newest.applied)
            continue;
        _gDebugTrace(0, "[schedule] Activated scene %d\n", newest.target);
        newest.applied = true;
        // The new scene replaces the previous one in the space.
        m_tags.requestScene(static_cast<std::uint32_t>(newest.target), DefaultFade, true, stamp);
    }
}

// Switching the schedule off asks the tag engine for nothing and leaves the slots as they are. A
// call with the state already set is ignored, so the source and the application hear of changes
// only.
void ScheduleEngine::setSuppressed(bool suppressed, std::int64_t stamp)
{
    if (suppressed == m_suppressed)
        return;
    m_suppressed = suppressed;
    logMessage(LogCategory::Trigger, LogLevel::Normal, suppressed ? "Schedule is off\n" : "Schedule is on\n");
    // What fell due while suppressed, up to the last schedule time.
    if (!suppressed && m_lastTime.isValid())
        catchUp(m_lastTime, stamp);
    if (m_suppressSource)
        m_suppressSource->updateValue(suppressed);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Allocated on the heap because Qt's queue takes the event over and deletes it after
        // delivery; it must not be touched once posted.
        auto* event = new PlaybackAPI::ScheduleSuppressedChangeEvent(suppressed);
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(application, event);
    }
}

// ---- project changes ----

void ScheduleEngine::processSceneChanges(const Archive::ArrayChangeSet& changes)
{
    _gDebugTrace(0, "[schedule] Process scene archive changes\n");
    for (const Archive::ArrayObjectChange& change : changes) {
        if (change.after.holdsObject())
            continue;
        // Only deletions get this far, so the space is read from the scene as it was. Transitions
        // of the scene stay listed, and processTransition skips their starts.
        const Archive::ConstObjectPtr<Scene> before(change.before);
        const std::int32_t sceneId = toSlotId(change.objectId);
        if (!before || sceneId < 0)
            continue;
        const std::int32_t spaceId = toSlotId(before->getLocation().spaceId);
        if (!inSlotRange<SpaceSlots>(spaceId))
            continue;
        SpaceSlot& slot = m_spaces[spaceId];
        // It is gone from the space already: nothing to withdraw, and no
        // request of the schedule may start it again.
        if (slot.current == sceneId)
            slot.current = -1;
        std::erase_if(slot.requests, [&](const Request& r) { return r.target == sceneId; });
    }
}

void ScheduleEngine::processSpaceChanges(const Archive::ArrayChangeSet& changes)
{
    _gDebugTrace(0, "[schedule] Process space archive changes\n");
    for (const Archive::ArrayObjectChange& change : changes) {
        if (change.after.holdsObject() || change.objectId >= SpaceSlots)
            continue;
        SpaceSlot& slot = m_spaces[change.objectId];
        slot.current = -1;
        // Swapping with an empty vector gives the memory back as well; clear would keep the
        // capacity.
        std::vector<Request>().swap(slot.requests);
    }
}

void ScheduleEngine::processTagSetChanges(const Archive::ArrayChangeSet& changes)
{
    _gDebugTrace(0, "[schedule] Process tag set archive changes\n");
    bool enabledChanged = false;
    for (const Archive::ArrayObjectChange& change : changes) {
        if (change.objectId >= TagSetSlots)
            continue;
        TagSetSlot& slot = m_tagSets[change.objectId];
        const Archive::ConstObjectPtr<TagSet> after(change.after);
        const Archive::ConstObjectPtr<TagSet> before(change.before);
        if (!change.after.holdsObject()) {
            slot.defaultTag = -1;
            slot.current = -1;
            std::vector<Request>().swap(slot.requests);
            continue;
        }
        if (!after)
            continue;
        // Used when the slot's last request ends; the tag running now is not switched here.
        slot.defaultTag = toSlotId(after->getDefaultTagId());
        // A newly added set has no earlier state and does not count as switched.
        if (before && before->isEnabled() != after->isEnabled())
            enabledChanged = true;
    }
    // Which tag events count follows the tag engine's sets, which it reloads
    // later in this change pass: the day is worked out again at the next
    // update, from the reloaded sets.
    if (enabledChanged)
        invalidateWindow();
}

int ScheduleEngine::processScheduleChanges(std::int64_t stamp)
{
    recalculateAfterChange("[schedule] Process schedule archive changes\n", stamp);
    return 0;
}

void ScheduleEngine::processProjectPropertiesChanges(std::int64_t stamp)
{
    // Sun times move with the location.
    recalculateAfterChange("[schedule] Process project properties archive changes\n", stamp);
}

// Rebuilds the day and replays it at the last schedule time, so that a change takes effect without
// waiting for the clock. If no time has been given yet, emptying the model is enough, since the
// first update works the day out.
void ScheduleEngine::recalculateAfterChange(const char* trace, std::int64_t stamp)
{
    _gDebugTrace(0, "%s", trace);
    m_model->clear();
    if (!m_lastTime.isValid())
        return;
    const QDateTime last = m_lastTime;
    recalculate(last);
    // The time equals the last one, so update sees no jump back, and the rewound cursor walks up
    // to it unless the schedule is suppressed.
    update(last.date(), last.time(), stamp);
}
