// The engine side of the script classes of scenes, timelines, masters,
// overrides, universes and video targets. Every action goes through the
// user-action layer as the script caller, so the project log names the script
// as the one who acted; reads take the engine's locks and copy values out.

#include "io/engine_script_services.h"

#include "io/trigger_manager.h"
#include "io/user_api.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <optional>

namespace {

const UserApi::Caller& scriptCaller()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. C++ makes this first initialisation thread-safe.
    static const UserApi::Caller caller = UserApi::ScriptApiCaller {};
    return caller;
}

} // namespace

// Start passes no fade, because startScene takes none; Release and Toggle hand it on. Without an
// engine nothing happens.
void EngineScriptServices::sceneAction(ObjectAction action, std::uint32_t sceneId, std::int32_t fade,
    std::int64_t time)
{
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine)
        return;
    switch (action) {
    case ObjectAction::Start:
        UserApi::startScene(*engine, sceneId, time, scriptCaller());
        break;
    case ObjectAction::Release:
        UserApi::releaseScene(*engine, sceneId, fade, time, scriptCaller());
        break;
    case ObjectAction::Toggle:
        UserApi::toggleScene(*engine, sceneId, fade, time, scriptCaller());
        break;
    case ObjectAction::Pause:
    case ObjectAction::Resume:
        // A static scene does not run: nothing to hold or resume.
        break;
    }
}

// Acts on all five actions, where sceneAction skips two. Only Release and Toggle use the fade;
// with the others its value has no effect.
void EngineScriptServices::timelineAction(ObjectAction action, std::uint32_t timelineId, std::int32_t fade,
    std::int64_t time)
{
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine)
        return;
    switch (action) {
    case ObjectAction::Start:
        UserApi::startTimeline(*engine, timelineId, time, scriptCaller());
        break;
    case ObjectAction::Release:
        UserApi::releaseTimeline(*engine, timelineId, fade, time, scriptCaller());
        break;
    case ObjectAction::Toggle:
        UserApi::toggleTimeline(*engine, timelineId, fade, time, scriptCaller());
        break;
    case ObjectAction::Pause:
        UserApi::pauseTimeline(*engine, timelineId, time, scriptCaller());
        break;
    case ObjectAction::Resume:
        UserApi::resumeTimeline(*engine, timelineId, time, scriptCaller());
        break;
    }
}

std::uint8_t EngineScriptServices::sceneStatus(std::uint32_t sceneId) const
{
    // The bits start at 0, which is also the answer without an engine, so a caller cannot tell
    // that case from a scene with no bits set.
    std::uint8_t bits = 0;
    if (const PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::getStaticSceneState(*engine, sceneId, bits);
    return bits;
}

EngineScriptServices::TimelineStatus EngineScriptServices::timelineStatus(std::uint32_t timelineId) const
{
    TimelineStatus status;
    const PlaybackEngine* engine = m_triggers.getEngine();
    // The engine test comes first, so the read is skipped when there is none. A failed read
    // returns a fresh status rather than the local one, whose fields were handed to the call and
    // may be partly filled.
    if (!engine || !PlaybackAPI::getTimelineState(*engine, timelineId, status.bits, status.positionMs, status.sourceBus))
        return {};
    status.timeOffset = PlaybackAPI::getTimelineTimeOffset(*engine, timelineId);
    status.audioBand = PlaybackAPI::getTimelineAudioBand(*engine, timelineId);
    status.audioChannel = PlaybackAPI::getTimelineAudioChannel(*engine, timelineId);
    status.audioPeak = PlaybackAPI::getTimelineAudioPeak(*engine, timelineId) != 0;
    return status;
}

void EngineScriptServices::setTimelineRate(std::uint32_t timelineId, std::uint32_t rate, std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelineRate(*engine, timelineId, rate, time, scriptCaller());
}

void EngineScriptServices::setTimelinePosition(std::uint32_t timelineId, std::uint32_t fraction, std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelinePosition(*engine, timelineId, fraction, time, scriptCaller());
}

void EngineScriptServices::setTimelinePositionHundredths(std::uint32_t timelineId, std::uint32_t position,
    std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelinePositionMs(*engine, timelineId, position, time, scriptCaller());
}

void EngineScriptServices::setTimelinePositionToFlag(std::uint32_t timelineId, const QString& flag, std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelinePositionToFlag(*engine, timelineId, flag, time, scriptCaller());
}

void EngineScriptServices::setTimelineDefaultSource(std::uint32_t timelineId)
{
    // The false asks for the default source; timecode and audio have calls of their own below.
    // None of the three takes a time.
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelineTimeSource(*engine, timelineId, false, scriptCaller());
}

void EngineScriptServices::setTimelineTimecodeSource(std::uint32_t timelineId, std::uint8_t bus, std::int32_t offset)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelineTimecodeSource(*engine, timelineId, bus, offset, scriptCaller());
}

void EngineScriptServices::setTimelineAudioSource(std::uint32_t timelineId, std::uint8_t bus, std::uint16_t band,
    std::uint16_t channel, bool peak)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTimelineAudioSource(*engine, timelineId, bus, band, channel, peak ? 1 : 0, scriptCaller());
}

bool EngineScriptServices::playbackGroupFromName(const char* name, std::int32_t& group, bool& notInGroup)
{
    // Both outputs are set before the first return, so a failed call leaves group -1 and
    // notInGroup false, not what the caller had there.
    group = -1;
    notInGroup = false;
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine)
        return false;
    const std::optional<UserApi::GroupSelection> selection = UserApi::parseGroupName(*engine, name, scriptCaller());
    if (!selection)
        return false;
    group = selection->group;
    notInGroup = selection->notInGroup;
    return true;
}

// Takes a group that is already resolved, such as the pair playbackGroupFromName gives, where
// releaseAll resolves its filter itself.
void EngineScriptServices::releaseAllInGroup(std::int64_t time, std::int32_t fade, bool timelines, bool scenes,
    std::int32_t group, bool notInGroup)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::releaseAll(*engine, time, fade, timelines, scenes, group, notInGroup, scriptCaller());
}

void EngineScriptServices::setMasterLevel(std::uint32_t key, std::int32_t level, std::int32_t fade,
    std::int32_t delay, std::int64_t time)
{
    // The argument order changes here: time moves from last place to right after the key. All of
    // these are integers, so a mix-up can compile without an error.
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setLevel(*engine, key, time, level, fade, delay, scriptCaller());
}

std::int32_t EngineScriptServices::masterLevel(std::uint32_t key) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    // The answer without an engine is 100, where sceneStatus and channelValue give 0; a caller
    // cannot tell it from a real level of 100.
    return engine ? PlaybackAPI::getMasterLevel(*engine, key) : 100;
}

void EngineScriptServices::setOverride(std::uint32_t target, std::uint8_t kind, std::uint32_t number,
    const std::int32_t (&components)[5], std::int32_t fade, const QByteArray& path)
{
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine)
        return;
    UserApi::OverrideData data;
    // The order of components is fixed: {10, 20, 30, 40, 50} sets intensity 10, red 20, green 30,
    // blue 40 and temperature 50. An array filled in another order raises no error.
    data.intensity = components[0];
    data.red = components[1];
    data.green = components[2];
    data.blue = components[3];
    data.temperature = components[4];
    // A kind of 1 means a group and every other value a fixture, so 0 and 2 both address a
    // fixture. An empty path becomes a null pointer; otherwise the pointer belongs to path and
    // holds only while path lives unchanged.
    UserApi::setOverride(*engine, target, kind == 1 ? UserApi::Group : UserApi::Fixture, number, data, fade,
        path.isEmpty() ? nullptr : path.constData(), scriptCaller());
}

// Reads kind the same way as setOverride. The two have to change together, or an override set on a
// group would be cleared under a fixture's number.
void EngineScriptServices::clearOverride(std::uint32_t target, std::uint8_t kind, std::uint32_t number,
    std::int32_t fade)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::clearOverrides(*engine, target, kind == 1 ? UserApi::Group : UserApi::Fixture, number, fade,
            scriptCaller());
}

// Goes directly to PlaybackAPI with no caller argument, as unparkChannel does; universeId and
// channel are passed on as given.
void EngineScriptServices::parkChannel(std::uint32_t universeId, std::uint32_t channel, std::uint8_t value)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::parkChannel(*engine, universeId, channel, value);
}

void EngineScriptServices::unparkChannel(std::uint32_t universeId, std::uint32_t channel)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::unparkChannel(*engine, universeId, channel);
}

std::uint8_t EngineScriptServices::channelValue(std::uint32_t universeId, std::uint32_t channel) const
{
    // Without an engine the result is 0, which is a valid channel value too, so the result alone
    // does not show whether anything was read.
    std::uint8_t value = 0;
    if (const PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::getUniverseChannelValue(*engine, universeId, channel, value);
    return value;
}

// No engine is fetched: neither PlaybackAPI call takes one, so a missing engine does not stop this
// method as it stops the ones above.
void EngineScriptServices::transition(bool adjustment, std::uint32_t owner, std::uint8_t kind, std::uint32_t objectId,
    std::uint8_t target, std::int32_t value, std::int64_t time)
{
    // An adjustment drops target and passes owner unsigned. A content transition passes target and
    // makes owner signed, so 0xFFFFFFFF becomes -1. The pointer is to this method's own parameter
    // and is valid only until it returns.
    if (adjustment)
        PlaybackAPI::setAdjustmentTransition(owner, kind, objectId, time, &value);
    else
        PlaybackAPI::setContentTransition(static_cast<std::int32_t>(owner), kind, objectId, target, time, &value);
}

// Branches on adjustment as transition does, and again target counts only for content.
std::int32_t EngineScriptServices::transitionOffset(bool adjustment, std::uint8_t kind, std::uint32_t objectId,
    std::uint8_t target) const
{
    return adjustment ? PlaybackAPI::getAdjustmentTransitionOffset(kind, objectId)
                      : PlaybackAPI::getContentTransitionOffset(kind, objectId, target);
}
