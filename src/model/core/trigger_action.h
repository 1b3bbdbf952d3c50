#pragma once

// One thing a trigger does when it fires. Object array 18; the owning trigger
// lists its id and the action names the trigger.

#include "archive/object_base.h"
#include "model/core/midi_message.h"
#include "model/core/remote_device.h"
#include "model/core/serial_string.h"
#include "model/core/trigger_ids.h"
#include "model/core/dali_command.h"
#include "model/core/io_m_trigger_data.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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

// What the start actions and release-all release. Flags bits 0-1: 1
// timelines, 2 scenes, 3 both; 0x04 only those of `releaseGroup`; 0x08 all
// but those of `releaseGroup`; 0x10 only those of the started item's group.
struct ReleaseOptions
{
    static constexpr std::uint8_t Timelines = 0x01;
    static constexpr std::uint8_t Scenes = 0x02;
    static constexpr std::uint8_t OnlyGroup = 0x04;
    static constexpr std::uint8_t AllButGroup = 0x08;
    static constexpr std::uint8_t SameGroup = 0x10;

    bool operator==(const ReleaseOptions&) const = default;

    // Hundredths of a second.
    std::uint32_t releaseFade = 0;
    std::uint8_t releaseFlags = 0;
    std::uint32_t releaseGroup = 0;
    bool releaseFirst = false;
};

// Where a set-position action puts a timeline: kind 0 a time in hundredths
// of a second, 1 a 16-bit fraction of its length, 2 a flag's object id. With
// a variable the value is the kind's placeholder.
struct TimelinePosition
{
    enum Kind : std::uint8_t {
        Time = 0,
        Relative = 1,
        Flag = 2,
    };
    static constexpr std::uint32_t TimePlaceholder = 0x7FFFFFFF;
    static constexpr std::uint32_t RelativePlaceholder = 0xFFFF;
    static constexpr std::uint32_t FlagPlaceholder = 0xFFFFFFFFu;

    static TimelinePosition fromTime(std::uint32_t time) { return {Time, NoTriggerVariable, time}; }
    static TimelinePosition fromTimeVariable(std::uint16_t var) { return {Time, var, TimePlaceholder}; }
    static TimelinePosition fromRelative(std::uint32_t fraction) { return {Relative, NoTriggerVariable, fraction}; }
    static TimelinePosition fromRelativeVariable(std::uint16_t var) { return {Relative, var, RelativePlaceholder}; }
    static TimelinePosition fromFlag(std::uint32_t flagId) { return {Flag, NoTriggerVariable, flagId}; }
    static TimelinePosition fromFlagVariable(std::uint16_t var) { return {Flag, var, FlagPlaceholder}; }

    // The value of kind 0 (1) without a variable, else the placeholder.
    std::uint32_t getTime() const;
    std::uint32_t getRelative() const;

    bool operator==(const TimelinePosition&) const = default;

    std::uint8_t positionKind = Time;
    std::uint16_t positionVar = 0;
    std::uint32_t positionValue = 0;
};

// The action: its type and the fields that type needs. The per-type fields
// share one set of members; a type reads and writes only its own. Fields
// whose names end in Var name a captured variable (0xFFFF: the stored value).
class TriggerActionData
{
public:
    TriggerActionType getType() const { return type; }
    // Leaving the IO-module type drops its payload; entering it creates a fresh one.
    void setType(TriggerActionType newType);
    void setTargetController(std::int32_t controller) { targetController = controller; }

    const IoMTriggerData* getIoModuleData() const { return ioModuleData.get(); }
    IoMTriggerData* editIoModuleData() { return ioModuleData.get(); }

    // Release options of the start actions and of release-all; null for other types.
    const ReleaseOptions* releaseOptions() const;
    ReleaseOptions* editReleaseOptions();
    // The device variable of the types that address a remote device through one.
    std::optional<std::uint16_t> getDeviceVar() const;
    std::uint16_t* editDeviceVar();

    // uint8 type, int32 target selector and the type's fields in the form of
    // the stream's version. Old references go to the load's legacy record.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TriggerActionData&) const = default;

    std::int32_t targetController = ControllerSelector::Any;
    SerialString pattern;
    QString text;
    std::vector<MidiMessage> midiMessages;
    // Working values of the engine: copied, never stored.
    std::vector<std::int32_t> scratchList;
    RDKey remoteDevice;

    // Timelines, scenes and scripts.
    std::uint32_t timelineId = 0;
    std::uint16_t timelineVar = 0;
    std::uint32_t sceneId = 0;
    std::uint16_t sceneVar = 0;
    ReleaseOptions release;
    std::uint32_t rate = 0;
    std::uint16_t rateVar = 0;
    TimelinePosition position;
    std::uint32_t enqueuedTriggerId = 0;
    std::uint16_t triggerVar = 0;
    bool testConditions = false;
    bool passNumber = false;
    bool passTriggerName = false;
    bool passText = false;
    std::uint32_t scriptId = 0;
    // Fade times: hundredths for types 1, 2, 42 and 43, milliseconds for
    // 13 to 17 and 36 (0x7FFFFFFF when from the variable).
    std::uint32_t fadeTime = 0;
    std::uint16_t fadeVar = 0;
    // Intensity and colour targets (types 13 to 17).
    std::uint8_t targetKind = 0;
    std::uint32_t targetId = 0;
    std::uint16_t targetVar = 0;
    std::uint8_t level = 0;
    std::uint16_t levelVar = 0;
    std::int32_t delay = 0;
    std::uint16_t delayVar = 0;
    std::uint16_t composition = 0;
    std::uint16_t compositionVar = 0;
    std::uint16_t path = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint16_t redVar = 0;
    std::uint16_t greenVar = 0;
    std::uint16_t blueVar = 0;
    std::uint8_t intensity = 0;
    std::uint16_t intensityVar = 0;
    std::uint8_t temperature = 0;
    std::uint16_t temperatureVar = 0;
    std::uint8_t componentMask = 0;
    // Text slots and timecode.
    std::uint16_t slotVar = 0;
    std::uint16_t textVar = 0;
    std::uint32_t bus = 0;
    std::uint16_t busVar = 0;
    std::int32_t format = 0;
    std::int32_t time = 0;
    // Serial, Ethernet and digital outputs.
    std::int32_t notation = 0;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::uint16_t addressVar = 0;
    std::uint16_t portVar = 0;
    std::int32_t protocol = 0;
    std::uint8_t persistBus = 0;
    std::uint16_t output = 0;
    std::uint8_t state = 0;
    std::uint16_t deviceVar = 0;
    std::uint16_t outputVar = 0;
    std::uint16_t stateVar = 0;
    // DALI.
    Dali::Command daliCommand;
    std::uint16_t valueVar = 0;
    std::uint16_t whiteVar = 0;
    std::uint16_t amberVar = 0;
    std::uint16_t xVar = 0;
    std::uint16_t yVar = 0;
    std::uint8_t argumentMask = 0;
    std::uint32_t daliInterface = 0;
    std::int32_t addressKind = 0;
    std::uint8_t instanceKind = 0;
    std::uint8_t instance = 0;
    std::uint16_t instanceVar = 0;
    std::uint8_t feedbackCommand = 0;
    // Panels and stations.
    bool enable = false;
    std::uint8_t button = 0;
    std::uint16_t buttonVar = 0;
    std::int32_t effect = 0;
    std::uint8_t levelFade = 0;
    bool othersToDefaults = false;
    std::uint8_t valueIndex = 0;
    std::uint16_t valueIndexVar = 0;
    std::int32_t value = 0;
    bool triggerChange = false;
    std::uint16_t captionVar = 0;
    std::uint16_t page = 0;
    std::uint16_t pageVar = 0;
    std::int32_t pageMode = 0;
    std::uint8_t brightness = 0;
    std::uint16_t brightnessVar = 0;
    bool lock = false;
    bool pressed = false;
    // Commands to the partner control system (type 39).
    std::uint16_t command = 0;
    std::uint32_t object = 0;
    std::uint16_t objectVar = 0;
    std::uint32_t space = 0;
    std::uint16_t spaceVar = 0;
    // Content targets (types 44 and 45).
    std::uint8_t contentTarget = 0;
    std::uint16_t property = 0;
    std::int32_t propertyValue = 0;
    std::uint16_t propertyVar = 0;
    std::uint16_t count = 0;
    std::uint16_t countVar = 0;
    std::int32_t duration = 0;
    std::uint16_t durationVar = 0;
    bool extraFlag = false;
    std::uint16_t blurRadius = 0;
    std::uint16_t blurRadiusVar = 0;
    // Volume, log and remote-site messages.
    std::uint8_t volume = 0;
    std::uint16_t volumeVar = 0;
    std::uint16_t messageVar = 0;
    std::uint8_t logLevel = 0;
    std::uint8_t severity = 0;

private:
    void loadContentTarget(Archive::InStream& in, bool fromProperty);

    TriggerActionType type = ACTION_NUM_TYPES;
    // Present exactly while the type is ACTION_IO_MODULE.
    IoMTriggerDataPtr ioModuleData;
};

class TriggerAction : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(109)
    static constexpr Archive::ArrayId _getArrayId() { return 18; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const TriggerActionData& getData() const { return data; }
    TriggerActionData& editData() { return data; }

    // 0xFFFF and -1 without an IO-module payload; the setter then does nothing.
    std::uint16_t getIoModuleTypeKey() const;
    std::int32_t getIoModuleInstance() const;
    void setIoModuleInstance(std::int32_t instance);

    // The command's interface byte for the DALI types 24 to 28 and 40 (255
    // gives -1), daliInterface for type 56, -1 (and no change) for others.
    std::int32_t getDaliInterface() const;
    void setDaliInterface(std::int32_t interface);

    std::uint32_t triggerId = 0xFFFFFFFFu;

private:
    TriggerActionData data;
};
