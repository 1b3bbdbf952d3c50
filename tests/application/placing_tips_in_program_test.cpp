// The placing modes' tips in the running program at 1024 x 768, worked with
// keys only: once the arrows moved the plan's cursor the tip under the plan
// says every keyboard step of the mode, painted whole (nothing cut off with
// an ellipsis, the words kept across its lines), and while a space is
// drawn it says what the last key did. A press on the plan brings the
// pointer's tip back.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "property_models/array_creation_tool_property_model.h"
#include "application/plan_modes_by_keys.h"
#include "pellin_widgets/elided_label.h"
#include "plan/space_painter.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace PlacingTipsInProgramTestFile {

using AppTest::PlanMode;

// Each step a keyboard user takes in the mode, word for word.
struct ModeSteps
{
    PlanMode mode;
    bool firstCorner;
    QStringList steps;
};

const QString Arrows = QStringLiteral("Arrows move the cursor");

class PlacingTipsInProgram : public AppTest::PlanModesByKeys
{
protected:
    void SetUp() override
    {
        PlanModesByKeys::SetUp();
        if (HasFatalFailure())
            return;
        engine->gui().resize(1024, 768);
        settle();
        // The browser beside the plan as a fresh home has it (hidden): an
        // earlier test of this process may have left it shown, and it takes
        // its width from the plan's strip.
        if (auto* browser = engine->gui().findChild<QWidget*>(QStringLiteral("browser")))
            browser->hide();
        settle();
    }
    const ElidedLabel& tip() const { return *engine->gui().stateToolBar()->tipLabel(); }
    // The painted tip as one line of words.
    QString shown() const { return QString(tip().elidedText()).replace(QLatin1Char('\n'), QLatin1Char(' ')); }
    std::string describe() const
    {
        return QStringLiteral("window %4, strip %5, tip %1 x %2 shows \"%3\"")
            .arg(tip().width())
            .arg(tip().height())
            .arg(tip().elidedText())
            .arg(engine->gui().width())
            .arg(engine->gui().stateToolBar()->width())
            .toStdString();
    }
};

TEST_F(PlacingTipsInProgram, AfterTheArrowsEachModesTipSaysEveryKeyboardStepWhole)
{
    const ModeSteps modes[] = {
        {PlanMode::PlacingFixtures,
         false,
         {Arrows, "Return places a fixture there", "Ctrl+Return starts an array", "Escape finishes"}},
        {PlanMode::DrawingSpace, false, {Arrows, "Return sets the first point there", "Escape finishes"}},
        {PlanMode::DrawingSpace,
         true,
         {Arrows, "Return sets a point", "Backspace takes it back", "Return on the first point ends the space",
          "Escape cancels"}},
        {PlanMode::PlacingScenes, false, {Arrows, "Return places a scene there", "Escape cancels"}},
    };
    for (const ModeSteps& mode : modes) {
        SCOPED_TRACE(std::string(AppTest::nameOf(mode.mode)) + (mode.firstCorner ? ", outline begun" : ""));
        ASSERT_NO_FATAL_FAILURE(enter(mode.mode, mode.firstCorner));
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        ASSERT_TRUE(tip().isVisible());
        EXPECT_FALSE(tip().isElided()) << describe();
        for (const QString& step : mode.steps)
            EXPECT_TRUE(shown().contains(step)) << step.toStdString() << ": " << describe();
        // Cut nowhere: the painted lines fit the label.
        for (const QString& line : tip().elidedText().split(QLatin1Char('\n')))
            EXPECT_LE(QFontMetricsF(tip().font()).horizontalAdvance(line), tip().contentsRect().width()) << describe();
        key(Qt::Key_Escape);
        if (mode.firstCorner)
            key(Qt::Key_Escape);
        Popover::closeAll();
        settle();
    }
}

// Drawing a space by keys: each Return, Backspace and the first point
// reached said in the tip, then a click brings the pointer's steps back.
TEST_F(PlacingTipsInProgram, DrawingASpaceByKeysTheTipSaysEachStep)
{
    ASSERT_NO_FATAL_FAILURE(enter(PlanMode::DrawingSpace));
    struct Step
    {
        Qt::Key key;
        int presses;
        const char* said;
    };
    const Step steps[] = {
        {Qt::Key_Right, 4, "Point 1 set."},
        {Qt::Key_Return, 1, "Point 2 set."},
        {Qt::Key_Down, 4, "Point 2 set."},
        {Qt::Key_Return, 1, "Point 3 set."},
        {Qt::Key_Backspace, 1, "Point taken back, 2 left."},
        {Qt::Key_Return, 1, "Point 3 set."},
        {Qt::Key_Left, 4, "Point 3 set."},
        {Qt::Key_Up, 4, "On the first point."},
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.presses; ++i)
            key(step.key);
        EXPECT_TRUE(shown().startsWith(QLatin1String(step.said))) << step.said << ": " << describe();
        EXPECT_FALSE(tip().isElided()) << describe();
    }
    ASSERT_EQ(engine->spacePainter().polygon().size(), 3);
    QWidget* viewport = engine->gui().planView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, viewport->rect().center() + QPoint(7, 3));
    settle();
    EXPECT_TRUE(shown().startsWith(QLatin1String("Click"))) << describe();
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, viewport->rect().center() + QPoint(7, 3));
    settle();
    key(Qt::Key_Escape);
}

} // namespace PlacingTipsInProgramTestFile

namespace PlacingTipsInProgramTestFile {

// The adding mode's tip as a pointer user meets it (the mode chosen, the
// pointer over the plan): painted whole under the plan in the smallest
// window the program supports and in a larger one, with the browser beside
// the plan (which takes its width from the tip's strip) and without.
TEST_F(PlacingTipsInProgram, TheAddingTipIsWholeAtEachWindowSize)
{
    // The type chosen with the pointer: a type chosen by keys has the keys'
    // tip from the start.
    ASSERT_NO_FATAL_FAILURE(chooseAddCard(QStringLiteral("fixturePainterButton")));
    QAbstractItemView* types = engine->gui().painterPanel()->fixtureLibrary()->view();
    const QModelIndex type = types->currentIndex();
    ASSERT_TRUE(type.isValid());
    QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier, types->visualRect(type).center());
    settle();
    ASSERT_NE(engine->fixturePainter().fixtureModelKey(), nullptr);
    QWidget* viewport = engine->gui().planView()->viewport();
    auto* browser = engine->gui().findChild<QWidget*>(QStringLiteral("browser"));
    ASSERT_NE(browser, nullptr);
    for (const bool withBrowser : {false, true}) {
        browser->setVisible(withBrowser);
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2%3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(withBrowser ? QStringLiteral(", browser shown") : QString())
                             .toStdString());
            engine->gui().resize(size);
            settle();
            QTest::mouseMove(viewport, viewport->rect().center());
            settle();
            ASSERT_TRUE(tip().isVisible());
            EXPECT_TRUE(shown().startsWith(QLatin1String("Click on the canvas or patch"))) << describe();
            EXPECT_TRUE(shown().endsWith(QLatin1String("Press Escape to finish."))) << describe();
            EXPECT_FALSE(tip().isElided()) << describe();
            for (const QString& line : tip().elidedText().split(QLatin1Char('\n')))
                EXPECT_LE(QFontMetricsF(tip().font()).horizontalAdvance(line), tip().contentsRect().width())
                    << describe();
        }
    }
    browser->hide();
    key(Qt::Key_Escape);
}

} // namespace PlacingTipsInProgramTestFile

namespace PlacingTipsInProgramTestFile {

// An array started by keys with a fixture past the edge of its space: the
// warning and every key of the array painted whole under the plan at 1024 x 768, with the
// browser beside the plan and without.
TEST_F(PlacingTipsInProgram, TheOutsideWarningAndTheArraysKeysAreWholeAt1024By768)
{
    ASSERT_NO_FATAL_FAILURE(enter(PlanMode::PlacingFixtures));
    auto* browser = engine->gui().findChild<QWidget*>(QStringLiteral("browser"));
    ASSERT_NE(browser, nullptr);
    key(Qt::Key_Return, Qt::ControlModifier);
    key(Qt::Key_Right);
    ASSERT_TRUE(engine->services().stateMachine().fixtureArrayPainterState()->active());
    // The new project's own space has no edge to cross: the array's model
    // says what it says of a fixture past one.
    engine->arrayCreationToolPropertyModel().updateStatusTexts(false, true);
    settle();
    ASSERT_TRUE(tip().text().startsWith(QLatin1String("A fixture is outside the parent space."))) << describe();
    for (const bool withBrowser : {true, false}) {
        SCOPED_TRACE(withBrowser ? "browser shown" : "browser hidden");
        browser->setVisible(withBrowser);
        settle();
        ASSERT_TRUE(tip().isVisible());
        EXPECT_FALSE(tip().isElided()) << describe();
        EXPECT_EQ(shown(), tip().text()) << describe();
        EXPECT_TRUE(shown().endsWith(QLatin1String("Escape discards."))) << describe();
        for (const QString& line : tip().elidedText().split(QLatin1Char('\n')))
            EXPECT_LE(QFontMetricsF(tip().font()).horizontalAdvance(line), tip().contentsRect().width()) << describe();
        const QRect inWindow(tip().mapTo(&engine->gui(), QPoint(0, 0)), tip().size());
        EXPECT_TRUE(engine->gui().rect().contains(inWindow)) << describe();
    }
    browser->hide();
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    Popover::closeAll();
    settle();
}

} // namespace PlacingTipsInProgramTestFile
