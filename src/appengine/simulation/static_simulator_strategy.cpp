#include "appengine/simulation/static_simulator_strategy.h"

#include "playback/playback_api.h"

StaticSimulatorStrategy::StaticSimulatorStrategy(PlaybackEngine& playback)
    : m_playback(playback)
{
}

void StaticSimulatorStrategy::start(bool)
{
    PlaybackAPI::resumeTicks(m_playback);
    PlaybackAPI::setClockPaused(m_playback, false);
    PlaybackAPI::waitForCommands(m_playback);
}

void StaticSimulatorStrategy::stop(bool)
{
    PlaybackAPI::suspendTicks(m_playback);
}
