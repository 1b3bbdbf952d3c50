/*
 * Plays a cue list against a time source. Each tick, _refresh turns the source's time into a
 * position in hundredths of a second and advance compares it with the cue times, adding looks,
 * firing cue events or ending the list. A true result from advance or its helpers means that the
 * position or its base has changed, and the tick runs again. m_cueIndex is the cue last entered,
 * or -1 when none is in force, before the first cue as well as after the end. Starts and loops
 * both pass through startAt, and a loop moves m_positionBase forward instead of turning the clock
 * back.
 */
#include "playback/timeline_playback.h"

#include "archive/committed_objects.h"
#include "model/core/dali_command.h"
#include "model/programming/cue.h"
#include "model/programming/cuelist.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/timeline.h"
#include "output/live_output.h"
#include "playback/play_context.h"
#include "playback/round_fixed.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::int64_t Day = 8640000; // hundredths of a second
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// The time source buses a timeline can follow: the engine's own time, the
// local time of day, twelve timecode inputs and four audio inputs.
constexpr std::uint32_t EngineTimeBus = 0;
constexpr std::uint32_t TimeOfDayBus = 1;
constexpr std::uint32_t FirstTimecodeBus = 100;
constexpr std::uint32_t LastTimecodeBus = 111;
constexpr std::uint32_t FirstAudioBus = 200;
constexpr std::uint32_t LastAudioBus = 203;

bool isTimecodeSource(std::uint32_t bus)
{
    return bus >= FirstTimecodeBus && bus <= LastTimecodeBus;
}

bool isAudioSource(std::uint32_t bus)
{
    return bus >= FirstAudioBus && bus <= LastAudioBus;
}

} // namespace

TimelinePlayback::TimelinePlayback(PlayContext& context, std::uint32_t cuelistId)
    : PlaybackBase(context, static_cast<std::int32_t>(cuelistId))
{
}

TimelinePlayback::TimelinePlayback(PlayContext& context, Archive::ConstObjectPtr<Cuelist> cuelist)
    : PlaybackBase(context, cuelist ? static_cast<std::int32_t>(cuelist->getObjectId()) : -1)
    , m_cuelist(std::move(cuelist))
{
    if (m_cuelist && !m_cuelist->cues.empty())
        m_lastCueTime = m_cuelist->cues.back().time;
    // The timeline is looked up under the cue list's own id. If it isn't found, the settings keep
    // their defaults until refreshSettings is called.
    if (m_cuelist) {
        const auto timeline = findCommittedObject<Timeline>(m_cuelist->getObjectId());
        if (timeline)
            refreshSettings(*timeline);
    }
}

TimelinePlayback::~TimelinePlayback() = default;

void TimelinePlayback::refreshSettings(const Timeline& timeline)
{
    m_settings = timeline.options;
    m_playbackGroup = timeline.playbackValue;
    // Lengths become hundredths here (12345 gives 1234), while the anchors and m_previewFrom keep
    // the timeline's milliseconds and are divided by 10 where they are used.
    m_length = timeline.getLength() / 10;
    m_contentEnd = timeline.getContentEnd() / 10;
    m_anchors = TimelineAnchors::fromTimeline(&timeline);
    const AbLoopRegion& preview = timeline.getLoopRegion();
    m_previewFrom = preview.isSet() ? preview.a : NoPreview;
}

void TimelinePlayback::setCuelist(Archive::ConstObjectPtr<Cuelist> cuelist)
{
    m_cuelist = std::move(cuelist);
    m_lastCueTime = (m_cuelist && !m_cuelist->cues.empty()) ? m_cuelist->cues.back().time : 0;
    // The old cue index may not fit the new list, so flush puts it back to -1. An active playback
    // then enters the list again from its first cue, and m_reapply lets a simulation show the look
    // at the position without fading into it.
    flush();
    m_reapply = m_active != 0;
    if (m_startOwed && hasCues()) {
        // Started before the timeline was built: it plays as of that start,
        // the time since being its position.
        m_startOwed = false;
        beginStepping(0, true, m_owedFade);
    }
}

// Tells that more cues are still to come: with content up to 6000 and the last cue at 4500 the
// list is unfinished. An empty list does not count as incomplete.
bool TimelinePlayback::cuesIncomplete() const
{
    return cueCount() != 0 && cueTime(cueCount() - 1) < m_contentEnd;
}

// Finds the cue in force at a position, starting from a cue already reached. With cues at 0, 100,
// 200 and 300, position 250 gives index 2; position 350 reaches index 3 but also returns 2 when
// the list is complete, so that the caller still meets the last cue in the ordinary way.
std::size_t TimelinePlayback::lastCueBeforeEnd(std::size_t from, std::int32_t position) const
{
    const std::size_t n = cueCount();
    std::size_t reach = from;
    while (reach + 1 < n && position >= cueTime(reach + 1))
        ++reach;
    // The end keeps its own rules (release, hold, loop).
    if (reach == n - 1 && reach > from && !cuesIncomplete())
        --reach;
    return reach;
}

// A cue fades until the longest of its look fade, its elements' fade plus delay and its release
// times has passed. The bound is exclusive: a cue at 100 whose longest time is 50 still fades at
// 149 but no longer at 150.
bool TimelinePlayback::cueFadesAt(std::size_t index, std::int32_t position) const
{
    const Look& look = m_cuelist->cues[index].look;
    std::int64_t longest = std::max(look.getFadeTime(), 0);
    for (const Lkel& element : look.elements)
        longest = std::max<std::int64_t>(longest, std::int64_t(element.getFadeTime()) + element.getDelayTime());
    for (const auto& [group, entry] : look.releases)
        for (const auto& [releaseTime, runs] : entry.runsByFade)
            longest = std::max<std::int64_t>(longest, releaseTime);
    return std::int64_t(position) < std::int64_t(cueTime(index)) + longest;
}

// Rebuilds the whole look for a position from an empty playback, adding the cues 0 to last. Events
// fire just for the cues from the given index on, since those before it have had theirs. Returns
// true when an event moved the position or reset the cue index, so the caller must not go on with
// its own index.
bool TimelinePlayback::reapplyCues(std::size_t from, std::size_t last)
{
    const std::int32_t relativePosition = m_relativePosition;
    // From the first cue that still fades, the later ones all take the second loop, even those
    // without a fade of their own: they have to be laid over it in cue order.
    std::size_t firstFading = last + 1;
    for (std::size_t j = 0; j <= last; ++j)
        if (cueFadesAt(j, relativePosition)) {
            firstFading = j;
            break;
        }
    // kill clears the hold, but a held timeline that is being scrubbed must stay held.
    const std::uint8_t hold = m_hold;
    kill();
    m_hold = hold;
    // What has faded in by now stands at once.
    for (std::size_t j = 0; j < firstFading; ++j)
        addLook(m_cuelist->cues[j].look, cueTime(j) + m_positionBase, static_cast<std::int32_t>(j), 0, false, true);
    // A cue still fading fades from what the cues before it show at its
    // time, not from what was shown before the jump.
    const std::int32_t position = m_position;
    const std::int32_t effectTime = m_fxTimer.time;
    for (std::size_t j = firstFading; j <= last; ++j) {
        // The position and, unless raw time is measured, the effect timer go back to the cue's
        // time just for this evaluation. Both are restored before addLook, so the new elements are
        // added under the real position.
        m_position = cueTime(j) + m_positionBase;
        if (!(m_settings.optionFlags & MeasureRawTime))
            m_fxTimer.time = m_position - m_fxTimer.start;
        m_context.refreshPlayFixElements();
        m_position = position;
        m_fxTimer.time = effectTime;
        addLook(m_cuelist->cues[j].look, cueTime(j) + m_positionBase, static_cast<std::int32_t>(j), DefaultTime, true,
                true);
    }
    m_active = 1;
    m_started = 1;
    m_prevLocalTime = m_localTime;
    for (std::size_t j = from; j <= last; ++j) {
        // fireCueEvents finds its cue through m_cueIndex, so the index has to move before each
        // call.
        m_cueIndex = static_cast<std::int32_t>(j);
        fireCueEvents(cueTime(j) + m_positionBase);
        if (m_rerun || m_cueIndex == -1)
            return true;
    }
    m_cueIndex = static_cast<std::int32_t>(last);
    return false;
}

std::size_t TimelinePlayback::cueCount() const
{
    return m_cuelist ? m_cuelist->cues.size() : 0;
}

bool TimelinePlayback::hasCues() const
{
    return cueCount() != 0;
}

// Reads without a bounds check: the list must exist and the index must be below cueCount().
std::int32_t TimelinePlayback::cueTime(std::size_t index) const
{
    return m_cuelist->cues[index].time;
}

bool TimelinePlayback::cueHasContent(std::size_t index) const
{
    const Look& look = m_cuelist->cues[index].look;
    return !look.elements.empty() || !look.fragments.empty() || !look.releases.empty();
}

// Needs at least one cue. A last cue without content has no fade of its own to give, and
// DefaultTime makes doRelease fall back to the playback's setting.
std::int32_t TimelinePlayback::lastCueFade() const
{
    const std::size_t last = cueCount() - 1;
    return cueHasContent(last) ? m_cuelist->cues[last].look.getFadeTime() : DefaultTime;
}

// Converts a distance in position into elapsed time by dividing by the 16.16 rate: 100 past the
// end at rate 0x20000 is 50 of time. At rate 0 the position stands still, so a distance other than
// 0 counts as the longest time possible.
std::int32_t TimelinePlayback::overshoot(std::int32_t pastTheEnd) const
{
    if (m_rate == 0)
        return pastTheEnd == 0 ? 0 : IntMax;
    return static_cast<std::int32_t>((std::int64_t(pastTheEnd) << 16) / m_rate);
}

void TimelinePlayback::recomputePosition()
{
    m_position = positionAt(m_localTime);
    // Cue times are compared with the relative position. The absolute one goes on rising over
    // loops, so elements of an earlier pass keep a consistent time.
    m_relativePosition = m_position - m_positionBase;
}

// ---- the tick ----

std::int64_t TimelinePlayback::sourceTime() const
{
    const std::uint32_t bus = m_settings.sourceBus;
    // In a time source mode other than 1 the engine time drives the timeline, whatever bus is set.
    if (bus == EngineTimeBus || m_context.getTimeSourceMode() != 1)
        return engineTime();
    if (bus == TimeOfDayBus)
        return m_context.getLocalTimeOfDay();
    if (isTimecodeSource(bus))
        return m_freewheel ? engineTime() : m_context.getTimecodeTime(bus - FirstTimecodeBus);
    if (isAudioSource(bus)) {
        if (m_freewheel)
            return engineTime();
        if (cueCount() == 0)
            return 0;
        const std::int64_t level = m_context.getAudioFraction(bus - FirstAudioBus, m_settings.audioBand,
                                                              m_settings.audioChannel, m_settings.audioPeak);
        // The level is a 16.16 fraction mapped onto the cues, stopping one hundredth short of the
        // last. With the last cue at 1001, level 0x8000 gives 500 and 0x10000 gives 1000, so a
        // full level does not trigger the end.
        const std::int64_t span = std::max(m_lastCueTime, 1) - 1;
        return (span * level * 65536 + 0x80000000ll) >> 32;
    }
    return 0;
}

void TimelinePlayback::_refresh()
{
    const std::uint32_t bus = m_settings.sourceBus;
    // Read once, so that repeated passes of this tick all work with the same source time.
    const std::int64_t source = sourceTime();
    const bool rawSource = isSimulation() && m_context.getTimeSourceMode() == 0;
    m_inRefresh = true;
    // Bounded: a loop restart or a jump back repeats the tick, and every
    // repeat starts from the first cue again.
    const std::size_t bound = 2 * cueCount() + 4;
    for (std::size_t pass = 0; pass < bound; ++pass) {
        m_rerun = false;
        std::int64_t local = source;
        if (!rawSource) {
            if (bus == TimeOfDayBus) {
                // The second modulo brings a negative difference back into the day: time 100 with
                // offset 300 gives 8639800, not -200.
                local = ((local - m_settings.timeOffset) % Day + Day) % Day;
                if (local < m_prevLocalTime) {
                    // The day wrapped: the next day starts at rate 1.0.
                    m_rate = 0x10000;
                    m_positionOffset = 0;
                }
            } else {
                local -= m_settings.timeOffset;
            }
        }
        // Held, the local time stays at its last value. For engine time the pause offset grows
        // along with the hold: stopped at 500 with the source at 800 it is 300, so a release at
        // 810 continues at 510. Other sources keep their offset and jump to the source's time when
        // the hold ends.
        if (m_hold) {
            if (bus == EngineTimeBus)
                m_pauseOffset = local - m_prevLocalTime;
            local = m_prevLocalTime;
        } else {
            local -= m_pauseOffset;
            m_prevLocalTime = local;
        }
        m_localTime = local;
        recomputePosition();
        // An event may ask for another pass through m_rerun even where advance itself returned
        // false.
        if (!advance() && !m_rerun)
            break;
    }
    m_inRefresh = false;
}

// Makes one step of the tick from the position and the cue index, and returns true if the tick has
// to be repeated. The order of the checks matters: the later ones index the cue list with
// m_cueIndex and rely on it being 0 or more.
bool TimelinePlayback::advance()
{
    if (!m_stepping)
        return false;
    const std::size_t cues = cueCount();
    if (cues == 0) {
        m_stepping = 0;
        m_active = 0;
        return false;
    }
    const std::int32_t position = m_relativePosition;
    if (position < 0)
        return releaseBeforeTheStart();
    if (m_cueIndex == -1) {
        // An empty result means that a cue is now in force and the position can be compared with
        // it. Otherwise the value is the result of the whole step.
        if (const std::optional<bool> rerun = enterTheFirstCue(position))
            return *rerun;
    }
    const auto cue = static_cast<std::size_t>(m_cueIndex);
    if (cue == cues - 1 && position >= cueTime(cues - 1)) {
        // The last cue is in force but the Length may lie beyond it: with the last cue at 3000 and
        // Length 5000, position 4000 waits and 5000 ends the timeline.
        if (endTime() > cueTime(cues - 1))
            return position < endTime() ? false : reachTheLength(position);
        return stayAtTheEndReachedBefore(position);
    }
    if (position < cueTime(cue))
        return stepBackTo(cue, position);
    return stepForwardTo(cue, position);
}

bool TimelinePlayback::keepsRunningAtTheEnd() const
{
    // A followed source can run back into the cues after the end, so the playback stays active for
    // it unless StopOutsideSource is set.
    return m_settings.sourceBus != EngineTimeBus && !(m_settings.optionFlags & StopOutsideSource);
}

bool TimelinePlayback::releaseBeforeTheStart()
{
    // With index -1 there is nothing to release; without this test the release would be repeated
    // on each tick before the start.
    if (m_cueIndex == -1)
        return false;
    doRelease(m_position, 0, 0, true, false);
    steppingRule();
    return false;
}

std::optional<bool> TimelinePlayback::enterTheFirstCue(std::int32_t position)
{
    const std::int32_t last = cueTime(cueCount() - 1);
    // After the end the index is -1 again while a followed source runs on. Beyond the last cue the
    // list must not be entered, or it would restart from its first cue.
    if (m_settings.sourceBus != EngineTimeBus && position > last) {
        if (m_settings.optionFlags & StopOutsideSource)
            m_stepping = 0;
        return false;
    }
    if (position < cueTime(0))
        return false;
    // The exchange comes first in the condition, so the request is used up outside a simulation
    // too and cannot take effect later.
    if (std::exchange(m_reapply, false) && isSimulation()) {
        // The same timeline changed (an edit while it plays or holds): its
        // look at the position, not a fade from the one it had.
        if (reapplyCues(0, lastCueBeforeEnd(0, position)))
            return true;
    }
    if (m_cueIndex == -1) {
        m_cueIndex = 0;
        // The cue is added at its own time, not at the tick's, so a late tick finds the fade
        // already under way.
        addCue(true, cueTime(0) + m_positionBase);
        if (m_cueIndex == -1 || m_rerun)
            return true;
        m_active = 1;
    }
    return std::nullopt;
}

bool TimelinePlayback::stayAtTheEndReachedBefore(std::int32_t position)
{
    // A list the builder is still filling has not reached the timeline's
    // end: the last cue holds until the rest comes.
    if (cuesIncomplete())
        return false;
    return endHere(position, position - cueTime(cueCount() - 1), NoEndRelease);
}

// Ends the timeline at its exact end, not at the tick that noticed it. pastTheEnd is how far the
// position has run beyond it, and keepFlags are the options that leave the last look standing.
bool TimelinePlayback::endHere(std::int32_t position, std::int32_t pastTheEnd, std::uint32_t keepFlags)
{
    const std::int32_t age = overshoot(pastTheEnd);
    if (!(m_settings.optionFlags & keepFlags))
        doRelease(m_position - pastTheEnd, age, lastCueFade(), keepsRunningAtTheEnd(), false);
    endRule(age);
    // Equal values mean that the end lies at 0, where a loop would restart without ever moving on.
    // Otherwise the new pass begins at the end of the old: position 5020 with the end at 5000
    // makes the repeated tick start at 20.
    if ((m_settings.optionFlags & Loop) && position != pastTheEnd) {
        startAt(m_position - pastTheEnd, age, false, true, DefaultTime);
        return true;
    }
    return false;
}

bool TimelinePlayback::stepBackTo(std::size_t cue, std::int32_t position)
{
    // Back: all goes, and the cues up to the position come again without fades.
    std::ptrdiff_t earlier = static_cast<std::ptrdiff_t>(cue) - 1;
    while (earlier >= 0 && cueTime(static_cast<std::size_t>(earlier)) > position)
        --earlier;
    // The position lies before the first cue, so there is no earlier look to restore.
    if (earlier < 0) {
        doRelease(m_position, 0, 0, true, false);
        steppingRule();
        return false;
    }
    const std::uint8_t hold = m_hold;
    kill();
    m_hold = hold;
    // Going back restores the looks only; the cues' events do not fire a second time.
    for (std::ptrdiff_t j = 0; j <= earlier; ++j)
        addLook(m_cuelist->cues[static_cast<std::size_t>(j)].look, cueTime(static_cast<std::size_t>(j)),
                static_cast<std::int32_t>(j), 0, false, true);
    m_cueIndex = static_cast<std::int32_t>(earlier);
    m_active = 1;
    m_started = 1;
    m_prevLocalTime = m_localTime;
    return false;
}

bool TimelinePlayback::stepForwardTo(std::size_t cue, std::int32_t position)
{
    const std::size_t cues = cueCount();
    if (isSimulation()) {
        // A jump over more than one cue (a scrub of a held timeline): the
        // timeline's own look there, not fades from what it showed.
        const std::size_t reach = lastCueBeforeEnd(cue, position);
        // A step to the very next cue keeps its normal fade. Only a reach of two or more, such as
        // from cue 3 to cue 5, counts as a jump.
        if (reach >= cue + 2) {
            if (reapplyCues(cue + 1, reach))
                return true;
            cue = reach;
        }
    }
    // A tick can pass several cues. Each is added at its own time and fires its events in order,
    // so none is skipped when ticks come late.
    while (cue + 1 < cues && position >= cueTime(cue + 1)) {
        ++cue;
        m_cueIndex = static_cast<std::int32_t>(cue);
        if (cue == cues - 1 && !cuesIncomplete())
            return reachTheLastCue(position);
        addCue(true, cueTime(cue) + m_positionBase);
        // An event may have changed the position or flushed the playback, after which the local
        // cue index no longer holds.
        if (m_rerun || m_cueIndex == -1)
            return true;
    }
    return false;
}

std::optional<std::int32_t> TimelinePlayback::hundredthsToNextCue() const
{
    const std::size_t cues = cueCount();
    // A prediction needs engine time at rate 1.0, where a hundredth of position is a hundredth of
    // time. Held, stopped, unfinished or not yet started timelines have none.
    if (!m_active || !m_stepping || m_hold || m_settings.sourceBus != EngineTimeBus || m_rate != 0x10000 || cues == 0
        || cuesIncomplete() || m_relativePosition < 0)
        return std::nullopt;
    // Index -1 leads to cue 0, and after the last cue the end is what comes next. With cue 0 in
    // force, the next cue at 500 and position 120, the result is 380.
    const std::size_t next = static_cast<std::size_t>(m_cueIndex + 1);
    const std::int32_t due = next < cues ? cueTime(next) : endTime();
    if (due <= m_relativePosition)
        return std::nullopt;
    return due - m_relativePosition;
}

std::int32_t TimelinePlayback::endTime() const
{
    const std::int32_t last = cueTime(cueCount() - 1);
    // The Length shown is the length played: past the content's last cue the
    // timeline goes on, dark, up to it, and only there ends or loops. Other
    // sources than engine time map their own time onto the cues.
    if (m_settings.sourceBus != EngineTimeBus || cuesIncomplete())
        return last;
    // A Length shorter than the content cuts nothing off: last cue 3000 with Length 2000 still
    // ends at 3000.
    return std::max(last, m_length);
}

bool TimelinePlayback::reachTheLength(std::int32_t position)
{
    // Either flag is enough to keep the look here, because the last cue was already added when its
    // own time came.
    return endHere(position, position - endTime(), NoEndRelease | HoldAtEnd);
}

bool TimelinePlayback::reachTheLastCue(std::int32_t position)
{
    const std::uint32_t flags = m_settings.optionFlags;
    if (endTime() > cueTime(cueCount() - 1)) {
        // The content ends before the Length: its last cue plays as any
        // other (the elements ending there let go as they would anywhere),
        // and the end, with the flags' rules, comes at the Length.
        const std::int32_t pastTheCue = position - cueTime(cueCount() - 1);
        addCue(true, m_position - pastTheCue);
        if (m_rerun || m_cueIndex == -1)
            return true;
        // One late tick can pass both the last cue and the Length, so the end is handled at once
        // in that case.
        return position < endTime() ? false : reachTheLength(position);
    }
    const std::int32_t pastTheEnd = position - cueTime(cueCount() - 1);
    const std::int32_t age = overshoot(pastTheEnd);
    // With NoEndRelease the last cue's look is not added either: what the cues before it show
    // stays, and just its events run.
    if (flags & NoEndRelease) {
        fireCueEvents(m_position - pastTheEnd);
    } else {
        addCue(true, m_position - pastTheEnd);
        if (m_rerun)
            return true;
        // The last cue is added before the release, so that its look takes part in the fade out.
        // HoldAtEnd leaves it standing.
        if (!(flags & HoldAtEnd))
            doRelease(m_position - pastTheEnd, age, lastCueFade(), keepsRunningAtTheEnd(), false);
    }
    endRule(age);
    // A timeline whose cues all lie at 0 would loop within the tick.
    if ((flags & Loop) && m_settings.sourceBus == EngineTimeBus && position != pastTheEnd) {
        startAt(m_position - pastTheEnd, age, false, true, DefaultTime);
        return true;
    }
    return false;
}

// Leaves the list without a cue in force and decides whether ticks go on. They do for a followed
// source, or for a held timeline, so that a move back can enter the cues again; StopOutsideSource
// or time source mode 0 stops them.
void TimelinePlayback::endRule(std::int32_t age)
{
    m_cueIndex = -1;
    m_stepping = ((m_settings.sourceBus != EngineTimeBus || m_hold) && !(m_settings.optionFlags & StopOutsideSource)
                  && m_context.getTimeSourceMode() != 0)
                     ? 1
                     : 0;
    if (!isSimulation())
        m_context.handleTimelineEnded(m_objectId, age);
}

void TimelinePlayback::steppingRule()
{
    // Live engine time does not run back by itself, so there is nothing to wait for. A simulation
    // can be scrubbed and other sources can return, and both need further steps.
    if (!isSimulation() && m_settings.sourceBus == EngineTimeBus)
        m_stepping = 0;
}

void TimelinePlayback::addCue(bool replaceOwn, std::int32_t time)
{
    const auto i = static_cast<std::size_t>(m_cueIndex);
    addLook(m_cuelist->cues[i].look, time, m_cueIndex, m_fadeOverride, replaceOwn, false);
    // With a start fade of 300 and the next cue 100 later, 200 is left. The next cue takes it over
    // if it is empty or its own fade is at most 200; a longer fade of its own ends the override.
    if (m_fadeOverride != DefaultTime && i + 1 < cueCount()) {
        // A long start fade carries over into the next cues until used up.
        const std::int32_t r = m_fadeOverride - (cueTime(i + 1) - cueTime(i));
        if (r > 0 && (!cueHasContent(i + 1) || m_cuelist->cues[i + 1].look.getFadeTime() <= r))
            m_fadeOverride = r;
        else
            m_fadeOverride = DefaultTime;
    }
    // Events come last because one of them may move the position, and the look and the fade
    // override must be settled by then.
    fireCueEvents(time);
}

void TimelinePlayback::fireCueEvents(std::int32_t time)
{
    if (m_cueIndex < 0)
        return;
    const Cue& cue = m_cuelist->cues[static_cast<std::size_t>(m_cueIndex)];
    if (cue.macros.empty())
        return;
    const std::int64_t at = toGlobalTime(time);
    const bool simulation = isSimulation();
    // The cuelist stays alive while its events run (a jump may re-apply cues).
    const Archive::ConstObjectPtr<Cuelist> keep = m_cuelist;
    for (const CueMacro& macro : cue.macros) {
        switch (macro.getKind()) {
        // Flags, like the anchor sync below, belong to the live run; a simulation passing the same
        // cue must not set them off.
        case 2:
            if (!simulation)
                m_context.postFlag(m_objectId, macro.getValue(), at);
            break;
        case CueMacro::DaliKind:
            // A simulation sends DALI commands only while live output is on, since they reach real
            // devices.
            if (macro.getDaliCommand() && (!simulation || OutputLive::isLiveOutputOn()))
                m_context.sendDaliCommand(*macro.getDaliCommand());
            break;
        case 6:
            if (!simulation)
                syncToAnchor(macro.getValue());
            break;
        // Jumps only in a running preview. Within a tick setPosition merely asks for another pass,
        // so the remaining events of this cue still run first.
        case 7:
            if (simulation && m_context.isPreviewStart() && !m_context.getTime().isFrozen())
                setPosition(static_cast<std::int32_t>(macro.getValue() / 10));
            break;
        default:
            break;
        }
    }
}

// ---- start, release, hold, jumps ----

void TimelinePlayback::start(std::int64_t time, std::int32_t fadeOverride)
{
    std::int64_t startTime = time;
    // A followed source brings its own time, so the base is 0 and not the moment of the start.
    if (m_settings.sourceBus != EngineTimeBus && m_context.getTimeSourceMode() == 1) {
        m_baseTime = 0;
        m_rate = 0x10000;
        startTime = 0;
    } else {
        m_baseTime = time;
    }
    m_positionOffset = 0;
    m_position = 0;
    m_prevLocalTime = startTime;
    m_pauseOffset = 0;
    m_startSerial = m_context.nextStartSerial();
    startAt(0, 0, true, false, fadeOverride);
}

void TimelinePlayback::startAt(std::int32_t positionBase, std::int32_t age, bool restart, bool loopMark,
                               std::int32_t fadeOverride)
{
    m_hold = 0;
    // Without cues there is nothing to step through yet. The start is remembered with its fade,
    // and setCuelist makes up for it; a loop never leaves such a debt.
    m_startOwed = restart && cueCount() == 0;
    m_owedFade = fadeOverride;
    if (cueCount() != 0)
        beginStepping(positionBase, restart, fadeOverride);
    if (!isSimulation())
        m_context.postTimelineStarted(m_objectId, age, loopMark);
    else if (m_context.isPreviewStart() && m_previewFrom != NoPreview)
        setPosition(m_previewFrom / 10);
}

void TimelinePlayback::beginStepping(std::int32_t positionBase, bool restart, std::int32_t fadeOverride)
{
    if (restart) {
        std::int32_t releaseTime = 0;
        // A fade of 0 starts at once: no priority change is reported and the playback's earlier
        // elements go without a fade. Otherwise they leave in the given time or, by default, in
        // the first cue's fade time.
        if (fadeOverride != 0) {
            m_context.playbackPriorityChanged(*this);
            releaseTime = fadeOverride != DefaultTime ? fadeOverride : m_cuelist->cues[0].look.getFadeTime();
        }
        doRelease(positionBase, 0, releaseTime, true, false);
    }
    m_stepping = 1;
    // Has to follow doRelease, which can switch freewheeling on for an audio source; the new run
    // must listen to its source again.
    m_freewheel = 0;
    m_active = 1;
    m_started = 1;
    m_positionBase = positionBase;
    // A fresh start runs its first tick here. A loop starts from within a tick, which is repeated
    // anyway.
    if (restart) {
        startFxTimer();
        m_fadeOverride = fadeOverride;
        _refresh();
    }
}

// Lets the playback's elements go over releaseTime. With keepRunning it stays active and can enter
// its cues again; without it, it becomes inactive and, outside a simulation, the release is
// reported.
void TimelinePlayback::doRelease(std::int32_t time, std::int32_t age, std::int32_t releaseTime, bool keepRunning,
                                 bool isExplicit)
{
    // A final or explicit release also cancels a start still waiting for its cues, which would
    // otherwise begin once the list arrives.
    if (isExplicit || !keepRunning)
        m_startOwed = false;
    if (!m_active && !m_changed && m_cueIndex == -1)
        return;
    const std::uint32_t bus = m_settings.sourceBus;
    m_hold = 0;
    if (releaseTime == DefaultTime)
        releaseTime = m_settings.playbackSetting1;
    if (bus == TimeOfDayBus || isTimecodeSource(bus))
        time = m_position;
    if (bus == TimeOfDayBus) {
        foldRate();
        recomputePosition();
    }
    m_context.releasePlaybackOnElements(*this, time, releaseTime);
    m_cueIndex = -1;
    // If the timecode stands still, the position would too, and a fade bound to it would never
    // finish.
    const bool busStopped = isTimecodeSource(bus) && !m_context.isTimecodeRunning(bus - FirstTimecodeBus);
    if ((isExplicit && isTimecodeSource(bus) && ((m_settings.optionFlags & FreewheelOnRelease) || busStopped))
        || isAudioSource(bus)) {
        // The releasing elements go on moving with engine time, from where
        // the position stands now.
        m_freewheel = 1;
        // Chosen so that engine time continues from the present local time: engine 9000, no time
        // offset and local 2500 give 6500, and at 9001 the local time is 2501.
        m_pauseOffset = engineTime() - m_settings.timeOffset - m_localTime;
    }
    if (!keepRunning) {
        m_active = 0;
        if (!isSimulation())
            m_context.postTimelineReleased(m_objectId, age, (m_settings.optionFlags & Loop) != 0 && !isExplicit);
    }
}

void TimelinePlayback::setHold(bool held)
{
    // Only the flag changes here; the next _refresh freezes the local time and accounts for the
    // time held.
    m_hold = held ? 1 : 0;
}

void TimelinePlayback::setPosition(std::int32_t position)
{
    const std::int32_t current = m_relativePosition;
    // A held timeline reads its time from m_prevLocalTime, so that is what moves. A running one
    // moves through the pause offset, with the opposite sign: a smaller offset means a later
    // position.
    if (m_hold) {
        m_prevLocalTime += toGlobalTime(position) - toGlobalTime(current);
    } else if (isSimulation() && !m_context.getTime().isFrozen()) {
        m_pauseOffset += toTimesourceTime(current) - toTimesourceTime(position);
    } else {
        m_pauseOffset += toGlobalTime(current) - toGlobalTime(position);
    }
    if (m_inRefresh)
        m_rerun = true; // the running tick takes the new position
    else
        _refresh();
}

void TimelinePlayback::setPositionFraction(std::int32_t fraction)
{
    // Other sources dictate the position themselves. The fraction is 16.16 of the last cue's time,
    // not of the Length: 0x8000 with the last cue at 3000 gives 1500.
    if (m_settings.sourceBus != EngineTimeBus || cueCount() == 0)
        return;
    setPosition(static_cast<std::int32_t>((std::int64_t(m_lastCueTime) * fraction + 0x8000) >> 16));
}

std::int32_t TimelinePlayback::getTimelineTime() const
{
    const std::int32_t offset = m_settings.timeOffset;
    const std::int32_t relativePosition = m_relativePosition;
    if (!m_active || relativePosition < 0)
        return offset;
    // Within the dark rest up to the Length, the time goes on as it plays.
    const std::int32_t end = cueCount() == 0 ? m_lastCueTime : endTime();
    // Once stopped or past the end, the time shown stays at the end instead of running on.
    if (m_settings.sourceBus == EngineTimeBus && (relativePosition > end || !m_stepping))
        return end + offset;
    if (relativePosition > m_length || !m_stepping)
        return m_length + offset;
    std::int64_t timelineTime = std::int64_t(relativePosition) + offset;
    // A run past midnight wraps: offset 8000000 plus position 700000 shows 60000.
    if (m_settings.sourceBus == TimeOfDayBus)
        timelineTime %= Day;
    return static_cast<std::int32_t>(timelineTime);
}

std::int32_t TimelinePlayback::clampTimeShift(std::int32_t step) const
{
    if (step >= 0)
        return step;
    // A step back goes no further than the start: at position 300 a step of -500 becomes -300. The
    // comparison is in 64 bits so that negating the lowest step cannot overflow.
    if (std::int64_t(m_relativePosition) < -std::int64_t(step))
        return -m_relativePosition;
    return step;
}

// Sets the rate so that the position reaches the next usable marker just when the clock reaches
// that marker's anchor. The position itself does not jump; if no target is found, rate and offset
// stay as they are.
void TimelinePlayback::syncToAnchor(std::uint32_t key)
{
    if ((key & 0xFFFF) == 0xFFFF) {
        foldRate();
        recomputePosition();
        return;
    }
    const auto element = m_anchors.startByKey.find(key);
    if (element == m_anchors.startByKey.end())
        return;
    const std::int32_t s = element->second / 10;
    const std::int64_t l = toTimesourceTime(s);
    const std::int64_t offset = m_settings.timeOffset;
    // Starts strictly after the current marker in (start, key) order, so a marker at the same time
    // with a higher key is still considered.
    auto it = std::upper_bound(m_anchors.byStart.begin(), m_anchors.byStart.end(),
                               std::make_pair(element->second, key));
    bool found = false;
    std::int64_t h = 0;
    std::int32_t target = 0;
    for (; it != m_anchors.byStart.end() && !found; ++it) {
        const auto [start, nextKey] = *it;
        // A low half of 0xFFFF has no anchor to look up, so the marker's own time plus the
        // timeline's offset is the target.
        if ((nextKey & 0xFFFF) == 0xFFFF) {
            h = offset + start / 10;
            target = start;
            found = true;
            break;
        }
        // The high half selects the section and the low half the waypoint: 0x00020005 is waypoint
        // 5 of section 2.
        const auto group = m_anchors.sync.find(static_cast<std::uint16_t>(nextKey >> 16));
        if (group == m_anchors.sync.end())
            continue;
        const auto anchor = group->second.anchors.find(static_cast<std::uint16_t>(nextKey));
        if (anchor == group->second.anchors.end())
            continue;
        const QDateTime now = m_context.getLocalDateTime();
        AstronomicalEventCalculator& sun = m_context.getAstronomicalCalculator();
        QDateTime when;
        switch (anchor->second.kind) {
        case TimelineAnchors::Sunrise: when = sun.getSunrise(now); break;
        case TimelineAnchors::Sunset: when = sun.getSunset(now); break;
        case TimelineAnchors::ClockTime: when = now; break;
        case TimelineAnchors::CivilDawn: when = sun.getCivilDawn(now); break;
        case TimelineAnchors::CivilDusk: when = sun.getCivilDusk(now); break;
        case TimelineAnchors::NauticalDawn: when = sun.getNauticalDawn(now); break;
        case TimelineAnchors::NauticalDusk: when = sun.getNauticalDusk(now); break;
        default: continue;
        }
        if (!when.isValid())
            continue; // no such event today (polar day or night)
        const QTime clock = when.time();
        // Hundredths since midnight: 06:30:15 with an offset of 10 minutes gives 2160000 + 240000
        // + 1500 = 2401500.
        std::int64_t candidate = std::int64_t(clock.hour()) * 360000
                                 + (std::int64_t(clock.minute()) + anchor->second.offsetMinutes) * 6000
                                 + std::int64_t(clock.second()) * 100;
        // A marker that lies beyond midnight on the timeline belongs to the next day, so its clock
        // time does too.
        if (offset + start / 10 > Day)
            candidate += Day;
        // The anchor must lie ahead of the present time and strictly inside its section's window;
        // otherwise the search goes on to the next marker.
        if (candidate > l && candidate > group->second.windowStart / 10 + offset
            && candidate < group->second.windowEnd / 10 + offset) {
            h = candidate;
            target = start;
            found = true;
        }
    }
    // Without a target ahead, or with one that is no later than now, the
    // rate stays: the formula would divide by zero or run backwards.
    if (!found || h - l <= 0)
        return;
    const std::int64_t span = std::int64_t(target / 10) - s;
    if (span < 0)
        return;
    // Position to cover over time left, as 16.16: 6000 in 3000 gives 0x20000, double speed. A long
    // span over a short time is capped to fit 32 bits.
    const auto rate = static_cast<std::int32_t>(std::min<std::int64_t>((span << 16) / (h - l), IntMax));
    const std::int64_t x = l - offset - m_baseTime;
    // Changes the offset by what the new rate would shift at this moment, which keeps the position
    // continuous. Going from rate 1.0 to 2.0 at x = 1000 subtracts 1000. This needs the old rate,
    // so m_rate is set afterwards.
    m_positionOffset += roundFixed(std::int64_t(m_rate) * x) - roundFixed(std::int64_t(rate) * x);
    m_rate = rate;
    recomputePosition();
}

// ---- stop and removal ----

void TimelinePlayback::kill()
{
    m_hold = 0;
    // Cleared before flush, which would otherwise switch stepping on again for an active playback.
    m_active = 0;
    m_startOwed = false;
    flush();
}

void TimelinePlayback::flush()
{
    PlaybackBase::flush();
    m_cueIndex = -1;
    // An active playback that had stopped stepping at its end must step again, or it would never
    // enter the cues after the flush.
    if (m_active)
        m_stepping = 1;
}
