/*
 * Turns scene starts, releases and overrides into playbacks on the elements of a space, and keeps
 * the tables and scene states that describe them. Activation reads the committed project into
 * number tables, scene lists and runtimes, then works out the element sets from which masks and
 * DALI values are cut. A runtime has a current playback and a previous one beneath it, and
 * servicePlaybacks ticks both. Scene starts, overrides and master changes note what they altered
 * under m_stateMutex, and postPendingEvents later hands the collected notes to the application
 * object.
 */
#include "io/space_engine.h"

#include "archive/committed_objects.h"
#include "interactions/space_interaction_endpoints.h"
#include "interactions/space_playback_services.h"
#include "model/core/dali_fade_time.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/dali_play_fix_element.h"
#include "playback/engine_limits.h"
#include "playback/group_fader.h"
#include "playback/override_playback.h"
#include "playback/playback_api.h"
#include "playback/playback_command.h"
#include "playback/playback_engine.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <unordered_set>

// Element ids index these sets and the engine's play elements alike, so the two limits have to
// agree.
static_assert(SpaceEngine::MaxElements == Tarnel::MAX_PLAY_FIX_ELEMENTS, "space element sets cover the play elements");

namespace {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// An override key packs three things: bit 31 says that the target is a group, bits 29 and 30
// choose a class of elements, and the low 29 bits hold the space or group id.
constexpr std::uint32_t GroupTarget = 0x80000000u;
constexpr std::uint32_t TargetIdMask = 0x1FFFFFFFu;
// An element model's colour control: CMY mixing or a hue table.
constexpr std::uint16_t ColourFlags = FixtureModelElement::CmyMixing | FixtureModelElement::HueTableElement;
constexpr std::uint32_t IntensityFunction = 0;
constexpr std::uint32_t ColourTemperatureFunction = 4;
// The DALI off level's fade when a release asks for the default.
constexpr std::int32_t DefaultDaliReleaseFade = 200;

// Both types name a StaticScene as their content. An Off scene therefore needs one to start as
// well, although startScene takes nothing but the default fade time from it.
bool playsStaticScene(std::uint8_t type)
{
    return type == Scene::Static || type == Scene::Off;
}

// No type satisfies both predicates. A type that satisfies neither has no content startScene could
// load, so it is refused there.
bool playsCuelist(std::uint8_t type)
{
    return type == Scene::Dynamic || type == Scene::Timeline;
}

// The values an Off scene gives the elements it switches off: every
// component back to its default, with the fade.
OverrideParams offValues(std::int32_t fade)
{
    OverrideParams values;
    values.intensity = values.red = values.green = values.blue = values.colourTemperature = OverrideParams::Restore;
    values.fade = fade;
    values.crossfadePath = 0;
    return values;
}

void post(QEvent* event)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // The marker has to come before the posting: from then on the receiving thread may already
        // read the event and delete it.
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(application, event);
    } else {
        // postEvent takes ownership of the event; without an application object nobody else would
        // free it.
        delete event;
    }
}

// Gives a change's untyped pointer its object type. The change handlers test the result: after
// alone means added, before alone deleted, both modified.
template <class T>
Archive::ConstObjectPtr<T> typed(const Archive::PointerBase& pointer)
{
    return Archive::ConstObjectPtr<T>(pointer);
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The engine as a space's interaction endpoints reach it.
SpacePlaybackServices playbackServices(PlaybackEngine& engine)
{
    // The functions keep a reference to the engine, so the endpoints that receive them must not
    // outlive it.
    SpacePlaybackServices services;
    services.activeScene = [&engine](std::uint32_t spaceId) {
        std::uint16_t flags = 0;
        // The packed result has the scene id in its upper 32 bits; the shift drops the rest.
        return static_cast<std::uint32_t>(PlaybackAPI::getSpaceSceneState(engine, spaceId, flags) >> 32);
    };
    services.startScene = [&engine](std::uint32_t sceneId) {
        PlaybackAPI::startSceneInSpace(engine, sceneId, 0x7FFFFFFF, PlaybackAPI::getEngineTime(engine));
    };
    services.masterLevel = [&engine](std::uint32_t masterKey) {
        return PlaybackAPI::getMasterLevel(engine, masterKey);
    };
    services.setMasterLevel = [&engine](std::uint32_t masterKey, std::int32_t level) {
        PlaybackAPI::setMasterLevel(engine, masterKey, PlaybackAPI::getEngineTime(engine), level, 0, 0);
    };
    return services;
}

} // namespace

// The bit sets get their full size here, so an id below the limits can be set without growing
// them. The two element masks are shared pointers because they are handed out; computeElementSets
// refills the same objects, so whoever holds one sees the new contents.
SpaceEngine::SpaceRuntime::SpaceRuntime()
    : children(MaxSpaces)
    , dependants(MaxSpaces)
    , heldBy(MaxSpaces)
    , elements(std::make_shared<Pellin::Bitvector>(MaxElements))
    , timelineElements(std::make_shared<Pellin::Bitvector>(MaxElements))
    , intensityElements(MaxElements)
    , colourElements(MaxElements)
    , colourTemperatureElements(MaxElements)
    , offElements(MaxElements)
    , daliElements(MaxElements)
    , offDaliElements(MaxElements)
{
}

SpaceEngine::SpaceRuntime::~SpaceRuntime() = default;

SpaceEngine::SpaceEngine(PlaybackEngine& engine, InteractionBindingRuntime& interactions)
    : m_engine(engine)
    , m_interactions(interactions)
{
    // -1 stands for a space without an Off scene and, in the line below, for one in which no scene
    // start has been recorded.
    m_offSceneIds.fill(-1);
    m_sceneStartTimes.fill(-1);
}

SpaceEngine::~SpaceEngine()
{
    // The playbacks leave the play elements before they go.
    for (auto& runtime : m_runtimes) {
        dropPlayback(runtime->current);
        dropPlayback(runtime->previous);
    }
}

// ---- runtimes ----

SpaceEngine::SpaceRuntime* SpaceEngine::runtimeOf(std::uint32_t spaceId) const
{
    // Ids out of range, NoId included, give null just like an unused slot, so callers can pass a
    // parent or location id without checking it first.
    return spaceId < MaxSpaces ? m_runtimesById[spaceId] : nullptr;
}

// The caller has checked that the id is below MaxSpaces and that its slot is empty. m_runtimes
// owns the runtime and m_runtimesById only points to it; the pointers survive growth of the vector
// because the runtimes are allocated one by one.
SpaceEngine::SpaceRuntime& SpaceEngine::createRuntime(std::uint32_t spaceId)
{
    m_runtimes.push_back(std::make_unique<SpaceRuntime>());
    m_runtimesById[spaceId] = m_runtimes.back().get();
    m_runtimes.back()->endpoints =
        std::make_unique<SpaceInteractionEndpoints>(spaceId, m_interactions, playbackServices(m_engine));
    return *m_runtimes.back();
}

void SpaceEngine::destroyRuntime(std::uint32_t spaceId)
{
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;
    dropPlayback(runtime->current);
    dropPlayback(runtime->previous);
    // The index entry goes before the runtime is freed, so runtimeOf cannot return a dangling
    // pointer.
    m_runtimesById[spaceId] = nullptr;
    m_runtimes.erase(std::find_if(m_runtimes.begin(), m_runtimes.end(),
                                  [&](const auto& owned) { return owned.get() == runtime; }));
    // No other space keeps a link to it.
    for (auto& other : m_runtimes) {
        // A bit left behind would tie a later space that receives the same id to this relative.
        other->children.reset(spaceId);
        other->dependants.reset(spaceId);
        other->heldBy.reset(spaceId);
    }
}

void SpaceEngine::dropPlayback(std::unique_ptr<PlaybackBase>& playback)
{
    // An empty slot is left as it is, which lets callers drop both slots without asking which one
    // is in use.
    if (!playback)
        return;
    playback->kill();
    playback.reset();
}

const SpaceEngine::SpaceRuntime* SpaceEngine::getRuntime(std::uint32_t spaceId) const
{
    return runtimeOf(spaceId);
}

bool SpaceEngine::hasSpace(std::uint32_t spaceId) const
{
    return runtimeOf(spaceId) != nullptr;
}

// Goes depth first, calling visit on a space before the spaces below it. A dependant without a
// runtime is skipped together with its branch, so visit may dereference runtimeOf(d) without a
// test.
void SpaceEngine::forEachDependant(std::uint32_t root, const Pellin::Bitvector& dependants,
                                   const std::function<void(std::uint32_t)>& visit) const
{
    // Dependants follow the parents, which a crafted project may loop:
    // each space is visited once, and the root never.
    Pellin::Bitvector visited(MaxSpaces);
    if (root < MaxSpaces)
        visited.set(root);
    std::function<void(const Pellin::Bitvector&)> walk = [&](const Pellin::Bitvector& set) {
        for (auto d = set.find_first(); d != Pellin::Bitvector::npos; d = set.find_next(d)) {
            // With root 1 having dependant 2, and 2 having dependants 1 and 3, the walk visits 2,
            // passes over 1 and visits 3.
            if (d >= MaxSpaces || visited.test(d))
                continue;
            visited.set(d);
            const SpaceRuntime* runtime = runtimeOf(static_cast<std::uint32_t>(d));
            if (!runtime)
                continue;
            visit(static_cast<std::uint32_t>(d));
            walk(runtime->dependants);
        }
    };
    walk(dependants);
}

// ---- project life cycle ----

void SpaceEngine::activate()
{
    // unload locks m_stateMutex itself and the mutex is not recursive, so the call has to stay
    // ahead of the lock below.
    unload();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_offSceneIds.fill(-1);
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space& space) { registerSpace(id, space); });
    forEachCommittedObject<Scene>(0, [&](Archive::ObjectId id, const Scene& scene) { registerScene(id, scene); });
    // One sort after all scenes are entered; addToSceneList only appends.
    sortSceneLists();
    forEachCommittedObject<TagSet>(0, [&](Archive::ObjectId id, const TagSet& tagSet) {
        enterTagSet(id, tagSet.getUserNumber(), tagSet.getTagIds());
    });
    collectSpaceGroups();
    // Comes last because it fills sets inside the runtimes and compares parents with dependsOn,
    // both of which registerSpace sets up.
    computeElementSets();
}

void SpaceEngine::collectSpaceGroups()
{
    // Rebuilds the lists from the committed groups. Both callers already hold m_stateMutex, so it
    // must not be locked here.
    for (auto& groups : m_childGroupIds)
        groups.clear();
    forEachCommittedObject<Group>(0, [&](Archive::ObjectId id, const Group& group) {
        // A group that belongs to no space gets -1 and is passed over below, as is one whose space
        // id would run past the array.
        const std::int32_t spaceId = group.isSpaceGroup() ? group.getSpaceId() : -1;
        if (spaceId >= 0 && static_cast<std::uint32_t>(spaceId) < MaxSpaces)
            m_childGroupIds[static_cast<std::size_t>(spaceId)].push_back(static_cast<std::int32_t>(id));
    });
}

void SpaceEngine::unload()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_states.fill(SpaceSceneState());
    m_sceneStartTimes.fill(-1);
    for (auto& groups : m_childGroupIds)
        groups.clear();
    for (auto& scenes : m_childSceneIds)
        scenes.clear();
    m_spaceIdsByNumber.clear();
    m_sceneIdsByNumber.clear();
    m_tagIdsByNumber.clear();
    m_sceneListsBySpace.clear();
    m_spaceByStaticScene.clear();
    m_spaceByCuelist.clear();
    // Changes noted but not yet posted belong to the project that is going away; they are
    // discarded, not sent.
    m_changedSpaces.clear();
    m_stateChanges.clear();
    m_pendingOverrides.clear();
    // The playbacks are killed one by one while their runtimes still stand; after that the
    // runtimes and the pointers to them are cleared under the same lock.
    for (auto& runtime : m_runtimes) {
        dropPlayback(runtime->current);
        dropPlayback(runtime->previous);
    }
    m_runtimes.clear();
    m_runtimesById.fill(nullptr);
}

void SpaceEngine::registerSpace(std::uint32_t spaceId, const Space& space)
{
    if (spaceId >= MaxSpaces) {
        logMessage(LogCategory::Project, LogLevel::Normal, "Space %u is beyond the engine's %u spaces, skipped",
                   static_cast<unsigned>(spaceId), static_cast<unsigned>(MaxSpaces));
        return;
    }
    // emplace does not replace an entry: if two spaces share a number, the one registered first
    // answers to it.
    m_spaceIdsByNumber.emplace(space.getUserNumber(), spaceId);
    // The runtime may be there already, made when a child of this space was registered first.
    SpaceRuntime& runtime = m_runtimesById[spaceId] ? *m_runtimesById[spaceId] : createRuntime(spaceId);
    const std::uint32_t parent = space.getLocation().spaceId;
    // A space that names itself as parent has none.
    if (parent == NoId || parent == spaceId || parent >= MaxSpaces)
        return;
    // This records only whose hold the space follows. The parent's dependants bit is set from it
    // later, in computeElementSets.
    if (space.getType() == SpaceTypeDependent)
        runtime.dependsOn = static_cast<std::int32_t>(parent);
    // A parent not registered yet gets its runtime now, so the child's link has somewhere to go
    // whatever order the spaces arrive in.
    SpaceRuntime& parentRuntime = m_runtimesById[parent] ? *m_runtimesById[parent] : createRuntime(parent);
    parentRuntime.children.set(spaceId);
}

void SpaceEngine::registerScene(std::uint32_t sceneId, const Scene& scene)
{
    const std::uint32_t spaceId = scene.getLocation().spaceId;
    const std::uint8_t type = scene.getType();
    const std::uint32_t content = scene.getContentId();
    // The first scene with a number keeps it. A later one with the same number still enters its
    // space's list, where releaseNumber can find it.
    m_sceneIdsByNumber.emplace(scene.getUserNumber(), sceneId);
    addToSceneList(sceneId, scene);
    // The scene lists are a map and take any space id; the arrays below have MaxSpaces entries, so
    // they need the check.
    if (spaceId < MaxSpaces) {
        m_childSceneIds[spaceId].push_back(static_cast<std::int32_t>(sceneId));
        // If a space has several Off scenes, the one registered last is used.
        if (type == Scene::Off)
            m_offSceneIds[spaceId] = static_cast<std::int32_t>(sceneId);
    }
    if (content == NoId)
        return;
    // The first scene registered for a content settles in which space the content's later changes
    // are looked for.
    if (playsStaticScene(type))
        m_spaceByStaticScene.emplace(content, spaceId);
    else if (playsCuelist(type))
        m_spaceByCuelist.emplace(content, spaceId);
}

// Appends without regard to order. Callers run sortSceneLists once their additions are done,
// because index queries count positions by scene number.
void SpaceEngine::addToSceneList(std::uint32_t sceneId, const Scene& scene)
{
    m_sceneListsBySpace[scene.getLocation().spaceId].emplace_back(scene.getUserNumber(), sceneId);
}

void SpaceEngine::removeFromSceneList(std::uint32_t sceneId, std::uint32_t spaceId)
{
    const auto list = m_sceneListsBySpace.find(spaceId);
    if (list == m_sceneListsBySpace.end())
        return;
    std::erase_if(list->second, [&](const auto& entry) { return entry.second == sceneId; });
}

// The sort is stable, so scenes with equal numbers keep their order of entry: (5, id 12), (2, id
// 30), (5, id 7) becomes id 30, id 12, id 7.
void SpaceEngine::sortSceneLists()
{
    for (auto& [spaceId, list] : m_sceneListsBySpace)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
}

void SpaceEngine::enterTagSet(std::uint32_t tagSetId, std::uint32_t number, const std::vector<std::uint32_t>& tagIds)
{
    // try_emplace leaves an entry of the same number in place, together with its tag set id; the
    // tags below are then added to it.
    TagSetEntry& entry = m_tagIdsByNumber.try_emplace(number, TagSetEntry{static_cast<std::int32_t>(tagSetId), {}})
                             .first->second;
    // Tag ids without a committed tag are left out. Of two tags with one number in the list, the
    // later takes the number.
    for (std::uint32_t tagId : tagIds)
        if (const auto tag = findCommittedObject<Tag>(tagId))
            entry.tagsByNumber[tag->getUserNumber()] = tagId;
}

// Works in two passes: fixtures enter the sets of their own space, then these sets are merged up
// the tree. The dependants are cleared too, since the second pass sets them again;
// timelineElements needs no clearing because it is overwritten at the end. Runtimes and dependsOn
// must be up to date before the call.
void SpaceEngine::computeElementSets()
{
    for (auto& runtime : m_runtimes) {
        runtime->dependants.reset();
        runtime->elements->reset();
        runtime->intensityElements.reset();
        runtime->colourElements.reset();
        runtime->colourTemperatureElements.reset();
        runtime->offElements.reset();
        runtime->daliElements.reset();
        runtime->offDaliElements.reset();
    }

    // Own elements: a fixture belongs to the space of its first instance.
    std::unordered_set<std::uint32_t> seen;
    FixtureElementCache cache(0);
    forEachCommittedObject<FixtureInstance>(0, [&](Archive::ObjectId, const FixtureInstance& instance) {
        const std::uint32_t fixtureId = instance.getFixtureId();
        // The fixture counts as seen before its space is looked up. If its first instance lies in
        // no known space, the fixture enters no set, even when a later instance does lie in one.
        if (!seen.insert(fixtureId).second)
            return;
        SpaceRuntime* runtime = runtimeOf(instance.getLocation().spaceId);
        if (!runtime)
            return;
        const auto fixture = findCommittedObject<Fixture>(fixtureId);
        if (!fixture)
            return;
        // DALI elements have sets of their own because they are driven by levels and fade codes
        // through applyDaliValues, while the other elements take masks and override values.
        const bool dali = fixture->getDaliColourKind() != Fixture::NotDali;
        for (std::uint32_t elementId : fixture->getElementIds()) {
            if (elementId >= MaxElements)
                continue;
            if (dali) {
                runtime->daliElements.set(elementId);
                runtime->offDaliElements.set(elementId);
            } else {
                runtime->elements->set(elementId);
                runtime->offElements.set(elementId);
            }
            cache.setElement(elementId);
            const FixtureModelElement* model = cache.getModelElement();
            if (!model)
                continue;
            // The three class sets serve overrides limited to a class. Colour and colour
            // temperature may both hold an element; intensity takes it only when it has neither. A
            // dimmable CMY fixture thus counts as colour and is passed over by an intensity-only
            // override.
            const bool colour = (model->flags & ColourFlags) != 0;
            const bool temperature = model->findParameter(ColourTemperatureFunction) != nullptr;
            if (colour)
                runtime->colourElements.set(elementId);
            if (temperature)
                runtime->colourTemperatureElements.set(elementId);
            if (!colour && !temperature && model->findParameter(IntensityFunction) != nullptr)
                runtime->intensityElements.set(elementId);
        }
    });

    // Propagation: every space walks up by itself, one link at a time. The
    // tree is read once; a walk ends at the root, at a parent that is not a
    // space, out of an Independent space, or after 30 links.
    struct Node
    {
        // Tells a real space from an id that has a runtime merely because a child names it as
        // parent.
        bool present = false;
        std::uint32_t parent = NoId;
        SpaceType type = SpaceTypeDependent;
    };
    std::array<Node, MaxSpaces> tree;
    forEachCommittedObject<Space>(0, [&](Archive::ObjectId id, const Space& space) {
        if (id < MaxSpaces)
            tree[id] = Node{true, space.getLocation().spaceId, space.getType()};
    });
    for (std::uint32_t s = 0; s < MaxSpaces; ++s) {
        SpaceRuntime* source = runtimeOf(s);
        if (!source || !tree[s].present)
            continue;
        // Stays set for the rest of the walk: above a space that is independent except for Off,
        // only the off sets receive this space's elements.
        bool partial = false;
        std::uint32_t x = s;
        // Merging is a union, so elements that reach an ancestor twice, directly and through an
        // already filled child, change nothing, and the order of the spaces does not matter.
        for (std::uint32_t links = 0; links < MaxSpaces; ++links) {
            const std::uint32_t parent = tree[x].parent;
            if (parent == NoId || parent >= MaxSpaces || !tree[parent].present)
                break;
            // The type tested is that of the space being left. With 3 dependent in 2, and 2
            // independent in 1, the elements of 3 reach 2 and stop there.
            if (tree[x].type == SpaceTypeIndependent)
                break;
            if (tree[x].type == SpaceTypeIndependentExceptOff)
                partial = true;
            SpaceRuntime* target = runtimeOf(parent);
            // In a cycle of parents the walk can come back to its own start; nothing is merged
            // there, and the link limit ends the loop.
            if (target && target != source) {
                // Only the direct parent receives the bit; forEachDependant follows the links
                // further down.
                if (static_cast<std::int32_t>(parent) == source->dependsOn)
                    target->dependants.set(s);
                if (!partial) {
                    *target->elements |= *source->elements;
                    target->intensityElements |= source->intensityElements;
                    target->colourElements |= source->colourElements;
                    target->colourTemperatureElements |= source->colourTemperatureElements;
                    target->daliElements |= source->daliElements;
                }
                // The off sets are merged even on a partial walk, which is how the Off scene of an
                // outer space reaches spaces its other scenes leave alone.
                target->offElements |= source->offElements;
                target->offDaliElements |= source->offDaliElements;
            }
            x = parent;
        }
    }
    // Done after the merging, when both sets are complete. A timeline is masked with both kinds of
    // elements, a static scene with the non-DALI ones alone.
    for (auto& runtime : m_runtimes) {
        *runtime->timelineElements = *runtime->elements;
        *runtime->timelineElements |= runtime->daliElements;
    }
}

// ---- changes ----

void SpaceEngine::spacesChanged(const Archive::ArrayChangeSet& changes)
{
    // One lock spans the whole pass, so a query that takes it sees the tables before or after the
    // set of changes, not halfway through.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (const Archive::ArrayObjectChange& change : changes) {
        const std::uint32_t s = change.objectId;
        const auto after = typed<Space>(change.after);
        const auto before = typed<Space>(change.before);
        if (after && !before) {
            registerSpace(s, *after);
            continue;
        }
        if (!before)
            continue;
        if (!after) {
            const auto number = m_spaceIdsByNumber.find(before->getUserNumber());
            // The entry is erased only if it names this space. If spaces 4 and 9 share number 7
            // and 9 holds it, deleting 4 must leave the entry alone.
            if (number != m_spaceIdsByNumber.end() && number->second == s)
                m_spaceIdsByNumber.erase(number);
            if (s < MaxSpaces) {
                m_states[s] = SpaceSceneState();
                m_childSceneIds[s].clear();
                m_offSceneIds[s] = -1;
                // Spaces it held are held by it no more.
                if (SpaceRuntime* runtime = runtimeOf(s))
                    forEachDependant(s, runtime->dependants, [&](std::uint32_t d) {
                        SpaceRuntime& held = *runtimeOf(d);
                        if (!held.heldBy.test(s))
                            return;
                        held.heldBy.reset(s);
                        // The space is free only when its last holder has gone; a hold by another
                        // ancestor stays.
                        if (held.heldBy.none() && m_states[d].heldByParent) {
                            m_states[d].heldByParent = 0;
                            // The code is the overridden flag plus one: 1 for a space that simply
                            // shows its scene, 2 for one that is overridden.
                            noteSceneState(d, m_states[d].sceneId, m_states[d].overridden + 1);
                        }
                    });
            }
            // Must follow the walk above, which still needs this runtime's dependants.
            destroyRuntime(s);
            continue;
        }
        // Modified.
        if (after->getUserNumber() != before->getUserNumber()) {
            const auto number = m_spaceIdsByNumber.find(before->getUserNumber());
            if (number != m_spaceIdsByNumber.end() && number->second == s)
                m_spaceIdsByNumber.erase(number);
            m_spaceIdsByNumber.emplace(after->getUserNumber(), s);
        }
        SpaceRuntime* runtime = runtimeOf(s);
        if (!runtime)
            continue;
        const std::uint32_t oldParent = before->getLocation().spaceId;
        std::uint32_t parent = after->getLocation().spaceId;
        // Treats a parent that is the space itself or out of range as none, the same rule
        // registerSpace applies.
        if (parent == s || parent >= MaxSpaces)
            parent = NoId;
        // The old parent is compared as stored. If it was out of range, runtimeOf returns null for
        // it and there is no link to undo.
        if (oldParent != parent) {
            // The old parent lets the space go at once, not at the next rebuild.
            if (SpaceRuntime* old = runtimeOf(oldParent))
                old->children.reset(s);
            if (parent != NoId) {
                // The new parent may itself be added later in this change set. Its runtime is made
                // here, and registerSpace then finds and uses it.
                SpaceRuntime& adopter = m_runtimesById[parent] ? *m_runtimesById[parent] : createRuntime(parent);
                adopter.children.set(s);
            }
        }
        const bool dependent = after->getType() == SpaceTypeDependent;
        const std::int32_t dependsOn = dependent && parent != NoId ? static_cast<std::int32_t>(parent) : -1;
        // dependsOn changes when the space moves and also when its type stops being dependent
        // under the same parent; in both cases the former hold has to go.
        if (runtime->dependsOn != -1 && dependsOn != runtime->dependsOn) {
            // No longer depending on that parent: it holds the space's
            // dependants no more through it.
            const auto formerParent = static_cast<std::uint32_t>(runtime->dependsOn);
            forEachDependant(s, runtime->dependants, [&](std::uint32_t d) { runtimeOf(d)->heldBy.reset(formerParent); });
            runtime->heldBy.reset(formerParent);
        }
        runtime->dependsOn = dependsOn;
    }
    // A space comes and goes with its space group, committed in the same edit.
    if (!changes.empty())
        collectSpaceGroups();
}

void SpaceEngine::scenesChanged(const Archive::ArrayChangeSet& changes)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Another registered scene of the number takes it over when the one that
    // held it goes (the lowest id, as a rebuild would give it).
    const auto releaseNumber = [&](std::uint32_t number, std::uint32_t sceneId) {
        // Nothing to do when another scene answers to the number; this one was then merely a
        // duplicate.
        const auto entry = m_sceneIdsByNumber.find(number);
        if (entry == m_sceneIdsByNumber.end() || entry->second != sceneId)
            return;
        m_sceneIdsByNumber.erase(entry);
        // If scene 8 gives up number 3 while scenes 5 and 11 carry it too, 5 takes over. The lists
        // are searched because they hold duplicates that the number table has no room for.
        std::uint32_t survivor = NoId;
        for (const auto& [spaceId, list] : m_sceneListsBySpace)
            for (const auto& [n, id] : list)
                if (n == number && id != sceneId)
                    survivor = std::min(survivor, id);
        if (survivor != NoId)
            m_sceneIdsByNumber.emplace(number, survivor);
    };
    for (const Archive::ArrayObjectChange& change : changes) {
        const std::uint32_t i = change.objectId;
        const auto after = typed<Scene>(change.after);
        const auto before = typed<Scene>(change.before);
        if (after && !before) {
            registerScene(i, *after);
            continue;
        }
        if (!before)
            continue;
        const std::uint32_t s = before->getLocation().spaceId;
        if (!after) {
            removeFromSceneList(i, s);
            releaseNumber(before->getUserNumber(), i);
            if (s < MaxSpaces) {
                // Only the reported state is reset here; the playback is not touched.
                if (m_states[s].sceneId == static_cast<std::int32_t>(i)) {
                    noteSceneState(s, static_cast<std::int32_t>(i), Released);
                    m_states[s] = SpaceSceneState();
                }
                std::erase(m_childSceneIds[s], static_cast<std::int32_t>(i));
                if (before->getType() == Scene::Off && m_offSceneIds[s] == static_cast<std::int32_t>(i))
                    m_offSceneIds[s] = -1;
            }
            const std::uint32_t content = before->getContentId();
            // Other scene types end up with the cuelist map as well, but the condition below keeps
            // them from using it.
            auto& bySpace = playsStaticScene(before->getType()) ? m_spaceByStaticScene : m_spaceByCuelist;
            if (content != NoId && (playsStaticScene(before->getType()) || playsCuelist(before->getType()))) {
                // staticScenesChanged and timelinesChanged find the space through this entry. When
                // a scene goes together with its content, they have to run before the entry is
                // erased, or they no longer reach the playback to drop it.
                const auto entry = bySpace.find(content);
                if (entry != bySpace.end() && entry->second == s)
                    bySpace.erase(entry);
            }
            continue;
        }
        // Only a new number moves the scene in the tables.
        if (after->getUserNumber() != before->getUserNumber()) {
            // A list entry carries the number it is sorted by, so a renumbered scene is taken out
            // and entered again; the sort at the end puts it in its place.
            removeFromSceneList(i, s);
            releaseNumber(before->getUserNumber(), i);
            m_sceneIdsByNumber.emplace(after->getUserNumber(), i);
            addToSceneList(i, *after);
        }
    }
    sortSceneLists();
}

void SpaceEngine::tagSetsChanged(const Archive::ArrayChangeSet& changes)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto after = typed<TagSet>(change.after);
        const auto before = typed<TagSet>(change.before);
        if (after && !before) {
            enterTagSet(change.objectId, after->getUserNumber(), after->getTagIds());
        } else if (before && !after) {
            m_tagIdsByNumber.erase(before->getUserNumber());
        } else if (before && after) {
            const std::uint32_t number = after->getUserNumber();
            if (number != before->getUserNumber()) {
                // Takes the whole entry out under its old number and puts it back under the new
                // one, so the tag set id and the tags move along. An unknown old number yields an
                // empty entry to move.
                TagSetEntry entry = m_tagIdsByNumber.try_emplace(before->getUserNumber()).first->second;
                m_tagIdsByNumber.erase(before->getUserNumber());
                m_tagIdsByNumber.try_emplace(number, std::move(entry));
            }
            // The tags are looked up again only when the list of ids differs; a tag that merely
            // changes its number comes through tagsChanged.
            if (after->getTagIds() != before->getTagIds()) {
                TagSetEntry& entry = m_tagIdsByNumber[number];
                entry.tagsByNumber.clear();
                for (std::uint32_t tagId : after->getTagIds())
                    if (const auto tag = findCommittedObject<Tag>(tagId))
                        entry.tagsByNumber[tag->getUserNumber()] = tagId;
            }
        }
    }
}

void SpaceEngine::tagsChanged(const Archive::ArrayChangeSet& changes)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto after = typed<Tag>(change.after);
        const auto before = typed<Tag>(change.before);
        // Tags that are added or deleted enter and leave through the id list of their set. What is
        // left to handle here is a new number.
        if (!after || !before || after->getUserNumber() == before->getUserNumber())
            continue;
        // 64 bits wide, so that -1 for not found cannot be mistaken for a 32-bit set number. The
        // first set that lists the tag is taken.
        std::int64_t setNumber = -1;
        forEachCommittedObject<TagSet>(0, [&](Archive::ObjectId, const TagSet& tagSet) {
            const auto& ids = tagSet.getTagIds();
            if (setNumber < 0 && std::find(ids.begin(), ids.end(), change.objectId) != ids.end())
                setNumber = tagSet.getUserNumber();
        });
        if (setNumber < 0)
            continue;
        TagSetEntry& entry = m_tagIdsByNumber.try_emplace(static_cast<std::uint32_t>(setNumber)).first->second;
        const auto old = entry.tagsByNumber.find(before->getUserNumber());
        // The old number may belong to another tag of the set by now; it is freed only while it
        // still points to this one.
        if (old != entry.tagsByNumber.end() && old->second == change.objectId)
            entry.tagsByNumber.erase(old);
        entry.tagsByNumber.emplace(after->getUserNumber(), change.objectId);
    }
}

void SpaceEngine::staticScenesChanged(const Archive::ArrayChangeSet& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto space = m_spaceByStaticScene.find(change.objectId);
        if (space == m_spaceByStaticScene.end())
            continue;
        SpaceRuntime* runtime = runtimeOf(space->second);
        if (!runtime)
            continue;
        const auto after = typed<StaticScene>(change.after);
        const auto before = typed<StaticScene>(change.before);
        // Returns the playback if it is a static scene playing exactly the changed content; the
        // space may be showing something else meanwhile.
        const auto plays = [&](const std::unique_ptr<PlaybackBase>& playback) -> StaticScenePlayback* {
            auto* scene = dynamic_cast<StaticScenePlayback*>(playback.get());
            return scene && scene->getSceneId() == static_cast<std::int32_t>(change.objectId) ? scene : nullptr;
        };
        // An edit reaches the scene only while it is the current playback. A copy in the previous
        // slot is left as it is.
        if (after && before) {
            if (StaticScenePlayback* scene = plays(runtime->current))
                scene->updateScene(after);
        } else if (before) {
            // Restarting a scene can leave the same content in both slots, so a deletion checks
            // each of them.
            if (plays(runtime->previous))
                dropPlayback(runtime->previous);
            if (plays(runtime->current))
                dropPlayback(runtime->current);
        }
    }
}

void SpaceEngine::timelinesChanged(const Archive::ArrayChangeSet& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        // A timeline shares its id with its cuelist, so the cuelist table serves for both.
        const auto space = m_spaceByCuelist.find(change.objectId);
        if (space == m_spaceByCuelist.end())
            continue;
        SpaceRuntime* runtime = runtimeOf(space->second);
        if (!runtime)
            continue;
        const auto after = typed<Timeline>(change.after);
        const auto before = typed<Timeline>(change.before);
        const auto plays = [&](const std::unique_ptr<PlaybackBase>& playback) -> TimelinePlayback* {
            auto* timeline = dynamic_cast<TimelinePlayback*>(playback.get());
            return timeline && timeline->getTimelineId() == change.objectId ? timeline : nullptr;
        };
        if (after && before) {
            if (TimelinePlayback* timeline = plays(runtime->current))
                timeline->refreshSettings(*after);
        } else if (before) {
            if (plays(runtime->previous))
                dropPlayback(runtime->previous);
            if (plays(runtime->current))
                dropPlayback(runtime->current);
        }
    }
}

void SpaceEngine::cuelistsChanged(const Archive::ArrayChangeSet& changes)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto after = typed<Cuelist>(change.after);
        // Additions have nothing playing yet, and deletions are handled by timelinesChanged; only
        // a modified cuelist is passed on.
        if (!after || !typed<Cuelist>(change.before))
            continue;
        const auto space = m_spaceByCuelist.find(change.objectId);
        if (space == m_spaceByCuelist.end())
            continue;
        SpaceRuntime* runtime = runtimeOf(space->second);
        auto* timeline = runtime ? dynamic_cast<TimelinePlayback*>(runtime->current.get()) : nullptr;
        if (timeline && timeline->getTimelineId() == change.objectId)
            timeline->setCuelist(after);
    }
}

void SpaceEngine::frameArraysChanged()
{
    // The call names no ids, so each current timeline is given its committed cuelist again. One
    // whose cuelist is no longer committed keeps what it has.
    for (auto& runtime : m_runtimes)
        if (auto* timeline = dynamic_cast<TimelinePlayback*>(runtime->current.get()))
            if (const auto cuelist = findCommittedObject<Cuelist>(timeline->getTimelineId()))
                timeline->setCuelist(cuelist);
}

// ---- scenes ----

void SpaceEngine::retireCurrentPlayback(SpaceRuntime& runtime)
{
    // A playback that has been serviced moves to previous; one replaced before its first service
    // is dropped. If A is running and B and C start before the next tick, B's start moves A to
    // previous, and C's start drops B and leaves A there. After a swap, the last line drops the
    // older previous playback.
    if (runtime.ticked) {
        std::swap(runtime.previous, runtime.current);
        runtime.ticked = 0;
    }
    dropPlayback(runtime.current);
}

void SpaceEngine::releasePrevious(SpaceRuntime& runtime, std::int32_t fade, std::int64_t time)
{
    // The scene the new one replaced fades out under it, as a start in a
    // space releases the space's previous scene: left running, it showed
    // again wherever the new one leaves a fixture alone (a timeline's gaps)
    // while the space reported only the new one.
    if (!runtime.previous)
        return;
    runtime.previous->releaseAt(time, fade);
    if (auto* timeline = dynamic_cast<TimelinePlayback*>(runtime.previous.get()))
        timeline->stopStepping();
}

void SpaceEngine::applyDaliValues(PlaybackBase& playback, const DaliValueMap& values) const
{
    // Ids whose play element is absent or of another kind fail the cast and are skipped.
    for (const auto& [elementId, value] : values)
        if (auto* dali = dynamic_cast<DaliPlayFixElement*>(m_engine.getPlayFixElement(elementId)))
            playback.applyDaliEl(*dali, value.levels, value.fadeCode);
}

void SpaceEngine::releaseDaliElementsExcept(SpaceRuntime& runtime, std::int32_t fade,
                                            const std::set<std::uint32_t>& keep)
{
    // The values go through the current playback, so callers must have put the new one in place
    // first.
    if (!runtime.current)
        return;
    Pellin::Bitvector rest = runtime.daliElements;
    // The kept elements get their values from the new look; level 0 from here would compete with
    // them. The set is a copy, so the runtime's own stays whole.
    for (std::uint32_t elementId : keep)
        Pellin::safeBitvectorReset(rest, elementId);
    applyDaliValues(*runtime.current, makeDaliValueMap(rest, fade, nullptr));
}

namespace {

template <class Map>
std::set<std::uint32_t> keysOf(const Map& map)
{
    std::set<std::uint32_t> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    // Gives the ids of a look's DALI elements in the form releaseDaliElementsExcept takes.
    return keys;
}

} // namespace

void SpaceEngine::releaseDaliElementsForCue(SpaceRuntime& runtime, std::uint32_t cuelistId, std::int32_t fade)
{
    if (runtime.daliElements.none() || !runtime.current)
        return;
    const auto cuelist = findCommittedObject<Cuelist>(cuelistId);
    const Cue* cue = nullptr;
    // The cue that counts is the first in the list with a time of 0 or more; cues with negative
    // times are passed over.
    if (cuelist)
        for (const Cue& candidate : cuelist->cues)
            if (candidate.time >= 0) {
                cue = &candidate;
                break;
            }
    // The default fade comes from the chosen cue, or is 0 when there is none.
    if (fade == DefaultFade)
        fade = cue ? cue->look.getFadeTime() : 0;
    // Nothing of the cuelist sets the DALI elements at time 0, so all of them go to level 0. With
    // cues at -1 and 500, the one at 500 is chosen and this branch is taken.
    if (!cue || cue->time != 0) {
        applyDaliValues(*runtime.current, makeDaliValueMap(runtime.daliElements, fade, nullptr));
        return;
    }
    const Look& look = cue->look;
    // A cue at time 0 that names DALI elements itself keeps exactly those; the rest go to level 0.
    if (!look.daliElements.empty()) {
        releaseDaliElementsExcept(runtime, fade, keysOf(look.daliElements));
        return;
    }
    // Otherwise the cue may refer to a static scene through an entry with element id 0xFFFF. The
    // first reference that resolves decides which elements are kept.
    for (const Lkel& element : look.elements) {
        if (element.getElementId() != 0xFFFF)
            continue;
        if (const auto scene = findCommittedObject<StaticScene>(element.getReferenceId())) {
            releaseDaliElementsExcept(runtime, fade, keysOf(scene->getLook().daliElements));
            return;
        }
    }
    // An entirely empty look releases all DALI elements. A look that has content but names no DALI
    // elements leaves them as they are.
    if (look.elements.empty() && look.releases.empty() && look.sequences.empty() && look.fragments.empty())
        applyDaliValues(*runtime.current, makeDaliValueMap(runtime.daliElements, fade, nullptr));
}

void SpaceEngine::startScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time)
{
    // A queued command or a schedule may name a scene deleted meanwhile.
    const auto scene = findCommittedObject<Scene>(sceneId);
    if (!scene)
        return;
    const std::uint32_t s = scene->getLocation().spaceId;
    // A scene placed in no known space has no runtime to play in, so nothing starts.
    SpaceRuntime* runtime = runtimeOf(s);
    if (!runtime)
        return;
    const std::uint8_t type = scene->getType();
    const std::uint32_t content = scene->getContentId();

    // The content first: a scene that cannot play leaves the space as it is.
    Archive::ConstObjectPtr<StaticScene> staticScene;
    Archive::ConstObjectPtr<Cuelist> cuelist;
    if (content != NoId && playsStaticScene(type))
        staticScene = findCommittedObject<StaticScene>(content);
    else if (content != NoId && playsCuelist(type))
        cuelist = findCommittedObject<Cuelist>(content);
    if (!staticScene && !cuelist) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "Could not start %s in %s: it has nothing to play",
                   utf8(TextUtils::sceneName(sceneId)).c_str(), utf8(TextUtils::spaceName(s)).c_str());
        return;
    }

    // Runs before the new playback is stored, because it empties the current slot.
    retireCurrentPlayback(*runtime);
    bool offStart = false;
    if (staticScene) {
        // DefaultFade is replaced by the look's own time, so the playback, the DALI levels and the
        // release of the previous scene share one fade.
        if (fade == DefaultFade)
            fade = staticScene->getLook().getFadeTime();
        if (type == Scene::Off) {
            runtime->current = std::make_unique<PlaybackBase>(m_engine, static_cast<std::int32_t>(s));
            runtime->current->tick();
            // Uses the off sets, which also cover spaces below that are independent except for
            // Off.
            runtime->current->applyOverrideToSet(runtime->offElements, offValues(fade));
            if (runtime->offDaliElements.any())
                applyDaliValues(*runtime->current, makeDaliValueMap(runtime->offDaliElements, fade, nullptr));
            offStart = true;
        } else {
            auto playback = std::make_unique<StaticScenePlayback>(m_engine, staticScene);
            // The mask confines the look to the elements of this space, whatever else the look
            // contains.
            playback->setElementMask(runtime->elements);
            playback->startStaticScene(time, true, fade);
            runtime->current = std::move(playback);
            if (runtime->daliElements.any())
                releaseDaliElementsExcept(*runtime, fade, keysOf(staticScene->getLook().daliElements));
        }
    } else {
        auto playback = std::make_unique<TimelinePlayback>(m_engine, cuelist);
        playback->setElementMask(runtime->timelineElements);
        playback->start(time, fade);
        runtime->current = std::move(playback);
        // Comes after the assignment because the levels go through runtime->current. The fade may
        // still be DefaultFade here and is resolved from the first cue.
        releaseDaliElementsForCue(*runtime, content, fade);
    }

    releasePrevious(*runtime, fade, time);

    logMessage(LogCategory::Trigger, LogLevel::Normal, "Started %s in %s", utf8(TextUtils::sceneName(sceneId)).c_str(),
               utf8(TextUtils::spaceName(s)).c_str());

    // The lock starts only now: the playbacks above are changed without it, while the states below
    // are what queries read under it.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    setSceneState(s, static_cast<std::int32_t>(sceneId));
    m_states[s].heldByParent = 0;
    m_sceneStartTimes[s] = time;
    if (offStart) {
        // The Off scene switches the dependants off too, each showing its own
        // Off scene, with the same fade; none of the spaces switched off
        // holds another any longer.
        Pellin::Bitvector switchedOff(MaxSpaces);
        switchedOff.set(s);
        forEachDependant(s, runtime->dependants, [&](std::uint32_t d) {
            SpaceRuntime& dependant = *runtimeOf(d);
            // Safe to call with m_stateMutex held, since it locks nothing itself.
            releaseSpacePlaybacks(dependant, fade, time);
            setSceneState(d, m_offSceneIds[d]);
            m_states[d].heldByParent = 0;
            switchedOff.set(d);
            // Parents are visited before the spaces below them, so the set already holds the whole
            // chain. With 2 below 1 and 3 below 2, space 3 loses 1 and 2 as holders; a holder
            // outside that was not switched off keeps its bit.
            dependant.heldBy -= switchedOff;
        });
    } else {
        // Any other scene leaves the dependants their own scenes and marks them as held.
        holdDependants(s, runtime->dependants);
    }
}

void SpaceEngine::setSpaceOff(std::uint32_t sceneId, std::int32_t fade, std::int64_t time)
{
    // The scene serves only to find its space; its type and content are not looked at.
    const auto scene = findCommittedObject<Scene>(sceneId);
    if (scene)
        switchSpaceOff(scene->getLocation().spaceId, fade, time);
}

void SpaceEngine::switchSpaceOff(std::uint32_t spaceId, std::int32_t fade, std::int64_t time)
{
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;
    // Unlike starting an Off scene, this releases what is playing and starts nothing. The
    // dependants are let go, not switched off.
    releaseSpacePlaybacks(*runtime, fade, time);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    setSceneState(spaceId, m_offSceneIds[spaceId]);
    // Worked out again from heldBy, because an ancestor's scene may still hold the space after its
    // own has gone. The Off scene is reported as active; without one the state gets -1.
    m_states[spaceId].heldByParent = runtime->heldBy.any() ? 1 : 0;
    clearOverrideOfDependants(spaceId, runtime->dependants);
}

void SpaceEngine::releaseSpacePlaybacks(SpaceRuntime& runtime, std::int32_t fade, std::int64_t time)
{
    // With no current playback nothing is released, not even DALI levels, as these go out through
    // that playback.
    if (!runtime.current)
        return;
    if (runtime.previous) {
        // The previous playback goes with fade 0, so it does not show through while the current
        // one fades.
        runtime.previous->releaseAt(time, 0);
        if (auto* timeline = dynamic_cast<TimelinePlayback*>(runtime.previous.get()))
            timeline->stopStepping();
    }
    runtime.current->releaseAt(time, fade);
    // Besides the release, the DALI elements are sent level 0. Their fade code needs a real time,
    // so DefaultFade is replaced by a fixed one.
    if (runtime.offDaliElements.any())
        applyDaliValues(*runtime.current, makeDaliValueMap(runtime.offDaliElements,
                                                           fade == DefaultFade ? DefaultDaliReleaseFade : fade,
                                                           nullptr));
    if (auto* timeline = dynamic_cast<TimelinePlayback*>(runtime.current.get()))
        timeline->stopStepping();
}

void SpaceEngine::setLiveLookSpace(std::uint32_t spaceId, PlaybackBase& playback)
{
    // The playback belongs to the caller. It receives the space's non-DALI elements, or null when
    // the space has no runtime.
    playback.setElementMask(getElements(spaceId));
}

// ---- states ----

void SpaceEngine::noteSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t code)
{
    // The caller holds m_stateMutex. The space is marked as changed even when it has no scene and
    // therefore gets no record.
    m_changedSpaces.insert(spaceId);
    if (sceneId == -1)
        return;
    // There is one record per scene and the last code wins: a scene started and released between
    // two postings is reported as released only.
    const auto record = std::find_if(m_stateChanges.begin(), m_stateChanges.end(),
                                     [&](const PlaybackAPI::SceneStateChange& change) { return change.scene == sceneId; });
    if (record != m_stateChanges.end())
        record->state = code;
    else
        m_stateChanges.push_back({static_cast<std::uint8_t>(spaceId), sceneId, code});
}

void SpaceEngine::dropPendingOverrides(std::uint32_t spaceId)
{
    // Posted after the scene states, an override the space no longer holds
    // would stand on the panels over the scene the plan shows.
    for (auto it = m_pendingOverrides.begin(); it != m_pendingOverrides.end();) {
        // Masking removes the class bits, so overrides limited to intensity or colour are found
        // along with the general ones.
        const std::uint32_t id = it->first & TargetIdMask;
        bool ofSpace = id == spaceId;
        if (it->first & GroupTarget) {
            // For a group key the id is a group's, and it counts only if that group belongs to the
            // space; a group that merely has the same number does not match.
            const auto group = findCommittedObject<Group>(id);
            ofSpace = group && group->isSpaceGroup() && group->getSpaceId() == std::int32_t(spaceId);
        }
        it = ofSpace ? m_pendingOverrides.erase(it) : std::next(it);
    }
}

void SpaceEngine::setSceneState(std::uint32_t spaceId, std::int32_t sceneId)
{
    SpaceSceneState& state = m_states[spaceId];
    if (state.overridden == 1)
        dropPendingOverrides(spaceId);
    // Going from scene 12 to scene 15 leaves two records, 12 released and 15 active. Starting 12
    // again leaves just the active one.
    if (state.sceneId != -1 && state.sceneId != sceneId)
        noteSceneState(spaceId, state.sceneId, Released);
    state.sceneId = sceneId;
    state.overridden = 0;
    // The endpoints take an unsigned id, so -1 reaches them as 0xFFFFFFFF.
    if (const SpaceRuntime* runtime = runtimeOf(spaceId); runtime && runtime->endpoints)
        runtime->endpoints->setActiveScene(static_cast<std::uint32_t>(sceneId));
    noteSceneState(spaceId, sceneId, Active);
}

void SpaceEngine::holdDependants(std::uint32_t spaceId, const Pellin::Bitvector& dependants)
{
    forEachDependant(spaceId, dependants, [&](std::uint32_t d) {
        SpaceSceneState& state = m_states[d];
        // The change is reported once, however many ancestors hold the space. Every holder still
        // sets its bit below, because the hold ends only when the last bit is cleared.
        if (!state.heldByParent) {
            state.heldByParent = 1;
            noteSceneState(d, state.sceneId, HeldByParent);
        }
        runtimeOf(d)->heldBy.set(spaceId);
    });
}

void SpaceEngine::clearOverrideOfDependants(std::uint32_t spaceId, const Pellin::Bitvector& dependants)
{
    forEachDependant(spaceId, dependants, [&](std::uint32_t d) {
        SpaceRuntime& runtime = *runtimeOf(d);
        // Lifts the hold of this one space. If 3 is held by both 1 and 2, letting 2 go leaves it
        // held by 1, and no change is noted.
        runtime.heldBy.reset(spaceId);
        if (runtime.heldBy.none()) {
            SpaceSceneState& state = m_states[d];
            state.heldByParent = 0;
            // Gives 1 for a scene showing normally and 2 for an overridden one, as in
            // spacesChanged.
            noteSceneState(d, state.sceneId, static_cast<std::uint8_t>(state.overridden + 1));
        }
    });
}

void SpaceEngine::postPendingEvents()
{
    std::unique_ptr<PlaybackAPI::SpaceStatesChangeEvent> states;
    std::unique_ptr<PlaybackAPI::SpaceOverrideChangeEvent> overrides;
    {
        // The collected changes are moved out under the lock and posted after it is released. The
        // exchange leaves the containers empty for the next round.
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // Testing the spaces is enough, since noteSceneState adds no record without also marking
        // its space.
        if (!m_changedSpaces.empty())
            states = std::make_unique<PlaybackAPI::SpaceStatesChangeEvent>(std::exchange(m_changedSpaces, {}),
                                                                           std::exchange(m_stateChanges, {}));
        if (!m_pendingOverrides.empty())
            overrides = std::make_unique<PlaybackAPI::SpaceOverrideChangeEvent>(std::exchange(m_pendingOverrides, {}));
    }
    if (states)
        post(states.release());
    if (overrides)
        post(overrides.release());
}

void SpaceEngine::servicePlaybacks()
{
    for (auto& runtime : m_runtimes) {
        if (runtime->previous)
            runtime->previous->tick();
        if (runtime->current)
            runtime->current->tick();
        // From here on retireCurrentPlayback moves the current playback to previous when it is
        // replaced; until then it would just be dropped.
        runtime->ticked = 1;
    }
}

void SpaceEngine::afterReset()
{
    // No state change is noted: the reset itself tells the GUI.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (std::uint32_t id = 0; id < MaxSpaces; ++id) {
        SpaceRuntime* runtime = runtimeOf(id);
        if (!runtime)
            continue;
        // The playbacks are killed and their clocks set back, but they stay in their slots until
        // something replaces them.
        for (auto* playback : {runtime->current.get(), runtime->previous.get()}) {
            if (!playback)
                continue;
            playback->kill();
            if (auto* timeline = dynamic_cast<TimelinePlayback*>(playback))
                timeline->stopStepping();
            playback->resetClock();
        }
        // Every space with a runtime starts over with its Off scene as the reported one, or -1 if
        // it has none.
        m_states[id] = SpaceSceneState{100, m_offSceneIds[id], 0, 0};
        m_sceneStartTimes[id] = -1;
    }
}

// ---- overrides ----

void SpaceEngine::setOverride(std::uint32_t key, const PlaybackAPI::OverrideValues& values)
{
    static_assert(sizeof(OverrideParams) == sizeof(values.bytes), "override values travel as 28 bytes");
    OverrideParams params;
    // Copying the bytes avoids reading them through a pointer of another type, which could break
    // alignment and aliasing rules. Both setOverride forms then go on in the same way.
    std::memcpy(&params, values.bytes, sizeof params);
    setOverride(key, params);
}

void SpaceEngine::setOverride(std::uint32_t key, const OverrideParams& values)
{
    const bool groupTarget = (key & GroupTarget) != 0;
    // Key 0xA0000005 has bit 31 set, so its target is group 5; shifted by 29 and masked it gives
    // class 1, the intensity elements.
    const std::uint32_t kind = (key >> 29) & 3;
    const std::uint32_t id = key & TargetIdMask;
    std::uint32_t spaceId = id;
    bool hasMembers = true;
    if (groupTarget) {
        const auto group = findCommittedObject<Group>(id);
        if (!group)
            return;
        const std::int32_t groupSpace = group->isSpaceGroup() ? group->getSpaceId() : -1;
        // A group outside any space becomes NoId, for which runtimeOf returns null, so the
        // override ends there.
        spaceId = groupSpace < 0 ? NoId : static_cast<std::uint32_t>(groupSpace);
        hasMembers = !group->getMembers().empty();
    }
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;

    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        SpaceSceneState& state = m_states[spaceId];
        const std::uint8_t was = state.overridden;
        state.overridden = groupTarget ? (hasMembers ? 1 : 0) : 1;
        // Noted only on the step from not overridden to overridden; a level dragged along sends no
        // further state records.
        if (state.sceneId != -1 && was == 0 && state.overridden == 1)
            noteSceneState(spaceId, state.sceneId, Overridden);
        // A direct override takes the space out of its ancestors' hold in the state alone. The
        // heldBy bits stay, and switchSpaceOff can restore the mark from them.
        state.heldByParent = 0;
        // An override on a group touches only part of the space, so the dependants are not marked.
        if (!groupTarget)
            holdDependants(spaceId, runtime->dependants);
        // The GUI learns the components set since the last posting; an
        // override set again keeps what the newer one leaves alone.
        const OverrideComponents components{values.intensity, values.red, values.green, values.blue,
                                            values.colourTemperature};
        // If one call sets intensity and the next only red, the entry ends up with both. Keys with
        // different class bits have separate entries.
        const auto [entry, added] = m_pendingOverrides.try_emplace(key, components);
        if (!added)
            for (std::size_t i = 0; i < components.size(); ++i)
                if (components[i] != OverrideParams::Leave)
                    entry->second[i] = components[i];
    }

    // One override playback per space collects the overrides set on it.
    if (!dynamic_cast<OverridePlayback*>(runtime->current.get())) {
        // The replaced scene is not released as it is in startScene. It stays in the previous slot
        // and can show again once clearOverride releases the override.
        retireCurrentPlayback(*runtime);
        runtime->current = std::make_unique<OverridePlayback>(m_engine);
        runtime->current->tick();
    }
    PlaybackBase& playback = *runtime->current;
    // The class has two bits and the table four entries, so the index cannot run past it. Entry 0
    // means no restriction.
    const Pellin::Bitvector* classes[] = {nullptr, &runtime->intensityElements, &runtime->colourElements,
                                          &runtime->colourTemperatureElements};
    const Pellin::Bitvector* restriction = classes[kind];
    // Copies, because the intersection below would otherwise cut down the runtime's own sets.
    Pellin::Bitvector elements = *runtime->elements;
    Pellin::Bitvector dali = runtime->daliElements;
    if (restriction) {
        elements &= *restriction;
        dali &= *restriction;
    }
    if (!groupTarget) {
        playback.applyOverrideToSet(elements, values);
        // The DALI levels go out with fade 0, whatever fade the values carry.
        applyDaliValues(playback, makeDaliValueMap(dali, 0, &values));
    } else {
        // A group may contain elements that lie outside the space; testing them against the sets
        // keeps the override within it.
        const std::vector<std::uint32_t> members = m_engine.getGroupElementIds(id);
        playback.applyOverrideToListInSet(members, elements, values);
        applyDaliValues(playback, makeGroupDaliValueMap(members, dali, 0, values));
    }
}

void SpaceEngine::clearOverride(std::uint32_t spaceId, std::int32_t fade)
{
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    SpaceSceneState& state = m_states[spaceId];
    // Without an override the current playback is the space's scene, and going on would release
    // that scene.
    if (state.overridden != 1)
        return;
    state.overridden = 0;
    dropPendingOverrides(spaceId);
    // The scene shows again, either as active or, if an ancestor had marked the space, as held.
    if (state.sceneId != -1)
        noteSceneState(spaceId, state.sceneId, state.heldByParent ? HeldByParent : Active);
    // setOverride held the dependants for a whole-space override; this takes the hold back.
    clearOverrideOfDependants(spaceId, runtime->dependants);
    if (runtime->current)
        runtime->current->releaseAt(m_engine.getEngineTime(), fade);
}

// ---- DALI values ----

SpaceEngine::DaliValue SpaceEngine::makeDaliValue(std::int32_t fade, const OverrideParams* values)
{
    DaliValue value;
    value.fadeCode = Dali::fadeTimeCode(fade);
    // No values means off: level 0 for the first function, with the others left as DaliValue sets
    // them up.
    if (!values) {
        value.levels[0] = 0;
        return value;
    }
    // Capture (-2) and default (-3) have no DALI level: like -1 they leave
    // the function alone. Fractions beyond full count as full.
    const auto fraction = [](std::int32_t v) { return static_cast<std::uint32_t>(std::min(v, 0x10000)); };
    // 254 is the highest DALI level; 255 tells a device to leave its level alone. A half, 0x8000,
    // gives 127 and full gives 254.
    const auto level = [&](std::int32_t v) { return static_cast<std::uint8_t>((fraction(v) * 254) >> 16); };
    // Falls as the value rises: 0 gives 254 and full gives 0. Subtracting before the shift rounds
    // down here too, so 0x4000 gives 190, while level gives 63 for it.
    const auto complement = [&](std::int32_t v) {
        return static_cast<std::uint8_t>((0xFE0000u - fraction(v) * 254) >> 16);
    };
    // The sign has to be tested first: a negative marker cast to unsigned would become a huge
    // fraction.
    if (values->intensity >= 0)
        value.levels[0] = level(values->intensity);
    if (values->red >= 0)
        value.levels[1] = complement(values->red);
    if (values->green >= 0)
        value.levels[2] = complement(values->green);
    if (values->blue >= 0)
        value.levels[3] = complement(values->blue);
    if (values->colourTemperature >= 0)
        value.levels[4] = level(values->colourTemperature);
    return value;
}

SpaceEngine::DaliValueMap SpaceEngine::makeDaliValueMap(const Pellin::Bitvector& elements, std::int32_t fade,
                                                        const OverrideParams* values)
{
    DaliValueMap map;
    const DaliValue value = makeDaliValue(fade, values);
    // The ids come in ascending order, so the hint at the end makes each insertion constant time.
    // All elements share one value.
    for (auto id = elements.find_first(); id != Pellin::Bitvector::npos; id = elements.find_next(id))
        map.emplace_hint(map.end(), static_cast<std::uint32_t>(id), value);
    return map;
}

SpaceEngine::DaliValueMap SpaceEngine::makeGroupDaliValueMap(const std::vector<std::uint32_t>& elements,
                                                             const Pellin::Bitvector& set, std::int32_t fade,
                                                             const OverrideParams& values)
{
    DaliValueMap map;
    const DaliValue value = makeDaliValue(fade, &values);
    // Only members that are in the set get an entry. The safe test also accepts ids beyond its
    // size, and an id listed twice is entered once.
    for (std::uint32_t id : elements)
        if (Pellin::safeBitvectorTest(set, id))
            map.emplace(id, value);
    return map;
}

// ---- intensity masters ----

void SpaceEngine::initialiseGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                                       const std::function<void(std::uint32_t)>& perElement)
{
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;
    // Both kinds of elements are run through, since a master dims DALI fixtures as well.
    for (const Pellin::Bitvector* set : {runtime->elements.get(), &runtime->daliElements})
        for (auto id = set->find_first(); id != Pellin::Bitvector::npos; id = set->find_next(id))
            perElement(static_cast<std::uint32_t>(id));
    // A set, so a fader entered twice counts once. The dependants receive it too, because a
    // space's master also acts on the spaces that depend on it.
    runtime->faders.insert(fader);
    forEachDependant(spaceId, runtime->dependants, [&](std::uint32_t d) { runtimeOf(d)->faders.insert(fader); });
}

void SpaceEngine::cleanupGroupFader(std::uint32_t spaceId, const GroupFader* fader,
                                    const std::function<void(std::uint32_t)>& perElement)
{
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;
    for (const Pellin::Bitvector* set : {runtime->elements.get(), &runtime->daliElements})
        for (auto id = set->find_first(); id != Pellin::Bitvector::npos; id = set->find_next(id))
            perElement(static_cast<std::uint32_t>(id));
    // The runtimes hold plain pointers that recomputeMaster dereferences, so this has to run
    // before the fader is destroyed.
    runtime->faders.erase(fader);
    forEachDependant(spaceId, runtime->dependants, [&](std::uint32_t d) { runtimeOf(d)->faders.erase(fader); });
}

void SpaceEngine::recomputeMaster(std::uint32_t spaceId)
{
    SpaceRuntime* runtime = runtimeOf(spaceId);
    if (!runtime)
        return;
    // The faders multiply in 16.16 fixed point, each step rounded; with none the level stays full.
    // Two faders at 0x8000 give 0x8000, then 0x4000, which is shown as 25 percent.
    std::uint32_t level = 0x10000;
    // The product is formed in 64 bits, since full times full no longer fits in 32. A fader below
    // zero counts as zero.
    for (const GroupFader* fader : runtime->faders)
        level = static_cast<std::uint32_t>((std::uint64_t(std::max(fader->current, 0)) * level + 0x8000) >> 16);
    // An unchanged level marks no space as changed, so calling this again for the same space costs
    // the GUI nothing.
    if (level == runtime->masterLevel)
        return;
    runtime->masterLevel = level;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The level itself may exceed full if a fader does; the percentage is capped at 100.
    m_states[spaceId].masterPercent =
        static_cast<std::uint8_t>(std::min<std::uint64_t>((std::uint64_t(level) * 100 + 0x8000) >> 16, 100));
    m_changedSpaces.insert(spaceId);
}

void SpaceEngine::setIntensityMastersChanged(const Pellin::Bitvector& spaces)
{
    for (auto d = spaces.find_first(); d != Pellin::Bitvector::npos; d = spaces.find_next(d)) {
        const SpaceRuntime* runtime = runtimeOf(static_cast<std::uint32_t>(d));
        if (!runtime)
            continue;
        // Only the spaces named by the caller notify their endpoints. Dependants have just their
        // level worked out again, as they share the fader.
        if (runtime->endpoints)
            runtime->endpoints->notifyIntensityMasterChanged();
        recomputeMaster(static_cast<std::uint32_t>(d));
        forEachDependant(static_cast<std::uint32_t>(d), runtime->dependants,
                         [&](std::uint32_t dependant) { recomputeMaster(dependant); });
    }
}

void SpaceEngine::reset()
{
    for (auto& runtime : m_runtimes) {
        // Forgets the fader pointers, so none is dereferenced after the reset, and puts the level
        // back to full to match an empty set.
        runtime->faders.clear();
        runtime->masterLevel = 0x10000;
    }
}

// ---- queries ----

SpaceEngine::SpaceSceneState SpaceEngine::getSpaceSceneState(std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return SpaceSceneState();
    // This and the other queries that take the lock return copies, so the caller's result does not
    // change as the engine goes on.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_states[spaceId];
}

std::int64_t SpaceEngine::getSceneStartTime(std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return -1;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The time is that of the last scene start. Switching the space off does not clear it, while a
    // reset or an unload sets it to -1.
    return m_sceneStartTimes[spaceId];
}

std::uint32_t SpaceEngine::getMasterLevel(std::uint32_t spaceId) const
{
    const SpaceRuntime* runtime = runtimeOf(spaceId);
    // An unknown space counts as undimmed.
    return runtime ? runtime->masterLevel : 0x10000;
}

std::int32_t SpaceEngine::getOffSceneId(std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return -1;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_offSceneIds[spaceId];
}

std::vector<std::int32_t> SpaceEngine::getChildGroupIds(std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_childGroupIds[spaceId];
}

Pellin::Bitvector SpaceEngine::getChildSpaceIds(std::uint32_t spaceId) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const SpaceRuntime* runtime = runtimeOf(spaceId);
    // An unknown space gives an empty set of the usual size, so callers can test ids in it as in
    // any other.
    return runtime ? runtime->children : Pellin::Bitvector(MaxSpaces);
}

std::vector<std::int32_t> SpaceEngine::getChildSceneIds(std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return {};
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_childSceneIds[spaceId];
}

std::vector<std::int32_t> SpaceEngine::getSceneIdsInNumberOrder(std::uint32_t spaceId) const
{
    std::vector<std::int32_t> ids;
    if (spaceId >= MaxSpaces)
        return ids;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The order comes from sortSceneLists; nothing is sorted here.
    const auto list = m_sceneListsBySpace.find(spaceId);
    if (list != m_sceneListsBySpace.end())
        for (const auto& entry : list->second)
            ids.push_back(static_cast<std::int32_t>(entry.second));
    return ids;
}

bool SpaceEngine::getIndexOfSceneIdInSpace(std::uint32_t sceneId, std::size_t& index) const
{
    // The index is 0 on failure too, so the return value alone tells whether the scene was found.
    index = 0;
    const auto scene = findCommittedObject<Scene>(sceneId);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto findIn = [&](const std::vector<std::pair<std::uint32_t, std::uint32_t>>& list) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.second == sceneId; });
        if (it == list.end())
            return false;
        index = static_cast<std::size_t>(it - list.begin());
        return true;
    };
    // The list of the space the scene is committed in is tried first; the lookup itself happens
    // before the lock is taken.
    if (scene) {
        const auto list = m_sceneListsBySpace.find(scene->getLocation().spaceId);
        if (list != m_sceneListsBySpace.end() && findIn(list->second))
            return true;
    }
    // The scene moved or went since the lists were made: any list that has it.
    for (const auto& [spaceId, list] : m_sceneListsBySpace)
        if (findIn(list))
            return true;
    return false;
}

std::int32_t SpaceEngine::getSceneIdInSpaceAt(std::size_t index, std::uint32_t spaceId) const
{
    if (spaceId >= MaxSpaces)
        return -1;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto list = m_sceneListsBySpace.find(spaceId);
    // Counts from 0 in number order: with scenes numbered 2, 5 and 9, index 1 gives scene 5. An
    // index past the end gives -1.
    if (list == m_sceneListsBySpace.end() || index >= list->second.size())
        return -1;
    return static_cast<std::int32_t>(list->second[index].second);
}

std::shared_ptr<const Pellin::Bitvector> SpaceEngine::getElements(std::uint32_t spaceId) const
{
    const SpaceRuntime* runtime = runtimeOf(spaceId);
    // The shared pointer keeps the set alive even after the runtime is destroyed. Its bits are not
    // a snapshot, since computeElementSets refills the same object.
    return runtime ? runtime->elements : nullptr;
}

namespace {

// The 64-bit result leaves room for -1 beside every possible 32-bit id.
std::int64_t lookup(const std::map<std::uint32_t, std::uint32_t>& map, std::uint32_t key)
{
    const auto it = map.find(key);
    return it == map.end() ? -1 : static_cast<std::int64_t>(it->second);
}

} // namespace

std::int64_t SpaceEngine::getSpaceIdFromNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return lookup(m_spaceIdsByNumber, number);
}

std::int64_t SpaceEngine::getSceneIdFromNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return lookup(m_sceneIdsByNumber, number);
}

std::int64_t SpaceEngine::getTagSetIdFromNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    const auto it = m_tagIdsByNumber.find(number);
    return it == m_tagIdsByNumber.end() ? -1 : it->second.tagSetId;
}

std::int64_t SpaceEngine::findTagId(std::uint32_t tagSetId, std::uint32_t tagNumber) const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // The table is keyed by number, so finding a set by its id takes a search through the entries.
    for (const auto& [number, entry] : m_tagIdsByNumber) {
        if (entry.tagSetId != static_cast<std::int32_t>(tagSetId))
            continue;
        const auto tag = entry.tagsByNumber.find(tagNumber);
        // The first entry with the set's id decides; if it lacks the tag number, the search ends
        // with -1.
        return tag == entry.tagsByNumber.end() ? -1 : static_cast<std::int64_t>(tag->second);
    }
    return -1;
}
