// The read side of the function interface and the engine-clock controls.

#include "playback/playback_api.h"

#include "archive/committed_objects.h"
#include "model/programming/cuelist.h"
#include "model/programming/function_value.h"
#include "playback/command_kind_table.h"
#include "playback/command_payloads.h"
#include "playback/engine_state_lock.h"
#include "playback/ltp_play_el.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <mutex>

namespace PlaybackAPI {

namespace {

// Reads one value of a timeline's playback under the state lock; the
// fallback when it has none.
template <class T, class Read>
T readTimeline(const PlaybackEngine& engine, std::uint32_t id, T fallback, Read read)
{
    // Held until the function returns, so the playback found on the next line cannot be removed
    // while read looks at it.
    EngineStateLock lock(engine);
    const TimelinePlayback* timeline = engine.getTimelinePlayback(id);
    // The result is converted to T and returned by value. T should therefore not be a pointer or
    // reference into the playback, which would outlast the lock.
    return timeline ? static_cast<T>(read(*timeline)) : fallback;
}

// The counterpart of readTimeline for static scenes, with the same locking and the same use of the
// fallback.
template <class T, class Read>
T readScene(const PlaybackEngine& engine, std::uint32_t id, T fallback, Read read)
{
    EngineStateLock lock(engine);
    const StaticScenePlayback* scene = engine.getStaticScenePlayback(id);
    return scene ? static_cast<T>(read(*scene)) : fallback;
}

// Released means started at some point and no longer active. A playback that was never started is
// inactive too, but does not count. Taking the base class lets timelines and static scenes share
// the rule.
bool isReleased(const PlaybackBase& playback)
{
    return !playback.isActive() && playback.isStarted();
}

// Either state is enough, so a timeline that has stopped stepping but is still active counts as
// well.
bool isRunningOrHolding(const TimelinePlayback& timeline)
{
    return timeline.isStepping() || timeline.isActive();
}

// Tells whether a playback of the given group, or of any group when group is -1, has the property.
// It stops at the first match, and an empty list gives false. Playback must be the real type of
// all entries, because the cast below is not checked at run time.
template <class Playback, class List, class Property>
bool anyInGroup(const PlaybackEngine& engine, const List& list, std::int32_t group, Property property)
{
    EngineStateLock lock(engine);
    // The list comes in as a callable so that it is fetched here, after the lock is taken. Passing
    // the list itself would have the caller fetch it outside the lock.
    for (const auto& playback : list())
        if (group == -1 || static_cast<std::int64_t>(playback->getPlaybackGroup()) == group)
            if (property(static_cast<const Playback&>(*playback)))
                return true;
    return false;
}

template <class Property>
bool anyTimeline(const PlaybackEngine& engine, std::int32_t group, Property property)
{
    // decltype(auto) passes on whatever the getter returns, including a reference, where a plain
    // lambda would copy the list.
    return anyInGroup<TimelinePlayback>(engine, [&]() -> decltype(auto) { return engine.getTimelinePlaybacks(); },
                                        group, property);
}

// Puts the two special values into words and prints the rest as plain numbers. It must test them
// first, as they are ordinary integers and would otherwise show up as such.
std::string overrideValue(std::int32_t value)
{
    if (value == OverrideParams::Leave)
        return "-";
    if (value == OverrideParams::Hold)
        return "Snapshot";
    return std::to_string(value);
}

} // namespace

// ---- engine clock and simulation controls ----

bool isRunning(const PlaybackEngine& engine)
{
    return engine.isRunning();
}

// There are two separate pauses: this one reports the engine clock as frozen, while
// areTicksSuspended reports the pause set by suspendTicks. One can be on without the other being
// reported.
bool isClockPaused(const PlaybackEngine& engine)
{
    return engine.getTime().isFrozen();
}

// Set directly on the engine, unlike setClockPaused, which posts a command.
void suspendTicks(PlaybackEngine& engine)
{
    engine.setPaused(true);
}

void resumeTicks(PlaybackEngine& engine)
{
    engine.setPaused(false);
}

bool areTicksSuspended(const PlaybackEngine& engine)
{
    return engine.isPaused();
}

void setSimulationTimeMode(PlaybackEngine& engine, bool on)
{
    engine.setTimelineSimulationMode(on);
}

void setPreviewStart(PlaybackEngine& engine, bool on)
{
    engine.setPreviewStart(on);
}

void setTimeSourceMode(PlaybackEngine& engine, std::int32_t mode)
{
    post(engine, makeCommand<SetTimingMode>(EngineValuePayload{.value = mode}));
}

void setClockPaused(PlaybackEngine& engine, bool paused)
{
    // Both branches yield a Command, which is what lets one conditional expression choose between
    // the two kinds.
    post(engine, paused ? makeCommand<Freeze>(NoPayload{}) : makeCommand<Unfreeze>(NoPayload{}));
}

void setClockRate(PlaybackEngine& engine, std::uint32_t rate)
{
    // The payload is signed, so the rate's bits are kept but one of 0x80000000 or more is carried
    // as a negative number.
    post(engine, makeCommand<SetEngineRate>(EngineValuePayload{.value = static_cast<std::int32_t>(rate)}));
}

bool shiftClock(PlaybackEngine& engine, std::int32_t timelineId, std::int32_t offset)
{
    // The payload lists offset before timelineId, the reverse of the parameters here. The field
    // names keep the two signed numbers from being mixed up.
    return handOver(engine, makeCommand<Jump>(JumpPayload{.offset = offset, .timelineId = timelineId}));
}

// Splits the date and time into a day number and the milliseconds since midnight. They are taken
// as the QDateTime shows them, without converting its time zone.
void setSimulatedDateTime(PlaybackEngine& engine, const QDateTime& dateTime)
{
    const QTime time = dateTime.time();
    post(engine,
         makeCommand<SetScheduleDateTime>(ScheduleDateTimePayload{.julianDay = static_cast<std::int32_t>(dateTime.date().toJulianDay()),
                                             .millisecondsOfDay = time.isValid() ? time.msecsSinceStartOfDay() : 0}));
}

bool resetSimulation(PlaybackEngine& engine)
{
    return handOver(engine, makeCommand<Restart>(NoPayload{}));
}

bool resetPlayback(PlaybackEngine& engine, bool wait)
{
    // The caller chooses whether to wait, and the result is the one post gives. resetPlaybackNow
    // sends the same Stop through passNow instead.
    return post(engine, makeCommand<Stop>(NoPayload{}), wait);
}

// Starts with time 0 and always asks post to wait. The three calls named Now further down send the
// same kinds of command through passNow.
bool startTimelineAndWait(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade)
{
    return post(engine, timedCommand<StartTimeline>(timelineId, 0, fade), true);
}

bool releaseTimelineAndWait(PlaybackEngine& engine, std::uint32_t timelineId)
{
    // Both the time and the fade are 0, so the release is sent without a fade.
    return post(engine, timedCommand<ReleaseTimeline>(timelineId, 0, 0), true);
}

bool resetPlaybackNow(PlaybackEngine& engine)
{
    return passNow(engine, makeCommand<Stop>(NoPayload{}));
}

bool startTimelineNow(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade)
{
    return passNow(engine, timedCommand<StartTimeline>(timelineId, 0, fade));
}

bool releaseTimelineNow(PlaybackEngine& engine, std::uint32_t timelineId)
{
    return passNow(engine, timedCommand<ReleaseTimeline>(timelineId, 0, 0));
}

bool setTimelinePositionNow(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t position)
{
    // A position change goes through refreshNow, not passNow as the start and release do. The
    // payload's time is left at its default.
    return refreshNow(
        engine, makeCommand<SetTimelinePosition>(TimelineValuePayload{.timelineId = timelineId, .value = position}));
}

// Builds a readable summary of the colour, temperature and intensity fields, leaving out what the
// override does not touch. Red 255, green Leave, blue 0 and intensity Hold give "RGB: (255, -, 0),
// Intensity: Snapshot". If all five are Leave, the text is empty.
std::string describeOverride(const OverrideParams& values)
{
    std::vector<std::string> parts;
    // The three colours form one part: a single one that is set shows all three, with a dash for
    // the others.
    if (values.red != OverrideParams::Leave || values.green != OverrideParams::Leave ||
        values.blue != OverrideParams::Leave)
        parts.push_back(fmt::format("RGB: ({}, {}, {})", overrideValue(values.red), overrideValue(values.green),
                                    overrideValue(values.blue)));
    if (values.colourTemperature != OverrideParams::Leave)
        parts.push_back(fmt::format("Temperature: {}", overrideValue(values.colourTemperature)));
    if (values.intensity != OverrideParams::Leave)
        parts.push_back(fmt::format("Intensity: {}", overrideValue(values.intensity)));
    return fmt::format("{}", fmt::join(parts, ", "));
}

// ---- timelines ----

std::int32_t getTimelinePosition(const PlaybackEngine& engine, std::uint32_t id)
{
    // The playback counts in units ten times coarser than this interface, so a time of 150 is
    // returned as 1500. getTimelineState scales the same way, and the two must stay in step.
    return readTimeline<std::int32_t>(engine, id, 0, [](const TimelinePlayback& t) { return t.getTimelineTime() * 10; });
}

bool isTimelineActive(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<bool>(engine, id, false, [](const TimelinePlayback& t) { return t.isActive(); });
}

bool isTimelineRunning(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<bool>(engine, id, false, [](const TimelinePlayback& t) { return t.isStepping(); });
}

bool isTimelineHalted(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<bool>(engine, id, false, [](const TimelinePlayback& t) { return t.isHeld(); });
}

bool isTimelineRunningOrHolding(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<bool>(engine, id, false, isRunningOrHolding);
}

bool isTimelineOnstage(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<bool>(engine, id, false, [](const TimelinePlayback& t) { return t.wasOnStage(); });
}

bool isTimelineReleased(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<bool>(engine, id, false, isReleased);
}

// Reads everything under one lock, so the bits, position and source belong to the same moment;
// separate calls could fall on either side of a tick. For a missing timeline only bits is cleared,
// and position and source keep what the caller had in them.
bool getTimelineState(const PlaybackEngine& engine, std::uint32_t id, std::uint8_t& bits, std::int32_t& position,
                      std::uint8_t& source)
{
    EngineStateLock lock(engine);
    const TimelinePlayback* timeline = engine.getTimelinePlayback(id);
    if (!timeline) {
        bits = 0;
        return false;
    }
    // An active, stepping timeline that was on stage, at rate 0x10000, gives 0x01 + 0x04 + 0x08 =
    // 0x0d; at any other rate 0x20 is added. Bits 0x01 and 0x10 exclude each other, because
    // isReleased requires an inactive playback.
    bits = static_cast<std::uint8_t>((timeline->isActive() ? 0x01 : 0) | (timeline->isHeld() ? 0x02 : 0) |
                                      (timeline->isStepping() ? 0x04 : 0) | (timeline->wasOnStage() ? 0x08 : 0) |
                                      (isReleased(*timeline) ? 0x10 : 0) |
                                      (timeline->getRate() != 0x10000 ? 0x20 : 0));
    position = timeline->getTimelineTime() * 10;
    source = static_cast<std::uint8_t>(timeline->getSettings().sourceBus);
    return true;
}

std::uint8_t getTimelineSourceBus(const PlaybackEngine& engine, std::uint32_t id)
{
    // A missing timeline reads as 0, which cannot be told from a stored 0. The result of
    // getTimelineState does tell the two apart.
    return readTimeline<std::uint8_t>(engine, id, 0, [](const TimelinePlayback& t) { return t.getSettings().sourceBus; });
}

std::int32_t getTimelineTimeOffset(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<std::int32_t>(engine, id, 0,
                                      [](const TimelinePlayback& t) { return t.getSettings().timeOffset; });
}

std::uint16_t getTimelineAudioBand(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<std::uint16_t>(engine, id, 0, [](const TimelinePlayback& t) { return t.getSettings().audioBand; });
}

std::uint16_t getTimelineAudioChannel(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<std::uint16_t>(engine, id, 0,
                                       [](const TimelinePlayback& t) { return t.getSettings().audioChannel; });
}

std::uint8_t getTimelineAudioPeak(const PlaybackEngine& engine, std::uint32_t id)
{
    return readTimeline<std::uint8_t>(engine, id, 0, [](const TimelinePlayback& t) { return t.getSettings().audioPeak; });
}

// Takes the time of the last cue as the length, which relies on the cues being stored in time
// order. It reads the committed cuelist, so it needs no engine and works for a timeline that has
// no playback. setTimelinePositionFraction builds on it.
std::int32_t getTimelineLength(std::uint32_t id)
{
    const auto cuelist = findCommittedObject<Cuelist>(id);
    // Calling back() on an empty list is undefined, so a cuelist without cues is given length 0
    // here.
    if (!cuelist || cuelist->cues.empty())
        return 0;
    return cuelist->cues.back().time;
}

// ---- static scenes ----

bool isStaticSceneActive(const PlaybackEngine& engine, std::uint32_t id)
{
    return readScene<bool>(engine, id, false, [](const StaticScenePlayback& s) { return s.isActive(); });
}

bool isStaticSceneOnstage(const PlaybackEngine& engine, std::uint32_t id)
{
    return readScene<bool>(engine, id, false, [](const StaticScenePlayback& s) { return s.wasOnStage(); });
}

bool isStaticSceneReleased(const PlaybackEngine& engine, std::uint32_t id)
{
    return readScene<bool>(engine, id, false, isReleased);
}

// Uses the bit positions of getTimelineState, so one reader can decode both. The bits for held,
// stepping and changed rate are not set for a scene. A missing scene gives 0 and false, while an
// existing but idle one may give 0 and true.
bool getStaticSceneState(const PlaybackEngine& engine, std::uint32_t id, std::uint8_t& bits)
{
    EngineStateLock lock(engine);
    const StaticScenePlayback* scene = engine.getStaticScenePlayback(id);
    bits = scene ? static_cast<std::uint8_t>((scene->isActive() ? 0x01 : 0) | (scene->wasOnStage() ? 0x08 : 0) |
                                             (isReleased(*scene) ? 0x10 : 0))
                 : 0;
    return scene != nullptr;
}

// ---- playback groups ----

bool isAnyTimelineHalted(const PlaybackEngine& engine, std::int32_t group)
{
    // A group of -1 asks about all timelines; this holds for the other group queries below as
    // well.
    return anyTimeline(engine, group, [](const TimelinePlayback& t) { return t.isHeld(); });
}

bool isAnyTimelineRunning(const PlaybackEngine& engine, std::int32_t group)
{
    return anyTimeline(engine, group, [](const TimelinePlayback& t) { return t.isStepping(); });
}

bool isAnyTimelineRunningOrHolding(const PlaybackEngine& engine, std::int32_t group)
{
    return anyTimeline(engine, group, isRunningOrHolding);
}

bool isAnyTimelineOnstage(const PlaybackEngine& engine, std::int32_t group)
{
    return anyTimeline(engine, group, [](const TimelinePlayback& t) { return t.wasOnStage(); });
}

bool isAnyStaticSceneOnstage(const PlaybackEngine& engine, std::int32_t group)
{
    return anyInGroup<StaticScenePlayback>(
        engine, [&]() -> decltype(auto) { return engine.getStaticScenePlaybacks(); }, group,
        [](const StaticScenePlayback& s) { return s.wasOnStage(); });
}

// ---- spaces, tags and schedule ----

std::uint64_t getSpaceSceneState(PlaybackEngine& engine, std::uint32_t spaceId, std::uint16_t& flags)
{
    // Cleared before the range check, so an unknown space does not leave old flags with the
    // caller.
    flags = 0;
    if (spaceId >= SpaceEngine::MaxSpaces)
        return 0xffffffff00000000ull;
    const SpaceEngine::SpaceSceneState state = engine.getSpaceEngine().getSpaceSceneState(spaceId);
    // A space that is both overridden and held by its parent gives 0x101.
    flags = static_cast<std::uint16_t>((state.overridden ? 0x1 : 0) | (state.heldByParent ? 0x100 : 0));
    // The scene id sits in the upper 32 bits and the lower ones stay 0: scene 5 is returned as
    // 0x0000000500000000. Callers have to shift down before they use it.
    return std::uint64_t(static_cast<std::uint32_t>(state.sceneId)) << 32;
}

std::int64_t getSpaceSceneStartTime(PlaybackEngine& engine, std::uint32_t spaceId)
{
    return engine.getSpaceEngine().getSceneStartTime(spaceId);
}

// A space is off when its current scene is its off scene. An id outside the table also counts as
// off, which keeps it from reaching the space engine.
bool isSpaceOff(PlaybackEngine& engine, std::uint32_t spaceId)
{
    if (spaceId >= SpaceEngine::MaxSpaces)
        return true;
    return engine.getSpaceEngine().getSpaceSceneState(spaceId).sceneId == engine.getSpaceEngine().getOffSceneId(spaceId);
}

std::int32_t getOffSceneId(PlaybackEngine& engine, std::uint32_t spaceId)
{
    // The result can be negative when the space has no off scene, which is why setSpaceOff checks
    // the sign before using it.
    return engine.getSpaceEngine().getOffSceneId(spaceId);
}

std::vector<std::int32_t> getChildGroupIds(PlaybackEngine& engine, std::uint32_t spaceId)
{
    return engine.getSpaceEngine().getChildGroupIds(spaceId);
}

Pellin::Bitvector getChildSpaceIds(PlaybackEngine& engine, std::uint32_t spaceId)
{
    return engine.getSpaceEngine().getChildSpaceIds(spaceId);
}

std::vector<std::int32_t> getChildSceneIds(PlaybackEngine& engine, std::uint32_t spaceId)
{
    // Callers list them as users see them: by user number.
    return engine.getSpaceEngine().getSceneIdsInNumberOrder(spaceId);
}

bool getIndexOfSceneIdInSpace(PlaybackEngine& engine, std::uint32_t sceneId, std::size_t& index)
{
    return engine.getSpaceEngine().getIndexOfSceneIdInSpace(sceneId, index);
}

// The index comes before the space id. Both are integers, so swapped arguments would compile.
std::int32_t getSceneIdInSpaceAt(PlaybackEngine& engine, std::size_t index, std::uint32_t spaceId)
{
    return engine.getSpaceEngine().getSceneIdInSpaceAt(index, spaceId);
}

// Reads one parameter's output level. The result separates a real level of 0 from a missing
// element or parameter, both of which leave level at 0.
bool getDaliElementLevel(const PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId,
                         std::uint16_t& level)
{
    EngineStateLock lock(engine);
    level = 0;
    const PlayFixElement* element = engine.getPlayFixElement(elementId);
    const PlayParam* param = element ? element->getParam(funcId) : nullptr;
    if (!param)
        return false;
    level = param->getOutput();
    return true;
}

namespace {

// Fills in the path and effect fields from a playing element whose levels are of type T. Returns
// false with value untouched when the element is of another type, and true whether or not an
// effect is running.
template <class T>
bool readLevelEl(const PlayEl& current, FunctionValue& value)
{
    const auto* el = dynamic_cast<const LtpPlayEl<T>*>(&current);
    if (!el)
        return false;
    // An element on its default path is reported as mode 0, whatever path it holds.
    value.levelMode = el->hasFlag(PlayEl::DefaultPath) ? 0u : el->getPath();
    value.effectKind = el->getFxTable();
    // Without an effect the timing fields below are not written, so a reader must look at
    // effectKind or the HasEffect flag before using them.
    if (value.effectKind == 0)
        return true;
    const FxTimingEl<FxTimer>& timing = el->getTiming();
    // The flag is added to those already there, so the caller has to set its own flags before this
    // runs.
    value.flags |= FunctionValue::HasEffect;
    // Moves the depth into the high byte of a 16-bit scale: 0x80 becomes 0x8000.
    value.effectDepth = std::uint32_t(el->getProgrammedDepth()) << 8;
    value.effectPeriod = static_cast<std::uint32_t>(timing.getFxPeriod());
    // A negative offset is raised to 0 first, as the cast would turn -5 into 4294967291.
    value.effectOffset = static_cast<std::uint32_t>(std::max(timing.getProgrammedOffset(), 0));
    value.effectSize = static_cast<std::uint32_t>(timing.getFxActive());
    value.effectSpread = timing.getFxStyle();
    value.effectSharedSize = 0;
    value.effectMirror = el->isFxMirror();
    value.effectReverse = el->isFxReverse();
    value.effectSnapRelease = el->hasFlag(PlayEl::ReleaseFxPath2);
    return true;
}

} // namespace

// Describes what a parameter is playing now: its output and, where a normal element drives it, the
// path and effect behind it. If the element or parameter does not exist, value is left as it came
// in, so the caller should set it up beforehand.
void getLiveParameterValue(const PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId,
                           FunctionValue& value)
{
    // The element is followed by pointer into a stack a running pass may
    // free from: wait for the pass to end (it covers the change step too).
    std::unique_lock<std::mutex> lock;
    // The engine thread runs the passes itself and may already hold this mutex; locking a
    // std::mutex twice on one thread is undefined. The lock object is declared outside the if so
    // that it lasts to the end of the function.
    if (!engine.isEngineThread())
        lock = std::unique_lock<std::mutex>(engine.getPassMutex());
    const PlayFixElement* element = engine.getPlayFixElement(elementId);
    const PlayParam* param = element ? element->getParam(funcId) : nullptr;
    if (!param)
        return;
    value.value = param->getOutput();
    // Assigned, not added, so flags from an earlier use are dropped. It must come before
    // readLevelEl, which adds HasEffect.
    value.flags = FunctionValue::Set;
    // The element where the last tick's walk down the stack stopped; one
    // that is releasing or done plays nothing of its own any more.
    const PlayEl* current = param->getCurrent();
    // The template must match the parameter's width, since the cast inside fails for the other
    // one. The null test comes first and guards the calls after it.
    const bool read = current && current->getState() == PlayElState::Normal
                      && (param->isSixteenBit() ? readLevelEl<unsigned short>(*current, value)
                                                : readLevelEl<unsigned char>(*current, value));
    // Only the path and effect kind are reset. The output read above stays valid, as a releasing
    // element can still leave a level on the parameter.
    if (!read) {
        value.levelMode = 0;
        value.effectKind = 0;
    }
}

// Packs the answer and its validity into one number: bit 32 is set when the parameter exists.
// Level 0x1234 gives 0x100001234 and a real level of 0 gives 0x100000000, while 0 alone means not
// found.
std::uint64_t getOutputValue(const PlaybackEngine& engine, std::uint32_t elementId, std::uint32_t funcId)
{
    std::uint16_t level = 0;
    if (!getDaliElementLevel(engine, elementId, funcId, level))
        return 0;
    return (std::uint64_t(1) << 32) | level;
}

Pellin::Bitvector getActiveTags(PlaybackEngine& engine)
{
    return engine.getTagEngine().getActiveTags();
}

bool isTagActive(PlaybackEngine& engine, std::uint32_t tagId)
{
    const Pellin::Bitvector tags = engine.getTagEngine().getActiveTags();
    // The size is checked before the test, so an id past the end of the set is simply not active.
    return tagId < tags.size() && tags.test(tagId);
}

bool isScheduleSuppressed(PlaybackEngine& engine)
{
    return engine.getScheduleEngine().isSuppressed();
}

// ---- number lookups ----

std::int64_t getPlaybackGroupIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getPlaybackGroupIdFromNumber(number);
}

std::int64_t getPlaybackGroupIdFromName(const PlaybackEngine& engine, const QByteArray& utf8Name)
{
    // The name is passed on as UTF-8 bytes without any conversion, so the caller must encode it
    // that way.
    EngineStateLock lock(engine);
    return engine.getPlaybackGroupIdFromName(utf8Name);
}

// The engine rebuilds these indexes under its state mutex: a caller on
// another thread reads them under it too.
std::int64_t getFixtureIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getFixtureIdFromNumber(number);
}

std::int64_t getGroupIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getGroupIdFromNumber(number);
}

std::int64_t getTimelineIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getTimelineIdFromNumber(number);
}

std::int64_t getSceneIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getSceneIdFromNumber(number);
}

std::int64_t getSpaceIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getSpaceIdFromNumber(number);
}

std::int64_t getSpaceSceneIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getSpaceSceneIdFromNumber(number);
}

std::int64_t getTagSetIdFromNumber(const PlaybackEngine& engine, std::uint32_t number)
{
    EngineStateLock lock(engine);
    return engine.getTagSetIdFromNumber(number);
}

// Resolves a tag in two steps, first the set by its number and then the tag within that set. Both
// run under one lock, so the indexes cannot be rebuilt in between and leave a set id that no
// longer fits.
std::int64_t getTagIdFromNumbers(const PlaybackEngine& engine, std::uint32_t tagSetNumber, std::uint32_t tagNumber)
{
    EngineStateLock lock(engine);
    const std::int64_t tagSetId = engine.getTagSetIdFromNumber(tagSetNumber);
    // The set's result is tested before the cast, because -1 would become set 4294967295. The
    // 64-bit result has room for every 32-bit id besides the negative answer.
    return tagSetId < 0 ? -1 : engine.getTagIdFromTagSetIdAndNumber(static_cast<std::uint32_t>(tagSetId), tagNumber);
}

// Takes the id of the tag set, where getTagIdFromNumbers takes its user number. The two are both
// unsigned 32-bit values and easily confused.
std::int64_t getTagIdFromTagSetIdAndUserNumber(const PlaybackEngine& engine, std::uint32_t tagSetId,
                                               std::uint32_t tagNumber)
{
    EngineStateLock lock(engine);
    return engine.getTagIdFromTagSetIdAndNumber(tagSetId, tagNumber);
}

// ---- transitions ----

void setContentTransition(std::int32_t, std::uint8_t, std::uint32_t, std::uint8_t, std::int64_t, const std::int32_t*)
{
}

std::int32_t getContentTransitionOffset(std::uint8_t, std::uint32_t, std::uint8_t)
{
    return 0;
}

void setAdjustmentTransition(std::uint32_t, std::uint8_t, std::uint32_t, std::int64_t, const std::int32_t*)
{
}

std::int32_t getAdjustmentTransitionOffset(std::uint8_t, std::uint32_t)
{
    return 0;
}

} // namespace PlaybackAPI
