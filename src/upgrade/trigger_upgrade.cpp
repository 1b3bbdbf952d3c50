/*
 * Converts trigger actions, triggers and compositions, and sets the feature switches that the
 * converted content needs. fixupTriggerActions and fixupTriggers raise flags that fixupGuiFeatures
 * turns into switches, and fixupTriggers returns the map from number to trigger that
 * resolveEnqueuedTriggers reads, so these must run before their consumers. References that older
 * archives stored in another form come from LegacyStreamedData and are looked up among the loaded
 * objects. An object that is gone is logged and skipped or cleared, so that one bad reference does
 * not stop the upgrade.
 */
#include "upgrade/trigger_upgrade.h"

#include "upgrade/stored_timeline_elements.h"
#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/composition.h"
#include "model/core/content_target.h"
#include "model/core/dali_command.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/interfaces/interface_page.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_fragment.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace LegacyUpgrade {

namespace {

// A release mode holds its target in the two lowest bits and its playback group mode in the three
// bits above them.
constexpr std::uint8_t ReleaseTargetMask = 0x03;
constexpr std::uint8_t ReleaseGroupMask = 0x1C;
constexpr std::uint8_t SameGroupMode = 0x10;
constexpr std::uint32_t NoPlaybackGroup = 0xFFFFFFFFu;
constexpr std::uint8_t CompositionControllerType = 4;
constexpr int LargestCompositionWidth = 1920;
constexpr int LargestCompositionHeight = 1080;
constexpr std::uint8_t ControllerRowKind = 10;
// A row of a composition's content target: the target index in byte 3.
constexpr std::uint8_t CompositionTargetRowKind = 13;

// Expects bits already masked with ReleaseGroupMask. Of the eight values the mask allows, 0x00,
// 0x04, 0x08 and 0x10 remain in use.
bool isRetiredGroupMode(std::uint8_t groupBits)
{
    return groupBits == 0x0C || groupBits == 0x14 || groupBits == 0x18 || groupBits == 0x1C;
}

constexpr std::uint8_t ContentTargetKind = 4;
constexpr std::uint8_t NoFadeCode = 0xFF;
constexpr std::uint16_t NoDeviceVariable = 0xFFFF;

bool isSensorKind(std::uint8_t kind)
{
    return kind == Dali::Command::LightSensor || kind == Dali::Command::MotionSensor;
}

// Content targets 3 to 8 (indices 2 to 7) came with the content feature.
bool isLaterContentTarget(std::uint8_t index)
{
    return index >= 2 && index <= 7;
}

// The relative DALI commands that fade: up (1), down (2), go to last
// level (10) and go to scene 0 to 14 (16 to 30).
bool isFadingRelativeCommand(std::uint8_t command)
{
    return command == 1 || command == 2 || command == 10 || (command >= 16 && command <= 30);
}

// True below the first checked version and inside two later ranges, with both ends of each range
// included.
bool devicesNeedChecking(ArchiveVersion version)
{
    return version < FirstCheckedDeviceVariableVersion
        || (version >= FirstUncheckedDeviceVariableGapVersion && version <= LastUncheckedDeviceVariableGapVersion)
        || (version >= FirstUncheckedDeviceVariableGap2Version && version <= LastUncheckedDeviceVariableGap2Version);
}

// The range test depends on the order of the enum values: a type inserted between the two ends
// would count as a touch-panel action as well.
bool isTouchPanelDeviceAction(TriggerActionType type)
{
    return (type >= ACTION_SET_WJX_CONTROL_VALUE && type <= ACTION_LOCK_WJX) || type == ACTION_SET_WJX_BUTTON_PRESSED;
}

bool isTouchPanelDevice(std::uint8_t hardwareType)
{
    return hardwareType >= 116 && hardwareType <= 118;
}

// Whether the action, as older versions stored it, aimed at content targets
// that need the content feature.
bool aimsAtLaterContentTarget(const TriggerActionData& data)
{
    // Only the low byte of the target id is the index. With the content target kind, 0x0102 gives
    // index 2 and matches, while 0x0101 gives index 1 and does not.
    if (const auto* intensity = data.as<TriggerActions::IntensityAction>())
        return intensity->targetKind == ContentTargetKind
            && isLaterContentTarget(static_cast<std::uint8_t>(intensity->targetId & 0xFF));
    if (const auto* rgb = data.as<TriggerActions::FixtureRgbAction>())
        return rgb->targetKind == ContentTargetKind && isLaterContentTarget(static_cast<std::uint8_t>(rgb->targetId & 0xFF));
    // These two records name a content target directly, so there is no target kind to test.
    if (const auto* transition = data.as<TriggerActions::ContentTransitionAction>())
        return isLaterContentTarget(transition->contentTarget);
    if (const auto* blur = data.as<TriggerActions::ContentBlurAction>())
        return isLaterContentTarget(blur->contentTarget);
    return false;
}

// The DALI command of a type-26 action as the current version reads it. The
// old record's operation, state and sub-operation are the command's kind,
// fade-time code and parameter byte.
Dali::Command convertedDaliCommand(ArchiveVersion version, const Dali::Command& command)
{
    // The two corrections apply to different kinds and neither changes the kind, so at most one of
    // them takes effect.
    Dali::Command converted = command;
    if (converted.fadeTimeCode() == NoFadeCode && converted.kind() == Dali::Command::Timing
        && version < FirstDaliNoneStateVersion)
        converted.setFadeTimeCode(0);
    // Relative command 5 with fade code 3 does not fade, so its code becomes 0xFF. Command 16 with
    // the same code is a fading one and keeps it.
    if (version <= LastDaliIgnoredStateVersion && converted.kind() == Dali::Command::RelativeLevel
        && converted.fadeTimeCode() != NoFadeCode && !isFadingRelativeCommand(converted.value()))
        converted.setFadeTimeCode(NoFadeCode);
    return converted;
}

} // namespace

// The result has a nonzero target and no retired group mode, so converting it again changes
// nothing. That is what lets fixupTriggerActions call this without a version test.
std::uint8_t convertedReleaseMode(std::int32_t actionType, std::uint8_t mode)
{
    std::uint8_t converted = mode;
    // A target of zero marks a mode that still has to be shifted by one. Mode 0x04 becomes 0x06
    // for a scene start and 0x05 for a timeline start. The target is at most 1 before the
    // addition, so the sum cannot spill into the group bits.
    if ((mode & ReleaseTargetMask) == 0) {
        const std::uint8_t target = actionType == ACTION_START_SCENE ? 1 : 0;
        converted = static_cast<std::uint8_t>((target | (mode & ReleaseGroupMask)) + 1);
    }
    // The target survives and only the group mode is replaced: 0x0D becomes 0x11.
    if (isRetiredGroupMode(converted & ReleaseGroupMask))
        converted = static_cast<std::uint8_t>((converted & ReleaseTargetMask) | SameGroupMode);
    return converted;
}

void fixupTriggerActions(ArchiveVersion version, Archive::DatabaseId databaseId, FeatureFlags& flags)
{
    const bool checkDevices = devicesNeedChecking(version);
    for (auto it = Archive::ObjectIterator<TriggerAction>::beginEdit(databaseId); it.next();) {
        // All decisions are made on this read-only view, and an action is opened for editing only
        // once a change is certain.
        const TriggerActionData& data = it->getData();
        const TriggerActionType type = data.getType();
        if (type == ACTION_START_TIMELINE || type == ACTION_START_SCENE) {
            const ReleaseOptions* options = data.releaseOptions();
            if (!options)
                continue;
            const std::uint8_t mode = convertedReleaseMode(type, options->releaseFlags);
            std::uint32_t group = options->releaseGroup;
            // NoPlaybackGroup means that no group is chosen, so it is not looked up. Any other id
            // must belong to an existing group.
            if (group != NoPlaybackGroup
                && !Archive::findCommittedObject<PlaybackGroup>(static_cast<Archive::ObjectId>(group), databaseId)) {
                qCInfo(upgradeLog) << "trigger action" << it.getObjectId() << "loses the missing playback group"
                                   << group;
                group = NoPlaybackGroup;
            }
            // Both fields have to be unchanged before the action can be left alone, since either
            // one may have been corrected.
            if (mode == options->releaseFlags && group == options->releaseGroup)
                continue;
            ReleaseOptions* edited = it.current()->editData().editReleaseOptions();
            edited->releaseFlags = mode;
            edited->releaseGroup = group;
        } else if (type == ACTION_DALI_COMMAND) {
            const auto* dali = data.as<TriggerActions::DaliCommandAction>();
            if (!dali)
                continue;
            // The flag depends on the stored kind alone, so it is raised even when the command
            // itself needs no conversion.
            if (version <= LastUnflaggedDaliSensorVersion && isSensorKind(dali->daliCommand.kind()))
                flags.customDaliCommands = true;
            const Dali::Command converted = convertedDaliCommand(version, dali->daliCommand);
            // Equal bytes mean that the conversion had nothing to do, and the action is not stored
            // again.
            if (converted.bytes == dali->daliCommand.bytes)
                continue;
            it.current()->editData().as<TriggerActions::DaliCommandAction>()->daliCommand = converted;
        } else if (isTouchPanelDeviceAction(type)) {
            if (!checkDevices)
                continue;
            const std::optional<std::uint16_t> variable = data.getDeviceVar();
            // The record types share no common access to the device, so each is tested at compile
            // time. Records without a DeviceField give null, and their branch never names a member
            // they lack.
            const auto* device = data.visit([](const auto& record) -> const RDKey* {
                if constexpr (std::is_base_of_v<TriggerActions::DeviceField, std::decay_t<decltype(record)>>)
                    return &record.remoteDevice;
                else
                    return nullptr;
            });
            // The variable is cleared only when one is set and the action's device is known to be
            // of a type outside 116 to 118.
            if (!variable || *variable == NoDeviceVariable || !device || isTouchPanelDevice(device->type))
                continue;
            *it.current()->editData().editDeviceVar() = NoDeviceVariable;
        } else if (version <= LastUnflaggedContentTargetVersion && aimsAtLaterContentTarget(data)) {
            // Reached only by action types that none of the branches above handle. The action
            // itself stays as it is; only the flag is raised.
            flags.additionalTargets = true;
        }
    }
}

void addVideoControllerCompositions(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastWithoutCompositionsVersion)
        return;
    // Maps each controller id to the id of its new composition, in the form the timeline remapping
    // takes.
    std::map<std::uint16_t, std::uint32_t> compositionsByController;
    for (auto it = Archive::ObjectIterator<Controller>::begin(databaseId, true); it.next();) {
        if (it->getModelType() != CompositionControllerType)
            continue;
        // This is the size used when the controller shows no existing layout.
        QSize size(LargestCompositionWidth, LargestCompositionHeight);
        // The layout a video controller shows, as the layout conversion reads it.
        if (const auto layout = Archive::findCommittedObject<Layout>(
                static_cast<Archive::ObjectId>(it->getPictureContainerId()), databaseId)) {
            const QSize shown = layout->getProperties().size;
            // Each side is limited on its own, so a layout of 2560 by 720 gives a target of 1920
            // by 720.
            size = QSize(std::min(shown.width(), LargestCompositionWidth),
                         std::min(shown.height(), LargestCompositionHeight));
        }
        auto composition = std::make_shared<Composition>();
        // Controller and target must be set before the composition is added, because the pointer
        // is moved into the archive.
        composition->setController(static_cast<std::uint32_t>(it.getObjectId()));
        ContentTarget target;
        target.size = size;
        composition->insertTarget(0, target);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        // The new id is known only after this call, which is why the map entry follows it.
        Archive::addObject(Composition::_getArrayId(), id, Archive::PointerBase(std::move(composition)), databaseId);
        compositionsByController.emplace(static_cast<std::uint16_t>(it.getObjectId()), static_cast<std::uint32_t>(id));
    }
    // Without a new composition there is nothing to redirect, and the timelines need not be read.
    if (compositionsByController.empty())
        return;
    // Elements played on a video controller now play on its composition.
    for (auto it = Archive::ObjectIterator<Timeline>::beginEdit(databaseId); it.next();) {
        bool shown = false;
        forEachStoredElement(*it.get(), [&](std::uint32_t, const TimelineFragment& fragment) {
            // The first linked row decides whether the element plays on a controller. An element
            // without rows counts as not shown, and the test for that must precede the access to
            // the first row.
            const auto& rows = fragment.getTimelineEl().linkedRows;
            shown = shown
                || (!rows.empty() && rows.begin()->getKind() == ControllerRowKind
                    && compositionsByController.count(rows.begin()->getObjectId()));
        });
        // The remapping covers the whole timeline, so one matching element is enough. Timelines
        // without a match are not opened for editing.
        if (shown)
            it.current()->remapElementValue4(compositionsByController);
    }
}

// Answers for the whole project and changes nothing. Above the version limit the answer is false
// without reading a timeline.
bool timelinesNeedContentFeature(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUnflaggedContentTargetVersion)
        return false;
    for (auto it = Archive::ObjectIterator<Timeline>::begin(databaseId, true); it.next();) {
        // The visitor cannot stop the walk, so the result is accumulated over one timeline, and
        // the search ends after the first timeline with a match.
        bool found = false;
        forEachStoredElement(*it.get(), [&](std::uint32_t, const TimelineFragment& fragment) {
            // Every linked row is examined here. The kind is tested first because byte 3 is a
            // target index only in rows of that kind.
            for (const FixOrGroupKey& row : fragment.getTimelineEl().linkedRows)
                found = found || (row.getKind() == CompositionTargetRowKind && isLaterContentTarget(row.bytes()[3]));
        });
        if (found)
            return true;
    }
    return false;
}

bool compositionsNeedContentFeature(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUnflaggedContentTargetVersion)
        return false;
    for (auto it = Archive::ObjectIterator<Composition>::begin(databaseId, true); it.next();) {
        for (const int kind : {2, 3, 4, 5, 7}) {
            // One such target in one composition settles the answer, so the search stops there.
            if (it->getTargets().count(static_cast<std::uint8_t>(kind)))
                return true;
        }
    }
    return false;
}

void resolveActionReferences(ArchiveVersion version, Archive::DatabaseId databaseId,
                             const LegacyStreamedData& legacy)
{
    // The old reference is a page id, whereas the action stores the page's user number. If page id
    // 7 has user number 3, the action gets 3.
    if (version <= LastPageReferenceActionVersion) {
        for (const auto& [actionId, pageId] : legacy.getTouchPanelPageReferences()) {
            const auto page = Archive::findCommittedObject<InterfacePage>(static_cast<Archive::ObjectId>(pageId),
                                                                          databaseId);
            const auto action = Archive::findCommittedObject<TriggerAction>(actionId, databaseId);
            // The action must also still hold a page record; an entry for an action of another
            // type is skipped.
            if (!page || !action || !action->getData().as<TriggerActions::WjxPageAction>()) {
                qCInfo(upgradeLog) << "page reference of trigger action" << actionId << "skipped: page" << pageId
                                   << "or the action is gone";
                continue;
            }
            // This chain dereferences each step directly, so the tests above must stay ahead of
            // it.
            Archive::editObject<TriggerAction>(actionId, databaseId)
                ->editData()
                .as<TriggerActions::WjxPageAction>()
                ->page = static_cast<std::uint16_t>(page->getUserNumber());
        }
    }
    if (version <= LastCompositionReferenceActionVersion) {
        // Each reference supplies two values: the composition's user number and the controller it
        // belongs to.
        for (const auto& [actionId, compositionId] : legacy.getCompositionReferences()) {
            const auto composition = Archive::findCommittedObject<Composition>(
                static_cast<Archive::ObjectId>(compositionId), databaseId);
            const auto action = Archive::findCommittedObject<TriggerAction>(actionId, databaseId);
            // The record type is not tested yet, because two different types can hold a
            // composition.
            if (!composition || !action) {
                qCInfo(upgradeLog) << "composition reference of trigger action" << actionId
                                   << "skipped: composition" << compositionId << "or the action is gone";
                continue;
            }
            const auto edited = Archive::editObject<TriggerAction>(actionId, databaseId);
            TriggerActionData& data = edited->editData();
            // Like the page above, the composition is stored by its user number and not by its id.
            auto number = static_cast<std::uint16_t>(composition->getUserNumber());
            // An action that is neither a transition nor a blur takes the final branch and keeps
            // its target controller.
            if (auto* transition = data.as<TriggerActions::ContentTransitionAction>())
                transition->composition = number;
            else if (auto* blur = data.as<TriggerActions::ContentBlurAction>())
                blur->composition = number;
            else
                continue;
            // The controller comes from the composition, so the action is aimed at the controller
            // that composition is assigned to.
            data.setTargetController(static_cast<std::int32_t>(composition->getController()));
        }
    }
}

std::map<std::uint16_t, Archive::ObjectId> fixupTriggers(ArchiveVersion version, Archive::DatabaseId databaseId,
                                                         FeatureFlags& flags)
{
    // Stays empty above the version limit, where resolveEnqueuedTriggers does not read it either.
    std::map<std::uint16_t, Archive::ObjectId> byNumber;
    if (version > LastEnqueuedTriggerNumberVersion)
        return byNumber;
    for (auto it = Archive::ObjectIterator<Trigger>::beginEdit(databaseId); it.next();) {
        const Archive::ObjectId triggerId = it.getObjectId();
        // emplace keeps the first entry, so when two triggers share number 5, the one visited
        // first is the one that number resolves to. This happens before the list check can skip
        // the trigger, because the map needs every trigger.
        byNumber.emplace(static_cast<std::uint16_t>(it->getUserNumber()), triggerId);
        if (version <= LastUnflaggedDaliSensorVersion) {
            // The pointer is null for events of other kinds, so it is tested before the input kind
            // is read.
            if (const auto* input = it->getData().as<TriggerEvents::DaliInputEvent>();
                input && isSensorKind(input->inputKind))
                flags.customDaliCommands = true;
        }
        // Later versions still need the number map and the sensor flag, but not the check of their
        // lists.
        if (version > LastUncheckedTriggerListsVersion)
            continue;
        // Ids to remove are collected first, because removing them at once would change the lists
        // being walked.
        std::vector<std::uint32_t> goneConditions;
        std::vector<std::uint32_t> goneActions;
        for (const std::uint32_t id : it->getConditionIds()) {
            const auto condition = Archive::findCommittedObject<TriggerCondition>(id, databaseId);
            if (!condition)
                goneConditions.push_back(id);
            else if (condition->triggerId != triggerId)
                Archive::editObject<TriggerCondition>(id, databaseId)->triggerId = triggerId;
        }
        for (const std::uint32_t id : it->getActionIds()) {
            const auto action = Archive::findCommittedObject<TriggerAction>(id, databaseId);
            // Actions follow the same rule as conditions: missing ones are noted for removal, and
            // existing ones are made to name this trigger.
            if (!action)
                goneActions.push_back(id);
            else if (action->triggerId != triggerId)
                Archive::editObject<TriggerAction>(id, databaseId)->triggerId = triggerId;
        }
        // Corrected back references are stored in the conditions and actions themselves, so the
        // trigger needs no edit for them.
        if (goneConditions.empty() && goneActions.empty())
            continue;
        qCInfo(upgradeLog) << "trigger" << triggerId << "drops" << goneConditions.size() + goneActions.size()
                           << "conditions and actions that are gone";
        const auto trigger = it.current();
        int index = 0;
        for (const std::uint32_t id : goneConditions)
            trigger->removeConditionId(id, index);
        for (const std::uint32_t id : goneActions)
            trigger->removeActionId(id, index);
    }
    return byNumber;
}

void resolveEnqueuedTriggers(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                             const std::map<std::uint16_t, Archive::ObjectId>& triggersByNumber)
{
    // Uses the same limit as fixupTriggers, so whenever this goes on, the map was filled by a pass
    // that was not cut short.
    if (version > LastEnqueuedTriggerNumberVersion)
        return;
    // The older form names the trigger by user number, while the action needs its id. If number 12
    // belongs to the trigger with id 40, the action gets 40.
    for (const auto& [actionId, number] : legacy.getEnqueuedTriggerNumbers()) {
        const auto trigger = triggersByNumber.find(number);
        const auto action = Archive::findCommittedObject<TriggerAction>(actionId, databaseId);
        // The action must still hold an enqueue record, because the assignment below dereferences
        // that record without a test.
        if (trigger == triggersByNumber.end() || !action
            || !action->getData().as<TriggerActions::EnqueueTriggerAction>()) {
            qCInfo(upgradeLog) << "enqueued trigger number" << number << "of action" << actionId
                               << "skipped: no such trigger or action";
            continue;
        }
        Archive::editObject<TriggerAction>(actionId, databaseId)
            ->editData()
            .as<TriggerActions::EnqueueTriggerAction>()
            ->enqueuedTriggerId = static_cast<std::uint32_t>(trigger->second);
    }
}

void fixupGuiFeatures(ArchiveVersion version, Archive::DatabaseId databaseId, const FeatureFlags& flags)
{
    // The wanted states are listed first, so the feature object is edited at most once and only if
    // one of them differs from what is stored.
    std::vector<std::pair<GuiFeature, GuiFeatures::State>> changes;
    // The flags need no version test here, since they were raised under one.
    if (flags.customDaliCommands)
        changes.emplace_back(GuiFeatureIds::TridonicCustomDaliCommands, GuiFeatures::Enabled);
    if (flags.additionalTargets)
        changes.emplace_back(GuiFeatureIds::AdditionalHmzPlusTargets, GuiFeatures::Enabled);
    // The object may be missing, so it is tested before the audio state is read and again before
    // the changes are applied.
    const auto features = Archive::findCommittedObject<GuiFeatures>(GuiFeatures::SingletonId, databaseId);
    // Only a switch that is off moves to automatic; one in another state keeps it. The switches
    // below are set whatever their present state is.
    if (version <= LastTimelineAudioOffVersion && features
        && features->getState(GuiFeatureIds::TimelineAudio) == GuiFeatures::Disabled)
        changes.emplace_back(GuiFeatureIds::TimelineAudio, GuiFeatures::Auto);
    if (version <= LastWithoutRemoteSiteVersion)
        changes.emplace_back(GuiFeatureIds::RemoteSite, GuiFeatures::Auto);
    if (version <= LastWithoutSchedulingVersion)
        changes.emplace_back(GuiFeatureIds::Scheduling, GuiFeatures::Enabled);
    if (version <= LastWithoutInteractionsVersion)
        changes.emplace_back(GuiFeatureIds::Interactions, GuiFeatures::Enabled);
    if (version <= LastWithoutQvnM4Version)
        changes.emplace_back(GuiFeatureIds::QvnM4, GuiFeatures::Enabled);
    if (changes.empty())
        return;
    // Tested after the empty list, so the warning appears only when a switch would have been set.
    if (!features) {
        qCWarning(upgradeLog) << "feature switches left alone: the project has no feature object";
        return;
    }
    // The changes are tried on a copy. If the copy ends up equal to the stored object, the project
    // is left unedited.
    GuiFeatures result = *features;
    for (const auto& [feature, state] : changes)
        result.setState(feature, state);
    if (result == *features)
        return;
    const auto edited = Archive::editObject<GuiFeatures>(GuiFeatures::SingletonId, databaseId);
    // Applies the same list in the same order as on the copy, so the stored object ends in the
    // state that was compared.
    for (const auto& [feature, state] : changes)
        edited->setState(feature, state);
}

} // namespace LegacyUpgrade
