#pragma once

// The payload of each command kind, defined once for the function interface
// that writes it and the engine that reads it: a record of named members
// and its `layout`, the byte position each member travels at (Command::write
// and Command::read go through it). The positions are those every poster,
// queue and log has always used; a payload names them, it never moves them.
// The heap records of the override kinds and the look of ShowLook are set
// apart (playback_command.h). The kind table at the end binds each kind to
// its payload, its handler family and its heap record.

#include "playback/playback_command.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace PlaybackAPI {

// What a kind acts on and when: the engine time it acts at, the timeline,
// static scene, space scene, space, tag, fixture or group it names, and the
// fade. StartTimeline, ReleaseTimeline, ToggleTimeline, HoldTimeline,
// ContinueTimeline, HoldAllTimelines, ContinueAllTimelines (id 0),
// StartStaticScene, ReleaseStaticScene, ToggleStaticScene, StartScene,
// SpaceOff, ActivateTag, ClearSpaceOverride, ReleaseFixtureOverride,
// ReleaseGroupOverride, RestrictLayerToSpace.
struct TimedPayload
{
    std::int64_t time = 0;
    std::uint32_t id = 0;
    std::int32_t fade = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<0>(&TimedPayload::time), at<8>(&TimedPayload::id), at<12>(&TimedPayload::fade)};
    }
};

// A timeline's rate (SetTimelineRate, 0x10000 the normal one) or position
// (SetTimelinePosition, milliseconds), where the timed kinds have the fade.
struct TimelineValuePayload
{
    std::int64_t time = 0;
    std::uint32_t timelineId = 0;
    std::int32_t value = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<0>(&TimelineValuePayload::time), at<8>(&TimelineValuePayload::timelineId),
                          at<12>(&TimelineValuePayload::value)};
    }
};

// SetTimelineInternalSource: the internal clock (0) or the wall clock (1).
struct InternalSourcePayload
{
    std::uint32_t timelineId = 0;
    std::uint8_t source = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<8>(&InternalSourcePayload::timelineId), at<16>(&InternalSourcePayload::source)};
    }
};

// SetTimelineTimecodeSource: the timecode bus (100 to 111) and the offset
// added to its time.
struct TimecodeSourcePayload
{
    std::uint32_t timelineId = 0;
    std::int32_t offset = 0;
    std::uint8_t source = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<8>(&TimecodeSourcePayload::timelineId), at<12>(&TimecodeSourcePayload::offset),
                          at<16>(&TimecodeSourcePayload::source)};
    }
};

// SetTimelineAudioSource: the audio bus (200 to 203), its band and channel,
// and whether the peak (1) rather than the level drives the timeline.
struct AudioSourcePayload
{
    std::uint32_t timelineId = 0;
    std::uint16_t band = 0;
    std::uint16_t channel = 0;
    std::uint8_t source = 0;
    std::uint8_t peak = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<8>(&AudioSourcePayload::timelineId), at<12>(&AudioSourcePayload::band),
                          at<14>(&AudioSourcePayload::channel), at<16>(&AudioSourcePayload::source),
                          at<17>(&AudioSourcePayload::peak)};
    }
};

// ReleaseAll and ReleasePlaybackGroup: which playbacks (1 each), with which
// fade; the group kind also names the playback group and whether those
// outside it (1) rather than inside go.
struct PlaybackReleasePayload
{
    std::int64_t time = 0;
    std::uint8_t timelines = 0;
    std::uint8_t scenes = 0;
    std::int32_t fade = 0;
    std::uint32_t playbackGroup = 0;
    std::uint8_t outside = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<0>(&PlaybackReleasePayload::time),           at<8>(&PlaybackReleasePayload::timelines),
                          at<9>(&PlaybackReleasePayload::scenes),         at<12>(&PlaybackReleasePayload::fade),
                          at<16>(&PlaybackReleasePayload::playbackGroup), at<20>(&PlaybackReleasePayload::outside)};
    }
};

// SetMasterLevel, SetMasterLevelAlt, RaiseMasterLevel, LowerMasterLevel:
// the group fader's key, the level or the step (0x10000 the full one), its
// fade and the delay before it.
struct GroupFaderPayload
{
    std::int64_t time = 0;
    std::uint32_t key = 0;
    std::int32_t level = 0;
    std::int32_t fade = 0;
    std::int32_t delay = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<0>(&GroupFaderPayload::time), at<8>(&GroupFaderPayload::key),
                          at<12>(&GroupFaderPayload::level), at<16>(&GroupFaderPayload::fade),
                          at<20>(&GroupFaderPayload::delay)};
    }
};

// ShowLook (its look the command's heap record at P8) and ReleaseLayer: the
// layer (0 the overrides, 1 and 2 the live-edit layers) and the fade.
struct LayerPayload
{
    std::int32_t layer = 0;
    std::int32_t fade = 0;

    static constexpr auto layout() { return std::tuple{at<0>(&LayerPayload::layer), at<4>(&LayerPayload::fade)}; }
};

// SuppressSchedule: whether the schedule is suppressed (1), as of when.
struct ScheduleSuppressionPayload
{
    std::int64_t time = 0;
    std::uint8_t suppressed = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<0>(&ScheduleSuppressionPayload::time), at<8>(&ScheduleSuppressionPayload::suppressed)};
    }
};

// SetControllerInput: the input, whether it is digital (1) or analog, and
// its state (1 pressed) or level.
struct ControllerInputPayload
{
    std::uint32_t input = 0;
    std::uint8_t digital = 0;
    std::uint32_t value = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<8>(&ControllerInputPayload::input), at<12>(&ControllerInputPayload::digital),
                          at<16>(&ControllerInputPayload::value)};
    }
};

// ParkChannel and UnparkChannel: the universe, the channel and (parking)
// the value it is held at.
struct ChannelPayload
{
    std::uint32_t universeId = 0;
    std::uint32_t channel = 0;
    std::uint8_t value = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<8>(&ChannelPayload::universeId), at<12>(&ChannelPayload::channel),
                          at<16>(&ChannelPayload::value)};
    }
};

// SetVolume: the output volume, which the engine keeps no copy of.
struct VolumePayload
{
    std::uint8_t volume = 0;

    static constexpr auto layout() { return std::tuple{at<0>(&VolumePayload::volume)}; }
};

// SetTimingMode and SetEngineRate: the timing mode, or the engine clock's
// rate (0x10000 the normal one).
struct EngineValuePayload
{
    std::int32_t value = 0;

    static constexpr auto layout() { return std::tuple{at<0>(&EngineValuePayload::value)}; }
};

// Jump: the shift of the engine clock and the timeline that bounds it in a
// simulation (-1 none).
struct JumpPayload
{
    std::int32_t offset = 0;
    std::int32_t timelineId = -1;

    static constexpr auto layout() { return std::tuple{at<0>(&JumpPayload::offset), at<4>(&JumpPayload::timelineId)}; }
};

// SetScheduleDateTime: the Julian day and the milliseconds of that day (0
// when the time was invalid).
struct ScheduleDateTimePayload
{
    std::int32_t julianDay = 0;
    std::int32_t millisecondsOfDay = 0;

    static constexpr auto layout()
    {
        return std::tuple{at<0>(&ScheduleDateTimePayload::julianDay),
                          at<4>(&ScheduleDateTimePayload::millisecondsOfDay)};
    }
};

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

// A command of the kind carrying its own payload: a payload of another kind
// does not compile.
template <CommandKind Kind>
Command makeCommand(const PayloadOf<Kind>& payload)
{
    Command command(Kind);
    command.write(payload);
    return command;
}

template <CommandKind Kind>
Command timedCommand(std::uint32_t id, std::int64_t time, std::int32_t fade)
{
    return makeCommand<Kind>(TimedPayload{.time = time, .id = id, .fade = fade});
}

} // namespace PlaybackAPI
