// The engine's execution of the commands posters queue: one handler a family
// (timelines, static scenes, releases of whole sets of playbacks, overrides
// and the live-edit layers, group faders, spaces with tags and the schedule,
// controller inputs and parked channels, engine control), each reading its
// kinds' payloads and heap records through their rows of the kind table
// (command_kind_table.h); commandFamily (playback_command.h) says which
// handler takes a kind.

#include "playback/playback_engine.h"

#include "archive/committed_objects.h"
#include "interactions/controller_input_endpoints.h"
#include "model/programming/fixture.h"
#include "model/programming/look.h"
#include "pellin_core/diagnostics.h"
#include "playback/command_kind_table.h"
#include "playback/override_playback.h"
#include "playback/play_fix_element.h"
#include "playback/playback_base.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <cstring>
#include <string>

using namespace PlaybackAPI;

namespace {

// The overload is picked by the payload type in setTimeSource. Each one writes only the fields its
// payload carries, so a time offset or an audio band set earlier stays in the settings when the
// source changes.
void applySource(PlaybackSettings& settings, const InternalSourcePayload& source)
{
    settings.sourceBus = source.source;
}

void applySource(PlaybackSettings& settings, const TimecodeSourcePayload& source)
{
    settings.sourceBus = source.source;
    settings.timeOffset = source.offset;
}

void applySource(PlaybackSettings& settings, const AudioSourcePayload& source)
{
    settings.sourceBus = source.source;
    settings.audioBand = source.band;
    settings.audioChannel = source.channel;
    // The flag travels as a number, and whatever is not zero counts as true.
    settings.audioPeak = source.peak != 0;
}

// The timeline's settings with the time source the command names.
template <CommandKind Kind>
void setTimeSource(PlaybackEngine& engine, const Command& command)
{
    // The kind is a template argument, so the payload type, and with it the applySource overload,
    // is fixed at compile time. The caller's case label must name the same kind.
    const auto source = payload<Kind>(command);
    if (TimelinePlayback* timeline = engine.getTimelinePlayback(source.timelineId)) {
        // The settings are copied, changed and written back whole, so what the command does not
        // mention keeps its value. An id without a timeline leaves the command without effect.
        PlaybackSettings settings = timeline->getSettings();
        applySource(settings, source);
        timeline->setSettings(settings);
    }
}

OverrideParams overrideParams(const OverrideValues& values)
{
    // The bytes are copied blindly, so a member added to OverrideParams has to stop the build here
    // rather than shift the values of queued commands.
    static_assert(sizeof(OverrideParams) == sizeof(values.bytes), "override values travel as 28 bytes");
    OverrideParams params;
    // A copy rather than a cast, because a byte array need not be aligned for OverrideParams.
    std::memcpy(&params, values.bytes, sizeof params);
    return params;
}

} // namespace

void PlaybackEngine::executeCommand(Command& command)
{
    // The hook runs ahead of the handler, so it sees the engine as it was before the command took
    // effect.
    if (m_beforeCommand)
        m_beforeCommand(command);
    // Starts as true so that family None passes without a report. A family added without a case
    // below would pass just as quietly. A handler answers false only for a kind it has no case
    // for; a command whose target does not exist still counts as taken.
    bool taken = true;
    switch (commandFamily(command.getKind())) {
    case CommandFamily::Timelines:
        taken = executeTimelineCommand(command);
        break;
    case CommandFamily::StaticScenes:
        taken = executeStaticSceneCommand(command);
        break;
    case CommandFamily::PlaybackReleases:
        taken = executePlaybackReleaseCommand(command);
        break;
    case CommandFamily::Overrides:
        taken = executeOverrideCommand(command);
        break;
    case CommandFamily::GroupFaders:
        taken = executeGroupFaderCommand(command);
        break;
    case CommandFamily::Spaces:
        taken = executeSpaceCommand(command);
        break;
    case CommandFamily::ControllerInputs:
        taken = executeControllerInputCommand(command);
        break;
    case CommandFamily::EngineControl:
        taken = executeEngineControlCommand(command);
        break;
    case CommandFamily::None:
        // Accepted and destroyed without effect; the queue frees the payload.
        break;
    }
    // A kind its family's handler does not know would vanish without a
    // word: the kind table names a family whose handler lacks its case.
    if (!taken)
        PELLIN_REPORT_ERROR("command kind " + std::to_string(command.getKind()) + " is not taken by its family's handler");
}

// ---- timelines ----

bool PlaybackEngine::executeTimelineCommand(const Command& command)
{
    // An id without a playback is passed over here without a report, except that a start in
    // simulation is remembered by startCommandedTimeline.
    switch (command.getKind()) {
    case StartTimeline:
        startCommandedTimeline(payload<StartTimeline>(command));
        break;
    case ReleaseTimeline:
        releaseCommandedTimeline(payload<ReleaseTimeline>(command));
        break;
    case ToggleTimeline: {
        const auto toggle = payload<ToggleTimeline>(command);
        // Whether the toggle starts or releases is decided by the timeline's state when the
        // command runs, not by its state when the command was posted.
        TimelinePlayback* timeline = getTimelinePlayback(toggle.id);
        if (timeline && !timeline->isActive()) {
            // A toggle that starts uses the timeline's own fade; its fade is the release's.
            timeline->start(toggle.time, DefaultFade);
        } else if (timeline) {
            // Releasing and ending the stepping go together, here as in releaseCommandedTimeline
            // and in the release of whole sets. A new way to release a timeline needs both calls.
            timeline->releaseAt(toggle.time, toggle.fade);
            timeline->stopStepping();
        }
        break;
    }
    case HoldTimeline:
    case ContinueTimeline:
        // Both kinds share one payload type, and the comparison turns the kind into the flag: true
        // for a hold, false for a continue.
        if (TimelinePlayback* timeline = getTimelinePlayback(payload<HoldTimeline, ContinueTimeline>(command).id))
            timeline->setHold(command.getKind() == HoldTimeline);
        break;
    case SetTimelineRate:
    case SetTimelinePosition: {
        // The payload has a single value field, which is a rate or a position depending on the
        // kind, so the kind must be tested before the value is passed on.
        const auto change = payload<SetTimelineRate, SetTimelinePosition>(command);
        TimelinePlayback* timeline = getTimelinePlayback(change.timelineId);
        if (timeline && command.getKind() == SetTimelineRate)
            timeline->setRate(change.value);
        else if (timeline)
            timeline->setPosition(change.value);
        break;
    }
    case HoldAllTimelines:
    case ContinueAllTimelines:
        // The loop reaches the timelines in the list at this moment; one that is added later is
        // not held or continued by this command.
        for (const auto& timeline : m_timelines.list())
            timeline->setHold(command.getKind() == HoldAllTimelines);
        break;
    case SetTimelineInternalSource:
        setTimeSource<SetTimelineInternalSource>(*this, command);
        break;
    case SetTimelineTimecodeSource:
        setTimeSource<SetTimelineTimecodeSource>(*this, command);
        break;
    case SetTimelineAudioSource:
        setTimeSource<SetTimelineAudioSource>(*this, command);
        break;
    default:
        // Reported by executeCommand as a kind its family's handler does not take.
        return false;
    }
    return true;
}

// In simulation the timeline's clock is reset and the start counts from the engine's own time, so
// the time in the command is ignored; otherwise the command's time is used. There is room for one
// awaited start, so a second start for another timeline that is not there yet replaces the first.
void PlaybackEngine::startCommandedTimeline(const TimedPayload& start)
{
    TimelinePlayback* timeline = getTimelinePlayback(start.id);
    if (timeline && m_simulation) {
        timeline->resetClock();
        timeline->start(getEngineTime(), start.fade);
    } else if (timeline) {
        timeline->start(start.time, start.fade);
    }
    // A playback without cues owes itself the start; one the engine does
    // not have yet is started when it comes.
    if (m_simulation && !timeline)
        m_awaitedStart = AwaitedStart{start.id, start.fade, getEngineTime()};
}

void PlaybackEngine::releaseCommandedTimeline(const TimedPayload& release)
{
    // A release that arrives before its timeline does has to cancel the remembered start, or the
    // timeline would begin on arrival although it was already released. A release of another id
    // leaves the awaited start alone.
    if (m_awaitedStart && m_awaitedStart->timelineId == release.id)
        m_awaitedStart.reset();
    if (TimelinePlayback* timeline = getTimelinePlayback(release.id)) {
        // The release must be measured on the same clock as the start: engine time in simulation,
        // the command's time otherwise.
        timeline->releaseAt(m_simulation ? getEngineTime() : release.time, release.fade);
        timeline->stopStepping();
    }
}

// ---- static scenes ----

bool PlaybackEngine::executeStaticSceneCommand(const Command& command)
{
    const std::uint32_t kind = command.getKind();
    // The kind is checked before the payload is read, since the read below is meant for these
    // three kinds and no other.
    if (kind != StartStaticScene && kind != ReleaseStaticScene && kind != ToggleStaticScene)
        return false;
    const auto order = payload<StartStaticScene, ReleaseStaticScene, ToggleStaticScene>(command);
    StaticScenePlayback* scene = getStaticScenePlayback(order.id);
    // The kind is known and merely has no target, so the answer is true and no error is reported.
    if (!scene)
        return true;
    // A start, and a toggle that starts, use the scene's own fade.
    const bool starts = kind == StartStaticScene || (kind == ToggleStaticScene && !scene->isActive());
    // The command's fade serves releases only. Toggling an active scene with a fade of 500
    // releases it over 500; toggling an inactive one drops the 500.
    if (starts)
        scene->startStaticScene(order.time, true, DefaultFade);
    else
        scene->releaseAt(order.time, order.fade);
    return true;
}

// ---- releases of whole sets of playbacks ----

bool PlaybackEngine::executePlaybackReleaseCommand(const Command& command)
{
    if (command.getKind() != ReleaseAll && command.getKind() != ReleasePlaybackGroup)
        return false;
    // The payload's timelines and scenes flags choose which kinds of playback are touched. With
    // both at zero the command is taken and releases nothing.
    const auto release = payload<ReleaseAll, ReleasePlaybackGroup>(command);
    const bool everything = command.getKind() == ReleaseAll;
    // Every playback, or those inside (or outside) the playback group.
    const auto chosen = [&](std::uint32_t group) {
        // The comparison flips the choice when outside is set. For playback group 3 with outside
        // 0, a playback in group 3 is chosen and one in group 5 is not; with outside 1, the one in
        // group 5 is chosen and the one in group 3 is not.
        return everything || (group == release.playbackGroup) != (release.outside != 0);
    };
    // An awaited start has no playback yet and so no playback group to test. Only a release of
    // everything can be sure to include it; a release by group leaves it waiting.
    if (release.timelines && everything)
        m_awaitedStart.reset();
    if (release.timelines)
        for (const auto& timeline : m_timelines.list())
            if (chosen(timeline->getPlaybackGroup())) {
                timeline->releaseAt(release.time, release.fade);
                timeline->stopStepping();
            }
    if (release.scenes)
        for (const auto& scene : m_staticScenes.list())
            if (chosen(scene->getPlaybackGroup()))
                scene->releaseAt(release.time, release.fade);
    // Everything, of both kinds, takes the overrides with it.
    if (everything && release.timelines && release.scenes)
        m_layers[0]->releaseAt(release.time, release.fade);
    return true;
}

// ---- overrides and the live-edit layers ----

void PlaybackEngine::overrideFixture(std::uint32_t fixtureId, const OverrideValues& values)
{
    // The fixture is looked up among the committed objects each time. An id without one is
    // skipped, so one missing fixture does not end the walk over a whole set in
    // executeOverrideCommand.
    const auto fixture = findCommittedObject<Fixture>(fixtureId, 0);
    if (!fixture)
        return;
    OverrideParams params = overrideParams(values);
    // Layer 0 holds the overrides, while layers 1 and 2 are the live-edit layers. Code that
    // indexes m_layers relies on this order.
    m_layers[0]->applyOverrideToList(fixture->getElementIds(), params);
}

// Takes single elements out of the override layer and leaves its other overrides running.
// Releasing the whole layer goes through releaseAt instead, in ReleaseLayer and in the release of
// everything.
void PlaybackEngine::releaseOverrides(const std::vector<std::uint32_t>& elementIds, std::int32_t fade)
{
    PlaybackBase* const overrides = m_layers[0].get();
    PELLIN_ASSERT(overrides);
    // Ids without a play element are skipped. DefaultFade is a marker rather than a length, so it
    // is replaced by DefaultReleaseFade before it reaches the element; other values pass
    // unchanged.
    for (std::uint32_t elementId : elementIds)
        if (PlayFixElement* element = getPlayFixElement(elementId))
            element->releasePlayback(*overrides, overrides->getPosition(),
                                     fade == DefaultFade ? DefaultReleaseFade : fade);
}

bool PlaybackEngine::executeOverrideCommand(const Command& command)
{
    switch (command.getKind()) {
    case OverrideFixture:
        // Override values are too large for the inline payload's other uses here and come as a
        // record, which can be null; the command then does nothing but still counts as taken.
        if (const auto* held = record<OverrideFixture>(command))
            overrideFixture(held->fixtureId, held->values);
        break;
    case OverrideFixtures:
        // Both the record and the set it points to can be null, so both are tested before the set
        // is dereferenced.
        if (const auto* held = record<OverrideFixtures>(command); held && held->fixtureIds) {
            const Pellin::Bitvector& set = *held->fixtureIds;
            // A bit's index is the fixture id: with bits 2 and 7 set, fixtures 2 and 7 are
            // overridden, in that order. An empty set gives npos at once and the loop does not
            // run.
            for (auto fixtureId = set.find_first(); fixtureId != Pellin::Bitvector::npos;
                 fixtureId = set.find_next(fixtureId))
                overrideFixture(static_cast<std::uint32_t>(fixtureId), held->values);
        }
        break;
    case OverrideGroup:
        if (const auto* held = record<OverrideGroup>(command)) {
            OverrideParams values = overrideParams(held->values);
            // The group is resolved to its elements first, so they all get the values in one call.
            // An unknown group gives an empty list.
            m_layers[0]->applyOverrideToList(getGroupElementIds(held->groupId), values);
        }
        break;
    case ReleaseFixtureOverride: {
        const auto release = payload<ReleaseFixtureOverride>(command);
        // The elements released are those the fixture has now, at the time of the release, not a
        // list kept from the override.
        if (const auto fixture = findCommittedObject<Fixture>(release.id, 0))
            releaseOverrides(fixture->getElementIds(), release.fade);
        break;
    }
    case ReleaseGroupOverride: {
        const auto release = payload<ReleaseGroupOverride>(command);
        releaseOverrides(getGroupElementIds(release.id), release.fade);
        break;
    }
    case ShowLook: {
        // The live-edit layers show a copy of the look under key -1.
        const auto show = payload<ShowLook>(command);
        // The layer number indexes m_layers, so it is checked before use. Layer 0 is refused as
        // well, because a look shown there would land among the overrides.
        if (const Look* look = record<ShowLook>(command); look && (show.layer == 1 || show.layer == 2))
            m_layers[static_cast<std::size_t>(show.layer)]->setLiveLook(*look, show.fade, -1);
        break;
    }
    case ReleaseLayer: {
        const auto release = payload<ReleaseLayer>(command);
        // The live-edit layers are flushed and ignore the command's fade; only the override layer
        // fades out, counted from the engine's time. Other layer numbers do nothing.
        if (release.layer == 1 || release.layer == 2)
            m_layers[static_cast<std::size_t>(release.layer)]->flush();
        else if (release.layer == 0)
            m_layers[0]->releaseAt(getEngineTime(), release.fade);
        break;
    }
    default:
        return false;
    }
    return true;
}

// ---- group faders ----

bool PlaybackEngine::executeGroupFaderCommand(const Command& command)
{
    using Change = void (PlaybackEngine::*)(GroupFaderKey, std::int64_t, std::int32_t, std::int32_t, std::int32_t);
    // The three setters share one signature, so the switch only picks the function and the payload
    // is read once below. The pointer is never null at the call, because the default case returns
    // first.
    Change change = nullptr;
    switch (command.getKind()) {
    case SetMasterLevel:
    case SetMasterLevelAlt:
        change = &PlaybackEngine::setGroupFaderLevel;
        break;
    case RaiseMasterLevel:
        change = &PlaybackEngine::raiseGroupFaderLevel;
        break;
    case LowerMasterLevel:
        change = &PlaybackEngine::lowerGroupFaderLevel;
        break;
    default:
        return false;
    }
    // The level field is the new level for the two set kinds, but an amount to add or subtract for
    // raise and lower.
    const auto master = payload<SetMasterLevel, SetMasterLevelAlt, RaiseMasterLevel, LowerMasterLevel>(command);
    (this->*change)(master.key, master.time, master.level, master.fade, master.delay);
    return true;
}

// ---- spaces, tags and the schedule ----

bool PlaybackEngine::executeSpaceCommand(const Command& command)
{
    switch (command.getKind()) {
    case StartScene: {
        const auto start = payload<StartScene>(command);
        m_spaces.startScene(start.id, start.fade, start.time);
        break;
    }
    case SpaceOff: {
        // The function interface names the space.
        const auto off = payload<SpaceOff>(command);
        m_spaces.switchSpaceOff(off.id, off.fade, off.time);
        break;
    }
    case OverrideTarget:
        // As with the fixture overrides, the values come in a record that can be null.
        if (const auto* held = record<OverrideTarget>(command))
            m_spaces.setOverride(held->targetId, held->values);
        break;
    case ClearSpaceOverride: {
        const auto clear = payload<ClearSpaceOverride>(command);
        m_spaces.clearOverride(clear.id, clear.fade);
        break;
    }
    case RestrictLayerToSpace:
        // The restriction applies to live-edit layer 1; layer 2 is not touched.
        m_spaces.setLiveLookSpace(payload<RestrictLayerToSpace>(command).id, *m_layers[1]);
        break;
    case ActivateTag: {
        const auto activate = payload<ActivateTag>(command);
        // The tag engine's own default fade is passed, not the DefaultFade that timelines and
        // scenes are started with.
        m_tags.activateTag(activate.id, TagEngine::DefaultFade, activate.time);
        break;
    }
    case SuppressSchedule: {
        const auto suppress = payload<SuppressSchedule>(command);
        m_schedule.setSuppressed(suppress.suppressed != 0, suppress.time);
        break;
    }
    case SetScheduleDateTime: {
        const auto when = payload<SetScheduleDateTime>(command);
        const QDate date = QDate::fromJulianDay(when.julianDay);
        // Qt returns an invalid time for milliseconds outside one day. 86399999 is the last valid
        // value; 86400000 is invalid, and the two uses below then fall back to midnight of the
        // same date, not of the next.
        const QTime dayTime = QTime::fromMSecsSinceStartOfDay(when.millisecondsOfDay);
        m_schedule.update(date, dayTime.isValid() ? dayTime : QTime(0, 0), getEngineTime());
        // Reading the date and time as UTC keeps the computer's time zone and its daylight saving
        // out of the lunar triggers. The schedule has already been updated to the same moment.
        fireLunarTriggers(QDateTime(date, dayTime.isValid() ? dayTime : QTime(0, 0), QTimeZone::utc()));
        break;
    }
    default:
        return false;
    }
    return true;
}

// ---- controller inputs and parked channels ----

bool PlaybackEngine::executeControllerInputCommand(const Command& command)
{
    switch (command.getKind()) {
    case SetControllerInput: {
        const auto input = payload<SetControllerInput>(command);
        // Without controller inputs the command has no effect. A digital input is pressed by any
        // value but zero, while an analogue one takes the value as its level.
        if (m_controllerInputs && input.digital != 0)
            m_controllerInputs->setPressed(input.input, input.value != 0);
        else if (m_controllerInputs)
            m_controllerInputs->setLevel(input.input, input.value);
        break;
    }
    case ParkChannel: {
        const auto park = payload<ParkChannel>(command);
        parkChannel(park.universeId, park.channel, park.value);
        break;
    }
    case UnparkChannel: {
        const auto unpark = payload<UnparkChannel>(command);
        unparkChannel(unpark.universeId, unpark.channel);
        break;
    }
    default:
        return false;
    }
    return true;
}

// ---- engine control ----

bool PlaybackEngine::executeEngineControlCommand(const Command& command)
{
    switch (command.getKind()) {
    // The order matters: the playbacks are reset before the startup triggers are posted and the
    // support for spaces and scenes starts, so what those set going begins from a cleared state
    // and is not wiped by the reset.
    case Restart:
        m_lunarTriggers.reset();
        resetPlaybacks();
        // What the drivers hold was computed before the restart, for the run
        // before: the next pass sends nothing, and its tick computes the start.
        m_skipOutputOnce = true;
        unfreeze();
        m_triggers.postStartup();
        startSpaceAndSceneSupport();
        break;
    // Clears the same state as a restart, but posts no startup triggers, leaves the output flag
    // alone and does not call unfreeze.
    case Stop:
        m_lunarTriggers.reset();
        resetPlaybacks();
        stopSpaceAndSceneSupport();
        break;
    case Freeze:
        freeze();
        break;
    case Unfreeze:
        unfreeze();
        break;
    case Jump: {
        const auto jumpBy = payload<Jump>(command);
        // The offset goes first and the timeline id second; with both being numbers, a swap could
        // compile unnoticed.
        jump(jumpBy.offset, jumpBy.timelineId);
        break;
    }
    case SetEngineRate:
        setRate(payload<SetEngineRate>(command).value);
        break;
    case SetTimingMode:
        m_timingMode = payload<SetTimingMode>(command).value;
        break;
    default:
        return false;
    }
    return true;
}
