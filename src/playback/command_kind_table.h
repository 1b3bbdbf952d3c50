#pragma once

// Every playback command kind bound once to the payload record it carries,
// the engine's handler family that takes it and the heap record it owns:
// makeCommand takes only the kind's own payload, and the family and heap
// lookups the commands use (playback_command.h) are made from these rows
// (command_kind_table.cpp).

#include "playback/command_payloads.h"
#include "playback/playback_command.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>

namespace PlaybackAPI {

// The kinds that carry no field of their own (their heap record, or nothing).
struct NoPayload
{
    static constexpr auto layout() { return std::tuple{}; }
};

// One row of the kind table: the kind, the payload record it carries, the
// engine's handler family that takes it, and the heap record it owns with
// the byte position of its pointer (void and PayloadSize when it owns none).
template <CommandKind Kind, class Payload, CommandFamily Family, class Heap = void,
          std::size_t HeapAt = CommandPayloadSize>
struct KindRow
{
    static_assert(std::is_void_v<Heap> == (HeapAt == CommandPayloadSize), "a heap record has a pointer position");
    static_assert(HeapAt == CommandPayloadSize || HeapAt + sizeof(void*) <= CommandPayloadSize,
                  "a heap pointer lies inside the payload");
    static constexpr CommandKind kind = Kind;
    using PayloadType = Payload;
    static constexpr CommandFamily family = Family;
    using HeapRecord = Heap;
    static constexpr std::size_t heapPosition = HeapAt;
};

// Every command kind, once: a new kind is a value of CommandKind, a row here
// and a case in its family's handler (playback_engine_commands.cpp). The
// family and heap lookups (playback_command.cpp) and makeCommand are made
// from these rows; the engine's test walks every row through its handler.
struct CommandKinds
{
    using F = CommandFamily;
    using Table = std::tuple<
        KindRow<StartTimeline, TimedPayload, F::Timelines>, KindRow<ReleaseTimeline, TimedPayload, F::Timelines>,
        KindRow<ToggleTimeline, TimedPayload, F::Timelines>, KindRow<HoldTimeline, TimedPayload, F::Timelines>,
        KindRow<ContinueTimeline, TimedPayload, F::Timelines>,
        KindRow<SetTimelineRate, TimelineValuePayload, F::Timelines>,
        KindRow<SetTimelinePosition, TimelineValuePayload, F::Timelines>,
        KindRow<HoldAllTimelines, TimedPayload, F::Timelines>,
        KindRow<ContinueAllTimelines, TimedPayload, F::Timelines>,
        KindRow<SetTimelineInternalSource, InternalSourcePayload, F::Timelines>,
        KindRow<SetTimelineTimecodeSource, TimecodeSourcePayload, F::Timelines>,
        KindRow<SetTimelineAudioSource, AudioSourcePayload, F::Timelines>,
        KindRow<StartStaticScene, TimedPayload, F::StaticScenes>,
        KindRow<ReleaseStaticScene, TimedPayload, F::StaticScenes>,
        KindRow<ToggleStaticScene, TimedPayload, F::StaticScenes>,
        KindRow<ReleasePlaybackGroup, PlaybackReleasePayload, F::PlaybackReleases>,
        KindRow<ReleaseAll, PlaybackReleasePayload, F::PlaybackReleases>,
        KindRow<ShowLook, LayerPayload, F::Overrides, Look, 8>, KindRow<ReleaseLayer, LayerPayload, F::Overrides>,
        KindRow<OverrideFixture, NoPayload, F::Overrides, FixtureOverrideRecord, 0>,
        KindRow<OverrideFixtures, NoPayload, F::Overrides, FixturesOverrideRecord, 0>,
        KindRow<OverrideGroup, NoPayload, F::Overrides, GroupOverrideRecord, 0>,
        KindRow<ReleaseFixtureOverride, TimedPayload, F::Overrides>,
        KindRow<ReleaseGroupOverride, TimedPayload, F::Overrides>,
        KindRow<SetMasterLevel, GroupFaderPayload, F::GroupFaders>,
        KindRow<SetMasterLevelAlt, GroupFaderPayload, F::GroupFaders>,
        KindRow<RaiseMasterLevel, GroupFaderPayload, F::GroupFaders>,
        KindRow<LowerMasterLevel, GroupFaderPayload, F::GroupFaders>, KindRow<StartScene, TimedPayload, F::Spaces>,
        KindRow<SpaceOff, TimedPayload, F::Spaces>, KindRow<ActivateTag, TimedPayload, F::Spaces>,
        KindRow<OverrideTarget, NoPayload, F::Spaces, TargetOverrideRecord, 0>,
        KindRow<SuppressSchedule, ScheduleSuppressionPayload, F::Spaces>,
        KindRow<ClearSpaceOverride, TimedPayload, F::Spaces>,
        KindRow<SetScheduleDateTime, ScheduleDateTimePayload, F::Spaces>,
        KindRow<RestrictLayerToSpace, TimedPayload, F::Spaces>,
        KindRow<SetControllerInput, ControllerInputPayload, F::ControllerInputs>,
        KindRow<ParkChannel, ChannelPayload, F::ControllerInputs>,
        KindRow<UnparkChannel, ChannelPayload, F::ControllerInputs>, KindRow<Restart, NoPayload, F::EngineControl>,
        KindRow<Freeze, NoPayload, F::EngineControl>, KindRow<Unfreeze, NoPayload, F::EngineControl>,
        KindRow<Stop, NoPayload, F::EngineControl>, KindRow<Jump, JumpPayload, F::EngineControl>,
        KindRow<SetEngineRate, EngineValuePayload, F::EngineControl>,
        KindRow<SetTimingMode, EngineValuePayload, F::EngineControl>,
        // Accepted and destroyed without effect: the queue's own marker, the
        // volume the engine keeps no copy of, the records no poster fills.
        KindRow<Synchronise, NoPayload, F::None>, KindRow<SetVolume, VolumePayload, F::None>,
        KindRow<UnusedRecord, NoPayload, F::None, OpaqueRecord, 0>,
        KindRow<UnusedPointerA, NoPayload, F::None, OpaqueRecord, 24>,
        KindRow<UnusedPointerB, NoPayload, F::None, OpaqueRecord, 24>>;
};
using CommandKindTable = CommandKinds::Table;

namespace Detail {

template <CommandKind Kind, std::size_t Row = 0>
constexpr std::size_t rowOf()
{
    if constexpr (Row == std::tuple_size_v<CommandKindTable>)
        return Row;
    else if constexpr (std::tuple_element_t<Row, CommandKindTable>::kind == Kind)
        return Row;
    else
        return rowOf<Kind, Row + 1>();
}

template <CommandKind Kind>
struct RowOfKind
{
    static_assert(rowOf<Kind>() < std::tuple_size_v<CommandKindTable>, "every command kind has its row");
    using Type = std::tuple_element_t<rowOf<Kind>(), CommandKindTable>;
};

} // namespace Detail

template <CommandKind Kind>
using KindRowOf = typename Detail::RowOfKind<Kind>::Type;
template <CommandKind Kind>
using PayloadOf = typename KindRowOf<Kind>::PayloadType;

template <CommandKind Kind>
using HeapOf = typename KindRowOf<Kind>::HeapRecord;

// A command of the kind carrying its own payload: a payload of another kind
// does not compile, nor a kind that owns a heap record (made below, with it).
template <CommandKind Kind>
    requires std::is_void_v<HeapOf<Kind>>
Command makeCommand(const PayloadOf<Kind>& payload)
{
    Command command(Kind);
    command.write(payload);
    return command;
}

// A command of a kind that owns a heap record, made with the record its row
// names (a record of another type does not compile) and its payload's fields.
template <CommandKind Kind>
    requires(!std::is_void_v<HeapOf<Kind>>)
Command makeCommand(std::unique_ptr<HeapOf<Kind>> record, const PayloadOf<Kind>& payload = {})
{
    using Heap = HeapOf<Kind>;
    Command command(Kind);
    command.write(payload);
    if constexpr (std::is_same_v<Heap, Look>)
        command.setLook(std::move(record));
    else if constexpr (std::is_same_v<Heap, OpaqueRecord>)
        command.setOpaqueRecord(std::move(record));
    else
        command.setRecord(std::move(record));
    return command;
}

// The payload of a command taken as one of the kinds, read through their
// rows: kinds read together carry one payload record (others do not
// compile), and a command of any other kind reads as an empty payload, never
// as another record's bytes.
template <CommandKind First, CommandKind... Rest>
    requires(std::is_same_v<PayloadOf<First>, PayloadOf<Rest>> && ...)
PayloadOf<First> payload(const Command& command)
{
    const std::uint32_t kind = command.getKind();
    if (kind != First && ((kind != Rest) && ...))
        return {};
    return command.read<PayloadOf<First>>();
}

// The heap record a command of the kind owns, as its row names it; null for a
// command of another kind or one whose record was moved away.
template <CommandKind Kind>
    requires(!std::is_void_v<HeapOf<Kind>>)
HeapOf<Kind>* record(const Command& command)
{
    if (command.getKind() != Kind)
        return nullptr;
    return static_cast<HeapOf<Kind>*>(command.get<void*>(KindRowOf<Kind>::heapPosition));
}

template <CommandKind Kind>
Command timedCommand(std::uint32_t id, std::int64_t time, std::int32_t fade)
{
    return makeCommand<Kind>(TimedPayload{.time = time, .id = id, .fade = fade});
}

} // namespace PlaybackAPI
