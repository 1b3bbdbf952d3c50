// The activation's record of triggers, trigger conditions and trigger actions:
// their user numbers, controller references, the objects they use, the
// devices they name by address and the GUI features their kinds bring.

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/core/project_arrays.h"

#include "archive/access.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_data.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_condition_data.h"
#include "model/core/trigger_data.h"
#include "model/interfaces/io_m_type_key.h"
#include "model/interfaces/io_m_type_tracker.h"

#include <initializer_list>

namespace UsageTracker {

using namespace UsageRecords;

namespace {

// Marks a variable reference as unset. countVariables skips it, and the feature functions in the
// users file test for the same 0xFFFF.
constexpr std::uint16_t NoVariable = 0xFFFF;

// Adds one use for each entry in the list, so a feature listed twice would be counted twice.
void count(std::initializer_list<GuiFeature> features)
{
    for (GuiFeature feature : features)
        addGuiFeatureUse(feature);
}

// Walks the whole array of T and hands each object to the visitor with its id, the id under which
// the recorders enter it as a user. The array number comes from T, so the caller names only the
// type.
template <class T, class Visit>
void forEachObject(Visit&& visit)
{
    // The iterator is taken from the archive context, so one has to be open when the walk starts.
    Archive::ArrayIterator it = Archive::getIteratorFromContext(T::_getArrayId());
    while (it.next()) {
        // An entry that does not yield a T is passed over and the walk goes on.
        if (const auto object = it.getAs<T>())
            visit(*object, static_cast<std::uint32_t>(it.getObjectId()));
    }
}

// An address is built from the type and number alone. Devices are recorded by this address and not
// by an object id, so these users go through addAddressUser instead of addUsage.
RemoteDeviceAddress addressOf(const RDKey& key)
{
    return {key.type, key.number};
}

// The IO module of a type key and its instance, as uses of the user.
void recordIoModule(std::uint32_t keyArray, std::uint16_t typeKey, std::int32_t instance, std::uint32_t userArray,
                    std::uint32_t user)
{
    // The tracker is one object with a fixed id, which maps type keys to the modules that own
    // them.
    const Archive::ConstObjectPtr<IoMTypeTracker> tracker(
        Archive::getFromContext(IoMTypeTracker::_getArrayId(), IoMTypeTracker::ProjectObjectId));
    // With no tracker the module use is left out, but the instance below is still recorded.
    if (tracker) {
        // The key pairs the array with the number, so type key 3 of a trigger and type key 3 of an
        // action are looked up as different keys. A negative owner means that no module was found,
        // and it must be caught before the cast makes it a large unsigned id.
        const std::int32_t module = tracker->ownerOf(IoMTypeKey(keyArray, typeKey));
        if (module >= 0)
            addUsage(40, static_cast<std::uint32_t>(module), userArray, user);
    }
    // The instance does not depend on the module lookup. The IoModules feature is tied to the
    // instance: a known module with a negative instance adds a module use but no feature use.
    if (instance >= 0) {
        addUsage(41, static_cast<std::uint32_t>(instance), userArray, user);
        addGuiFeatureUse(GuiFeatureIds::IoModules);
    }
}

// Every variable reference a record carries: the members named ...Var.
template <class R>
void countVariables(const R& r)
{
    // Counts per reference, not per record: an action with both delayVar and fadeVar set adds two
    // uses, and one with both at NoVariable adds none.
    const auto variable = [](std::uint16_t value) {
        if (value != NoVariable)
            addGuiFeatureUse(GuiFeatureIds::TriggerVariables);
    };
// The test is made at compile time for each record type, so a member the record lacks produces no
// code. A name that matches no member therefore compiles silently and counts nothing, and a new
// variable member is counted only once its name is in this list.
#define KIVORRA_COUNT_VARIABLE(name)                                                                                   \
    if constexpr (requires { r.name; })                                                                              \
        variable(r.name);
    KIVORRA_COUNT_VARIABLE(addressVar)
    KIVORRA_COUNT_VARIABLE(amberVar)
    KIVORRA_COUNT_VARIABLE(blueVar)
    KIVORRA_COUNT_VARIABLE(blurRadiusVar)
    KIVORRA_COUNT_VARIABLE(brightnessVar)
    KIVORRA_COUNT_VARIABLE(busVar)
    KIVORRA_COUNT_VARIABLE(buttonVar)
    KIVORRA_COUNT_VARIABLE(captionVar)
    KIVORRA_COUNT_VARIABLE(compositionVar)
    KIVORRA_COUNT_VARIABLE(countVar)
    KIVORRA_COUNT_VARIABLE(delayVar)
    KIVORRA_COUNT_VARIABLE(deviceVar)
    KIVORRA_COUNT_VARIABLE(durationVar)
    KIVORRA_COUNT_VARIABLE(fadeVar)
    KIVORRA_COUNT_VARIABLE(greenVar)
    KIVORRA_COUNT_VARIABLE(instanceVar)
    KIVORRA_COUNT_VARIABLE(intensityVar)
    KIVORRA_COUNT_VARIABLE(levelVar)
    KIVORRA_COUNT_VARIABLE(messageVar)
    KIVORRA_COUNT_VARIABLE(objectVar)
    KIVORRA_COUNT_VARIABLE(outputVar)
    KIVORRA_COUNT_VARIABLE(pageVar)
    KIVORRA_COUNT_VARIABLE(portVar)
    KIVORRA_COUNT_VARIABLE(propertyVar)
    KIVORRA_COUNT_VARIABLE(rateVar)
    KIVORRA_COUNT_VARIABLE(redVar)
    KIVORRA_COUNT_VARIABLE(sceneVar)
    KIVORRA_COUNT_VARIABLE(slotVar)
    KIVORRA_COUNT_VARIABLE(spaceVar)
    KIVORRA_COUNT_VARIABLE(stateVar)
    KIVORRA_COUNT_VARIABLE(targetVar)
    KIVORRA_COUNT_VARIABLE(temperatureVar)
    KIVORRA_COUNT_VARIABLE(textVar)
    KIVORRA_COUNT_VARIABLE(timelineVar)
    KIVORRA_COUNT_VARIABLE(triggerVar)
    KIVORRA_COUNT_VARIABLE(valueIndexVar)
    KIVORRA_COUNT_VARIABLE(valueVar)
    KIVORRA_COUNT_VARIABLE(volumeVar)
    KIVORRA_COUNT_VARIABLE(whiteVar)
    KIVORRA_COUNT_VARIABLE(xVar)
    KIVORRA_COUNT_VARIABLE(yVar)
#undef KIVORRA_COUNT_VARIABLE
    if constexpr (requires { r.position.variable; })
        variable(r.position.variable);
}

// The target index rule of video-controller targets: index 1 counts two
// features, 2 to 7 three, any other one.
void countTargetIndex(std::uint32_t index)
{
    // Index 9 is passed on as 0, which meets neither range test in countCompositionTargetFeature
    // and so adds Hmz alone. Index 1 adds Hmz and HmzPlus, and index 3 adds
    // AdditionalHmzPlusTargets as well.
    countCompositionTargetFeature(index <= 7 ? index : 0, true);
}

// Enters one trigger as a user of what it refers to and counts its features. It only adds to the
// records, so a second call for the same trigger would count its features again.
void recordTrigger(const Trigger& trigger, std::uint32_t id)
{
    const TriggerData& data = trigger.getData();
    // The user number, both controllers and the rate limit are handled before the type is read
    // because they apply to triggers of every type.
    claimUserNumber(ProjectArrays::Trigger, trigger.getUserId().userNumber, true);
    addControllerTarget(data.sourceController, ProjectArrays::Trigger, id);
    addSecondControllerTarget(data.targetController, id);
    if (trigger.rateLimit != Trigger::NoRateLimit)
        addGuiFeatureUse(GuiFeatureIds::TriggerRateLimiting);
    // The type is used twice. The range tests below record referenced objects, and the switch
    // after them counts features. No type is matched by both: type 24 records its address and
    // TouchDevices here and reaches the default there, while type 16 passes the ranges and is
    // handled in the switch.
    const std::int32_t type = data.getType();
    if (type >= 2 && type <= 5) {
        // The timeline is recorded only when the data really holds a TimelineEvent. The playback
        // group is read from the trigger itself, so it is recorded in either case.
        if (const auto* event = data.as<TriggerEvents::TimelineEvent>())
            addUsage(14, event->timelineId, ProjectArrays::Trigger, id);
        // No test for an absent group is needed as long as it arrives as NoId, which changeUsers
        // drops.
        addUsage(54, static_cast<std::uint32_t>(trigger.getPlaybackGroup()), ProjectArrays::Trigger, id);
    } else if (type == 31 || type == 32) {
        if (const auto* event = data.as<TriggerEvents::SceneEvent>())
            addUsage(6, event->sceneId, ProjectArrays::Trigger, id);
        addUsage(54, static_cast<std::uint32_t>(trigger.getPlaybackGroup()), ProjectArrays::Trigger, id);
        // Counted for the type alone, even when the data holds no SceneEvent.
        addGuiFeatureUse(GuiFeatureIds::StaticScene);
    } else if (type == 33) {
        // Type key and instance are read from the trigger, not from its event data.
        recordIoModule(IoMTypeKey::TriggerArray, trigger.getIoModuleTypeKey(), trigger.getIoModuleInstance(),
                       ProjectArrays::Trigger, id);
    } else if (type >= 22 && type <= 28) {
        // The body is compiled for every event type, and only those with a remoteDevice member
        // record an address. The feature below is counted for the whole range, with or without an
        // address.
        data.visit([&](const auto& record) {
            if constexpr (requires { record.remoteDevice; })
                addAddressUser(addressOf(record.remoteDevice), ProjectArrays::Trigger, id);
        });
        addGuiFeatureUse(GuiFeatureIds::TouchDevices);
    }
    switch (type) {
    case 9:
    case 10:
        count({GuiFeatureIds::DigitalAnalogIo});
        break;
    case 11:
        count({GuiFeatureIds::Serial});
        break;
    case 12:
        count({GuiFeatureIds::Ethernet});
        break;
    case 13:
    case 35:
        count({GuiFeatureIds::DmxIn});
        break;
    case 14:
        count({GuiFeatureIds::Midi});
        break;
    case 15:
        count({GuiFeatureIds::Audio});
        break;
    case 16:
        count({GuiFeatureIds::Dali});
        // Comes on top of the Dali use: an inputKind of 3 or 4 adds a TridonicCustomDaliCommands
        // use too, other kinds add nothing more.
        if (const auto* event = data.as<TriggerEvents::DaliInputEvent>())
            countDaliCommandFeature(event->inputKind, true);
        break;
    case 17:
    case 18:
    case 39:
    case 40:
    case 41:
        count({GuiFeatureIds::Dali});
        break;
    case 19:
    case 20:
        count({GuiFeatureIds::Qvn});
        break;
    case 21:
        count({GuiFeatureIds::ZwfButtonStation});
        break;
    case 30:
        count({GuiFeatureIds::HembryTollevar});
        break;
    case 34:
        count({GuiFeatureIds::LiveVideo});
        break;
    case 36:
        count({GuiFeatureIds::RemoteSite});
        break;
    case 37:
    case 38:
        count({GuiFeatureIds::MultiController});
        break;
    default: break;
    }
    // Stands outside the type tests, so a trigger of any type with an interface set becomes its
    // user. Zero is a valid interface and only negative values mean none. Conditions and actions
    // differ: they record the interface for their DALI types only.
    if (trigger.getDaliInterface() >= 0)
        addUsage(12, static_cast<std::uint32_t>(trigger.getDaliInterface()), ProjectArrays::Trigger, id);
}

// Enters one condition as a user. The ids are plain members of the data, so the type must decide
// which of them to read: a sceneId present in a timeline condition is not recorded.
void recordCondition(const TriggerCondition& condition, std::uint32_t id)
{
    const TriggerConditionData& data = condition.getData();
    switch (data.getType()) {
    case CONDITION_TIMELINE_RUNNING:
    case CONDITION_TIMELINE_ONSTAGE:
        addUsage(14, data.timelineId, ProjectArrays::Condition, id);
        addUsage(54, data.playbackGroupId, ProjectArrays::Condition, id);
        break;
    case CONDITION_SCRIPT:
        addUsage(29, data.scriptId, ProjectArrays::Condition, id);
        count({GuiFeatureIds::LuaScript});
        break;
    case CONDITION_DIGITAL_INPUT:
    case CONDITION_DIGITAL_WORD:
    case CONDITION_ANALOG_INPUT:
        count({GuiFeatureIds::DigitalAnalogIo});
        break;
    case CONDITION_DMX_INPUT:
    case CONDITION_DMX_INPUT_STATE:
        count({GuiFeatureIds::DmxIn});
        break;
    case CONDITION_REMOTE_DEVICE_ONLINE:
    case CONDITION_ZWF_BUTTON:
    case CONDITION_WJX_BUTTON_PRESSED:
        // The three types share the address step and differ only in the feature, which the nested
        // choice below selects. A new type added to this group would count as ZwfButtonStation
        // unless it gets a branch of its own.
        addAddressUser(addressOf(data.remoteDevice), ProjectArrays::Condition, id);
        count({data.getType() == CONDITION_REMOTE_DEVICE_ONLINE ? GuiFeatureIds::Qvn
               : data.getType() == CONDITION_WJX_BUTTON_PRESSED ? GuiFeatureIds::TouchDevices
                                                                : GuiFeatureIds::ZwfButtonStation});
        break;
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        count({GuiFeatureIds::EdmxPassThrough});
        break;
    case CONDITION_DALI_BUS_POWER:
    case CONDITION_DALI_BALLAST_ERRORS:
        // The interface is optional, but the Dali feature is counted even when none is set.
        if (condition.getDaliInterface() >= 0)
            addUsage(12, static_cast<std::uint32_t>(condition.getDaliInterface()), ProjectArrays::Condition, id);
        count({GuiFeatureIds::Dali});
        break;
    case CONDITION_SCENE_ONSTAGE:
        // The scene reference counts as a static-scene use; its playback group is the condition's own.
        addUsage(6, data.sceneId, ProjectArrays::Condition, id);
        addUsage(54, data.playbackGroupId, ProjectArrays::Condition, id);
        count({GuiFeatureIds::StaticScene});
        break;
    case CONDITION_IO_MODULE:
        // ConditionArray keeps this lookup apart from triggers and actions that use the same type
        // key number.
        recordIoModule(IoMTypeKey::ConditionArray, condition.getIoModuleTypeKey(), condition.getIoModuleInstance(),
                       ProjectArrays::Condition, id);
        break;
    case CONDITION_LIVE_VIDEO_SIGNAL:
        count({GuiFeatureIds::LiveVideo});
        break;
    // Counts nothing when the output kind is not in the table of addOutputKindFeature.
    case CONDITION_DISABLE_OUTPUT: addOutputKindFeature(data.output); break;
    case CONDITION_REMOTE_SITE_CONNECTION:
        count({GuiFeatureIds::RemoteSite});
        break;
    case CONDITION_CONTROLLER_ONLINE:
        count({GuiFeatureIds::MultiController});
        break;
    default: break;
    }
}

// Enters one action as a user in two stages: first by the members its record has, then by its type
// number. References are found in the first stage, while most plain features depend on the second.
void recordAction(const TriggerAction& action, std::uint32_t id)
{
    const TriggerActionData& data = action.getData();
    addControllerTarget(data.targetController, ProjectArrays::Action, id);
    // Compiled once per record type and run for the one the action holds. Each test asks whether a
    // member exists, so a new action record with a timelineId or sceneId is picked up here without
    // a change, provided it keeps the member name.
    data.visit([&](const auto& record) {
        countVariables(record);
        if constexpr (requires { record.timelineId; })
            addUsage(14, record.timelineId, ProjectArrays::Action, id);
        // The start actions and release-all name the playback group they release.
        if constexpr (requires { record.release.releaseGroup; })
            addUsage(54, record.release.releaseGroup, ProjectArrays::Action, id);
        if constexpr (requires { record.triggerId; })
            addUsage(16, record.triggerId, ProjectArrays::Action, id);
        if constexpr (requires { record.scriptId; }) {
            addUsage(29, record.scriptId, ProjectArrays::Action, id);
            addGuiFeatureUse(GuiFeatureIds::LuaScript);
        }
        if constexpr (requires { record.sceneId; }) {
            addUsage(6, record.sceneId, ProjectArrays::Action, id);
            addGuiFeatureUse(GuiFeatureIds::StaticScene);
        }
        if constexpr (requires { record.remoteDevice; })
            addAddressUser(addressOf(record.remoteDevice), ProjectArrays::Action, id);
        // The meaning of targetId depends on targetKind. With kind 3 it is the id of an object in
        // array 5 and gains a user; with kind 4 it is a target index and only counts features, so
        // kind 4 with id 2 adds three feature uses and no user. Other kinds record nothing.
        if constexpr (requires { record.targetKind; record.targetId; }) {
            if (record.targetKind == 3)
                addUsage(5, record.targetId, ProjectArrays::Action, id);
            else if (record.targetKind == 4)
                countTargetIndex(record.targetId);
        }
        // The type is checked as well as the member, so another action type whose record carries a
        // daliCommand adds no command feature.
        if constexpr (requires { record.daliCommand; }) {
            if (data.getType() == ACTION_DALI_COMMAND)
                countDaliCommandFeature(record.daliCommand.kind(), true);
        }
    });
    const std::int32_t type = data.getType();
    // These types count as Dali even without an interface; only the user entry needs one that is
    // not negative.
    if ((type >= 24 && type <= 28) || type == 40 || type == 56) {
        if (action.getDaliInterface() >= 0)
            addUsage(12, static_cast<std::uint32_t>(action.getDaliInterface()), ProjectArrays::Action, id);
        count({GuiFeatureIds::Dali});
    }
    // Adds the feature only. The device address, if the record has one, was already recorded in
    // the visit above.
    if ((type >= 31 && type <= 37) || type == 53)
        count({GuiFeatureIds::TouchDevices});
    switch (type) {
    case ACTION_SET_TIMECODE:
        count({GuiFeatureIds::Timecode});
        break;
    case ACTION_SERIAL_OUTPUT:
        count({GuiFeatureIds::Serial});
        break;
    case ACTION_ETHERNET_OUTPUT:
        count({GuiFeatureIds::Ethernet});
        break;
    case ACTION_MIDI_OUTPUT:
        count({GuiFeatureIds::Midi});
        break;
    case ACTION_DIGITAL_OUTPUT:
        count({GuiFeatureIds::DigitalAnalogIo});
        break;
    case ACTION_ENABLE_AUDIO_INPUT:
        count({GuiFeatureIds::Audio});
        break;
    case ACTION_SET_ZWF_BUTTON_LED:
    case ACTION_ENABLE_ZWF:
        count({GuiFeatureIds::ZwfButtonStation});
        break;
    case ACTION_SET_EDMX_PASS_THRU:
        count({GuiFeatureIds::EdmxPassThrough});
        break;
    case ACTION_TOLLEVAR:
        count({GuiFeatureIds::HembryTollevar});
        break;
    case ACTION_TRANSITION_CONTENT_TARGET:
    case ACTION_SET_CONTENT_TARGET_BLUR:
        // A visit finds the composition member in whichever record the action holds, so the two
        // types need not share one. The value is treated as a target index, not as an object id,
        // and so no user is added.
        data.visit([](const auto& record) {
            if constexpr (requires { record.composition; })
                countTargetIndex(record.composition);
        });
        break;
    case ACTION_IO_MODULE:
        // Type key and instance come from the action itself, and ActionArray selects its own set
        // of keys.
        recordIoModule(IoMTypeKey::ActionArray, action.getIoModuleTypeKey(), action.getIoModuleInstance(),
                       ProjectArrays::Action, id);
        break;
    case ACTION_ENABLE_OUTPUT:
        if (const auto* output = data.as<TriggerActions::EnableOutputAction>())
            addOutputKindFeature(output->output);
        break;
    case ACTION_SET_VOLUME:
        count({GuiFeatureIds::TimelineAudio});
        break;
    case ACTION_REMOTE_SITE_ALERT:
    case ACTION_RUN_REMOTE_SITE_TASK:
    case ACTION_REMOTE_SITE_RERUN_EVENT:
        count({GuiFeatureIds::RemoteSite});
        break;
    default: break;
    }
}

} // namespace

// Runs the three recorders over all triggers, conditions and actions in the archive context.
// Nothing is cleared first, so the counts are added to whatever the records already hold.
void recordTriggersAtActivation()
{
    forEachObject<Trigger>(recordTrigger);
    forEachObject<TriggerCondition>(recordCondition);
    forEachObject<TriggerAction>(recordAction);
}

} // namespace UsageTracker
