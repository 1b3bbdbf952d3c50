/*
 * Creates, copies, retimes and deletes scenes along with the content they point to: a StaticScene
 * for static and off scenes, a timeline for dynamic and timeline scenes. Creation makes the
 * content first, and addScene then ties it to a location and registers the scene with
 * UsageTracker. Copying goes the other way, cloning the scene and then giving the clone content of
 * its own. Timeline edits leave their rebuild keys in the caller's operations map. Looks hold fade
 * times in hundredths of a second, timelines in milliseconds.
 */
#include "commands/operations/scene_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/creation_operations.h"
#include "model/core/dali_fade_time.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/frame_array.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "operations/scene_removal.h"
#include "operations/static_scene_operations.h"
#include "operations/timeline_element_operations.h"

#include <memory>

namespace VeskoOperations {

namespace {

constexpr std::uint32_t PlaybackGroups = 54;
constexpr std::size_t SceneBits = 500;
constexpr std::size_t TimelineBits = 500;
constexpr std::size_t StaticSceneBits = 500;
constexpr std::size_t SpaceBits = 30;
constexpr std::uint8_t SpaceRowKind = 22;
// The timeline flags of dynamic (2) and timeline (4 and 32) scenes.
constexpr std::uint32_t DynamicSceneFlag = 2;
constexpr std::uint32_t TimelineSceneFlags = 4 | 32;
constexpr std::int32_t MaxFadeTime = Timeline::MaxLength;
// Singletons of array 0.
constexpr Archive::ObjectId PresetStateId = 18;

// The writable copy of a singleton of array 0; null when the project lacks it.
template <class T>
Archive::ObjectPtr<T> editSingleton(Archive::ObjectId id)
{
    // Checked through a read-only pointer, so that a writable copy is asked for only when the
    // object exists.
    if (!Archive::ConstObjectPtr<T>(Archive::getFromContext(0, id)))
        return Archive::ObjectPtr<T>();
    return Archive::ObjectPtr<T>(Archive::getMod(0, id));
}

void setBit(Pellin::Bitvector& set, std::uint32_t id)
{
    // Ids beyond the set are dropped silently. This also covers a content id stored from -1, which
    // reads as 4294967295.
    if (id < set.size())
        set.set(id);
}

template <class F>
void forEachId(const Pellin::Bitvector& set, F&& f)
{
    // Visits the ids in increasing order; an empty set yields npos at once and `f` is not called.
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        f(static_cast<std::uint32_t>(id));
}

// A new scene of the type at the location, numbered, with the content; registered last.
std::uint32_t addScene(std::uint8_t type, const SpaceLocation& location, std::uint32_t contentId, bool numbered)
{
    const Archive::ObjectPtr<Scene> scene = createScene();
    const auto id = static_cast<std::uint32_t>(scene->getObjectId());
    scene->setType(type);
    scene->setLocation(location);
    scene->setContentId(contentId);
    // Scenes created for a space pass false here and keep the number createScene left them with.
    if (numbered)
        scene->setUserNumber(UsageTracker::allocateUserNumber(Scene::_getArrayId(), id));
    // Registration comes last so that UsageTracker sees the scene with its type, location, content
    // and number in place.
    UsageTracker::addScene(*scene);
    return id;
}

// The look's fade time and every DALI entry's code for it.
void applyLookFadeTime(Look& look, std::int32_t hundredths)
{
    // The time is held twice, as hundredths in the look and as a code in each DALI entry. Both are
    // written here, so that the two kinds of output do not drift apart.
    look.setFadeTime(hundredths);
    const std::uint8_t code = Dali::fadeTimeCode(static_cast<std::uint32_t>(hundredths));
    for (auto& entry : look.daliElements)
        entry.second.setFadeTime(code);
}

// Look fade hundredths as element milliseconds; above a day (or negative) 0.
std::int32_t fadeMilliseconds(std::int32_t hundredths)
{
    // Multiplied in 64 bits because the product can pass the 32-bit range: 300,000,000 hundredths
    // would be 3,000,000,000 ms. That is above the maximum and gives 0, while 250 hundredths give
    // 2500 ms.
    const std::int64_t ms = std::int64_t(hundredths) * 10;
    return ms > MaxFadeTime || ms < 0 ? 0 : static_cast<std::int32_t>(ms);
}

Archive::ObjectPtr<Timeline> editTimeline(std::uint32_t timelineId)
{
    return Archive::editObject<Timeline>(static_cast<Archive::ObjectId>(timelineId));
}

std::int32_t firstElement(const Timeline& timeline)
{
    // The lowest element id, which need not be the element that starts first. -1 means that the
    // timeline has no elements.
    const Pellin::Bitvector ids = timeline.getElementIdSet();
    const auto first = ids.find_first();
    return first == Pellin::Bitvector::npos ? -1 : static_cast<std::int32_t>(first);
}

} // namespace

std::uint32_t createStaticKindScene(const SpaceLocation& location, std::int32_t fadeHundredths)
{
    // The content comes first because addScene needs its id, and the library entry comes last
    // because it is keyed by the scene's id.
    const std::uint32_t content = newStaticScene(fadeHundredths);
    const std::uint32_t id = addScene(Scene::Static, location, content, true);
    addSceneToPresetLibrary(id);
    return id;
}

std::uint32_t createDynamicScene(const SpaceLocation& location, const TimelineEl& preset,
                                 TimelineBuilder::Operations& operations, std::int32_t fadeHundredths)
{
    const std::uint32_t timelineId = createTimeline();
    // Creates the timeline's entry in the map if there is none; the calls below add their keys to
    // it.
    TimelineOperations& keys = operations[timelineId];
    const Archive::ObjectPtr<Timeline> timeline = editTimeline(timelineId);
    // Must precede adding the element, whose end is read back from the timeline's length.
    TarnelOperations::setTimelineLength(*timeline, DynamicSceneLength);
    timeline->options.optionFlags |= DynamicSceneFlag;
    std::int32_t fade = fadeMilliseconds(fadeHundredths);
    timeline->setFadeTime(fade, keys);

    // Works on a copy, so the caller's preset keeps its rows. Whatever rows the preset was linked
    // to are replaced by a single one for the scene's space.
    TimelineEl element = preset;
    element.linkedRows.clear();
    element.linkedRows.insert(FixOrGroupKey::make(SpaceRowKind, static_cast<std::uint16_t>(location.spaceId)));
    // The element fills the timeline from 0 to its full length. NoId stands where copyTimeline
    // passes an existing element id, and -1 means that no frame array goes with it.
    TarnelOperations::addTimelineElement(*timeline, element, 0, timeline->getLength(), fade, 0, Timeline::NoId, -1,
                                         QString(), keys);

    const std::uint32_t id = addScene(Scene::Dynamic, location, timelineId, true);
    // The link needs both ids, so it can only be made once the scene exists.
    UsageTracker::setSceneOfTimeline(timelineId, id);
    return id;
}

std::uint32_t createTimelineScene(const SpaceLocation& location)
{
    // No operations map is needed, as no element is added and no fade time is set.
    const std::uint32_t timelineId = createTimeline();
    const Archive::ObjectPtr<Timeline> timeline = editTimeline(timelineId);
    TarnelOperations::setTimelineLength(*timeline, TimelineSceneLength);
    timeline->options.optionFlags |= TimelineSceneFlags;
    const std::uint32_t id = addScene(Scene::Timeline, location, timelineId, true);
    UsageTracker::setSceneOfTimeline(timelineId, id);
    return id;
}

std::uint32_t createSpaceScene(std::uint32_t spaceId, std::int32_t fadeHundredths)
{
    // The content takes the fade time here through applyLookFadeTime. The scene gets type Off, no
    // user number and no place in the preset library, unlike one from createStaticKindScene.
    const Archive::ObjectPtr<StaticScene> content = createStaticScene();
    applyLookFadeTime(content->getLook(), fadeHundredths);
    SpaceLocation location;
    location.spaceId = spaceId;
    return addScene(Scene::Off, location, static_cast<std::uint32_t>(content->getObjectId()), false);
}

std::int32_t copyScene(std::uint32_t sceneId, const SpaceLocation& location, TimelineBuilder::Operations& operations)
{
    const Archive::ConstObjectPtr<Scene> source(Archive::getFromContext(Scene::_getArrayId(), sceneId));
    if (!source)
        return -1;
    // The clone starts with the source's content id and user number. Both are replaced below; if
    // the content id stayed, the two scenes would share one content and an edit to either would
    // show in both.
    auto clone = std::make_shared<Scene>(*source);
    clone->setLocation(location);
    Archive::ObjectId cloneId = Archive::INVALID_OBJECT;
    // addObject fills in cloneId. The changes that depend on the new id are made afterwards,
    // through a writable copy fetched by that id.
    Archive::addObject(Scene::_getArrayId(), cloneId, Archive::PointerBase(clone));
    const auto id = static_cast<std::uint32_t>(cloneId);
    const Archive::ObjectPtr<Scene> scene = Archive::editObject<Scene>(cloneId);
    scene->setUserNumber(UsageTracker::allocateUserNumber(Scene::_getArrayId(), id));
    switch (scene->getType()) {
    case Scene::Static:
    case Scene::Off:
        scene->setContentId(static_cast<std::uint32_t>(copyStaticScene(source->getContentId())));
        addSceneToPresetLibrary(id);
        break;
    case Scene::Dynamic:
    case Scene::Timeline: {
        // copyTimeline answers -1 when the source's timeline is missing. No link is recorded then,
        // and the stored id becomes 4294967295, which getTimelinesOfScenes leaves out of its
        // result.
        const std::int32_t timeline = copyTimeline(source->getContentId(), operations);
        scene->setContentId(static_cast<std::uint32_t>(timeline));
        if (timeline >= 0)
            UsageTracker::setSceneOfTimeline(static_cast<std::uint32_t>(timeline), id);
        break;
    }
    default:
        break;
    }
    // Runs after the switch so that the clone is registered with its own content id and not with
    // the source's.
    UsageTracker::addScene(*scene);
    return static_cast<std::int32_t>(id);
}

std::int32_t setStaticSceneFadeTime(std::uint32_t staticSceneId, std::int32_t fadeHundredths)
{
    const auto scene = Archive::editObject<StaticScene>(static_cast<Archive::ObjectId>(staticSceneId));
    if (!scene)
        return -1;
    // Read before it is overwritten. It is returned in hundredths, the unit this function takes,
    // so a caller can pass it back to undo the change; -1 means there is no such static scene.
    const std::int32_t previous = scene->getLook().getFadeTime();
    applyLookFadeTime(scene->getLook(), fadeHundredths);
    return previous;
}

std::int32_t copyStaticScene(std::uint32_t staticSceneId)
{
    const Archive::ConstObjectPtr<StaticScene> source(
        Archive::getFromContext(StaticScene::_getArrayId(), staticSceneId));
    if (!source)
        return -1;
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(std::make_shared<StaticScene>(*source)));
    const auto copy = Archive::editObject<StaticScene>(id);
    // The copied object brings the source's user number along, so it is given one of its own.
    copy->setUserNumber(UsageTracker::allocateUserNumber(StaticScene::_getArrayId()));
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::StaticScene);
    // The playback group is copied with the object, but its use by the copy has to be recorded
    // separately. NoScene is the value that stands for no group here.
    if (copy->getPlaybackGroup() != Scene::NoScene)
        UsageTracker::addUsage(PlaybackGroups, copy->getPlaybackGroup(), StaticScene::_getArrayId(),
                               static_cast<std::uint32_t>(id));
    return static_cast<std::int32_t>(id);
}

void deleteStaticScene(std::uint32_t staticSceneId, TimelineBuilder::Operations& operations)
{
    // The command keeps the transaction's undo data: the record is not kept.
    TarnelOperations::StaticSceneUndoData record(static_cast<std::int32_t>(staticSceneId));
    TarnelOperations::deleteStaticScene(record, nullptr, operations);
}

void restoreStaticScene(const Archive::PointerBase& removed)
{
    const Archive::ConstObjectPtr<StaticScene> scene(removed);
    if (!scene)
        return;
    const Archive::ObjectId id = scene->getObjectId();
    // Refuses an object without an id, an id outside the array and a slot that is already filled,
    // where restoring would displace the object living there. The range test has to come before
    // the lookup that uses the id.
    if (id == Archive::INVALID_OBJECT || id >= Archive::getArrayCapacity(StaticScene::_getArrayId()) ||
        Archive::getFromContext(StaticScene::_getArrayId(), id).holdsObject())
        return;
    Archive::restoreObject(StaticScene::_getArrayId(), removed, Archive::NO_ID);
    // A number of 0 means none was held. Any other is claimed again, so that the restored scene's
    // number is marked as taken.
    if (scene->getUserNumber() != 0)
        UsageTracker::claimUserNumber(StaticScene::_getArrayId(), scene->getUserNumber(), false);
}

void addSceneToPresetLibrary(std::uint32_t sceneId)
{
    // A project without the state gets no entry, and the caller is not told.
    const auto state = editSingleton<PresetTemplateState>(PresetStateId);
    if (!state)
        return;
    // The key is made from the scene's id, not from its content, so the entry stays with the scene
    // when its content id changes.
    state->numberTemplate(Scene::presetUuid(sceneId));
}

void removeFixtureFromStaticScenes(std::uint32_t fixtureId, const Pellin::Bitvector& staticScenes)
{
    // The fixture must still be found when this runs, because its element list says what to take
    // out of the scenes. Once it is gone, the call changes nothing.
    const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(fixtureId));
    if (!fixture)
        return;
    // A bit per element lets each look be tested in one pass. Element ids beyond the array's
    // capacity are left out.
    Pellin::Bitvector elements(static_cast<std::size_t>(Archive::getArrayCapacity(3)));
    for (const std::uint32_t element : fixture->getElementIds()) {
        if (element < elements.size())
            elements.set(element);
    }
    forEachId(staticScenes, [&](std::uint32_t id) {
        const Archive::ConstObjectPtr<StaticScene> scene(Archive::getFromContext(StaticScene::_getArrayId(), id));
        if (!scene)
            return;
        const Look& look = scene->getLook();
        // Ordinary values and DALI entries are separate stores in a look, so each is tested. The
        // tests use the read-only scene, and a scene that does not involve the fixture is never
        // opened for editing.
        const bool values = look.usesAnyElement(elements);
        bool dali = false;
        for (const auto& entry : look.daliElements)
            dali = dali || (entry.first < elements.size() && elements.test(entry.first));
        if (!values && !dali)
            return;
        const auto edited = Archive::editObject<StaticScene>(static_cast<Archive::ObjectId>(id));
        if (values)
            edited->getLook().removeElementsIn(elements);
        // Goes through the edited scene, since `look` belongs to the read-only one. For a fixture
        // with elements 12 and 13, a look with DALI entries 12 and 40 keeps only 40.
        std::erase_if(edited->getLook().daliElements,
                      [&](const auto& entry) { return entry.first < elements.size() && elements.test(entry.first); });
    });
}

std::int32_t copyTimeline(std::uint32_t timelineId, TimelineBuilder::Operations& operations)
{
    const Archive::ConstObjectPtr<Timeline> source(Archive::getFromContext(Timeline::_getArrayId(), timelineId));
    if (!source)
        return -1;
    // Starts from a fresh timeline and adds the elements one by one, so that each addition puts
    // its rebuild keys into the map. A plain clone of the object would leave no keys.
    const std::uint32_t copyId = createTimeline();
    TimelineOperations& keys = operations[copyId];
    const Archive::ObjectPtr<Timeline> copy = editTimeline(copyId);
    // The copy is recorded under the source's time source and playback group instead.
    UsageTracker::setTimelineGroup(copy->options.sourceBus, copyId, false);
    // Like the call above, this reads the copy's own initial value, so both must run before the
    // source's options and playback value are assigned. Afterwards the registrations made for the
    // new timeline could no longer be matched.
    UsageTracker::removeUsage(PlaybackGroups, copy->playbackValue, Timeline::_getArrayId(), copyId);
    copy->userObjectId.userName = source->userObjectId.userName;
    copy->playbackValue = source->playbackValue;
    copy->properties = source->properties;
    copy->options = source->options;
    copy->timelineFlag = source->timelineFlag;
    // Registers the copy again, now under the values taken from the source.
    UsageTracker::addTimeline(*copy);
    source->forEachElement([&](std::uint32_t index) {
        const TimelineFragment* fragment = source->findFragment(index);
        if (!fragment)
            return;
        const TimelineEl& element = fragment->getTimelineEl();
        std::int32_t frameArray = -1;
        // Such an element gets a new frame array of its own, so that the copy does not render into
        // the source's frames. Other elements keep -1, meaning none.
        if (Timeline::rendersIntoFrameArray(element)) {
            const auto referenced = element.referencedObject();
            // Packs the referenced pair into one number, `first` in the low 32 bits and `second`
            // in the high ones. With 5 and 2 the result is 2 * 4294967296 + 5 = 8589934597. The
            // inner cast to 32 bits unsigned keeps a negative `second` from being sign-extended.
            // Without a reference the value stays 0.
            std::uint64_t parameters = 0;
            if (referenced)
                parameters = referenced->first | (std::uint64_t(static_cast<std::uint32_t>(referenced->second)) << 32);
            Archive::ObjectId arrayId = Archive::INVALID_OBJECT;
            Archive::addObject(FrameArray::_getArrayId(), arrayId,
                               Archive::PointerBase(std::make_shared<FrameArray>(parameters)));
            frameArray = static_cast<std::int32_t>(arrayId);
        }
        // Passes the source's element id along with its times, so that the copy's elements can be
        // addressed by the same ids.
        TarnelOperations::addTimelineElement(*copy, element, fragment->getStart(), fragment->getEnd(),
                                             fragment->getFade(), fragment->getRelease(), index, frameArray, QString(),
                                             keys);
    });
    // The base look is assigned directly, without keys. The key at time 0 is added on its own, so
    // even a copy without elements has rebuild work recorded.
    copy->baseLook = source->baseLook;
    addTimeKey(keys, 0);
    return static_cast<std::int32_t>(copyId);
}

std::int32_t getDynamicSceneFadeTime(std::uint32_t timelineId)
{
    // Reads the timeline's own fade time, in milliseconds. A missing timeline gives 0 and cannot
    // be told from a fade of 0.
    const Archive::ConstObjectPtr<Timeline> timeline(Archive::getFromContext(Timeline::_getArrayId(), timelineId));
    return timeline ? static_cast<std::int32_t>(timeline->getFadeTime()) : 0;
}

std::int32_t setDynamicSceneFadeTime(std::uint32_t timelineId, std::int32_t ms, TimelineBuilder::Operations& operations)
{
    const Archive::ObjectPtr<Timeline> timeline = editTimeline(timelineId);
    // Tested before the map is touched, so an unknown id leaves no empty entry in `operations`.
    if (!timeline)
        return -1;
    TimelineOperations& keys = operations[timelineId];
    std::int32_t previous = -1;
    // createDynamicScene gives the same fade to the element and to the timeline, so both are
    // changed here. The value returned is the element's old one; it is -1 when there is no
    // element, although the timeline's fade is still set below.
    if (const std::int32_t first = firstElement(*timeline); first >= 0) {
        previous = timeline->getFragmentFadeTime(static_cast<std::uint32_t>(first));
        std::int32_t fade = ms;
        timeline->setElementFadeTime(static_cast<std::uint32_t>(first), fade, keys);
    }
    // A separate copy, so whatever the element's setter does to its argument, the timeline is
    // given the requested value.
    std::int32_t lookFade = ms;
    timeline->setFadeTime(lookFade, keys);
    return previous;
}

Pellin::Bitvector getStaticScenesOfScenes(const Pellin::Bitvector& scenes)
{
    Pellin::Bitvector result(StaticSceneBits);
    forEachId(scenes, [&](std::uint32_t id) {
        const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(id));
        // Off scenes are left out, although their content is a StaticScene too.
        if (scene && scene->getType() == Scene::Static)
            setBit(result, scene->getContentId());
    });
    return result;
}

Pellin::Bitvector getTimelinesOfScenes(const Pellin::Bitvector& scenes)
{
    Pellin::Bitvector result(TimelineBits);
    forEachId(scenes, [&](std::uint32_t id) {
        const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(id));
        // The two scene types whose content id names a timeline; for the others the same number
        // would point into the static scenes.
        if (scene && (scene->getType() == Scene::Dynamic || scene->getType() == Scene::Timeline))
            setBit(result, scene->getContentId());
    });
    return result;
}

Pellin::Bitvector getSpacesOfScenes(const Pellin::Bitvector& scenes)
{
    Pellin::Bitvector result(SpaceBits);
    forEachId(scenes, [&](std::uint32_t id) {
        // The scene's type plays no part here, so off scenes contribute their space too.
        if (const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(id)))
            setBit(result, scene->getLocation().spaceId);
    });
    return result;
}

Pellin::Bitvector getSpaceStaticScenes(std::uint32_t spaceId)
{
    // Inherits the type filter of getStaticScenesOfScenes: the content of the space's off scene is
    // not in the result.
    return getStaticScenesOfScenes(UsageTracker::getSpaceSceneBits(spaceId));
}

Pellin::Bitvector getSpaceAndAncestorStaticScenes(std::uint32_t spaceId)
{
    Pellin::Bitvector result(StaticSceneBits);
    // Spaces nest at most as deep as there are spaces: the walk ends on a loop too.
    for (std::size_t depth = 0; depth < SpaceBits && spaceId < SpaceBits; ++depth) {
        // Adds this level's static scenes to those already gathered, so a scene content found at
        // two levels appears once.
        result |= getSpaceStaticScenes(spaceId);
        const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId));
        if (!space)
            break;
        // The space's own location names the space around it. Starting from space 4 inside space
        // 2, the walk collects 4, then 2, and stops when the next id is 30 or more. A space that
        // names itself is visited 30 times with the same result.
        spaceId = space->getLocation().spaceId;
    }
    return result;
}

} // namespace VeskoOperations
