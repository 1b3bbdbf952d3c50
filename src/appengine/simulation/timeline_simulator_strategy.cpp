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

void TimelineSimulatorStrategy::startAlone(std::int32_t fade)
{
    // Only this timeline plays: the mode first, then everything else released.
    m_engine.setTimelineSimulationMode(true);
    m_engine.releaseAll(true);
    m_releasedOthers = true;
    m_engine.startTimeline(m_timelineId, fade);
    m_engine.startEngineClock();
}

void TimelineSimulatorStrategy::start(bool)
{
    startAlone(m_fade);
    m_inEngine = InEngine::Playing;
    // Play goes on from where the user left the playhead, not from 0: the
    // timeline has just started at 0, so the jump is the playhead's time.
    if (const auto playhead = m_cursor.timeOf(TimeCursor::Playhead))
        if (const std::int64_t from = withinContent(playhead->count()); from > 0)
            m_engine.jumpTime(std::int32_t(m_timelineId), centiseconds(from));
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
    m_inEngine = InEngine::No;
    m_engine.releaseTimeline(m_timelineId);
    m_engine.waitForCommands();
    m_engine.stopEngineClock();
    m_engine.setTimelineSimulationMode(false);
    // The cursor falls back to the user's own position.
    m_cursor.clearTime(TimeCursor::Simulation);
}

void TimelineSimulatorStrategy::refresh()
{
    // From the beginning, whatever the playhead says.
    stop(false);
    startAlone(m_fade);
    m_inEngine = InEngine::Playing;
    m_engine.setTimePaused(false);
    m_engine.waitForCommands();
}

void TimelineSimulatorStrategy::letGo()
{
    if (m_inEngine == InEngine::Held)
        stop(false);
}

void TimelineSimulatorStrategy::jumpBy(std::int64_t milliseconds)
{
    m_engine.jumpTime(std::int32_t(m_timelineId), centiseconds(milliseconds));
}

std::int64_t TimelineSimulatorStrategy::withinContent(std::int64_t milliseconds) const
{
    // A timeline that is gone has no end to keep to: the engine ignores
    // commands for it.
    std::int64_t target = std::max<std::int64_t>(0, milliseconds);
    if (const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(m_timelineId), 0))
        target = std::min<std::int64_t>(target, std::max<std::int64_t>(0, timeline->getContentEnd()));
    return target;
}

void TimelineSimulatorStrategy::seek(std::int64_t milliseconds)
{
    const std::int64_t target = withinContent(milliseconds);
    seekEngine(target);
    // A paused simulation is not ticked: the time it shows (the play head
    // and its reading) moves with the engine here, not at the next Play.
    // Stopped, there is no simulation time; the playhead shows.
    if (m_cursor.timeOf(TimeCursor::Simulation))
        m_cursor.setTime(std::chrono::milliseconds(target), TimeCursor::Simulation);
}

void TimelineSimulatorStrategy::seekEngine(std::int64_t target)
{
    // A hold the engine does not play (its playback went, or it never had
    // cues and was forgotten by a release) is taken again; a hold waiting
    // for a new timeline's first cues the engine starts itself.
    if (m_inEngine == InEngine::Held && !m_engine.timelineActive(m_timelineId))
        m_inEngine = InEngine::No;
    if (m_inEngine == InEngine::No) {
        // Stopped, nothing of the timeline is in the engine to move: it is
        // started held still at 0, without a fade, so that the look of the
        // sought time shows at once and stays until Play or Stop.
        startAlone(0);
        m_engine.setTimePaused(true);
        m_engine.waitForCommands();
        m_inEngine = InEngine::Held;
        m_heldAt = 0;
    }
    if (m_engine.timelineActive(m_timelineId)) {
        // The position itself, not a jump by the difference from where the
        // timeline was thought to be: a timeline that looped at its end
        // counts its cues from there, and a jump back is limited to its
        // position, so a count of the jumps would leave the engine showing
        // another time (an earlier element's look) until the next Play.
        m_engine.setTimelinePosition(m_timelineId, centiseconds(target));
        m_heldAt = target;
        return;
    }
    if (m_inEngine == InEngine::Held) {
        // A hold awaiting its first cues: the engine starts it as if when
        // asked, so the clock's jumps since are its position; the strategy
        // keeps count of them.
        m_engine.jumpTime(std::int32_t(m_timelineId), centiseconds(target - m_heldAt));
        m_heldAt = target;
        return;
    }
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
