// Drawing and editing spaces on a project activated by the real engine: the
// real mode machine, plan scene, space transforms, usage tracker and undo
// framework. The project space holds a hall at (100, 50), 400 by 300, and a
// room at (600, 50), 300 by 300. The space painter draws in the hall (the
// active space); the space editor drags spaces and adds vertices; the space
// property model summarises and edits the selection.

#include "appengine/services/activate_space_editor_event.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "commands/create_scene_command.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "operations/space_colour_cycle.h"
#include "operations/space_geometry.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/space_editor.h"
#include "plan/space_painter.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_space_item.h"
#include "property_models/space_property_model.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QColor>
#include <QKeyEvent>
#include <QSet>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace SpacePaintingTestFile {

// Tests that need a fixture register this key with addModel first and then pass it to addFixture.
const FixtureModelKey SpotKey(33, 1, 1);

// Base of all the tests here. The helpers mix direct calls into the painter with events for the
// state machine. Direct calls take effect at once, but a change of mode or drawing state shows
// only after the machine has handled its queue, so the helpers flush before a test reads state().
// A test that has to look between the two steps calls the painter itself instead of using click or
// dragRectangle.
class SpaceTools : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the lines below would run on a project that was never set up.
        if (HasFatalFailure())
            return;
        plan().setSceneRect(0, 0, 2000, 2000);
        // With grid snapping on, points such as (201, 101) could be moved to a grid position and
        // the exact comparisons in the tests would fail. The one test that needs the grid turns it
        // on itself.
        plan().setSnapToGridSpacing(false);
        // New spaces go into the active space and their position is stored relative to it. With
        // the hall active at (100, 50), a shape starting at plan point (150, 100) is stored at
        // (50, 50).
        engine->services().selectionManager().setActiveSpace(hall);
    }
    void TearDown() override
    {
        // Both modes are ended whatever the test left running, and the queue is emptied while the
        // engine still exists. The base TearDown has to come last for that reason.
        engine->services().stateMachine().postEvent(new QEvent(VeskoStateChangeEvent<DeactivateSpacePainterName>::type()));
        engine->services().stateMachine().postEvent(new QEvent(VeskoStateChangeEvent<DeactivateSpaceEditorName>::type()));
        flush();
        FixtureCommandsProject::TearDown();
    }
    VeskoPlanScene& plan() { return engine->planScene(); }
    SpacePainter& painter() { return engine->spacePainter(); }
    SpaceEditor& editor() { return engine->spaceEditor(); }
    UndoFramework& undo() { return engine->services().undoFramework(); }
    // Runs the events waiting in the state machine, so that the state read afterwards is the
    // settled one.
    void flush() { flushStateMachineEvents(&engine->services().stateMachine()); }
    // The state machine takes ownership of a posted event and deletes it after handling it, so
    // callers pass one made with new and do not touch it again.
    void post(QEvent* event)
    {
        engine->services().stateMachine().postEvent(event);
        flush();
    }
    // Activates the painter and waits until it is Idle, the state from which both a rectangle and
    // a freeform outline start.
    void startPainter()
    {
        post(new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()));
        ASSERT_EQ(painter().state(), SpacePainter::Idle);
    }
    // Lists the ids in the order of the archive's iteration. Tests compare the whole list to show
    // that nothing was created, and take back() as the id of a space just made, so they rely on a
    // new space being listed last.
    std::vector<std::uint32_t> spaces() const
    {
        std::vector<std::uint32_t> ids;
        auto it = Archive::ObjectIterator<Space>::begin();
        // The iterator starts before the first object, so next() has to succeed before
        // getObjectId() is read.
        while (it.next())
            ids.push_back(std::uint32_t(it.getObjectId()));
        return ids;
    }
    // A rectangle pressed at `from`, dragged to `to` and released there.
    void dragRectangle(const QPointF& from, const QPointF& to)
    {
        // The second point is the pointer 5 units away from the press; trackMouse replaces it with
        // the real corner. The flush in between lets the painter enter its Rectangle state before
        // the release arrives.
        painter().startRectangle(from, from + QPointF(5, 5), Qt::NoModifier);
        flush();
        painter().trackMouse(to, Qt::NoModifier, 1.0);
        painter().release(to, Qt::NoModifier);
        flush();
    }
    // A click of the freeform tool at the point, seen at the scale.
    void click(const QPointF& at, double scale = 1.0)
    {
        // The first click has to start the outline, while later ones are releases that add a
        // vertex or close the ring. The choice follows the painter's state, so after a refused
        // start the next click tries to start again.
        if (painter().state() == SpacePainter::Idle) {
            painter().trackMouse(at, Qt::NoModifier, scale);
            painter().startFreeformSpace(at, Qt::NoModifier, scale);
        } else {
            // release is given no scale, so the view's scale reaches the painter through this
            // call. It also decides whether the pointer snaps to the first vertex, and so whether
            // the release closes the outline.
            painter().trackMouse(at, Qt::NoModifier, scale);
            painter().release(at, Qt::NoModifier);
        }
        flush();
    }
    // The points are relative to the space's own position, not to the plan. A missing space gives
    // an empty polygon, which makes a comparison fail instead of dereferencing null.
    QPolygonF outlineOf(std::uint32_t spaceId) const
    {
        const auto space = Archive::findObject<Space>(spaceId);
        return space ? TarnelOperations::spacePolygon(*space) : QPolygonF();
    }
    QPointF positionOf(std::uint32_t spaceId) const
    {
        const auto space = Archive::findObject<Space>(spaceId);
        // NaN equals nothing, so a missing space can't match an expected position by accident.
        return space ? space->getLocation().position : QPointF(NAN, NAN);
    }
    // Bit n stands for the space with id n, so {0, hall} marks the project space and the hall.
    Pellin::Bitvector spaceBits(std::initializer_list<std::uint32_t> ids) const
    {
        Pellin::Bitvector bits(30);
        for (const std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
};

// ---- the space painter ----

TEST_F(SpaceTools, ARectangleInTheHallIsOneCreateSpaceStepAndOpensTheEditor)
{
    startPainter();
    const int steps = undo().baseStack()->count();
    const std::vector<std::uint32_t> before = spaces();
    // The corners lie 150 by 100 apart, and the first one is (50, 50) from the hall's corner at
    // (100, 50). Those are the size and the position expected below.
    dragRectangle(QPointF(150, 100), QPointF(300, 200));
    const std::vector<std::uint32_t> after = spaces();
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::uint32_t made = after.back();
    const auto space = Archive::findObject<Space>(made);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getLocation().spaceId, hall);
    EXPECT_EQ(space->getLocation().position, QPointF(50, 50));
    EXPECT_EQ(outlineOf(made).boundingRect(), QRectF(0, 0, 150, 100));
    EXPECT_NE(space->getColour(), Archive::findObject<Space>(hall)->getColour()) << "a colour of the cycle";
    EXPECT_NE(std::find(TarnelOperations::SpaceColourCycle.begin(), TarnelOperations::SpaceColourCycle.end(),
                        space->getColour()),
              TarnelOperations::SpaceColourCycle.end());
    EXPECT_EQ(undo().baseStack()->count(), steps + 1);
    EXPECT_EQ(undo().baseStack()->undoText(), QStringLiteral("Create Space"));
    EXPECT_EQ(undo().stackCount(), 1) << "the painter's own stack is gone";
    // Selecting the new space switches the context: the painter's mode ends
    // and the space editor runs on the new space.
    EXPECT_EQ(painter().state(), SpacePainter::Inactive);
    EXPECT_TRUE(engine->services().stateMachine().spaceEditActiveState()->active());
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Spaces, made));
    EXPECT_TRUE(editor().isActive());
    EXPECT_NE(plan().spaceItem(int(made)), nullptr) << "the plan shows it";
}

// All cases run in one painter session, so each one also shows that the one before it left the
// painter Idle and ready. Being red and creating nothing are separate things: a rectangle without
// area is not red, yet its release makes no space either.
TEST_F(SpaceTools, RectanglesBackToTheirStartCrossingOrOutsideTheParentCreateNothing)
{
    startPainter();
    struct Case
    {
        const char* what;
        QPointF from, to;
        bool red;
    };
    const double far = 1e9;
    // The hall covers x 100 to 500 and y 50 to 350. The rectangle to (550, 400) leaves it on the
    // right and at the bottom, and the one from (600, 400) starts beyond both edges and below the
    // room as well.
    const Case cases[] = {
        {"back to its start", {200, 100}, {200, 100}, false},
        {"flat", {200, 100}, {300, 100}, false},
        {"crossing the hall's edge", {450, 300}, {550, 400}, true},
        {"outside the hall", {600, 400}, {700, 500}, true},
        {"far outside the layout", {far, far}, {far + 100, far + 100}, true},
    };
    const std::vector<std::uint32_t> before = spaces();
    const int steps = undo().baseStack()->count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        painter().startRectangle(c.from, c.from + QPointF(5, 5), Qt::NoModifier);
        flush();
        ASSERT_EQ(painter().state(), SpacePainter::Rectangle);
        // While a shape is drawn the painter's own stack is the active one, so undo works on the
        // drawing and not on the project's history.
        EXPECT_EQ(undo().activeStack(), &painter().undoStack());
        painter().trackMouse(c.to, Qt::NoModifier, 1.0);
        // The verdict is ready as soon as trackMouse returns; no flush is needed for it.
        EXPECT_EQ(painter().isInvalid(), c.red);
        EXPECT_EQ(painter().rectItem().isInvalid(), c.red);
        if (c.red)
            EXPECT_EQ(painter().rectItem().linePen().color(), SpacePainter::negativeColour());
        painter().release(c.to, Qt::NoModifier);
        flush();
        EXPECT_EQ(painter().state(), SpacePainter::Idle);
        EXPECT_EQ(spaces(), before);
        EXPECT_EQ(undo().baseStack()->count(), steps);
        // One stack means that just the base stack is left: the painter's stack has to go even
        // when the drawing comes to nothing.
        EXPECT_EQ(undo().stackCount(), 1);
    }
}

// Two conditions have to hold together before an outline closes: three vertices, and a pointer
// close enough to the first one, measured in view pixels. The steps below fail one condition at a
// time and then meet both.
TEST_F(SpaceTools, AFreeformOutlineClosesOnlyWithThreeVerticesNearTheFirstAtTheViewsScale)
{
    startPainter();
    const int steps = undo().baseStack()->count();
    const std::vector<std::uint32_t> before = spaces();
    const double scale = 2.0; // 6 view pixels are 3 plan units
    click(QPointF(200, 100), scale);
    ASSERT_EQ(painter().state(), SpacePainter::Freeform);
    EXPECT_EQ(undo().activeStack(), &painter().undoStack());
    click(QPointF(300, 100), scale);
    ASSERT_EQ(painter().polygon().size(), 2);
    // Two vertices: no snap to the first, and a click on it does nothing.
    painter().trackMouse(QPointF(201, 101), Qt::NoModifier, scale);
    // The pointer is about 1.4 plan units from the first vertex, 2.8 view pixels at scale 2 and
    // well within reach. The missing third vertex alone prevents the snap.
    EXPECT_EQ(painter().endMarker().pos(), QPointF(201, 101));
    click(QPointF(200, 100), scale);
    EXPECT_EQ(painter().polygon().size(), 2);
    EXPECT_EQ(spaces(), before);
    click(QPointF(300, 200), scale);
    ASSERT_EQ(painter().polygon().size(), 3);
    // One undo step for each vertex; the click that was ignored left none.
    EXPECT_EQ(painter().undoStack().count(), 3);
    // Four plan units away is eight view pixels at this scale, but only four at scale 1.
    painter().trackMouse(QPointF(204, 100), Qt::NoModifier, scale);
    EXPECT_EQ(painter().endMarker().pos(), QPointF(204, 100));
    painter().trackMouse(QPointF(204, 100), Qt::NoModifier, 1.0);
    EXPECT_EQ(painter().endMarker().pos(), QPointF(200, 100));
    painter().trackMouse(QPointF(202, 101), Qt::NoModifier, scale);
    // (202, 101) is about 2.2 plan units from (200, 100), or 4.5 view pixels at scale 2, so the
    // marker jumps to the first vertex.
    EXPECT_EQ(painter().endMarker().pos(), QPointF(200, 100));
    // The release passes the raw pointer position and still closes the ring exactly on the first
    // vertex, because the pointer is snapped at this moment.
    painter().release(QPointF(202, 101), Qt::NoModifier);
    flush();
    const std::vector<std::uint32_t> after = spaces();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The first vertex (200, 100) becomes the space's position, here less the hall's (100, 50).
    EXPECT_EQ(positionOf(after.back()), QPointF(100, 50));
    // Three vertices give four points, because the stored outline repeats the first one at its
    // end. All of them are measured from that first vertex.
    EXPECT_EQ(outlineOf(after.back()),
              QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 0)}));
    EXPECT_EQ(undo().baseStack()->count(), steps + 1) << "the vertices never enter the project's history";
    EXPECT_EQ(undo().stackCount(), 1);
    EXPECT_EQ(painter().undoStack().count(), 0);
    EXPECT_NE(painter().state(), SpacePainter::Freeform);
}

TEST_F(SpaceTools, ARubberLineCrossingAnEarlierEdgeIsRedItsClickIgnoredAndAnUndoChecksAgain)
{
    startPainter();
    click(QPointF(200, 100));
    click(QPointF(400, 100));
    click(QPointF(400, 300));
    ASSERT_EQ(painter().polygon().size(), 3);
    // The line from the last vertex (400, 300) to this point meets y = 100 at about x = 317, which
    // lies on the first edge between 200 and 400.
    painter().trackMouse(QPointF(300, 60), Qt::NoModifier, 1.0);
    EXPECT_TRUE(painter().isInvalid());
    EXPECT_TRUE(painter().lineItem().isInvalid());
    painter().release(QPointF(300, 60), Qt::NoModifier);
    EXPECT_EQ(painter().polygon().size(), 3) << "the click is ignored";
    // Taking back the last vertex draws the line from the one before, which
    // crosses nothing.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // The key is meant for the plan while it is drawing a space, so the interaction state is
    // confirmed before the event is sent.
    ASSERT_EQ(plan().getInteractionState(), VeskoPlanScene::DrawingSpace);
    // sendEvent delivers at once and leaves the event with the caller, so it can live on the
    // stack, unlike the events given to post().
    QCoreApplication::sendEvent(&plan(), &backspace);
    EXPECT_EQ(painter().polygon().size(), 2);
    EXPECT_EQ(painter().rubberLine().p1(), QPointF(400, 100));
    // No new trackMouse was needed: the undo itself checks the line to the old pointer position
    // again. From (400, 100) to (300, 60) it touches the first edge only at their shared end,
    // which does not count as crossing.
    EXPECT_FALSE(painter().lineItem().isInvalid());
}

// Undoing the first vertex leaves no outline, so the tool has to leave its drawing state as well.
// That goes through the state machine, hence the flush after the key.
TEST_F(SpaceTools, BackspaceAfterTheFirstVertexReturnsTheToolToIdle)
{
    startPainter();
    const int steps = undo().baseStack()->count();
    click(QPointF(200, 100));
    ASSERT_EQ(painter().state(), SpacePainter::Freeform);
    ASSERT_EQ(plan().getInteractionState(), VeskoPlanScene::DrawingSpace);
    EXPECT_EQ(painter().undoStack().undoText(), QStringLiteral("Start Freeform Space"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(&plan(), &backspace);
    flush();
    EXPECT_EQ(painter().state(), SpacePainter::Idle);
    EXPECT_EQ(plan().getInteractionState(), VeskoPlanScene::SpacePainterIdle);
    EXPECT_TRUE(painter().polygon().isEmpty());
    EXPECT_EQ(undo().stackCount(), 1);
    EXPECT_EQ(undo().baseStack()->count(), steps);
}

// Outlines that enclose nothing, repeat a point or lie far outside the
// layout never make a space.
TEST_F(SpaceTools, BadFreeformOutlinesCreateNoSpace)
{
    startPainter();
    const std::vector<std::uint32_t> before = spaces();
    const int steps = undo().baseStack()->count();

    // Collinear: the ring encloses no area.
    click(QPointF(200, 100));
    click(QPointF(300, 100));
    click(QPointF(400, 100));
    // Three vertices are enough to close the ring, so this click does finish the drawing. It is
    // the missing area that keeps a space from being made, and the tool still returns to Idle.
    click(QPointF(200, 100));
    flush();
    EXPECT_EQ(spaces(), before);
    EXPECT_EQ(painter().state(), SpacePainter::Idle);

    // A repeated point adds no vertex.
    click(QPointF(200, 100));
    click(QPointF(300, 100));
    click(QPointF(300, 100));
    EXPECT_EQ(painter().polygon().size(), 2);
    // The two vertices from above are still being drawn. The reset drops them, so that the clicks
    // below begin from Idle.
    post(new QEvent(VeskoStateChangeEvent<ResetSpacePainterName>::type()));
    EXPECT_EQ(painter().state(), SpacePainter::Idle);

    // Far outside the layout (and not finite): nothing starts.
    for (const QPointF& outside : {QPointF(1e9, 1e9), QPointF(-5000, 100),
                                   QPointF(std::numeric_limits<double>::quiet_NaN(), 100)}) {
        // With the painter Idle, each of these clicks takes the starting branch of click(). The
        // second point is out of range in x alone, and the third has no x that could be compared.
        click(outside);
        EXPECT_EQ(painter().state(), SpacePainter::Idle);
        EXPECT_TRUE(painter().polygon().isEmpty());
    }
    EXPECT_EQ(spaces(), before);
    EXPECT_EQ(undo().baseStack()->count(), steps);
    EXPECT_EQ(undo().stackCount(), 1);
}

// A press makes the innermost space under it the one new spaces go into.
// Over another space than the active one (the hall), the pointer names the
// space a click there would draw in; over the hall, and while a shape is
// drawn, it says nothing.
TEST_F(SpaceTools, OverAnotherSpaceThePointerNamesTheSpaceNewSpacesGoInto)
{
    startPainter();
    const QPointF inRoom(700, 100);
    const QPointF inHall(200, 100);
    // (700, 100) lies in the room, which covers x 600 to 900, while the hall stays the active
    // space. Moving the pointer changes the note but not the active space.
    painter().trackMouse(inRoom, Qt::NoModifier, 1.0);
    ASSERT_TRUE(painter().outsideNote().isVisible());
    EXPECT_EQ(painter().outsideNote().scene(), &plan());
    EXPECT_EQ(painter().outsideNote().text(), QStringLiteral("New spaces go into %1.").arg(TextUtils::spaceName(room)));
    painter().trackMouse(inHall, Qt::NoModifier, 1.0);
    EXPECT_FALSE(painter().outsideNote().isVisible());
    painter().trackMouse(inRoom, Qt::NoModifier, 1.0);
    EXPECT_TRUE(painter().outsideNote().isVisible());
    click(inHall);
    EXPECT_EQ(painter().state(), SpacePainter::Freeform);
    EXPECT_FALSE(painter().outsideNote().isVisible()) << "only while nothing is drawn";
    // The drawing is dropped first and the mode ended second, so the last check concerns leaving
    // the mode from Idle.
    post(new QEvent(VeskoStateChangeEvent<ResetSpacePainterName>::type()));
    post(new QEvent(VeskoStateChangeEvent<DeactivateSpacePainterName>::type()));
    EXPECT_EQ(painter().outsideNote().scene(), nullptr) << "the mode takes it off the plan";
}

// The painter pops its stack when it creates the space and again when its
// drawing state ends: the second pop must not take another tool's stack
// that went on top meanwhile.
TEST_F(SpaceTools, ThePainterPopsOnlyItsOwnUndoStack)
{
    startPainter();
    click(QPointF(200, 100));
    click(QPointF(300, 100));
    click(QPointF(300, 200));
    // click() is not used for the closing step because it would flush, and the moment between the
    // creation and the end of the state would be gone.
    painter().trackMouse(QPointF(200, 100), Qt::NoModifier, 1.0);
    const std::size_t count = spaces().size();
    painter().release(QPointF(200, 100), Qt::NoModifier); // creates; the state ends later
    ASSERT_EQ(spaces().size(), count + 1);
    QUndoStack other;
    // Goes on top after the painter's first pop and before its second. The framework keeps a
    // pointer to this local stack, so it has to be popped again before the test returns.
    undo().pushStack(&other);
    flush(); // the freeform state ends now
    EXPECT_NE(painter().state(), SpacePainter::Freeform);
    // The base stack and the other one. A second pop that took whatever was on top would leave
    // one.
    EXPECT_EQ(undo().stackCount(), 2);
    EXPECT_EQ(undo().activeStack(), &other);
    undo().popStack(&other);
    EXPECT_EQ(undo().activeStack(), undo().baseStack());
}

// The start marker and the plan's interaction state belong to the mode: activating the painter
// sets both, and deactivating it takes the marker off the plan and returns the plan to Idle.
TEST_F(SpaceTools, ThePlanHandsThePointerToThePainter)
{
    startPainter();
    EXPECT_EQ(plan().getInteractionState(), VeskoPlanScene::SpacePainterIdle);
    EXPECT_EQ(painter().startMarker().scene(), &plan());
    painter().trackMouse(QPointF(250, 150), Qt::NoModifier, 1.0);
    EXPECT_TRUE(painter().startMarker().isVisible());
    EXPECT_EQ(painter().startMarker().pos(), QPointF(250, 150));
    post(new QEvent(VeskoStateChangeEvent<DeactivateSpacePainterName>::type()));
    EXPECT_EQ(painter().state(), SpacePainter::Inactive);
    EXPECT_EQ(painter().startMarker().scene(), nullptr);
    EXPECT_EQ(plan().getInteractionState(), VeskoPlanScene::Idle);
}

// ---- the space editor ----

TEST_F(SpaceTools, ShiftDragsFollowExactlyAndSnappedDragsNeverAddUpRounding)
{
    addModel(SpotKey, 1, 3, QStringLiteral("Spot"));
    const std::uint32_t fixture = addFixture(SpotKey, hall, QPoint(50, 50));
    // The plan finds fixture items by instance id, not by the id that addFixture returns.
    const std::uint32_t instance = instanceOf(fixture);
    // Lets the plan handle the new fixture before its item is asked for.
    QApplication::processEvents();
    VeskoPlanFixtureItem* fixtureItem = plan().fixtureItem(int(instance));
    ASSERT_NE(fixtureItem, nullptr);
    // The fixture is compared with its own starting place, so the test checks how far it moved and
    // does not depend on where the plan put it.
    const QPointF fixtureStart = fixtureItem->pos();
    VeskoPlanSpaceItem* hallItem = plan().spaceItem(int(hall));
    ASSERT_NE(hallItem, nullptr);

    // Shift: the pointer's exact offset.
    editor().startDrag(spaceBits({hall}), QPointF(300, 200));
    editor().dragMove(QPointF(313.3, 207.7), Qt::ShiftModifier);
    // The pointer went from (300, 200) to (313.3, 207.7), so the hall at (100, 50) moves by (13.3,
    // 7.7).
    EXPECT_EQ(hallItem->pos(), QPointF(113.3, 57.7));
    EXPECT_EQ(fixtureItem->pos(), fixtureStart + QPointF(13.3, 7.7)) << "what lies in the space moves along";
    EXPECT_TRUE(editor().drag()->valid);
    // Counts cancelled and finished drags alike, so the count goes on through the second half of
    // the test.
    QSignalSpy ended(&editor(), &SpaceEditor::dragEnded);
    EXPECT_TRUE(editor().cancelDrag());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(hallItem->pos(), QPointF(100, 50)) << "cancelled: back to the stored place";
    EXPECT_EQ(fixtureItem->pos(), fixtureStart);

    // Snapped to a 10-unit grid in steps of 3: every step's rest is carried.
    plan().setGridSpacing(10);
    plan().setSnapToGridSpacing(true);
    const QPointF grid = plan().snappedPosition(QPointF(6, 6), Qt::NoModifier);
    // Makes sure that the grid really snaps, since the drag below would prove nothing about
    // rounding without it.
    ASSERT_EQ(grid, QPointF(10, 10)) << "a grid of 10";
    editor().startDrag(spaceBits({hall}), QPointF(300, 200));
    QPointF pointer(300, 200);
    for (int step = 0; step < 9; ++step) {
        // The pointer's position adds up over the steps. Were each step of 3 snapped alone, it
        // would round to 0 and the hall would never move.
        pointer += QPointF(3, 0);
        editor().dragMove(pointer, Qt::NoModifier);
    }
    // 27 units: the nearest grid step is 30, never 9 * 0 or 9 * 10.
    EXPECT_EQ(hallItem->pos(), QPointF(130, 50));
    editor().finishDrag(pointer, Qt::NoModifier);
    EXPECT_EQ(ended.count(), 2);
    EXPECT_FALSE(editor().isDragging());
    // The stored position changes when the drag is finished; up to then the plan items alone were
    // moved.
    EXPECT_EQ(positionOf(hall), QPointF(130, 50));
    EXPECT_EQ(undo().baseStack()->undoText(), QStringLiteral("Set Space Position"));
    EXPECT_EQ(hallItem->pos(), QPointF(130, 50));
    EXPECT_EQ(fixtureItem->pos(), fixtureStart + QPointF(30, 0));
}

// A drag of several spaces is all or nothing. One space in a bad place makes the whole drag
// invalid, and the drop then ends the drag without a command.
TEST_F(SpaceTools, ADropWhereOneSpaceMayNotStandLeavesEverySpaceInPlace)
{
    const int steps = undo().baseStack()->count();
    QSignalSpy ended(&editor(), &SpaceEditor::dragEnded);
    editor().startDrag(spaceBits({hall, room}), QPointF(300, 200));
    // The room would leave the project space.
    editor().dragMove(QPointF(1500, 200), Qt::ShiftModifier);
    // The pointer moved 1200 to the right, which would take the room from x 600 to 1800, with its
    // right edge at 2100.
    EXPECT_FALSE(editor().drag()->valid);
    editor().finishDrag(QPointF(1500, 200), Qt::ShiftModifier);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(positionOf(hall), QPointF(100, 50));
    EXPECT_EQ(positionOf(room), QPointF(600, 50));
    EXPECT_EQ(plan().spaceItem(int(room))->pos(), QPointF(600, 50));
    EXPECT_EQ(undo().baseStack()->count(), steps);

    // Cancelling with no drag still ends it, and says none ran.
    EXPECT_FALSE(editor().cancelDrag());
    EXPECT_EQ(ended.count(), 2);
    // Deleting a space that is not dragged leaves the drag alone.
    editor().startDrag(spaceBits({hall}), QPointF(300, 200));
    // A drag ends here only if one of the given spaces is among those being dragged.
    editor().cancelDragFor(spaceBits({room}));
    EXPECT_TRUE(editor().isDragging());
    editor().cancelDragFor(spaceBits({hall}));
    EXPECT_FALSE(editor().isDragging());
    EXPECT_EQ(ended.count(), 3);
}

// hoverEdge finds the edge under the pointer and remembers it with its space; tryAddVertex then
// works on what was remembered. The order is therefore hover first, add second, and a successful
// add uses the hover up.
TEST_F(SpaceTools, AClickOnASelectedSpacesEdgeAddsOneVertexAndHandsOnItsIndex)
{
    post(new ActivateSpaceEditorEvent());
    ASSERT_TRUE(editor().isActive());
    VeskoPlanSpaceItem* root = plan().spaceItem(0);
    VeskoPlanSpaceItem* hallItem = plan().spaceItem(int(hall));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(hallItem, nullptr);
    const std::vector<const SpaceEditHandle*> handles{root, hallItem};

    // Not selected: no edge.
    EXPECT_FALSE(editor().hoverEdge(QPointF(300, 50), handles, 1.0));
    root->setSelected(true);
    hallItem->setSelected(true);
    // The project space never offers an edge.
    EXPECT_FALSE(editor().hoverEdge(QPointF(0, 500), handles, 1.0));
    // Within 7.5 view pixels of a corner: none.
    EXPECT_FALSE(editor().hoverEdge(QPointF(105, 54), handles, 1.0));
    // (105, 54) is about 6.4 from the hall's corner at (100, 50), so it counts as the corner
    // although the top edge is just 4 away. A refused hover puts no preview on the plan.
    EXPECT_EQ(editor().vertexPreview()->scene(), nullptr);
    // On the top edge, 3 pixels off.
    ASSERT_TRUE(editor().hoverEdge(QPointF(300, 53), handles, 1.0));
    EXPECT_EQ(editor().hoveredSpace(), int(hall));
    // The index is the one the new vertex would get: 1 places it between the first two points of
    // the outline, the ends of the top edge.
    EXPECT_EQ(editor().hoveredEdge(), 1);
    EXPECT_EQ(editor().vertexPreview()->scene(), &plan());
    // The preview sits on the edge itself, not under the pointer, which is 3 units below it.
    EXPECT_EQ(editor().vertexPreview()->pos(), QPointF(300, 50));
    // Zoomed in, 3 plan units are 6 pixels: beyond reach.
    EXPECT_FALSE(editor().hoverEdge(QPointF(300, 53), handles, 2.0));
    // The last call found nothing, so the edge is hovered again; tryAddVertex needs a hovered
    // edge.
    ASSERT_TRUE(editor().hoverEdge(QPointF(300, 53), handles, 1.0));

    const int steps = undo().baseStack()->count();
    const QPolygonF before = outlineOf(hall);
    std::vector<std::pair<std::uint32_t, int>> handedOn;
    // The callback runs later from the event loop and holds handedOn by reference, so the vector
    // has to outlive the processEvents call below.
    ASSERT_TRUE(editor().tryAddVertex([&](std::uint32_t space, int index) { handedOn.emplace_back(space, index); }));
    EXPECT_EQ(undo().baseStack()->count(), steps + 1);
    EXPECT_EQ(undo().baseStack()->undoText(), QStringLiteral("Add Space Vertex"));
    const QPolygonF after = outlineOf(hall);
    ASSERT_EQ(after.size(), before.size() + 1);
    // Plan point (300, 50) less the hall's position (100, 50).
    EXPECT_EQ(after[1], QPointF(200, 0));
    EXPECT_EQ(editor().hoveredSpace(), -1);
    EXPECT_EQ(editor().vertexPreview()->scene(), nullptr);
    EXPECT_TRUE(handedOn.empty()) << "after the current event";
    QCoreApplication::processEvents();
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_EQ(handedOn[0], std::make_pair(hall, 1));
    EXPECT_EQ(plan().spaceItem(int(hall))->outline().size(), after.size()) << "the plan holds the new outline";
    // The first add cleared the hover, so there is no edge to work on and the empty callback is
    // not needed.
    EXPECT_FALSE(editor().tryAddVertex({})) << "nothing hovered";
}

// ---- the space property model ----

class SpaceProperties : public SpaceTools
{
protected:
    SpacePropertyModel& model() { return engine->spacePropertyModel(); }
    // Replaces the whole selection, so an empty list clears it. Pending events are run before it
    // returns, so that the model is read after it has caught up.
    void select(std::initializer_list<std::uint32_t> ids)
    {
        engine->services().selectionManager().selectSpaces(spaceBits(ids), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    // Turns the flags into a plain number, so that a test can compare the whole set at once and
    // notice any extra bit.
    unsigned flags(unsigned id) { return unsigned(model().flags(id)); }
};

TEST_F(SpaceProperties, OnlyTheProjectSpaceOffersItsNameAndNumberAndIsNeverDeleted)
{
    // The stored name is cleared first, so the text checked below is the model's own wording and
    // not a name set in the project.
    edit([] { Archive::editObject<Space>(0)->setUserName(QString()); });
    select({0});
    EXPECT_TRUE(model().onlyProjectSpace());
    EXPECT_EQ(model().value(SpacePropertyModel::Name).toString(), QStringLiteral("Project Space"));
    EXPECT_EQ(flags(SpacePropertyModel::Name), 0x103u);
    EXPECT_EQ(flags(SpacePropertyModel::Colour), 2u);
    EXPECT_EQ(flags(SpacePropertyModel::Type), 0u);
    EXPECT_EQ(flags(SpacePropertyModel::X), 2u);
    EXPECT_EQ(flags(SpacePropertyModel::Y), 2u);
    EXPECT_FALSE(model().value(SpacePropertyModel::Colour).isValid());
    EXPECT_FALSE(model().action(SpacePropertyModel::DeleteAction)->isEnabled());
    EXPECT_FALSE(model().setValue(SpacePropertyModel::Colour, QColor(Qt::red))) << "an empty colour command";
}

// The project space does not block a mixed selection. Colour and delete act on the other spaces in
// it and pass over the project space.
TEST_F(SpaceProperties, TheProjectSpaceWithTheHallRecoloursAndDeletesTheHallOnly)
{
    // Read before the change, to show later that recolouring the selection left the project space
    // as it was.
    const std::uint32_t rootColour = Archive::findObject<Space>(0)->getColour();
    select({0, hall});
    EXPECT_FALSE(model().onlyProjectSpace());
    EXPECT_EQ(flags(SpacePropertyModel::Colour), 3u);
    EXPECT_EQ(flags(SpacePropertyModel::Type), 3u);
    ASSERT_TRUE(model().action(SpacePropertyModel::DeleteAction)->isEnabled());
    ASSERT_TRUE(model().setValue(SpacePropertyModel::Colour, QColor(10, 20, 30)));
    EXPECT_EQ(Archive::findObject<Space>(hall)->getColour(), QColor(10, 20, 30).rgba());
    EXPECT_EQ(Archive::findObject<Space>(0)->getColour(), rootColour);
    EXPECT_EQ(undo().baseStack()->undoText(), QStringLiteral("Set Space Colour"));
    model().action(SpacePropertyModel::DeleteAction)->trigger();
    EXPECT_FALSE(Archive::findObject<Space>(hall));
    EXPECT_TRUE(Archive::findObject<Space>(0));
    EXPECT_TRUE(Archive::findObject<Space>(room));
}

// A position is relative to the parent space, so one X or Y for several spaces makes sense only if
// they share that parent.
TEST_F(SpaceProperties, PositionsAreEditableOnlyUnderOneParent)
{
    std::uint32_t inner = 0;
    // The inner space's (10, 10) counts from the hall, while the room's position counts from the
    // project space.
    edit([&] { inner = TarnelOperations::createSpace(QPointF(10, 10), QPolygonF(QRectF(0, 0, 50, 50)), hall); });
    select({inner, room});
    EXPECT_EQ(flags(SpacePropertyModel::X), 2u);
    EXPECT_EQ(flags(SpacePropertyModel::Y), 2u);
    select({hall, room});
    EXPECT_EQ(flags(SpacePropertyModel::X), 3u);
    EXPECT_EQ(flags(SpacePropertyModel::Y), 3u);
    EXPECT_FALSE(model().value(SpacePropertyModel::X).isValid()) << "100 and 600 differ";
    EXPECT_EQ(model().value(SpacePropertyModel::Y).toDouble(), 50.0);
    select({hall});
    ASSERT_TRUE(model().setValue(SpacePropertyModel::Y, 70.0));
    // Setting Y alone keeps the stored X of 100.
    EXPECT_EQ(positionOf(hall), QPointF(100, 70));
    EXPECT_EQ(model().value(SpacePropertyModel::Y).toDouble(), 70.0);
    // Renaming and numbering; a number needs exactly one space.
    ASSERT_TRUE(model().setValue(SpacePropertyModel::Name, QStringLiteral("Foyer")));
    EXPECT_EQ(model().value(SpacePropertyModel::Name).toString(), QStringLiteral("Foyer"));
    select({hall, room});
    EXPECT_FALSE(model().setValue(SpacePropertyModel::Number, 42u));
    // 9 is no property of this model, whose ids run from 0 to 5; an unknown id is refused.
    EXPECT_FALSE(model().setValue(9, 1));
}

TEST_F(SpaceProperties, EffectOrderNeedsOneSpaceWithFixturesAndTagScenesOneWithScenes)
{
    addModel(SpotKey, 1, 3, QStringLiteral("Spot"));
    addFixture(SpotKey, hall, QPoint(50, 50));
    // Both spaces hold a fixture, so when both are selected it is their number and not a lack of
    // fixtures that disables the action.
    addFixture(SpotKey, room, QPoint(50, 50));
    select({hall});
    EXPECT_TRUE(model().action(SpacePropertyModel::EffectOrderAction)->isEnabled());
    select({hall, room});
    EXPECT_FALSE(model().action(SpacePropertyModel::EffectOrderAction)->isEnabled());

    QAction* tagScenes = model().action(SpacePropertyModel::TagScenesAction);
    ASSERT_NE(tagScenes, nullptr);
    EXPECT_EQ(tagScenes->text(), QStringLiteral("Tag Scenes..."));
    ASSERT_TRUE(push(std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{hall, QPointF(20, 20)}, 0,
                                                          services())));
    // The action's visibility also depends on the tags feature, so the two visibility checks run
    // only where that feature is enabled.
    const bool tagsOff = model().isFeatureDisabled(GuiFeatureIds::Tags);
    select({hall});
    if (!tagsOff)
        EXPECT_TRUE(tagScenes->isVisible());
    select({room});
    if (!tagsOff)
        EXPECT_FALSE(tagScenes->isVisible());
    // The first space after none announces every property's flags.
    select({});
    QSet<unsigned> ids;
    // Connected after the selection was emptied, so only the signals of the next selection are
    // collected.
    const QMetaObject::Connection heard = QObject::connect(
        &model(), &AbstractPropertyModel::flagsChanged, [&ids](unsigned id, AbstractPropertyModel::Flags) { ids.insert(id); });
    select({room});
    // The lambda writes to the local set by reference and the model outlives this test body, so
    // the connection must not stay.
    QObject::disconnect(heard);
    EXPECT_EQ(ids, QSet<unsigned>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(flags(SpacePropertyModel::Name) & 1u, 1u);
}

} // namespace SpacePaintingTestFile
