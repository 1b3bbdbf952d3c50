// The trigger actions that drive timelines and static scenes: start, release,
// toggle, pause and resume, release everything (optionally by playback
// group), rates and positions, and Set Timecode, which only reports. Every
// effect goes through the playback function interface at the event's time,
// so a later action of the same trigger sees it; every outcome is one line.

#include "io/log_name.h"
#include "io/trigger_manager.h"

#include "io/trigger_manager_lookups.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "pellin_core/duration_text.h"
#include "pellin_core/log_message.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "text_utils/text_utils.h"

#include <QString>

#include <cstdio>

namespace {

// Means both "nothing selected" and "no playback group". It equals what storedId makes of an id
// with all bits set, so one comparison covers a failed selection and an empty stored field.
constexpr std::int32_t NoItem = -1;
// The timeline's "loop at the end" option.
constexpr std::uint32_t LoopOption = 0x04;
// No flag at that key.
constexpr std::int32_t NoFlagTime = 2147483647;

// Keeps the bits and changes the sign: 0xFFFFFFFF becomes -1, which is NoItem.
std::int32_t storedId(std::uint32_t id)
{
    return static_cast<std::int32_t>(id);
}

// 16.16 as a whole percentage, rounded.
std::int64_t percentOf(std::int64_t fraction)
{
    // Adding 0x8000, half of a 16.16 unit, before the shift does the rounding. Two thirds is
    // 43691: times 100 plus 32768 gives 4401868, and the shift leaves 67. The 64-bit type keeps
    // the product from overflowing for a 32-bit fraction.
    return (fraction * 100 + 0x8000) >> 16;
}

std::int32_t groupOrNone(std::uint32_t group)
{
    return group == 0xFFFFFFFFu ? NoItem : static_cast<std::int32_t>(group);
}

} // namespace

// Decides which timeline or scene an action means. The record holds either an id, returned as it
// is, or the index of a captured variable, whose value is a user number that must first be
// translated to an id. Each failure on the variable path writes its own line, so callers just
// return on NoItem.
std::int32_t TriggerManager::selectItem(const TriggerEvent& event, std::uint32_t stored, std::uint16_t variable,
                                        const char* action, bool scene) const
{
    // A stored id is not checked for existence here. One with all bits set comes back as NoItem,
    // and the action then ends without a line.
    if (variable == NoVariable)
        return storedId(stored);
    const char* kind = scene ? "scene" : "timeline";
    // The index counts from 0: with two captured variables, 0 and 1 are valid and 2 ends here.
    if (variable >= event.variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
                   "ACTION %s: Couldn't select %s - insufficient captured variables", action, kind);
        return NoItem;
    }
    std::int32_t number = 0;
    const char* reason = nullptr;
    if (!event.variables[variable].toInt(number, &reason)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Variable type unsuitable for %s selection (%s)",
                   action, kind, reason);
        return NoItem;
    }
    const auto user = static_cast<std::uint32_t>(number);
    // Without an engine the number cannot be translated, so the case joins that of an unknown
    // number below. The cast above turns a negative number into a large unsigned one for the
    // lookup, while the message still prints it as captured.
    const std::int64_t id = !m_engine ? -1
                            : scene   ? PlaybackAPI::getSceneIdFromNumber(*m_engine, user)
                                      : PlaybackAPI::getTimelineIdFromNumber(*m_engine, user);
    if (id < 0) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
                   "ACTION %s: Captured variable (%d) does not correspond to a %s number", action, number, kind);
        return NoItem;
    }
    return static_cast<std::int32_t>(id);
}

// Sends an action to its handler by type. A record that does not come out as the expected type
// ends the action without effect, as does a type not listed.
void TriggerManager::doTimelineAction(TriggerEvent& event, const TriggerActionData& data)
{
    // The start, rate and position handlers use m_engine without testing it again, and selectItem
    // accepts a stored id even when there is no engine. This check must stay ahead of them.
    if (!m_engine)
        return;
    PlaybackEngine& engine = *m_engine;
    const std::int64_t time = event.time;
    using namespace TriggerActions;
    switch (data.getType()) {
    case ACTION_START_TIMELINE:
        if (const auto* record = data.as<StartTimelineAction>())
            doStartAction(event, record->timelineId, record->timelineVar, record->release, false);
        return;
    case ACTION_START_SCENE:
        if (const auto* record = data.as<StartSceneAction>())
            doStartAction(event, record->sceneId, record->sceneVar, record->release, true);
        return;
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE: {
        const auto* record = data.as<TimelineFadeAction>();
        if (!record)
            return;
        // Release and toggle share one record layout, so they share the selection and the fade;
        // the type decides the call and the wording.
        const bool toggle = data.getType() == ACTION_TOGGLE_TIMELINE;
        const std::int32_t id = selectItem(event, record->timelineId, record->timelineVar,
                                           toggle ? "Toggle Timeline" : "Release Timeline", false);
        if (id == NoItem)
            return;
        const auto fade = static_cast<std::int32_t>(record->fadeTime);
        // The && keeps a plain release from toggling. The result is true when the toggle started
        // the timeline, so the line below names what happened: a toggle that released it reads
        // like a release.
        const bool started = toggle && PlaybackAPI::toggleTimeline(engine, static_cast<std::uint32_t>(id), fade, time);
        if (!toggle)
            PlaybackAPI::releaseTimeline(engine, static_cast<std::uint32_t>(id), fade, time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, started ? "ACTION Start Timeline %s" : "ACTION Release Timeline %s",
                   logName(TextUtils::timelineName(static_cast<std::uint32_t>(id), false, nullptr, m_databaseId)).constData());
        return;
    }
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE: {
        const auto* record = data.as<SceneFadeAction>();
        if (!record)
            return;
        const bool toggle = data.getType() == ACTION_TOGGLE_SCENE;
        const std::int32_t id =
            selectItem(event, record->sceneId, record->sceneVar, toggle ? "Toggle Scene" : "Release Scene", true);
        if (id == NoItem)
            return;
        const auto fade = static_cast<std::int32_t>(record->fadeTime);
        // Works like the timeline case: started stays false for a plain release, and the line
        // reports the outcome of a toggle and not the toggle itself.
        const bool started =
            toggle && PlaybackAPI::toggleStaticScene(engine, static_cast<std::uint32_t>(id), time, fade);
        if (!toggle)
            PlaybackAPI::releaseStaticScene(engine, static_cast<std::uint32_t>(id), fade, time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, started ? "ACTION Start Scene %s" : "ACTION Release Scene %s",
                   logName(TextUtils::staticSceneName(static_cast<std::uint32_t>(id), false, nullptr, m_databaseId)).constData());
        return;
    }
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE: {
        const auto* record = data.as<TimelineAction>();
        if (!record)
            return;
        const bool pause = data.getType() == ACTION_PAUSE_TIMELINE;
        const std::int32_t id =
            selectItem(event, record->timelineId, record->timelineVar, pause ? "Pause Timeline" : "Resume Timeline", false);
        if (id == NoItem)
            return;
        if (pause)
            PlaybackAPI::pauseTimeline(engine, static_cast<std::uint32_t>(id), time);
        else
            PlaybackAPI::resumeTimeline(engine, static_cast<std::uint32_t>(id), time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, pause ? "ACTION Pause Timeline %s" : "ACTION Resume Timeline %s",
                   logName(TextUtils::timelineName(static_cast<std::uint32_t>(id), false, nullptr, m_databaseId)).constData());
        return;
    }
    case ACTION_RELEASE_ALL:
        // Here the group comes straight from the record, with no item to take one from. If the
        // flags ask for the same group and the stored group has all bits set, doReleaseAllAction
        // does nothing.
        if (const auto* record = data.as<ReleaseAllAction>())
            doReleaseAllAction(event, static_cast<std::int32_t>(record->release.releaseFade),
                               record->release.releaseFlags, storedId(record->release.releaseGroup));
        return;
    case ACTION_PAUSE_ALL:
        PlaybackAPI::pauseAllTimelines(engine, time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Pause All");
        return;
    case ACTION_RESUME_ALL:
        PlaybackAPI::resumeAllTimelines(engine, time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Resume All");
        return;
    case ACTION_SET_TIMELINE_RATE:
        if (const auto* record = data.as<TimelineRateAction>())
            doSetTimelineRateAction(event, *record);
        return;
    case ACTION_SET_TIMELINE_POSITION:
        if (const auto* record = data.as<TimelinePositionAction>())
            doSetTimelinePositionAction(event, *record);
        return;
    case ACTION_SET_TIMECODE:
        if (const auto* record = data.as<TimecodeAction>())
            doSetTimecodeAction(*record);
        return;
    default:
        return;
    }
}

// Starts a timeline or scene, after an optional release of what is running. The selection comes
// before the release, so an action whose variable names no item leaves the playback as it was.
void TriggerManager::doStartAction(TriggerEvent& event, std::uint32_t stored, std::uint16_t variable,
                                   const ReleaseOptions& release, bool scene)
{
    const std::int32_t id = selectItem(event, stored, variable, scene ? "Start Scene" : "Start Timeline", scene);
    if (id == NoItem)
        return;
    const auto item = static_cast<std::uint32_t>(id);
    if (release.releaseFirst) {
        std::int32_t group = storedId(release.releaseGroup);
        // The item's own playback group replaces the stored one. The group is reset to NoItem
        // first, so an item that is not found or has no group makes the release below a no-op
        // instead of falling back on the stored group; the start still follows.
        if (release.releaseFlags & ReleaseOptions::SameGroup) {
            group = NoItem;
            if (scene) {
                if (const auto found = TriggerLookups::find<StaticScene>(id, m_databaseId))
                    group = groupOrNone(found->getPlaybackGroup());
            } else if (const auto found = TriggerLookups::find<Timeline>(id, m_databaseId)) {
                group = groupOrNone(found->playbackValue);
            }
        }
        // Releasing comes first, so the item itself may be released and then started.
        doReleaseAllAction(event, static_cast<std::int32_t>(release.releaseFade), release.releaseFlags, group);
    }
    if (scene) {
        PlaybackAPI::startStaticScene(*m_engine, item, event.time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Start Scene %s",
                   logName(TextUtils::staticSceneName(item, false, nullptr, m_databaseId)).constData());
    } else {
        PlaybackAPI::startTimeline(*m_engine, item, event.time);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Start Timeline %s",
                   logName(TextUtils::timelineName(item, false, nullptr, m_databaseId)).constData());
    }
}

// Serves both the release-all action and the release that precedes a start. The flags choose the
// kinds of item and whether the release is limited by a group; fade and event time go to the
// engine unchanged.
void TriggerManager::doReleaseAllAction(TriggerEvent& event, std::int32_t fade, std::uint8_t flags,
                                        std::int32_t group)
{
    if (!m_engine)
        return;
    // "Same group" with no group means nothing to release. Without this return, -1 would go to the
    // engine as a group.
    if ((flags & ReleaseOptions::SameGroup) && group == NoItem)
        return;
    const bool timelines = (flags & ReleaseOptions::Timelines) != 0;
    const bool scenes = (flags & ReleaseOptions::Scenes) != 0;
    const char* kinds = timelines && scenes ? "Timelines and Scenes" : timelines ? "Timelines" : scenes ? "Scenes" : "";
    // One of these three flags is enough to limit the release by group; with none of them the
    // group argument is ignored.
    if (flags & (ReleaseOptions::OnlyGroup | ReleaseOptions::AllButGroup | ReleaseOptions::SameGroup)) {
        // Turns the choice around: with AllButGroup and Timelines set, the line reads "Release All
        // Timelines not in group" and the group's name. The other two flags release inside the
        // group.
        const bool outside = (flags & ReleaseOptions::AllButGroup) != 0;
        PlaybackAPI::releaseAllInGroup(*m_engine, event.time, fade, group, outside, timelines, scenes);
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Release All %s %sin group %s", kinds,
                   outside ? "not " : "",
                   logName(PlaybackGroup::getDisplayName(static_cast<std::uint32_t>(group), false)).constData());
        return;
    }
    PlaybackAPI::releaseAll(*m_engine, event.time, fade, timelines, scenes);
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Release All %s", kinds);
}

// Sets a timeline's rate as a 16.16 fraction, where 65536 is normal speed. The timeline and the
// rate can each come from the record or from a captured variable, independently of one another.
void TriggerManager::doSetTimelineRateAction(TriggerEvent& event, const TriggerActions::TimelineRateAction& record)
{
    static constexpr const char* action = "Set Timeline Rate";
    const std::int32_t id = selectItem(event, record.timelineId, record.timelineVar, action, false);
    if (id == NoItem)
        return;
    // The stored rate is the starting value and is used unchanged when no variable is named.
    // Otherwise toFraction overwrites it, and a failed conversion returns before the rate is used.
    std::int32_t rate = static_cast<std::int32_t>(record.rate);
    if (record.rateVar != NoVariable) {
        if (record.rateVar >= event.variables.size()) {
            logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Insufficient captured variables to set rate",
                       action);
            return;
        }
        const char* reason = nullptr;
        if (!event.variables[record.rateVar].toFraction(rate, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: Variable type unsuitable for setting rate (%s)", action, reason);
            return;
        }
        // A rate below zero would run the timeline backwards: stopped instead.
        if (rate < 1)
            rate = 0;
    }
    const auto item = static_cast<std::uint32_t>(id);
    PlaybackAPI::setTimelineRate(*m_engine, item, event.time, static_cast<std::uint32_t>(rate));
    // The unsigned cast keeps the percentage from going negative: a rate of 0x18000 is logged as
    // 150%. Success is logged at the Extended level, the refusals above at Normal.
    logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION %s: %s to %d%%", action,
               logName(TextUtils::timelineName(item, false, nullptr, m_databaseId)).constData(),
               static_cast<int>(percentOf(static_cast<std::uint32_t>(rate))));
}

// Moves a timeline to a time, a fraction of its length or a flag. positionKind says how to read
// the value, and positionVar whether it comes from the record or from a captured variable. Both
// routes end in the same three helpers, which make the engine call and write the line.
void TriggerManager::doSetTimelinePositionAction(TriggerEvent& event,
                                                 const TriggerActions::TimelinePositionAction& record)
{
    static constexpr const char* action = "Set Timeline Position";
    const std::int32_t id = selectItem(event, record.timelineId, record.timelineVar, action, false);
    if (id == NoItem)
        return;
    const auto item = static_cast<std::uint32_t>(id);
    const TimelinePosition& position = record.position;
    // Stored values are already in the helpers' units: hundredths of a second, a 16.16 fraction or
    // a flag key. Captured ones have to be converted first, which is what the rest of the method
    // does.
    if (position.positionVar == NoVariable) {
        switch (position.positionKind) {
        case TimelinePosition::Time:
            positionByTime(event, item, static_cast<std::int32_t>(position.positionValue));
            return;
        case TimelinePosition::Relative:
            positionByFraction(event, item, position.positionValue);
            return;
        case TimelinePosition::Flag:
            positionByFlag(event, item, position.positionValue);
            return;
        default:
            // The line reads as it always has.
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: No suitable position for to set timeline position", action);
            return;
        }
    }
    if (position.positionVar >= event.variables.size()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION %s: Insufficient captured variables to set position",
                   action);
        return;
    }
    const ScriptApi::Variant& variable = event.variables[position.positionVar];
    const char* reason = nullptr;
    // Time and Relative both start from a 16.16 fraction, so they share the conversion and its
    // failure line. Flag needs a whole number.
    switch (position.positionKind) {
    case TimelinePosition::Time:
    case TimelinePosition::Relative: {
        std::int32_t fraction = 0;
        if (!variable.toFraction(fraction, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: Variable type unsuitable for setting position (%s)", action, reason);
            return;
        }
        if (position.positionKind == TimelinePosition::Relative) {
            // 0x10000 is 1.0, the end of the timeline. A captured 1.5 arrives as 0x18000 and is
            // held at the end, and a negative value at the start.
            positionByFraction(event, item, static_cast<std::uint32_t>(std::clamp(fraction, 0, 0x10000)));
            return;
        }
        // Seconds to hundredths, in single precision and truncated as stored values were.
        const float seconds = static_cast<float>(fraction) * (1.0f / 65536.0f);
        // A captured 2.5 arrives as 163840, becomes 2.5 seconds and is passed on as 250. Values
        // below zero or past the end are left to positionByTime.
        positionByTime(event, item, static_cast<std::int32_t>(seconds * 100.0f));
        return;
    }
    case TimelinePosition::Flag: {
        std::int32_t number = 0;
        if (!variable.toInt(number, &reason)) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: Variable type unsuitable for flag selection (%s)", action, reason);
            return;
        }
        // A captured number is the flag's user number, which has meaning only within the selected
        // timeline, so that timeline is looked up to find the key. A missing timeline and an
        // unknown number both give NoId and the same line.
        const auto timeline = TriggerLookups::find<Timeline>(id, m_databaseId);
        const std::uint32_t key = timeline ? flagKeyFromNumber(*timeline, static_cast<std::uint32_t>(number))
                                           : Timeline::NoId;
        if (key == Timeline::NoId) {
            logMessage(LogCategory::Trigger, LogLevel::Normal,
                       "ACTION %s: Captured variable (%d) does not correspond to a flag number", action, number);
            return;
        }
        positionByFlag(event, item, key);
        return;
    }
    default:
        return;
    }
}

// Goes through the flags in the timeline's own order; if two carry the same user number, the first
// one wins. NoId means that none matched.
std::uint32_t TriggerManager::flagKeyFromNumber(const Timeline& timeline, std::uint32_t number)
{
    for (const auto& flag : timeline.getFlags())
        if (timeline.getFlagUserNumber(flag.id) == number)
            return flag.id;
    return Timeline::NoId;
}

// Takes the position in hundredths of a second and brings it within the timeline before calling
// the engine. A timeline that is not found ends the action without a line.
void TriggerManager::positionByTime(TriggerEvent& event, std::uint32_t timelineId, std::int32_t hundredths)
{
    const auto timeline = TriggerLookups::find<Timeline>(timelineId, m_databaseId);
    if (!timeline)
        return;
    // The length is in milliseconds and is brought to hundredths, the unit of the comparison and
    // of the engine call. The line at the end multiplies by 10 to get back to milliseconds.
    const std::int32_t length = timeline->getLength() / 10;
    // Before the start is the start.
    std::int32_t t = std::max(hundredths, 0);
    // Exactly the end counts as inside, so it is not wrapped to the start. For a length of 12340
    // ms, or 1234 hundredths, a request for 3000 gives 532 on a looping timeline and 1234 on one
    // that does not loop.
    if (t > length) {
        // An empty timeline has no place to wrap to.
        if ((timeline->options.optionFlags & LoopOption) && length > 0)
            t %= length;
        else
            t = length;
    }
    PlaybackAPI::setTimelinePosition(*m_engine, timelineId, event.time, t);
    logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Set Timeline Position: %s to %s",
               logName(TextUtils::timelineName(timelineId, false, nullptr, m_databaseId)).constData(),
               Time::millisecsToText(t * 10, 2, false, false).toUtf8().constData());
}

// Passes the fraction on without looking the timeline up or limiting the value; a captured
// fraction has been clamped by the caller, a stored one goes through as it is. 0x8000 is logged as
// 50%.
void TriggerManager::positionByFraction(TriggerEvent& event, std::uint32_t timelineId, std::uint32_t fraction)
{
    PlaybackAPI::setTimelinePositionFraction(*m_engine, timelineId, event.time, fraction);
    logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Set Timeline Position: %s to %s%%",
               logName(TextUtils::timelineName(timelineId, false, nullptr, m_databaseId)).constData(),
               std::to_string(percentOf(fraction)).c_str());
}

// Takes a flag key, not a user number; captured numbers have been through flagKeyFromNumber before
// they get here.
void TriggerManager::positionByFlag(TriggerEvent& event, std::uint32_t timelineId, std::uint32_t key)
{
    const auto timeline = TriggerLookups::find<Timeline>(timelineId, m_databaseId);
    const std::int32_t flagTime = timeline ? timeline->getFlagTime(key) : NoFlagTime;
    // A timeline that is not found is given NoFlagTime above, so it shares this line with a
    // missing flag. Either way the engine is not called and the position stays.
    if (flagTime == NoFlagTime || flagTime == Timeline::NoTime) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
                   "ACTION Set Timeline Position: Flag does not exist for timeline (%s)",
                   logName(TextUtils::timelineName(timelineId, true, nullptr, m_databaseId)).constData());
        return;
    }
    // Flag times are in milliseconds and the engine takes hundredths, so the last digit is cut
    // off: 12345 becomes 1234. The line below is made from the uncut time.
    PlaybackAPI::setTimelinePosition(*m_engine, timelineId, event.time, flagTime / 10);
    logMessage(LogCategory::Trigger, LogLevel::Extended, "ACTION Set Timeline Position: %s to %s",
               logName(TextUtils::timelineName(timelineId, false, nullptr, m_databaseId)).constData(),
               Time::millisecsToText(flagTime, 2, false, false).toUtf8().constData());
}

void TriggerManager::doSetTimecodeAction(const TriggerActions::TimecodeAction& record)
{
    // A report only: the engine's time is not changed.
    if (record.bus == 112)
        return;
    static constexpr const char* RateNames[] = {"Film24", "EBU25", "NTSC30", "SMPTE30"};
    const auto rate = static_cast<std::uint32_t>(record.format);
    // Formats 0 and 1 count 24 and 25 frames a second; the remaining values, unknown ones
    // included, count 30.
    const std::int64_t fps = rate == 0 ? 24 : rate == 1 ? 25 : 30;
    const std::int64_t ms = record.time;
    std::int64_t seconds = ms / 1000;
    const std::int64_t remainder = ms % 1000;
    // Rounds up, so a frame time that was cut to whole milliseconds still gives its own frame.
    // Frame 1 at 24 frames a second starts at 41.67 ms; from 41 the sum is 984 + 999 = 1983, which
    // gives 1, where plain division would give 0.
    std::int64_t frames = (remainder * fps + 999) / 1000;
    // Rounding up can reach the full frame count, which is not a valid frame number. At 25 frames
    // a second, 1999 ms leaves a remainder of 999 and gives frame 25, so the text becomes
    // 00:00:02.00.
    if (frames >= fps) {
        frames = 0;
        ++seconds;
    }
    char text[64];
    // 3725 seconds print as 01:02:05. The hours are not wrapped at 24.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(frames));
    // The test on rate keeps the index inside the four names; other formats print as "Unknown".
    logMessage(LogCategory::Trigger, LogLevel::Normal, "ACTION Set Timecode set bus %d to %s (%s)",
               static_cast<int>(record.bus) - 99, text, rate < 4 ? RateNames[rate] : "Unknown");
}
