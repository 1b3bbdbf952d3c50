#pragma once

// The records of the trigger action kinds: one small struct per kind with the
// fields that kind stores, read in the form of the stream's version and
// written in the current one. A `TriggerActionData` holds the record of its
// type (`TriggerActions::Record`). Fields whose names end in Var name a
// captured variable (0xFFFF: the stored value is used).

#include "model/core/midi_message.h"
#include "model/core/rd_key.h"
#include "model/core/serial_string.h"
#include "model/core/trigger_ids.h"
#include "model/core/trigger_record_holder.h"
#include "model/core/dali_command.h"
#include "model/core/io_m_trigger_data_ptr.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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

namespace TriggerActions {

// Fields several kinds share by meaning; they move over when the type changes.
struct TimelineField
{
    bool operator==(const TimelineField&) const = default;
    std::uint32_t timelineId = 0;
    std::uint16_t timelineVar = 0;
};

struct SceneField
{
    bool operator==(const SceneField&) const = default;
    std::uint32_t sceneId = 0;
    std::uint16_t sceneVar = 0;
};

struct ReleaseField
{
    bool operator==(const ReleaseField&) const = default;
    ReleaseOptions release;
};

struct DeviceField
{
    bool operator==(const DeviceField&) const = default;
    RDKey remoteDevice;
};

struct DeviceVarField
{
    bool operator==(const DeviceVarField&) const = default;
    std::uint16_t deviceVar = 0;
};

struct PatternField
{
    bool operator==(const PatternField&) const = default;
    SerialString pattern;
};

struct TextField
{
    bool operator==(const TextField&) const = default;
    QString text;
};

struct CompositionField
{
    bool operator==(const CompositionField&) const = default;
    std::uint16_t composition = 0;
    std::uint16_t compositionVar = 0;
};

using Carried = TriggerFields::Carried<TimelineField, SceneField, ReleaseField, DeviceField, DeviceVarField,
                                       PatternField, TextField, CompositionField>;

// Every member function below: `load` reads the kind's fields in the form of
// the stream's version, `save` writes the current form.
#define TRIGGER_ACTION_RECORD(Name)                                                                                    \
    void load(Archive::InStream& in);                                                                                  \
    void save(Archive::OutStream& out) const;                                                                          \
    bool operator==(const Name&) const = default;

// Types 6, 7, 12, 54, 55 and the unset type: nothing stored.
struct NoPayloadAction
{
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
    bool operator==(const NoPayloadAction&) const = default;
};

// Type 0.
struct StartTimelineAction : TimelineField, ReleaseField
{
    TRIGGER_ACTION_RECORD(StartTimelineAction)
};

// Types 1 and 2: fade in hundredths.
struct TimelineFadeAction : TimelineField
{
    TRIGGER_ACTION_RECORD(TimelineFadeAction)
    std::uint32_t fadeTime = 0;
};

// Type 3 (the release-first flag is not stored).
struct ReleaseAllAction : ReleaseField
{
    TRIGGER_ACTION_RECORD(ReleaseAllAction)
};

// Types 4 and 5.
struct TimelineAction : TimelineField
{
    TRIGGER_ACTION_RECORD(TimelineAction)
};

// Type 8.
struct TimelineRateAction : TimelineField
{
    TRIGGER_ACTION_RECORD(TimelineRateAction)
    std::uint32_t rate = 0;
    std::uint16_t rateVar = 0;
};

// Type 9.
struct TimelinePositionAction : TimelineField
{
    TRIGGER_ACTION_RECORD(TimelinePositionAction)
    TimelinePosition position;
};

// Type 10. Before triggers were named by id the action held a trigger
// number, which goes to the load's legacy record.
struct EnqueueTriggerAction
{
    TRIGGER_ACTION_RECORD(EnqueueTriggerAction)
    std::uint32_t enqueuedTriggerId = 0;
    std::uint16_t triggerVar = 0;
    bool testConditions = false;
    bool passNumber = false;
    bool passTriggerName = false;
    bool passText = false;
};

// Type 11: a script object, or a quick script in `text`.
struct RunScriptAction : TextField
{
    TRIGGER_ACTION_RECORD(RunScriptAction)
    std::uint32_t scriptId = 0;
};

// Types 13 to 15: fade and delay in milliseconds.
struct IntensityAction
{
    TRIGGER_ACTION_RECORD(IntensityAction)
    std::uint8_t targetKind = 0;
    std::uint32_t targetId = 0;
    std::uint16_t targetVar = 0;
    std::uint8_t level = 0;
    std::uint16_t levelVar = 0;
    std::uint32_t fadeTime = 0;
    std::uint16_t fadeVar = 0;
    std::int32_t delay = 0;
    std::uint16_t delayVar = 0;
};

// Types 16 and 17: fade in milliseconds.
struct FixtureRgbAction : CompositionField
{
    TRIGGER_ACTION_RECORD(FixtureRgbAction)
    std::uint8_t targetKind = 0;
    std::uint32_t targetId = 0;
    std::uint16_t targetVar = 0;
    std::uint32_t fadeTime = 0;
    std::uint16_t fadeVar = 0;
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
};

// Type 18: the slot named by `pattern` takes `text`.
struct TextSlotAction : PatternField, TextField
{
    TRIGGER_ACTION_RECORD(TextSlotAction)
    std::uint16_t slotVar = 0;
    std::uint16_t textVar = 0;
};

// Type 19.
struct TimecodeAction
{
    TRIGGER_ACTION_RECORD(TimecodeAction)
    std::uint32_t bus = 0;
    std::int32_t format = 0;
    std::int32_t time = 0;
};

// Type 20.
struct SerialOutputAction : DeviceField, PatternField
{
    TRIGGER_ACTION_RECORD(SerialOutputAction)
    std::int32_t notation = 0;
};

// Type 21: `text` holds the host name.
struct EthernetOutputAction : PatternField, TextField
{
    TRIGGER_ACTION_RECORD(EthernetOutputAction)
    std::int32_t notation = 0;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::uint16_t addressVar = 0;
    std::uint16_t portVar = 0;
    std::int32_t protocol = 0;
    std::uint8_t persistBus = 0;
};

// Type 22.
struct MidiOutputAction : DeviceField
{
    TRIGGER_ACTION_RECORD(MidiOutputAction)
    std::vector<MidiMessage> midiMessages;
};

// Type 23.
struct DigitalOutputAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(DigitalOutputAction)
    std::uint16_t output = 0;
    std::uint8_t state = 0;
    std::uint16_t outputVar = 0;
    std::uint16_t stateVar = 0;
};

// Types 24 to 28 and 40.
struct DaliCommandAction
{
    TRIGGER_ACTION_RECORD(DaliCommandAction)
    Dali::Command daliCommand;
    std::uint16_t addressVar = 0;
    std::uint16_t valueVar = 0;
    std::uint16_t redVar = 0;
    std::uint16_t greenVar = 0;
    std::uint16_t blueVar = 0;
    std::uint16_t whiteVar = 0;
    std::uint16_t amberVar = 0;
    std::uint16_t xVar = 0;
    std::uint16_t yVar = 0;
    std::uint8_t argumentMask = 0;
    std::uint16_t fadeVar = 0;
};

// Type 29: only the device number is stored; the device is an audio input.
struct AudioInputAction : DeviceField
{
    TRIGGER_ACTION_RECORD(AudioInputAction)
    bool enable = false;
};

// Type 30.
struct ZwfButtonLedAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(ZwfButtonLedAction)
    std::uint8_t button = 0;
    std::uint16_t buttonVar = 0;
    std::uint8_t level = 0;
    std::uint16_t levelVar = 0;
    std::int32_t effect = 0;
    std::uint8_t levelFade = 0;
    bool othersToDefaults = false;
};

// Type 31: the control named by `pattern` on the panel.
struct WjxControlValueAction : PatternField, DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(WjxControlValueAction)
    std::uint8_t valueIndex = 0;
    std::uint16_t valueIndexVar = 0;
    std::int32_t value = 0;
    std::uint16_t valueVar = 0;
    bool triggerChange = false;
};

// Type 32: the state named by `text`.
struct WjxControlStateAction : PatternField, TextField, DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(WjxControlStateAction)
    std::uint16_t stateVar = 0;
};

// Type 33: the caption `text`.
struct WjxCaptionAction : PatternField, TextField, DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(WjxCaptionAction)
    std::uint16_t captionVar = 0;
};

// Type 34. Some older archives named the page by an object reference, which
// goes to the load's legacy record.
struct WjxPageAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(WjxPageAction)
    std::uint16_t page = 0;
    std::uint16_t pageVar = 0;
    std::int32_t pageMode = 0;
};

// Type 35.
struct EnableWjxAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(EnableWjxAction)
    bool enable = false;
};

// Type 36: fade in milliseconds, stored in 16 bits.
struct ScreenBrightnessAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(ScreenBrightnessAction)
    std::uint8_t brightness = 0;
    std::uint16_t brightnessVar = 0;
    std::uint32_t fadeTime = 0;
    std::uint16_t fadeVar = 0;
};

// Type 37.
struct LockWjxAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(LockWjxAction)
    bool lock = false;
};

// Type 38.
struct EdmxPassThruAction
{
    TRIGGER_ACTION_RECORD(EdmxPassThruAction)
    bool enable = false;
    std::uint32_t bus = 0;
    std::uint16_t busVar = 0;
};

// Type 39: a command to the partner control system.
struct TollevarAction
{
    TRIGGER_ACTION_RECORD(TollevarAction)
    std::uint16_t command = 0;
    std::uint32_t object = 0;
    std::uint16_t objectVar = 0;
    std::uint32_t space = 0;
    std::uint16_t spaceVar = 0;
    std::int32_t value = 0;
    std::uint16_t valueVar = 0;
    std::uint32_t fadeTime = 0;
    std::uint16_t fadeVar = 0;
};

// Type 41.
struct StartSceneAction : SceneField, ReleaseField
{
    TRIGGER_ACTION_RECORD(StartSceneAction)
};

// Types 42 and 43: fade in hundredths.
struct SceneFadeAction : SceneField
{
    TRIGGER_ACTION_RECORD(SceneFadeAction)
    std::uint32_t fadeTime = 0;
};

// Type 44, and the adjustment action (48) of older archives loaded as one.
// Before compositions were numbered the action named its composition by an
// object reference, which goes to the load's legacy record.
struct ContentTransitionAction : CompositionField
{
    TRIGGER_ACTION_RECORD(ContentTransitionAction)
    // The stored form of type 48: an 8-bit composition and its variable, then
    // the fields from the property on; the content target is the converted marker.
    void loadAdjustment(Archive::InStream& in);

    std::uint8_t contentTarget = 0;
    std::uint16_t property = 0;
    std::int32_t propertyValue = 0;
    std::uint16_t propertyVar = 0;
    std::uint16_t count = 0;
    std::uint16_t countVar = 0;
    std::int32_t duration = 0;
    std::uint16_t durationVar = 0;
    std::int32_t delay = 0;
    std::uint16_t delayVar = 0;
    bool extraFlag = false;

private:
    void loadFromProperty(Archive::InStream& in);
};

// Type 45.
struct ContentBlurAction : CompositionField
{
    TRIGGER_ACTION_RECORD(ContentBlurAction)
    std::uint8_t contentTarget = 0;
    std::uint16_t blurRadius = 0;
    std::uint16_t blurRadiusVar = 0;
    std::int32_t duration = 0;
    std::uint16_t durationVar = 0;
    std::int32_t delay = 0;
    std::uint16_t delayVar = 0;
};

// Type 46: a fresh record holds a fresh payload.
struct IoModuleAction
{
    IoModuleAction() { ioModuleData.create(); }
    TRIGGER_ACTION_RECORD(IoModuleAction)
    IoMTriggerDataPtr ioModuleData;
};

// Type 47.
struct EnableOutputAction
{
    TRIGGER_ACTION_RECORD(EnableOutputAction)
    std::uint16_t output = 0;
    bool enable = false;
};

// Type 49.
struct VolumeAction
{
    TRIGGER_ACTION_RECORD(VolumeAction)
    std::uint8_t volume = 0;
    std::uint16_t volumeVar = 0;
};

// Type 50: the message in `pattern`.
struct LogMessageAction : PatternField
{
    TRIGGER_ACTION_RECORD(LogMessageAction)
    std::uint16_t messageVar = 0;
    std::uint8_t logLevel = 0;
};

// Type 51: the message in `pattern`.
struct RemoteSiteAlertAction : PatternField
{
    TRIGGER_ACTION_RECORD(RemoteSiteAlertAction)
    std::uint8_t severity = 0;
    std::uint16_t messageVar = 0;
};

// Type 52: the task named by `pattern`, its argument in `text`.
struct RemoteSiteTaskAction : PatternField, TextField
{
    TRIGGER_ACTION_RECORD(RemoteSiteTaskAction)
};

// Type 53.
struct WjxButtonPressedAction : PatternField, DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(WjxButtonPressedAction)
    bool pressed = false;
};

// Type 56.
struct Dali2FeedbackAction
{
    TRIGGER_ACTION_RECORD(Dali2FeedbackAction)
    std::uint32_t daliInterface = 0;
    std::int32_t addressKind = 0;
    std::uint32_t address = 0;
    std::uint16_t addressVar = 0;
    std::uint8_t instanceKind = 0;
    std::uint8_t instance = 0;
    std::uint16_t instanceVar = 0;
    std::uint8_t feedbackCommand = 0;
};

// Type 57.
struct EnableZwfAction : DeviceField, DeviceVarField
{
    TRIGGER_ACTION_RECORD(EnableZwfAction)
    bool enable = false;
};

#undef TRIGGER_ACTION_RECORD

using Record = std::variant<NoPayloadAction, StartTimelineAction, TimelineFadeAction, ReleaseAllAction, TimelineAction,
                            TimelineRateAction, TimelinePositionAction, EnqueueTriggerAction, RunScriptAction,
                            IntensityAction, FixtureRgbAction, TextSlotAction, TimecodeAction, SerialOutputAction,
                            EthernetOutputAction, MidiOutputAction, DigitalOutputAction, DaliCommandAction,
                            AudioInputAction, ZwfButtonLedAction, WjxControlValueAction, WjxControlStateAction,
                            WjxCaptionAction, WjxPageAction, EnableWjxAction, ScreenBrightnessAction, LockWjxAction,
                            EdmxPassThruAction, TollevarAction, StartSceneAction, SceneFadeAction,
                            ContentTransitionAction, ContentBlurAction, IoModuleAction, EnableOutputAction,
                            VolumeAction, LogMessageAction, RemoteSiteAlertAction, RemoteSiteTaskAction,
                            WjxButtonPressedAction, Dali2FeedbackAction, EnableZwfAction>;

} // namespace TriggerActions
