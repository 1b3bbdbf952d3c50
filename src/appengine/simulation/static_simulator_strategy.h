#pragma once

// Previews a static scene: the engine only has to run; the look itself is
// put on the engine's live-edit layer as the user edits it.

#include "appengine/simulation/simulator_strategy.h"

class Editor;
class SimulatorEngine;

class StaticSimulatorStrategy : public SimulatorStrategy
{
public:
    // editor: fills the look a refresh shows; none shows an empty look.
    StaticSimulatorStrategy(SimulatorEngine& engine, const Editor* editor);

    void start(bool restoring) override;
    void resume() override {}
    void pause() override {}
    void stop(bool reset) override;
    // Shows the edited look again, with the engine's default fade.
    void refresh() override;
    void jumpBy(std::int64_t) override {}
    void seek(std::int64_t) override {}
    std::int64_t position() override { return 0; }

private:
    SimulatorEngine& m_engine;
    const Editor* m_editor;
};
