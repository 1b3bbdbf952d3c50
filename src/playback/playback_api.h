#pragma once

// How other parts of the program reach the engine. A call that changes
// playback state acts at once when it runs on the engine thread or while no
// engine thread exists, and otherwise queues a command for the engine
// thread. The functions without an engine argument use the program's engine.

#include "pellin_core/id_set.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class Look;
class IdleRelease;
class PlaybackEngine;
struct FunctionValue;
struct OutputChannel;
struct OverrideParams;

namespace PlaybackAPI {

class Command;
struct ParameterInfo;

// Acts on the command at once or queues it (waiting, with wait, as
// PlaybackEngine::postCommand does). A command that cannot be queued because
// the thread stopped meanwhile is dropped; its payload is freed with it.
// False when a wait was refused: the engine did not execute the command
// within the bound. The refusal is logged unless the calling thread bounds
// its waits itself (WaitLimit), whose owner reports its time-outs.
bool submit(PlaybackEngine& engine, Command& command, bool wait = false);
// Always queued: dropped while no engine thread exists; on the engine thread
// (a trigger action during the tick) it acts at once. False as for submit.
bool post(PlaybackEngine& engine, Command&& command, bool wait = false);
// Queued as post queues it, and the engine woken for it: returns once the
// engine has executed it and everything queued before it, without waiting
// for the engine's next pass or the tick after it (PlaybackEngine::
// handOverCommand). For a caller that needs the commands taken, not their
// effect on a tick. False as for submit.
bool handOver(PlaybackEngine& engine, Command&& command);
// Queued as post queues it, and the engine woken for a whole pass at once:
// returns once a pass begun after the call has ticked (unless ticks are
// suspended), then executed it and everything queued before it
// (PlaybackEngine::passCommand). For a caller that needs a tick after its
// call without waiting for the engine's next period. False as for submit.
bool passNow(PlaybackEngine& engine, Command&& command);
// Queued as post queues it, and the engine woken for a refresh between its
// passes: returns once the engine has applied the recorded changes,
// executed it and everything queued before it and brought the playbacks
// and fixture elements up to its clock, without sending output
// (PlaybackEngine::refreshCommand). For a caller whose effect the plan
// should show at once. False as for submit.
bool refreshNow(PlaybackEngine& engine, Command&& command);

std::int64_t getEngineTime(const PlaybackEngine& engine);
// Returns when everything posted before it has been executed; at once with
// no engine thread. False when the engine did not get there within the
// wait bound (see submit).
bool waitForCommands(PlaybackEngine& engine);
// Returns once the engine, woken for it, has run a pass begun after the
// call (see passNow); at once with no engine thread.
bool waitForPass(PlaybackEngine& engine);
// Returns once the engine, woken for it, has executed everything posted
// before it and brought its elements up to its clock (see refreshNow), so
// that the plan shows their effect without waiting for the next pass; at
// once with no engine thread.
bool waitForRefresh(PlaybackEngine& engine);

// ---- life cycle (GUI thread) ----

// Not while the engine thread runs (a trap).
void activateProject(PlaybackEngine& engine, const QString& workingFolder, bool keepMasterLevels);
void loadInteractionBindings(PlaybackEngine& engine);
void start(PlaybackEngine& engine);
// Joins the thread; commands still queued are destroyed unexecuted.
void stop(PlaybackEngine& engine);
// After stop (a trap otherwise).
void deactivateProject(PlaybackEngine& engine);
void setWorkingFolder(PlaybackEngine& engine, const QString& workingFolder);

// ---- project changes (the committing thread, while it delivers) ----

// Record a committed change set, a single-object change and the end of the
// edit; the engine applies them in its next pass after the edit ended.
void notifyArrayChanged(PlaybackEngine& engine, const Archive::ArrayChangeSignal& signal);
void notifyObjectChanged(PlaybackEngine& engine, const Archive::ObjectChangeSignal& signal);
// With `release`, what the engine's finished passes let go of is freed
// through it, once the calling (GUI) thread is idle.
void applyArchiveChanges(PlaybackEngine& engine, IdleRelease* release = nullptr);

// Intensity masters of groups and spaces (GroupFader keys): levels and
// amounts 16.16, fade and delay in centiseconds.
void setMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level,
                    std::int32_t fade, std::int32_t delay);
void increaseMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                         std::int32_t fade, std::int32_t delay);
void decreaseMasterLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t amount,
                         std::int32_t fade, std::int32_t delay);
// Whole percent; 100 for a master at full.
std::int32_t getMasterLevel(const PlaybackEngine& engine, std::uint32_t key);

// What the display shows of a function of a fixture element (under the
// engine's change mutex); names cleared when the element does not exist.
void getParameterInfo(PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId, ParameterInfo& info);

// ---- engine clock and simulation controls (queued; dropped while no
// engine thread exists; on the engine thread they act at once) ----

bool isRunning(const PlaybackEngine& engine);
bool isClockPaused(const PlaybackEngine& engine);
// While suspended the engine still executes commands but does not tick.
void suspendTicks(PlaybackEngine& engine);
void resumeTicks(PlaybackEngine& engine);
bool areTicksSuspended(const PlaybackEngine& engine);
void setSimulationTimeMode(PlaybackEngine& engine, bool on);
void setPreviewStart(PlaybackEngine& engine, bool on);
void setTimeSourceMode(PlaybackEngine& engine, std::int32_t mode);
void setClockPaused(PlaybackEngine& engine, bool paused);
void setClockRate(PlaybackEngine& engine, std::uint32_t rate);
// Handed over (see handOver): the engine is woken to take the jump at once
// rather than at its next pass, so a jump in the simulation shows without a
// period's delay; false when the wait was refused, as for waitForCommands.
// Engine time never goes below 0.
bool shiftClock(PlaybackEngine& engine, std::int32_t timelineId, std::int32_t offset);
void setSimulatedDateTime(PlaybackEngine& engine, const QDateTime& dateTime);
// Handed over (see handOver): returns once the engine has reset; false when
// the wait was refused, as for waitForCommands.
bool resetSimulation(PlaybackEngine& engine);
// These wait; false when the wait was refused, as for waitForCommands.
bool resetPlayback(PlaybackEngine& engine, bool wait);
bool startTimelineAndWait(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade);
bool releaseTimelineAndWait(PlaybackEngine& engine, std::uint32_t timelineId);
// As resetPlayback with a wait, startTimelineAndWait and
// releaseTimelineAndWait, each executed in a pass the engine runs at once
// for it (see passNow) instead of on its period: for a click that waits.
bool resetPlaybackNow(PlaybackEngine& engine);
bool startTimelineNow(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade);
bool releaseTimelineNow(PlaybackEngine& engine, std::uint32_t timelineId);
// The timeline's position (hundredths of a second from its start, as its
// cues count) set, its look at that position shown at once (see
// refreshNow): for a scrub, which lands where it is dragged whatever the
// engine's clock did meanwhile (a loop begun at the end, a jump limited).
bool setTimelinePositionNow(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t position);

// "RGB: (r, g, b), Temperature: t, Intensity: i" with "-" for a value left
// alone and "Snapshot" for a held one; parts of all-left values are omitted.
std::string describeOverride(const OverrideParams& values);

// ---- state queries (under the engine's state mutex unless called on the
// engine thread); an id without a playback gives false, 0 or -1 ----

std::int32_t getTimelinePosition(const PlaybackEngine& engine, std::uint32_t timelineId); // milliseconds
bool isTimelineActive(const PlaybackEngine& engine, std::uint32_t timelineId);
bool isTimelineRunning(const PlaybackEngine& engine, std::uint32_t timelineId);
bool isTimelineHalted(const PlaybackEngine& engine, std::uint32_t timelineId);
bool isTimelineRunningOrHolding(const PlaybackEngine& engine, std::uint32_t timelineId);
bool isTimelineOnstage(const PlaybackEngine& engine, std::uint32_t timelineId);
bool isTimelineReleased(const PlaybackEngine& engine, std::uint32_t timelineId);
// Bits: 0 active, 1 halted, 2 running, 3 onstage, 4 released, 5 rate not 1.
// For an unknown id: false, bits 0, position and source untouched.
bool getTimelineState(const PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t& bits,
                      std::int32_t& position, std::uint8_t& source);
std::uint8_t getTimelineSourceBus(const PlaybackEngine& engine, std::uint32_t timelineId);
std::int32_t getTimelineTimeOffset(const PlaybackEngine& engine, std::uint32_t timelineId);
std::uint16_t getTimelineAudioBand(const PlaybackEngine& engine, std::uint32_t timelineId);
std::uint16_t getTimelineAudioChannel(const PlaybackEngine& engine, std::uint32_t timelineId);
std::uint8_t getTimelineAudioPeak(const PlaybackEngine& engine, std::uint32_t timelineId);
// The last cue time of the compiled cue list (hundredths); 0 without one.
std::int32_t getTimelineLength(std::uint32_t timelineId);

bool isStaticSceneActive(const PlaybackEngine& engine, std::uint32_t sceneId);
bool isStaticSceneOnstage(const PlaybackEngine& engine, std::uint32_t sceneId);
bool isStaticSceneReleased(const PlaybackEngine& engine, std::uint32_t sceneId);
// Bits: 0 active, 3 onstage, 4 released.
bool getStaticSceneState(const PlaybackEngine& engine, std::uint32_t sceneId, std::uint8_t& bits);

// Playback group -1 considers every timeline or scene.
bool isAnyTimelineHalted(const PlaybackEngine& engine, std::int32_t playbackGroup);
bool isAnyTimelineRunning(const PlaybackEngine& engine, std::int32_t playbackGroup);
bool isAnyTimelineRunningOrHolding(const PlaybackEngine& engine, std::int32_t playbackGroup);
bool isAnyTimelineOnstage(const PlaybackEngine& engine, std::int32_t playbackGroup);
bool isAnyStaticSceneOnstage(const PlaybackEngine& engine, std::int32_t playbackGroup);

// Spaces: ids above 29 read as off, without off scene or children.
// The state word: the active scene id in the high 32 bits (0xffffffff for
// none); flags bit 0 overridden, bit 8 taken over by an enclosing space.
std::uint64_t getSpaceSceneState(PlaybackEngine& engine, std::uint32_t spaceId, std::uint16_t& flags);
// The engine time the space's current scene started as of, from which its
// timeline counts its position; -1 for none and above 29.
std::int64_t getSpaceSceneStartTime(PlaybackEngine& engine, std::uint32_t spaceId);
bool isSpaceOff(PlaybackEngine& engine, std::uint32_t spaceId);
std::int32_t getOffSceneId(PlaybackEngine& engine, std::uint32_t spaceId);
std::vector<std::int32_t> getChildGroupIds(PlaybackEngine& engine, std::uint32_t spaceId);
Pellin::Bitvector getChildSpaceIds(PlaybackEngine& engine, std::uint32_t spaceId);
std::vector<std::int32_t> getChildSceneIds(PlaybackEngine& engine, std::uint32_t spaceId);
// The scene's place in its space's list by user number; false when absent (index 0).
bool getIndexOfSceneIdInSpace(PlaybackEngine& engine, std::uint32_t sceneId, std::size_t& index);
std::int32_t getSceneIdInSpaceAt(PlaybackEngine& engine, std::size_t index, std::uint32_t spaceId);
// The current 16-bit output of the element's parameter; false when the
// element or the parameter is missing.
bool getDaliElementLevel(const PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId,
                         std::uint16_t& level);
// What the element's parameter for the function plays now, as the live
// parameter editor holds a value: set, the current output value, and from
// the level element that settled the last tick its crossfade path (0 for the
// parameter's own) and effect settings as the look element programmed them
// (the active part of the period as the size; shared size 0). Without such
// an element still playing, the level mode and effect kind read 0 and the
// other effect fields keep what value held. Untouched when the element or
// its parameter for the function is missing. Off the engine thread it waits
// for the running pass to end, so not from a thread a pass waits for (the
// IO-module runtime).
void getLiveParameterValue(const PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId,
                           FunctionValue& value);
// (1 << 32) | the current 16-bit output of the element's parameter for the
// function, or 0 when the element or the parameter is missing.
std::uint64_t getOutputValue(const PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId);
Pellin::Bitvector getActiveTags(PlaybackEngine& engine);
bool isTagActive(PlaybackEngine& engine, std::uint32_t tagId);
bool isScheduleSuppressed(PlaybackEngine& engine);

std::int64_t getPlaybackGroupIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
// Exact bytes: a name differing in case is another name.
std::int64_t getPlaybackGroupIdFromName(const PlaybackEngine& engine, const QByteArray& utf8Name);
// -1 for a number nobody has.
std::int64_t getFixtureIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
std::int64_t getGroupIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
std::int64_t getTimelineIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
std::int64_t getSceneIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
std::int64_t getSpaceIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
// A scene of a space (not a static scene).
std::int64_t getSpaceSceneIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
std::int64_t getTagSetIdFromNumber(const PlaybackEngine& engine, std::uint32_t number);
std::int64_t getTagIdFromNumbers(const PlaybackEngine& engine, std::uint32_t tagSetNumber, std::uint32_t tagNumber);
std::int64_t getTagIdFromTagSetIdAndUserNumber(const PlaybackEngine& engine, std::uint32_t tagSetId,
                                               std::uint32_t tagNumber);

// Script entries for content-target and adjustment transitions: this engine
// keeps none; setters are accepted and ignored, offsets are 0.
void setContentTransition(std::int32_t controllerId, std::uint8_t kind, std::uint32_t targetId, std::uint8_t targetByte,
                          std::int64_t time, const std::int32_t* value);
std::int32_t getContentTransitionOffset(std::uint8_t kind, std::uint32_t targetId, std::uint8_t targetByte);
void setAdjustmentTransition(std::uint32_t adjustmentValue, std::uint8_t kind, std::uint32_t adjustmentId,
                             std::int64_t time, const std::int32_t* value);
std::int32_t getAdjustmentTransitionOffset(std::uint8_t kind, std::uint32_t adjustmentId);

// ---- control operations: at once on the engine thread or with no engine
// thread, else queued; a fade of 0x7fffffff asks for the default ----

void startTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time);
void releaseTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade, std::int64_t time);
// True only when it started the timeline at once (never when queued).
bool toggleTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade, std::int64_t time);
void pauseTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time);
void resumeTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time);
void setTimelineRate(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, std::uint32_t rate);
void setTimelinePosition(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, std::int32_t position);
void pauseAllTimelines(PlaybackEngine& engine, std::int64_t time);
void resumeAllTimelines(PlaybackEngine& engine, std::int64_t time);

void startStaticScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int64_t time);
void releaseStaticScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time);
// True only when it started the scene at once.
bool toggleStaticScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int64_t time, std::int32_t fade);

// With both timelines and scenes the overrides are released too.
void releaseAll(PlaybackEngine& engine, std::int64_t time, std::int32_t fade, bool timelines, bool scenes);
void releaseAllInGroup(PlaybackEngine& engine, std::int64_t time, std::int32_t fade, std::int32_t playbackGroup,
                       bool outside, bool timelines, bool scenes);

// Overrides. The fixture and group setters and clearers answer true (1)
// when nothing was there to override or clear, so nothing was posted.
std::int32_t setOverride(PlaybackEngine& engine, std::uint32_t target, const OverrideParams& values);
std::int32_t clearSpaceOverride(PlaybackEngine& engine, std::uint32_t spaceId, std::int32_t fade);
bool setFixtureOverride(PlaybackEngine& engine, std::uint32_t fixtureId, const OverrideParams& values);
// Moves the set into the command when every id names a fixture.
std::int32_t setFixtureSetOverride(PlaybackEngine& engine, Pellin::Bitvector& fixtureIds,
                                   const OverrideParams& values);
bool setGroupOverride(PlaybackEngine& engine, std::uint32_t groupId, const OverrideParams& values);
bool clearFixtureOverride(PlaybackEngine& engine, std::uint32_t fixtureId, std::int32_t fade);
bool clearGroupOverride(PlaybackEngine& engine, std::uint32_t groupId, std::int32_t fade);
// 0x7fffffff: the override playback's default release.
void clearAllOverrides(PlaybackEngine& engine, std::int32_t fade);

void startSceneInSpace(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time);
// A user's start of a scene (a station's press) with the scene's own fade,
// shown at once: returns once a refresh between the engine's passes has
// shown its look (see waitForRefresh). A static scene's look comes at the
// first refresh past its start, and the engine's time is that of its last
// pass, which the refresh may share: the start therefore counts from one
// centisecond before it, so the look never waits for the next pass (60 ms).
void startSceneShownAtOnce(PlaybackEngine& engine, std::uint32_t sceneId);
// Starts the space's Off scene with its default fade; nothing above 29.
void setSpaceOff(PlaybackEngine& engine, std::uint32_t spaceId, std::int64_t time);
void activateTag(PlaybackEngine& engine, std::uint32_t tagId, std::int64_t time);
void setScheduleSuppressed(PlaybackEngine& engine, bool suppressed);
// An input of the project's controller as the controller reports it: a
// digital input pressed or released, an analog input's level (0 to 255).
// Bindings that read it carry it on at the next tick; an input they cannot
// read changes nothing.
void setControllerInputPressed(PlaybackEngine& engine, std::uint32_t input, bool pressed);
void setControllerInputLevel(PlaybackEngine& engine, std::uint32_t input, std::uint8_t level);

// Time sources, queued like the other changes (the tick reads them); a
// source outside the function's range (or an audio band beyond the bus's
// bands) changes nothing and queues nothing.
void setTimelineInternalSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t source);
void setTimelineTimecodeSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t source,
                               std::int32_t offset);
void setTimelineAudioSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t source,
                            std::uint16_t band, std::uint16_t channel, std::uint8_t peak);
// Timecode buses 100 to 111 and audio buses 200 to 203; other ids change
// nothing. Acts at once under the state mutex: no tick reads the flag.
void setTimecodeBusEnabled(PlaybackEngine& engine, std::uint32_t busId, bool enabled);
// The channel array of a universe from its controller's drivers; false when
// the universe, its controller's drivers or a driver of its kind is missing.
bool getUniverseChannels(const PlaybackEngine& engine, std::uint32_t universeId, const OutputChannel*& first,
                         const OutputChannel*& end);
// The value of channel (0-based) as the driver resolves it (park, overrides,
// then the source byte): live on the engine thread or without one; on other
// threads the value the engine published at the end of its last pass, so a
// reader never touches what the tick writes. False (value 0) when the
// universe is missing or has fewer channels.
bool getUniverseChannelValue(const PlaybackEngine& engine, std::uint32_t universeId, std::uint32_t channel,
                             std::uint8_t& value);
// Parks a channel (0..511) of the universe at the value; false as above.
// Queued like the other changes when called from another thread while the
// engine thread runs (the tick reads the parks); the answer then says
// whether the universe's channels existed when the park was queued.
bool parkChannel(PlaybackEngine& engine, std::uint32_t universeId, std::uint32_t channel, std::uint8_t value);
void unparkChannel(PlaybackEngine& engine, std::uint32_t universeId, std::uint32_t channel);
// The engine takes no action on the volume.
void setVolume(PlaybackEngine& engine, std::uint8_t volume);
// This engine keeps no per-protocol switch: accepted, never disabled.
void setProtocolDisabled(PlaybackEngine& engine, std::uint16_t protocol, bool disabled);
bool isProtocolDisabled(const PlaybackEngine& engine, std::uint16_t protocol);

// The live-edit layers (always queued): layer 1 shows a copy of the look at
// once or with the default fade, layer 2 with the default fade; a release
// removes the layer's elements at once.
void setLiveLook(PlaybackEngine& engine, const Look& look, bool immediate);
void releaseLiveLook(PlaybackEngine& engine);
void setSecondLiveLook(PlaybackEngine& engine, const Look& look);
void releaseSecondLiveLook(PlaybackEngine& engine);
// Confines layer 1 to the space's elements (none for an id without space).
void setLiveLookSpace(PlaybackEngine& engine, std::uint32_t spaceId);

void setSpaceOffWithFade(PlaybackEngine& engine, std::uint32_t spaceId, std::int32_t fade, std::int64_t time);
// Queued, the fraction becomes a position from the cue list's length at posting.
void setTimelinePositionFraction(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time,
                                 std::uint32_t fraction);

} // namespace PlaybackAPI
