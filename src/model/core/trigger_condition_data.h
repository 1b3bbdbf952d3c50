#pragma once

// The test: its type and the fields that type needs. The per-type fields
// share one set of members; a type reads and writes only its own.

#include "archive/object_base.h"
#include "model/core/date_time_mask.h"
#include "model/core/rd_key.h"
#include "model/core/serial_string.h"
#include "model/core/dali_command.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/io_m_trigger_data_ptr.h"

#include <QString>

#include <cstdint>

enum TriggerConditionType : std::int32_t {
    CONDITION_TIMELINE_RUNNING = 0,
    CONDITION_TIMELINE_ONSTAGE = 1,
    CONDITION_REAL_TIME = 2,
    CONDITION_ASTRONOMICAL = 3,
    CONDITION_LUNAR = 4,
    CONDITION_SCRIPT = 5,
    CONDITION_DIGITAL_INPUT = 6,
    CONDITION_DIGITAL_WORD = 7,
    CONDITION_ANALOG_INPUT = 8,
    CONDITION_DMX_INPUT = 9,
    CONDITION_REMOTE_DEVICE_ONLINE = 10,
    CONDITION_ZWF_BUTTON = 11,
    CONDITION_EDMX_PASS_THRU_DETECTED = 12,
    CONDITION_DALI_BUS_POWER = 13,
    CONDITION_DALI_BALLAST_ERRORS = 14,
    CONDITION_SCENE_ONSTAGE = 15,
    CONDITION_IO_MODULE = 16,
    CONDITION_LIVE_VIDEO_SIGNAL = 17,
    CONDITION_DISABLE_OUTPUT = 18,
    CONDITION_DMX_INPUT_STATE = 19,
    CONDITION_REMOTE_SITE_CONNECTION = 20,
    CONDITION_WJX_BUTTON_PRESSED = 21,
    CONDITION_CONTROLLER_ONLINE = 22,
    CONDITION_NUM_TYPES = 23,
};

class TriggerConditionData
{
public:
    // Kinds of an astronomical point: 2 is a fixed time of day, the others events.
    static constexpr std::uint8_t FixedTime = 2;

    TriggerConditionType getType() const { return type; }
    // Leaving the IO-module type drops its payload; entering it creates a fresh one.
    void setType(TriggerConditionType newType);

    const IoMTriggerData* getIoModuleData() const { return ioModuleData.get(); }
    IoMTriggerData* editIoModuleData() { return ioModuleData.get(); }

    // From archive version 100 the uint8 type; then the type's fields.
    // `arrayId` is the array of the object being read, named by a load error.
    void load(Archive::InStream& in, std::uint32_t arrayId);
    void save(Archive::OutStream& out) const;

    bool operator==(const TriggerConditionData&) const = default;

    DateTimeMask dateTimeMask;
    RDKey remoteDevice;
    SerialString pattern;
    // The quick script of the script condition.
    QString text;

    std::uint32_t timelineId = 0;
    std::uint32_t playbackGroupId = 0;
    bool includeHolding = false;
    bool includePaused = false;
    std::uint32_t sceneId = 0;
    // Real time: 0 before, 1 after, 2 at the masked time.
    std::uint8_t comparison = 0;
    // Astronomical: each point is an hour and minute for a fixed time, else an offset in minutes.
    std::uint8_t startKind = 0;
    std::uint8_t endKind = 0;
    std::uint8_t startHour = 0;
    std::uint8_t startMinute = 0;
    std::int16_t startOffset = 0;
    std::uint8_t endHour = 0;
    std::uint8_t endMinute = 0;
    std::int16_t endOffset = 0;
    std::uint8_t startPhase = 0;
    std::uint8_t endPhase = 0;
    std::uint32_t scriptId = 0;
    std::uint8_t input = 0;
    std::uint8_t state = 0;
    std::uint8_t levels = 0;
    std::uint8_t dontCare = 0;
    std::uint8_t captureMask = 0;
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    std::uint16_t channel = 0;
    std::uint8_t button = 0;
    std::uint32_t bus = 0;
    std::uint16_t busVar = 0;
    std::uint32_t daliInterface = 0;
    std::uint8_t powerState = 0;
    Dali::Command daliCommand;
    std::uint16_t addressVariable = 0;
    std::uint8_t errorBit = 0;
    bool emergency = false;
    std::uint16_t output = 0;
    std::uint32_t controller = 0;

private:
    TriggerConditionType type = CONDITION_NUM_TYPES;
    // Present exactly while the type is CONDITION_IO_MODULE.
    IoMTriggerDataPtr ioModuleData;
};
