#pragma once

// The running application as a user closes and opens projects in it: the
// framework's shell hooked to a real engine (its life cycle activating each
// project), the main window shown at 1024 x 768 offscreen, scripted answers
// to its dialogs and a folder for the project files. The project left open
// is closed unsaved at the end.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace AppTest {

class ReopeningShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        // A fresh script first: it also drops the hooks of an earlier test.
        dialogs = &ShellTest::app().script();
        hookShellToEngine(ShellTest::app(), *engine);
        engine->gui().resize(1024, 768);
        engine->gui().show();
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    }
    void TearDown() override
    {
        ShellTest::app().script().answers = {QMessageBox::Discard};
        ShellTest::app().closeProject();
        ShellTest::app().script();
        engine->gui().hide();
    }
    // The events the window's layout posts handled, as they are before a
    // user can look.
    static void settle()
    {
        for (int pass = 0; pass < 5; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Closed unsaved, as a user answers Discard.
    bool closeProject()
    {
        dialogs->answers = {QMessageBox::Discard};
        const bool closed = ShellTest::app().closeProject();
        settle();
        return closed;
    }

    EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    TestSupport::TempDir files;
};

} // namespace AppTest
