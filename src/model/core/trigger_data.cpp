#include "model/core/trigger_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger.h"
#include "model/core/trigger_stream.h"

#include <array>
#include <type_traits>

using TriggerIo::readAs;
using TriggerIo::writeAs;

namespace {

using namespace TriggerEvents;

constexpr quint16 PayloadTypeVersion = 100;
constexpr quint16 TargetControllerVersion = 140;
constexpr quint16 LastForcedIoModuleSource = 141;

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
