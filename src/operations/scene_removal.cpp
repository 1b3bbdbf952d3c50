/*
 * Takes scenes and timelines out of the project together with the records that point at them. A
 * scene goes in two stages: first the object, its events and its bookkeeping, then the content,
 * chosen by the scene type read from the pointer that is still held. Work already queued for a
 * deleted timeline is dropped from the caller's map. Deleting a set clears interaction bindings
 * and Ethernet messages once at the end; the single delete does not call that cleanup itself.
 */
#include "operations/scene_removal.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/scheduling_event_operations.h"
#include "operations/static_scene_operations.h"

namespace TarnelOperations {

namespace {

constexpr std::uint32_t PlaybackGroups = 54;
constexpr std::size_t FrameArrayBits = 1000;
// Singletons of array 0.
constexpr Archive::ObjectId PresetStateId = 18;
constexpr Archive::ObjectId EthernetOutputSettingsId = 25;

// The writable copy of a singleton of array 0; null when the project lacks it.
template <class T>
Archive::ObjectPtr<T> editSingleton(Archive::ObjectId id)
{
    // Read first, so that a writable copy is requested only for a singleton that exists.
    if (!Archive::ConstObjectPtr<T>(Archive::getFromContext(0, id)))
        return Archive::ObjectPtr<T>();
    return Archive::ObjectPtr<T>(Archive::getMod(0, id));
}

// Calls `f` with the set ids in ascending order; an empty set makes no call.
template <class F>
void forEachId(const Pellin::Bitvector& set, F&& f)
{
    for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
        f(static_cast<std::uint32_t>(id));
}

void removeIfPresent(Archive::ArrayId arrayId, std::uint32_t objectId)
{
    // The project may lack the whole array, so this is checked before the object is looked up.
    // Callers can thus pass ids that may have no object.
    if (!Archive::getArray(arrayId))
        return;
    const Archive::PointerBase kept = Archive::getFromContext(arrayId, static_cast<Archive::ObjectId>(objectId));
    if (kept.holdsObject())
        Archive::removeObject(arrayId, kept);
}

// The caller's edit transaction keeps the undo data: the record is not kept.
void deleteContentStaticScene(std::uint32_t staticSceneId, TimelineBuilder::Operations& operations)
{
    StaticSceneUndoData record(static_cast<std::int32_t>(staticSceneId));
    deleteStaticScene(record, nullptr, operations);
}

} // namespace

Archive::PointerBase removeScene(std::uint32_t sceneId)
{
    // This pointer keeps the scene readable after its removal from the array; the steps below and
    // the caller depend on that.
    const Archive::PointerBase kept =
        Archive::getFromContext(Scene::_getArrayId(), static_cast<Archive::ObjectId>(sceneId));
    const Archive::ConstObjectPtr<Scene> scene(kept);
    if (!scene)
        return Archive::PointerBase();
    // The events that recall the scene go with it.
    const Pellin::Bitvector events = UsageTracker::getSceneEvents(sceneId);
    // Walks a local set, so the loop does not depend on what the tracker holds while events are
    // being deleted.
    for (auto event = events.find_first(); event != Pellin::Bitvector::npos; event = events.find_next(event))
        deleteSchedulingEvent(static_cast<std::uint32_t>(event));
    Archive::removeObject(Scene::_getArrayId(), kept);
    UsageTracker::removeScene(*scene);
    // Number 0 is no number (a space's own scene): the pool is not asked about it.
    if (scene->getUserNumber() != 0)
        UsageTracker::releaseUserNumber(Scene::_getArrayId(), scene->getUserNumber(), sceneId);
    return kept;
}

void deleteScenes(const Pellin::Bitvector& scenes, TimelineBuilder::Operations& operations)
{
    forEachId(scenes, [&](std::uint32_t id) { deleteScene(id, operations); });
    // Runs after the loop with the whole set, including ids for which no scene was found.
    removeScenesFromInteractions(scenes);
    removeScenesFromEthernetOutputs(scenes);
}

void deleteScene(std::uint32_t sceneId, TimelineBuilder::Operations& operations)
{
    // The scene leaves the project before its content does. A null result ends the call with no
    // content deleted and no work queued or dropped.
    const Archive::ConstObjectPtr<Scene> scene(removeScene(sceneId));
    if (!scene)
        return;
    const std::uint32_t content = scene->getContentId();
    switch (scene->getType()) {
    case Scene::Dynamic:
    case Scene::Timeline:
        deleteTimeline(content);
        // Work may have been queued for this timeline earlier in the same edit; left in the map,
        // it would name a timeline that is gone.
        operations.erase(content);
        break;
    case Scene::Static:
        deleteContentStaticScene(content, operations);
        // Skipped when the project has no preset state. The entry is found by a uuid derived from
        // the scene id, not from the content id.
        if (const auto state = editSingleton<PresetTemplateState>(PresetStateId))
            state->removeTemplate(Scene::presetUuid(sceneId));
        break;
    case Scene::Off:
        // Same content as a Static scene, but no preset entry is removed.
        deleteContentStaticScene(content, operations);
        break;
    default:
        // Other types lose the scene object only; their content id is not followed.
        break;
    }
}

void removeScenesFromEthernetOutputs(const Pellin::Bitvector& scenes)
{
    const auto settings = editSingleton<EthernetOutputIntegrationSettings>(EthernetOutputSettingsId);
    // Does nothing when the project has no such settings object.
    if (settings)
        settings->removeSceneMessages(scenes);
}

void deleteTimeline(std::uint32_t timelineId)
{
    // Held until the end, because the frame array ids are read from the timeline after its
    // removal.
    const Archive::PointerBase kept = Archive::getFromContext(Timeline::_getArrayId(), timelineId);
    const Archive::ConstObjectPtr<Timeline> timeline(kept);
    if (!timeline)
        return;
    // Number 0 means that no number was taken, so there is none to give back.
    if (timeline->userObjectId.userNumber != 0)
        UsageTracker::releaseUserNumber(Timeline::_getArrayId(), timeline->userObjectId.userNumber);
    // The usage records are undone element by element, from each fragment's own data; an index
    // without a fragment is passed over.
    timeline->forEachElement([&](std::uint32_t index) {
        if (const TimelineFragment* fragment = timeline->findFragment(index))
            UsageTracker::removeTimelineElementUsage(timelineId, index, fragment->getTimelineEl());
    });
    UsageTracker::setTimelineGroup(timeline->options.sourceBus, timelineId, false);
    UsageTracker::removeUsage(PlaybackGroups, timeline->playbackValue, Timeline::_getArrayId(), timelineId);
    UsageTracker::removeSceneOfTimeline(timelineId);
    Archive::removeObject(Timeline::_getArrayId(), kept);
    // The cue list is stored under the timeline's own id, as are the per-controller lists, which
    // sit in consecutive arrays, one for each controller.
    removeIfPresent(Cuelist::_getArrayId(), timelineId);
    // The cue lists the timeline builder filtered for each controller.
    for (std::uint32_t controller = 0; controller < Tarnel::controllerCueListCount; ++controller)
        removeIfPresent(Tarnel::controllerCueListArrays + controller, timelineId);
    // Ids in the set whose frame array no longer exists are skipped.
    forEachId(timeline->getFrameArrayIdSet(FrameArrayBits),
              [](std::uint32_t frameArray) { removeIfPresent(FrameArray::_getArrayId(), frameArray); });
}

} // namespace TarnelOperations
