#pragma once

// The running application's main window for tests driven by the keyboard: a
// new project's canvas with a model of 40 x 40 boxes, the workspace shown in
// the active window with the browser and the properties panel, the program
// in "Select". Waiting for the window to settle runs the posted mode changes,
// the timeline rebuilds and the events they bring.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace AppTest {

class KeyboardWorkspace : public FixtureCommandsProject
{
public:
    static FixtureModelKey boxKey() { return FixtureModelKey(33, 2, 1); }

protected:

    bool showsWindow() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    void showWorkspace()
    {
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        showWorkspaceWithBoxModel(boxKey());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    }
    void settle() { settleWindow(); }
    QWidget* plan() const { return engine->gui().planView(); }
};

// The same, the workspace shown before the test's own set-up.
class ShownWorkspace : public KeyboardWorkspace
{
protected:
    void SetUp() override
    {
        KeyboardWorkspace::SetUp();
        if (!HasFatalFailure())
            showWorkspace();
    }
};

// The same, the program in "Select" on the plan with the box model, the
// plan holding the keyboard; every pop-over closed at the end.
class KeysOnThePlan : public KeyboardWorkspace
{
protected:
    void SetUp() override
    {
        KeyboardWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        startOnThePlan(boxKey());
        if (HasFatalFailure())
            return;
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
    }
    void TearDown() override
    {
        Popover::closeAll();
        KeyboardWorkspace::TearDown();
    }
    VeskoPlanView* plan() const { return engine->gui().planView(); }
};

} // namespace AppTest
