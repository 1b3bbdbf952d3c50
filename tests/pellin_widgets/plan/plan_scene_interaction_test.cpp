/*
 * Drives PlanScene's mouse, keyboard and context menu handling with hand-made events and checks
 * which virtual hooks it calls, with what arguments and in which interaction state. RecordingScene
 * overrides the hooks to log their arguments, and helpers such as press, move and release deliver
 * events straight to the scene, so no view is needed except in one test. A gesture goes from Idle
 * through a pressed state or a move to a release, Escape or cancel, which brings the scene back to
 * Idle. Tests therefore send events in that order and then read the logs. Time for click counting
 * comes from a counter that the test advances.
 */
#include "pellin_widgets/plan/plan_scene.h"

#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/plan/plan_view.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace PlanSceneInteractionTestFile {

// One call of rubberBandSelect. The rectangle is stored normalized, so the direction of the drag
// can't be read from it.
struct SelectionCall
{
    QRectF rect;
    int phase;
    Qt::KeyboardModifiers modifiers;
};

struct MoveCall
{
    QPointF offset;
    int sequence;
    bool final;
    // The interaction state while the hook ran. It has to be saved there, because the scene is
    // back in Idle by the time a test looks after a release.
    int state;
};

// A scene whose tool hooks record what reaches them.
class RecordingScene : public PlanScene
{
public:
    RecordingScene()
    {
        setSceneRect(0, 0, 100, 100);
        // Replaces real time with the member below, so that a test can place two clicks an exact
        // number of milliseconds apart without waiting.
        setUptimeClock([this] { return now; });
    }

    using PlanScene::m_axisLockModifier;
    using PlanScene::m_gridStepsWithoutGrid;
    using PlanScene::m_liveSelection;
    using PlanScene::m_moveApplyInterval;
    using PlanScene::m_rubberBandEnabled;
    using PlanScene::m_snapTolerance;

    std::int64_t now = 1000;
    // The click count passed with each press that reached mousePressed; a press the scene drops
    // leaves no entry.
    std::vector<int> pressCounts;
    int releases = 0;
    // Pairs of old and new state, in the order of notification.
    std::vector<std::pair<int, int>> states;
    std::vector<SelectionCall> selections;
    std::vector<QList<QGraphicsItem*>> applied;
    std::vector<QPointF> nudges;
    std::vector<QPointF> previews;
    std::vector<MoveCall> moves;
    int finished = 0;
    bool duplicable = false;
    bool startMoveOnPress = false;
    // Stands for the extent of the moved items and stays put during a drag. With the scene at 0 to
    // 100 it leaves room for 30 units right or down and 50 left or up.
    QRectF bounds{50, 50, 20, 20};

protected:
    void mousePressed(QGraphicsSceneMouseEvent* event, int clickCount) override
    {
        pressCounts.push_back(clickCount);
        // Begins the move from the press itself, wherever it lands, so the move tests need neither
        // items nor a selection.
        if (startMoveOnPress && event->button() == Qt::LeftButton) {
            startMoveDrag(event);
            event->accept();
        }
    }
    void mouseReleased(QGraphicsSceneMouseEvent*) override { ++releases; }
    void interactionStateChanged(int oldState, int newState) override { states.emplace_back(oldState, newState); }
    void rubberBandSelect(const QPointF& origin, const QPointF& current, Qt::KeyboardModifiers modifiers,
                          SelectionPhase phase) override
    {
        selections.push_back({QRectF(origin, current).normalized(), phase, modifiers});
        // The base version finds the items and hands them to applySelection, so it must still run
        // for the applied log to fill.
        PlanScene::rubberBandSelect(origin, current, modifiers, phase);
    }
    // Does not call the base version, so these tests judge the list of items handed over and not
    // the selected state of the items.
    void applySelection(const QList<QGraphicsItem*>& items, Qt::KeyboardModifiers) override { applied.push_back(items); }
    bool nudgeSelection(const QPointF& offset) override
    {
        nudges.push_back(offset);
        return true;
    }
    bool canDuplicate(Qt::KeyboardModifiers) override { return duplicable; }
    QRectF movingItemsBounds() override { return bounds; }
    bool previewMove(const QPointF& delta, Qt::KeyboardModifiers) override
    {
        previews.push_back(delta);
        return true;
    }
    bool applyMove(const QPointF& offset, int sequence, bool final) override
    {
        moves.push_back({offset, sequence, final, getInteractionState()});
        return true;
    }
    void moveFinished() override { ++finished; }
};

// Builds a scene mouse event and sends it synchronously, so its effects can be checked right after
// the call. Scene and screen positions are the same numbers, which makes one scene unit one pixel
// for distance checks. The default of downAt is a marker meaning that the button went down at pos
// itself.
void sendMouse(QGraphicsScene& scene, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               const QPointF& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QPoint& downAt = QPoint(-1000, -1000))
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(button);
    event.setButtons(buttons);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    event.setModifiers(modifiers);
    const QPoint down = downAt == QPoint(-1000, -1000) ? pos.toPoint() : downAt;
    // The position is set for all three buttons, so the scene can ask for the one that began the
    // gesture.
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
        event.setButtonDownScreenPos(b, down);
    // Qt creates events as accepted; clearing the flag leaves acceptance to the handlers.
    event.setAccepted(false);
    QCoreApplication::sendEvent(&scene, &event);
}

void press(QGraphicsScene& scene, Qt::MouseButton button, const QPointF& pos, Qt::KeyboardModifiers m = {})
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, button, button, pos, m);
}

// Takes the press position as downAt explicitly. Without it sendMouse would report the button as
// having gone down at pos, and the pointer would seem not to have travelled.
void move(QGraphicsScene& scene, Qt::MouseButtons buttons, const QPointF& pos, const QPoint& downAt,
          Qt::KeyboardModifiers m = {})
{
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, buttons, pos, m, downAt);
}

void release(QGraphicsScene& scene, Qt::MouseButton button, const QPointF& pos, Qt::KeyboardModifiers m = {})
{
    // No button is left held after this release. A release during a gesture with another button
    // still down has to go through sendMouse.
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, button, Qt::NoButton, pos, m);
}

void key(QGraphicsScene& scene, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    QCoreApplication::sendEvent(&scene, &event);
}

TEST(PlanSceneInteraction, MiddleClickWithoutMovingLeavesTheSceneIdle)
{
    RecordingScene scene;
    press(scene, Qt::MiddleButton, QPointF(10, 10));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::ZoomRectPressed);
    // The band item belongs to the scene just for the length of the gesture; its scene is null
    // again after the release.
    EXPECT_EQ(scene.getRubberBandItem()->scene(), &scene);
    release(scene, Qt::MiddleButton, QPointF(10, 10));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(scene.getRubberBandItem()->scene(), nullptr);
    EXPECT_EQ(scene.releases, 1);
    // The press enters ZoomRectPressed (5) and the release returns straight to Idle (0), with no
    // dragging state between them.
    EXPECT_EQ(scene.states, (std::vector<std::pair<int, int>>{{0, 5}, {5, 0}}));
}

TEST(PlanSceneInteraction, ClickCountingByTimeAndDistance)
{
    const int interval = QApplication::doubleClickInterval();
    // The second click below comes 300 ms after the first press and has to fall inside the
    // platform's double click interval to count as 2.
    ASSERT_GT(interval, 300);
    RecordingScene scene;
    // Keeps a left press from starting a selection gesture, so that just the counting is at work.
    scene.m_rubberBandEnabled = false;
    press(scene, Qt::LeftButton, QPointF(20, 20));
    release(scene, Qt::LeftButton, QPointF(20, 20));
    scene.now += 30; // too soon after the press: the double click is dropped
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, QPointF(20, 20));
    EXPECT_EQ(scene.pressCounts, std::vector<int>{1});
    // The dropped event added no count, and this one becomes click 2 of the first press.
    scene.now += 270; // 300 ms after the first press
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, Qt::LeftButton, QPointF(20, 20));
    EXPECT_EQ(scene.pressCounts, (std::vector<int>{1, 2}));

    RecordingScene apart;
    apart.m_rubberBandEnabled = false;
    press(apart, Qt::LeftButton, QPointF(20, 20));
    apart.now += 100;
    // Near enough in time, so the distance alone resets the count: 2 across plus 1 down makes 3.
    press(apart, Qt::LeftButton, QPointF(22, 21)); // 3 pixels away
    apart.now += 100;
    // Same place and within the interval, so the changed button alone resets the count.
    press(apart, Qt::RightButton, QPointF(22, 21)); // another button
    apart.now += interval + 1;
    // Same button and place as the press before, but one millisecond past the interval.
    press(apart, Qt::RightButton, QPointF(22, 21)); // too late
    EXPECT_EQ(apart.pressCounts, (std::vector<int>{1, 1, 1, 1}));
}

TEST(PlanSceneInteraction, EscapeInALiveRubberBandReportsACancelledEmptySelection)
{
    RecordingScene scene;
    // With live selection on, a drag step already reports a selection, instead of just the
    // release.
    scene.m_liveSelection = true;
    press(scene, Qt::LeftButton, QPointF(10, 10), Qt::ShiftModifier);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::RubberBandPressed);
    move(scene, Qt::LeftButton, QPointF(60, 40), QPoint(10, 10));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::RubberBandDragging);
    ASSERT_EQ(scene.selections.size(), 1u);
    EXPECT_EQ(scene.selections[0].rect, QRectF(10, 10, 50, 30));
    EXPECT_EQ(scene.selections[0].phase, PlanScene::LiveSelection);
    EXPECT_EQ(scene.selections[0].modifiers, Qt::ShiftModifier);
    // The drag ran right and down, from (10, 10) to (60, 40); the sign keeps what the normalized
    // rectangle loses.
    EXPECT_EQ(scene.rubberBandDirection(), 1);

    key(scene, Qt::Key_Escape);
    ASSERT_EQ(scene.selections.size(), 2u);
    EXPECT_EQ(scene.selections[1].phase, PlanScene::CancelledSelection);
    EXPECT_TRUE(scene.selections[1].rect.isEmpty());
    // Cancelling makes a call with an empty list rather than no call, so a tool that followed the
    // live selection gets the chance to undo it.
    EXPECT_TRUE(scene.applied.back().isEmpty());
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(scene.getRubberBandItem()->scene(), nullptr);
}

TEST(PlanSceneInteraction, RubberBandSelectsContainedItemsAndIgnoresOtherButtons)
{
    RecordingScene scene;
    auto* inside = scene.addRect(20, 20, 10, 10);
    // Spans 45 to 75 while the band ends at 50, so it is touched but not contained and must stay
    // out of the result.
    auto* across = scene.addRect(45, 20, 30, 10);
    press(scene, Qt::LeftButton, QPointF(10, 10));
    move(scene, Qt::LeftButton, QPointF(50, 50), QPoint(10, 10));
    // A right click in the middle of the left drag. Neither its press nor its release may end the
    // gesture, which belongs to the button that started it.
    sendMouse(scene, QEvent::GraphicsSceneMousePress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, QPointF(50, 50));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::RightButton, Qt::LeftButton, QPointF(50, 50));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::RubberBandDragging);
    release(scene, Qt::LeftButton, QPointF(50, 50));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    ASSERT_EQ(scene.applied.size(), 1u);
    EXPECT_EQ(scene.applied[0], QList<QGraphicsItem*>{inside});
    // Live selection is off here, so the first report is already the final one, made on release.
    EXPECT_EQ(scene.selections[0].phase, PlanScene::FinalSelection);
    (void)across;
}

TEST(PlanSceneInteraction, ArrowKeysNudgeByGridOrUnit)
{
    struct Row
    {
        int style;
        Qt::KeyboardModifiers modifiers;
        int key;
        QPointF expected;
    };
    // With lines or dots a key moves by the grid spacing, 10 here, and Shift reduces that to one
    // unit. Without a grid the step is one unit with or without Shift. Up and Left give negative
    // offsets.
    const Row rows[] = {
        {PlanScene::GridLines, Qt::NoModifier, Qt::Key_Right, {10, 0}},
        {PlanScene::GridLines, Qt::ShiftModifier, Qt::Key_Right, {1, 0}},
        {PlanScene::GridDots, Qt::NoModifier, Qt::Key_Up, {0, -10}},
        {PlanScene::NoGrid, Qt::NoModifier, Qt::Key_Right, {1, 0}},
        {PlanScene::NoGrid, Qt::ShiftModifier, Qt::Key_Left, {-1, 0}},
    };
    for (const Row& row : rows) {
        RecordingScene scene;
        scene.setGridStyle(row.style);
        key(scene, row.key, row.modifiers);
        ASSERT_EQ(scene.nudges.size(), 1u) << row.style;
        EXPECT_EQ(scene.nudges[0], row.expected) << row.style << " " << int(row.modifiers);
    }
    RecordingScene asymmetric;
    asymmetric.setGridStyle(PlanScene::GridLines);
    // The vertical keys take the y spacing, so Down moves by 20 and not by 10.
    asymmetric.setAsymmetricGridSpacing(QPoint(10, 20));
    key(asymmetric, Qt::Key_Down);
    EXPECT_EQ(asymmetric.nudges.at(0), QPointF(0, 20));

    RecordingScene busy; // not while a tool or gesture runs
    busy.setInteractionState(130);
    key(busy, Qt::Key_Right);
    EXPECT_TRUE(busy.nudges.empty());
}

TEST(PlanSceneInteraction, MoveDragStopsAtTheMoveLimits)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    press(scene, Qt::LeftButton, QPointF(60, 60));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Moving);
    // The pointer travels 70, which would take the right edge of the bounds from 70 to 140. The
    // scene ends at 100, so the move is cut to 30.
    move(scene, Qt::LeftButton, QPointF(130, 60), QPoint(60, 60)); // bounds' right edge 40 past 100
    EXPECT_TRUE(scene.isMoveActive());
    ASSERT_EQ(scene.previews.size(), 1u);
    release(scene, Qt::LeftButton, QPointF(130, 60));
    ASSERT_EQ(scene.moves.size(), 1u);
    EXPECT_EQ(scene.moves[0].offset, QPointF(30, 0));
    EXPECT_TRUE(scene.moves[0].final);
    EXPECT_EQ(scene.finished, 1);
    // The finished move raises the sequence number to 1; a duplication leaves it alone, as
    // ControlDragDuplicates shows.
    EXPECT_EQ(scene.getMoveSequence(), 1);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    EXPECT_FALSE(scene.isMoveActive());

    // constrainOffset shortens its argument in place and returns the part it cut off. The
    // rectangle can go 30 right and 50 up, so (50, -70) becomes (30, -50) and (20, -20) is
    // returned.
    QPointF delta(50, -70);
    EXPECT_EQ(scene.constrainOffset(delta, QRectF(50, 50, 20, 20)), QPointF(20, -20));
    EXPECT_EQ(delta, QPointF(30, -50));
}

TEST(PlanSceneInteraction, EmptyMovingBoundsNeverPreview)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    // With nothing to move there is no preview and no apply, and the release goes to mouseReleased
    // like that of a plain click.
    scene.bounds = QRectF(0, 0, 0, 0);
    press(scene, Qt::LeftButton, QPointF(60, 60));
    move(scene, Qt::LeftButton, QPointF(80, 60), QPoint(60, 60));
    EXPECT_TRUE(scene.previews.empty());
    release(scene, Qt::LeftButton, QPointF(80, 60));
    EXPECT_TRUE(scene.moves.empty());
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(scene.releases, 1);
}

TEST(PlanSceneInteraction, AltLocksTheDragToItsFirstAxis)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    scene.m_moveApplyInterval = 0;
    press(scene, Qt::LeftButton, QPointF(10, 10));
    // The travel of (20, 4) is mostly horizontal, so the drag locks to x and the 4 is dropped.
    move(scene, Qt::LeftButton, QPointF(30, 14), QPoint(10, 10), Qt::AltModifier);
    // Previews are increments since the last one: x goes from 30 to 35 and gives 5, while y is
    // still held at 10.
    move(scene, Qt::LeftButton, QPointF(35, 40), QPoint(10, 10), Qt::AltModifier);
    // The pointer has not moved, but without Alt the y held at 10 catches up with 40 and gives 30.
    // That takes the bottom of the bounds from 70 to exactly 100, so the move limit does not cut
    // it.
    move(scene, Qt::LeftButton, QPointF(35, 40), QPoint(10, 10));
    ASSERT_EQ(scene.previews.size(), 3u);
    EXPECT_EQ(scene.previews[0], QPointF(20, 0));
    EXPECT_EQ(scene.previews[1], QPointF(5, 0));
    EXPECT_EQ(scene.previews[2], QPointF(0, 30)); // released: the row is left
}

TEST(PlanSceneInteraction, CancelledMoveIsNeverApplied)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    scene.m_moveApplyInterval = 20;
    press(scene, Qt::LeftButton, QPointF(60, 60));
    move(scene, Qt::LeftButton, QPointF(70, 60), QPoint(60, 60));
    ASSERT_EQ(scene.previews.size(), 1u);
    scene.cancelMove();
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    EXPECT_FALSE(scene.isMoveActive());
    // Runs the event loop long enough for a timer left over from the cancelled move to fire, which
    // would add an entry to moves.
    QTest::qWait(80);
    EXPECT_TRUE(scene.moves.empty());
    // moveFinished is called for a cancelled move as well, so cleanup placed there runs in both
    // cases.
    EXPECT_EQ(scene.finished, 1);

    // Uncancelled, the timer applies the previewed move, not final.
    press(scene, Qt::LeftButton, QPointF(60, 60));
    move(scene, Qt::LeftButton, QPointF(70, 60), QPoint(60, 60));
    // The button is still held, so the entry can come just from the timer and not from a release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scene.moves.empty(); }, 1000));
    EXPECT_EQ(scene.moves[0].offset, QPointF(10, 0));
    EXPECT_FALSE(scene.moves[0].final);
}

TEST(PlanSceneInteraction, ControlDragDuplicates)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    scene.duplicable = true;
    press(scene, Qt::LeftButton, QPointF(55, 55));
    // Control is absent from the press and from the release; holding it as the drag begins is
    // enough to make this a duplication.
    move(scene, Qt::LeftButton, QPointF(65, 60), QPoint(55, 55), Qt::ControlModifier);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Duplicating);
    release(scene, Qt::LeftButton, QPointF(65, 60));
    ASSERT_EQ(scene.moves.size(), 1u);
    EXPECT_EQ(scene.moves[0].offset, QPointF(10, 5));
    EXPECT_EQ(scene.moves[0].state, PlanScene::Duplicating);
    EXPECT_EQ(scene.getMoveSequence(), 0); // duplications do not count as moves
}

TEST(PlanSceneInteraction, ControlDDuplicatesEvenInAToolState)
{
    RecordingScene scene;
    scene.duplicable = true;
    scene.setInteractionState(130);
    key(scene, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(scene.moves.size(), 1u);
    EXPECT_EQ(scene.moves[0].offset, QPointF(5, 5));
    EXPECT_EQ(scene.moves[0].state, PlanScene::Duplicating);
    // The scene ends in Idle and does not go back to the tool state 130 it was in before the key.
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);

    RecordingScene refused;
    // canDuplicate returns false here, which stops both the key and the direct call before
    // applyMove.
    key(refused, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(refused.moves.empty());
    EXPECT_FALSE(refused.duplicateSelection(QPointF(1, 1), {}));
}

TEST(PlanSceneInteraction, InternalStatesCannotBeSetFromOutside)
{
    RecordingScene scene;
    // 5 is ZoomRectPressed, a state that belongs to a gesture of the scene itself, so the call is
    // ignored and the scene stays idle.
    scene.setInteractionState(5);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    press(scene, Qt::LeftButton, QPointF(10, 10));
    move(scene, Qt::LeftButton, QPointF(40, 40), QPoint(10, 10));
    // A tool state such as 130 is refused too while a gesture runs. The same call succeeds after
    // the release, once the scene is idle.
    scene.setInteractionState(130);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::RubberBandDragging);
    release(scene, Qt::LeftButton, QPointF(40, 40));
    scene.setInteractionState(130);
    EXPECT_EQ(scene.getInteractionState(), 130);
    scene.endInteraction();
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    // forceInteractionState skips the checks of setInteractionState and notifies even from Idle to
    // Idle, which logs the pair (0, 0).
    scene.forceInteractionState(PlanScene::Idle);
    EXPECT_EQ(scene.states.back(), std::make_pair(0, 0)); // forced: notified even unchanged
}

TEST(PlanSceneInteraction, ForcedLassoSelectsByShape)
{
    RecordingScene scene;
    auto* item = scene.addRect(20, 20, 10, 10);
    // Has to come before the press: the press then continues the lasso, where an idle scene would
    // start a rubber band.
    scene.forceInteractionState(PlanScene::LassoPressed);
    press(scene, Qt::LeftButton, QPointF(10, 10));
    // The points run around the square from about 5 to 60, so the drawn loop encloses the item at
    // 20 to 30.
    for (const QPointF& p : {QPointF(10, 10), QPointF(60, 5), QPointF(60, 60), QPointF(5, 60), QPointF(5, 5)})
        move(scene, Qt::LeftButton, p, QPoint(10, 10));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::LassoDragging);
    EXPECT_EQ(scene.getLassoItem()->scene(), &scene);
    release(scene, Qt::LeftButton, QPointF(5, 5));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    ASSERT_FALSE(scene.applied.empty());
    EXPECT_EQ(scene.applied.back(), QList<QGraphicsItem*>{item});
    EXPECT_EQ(scene.getLassoItem()->scene(), nullptr);
}

TEST(PlanSceneInteraction, SnappingToGridAndEdges)
{
    RecordingScene scene;
    scene.setGridSpacing(10);
    struct Row
    {
        QPointF origin;
        QPointF offset;
        double step;
        bool spacing;
        QPointF expected;
    };
    // A step of 0 means whole units or the grid spacing, depending on the flag. The third row
    // rounds the end point and not the offset: 2 + 14 = 16 goes to 20, and less the origin that
    // leaves 18.
    const Row rows[] = {
        {{0, 0}, {3.4, 3.5}, 0, false, {3, 4}},      // whole units, halves up
        {{0, 0}, {14, 16}, 0, true, {10, 20}},       // the grid spacing
        {{2, 2}, {14, 16}, 0, true, {18, 18}},       // from the origin to the lattice
        {{0, 0}, {0.3, 0.6}, 0.5, false, {0.5, 0.5}}, // an explicit step
    };
    for (const Row& row : rows) {
        scene.setSnapToGridSpacing(row.spacing);
        // snapToGrid changes the offset in place, so it works on a copy of the row's value.
        QPointF offset = row.offset;
        scene.snapToGrid(row.origin, offset, row.step);
        EXPECT_EQ(offset, row.expected) << row.offset.x();
    }
    scene.setSnapToGridSpacing(true);
    // The tolerance is applied to x and y separately: y is 2 from the line at 0 and snaps, while x
    // stays where it is.
    scene.m_snapTolerance = 3; // at zoom 1: no more than 3 units
    QPointF correction(0, 0); // snapping the point (14, 2) itself
    scene.snapToGrid(QPointF(14, 2), correction);
    EXPECT_EQ(correction, QPointF(0, -2)); // 4 units to x = 10 is beyond the tolerance
    scene.m_snapTolerance = 0;

    bool xSnapped = false;
    bool ySnapped = false;
    // Starts from a value no snap would produce here, so an axis that did not snap can be seen to
    // be untouched.
    QPointF out(100, 100);
    PlanScene::snapRectToRect(QRectF(0, 0, 10, 10), 15, QRectF(12, 30, 10, 10), QPointF(1, 1), out, 3, xSnapped,
                              ySnapped);
    EXPECT_TRUE(xSnapped); // the right edge 10 meets the left edge 12
    EXPECT_FALSE(ySnapped);
    // The passed offset of 1 plus the gap of 2 between the edges gives 3. The y edges are 20
    // apart, so that coordinate keeps its 100.
    EXPECT_EQ(out, QPointF(3, 100));

    // Without a pen the item's bounds are exactly its rectangle; a pen would push the edges
    // outwards and shift the expected snap.
    auto* target = scene.addRect(0, 0, 10, 10, Qt::NoPen);
    target->setPos(40, 40);
    QPointF offset(28, 29); // moves (0, 0, 10, 10) to (28, 29): right 38 near 40, bottom 39 near 40
    xSnapped = ySnapped = false;
    // The rectangle is passed in its already moved position, and the offset is corrected in place:
    // 28 + 2 and 29 + 1 both give 30.
    scene.snapToItems(QRectF(28, 29, 10, 10), offset, xSnapped, ySnapped);
    EXPECT_TRUE(xSnapped);
    EXPECT_TRUE(ySnapped);
    EXPECT_EQ(offset, QPointF(30, 30));
    offset = QPointF(28, 29);
    xSnapped = ySnapped = false;
    // The filter turns down the one item in the scene, so there is no edge left to snap to.
    scene.snapToItems(QRectF(28, 29, 10, 10), offset, xSnapped, ySnapped, [](QGraphicsItem*) { return false; });
    EXPECT_FALSE(xSnapped);
}

TEST(PlanSceneInteraction, RubberBandThroughARealView)
{
    RecordingScene scene;
    auto* item = scene.addRect(20, 20, 10, 10);
    PlanView view;
    PlanTransformController controller;
    view.setTransformController(&controller);
    view.setPlanScene(&scene);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWidget* port = view.viewport();
    // Mapped after the view is exposed, because its final size decides where scene points fall.
    // The band from 10 to 45 contains the item at 20 to 30.
    const QPoint from = view.mapFromScene(QPointF(10, 10));
    const QPoint to = view.mapFromScene(QPointF(45, 45));
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    QTest::mouseMove(port, from + QPoint(10, 10));
    QTest::mouseMove(port, to);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::RubberBandDragging);
    QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    ASSERT_FALSE(scene.applied.empty());
    EXPECT_EQ(scene.applied.back(), QList<QGraphicsItem*>{item});
}

TEST(PlanSceneInteraction, CursorChangesDuringAMoveDragWaitForTheNextChange)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    QWidget view;
    scene.setCursorWidget(&view);
    scene.setCursor(QCursor(Qt::CrossCursor));
    press(scene, Qt::LeftButton, QPointF(60, 60));
    move(scene, Qt::LeftButton, QPointF(70, 60), QPoint(60, 60));
    ASSERT_TRUE(scene.isMoveActive());
    // Arrives while the move is active, so the widget keeps the cross. The release does not apply
    // it afterwards either; the next setCursor call is what changes the widget.
    scene.setCursor(QCursor(Qt::SizeAllCursor));
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    release(scene, Qt::LeftButton, QPointF(70, 60));
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    scene.setCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    scene.setCursorWidget(nullptr);
    // Detaching the widget gives it back the default arrow instead of leaving the last cursor of
    // the scene on it.
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

// Counts the calls of both context menu hooks. The handles flag is the answer of
// contextMenuRequested, and true ends the handling there.
class MenuScene : public PlanScene
{
public:
    bool handles = false;
    int requested = 0;
    int fallbacks = 0;

protected:
    bool contextMenuRequested(QGraphicsSceneContextMenuEvent*) override
    {
        ++requested;
        return handles;
    }
    void contextMenuFallback(QGraphicsSceneContextMenuEvent*) override { ++fallbacks; }
};

void contextMenu(QGraphicsScene& scene)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(QPointF(5, 5));
    QCoreApplication::sendEvent(&scene, &event);
}

TEST(PlanSceneInteraction, ContextMenusGoToTheSceneThenItemsThenTheFallback)
{
    MenuScene scene;
    // The scene holds no items, so a request the hook leaves unhandled goes on to the fallback.
    contextMenu(scene);
    EXPECT_EQ(scene.requested, 1);
    EXPECT_EQ(scene.fallbacks, 1);
    scene.handles = true;
    contextMenu(scene);
    EXPECT_EQ(scene.fallbacks, 1);
    scene.forceInteractionState(PlanScene::RubberBandPressed); // nothing during a gesture
    contextMenu(scene);
    // Still 2: with a rubber band pressed, the event does not even reach the first hook.
    EXPECT_EQ(scene.requested, 2);
}

} // namespace PlanSceneInteractionTestFile
