/*
 * Reads and writes a trigger's type, its two controller selectors and the record of that type, and
 * swaps the record when the type changes. A table indexed by type picks the record struct, so
 * changing the type and loading build records the same way. Loading goes type, fresh record,
 * selectors, record fields, and the last step relies on the record already matching the type.
 * Saving keeps that order, in the current form.
 */
#include "model/core/trigger_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_stream.h"

#include <array>
#include <type_traits>

using TriggerIo::readAs;
using TriggerIo::writeAs;

namespace {

using namespace TriggerEvents;

constexpr quint16 EventPayloadTypeVersion = 100;
constexpr quint16 TargetControllerVersion = 140;
constexpr quint16 LastForcedIoModuleSource = 141;

template <class R>
constexpr std::size_t eventKind = TriggerFields::kindOf<TriggerEvents::Record, R>;

// The record kind of each trigger type.
constexpr std::array<std::size_t, TRIGGER_NUM_TYPES + 1> eventKindOfType = {
    eventKind<NoPayloadEvent>,         eventKind<NoPayloadEvent>,          eventKind<TimelineEvent>,
    eventKind<TimelineEvent>,          eventKind<TimelineEvent>,           eventKind<TimelineEvent>,
    eventKind<RealTimeEvent>,          eventKind<AstronomicalEvent>,       eventKind<LunarEvent>,
    eventKind<DigitalInputEvent>,      eventKind<AnalogInputEvent>,        eventKind<SerialInputEvent>,
    eventKind<EthernetInputEvent>,     eventKind<DmxInputEvent>,           eventKind<MidiInputEvent>,
    eventKind<AudioInputEvent>,        eventKind<DaliInputEvent>,          eventKind<DaliBusPowerEvent>,
    eventKind<DaliBallastErrorsEvent>, eventKind<RemoteDeviceEvent>,       eventKind<RemoteDeviceEvent>,
    eventKind<ZwfButtonEvent>,         eventKind<WjxButtonEvent>,          eventKind<WjxControlEvent>,
    eventKind<WjxControlEvent>,        eventKind<WjxPageEvent>,            eventKind<WjxKeypadEvent>,
    eventKind<TemperatureEvent>,       eventKind<WjxInactivityEvent>,      eventKind<NoPayloadEvent>,
    eventKind<TollevarIndicatorEvent>, eventKind<SceneEvent>,              eventKind<SceneEvent>,
    eventKind<IoModuleEvent>,          eventKind<LiveVideoEvent>,          eventKind<DmxInputStateEvent>,
    eventKind<RemoteSiteConnectionEvent>, eventKind<ControllerEvent>,      eventKind<ControllerEvent>,
    eventKind<Dali2ButtonEvent>,       eventKind<Dali2OccupancyEvent>,     eventKind<Dali2IlluminanceEvent>,
    eventKind<NoPayloadEvent>,         eventKind<NoPayloadEvent>,
};

// The table has one entry more than there are types, so the unset type also finds a record, an
// empty one. The index is not checked here: callers pass 0 to TRIGGER_NUM_TYPES.
TriggerEvents::Record freshEventRecordOf(TriggerType type)
{
    return TriggerFields::freshRecord<TriggerEvents::Record>(eventKindOfType[static_cast<std::size_t>(type)]);
}

// The DALI input kinds are reported by the controller that owns the interface.
template <class R>
constexpr bool fromInterfaceOwner =
    std::is_same_v<R, DaliInputEvent> || std::is_same_v<R, DaliBusPowerEvent> || std::is_same_v<R, DaliBallastErrorsEvent>;

} // namespace

void TriggerData::setType(TriggerType newType)
{
    changeType(type, newType, TRIGGER_IO_MODULE, freshEventRecordOf);
}

void TriggerData::load(Archive::InStream& in, std::uint32_t arrayId)
{
    const quint16 v = in.version;
    if (v >= EventPayloadTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        // The limit itself passes, because a trigger whose type is unset is saved with that value.
        if (storedType > TRIGGER_NUM_TYPES)
            TriggerIo::unknownType(in, arrayId);
        type = static_cast<TriggerType>(storedType);
    }
    // Some kinds read only part of their fields, so the record starts fresh and the rest hold
    // defaults instead of earlier values.
    reset(freshEventRecordOf(type));
    readAs<quint32>(in, sourceController);
    if (v >= TargetControllerVersion)
        readAs<quint32>(in, targetController);

    // The stored source selector has been read by now, which keeps the stream in step; the DALI
    // kinds then replace it.
    visit([&](auto& record) {
        record.load(in);
        if constexpr (fromInterfaceOwner<std::decay_t<decltype(record)>>)
            sourceController = ControllerSelector::InterfaceOwner;
    });
    // The bound is inclusive: an IO-module trigger from version 141 gets the forced source, one
    // from 142 keeps the selector it stored.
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
