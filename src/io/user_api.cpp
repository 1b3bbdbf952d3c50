// The user action layer: one playback call and one audit line per operation.

#include "io/user_api.h"

#include "io/log_name.h"
#include "io/timecode_bus_table.h"
#include "io/trigger_manager.h"
#include "io/trigger_manager_lookups.h"
#include "model/output/universe.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "pellin_core/log_message.h"
#include "playback/group_fader.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "playback/text_generator.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <cstdio>
#include <limits>

namespace UserApi {

namespace {

QByteArray timelineText(std::uint32_t id)
{
    return logName(TextUtils::timelineName(id));
}

QByteArray staticSceneText(std::uint32_t id)
{
    return logName(TextUtils::staticSceneName(id));
}

// " in default time" or " in 1.50s".
std::string fadeText(std::int32_t fade)
{
    if (fade == DefaultTime)
        return " in default time";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " in %.2fs", fade / 100.0);
    return buffer;
}

// The fade and delay of a master change, as the line shows them.
std::string fadeAndDelayText(std::int32_t fade, std::int32_t delay)
{
    char buffer[48] = {};
    if (fade == 0 && delay == 0)
        return {};
    if (fade == 0)
        std::snprintf(buffer, sizeof buffer, " after %.2fs delay", delay / 100.0);
    else if (delay == 0)
        return fadeText(fade);
    else if (fade == DefaultTime)
        std::snprintf(buffer, sizeof buffer, " in default time after %.2fs delay", delay / 100.0);
    else
        std::snprintf(buffer, sizeof buffer, " in %.2fs after %.2fs delay", fade / 100.0, delay / 100.0);
    return buffer;
}

QString protocolName(std::uint16_t protocol)
{
    static constexpr const char* context = "Output protocol";
    switch (static_cast<OutputProtocol>(protocol)) {
    case OutputProtocol::Dmx:
        return QCoreApplication::translate(context, "DMX");
    case OutputProtocol::Wendlorn:
        return QCoreApplication::translate(context, "Wendlorn");
    case OutputProtocol::ArtNet:
        return QCoreApplication::translate(context, "Art-Net");
    case OutputProtocol::Kinet:
        return QCoreApplication::translate(context, "KiNET");
    case OutputProtocol::Sacn:
        return QCoreApplication::translate(context, "sACN");
    case OutputProtocol::Dvi:
        return QCoreApplication::translate(context, "DVI");
    case OutputProtocol::QvnDmx:
        return QCoreApplication::translate(context, "QVN DMX");
    case OutputProtocol::JdzDmx:
        return QCoreApplication::translate(context, "JDZ DMX");
    case OutputProtocol::JdzSdi:
        return QCoreApplication::translate(context, "JDZ SDI");
    case OutputProtocol::Dali:
        return QCoreApplication::translate(context, "DALI");
    case OutputProtocol::CorvaneBrevlox:
        return QCoreApplication::translate(context, "Corvane Brevlox");
    default:
        return QCoreApplication::translate(context, "Unknown protocol %1").arg(protocol);
    }
}

// The name of an intensity master: its group, content target or space.
QString groupFaderKeyName(std::uint32_t key)
{
    switch (GroupFader::kindOf(key)) {
    case GroupFader::GroupMaster:
        return TextUtils::groupName(GroupFader::groupOf(key));
    case GroupFader::ContentTarget:
        return TriggerManager::contentTargetName(static_cast<std::uint8_t>(key >> 24));
    case GroupFader::SpaceMaster:
        return TextUtils::spaceName(GroupFader::spaceOf(key));
    default:
        return QStringLiteral("Invalid GroupFaderKey");
    }
}

const char* groupFaderKindName(std::uint32_t key)
{
    switch (GroupFader::kindOf(key)) {
    case GroupFader::GroupMaster:
        return "group";
    case GroupFader::ContentTarget:
        return "content target";
    case GroupFader::SpaceMaster:
        return "space";
    default:
        return "unknown";
    }
}

bool isValidBus(std::uint32_t bus)
{
    return (bus >= TimecodeBusTable::FirstTimecodeBusId
            && bus < TimecodeBusTable::FirstTimecodeBusId + TimecodeBusTable::TimecodeBusCount)
           || (bus >= TimecodeBusTable::FirstAudioBusId
               && bus < TimecodeBusTable::FirstAudioBusId + TimecodeBusTable::AudioBusCount);
}

void log(LogLevel level, const char* format, auto... arguments)
{
    logMessage(LogCategory::ControllerApi, level, format, arguments...);
}

} // namespace

std::string prefixOf(const Caller& caller)
{
    struct Prefix
    {
        std::string operator()(const ScriptApiCaller&) const { return "Script API: "; }
        std::string operator()(const WebApiCaller& web) const
        {
            return web.name.empty() ? std::string("Web API: ") : "Web API (" + web.name + "): ";
        }
        std::string operator()(const RemoteSiteCaller&) const { return "ACTION Remote Site: "; }
        std::string operator()(const TouchscreenCaller&) const { return "Touch: "; }
        std::string operator()(const SimpleEthernetApiCaller&) const { return "Ethernet API: "; }
        std::string operator()(const MqttIntegrationCaller&) const { return "MQTT: "; }
        std::string operator()(const MobileAppCaller&) const { return "Mobile: "; }
    };
    // An argument of the line, never part of its format.
    return std::visit(Prefix{}, caller);
}

void startScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int64_t time, const Caller& caller)
{
    PlaybackAPI::startStaticScene(engine, sceneId, time);
    log(LogLevel::Normal, "%sStart scene %s", prefixOf(caller).c_str(), staticSceneText(sceneId).constData());
}

void releaseScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time,
                  const Caller& caller)
{
    PlaybackAPI::releaseStaticScene(engine, sceneId, fade, time);
    log(LogLevel::Normal, "%sRelease scene %s%s", prefixOf(caller).c_str(), staticSceneText(sceneId).constData(),
        fadeText(fade).c_str());
}

void toggleScene(PlaybackEngine& engine, std::uint32_t sceneId, std::int32_t fade, std::int64_t time,
                 const Caller& caller)
{
    PlaybackAPI::toggleStaticScene(engine, sceneId, time, fade);
    log(LogLevel::Normal, "%sToggle scene %s%s", prefixOf(caller).c_str(), staticSceneText(sceneId).constData(),
        fadeText(fade).c_str());
}

void startTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, const Caller& caller)
{
    PlaybackAPI::startTimeline(engine, timelineId, time);
    log(LogLevel::Normal, "%sStart timeline %s", prefixOf(caller).c_str(), timelineText(timelineId).constData());
}

void releaseTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade, std::int64_t time,
                     const Caller& caller)
{
    PlaybackAPI::releaseTimeline(engine, timelineId, fade, time);
    logMessage(LogCategory::IO, LogLevel::Normal, "%sRelease timeline %s%s", prefixOf(caller).c_str(),
               timelineText(timelineId).constData(), fadeText(fade).c_str());
}

void toggleTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int32_t fade, std::int64_t time,
                    const Caller& caller)
{
    PlaybackAPI::toggleTimeline(engine, timelineId, fade, time);
    log(LogLevel::Normal, "%sToggle timeline %s%s", prefixOf(caller).c_str(), timelineText(timelineId).constData(),
        fadeText(fade).c_str());
}

void pauseTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, const Caller& caller)
{
    PlaybackAPI::pauseTimeline(engine, timelineId, time);
    log(LogLevel::Normal, "%sPause timeline %s", prefixOf(caller).c_str(), timelineText(timelineId).constData());
}

void resumeTimeline(PlaybackEngine& engine, std::uint32_t timelineId, std::int64_t time, const Caller& caller)
{
    PlaybackAPI::resumeTimeline(engine, timelineId, time);
    log(LogLevel::Normal, "%sResume timeline %s", prefixOf(caller).c_str(), timelineText(timelineId).constData());
}

void setTimelineRate(PlaybackEngine& engine, std::uint32_t timelineId, std::uint32_t rate, std::int64_t time,
                     const Caller& caller)
{
    PlaybackAPI::setTimelineRate(engine, timelineId, time, rate);
    log(LogLevel::Verbose, "%sSet timeline %s rate to %d%%", prefixOf(caller).c_str(),
        timelineText(timelineId).constData(), static_cast<int>((std::uint64_t(rate) * 100) >> 16));
}

void setTimelinePosition(PlaybackEngine& engine, std::uint32_t timelineId, std::uint32_t position,
                         std::int64_t time, const Caller& caller)
{
    PlaybackAPI::setTimelinePositionFraction(engine, timelineId, time, position);
    log(LogLevel::Verbose, "%sSet timeline %s position to %d%%", prefixOf(caller).c_str(),
        timelineText(timelineId).constData(), static_cast<int>((std::uint64_t(position) * 100) >> 16));
}

void setTimelinePositionMs(PlaybackEngine& engine, std::uint32_t timelineId, std::uint32_t position,
                           std::int64_t time, const Caller& caller)
{
    // The engine's positions are signed: beyond that is the end anyway.
    const auto hundredths = static_cast<std::int32_t>(std::min<std::uint32_t>(position, 0x7FFFFFFF));
    PlaybackAPI::setTimelinePosition(engine, timelineId, time, hundredths);
    log(LogLevel::Verbose, "%sSet timeline %s position to %llu milliseconds", prefixOf(caller).c_str(),
        timelineText(timelineId).constData(), static_cast<unsigned long long>(position) * 10);
}

void setTimelinePositionToFlag(PlaybackEngine& engine, std::uint32_t timelineId, const QString& flagName,
                               std::int64_t time, const Caller& caller)
{
    const auto timeline = TriggerLookups::find<Timeline>(timelineId, 0);
    if (!timeline)
        return;
    std::int32_t earliest = std::numeric_limits<std::int32_t>::max();
    bool found = false;
    for (const auto& flag : timeline->getFlags()) {
        if (timeline->getFlagName(flag.id) == flagName && flag.time < earliest) {
            earliest = flag.time;
            found = true;
        }
    }
    if (!found) {
        log(LogLevel::Verbose, "%sFailed to find flag \"%s\" in timeline %s", prefixOf(caller).c_str(),
            logName(flagName).constData(), timelineText(timelineId).constData());
        return;
    }
    setTimelinePositionMs(engine, timelineId, static_cast<std::uint32_t>(std::max(earliest, 0) / 10), time, caller);
}

void setTimelineTimeSource(PlaybackEngine& engine, std::uint32_t timelineId, bool realtime, const Caller& caller)
{
    PlaybackAPI::setTimelineInternalSource(engine, timelineId, realtime ? 1 : 0);
    log(LogLevel::Normal, "%sSet timeline %s to %s source", prefixOf(caller).c_str(),
        timelineText(timelineId).constData(), realtime ? "realtime" : "default");
}

void setTimelineTimecodeSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t bus,
                               std::int32_t offset, const Caller& caller)
{
    PlaybackAPI::setTimelineTimecodeSource(engine, timelineId, bus, offset);
    log(LogLevel::Normal, "%sSet timeline %s to timecode source %d", prefixOf(caller).c_str(),
        timelineText(timelineId).constData(), int(bus) - 99);
}

void setTimelineAudioSource(PlaybackEngine& engine, std::uint32_t timelineId, std::uint8_t bus, std::uint16_t band,
                            std::uint16_t channel, std::uint8_t peak, const Caller& caller)
{
    PlaybackAPI::setTimelineAudioSource(engine, timelineId, bus, band, channel, peak);
    log(LogLevel::Normal, "%sSet timeline %s to audio source %d", prefixOf(caller).c_str(),
        timelineText(timelineId).constData(), int(bus) - 199);
}

void pauseAll(PlaybackEngine& engine, std::int64_t time, const Caller& caller)
{
    PlaybackAPI::pauseAllTimelines(engine, time);
    log(LogLevel::Normal, "%sPause all running timelines", prefixOf(caller).c_str());
}

void resumeAll(PlaybackEngine& engine, std::int64_t time, const Caller& caller)
{
    PlaybackAPI::resumeAllTimelines(engine, time);
    log(LogLevel::Normal, "%sResume all paused timelines", prefixOf(caller).c_str());
}

void releaseAll(PlaybackEngine& engine, std::int64_t time, std::int32_t fade, bool timelines, bool scenes,
                std::int32_t playbackGroup, bool notInGroup, const Caller& caller)
{
    if (playbackGroup == -1)
        PlaybackAPI::releaseAll(engine, time, fade, timelines, scenes);
    else
        PlaybackAPI::releaseAllInGroup(engine, time, fade, playbackGroup, notInGroup, timelines, scenes);
    const char* kinds = !timelines ? " scenes" : scenes ? "" : " timelines";
    const char* groupText = playbackGroup == -1 ? "" : notInGroup ? " not in group " : " in group ";
    const QByteArray groupName =
        playbackGroup == -1
            ? QByteArray()
            : logName(PlaybackGroup::getDisplayName(static_cast<std::uint32_t>(playbackGroup), false));
    log(LogLevel::Normal, "%sRelease all%s%s%s%s", prefixOf(caller).c_str(), kinds, groupText, groupName.constData(),
        fadeText(fade).c_str());
}

void setOutputDisabled(PlaybackEngine& engine, std::uint16_t protocol, bool disabled, const Caller& caller)
{
    PlaybackAPI::setProtocolDisabled(engine, protocol, disabled);
    log(LogLevel::Normal, "%s%s %s", prefixOf(caller).c_str(), disabled ? "Disable" : "Enable",
        logName(protocolName(protocol)).constData());
}

void setLevel(PlaybackEngine& engine, std::uint32_t key, std::int64_t time, std::int32_t level, std::int32_t fade,
              std::int32_t delay, const Caller& caller)
{
    PlaybackAPI::setMasterLevel(engine, key, time, level, fade, delay);
    log(LogLevel::Verbose, "%sSet %s %s to %d%%%s", prefixOf(caller).c_str(), groupFaderKindName(key),
        logName(groupFaderKeyName(key)).constData(), static_cast<int>((std::int64_t(level) * 100 + 32768) >> 16),
        fadeAndDelayText(fade, delay).c_str());
}

bool setTextSlot(PlaybackEngine& engine, const QString& name, const QString& text, const Caller& caller)
{
    if (TextGenerator::isReadOnlySlot(name)) {
        log(LogLevel::Normal, "%sUnable to set read-only text slot", prefixOf(caller).c_str());
        return false;
    }
    if (engine.getTextGenerator().trySetSlotValue(name, text)) {
        log(LogLevel::Normal, "%sUnable to set invalid text slot %s", prefixOf(caller).c_str(),
            logName(name).constData());
        return false;
    }
    log(LogLevel::Extended, "%sSet text slot %s to '%s'", prefixOf(caller).c_str(), logName(name).constData(),
        logName(text).constData());
    return true;
}

std::optional<QString> getTextSlot(PlaybackEngine& engine, const QString& name, QString& error)
{
    QString value;
    if (engine.getTextGenerator().getSlotValue(name, value))
        return value;
    error = QString::fromLatin1(TextGenerator::InvalidSlotText);
    return std::nullopt;
}

bool setTimecodeBusEnabled(PlaybackEngine& engine, std::uint32_t bus, const Caller& caller, bool enable)
{
    if (!isValidBus(bus)) {
        log(LogLevel::Normal, "%sUnable to %s timecode bus - invalid bus %d", prefixOf(caller).c_str(),
            enable ? "enable" : "disable", static_cast<int>(bus));
        return false;
    }
    PlaybackAPI::setTimecodeBusEnabled(engine, bus, enable);
    log(LogLevel::Normal, "%s%s timecode bus %ds", prefixOf(caller).c_str(), enable ? "Enable" : "Disable",
        static_cast<int>(bus));
    return true;
}

void startSceneInSpace(PlaybackEngine& engine, std::uint32_t sceneId, std::int64_t time, const Caller& caller)
{
    log(LogLevel::Normal, "%sStart scene %s", prefixOf(caller).c_str(),
        logName(TextUtils::sceneName(sceneId)).constData());
    PlaybackAPI::startSceneInSpace(engine, sceneId, DefaultTime, time);
}

void setSpaceOff(PlaybackEngine& engine, std::uint32_t spaceId, std::int64_t time, const Caller& caller)
{
    log(LogLevel::Normal, "%sSet space %s off", prefixOf(caller).c_str(),
        logName(TextUtils::spaceName(spaceId)).constData());
    PlaybackAPI::setSpaceOff(engine, spaceId, time);
}

void activateTag(PlaybackEngine& engine, std::uint32_t tagId, std::int64_t time, const Caller& caller)
{
    log(LogLevel::Normal, "%sActivate tag %s", prefixOf(caller).c_str(), logName(TextUtils::tagName(tagId)).constData());
    PlaybackAPI::activateTag(engine, tagId, time);
}

std::optional<GroupSelection> parseGroupName(PlaybackEngine& engine, const char* name, const Caller& caller)
{
    GroupSelection selection;
    if (!name || !*name)
        return selection;
    if (*name == '!') {
        selection.notInGroup = true;
        ++name;
    }
    const std::int64_t id = PlaybackAPI::getPlaybackGroupIdFromName(engine, QByteArray(name));
    if (id < 0) {
        log(LogLevel::Normal, "%sInvalid group name specified [%s]", prefixOf(caller).c_str(),
            QByteArray(name).replace("%", "%%").constData());
        return std::nullopt;
    }
    selection.group = static_cast<std::int32_t>(id);
    return selection;
}

} // namespace UserApi
