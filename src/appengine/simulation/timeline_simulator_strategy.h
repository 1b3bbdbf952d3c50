#pragma once

// Plays one timeline in the engine's timeline simulation mode: everything
// else is released first, so only that timeline plays, and stopping releases
// it and leaves the mode. Its position shows on the timeline editors' time
// cursor while it plays. Play starts at the user's playhead; a seek while
// stopped holds the timeline still at that time, so its look shows.

#include "appengine/simulation/simulator_strategy.h"

class SimulatorEngine;
class TimeCursor;

class TimelineSimulatorStrategy : public SimulatorStrategy
{
public:
    // Asks for the timeline's own default fade.
    static constexpr std::int32_t DefaultFade = 2147483647;

    TimelineSimulatorStrategy(SimulatorEngine& engine, TimeCursor& cursor, std::uint32_t timelineId,
                              std::int32_t fade);

    std::uint32_t timelineId() const { return m_timelineId; }
    std::int32_t fade() const { return m_fade; }

    // From the time cursor's playhead, or from the beginning without one.
    void start(bool restoring) override;
    void resume() override;
    void pause() override;
    void stop(bool reset) override;
    // A full stop and start: the timeline plays again from its beginning.
    void refresh() override;
    void jumpBy(std::int64_t milliseconds) override;
    // Never before 0 nor beyond the timeline's content end. While stopped,
    // the timeline is held at that time; while paused, the simulation's time
    // on the cursor moves there too.
    void seek(std::int64_t milliseconds) override;
    std::int64_t position() override;
    void tick() override;
    void letGo() override;

    // The timeline is in the engine, held still, while the simulation is
    // stopped.
    bool isHeld() const { return m_inEngine == InEngine::Held; }
    bool releasedOthers() const override { return m_releasedOthers; }

private:
    enum class InEngine { No, Held, Playing };

    // Only this timeline in the engine, started at time 0.
    void startAlone(std::int32_t fade);
    // Never before 0 nor beyond the timeline's content end.
    std::int64_t withinContent(std::int64_t milliseconds) const;
    // Moves the engine's timeline to a time already within its content.
    void seekEngine(std::int64_t target);

    SimulatorEngine& m_engine;
    TimeCursor& m_cursor;
    std::uint32_t m_timelineId;
    std::int32_t m_fade;
    InEngine m_inEngine = InEngine::No;
    bool m_releasedOthers = false;
    // Where a held timeline was last sent, in milliseconds.
    std::int64_t m_heldAt = 0;
};
