// The divider between the plan and the browser at a first start: no width
// remembered, the window at its first-start size (1024 x 768). A user drags
// it with the mouse to give the browser more room; the plan's tool bar then
// folds what no longer fits into its extension menu instead of holding the
// plan at the tool bar's full width.

#include "appengine/services/vesko_preferences.h"
#include "application/first_start_workspace.h"
#include "widgets/browser.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PlanDividerAtFirstStartTestFile {

class PlanDividerAtFirstStart : public AppTest::FirstStartWorkspace
{
protected:
    PlanDividerAtFirstStart()
        : FirstStartWorkspace({QStringLiteral("Geometry/BrowserSplitterWidth")})
    {
    }
    void SetUp() override
    {
        FirstStartWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        // The browser shown as its tool bar toggle shows it.
        if (!engine->gui().browser()->isVisible()) {
            QAction* toggle = engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible);
            QWidget* button = engine->gui().workspaceToolBar()->widgetForAction(toggle);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(engine->gui().browser()->isVisible());
    }
    QSplitter* browserSplitter() const
    {
        for (QWidget* parent = engine->gui().browser()->parentWidget(); parent; parent = parent->parentWidget())
            if (auto* splitter = qobject_cast<QSplitter*>(parent))
                return splitter;
        return nullptr;
    }
    // A press on the handle, moves and a release, as the mouse gives them.
    static void dragHandle(QSplitterHandle* handle, int dx)
    {
        const QPoint at = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        for (int step = 1; step <= 4; ++step) {
            const QPoint to = at + QPoint(dx * step / 4, 0);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(dx, 0));
        QCoreApplication::processEvents();
    }
};

TEST_F(PlanDividerAtFirstStart, DraggingItLeftWidensTheBrowserAndTheToolBarFoldsWhatNoLongerFits)
{
    QSplitter* splitter = browserSplitter();
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    ASSERT_TRUE(handle && handle->isVisible());
    QWidget* plan = engine->gui().planView();
    QToolBar* tools = engine->gui().workspaceToolBar();
    const int planBefore = plan->width();
    const int browserBefore = engine->gui().browser()->width();
    EXPECT_GE(planBefore, tools->sizeHint().width()) << "the first start shows the whole tool bar";

    dragHandle(handle, -200);
    EXPECT_LE(plan->width(), planBefore - 190);
    EXPECT_GE(engine->gui().browser()->width(), browserBefore + 190);
    // What no longer fits is behind the tool bar's extension button.
    auto* extension = tools->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->isVisible());

    // And back: the plan gets its room and the whole tool bar again.
    dragHandle(handle, 200);
    EXPECT_GE(plan->width(), planBefore - 10);
    EXPECT_FALSE(extension->isVisible());
}

} // namespace PlanDividerAtFirstStartTestFile
