// The fixture, group, pixel-grid, array and effect-order panels in the
// running program: the real engine and main window, offscreen, with a
// project of two spaces and the engine's change handlers following every
// commit. Fixtures chosen on the plan with the rubber band show their panel,
// where a name and a maximum intensity typed in are one undo step each; a
// mixed selection shows what it shares and writes nothing it does not; two
// overlapping groups summarise their fixtures; the pixel grid takes typed
// rows; the array tool's panel sets up a drawn array that its Commit
// creates; the effect-order popover numbers the fixtures from a first
// number. On a virtual X display the panel of a mixed selection is drawn.

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "editors/fixture_order_editor.h"
#include "editors/fixture_sampler_editor.h"
#include "model/programming/fixture_sampler.h"
#include "commands/fixture_samplers.h"
#include "property_models/fixture_sampler_property_model.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/output/rdm_device_id.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/rotation_spin_box.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/fixture_array.h"
#include "style/icons.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/initialise_fixture_array_command.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/space_property_model.h"
#include "style/user_number_spin_box.h"
#include "style/vesko_segmented_control.h"
#include "support/temp_dir.h"
#include "widgets/context_widget.h"
#include "widgets/fixture/array_creation_widget.h"
#include "widgets/fixture/circular_array_creation_property_widget.h"
#include "widgets/fixture/fixture_order_editor_context_widget.h"
#include "widgets/fixture/fixture_order_shortcut_widget.h"
#include "widgets/fixture/fixture_order_widget.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/fixture/fixture_sampler_property_widget.h"
#include "widgets/fixture/group_property_widget.h"
#include "widgets/fixture/rectangular_array_creation_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace FixturePanelsInProgramTestFile {

// Runs the engine and its window, offscreen or on a virtual display, and checks that the side
// panels, the property models, the stored project and the undo stacks agree. A common fixture
// class supplies the selection, typing and rubber-band helpers, and two derived classes add entry
// into the array tool and into the effect-order mode. A test acts through the plan, a panel field
// or an action, calls settle() so that queued work arrives, and then compares what the panel shows
// with what the model or archive holds. Page widgets are looked up below the panel once a
// selection or mode has brought up their page. A few plain tests check static text and icon
// helpers without an engine.
const FixtureModelKey BoxKey(33, 2, 1);
// Three boxes in a row inside the hall, in the hall's own coordinates.
const std::vector<QPoint> Row = {{60, 60}, {140, 60}, {220, 60}};
// Three boxes in the project space below the hall and the room.
const std::vector<QPoint> OpenRow = {{640, 410}, {720, 410}, {800, 410}};

// Holds one plan view under a fixed transform, so plan coordinates map to the same viewport pixels
// in each test. Derived classes rely on SetUp having found the view and on settle() being called
// after an action before results are read.
class FixturePanelsInProgram : public AppTest::FixtureCommandsProject
{
protected:
    // Some tests below wait for the window to be exposed and check isVisible(), which is true only
    // when the widget's ancestors are shown too.
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the lines below would go on to use an engine that may not have been built.
        if (HasFatalFailure())
            return;
        showWorkspaceWithBoxModel(BoxKey);
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        // At 0.8 a length of 40 plan units covers 32 pixels. Drags in this file are given in plan
        // units and pass through this transform, so changing it changes how many pixels the
        // pointer travels.
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(400, 200));
        // With snapping on, a dragged position could be moved to a grid line, and the exact
        // coordinates and spacings expected below would then depend on the grid.
        engine->planScene().setSnapToGridSpacing(false);
        settle();
    }
    void TearDown() override
    {
        // Popovers and the painter are put away while the engine still exists; the base TearDown
        // comes last.
        Popover::closeAll();
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so the engine may be null
        // here.
        if (engine)
            engine->fixturePainter().install(nullptr);
        FixtureCommandsProject::TearDown();
    }
    void settle()
    {
        // The three queues can feed one another: a state change may start timeline work, whose
        // result may post Qt events, which may in turn post state events. A single pass could stop
        // halfway, so the round is repeated four times. The count is fixed and nothing checks that
        // the queues end up empty, so a longer chain of follow-up work would need more rounds.
        for (int i = 0; i < 4; ++i) {
            flushStateMachineEvents(&engine->services().stateMachine());
            TimelineBuilder::waitUntilIdle(nullptr);
            QApplication::processEvents();
        }
    }
    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    FixturePropertyModel& fixtureModel() const { return engine->fixturePropertyModel(); }
    // mapFromScene rounds to whole pixels, so a plan point comes back from the view with an error
    // of up to about a pixel, which is 1.25 plan units at this scale.
    QPoint inView(const QPointF& plan) const { return view->mapFromScene(plan); }
    // The plan point of a point of the hall.
    QPointF inHall(const QPoint& local) const { return QPointF(local) + QPointF(100, 50); }
    // A rubber band dragged on the plan from left of the canvas over the
    // row of boxes below the hall and the room.
    void bandOverOpenRow()
    {
        // Mouse events go to the viewport, because a QGraphicsView receives them there and
        // mapFromScene gives viewport coordinates. The band covers x from -60 to 880 and y from
        // 380 to 440, around the row at y 410.
        QWidget* port = view->viewport();
        const QPoint from = inView(QPointF(-60, 380));
        const QPoint to = inView(QPointF(880, 440));
        QTest::mouseMove(port, from);
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
        // A stop halfway makes the gesture a drag with several moves, as a hand would make it, and
        // not a press followed by one jump to the end.
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
        settle();
    }
    void selectFixtures(const std::vector<std::uint32_t>& ids)
    {
        // The bit index is the fixture's id, so ids passed in must lie below 2000.
        Pellin::Bitvector set(2000);
        for (const std::uint32_t id : ids)
            set.set(id);
        // ClearAndSelect replaces the earlier selection, so successive calls do not add up. The
        // settle() that follows lets the panel catch up before the caller reads it.
        engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
        settle();
    }
    static void typeInto(QWidget* field, const QString& text, Qt::Key end)
    {
        // Ctrl+A selects the present text so that the typed text replaces it; otherwise "40" typed
        // into a field showing 100 would be added to the old digits. The end key finishes the
        // edit, Return in place and Tab by moving the focus on. The helper does not settle, so
        // callers do that before they check anything.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, end);
    }

    // Null until SetUp has fetched it from the window. The fixture page's widget is not stored in
    // the same way but searched for at each call, because the search finds nothing until fixtures
    // have been selected once.
    VeskoPlanView* view = nullptr;
    // Built the first time its page is shown.
    FixturePropertyWidget* fixtureView() const { return panel().findChild<FixturePropertyWidget*>(); }
};

// Goes the whole way from mouse to archive: the band makes the selection, the selection brings up
// the page, and each typed value must reach all three fixtures in a single undo step.
TEST_F(FixturePanelsInProgram, ThreeFixturesBandedOnThePlanTakeANameAndAMaximumIntensityAsOneUndoStepEach)
{
    // The band is made of real mouse events on the plan, and visibility is checked later, so the
    // window has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, 0, OpenRow);
    settle();
    bandOverOpenRow();
    // Asserted and not merely expected: with another number of fixtures selected, the checks of
    // names and intensities below would fail for a misleading reason.
    ASSERT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 3u);
    ASSERT_EQ(engine->services().contextManager().context(), VeskoContext::Fixtures);
    // The panel's current widget is the page that wraps the view, not the view itself, hence the
    // comparison through pageOf().
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(fixtureView()));
    ASSERT_TRUE(fixtureView()->isVisible());
    EXPECT_FALSE(fixtureView()->typeLabel()->text().isEmpty());
    EXPECT_TRUE(fixtureView()->groupingSection()->isVisibleTo(fixtureView())) << "all three lie in one space";

    // The tool bar: "Edit effect order..." at the left, "Delete" at the right.
    auto* bar = panel().pageOf(fixtureView())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    // Comparing the action pointers shows that the bar holds the model's own actions, so their
    // enabled state and trigger come from the model and not from look-alikes with the same text.
    EXPECT_EQ(bar->actions().first(), fixtureModel().action(FixturePropertyModel::EditEffectOrderAction));
    EXPECT_EQ(bar->actions().last(), fixtureModel().action(FixturePropertyModel::DeleteAction));

    // The names from before the edit are kept one by one, since they need not be alike and undo
    // has to give each fixture its own name back.
    std::vector<QString> names;
    for (const std::uint32_t id : boxes)
        names.push_back(fixture(id)->getUserName());
    int steps = stack().count();
    typeInto(fixtureView()->nameEdit(), QStringLiteral("Front"), Qt::Key_Return);
    settle();
    EXPECT_EQ(stack().count(), steps + 1);
    // Only the beginning is compared, which leaves room for something after the typed text that
    // tells the fixtures apart.
    for (const std::uint32_t id : boxes)
        EXPECT_TRUE(fixture(id)->getUserName().startsWith(QStringLiteral("Front"))) << id;

    // The stored intensity is on a scale of its own, not the one shown in the panel. It is
    // therefore compared only with the earlier stored value and between fixtures, while the typed
    // 40 is read back through the model and the box.
    const std::uint32_t full = fixture(boxes[0])->getMaxIntensity();
    steps = stack().count();
    typeInto(fixtureView()->maximumIntensityBox(), QStringLiteral("40"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(stack().count(), steps + 1);
    const std::uint32_t stored = fixture(boxes[0])->getMaxIntensity();
    EXPECT_LT(stored, full);
    for (const std::uint32_t id : boxes)
        EXPECT_EQ(fixture(id)->getMaxIntensity(), stored) << id;
    EXPECT_EQ(fixtureModel().value(FixturePropertyModel::MaximumIntensity).toUInt(), 40u);
    EXPECT_EQ(fixtureView()->maximumIntensityBox()->value(), 40);

    // One undo takes the intensity back, the next the names.
    undo();
    settle();
    for (const std::uint32_t id : boxes)
        EXPECT_EQ(fixture(id)->getMaxIntensity(), full) << id;
    // The untouched intensity shows as 100 in the box, so the 40 typed above was a real reduction
    // and the undo has to refresh the field as well as the archive.
    EXPECT_EQ(fixtureView()->maximumIntensityBox()->value(), 100);
    undo();
    settle();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(fixture(boxes[i])->getUserName(), names[i]) << boxes[i];
}

// Only the first of the three hall boxes is changed, which makes intensity and width mixed while
// type and dimmer curve stay shared. The fourth fixture stands in another space and serves the
// check of the Grouping section.
TEST_F(FixturePanelsInProgram, AMixedSelectionShowsWhatItSharesAndWritesNothingItDoesNot)
{
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, Row);
    const std::uint32_t elsewhere = addFixture(BoxKey, room, QPoint(60, 60));
    selectFixtures({boxes[0]});
    ASSERT_TRUE(fixtureModel().setValue(FixturePropertyModel::MaximumIntensity, 80));
    ASSERT_TRUE(fixtureModel().setValue(FixturePropertyModel::Width, 60.0));
    settle();
    // From here on the selection holds one fixture with 80 and 60.0 and two with the values they
    // were created with.
    selectFixtures(boxes);
    EXPECT_EQ(fixtureView()->typeLabel()->text(), fixtureModel().value(FixturePropertyModel::Type).toString());
    EXPECT_FALSE(fixtureView()->typeLabel()->text().isEmpty()) << "shared";
    EXPECT_EQ(fixtureView()->dimmerCurveBox()->currentIndex(), 0) << "shared";
    // The text is checked and not value(), because a spin box returns a number even when it
    // displays nothing. An empty cleanText() is what tells the user that the values differ.
    EXPECT_TRUE(fixtureView()->maximumIntensityBox()->cleanText().isEmpty()) << "mixed";
    EXPECT_TRUE(fixtureView()->widthBox()->spinBox()->cleanText().isEmpty()) << "mixed";
    EXPECT_FALSE(fixtureView()->numberBox()->isEnabled()) << "three different numbers";

    // Tabbing through the mixed boxes and one arrow press on the mixed width
    // write nothing.
    std::vector<std::uint32_t> intensities;
    std::vector<std::uint32_t> widths;
    std::vector<std::uint32_t> orders;
    for (const std::uint32_t id : boxes) {
        intensities.push_back(fixture(id)->getMaxIntensity());
        widths.push_back(instance(instanceOf(id))->getWidth());
        orders.push_back(fixture(id)->getFixtureOrder());
    }
    // If these were equal the fields would not be mixed, and the checks that nothing was written
    // would pass without proving anything.
    ASSERT_NE(intensities[0], intensities[1]);
    ASSERT_NE(widths[0], widths[1]);
    // Taken after the set-up edits, so anything added to the stack from here on comes from the key
    // presses below.
    const int steps = stack().count();
    QSpinBox* intensity = fixtureView()->maximumIntensityBox();
    intensity->setFocus();
    // Tab takes the focus away with nothing typed. The number hidden behind the empty text must
    // not be taken for an edit at that moment, or all three fixtures would get the same intensity.
    QTest::keyClick(intensity, Qt::Key_Tab);
    QSpinBox* order = fixtureView()->effectOrderBox();
    order->setFocus();
    QTest::keyClick(order, Qt::Key_Tab);
    fixtureView()->widthBox()->spinBox()->setFocus();
    // An arrow key would normally step from the box's hidden number, which belongs to no common
    // width, so on a mixed field the step has to be dropped.
    QTest::keyClick(fixtureView()->widthBox()->spinBox(), Qt::Key_Up);
    settle();
    // The step count and the stored values are checked separately: the count catches a command
    // that stores the same values again, the values catch a change made without a command.
    EXPECT_EQ(stack().count(), steps);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(fixture(boxes[i])->getMaxIntensity(), intensities[i]) << i;
        EXPECT_EQ(instance(instanceOf(boxes[i]))->getWidth(), widths[i]) << i;
        EXPECT_EQ(fixture(boxes[i])->getFixtureOrder(), orders[i]) << i;
    }

    // Fixtures in two spaces share no space: no Grouping section.
    selectFixtures({boxes[0], elsewhere});
    EXPECT_FALSE(fixtureView()->groupingSection()->isVisibleTo(fixtureView()));
    // One fixture always agrees with itself about its space, so the section must come back; having
    // been hidden once must not stick.
    selectFixtures({boxes[0]});
    EXPECT_TRUE(fixtureView()->groupingSection()->isVisibleTo(fixtureView()));
}

// Started by the picture test below on a virtual display: the panel of
// three fixtures whose intensity and width differ, grabbed from the screen.
TEST_F(FixturePanelsInProgram, MixedSelectionGrabbedFromTheScreen)
{
    // The variable holds a path prefix for the files this test leaves behind. In an ordinary run
    // it is empty and the test skips itself, as it needs a display whose screen can be grabbed.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_FIXTURE_PANEL_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by FixturePanelPicture.TheContextPanelShowsAMixedSelection";
    // As wide as the virtual screen, from its left edge: the properties panel
    // at the window's right end lies inside the picture.
    engine->gui().move(0, 0);
    engine->gui().resize(1280, 900);
    // The properties panel at its full height, as a user gets it by switching
    // the tools area below the plan off: with the area shown the panel
    // scrolls, and its lower fields lie out of the picture. (This runs in a
    // process of its own: the setting goes with it.)
    engine->services().preferences().setValue(VeskoPreferences::ToolsVisible, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, 0, OpenRow);
    selectFixtures({boxes[0]});
    ASSERT_TRUE(fixtureModel().setValue(FixturePropertyModel::MaximumIntensity, 80));
    ASSERT_TRUE(fixtureModel().setValue(FixturePropertyModel::Width, 60.0));
    settle();
    bandOverOpenRow();
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(fixtureView()));
    ASSERT_TRUE(fixtureView()->maximumIntensityBox()->cleanText().isEmpty());
    // The grab reads the screen and not the widgets, so drawing has to get as far as the display
    // first. settle() empties the program's own queues but cannot tell when the display has caught
    // up.
    QTest::qWait(800);
    // Window id 0 stands for the whole screen, so pixel positions in the picture are global screen
    // coordinates, the same ones that mapToGlobal() gives below.
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // The order matters to the reader of the file: the first entry is taken as the area of the
    // whole panel, the other three as single fields. A widget added here also changes the count of
    // 4 expected in the picture test.
    const QWidget* shown[] = {fixtureView(), fixtureView()->nameEdit(), fixtureView()->maximumIntensityBox(),
                              fixtureView()->widthBox()};
    for (const QWidget* widget : shown) {
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        // One line for each widget, with x, y, width and height: an area at (10, 20) of 300 by 28
        // pixels is written as "10 20 300 28".
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

// Runs the test above in a process of its own on a virtual display, then judges the files it
// wrote. No engine is built in this process, which is why this is a plain TEST without the fixture
// class.
TEST(FixturePanelPicture, TheContextPanelShowsAMixedSelection)
{
    // With the variable set, this process is itself the one started for the picture, and going on
    // would start another display and another run inside it.
    if (!qEnvironmentVariable("KIVORRA_TEST_FIXTURE_PANEL_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // The directory has to last until both the picture and the places have been read, so it is
    // declared here and not in a narrower scope.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("fixture-panel-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_FIXTURE_PANEL_PICTURE"), prefix,
                                            QStringLiteral("FixturePanelsInProgram.MixedSelectionGrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One rectangle for each widget in the list of the grabbing test. The count is asserted
    // because the code below takes entry 0 as the panel without looking further.
    ASSERT_EQ(places.size(), 4u);
    // The panel's headings, labels and fields draw in several colours; the
    // name field shows the shared name and the mixed fields their frames.
    const QRect panelArea = places[0].intersected(picture.rect());
    // Rectangles are cut to the picture before pixels are counted. A widget lying outside it
    // leaves an empty rectangle of height 0 and fails here, so it cannot pass unnoticed.
    EXPECT_GT(panelArea.height(), 200);
    // An area that was never painted has a single colour. The limits are low on purpose, so that
    // they do not depend on fonts or on exact shades.
    EXPECT_GT(TestSupport::colourCount(picture, panelArea), 4);
    for (std::size_t i = 1; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect field = places[i].intersected(picture.rect());
        EXPECT_GT(field.height(), 10);
        EXPECT_GT(TestSupport::colourCount(picture, field), 2);
    }
}

TEST_F(FixturePanelsInProgram, ThePixelGridOfTheHallShowsItsRowsAndColumnsAndTakesTypedRows)
{
    addFixtures(BoxKey, hall, Row);
    // The grid belongs to a sampler object that the hall refers to by id, so the edit below goes
    // to that object and not to the space.
    const std::uint32_t sampler = Archive::findObject<Space>(hall)->getFixtureSampler();
    TimelineBuilder::Operations operations;
    edit([&] {
        auto editable = Archive::editObject<FixtureSampler>(sampler);
        // Three rows and four columns, in that order; the two different numbers would show up a
        // swap of rows and columns in the panel.
        editable->setGrid(FixtureSampler::Grid{3, 4});
        // The refresh runs inside the same edit as the new grid, so both arrive in one commit.
        FixtureSamplers::refresh(sampler, operations);
    });
    settle();
    // The editor is started for the selected space, so the selection has to be in place and
    // settled before the action is triggered.
    engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
    settle();
    engine->fixtureSamplerEditor().editAction()->trigger();
    settle();
    ASSERT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("EditSpaceFixtureSampler"));
    auto* samplerView = panel().findChild<FixtureSamplerPropertyWidget*>();
    ASSERT_NE(samplerView, nullptr);
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(samplerView));
    EXPECT_EQ(samplerView->rowsBox()->value(), 3);
    EXPECT_EQ(samplerView->columnsBox()->value(), 4);
    auto* bar = panel().pageOf(samplerView)->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().first(), engine->fixtureSamplerEditor().commitAction());
    EXPECT_EQ(bar->actions().last(),
              engine->fixtureSamplerPropertyModel().action(FixtureSamplerPropertyModel::BestFitAction))
        << "Best fit";

    // Both the model and the field must show the 5: the model proves that the edit arrived, the
    // field that the answer did not put the old 3 back.
    typeInto(samplerView->rowsBox(), QStringLiteral("5"), Qt::Key_Return);
    settle();
    EXPECT_EQ(engine->fixtureSamplerPropertyModel().value(FixtureSamplerPropertyModel::RowCount).toInt(), 5);
    EXPECT_EQ(samplerView->rowsBox()->value(), 5);
    EXPECT_EQ(samplerView->rowsBox()->maximum(), 1000);
    // The typed rows were checked while still in the editor. Cancel leaves the mode without
    // committing them.
    engine->fixtureSamplerEditor().cancelAction()->trigger();
    settle();
}

TEST(FixturePropertyWidgetTexts, TheUidLabelNamesNoneOneUidOrTheCount)
{
    // An invalid value and an empty list are told apart: the first gives no text, the second says
    // "None".
    EXPECT_EQ(FixturePropertyWidget::uidText(QVariant()), QString());
    EXPECT_EQ(FixturePropertyWidget::uidText(QVariant::fromValue(std::vector<std::uint64_t>{})), QStringLiteral("None"));
    // The first number is printed as four hexadecimal digits and the last as eight, so 0x7ff0 and
    // 0x12 become 7ff0:00000012. The middle number is left out when it is 0.
    const Rdm::DeviceId root(0x7ff0, 0, 0x12);
    EXPECT_EQ(FixturePropertyWidget::uidText(QVariant::fromValue(std::vector<std::uint64_t>{root.toNumber()})),
              QStringLiteral("7ff0:00000012")) << "no third field for sub-device 0";
    // The same numbers with 3 in the middle add ":3" at the end, so two devices that differ only
    // there get different texts.
    const Rdm::DeviceId sub(0x7ff0, 3, 0x12);
    EXPECT_EQ(FixturePropertyWidget::uidText(QVariant::fromValue(std::vector<std::uint64_t>{sub.toNumber()})),
              QStringLiteral("7ff0:00000012:3"));
    // From several ids only the count is shown. The first two differ only in their middle number
    // and are still counted separately, which gives 3 and not 2.
    EXPECT_EQ(FixturePropertyWidget::uidText(QVariant::fromValue(
                  std::vector<std::uint64_t>{root.toNumber(), sub.toNumber(), Rdm::DeviceId(1, 0, 2).toNumber()})),
              QStringLiteral("3 device(s)"));
}

TEST(GroupPropertyWidgetTexts, TheSummaryCountsTheGroupsFixtures)
{
    // The rows go through the wording by case: no fixtures, one group, several groups with the
    // same contents (total equals shared), and several that overlap only in part. In the last row,
    // groups of 3 and 4 fixtures with 2 in common give 3 + 4 - 2 = 5 in total.
    const struct
    {
        unsigned groups, total, shared;
        const char* text;
    } cases[] = {
        {1, 0, 0, "The group(s) is/are empty."},
        {1, 4, 4, "The group contains 4 fixture(s)."},
        {2, 4, 4, "The groups contain the same 4 fixture(s)."},
        {2, 5, 2, "The groups contain 5 fixture(s) in total.\n2 of them is/are in all of the groups."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(GroupPropertyWidget::contentsSummary(entry.groups, entry.total, entry.shared),
                  QString::fromLatin1(entry.text));
}

TEST_F(FixturePanelsInProgram, TwoOverlappingGroupsShowTheirTotalAndTheirSharedFixtures)
{
    // Five fixtures are needed: the first group takes numbers 0 to 2 and the second 1 to 4, so 1
    // and 2 are in both and the union is all five.
    const std::vector<std::uint32_t> boxes =
        addFixtures(BoxKey, hall, {{40, 40}, {100, 40}, {160, 40}, {220, 40}, {280, 40}});
    // Collects the ids of the groups in the archive. Called before and after, it gives the new
    // groups as the difference, so the test does not depend on which ids are handed out.
    const auto groupIds = [] {
        std::set<std::uint32_t> ids;
        auto it = Archive::ObjectIterator<Group>::begin();
        while (it.next())
            ids.insert(std::uint32_t(it.getObjectId()));
        return ids;
    };
    const std::set<std::uint32_t> before = groupIds();
    // The same action serves both selections; it acts on whatever is selected when it is
    // triggered, so the selection is changed and settled before each use.
    QAction* create = fixtureModel().action(FixturePropertyModel::CreateGroupAction);
    selectFixtures({boxes[0], boxes[1], boxes[2]});
    ASSERT_TRUE(create->isEnabled());
    create->trigger();
    settle();
    selectFixtures({boxes[1], boxes[2], boxes[3], boxes[4]});
    create->trigger();
    settle();
    // The set is sized from the selection manager's own capacity for groups, so that a group id
    // has a place in it.
    Pellin::Bitvector groups(engine->services().selectionManager().capacity(VeskoSelectionManager::Groups));
    for (const std::uint32_t id : groupIds())
        if (!before.count(id))
            groups.set(id);
    // Without exactly two new groups the summary below would use another wording, so the test
    // stops here.
    ASSERT_EQ(groups.count(), 2u);
    engine->services().selectionManager().selectGroups(groups, SelectionManager::ClearAndSelect);
    settle();
    auto* groupView = panel().findChild<GroupPropertyWidget*>();
    ASSERT_NE(groupView, nullptr);
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(groupView));
    const QStringList lines = groupView->summaryLabel()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("The groups contain 5 fixture(s) in total."));
    EXPECT_EQ(lines[1], QStringLiteral("2 of them is/are in all of the groups."));
    EXPECT_FALSE(groupView->numberBox()->isEnabled()) << "two numbers";
}

// The start-corner and direction buttons of the array panel draw what they
// choose, each unlike the others: a corner's icon has its weight in that
// corner, and no two of the rectangle's eight icons (nor the circle's two)
// look alike.
TEST_F(FixturePanelsInProgram, TheArrayPanelsCornersAndDirectionsEachHaveAPictureOfTheirOwn)
{
    // Draws an icon in black on white at twice its nominal 24 pixels, which gives more pixels to
    // measure. The fixed ButtonText colour makes the result independent of the running style's
    // palette.
    const auto picture = [](const QString& name) {
        QPalette palette;
        palette.setColor(QPalette::ButtonText, Qt::black);
        const QIcon icon = Icons::tintedIcon(Icons::iconPath(name), palette, 24);
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        icon.paint(&painter, image.rect(), Qt::AlignCenter, QIcon::Normal, QIcon::On);
        // The painter has to finish before the image is returned, because an image must not be
        // handed on while something is still painting on it.
        painter.end();
        return image;
    };
    // Turns brightness into weight: a black pixel counts 255, a white one 0, and a softened edge
    // something between.
    const auto ink = [](const QImage& image, int x, int y) { return 255 - qGray(image.pixel(x, y)); };
    // The values are combinations of edge flags, which is what lets the loop below test them with
    // LeftEdge and TopEdge.
    const int corners[] = {FixtureArray::TopLeft, FixtureArray::TopRight, FixtureArray::BottomLeft,
                           FixtureArray::BottomRight};
    std::vector<std::pair<QString, QImage>> all;
    for (const int corner : corners) {
        const QString name = FixtureArray::startCornerIconName(corner);
        const QImage image = picture(name);
        // Sums for the centre of gravity of the ink: each pixel's position weighted by its
        // darkness.
        double total = 0, sumX = 0, sumY = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                total += ink(image, x, y);
                sumX += double(ink(image, x, y)) * x;
                sumY += double(ink(image, x, y)) * y;
            }
        // An empty icon would have a total of 0, and the division below would then have no
        // meaning.
        ASSERT_GT(total, 0.0) << name.toStdString();
        // Pixel indices run from 0 to 47, so their middle is 23.5. A centre of gravity at x = 18
        // becomes -5.5, left of the middle.
        const QPointF weight(sumX / total - 23.5, sumY / total - 23.5);
        const bool left = corner & FixtureArray::LeftEdge;
        const bool top = corner & FixtureArray::TopEdge;
        // The sign is flipped for right and bottom corners so that one comparison serves both
        // sides: -5.5 for a left corner and +5.5 for a right one both give -5.5, below the limit
        // of -2. An icon whose weight is about central fails.
        EXPECT_LT(left ? weight.x() : -weight.x(), -2.0) << name.toStdString();
        EXPECT_LT(top ? weight.y() : -weight.y(), -2.0) << name.toStdString();
        all.emplace_back(name, image);
    }
    // Four directions for the rectangle and two for the circle. They are only compared with other
    // icons; no centre of gravity is expected of them.
    for (const int direction : {FixtureArray::HorizontalSnake, FixtureArray::VerticalSnake,
                                FixtureArray::HorizontalParallel, FixtureArray::VerticalParallel,
                                FixtureArray::Clockwise, FixtureArray::Anticlockwise}) {
        const QString name = FixtureArray::directionIconName(direction);
        all.emplace_back(name, picture(name));
    }
    // Starting b after a takes each pair once and never compares an icon with itself: ten icons
    // make 45 pairs.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            // differing counts pixels inked in just one of the two icons, inked those with ink in
            // at least one. Measuring against the ink and not against the whole image keeps the
            // shared white background from making thin icons seem alike.
            int differing = 0, inked = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    // The limit of 96 leaves out faint softened edges, so slight differences in
                    // smoothing are not counted.
                    const bool inA = ink(all[a].second, x, y) > 96;
                    const bool inB = ink(all[b].second, x, y) > 96;
                    differing += inA != inB ? 1 : 0;
                    inked += inA || inB ? 1 : 0;
                }
            // More than a third of the joint ink has to differ: with 300 inked pixels, at least
            // 101. Two blank icons give 0 against 0 and fail as well.
            EXPECT_GT(differing, inked / 3) << all[a].first.toStdString() << " and " << all[b].first.toStdString();
        }
}

// The array tool driven from the plan: the fixture painter places boxes 40
// units square and a short drag from the anchor lays out a small array.
class ArrayPanelInProgram : public FixturePanelsInProgram
{
protected:
    // The argument is an offset from Anchor, not a point on the plan: (45, 0) ends the drag at
    // (245, 120), 36 pixels to the right at the view's scale.
    void dragArray(const QPointF& to)
    {
        engine->fixturePainter().startPlacingModel(BoxKey);
        // The tool has to be active before the pointer does anything, otherwise the press would go
        // to whatever mode the plan was in.
        settle();
        QTest::qWait(50);
        QWidget* viewport = view->viewport();
        // The pointer first goes a few pixels beside the anchor, so that the move onto the anchor
        // is a real change of position.
        QTest::mouseMove(viewport, inView(Anchor) + QPoint(4, 4));
        QTest::mouseMove(viewport, inView(Anchor));
        QApplication::processEvents();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(Anchor));
        // A first short move of 10 units, or 8 pixels, starts the drag. It is settled on its own
        // so that the state machine can take up the array gesture before the longer moves arrive.
        QTest::mouseMove(viewport, inView(Anchor + QPointF(10, 0)));
        settle();
        QTest::mouseMove(viewport, inView(Anchor + to / 2));
        QTest::mouseMove(viewport, inView(Anchor + to));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(Anchor + to));
        settle();
    }
    ArrayCreationWidget* arrayView() const { return panel().findChild<ArrayCreationWidget*>(); }
    ArrayCreationToolPropertyModel& arrayModel() const { return engine->arrayCreationToolPropertyModel(); }

    static inline const QPointF Anchor{200, 120};
};

TEST_F(ArrayPanelInProgram, AnArrayDrawnWithTheToolIsSetToThreeByTwoInItsPanelAndCommitted)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // Counted before the drag, so the difference at the end covers whatever the gesture and the
    // Commit create together.
    const std::size_t before = std::size_t(Archive::getArrayObjectCount(Fixture::_getArrayId()));
    dragArray(QPointF(45, 0));
    // The named state is asked whether it is active; this holds even if the machine is in a state
    // nested below it.
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
    ArrayCreationWidget* arrays = arrayView();
    ASSERT_NE(arrays, nullptr);
    ASSERT_EQ(panel().currentWidget(), panel().pageOf(arrays));
    RectangularArrayCreationPropertyWidget* page = arrays->rectangularPage();
    ASSERT_EQ(arrays->pages()->currentWidget(), page);
    ASSERT_TRUE(page->isVisible());
    // The corner that the drag produced is only recorded here. Its exact place depends on pixel
    // rounding, so the test asks that it stay put, not that it have a certain value.
    const double cornerX = page->xBox()->value();
    const double cornerY = page->yBox()->value();

    typeInto(page->columnsBox(), QStringLiteral("3"), Qt::Key_Return);
    settle();
    typeInto(page->rowsBox(), QStringLiteral("2"), Qt::Key_Return);
    settle();
    // Columns are the width and rows the height, so three columns by two rows read as 3 x 2.
    EXPECT_EQ(arrayModel().value(FixtureArray::Size).toSize(), QSize(3, 2));
    EXPECT_DOUBLE_EQ(page->xBox()->value(), cornerX) << "the corner stays";
    EXPECT_DOUBLE_EQ(page->yBox()->value(), cornerY);

    // The panel's Commit creates the six fixtures as one project step.
    const int steps = stack().count();
    // The button is found by the text of its action, since the page may hold other tool buttons;
    // if several matched, the last would be used.
    QToolButton* commit = nullptr;
    for (QToolButton* button : panel().pageOf(arrays)->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->text() == QStringLiteral("Commit"))
            commit = button;
    ASSERT_NE(commit, nullptr);
    ASSERT_TRUE(commit->isEnabled());
    QTest::mouseClick(commit, Qt::LeftButton);
    settle();
    // Three columns by two rows make six fixtures, but the project's stack grows by one step only.
    // The edits made in the panel beforehand are no part of that count.
    EXPECT_EQ(std::size_t(Archive::getArrayObjectCount(Fixture::_getArrayId())), before + 6);
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Create Fixture Array"));
}

// The spacing typed into the panel is the gap between fixtures, edge to
// edge, as its tips say: boxes 40 mm wide 20 mm apart stand 60 mm from
// centre to centre.
TEST_F(ArrayPanelInProgram, TheSpacingIsTheGapBetweenFixturesAsItsTipsSay)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    dragArray(QPointF(45, 0));
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
    RectangularArrayCreationPropertyWidget* page = arrayView()->rectangularPage();
    ASSERT_TRUE(page->isVisible());
    typeInto(page->columnsBox(), QStringLiteral("3"), Qt::Key_Return);
    settle();
    // The project measures in centimetres: 2 cm is 20 mm.
    typeInto(page->xSpacingBox()->spinBox(), QStringLiteral("2"), Qt::Key_Return);
    settle();
    ASSERT_DOUBLE_EQ(arrayModel().value(FixtureArray::XSpacing).toDouble(), 20.0);
    const std::vector<FixtureArray::Element>& elements = arrayModel().elements();
    // The drag along x left a single row, so three columns mean three elements.
    ASSERT_EQ(elements.size(), 3u);
    std::vector<double> xs;
    for (const FixtureArray::Element& element : elements)
        xs.push_back(element.x);
    // Sorted by x so that the distances below do not depend on the order in which the model lists
    // the elements.
    std::sort(xs.begin(), xs.end());
    // Half a box, the gap and half a box again: 20 + 20 + 20 = 60. Had the spacing been taken from
    // centre to centre, this would be 20.
    EXPECT_NEAR(xs[1] - xs[0], 60.0, 0.01);
    EXPECT_NEAR(xs[2] - xs[1], 60.0, 0.01);
    EXPECT_TRUE(page->xSpacingBox()->toolTip().startsWith(QStringLiteral("The gap between neighbouring fixtures")))
        << page->xSpacingBox()->toolTip().toStdString();
}

TEST_F(ArrayPanelInProgram, ACornerEditKeepsTheCornerAsOneChangeAndOneUndoStep)
{
    // The tool started by its first gesture, its own stack active, and the
    // array placed as the end of following the pointer places it.
    dragArray(QPointF(45, 0));
    ArrayCreationToolPropertyModel& model = arrayModel();
    ASSERT_TRUE(push(std::make_unique<InitialiseFixtureArrayCommand>(engine->services().stateMachine(), model)));
    ArrayCreationWidget* arrays = arrayView();
    ASSERT_NE(arrays, nullptr);
    RectangularArrayCreationPropertyWidget* page = arrays->rectangularPage();
    // Three by two fixtures of 40 x 40 spaced 10 apart about (200, 150):
    // the first corner lies at (130, 105).
    ASSERT_TRUE(model.setValues({{FixtureArray::Width, 3},
                                 {FixtureArray::Height, 2},
                                 {FixtureArray::FixtureWidth, 40},
                                 {FixtureArray::FixtureHeight, 40},
                                 {FixtureArray::XSpacing, 10.0},
                                 {FixtureArray::YSpacing, 10.0},
                                 {FixtureArray::Angle, 0},
                                 {FixtureArray::LocalPosition, QPointF(200, 150)}}));
    settle();
    ASSERT_EQ(model.value(FixtureArray::FixtureExtent).toSize(), QSize(40, 40));
    ASSERT_EQ(model.value(FixtureArray::LocalPosition).toPointF(), QPointF(200, 150));
    // Three columns take 3 x 40 + 2 x 10 = 140, and half of that left of 200 is 130. Two rows take
    // 2 x 40 + 10 = 90, and half of that above 150 is 105.
    EXPECT_DOUBLE_EQ(page->xBox()->value(), 130);
    EXPECT_DOUBLE_EQ(page->yBox()->value(), 105);

    // The array tool keeps an undo stack of its own, separate from the project's, and the single
    // step is expected there.
    QUndoStack& tool = model.undoStack();
    const int steps = tool.count();
    // Counts the model's batch signals. Width and position set one after the other would show as
    // two changes, with the corner out of place in between.
    int batches = 0;
    QObject::connect(&model, &ArrayCreationToolPropertyModel::multipleValuesChanged, &model, [&] { ++batches; });
    // A fourth column makes the array 190 wide and no longer 140. The model stores the centre, so
    // keeping the left edge at 130 means moving the centre by half the 50 gained, from 200 to 225.
    page->columnsBox()->setValue(4);
    settle();
    EXPECT_EQ(model.value(FixtureArray::Width).toInt(), 4);
    // Four columns reach 95 either side of the centre, which moves right.
    EXPECT_EQ(model.value(FixtureArray::LocalPosition).toPointF(), QPointF(225, 150));
    EXPECT_DOUBLE_EQ(page->xBox()->value(), 130);
    EXPECT_DOUBLE_EQ(page->yBox()->value(), 105);
    EXPECT_EQ(tool.count(), steps + 1) << "one step for both values";
    EXPECT_EQ(batches, 1) << "one change";
    // One undo has to bring back both the column count and the centre; if only the width went
    // back, the corner would be left at 155.
    tool.undo();
    settle();
    EXPECT_EQ(model.value(FixtureArray::Width).toInt(), 3);
    EXPECT_EQ(model.value(FixtureArray::LocalPosition).toPointF(), QPointF(200, 150));
}

TEST_F(ArrayPanelInProgram, TheFixtureAngleSnapsToQuarterTurnsAndTheGridAngleWraps)
{
    // Angles wrap into a single turn: -1 + 360 = 359 and 400 - 360 = 40.
    EXPECT_EQ(ArrayCreationPropertyWidget::normaliseAngle(-1), 359);
    EXPECT_EQ(ArrayCreationPropertyWidget::normaliseAngle(400), 40);
    // Rounds to the nearest quarter turn, with the halfway point going up: 45 gives 90 but 44
    // gives 0. At the top this reaches 360 and does not fall back to 0, as 315 and 359 show, while
    // a negative angle is wrapped first, so -90 gives 270.
    const std::pair<int, int> snaps[] = {{45, 90}, {44, 0}, {-90, 270}, {135, 180}, {315, 360}, {359, 360}, {0, 0}};
    for (const auto& [typed, snapped] : snaps)
        EXPECT_EQ(ArrayCreationPropertyWidget::snapFixtureAngle(typed), snapped) << typed;

    dragArray(QPointF(45, 0));
    RectangularArrayCreationPropertyWidget* page = arrayView()->rectangularPage();
    ArrayCreationToolPropertyModel& model = arrayModel();
    typeInto(page->fixtureAngleBox(), QStringLiteral("45"), Qt::Key_Return);
    settle();
    // The field shows the snapped 90 and not the typed 45, so the corrected value has to travel
    // back from the model into the panel.
    EXPECT_EQ(page->fixtureAngleBox()->value(), 90);
    EXPECT_EQ(model.value(FixtureArray::FixtureAngle).toInt(), 90);
    typeInto(page->fixtureAngleBox(), QStringLiteral("44"), Qt::Key_Return);
    settle();
    EXPECT_EQ(page->fixtureAngleBox()->value(), 0);
    EXPECT_EQ(model.value(FixtureArray::FixtureAngle).toInt(), 0);
    // The field has to accept a minus sign for this; what is stored is the same direction counted
    // the other way, 360 - 90 = 270.
    typeInto(page->fixtureAngleBox(), QStringLiteral("-90"), Qt::Key_Return);
    settle();
    EXPECT_EQ(model.value(FixtureArray::FixtureAngle).toInt(), 270);
    // A step down from 0 stores 359.
    typeInto(page->gridAngleBox(), QStringLiteral("0"), Qt::Key_Return);
    settle();
    page->gridAngleBox()->setFocus();
    QTest::keyClick(page->gridAngleBox(), Qt::Key_Down);
    settle();
    EXPECT_EQ(model.value(FixtureArray::Angle).toInt(), 359);
    // More than a turn is refused at its last digit, and the field keeps the
    // angle it had rather than the 40 the first two digits would make.
    typeInto(page->gridAngleBox(), QStringLiteral("400"), Qt::Key_Return);
    settle();
    EXPECT_EQ(model.value(FixtureArray::Angle).toInt(), 359);
}

TEST_F(ArrayPanelInProgram, TheCircleFollowsTheModelAndTheCanvasBoundsItsRadiusAndCentre)
{
    dragArray(QPointF(45, 0));
    ArrayCreationWidget* arrays = arrayView();
    ASSERT_NE(arrays, nullptr);
    CircularArrayCreationPropertyWidget* circle = arrays->circularPage();
    // The project's canvas becomes a layout of 6000 x 4000 mm.
    edit([&] {
        // The canvas size comes from the layout with id 0. An existing one is edited and a missing
        // one is created, so the test works whichever way the project was set up.
        if (Archive::findCommittedObject<Layout>(0)) {
            Archive::editObject<Layout>(0)->getProperties().size = QSize(6000, 4000);
        } else {
            auto layout = std::make_shared<Layout>();
            layout->getProperties().size = QSize(6000, 4000);
            Archive::ObjectId id = 0;
            Archive::addObject(Layout::_getArrayId(), id, Archive::PointerBase(layout));
        }
    });
    // The model is asked to read the canvas again after the commit, before the limits of the
    // fields are checked.
    arrayModel().refreshCanvasSize();
    settle();
    ASSERT_EQ(arrayModel().value(FixtureArray::CanvasSize).toSize(), QSize(6000, 4000));
    EXPECT_DOUBLE_EQ(circle->radiusBox()->minimum(), 0);
    // A circle must fit the canvas both ways, so the largest radius is half the shorter side: 4000
    // / 2 = 2000. The centre may lie anywhere from edge to edge, hence 6000 and 4000 below.
    EXPECT_DOUBLE_EQ(circle->radiusBox()->maximum(), 2000);
    EXPECT_DOUBLE_EQ(circle->xBox()->maximum(), 6000);
    EXPECT_DOUBLE_EQ(circle->yBox()->maximum(), 4000);
    EXPECT_DOUBLE_EQ(circle->xBox()->minimum(), 0);

    // Choosing the circle asks the model; its page shows once the model has it.
    VeskoSegmentedControl* selector = arrays->shapeSelector();
    // The segment is found by the shape it stands for and not by its position, so the order of the
    // buttons does not matter.
    selector->clickSegment(selector->findData(FixtureArray::Circle));
    settle();
    ASSERT_EQ(arrayModel().value(FixtureArray::ShapeProperty).toInt(), int(FixtureArray::Circle));
    EXPECT_EQ(arrays->pages()->currentWidget(), circle);
    // isVisibleTo() asks whether the row itself is hidden within its page, whichever page the
    // stack is showing. That is why the rectangle's rows can be checked while the circle's page is
    // in front.
    EXPECT_TRUE(circle->radiusBox()->isVisibleTo(circle)) << "the radius row follows the radius";
    EXPECT_TRUE(circle->radiusBox()->isEnabled());
    EXPECT_FALSE(arrays->rectangularPage()->rowsBox()->isVisibleTo(arrays->rectangularPage()));
    // Going back shows that the switch works both ways and that the radius row is hidden again
    // with the circle.
    selector->clickSegment(selector->findData(FixtureArray::Rectangle));
    settle();
    EXPECT_EQ(arrays->pages()->currentWidget(), arrays->rectangularPage());
    EXPECT_FALSE(circle->radiusBox()->isVisibleTo(circle));
}

// The effect order of the hall's fixtures edited from the hall's panel.
class FixtureOrderInProgram : public FixturePanelsInProgram
{
protected:
    // The action works on the selected space, so the hall is selected first. The assertion at the
    // end leaves only this helper, so callers have to look at HasFatalFailure() before they go on.
    void enterOrderMode()
    {
        engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
        settle();
        engine->spacePropertyModel().action(SpacePropertyModel::EffectOrderAction)->trigger();
        settle();
        ASSERT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("EditFixtureOrder"));
    }
};

TEST_F(FixtureOrderInProgram, ThePopoverAppliesThePatternFromTheFirstNumberAndStartsAgainAtOne)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The mode's page is built as the mode first shows it, not with the window.
    EXPECT_EQ(engine->gui().findChild<FixtureOrderEditorContextWidget*>(), nullptr);
    // A 2 x 2 block: top row left to right, then the bottom row.
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, {{60, 60}, {160, 60}, {60, 160}, {160, 160}});
    enterOrderMode();
    if (HasFatalFailure())
        return;
    // The mode uses two places at once: a page in the context panel, which holds the popover's
    // form, and the order page in the properties panel.
    ContextWidget* context = engine->gui().contextPanel();
    ASSERT_EQ(context->currentPage(), int(ContextWidget::FixtureOrderPage));
    auto* orderContext = context->page(ContextWidget::FixtureOrderPage)->findChild<FixtureOrderEditorContextWidget*>();
    ASSERT_NE(orderContext, nullptr);
    ASSERT_TRUE(orderContext->isVisible());
    auto* orderView = panel().findChild<FixtureOrderWidget*>();
    ASSERT_NE(orderView, nullptr);
    EXPECT_EQ(panel().currentWidget(), panel().pageOf(orderView));

    FixtureOrderShortcutWidget* form = orderContext->shortcuts();
    // Made after the mode was entered, because entering it selects the hall; these four are the
    // fixtures the popover will number.
    engine->services().selectionManager().selectFixtures(
        [&] {
            Pellin::Bitvector set(2000);
            for (const std::uint32_t id : boxes)
                set.set(id);
            return set;
        }(),
        SelectionManager::ClearAndSelect);
    settle();
    orderContext->topologyAction()->showPopoverWithin(orderContext);
    settle();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->firstNumberBox()->value(), 1);

    // Top right, vertical snake, from 5: down the right column, up the left one.
    form->startCornerControl()->clickSegment(form->startCornerControl()->findData(FixtureArray::TopRight));
    form->directionControl()->clickSegment(form->directionControl()->findData(1));
    // Tab finishes the number while the popover stays open, so that the button below is what
    // applies it.
    typeInto(form->firstNumberBox(), QStringLiteral("5"), Qt::Key_Tab);
    QTest::mouseClick(form->commitButton(), Qt::LeftButton);
    settle();
    FixtureOrderEditor& editor = engine->fixtureOrderEditor();
    // By position in the list, 1 is top right, 3 bottom right, 2 bottom left and 0 top left.
    // Starting at 5 and turning at the bottom gives 5, 6, 7 and 8 in that order.
    EXPECT_EQ(editor.orderOf(boxes[1]), 5);
    EXPECT_EQ(editor.orderOf(boxes[3]), 6);
    EXPECT_EQ(editor.orderOf(boxes[2]), 7);
    EXPECT_EQ(editor.orderOf(boxes[0]), 8);
    // The step lies on the editor's own stack, and its text names the way taken: downwards first,
    // snaking towards the left.
    EXPECT_EQ(editor.undoStack().undoText(), QStringLiteral("Set Effect Order to Top to Bottom Snake Left"));
    EXPECT_FALSE(form->isVisible()) << "the popover closed";

    // Reopened: the corner and direction stay, the first number is 1 again.
    orderContext->topologyAction()->showPopoverWithin(orderContext);
    settle();
    ASSERT_TRUE(form->isVisible());
    // A first number left over from the last use would number the next selection from 5 unnoticed,
    // so it starts afresh while the pattern is kept.
    EXPECT_EQ(form->firstNumberBox()->value(), 1);
    EXPECT_EQ(form->startCornerControl()->currentData().toInt(), int(FixtureArray::TopRight));
    EXPECT_EQ(form->directionControl()->currentData().toInt(), 1);

    // The bottom right corner turns the raster icons.
    form->startCornerControl()->clickSegment(form->startCornerControl()->findData(FixtureArray::BottomRight));
    EXPECT_EQ(form->shownDirectionIcon(2), QStringLiteral("scan_order_left"));
    EXPECT_EQ(form->shownDirectionIcon(3), QStringLiteral("scan_order_up"));
    form->startCornerControl()->clickSegment(form->startCornerControl()->findData(FixtureArray::TopLeft));
    EXPECT_EQ(form->shownDirectionIcon(2), QStringLiteral("scan_order_right"));
    EXPECT_EQ(form->shownDirectionIcon(3), QStringLiteral("scan_order_down"));
    // The popover belongs to the mode's page, so it is closed before Cancel leaves the mode.
    Popover::closeAll();
    engine->fixtureOrderEditor().cancelAction()->trigger();
    settle();
}

TEST(FixtureOrderShortcutIcons, EachCornerTurnsTheRasterAndSnakeIcons)
{
    // The table follows the bits of the corner value. Corners with bit 1 (3 and 9) scan down and
    // those with bit 4 (6 and 12) scan up; bit 2 (3 and 6) scans right and bit 8 (9 and 12) scans
    // left. The snake icons are alike for opposite corners: 3 shares them with 12, and 9 with 6.
    const struct
    {
        int corner;
        const char* icons[4]; // directions 2, 3, 0, 1
    } cases[] = {
        {3, {"scan_order_right", "scan_order_down", "scan_order_right_left", "scan_order_down_up"}},
        {9, {"scan_order_left", "scan_order_down", "scan_order_left_right", "scan_order_up_down"}},
        {6, {"scan_order_right", "scan_order_up", "scan_order_left_right", "scan_order_up_down"}},
        {12, {"scan_order_left", "scan_order_up", "scan_order_right_left", "scan_order_down_up"}},
    };
    // Has to stay in the order in which the icons are listed in the table, since both are read
    // with the same index.
    const int directions[] = {2, 3, 0, 1};
    for (const auto& entry : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(FixtureOrderShortcutWidget::directionIconName(entry.corner, directions[i]),
                      QString::fromLatin1(entry.icons[i]))
                << entry.corner << " " << directions[i];
}

TEST_F(FixtureOrderInProgram, AMixedEffectOrderLeftUntouchedNumbersNothing)
{
    const std::vector<std::uint32_t> boxes = addFixtures(BoxKey, hall, {{60, 60}, {160, 60}});
    enterOrderMode();
    if (HasFatalFailure())
        return;
    FixtureOrderEditor& editor = engine->fixtureOrderEditor();
    // The orders are set one fixture at a time to make them differ; setting them with both
    // selected would give both the same number.
    selectFixtures({boxes[0]});
    editor.setSelectionOrder(3);
    selectFixtures({boxes[1]});
    editor.setSelectionOrder(4);
    selectFixtures(boxes);
    auto* orderView = panel().findChild<FixtureOrderWidget*>();
    ASSERT_NE(orderView, nullptr);
    QSpinBox* box = orderView->effectOrderBox();
    EXPECT_TRUE(box->cleanText().isEmpty());
    // Taken after the two set-up steps, so the count stays the same only if leaving the empty
    // field adds nothing.
    const int steps = editor.undoStack().count();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(editor.undoStack().count(), steps);
    EXPECT_EQ(editor.orderOf(boxes[0]), 3);
    EXPECT_EQ(editor.orderOf(boxes[1]), 4);
    // The same field does write once something is typed. Both fixtures get 7 itself, not 7 and 8:
    // the field sets one number for the whole selection, while the popover counts upwards.
    typeInto(box, QStringLiteral("7"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(editor.orderOf(boxes[0]), 7);
    EXPECT_EQ(editor.orderOf(boxes[1]), 7);
    editor.cancelAction()->trigger();
    settle();
}

} // namespace FixturePanelsInProgramTestFile
