#pragma once

// What the simulator strategies ask of the playback engine: the engine's
// clock, its simulation modes and the few playbacks a simulation starts and
// releases. Times the engine takes are hundredths of a second, rates 16.16
// fixed point. The calls that wait return once the engine has executed them
// or their bound ran out (see PlaybackSimulatorEngine).

#include <QDateTime>

#include <cstdint>

class Look;

class SimulatorEngine
{
public:
    virtual ~SimulatorEngine() = default;

    // Engine time and playbacks advance again; queued commands run either way.
    virtual void startEngineClock() = 0;
    virtual void stopEngineClock() = 0;
    virtual void setTimelineSimulationMode(bool on) = 0;
    // Waits. A fade of 0x7fffffff asks for the timeline's own.
    virtual void startTimeline(std::uint32_t timelineId, std::int32_t fade) = 0;
    // Waits.
    virtual void releaseTimeline(std::uint32_t timelineId) = 0;
    // Waits: every playback released, engine time 0, time running again.
    virtual void resetSimulation() = 0;
    virtual void setTimePaused(bool paused) = 0;
    // Every playback released, engine time 0 and held.
    virtual void releaseAll(bool wait) = 0;
    // Waits; timeline -1 moves the whole engine's time.
    virtual void jumpTime(std::int32_t timelineId, std::int32_t centiseconds) = 0;
    // Waits until the engine shows the timeline's look there (hundredths
    // from its start, as its cues count); the engine's clock stays.
    virtual void setTimelinePosition(std::uint32_t timelineId, std::int32_t centiseconds) = 0;
    virtual void setTimeRate(std::uint32_t rate) = 0;
    virtual void setSimulatedDateTime(const QDateTime& dateTime) = 0;
    // Waits for one engine pass begun after the call: its tick (while the
    // engine clock runs) and then the commands queued before.
    virtual void waitForCommands() = 0;
    virtual void releaseLiveLook() = 0;
    virtual void setLiveLook(const Look& look, bool immediate) = 0;
    // Milliseconds; 0 without a playback of the timeline.
    virtual std::int64_t timelinePosition(std::uint32_t timelineId) = 0;
    // False without a playback of the timeline, or while it plays nothing
    // (a timeline started before its first cue list reached the engine).
    virtual bool timelineActive(std::uint32_t timelineId) = 0;
    // Hundredths of a second.
    virtual std::int64_t engineTime() = 0;
};
