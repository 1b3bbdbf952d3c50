#pragma once

// The simulator strategies' engine calls on the program's playback engine.
// A call that waits gives up after a bounded number of engine periods, so a
// stalled engine thread cannot freeze the window; each give-up is counted and
// logged, and its command still runs when the engine gets to it. The engine
// runs the pass a wait is for at once, so a click that waits (Play, Stop) is
// not held for the engine's period.

#include "appengine/simulation/simulator_engine.h"

#include <chrono>
#include <functional>

class PlaybackEngine;

class PlaybackSimulatorEngine : public SimulatorEngine
{
public:
    // Engine periods a wait may take before it gives up.
    static constexpr int WaitPeriods = 25;

    explicit PlaybackSimulatorEngine(PlaybackEngine& playback);

    void startEngineClock() override;
    void stopEngineClock() override;
    void setTimelineSimulationMode(bool on) override;
    void startTimeline(std::uint32_t timelineId, std::int32_t fade) override;
    void releaseTimeline(std::uint32_t timelineId) override;
    void resetSimulation() override;
    void setTimePaused(bool paused) override;
    void releaseAll(bool wait) override;
    void jumpTime(std::int32_t timelineId, std::int32_t centiseconds) override;
    void setTimelinePosition(std::uint32_t timelineId, std::int32_t centiseconds) override;
    void setTimeRate(std::uint32_t rate) override;
    void setSimulatedDateTime(const QDateTime& dateTime) override;
    void waitForCommands() override;
    void releaseLiveLook() override;
    void setLiveLook(const Look& look, bool immediate) override;
    std::int64_t timelinePosition(std::uint32_t timelineId) override;
    bool timelineActive(std::uint32_t timelineId) override;
    std::int64_t engineTime() override;

    // The bound of each wait; WaitPeriods engine periods unless set.
    void setWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }
    std::chrono::milliseconds waitLimit() const { return m_waitLimit; }
    // Waits that gave up so far.
    int timeouts() const { return m_timeouts; }

private:
    void bounded(const char* what, const std::function<void()>& call);

    PlaybackEngine& m_playback;
    std::chrono::milliseconds m_waitLimit;
    int m_timeouts = 0;
};
