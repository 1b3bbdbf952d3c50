// Keys held down on the running program's plan, as a keyboard repeats them:
// a first press, then many presses marked as repeats, then the release, sent
// where the keyboard stands. In each mode that works with the plan's cursor
// (placing fixtures, drawing a space, placing scenes) an arrow held against
// each edge leaves the cursor inside the plan and in sight, with nothing made;
// a held Return makes one thing, as one press does. A held Delete takes the
// selected fixture off the plan once; a held Backspace while a space is drawn
// takes its corners back and never reaches the selected fixtures. A held
// Insert opens Add once.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/plan_modes_by_keys.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "pellin_widgets/popover/popover.h"
#include "plan/fixture_painter.h"
#include "plan/scene_painter.h"
#include "plan/space_painter.h"
#include "plan/vesko_plan_scene.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene/scene_library_view.h"
#include "widgets/scene/scene_library_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace HeldKeysOnThePlanInProgramTestFile {

const FixtureModelKey BoxKey = AppTest::KeyboardWorkspace::boxKey();
// Far more than any plan's width in steps of the cursor at the new
// project's zoom: the cursor meets the edge long before the key is let go.
constexpr int Repeats = 400;

template <class Kind>
std::size_t countOf()
{
    std::size_t count = 0;
    auto it = Archive::ObjectIterator<Kind>::begin();
    while (it.next())
        ++count;
    return count;
}

using AppTest::nameOf;
using Mode = AppTest::PlanMode;

class HeldKeysOnThePlanInProgram : public AppTest::PlanModesByKeys
{
protected:
    // The key pressed, repeated `repeats` times while held, then let go,
    // each event where the keyboard stands at that moment and through the
    // window's shortcuts first, as the platform delivers a keyboard's.
    void hold(Qt::Key key, int repeats)
    {
        for (int i = 0; i <= repeats; ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "repeat " << i;
            QTest::simulateEvent(focus, true, key, Qt::NoModifier, QString(), i > 0);
        }
        if (QWidget* focus = QApplication::focusWidget())
            QTest::simulateEvent(focus, false, key, Qt::NoModifier, QString(), false);
        settle();
    }
    // Where the mode shows the cursor on the plan.
    std::optional<QPointF> cursor(Mode mode)
    {
        switch (mode) {
        case Mode::PlacingFixtures:
            return engine->fixturePainter().position();
        case Mode::DrawingSpace:
            return engine->spacePainter().rubberLine().p2();
        case Mode::PlacingScenes: {
            const QGraphicsItem* preview = engine->scenePainter().preview();
            return preview ? std::optional<QPointF>(preview->pos()) : std::nullopt;
        }
        }
        return std::nullopt;
    }
    // What the mode makes: placed fixtures, spaces, scenes; and the corners
    // of a space being drawn.
    std::size_t made(Mode mode)
    {
        switch (mode) {
        case Mode::PlacingFixtures:
            return countOf<FixtureInstance>();
        case Mode::DrawingSpace:
            return countOf<Space>() * 1000 + std::size_t(corners());
        case Mode::PlacingScenes:
            return countOf<Scene>();
        }
        return 0;
    }
    int corners() const { return int(engine->spacePainter().polygon().size()); }
    QUndoStack& undo() const { return *engine->services().undoFramework().baseStack(); }
};

class HeldArrowsAtThePlansEdge : public HeldKeysOnThePlanInProgram, public ::testing::WithParamInterface<Mode>
{
};

TEST_P(HeldArrowsAtThePlansEdge, StopTheCursorInsideThePlanInSightAndMakeNothing)
{
    const Mode mode = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(mode));
    const std::size_t before = made(mode);
    const int steps = undo().index();
    const QRectF planRect = engine->planScene().sceneRect();
    ASSERT_FALSE(planRect.isEmpty());
    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right}) {
        ASSERT_NO_FATAL_FAILURE(hold(arrow, Repeats));
        ASSERT_EQ(QApplication::focusWidget(), plan()) << nameOf(mode) << ", " << arrow;
        const std::optional<QPointF> at = cursor(mode);
        ASSERT_TRUE(at.has_value()) << nameOf(mode);
        EXPECT_TRUE(planRect.contains(*at))
            << nameOf(mode) << ", after " << arrow << ": " << at->x() << ", " << at->y();
        // At the edge it reached, not wrapped round to the other.
        const double edgeDistance = arrow == Qt::Key_Right  ? planRect.right() - at->x()
                                    : arrow == Qt::Key_Left ? at->x() - planRect.left()
                                    : arrow == Qt::Key_Down ? planRect.bottom() - at->y()
                                                            : at->y() - planRect.top();
        EXPECT_LT(edgeDistance, 1.0) << nameOf(mode) << ", " << arrow;
        const QRectF shown = plan()->mapToScene(plan()->viewport()->rect()).boundingRect();
        EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(*at)) << nameOf(mode) << ", " << arrow << " out of sight";
        EXPECT_EQ(made(mode), before) << nameOf(mode) << ", " << arrow;
    }
    EXPECT_EQ(undo().index(), steps) << nameOf(mode);
}

INSTANTIATE_TEST_SUITE_P(EachMode, HeldArrowsAtThePlansEdge,
                         ::testing::Values(Mode::PlacingFixtures, Mode::DrawingSpace, Mode::PlacingScenes),
                         AppTest::planModeName);

class HeldReturnOnThePlan : public HeldKeysOnThePlanInProgram, public ::testing::WithParamInterface<Mode>
{
};

// Each time at a new point: one held Return makes one thing there. A placed
// scene ends its mode, opening in its editor: one round for it.
TEST_P(HeldReturnOnThePlan, MakesOneThingAsOnePressDoes)
{
    const Mode mode = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(mode));
    const int rounds = mode == Mode::PlacingScenes ? 1 : 2;
    const int steps = undo().index();
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 4; ++i)
            key(round ? Qt::Key_Down : Qt::Key_Right);
        const std::size_t before = made(mode);
        ASSERT_NO_FATAL_FAILURE(hold(Qt::Key_Return, 30));
        EXPECT_EQ(made(mode), before + 1) << nameOf(mode) << ", round " << round;
    }
    // A space's corners are steps of the drawing only, not of the project.
    EXPECT_EQ(undo().index(), steps + (mode == Mode::DrawingSpace ? 0 : rounds)) << nameOf(mode);
}

INSTANTIATE_TEST_SUITE_P(EachMode, HeldReturnOnThePlan,
                         ::testing::Values(Mode::PlacingFixtures, Mode::DrawingSpace, Mode::PlacingScenes),
                         AppTest::planModeName);

// With the fixture alone and with the space that holds it selected too (the
// space's own Delete then waits on the window once the fixture is gone).
TEST_F(HeldKeysOnThePlanInProgram, AHeldDeleteTakesTheSelectedFixtureOffThePlanOnceAndLeavesTheRest)
{
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, {{60, 60}, {160, 60}, {260, 60}});
    settle();
    for (const bool withTheSpace : {false, true}) {
        SCOPED_TRACE(withTheSpace ? "with the space selected" : "the fixture alone");
        const std::size_t placed = countOf<FixtureInstance>();
        const std::size_t spaces = countOf<Space>();
        const int steps = undo().index();
        const std::uint32_t selected = instanceOf(boxes.front());
        ASSERT_NE(selected, NoId);
        VeskoSelectionManager& selection = engine->services().selectionManager();
        selection.selectFixtureInstance(selected, VeskoSelectionManager::ClearAndSelect);
        if (withTheSpace) {
            // The selection's own operations keep the kinds apart: the
            // test joins them in one batch of its base.
            selection.lock();
            static_cast<SelectionManager&>(selection).select(VeskoSelectionManager::Spaces, hall,
                                                             SelectionManager::Select);
            selection.unlock();
        }
        settle();
        ASSERT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, selected));
        ASSERT_EQ(selection.isSelected(VeskoSelectionManager::Spaces, hall), withTheSpace);
        plan()->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_NO_FATAL_FAILURE(hold(Qt::Key_Delete, 30));
        EXPECT_EQ(countOf<FixtureInstance>(), placed - 1);
        EXPECT_EQ(countOf<Space>(), spaces);
        EXPECT_EQ(undo().index(), steps + 1) << undo().undoText().toStdString();
        EXPECT_EQ(instanceOf(boxes.front()), NoId);
        EXPECT_NE(instanceOf(boxes[1]), NoId);
        EXPECT_NE(instanceOf(boxes[2]), NoId);
        // Back on the plan for the next row.
        QTest::keyClick(plan(), Qt::Key_Z, Qt::ControlModifier);
        settle();
        ASSERT_NE(instanceOf(boxes.front()), NoId);
    }
}

TEST_F(HeldKeysOnThePlanInProgram, AHeldBackspaceWhileASpaceIsDrawnTakesCornersBackAndLeavesTheSelectedFixtures)
{
    const std::uint32_t box = addFixture(BoxKey, hall, {60, 60});
    settle();
    Pellin::Bitvector one(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
    one.set(box);
    engine->services().selectionManager().selectFixtures(one, VeskoSelectionManager::ClearAndSelect);
    settle();
    plan()->setFocus(Qt::OtherFocusReason);
    settle();
    const std::size_t placed = countOf<FixtureInstance>();
    const std::size_t spaces = countOf<Space>();
    const int steps = undo().index();
    ASSERT_NO_FATAL_FAILURE(enter(Mode::DrawingSpace));
    // The cursor starts on the selected box, inside the hall: the corners
    // stay inside it too (a space's outline never crosses the walls of the
    // space that holds it, and four steps at the new project's zoom went
    // through the hall's).
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return})
        this->key(key);
    ASSERT_GE(corners(), 2);
    ASSERT_NO_FATAL_FAILURE(hold(Qt::Key_Backspace, 30));
    EXPECT_EQ(countOf<FixtureInstance>(), placed);
    EXPECT_EQ(instanceOf(box) != NoId, true);
    EXPECT_EQ(countOf<Space>(), spaces);
    EXPECT_EQ(undo().index(), steps) << undo().undoText().toStdString();
}

TEST_F(HeldKeysOnThePlanInProgram, AHeldInsertOpensAddOnceOnItsFirstCard)
{
    ASSERT_NO_FATAL_FAILURE(hold(Qt::Key_Insert, 30));
    EXPECT_EQ(Popover::openCount(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(engine->gui().painterPanel()->isAncestorOf(focus)) << focusName().toStdString();
    EXPECT_EQ(engine->gui().painterPanel()->currentPage(), PainterWidget::ButtonsPage);
    key(Qt::Key_Escape);
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), plan());
}

} // namespace HeldKeysOnThePlanInProgramTestFile
