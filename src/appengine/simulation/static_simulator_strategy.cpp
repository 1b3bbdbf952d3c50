#include "appengine/simulation/static_simulator_strategy.h"

#include "appengine/simulation/simulator_engine.h"
#include "editor/editor.h"
#include "model/programming/look.h"

StaticSimulatorStrategy::StaticSimulatorStrategy(SimulatorEngine& engine, const Editor* editor)
    : m_engine(engine), m_editor(editor)
{
}

void StaticSimulatorStrategy::start(bool)
{
    m_engine.startEngineClock();
    m_engine.setTimePaused(false);
    m_engine.waitForCommands();
}

void StaticSimulatorStrategy::stop(bool)
{
    // The live editor has let go of the scene's look before the preview
    // stops; its release plays out in one whole pass (the engine takes
    // commands after each pass) before the clock stops, or the engine's
    // output, the plan and the fade base of whatever plays next would keep
    // the look of a scene no longer edited. A pass sends what the one
    // before it worked out: one more sends the release, or the controllers
    // under live output keep the edited level the plan no longer shows.
    m_engine.waitForCommands();
    m_engine.waitForCommands();
    m_engine.waitForCommands();
    m_engine.stopEngineClock();
}

void StaticSimulatorStrategy::refresh()
{
    m_engine.releaseLiveLook();
    m_engine.waitForCommands();
    Look look;
    if (m_editor)
        m_editor->fillLook(look);
    m_engine.setLiveLook(look, false);
}
