// The plan as a user finds it again: a project built, saved as new, closed
// and opened again from its file in the running application (the real
// engine and main window, offscreen) shows the plan as Zoom To Fit shows it
// in the window as it stands, the same as the first time it was opened.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/reopening_shell.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/shell_test_app.h"
#include "plan/vesko_plan_scene.h"
#include "support/temp_dir.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace PlanViewAfterReopenInProgramTestFile {

// What the user sees of the plan: the scene area in the viewport and the
// zoom, and the viewport's own size.
struct ShownPlan
{
    QRectF visible;
    double zoom = 0;
    QSize viewport;
};

ShownPlan shownPlan(VeskoPlanView& view)
{
    const QRect inside = view.viewport()->rect();
    return {view.mapToScene(inside).boundingRect(), view.getTransformController()->getZoom(), inside.size()};
}

std::ostream& operator<<(std::ostream& out, const ShownPlan& shown)
{
    return out << "scene (" << shown.visible.x() << ", " << shown.visible.y() << ", " << shown.visible.width()
               << " x " << shown.visible.height() << ") at " << shown.zoom << " % in " << shown.viewport.width()
               << " x " << shown.viewport.height();
}

// Within a pixel of the view's scale: the fits compare equal when they show
// the same area, not only when their arithmetic took the same steps.
void expectSame(const ShownPlan& shown, const ShownPlan& expected, const char* what)
{
    const double pixel = 100.0 / std::max(expected.zoom, 1e-9);
    EXPECT_NEAR(shown.zoom, expected.zoom, 1e-6) << what << ": " << shown << " instead of " << expected;
    EXPECT_NEAR(shown.visible.x(), expected.visible.x(), pixel) << what << ": " << shown << " instead of " << expected;
    EXPECT_NEAR(shown.visible.y(), expected.visible.y(), pixel) << what << ": " << shown << " instead of " << expected;
    EXPECT_NEAR(shown.visible.width(), expected.visible.width(), pixel) << what;
    EXPECT_NEAR(shown.visible.height(), expected.visible.height(), pixel) << what;
}

class PlanViewAfterReopenInProgram : public AppTest::ReopeningShell
{
protected:
    VeskoPlanView& view() const { return *engine->gui().planView(); }
    // The plan as Zoom To Fit shows it now, from the window's own action.
    ShownPlan fittedByTheUser()
    {
        view().getZoomToFitAction()->trigger();
        settle();
        return shownPlan(view());
    }
};

TEST_F(PlanViewAfterReopenInProgram, NewAndReopenedTheCanvasIsFittedInTheMiddleOfThePlan)
{
    ShellTest::TestApp& shell = ShellTest::app();
    const QString file = files.file(QStringLiteral("Atrium.kvproj"));
    const auto expectFitted = [this](const char* what) {
        ASSERT_TRUE(view().isVisible()) << what;
        const ShownPlan shown = shownPlan(view());
        // The canvas in the middle of the plan, as the fit placed it.
        const QPointF canvasCentre = engine->planScene().zoomToFitRect().center();
        // A pixel, the view's scroll steps: a centre half a pixel off either
        // way rounds to one whole pixel, which the bound takes in whole (the
        // scale's arithmetic leaves it a hair over).
        const double pixel = 100.0 / shown.zoom * (1.0 + 1e-9);
        EXPECT_NEAR(shown.visible.center().x(), canvasCentre.x(), pixel) << what << ": " << shown;
        EXPECT_NEAR(shown.visible.center().y(), canvasCentre.y(), pixel) << what << ": " << shown;
        // And nothing for Zoom To Fit to mend.
        expectSame(shown, fittedByTheUser(), what);
    };

    ASSERT_TRUE(shell.newProject());
    settle();
    expectFitted("the new project");
    dialogs->paths = {file};
    ASSERT_TRUE(shell.saveProjectAsNew());
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    settle();

    for (const char* round : {"opened", "opened again"}) {
        ASSERT_TRUE(shell.openFile(file)) << round;
        settle();
        expectFitted(round);
        dialogs->answers = {QMessageBox::Discard};
        ASSERT_TRUE(shell.closeProject());
        settle();
    }
}

} // namespace PlanViewAfterReopenInProgramTestFile
