// The fixture-array tool on a real project activated by the real engine: the
// array's layout (scan orders, centring, circles), its error status
// (capacity, the parent space), the tool's property model, its own undo
// stack with the commit onto the project's, the gesture interfaces and the
// painter with its labels, drawn into a picture with the application's style.

#include "appengine/services/activate_fixture_array_painter_event.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "model/core/layout.h"
#include "operations/capacity_guard.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/plan/plan_tool_tip.h"
#include "plan/array_creation_tool.h"
#include "plan/array_creation_tool_painter.h"
#include "plan/array_creation_tool_undo_framework.h"
#include "plan/array_measurement_labels.h"
#include "plan/circular_array_creation_tool_interface.h"
#include "plan/geometry/fixture_array.h"
#include "plan/geometry/fixture_array_error_status.h"
#include "plan/geometry/fixture_array_layout.h"
#include "plan/rectangular_array_creation_tool_interface.h"
#include "plan/rotation_handle.h"
#include "property_models/array_creation_tool_property_model.h"
#include "scheduling/scoped_default_locale.h"
#include "style/vesko_style.h"
#include "support/foreign_digits.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace FixtureArrayToolTestFile {

using Cells = std::vector<std::pair<int, int>>;

// The cells of the elements of a rectangle, read back from their offsets.
Cells cellsOf(const FixtureArray& array, const std::vector<FixtureArray::Element>& elements)
{
    // Inverts the centred layout: a column's offset is its number less (columns - 1) / 2, times
    // the pitch. With three columns and a pitch of 10, x = -10 gives -1 + 1 = column 0. This works
    // only for an unrotated rectangle, since a turned array mixes the two axes.
    const double pitchX = array.xSpacing + array.outerWidth();
    const double pitchY = array.ySpacing + array.outerHeight();
    Cells cells;
    // Rounding to the nearest whole number keeps tiny floating-point errors from moving a cell,
    // which a plain cast to int would do by cutting 1.9999 down to 1. An empty element list gives
    // an empty cell list.
    for (const FixtureArray::Element& e : elements)
        cells.emplace_back(int(std::lround(e.x / pitchX + (array.columns - 1) / 2.0)),
                           int(std::lround(e.y / pitchY + (array.rows - 1) / 2.0)));
    return cells;
}

// Gives the layout tests a plain rectangle of 10 by 10 fixtures, each one column and one row in
// extent, so the outer size is 10. Fields not set here, such as spacing, angle and shape, keep the
// defaults of FixtureArray, and a test that needs others sets them on the result.
FixtureArray grid(int columns, int rows, int corner, int direction)
{
    FixtureArray a;
    a.columns = columns;
    a.rows = rows;
    a.startCorner = corner;
    a.direction = direction;
    a.fixtureWidth = 10;
    a.fixtureHeight = 10;
    a.extentColumns = 1;
    a.extentRows = 1;
    return a;
}

// Scan orders by start corner and direction; the first cell is always the corner.
TEST(FixtureArrayLayoutTest, RectanglesScanFromTheStartCornerInTheChosenOrder)
{
    struct Case
    {
        const char* name;
        FixtureArray array;
        Cells cells;
    };
    // Cells are (column, row) with row 0 at the top. A snake turns round at the end of each line,
    // while a parallel order starts every line from the same side: from the bottom left with three
    // rows, column 0 runs 2, 1, 0 and column 1 starts at row 2 again. A rectangle without columns
    // gives no elements, whatever its rows.
    const std::vector<Case> cases = {
        {"horizontal snake, top left",
         grid(3, 2, FixtureArray::TopLeft, FixtureArray::HorizontalSnake),
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {"horizontal snake, top right",
         grid(3, 2, FixtureArray::TopRight, FixtureArray::HorizontalSnake),
         {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"vertical parallel, bottom left",
         grid(2, 3, FixtureArray::BottomLeft, FixtureArray::VerticalParallel),
         {{0, 2}, {0, 1}, {0, 0}, {1, 2}, {1, 1}, {1, 0}}},
        {"vertical snake, bottom right",
         grid(2, 2, FixtureArray::BottomRight, FixtureArray::VerticalSnake),
         {{1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {"one by one", grid(1, 1, FixtureArray::TopLeft, FixtureArray::HorizontalSnake), {{0, 0}}},
        {"no columns", grid(0, 3, FixtureArray::TopLeft, FixtureArray::HorizontalSnake), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The elements are worked out on construction, so no update() is needed before the first
        // read. The layout works from the array through a pointer, so the array has to outlive it.
        const FixtureArrayLayout layout(&c.array);
        EXPECT_EQ(cellsOf(c.array, layout.elements()), c.cells);
    }
}

// Offsets are centred in double precision; angles add up without wrapping.
TEST(FixtureArrayLayoutTest, EvenCountsAreCentredAndAnglesAreNotReduced)
{
    // Two columns with 30 between fixtures 10 wide stand at -20 and +20 before the turn. A layout
    // that centred on whole cells would shift the pair by half a pitch, which an even count shows
    // and an odd count hides.
    FixtureArray a = grid(2, 1, FixtureArray::TopLeft, FixtureArray::HorizontalSnake);
    a.xSpacing = 30;
    a.angle = 350;
    a.fixtureAngle = 20;
    const FixtureArrayLayout layout(&a);
    ASSERT_EQ(layout.elements().size(), 2u);
    // Pitch 40, turned by 350 degrees: the pair stays centred on the position.
    EXPECT_NEAR(layout.elements()[0].x + layout.elements()[1].x, 0.0, 1e-9);
    // Turning keeps the distance from the centre, so each fixture is still half a pitch of 40
    // away.
    EXPECT_NEAR(std::hypot(layout.elements()[0].x, layout.elements()[0].y), 20.0, 1e-9);
    // 350 + 20 stays 370 here. The reduction to one turn happens later, in commitPositions(), so
    // readers of the layout must accept angles of 360 and more.
    EXPECT_EQ(layout.elements()[0].angle, 370);

    // A single element sits exactly on the array's position even when the array is turned, hence
    // the exact comparison with 0.0. Its angle is still the sum of both: 30 + 5 = 35.
    FixtureArray one = grid(1, 1, FixtureArray::TopLeft, FixtureArray::HorizontalSnake);
    one.angle = 30;
    one.fixtureAngle = 5;
    const FixtureArrayLayout single(&one);
    ASSERT_EQ(single.elements().size(), 1u);
    EXPECT_EQ(single.elements()[0].x, 0.0);
    EXPECT_EQ(single.elements()[0].y, 0.0);
    EXPECT_EQ(single.elements()[0].angle, 35);
}

// Four fixtures on a circle stand 360 / 4 = 90 degrees apart. With y growing downwards, (0, -1000)
// is the top and the clockwise neighbour is (1000, 0). Each fixture also turns with its place on
// the ring, so the third one has 10 + 2 * 90 = 190.
TEST(FixtureArrayLayoutTest, CirclesStepRoundFromTwelveOClock)
{
    FixtureArray a;
    a.shape = FixtureArray::Circle;
    a.columns = 4;
    a.radius = 1000;
    a.direction = FixtureArray::Clockwise;
    a.fixtureAngle = 10;
    FixtureArrayLayout layout(&a);
    const std::vector<QPointF> expected = {{0, -1000}, {1000, 0}, {0, 1000}, {-1000, 0}};
    ASSERT_EQ(layout.elements().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(layout.elements()[i].x, expected[i].x(), 1e-6) << i;
        EXPECT_NEAR(layout.elements()[i].y, expected[i].y(), 1e-6) << i;
        EXPECT_EQ(layout.elements()[i].angle, 10 + 90 * int(i));
    }
    // A direction meant for rectangles gives the circle no step, so its fixtures pile up at the
    // start point. The layout sees the changed array only after update().
    a.direction = FixtureArray::HorizontalSnake;
    layout.update();
    for (const FixtureArray::Element& e : layout.elements())
        EXPECT_NEAR(e.y, -1000, 1e-6) << "all at the top";
    // For a circle, columns holds the number of fixtures. Zero and negative counts must both end
    // in an empty list.
    for (int count : {0, -3}) {
        a.columns = count;
        layout.update();
        EXPECT_TRUE(layout.elements().empty()) << count;
    }
}

// The limit is inclusive: 10 fixtures with room for 10 are accepted, and 11 are not. The signal
// marks a change of what is displayed, so setting a capacity and a count that fit emits nothing,
// and passing the limit emits once.
TEST(FixtureArrayErrorStatusTest, TheCountIsCheckedAgainstTheCapacity)
{
    FixtureArrayErrorStatus status;
    QSignalSpy changed(&status, &FixtureArrayErrorStatus::errorDisplayChanged);
    status.setCapacity(10);
    status.setFixtureCount(10);
    EXPECT_FALSE(status.exceeded());
    EXPECT_EQ(changed.count(), 0);
    status.setFixtureCount(11);
    EXPECT_TRUE(status.exceeded());
    EXPECT_EQ(changed.count(), 1);
    // Clearing drops the exceeded flag without a smaller count having been set first.
    status.clear();
    EXPECT_FALSE(status.exceeded());
}

const FixtureModelKey BoxKey(32, 7, 1);
const FixtureModelKey EmptyKey(32, 8, 1);

// Gives each test the real engine with two models and helpers to enter and leave the array
// painter. Tests of layout, properties or gestures can work on the property model directly. A test
// that commits enters the painter first, then sets the array up, then calls initialise() for the
// tool's first step, and only then commits.
class FixtureArrayTool : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base's SetUp() only returns from that function, so the failure
        // has to be checked here before the engine is used.
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        // Elements 100 units square, drawn as rectangles.
        addModel(BoxKey, 1, 3, QStringLiteral("Box"), 0, 100, 0);
        // This model has no elements, in contrast to the box with one, which is what the capacity
        // test needs.
        addModel(EmptyKey, 0, 3, QStringLiteral("Empty"), 0, 30, 0);
    }
    void TearDown() override
    {
        // The engine can be null when SetUp() failed early. Otherwise the painter is left while
        // the engine is still there, so a test that stopped halfway does not go into the base's
        // TearDown() with the tool's mode active.
        if (engine)
            leavePainter();
        FixtureCommandsProject::TearDown();
    }
    ArrayCreationToolPropertyModel& model() { return engine->arrayCreationToolPropertyModel(); }
    ArrayCreationTool& tool() { return engine->arrayCreationTool(); }
    VeskoStateMachine& machine() { return engine->services().stateMachine(); }
    bool active(const char* name) { return machine().state(QString::fromLatin1(name))->active(); }
    // Works from any point a test can have reached. After a finished array the machine waits in
    // EndingArrayPainterState until completePainting() is called, so that step comes first when
    // needed.
    void enterPainter()
    {
        // A click after the last array hands the plan back first.
        if (active("EndingArrayPainterState")) {
            tool().completePainting();
            settle();
        }
        // The order matters: the fixture painter is activated first and the array painter is
        // entered from it. Both events are only queued here, and processEvents() lets the machine
        // take them.
        machine().postEvent(new ActivateFixturePainterEvent);
        machine().postEvent(new ActivateFixtureArrayPainterEvent);
        QCoreApplication::processEvents();
    }
    // Ends the mode through its cancel action, as a user would, and does nothing when the mode is
    // not active, so it can be called after a commit as well. Afterwards the machine may stand in
    // EndingArrayPainterState, which enterPainter() deals with.
    void leavePainter()
    {
        if (active("FixtureArrayPainter")) {
            machine().fixtureArrayPainterState()->cancelAction()->trigger();
            settle();
        }
    }
    // The machine's posted events and the ones their transitions post.
    static void settle()
    {
        // Four rounds cover a short chain of transitions that post further events; this is a fixed
        // number and not a wait for idleness. Work on the project's timeline needs
        // TimelineBuilder::waitUntilIdle() as well.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // An array of the box model in the hall at the hall's local point.
    void setUpArray(const QPointF& local, int columns, int rows, double spacing = 0)
    {
        // The local point is given along with the space because a change of space alone keeps the
        // plan position and recalculates the local one. Called before initialise(), this adds no
        // step to the tool's own stack, which the tests that count steps rely on.
        model().setValues({{FixtureArray::Space, hall},
                           {FixtureArray::FixtureType, QVariant::fromValue(BoxKey)},
                           {FixtureArray::LocalPosition, local},
                           {FixtureArray::Size, QSize(columns, rows)},
                           {FixtureArray::Spacing, QSizeF(spacing, spacing)}});
    }
    // Counts the fixtures of the whole project, not only those of the last array, so a test
    // compares it with what was there before.
    static std::size_t fixtureCount() { return std::size_t(Archive::getArrayObjectCount(Fixture::_getArrayId())); }
    // Builds an event that is handed straight to a gesture interface, without the scene filling it
    // in. The press position is therefore passed separately, as a drag is measured from it.
    static std::unique_ptr<QGraphicsSceneMouseEvent> mouse(QEvent::Type type, const QPointF& at,
                                                           const QPointF& pressedAt)
    {
        auto event = std::make_unique<QGraphicsSceneMouseEvent>(type);
        event->setScenePos(at);
        event->setButtonDownScenePos(Qt::LeftButton, pressedAt);
        event->setButton(Qt::LeftButton);
        // buttons() tells what is held after the event, so the left button is no longer among them
        // on release.
        event->setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        return event;
    }
};

// Capacity of a model without elements: the elements put no limit (no
// division by zero); with elements, the room for elements divides.
TEST_F(FixtureArrayTool, AModelWithoutElementsLeavesTheElementTermUnlimited)
{
    FixtureArrayErrorStatus status;
    // The expected room is read from the running project and not written as a number, so the test
    // holds when the project's limits change. The test adds no objects, so the room stays the same
    // between the calls.
    const std::uint64_t room = std::min(TarnelOperations::freeCapacity(2), TarnelOperations::freeCapacity(4));
    status.updateCapacity(EmptyKey);
    EXPECT_EQ(status.capacity(), room);
    // A key that is not in the project is treated like a model without elements: it adds no limit
    // of its own and is no error.
    status.updateCapacity(FixtureModelKey(99, 9, 9));
    EXPECT_EQ(status.capacity(), room) << "a model the project lacks";
    // The box has one element per fixture, so the room for elements divided by 1 joins the minimum
    // unchanged.
    status.updateCapacity(BoxKey);
    EXPECT_EQ(status.capacity(), std::min<std::uint64_t>(room, TarnelOperations::freeCapacity(3)));
}

// Whole-degree angles are accepted from 0 to 359. A value of 360 is refused and not wrapped to 0,
// so callers reduce angles before they set them.
TEST_F(FixtureArrayTool, AnglesOfAWholeTurnOrBelowZeroAndAZeroRadiusAreRefused)
{
    // A start value other than 0 makes a refused angle visible: had 360 been wrapped or -1 been
    // clamped to 0, the check for 20 below would fail.
    model().setValues({{FixtureArray::Angle, 20}});
    for (const QVariant& angle : {QVariant(360), QVariant(-1)}) {
        EXPECT_FALSE(model().setValue(FixtureArray::Angle, angle)) << angle.toInt();
        EXPECT_FALSE(model().setValue(FixtureArray::FixtureAngle, angle)) << angle.toInt();
    }
    EXPECT_EQ(model().fixtureArray().angle, 20);
    EXPECT_FALSE(model().setValue(FixtureArray::Radius, 0.0));
    EXPECT_TRUE(model().setValue(FixtureArray::Width, 0)) << "no columns is accepted";
}

TEST_F(FixtureArrayTool, ThePropertyModelNotifiesWhatChangedAndKeepsThePlanPositionAcrossSpaces)
{
    setUpArray(QPointF(50, 60), 2, 1);
    QSignalSpy values(&model(), &AbstractPropertyModel::valueChanged);
    // setValue() returns false both for a refused value and for one that changes nothing, and in
    // the second case no signal is sent either.
    EXPECT_FALSE(model().setValue(FixtureArray::Width, 2)) << "unchanged";
    EXPECT_EQ(values.count(), 0);

    // X is a view onto the local position, so the change is reported under LocalPosition and never
    // under X. A listener that waits for X would miss it.
    EXPECT_TRUE(model().setValue(FixtureArray::X, 5.0));
    ASSERT_GE(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toUInt(), unsigned(FixtureArray::LocalPosition));
    for (const auto& signal : values)
        EXPECT_NE(signal.at(0).toUInt(), unsigned(FixtureArray::X));

    // The local point is now (5, 60), and with the hall's origin at (100, 50) this gives (105,
    // 110) on the plan.
    const QPointF global = model().value(FixtureArray::GlobalPosition).toPointF();
    EXPECT_EQ(global, QPointF(105, 110)) << "the hall stands at (100, 50)";
    values.clear();
    // Changing the space leaves the array where it is on the plan. The same point (105, 110) is
    // (-495, 60) in the other space, whose origin is therefore at (600, 50).
    EXPECT_TRUE(model().setValue(FixtureArray::Space, room));
    EXPECT_EQ(model().value(FixtureArray::GlobalPosition).toPointF(), global);
    EXPECT_EQ(model().fixtureArray().localPosition, QPointF(-495, 60));
    std::vector<unsigned> ids;
    for (const auto& signal : values)
        ids.push_back(signal.at(0).toUInt());
    // Both the set and its order are checked: the space is announced before the local position
    // that follows from it, and GlobalPosition is absent because it did not change.
    EXPECT_EQ(ids, (std::vector<unsigned>{FixtureArray::Space, FixtureArray::LocalPosition}));

    // The radius has no meaning for a rectangle, so it is neither shown nor enabled while that
    // shape is chosen.
    EXPECT_EQ(model().flags(FixtureArray::Radius), AbstractPropertyModel::Flags(AbstractPropertyModel::NoFlags));
    EXPECT_EQ(model().stateText().titleText(), QStringLiteral("Painting fixture array..."));
}

// A change set with one refused value changes nothing before the tool's first step.
TEST_F(FixtureArrayTool, AChangeSetWithANegativeWidthChangesNothingBeforeInitialisation)
{
    setUpArray(QPointF(50, 60), 2, 2);
    // A copy, so that it keeps the old values while the model's own array may change.
    const FixtureArray before = model().fixtureArray();
    {
        // The change set is applied when it goes out of scope, which is why it has a block of its
        // own. The position (1, 2) would be valid alone, but the refused width of -4 holds it back
        // too.
        ArrayCreationToolPropertyModel::ChangeSet changes(model());
        changes.set(FixtureArray::Width, -4);
        changes.set(FixtureArray::LocalPosition, QPointF(1, 2));
    }
    EXPECT_EQ(model().fixtureArray().columns, before.columns);
    EXPECT_EQ(model().fixtureArray().localPosition, before.localPosition);
}

TEST_F(FixtureArrayTool, TooManyFixturesAreFlaggedAndTheCommitIsDisabled)
{
    enterPainter();
    ASSERT_TRUE(active("RectangularFixtureArrayPainter"));
    setUpArray(QPointF(200, 150), 1, 1);
    // Small fixtures keep the 3 by 4 grid compact, and the capacity of 10 set next is passed by
    // its 12 fixtures without filling the project.
    model().setValues({{FixtureArray::FixtureExtent, QSize(30, 30)}});
    model().errorStatus().setCapacity(10);
    // A default-constructed QLocale is a copy of the current default, kept for restoring. The tip
    // groups its digits by locale, and "2,000" needs an English one. The checks up to the restore
    // are EXPECTs, which carry on after a failure; an ASSERT among them would leave the changed
    // locale to later tests.
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QAction* commit = machine().fixtureArrayPainterState()->commitAction();
    EXPECT_TRUE(model().setValue(FixtureArray::Size, QSize(3, 4)));
    EXPECT_TRUE(model().errorStatus().exceeded());
    EXPECT_FALSE(commit->isEnabled());
    // The count's plural forms come from the catalogue the program loads.
    const QString tip = model().stateText().tipText();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Room is left for 10 more fixture"))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("of this type; the project holds 2,000 fixtures at most.")))
        << tip.toStdString();
    QLocale::setDefault(savedLocale);
    EXPECT_EQ(model().flags(FixtureArray::StartCorner),
              AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible));

    // Counts above the room left never reach the creating command.
    const int steps = engine->services().undoFramework().baseStack()->count();
    // Calls the commit directly, past the disabled action, to show that it checks the count
    // itself. A refusal returns false, creates nothing, and leaves the tool's stack active so the
    // user can make the array smaller.
    EXPECT_FALSE(tool().undoFramework().commit());
    EXPECT_EQ(fixtureCount(), 0u);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &model().undoStack()) << "the tool goes on";

    // 2 * 5 = 10 is exactly the room left, so the flag goes and the action is enabled again.
    EXPECT_TRUE(model().setValue(FixtureArray::Size, QSize(2, 5)));
    EXPECT_FALSE(model().errorStatus().exceeded());
    EXPECT_TRUE(commit->isEnabled());
}

// What the mode leaves behind is what the next array starts from, so size, radius, place, space
// and error flags must all be reset and nothing of the last array may remain.
TEST_F(FixtureArrayTool, LeavingThePainterLeavesAOneByOneArrayAtTheOriginOfTheCanvasSpace)
{
    enterPainter();
    // A local x of -300 lies left of the hall's edge, which sets the outside flag. The count is
    // within the capacity, so the tip speaks of the space and not of the room left.
    setUpArray(QPointF(-300, 60), 4, 2);
    EXPECT_TRUE(model().errorStatus().outside());
    EXPECT_EQ(model().stateText().tipText(), QStringLiteral("A fixture is outside the parent space."));
    // Worked by keys, the warning stands beside the keys, not in their place.
    const QString byKeys = model().stateText().shownTip(true);
    EXPECT_TRUE(byKeys.startsWith(QLatin1String("A fixture is outside the parent space. "))) << byKeys.toStdString();
    EXPECT_TRUE(byKeys.contains(QLatin1String("Return commits"))) << byKeys.toStdString();
    // Gives the radius a value other than 0 so that its reset can be seen. The reset does reach 0,
    // although setValue() refuses a radius of 0.
    model().setValues({{FixtureArray::Radius, 40.0}});
    leavePainter();
    ASSERT_FALSE(active("FixtureArrayPainter"));
    const auto layout = Archive::findObject<Layout>(0);
    const FixtureArray& a = model().fixtureArray();
    EXPECT_EQ(a.columns, 1);
    EXPECT_EQ(a.rows, 1);
    EXPECT_EQ(a.radius, 0.0);
    EXPECT_EQ(a.localPosition, QPointF(0, 0));
    // The array goes back to the space of layout 0, or to -1 when the project has no such layout.
    EXPECT_EQ(a.spaceId, layout ? layout->getSpaceId() : -1);
    EXPECT_FALSE(model().errorStatus().exceeded());
    EXPECT_FALSE(model().errorStatus().outside());
}

// The tool's own stack: cancelling leaves nothing on the project's stack; a
// commit is one step whose undo removes the whole array; undoing the tool's
// first step ends the tool.
TEST_F(FixtureArrayTool, TheToolsStepsStayOnItsOwnStackAndTheCommitIsOneProjectStep)
{
    // Three runs follow on one engine: cancelled, committed, and undone to the start. Each begins
    // with enterPainter(), so each also checks that the run before it left the machine and the
    // stacks ready for use.
    QUndoStack* project = engine->services().undoFramework().baseStack();
    const int steps = project->count();
    enterPainter();
    ASSERT_EQ(engine->services().undoFramework().activeStack(), &model().undoStack());
    setUpArray(QPointF(200, 150), 1, 1, 10);
    ASSERT_TRUE(tool().undoFramework().initialise());
    EXPECT_TRUE(model().setValue(FixtureArray::Width, 3));
    EXPECT_TRUE(model().setValue(FixtureArray::Height, 2));
    EXPECT_TRUE(model().setValue(FixtureArray::Angle, 90));
    // The first step from initialise() and the three property changes; the values set before it
    // are not counted.
    EXPECT_EQ(model().undoStack().count(), 4);
    leavePainter();
    EXPECT_EQ(project->count(), steps);
    EXPECT_EQ(engine->services().undoFramework().activeStack(), project);
    EXPECT_EQ(model().undoStack().count(), 0);
    // Cancelling does not go straight back to placing single fixtures. The machine stays in this
    // state until completePainting() hands the plan back.
    EXPECT_TRUE(active("EndingArrayPainterState"));
    engine->arrayCreationTool().completePainting();
    settle();
    EXPECT_TRUE(active("SingleFixturePainter")) << "back to placing single fixtures";

    enterPainter();
    setUpArray(QPointF(200, 150), 3, 2, 10);
    ASSERT_TRUE(tool().undoFramework().initialise());
    // The fixtures are created through the timeline and the mode ends through posted events, so
    // both waits are needed before anything is checked.
    machine().fixtureArrayPainterState()->commitAction()->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    settle();
    EXPECT_FALSE(active("FixtureArrayPainter"));
    EXPECT_EQ(project->count(), steps + 1);
    EXPECT_EQ(project->undoText(), QStringLiteral("Create Fixture Array"));
    EXPECT_EQ(fixtureCount(), 6u);
    undo();
    EXPECT_EQ(fixtureCount(), 0u);

    // The first undo takes the width back and the second takes back the tool's first step, which
    // ends the mode. The exit runs through the state machine, hence settle() before the check.
    enterPainter();
    ASSERT_TRUE(tool().undoFramework().initialise());
    EXPECT_TRUE(model().setValue(FixtureArray::Width, 2));
    model().undoStack().undo();
    model().undoStack().undo();
    settle();
    EXPECT_FALSE(active("FixtureArrayPainter")) << "undoing the first step ends the tool";
    EXPECT_EQ(engine->services().undoFramework().activeStack(), project);
}

// The commit takes the tool's stack off; when the mode ends afterwards it
// takes nothing else off (here a stack pushed in between).
TEST_F(FixtureArrayTool, TheCommitAndTheModesEndPopOnlyTheToolsOwnStack)
{
    UndoFramework& undo = engine->services().undoFramework();
    enterPainter();
    setUpArray(QPointF(200, 150), 2, 1, 10);
    ASSERT_TRUE(tool().undoFramework().initialise());
    // Committing on the undo framework and not through the action leaves the mode active, so its
    // end can be checked separately by leavePainter().
    ASSERT_TRUE(tool().undoFramework().commit());
    EXPECT_EQ(undo.activeStack(), undo.baseStack());
    // Stands for a stack that some other part pushes between the commit and the end of the mode.
    // If the mode popped whatever is on top, this one would go. It is a local object, so it is
    // popped again before it is destroyed.
    QUndoStack other;
    undo.pushStack(&other);
    leavePainter();
    EXPECT_FALSE(active("FixtureArrayPainter"));
    EXPECT_EQ(undo.activeStack(), &other) << "another's stack stays";
    undo.popStack(&other);
    EXPECT_EQ(undo.activeStack(), undo.baseStack());
}

// Angles beyond one turn are reduced before they reach the creating command.
TEST_F(FixtureArrayTool, ElementAnglesReachTheCreatingCommandWithinOneTurn)
{
    // Negative angles are brought up into the turn as well: -20 becomes 340, where a plain
    // remainder in C++ would stay at -20. A full 720 becomes 0 and 359 stays as it is.
    const auto positions =
        ArrayCreationToolUndoFramework::commitPositions({{0, 0, 370}, {1, 0, -20}, {2, 0, 359}, {3, 0, 720}});
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[0].angle, 10);
    EXPECT_EQ(positions[1].angle, 340);
    EXPECT_EQ(positions[2].angle, 359);
    EXPECT_EQ(positions[3].angle, 0);

    enterPainter();
    setUpArray(QPointF(200, 150), 1, 1);
    model().setValues({{FixtureArray::Angle, 350}, {FixtureArray::FixtureAngle, 20}});
    ASSERT_EQ(model().elements().front().angle, 370);
    ASSERT_TRUE(tool().undoFramework().initialise());
    ASSERT_TRUE(tool().undoFramework().commit());
    TimelineBuilder::waitUntilIdle(nullptr);
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    // The instance with the highest id is taken as the one just made, so its id need not be known
    // beforehand.
    std::uint32_t newest = 0;
    while (it.next())
        newest = std::max(newest, std::uint32_t(it.getObjectId()));
    EXPECT_EQ(instance(newest)->getAngle(), 10);
}

// A drag always measures from the anchor given to beginPlacement(), not from the last pointer
// position. Each call of follow() works out the size, the start corner and the centre afresh, so
// pulling back shrinks the array again.
TEST_F(FixtureArrayTool, FollowingThePointerGrowsTheArrayCellByCellFromTheAnchor)
{
    // Fixtures 100 wide with 20 between them: a pitch of 120.
    setUpArray(QPointF(200, 150), 1, 1, 20);
    RectangularArrayCreationToolInterface& rect = tool().rectangularInterface();
    ASSERT_EQ(rect.model(), &model());
    const QPointF anchor = model().value(FixtureArray::GlobalPosition).toPointF();
    rect.beginPlacement(anchor);
    rect.follow(anchor + QPointF(40, -45));
    EXPECT_EQ(model().value(FixtureArray::Size).toSize(), QSize(1, 1)) << "within half a fixture";
    EXPECT_EQ(model().value(FixtureArray::GlobalPosition).toPointF(), anchor);

    // 288 / 120 = 2.4 rounds to 2 further columns, which makes 3. Down the plan, 60 / 120 is
    // exactly a half and adds no row.
    rect.follow(anchor + QPointF(2.4 * 120, 0.5 * 120));
    EXPECT_EQ(model().value(FixtureArray::Size).toSize(), QSize(3, 1)) << "a half rounds toward zero";
    EXPECT_EQ(model().fixtureArray().startCorner, FixtureArray::BottomLeft);
    EXPECT_EQ(model().fixtureArray().direction, FixtureArray::HorizontalSnake);
    // The radius for a circle of the same fixtures is kept up while a rectangle is pulled: (100 /
    // tan(60 degrees) + 100) / 2 is about 78.87 for three fixtures. The tolerance allows for the
    // float value of pi.
    EXPECT_NEAR(model().fixtureArray().radius, (100 / std::tan(3.1415927f / 3.0f) + 100) * 0.5, 1e-3);
    // The anchor's side: half the three pitches less half a fixture along x,
    // half a pitch less half a fixture along y.
    EXPECT_EQ(model().value(FixtureArray::GlobalPosition).toPointF(), anchor + QPointF(130, 10));

    // The pull to the other side comes first so that there is something to reset. Back within half
    // a fixture of the anchor, the start corner and direction return to their starting values
    // along with the size.
    rect.follow(anchor + QPointF(-300, 10));
    rect.follow(anchor + QPointF(10, 10));
    EXPECT_EQ(model().value(FixtureArray::Size).toSize(), QSize(1, 1));
    EXPECT_EQ(model().fixtureArray().startCorner, FixtureArray::TopLeft);
    EXPECT_EQ(model().fixtureArray().direction, FixtureArray::HorizontalSnake);
}

TEST_F(FixtureArrayTool, DraggingAnEdgeAddsOrTakesColumnsAndKeepsTheOppositeEdge)
{
    setUpArray(QPointF(200, 150), 3, 1, 20);
    RectangularArrayCreationToolInterface& rect = tool().rectangularInterface();
    rect.updateGeometry();
    const QPointF centre = model().value(FixtureArray::GlobalPosition).toPointF();
    const QRectF bounds = rect.bounds();
    // Three fixtures of 100 and two gaps of 20 make 340; the outer edges carry no spacing.
    ASSERT_EQ(bounds.width(), 340.0);
    // The point is at half height, so that only the right edge is hit and not a corner with the
    // top or bottom edge.
    const QPointF right(bounds.right(), centre.y());
    ASSERT_EQ(rect.edgesAt(right), int(FixtureArray::RightEdge));
    rect.mousePressEvent(mouse(QEvent::GraphicsSceneMousePress, right, right).get());
    ASSERT_EQ(rect.state(), ArrayCreationToolInterface::Resizing);
    // One pitch of 120 adds one column. The width grows from 340 to 460 and the centre moves by
    // half a pitch, 60, so the left edge stays at 170 from the old centre.
    rect.mouseMoveEvent(mouse(QEvent::GraphicsSceneMouseMove, right + QPointF(120, 0), right).get());
    rect.mouseReleaseEvent(mouse(QEvent::GraphicsSceneMouseRelease, right + QPointF(120, 0), right).get());
    EXPECT_EQ(model().fixtureArray().columns, 4);
    EXPECT_EQ(model().value(FixtureArray::GlobalPosition).toPointF(), centre + QPointF(60, 0));
    EXPECT_EQ(rect.bounds().left(), bounds.left());

    const QPointF left(rect.bounds().left(), centre.y());
    ASSERT_EQ(rect.edgesAt(left), int(FixtureArray::LeftEdge));
    rect.mousePressEvent(mouse(QEvent::GraphicsSceneMousePress, left, left).get());
    // 1500 units go far past the opposite edge of an array 460 wide. The count stops at one column
    // and does not reach zero or turn negative, although the property model itself would accept
    // zero.
    rect.mouseMoveEvent(mouse(QEvent::GraphicsSceneMouseMove, left + QPointF(1500, 0), left).get());
    rect.mouseReleaseEvent(mouse(QEvent::GraphicsSceneMouseRelease, left + QPointF(1500, 0), left).get());
    EXPECT_EQ(model().fixtureArray().columns, 1) << "at least one column";
}

TEST_F(FixtureArrayTool, RotatingSnapsToFiveDegreesUnlessShiftIsHeld)
{
    setUpArray(QPointF(200, 150), 2, 2, 20);
    RectangularArrayCreationToolInterface& rect = tool().rectangularInterface();
    const QPointF centre = model().value(FixtureArray::GlobalPosition).toPointF();
    // A point 300 units from the centre at the given bearing, with 0 straight up and clockwise
    // positive. The cosine is negated because y grows downwards on the plan.
    const auto at = [&](double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        return centre + QPointF(std::sin(r) * 300, -std::cos(r) * 300);
    };
    struct Case
    {
        double degrees;
        Qt::KeyboardModifiers modifiers;
        int angle;
    };
    // The angle follows from the pointer's direction alone, so the cases do not build on each
    // other. 47 goes to the nearest five, 45; with Shift, 47.3 goes to the nearest whole degree.
    // -3 snaps to -5 and is stored as 355, while -2 snaps to 0 and must not become 360, which the
    // model refuses.
    for (const Case& c : std::vector<Case>{{47, Qt::NoModifier, 45},
                                           {47.3, Qt::ShiftModifier, 47},
                                           {-3, Qt::NoModifier, 355},
                                           {-2, Qt::NoModifier, 0}}) {
        rect.rotate(at(c.degrees), c.modifiers);
        EXPECT_EQ(model().fixtureArray().angle, c.angle) << c.degrees;
    }
}

TEST_F(FixtureArrayTool, ACirclesRingIsGrabbedWithinTenViewPixelsAndFollowingLeftTurnsAnticlockwise)
{
    setUpArray(QPointF(200, 150), 1, 1);
    model().setValues({{FixtureArray::ShapeProperty, FixtureArray::Circle},
                       {FixtureArray::Width, 6},
                       {FixtureArray::Radius, 500.0},
                       {FixtureArray::DirectionProperty, FixtureArray::Clockwise}});
    // The tool's rectangle has the model by default, so the circle is given it by hand here and
    // has it taken away again at the end of the test.
    CircularArrayCreationToolInterface& circle = tool().circularInterface();
    circle.setModel(&model());
    // At a view scale of 2, ten view pixels are 5 plan units, so the ring of radius 500 is grabbed
    // from 495 to 505. The inside counts as contained only up to that band: 494 is in, 496 belongs
    // to the ring.
    circle.setViewScale(2.0);
    const QPointF centre = model().value(FixtureArray::GlobalPosition).toPointF();
    EXPECT_EQ(circle.edgesAt(centre + QPointF(504.9, 0)), 15);
    EXPECT_EQ(circle.edgesAt(centre + QPointF(505.1, 0)), 0);
    EXPECT_TRUE(circle.contains(centre + QPointF(0, 494)));
    EXPECT_FALSE(circle.contains(centre + QPointF(0, 496)));
    // The side of the centre on which the pointer lies decides the direction, left for
    // anticlockwise and right for clockwise. The pointer's distance, here about 300.67, becomes
    // the radius.
    circle.follow(centre + QPointF(-300, 20));
    EXPECT_EQ(model().fixtureArray().direction, FixtureArray::Anticlockwise);
    EXPECT_NEAR(model().fixtureArray().radius, std::hypot(300.0, 20.0), 1e-9);
    circle.follow(centre + QPointF(300, 20));
    EXPECT_EQ(model().fixtureArray().direction, FixtureArray::Clockwise);
    circle.setModel(nullptr);
}

// The painter in a picture: with room for three of five fixtures the last
// two take the text colour; one inside the room but outside the space takes
// the negative colour, the next inside one the normal fill again.
TEST_F(FixtureArrayTool, ThePainterColoursFixturesBeyondTheCapacityAndOutsideTheSpace)
{
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr) << "the application's style";
    // Five boxes 40 apart from x = -70 in the hall: the first two lie outside it.
    model().setValues({{FixtureArray::Space, hall},
                       {FixtureArray::FixtureType, QVariant::fromValue(BoxKey)},
                       {FixtureArray::FixtureExtent, QSize(30, 30)},
                       {FixtureArray::LocalPosition, QPointF(10, 150)},
                       {FixtureArray::Size, QSize(5, 1)},
                       {FixtureArray::Spacing, QSizeF(10, 10)}});
    // Set after the fixture type and the size, so that the small number is the one in force when
    // the picture is painted.
    model().errorStatus().setCapacity(3);
    const QPalette palette = QApplication::palette();
    // A ground that is meant to differ from the colours checked below, so that an unpainted pixel
    // can be told from a filled one.
    const QColor ground(90, 100, 110);
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(ground);
    {
        // The painter lives in a block of its own so that it has finished with the picture before
        // any pixel is read.
        QPainter painter(&picture);
        tool().painter().paintFixtures(&painter, palette);
    }
    const QPointF global = model().value(FixtureArray::GlobalPosition).toPointF();
    // Fixtures 30 wide with gaps of 10 have a pitch of 40, so the five centres lie at -80, -40, 0,
    // 40 and 80 from the array's position. The sample is taken 9 below the centre, still within
    // the half height of 15. The painter has no transform, so plan units are pixels.
    const auto colourAt = [&](int i) {
        const QPointF p = global + QPointF(-80 + 40 * i, 9);
        return QColor(picture.pixel(p.toPoint()));
    };
    const QColor text = palette.color(QPalette::Current, QPalette::Text);
    const QColor negative = style->colour(VeskoStyle::Negative);
    // The first two are within the room for three, so only their place outside the hall can give
    // them this colour.
    EXPECT_EQ(colourAt(0), negative);
    EXPECT_EQ(colourAt(1), negative);
    EXPECT_NE(colourAt(2), negative);
    EXPECT_NE(colourAt(2), text);
    EXPECT_NE(colourAt(2), ground) << "filled";
    EXPECT_EQ(colourAt(3), text);
    EXPECT_EQ(colourAt(4), text);

    // One fixture: the start marker in the text colour at its centre.
    model().setValues({{FixtureArray::Size, QSize(1, 1)}, {FixtureArray::LocalPosition, QPointF(200, 150)}});
    // Clears the five fixtures, which would otherwise still be in the picture.
    picture.fill(ground);
    {
        QPainter painter(&picture);
        tool().painter().paintOrderLine(&painter, palette);
    }
    const QPointF only = model().value(FixtureArray::GlobalPosition).toPointF();
    EXPECT_EQ(QColor(picture.pixel(only.toPoint())), text);
    // A single fixture has no neighbour to lead a line to, so 12 units beside the marker the
    // ground must still show.
    EXPECT_EQ(QColor(picture.pixel((only + QPointF(12, 0)).toPoint())), ground) << "no line beyond";
}

// The size label follows changes of the model by itself, whether both counts change at once or
// only the height. The placement of the labels is worked out only when place() is called, so the
// angle is set before it.
TEST_F(FixtureArrayTool, TheLabelsShowTheSizeInColumnsAndRowsAndTurnWithTheArray)
{
    setUpArray(QPointF(200, 150), 1, 1);
    ArrayMeasurementLabels& labels = tool().labels();
    EXPECT_TRUE(model().setValue(FixtureArray::Size, QSize(4, 3)));
    EXPECT_EQ(labels.sizeLabel().text(), QStringLiteral("4") + QChar(0x00D7) + QStringLiteral("3"));
    EXPECT_TRUE(model().setValue(FixtureArray::Height, 2));
    EXPECT_EQ(labels.sizeLabel().text(), QStringLiteral("4") + QChar(0x00D7) + QStringLiteral("2"));
    model().setValues({{FixtureArray::Angle, 90}});
    labels.place(QRectF(0, 0, 100, 50));
    EXPECT_EQ(labels.positionLabel().getPlacement(), 1);
    EXPECT_EQ(labels.sizeLabel().getPlacement(), 2);
    EXPECT_FALSE(labels.positionLabel().text().isEmpty());
}

// The labels write the array's size and place in the locale's digits, one
// script per locale ("۱۹×۱" under Persian formats), and its place with the
// locale's decimal sign.
TEST_F(FixtureArrayTool, TheLabelsWriteTheLocalesDigits)
{
    setUpArray(QPointF(200, 150), 1, 1);
    ArrayMeasurementLabels& labels = tool().labels();
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        // Puts the former default back at the end of every round, also when an ASSERT leaves the
        // test early.
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        EXPECT_TRUE(model().setValue(FixtureArray::Size, QSize(19, 1)));
        EXPECT_EQ(labels.sizeLabel().text(),
                  QLocale().toString(19) + QChar(0x00D7) + QLocale().toString(1));
        model().setValues({{FixtureArray::LocalPosition, QPointF(230, 160)}});
        // Writes the position anew under the current locale, in the same way for each round.
        labels.setPositionText(QPointF(230, 160));
        const QString place = labels.positionLabel().text();
        // An empty text has no foreign digits and would pass the next check without showing
        // anything, so it is ruled out first.
        ASSERT_FALSE(place.isEmpty());
        EXPECT_EQ(TestSupport::foreignDigits(place), "") << place.toStdString();
        EXPECT_EQ(TestSupport::foreignDigits(labels.sizeLabel().text()), "")
            << labels.sizeLabel().text().toStdString();
        // Back to one by one so that the next round's 19 by 1 is a real change. Otherwise
        // setValue() would return false and the label would not be asked to write the size in the
        // new locale.
        EXPECT_TRUE(model().setValue(FixtureArray::Size, QSize(1, 1)));
    }
}

} // namespace FixtureArrayToolTestFile
