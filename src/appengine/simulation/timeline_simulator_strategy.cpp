#include "appengine/simulation/timeline_simulator_strategy.h"

#include "appengine/simulation/simulator_engine.h"
#include "archive/typed_access.h"
#include "model/programming/timeline.h"
#include "plan/time_cursor.h"

#include <algorithm>
#include <limits>

namespace {

// The engine moves time in 32-bit hundredths of a second.
std::int32_t centiseconds(std::int64_t milliseconds)
{
    const std::int64_t hundredths = milliseconds / 10;
    return std::int32_t(std::clamp<std::int64_t>(hundredths, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

TimelineSimulatorStrategy::TimelineSimulatorStrategy(SimulatorEngine& engine, TimeCursor& cursor,
                                                     std::uint32_t timelineId, std::int32_t fade)
    : m_engine(engine), m_cursor(cursor), m_timelineId(timelineId), m_fade(fade)
{
}

void TimelineSimulatorStrategy::start(bool)
{
    // Only this timeline plays: the mode first, then everything else released.
    m_engine.setTimelineSimulationMode(true);
    m_engine.releaseAll(true);
    m_engine.startTimeline(m_timelineId, m_fade);
    m_engine.startEngineClock();
    m_engine.setTimePaused(false);
    m_engine.waitForCommands();
}

void TimelineSimulatorStrategy::resume()
{
    m_engine.setTimePaused(false);
}

void TimelineSimulatorStrategy::pause()
{
    m_engine.setTimePaused(true);
}

void TimelineSimulatorStrategy::stop(bool)
{
    m_engine.releaseTimeline(m_timelineId);
    m_engine.waitForCommands();
    m_engine.stopEngineClock();
    m_engine.setTimelineSimulationMode(false);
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
    m_engine.jumpTime(std::int32_t(m_timelineId), centiseconds(milliseconds));
}

void TimelineSimulatorStrategy::seek(std::int64_t milliseconds)
{
    // A timeline that is gone has no end to keep to: the engine ignores
    // commands for it.
    std::int64_t target = std::max<std::int64_t>(0, milliseconds);
    if (const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(m_timelineId), 0))
        target = std::min<std::int64_t>(target, std::max<std::int64_t>(0, timeline->getContentEnd()));
    m_engine.jumpTime(std::int32_t(m_timelineId), centiseconds(target - position()));
}

std::int64_t TimelineSimulatorStrategy::position()
{
    return m_engine.timelinePosition(m_timelineId);
}

void TimelineSimulatorStrategy::tick()
{
    m_cursor.setTime(std::chrono::milliseconds(position()), TimeCursor::Simulation);
}
