// The fixture-array tool's steps in the running application: the real
// engine and main window, offscreen, with a project of two spaces. The
// tool's own undo stack is pushed onto the undo group, its first step and
// property steps go onto it, the workspace tool bar's Undo takes one tool
// step back without touching the project, the commit takes the tool's stack
// out and puts "Create Fixture Array" on the project's stack, and the tool
// bar's Undo and Redo take the whole array away and bring it back with its
// ids.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/services/vesko_state_text.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "models/vesko_item_models_fixtures.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/array_creation_tool.h"
#include "plan/array_creation_tool_undo_framework.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "plan/geometry/fixture_array.h"
#include "plan/geometry/fixture_array_error_status.h"
#include "plan/plan_tool.h"
#include "plan/rectangular_array_creation_tool_interface.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/initialise_fixture_array_command.h"
#include "style/vesko_segmented_control.h"
#include "widgets/fixture/array_creation_widget.h"
#include "widgets/no_selection_label.h"
#include "widgets/properties_panel.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace FixtureArrayInProgramTestFile {

const FixtureModelKey TubeKey(33, 1, 1);

class FixtureArrayInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }

    QAction* undoAction() const { return engine->services().undoFramework().undoAction(); }
    QAction* redoAction() const { return engine->services().undoFramework().redoAction(); }
    void click(QAction* action)
    {
        QToolButton* button = workspaceButton(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        TimelineBuilder::waitUntilIdle(nullptr);
    }
    // The fixtures of the model, in id order.
    std::vector<std::uint32_t> tubes() const
    {
        std::vector<std::uint32_t> found;
        auto it = Archive::ObjectIterator<Fixture>::begin();
        while (it.next()) {
            if (it->getModelId() == tubeModel)
                found.push_back(std::uint32_t(it->getObjectId()));
        }
        return found;
    }
    // The array's columns along x, 60 apart, centred on the array's position.
    static std::vector<CreateFixtureArrayCommand::Position> layout(const FixtureArray& array)
    {
        std::vector<CreateFixtureArrayCommand::Position> positions;
        for (int row = 0; row < array.rows; ++row)
            for (int column = 0; column < array.columns; ++column)
                positions.push_back({60.0 * (column - (array.columns - 1) / 2.0), 60.0 * row, array.fixtureAngle});
        return positions;
    }

    std::uint32_t tubeModel = 0;
};

TEST_F(FixtureArrayInProgram, ToolStepsUndoOnTheToolsStackAndTheCommittedArrayUndoesFromTheToolBar)
{
    tubeModel = addModel(TubeKey, 1, 3, QStringLiteral("Tube"));
    addFixtures(TubeKey, hall, {{10, 10}, {40, 10}});
    const std::vector<std::uint32_t> existing = tubes();
    ASSERT_EQ(existing.size(), 2u);
    UndoFramework& undoFramework = engine->services().undoFramework();
    QUndoStack* project = undoFramework.baseStack();
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();

    // The tool starts: its space and model set directly, then its stack and first step.
    model.setValues({{FixtureArray::Space, hall},
                     {FixtureArray::FixtureType, QVariant::fromValue(TubeKey)},
                     {FixtureArray::LocalPosition, QPointF(200, 100)}});
    undoFramework.pushStack(&model.undoStack());
    ASSERT_TRUE(push(std::make_unique<InitialiseFixtureArrayCommand>(engine->services().stateMachine(), model)));
    EXPECT_TRUE(model.setValue(FixtureArray::Width, 4));
    EXPECT_TRUE(model.setValue(FixtureArray::Height, 3));
    EXPECT_TRUE(model.setValue(FixtureArray::FixtureAngle, 90));
    EXPECT_EQ(model.undoStack().count(), 4);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Set array property: Fixture Angle"));
    EXPECT_EQ(tubes(), existing);
    EXPECT_EQ(project->count(), 0);

    // One tool step back from the tool bar: the angle, nothing in the project.
    click(undoAction());
    EXPECT_EQ(model.fixtureArray().fixtureAngle, 0);
    EXPECT_EQ(model.fixtureArray().rows, 3);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Set array property: Height"));
    click(undoAction());
    EXPECT_EQ(model.fixtureArray().rows, 1);
    EXPECT_EQ(model.fixtureArray().fixtureCount(), 4);
    EXPECT_EQ(tubes(), existing);
    EXPECT_EQ(project->count(), 0);

    // The commit: the tool's stack leaves, the array lands on the project's stack.
    ASSERT_TRUE(
        ArrayCreationToolUndoFramework::commitArray(undoFramework, model, services(), layout(model.fixtureArray())));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(undoFramework.activeStack(), project);
    EXPECT_EQ(project->count(), 1);
    EXPECT_EQ(undoAction()->text(), QStringLiteral("Undo Create Fixture Array"));
    const std::vector<std::uint32_t> all = tubes();
    ASSERT_EQ(all.size(), 6u);
    std::vector<std::uint32_t> made(all.begin() + 2, all.end());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const auto placed = instance(instanceOf(made[i]));
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->getLocation().spaceId, hall);
        EXPECT_EQ(placed->getLocation().position, QPointF(200 + 60.0 * (double(i) - 1.5), 100));
    }

    click(undoAction());
    EXPECT_EQ(tubes(), existing);
    EXPECT_EQ(project->count(), 1);
    click(redoAction());
    EXPECT_EQ(tubes(), all) << "the same ids";
    click(undoAction());
    EXPECT_EQ(tubes(), existing);
}

const FixtureModelKey BoxKey(33, 2, 1);
const QPointF Anchor(200, 120); // inside the hall, on the plan

// The tool driven through the plan view with the pointer: the fixture
// painter places boxes 40 units square; a drag from the anchor lays out an
// array that follows the pointer, the release lets it go, a click beside it
// commits it.
class FixtureArrayToolInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(BoxKey, 1, 3, QStringLiteral("Box"), 0, 40, 0);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(400, 200));
        engine->planScene().setSnapToGridSpacing(false);
        // No button held: the test library keeps the buttons it last pressed
        // for the whole process, and a test before this one that ended with
        // one down makes this test's press a drag from that old point.
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (engine)
            engine->fixturePainter().install(nullptr);
        FixtureCommandsProject::TearDown();
    }
    QPoint inView(const QPointF& plan) const { return view->mapFromScene(plan); }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            flushStateMachineEvents(&engine->services().stateMachine());
            QApplication::processEvents();
        }
    }
    // Places boxes, hovers the anchor, presses there and drags the array
    // out to three columns and two rows, then lets it go.
    void dragArray() { dragArrayOf(BoxKey, {QPointF(30, 0), QPointF(60, 30), QPointF(100, 60)}); }
    // Through the plan's points from `from`, released at the last;
    // `held` runs before the release, while the pointer still pulls.
    void dragArrayOf(const FixtureModelKey& key, const std::vector<QPointF>& through,
                     const std::function<void()>& held = {})
    {
        engine->fixturePainter().startPlacingModel(key);
        settle();
        QTest::qWait(50);
        QWidget* viewport = view->viewport();
        QTest::mouseMove(viewport, inView(from) + QPoint(4, 4));
        QTest::mouseMove(viewport, inView(from));
        QApplication::processEvents();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(from));
        for (std::size_t i = 0; i < through.size(); ++i) {
            QTest::mouseMove(viewport, inView(from + through[i]));
            if (i == 0)
                settle();
        }
        if (held)
            held();
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(from + through.back()));
        settle();
    }

    VeskoPlanView* view = nullptr;
    // Where the drags start.
    QPointF from = Anchor;
};

// The tip of an array that stopped growing at what the project takes.
void expectStoppedTip(const QString& tip)
{
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Stopped at "))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral(", as many as the project can still take."))) << tip.toStdString();
}

TEST_F(FixtureArrayToolInProgram, ADragInTheFixturePainterLaysOutAThreeByTwoArrayThatAClickBesideItCommits)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanScene& plan = engine->planScene();
    const int browserRows = engine->fixturesModel().rowCount();
    const std::size_t before = std::size_t(Archive::getArrayObjectCount(Fixture::_getArrayId()));
    dragArray();
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::ArrayPainting);
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();
    EXPECT_EQ(model.value(FixtureArray::Size).toSize(), QSize(3, 2));
    EXPECT_EQ(model.fixtureArray().spaceId, std::int32_t(hall));
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &model.undoStack());
    EXPECT_EQ(model.undoStack().undoText(), QStringLiteral("Initialise array tool"));

    // A click beside the array commits it as one step of the project.
    const int steps = engine->services().undoFramework().baseStack()->count();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Anchor + QPointF(260, 150)));
    TimelineBuilder::waitUntilIdle(nullptr);
    settle();
    EXPECT_EQ(std::size_t(Archive::getArrayObjectCount(Fixture::_getArrayId())), before + 6);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Fixture Array"));
    EXPECT_TRUE(engine->services().stateMachine().state(QStringLiteral("SingleFixturePainter"))->active());
    EXPECT_EQ(engine->fixturesModel().rowCount(), browserRows + 6) << "the browser lists them";
    int shown = 0;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        shown += plan.fixtureItem(int(it.getObjectId())) ? 1 : 0;
    EXPECT_EQ(shown, int(before) + 6) << "the plan shows them";
    // What was made is selected everywhere: the browser's fixtures, their
    // instances on the plan, and the panel shows them.
    const VeskoSelectionManager& selection = engine->services().selectionManager();
    EXPECT_EQ(selection.selection(VeskoSelectionManager::Fixtures).count(), 6u);
    EXPECT_EQ(selection.selection(VeskoSelectionManager::FixtureInstances).count(), 6u);
    int selectedOnPlan = 0;
    it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        if (const QGraphicsItem* item = plan.fixtureItem(int(it.getObjectId())); item && item->isSelected())
            ++selectedOnPlan;
    EXPECT_EQ(selectedOnPlan, 6);
    PropertiesPanel* panel = engine->gui().propertiesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->currentWidget(), static_cast<QWidget*>(panel->noSelectionPage()));
    // Undone, nothing of it stays selected.
    engine->services().undoFramework().undoAction()->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    settle();
    EXPECT_EQ(selection.selection(VeskoSelectionManager::Fixtures).count(), 0u);
    EXPECT_EQ(selection.selection(VeskoSelectionManager::FixtureInstances).count(), 0u);
}

// The array tool has the plan's pointer only while its array is laid out:
// before the drag the plan's own handling has it, after the committing click
// the fixture painter's placing does.
TEST_F(FixtureArrayToolInProgram, TheArrayToolIsThePlansActiveToolOnlyWhileItsArrayIsLaidOut)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanScene& plan = engine->planScene();
    const PlanTool* tool = &engine->arrayCreationTool();
    EXPECT_NE(plan.activeTool(), tool);
    dragArray();
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::ArrayPainting);
    EXPECT_EQ(plan.activeTool(), tool);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Anchor + QPointF(260, 150)));
    TimelineBuilder::waitUntilIdle(nullptr);
    settle();
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("SingleFixturePainter"))->active());
    EXPECT_NE(plan.activeTool(), tool);
}

// Small fixtures and an ordinary drag: dots 4 units wide dragged 280 by 200
// units across the hall would make 70 x 50, more than the project takes.
// The array stops growing at what the project takes, in the drag's shape,
// and the tip says so while the pointer pulls it.
TEST_F(FixtureArrayToolInProgram, ADragOfSmallFixturesStopsAtWhatTheProjectTakes)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const FixtureModelKey dotKey(33, 3, 1);
    addModel(dotKey, 1, 3, QStringLiteral("Dot"), 0, 4, 0);
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();
    QString tipWhilePulling;
    dragArrayOf(dotKey, {QPointF(30, 0), QPointF(140, 100), QPointF(280, 200)},
                [&] { tipWhilePulling = model.stateText().tipText(); });
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
    const std::uint32_t capacity = model.errorStatus().capacity();
    ASSERT_GT(capacity, 100u);
    ASSERT_LT(capacity, 3500u) << "the drag reaches past it";
    const QSize size = model.value(FixtureArray::Size).toSize();
    EXPECT_LE(std::uint32_t(size.width() * size.height()), capacity) << size.width() << " x " << size.height();
    EXPECT_GE(std::uint32_t(size.width() * size.height()), capacity * 9 / 10) << "as many as fit";
    EXPECT_GT(size.width(), size.height()) << "wider than tall, as dragged";
    EXPECT_FALSE(model.errorStatus().exceeded());
    expectStoppedTip(tipWhilePulling);
}

// The circle follows the same stop: its shape chosen on the array panel, a
// ring of fixtures 1 unit wide pulled 340 units out in the project space
// would hold some 2,100 of them. It stops at what the project takes, its radius where that many
// stand side by side, and the tip says so while the pointer pulls.
TEST_F(FixtureArrayToolInProgram, ACircleOfSmallFixturesStopsAtWhatTheProjectTakes)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    ArrayCreationToolPropertyModel& model = engine->arrayCreationToolPropertyModel();
    dragArray();
    auto* arrays = engine->gui().propertiesPanel()->findChild<ArrayCreationWidget*>();
    ASSERT_NE(arrays, nullptr);
    VeskoSegmentedControl* shapes = arrays->shapeSelector();
    ASSERT_TRUE(shapes->isVisible());
    const int circle = shapes->findData(FixtureArray::Circle);
    int x = 0;
    while (x < shapes->width() && shapes->segmentAt(x) != circle)
        ++x;
    ASSERT_LT(x, shapes->width());
    QTest::mouseClick(shapes, Qt::LeftButton, Qt::NoModifier, QPoint(x + 4, shapes->height() / 2));
    settle();
    ASSERT_EQ(model.value(FixtureArray::ShapeProperty).toInt(), int(FixtureArray::Circle));
    // A click beside it commits the box ring; the next drag pulls a circle.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Anchor + QPointF(420, 260)));
    TimelineBuilder::waitUntilIdle(nullptr);
    settle();

    const FixtureModelKey dotKey(33, 3, 1);
    addModel(dotKey, 1, 3, QStringLiteral("Dot"), 0, 1, 0);
    // In the open project space, where the whole ring has room.
    from = QPointF(1000, 900);
    view->centerOn(from);
    QApplication::processEvents();
    QString tipWhilePulling;
    const QPointF pulled(200, 280);
    dragArrayOf(dotKey, {QPointF(30, 0), QPointF(120, 140), pulled},
                [&] { tipWhilePulling = model.stateText().tipText(); });
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("CircularFixtureArrayPainter"))->active());
    const std::uint32_t capacity = model.errorStatus().capacity();
    ASSERT_GT(capacity, 100u);
    ASSERT_LT(capacity, 2000u) << "the pull reaches past it";
    const int count = model.value(FixtureArray::Width).toInt();
    EXPECT_EQ(std::uint32_t(count), capacity);
    EXPECT_FALSE(model.errorStatus().exceeded());
    const double radius = model.value(FixtureArray::Radius).toDouble();
    EXPECT_LT(radius, std::hypot(pulled.x(), pulled.y()) - 10) << "the ring stopped short of the pointer";
    EXPECT_GT(radius, 0.0);
    expectStoppedTip(tipWhilePulling);
}

TEST(FixtureArrayFittingGrid, KeepsTheDragsShapeWithinTheCapacity)
{
    using Interface = RectangularArrayCreationToolInterface;
    EXPECT_EQ(Interface::fittingGrid(3, 2, 2000), QSize(3, 2));
    EXPECT_EQ(Interface::fittingGrid(70, 50, FixtureArrayErrorStatus::Unlimited), QSize(70, 50));
    const QSize big = Interface::fittingGrid(70, 50, 2000);
    EXPECT_LE(big.width() * big.height(), 2000);
    EXPECT_GE(big.width() * big.height(), 1900);
    EXPECT_NEAR(double(big.width()) / big.height(), 70.0 / 50.0, 0.1);
    EXPECT_EQ(Interface::fittingGrid(5000, 1, 10), QSize(10, 1));
    EXPECT_EQ(Interface::fittingGrid(1, 5000, 10), QSize(1, 10));
    EXPECT_EQ(Interface::fittingGrid(40, 40, 0), QSize(1, 1));
    EXPECT_EQ(Interface::fittingGrid(0, -3, 5), QSize(1, 1));
}

// Started by the picture test below on a virtual display: the plan before
// and while the array is dragged out, grabbed from the screen, and the
// array's place in the window.
TEST_F(FixtureArrayToolInProgram, ArrayGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_ARRAY_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by FixtureArrayToolPicture.TheArrayIsDrawnOverThePlan";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const auto grab = [&](const QString& name) {
        QTest::qWait(1200);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("plain.png")));
    dragArray();
    ASSERT_EQ(engine->planScene().getInteractionState(), VeskoPlanScene::ArrayPainting);
    // The pointer away from the array: only the array is drawn there.
    QTest::mouseMove(view->viewport(), inView(Anchor + QPointF(260, 150)));
    ASSERT_TRUE(grab(QStringLiteral("array.png")));
    const QRectF bounds = engine->arrayCreationTool().rectangularInterface().bounds();
    const QRect inViewport = view->mapFromScene(bounds).boundingRect();
    const QRect place(view->viewport()->mapTo(&engine->gui(), inViewport.topLeft()), inViewport.size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toLatin1());
}

TEST(FixtureArrayToolPicture, TheArrayIsDrawnOverThePlan)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_ARRAY_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("array-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_ARRAY_PICTURE"), prefix,
                                            QStringLiteral("FixtureArrayToolInProgram.ArrayGrabbedFromTheScreen")));
    const QImage plain(prefix + QStringLiteral("plain.png"));
    const QImage array(prefix + QStringLiteral("array.png"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), array.size());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect place = places[0];
    ASSERT_TRUE(plain.rect().contains(place)) << place.x() << "," << place.y() << " " << place.width();
    ASSERT_GT(place.width(), 40);
    int differing = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            differing += plain.pixel(x, y) != array.pixel(x, y) ? 1 : 0;
    // The six fixtures, their order line and the outline cover much of it.
    EXPECT_GT(differing, place.width() * place.height() / 4);
    EXPECT_GE(TestSupport::colourCount(array, place), 3);
}

} // namespace FixtureArrayInProgramTestFile
