#pragma once

// The layer through which remote and scripted users act on the running
// engine: scripts, the web interface, remote sites, touch screens, the simple
// Ethernet API, MQTT and the mobile application. Each operation does one
// thing through the playback function interface and writes one log line that
// names the caller, the action and the object, so the project log reads as an
// audit trail. The layer keeps no state of its own.
//
// The layer trusts its callers: each front end authenticates its users before
// it calls here. Fades and delays are hundredths of a second (2147483647: the
// object's default time); rates, positions and levels are 16.16.

#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

class PlaybackEngine;

namespace UserApi {

struct ScriptApiCaller
{
};
// The web client's name may be empty.
struct WebApiCaller
{
    std::string name;
};
struct RemoteSiteCaller
{
};
struct TouchscreenCaller
{
};
struct SimpleEthernetApiCaller
{
};
struct MqttIntegrationCaller
{
};
struct MobileAppCaller
{
};

using Caller = std::variant<ScriptApiCaller, WebApiCaller, RemoteSiteCaller, TouchscreenCaller,
                            SimpleEthernetApiCaller, MqttIntegrationCaller, MobileAppCaller>;

constexpr std::int32_t DefaultTime = 2147483647;

// "Script API: ", "Web API (name): ", ...: what starts each line.
std::string prefixOf(const Caller& caller);

void startScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int64_t time, const Caller& caller);
void releaseScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time,
                  const Caller& caller);
void toggleScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time,
                 const Caller& caller);
void startTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, const Caller& caller);
void releaseTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade, std::int64_t time,
                     const Caller& caller);
void toggleTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade, std::int64_t time,
                    const Caller& caller);
void pauseTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, const Caller& caller);
void resumeTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, const Caller& caller);
void setTimelineRate(PlaybackEngine& engine, std::uint32_t timelineId, std::uint32_t rate, std::int64_t time,
                     const Caller& caller);
// A 16.16 fraction of the timeline's length.
void setTimelinePosition(PlaybackEngine& engine, std::uint32_t timelineId, std::uint32_t position,
                         std::int64_t time, const Caller& caller);
// Hundredths of a second.
void setTimelinePositionMs(PlaybackEngine& engine, std::uint32_t timelineId, std::uint32_t position,
                           std::int64_t time, const Caller& caller);
// The earliest flag of that exact name; a line when none has it.
void setTimelinePositionToFlag(PlaybackEngine& engine, std::uint32_t timelineId, const QString& flagName,
                               std::int64_t time, const Caller& caller);
void setTimelineTimeSource(PlaybackEngine& engine, std::uint32_t timelineId, bool realtime, const Caller& caller);
// Bus 100 to 111; the offset is kept with the timeline's playback.
void setTimelineTimecodeSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t bus,
                               std::int32_t offset, const Caller& caller);
// Bus 200 to 203.
void setTimelineAudioSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t bus, std::uint16_t band,
                            std::uint16_t channel, std::uint8_t peak, const Caller& caller);
void pauseAll(PlaybackEngine& engine, std::int64_t time, const Caller& caller);
void resumeAll(PlaybackEngine& engine, std::int64_t time, const Caller& caller);
// Playback group -1: everything of the kinds; else only those in the group,
// or with `notInGroup` those outside it.
void releaseAll(PlaybackEngine& engine, std::int64_t time, std::int32_t fade, bool timelines, bool scenes,
                std::int32_t playbackGroup, bool notInGroup, const Caller& caller);
void setOutputDisabled(PlaybackEngine& engine, std::uint16_t protocol, bool disabled, const Caller& caller);
// An intensity master (`GroupFaderKey`).
void setLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level, std::int32_t fade,
              std::int32_t delay, const Caller& caller);
// "time" and "date" are read-only; false for them and for a name no slot has.
bool setTextSlot(PlaybackEngine& engine, const QString& name, const QString& text, const Caller& caller);
// Empty (error "Invalid text slot") for a name no slot has.
std::optional<QString> getTextSlot(PlaybackEngine& engine, const QString& name, QString& error);
// Buses 100 to 111 and 200 to 203; false (a line, nothing changed) for others.
bool setTimecodeBusEnabled(PlaybackEngine& engine, std::uint32_t bus, const Caller& caller, bool enable = true);
// A scene of a space, with its default fade.
void startSceneInSpace(PlaybackEngine& engine, std::uint32_t sceneId, std::int64_t time, const Caller& caller);
void setSpaceOff(PlaybackEngine& engine, std::uint32_t spaceId, std::int64_t time, const Caller& caller);
void activateTag(PlaybackEngine& engine, std::uint32_t tagId, std::int64_t time, const Caller& caller);

struct GroupSelection
{
    std::int32_t group = -1;
    bool notInGroup = false;
};
// "!Name" selects everything outside the playback group Name. Null or empty:
// no group. Empty optional (and a line) when no playback group has the name.
std::optional<GroupSelection> parseGroupName(PlaybackEngine& engine, const char* name, const Caller& caller);

// ---- overrides by colour component ----

enum OverrideKind : std::uint8_t { Fixture = 0, Group = 1, Space = 2 };
enum OverrideResult : std::int32_t { Applied = 0, NothingToOverride = 1, Refused = 2 };

// Each component: negative leaves it, bit 29 the marker (held), bit 30 a
// 16-bit value in the low 16 bits, otherwise an 8-bit value.
struct OverrideData
{
    std::int32_t intensity = -1;
    std::int32_t red = -1;
    std::int32_t green = -1;
    std::int32_t blue = -1;
    std::int32_t temperature = -1;
};

// The target number only names the target in the line (0: plural).
OverrideResult setOverride(PlaybackEngine& engine, std::uint32_t target, OverrideKind kind, std::uint32_t number,
                           const OverrideData& data, std::int32_t fade, const char* crossfadePath,
                           const Caller& caller);
// A set of fixture ids: any kind but Fixture is refused.
OverrideResult setOverride(PlaybackEngine& engine, Pellin::Bitvector fixtures, OverrideKind kind,
                           std::uint32_t number, const OverrideData& data, std::int32_t fade,
                           const char* crossfadePath, const Caller& caller);
// Target -1 clears every override.
void clearOverrides(PlaybackEngine& engine, std::int64_t target, OverrideKind kind, std::uint32_t number,
                    std::int32_t fade, const Caller& caller);
void clearAllOverrides(PlaybackEngine& engine, std::int32_t fade, const Caller& caller);

// "space 3", "group 2", "fixtures" (number 0 makes it plural).
std::string overrideTargetText(OverrideKind kind, std::uint32_t number);
// 0..65536 from a component value; -1 leave, -2 the marker.
std::int32_t overrideComponent(std::int32_t value);
// The id of the first crossfade path (array order) named so, ignoring case; 0 for none.
std::int32_t crossfadePathId(const char* name);

} // namespace UserApi
