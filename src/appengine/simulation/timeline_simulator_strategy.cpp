#include "appengine/simulation/timeline_simulator_strategy.h"

#include "archive/typed_access.h"
#include "model/programming/timeline.h"
#include "plan/time_cursor.h"
#include "playback/playback_api.h"

#include <algorithm>

TimelineSimulatorStrategy::TimelineSimulatorStrategy(PlaybackEngine& playback, TimeCursor& cursor,
                                                     std::uint32_t timelineId, std::int32_t fade)
    : m_playback(playback), m_cursor(cursor), m_timelineId(timelineId), m_fade(fade)
{
}

void TimelineSimulatorStrategy::start(bool)
{
    PlaybackAPI::setSimulationTimeMode(m_playback, true);
    PlaybackAPI::resetPlayback(m_playback, true);
    PlaybackAPI::startTimelineAndWait(m_playback, m_timelineId, m_fade);
    PlaybackAPI::resumeTicks(m_playback);
    PlaybackAPI::setClockPaused(m_playback, false);
    PlaybackAPI::waitForCommands(m_playback);
}

void TimelineSimulatorStrategy::resume()
{
    PlaybackAPI::setClockPaused(m_playback, false);
}

void TimelineSimulatorStrategy::pause()
{
    PlaybackAPI::setClockPaused(m_playback, true);
}

void TimelineSimulatorStrategy::stop(bool)
{
    PlaybackAPI::releaseTimelineAndWait(m_playback, m_timelineId);
    PlaybackAPI::waitForCommands(m_playback);
    PlaybackAPI::suspendTicks(m_playback);
    PlaybackAPI::setSimulationTimeMode(m_playback, false);
    // The cursor falls back to the user's own position.
    m_cursor.clearTime(TimeCursor::Simulation);
}

void TimelineSimulatorStrategy::refresh()
{
    stop(false);
    start(false);
}

void TimelineSimulatorStrategy::jumpBy(std::int64_t milliseconds)
{
    PlaybackAPI::shiftClock(m_playback, std::int32_t(m_timelineId), std::int32_t(milliseconds / 10));
}

void TimelineSimulatorStrategy::seek(std::int64_t milliseconds)
{
    // A timeline that is gone has no end to keep to: the engine ignores
    // commands for it.
    std::int64_t target = milliseconds;
    if (const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(m_timelineId), 0))
        target = std::min<std::int64_t>(target, timeline->getContentEnd());
    PlaybackAPI::shiftClock(m_playback, std::int32_t(m_timelineId), std::int32_t((target - position()) / 10));
}

std::int64_t TimelineSimulatorStrategy::position()
{
    return PlaybackAPI::getTimelinePosition(m_playback, m_timelineId);
}

void TimelineSimulatorStrategy::tick()
{
    m_cursor.setTime(std::chrono::milliseconds(position()), TimeCursor::Simulation);
}
