// The shown main window on the project of static_scene_project.h, its plan
// worked with Return in Select: with fixtures selected Return does what a
// double click on them does (their space fills the view); with nothing
// selected it says under the plan what Return does there, and names the
// key that adds to the plan. It did nothing and said nothing.

#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "appengine/gui/vesko_gui.h"
#include "pellin_widgets/elided_label.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_space_item.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace PlanReturnKeyInProgramTestFile {

class PlanReturnKeyInProgram : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>
{
protected:
    VeskoPlanView* plan() const { return engine->gui().planView(); }
    QString tip() const { return engine->gui().stateToolBar()->tipLabel()->text(); }
    // The part of the viewport the hall's outline covers, as a share of its
    // width or of its height, whichever is more (the view fits either).
    double hallShare() const
    {
        VeskoPlanSpaceItem* item = engine->planScene().spaceItem(int(hall));
        if (!item)
            return 0;
        const QRect shown = plan()->mapFromScene(item->sceneBoundingRect()).boundingRect();
        return std::max(double(shown.width()) / plan()->viewport()->width(),
                        double(shown.height()) / plan()->viewport()->height());
    }
    void pressOnPlan(Qt::Key key)
    {
        QTest::keyClick(plan(), key);
        settle();
    }
};

TEST_F(PlanReturnKeyInProgram, ReturnOnSelectedFixturesFitsTheirSpaceAsADoubleClickDoes)
{
    ASSERT_TRUE(engine->services().stateMachine().selectState()->active());
    ASSERT_NE(engine->planScene().spaceItem(int(hall)), nullptr);
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    // Far out, the hall a small part of the view.
    plan()->resetTransform();
    plan()->scale(0.05, 0.05);
    settle();
    const double before = hallShare();
    ASSERT_LT(before, 0.5);
    selectOnly(washes);
    ASSERT_FALSE(engine->planScene().selectedItems().isEmpty());
    pressOnPlan(Qt::Key_Return);
    EXPECT_GT(hallShare(), 0.5) << "the hall took " << before << " of the view and then " << hallShare();
    EXPECT_TRUE(engine->services().stateMachine().selectState()->active());
}

TEST_F(PlanReturnKeyInProgram, ReturnWithNothingSelectedSaysWhatItDoesAndNamesTheAddKey)
{
    ASSERT_TRUE(engine->services().stateMachine().selectState()->active());
    engine->services().selectionManager().clearAll();
    settle();
    ASSERT_TRUE(engine->planScene().selectedItems().isEmpty());
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_FALSE(tip().contains(QLatin1String("Return"))) << tip().toStdString();
    pressOnPlan(Qt::Key_Return);
    EXPECT_TRUE(engine->gui().stateToolBar()->tipLabel()->isVisible());
    EXPECT_TRUE(tip().startsWith(QLatin1String("Return opens a selected scene"))) << tip().toStdString();
    EXPECT_TRUE(tip().contains(QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText) + " adds"))
        << tip().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), plan());
}

} // namespace PlanReturnKeyInProgramTestFile

namespace PlanReturnKeyInProgramTestFile {

// The plan reached by its pane key in Select with fixtures selected: the
// strip under it names the keys that work it there before one is pressed,
// Escape lets the selection go as a click on the empty plan does, and the
// plan keeps the keys.
TEST_F(PlanReturnKeyInProgram, ReachedByKeysInSelectTheStripNamesItsKeysAndEscapeClearsTheSelection)
{
    ASSERT_TRUE(engine->services().stateMachine().selectState()->active());
    selectOnly(washes);
    ASSERT_FALSE(engine->planScene().selectedItems().isEmpty());
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    // F6 walks the panes round to the plan, as a keyboard user reaches it.
    QTest::keyClick(start, Qt::Key_F6);
    settle();
    ASSERT_NE(QApplication::focusWidget(), plan());
    for (int i = 0; i < 12 && QApplication::focusWidget() != plan(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        settle();
    }
    ASSERT_EQ(QApplication::focusWidget(), plan());
    const ElidedLabel* strip = engine->gui().stateToolBar()->tipLabel();
    EXPECT_TRUE(strip->isVisible());
    const QString insert = QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText);
    for (const QString& step : {QStringLiteral("Arrows move the selection"), QStringLiteral("Return opens it"),
                                QStringLiteral("Escape clears it"), insert + QStringLiteral(" adds to the plan")})
        EXPECT_TRUE(tip().contains(step)) << step.toStdString() << ": " << tip().toStdString();
    ASSERT_FALSE(engine->planScene().selectedItems().isEmpty()) << "the walk to the plan kept the selection";
    pressOnPlan(Qt::Key_Escape);
    EXPECT_TRUE(engine->planScene().selectedItems().isEmpty());
    EXPECT_FALSE(engine->services().selectionManager().selection(VeskoSelectionManager::FixtureInstances).any());
    EXPECT_EQ(QApplication::focusWidget(), plan());
    EXPECT_TRUE(engine->services().stateMachine().selectState()->active());
    // A click on the plan is the pointer's work again: the keys' words go.
    QWidget* viewport = plan()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    EXPECT_FALSE(tip().contains(QStringLiteral("Escape clears it"))) << tip().toStdString();
}

} // namespace PlanReturnKeyInProgramTestFile
