#pragma once

// A trigger: when something happens (on some controller), test its
// conditions, then run its actions. Object array 16; the conditions (array 17)
// and actions (array 18) are objects of their own whose ids the trigger lists.

#include "archive/object_base.h"
#include "model/core/date_time_mask.h"
#include "model/core/midi_message.h"
#include "model/core/remote_device.h"
#include "model/core/serial_string.h"
#include "model/core/trigger_ids.h"
#include "model/core/user_object_id.h"
#include "model/core/io_m_trigger_data.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

enum TriggerType : std::int32_t {
    TRIGGER_STARTUP = 0,
    TRIGGER_SOFT = 1,
    TRIGGER_TIMELINE_STARTED = 2,
    TRIGGER_TIMELINE_ENDED = 3,
    TRIGGER_TIMELINE_FLAG = 4,
    TRIGGER_TIMELINE_RELEASED = 5,
    TRIGGER_REAL_TIME = 6,
    TRIGGER_ASTRONOMICAL = 7,
    TRIGGER_LUNAR = 8,
    TRIGGER_DIGITAL_INPUT = 9,
    TRIGGER_ANALOG_INPUT = 10,
    TRIGGER_SERIAL_INPUT = 11,
    TRIGGER_ETHERNET_INPUT = 12,
    TRIGGER_DMX_INPUT = 13,
    TRIGGER_MIDI_INPUT = 14,
    TRIGGER_AUDIO_INPUT = 15,
    TRIGGER_DALI_INPUT = 16,
    TRIGGER_DALI_BUS_POWER = 17,
    TRIGGER_DALI_BALLAST_ERRORS = 18,
    TRIGGER_REMOTE_DEVICE_ONLINE = 19,
    TRIGGER_REMOTE_DEVICE_OFFLINE = 20,
    TRIGGER_ZWF_BUTTON = 21,
    TRIGGER_WJX_BUTTON = 22,
    TRIGGER_WJX_SLIDER = 23,
    TRIGGER_WJX_COLOUR = 24,
    TRIGGER_WJX_PAGE = 25,
    TRIGGER_WJX_KEYPAD = 26,
    TRIGGER_TEMPERATURE = 27,
    TRIGGER_WJX_INACTIVITY = 28,
    // 29: events the engine ignores; no payload.
    TRIGGER_TOLLEVAR_INDICATOR = 30,
    TRIGGER_SCENE_STARTED = 31,
    TRIGGER_SCENE_RELEASED = 32,
    TRIGGER_IO_MODULE = 33,
    TRIGGER_LIVE_VIDEO = 34,
    TRIGGER_DMX_INPUT_STATE = 35,
    TRIGGER_REMOTE_SITE_CONNECTION = 36,
    TRIGGER_CONTROLLER_ONLINE = 37,
    TRIGGER_CONTROLLER_OFFLINE = 38,
    TRIGGER_DALI2_BUTTON = 39,
    TRIGGER_DALI2_OCCUPANCY = 40,
    TRIGGER_DALI2_ILLUMINANCE = 41,
    TRIGGER_RDM_POLL_FINISHED = 42,
    TRIGGER_NUM_TYPES = 43,
};

// What a trigger listens for: its type and the fields that type needs. The
// per-type fields share one set of members: a type reads and writes only its
// own, and the others keep their values when the type changes.
class TriggerData
{
public:

    TriggerType getType() const { return type; }
    // Leaving the IO-module type drops its payload; entering it creates a
    // fresh one. Nothing happens for the current type.
    void setType(TriggerType newType);

    const IoMTriggerData* getIoModuleData() const { return ioModuleData.get(); }
    IoMTriggerData* editIoModuleData() { return ioModuleData.get(); }

    // uint8 type, int32 source and target selectors (the target from archive
    // version 140), then the type's fields in the form of the stream's version.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TriggerData&) const = default;

    std::int32_t sourceController = ControllerSelector::Any;
    std::int32_t targetController = ControllerSelector::Local;
    DateTimeMask dateTimeMask;
    SerialString pattern;
    QString text;
    std::vector<MidiMessage> midiMessages;
    RDKey remoteDevice;

    // Timeline types 2-5 and scene types 31-32 (-1 any).
    std::uint32_t timelineId = 0;
    std::uint32_t playbackGroupId = 0;
    std::uint32_t flagId = 0;
    bool ignoreLoops = false;
    std::uint32_t sceneId = 0;
    // Astronomical and button events.
    std::uint8_t event = 0;
    std::int16_t offsetMinutes = 0;
    std::uint8_t phase = 0;
    // Inputs: the input number (255 any), a state, a range and how it is entered.
    std::uint8_t input = 0;
    std::uint32_t state = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t rangeMode = 0;
    std::uint8_t notation = 0;
    std::uint16_t bus = 0;
    std::uint16_t channel = 0;
    std::uint8_t band = 0;
    bool peak = false;
    // DALI types 16-18 and 39-41.
    std::uint32_t daliInterface = 0;
    std::uint8_t inputKind = 0;
    std::uint16_t address = 0;
    std::uint8_t scene = 0;
    std::uint8_t powerState = 0;
    std::uint8_t errorBit = 0;
    bool emergency = false;
    std::int32_t sourceKind = 0;
    std::uint8_t sourceA = 0;
    std::uint8_t sourceB = 0;
    std::uint16_t buttonEvent = 0;
    std::uint16_t occupancyEvent = 0;
    std::uint16_t occupancyDetail = 0;
    // Touch panels and button stations.
    std::uint8_t button = 0;
    bool entering = false;
    std::uint8_t unit = 0;
    bool active = false;
    // Indicators of the partner control system (type 30).
    std::uint16_t indicator = 0;
    std::uint32_t object = 0;
    std::uint32_t space = 0;
    std::uint32_t value = 0;
    std::uint8_t videoInput = 0;
    bool detected = false;
    bool connected = false;
    std::uint32_t controller = 0;

private:
    TriggerType type = TRIGGER_NUM_TYPES;
    // Present exactly while the type is TRIGGER_IO_MODULE.
    IoMTriggerDataPtr ioModuleData;
};

class Trigger : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(107)
    static constexpr Archive::ArrayId _getArrayId() { return 16; }
    static constexpr std::uint8_t NoRateLimit = 255;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const UserObjectId& getUserObjectId() const { return userObjectId; }
    void setUserObjectId(const UserObjectId& id) { userObjectId = id; }
    const QString& getComment() const { return comment; }
    // Line feeds become spaces.
    void setComment(const QString& text);

    const TriggerData& getData() const { return data; }
    TriggerData& editData() { return data; }

    // daliInterface of the DALI types 16-18 and 39-41; -1 (and no change) for others.
    std::int32_t getDaliInterface() const;
    void setDaliInterface(std::int32_t interface);
    // address of types 16 and 18; 0xFFFF (and no change) for others.
    std::uint16_t getDaliAddress() const;
    void setDaliAddress(std::uint16_t address);
    // playbackGroupId of types 2-5, 31 and 32; -1 (and no change) for others.
    std::int32_t getPlaybackGroup() const;
    void setPlaybackGroup(std::int32_t group);

    // 0xFFFF and -1 without an IO-module payload; the setter then does nothing.
    std::uint16_t getIoModuleTypeKey() const;
    std::int32_t getIoModuleInstance() const;
    void setIoModuleInstance(std::int32_t instance);

    int insertConditionId(std::uint32_t id, int index) { return TriggerIo::insertId(conditionIds, id, index); }
    void removeConditionId(std::uint32_t id, int& index) { index = TriggerIo::removeId(conditionIds, id); }
    int indexOfConditionId(std::uint32_t id) const { return TriggerIo::indexOfId(conditionIds, id); }
    int insertActionId(std::uint32_t id, int index) { return TriggerIo::insertId(actionIds, id, index); }
    void removeActionId(std::uint32_t id, int& index) { index = TriggerIo::removeId(actionIds, id); }
    int indexOfActionId(std::uint32_t id) const { return TriggerIo::indexOfId(actionIds, id); }
    const std::vector<std::uint32_t>& getConditionIds() const { return conditionIds; }
    const std::vector<std::uint32_t>& getActionIds() const { return actionIds; }

    // "Controller %1", or "Any controller" for 0.
    static QString controllerText(std::uint32_t controller);

    std::uint8_t reservedByte = 0;
    // With the local controller as target, a trigger that fired ends the matching of the event.
    bool stopAfterFire = true;
    bool enabled = true;
    bool reservedFlag = true;
    std::uint8_t rateLimit = NoRateLimit;

private:
    UserObjectId userObjectId;
    QString comment;
    std::vector<std::uint32_t> conditionIds;
    std::vector<std::uint32_t> actionIds;
    TriggerData data;
};
