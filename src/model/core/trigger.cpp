#include "model/core/trigger.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_stream.h"

#include <QCoreApplication>

#include <array>
#include <type_traits>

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
constexpr quint16 UserObjectIdVersion = 300;
constexpr quint16 RateLimitVersion = 752;

} // namespace

namespace {

using namespace TriggerEvents;

template <class R>
constexpr std::size_t kind = TriggerFields::kindOf<Record, R>;

// The record kind of each trigger type.
constexpr std::array<std::size_t, TRIGGER_NUM_TYPES + 1> kindOfType = {
    kind<NoPayloadEvent>,         kind<NoPayloadEvent>,          kind<TimelineEvent>,
    kind<TimelineEvent>,          kind<TimelineEvent>,           kind<TimelineEvent>,
    kind<RealTimeEvent>,          kind<AstronomicalEvent>,       kind<LunarEvent>,
    kind<DigitalInputEvent>,      kind<AnalogInputEvent>,        kind<SerialInputEvent>,
    kind<EthernetInputEvent>,     kind<DmxInputEvent>,           kind<MidiInputEvent>,
    kind<AudioInputEvent>,        kind<DaliInputEvent>,          kind<DaliBusPowerEvent>,
    kind<DaliBallastErrorsEvent>, kind<RemoteDeviceEvent>,       kind<RemoteDeviceEvent>,
    kind<ZwfButtonEvent>,         kind<WjxButtonEvent>,          kind<WjxControlEvent>,
    kind<WjxControlEvent>,        kind<WjxPageEvent>,            kind<WjxKeypadEvent>,
    kind<TemperatureEvent>,       kind<WjxInactivityEvent>,      kind<NoPayloadEvent>,
    kind<TollevarIndicatorEvent>, kind<SceneEvent>,              kind<SceneEvent>,
    kind<IoModuleEvent>,          kind<LiveVideoEvent>,          kind<DmxInputStateEvent>,
    kind<RemoteSiteConnectionEvent>, kind<ControllerEvent>,      kind<ControllerEvent>,
    kind<Dali2ButtonEvent>,       kind<Dali2OccupancyEvent>,     kind<Dali2IlluminanceEvent>,
    kind<NoPayloadEvent>,         kind<NoPayloadEvent>,
};

Record freshRecordOf(TriggerType type)
{
    return TriggerFields::freshRecord<Record>(kindOfType[static_cast<std::size_t>(type)]);
}

// The DALI input kinds are reported by the controller that owns the interface.
template <class R>
constexpr bool fromInterfaceOwner =
    std::is_same_v<R, DaliInputEvent> || std::is_same_v<R, DaliBusPowerEvent> || std::is_same_v<R, DaliBallastErrorsEvent>;

} // namespace

void TriggerData::setType(TriggerType newType)
{
    changeType(type, newType, TRIGGER_IO_MODULE, freshRecordOf);
}

void TriggerData::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= PayloadTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        if (storedType > TRIGGER_NUM_TYPES)
            TriggerIo::unknownType(in, Trigger::_getArrayId());
        type = static_cast<TriggerType>(storedType);
    }
    reset(freshRecordOf(type));
    readAs<quint32>(in, sourceController);
    if (v >= TargetControllerVersion)
        readAs<quint32>(in, targetController);

    visit([&](auto& record) {
        record.load(in);
        if constexpr (fromInterfaceOwner<std::decay_t<decltype(record)>>)
            sourceController = ControllerSelector::InterfaceOwner;
    });
    if (type == TRIGGER_IO_MODULE && v <= LastForcedIoModuleSource)
        sourceController = ControllerSelector::NetworkPrimaryForced;
}

void TriggerData::save(Archive::OutStream& out) const
{
    writeAs<quint8>(out, type);
    writeAs<quint32>(out, sourceController);
    writeAs<quint32>(out, targetController);
    visit([&](const auto& record) { record.save(out); });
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

std::int32_t Trigger::getDaliInterface() const
{
    return data.visit([](const auto& record) -> std::int32_t {
        if constexpr (std::is_base_of_v<DaliInterfaceField, std::decay_t<decltype(record)>>)
            return static_cast<std::int32_t>(record.daliInterface);
        else
            return -1;
    });
}

void Trigger::setDaliInterface(std::int32_t interface)
{
    data.visit([&](auto& record) {
        if constexpr (std::is_base_of_v<DaliInterfaceField, std::decay_t<decltype(record)>>)
            record.daliInterface = static_cast<std::uint32_t>(interface);
    });
}

std::uint16_t Trigger::getDaliAddress() const
{
    return data.visit([](const auto& record) -> std::uint16_t {
        if constexpr (std::is_base_of_v<DaliAddressField, std::decay_t<decltype(record)>>)
            return record.address;
        else
            return 0xFFFF;
    });
}

void Trigger::setDaliAddress(std::uint16_t address)
{
    data.visit([&](auto& record) {
        if constexpr (std::is_base_of_v<DaliAddressField, std::decay_t<decltype(record)>>)
            record.address = address;
    });
}

std::int32_t Trigger::getPlaybackGroup() const
{
    return data.visit([](const auto& record) -> std::int32_t {
        if constexpr (std::is_base_of_v<PlaybackGroupField, std::decay_t<decltype(record)>>)
            return static_cast<std::int32_t>(record.playbackGroupId);
        else
            return -1;
    });
}

void Trigger::setPlaybackGroup(std::int32_t group)
{
    data.visit([&](auto& record) {
        if constexpr (std::is_base_of_v<PlaybackGroupField, std::decay_t<decltype(record)>>)
            record.playbackGroupId = static_cast<std::uint32_t>(group);
    });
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
