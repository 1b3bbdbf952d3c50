/*
 * Forwards every live-edit call and read to PlaybackAPI for the one engine given at construction,
 * adding no queue, cache or check of its own, so commands reach the API in the order the callers
 * make them.
 */
#include "editor/engine_live_look_output.h"

#include "playback/playback_api.h"
#include "playback/playback_engine.h"

LiveLookOutput::~LiveLookOutput() = default;

void EngineLiveLookOutput::releaseLiveLook()
{
    PlaybackAPI::releaseLiveLook(m_engine);
}

// Space -1 is passed on as 4294967295, since the cast to unsigned wraps.
void EngineLiveLookOutput::setLiveSpace(std::int32_t spaceId)
{
    // The engine takes an id without space as none.
    PlaybackAPI::setLiveLookSpace(m_engine, static_cast<std::uint32_t>(spaceId));
}

void EngineLiveLookOutput::setLiveLook(const Look& look, bool immediate)
{
    PlaybackAPI::setLiveLook(m_engine, look, immediate);
}

void EngineLiveLookOutput::waitForCommands()
{
    PlaybackAPI::waitForCommands(m_engine);
}

void EngineLiveLookOutput::getElementValue(std::uint32_t elementId, std::uint32_t functionId, FunctionValue& value)
{
    PlaybackAPI::getLiveParameterValue(m_engine, elementId, functionId, value);
}

std::uint64_t EngineLiveLookOutput::getOutputValue(std::uint32_t elementId, std::uint32_t functionId)
{
    return PlaybackAPI::getOutputValue(m_engine, elementId, functionId);
}
