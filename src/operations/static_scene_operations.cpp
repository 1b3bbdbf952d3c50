/*
 * Creates, deletes and restores static scenes, and swaps or refreshes their looks, keeping
 * references and the usage tracker in step. Deletion moves what it takes away into a
 * StaticSceneUndoData: the object, its folder position, its timeline elements, its custom
 * properties and the references of triggers, conditions and actions. Restoring reads that same
 * record back, so it must be the one the deletion filled. References and looks change by exchange,
 * which leaves the old value in the caller's map or record. Look changes add rebuild work for the
 * timelines playing the scene to the caller's operations.
 */
#include "operations/static_scene_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/custom_properties.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/project_ids.h"
#include "operations/row_keys.h"
#include "operations/timeline_element_operations.h"
#include "operations/unique_object_name.h"
#include "operations/value_cache.h"

#include <algorithm>
#include <set>
#include <vector>

namespace TarnelOperations {

namespace {

Archive::ObjectTag folderEntryOf(std::uint32_t sceneId)
{
    Archive::ObjectTag tag;
    tag.databaseId = 0;
    tag.arrayId = ProjectArrays::StaticScene;
    tag.objectId = sceneId;
    return tag;
}

void moveSceneUse(std::uint32_t from, std::uint32_t to, std::uint32_t userArray, std::uint32_t user)
{
    if (from == to)
        return;
    UsageTracker::removeUsage(ProjectArrays::StaticScene, from, userArray, user);
    UsageTracker::addUsage(ProjectArrays::StaticScene, to, userArray, user);
}

// Each swap exchanges the object's scene reference with the map's value; a
// second application restores the first state.
void swapTriggerScenes(std::map<std::uint32_t, std::int32_t>& triggers)
{
    // Deletion fills the map with -1, which becomes 0xFFFFFFFF in the event. A trigger on scene 5
    // with the value -1 ends without a scene and with 5 in the map, and restoring swaps the 5
    // back. Triggers that are missing or carry another kind of event are skipped, and their map
    // value stays.
    for (auto& [triggerId, value] : triggers) {
        const auto trigger = Archive::editObject<Trigger>(triggerId);
        auto* event = trigger ? trigger->editData().as<TriggerEvents::SceneEvent>() : nullptr;
        if (!event)
            continue;
        const std::uint32_t previous = event->sceneId;
        event->sceneId = static_cast<std::uint32_t>(value);
        value = static_cast<std::int32_t>(previous);
        moveSceneUse(previous, event->sceneId, ProjectArrays::Trigger, triggerId);
    }
}

void swapConditionScenes(std::map<std::uint32_t, std::int32_t>& conditions)
{
    for (auto& [conditionId, value] : conditions) {
        const auto condition = Archive::editObject<TriggerCondition>(conditionId);
        if (!condition)
            continue;
        TriggerConditionData& data = condition->editData();
        const std::uint32_t previous = data.sceneId;
        data.sceneId = static_cast<std::uint32_t>(value);
        value = static_cast<std::int32_t>(previous);
        moveSceneUse(previous, data.sceneId, ProjectArrays::Condition, conditionId);
    }
}

void swapActionScenes(std::map<std::uint32_t, std::pair<std::int32_t, std::uint16_t>>& actions)
{
    for (auto& [actionId, value] : actions) {
        const auto action = Archive::editObject<TriggerAction>(actionId);
        if (!action)
            continue;
        // The bindings by init-capture: clang 14 cannot capture a structured binding.
        action->editData().visit([&value = value, id = actionId](auto& record) {
            // Only action records with both a scene and a scene variable match; for other kinds
            // the visit does nothing and the map keeps its value. The two fields travel together,
            // so restoring brings back the variable with the scene.
            if constexpr (requires { record.sceneId; record.sceneVar; }) {
                const std::uint32_t previous = record.sceneId;
                const std::uint16_t previousVar = record.sceneVar;
                record.sceneId = static_cast<std::uint32_t>(value.first);
                record.sceneVar = value.second;
                value = {static_cast<std::int32_t>(previous), previousVar};
                moveSceneUse(previous, record.sceneId, ProjectArrays::Action, id);
            }
        });
    }
}

std::map<std::uint32_t, std::set<std::uint32_t>> elementsPlaying(std::uint32_t sceneId)
{
    std::map<std::uint32_t, std::set<std::uint32_t>> elements;
    for (const auto& [timelineId, indexes] : UsageTracker::getStaticSceneUsers(sceneId))
        elements[timelineId].insert(indexes.begin(), indexes.end());
    return elements;
}

bool sameElements(const Look& a, const Look& b)
{
    // Only which elements occur is compared, not their values. The masks may differ in length, and
    // vectors of unequal size would not compare equal, so both are padded with zeros to the longer
    // one: bits {1, 3} in a mask of 4 and in a mask of 8 count as the same elements.
    const Pellin::Bitvector first = a.elementMask();
    const Pellin::Bitvector second = b.elementMask();
    const auto size = std::max(first.size(), second.size());
    Pellin::Bitvector x = first;
    Pellin::Bitvector y = second;
    x.resize(size);
    y.resize(size);
    return x == y;
}

} // namespace

// A negative id means there is no scene yet, so no folder is looked up; createStaticScene puts the
// new scene into a folder only if folderId is set before the call.
StaticSceneUndoData::StaticSceneUndoData(std::int32_t sceneId)
    : sceneId(sceneId)
    , folderId(sceneId < 0 ? -1
                           : static_cast<std::int32_t>(
                                 UsageTracker::getStaticSceneFolder(static_cast<std::uint32_t>(sceneId))))
{
}

QString uniqueStaticSceneName(const QString& name)
{
    return Pellin::makeUniqueObjectName<StaticScene>(
        name, [](const StaticScene& scene) { return scene.getUserName(); });
}

void createStaticScene(const QString& name, StaticSceneUndoData& record)
{
    auto scene = std::make_shared<StaticScene>();
    scene->setUserName(name);
    scene->setUserNumber(UsageTracker::allocateUserNumber(ProjectArrays::StaticScene));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    record.sceneId = -1;
    Archive::addObject(ProjectArrays::StaticScene, id, Archive::PointerBase(scene));
    record.sceneId = static_cast<std::int32_t>(id);
    if (record.folderId != -1) {
        // A folder that is gone leaves the scene without one, and the tracker is told of none.
        // Otherwise the record takes over the position the folder returned.
        if (const auto folder = Archive::editObject<ObjectFolder>(static_cast<std::uint32_t>(record.folderId))) {
            record.folderPosition = folder->insertObject(folderEntryOf(id), record.folderPosition);
            UsageTracker::setStaticSceneFolder(id, static_cast<std::uint32_t>(record.folderId));
        }
    }
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::StaticScene);
}

void createStaticScene(StaticSceneUndoData& record)
{
    createStaticScene(QString(), record);
}

void deleteStaticScene(StaticSceneUndoData& record, CustomProperties* properties,
                       TimelineBuilder::Operations& operations)
{
    const auto sceneId = static_cast<std::uint32_t>(record.sceneId);
    record.scene = Archive::getFromContext(ProjectArrays::StaticScene, sceneId);
    const Archive::ConstObjectPtr<StaticScene> scene(record.scene);
    if (!scene) {
        // An empty record.scene tells restoreStaticScene that nothing was deleted, and it returns
        // at once.
        record.scene = Archive::PointerBase();
        return;
    }
    // Number 0 is no number: the pool is not asked about it.
    if (scene->getUserNumber() != 0)
        UsageTracker::releaseUserNumber(ProjectArrays::StaticScene, scene->getUserNumber());
    if (scene->getPlaybackGroup() != NoId)
        UsageTracker::removeUsage(ProjectArrays::PlaybackGroups, scene->getPlaybackGroup(), ProjectArrays::StaticScene,
                                  sceneId);
    // The elements that play the scene go first: they name it.
    removeTimelineElements(elementsPlaying(sceneId), record.timelines, operations);
    Archive::removeObject(ProjectArrays::StaticScene, record.scene);
    // The position stays -1 when the scene has no folder or the folder is gone; otherwise it is
    // what removeObject reports, and restoring inserts there.
    record.folderPosition = -1;
    if (record.folderId != -1) {
        if (const auto folder = Archive::editObject<ObjectFolder>(static_cast<std::uint32_t>(record.folderId)))
            record.folderPosition = folder->removeObject(folderEntryOf(sceneId));
    }
    UsageTracker::removeStaticSceneFolder(sceneId);

    // The users are gathered in a map before any swap, because moveSceneUse changes the very usage
    // that getUsers reports. After the swap the map holds this scene's id for each reference
    // exchanged, ready to be put back.
    for (const std::uint32_t trigger :
         UsageTracker::getUsers(ProjectArrays::StaticScene, sceneId, ProjectArrays::Trigger))
        record.triggers[trigger] = -1;
    swapTriggerScenes(record.triggers);
    for (const std::uint32_t condition :
         UsageTracker::getUsers(ProjectArrays::StaticScene, sceneId, ProjectArrays::Condition))
        record.conditions[condition] = -1;
    swapConditionScenes(record.conditions);
    // No variable names the scene once the reference is gone.
    for (const std::uint32_t action :
         UsageTracker::getUsers(ProjectArrays::StaticScene, sceneId, ProjectArrays::Action))
        record.actions[action] = {-1, 0};
    swapActionScenes(record.actions);

    UsageTracker::removeGuiFeatureUse(GuiFeatureIds::StaticScene);
    if (properties)
        record.customProperties = properties->takeObjectProperties(ProjectArrays::StaticScene, sceneId);
}

void restoreStaticScene(StaticSceneUndoData& record, CustomProperties* properties,
                        TimelineBuilder::Operations& operations)
{
    const Archive::ConstObjectPtr<StaticScene> scene(record.scene);
    if (!scene)
        return;
    const auto sceneId = static_cast<std::uint32_t>(record.sceneId);
    Archive::restoreObject(ProjectArrays::StaticScene, record.scene, Archive::NO_ID);
    if (scene->getUserNumber() != 0)
        UsageTracker::claimUserNumber(ProjectArrays::StaticScene, scene->getUserNumber(), false);
    if (scene->getPlaybackGroup() != NoId)
        UsageTracker::addUsage(ProjectArrays::PlaybackGroups, scene->getPlaybackGroup(), ProjectArrays::StaticScene,
                               sceneId);
    record.scene = Archive::PointerBase();
    if (record.folderId != -1) {
        if (const auto folder = Archive::editObject<ObjectFolder>(static_cast<std::uint32_t>(record.folderId))) {
            folder->insertObject(folderEntryOf(sceneId), record.folderPosition);
            UsageTracker::setStaticSceneFolder(sceneId, static_cast<std::uint32_t>(record.folderId));
        }
    }
    // The maps now hold the scene's id, so each swap points the users back at it and leaves -1
    // behind in the record.
    if (!record.triggers.empty())
        swapTriggerScenes(record.triggers);
    if (!record.conditions.empty())
        swapConditionScenes(record.conditions);
    if (!record.actions.empty())
        swapActionScenes(record.actions);
    if (properties)
        properties->setObjectProperties(ProjectArrays::StaticScene, sceneId, record.customProperties);
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::StaticScene);
    // Timeline elements return last, when the scene they play exists again; the emptied list is
    // then ready for another deletion.
    restoreRowKeyInTimelines(record.timelines, operations);
    record.timelines.clear();
}

namespace {

// The look carried through the cache: its value elements converted to the
// fixtures' new models, everything else as it was. The cache only speaks for
// plain values, so references, frame arrays, media, text, flicker and release
// elements stay untouched, and each converted value keeps the times, layer
// and effect flags its element had, which the cache has no field for.
Look refreshedLook(const Look& previous, ValueCache& cache)
{
    Look values;
    // The cache is shared by all scenes of a refresh, so it is reset once the values are out and
    // the next scene starts without them.
    cache.loadLook(previous, true);
    cache.fillLook(values);
    cache.resetValues();

    // Sorting and searching must use the same order, element first and parameter second. Among
    // originals with an equal pair the stable sort keeps the first in front, and lower_bound picks
    // that one.
    const auto byElementAndFunction = [](const Lkel& a, const Lkel& b) {
        if (a.getElementId() != b.getElementId())
            return a.getElementId() < b.getElementId();
        return a.getParameterId() < b.getParameterId();
    };
    std::vector<Lkel> originals;
    for (const Lkel& e : previous.elements)
        if (e.getType() == LKEL_VALUE)
            originals.push_back(e);
    std::stable_sort(originals.begin(), originals.end(), byElementAndFunction);
    constexpr std::uint32_t KeptFlags = Lkel::FxBounce | Lkel::FxAtEnd;
    for (Lkel& e : values.elements) {
        const auto original = std::lower_bound(originals.begin(), originals.end(), e, byElementAndFunction);
        // lower_bound gives the first original not below e, which may belong to another parameter.
        // With originals (3, 1) and (3, 4), the value (3, 2) lands on (3, 4), and the second test
        // leaves it as the cache made it.
        if (original == originals.end() || byElementAndFunction(e, *original))
            continue;
        e.copyTimes(*original);
        e.setLayer(original->getLayer());
        e.setWordB(e.getWordB() | (original->getWordB() & KeptFlags));
    }

    // The copy keeps all else the look holds, while its elements are rebuilt from the cache's
    // values and the untouched kinds. A value that the cache did not return is therefore gone from
    // the result.
    Look look = previous;
    look.elements = std::move(values.elements);
    for (const Lkel& e : previous.elements)
        if (e.getType() != LKEL_VALUE)
            look.elements.push_back(e);
    // The stable sort merges the two groups by element and leaves an element's values before its
    // other entries: values for 3 and 7 followed by a reference for 3 become value 3, reference 3,
    // value 7.
    std::stable_sort(look.elements.begin(), look.elements.end(),
                     [](const Lkel& a, const Lkel& b) { return a.getElementId() < b.getElementId(); });
    return look;
}

} // namespace

std::map<std::uint32_t, Look> refreshStaticSceneLooks(TimelineBuilder::Operations& operations)
{
    std::map<std::uint32_t, Look> previousLooks;
    ValueCache cache;
    cache.build();
    // Ids are collected before any scene is opened for editing, so the iteration does not run over
    // an array that is being changed.
    std::vector<Archive::ObjectId> sceneIds;
    auto scenes = Archive::ObjectIterator<StaticScene>::begin(0, true);
    while (scenes.next())
        sceneIds.push_back(scenes.getObjectId());
    for (const Archive::ObjectId sceneId : sceneIds) {
        const auto scene = Archive::editObject<StaticScene>(sceneId);
        if (!scene)
            continue;
        Look& look = scene->getLook();
        // The new look is computed before the old one is moved into the map, since refreshedLook
        // still reads it.
        Look refreshed = refreshedLook(look, cache);
        previousLooks.emplace(sceneId, std::move(look));
        look = std::move(refreshed);
        addStaticSceneOperations(sceneId, operations);
    }
    return previousLooks;
}

void swapStaticSceneLook(std::pair<std::uint32_t, Look>& record, TimelineBuilder::Operations& operations)
{
    const auto scene = Archive::editObject<StaticScene>(record.first);
    if (!scene)
        return;
    Look previous = scene->getLook();
    scene->getLook() = record.second;
    // Rebuild work is added only when the set of elements changes; new values on the same elements
    // add none. The comparison runs before the old look is moved into the record.
    const bool changedElements = !sameElements(previous, record.second);
    record.second = std::move(previous);
    if (changedElements)
        addStaticSceneOperations(record.first, operations);
}

void swapStaticSceneLooks(std::map<std::uint32_t, Look>& looks, TimelineBuilder::Operations& operations)
{
    // Unlike the single swap, this adds work for each entry without comparing elements, even when
    // the scene cannot be edited.
    for (auto& [sceneId, look] : looks) {
        if (const auto scene = Archive::editObject<StaticScene>(sceneId))
            std::swap(scene->getLook(), look);
        addStaticSceneOperations(sceneId, operations);
    }
}

void addStaticSceneOperations(std::uint32_t sceneId, TimelineBuilder::Operations& operations)
{
    for (const auto& [timelineId, indexes] : UsageTracker::getStaticSceneUsers(sceneId)) {
        const auto timeline = Archive::findCommittedObject<Timeline>(timelineId);
        if (!timeline)
            continue;
        // The entry is created as soon as the timeline is found, even if none of the indexes still
        // exists in it; indexes without an element are passed over.
        TimelineOperations& timelineOperations = operations[timelineId];
        for (const std::uint32_t index : indexes) {
            if (!timeline->hasElement(index))
                continue;
            addElementTimePoints(timelineOperations, *timeline, index, false);
        }
    }
}

void addStaticScenesOperations(const Pellin::Bitvector& scenes, TimelineBuilder::Operations& operations)
{
    for (auto bit = scenes.find_first(); bit != Pellin::Bitvector::npos; bit = scenes.find_next(bit))
        addStaticSceneOperations(static_cast<std::uint32_t>(bit), operations);
}

} // namespace TarnelOperations
