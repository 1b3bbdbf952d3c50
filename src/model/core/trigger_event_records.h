#pragma once

// The records of the trigger kinds (what a trigger listens for): one small
// struct per kind with the fields that kind stores, read in the form of the
// stream's version and written in the current one. A `TriggerData` holds the
// record of its type (`TriggerEvents::Record`).

#include "model/core/date_time_mask.h"
#include "model/core/midi_message.h"
#include "model/core/rd_key.h"
#include "model/core/serial_string.h"
#include "model/core/trigger_record_holder.h"
#include "model/core/io_m_trigger_data_ptr.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace TriggerEvents {

// Fields several kinds share by meaning; they move over when the type changes.
struct DeviceField
{
    bool operator==(const DeviceField&) const = default;
    RDKey remoteDevice;
};

struct PatternField
{
    bool operator==(const PatternField&) const = default;
    SerialString pattern;
};

struct DaliInterfaceField
{
    bool operator==(const DaliInterfaceField&) const = default;
    std::uint32_t daliInterface = 0;
};

// The DALI address of the input and ballast-error kinds.
struct DaliAddressField
{
    bool operator==(const DaliAddressField&) const = default;
    std::uint16_t address = 0;
};

// The playback group of the timeline and scene kinds (-1 any).
struct PlaybackGroupField
{
    bool operator==(const PlaybackGroupField&) const = default;
    std::uint32_t playbackGroupId = 0;
};

using Carried =
    TriggerFields::Carried<DeviceField, PatternField, DaliInterfaceField, DaliAddressField, PlaybackGroupField>;

// Every member function below: `load` reads the kind's fields in the form of
// the stream's version, `save` writes the current form.
#define TRIGGER_EVENT_RECORD(Name)                                                                                     \
    void load(Archive::InStream& in);                                                                                  \
    void save(Archive::OutStream& out) const;                                                                          \
    bool operator==(const Name&) const = default;

// Types 0, 1, 29, 42 and the unset type: nothing stored.
struct NoPayloadEvent
{
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
    bool operator==(const NoPayloadEvent&) const = default;
};

// Types 2 to 5: a timeline started, ended, reached a flag or was released
// (-1 any timeline, any flag).
struct TimelineEvent : PlaybackGroupField
{
    TRIGGER_EVENT_RECORD(TimelineEvent)
    std::uint32_t timelineId = 0;
    std::uint32_t flagId = 0;
    bool ignoreLoops = false;
};

// Type 6.
struct RealTimeEvent
{
    TRIGGER_EVENT_RECORD(RealTimeEvent)
    DateTimeMask dateTimeMask;
};

// Type 7.
struct AstronomicalEvent
{
    TRIGGER_EVENT_RECORD(AstronomicalEvent)
    std::uint8_t event = 0;
    std::int16_t offsetMinutes = 0;
};

// Type 8.
struct LunarEvent
{
    TRIGGER_EVENT_RECORD(LunarEvent)
    std::uint8_t phase = 0;
    std::int16_t offsetMinutes = 0;
};

// Type 9: the input number (255 any) and its state.
struct DigitalInputEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(DigitalInputEvent)
    std::uint8_t input = 0;
    std::uint32_t state = 0;
};

// Type 10: a range and how it is entered.
struct AnalogInputEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(AnalogInputEvent)
    std::uint8_t input = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t rangeMode = 0;
};

// Type 11.
struct SerialInputEvent : DeviceField, PatternField
{
    TRIGGER_EVENT_RECORD(SerialInputEvent)
    std::uint8_t notation = 0;
};

// Type 12.
struct EthernetInputEvent : PatternField
{
    TRIGGER_EVENT_RECORD(EthernetInputEvent)
    std::uint8_t notation = 0;
    std::uint16_t bus = 0;
};

// Type 13.
struct DmxInputEvent
{
    TRIGGER_EVENT_RECORD(DmxInputEvent)
    std::uint16_t channel = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t rangeMode = 0;
};

// Type 14.
struct MidiInputEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(MidiInputEvent)
    std::vector<MidiMessage> midiMessages;
};

// Type 15.
struct AudioInputEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(AudioInputEvent)
    std::uint8_t band = 0;
    std::uint16_t channel = 0;
    bool peak = false;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t rangeMode = 0;
};

// Type 16: what follows the address depends on the input kind (0 and 3 a
// range, 1 a scene, 2 and 4 a value).
struct DaliInputEvent : DaliInterfaceField, DaliAddressField
{
    TRIGGER_EVENT_RECORD(DaliInputEvent)
    std::uint8_t inputKind = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t scene = 0;
    std::uint32_t value = 0;
};

// Type 17.
struct DaliBusPowerEvent : DaliInterfaceField
{
    TRIGGER_EVENT_RECORD(DaliBusPowerEvent)
    std::uint8_t powerState = 0;
};

// Type 18. Older archives stored a DALI command; an address with both
// address-kind bits set then means any address.
struct DaliBallastErrorsEvent : DaliInterfaceField, DaliAddressField
{
    TRIGGER_EVENT_RECORD(DaliBallastErrorsEvent)
    std::uint8_t errorBit = 0;
    bool emergency = false;
};

// Types 19 and 20.
struct RemoteDeviceEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(RemoteDeviceEvent)
};

// Type 21.
struct ZwfButtonEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(ZwfButtonEvent)
    std::uint8_t button = 0;
    std::uint8_t event = 0;
};

// Type 22: the control named by `pattern` on the panel.
struct WjxButtonEvent : PatternField, DeviceField
{
    TRIGGER_EVENT_RECORD(WjxButtonEvent)
    std::uint8_t event = 0;
};

// Types 23 and 24.
struct WjxControlEvent : PatternField, DeviceField
{
    TRIGGER_EVENT_RECORD(WjxControlEvent)
};

// Type 25.
struct WjxPageEvent : PatternField, DeviceField
{
    TRIGGER_EVENT_RECORD(WjxPageEvent)
    bool entering = false;
};

// Type 26: the code in `text`.
struct WjxKeypadEvent : PatternField, DeviceField
{
    TRIGGER_EVENT_RECORD(WjxKeypadEvent)
    QString text;
};

// Type 27.
struct TemperatureEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(TemperatureEvent)
    std::uint8_t unit = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t rangeMode = 0;
};

// Type 28.
struct WjxInactivityEvent : DeviceField
{
    TRIGGER_EVENT_RECORD(WjxInactivityEvent)
    bool active = false;
};

// Type 30: an indicator of the partner control system; a preset indicator
// names an object, a space and a state, an object indicator an object and a value.
struct TollevarIndicatorEvent
{
    TRIGGER_EVENT_RECORD(TollevarIndicatorEvent)
    std::uint16_t indicator = 0;
    std::uint32_t object = 0;
    std::uint32_t space = 0;
    std::uint32_t state = 0;
    std::uint32_t value = 0;
};

// Types 31 and 32 (-1 any scene).
struct SceneEvent : PlaybackGroupField
{
    TRIGGER_EVENT_RECORD(SceneEvent)
    std::uint32_t sceneId = 0;
};

// Type 33: a fresh record holds a fresh payload.
struct IoModuleEvent
{
    IoModuleEvent() { ioModuleData.create(); }
    TRIGGER_EVENT_RECORD(IoModuleEvent)
    IoMTriggerDataPtr ioModuleData;
};

// Type 34.
struct LiveVideoEvent
{
    TRIGGER_EVENT_RECORD(LiveVideoEvent)
    std::uint8_t videoInput = 0;
};

// Type 35.
struct DmxInputStateEvent
{
    TRIGGER_EVENT_RECORD(DmxInputStateEvent)
    bool detected = false;
};

// Type 36.
struct RemoteSiteConnectionEvent
{
    TRIGGER_EVENT_RECORD(RemoteSiteConnectionEvent)
    bool connected = false;
};

// Types 37 and 38.
struct ControllerEvent
{
    TRIGGER_EVENT_RECORD(ControllerEvent)
    std::uint32_t controller = 0;
};

// Type 39.
struct Dali2ButtonEvent : DaliInterfaceField
{
    TRIGGER_EVENT_RECORD(Dali2ButtonEvent)
    std::int32_t sourceKind = 0;
    std::uint8_t sourceA = 0;
    std::uint8_t sourceB = 0;
    std::uint16_t buttonEvent = 0;
};

// Type 40.
struct Dali2OccupancyEvent : DaliInterfaceField
{
    TRIGGER_EVENT_RECORD(Dali2OccupancyEvent)
    std::int32_t sourceKind = 0;
    std::uint8_t sourceA = 0;
    std::uint8_t sourceB = 0;
    std::uint16_t occupancyEvent = 0;
    std::uint16_t occupancyDetail = 0;
};

// Type 41.
struct Dali2IlluminanceEvent : DaliInterfaceField
{
    TRIGGER_EVENT_RECORD(Dali2IlluminanceEvent)
    std::int32_t sourceKind = 0;
    std::uint8_t sourceA = 0;
    std::uint8_t sourceB = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
};

#undef TRIGGER_EVENT_RECORD

using Record = std::variant<NoPayloadEvent, TimelineEvent, RealTimeEvent, AstronomicalEvent, LunarEvent,
                            DigitalInputEvent, AnalogInputEvent, SerialInputEvent, EthernetInputEvent, DmxInputEvent,
                            MidiInputEvent, AudioInputEvent, DaliInputEvent, DaliBusPowerEvent,
                            DaliBallastErrorsEvent, RemoteDeviceEvent, ZwfButtonEvent, WjxButtonEvent,
                            WjxControlEvent, WjxPageEvent, WjxKeypadEvent, TemperatureEvent, WjxInactivityEvent,
                            TollevarIndicatorEvent, SceneEvent, IoModuleEvent, LiveVideoEvent, DmxInputStateEvent,
                            RemoteSiteConnectionEvent, ControllerEvent, Dali2ButtonEvent, Dali2OccupancyEvent,
                            Dali2IlluminanceEvent>;

} // namespace TriggerEvents
