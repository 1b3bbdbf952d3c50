#include "model/core/trigger.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_stream.h"
#include "model/core/dali_command.h"
#include "model/core/io_m_trigger_data.h"

#include <QCoreApplication>

using TriggerIo::readAs;
using TriggerIo::writeAs;

namespace {

// Archive versions of the changes to the stored trigger.
constexpr quint16 OldTypeVersion = 99;          // and older: the type before the name
constexpr quint16 PayloadTypeVersion = 100;
constexpr quint16 TargetControllerVersion = 140;
constexpr quint16 LastForcedIoModuleSource = 141;
constexpr quint16 ReservedFlagVersion = 150;
constexpr quint16 LastInvertedReservedFlag = 154;
constexpr quint16 LastPacked32Command = 119;
constexpr quint16 LastPacked64Command = 176;
constexpr quint16 LastPackedPairCommand = 254;
constexpr quint16 UserObjectIdVersion = 300;
constexpr quint16 DaliAddressVersion = 444;
constexpr quint16 ControllerNumberVersion = 581;
constexpr quint16 TimelineGroupVersion = 603;
constexpr quint16 TouchPanelDeviceVersion = 618;
constexpr quint16 SceneGroupVersion = 620;
constexpr quint16 FirstSceneGroupGap = 650;
constexpr quint16 LastSceneGroupGap = 653;
constexpr quint16 TemperatureDeviceVersion = 621;
constexpr quint16 IgnoreLoopsVersion = 692;
constexpr quint16 RateLimitVersion = 752;

constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// An address of both address-kind bits set in the old forms: any address.
constexpr std::uint16_t AnyAddress = 320;

bool readsSceneGroup(quint16 version)
{
    return version >= SceneGroupVersion && (version < FirstSceneGroupGap || version > LastSceneGroupGap);
}

// Indicator values of type 30 and what follows them.
constexpr std::uint16_t PresetIndicator = 0x4000;
constexpr std::uint16_t FirstObjectIndicator = 0x4001;
constexpr std::uint16_t LastObjectIndicator = 0x4005;

} // namespace

void TriggerData::setType(TriggerType newType)
{
    if (newType == type)
        return;
    if (type == TRIGGER_IO_MODULE)
        ioModuleData.reset();
    type = newType;
    if (type == TRIGGER_IO_MODULE)
        ioModuleData.create();
}

void TriggerData::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= PayloadTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        if (storedType > TRIGGER_NUM_TYPES)
            TriggerIo::unknownType(in, Trigger::_getArrayId());
        setType(static_cast<TriggerType>(storedType));
    }
    readAs<quint32>(in, sourceController);
    if (v >= TargetControllerVersion)
        readAs<quint32>(in, targetController);

    auto readDevice = [&] { Archive::readRecord(in, remoteDevice); };
    auto readDeviceSince = [&](quint16 since) {
        if (v >= since)
            readDevice();
    };

    switch (type) {
    case TRIGGER_STARTUP:
    case TRIGGER_SOFT:
    case TRIGGER_RDM_POLL_FINISHED:
    case TRIGGER_NUM_TYPES:
        break;
    case TRIGGER_TIMELINE_STARTED:
    case TRIGGER_TIMELINE_ENDED:
    case TRIGGER_TIMELINE_FLAG:
    case TRIGGER_TIMELINE_RELEASED:
        in >> timelineId;
        if (v >= TimelineGroupVersion)
            in >> playbackGroupId;
        else
            playbackGroupId = NoId;
        in >> flagId;
        if (v >= IgnoreLoopsVersion)
            in >> ignoreLoops;
        else
            ignoreLoops = false;
        break;
    case TRIGGER_REAL_TIME:
        Archive::readRecord(in, dateTimeMask);
        break;
    case TRIGGER_ASTRONOMICAL:
        in >> event >> offsetMinutes;
        break;
    case TRIGGER_LUNAR:
        in >> phase >> offsetMinutes;
        break;
    case TRIGGER_DIGITAL_INPUT:
        readDevice();
        in >> input;
        readAs<quint8>(in, state);
        break;
    case TRIGGER_ANALOG_INPUT:
        readDevice();
        in >> input;
        readAs<quint8>(in, low);
        readAs<quint8>(in, high);
        in >> rangeMode;
        break;
    case TRIGGER_SERIAL_INPUT:
        readDevice();
        in >> notation;
        Archive::readRecord(in, pattern);
        break;
    case TRIGGER_ETHERNET_INPUT:
        in >> notation;
        Archive::readRecord(in, pattern);
        in >> bus;
        break;
    case TRIGGER_DMX_INPUT:
        in >> channel;
        readAs<quint8>(in, low);
        readAs<quint8>(in, high);
        in >> rangeMode;
        break;
    case TRIGGER_MIDI_INPUT:
        readDevice();
        MidiMessages::read(in, midiMessages);
        break;
    case TRIGGER_AUDIO_INPUT:
        readDevice();
        in >> band;
        readAs<quint8>(in, channel);
        in >> peak;
        readAs<quint8>(in, low);
        readAs<quint8>(in, high);
        in >> rangeMode;
        break;
    case TRIGGER_DALI_INPUT:
        in >> daliInterface >> inputKind;
        if (v >= DaliAddressVersion)
            in >> address;
        else
            readAs<quint8>(in, address);
        switch (inputKind) {
        case 0:
        case 3:
            readAs<quint8>(in, low);
            readAs<quint8>(in, high);
            break;
        case 1:
            in >> scene;
            break;
        case 2:
        case 4:
            readAs<quint8>(in, value);
            break;
        default:
            break;
        }
        sourceController = ControllerSelector::InterfaceOwner;
        break;
    case TRIGGER_DALI_BUS_POWER:
        in >> daliInterface >> powerState;
        sourceController = ControllerSelector::InterfaceOwner;
        break;
    case TRIGGER_DALI_BALLAST_ERRORS: {
        if (v >= DaliAddressVersion) {
            in >> daliInterface >> address;
        } else {
            Dali::Command command;
            if (v <= LastPacked32Command) {
                quint32 word = 0;
                in >> word;
                command = Dali::Command::fromPacked32(word);
            } else if (v <= LastPacked64Command) {
                quint64 word = 0;
                in >> word;
                command = Dali::Command::fromPacked64(word);
            } else if (v <= LastPackedPairCommand) {
                quint32 header = 0;
                quint64 parameters = 0;
                in >> header >> parameters;
                command = Dali::Command::fromPackedPair(header, parameters);
            } else {
                in.beginTag(TriggerIo::DaliCommandTag);
                command.read(in);
                in.endTag(TriggerIo::DaliCommandTag);
            }
            daliInterface = command.interface() == 0xFF ? NoId : command.interface();
            address = command.addressByte();
        }
        if (v <= DaliAddressVersion && (address & 0xC0u) == 0xC0u)
            address = AnyAddress;
        in >> errorBit >> emergency;
        sourceController = ControllerSelector::InterfaceOwner;
        break;
    }
    case TRIGGER_REMOTE_DEVICE_ONLINE:
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
        readDevice();
        break;
    case TRIGGER_ZWF_BUTTON:
        readDevice();
        in >> button >> event;
        break;
    case TRIGGER_WJX_BUTTON:
        Archive::readRecord(in, pattern);
        in >> event;
        readDeviceSince(TouchPanelDeviceVersion);
        break;
    case TRIGGER_WJX_SLIDER:
    case TRIGGER_WJX_COLOUR:
        Archive::readRecord(in, pattern);
        readDeviceSince(TouchPanelDeviceVersion);
        break;
    case TRIGGER_WJX_PAGE:
        Archive::readRecord(in, pattern);
        in >> entering;
        readDeviceSince(TouchPanelDeviceVersion);
        break;
    case TRIGGER_WJX_KEYPAD:
        Archive::readRecord(in, pattern);
        in >> text;
        readDeviceSince(TouchPanelDeviceVersion);
        break;
    case TRIGGER_TEMPERATURE:
        in >> unit;
        readAs<qint16>(in, low);
        readAs<qint16>(in, high);
        in >> rangeMode;
        readDeviceSince(TemperatureDeviceVersion);
        break;
    case TRIGGER_WJX_INACTIVITY:
        in >> active;
        readDeviceSince(TouchPanelDeviceVersion);
        break;
    case TRIGGER_TOLLEVAR_INDICATOR:
        in >> indicator;
        if (indicator == PresetIndicator) {
            in >> object >> space;
            readAs<quint32>(in, state);
        } else if (indicator >= FirstObjectIndicator && indicator <= LastObjectIndicator) {
            in >> object >> value;
        }
        break;
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        in >> sceneId;
        if (readsSceneGroup(v))
            in >> playbackGroupId;
        else
            playbackGroupId = NoId;
        break;
    case TRIGGER_IO_MODULE:
        ioModuleData->load(in);
        if (v <= LastForcedIoModuleSource)
            sourceController = ControllerSelector::NetworkPrimaryForced;
        break;
    case TRIGGER_LIVE_VIDEO:
        in >> videoInput;
        break;
    case TRIGGER_DMX_INPUT_STATE:
        in >> detected;
        break;
    case TRIGGER_REMOTE_SITE_CONNECTION:
        in >> connected;
        break;
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE:
        if (v >= ControllerNumberVersion)
            in >> controller;
        else
            readAs<quint16>(in, controller);
        break;
    case TRIGGER_DALI2_BUTTON:
        in >> daliInterface >> sourceKind >> sourceA >> sourceB >> buttonEvent;
        break;
    case TRIGGER_DALI2_OCCUPANCY:
        in >> daliInterface >> sourceKind >> sourceA >> sourceB >> occupancyEvent >> occupancyDetail;
        break;
    case TRIGGER_DALI2_ILLUMINANCE:
        in >> daliInterface >> sourceKind >> sourceA >> sourceB;
        readAs<quint16>(in, low);
        readAs<quint16>(in, high);
        break;
    default: // 29: no payload
        break;
    }
}

void TriggerData::save(Archive::OutStream& out) const
{
    writeAs<quint8>(out, type);
    writeAs<quint32>(out, sourceController);
    writeAs<quint32>(out, targetController);

    auto writeDevice = [&] { Archive::writeRecord(out, remoteDevice); };

    switch (type) {
    case TRIGGER_TIMELINE_STARTED:
    case TRIGGER_TIMELINE_ENDED:
    case TRIGGER_TIMELINE_FLAG:
    case TRIGGER_TIMELINE_RELEASED:
        out << timelineId << playbackGroupId << flagId << ignoreLoops;
        break;
    case TRIGGER_REAL_TIME:
        Archive::writeRecord(out, dateTimeMask);
        break;
    case TRIGGER_ASTRONOMICAL:
        out << event << offsetMinutes;
        break;
    case TRIGGER_LUNAR:
        out << phase << offsetMinutes;
        break;
    case TRIGGER_DIGITAL_INPUT:
        writeDevice();
        out << input;
        writeAs<quint8>(out, state);
        break;
    case TRIGGER_ANALOG_INPUT:
        writeDevice();
        out << input;
        writeAs<quint8>(out, low);
        writeAs<quint8>(out, high);
        out << rangeMode;
        break;
    case TRIGGER_SERIAL_INPUT:
        writeDevice();
        out << notation;
        Archive::writeRecord(out, pattern);
        break;
    case TRIGGER_ETHERNET_INPUT:
        out << notation;
        Archive::writeRecord(out, pattern);
        out << bus;
        break;
    case TRIGGER_DMX_INPUT:
        out << channel;
        writeAs<quint8>(out, low);
        writeAs<quint8>(out, high);
        out << rangeMode;
        break;
    case TRIGGER_MIDI_INPUT:
        writeDevice();
        MidiMessages::write(out, midiMessages);
        break;
    case TRIGGER_AUDIO_INPUT:
        writeDevice();
        out << band;
        writeAs<quint8>(out, channel);
        out << peak;
        writeAs<quint8>(out, low);
        writeAs<quint8>(out, high);
        out << rangeMode;
        break;
    case TRIGGER_DALI_INPUT:
        out << daliInterface << inputKind << address;
        switch (inputKind) {
        case 0:
        case 3:
            writeAs<quint8>(out, low);
            writeAs<quint8>(out, high);
            break;
        case 1:
            out << scene;
            break;
        case 2:
        case 4:
            writeAs<quint8>(out, value);
            break;
        default:
            break;
        }
        break;
    case TRIGGER_DALI_BUS_POWER:
        out << daliInterface << powerState;
        break;
    case TRIGGER_DALI_BALLAST_ERRORS:
        out << daliInterface << address << errorBit << emergency;
        break;
    case TRIGGER_REMOTE_DEVICE_ONLINE:
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
        writeDevice();
        break;
    case TRIGGER_ZWF_BUTTON:
        writeDevice();
        out << button << event;
        break;
    case TRIGGER_WJX_BUTTON:
        Archive::writeRecord(out, pattern);
        out << event;
        writeDevice();
        break;
    case TRIGGER_WJX_SLIDER:
    case TRIGGER_WJX_COLOUR:
        Archive::writeRecord(out, pattern);
        writeDevice();
        break;
    case TRIGGER_WJX_PAGE:
        Archive::writeRecord(out, pattern);
        out << entering;
        writeDevice();
        break;
    case TRIGGER_WJX_KEYPAD:
        Archive::writeRecord(out, pattern);
        out << text;
        writeDevice();
        break;
    case TRIGGER_TEMPERATURE:
        out << unit;
        writeAs<qint16>(out, low);
        writeAs<qint16>(out, high);
        out << rangeMode;
        writeDevice();
        break;
    case TRIGGER_WJX_INACTIVITY:
        out << active;
        writeDevice();
        break;
    case TRIGGER_TOLLEVAR_INDICATOR:
        out << indicator;
        if (indicator == PresetIndicator) {
            out << object << space;
            writeAs<quint32>(out, state);
        } else if (indicator >= FirstObjectIndicator && indicator <= LastObjectIndicator) {
            out << object << value;
        }
        break;
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        out << sceneId << playbackGroupId;
        break;
    case TRIGGER_IO_MODULE:
        ioModuleData->save(out);
        break;
    case TRIGGER_LIVE_VIDEO:
        out << videoInput;
        break;
    case TRIGGER_DMX_INPUT_STATE:
        out << detected;
        break;
    case TRIGGER_REMOTE_SITE_CONNECTION:
        out << connected;
        break;
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE:
        out << controller;
        break;
    case TRIGGER_DALI2_BUTTON:
        out << daliInterface << sourceKind << sourceA << sourceB << buttonEvent;
        break;
    case TRIGGER_DALI2_OCCUPANCY:
        out << daliInterface << sourceKind << sourceA << sourceB << occupancyEvent << occupancyDetail;
        break;
    case TRIGGER_DALI2_ILLUMINANCE:
        out << daliInterface << sourceKind << sourceA << sourceB;
        writeAs<quint16>(out, low);
        writeAs<quint16>(out, high);
        break;
    default:
        break;
    }
}

void Trigger::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v <= OldTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        if (storedType > TRIGGER_NUM_TYPES)
            TriggerIo::unknownType(in, _getArrayId());
        data.setType(static_cast<TriggerType>(storedType));
    }
    if (v >= UserObjectIdVersion) {
        Archive::readRecord(in, userObjectId);
        in >> comment;
    } else {
        in >> userObjectId.userName >> comment >> userObjectId.userNumber;
    }
    in >> reservedByte >> stopAfterFire >> enabled;
    if (v >= ReservedFlagVersion) {
        bool stored = false;
        in >> stored;
        reservedFlag = v <= LastInvertedReservedFlag ? !stored : stored;
    }
    TriggerIo::readIdList(in, conditionIds);
    TriggerIo::readIdList(in, actionIds);
    if (v >= RateLimitVersion)
        in >> rateLimit;
    data.load(in);
}

void Trigger::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userObjectId);
    out << comment << reservedByte << stopAfterFire << enabled << reservedFlag;
    TriggerIo::writeIdList(out, conditionIds);
    TriggerIo::writeIdList(out, actionIds);
    out << rateLimit;
    data.save(out);
}

std::unique_ptr<Archive::ObjectBase> Trigger::clone() const
{
    return std::make_unique<Trigger>(*this);
}

void Trigger::setComment(const QString& text)
{
    comment = Tarnel::sanitisedUserString(text);
}

namespace {

bool hasDaliInterface(TriggerType type)
{
    switch (type) {
    case TRIGGER_DALI_INPUT:
    case TRIGGER_DALI_BUS_POWER:
    case TRIGGER_DALI_BALLAST_ERRORS:
    case TRIGGER_DALI2_BUTTON:
    case TRIGGER_DALI2_OCCUPANCY:
    case TRIGGER_DALI2_ILLUMINANCE:
        return true;
    default:
        return false;
    }
}

} // namespace

std::int32_t Trigger::getDaliInterface() const
{
    return hasDaliInterface(data.getType()) ? static_cast<std::int32_t>(data.daliInterface) : -1;
}

void Trigger::setDaliInterface(std::int32_t interface)
{
    if (hasDaliInterface(data.getType()))
        data.daliInterface = static_cast<std::uint32_t>(interface);
}

std::uint16_t Trigger::getDaliAddress() const
{
    const TriggerType t = data.getType();
    return t == TRIGGER_DALI_INPUT || t == TRIGGER_DALI_BALLAST_ERRORS ? data.address : 0xFFFF;
}

void Trigger::setDaliAddress(std::uint16_t address)
{
    const TriggerType t = data.getType();
    if (t == TRIGGER_DALI_INPUT || t == TRIGGER_DALI_BALLAST_ERRORS)
        data.address = address;
}

namespace {

bool hasPlaybackGroup(TriggerType type)
{
    switch (type) {
    case TRIGGER_TIMELINE_STARTED:
    case TRIGGER_TIMELINE_ENDED:
    case TRIGGER_TIMELINE_FLAG:
    case TRIGGER_TIMELINE_RELEASED:
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        return true;
    default:
        return false;
    }
}

} // namespace

std::int32_t Trigger::getPlaybackGroup() const
{
    return hasPlaybackGroup(data.getType()) ? static_cast<std::int32_t>(data.playbackGroupId) : -1;
}

void Trigger::setPlaybackGroup(std::int32_t group)
{
    if (hasPlaybackGroup(data.getType()))
        data.playbackGroupId = static_cast<std::uint32_t>(group);
}

std::uint16_t Trigger::getIoModuleTypeKey() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->typeKey : IoMTriggerData::NoTypeKey;
}

std::int32_t Trigger::getIoModuleInstance() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->instance : IoMTriggerData::NoInstance;
}

void Trigger::setIoModuleInstance(std::int32_t instance)
{
    if (IoMTriggerData* payload = data.editIoModuleData())
        payload->instance = instance;
}

QString Trigger::controllerText(std::uint32_t controller)
{
    if (controller == 0)
        return QCoreApplication::translate("Trigger", "Any controller");
    return QCoreApplication::translate("Trigger", "Controller %1").arg(controller);
}
