#pragma once

// Previews a static scene: the engine only has to run; the look itself is
// put on the engine's live-edit layer as the user edits it.

#include "appengine/simulation/simulator_strategy.h"

class PlaybackEngine;

class StaticSimulatorStrategy : public SimulatorStrategy
{
public:
    explicit StaticSimulatorStrategy(PlaybackEngine& playback);

    void start(bool restoring) override;
    void resume() override {}
    void pause() override {}
    void stop(bool reset) override;
    void refresh() override {}
    void jumpBy(std::int64_t) override {}
    void seek(std::int64_t) override {}
    std::int64_t position() override { return 0; }

private:
    PlaybackEngine& m_playback;
};
