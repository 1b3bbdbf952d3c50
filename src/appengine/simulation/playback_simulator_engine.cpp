/*
 * Forwards each simulator call to PlaybackAPI on one engine held by reference. The calls expected
 * to wait go through bounded(), which puts a time limit around them, and on a timeout counts and
 * logs it and then returns normally. A caller therefore sees no error from a wait that gave up;
 * only timeouts() and the log tell. The clock, mode, rate, date, live look and query calls go
 * straight through without that limit.
 */
#include "appengine/simulation/playback_simulator_engine.h"

#include "pellin_core/log_message.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "playback/wait_limit.h"

// Keeps a reference, so the engine must outlive this object. The limit is worked out once here:
// were Period 40, 25 periods would make 1000 ms.
PlaybackSimulatorEngine::PlaybackSimulatorEngine(PlaybackEngine& playback)
    : m_playback(playback), m_waitLimit(std::chrono::milliseconds(WaitPeriods * PlaybackEngine::Period))
{
}

// Runs the call before returning, so the callers' lambdas may capture their parameters by
// reference. The text in what completes the log sentence.
void PlaybackSimulatorEngine::bounded(const char* what, const std::function<void()>& call)
{
    // Constructed before the call and still alive when timedOut() is read, so its scope spans the
    // whole wait.
    PlaybackAPI::WaitLimit limit(m_waitLimit);
    call();
    if (!limit.timedOut())
        return;
    // One bounded call adds at most one, however many waits it makes inside.
    ++m_timeouts;
    logMessage(LogCategory::System, LogLevel::Normal, "Simulation: the engine did not answer %s within %lld ms", what,
               static_cast<long long>(m_waitLimit.count()));
}

void PlaybackSimulatorEngine::startEngineClock()
{
    PlaybackAPI::resumeTicks(m_playback);
}

void PlaybackSimulatorEngine::stopEngineClock()
{
    PlaybackAPI::suspendTicks(m_playback);
}

void PlaybackSimulatorEngine::setTimelineSimulationMode(bool on)
{
    PlaybackAPI::setSimulationTimeMode(m_playback, on);
}

void PlaybackSimulatorEngine::startTimeline(std::uint32_t timelineId, std::int32_t fade)
{
    bounded("a timeline start", [&] { PlaybackAPI::startTimelineNow(m_playback, timelineId, fade); });
}

void PlaybackSimulatorEngine::releaseTimeline(std::uint32_t timelineId)
{
    bounded("a timeline release", [&] { PlaybackAPI::releaseTimelineNow(m_playback, timelineId); });
}

void PlaybackSimulatorEngine::resetSimulation()
{
    bounded("a simulation reset", [&] { PlaybackAPI::resetSimulation(m_playback); });
}

void PlaybackSimulatorEngine::setTimePaused(bool paused)
{
    PlaybackAPI::setClockPaused(m_playback, paused);
}

void PlaybackSimulatorEngine::releaseAll(bool wait)
{
    // Without wait this returns early and can't add to the timeouts.
    if (!wait) {
        PlaybackAPI::resetPlayback(m_playback, false);
        return;
    }
    bounded("a release of everything", [&] { PlaybackAPI::resetPlaybackNow(m_playback); });
}

// The id is signed here, unlike in the other timeline calls, and is passed on unchanged. A jump of
// 150 centiseconds is 1.5 seconds.
void PlaybackSimulatorEngine::jumpTime(std::int32_t timelineId, std::int32_t centiseconds)
{
    bounded("a time jump", [&] { PlaybackAPI::shiftClock(m_playback, timelineId, centiseconds); });
}

void PlaybackSimulatorEngine::setTimelinePosition(std::uint32_t timelineId, std::int32_t centiseconds)
{
    bounded("a timeline position", [&] { PlaybackAPI::setTimelinePositionNow(m_playback, timelineId, centiseconds); });
}

void PlaybackSimulatorEngine::setTimeRate(std::uint32_t rate)
{
    PlaybackAPI::setClockRate(m_playback, rate);
}

void PlaybackSimulatorEngine::setSimulatedDateTime(const QDateTime& dateTime)
{
    PlaybackAPI::setSimulatedDateTime(m_playback, dateTime);
}

void PlaybackSimulatorEngine::waitForCommands()
{
    // A wait for the engine's tick, not just for its taking the commands: a
    // project's start needs the first tick after the engine clock resumed,
    // which brings the engine's raw time up to date, before its reset. The
    // engine runs that pass at once for it, so the click that waits is not
    // held for the rest of the engine's period and the whole one after.
    bounded("the queued commands", [&] { PlaybackAPI::waitForPass(m_playback); });
}

void PlaybackSimulatorEngine::releaseLiveLook()
{
    PlaybackAPI::releaseLiveLook(m_playback);
}

void PlaybackSimulatorEngine::setLiveLook(const Look& look, bool immediate)
{
    PlaybackAPI::setLiveLook(m_playback, look, immediate);
}

std::int64_t PlaybackSimulatorEngine::timelinePosition(std::uint32_t timelineId)
{
    return PlaybackAPI::getTimelinePosition(m_playback, timelineId);
}

bool PlaybackSimulatorEngine::timelineActive(std::uint32_t timelineId)
{
    return PlaybackAPI::isTimelineActive(m_playback, timelineId);
}

std::int64_t PlaybackSimulatorEngine::engineTime()
{
    return PlaybackAPI::getEngineTime(m_playback);
}
