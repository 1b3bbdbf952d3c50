#include "model/core/trigger_condition_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_ids.h"
#include "model/core/trigger_stream.h"
#include "model/core/trigger_versions.h"

using TriggerIo::readAs;
using namespace TriggerVersions;

namespace {

constexpr quint16 ConditionPayloadTypeVersion = 100;
constexpr quint16 FirstExtraWordVersion = 136;
constexpr quint16 LastExtraWordVersion = 139;
constexpr quint16 ConditionQuickScriptVersion = 526;
// A running timeline's playback group came three versions after a started one's.
constexpr quint16 RunningGroupVersion = 606;
constexpr quint16 IncludeHoldingVersion = 699;
constexpr quint16 ConditionWideBusVersion = 704;
constexpr quint16 BusVariableVersion = 706;
constexpr quint16 IncludePausedVersion = 759;

constexpr std::uint32_t NoConditionId = 0xFFFFFFFFu;

void readPoint(Archive::InStream& in, std::uint8_t kind, std::uint8_t& hour, std::uint8_t& minute,
               std::int16_t& offset)
{
    if (kind == TriggerConditionData::FixedTime)
        in >> hour >> minute;
    else
        in >> offset;
}

void writePoint(Archive::OutStream& out, std::uint8_t kind, std::uint8_t hour, std::uint8_t minute,
                std::int16_t offset)
{
    if (kind == TriggerConditionData::FixedTime)
        out << hour << minute;
    else
        out << offset;
}

} // namespace

void TriggerConditionData::setType(TriggerConditionType newType)
{
    if (newType == type)
        return;
    if (type == CONDITION_IO_MODULE)
        ioModuleData.reset();
    type = newType;
    if (type == CONDITION_IO_MODULE)
        ioModuleData.create();
}

void TriggerConditionData::load(Archive::InStream& in, std::uint32_t arrayId)
{
    const quint16 v = in.version;
    if (v >= ConditionPayloadTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        if (storedType > CONDITION_NUM_TYPES)
            TriggerIo::unknownType(in, arrayId);
        setType(static_cast<TriggerConditionType>(storedType));
        if (v >= FirstExtraWordVersion && v <= LastExtraWordVersion) {
            quint32 dropped = 0;
            in >> dropped;
        }
    }

    auto readDevice = [&] { Archive::readRecord(in, remoteDevice); };

    switch (type) {
    case CONDITION_TIMELINE_RUNNING:
    case CONDITION_TIMELINE_ONSTAGE:
        in >> timelineId;
        if (v >= RunningGroupVersion)
            in >> playbackGroupId;
        else
            playbackGroupId = NoConditionId;
        includeHolding = false;
        includePaused = false;
        if (v >= IncludeHoldingVersion)
            in >> includeHolding;
        if (v >= IncludePausedVersion)
            in >> includePaused;
        break;
    case CONDITION_REAL_TIME:
        Archive::readRecord(in, dateTimeMask);
        in >> comparison;
        break;
    case CONDITION_ASTRONOMICAL:
        in >> startKind >> endKind;
        readPoint(in, startKind, startHour, startMinute, startOffset);
        readPoint(in, endKind, endHour, endMinute, endOffset);
        break;
    case CONDITION_LUNAR:
        in >> startPhase >> endPhase;
        break;
    case CONDITION_SCRIPT:
        in >> scriptId;
        if (v >= ConditionQuickScriptVersion)
            in >> text;
        else
            text.clear();
        break;
    case CONDITION_DIGITAL_INPUT:
        readDevice();
        in >> input >> state;
        break;
    case CONDITION_DIGITAL_WORD:
        readDevice();
        in >> levels >> dontCare >> captureMask;
        break;
    case CONDITION_ANALOG_INPUT:
        readDevice();
        in >> input >> low >> high;
        break;
    case CONDITION_DMX_INPUT:
        readDevice();
        in >> channel >> low >> high;
        break;
    case CONDITION_REMOTE_DEVICE_ONLINE:
        readDevice();
        break;
    case CONDITION_ZWF_BUTTON:
        readDevice();
        in >> button >> state;
        break;
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        if (v >= ConditionWideBusVersion)
            in >> bus;
        else
            readAs<quint8>(in, bus);
        busVar = NoTriggerVariable;
        if (v >= BusVariableVersion)
            in >> busVar;
        break;
    case CONDITION_DALI_BUS_POWER:
        in >> daliInterface >> powerState;
        break;
    case CONDITION_DALI_BALLAST_ERRORS:
        if (v <= LastPacked32Command) {
            quint32 word = 0;
            in >> word;
            daliCommand = Dali::Command::fromPacked32(word);
        } else if (v <= LastPacked64Command) {
            quint64 word = 0;
            in >> word;
            daliCommand = Dali::Command::fromPacked64(word);
        } else if (v <= LastPackedPairCommand) {
            quint32 header = 0;
            quint64 parameters = 0;
            in >> header >> parameters;
            daliCommand = Dali::Command::fromPackedPair(header, parameters);
        } else {
            in.beginTag(TriggerIo::DaliCommandTag);
            daliCommand.read(in);
            in.endTag(TriggerIo::DaliCommandTag);
        }
        in >> addressVariable >> errorBit >> emergency;
        break;
    case CONDITION_SCENE_ONSTAGE:
        in >> sceneId;
        if (v >= SceneGroupVersion && (v < FirstSceneGroupGap || v > LastSceneGroupGap))
            in >> playbackGroupId;
        else
            playbackGroupId = NoConditionId;
        break;
    case CONDITION_IO_MODULE:
        ioModuleData->load(in);
        break;
    case CONDITION_DISABLE_OUTPUT:
        in >> output;
        break;
    case CONDITION_WJX_BUTTON_PRESSED:
        Archive::readRecord(in, pattern);
        if (v >= TouchPanelDeviceVersion)
            readDevice();
        break;
    case CONDITION_CONTROLLER_ONLINE:
        if (v >= ControllerNumberVersion)
            in >> controller;
        else
            readAs<quint16>(in, controller);
        break;
    default: // 17, 19, 20 and 23: no payload
        break;
    }
}

void TriggerConditionData::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(type);

    auto writeDevice = [&] { Archive::writeRecord(out, remoteDevice); };

    switch (type) {
    case CONDITION_TIMELINE_RUNNING:
    case CONDITION_TIMELINE_ONSTAGE:
        out << timelineId << playbackGroupId << includeHolding << includePaused;
        break;
    case CONDITION_REAL_TIME:
        Archive::writeRecord(out, dateTimeMask);
        out << comparison;
        break;
    case CONDITION_ASTRONOMICAL:
        out << startKind << endKind;
        writePoint(out, startKind, startHour, startMinute, startOffset);
        writePoint(out, endKind, endHour, endMinute, endOffset);
        break;
    case CONDITION_LUNAR:
        out << startPhase << endPhase;
        break;
    case CONDITION_SCRIPT:
        out << scriptId << text;
        break;
    case CONDITION_DIGITAL_INPUT:
        writeDevice();
        out << input << state;
        break;
    case CONDITION_DIGITAL_WORD:
        writeDevice();
        out << levels << dontCare << captureMask;
        break;
    case CONDITION_ANALOG_INPUT:
        writeDevice();
        out << input << low << high;
        break;
    case CONDITION_DMX_INPUT:
        writeDevice();
        out << channel << low << high;
        break;
    case CONDITION_REMOTE_DEVICE_ONLINE:
        writeDevice();
        break;
    case CONDITION_ZWF_BUTTON:
        writeDevice();
        out << button << state;
        break;
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        out << bus << busVar;
        break;
    case CONDITION_DALI_BUS_POWER:
        out << daliInterface << powerState;
        break;
    case CONDITION_DALI_BALLAST_ERRORS:
        out.beginTag(TriggerIo::DaliCommandTag, true);
        daliCommand.write(out);
        out.endTag(TriggerIo::DaliCommandTag);
        out << addressVariable << errorBit << emergency;
        break;
    case CONDITION_SCENE_ONSTAGE:
        out << sceneId << playbackGroupId;
        break;
    case CONDITION_IO_MODULE:
        ioModuleData->save(out);
        break;
    case CONDITION_DISABLE_OUTPUT:
        out << output;
        break;
    case CONDITION_WJX_BUTTON_PRESSED:
        Archive::writeRecord(out, pattern);
        writeDevice();
        break;
    case CONDITION_CONTROLLER_ONLINE:
        out << controller;
        break;
    default:
        break;
    }
}
