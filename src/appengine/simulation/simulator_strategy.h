#pragma once

// What a transport command (play, pause, stop, jump) does to the playback
// engine depends on what is simulated: a static scene, one timeline or the
// whole project. Times in milliseconds.

#include <cstdint>

class SimulatorStrategy
{
public:
    virtual ~SimulatorStrategy() = default;

    // restoring: an interrupted simulation is taken up again, so the engine
    // keeps what it plays.
    virtual void start(bool restoring) = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;
    // reset: release everything the simulation started.
    virtual void stop(bool reset) = 0;
    virtual void refresh() = 0;
    virtual void jumpBy(std::int64_t milliseconds) = 0;
    virtual void seek(std::int64_t milliseconds) = 0;
    virtual std::int64_t position() = 0;
    virtual void tick() {}
    // Lets go of what a seek left in the engine while the simulation was
    // stopped, before the strategy is exchanged.
    virtual void letGo() {}
    // Whether the strategy has released everything else the engine played
    // (a preview that plays its scene alone).
    virtual bool releasedOthers() const { return false; }
};
