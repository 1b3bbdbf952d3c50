#pragma once

// The running application (offscreen) with the shipped fixture library, a new
// project opened through the shell's own life cycle and the frame-effects
// project's grid of pars placed in it; the engine's change handlers follow
// the open project. Tests that close and open the project again re-attach
// the handlers themselves. Torn down with the playback reset and the project
// closed without saving.

#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/frame_effects_project.h"
#include "appengine/gui/vesko_gui.h"
#include "archive/access.h"
#include "pellin_widgets/shell_test_app.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace AppTest {

class FrameEffectsInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library the program ships, as an installed program finds it.
        fixture.options.systemLibraryFolder.clear();
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        ASSERT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
        project = std::make_unique<FrameEffectsProject>(*engine);
        project->placePars();
    }
    void TearDown() override
    {
        PlaybackAPI::resetPlayback(PlaybackEngine::get(), true);
        ShellTest::TestApp& shell = ShellTest::app();
        handlers.clear();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    // The library's presets that render into frame arrays, painted on a new
    // timeline scene of the hall.
    std::vector<FrameEffectsProject::Effect> paintFrameEffects()
    {
        return project->paint([](const TimelineEl& element) { return Timeline::rendersIntoFrameArray(element); });
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    AppTest::ChangeHandlerHookup handlers;
    std::unique_ptr<FrameEffectsProject> project;
};

} // namespace AppTest
