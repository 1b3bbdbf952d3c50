#pragma once

// The payload of each command kind, defined once for the function interface
// that writes it and the engine that reads it: a record of named members
// and its `layout`, the byte position each member travels at (Command::write
// and Command::read go through it). The positions are those every poster,
// queue and log has always used; a payload names them, it never moves them.
// The heap records of the override kinds and the look of ShowLook are set
// apart (playback_command.h); the kind table (command_kind_table.h) binds
// each kind to its payload, its handler family and its heap record.

#include "playback/playback_command.h"

#include <cstdint>
#include <tuple>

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

} // namespace PlaybackAPI
