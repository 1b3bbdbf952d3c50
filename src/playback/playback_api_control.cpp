// The write side of the function interface: what starts, releases,
// overrides and masters playback. A call acts at once on the engine thread
// or while no engine thread exists, and is queued from any other thread.

#include "playback/playback_api.h"

#include "archive/committed_objects.h"
#include "model/core/audio_buses.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/look.h"
#include "output/controller_output_drivers.h"
#include "playback/command_kind_table.h"
#include "playback/command_payloads.h"
#include "playback/engine_state_lock.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"

#include <algorithm>
#include <cstring>

namespace PlaybackAPI {

namespace {

// Marks a fade the caller did not choose. Starts and the live looks pass it on as it is, while the
// clear calls for a space, fixture or group first turn it into 0 through immediateForDefault.
constexpr std::int32_t DefaultFade = PlaybackEngine::DefaultFade;

// True on the engine thread, and also while no engine is running, since then there is no pass to
// race with. Callers that return an answer use it to decide whether they may look at live playback
// state themselves.
bool actsAtOnce(const PlaybackEngine& engine)
{
    return engine.isEngineThread() || !engine.isRunning();
}

// Callers hand in a temporary, but a named rvalue reference is an lvalue, so submit gets the
// command as one. Nothing here looks at the command again once submit returns.
void send(PlaybackEngine& engine, Command&& command)
{
    submit(engine, command);
}

// Turns the public override struct into the form the command records carry. The bytes are copied
// unchanged, so the special values Leave and Hold arrive exactly as the caller set them.
OverrideValues toValues(const OverrideParams& params)
{
    // The copy below takes its length from the destination. If a field were added to one side
    // alone, the copy would read past the source or drop its tail, so a size mismatch stops the
    // build. Only the size is checked: reordering fields of equal size would still compile and
    // needs both sides changed together.
    static_assert(sizeof(OverrideParams) == sizeof(OverrideValues::bytes), "override values travel as 28 bytes");
    OverrideValues values;
    std::memcpy(values.bytes, &params, sizeof values.bytes);
    return values;
}

// Asks the committed objects, not the engine. The answer describes the moment of the call and does
// not promise that the fixture is still there when a queued command runs.
bool fixtureExists(std::uint32_t fixtureId)
{
    return static_cast<bool>(findCommittedObject<Fixture>(fixtureId));
}

// A release fade of the default clears at once.
std::int32_t immediateForDefault(std::int32_t fade)
{
    // A fade of 2000 goes through as 2000, and only the DefaultFade marker becomes 0.
    return fade == DefaultFade ? 0 : fade;
}

} // namespace

// ---- timelines ----

void startTimeline(PlaybackEngine& engine, std::uint32_t id, std::int64_t time)
{
    // A start takes no fade from its caller, so the marker travels and the choice is left to the
    // receiver.
    send(engine, timedCommand<StartTimeline>(id, time, DefaultFade));
}

void releaseTimeline(PlaybackEngine& engine, std::uint32_t id, std::int32_t fade, std::int64_t time)
{
    // Watch the order: this function takes fade before time, but timedCommand wants id, time,
    // fade. Both are plain integers, so a swap would compile.
    send(engine, timedCommand<ReleaseTimeline>(id, time, fade));
}

// Returns true only when the call acts at once and the timeline exists and is inactive, so that
// the toggle is about to start it. From another thread the result is false whatever the toggle
// will do, so false must not be read as "released".
bool toggleTimeline(PlaybackEngine& engine, std::uint32_t id, std::int32_t fade, std::int64_t time)
{
    bool started = false;
    // The state has to be read before the send: a command that acts at once would already have
    // flipped isActive, and the answer would come out reversed.
    if (actsAtOnce(engine)) {
        const TimelinePlayback* timeline = engine.getTimelinePlayback(id);
        started = timeline && !timeline->isActive();
    }
    send(engine, timedCommand<ToggleTimeline>(id, time, fade));
    return started;
}

void pauseTimeline(PlaybackEngine& engine, std::uint32_t id, std::int64_t time)
{
    // A hold has no fade, so the slot is filled with 0.
    send(engine, timedCommand<HoldTimeline>(id, time, 0));
}

void resumeTimeline(PlaybackEngine& engine, std::uint32_t id, std::int64_t time)
{
    send(engine, timedCommand<ContinueTimeline>(id, time, 0));
}

void setTimelineRate(PlaybackEngine& engine, std::uint32_t id, std::int64_t time, std::uint32_t rate)
{
    // Rate and position share one payload with a signed value field. The rate is cast bit for bit,
    // so one of 0x80000000 or more travels as a negative number and has to be cast back by whoever
    // reads it.
    send(engine,
         makeCommand<SetTimelineRate>(TimelineValuePayload{.time = time, .timelineId = id, .value = static_cast<std::int32_t>(rate)}));
}

void setTimelinePosition(PlaybackEngine& engine, std::uint32_t id, std::int64_t time, std::int32_t position)
{
    send(engine,
         makeCommand<SetTimelinePosition>(TimelineValuePayload{.time = time, .timelineId = id, .value = position}));
}

void pauseAllTimelines(PlaybackEngine& engine, std::int64_t time)
{
    // The command is for all timelines, so 0 merely fills the id slot and does not select timeline
    // 0.
    send(engine, timedCommand<HoldAllTimelines>(0, time, 0));
}

void resumeAllTimelines(PlaybackEngine& engine, std::int64_t time)
{
    send(engine, timedCommand<ContinueAllTimelines>(0, time, 0));
}

// ---- static scenes ----

void startStaticScene(PlaybackEngine& engine, std::uint32_t id, std::int64_t time)
{
    send(engine, timedCommand<StartStaticScene>(id, time, DefaultFade));
}

void releaseStaticScene(PlaybackEngine& engine, std::uint32_t id, std::int32_t fade, std::int64_t time)
{
    send(engine, timedCommand<ReleaseStaticScene>(id, time, fade));
}

// Works like toggleTimeline, with the same limit on the result, but takes time before fade where
// toggleTimeline takes fade before time. The compiler will not notice arguments copied from one
// call to the other.
bool toggleStaticScene(PlaybackEngine& engine, std::uint32_t id, std::int64_t time, std::int32_t fade)
{
    bool started = false;
    if (actsAtOnce(engine)) {
        const StaticScenePlayback* scene = engine.getStaticScenePlayback(id);
        started = scene && !scene->isActive();
    }
    send(engine, timedCommand<ToggleStaticScene>(id, time, fade));
    return started;
}

// ---- releases ----

void releaseAll(PlaybackEngine& engine, std::int64_t time, std::int32_t fade, bool timelines, bool scenes)
{
    // The two switches travel as bytes of exactly 0 or 1. The group fields are left out and keep
    // the payload's defaults, because this command kind is not tied to a group.
    send(engine, makeCommand<ReleaseAll>(PlaybackReleasePayload{.time = time,
                                                                .timelines = std::uint8_t(timelines ? 1 : 0),
                                                                .scenes = std::uint8_t(scenes ? 1 : 0),
                                                                .fade = fade}));
}

// Uses the payload of releaseAll with the group fields filled in. The signed group is cast to
// unsigned, so -1 arrives as 0xffffffff.
void releaseAllInGroup(PlaybackEngine& engine, std::int64_t time, std::int32_t fade, std::int32_t playbackGroup,
                       bool outside, bool timelines, bool scenes)
{
    send(engine, makeCommand<ReleasePlaybackGroup>(PlaybackReleasePayload{.time = time,
                                                    .timelines = std::uint8_t(timelines ? 1 : 0),
                                                    .scenes = std::uint8_t(scenes ? 1 : 0),
                                                    .fade = fade,
                                                    .playbackGroup = static_cast<std::uint32_t>(playbackGroup),
                                                    .outside = std::uint8_t(outside ? 1 : 0)}));
}

// ---- overrides ----

std::int32_t setOverride(PlaybackEngine& engine, std::uint32_t target, const OverrideParams& values)
{
    // The values are too large for the small inline payloads, so they go into a heap record whose
    // ownership moves into the command. The pointer is empty after the move and must not be used
    // again. The target id is not checked here and the result is 0 in every case.
    auto record = std::make_unique<TargetOverrideRecord>();
    record->targetId = target;
    record->values = toValues(values);
    send(engine, makeCommand<OverrideTarget>(std::move(record)));
    return 0;
}

std::int32_t clearSpaceOverride(PlaybackEngine& engine, std::uint32_t spaceId, std::int32_t fade)
{
    // The command carries time 0, as this call has no time parameter. A caller passing DefaultFade
    // gets an immediate clear.
    send(engine, timedCommand<ClearSpaceOverride>(spaceId, 0, immediateForDefault(fade)));
    return 0;
}

// The result reads the other way round from what one may expect: true means refused because the
// fixture is unknown, false means the override was posted. The group and clear variants below that
// return bool follow the same rule.
bool setFixtureOverride(PlaybackEngine& engine, std::uint32_t fixtureId, const OverrideParams& values)
{
    if (!fixtureExists(fixtureId))
        return true;
    auto record = std::make_unique<FixtureOverrideRecord>();
    record->fixtureId = fixtureId;
    record->values = toValues(values);
    post(engine, makeCommand<OverrideFixture>(std::move(record)));
    return false;
}

// Applies one set of values to many fixtures, all or nothing. It takes the caller's set by
// reference and empties it on success. With ids 3, 7 and 9 where 7 is unknown, it returns 1, posts
// nothing and leaves the set as it was.
std::int32_t setFixtureSetOverride(PlaybackEngine& engine, Pellin::Bitvector& fixtureIds, const OverrideParams& values)
{
    // Every id is checked before anything is moved, which is what lets a refusal leave the
    // caller's set intact. An empty set passes the loop and is posted as such.
    for (auto id = fixtureIds.find_first(); id != Pellin::Bitvector::npos; id = fixtureIds.find_next(id))
        if (!fixtureExists(static_cast<std::uint32_t>(id)))
            return 1;
    auto record = std::make_unique<FixturesOverrideRecord>();
    record->fixtureIds = std::make_unique<Pellin::Bitvector>(std::move(fixtureIds));
    // A moved-from object may hold anything valid, so a fresh set is assigned to make sure the
    // caller sees an empty one.
    fixtureIds = Pellin::Bitvector();
    record->values = toValues(values);
    post(engine, makeCommand<OverrideFixtures>(std::move(record)));
    return 0;
}

bool setGroupOverride(PlaybackEngine& engine, std::uint32_t groupId, const OverrideParams& values)
{
    // An empty element list is the test for a usable group, so a group that exists but has no
    // elements is refused too.
    if (engine.getGroupElementIds(groupId).empty())
        return true;
    auto record = std::make_unique<GroupOverrideRecord>();
    record->groupId = groupId;
    record->values = toValues(values);
    post(engine, makeCommand<OverrideGroup>(std::move(record)));
    return false;
}

// Asks for more than setFixtureOverride does: the fixture must exist and also have at least one
// element, otherwise there is nothing to release and the call returns true.
bool clearFixtureOverride(PlaybackEngine& engine, std::uint32_t fixtureId, std::int32_t fade)
{
    const auto fixture = findCommittedObject<Fixture>(fixtureId);
    // The null test must stay first, as the second half dereferences the fixture.
    if (!fixture || fixture->getElementIds().empty())
        return true;
    post(engine, timedCommand<ReleaseFixtureOverride>(fixtureId, 0, immediateForDefault(fade)));
    return false;
}

bool clearGroupOverride(PlaybackEngine& engine, std::uint32_t groupId, std::int32_t fade)
{
    if (engine.getGroupElementIds(groupId).empty())
        return true;
    post(engine, timedCommand<ReleaseGroupOverride>(groupId, 0, immediateForDefault(fade)));
    return false;
}

void clearAllOverrides(PlaybackEngine& engine, std::int32_t fade)
{
    // Overrides are cleared as layer 0 with the command that also releases the live looks on
    // layers 1 and 2. The fade goes through as given, without immediateForDefault.
    post(engine, makeCommand<ReleaseLayer>(LayerPayload{.layer = 0, .fade = fade}));
}

// ---- spaces, tags and schedule ----

void startSceneInSpace(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time)
{
    // No space id travels with the command; the scene id alone says what to start.
    send(engine, timedCommand<StartScene>(sceneId, time, fade));
}

// Starts a scene and returns only after waiting for a refresh, for callers that want to look at
// the result straight away.
void startSceneShownAtOnce(PlaybackEngine& engine, std::uint32_t sceneId)
{
    // Engine time 0 is the very start, which nothing precedes.
    const std::int64_t now = getEngineTime(engine);
    // The start is set one time unit back, so it already lies in the past when the refresh
    // evaluates it. With the clock at 5000 the scene starts at 4999; with the clock at 0 the clamp
    // keeps the time at 0 instead of -1.
    startSceneInSpace(engine, sceneId, DefaultFade, std::max<std::int64_t>(0, now - 1));
    // The wait has to follow the send, or it could be satisfied by a refresh that does not know
    // the start yet.
    waitForRefresh(engine);
}

void setSpaceOff(PlaybackEngine& engine, std::uint32_t spaceId, std::int64_t time)
{
    // A negative id means the space has no off scene, and then the call does nothing. The sign is
    // tested before the cast, since -1 would otherwise turn into scene 4294967295.
    const std::int32_t offScene = engine.getSpaceEngine().getOffSceneId(spaceId);
    if (offScene >= 0)
        startSceneInSpace(engine, static_cast<std::uint32_t>(offScene), DefaultFade, time);
}

void activateTag(PlaybackEngine& engine, std::uint32_t tagId, std::int64_t time)
{
    // No tag has an id at or beyond the engine's table.
    if (tagId >= TagEngine::MaxTags)
        return;
    send(engine, timedCommand<ActivateTag>(tagId, time, DefaultFade));
}

void setScheduleSuppressed(PlaybackEngine& engine, bool suppressed)
{
    // The time is the engine's time at the moment of the call, so a queued command keeps the time
    // at which the change was asked for.
    send(engine,
         makeCommand<SuppressSchedule>(ScheduleSuppressionPayload{.time = engine.getEngineTime(),
                                                                  .suppressed = std::uint8_t(suppressed ? 1 : 0)}));
}

namespace {

// Carries both kinds of input in one payload. The digital flag tells the reader whether value is a
// pressed state of 0 or 1 or a level from 0 to 255.
void sendControllerInput(PlaybackEngine& engine, std::uint32_t input, bool digital, std::uint32_t value)
{
    send(engine,
         makeCommand<SetControllerInput>(ControllerInputPayload{.input = input, .digital = std::uint8_t(digital ? 1 : 0), .value = value}));
}

} // namespace

void setControllerInputPressed(PlaybackEngine& engine, std::uint32_t input, bool pressed)
{
    sendControllerInput(engine, input, true, pressed ? 1 : 0);
}

void setControllerInputLevel(PlaybackEngine& engine, std::uint32_t input, std::uint8_t level)
{
    sendControllerInput(engine, input, false, level);
}

// ---- time sources ----

// Every tick reads a timeline's settings holding the pass mutex alone, so
// they change only on the engine thread: another thread queues them like
// the other changes. Taking the pass mutex here instead would stall the
// engine whenever an IO-module script sets one from a handler the tick
// waits for (its refresh, match and condition requests).

void setTimelineInternalSource(PlaybackEngine& engine, std::uint32_t id, std::uint8_t source)
{
    // Anything but 0 or 1 is dropped without a report. The three source setters accept separate
    // ranges, 0 to 1, 100 to 111 and 200 to 203, so a source number belongs to at most one of
    // them.
    if (source > 1)
        return;
    send(engine, makeCommand<SetTimelineInternalSource>(InternalSourcePayload{.timelineId = id, .source = source}));
}

void setTimecodeBusEnabled(PlaybackEngine& engine, std::uint32_t busId, bool enabled)
{
    // The tick reads the buses' times and levels, never this flag: the
    // state mutex only keeps two callers apart.
    EngineStateLock lock(engine);
    engine.getTimecodeBuses().setEnabled(busId, enabled);
}

void setTimelineTimecodeSource(PlaybackEngine& engine, std::uint32_t id, std::uint8_t source, std::int32_t offset)
{
    // Both ends are included, which gives twelve accepted numbers; 99 and 112 are ignored.
    if (source < 100 || source > 111)
        return;
    send(engine, makeCommand<SetTimelineTimecodeSource>(TimecodeSourcePayload{.timelineId = id, .offset = offset, .source = source}));
}

void setTimelineAudioSource(PlaybackEngine& engine, std::uint32_t id, std::uint8_t source, std::uint16_t band,
                            std::uint16_t channel, std::uint8_t peak)
{
    // This must come before the band check, which subtracts 200 to get a bus index and relies on
    // the result being 0 to 3.
    if (source < 200 || source > 203)
        return;
    const auto buses = findCommittedObject<AudioBuses>(AudioBuses::SingletonId);
    // Without committed audio buses no source can be set. A band above the bus's count is refused:
    // with a count of 8, band 9 is ignored.
    if (!buses || buses->getBandCount(source - 200) < band)
        return;
    send(engine, makeCommand<SetTimelineAudioSource>(AudioSourcePayload{.timelineId = id,
                                                                        .band = band,
                                                                        .channel = channel,
                                                                        .source = source,
                                                                        .peak = std::uint8_t(peak != 0 ? 1 : 0)}));
}

namespace {

// The drivers of the universe's controller, with the universe; null when
// either is missing.
ControllerOutputDrivers* driversOf(const PlaybackEngine& engine, std::uint32_t universeId,
                                   Archive::ConstObjectPtr<Universe>& universe)
{
    // The universe is handed back through the reference because getChannels needs it as well,
    // which saves a second lookup. Both callers hold the state lock around this.
    universe = findCommittedObject<Universe>(universeId);
    return universe ? engine.getControllerOutputDrivers(universe->getControllerId()) : nullptr;
}

} // namespace

// Gives the channels as a range from first up to, but not including, end. The lock ends with the
// call while the pointers live on, so a caller must not keep them across a change that could
// replace the drivers.
bool getUniverseChannels(const PlaybackEngine& engine, std::uint32_t universeId, const OutputChannel*& first,
                         const OutputChannel*& end)
{
    // Declared before the universe pointer, so it is destroyed after it and the pointer is let go
    // while the lock is still held.
    EngineStateLock lock(engine);
    Archive::ConstObjectPtr<Universe> universe;
    ControllerOutputDrivers* drivers = driversOf(engine, universeId, universe);
    return drivers && drivers->getChannels(*universe, first, end);
}

bool getUniverseChannelValue(const PlaybackEngine& engine, std::uint32_t universeId, std::uint32_t channel,
                             std::uint8_t& value)
{
    // Set first, so the early returns below leave 0 and not the caller's old value.
    value = 0;
    // Another thread reads what the last pass published: the live values
    // are written by the tick under the pass mutex, which the engine holds
    // while it waits for the IO-module runtime such a reader may run on.
    if (!actsAtOnce(engine))
        return engine.getPublishedChannelValue(universeId, channel, value);
    EngineStateLock lock(engine);
    Archive::ConstObjectPtr<Universe> universe;
    ControllerOutputDrivers* drivers = driversOf(engine, universeId, universe);
    const OutputChannel* first = nullptr;
    const OutputChannel* end = nullptr;
    // The order matters: a null driver stops the test before the universe is dereferenced, and the
    // range is only compared once getChannels has filled it. With 512 channels, 511 is the last
    // that is accepted.
    if (!drivers || !drivers->getChannels(*universe, first, end) || channel >= static_cast<std::size_t>(end - first))
        return false;
    value = first[channel].value();
    return true;
}

// Every tick resolves the channels' parks holding the pass mutex alone, so
// parks change only on the engine thread: another thread (an IO-module
// script, say) queues them like the other changes. Taking the pass mutex
// here instead would stall the engine, which holds it while it waits for
// the IO-module runtime.

namespace {

// Builds the park and unpark commands from one payload type. Unparking has no level to send, so
// value falls back to 0.
template <CommandKind Kind>
Command channelCommand(std::uint32_t universeId, std::uint32_t channel, std::uint8_t value = 0)
{
    return makeCommand<Kind>(ChannelPayload{.universeId = universeId, .channel = channel, .value = value});
}

} // namespace

// Acting at once, the result is the engine's own answer for this very channel. When queued, it
// only says that the universe has channels; the channel number is not checked against them, and
// the command is sent even if the answer is false.
bool parkChannel(PlaybackEngine& engine, std::uint32_t universeId, std::uint32_t channel, std::uint8_t value)
{
    if (actsAtOnce(engine)) {
        EngineStateLock lock(engine);
        return engine.parkChannel(universeId, channel, value);
    }
    // The answer is whether the universe's channels exist now; the change
    // step that could remove them runs under the state mutex.
    const OutputChannel* first = nullptr;
    const OutputChannel* end = nullptr;
    const bool found = getUniverseChannels(engine, universeId, first, end);
    send(engine, channelCommand<ParkChannel>(universeId, channel, value));
    return found;
}

void unparkChannel(PlaybackEngine& engine, std::uint32_t universeId, std::uint32_t channel)
{
    if (actsAtOnce(engine)) {
        EngineStateLock lock(engine);
        engine.unparkChannel(universeId, channel);
        return;
    }
    send(engine, channelCommand<UnparkChannel>(universeId, channel));
}

void setVolume(PlaybackEngine& engine, std::uint8_t volume)
{
    post(engine, makeCommand<SetVolume>(VolumePayload{.volume = volume}));
}

void setProtocolDisabled(PlaybackEngine& engine, std::uint16_t protocol, bool disabled)
{
    // This changes the engine directly on the calling thread under the state mutex; no command is
    // queued, so the setting is in place when the call returns.
    EngineStateLock lock(engine);
    engine.setOutputProtocolDisabled(protocol, disabled);
}

bool isProtocolDisabled(const PlaybackEngine& engine, std::uint16_t protocol)
{
    return engine.isOutputProtocolDisabled(protocol);
}

// ---- live-edit layers ----

namespace {

void showLook(PlaybackEngine& engine, std::int32_t layer, const Look& look, std::int32_t fade)
{
    // The look is copied into the command, so the caller may change or destroy its own as soon as
    // this returns.
    post(engine, makeCommand<ShowLook>(std::make_unique<Look>(look), LayerPayload{.layer = layer, .fade = fade}));
}

void releaseLayer(PlaybackEngine& engine, std::int32_t layer)
{
    // A live look is dropped without a fade, whatever fade it was shown with.
    post(engine, makeCommand<ReleaseLayer>(LayerPayload{.layer = layer, .fade = 0}));
}

} // namespace

void setLiveLook(PlaybackEngine& engine, const Look& look, bool immediate)
{
    // Layer 1 belongs to the first live look and layer 2 to the second, so each can be shown and
    // released without touching the other. Show and release must name the same layer.
    showLook(engine, 1, look, immediate ? 0 : DefaultFade);
}

void releaseLiveLook(PlaybackEngine& engine)
{
    releaseLayer(engine, 1);
}

void setSecondLiveLook(PlaybackEngine& engine, const Look& look)
{
    showLook(engine, 2, look, DefaultFade);
}

void releaseSecondLiveLook(PlaybackEngine& engine)
{
    releaseLayer(engine, 2);
}

void setLiveLookSpace(PlaybackEngine& engine, std::uint32_t spaceId)
{
    // Only the space id is sent; the command names no layer, and its time and fade are 0.
    post(engine, timedCommand<RestrictLayerToSpace>(spaceId, 0, 0));
}

// Unlike setSpaceOff, this does not look up the off scene here. The space id itself is sent,
// together with the caller's own fade.
void setSpaceOffWithFade(PlaybackEngine& engine, std::uint32_t spaceId, std::int32_t fade, std::int64_t time)
{
    send(engine, timedCommand<SpaceOff>(spaceId, time, fade));
}

// Moves a timeline to a share of its length, where 0x10000 stands for the whole. An unknown
// timeline is ignored when acting at once.
void setTimelinePositionFraction(PlaybackEngine& engine, std::uint32_t id, std::int64_t time, std::uint32_t fraction)
{
    if (actsAtOnce(engine)) {
        // The playback works out the position itself here, and the time argument is not used on
        // this path.
        if (TimelinePlayback* timeline = engine.getTimelinePlayback(id))
            timeline->setPositionFraction(static_cast<std::int32_t>(fraction));
        return;
    }
    // The product is formed in 64 bits, since a length of 60000 times 0x10000 already exceeds 32.
    // Adding 0x8000 rounds to the nearest before the shift: length 1001 at 0x8000 gives 500.5 and
    // becomes 501. A timeline with no committed cues has length 0 and so yields position 0.
    const std::int64_t position = (std::int64_t(getTimelineLength(id)) * fraction + 0x8000) >> 16;
    send(engine, makeCommand<SetTimelinePosition>(TimelineValuePayload{.time = time,
                                                                       .timelineId = id,
                                                                       .value = static_cast<std::int32_t>(position)}));
}

} // namespace PlaybackAPI
