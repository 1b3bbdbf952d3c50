/*
 * Chooses the scene each space plays from the active tags and from direct scene requests, and
 * passes the resulting starts and offs to the space engine. Loading turns the committed project
 * into lookup tables; activating a tag then re-evaluates the spaces that have scenes tagged from
 * its tag set. Project changes only tidy the running state and raise a flag, and reloadIfChanged
 * later rebuilds the tables and evaluates again. While the engine is disabled, tags and requests
 * are still recorded but no scene starts or goes off. Changes to the active tags happen under the
 * tag mutex, after a snapshot from which postActiveTagsChange works out what to report.
 */
#include "io/tag_engine.h"

#include "archive/committed_objects.h"
#include "interactions/active_tag_sink.h"
#include "interactions/active_tag_source.h"
#include "interactions/emergency_sink.h"
#include "interactions/emergency_source.h"
#include "interactions/interaction_binding_runtime.h"
#include "io/abstract_space_engine.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/active_tags_change_event.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

// Without a clock the engine time reads as a constant 0, so the sinks can call it unconditionally.
TagEngine::TagEngine(AbstractSpaceEngine& spaces, InteractionBindingRuntime& interactions, EngineTime now)
    : m_spaces(spaces)
    , m_interactions(interactions)
    , m_now(now ? std::move(now) : EngineTime([] { return std::int64_t(0); }))
{
    // Tag set 0 is a valid id, so a zeroed table would put unassigned tags in it.
    m_tagSetOfTag.fill(None);
}

TagEngine::~TagEngine() = default;

// Converts to the unit the space engine is called with: 2500 ms gives 250, 9 ms rounds down to 0
// and a negative fade becomes 0. The default marker passes through undivided, otherwise it would
// turn into a very long real fade.
std::int32_t TagEngine::toHundredths(std::int32_t milliseconds)
{
    if (milliseconds == DefaultFade)
        return DefaultFade;
    return milliseconds <= 0 ? 0 : milliseconds / 10;
}

// ---- load and clear ----

void TagEngine::load()
{
    // Parents are collected first because the scene pass below needs them to order the spaces of a
    // tag set. A parent outside the table counts as no parent.
    std::array<std::uint32_t, MaxSpaces> parents;
    parents.fill(None);
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space& space) {
        if (id < MaxSpaces)
            parents[id] = space.getLocation().spaceId < MaxSpaces ? space.getLocation().spaceId : None;
    });

    // Tag sets must be read before scenes: the scene pass sorts a scene's tags by set through
    // m_tagSetOfTag, which is filled here.
    forEachCommittedObject<TagSet>(0, [&](Archive::ObjectId id, const TagSet& set) {
        if (!set.isEnabled())
            return;
        if (id >= MaxTagSets) {
            logMessage(LogCategory::Project, LogLevel::Normal,
                       "[tags] tag set %u is beyond the engine's table of %u, skipped\n", static_cast<unsigned>(id),
                       static_cast<unsigned>(MaxTagSets));
            return;
        }
        const auto s = static_cast<std::uint32_t>(id);
        TagSetRecord& record = m_tagSets[s];
        const std::uint32_t defaultTag = set.getDefaultTagId();
        record.defaultTag = defaultTag < MaxTags ? defaultTag : None;
        for (std::uint32_t tag : set.getTagIds()) {
            if (tag >= MaxTags)
                continue; // only a crafted project lists such a tag
            record.tags.set(tag);
            m_tagSetOfTag[tag] = s;
        }
        // Capped one below the default marker, so a stored fade can never be mistaken for a
        // request to use the default.
        record.fade = static_cast<std::int32_t>(std::min<std::uint32_t>(set.getFadeTimeHundredths(), DefaultFade - 1));
        // A dial-driven set rules out scenes that ignore its position, except at the default tag.
        // With tags 3, 4 and 5 and default 3, the exclusion is {4, 5}: while 4 is active, a scene
        // without tag 4 is no candidate, but while 3 is active it may be.
        if (set.isDialDriven()) {
            Tags strict = record.tags;
            if (record.defaultTag != None)
                strict.reset(record.defaultTag);
            m_exclusions.push_back(std::move(strict));
        }
        if (set.getType() == TagSet::Emergency) {
            record.source = std::make_shared<EmergencySource>(s);
            record.sink = std::make_shared<EmergencySink>(s, *this, m_now);
        } else {
            record.source = std::make_shared<ActiveTagSource>(s);
            record.sink = std::make_shared<ActiveTagSink>(s, *this, m_now);
        }
        m_interactions.registerSource(record.source);
        m_interactions.registerSink(record.sink);
    });

    forEachCommittedObject<Scene>(0, [&](Archive::ObjectId id, const Scene& scene) {
        const std::uint32_t p = scene.getLocation().spaceId;
        if (id >= MaxScenes || p >= MaxSpaces)
            return;
        const auto c = static_cast<std::uint32_t>(id);
        SceneRecord& sceneRecord = m_sceneRecords[c];
        sceneRecord.space = p;
        SpaceRecord& spaceRecord = m_spaceRecords[p];
        spaceRecord.parent = parents[p];
        const Tags& tags = scene.getTags();
        // An untagged scene keeps its space, so it can still be requested by id, but it never
        // enters the list the tags choose from.
        if (tags.none())
            return;
        spaceRecord.scenes.push_back(c);
        std::map<std::uint32_t, std::vector<std::uint32_t>> noted;
        for (auto t = tags.find_first(); t != Tags::npos && t < MaxTags; t = tags.find_next(t)) {
            const std::uint32_t s = m_tagSetOfTag[t];
            if (s == None)
                continue;
            std::vector<std::uint32_t>& spaces = m_tagSets[s].spaces;
            // A space is listed once per tag set and goes directly behind its parent when the
            // parent is already listed, otherwise at the end. With {2, 5} listed, space 7 with
            // parent 2 gives {2, 7, 5}. activateTag evaluates the spaces in this order.
            if (std::find(spaces.begin(), spaces.end(), p) == spaces.end()) {
                const auto parent = spaceRecord.parent == None
                                        ? spaces.end()
                                        : std::find(spaces.begin(), spaces.end(), spaceRecord.parent);
                spaces.insert(parent == spaces.end() ? spaces.end() : std::next(parent), p);
            }
            noted[s].push_back(static_cast<std::uint32_t>(t));
        }
        // Tags of different sets are combined with "and", several tags of one set with "or". A
        // scene with tags 4 and 5 of one set and 9 of another gets required {9} and the
        // alternative group {4, 5}: it needs 9 and at least one of 4 and 5.
        for (const auto& [s, list] : noted) {
            if (list.size() == 1) {
                sceneRecord.required.set(list.front());
                continue;
            }
            Tags group(MaxTags);
            for (std::uint32_t t : list)
                group.set(t);
            sceneRecord.alternatives.push_back(std::move(group));
        }
    });

    applyDefaultTags();
}

// Gives a set its default tag only when none of its tags is active, so calling it again, or after
// a reload, leaves a chosen tag alone.
void TagEngine::applyDefaultTags()
{
    // Sources are told after the lock is released: the mutex is not recursive, so a source that
    // read the active tags back would deadlock.
    std::vector<std::pair<TagSource*, std::uint32_t>> updates;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        for (TagSetRecord& record : m_tagSets) {
            if (record.tags.none() || record.defaultTag == None || record.tags.intersects(m_activeTags))
                continue;
            takeSnapshot();
            m_activeTags.set(record.defaultTag);
            if (record.source)
                updates.emplace_back(record.source.get(), record.defaultTag);
        }
    }
    for (const auto& [source, tag] : updates)
        source->updateValue(tag);
}

// Empties what load builds and nothing else: active tags and space states survive, which lets a
// reload continue with the scenes already running. The endpoints must be unregistered before the
// record is overwritten, because the record holds the pointers needed to do it.
void TagEngine::clearTables()
{
    for (TagSetRecord& record : m_tagSets) {
        if (record.source)
            m_interactions.unregisterSource(record.source);
        if (record.sink)
            m_interactions.unregisterSink(record.sink);
        record = TagSetRecord();
    }
    m_tagSetOfTag.fill(None);
    m_exclusions.clear();
    for (SpaceRecord& record : m_spaceRecords)
        record = SpaceRecord();
    for (SceneRecord& record : m_sceneRecords)
        record = SceneRecord();
}

void TagEngine::resetSpaceState(SpaceState& state)
{
    state.previous.clear();
    state.requested = None;
    state.current = None;
}

// Unlike a reload, this also forgets the active tags and the space states. Dropping the snapshot
// means that no tag change of the old project is posted afterwards.
void TagEngine::unload()
{
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        m_snapshot.reset();
        m_activeTags.reset();
    }
    for (SpaceState& state : m_spaceStates)
        resetSpaceState(state);
    clearTables();
    m_changed = false;
}

// The callback runs with the engine already enabled, so scenes it requests start at once.
void TagEngine::start(const std::function<void()>& callback)
{
    m_enabled = true;
    if (callback)
        callback();
    // Forgetting the current scenes makes the evaluation start a chosen scene even if it was the
    // one recorded before; otherwise it would be taken as already running.
    for (SpaceState& state : m_spaceStates)
        state.current = None;
    evaluateAllSpaces(0);
}

// Tags, requests and current scenes stay as they are; only their effect on the spaces is
// suspended.
void TagEngine::stop()
{
    m_enabled = false;
}

// ---- the interface ----

void TagEngine::startScene(SpaceState& state, std::uint32_t sceneId, std::int32_t fade, std::int64_t time)
{
    state.current = sceneId;
    m_spaces.startScene(sceneId, fade, time);
}

// The request is recorded even while disabled. A scene that is already current is restarted only
// with force. The request stands until it is released, its scene or space is deleted, or an
// evaluation finds a single or a new candidate.
void TagEngine::requestScene(std::uint32_t sceneId, std::int32_t fade, bool force, std::int64_t time)
{
    if (sceneId >= MaxScenes || m_sceneRecords[sceneId].space == None)
        return;
    SpaceState& state = m_spaceStates[m_sceneRecords[sceneId].space];
    state.requested = sceneId;
    if (m_enabled && (sceneId != state.current || force))
        startScene(state, sceneId, toHundredths(fade), time);
}

void TagEngine::releaseScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time)
{
    if (sceneId >= MaxScenes || m_sceneRecords[sceneId].space == None)
        return;
    const std::uint32_t spaceId = m_sceneRecords[sceneId].space;
    SpaceState& state = m_spaceStates[spaceId];
    // Only the scene that holds the request can release it, so a late release of an earlier scene
    // does not disturb a newer request.
    if (state.requested != sceneId)
        return;
    state.requested = None;
    // With the request gone the tags decide again: the space may move to a candidate, or go off
    // when there is none.
    if (m_enabled)
        evaluateSpace(spaceId, toHundredths(fade), time);
}

std::uint32_t TagEngine::getTagSetOfTag(std::uint32_t tagId) const
{
    return tagId < MaxTags ? m_tagSetOfTag[tagId] : None;
}

std::uint32_t TagEngine::getActiveTagOfTagSet(std::uint32_t tagSetId) const
{
    if (tagSetId >= MaxTagSets)
        return None;
    // Works on a copy, taken under the lock, and returns the lowest active tag id of the set.
    Tags active = getActiveTags();
    active &= m_tagSets[tagSetId].tags;
    const auto first = active.find_first();
    return first == Tags::npos ? None : static_cast<std::uint32_t>(first);
}

bool TagEngine::isTagActive(std::uint32_t tagId) const
{
    return tagId < MaxTags && m_activeTags.test(tagId);
}

// Replaces the active tag of the set: with set {4, 5, 6} and {1, 5} active, activating 6 leaves
// {1, 6}. Activating an active tag again does not update the source, but the spaces are still
// evaluated.
void TagEngine::activateTag(std::uint32_t tagId, std::int32_t fade, std::int64_t time)
{
    const std::uint32_t s = getTagSetOfTag(tagId);
    if (s == None)
        return;
    logMessage(LogCategory::Trigger, LogLevel::Normal, "%s activated in %s",
               TextUtils::tagName(tagId).toUtf8().constData(), TextUtils::tagSetName(s).text.toUtf8().constData());
    TagSetRecord& record = m_tagSets[s];
    bool wasActive = false;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        wasActive = m_activeTags.test(tagId);
        takeSnapshot();
        m_activeTags -= record.tags;
        m_activeTags.set(tagId);
    }
    if (!wasActive && record.source)
        record.source->updateValue(tagId);
    if (!m_enabled)
        return;
    // The set's own fade is already in hundredths, so only an explicit fade is converted.
    const std::int32_t hundredths = fade == DefaultFade ? record.fade : toHundredths(fade);
    // Evaluating starts scenes only; it never changes the set's space list.
    for (std::uint32_t spaceId : record.spaces)
        evaluateSpace(spaceId, hundredths, time);
}

// ---- choosing scenes ----

bool TagEngine::matches(const SceneRecord& scene, Tags& remaining) const
{
    if (!scene.required.is_subset_of(remaining))
        return false;
    remaining -= scene.required;
    for (const Tags& group : scene.alternatives) {
        if (!group.intersects(remaining))
            return false;
        remaining -= group;
    }
    return true;
}

std::vector<TagEngine::Candidate> TagEngine::candidatesOf(std::uint32_t spaceId, const Tags& active) const
{
    std::vector<Candidate> candidates;
    // The score is the number of active tags a scene accounts for. With {1, 4, 9} active, a scene
    // requiring {4, 9} leaves {1} and scores 2.
    const std::size_t total = active.count();
    Tags remaining(MaxTags);
    for (std::uint32_t sceneId : m_spaceRecords[spaceId].scenes) {
        remaining = active;
        if (!matches(m_sceneRecords[sceneId], remaining))
            continue;
        const bool excluded = std::any_of(m_exclusions.begin(), m_exclusions.end(),
                                          [&](const Tags& strict) { return strict.intersects(remaining); });
        if (!excluded)
            candidates.push_back(Candidate{sceneId, total - remaining.count()});
    }
    // Best score first, the lower scene id on a tie. evaluateSpace walks two such lists side by
    // side and relies on exactly this order.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score : a.scene < b.scene;
    });
    return candidates;
}

// No candidate switches the space off unless a request holds it; a single candidate always wins;
// among several, a newly matching one is preferred to those that matched before. The fade is in
// hundredths.
void TagEngine::evaluateSpace(std::uint32_t spaceId, std::int32_t fade, std::int64_t time)
{
    if (!m_enabled || spaceId >= MaxSpaces)
        return;
    SpaceState& state = m_spaceStates[spaceId];
    // Engine thread: the only writer of the active tags.
    std::vector<Candidate> candidates = candidatesOf(spaceId, m_activeTags);

    if (candidates.empty()) {
        if (state.requested == None && state.current != None) {
            const std::uint32_t current = state.current;
            // Cleared so that the next evaluation without candidates does not switch the space off
            // again.
            state.current = None;
            m_spaces.setSpaceOff(current, fade, time);
        }
    } else if (candidates.size() == 1) {
        if (candidates.front().scene != state.current)
            startScene(state, candidates.front().scene, fade, time);
        // A sole candidate ends the request even when it was already playing.
        state.requested = None;
    } else {
        // Both lists are sorted alike: one walk tells fresh from known.
        const auto before = [](const Candidate& a, const Candidate& b) {
            return a.score != b.score ? a.score > b.score : a.scene < b.scene;
        };
        std::vector<Candidate> fresh;
        std::vector<Candidate> known;
        auto previous = state.previous.begin();
        // With scene:score pairs 8:2 and 3:1 before and 5:2, 8:2 and 3:1 now, scene 5 is fresh and
        // starts, although 8 has the same score.
        for (const Candidate& candidate : candidates) {
            while (previous != state.previous.end() && before(*previous, candidate))
                ++previous;
            if (previous != state.previous.end() && *previous == candidate)
                known.push_back(candidate);
            else
                fresh.push_back(candidate);
        }
        if (!fresh.empty()) {
            if (fresh.front().scene != state.current)
                startScene(state, fresh.front().scene, fade, time);
            // Nothing new matched, so a standing request keeps the space. Without one, a running
            // scene that still matches stays even if another ranks higher; otherwise the best
            // known candidate starts.
            state.requested = None;
        } else if (state.requested == None) {
            const bool playsKnown = std::any_of(known.begin(), known.end(),
                                                [&](const Candidate& c) { return c.scene == state.current; });
            if (!playsKnown)
                startScene(state, known.front().scene, fade, time);
        }
    }
    // Stored in every case, including an empty list, so a scene that stops matching and later
    // matches again counts as fresh. It must follow the comparison above, which still needs the
    // old list.
    state.previous = std::move(candidates);
}

void TagEngine::evaluateAllSpaces(std::int64_t time)
{
    if (!m_enabled)
        return;
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space&) {
        if (id < MaxSpaces)
            evaluateSpace(static_cast<std::uint32_t>(id), 0, time);
    });
}

Pellin::Bitvector TagEngine::getActiveTags() const
{
    std::lock_guard<std::mutex> lock(m_tagMutex);
    return m_activeTags;
}

std::uint32_t TagEngine::getCurrentScene(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces ? m_spaceStates[spaceId].current : None;
}

std::uint32_t TagEngine::getRequestedScene(std::uint32_t spaceId) const
{
    return spaceId < MaxSpaces ? m_spaceStates[spaceId].requested : None;
}

std::vector<std::uint32_t> TagEngine::getSpacesOfTagSet(std::uint32_t tagSetId) const
{
    return tagSetId < MaxTagSets ? m_tagSets[tagSetId].spaces : std::vector<std::uint32_t>();
}

// ---- project changes ----

void TagEngine::onScenesChanged(const Archive::ArrayChangeSet& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        if (change.after.holdsObject())
            continue;
        const Archive::ConstObjectPtr<Scene> before(change.before);
        if (!before || change.objectId >= MaxScenes)
            continue;
        const std::uint32_t spaceId = before->getLocation().spaceId;
        if (spaceId >= MaxSpaces)
            continue;
        const auto sceneId = static_cast<std::uint32_t>(change.objectId);
        SpaceState& state = m_spaceStates[spaceId];
        std::erase_if(state.previous, [&](const Candidate& c) { return c.scene == sceneId; });
        if (state.requested == sceneId)
            state.requested = None;
        // With no current scene recorded, the next evaluation cannot send an off for a scene id
        // that no longer exists.
        if (state.current == sceneId)
            state.current = None;
    }
    m_changed = m_changed || !changes.empty();
}

void TagEngine::onSpacesChanged(const Archive::ArrayChangeSet& changes)
{
    for (const Archive::ArrayObjectChange& change : changes)
        if (!change.after.holdsObject() && change.objectId < MaxSpaces)
            resetSpaceState(m_spaceStates[change.objectId]);
    m_changed = m_changed || !changes.empty();
}

void TagEngine::onTagSetsChanged(const Archive::ArrayChangeSet& changes)
{
    m_changed = m_changed || !changes.empty();
}

// A deleted tag leaves its set without an active tag; the reload then fills the gap with the
// default tag.
void TagEngine::onTagsChanged(const Archive::ArrayChangeSet& changes)
{
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        for (const Archive::ArrayObjectChange& change : changes) {
            if (change.after.holdsObject() || change.objectId >= MaxTags || !m_activeTags.test(change.objectId))
                continue;
            takeSnapshot();
            m_activeTags.reset(change.objectId);
        }
    }
    m_changed = m_changed || !changes.empty();
}

// Rebuilds once however many changes were handed over before. Because current scenes and previous
// candidates are kept, a space whose scene is still the right choice is not restarted; the others
// change with fade 0.
void TagEngine::reloadIfChanged(std::int64_t time)
{
    if (!m_changed)
        return;
    m_changed = false;
    clearTables();
    load();
    applyDefaultTags();
    evaluateAllSpaces(time);
}

// ---- change events ----

void TagEngine::takeSnapshot()
{
    if (!m_snapshot)
        m_snapshot = m_activeTags;
}

// Reports the activated tags as a net difference: with {1, 5} at the snapshot and {1, 6} now, the
// activated tags are {6}, and a tag switched on and off in between does not appear.
void TagEngine::postActiveTagsChange()
{
    std::unique_ptr<PlaybackAPI::ActiveTagsChangeEvent> event;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        if (!m_snapshot)
            return;
        Pellin::Bitvector activated = m_activeTags - *m_snapshot;
        event = std::make_unique<PlaybackAPI::ActiveTagsChangeEvent>(m_activeTags, std::move(activated));
        m_snapshot.reset();
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Must precede the post: from then on Qt owns the event and the receiving thread may
        // already have deleted it. Without an application the event is simply freed here.
        Pellin::threadSanitizerRelease(event.get());
        QCoreApplication::postEvent(application, event.release());
    }
}
