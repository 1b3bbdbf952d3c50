/*
 * Creates, deletes and restores DALI interfaces and DALI scenes, and gathers the timeline elements
 * that play them. An interface is more than its object: a universe, a tab, a feature-use count,
 * interaction properties and possibly an entry in the integration settings go with it. Deletion
 * records what it takes away in DaliInterfaceUndoData, and restoring reads that record back.
 * Scenes are found through a directory from number to id, so each change to a scene has to keep
 * object and directory in step.
 */
#include "operations/dali_interface_operations.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "interactions/interaction_property_library.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/output/universe.h"
#include "operations/capacity_guard.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/project_ids.h"
#include "operations/tab_bar_operations.h"
#include "operations/universe_operations.h"

#include <memory>

namespace TarnelOperations {

namespace {

constexpr std::uint32_t DaliViewStateId = 7;
constexpr Archive::ObjectId DaliSceneDirectoryId = 8;
constexpr std::uint8_t InterfaceKeyKind = 6;
constexpr std::uint8_t SceneKeyKind = 8;
constexpr std::uint32_t SceneNumbers = 16;

// Rows name an interface by kind 6 and a scene of it by kind 8 with the
// scene number in byte 3.
std::uint64_t interfaceRowKey(std::uint32_t interfaceId)
{
    return FixOrGroupKey::make(InterfaceKeyKind, static_cast<std::uint16_t>(interfaceId)).toUInt64();
}

std::uint64_t sceneRowKey(std::uint32_t interfaceId, std::uint8_t scene)
{
    // The scene number is written into the key after it is made. Interface 5 with scene 3 gives
    // kind 8, id 5 and 3 in byte 3, so the 16 scenes of one interface have 16 different row keys.
    FixOrGroupKey key = FixOrGroupKey::make(SceneKeyKind, static_cast<std::uint16_t>(interfaceId));
    key.bytes()[3] = scene;
    return key.toUInt64();
}

void mergeUses(const UsageTracker::TimelineElements& found, UsageTracker::TimelineElements& uses)
{
    // The index access creates an entry for a timeline seen for the first time; for a known one
    // the new elements join those already there, so results of several lookups can be gathered in
    // one map.
    for (const auto& [timeline, elements] : found)
        uses[timeline].insert(elements.begin(), elements.end());
}

Archive::ConstObjectPtr<DaliSceneDirectory> sceneDirectory()
{
    // The handle is null when the directory cannot be had, and the scene functions test for that
    // before they ask for an edit handle.
    return Archive::ConstObjectPtr<DaliSceneDirectory>(Archive::getFromContext(0, DaliSceneDirectoryId));
}

Archive::ObjectPtr<DaliSceneDirectory> editSceneDirectory()
{
    return Archive::ObjectPtr<DaliSceneDirectory>(Archive::getMod(0, DaliSceneDirectoryId));
}

Archive::ObjectPtr<InteractionPropertyLibrary> editInteractionProperties()
{
    return Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId);
}

} // namespace

bool checkDaliInterfaceCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, ProjectArrays::DaliInterface, count);
}

bool checkDaliSceneCapacity(OperationMessages& messages, std::uint64_t count)
{
    return checkCapacity(messages, ProjectArrays::DaliScene, count);
}

std::uint32_t createDaliInterface()
{
    auto daliInterface = std::make_shared<DaliInterface>();
    daliInterface->setUserNumber(UsageTracker::takeDaliInterfaceNumber());
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::Dali);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    // The archive writes the new id into the variable. The universe address, the tab and the
    // interaction properties all carry that id, so they can only be made after this call.
    Archive::addObject(ProjectArrays::DaliInterface, id, Archive::PointerBase(daliInterface));
    const auto interfaceId = static_cast<std::uint32_t>(id);
    createUniverse(NoId, Universe::Address(OutputProtocol::Dali, interfaceId));
    openTab(DaliViewStateId, interfaceId);
    if (const auto properties = editInteractionProperties())
        properties->addDaliInterface(interfaceId);
    return interfaceId;
}

void deleteDaliInterface(DaliInterfaceUndoData& undo)
{
    // This handle keeps the interface object reachable after its removal from the archive, and the
    // same handle becomes the undo record. Returning here leaves the record without an object,
    // which makes restoreDaliInterface do nothing.
    const Archive::PointerBase kept = Archive::getFromContext(ProjectArrays::DaliInterface, undo.interfaceId);
    if (!Archive::ConstObjectPtr<DaliInterface>(kept))
        return;
    // The universe is looked up and deleted while the interface is still in the archive. Without
    // one, the record's universe stays empty and restoring skips that step.
    const std::uint32_t universeId = UsageTracker::getUniverseOfDaliInterface(undo.interfaceId);
    if (universeId != NoId)
        undo.universe = deleteUniverse(universeId);
    undo.removedInterface = kept;
    Archive::removeObject(ProjectArrays::DaliInterface, kept);

    const auto settings = Archive::findCommittedObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId);
    if (settings) {
        // The settings are read first and opened for editing only when they have an entry for this
        // interface. The mappings are copied into the undo record before the entry is removed.
        const auto entry = settings->getGroupMappings().find(undo.interfaceId);
        if (entry != settings->getGroupMappings().end()) {
            undo.integrationMappings = entry->second;
            Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId)
                ->removeInterface(undo.interfaceId);
        }
    }
    UsageTracker::removeGuiFeatureUse(GuiFeatureIds::Dali);
    closeTab(DaliViewStateId, undo.interfaceId, undo.tabPosition);
    // Bindings to the interface's groups are reset rather than left pointing at nothing.
    if (const auto properties = editInteractionProperties()) {
        // The library drops the interface before the reset, which works against the library as it
        // then stands. The reset also fills in the binding keys that restoring needs.
        properties->removeDaliInterface(undo.interfaceId);
        resetMissingInteractionEndpoints(*properties, ProjectArrays::DaliInterface, undo.interfaceId,
                                         &undo.bindingKeys);
    }
}

void restoreDaliInterface(const DaliInterfaceUndoData& undo)
{
    if (!undo.removedInterface.holdsObject())
        return;
    // The interface returns before its universe, since the universe's address refers to the
    // interface by id.
    Archive::restoreObject(ProjectArrays::DaliInterface, undo.removedInterface, Archive::NO_ID);
    if (undo.universe.universe.holdsObject())
        restoreUniverse(undo.universe);
    if (undo.integrationMappings) {
        if (const auto settings =
                Archive::editObject<DaliIntegrationSettings>(DaliIntegrationSettings::SingleObjectId)) {
            // Deletion dropped the whole entry, so every group's mapping is written again, not
            // just some of them.
            for (std::uint8_t group = 0; group < DaliIntegrationSettings::GroupCount; ++group) {
                const auto& mapping = (*undo.integrationMappings)[group];
                settings->setIntensityMaster(undo.interfaceId, group, mapping.intensityMasterSpace);
                settings->setSceneRecallTarget(undo.interfaceId, group, mapping.sceneRecallArray,
                                               mapping.sceneRecallId);
            }
        }
    }
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::Dali);
    reopenTab(DaliViewStateId, undo.interfaceId, undo.tabPosition);
    if (const auto properties = editInteractionProperties())
        properties->addDaliInterface(undo.interfaceId);
    // The binding keys go back last, after the library has been given the interface's properties
    // again.
    restoreInteractionEndpoints(undo.bindingKeys);
}

void assignDaliInterfaceToController(std::uint32_t interfaceId, std::uint32_t controllerId)
{
    // The remote-device operations know this as moving the interface's universe.
    moveDaliInterfaceUniverse(interfaceId, controllerId);
}

UsageTracker::IdSet getDaliInterfacesOfController(std::uint32_t controllerId)
{
    UsageTracker::IdSet interfaces;
    // Controllers may also output universes of other protocols, so the protocol is checked before
    // the address number is read as an interface id.
    for (const std::uint32_t universeId : UsageTracker::getControllerUniverses(controllerId)) {
        const auto universe = Archive::findCommittedObject<Universe>(universeId);
        if (universe && universe->getProtocol() == OutputProtocol::Dali)
            interfaces.insert(universe->getAddress().getNumber());
    }
    return interfaces;
}

void collectDaliTimelineUses(std::uint32_t interfaceId, UsageTracker::TimelineElements& uses)
{
    // Rows can name the interface itself or one of its scenes, under different keys, so this takes
    // one lookup for the interface and then 16 for the scenes.
    mergeUses(UsageTracker::getRowLinkTimelines(interfaceRowKey(interfaceId)), uses);
    // The DALI scene numbers 0 to 15; a number no row plays adds nothing.
    for (std::uint32_t scene = 0; scene < SceneNumbers; ++scene)
        mergeUses(UsageTracker::getRowLinkTimelines(sceneRowKey(interfaceId, static_cast<std::uint8_t>(scene))),
                  uses);
}

void collectDaliTimelineUses(const UsageTracker::IdSet& interfaces, UsageTracker::TimelineElements& uses)
{
    for (const std::uint32_t interfaceId : interfaces)
        collectDaliTimelineUses(interfaceId, uses);
}

UsageTracker::TimelineElements getDaliTimelineUses(std::uint32_t interfaceId)
{
    UsageTracker::TimelineElements uses;
    collectDaliTimelineUses(interfaceId, uses);
    return uses;
}

std::uint32_t createDaliScene(std::uint32_t number)
{
    const auto directory = sceneDirectory();
    // The range test stands before the directory lookup, so getId is asked only about numbers 0 to
    // 15. A number already in use is refused rather than replaced.
    if (number >= SceneNumbers || !directory || directory->getId(number) != Archive::INVALID_OBJECT)
        return NoId;
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::DaliScene, id, Archive::PointerBase(std::make_shared<DaliScene>()));
    // The scene object holds no number from here; the directory entry is what makes it reachable
    // by number, and it needs the id the archive has just given.
    editSceneDirectory()->assignNumber(number, id);
    return static_cast<std::uint32_t>(id);
}

Archive::PointerBase removeDaliScene(std::uint32_t number)
{
    const auto directory = sceneDirectory();
    if (!directory)
        return {};
    const Archive::ObjectId id = directory->getId(number);
    if (id == Archive::INVALID_OBJECT)
        return {};
    const Archive::PointerBase kept = Archive::getFromContext(ProjectArrays::DaliScene, id);
    // The directory entry goes even when no object is found under its id, so the number becomes
    // free either way; the caller then gets an empty handle.
    editSceneDirectory()->removeNumber(number);
    if (kept.holdsObject())
        Archive::removeObject(ProjectArrays::DaliScene, kept);
    return kept;
}

void restoreDaliScene(const Archive::PointerBase& scene, std::uint32_t number)
{
    const auto directory = sceneDirectory();
    // If the number has been taken in the meantime, the scene is not restored and the present
    // holder keeps it.
    if (!scene.holdsObject() || !directory || directory->getId(number) != Archive::INVALID_OBJECT)
        return;
    Archive::restoreObject(ProjectArrays::DaliScene, scene, Archive::NO_ID);
    // The id comes from the kept object itself, so the caller has to remember only the number.
    editSceneDirectory()->assignNumber(number, scene.object()->getObjectId());
}

} // namespace TarnelOperations
