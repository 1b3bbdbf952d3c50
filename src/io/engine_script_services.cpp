/*
 * Carries script calls to the trigger manager and the playback engine. Trigger calls go straight
 * to the manager, while the other calls ask it for the engine each time and test the pointer
 * before use. No engine pointer is kept between calls, so attaching or removing an engine needs no
 * notice here. Without one, the playback lookups by number answer -1 and getTextSlot reports an
 * error.
 */
#include "io/engine_script_services.h"

#include "io/trigger_manager.h"
#include "io/user_api.h"
#include "model/core/script_variant.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <optional>

std::int64_t EngineScriptServices::engineTime() const
{
    // A given clock wins even over an attached engine. An empty std::function tests false; calling
    // it would throw.
    if (m_clock)
        return m_clock();
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? engine->getEngineTime() : 0;
}

std::int32_t EngineScriptServices::triggerIdFromNumber(std::uint32_t number) const
{
    return m_triggers.getTriggerIdFromNumber(number);
}

void EngineScriptServices::enqueueTrigger(std::int32_t triggerId, const std::vector<ScriptApi::Variant>& variables,
    bool withVariables, bool testConditions, bool propagate)
{
    // The flag decides, not the list: an empty list with withVariables set still takes the first
    // overload, and a filled list without it is dropped.
    if (withVariables)
        m_triggers.enqueueTrigger(triggerId, variables, testConditions, propagate);
    else
        m_triggers.enqueueTrigger(triggerId, testConditions, propagate);
}

// Every control goes through the user-action layer as the script caller,
// so the project log names the script as the one who acted.
void EngineScriptServices::pauseAll(std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::pauseAll(*engine, time, UserApi::ScriptApiCaller {});
}

void EngineScriptServices::resumeAll(std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::resumeAll(*engine, time, UserApi::ScriptApiCaller {});
}

void EngineScriptServices::releaseAll(
    std::int64_t time, std::int32_t fade, bool timelines, bool scenes, const ScriptApi::Variant& filter)
{
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine)
        return;
    const UserApi::Caller caller = UserApi::ScriptApiCaller {};
    UserApi::GroupSelection selection;
    // Text goes through parseGroupName, any other value is taken as a user number, and None leaves
    // selection at its defaults.
    if (filter.isString()) {
        const char* text = nullptr;
        filter.toString(text);
        // A null text is parsed as an empty name. A name that does not parse ends the call, or the
        // release would run with the default selection.
        const std::optional<UserApi::GroupSelection> named = UserApi::parseGroupName(*engine, text ? text : "", caller);
        if (!named)
            return;
        selection = *named;
    } else if (filter.kind() != ScriptApi::Variant::None) {
        std::int32_t number = 0;
        filter.toInt(number);
        const std::int64_t group = PlaybackAPI::getPlaybackGroupIdFromNumber(*engine, static_cast<std::uint32_t>(number));
        // A negative result means no such group and has to be caught here, or it would reach
        // releaseAll as the group.
        if (group < 0)
            return;
        selection.group = static_cast<std::int32_t>(group);
    }
    UserApi::releaseAll(*engine, time, fade, timelines, scenes, selection.group, selection.notInGroup, caller);
}

// The time stays unnamed because clearAllOverrides takes none.
void EngineScriptServices::clearOverrides(std::int64_t, std::int32_t fade)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::clearAllOverrides(*engine, fade, UserApi::ScriptApiCaller {});
}

void EngineScriptServices::setVolume(std::uint8_t volume)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::setVolume(*engine, volume);
}

void EngineScriptServices::setOutputEnabled(std::uint16_t protocols, bool enabled)
{
    // The layer below takes a disabled flag, hence the inversion: enabled true is passed as false.
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setOutputDisabled(*engine, protocols, !enabled, UserApi::ScriptApiCaller {});
}

bool EngineScriptServices::getTextSlot(const QString& name, QString& text, QString& error)
{
    // Cleared first, so a failed call leaves text empty instead of the caller's old value.
    text.clear();
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine) {
        error = QStringLiteral("Invalid text slot");
        return false;
    }
    const std::optional<QString> value = UserApi::getTextSlot(*engine, name, error);
    // The optional keeps an empty slot text, which is a success, apart from a failed read.
    if (!value)
        return false;
    text = *value;
    return true;
}

void EngineScriptServices::setTextSlot(const QString& name, const QString& text)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        UserApi::setTextSlot(*engine, name, text, UserApi::ScriptApiCaller {});
}

// The 64-bit result leaves room for -1: the id 0xFFFFFFFF is 4294967295 in 64 bits, not -1. The
// four lookups below follow the same pattern.
std::int64_t EngineScriptServices::playbackGroupIdFromNumber(std::uint32_t number) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? PlaybackAPI::getPlaybackGroupIdFromNumber(*engine, number) : -1;
}

std::int64_t EngineScriptServices::sceneIdFromNumber(std::uint32_t number) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? PlaybackAPI::getSceneIdFromNumber(*engine, number) : -1;
}

std::int64_t EngineScriptServices::timelineIdFromNumber(std::uint32_t number) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? PlaybackAPI::getTimelineIdFromNumber(*engine, number) : -1;
}

std::int64_t EngineScriptServices::groupIdFromNumber(std::uint32_t number) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? PlaybackAPI::getGroupIdFromNumber(*engine, number) : -1;
}

std::int64_t EngineScriptServices::fixtureIdFromNumber(std::uint32_t number) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? PlaybackAPI::getFixtureIdFromNumber(*engine, number) : -1;
}
