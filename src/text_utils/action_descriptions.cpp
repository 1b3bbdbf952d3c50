// The descriptions of trigger actions: the table of describers by kind, and
// the describers of the timeline, scene, trigger, script and reset actions.

#include "text_utils/trigger_descriptions.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/timeline.h"
#include "text_utils/action_describers.h"
#include "text_utils/description_helpers.h"
#include "text_utils/serial_data_patterns.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils::ActionTexts {

// Looks texts up in the fixed context "QObject", the same one that the QT_TRANSLATE_NOOP marks in
// the describers use. A text marked under another context would come out untranslated.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// An empty pattern gives the bare unknown mark without quotes, so it can't be read as a real text.
// The format goes on to serialDataText: callers pass 0, 3 or the notation stored in the action.
QString quotedPattern(const SerialString& pattern, int format)
{
    if (pattern.isEmpty())
        return unknownMark();
    return QLatin1Char('"') + serialDataText(pattern, format, false, false) + QLatin1Char('"');
}

namespace {

using namespace TriggerActions;

QString startTimeline(const Context& c)
{
    return with<StartTimelineAction>(c, [](const StartTimelineAction& r) {
        const QString timeline = timelineRefText(r.timelineId, r.timelineVar);
        // With a release first, its text opens the sentence as %1, so releaseAllText has to read
        // well at the start; the release-all entry of the table also shows it alone.
        if (r.release.releaseFirst)
            return fillArgs(tr("%1 and then start %2"), releaseAllText(r.release), timeline);
        return fillArgs(tr("Start %1"), timeline);
    });
}

QString startScene(const Context& c)
{
    return with<StartSceneAction>(c, [](const StartSceneAction& r) {
        const QString scene = sceneRefText(r.sceneId, r.sceneVar);
        if (r.release.releaseFirst)
            return fillArgs(tr("%1 and then start %2"), releaseAllText(r.release), scene);
        return fillArgs(tr("Start %1"), scene);
    });
}

// The pattern must be an untranslated literal with the timeline as %1 and the time as %2. tr
// translates it here at run time, so the caller has to mark it with QT_TRANSLATE_NOOP for Qt's
// extraction tool to find it.
QString timelineFade(const Context& c, const char* pattern)
{
    return with<TimelineFadeAction>(c, [&](const TimelineFadeAction& r) {
        return fillArgs(tr(pattern), timelineRefText(r.timelineId, r.timelineVar), secondsText(r.fadeTime, true));
    });
}

QString sceneFade(const Context& c, const char* pattern)
{
    return with<SceneFadeAction>(c, [&](const SceneFadeAction& r) {
        return fillArgs(tr(pattern), sceneRefText(r.sceneId, r.sceneVar), secondsText(r.fadeTime, true));
    });
}

QString timelineOnly(const Context& c, const char* pattern)
{
    return with<TimelineAction>(c, [&](const TimelineAction& r) {
        return fillArgs(tr(pattern), timelineRefText(r.timelineId, r.timelineVar));
    });
}

// Reads the value as 16.16 fixed point, where 0x10000 is 100%. The shift drops the fraction:
// 0x8000 gives 3276800 >> 16 = 50, and 0x18000 gives 150.
QString percentOf16_16(std::uint32_t value)
{
    return fillArgs(tr("%1%"), QString::number(std::uint32_t(value * 100u) >> 16));
}

QString rate(const Context& c)
{
    return with<TimelineRateAction>(c, [](const TimelineRateAction& r) {
        const QString rateText = hasVariable(r.rateVar) ? fillArgs(tr("variable %1"), variableNumber(r.rateVar))
                                                        : percentOf16_16(r.rate);
        return fillArgs(tr("Set rate of %1 to %2"), timelineRefText(r.timelineId, r.timelineVar), rateText);
    });
}

// 0xFFFFFFFF stands for no timeline and is turned into the archive's own invalid id before the
// search. A missing timeline and a flag without a time both end as NoTime and give the unknown
// mark.
QString flagPositionText(std::uint32_t timelineId, std::uint32_t flagId)
{
    const auto timeline = Archive::findObject<Timeline>(timelineId == 0xFFFFFFFFu ? Archive::INVALID_OBJECT : timelineId);
    const std::int32_t time = timeline ? timeline->getFlagTime(flagId) : Timeline::NoTime;
    if (time == Timeline::NoTime)
        return unknownMark();
    // The timeline is not null from here on, because a null one has already left as NoTime.
    const QString name = timeline->getFlagName(flagId);
    // The offset is scaled by 10 to the unit of the flag time, in 64 bits so that the product
    // can't overflow: time 5000 and offset 20 give 5200.
    return fillArgs(QStringLiteral("%1%2"),
                    durationText(std::int64_t(time) + 10 * std::int64_t(timeline->options.timeOffset)),
                    name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')'));
}

// The kind decides how positionValue is read: a time in units ten times those of durationText, a
// 16.16 fraction, or the id of a flag in the action's timeline. A variable replaces the value, and
// the words in brackets then tell how it is read.
QString positionText(const TimelinePositionAction& r)
{
    const TimelinePosition& p = r.position;
    const bool variable = hasVariable(p.positionVar);
    switch (p.positionKind) {
    case TimelinePosition::Time:
        return variable ? fillArgs(tr("variable %1 (seconds)"), variableNumber(p.positionVar))
                        : durationText(std::int64_t(p.positionValue) * 10);
    case TimelinePosition::Relative:
        return variable ? fillArgs(tr("variable %1 (relative)"), variableNumber(p.positionVar))
                        : percentOf16_16(p.positionValue);
    case TimelinePosition::Flag:
        return variable ? fillArgs(tr("variable %1 (flag)"), variableNumber(p.positionVar))
                        : flagPositionText(r.timelineId, p.positionValue);
    default: return unknownMark();
    }
}

QString position(const Context& c)
{
    return with<TimelinePositionAction>(c, [](const TimelinePositionAction& r) {
        return fillArgs(tr("Set position of %1 to %2"), timelineRefText(r.timelineId, r.timelineVar), positionText(r));
    });
}

QString enqueue(const Context& c)
{
    return with<EnqueueTriggerAction>(c, [](const EnqueueTriggerAction& r) {
        QString trigger;
        // The variable wins over a stored id. If neither is set, or the name is empty, trigger
        // stays empty and becomes the unknown mark below.
        if (hasVariable(r.triggerVar))
            trigger = fillArgs(tr("trigger number from variable %1"), variableNumber(r.triggerVar));
        else if (r.enqueuedTriggerId != 0xFFFFFFFFu)
            trigger = triggerName(r.enqueuedTriggerId);
        if (trigger.isEmpty())
            trigger = unknownMark();
        return fillArgs(r.testConditions ? tr("Enqueue %1 and test conditions") : tr("Enqueue %1"), trigger);
    });
}

QString runScript(const Context& c)
{
    return with<RunScriptAction>(c, [](const RunScriptAction& r) {
        const QString name = r.scriptId == 0xFFFFFFFFu ? QString() : triggerScriptName(r.scriptId);
        if (!name.isEmpty())
            return fillArgs(tr("Execute %1"), name);
        if (r.scriptId == 0xFFFFFFFFu && !r.text.isEmpty())
            return tr("Execute Quick Script");
        return tr("Execute ???");
    });
}

QString todo(const Context&)
{
    return todoDescription();
}

// The action type is the index into this table, so an entry put in the middle would shift the
// texts of all later types; a new type goes at the end, with the array size raised. The three
// intensity entries must stay together, as intensity picks its verb from the type's distance to
// ACTION_SET_INTENSITY.
const std::array<Describer, 58> describers = {
    startTimeline,
    [](const Context& c) { return timelineFade(c, QT_TRANSLATE_NOOP("QObject", "Release %1 in %2s")); },
    [](const Context& c) { return timelineFade(c, QT_TRANSLATE_NOOP("QObject", "Toggle %1, release in %2s")); },
    [](const Context& c) { return with<ReleaseAllAction>(c, [](const ReleaseAllAction& r) { return releaseAllText(r.release); }); },
    [](const Context& c) { return timelineOnly(c, QT_TRANSLATE_NOOP("QObject", "Pause %1")); },
    [](const Context& c) { return timelineOnly(c, QT_TRANSLATE_NOOP("QObject", "Resume %1")); },
    [](const Context&) { return tr("Pause all running timelines"); },
    [](const Context&) { return tr("Resume all paused timelines"); },
    rate,
    position,
    enqueue,
    runScript,
    [](const Context& c) { return fillArgs(tr("Reset %1"), controllerRoleText(c.data.targetController, true, false)); },
    intensity,
    intensity,
    intensity,
    fixtureRgb,
    clearFixtureRgb,
    textSlot,
    timecode,
    serialOutput,
    ethernetOutput,
    midiOutput,
    digitalOutput,
    daliLevel,
    daliScene,
    daliCommand,
    daliStartTest,
    daliStopTest,
    audioInput,
    zwfButtonLed,
    wjxControlValue,
    wjxControlState,
    wjxCaption,
    wjxPage,
    wjxEnable,
    screenBrightness,
    wjxLock,
    edmxPassThru,
    tollevar,
    daliMarkFixed,
    startScene,
    [](const Context& c) { return sceneFade(c, QT_TRANSLATE_NOOP("QObject", "Release %1 in %2s")); },
    [](const Context& c) { return sceneFade(c, QT_TRANSLATE_NOOP("QObject", "Toggle %1, release in %2s")); },
    contentTransition,
    contentBlur,
    [](const Context& c) { return ioModuleDescription(TriggerAction::_getArrayId(), c.id); },
    outputEnable,
    todo,
    volume,
    logMessage,
    remoteSiteAlert,
    remoteSiteTask,
    wjxButton,
    [](const Context&) { return tr("Start RDM poll"); },
    [](const Context&) { return tr("Rerun the last event on the Remote Site"); },
    dali2Feedback,
    zwfEnable,
};

} // namespace

} // namespace TextUtils::ActionTexts

namespace TextUtils {

QString actionDescription(std::uint32_t actionId, std::uint8_t brand)
{
    if (!Archive::isDatabaseOpen(0))
        return unknownMark();
    const auto action = Archive::findObject<TriggerAction>(actionId);
    if (!action)
        return unknownMark();
    const TriggerActionData& data = action->getData();
    const std::int32_t kind = data.getType();
    if (kind < 0 || std::size_t(kind) >= ActionTexts::describers.size())
        return todoDescription();
    return ActionTexts::describers[std::size_t(kind)](ActionTexts::Context{data, actionId, brand});
}

} // namespace TextUtils
