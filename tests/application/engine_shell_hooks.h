#pragma once

// The framework's test shell answering with the application's own project
// hooks over a real engine, as the program wires them: projects are made,
// opened, activated and deactivated by the application's life cycle, so the
// engine runs every open project.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/shell_test_app.h"

#include <memory>

namespace AppTest {

inline void hookShellToEngine(ShellTest::TestApp& shell, VeskoAppEngine& engine)
{
    VeskoAppEngine* e = &engine;
    shell.product.createProject = [e](bool forOpening) {
        return std::make_unique<VeskoProject>(e->services().flavour(), false, forOpening);
    };
    shell.product.openHooks = [e] { return VeskoLifeCycle::openHooks(e, e->services().flavour()); };
    shell.product.createProjectInitialiser = []() -> std::unique_ptr<TarnelProjectInitialiser> {
        return VeskoLifeCycle::newProjectInitialiser();
    };
    shell.product.activate = [&shell, e](ProgressHandler& progress) {
        return VeskoLifeCycle::activate(shell, e, progress);
    };
    shell.product.deactivate = [e](ProgressHandler& progress) { VeskoLifeCycle::deactivate(e, progress); };
    shell.product.finishOpenEdits = [e] { return VeskoLifeCycle::finishOpenEdits(e); };
    // Every commit ends in the engine's flush, as the program's own shell
    // hands it on: without it the playback engine holds every edit.
    shell.product.archiveEdited = [e] { e->onArchiveEdit(); };
}

} // namespace AppTest
