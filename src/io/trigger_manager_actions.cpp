// What a trigger does once it has fired: its actions, one after the other.

#include "io/log_name.h"
#include "io/trigger_manager.h"
#include "model/core/project_arrays.h"

#include "io/trigger_manager_lookups.h"
#include "io_modules/iom_engine_requests.h"
#include "pellin_core/log_message.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "script/lua_controller.h"
#include "text_utils/text_utils.h"

#include <exception>

namespace {

// The device type of the controller itself; any other is a remote IO device.
constexpr std::uint8_t ControllerDeviceType = 100;

constexpr const char* runScriptLabel = "ACTION Run Script";

// "QVN " for an output on a remote IO device, empty on the controller.
template <class Record>
const char* devicePrefix(const TriggerActionData& data)
{
    const auto* record = data.as<Record>();
    return record && record->remoteDevice.type != ControllerDeviceType ? "QVN " : "";
}

void logBlocked(const char* text)
{
    logMessage(LogCategory::Trigger, LogLevel::Debug, "%s", text);
}

} // namespace

void TriggerManager::runActions(const Trigger& trigger, TriggerEvent& event, bool blockedAtStartup)
{
    for (std::uint32_t id : trigger.getActionIds()) {
        // Held for the action's duration: an edit may replace it meanwhile.
        const auto action = TriggerLookups::find<TriggerAction>(id, m_databaseId);
        if (!action)
            continue;
        try {
            runAction(*action, trigger, event, blockedAtStartup);
        } catch (const std::exception& error) {
            // One failing action never keeps the trigger's others from running.
            logMessage(LogCategory::Trigger, LogLevel::Normal, "Trigger %d: action failed (%s)",
                       static_cast<int>(trigger.getUserNumber()), error.what());
        }
    }
}

void TriggerManager::runAction(const TriggerAction& action, const Trigger& trigger, TriggerEvent& event,
                               bool blockedAtStartup)
{
    const TriggerActionData& data = action.getData();
    const std::int32_t type = data.getType();
    switch (type) {
    case ACTION_START_TIMELINE:
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
    case ACTION_RELEASE_ALL:
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
    case ACTION_PAUSE_ALL:
    case ACTION_RESUME_ALL:
    case ACTION_SET_TIMELINE_RATE:
    case ACTION_SET_TIMELINE_POSITION:
    case ACTION_SET_TIMECODE:
    case ACTION_START_SCENE:
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        doTimelineAction(event, data);
        return;
    case ACTION_ENQUEUE_TRIGGER:
        doEnqueueTriggerAction(event, data, trigger);
        return;
    case ACTION_RUN_SCRIPT:
        if (blockedAtStartup)
            logMessage(LogCategory::Trigger, LogLevel::Debug,
                       "%s: Script execution is blocked when running time triggers at startup", runScriptLabel);
        else
            doRunScriptAction(action, event, static_cast<std::int32_t>(trigger.getUserNumber()));
        return;
    case ACTION_HARDWARE_RESET:
        if (blockedAtStartup)
            logBlocked("ACTION Hardware Reset: Hardware Reset is blocked when running time triggers at startup");
        return;
    case ACTION_SERIAL_OUTPUT:
        if (blockedAtStartup)
            logMessage(LogCategory::Trigger, LogLevel::Debug, "ACTION %sSerial Output: Output is blocked when running time triggers at startup",
                       devicePrefix<TriggerActions::SerialOutputAction>(data));
        return;
    case ACTION_ETHERNET_OUTPUT:
        if (blockedAtStartup)
            logBlocked("ACTION Ethernet Output: Output is blocked when running time triggers at startup");
        return;
    case ACTION_MIDI_OUTPUT:
        if (blockedAtStartup)
            logMessage(LogCategory::Trigger, LogLevel::Debug, "ACTION %sMIDI Output: Output is blocked when running time triggers at startup",
                       devicePrefix<TriggerActions::MidiOutputAction>(data));
        return;
    case ACTION_DIGITAL_OUTPUT:
        if (blockedAtStartup)
            logBlocked("ACTION Digital Output: Output is blocked when running time triggers at startup");
        return;
    case ACTION_ENABLE_AUDIO_INPUT:
        if (blockedAtStartup)
            logBlocked("ACTION Toggle Audio: Output is blocked when running time triggers at startup");
        return;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_DALI2_SET_FEEDBACK:
        if (blockedAtStartup)
            logMessage(LogCategory::Trigger, LogLevel::Debug, "ACTION DALI %s: Output is blocked when running time triggers at startup",
                       daliActionName(type));
        else if (type != ACTION_DALI2_SET_FEEDBACK)
            doDaliAction(event, type, data);
        return;
    case ACTION_IO_MODULE:
        doIoModuleAction(event, data);
        return;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        doIntensityAction(event, type, data);
        return;
    case ACTION_SET_FIXTURE_RGB:
        doSetRgbAction(event, data);
        return;
    case ACTION_CLEAR_FIXTURE_RGB:
        doClearRgbAction(event, data);
        return;
    case ACTION_SET_TEXT_SLOT:
        doSetTextSlotAction(event, data);
        return;
    case ACTION_SET_VOLUME:
        doSetVolumeAction(event, data);
        return;
    case ACTION_LOG_MESSAGE:
        doLogMessageAction(event, data);
        return;
    case ACTION_REMOTE_SITE_ALERT:
        doRemoteSiteNotificationAction(event, data);
        return;
    case ACTION_RUN_REMOTE_SITE_TASK:
        doRunRemoteSiteTaskAction(data);
        return;
    case ACTION_REMOTE_SITE_RERUN_EVENT:
        doRerunRemoteSiteEventAction();
        return;
    default:
        // The controller's own hardware and panels, and values of no type.
        return;
    }
}

void TriggerManager::doRunScriptAction(const TriggerAction& action, TriggerEvent& event, std::int32_t triggerNumber)
{
    const auto* record = action.getData().as<TriggerActions::RunScriptAction>();
    if (!record)
        return;
    if (static_cast<std::int32_t>(record->scriptId) == -1) {
        if (record->text.isEmpty())
            return;
        logMessage(LogCategory::Trigger, LogLevel::Extended, "%s: Running quick script", runScriptLabel);
        scripts().runQuickScript(ProjectArrays::Action, action.getObjectId(), &event, triggerNumber, runScriptLabel);
        return;
    }
    logMessage(LogCategory::Trigger, LogLevel::Extended, "%s: Running script %s", runScriptLabel,
               logName(TextUtils::triggerScriptName(record->scriptId, nullptr, m_databaseId)).constData());
    scripts().runQuickScript(ProjectArrays::TriggerScript, record->scriptId, &event, triggerNumber, runScriptLabel);
}

void TriggerManager::doIoModuleAction(TriggerEvent& event, const TriggerActionData& data)
{
    if (const IoMTriggerData* ioData = data.getIoModuleData())
        IoM::runAction(*ioData, event);
}

void TriggerManager::doEnqueueTriggerAction(TriggerEvent& event, const TriggerActionData& data,
                                            const Trigger& trigger)
{
    const auto* record = data.as<TriggerActions::EnqueueTriggerAction>();
    if (!record)
        return;
    std::int32_t target = -1;
    if (record->triggerVar == NoVariable) {
        target = static_cast<std::int32_t>(record->enqueuedTriggerId);
        if (target == -1)
            return;
    } else {
        if (record->triggerVar >= event.variables.size()) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION Enqueue Trigger: Couldn't select trigger - insufficient captured variables");
            return;
        }
        std::int32_t number = 0;
        const char* reason = nullptr;
        if (!event.variables[record->triggerVar].toInt(number, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION Enqueue Trigger: Variable type unsuitable for trigger selection (%s)", reason);
            return;
        }
        // Under the table lock this walk already holds.
        target = idFromNumberHeld(static_cast<std::uint32_t>(number));
        if (target == -1) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION Enqueue Trigger: Captured variable (%d) does not correspond to a trigger number",
                       number);
            return;
        }
    }
    if (event.isDirected() && event.id == (target & 0xFFFF)) {
        logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Enqueue Trigger: A trigger cannot enqueue itself");
        return;
    }
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Enqueue Trigger: %s",
               logName(TextUtils::triggerName(static_cast<std::uint32_t>(target), true, nullptr, m_databaseId)).constData());
    Variables variables = event.variables;
    if (record->passNumber) {
        ScriptApi::Variant number;
        number.setInt(static_cast<std::int32_t>(trigger.getUserNumber()), -1);
        variables.push_back(number);
    }
    auto appendText = [&variables](const QString& text) {
        const QByteArray bytes = text.toLocal8Bit();
        ScriptApi::Variant variant;
        variant.setString(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
        variables.push_back(variant);
    };
    if (record->passTriggerName)
        appendText(TextUtils::triggerName(trigger.getObjectId(), false, nullptr, m_databaseId));
    if (record->passText)
        appendText(trigger.getUserName());
    enqueueTrigger(target, variables, record->testConditions, data.targetController != ControllerSelector::Any);
}

const char* TriggerManager::daliActionName(std::int32_t type)
{
    switch (type) {
    case ACTION_SET_DALI_LEVEL:
        return "Set Level";
    case ACTION_RECALL_DALI_SCENE:
        return "Recall Scene";
    case ACTION_DALI_COMMAND:
        return "Command";
    case ACTION_START_DALI_EMERGENCY_TEST:
        return "Start Emergency Test";
    case ACTION_STOP_DALI_EMERGENCY_TEST:
        return "Stop Emergency Test";
    default:
        return "Dali2 Set Feedback";
    }
}
