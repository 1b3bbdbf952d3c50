// Undo from the keyboard in the running application: the main window with a
// new project's canvas and a drawn box, the box selected, the plan and the
// properties panel's fields worked with key events (and the wheel) as a user
// gives them. A held arrow key (one press, then the repeats) moves the box as
// one undo step; a new press, a pause of more than a second (the undo
// framework's clock is the test's), a deselect and a field's edit after
// nudges each begin a step of their own, and Ctrl+Z takes them back one at a
// time. Typing in a field is taken back first; then Ctrl+Z, Ctrl+Shift+Z
// and Ctrl+Y in the field reach only the step its own Return made, and for
// any other step the field says that nothing is left to undo there. Escape gives the
// focus back to the plan, dropping what was typed. The wheel over a control
// without the focus leaves its value alone.

#include "appengine/gui/field_key_routing.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/keyboard_workspace.h"
#include "application/plan_key_recorder.h"
#include "model/core/space.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "pellin_widgets/state_action.h"
#include "plan/vesko_plan_scene.h"
#include "widgets/browser.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/space_properties_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>

namespace UndoStepsInProgramTestFile {

// With Shift an arrow key moves by the small step, not the grid's, so that
// every nudge stays inside the hall.
constexpr Qt::KeyboardModifiers Fine = Qt::ShiftModifier;

class UndoStepsInProgram : public AppTest::KeyboardWorkspace
{
protected:
    void SetUp() override
    {
        KeyboardWorkspace::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(showWorkspace());
        engine->planScene().setSnapToGridSpacing(false);
        m_box = addFixture(boxKey(), hall, {60, 60});
        engine->services().undoFramework().setClock([this] { return m_now; });
        settle();
        ASSERT_NO_FATAL_FAILURE(enterSelect());
        select();
        plan()->setFocus(Qt::OtherFocusReason);
        m_before = stack().count();
    }

    void select()
    {
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
        set.set(m_box);
        engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
        settle();
    }
    QPointF at() const { return instance(instanceOf(m_box))->getLocation().position; }
    int steps() { return stack().count() - m_before; }

    // A key held down: its press, then the repeats the keyboard sends.
    static void repeat(QWidget* target, Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i) {
            QKeyEvent again(QEvent::KeyPress, key, Fine, QString(), true);
            QApplication::sendEvent(target, &again);
        }
    }
    static void hold(QWidget* target, Qt::Key key, int repeats)
    {
        QTest::keyPress(target, key, Fine);
        repeat(target, key, repeats);
        QTest::keyRelease(target, key, Fine);
    }
    void undoByShortcut(QWidget* from)
    {
        QTest::keyClick(from, Qt::Key_Z, Qt::ControlModifier);
        settle();
    }

    FixturePropertyWidget& fixtureView()
    {
        auto* view = engine->gui().propertiesPanel()->findChild<FixturePropertyWidget*>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static void clickInto(QWidget* field)
    {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        ASSERT_TRUE(field->hasFocus());
    }
    // Ctrl+A, the text and Return in the X field.
    void typeX(const QString& text)
    {
        QAbstractSpinBox* x = fixtureView().xBox()->spinBox();
        clickInto(x);
        QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(x, text);
        QTest::keyClick(x, Qt::Key_Return);
        settle();
    }
    void keyIn(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field, key, modifiers);
        settle();
    }
    static void wheelOver(QWidget* control)
    {
        const QPointF at = QRectF(control->rect()).center();
        QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &wheel);
    }

    std::uint32_t m_box = NoId;
    int m_before = 0;
    std::chrono::steady_clock::time_point m_now{std::chrono::hours(1)};
};

TEST_F(UndoStepsInProgram, AHeldArrowKeyIsOneStepAndEveryNewPressIsAnother)
{
    const QPointF start = at();
    hold(plan(), Qt::Key_Right, 3);
    settle();
    EXPECT_EQ(steps(), 1);
    const QPointF held = at();
    EXPECT_GT(held.x(), start.x());
    EXPECT_EQ(held.y(), start.y());

    QTest::keyClick(plan(), Qt::Key_Right, Fine);
    settle();
    const QPointF tapped = at();
    EXPECT_GT(tapped.x(), held.x());
    QTest::keyClick(plan(), Qt::Key_Down, Fine);
    settle();
    EXPECT_EQ(steps(), 3);
    EXPECT_GT(at().y(), tapped.y());

    // Each Ctrl+Z goes back to a position the box stood at.
    undoByShortcut(plan());
    EXPECT_EQ(at(), tapped);
    undoByShortcut(plan());
    EXPECT_EQ(at(), held);
    undoByShortcut(plan());
    EXPECT_EQ(at(), start);
    EXPECT_EQ(stack().index(), m_before);
}

TEST_F(UndoStepsInProgram, APauseOfMoreThanASecondOrADeselectEndsTheStep)
{
    const QPointF start = at();
    QTest::keyPress(plan(), Qt::Key_Right, Fine);
    repeat(plan(), Qt::Key_Right, 2);
    settle();
    const QPointF first = at();
    EXPECT_EQ(steps(), 1);
    // The key held on: repeats within a second of each other stay one step.
    m_now += std::chrono::milliseconds(900);
    repeat(plan(), Qt::Key_Right, 1);
    settle();
    EXPECT_EQ(steps(), 1);
    const QPointF beforePause = at();
    m_now += std::chrono::milliseconds(1500);
    repeat(plan(), Qt::Key_Right, 1);
    settle();
    EXPECT_EQ(steps(), 2);
    const QPointF afterPause = at();

    // Deselected and selected again between two repeats.
    engine->services().selectionManager().clearAll();
    select();
    repeat(plan(), Qt::Key_Right, 1);
    QTest::keyRelease(plan(), Qt::Key_Right, Fine);
    settle();
    EXPECT_EQ(steps(), 3);
    EXPECT_GT(at().x(), afterPause.x());
    EXPECT_GT(first.x(), start.x());

    undoByShortcut(plan());
    EXPECT_EQ(at(), afterPause);
    undoByShortcut(plan());
    EXPECT_EQ(at(), beforePause);
    undoByShortcut(plan());
    EXPECT_EQ(at(), start);
}

TEST_F(UndoStepsInProgram, XTypedAfterNudgesIsAStepOfItsOwn)
{
    const QPointF start = at();
    QTest::keyClick(plan(), Qt::Key_Right, Fine);
    settle();
    const QPointF nudged = at();
    ASSERT_GT(nudged.x(), start.x());

    auto* view = engine->gui().propertiesPanel()->findChild<FixturePropertyWidget*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->xBox()->spinBox()->isVisible());
    typeX(QStringLiteral("25"));
    EXPECT_EQ(steps(), 2);
    const QPointF typed = at();
    EXPECT_NE(typed.x(), nudged.x());

    plan()->setFocus(Qt::OtherFocusReason);
    undoByShortcut(plan());
    EXPECT_EQ(at(), nudged);
    undoByShortcut(plan());
    EXPECT_EQ(at(), start);
}

TEST_F(UndoStepsInProgram, UndoAndRedoKeysReachTheProjectFromTheXFieldAfterReturn)
{
    const QPointF start = at();
    typeX(QStringLiteral("25"));
    ASSERT_EQ(steps(), 1);
    const QPointF typed = at();
    ASSERT_NE(typed, start);
    QAbstractSpinBox* x = fixtureView().xBox()->spinBox();
    ASSERT_TRUE(x->hasFocus());

    keyIn(x, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(at(), start);
    keyIn(x, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(at(), typed);
    keyIn(x, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(at(), start);
    keyIn(x, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(at(), typed);
    // The focus stayed where the user left it.
    EXPECT_TRUE(fixtureView().xBox()->spinBox()->hasFocus());
}

TEST_F(UndoStepsInProgram, CtrlZInTheNameFieldTakesBackTheTypingBeforeTheProjectsEdit)
{
    const QPointF start = at();
    QTest::keyClick(plan(), Qt::Key_Right, Fine);
    settle();
    ASSERT_EQ(steps(), 1);
    const QString name = fixture(m_box)->getUserName();

    QLineEdit* field = fixtureView().nameEdit();
    clickInto(field);
    const QString shown = field->text();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Lamp"));
    keyIn(field, Qt::Key_Z, Qt::ControlModifier);
    // The typing went, nothing else.
    EXPECT_EQ(field->text(), shown);
    EXPECT_NE(at(), start);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(fixture(m_box)->getUserName(), name);
}

TEST_F(UndoStepsInProgram, CtrlZInAFieldWithNothingOfItsOwnLeavesTheProjectsEditAndSaysSo)
{
    const QPointF start = at();
    QTest::keyClick(plan(), Qt::Key_Right, Fine);
    settle();
    ASSERT_EQ(steps(), 1);
    const QPointF nudged = at();
    ASSERT_NE(nudged, start);

    QLineEdit* field = fixtureView().nameEdit();
    clickInto(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Lamp"));
    keyIn(field, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(QToolTip::isVisible());
    // The typing is gone: the nudge on the plan is no edit of this field.
    keyIn(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(at(), nudged);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(stack().index(), stack().count());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), FieldKeyRouting::nothingToUndoText());
    keyIn(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(QToolTip::text(), FieldKeyRouting::nothingToRedoText());
    EXPECT_EQ(at(), nudged);
    EXPECT_TRUE(field->hasFocus());
    // From the plan the same key reaches the nudge.
    undoByShortcut(plan());
    EXPECT_EQ(at(), start);
}

TEST_F(UndoStepsInProgram, CtrlZInTheNameFieldTakesBackItsOwnRenameButNoEarlierStep)
{
    QTest::keyClick(plan(), Qt::Key_Right, Fine);
    settle();
    const QPointF nudged = at();
    const QString name = fixture(m_box)->getUserName();

    QLineEdit* field = fixtureView().nameEdit();
    clickInto(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Lamp"));
    keyIn(field, Qt::Key_Return);
    ASSERT_EQ(fixture(m_box)->getUserName(), QStringLiteral("Lamp"));
    ASSERT_EQ(steps(), 2);
    ASSERT_TRUE(fixtureView().nameEdit()->hasFocus());

    field = fixtureView().nameEdit();
    keyIn(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fixture(m_box)->getUserName(), name);
    keyIn(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fixture(m_box)->getUserName(), QStringLiteral("Lamp"));
    keyIn(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fixture(m_box)->getUserName(), name);
    // The rename was the field's; the nudge before it is not.
    keyIn(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(at(), nudged);
    EXPECT_EQ(QToolTip::text(), FieldKeyRouting::nothingToUndoText());
}

// Return typed in a fixture's or a space's name field commits the field and
// stays there: the plan hears nothing of it (no key, no focus) and nothing
// but the field's edit is done.
TEST_F(UndoStepsInProgram, ReturnInANameFieldCommitsItAndNeverReachesThePlan)
{
    const auto typeAndReturn = [&](QLineEdit* field, const QString& text) {
        clickInto(field);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, text);
        AppTest::PlanKeyRecorder recorder(*engine->gui().planView());
        const int before = steps();
        const auto interaction = engine->planScene().getInteractionState();
        keyIn(field, Qt::Key_Return);
        EXPECT_EQ(engine->planScene().getInteractionState(), interaction) << "the plan acted";
        EXPECT_TRUE(recorder.keys.empty()) << "the plan heard the Return";
        EXPECT_EQ(recorder.focused, 0) << "the focus went to the plan";
        EXPECT_TRUE(field->hasFocus()) << "the field lost the focus";
        EXPECT_EQ(steps(), before + 1) << "one step: the field's";
    };
    const QString name = fixture(m_box)->getUserName();
    typeAndReturn(fixtureView().nameEdit(), QStringLiteral(" front"));
    EXPECT_EQ(fixture(m_box)->getUserName(), name + QStringLiteral(" front"));
    EXPECT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 1u);

    engine->services().selectionManager().selectSpaces(Pellin::makeBitvector(30, hall), SelectionManager::ClearAndSelect);
    settle();
    auto* spaceView = engine->gui().propertiesPanel()->findChild<SpacePropertiesWidget*>();
    ASSERT_NE(spaceView, nullptr);
    ASSERT_TRUE(spaceView->nameEdit()->isVisible());
    const QString spaceName = Archive::findObject<Space>(hall)->getUserName();
    typeAndReturn(spaceView->nameEdit(), QStringLiteral(" hall"));
    EXPECT_EQ(Archive::findObject<Space>(hall)->getUserName(), spaceName + QStringLiteral(" hall"));
    EXPECT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Spaces).count(), 1u);
}

TEST_F(UndoStepsInProgram, EscapeGivesTheFocusBackToThePlanDroppingTheTyping)
{
    const QPointF start = at();
    QAbstractSpinBox* x = fixtureView().xBox()->spinBox();
    clickInto(x);
    keyIn(x, Qt::Key_Escape);
    EXPECT_TRUE(plan()->hasFocus());

    QLineEdit* field = fixtureView().nameEdit();
    clickInto(field);
    const QString name = fixture(m_box)->getUserName();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Lamp"));
    keyIn(field, Qt::Key_Escape);
    EXPECT_TRUE(plan()->hasFocus());
    EXPECT_EQ(fixture(m_box)->getUserName(), name);
    EXPECT_EQ(steps(), 0);
    // And the plan takes the keys again.
    keyIn(plan(), Qt::Key_Right, Fine);
    EXPECT_NE(at(), start);
}

TEST_F(UndoStepsInProgram, TheWheelChangesAControlOnlyWhenItHasTheFocus)
{
    QComboBox* shape = fixtureView().shapeBox();
    ASSERT_TRUE(shape->isVisible());
    ASSERT_TRUE(shape->isEnabled());
    ASSERT_GT(shape->count(), 1);
    plan()->setFocus(Qt::OtherFocusReason);
    const int shown = shape->currentIndex();
    wheelOver(shape);
    settle();
    EXPECT_EQ(shape->currentIndex(), shown);
    QAbstractSpinBox* x = fixtureView().xBox()->spinBox();
    const QString xShown = x->text();
    wheelOver(x);
    settle();
    EXPECT_EQ(x->text(), xShown);
    EXPECT_EQ(steps(), 0);

    // Given the focus, the control takes the wheel.
    shape->setFocus(Qt::TabFocusReason);
    wheelOver(shape);
    settle();
    EXPECT_NE(shape->currentIndex(), shown);
}

TEST_F(UndoStepsInProgram, DeleteInTheBrowsersFixtureListRemovesTheFixtureFromTheCanvasAsOnThePlan)
{
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    browser->tileAction(Browser::Fixtures)->trigger();
    QListView* list = browser->view(Browser::Fixtures);
    ASSERT_TRUE(list->isVisible());
    QModelIndex row;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        const QModelIndex at = list->model()->index(i, 0);
        if (at.data(ArchiveObjectModel::ObjectIdRole).toUInt() == m_box)
            row = at;
    }
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    settle();
    ASSERT_TRUE(list->hasFocus());
    const std::uint32_t placed = instanceOf(m_box);
    ASSERT_NE(placed, NoId);

    keyIn(list, Qt::Key_Delete);
    EXPECT_EQ(instanceOf(m_box), NoId);
    EXPECT_EQ(steps(), 1);
    undoByShortcut(list);
    EXPECT_NE(instanceOf(m_box), NoId);
}

TEST_F(UndoStepsInProgram, InsertOpensAddOnItsCardsAndEscapeClosesItEndingThePainterMode)
{
    auto* add = engine->gui().findChild<PopoverWidgetAction*>(QStringLiteral("addAction"));
    ASSERT_NE(add, nullptr);
    const QString key = QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText);
    EXPECT_TRUE(add->toolTip().contains(key)) << add->toolTip().toStdString();

    PainterWidget& painter = *engine->gui().painterPanel();
    // Left on a page of its own the last time.
    painter.showPage(PainterWidget::ScenesPage);
    settle();
    keyIn(plan(), Qt::Key_Insert);
    ASSERT_EQ(Popover::openCount(), 1);
    EXPECT_TRUE(painter.isVisible());
    EXPECT_EQ(painter.currentPage(), PainterWidget::ButtonsPage);

    // The Space card starts drawing a space; Escape ends it with the popover.
    ASSERT_NE(painter.spacePainterAction(), nullptr);
    painter.spacePainterAction()->trigger();
    settle();
    VeskoStateMachine& modes = engine->services().stateMachine();
    ASSERT_FALSE(modes.selectState()->active());
    if (Popover::openCount() == 0)
        keyIn(plan(), Qt::Key_Insert);
    ASSERT_EQ(Popover::openCount(), 1);
    QWidget* focus = QApplication::focusWidget();
    keyIn(focus ? focus : plan(), Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_TRUE(modes.selectState()->active()) << modes.currentStateName().toStdString();
    // At the first start's size the Add button may lie in the tool bar's
    // overflow: the key still opens Add.
    engine->gui().resize(1024, 768);
    settle();
    keyIn(plan(), Qt::Key_Insert);
    EXPECT_EQ(Popover::openCount(), 1);
    keyIn(QApplication::focusWidget() ? QApplication::focusWidget() : plan(), Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 0);
}

TEST_F(UndoStepsInProgram, F6MovesTheFocusToTheNextPaneAndShiftF6Back)
{
    ASSERT_TRUE(plan()->hasFocus());
    keyIn(plan(), Qt::Key_F6);
    QWidget* inBrowser = QApplication::focusWidget();
    ASSERT_NE(inBrowser, nullptr);
    EXPECT_TRUE(engine->gui().browser()->isAncestorOf(inBrowser));
    keyIn(inBrowser, Qt::Key_F6);
    QWidget* inProperties = QApplication::focusWidget();
    ASSERT_NE(inProperties, nullptr);
    EXPECT_FALSE(engine->gui().browser()->isAncestorOf(inProperties));
    EXPECT_NE(inProperties, plan());

    keyIn(inProperties, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), inBrowser);
    keyIn(inBrowser, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(plan()->hasFocus());
    // And round: backwards from the plan to the last pane that takes the focus.
    keyIn(plan(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_FALSE(plan()->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), nullptr);
}

} // namespace UndoStepsInProgramTestFile
