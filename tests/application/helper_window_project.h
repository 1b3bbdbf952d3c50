#pragma once

// The running application's window (offscreen, 1100 x 760) with a new
// project whose edits reach the engine, as the tests of the main menu's
// helpers open them; the project discarded at the end.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/change_handler_hookup.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "pellin_widgets/shell_test_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace AppTest {

class HelperWindowProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        AppTest::hookShellToEngine(shell, *engine);
        ASSERT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
        engine->gui().resize(1100, 760);
        engine->gui().show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        engine->services().undoFramework().baseStack()->clear();
        handlers.clear();
        ShellTest::TestApp& shell = ShellTest::app();
        shell.script().answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    AppTest::ChangeHandlerHookup handlers;
};

// The same, the window made the active one, as the user's keys need it.
class ActiveHelperWindowProject : public HelperWindowProject
{
protected:
    void SetUp() override
    {
        HelperWindowProject::SetUp();
        if (HasFatalFailure())
            return;
        QApplication::setActiveWindow(&engine->gui());
        QCoreApplication::processEvents();
    }
};

} // namespace AppTest
