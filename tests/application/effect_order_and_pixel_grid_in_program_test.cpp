// The effect order and the pixel grid edited on the plan of the running
// program, through the real main window offscreen: "Edit effect order..."
// of the space view, a click on a fixture, + on the keyboard, a scan
// pattern, Tab, and Commit on the mode's tool bar make one Edit > Undo step;
// "Edit pixel grid..." for a space, a handle dragged with the mouse and
// Commit make another. On a virtual display the plan is grabbed from the
// screen in both modes.

#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/opened_plan.h"
#include "application/picture_run.h"
#include "commands/fixture_samplers.h"
#include "editors/fixture_order_editor.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/fixture_sampler_renderer.h"
#include "model/programming/fixture_sampler.h"
#include "operations/space_operations.h"
#include "plan/plan_tool.h"
#include "plan/vesko_plan_scene.h"
#include "programming/timeline_builder.h"
#include "property_models/space_property_model.h"
#include "widgets/state_tool_bar.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace EffectOrderAndPixelGridInProgramTestFile {

using AppTest::OpenedPlan;

// The visible tool button of an action anywhere in the window; null when none shows it.
QToolButton* buttonOf(QWidget& window, QAction* action)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

void click(QWidget& window, QAction* action)
{
    QApplication::processEvents();
    QToolButton* button = buttonOf(window, action);
    ASSERT_NE(button, nullptr) << action->text().toStdString() << " shows no button";
    ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void settle(OpenedPlan& shown)
{
    flushStateMachineEvents(&shown.engine.services().stateMachine());
    TimelineBuilder::waitUntilIdle(nullptr);
    QApplication::processEvents();
}

// Space 0 selected and its effect order edited: the fixture placed in it
// clicked on the plan and raised by +.
void enterOrderMode(OpenedPlan& shown)
{
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    selection.selectSpace(0, SelectionManager::ClearAndSelect);
    settle(shown);
    click(shown.gui, shown.engine.spacePropertyModel().action(SpacePropertyModel::EffectOrderAction));
    settle(shown);
    ASSERT_EQ(shown.engine.services().stateMachine().currentStateName(), QStringLiteral("EditFixtureOrder"));
}

// A space made as the space painter makes it (with its sampler and pixel
// matrix), in the project space right of the others, its grid 3 x 4.
std::uint32_t addGridSpace(OpenedPlan& shown)
{
    std::uint32_t space = 0;
    {
        Archive::EditContext edit(0);
        space = TarnelOperations::createSpace(QPointF(4500, 500), QPolygonF(QRectF(0, 0, 2400, 1800)), 0);
        edit.commit();
    }
    const std::uint32_t sampler = Archive::findObject<Space>(space)->getFixtureSampler();
    TimelineBuilder::Operations operations;
    {
        Archive::EditContext edit(0);
        auto editable = Archive::editObject<FixtureSampler>(sampler);
        editable->setGeometry(FixtureSamplerGeometry{QPointF(1200, 900), QSizeF(1600, 1200), 0});
        editable->setGrid(FixtureSampler::Grid{3, 4});
        FixtureSamplers::refresh(sampler, operations);
        edit.commit();
    }
    settle(shown);
    return space;
}

// The space selected and its pixel grid edited.
void enterPixelGridMode(OpenedPlan& shown, std::uint32_t space)
{
    shown.engine.services().selectionManager().selectSpace(space, SelectionManager::ClearAndSelect);
    settle(shown);
    click(shown.gui, shown.engine.fixtureSamplerEditor().editAction());
    settle(shown);
    ASSERT_EQ(shown.engine.services().stateMachine().currentStateName(), QStringLiteral("EditSpaceFixtureSampler"));
}

TEST(EffectOrderAndPixelGridInProgram, AnOrderEditIsOneUndoStepAndSoIsAPixelGridDrag)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    VeskoPlanView& view = *shown.gui.planView();
    QWidget* port = view.viewport();
    QUndoStack& project = *shown.engine.services().undoFramework().baseStack();
    FixtureOrderEditor& order = shown.engine.fixtureOrderEditor();
    const int stepsBefore = project.count();
    const std::uint32_t fixture = Archive::findObject<FixtureInstance>(AppTest::OpenedPlanFile::MovedInstance)->getFixtureId();
    const std::uint32_t storedBefore = Archive::findObject<Fixture>(fixture)->getFixtureOrder();

    enterOrderMode(shown);
    auto* bar = shown.gui.findChild<StateToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tipLabel()->text(), QStringLiteral("Press +/- to increment/decrement. Press Escape to cancel."));
    EXPECT_TRUE(order.fixturesInScope().test(fixture));
    // A click on the fixture selects it; + raises its order by a local step.
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, view.mapFromScene(AppTest::OpenedPlanFile::Before));
    settle(shown);
    ASSERT_TRUE(shown.engine.services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));
    const std::int32_t shownBefore = order.orderOf(fixture);
    QTest::keyClick(port, Qt::Key_Plus);
    settle(shown);
    EXPECT_EQ(order.orderOf(fixture), shownBefore == -1 ? 1 : std::min(shownBefore + 1, 2000));
    EXPECT_EQ(order.undoStack().count(), 1);
    // A scan pattern is a step of its own; Tab selects the first order group.
    order.applyScanOrder(3, 2, 5);
    EXPECT_EQ(order.undoStack().count(), 2);
    const std::int32_t numbered = order.orderOf(fixture);
    EXPECT_TRUE(numbered == 5 || numbered == 6) << "two fixtures numbered from 5: " << numbered;
    shown.engine.services().selectionManager().selectFixtures(Pellin::Bitvector(2000), SelectionManager::ClearAndSelect);
    QTest::keyClick(port, Qt::Key_Tab);
    EXPECT_EQ(shown.engine.services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture), numbered == 5)
        << "Tab from nothing selects order 5";
    EXPECT_EQ(project.count(), stepsBefore) << "nothing in the project before Commit";
    click(*bar, order.commitAction());
    settle(shown);
    EXPECT_EQ(shown.engine.services().stateMachine().currentStateName(), QStringLiteral("Select"));
    ASSERT_EQ(project.count(), stepsBefore + 1) << "one Edit > Undo step";
    EXPECT_EQ(Archive::findObject<Fixture>(fixture)->getFixtureOrder(), std::uint32_t(numbered));
    shown.engine.services().undoFramework().undoAction()->trigger();
    settle(shown);
    EXPECT_EQ(Archive::findObject<Fixture>(fixture)->getFixtureOrder(), storedBefore);
    shown.engine.services().undoFramework().redoAction()->trigger();
    settle(shown);

    // The pixel grid of a new space: its right edge dragged outwards.
    const std::uint32_t gridSpace = addGridSpace(shown);
    const int stepsWithSpace = project.count();
    enterPixelGridMode(shown, gridSpace);
    FixtureSamplerEditor& grid = shown.engine.fixtureSamplerEditor();
    const std::uint32_t sampler = grid.samplerId();
    ASSERT_NE(sampler, FixtureSamplerEditor::NoId);
    const FixtureSamplerGeometry before = FixtureSamplers::rect(sampler);
    const FixtureSamplerRenderer& renderer = grid.renderer();
    const QRectF local = renderer.localRect();
    const QPoint edge = view.mapFromScene(renderer.localTransform().map(QPointF(local.right(), 0)));
    const QPoint outwards = view.mapFromScene(renderer.localTransform().map(QPointF(local.right() + local.width() / 2, 0)));
    QTest::mouseMove(port, edge);
    EXPECT_EQ(renderer.hitFlags(), FixtureSamplerRenderer::Right);
    EXPECT_EQ(port->cursor().shape(), Qt::BlankCursor) << "the turned picture stands in";
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, edge);
    QTest::mouseMove(port, (edge + outwards) / 2);
    QTest::mouseMove(port, outwards);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, outwards);
    settle(shown);
    const FixtureSamplerGeometry dragged = FixtureSamplers::rect(sampler);
    EXPECT_GT(dragged.size.width(), before.size.width() * 1.3);
    EXPECT_EQ(project.count(), stepsWithSpace) << "the drags are the mode's own steps";
    // The mode's own Commit on the tool bar.
    click(*bar, shown.engine.services().stateMachine().editSpaceFixtureSamplerState()->commitAction());
    settle(shown);
    EXPECT_EQ(shown.engine.services().stateMachine().currentStateName(), QStringLiteral("Select"));
    ASSERT_EQ(project.count(), stepsWithSpace + 1);
    EXPECT_TRUE(shown.engine.services().selectionManager().isSelected(VeskoSelectionManager::Spaces, gridSpace)) << "selected again";
    shown.engine.services().undoFramework().undoAction()->trigger();
    settle(shown);
    EXPECT_EQ(FixtureSamplers::rect(sampler), before);
}

// While a pixel-grid mode runs its renderer is the plan's one active tool
// and has the pointer; the mode's Commit gives the pointer back to the plan.
TEST(EffectOrderAndPixelGridInProgram, ThePixelGridIsThePlansActiveToolOnlyWhileItsModeRuns)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    VeskoPlanScene& plan = shown.engine.planScene();
    EXPECT_EQ(plan.activeTool(), nullptr) << "the plan's own selection has the pointer";
    enterPixelGridMode(shown, addGridSpace(shown));
    FixtureSamplerRenderer& renderer = shown.engine.fixtureSamplerEditor().renderer();
    EXPECT_EQ(plan.activeTool(), static_cast<PlanTool*>(&renderer));
    auto* bar = shown.gui.findChild<StateToolBar*>();
    ASSERT_NE(bar, nullptr);
    click(*bar, shown.engine.services().stateMachine().editSpaceFixtureSamplerState()->commitAction());
    settle(shown);
    EXPECT_EQ(shown.engine.services().stateMachine().currentStateName(), QStringLiteral("Select"));
    EXPECT_EQ(plan.activeTool(), nullptr);
}

// Started by the picture test below on a virtual display: the plan before,
// while the effect order is edited and while the pixel grid is edited, with
// the sampler's place in the window.
TEST(EffectOrderAndPixelGridPicture, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_ORDER_GRID_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by EffectOrderAndPixelGridPicture.BothModesShowOnAVirtualDisplay";
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    VeskoPlanView& view = *shown.gui.planView();
    const auto grab = [&](const QString& name) {
        QTest::qWait(600);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(shown.gui.winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("before.png")));
    enterOrderMode(shown);
    ASSERT_TRUE(grab(QStringLiteral("order.png")));
    shown.engine.fixtureOrderEditor().cancelAction()->trigger();
    settle(shown);
    enterPixelGridMode(shown, addGridSpace(shown));
    const FixtureSamplerRenderer& renderer = shown.engine.fixtureSamplerEditor().renderer();
    ASSERT_TRUE(grab(QStringLiteral("grid.png")));
    const QRect inView = view.mapFromScene(renderer.planArea()).boundingRect().adjusted(-4, -4, 4, 4);
    const QRect area(view.viewport()->mapTo(&shown.gui, inView.topLeft()), inView.size());
    const QRect whole(view.viewport()->mapTo(&shown.gui, QPoint(0, 0)), view.viewport()->size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (const QRect& place : {area, whole})
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toLatin1());
}

TEST(EffectOrderAndPixelGridPicture, BothModesShowOnAVirtualDisplay)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_ORDER_GRID_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("modes-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_ORDER_GRID_PICTURE"), prefix,
                                            QStringLiteral("EffectOrderAndPixelGridPicture.GrabbedFromTheScreen")));
    const QImage before(prefix + QStringLiteral("before.png"));
    const QImage order(prefix + QStringLiteral("order.png"));
    const QImage grid(prefix + QStringLiteral("grid.png"));
    ASSERT_FALSE(before.isNull());
    ASSERT_EQ(before.size(), order.size());
    ASSERT_EQ(before.size(), grid.size());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const QRect sampler = places[0].intersected(grid.rect());
    const QRect plan = places[1].intersected(grid.rect());
    ASSERT_GT(sampler.width() * sampler.height(), 100);
    const auto changed = [&](const QImage& a, const QImage& b, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    };
    // Neither picture is blank: the plan shows several colours in each mode.
    EXPECT_GE(TestSupport::colourCount(order, plan), 3);
    EXPECT_GE(TestSupport::colourCount(grid, plan), 3);
    // The order mode's markers and the grid's frame, lines and dimmed
    // surroundings changed the plan.
    EXPECT_GT(changed(before, order, plan), 20);
    EXPECT_GT(changed(before, grid, sampler), 20);
    EXPECT_GT(changed(before, grid, plan), changed(before, grid, sampler)) << "the plan outside the grid is dimmed";
}

} // namespace EffectOrderAndPixelGridInProgramTestFile
