#include "io/engine_script_services.h"

#include "io/trigger_manager.h"
#include "model/core/script_variant.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QByteArray>

std::int64_t EngineScriptServices::engineTime() const
{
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
    if (withVariables)
        m_triggers.enqueueTrigger(triggerId, variables, testConditions, propagate);
    else
        m_triggers.enqueueTrigger(triggerId, testConditions, propagate);
}

void EngineScriptServices::pauseAll(std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::pauseAllTimelines(*engine, time);
}

void EngineScriptServices::resumeAll(std::int64_t time)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::resumeAllTimelines(*engine, time);
}

void EngineScriptServices::releaseAll(
    std::int64_t time, std::int32_t fade, bool timelines, bool scenes, const ScriptApi::Variant& filter)
{
    PlaybackEngine* engine = m_triggers.getEngine();
    if (!engine)
        return;
    if (filter.kind() == ScriptApi::Variant::None) {
        PlaybackAPI::releaseAll(*engine, time, fade, timelines, scenes);
        return;
    }
    std::int64_t group = -1;
    bool outside = false;
    if (filter.isString()) {
        const char* text = nullptr;
        filter.toString(text);
        QByteArray name(text ? text : "");
        if (name.startsWith('!')) {
            outside = true;
            name.remove(0, 1);
        }
        group = PlaybackAPI::getPlaybackGroupIdFromName(*engine, name);
    } else {
        std::int32_t number = 0;
        if (filter.toInt(number))
            group = PlaybackAPI::getPlaybackGroupIdFromNumber(*engine, static_cast<std::uint32_t>(number));
    }
    if (group < 0)
        return;
    PlaybackAPI::releaseAllInGroup(*engine, time, fade, static_cast<std::int32_t>(group), outside, timelines, scenes);
}

void EngineScriptServices::clearOverrides(std::int64_t, std::int32_t fade)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::clearAllOverrides(*engine, fade);
}

void EngineScriptServices::setVolume(std::uint8_t volume)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::setVolume(*engine, volume);
}

void EngineScriptServices::setOutputEnabled(std::uint16_t protocols, bool enabled)
{
    if (PlaybackEngine* engine = m_triggers.getEngine())
        PlaybackAPI::setProtocolDisabled(*engine, protocols, !enabled);
}

bool EngineScriptServices::getTextSlot(const QString&, QString& text, QString& error)
{
    text.clear();
    error = QStringLiteral("Text slot not found");
    return false;
}

void EngineScriptServices::setTextSlot(const QString&, const QString&) {}

std::int64_t EngineScriptServices::playbackGroupIdFromNumber(std::uint32_t number) const
{
    const PlaybackEngine* engine = m_triggers.getEngine();
    return engine ? PlaybackAPI::getPlaybackGroupIdFromNumber(*engine, number) : -1;
}
