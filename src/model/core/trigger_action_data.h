#pragma once

// The action: its type, the controller selector and the record of the type
// (`TriggerActions`). Changing the type keeps what was entered: a type's
// record comes back when the type returns, and the fields kinds share by
// meaning (timeline, scene, release options, device, pattern, text,
// composition) move over to the new type's record.

#include "model/core/trigger_action_records.h"
#include "model/core/trigger_ids.h"
#include "model/core/trigger_record_holder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

enum TriggerActionType : std::int32_t {
    ACTION_START_TIMELINE = 0,
    ACTION_RELEASE_TIMELINE = 1,
    ACTION_TOGGLE_TIMELINE = 2,
    ACTION_RELEASE_ALL = 3,
    ACTION_PAUSE_TIMELINE = 4,
    ACTION_RESUME_TIMELINE = 5,
    ACTION_PAUSE_ALL = 6,
    ACTION_RESUME_ALL = 7,
    ACTION_SET_TIMELINE_RATE = 8,
    ACTION_SET_TIMELINE_POSITION = 9,
    ACTION_ENQUEUE_TRIGGER = 10,
    ACTION_RUN_SCRIPT = 11,
    ACTION_HARDWARE_RESET = 12,
    ACTION_SET_INTENSITY = 13,
    ACTION_INCREASE_INTENSITY = 14,
    ACTION_DECREASE_INTENSITY = 15,
    ACTION_SET_FIXTURE_RGB = 16,
    ACTION_CLEAR_FIXTURE_RGB = 17,
    ACTION_SET_TEXT_SLOT = 18,
    ACTION_SET_TIMECODE = 19,
    ACTION_SERIAL_OUTPUT = 20,
    ACTION_ETHERNET_OUTPUT = 21,
    ACTION_MIDI_OUTPUT = 22,
    ACTION_DIGITAL_OUTPUT = 23,
    ACTION_SET_DALI_LEVEL = 24,
    ACTION_RECALL_DALI_SCENE = 25,
    ACTION_DALI_COMMAND = 26,
    ACTION_START_DALI_EMERGENCY_TEST = 27,
    ACTION_STOP_DALI_EMERGENCY_TEST = 28,
    ACTION_ENABLE_AUDIO_INPUT = 29,
    ACTION_SET_ZWF_BUTTON_LED = 30,
    ACTION_SET_WJX_CONTROL_VALUE = 31,
    ACTION_SET_WJX_CONTROL_STATE = 32,
    ACTION_SET_WJX_CAPTION = 33,
    ACTION_SET_WJX_PAGE = 34,
    ACTION_ENABLE_WJX = 35,
    ACTION_SET_SCREEN_BRIGHTNESS = 36,
    ACTION_LOCK_WJX = 37,
    ACTION_SET_EDMX_PASS_THRU = 38,
    ACTION_TOLLEVAR = 39,
    ACTION_MARK_DALI_BALLAST_FIXED = 40,
    ACTION_START_SCENE = 41,
    ACTION_RELEASE_SCENE = 42,
    ACTION_TOGGLE_SCENE = 43,
    ACTION_TRANSITION_CONTENT_TARGET = 44,
    ACTION_SET_CONTENT_TARGET_BLUR = 45,
    ACTION_IO_MODULE = 46,
    ACTION_ENABLE_OUTPUT = 47,
    // 48: an adjustment of older archives, loaded as ACTION_TRANSITION_CONTENT_TARGET.
    ACTION_SET_VOLUME = 49,
    ACTION_LOG_MESSAGE = 50,
    ACTION_REMOTE_SITE_ALERT = 51,
    ACTION_RUN_REMOTE_SITE_TASK = 52,
    ACTION_SET_WJX_BUTTON_PRESSED = 53,
    ACTION_START_RDM_POLL = 54,
    ACTION_REMOTE_SITE_RERUN_EVENT = 55,
    ACTION_DALI2_SET_FEEDBACK = 56,
    ACTION_ENABLE_ZWF = 57,
    ACTION_NUM_TYPES = 58,
};

class TriggerActionData : private TriggerRecordHolder<TriggerActions::Record, TriggerActions::Carried, TriggerActions::IoModuleAction>
{
    using Records = TriggerRecordHolder<TriggerActions::Record, TriggerActions::Carried, TriggerActions::IoModuleAction>;

public:
    TriggerActionType getType() const { return type; }
    // Leaving the IO-module type drops its payload; entering it creates a fresh one.
    void setType(TriggerActionType newType);
    void setTargetController(std::int32_t controller) { targetController = controller; }

    // The record of the current type (`as<R>()`, null for a record of another
    // kind) and a visitor over it (`visit`).
    using Records::as;
    using Records::visit;

    using Records::editIoModuleData;
    using Records::getIoModuleData;

    // Release options of the start actions and of release-all; null for other types.
    const ReleaseOptions* releaseOptions() const;
    ReleaseOptions* editReleaseOptions();
    // The device variable of the types that address a remote device through one.
    std::optional<std::uint16_t> getDeviceVar() const;
    std::uint16_t* editDeviceVar();

    // uint8 type, int32 target selector and the type's fields in the form of
    // the stream's version. Old references go to the load's legacy record.
    // `arrayId` is the array of the object being read, named by a load error.
    void load(Archive::InStream& in, std::uint32_t arrayId);
    void save(Archive::OutStream& out) const;

    bool operator==(const TriggerActionData&) const = default;

    std::int32_t targetController = ControllerSelector::Any;
    // Working values of the engine: copied, never stored.
    std::vector<std::int32_t> scratchList;

private:
    TriggerActionType type = ACTION_NUM_TYPES;
};
