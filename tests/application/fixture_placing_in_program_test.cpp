// Placing a fixture in the running application: the real engine and main
// window with the plan view, offscreen, on a project of two spaces. The
// painter is started with a fixture model, the pointer moved over the hall
// and clicked through the view's viewport: the preview follows, the state
// tool bar shows the mode's title, the click makes one fixture in the hall,
// and one undo from the undo action takes it away again. The same preview is
// grabbed from a virtual X display to see it drawn over the plan.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "application/scripted_drag.h"
#include "archive/access.h"
#include "commands/create_scene_command.h"
#include "commands/operation_message_box.h"
#include "model/programming/scene.h"
#include "models/group_membership_model.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/plan/plan_tool_tip.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/plan_fixture.h"
#include "plan/plan_tool.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "property_models/fixture_property_model.h"
#include "style/vesko_length_strategy.h"
#include "text_utils/text_utils.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsSceneDragDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace FixturePlacingInProgramTestFile {

const FixtureModelKey SpotKey(33, 1, 1);
const QPointF Target(300, 200); // inside the hall, on the plan

class FixturePlacingInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(SpotKey, 1, 3, QStringLiteral("Spot"), FixtureModelSpec::ClassSpot, 120, 0);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        // The hall and the room fill the view.
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(500, 200));
        // Snapping follows a preference other tests may have left on: off
        // here, so that the preview sits under the pointer.
        engine->planScene().setSnapToGridSpacing(false);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        engine->fixturePainter().install(nullptr);
        FixtureCommandsProject::TearDown();
    }
    QPoint inView(const QPointF& plan) const { return view->mapFromScene(plan); }
    std::size_t fixtureCount() const
    {
        std::size_t count = 0;
        auto it = Archive::ObjectIterator<Fixture>::begin();
        while (it.next())
            ++count;
        return count;
    }
    // Starts placing the model and moves the pointer over the target.
    const PlanFixture* hoverWithPreview()
    {
        engine->fixturePainter().startPlacingModel(SpotKey);
        flushStateMachineEvents(&engine->services().stateMachine());
        // The state tool bar shows the mode and the window lays the view out
        // again: the pointer's last move comes after that.
        QTest::qWait(50);
        QTest::mouseMove(view->viewport(), inView(Target) + QPoint(4, 4));
        QTest::qWait(50);
        QTest::mouseMove(view->viewport(), inView(Target));
        QApplication::processEvents();
        FixturePainterPolicy* policy = engine->fixturePainter().policy();
        return policy && policy->previewItems().size() == 1 ? policy->previewItems()[0].item.get() : nullptr;
    }

    VeskoPlanView* view = nullptr;
};

TEST_F(FixturePlacingInProgram, AClickOnThePlanPlacesAFixtureInTheHallAndOneUndoTakesItAway)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const PlanFixture* preview = hoverWithPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(engine->planScene().getInteractionState(), VeskoPlanScene::PlacingFixtures);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->scene(), &engine->planScene());
    // Within the pixel the pointer is on (0.8 pixels a millimetre).
    EXPECT_LT(QLineF(preview->pos(), Target).length(), 2.0) << "the preview follows the pointer";
    auto* bar = engine->gui().findChild<StateToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Adding Spot"));

    const std::size_t before = fixtureCount();
    const int steps = engine->services().undoFramework().baseStack()->count();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Target));
    TimelineBuilder::waitUntilIdle(nullptr);
    QApplication::processEvents();
    ASSERT_EQ(fixtureCount(), before + 1);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    std::uint32_t newest = 0;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        newest = std::max(newest, std::uint32_t(it.getObjectId()));
    EXPECT_EQ(instance(newest)->getLocation().spaceId, hall);
    EXPECT_NE(engine->planScene().fixtureItem(int(newest)), nullptr) << "the plan shows it";
    // Still adding, the new fixture is selected on the plan and its
    // properties (its place among them) are shown.
    EXPECT_TRUE(engine->services().stateMachine().state(QStringLiteral("SingleFixturePainter"))->active());
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, newest));
    EXPECT_TRUE(engine->planScene().fixtureItem(int(newest))->isSelected());
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    const auto* fixtureView = panel.findChild<FixturePropertyWidget*>();
    ASSERT_NE(fixtureView, nullptr);
    EXPECT_EQ(panel.currentWidget(), panel.pageOf(fixtureView));

    QAction* undoAction = engine->services().undoFramework().undoAction();
    EXPECT_EQ(undoAction->text(), QStringLiteral("Undo New Fixture"));
    undoAction->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(fixtureCount(), before);
    EXPECT_EQ(engine->planScene().fixtureItem(int(newest)), nullptr);
}

// The project holds as many fixtures as it can: a click for one more is
// refused in words where it lands, in a note on the plan at the click and in
// the mode's tip on the state tool bar, not in a box to close; nothing is
// made. Moving to the room takes the note away.
TEST_F(FixturePlacingInProgram, AClickForOneFixtureMoreThanTheProjectHoldsIsRefusedWhereItLands)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint64_t capacity = Archive::getArrayCapacity(Fixture::_getArrayId());
    std::vector<QPoint> positions;
    for (std::uint64_t i = fixtureCount(); i < capacity; ++i)
        positions.emplace_back(int(20 + (i % 26) * 10), int(20 + (i / 26 % 26) * 10));
    addFixtures(SpotKey, room, positions);
    ASSERT_EQ(fixtureCount(), capacity);
    auto* messages = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(messages, nullptr);
    QStringList boxes;
    messages->setPresenter([&boxes](QMessageBox& box) { boxes << box.text(); });

    ASSERT_NE(hoverWithPreview(), nullptr);
    auto* bar = engine->gui().findChild<StateToolBar*>();
    ASSERT_NE(bar, nullptr);
    const int steps = engine->services().undoFramework().baseStack()->count();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Target));
    TimelineBuilder::waitUntilIdle(nullptr);
    QApplication::processEvents();
    messages->setPresenter({});
    EXPECT_EQ(fixtureCount(), capacity);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();

    const QString reason = QStringLiteral("No fixture added: this project already holds %1 fixtures, the most it "
                                          "can. Delete a fixture to place another.")
                               .arg(capacity);
    EXPECT_EQ(bar->tipLabel()->text(), reason);
    const FixturePainterPolicy* policy = engine->fixturePainter().policy();
    ASSERT_NE(policy, nullptr);
    const PlanToolTip* note = policy->refusalNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(),
              QStringLiteral("No fixture added:\nthe project holds %1 fixtures,\nthe most it can.").arg(capacity));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->scene(), &engine->planScene());
    EXPECT_LT(QLineF(note->pos(), Target).length(), 2.0) << "at the click";
    const QRect onScreen = view->mapFromScene(note->sceneBoundingRect()).boundingRect();
    EXPECT_TRUE(view->viewport()->rect().contains(onScreen)) << "wholly in sight";

    QTest::mouseMove(view->viewport(), inView(QPointF(750, 300)));
    QApplication::processEvents();
    EXPECT_FALSE(note->isVisible()) << "the pointer left the hall";
}

// The fixture page of the properties panel is built when a fixture is first
// selected: it shows where that fixture stands at once, however far from the
// space's corner (the fields' first range stopped at 1000 mm, so a fixture
// at 1500 mm read 1000 until it was selected again).
class FixturePageOfANewProject : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    // A canvas and its first space, as the New Project helper makes them.
    void addContent() override { addNewProjectContent(); }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(SpotKey, 1, 3, QStringLiteral("Spot"), FixtureModelSpec::ClassSpot, 120, 0);
    }
};

TEST_F(FixturePageOfANewProject, TheFixturePageBuiltForAFixtureShowsWhereItStands)
{
    const std::vector<std::uint32_t> made = addFixtures(SpotKey, 0, {QPoint(1500, 1200)});
    ASSERT_EQ(made.size(), 1u);
    std::uint32_t placed = NoId;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        if (it->getFixtureId() == made.front())
            placed = std::uint32_t(it.getObjectId());
    ASSERT_NE(placed, NoId);
    engine->services().selectionManager().selectObject(VeskoSelectionManager::FixtureInstances, placed,
                                            SelectionManager::ClearAndSelect);
    engine->services().selectionManager().selectObject(VeskoSelectionManager::Fixtures, made.front(),
                                            SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    const QSize layout = engine->fixturePropertyModel().value(FixturePropertyModel::LayoutSize).toSize();
    ASSERT_GT(layout.width(), 1500);
    ASSERT_GT(layout.height(), 1200);

    // As the panel builds its page.
    FixturePropertyWidget::Sources sources;
    sources.fixtures = &engine->fixturePropertyModel();
    sources.groups = &engine->groupMembershipModel();
    sources.lengths = engine->services().lengthStrategy();
    FixturePropertyWidget page(sources);
    page.show();
    QApplication::processEvents();
    const auto* x = page.findChild<LengthSpinBox*>(QStringLiteral("fixtureX"));
    const auto* y = page.findChild<LengthSpinBox*>(QStringLiteral("fixtureY"));
    const auto* space = page.findChild<QComboBox*>(QStringLiteral("fixtureSpace"));
    ASSERT_TRUE(x && y && space);
    EXPECT_EQ(x->value(), 1500.0) << x->spinBox()->text().toStdString();
    EXPECT_EQ(y->value(), 1200.0) << y->spinBox()->text().toStdString();
    EXPECT_EQ(space->currentText(), TextUtils::spaceName(0));
}

// The fixture page outlives the project it showed: after a save and a
// reopen the fixture selected again shows its space and place, where the
// Space field read empty.
TEST_F(FixturePageOfANewProject, AfterAReopenTheFixtureShowsItsSpace)
{
    const std::vector<std::uint32_t> made = addFixtures(SpotKey, 0, {QPoint(1500, 1200)});
    ASSERT_EQ(made.size(), 1u);
    FixturePropertyWidget::Sources sources;
    sources.fixtures = &engine->fixturePropertyModel();
    sources.groups = &engine->groupMembershipModel();
    sources.lengths = engine->services().lengthStrategy();
    QWidget host;
    auto* page = new FixturePropertyWidget(sources, &host);
    host.show();
    const auto select = [&] {
        std::uint32_t placed = NoId;
        auto it = Archive::ObjectIterator<FixtureInstance>::begin();
        while (it.next())
            if (it->getFixtureId() == made.front())
                placed = std::uint32_t(it.getObjectId());
        ASSERT_NE(placed, NoId);
        engine->services().selectionManager().selectObject(VeskoSelectionManager::FixtureInstances, placed,
                                                SelectionManager::ClearAndSelect);
        engine->services().selectionManager().selectObject(VeskoSelectionManager::Fixtures, made.front(),
                                                SelectionManager::ClearAndSelect);
        QApplication::processEvents();
    };
    const auto* x = page->findChild<LengthSpinBox*>(QStringLiteral("fixtureX"));
    const auto* space = page->findChild<QComboBox*>(QStringLiteral("fixtureSpace"));
    ASSERT_TRUE(x && space);
    ASSERT_NO_FATAL_FAILURE(select());
    const QString before = space->currentText();
    EXPECT_EQ(before, TextUtils::spaceName(0));
    EXPECT_FALSE(before.isEmpty());

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen());
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(select());
    EXPECT_EQ(space->currentText().toStdString(), before.toStdString()) << "the space after a reopen";
    EXPECT_EQ(x->value(), 1500.0);
}

// The fixture painter has the plan's pointer only while it places: a right
// press on the plan leaves it and gives the pointer back to the plan.
TEST_F(FixturePlacingInProgram, ThePainterIsThePlansActiveToolOnlyWhileItPlaces)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanScene& plan = engine->planScene();
    EXPECT_EQ(plan.activeTool(), nullptr) << "the plan's own selection has the pointer";
    ASSERT_NE(hoverWithPreview(), nullptr);
    EXPECT_EQ(plan.activeTool(), static_cast<PlanTool*>(&engine->fixturePainter()));
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, inView(Target));
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, inView(Target));
    flushStateMachineEvents(&engine->services().stateMachine());
    QApplication::processEvents();
    EXPECT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("Select"));
    EXPECT_EQ(plan.activeTool(), nullptr);
}

// Dragging on the plan through the view: a scene item pressed and dragged
// moves within its space; a selected fixture pressed and dragged starts the
// drag of the selection, whose drop on the plan moves it as one undo step.
TEST_F(FixturePlacingInProgram, ScenesAndSelectedFixturesAreDraggedOnThePlan)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanScene& plan = engine->planScene();
    std::uint32_t scene = 0;
    {
        auto command = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{hall, QPointF(100, 100)}, 0,
                                                            services());
        ASSERT_TRUE(push(std::move(command)));
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            if (it->hasKnownType())
                scene = std::max(scene, std::uint32_t(it.getObjectId()));
    }
    QApplication::processEvents();
    ASSERT_NE(plan.sceneItem(int(scene)), nullptr);
    const QPointF from = plan.sceneItem(int(scene))->scenePos();
    const QPointF to = from + QPointF(80, 60);
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(from));
    QTest::mouseMove(viewport, inView(from + QPointF(30, 20)));
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::MovingScenes);
    QTest::mouseMove(viewport, inView(to));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(to));
    flushStateMachineEvents(&engine->services().stateMachine());
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::Idle);
    const auto moved = Archive::findObject<Scene>(scene);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->getLocation().spaceId, hall);
    EXPECT_LT(QLineF(engine->geometryCache().mapToPlan(moved->getLocation()), to).length(), 2.0);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Scene Position"));

    const std::uint32_t fixtureId = addFixture(SpotKey, hall, QPoint(330, 230));
    const std::uint32_t dragged = instanceOf(fixtureId);
    engine->services().selectionManager().selectFixtureInstances(instanceBits({dragged}), SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    const QPointF start = engine->geometryCache().mapToPlan(instance(dragged)->getLocation());
    const QPointF drop = start + QPointF(50, 40);
    bool dropped = false;
    const AppTest::ScriptedDrag scripted([&](QDrag& drag, Qt::DropActions) {
        flushStateMachineEvents(&engine->services().stateMachine());
        EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::MovingFixtures);
        // The platform's drop on the plan.
        for (const QEvent::Type type : {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove,
                                        QEvent::GraphicsSceneDrop}) {
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(drag.mimeData());
            event.setSource(viewport);
            event.setScenePos(drop);
            event.setModifiers(Qt::ShiftModifier);
            event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
            event.setProposedAction(Qt::MoveAction);
            event.setDropAction(Qt::IgnoreAction);
            QCoreApplication::sendEvent(&plan, &event);
            EXPECT_TRUE(event.isAccepted()) << type;
            dropped = event.isAccepted() && type == QEvent::GraphicsSceneDrop;
        }
        TimelineBuilder::waitUntilIdle(nullptr);
        return true;
    });
    ASSERT_TRUE(engine->services().selectionManager().isSelected(4, dragged));
    ASSERT_EQ(plan.itemAt(start, VeskoPlanScene::FixtureKind), plan.fixtureItem(int(dragged)));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(start));
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::FixturePressed);
    QTest::mouseMove(viewport, inView(start + QPointF(30, 20)));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(start + QPointF(30, 20)));
    flushStateMachineEvents(&engine->services().stateMachine());
    EXPECT_EQ(scripted.runs(), 1);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(engine->fixturePainter().policy(), nullptr);
    EXPECT_EQ(instance(dragged)->getLocation().spaceId, hall);
    EXPECT_EQ(engine->geometryCache().mapToPlan(instance(dragged)->getLocation()), drop);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Move Fixture"));
    EXPECT_FALSE(plan.fixtureItem(int(dragged))->isGhosted());
}

// Started by the picture test below on a virtual display: the plan without
// and with the preview over the hall, grabbed from the screen, and the
// preview's place in the window.
TEST_F(FixturePlacingInProgram, PreviewGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PAINTER_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by FixturePlacingPicture.ThePreviewIsDrawnOverThePlan";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const auto grab = [&](const QString& name) {
        QTest::qWait(1200); // painting follows within a few turns of the loop
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    QTest::mouseMove(view->viewport(), inView(Target));
    ASSERT_TRUE(grab(QStringLiteral("plain.png")));
    const PlanFixture* preview = hoverWithPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    ASSERT_TRUE(grab(QStringLiteral("preview.png")));
    const QRect inViewport = view->mapFromScene(preview->sceneBoundingRect()).boundingRect();
    const QRect place(view->viewport()->mapTo(&engine->gui(), inViewport.topLeft()), inViewport.size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toLatin1());
}

int differing(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST(FixturePlacingPicture, ThePreviewIsDrawnOverThePlan)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PAINTER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("painter-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PAINTER_PICTURE"), prefix,
                                            QStringLiteral("FixturePlacingInProgram.PreviewGrabbedFromTheScreen")));
    const QImage plain(prefix + QStringLiteral("plain.png"));
    const QImage preview(prefix + QStringLiteral("preview.png"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), preview.size());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect place = places[0];
    ASSERT_TRUE(plain.rect().contains(place)) << place.x() << "," << place.y() << " " << place.width();
    ASSERT_GT(place.width(), 8);
    // Where the preview is, the plan looks different from the plan alone, and
    // not blank.
    EXPECT_GT(differing(plain, preview, place), place.width() * place.height() / 10);
    EXPECT_GE(TestSupport::colourCount(preview, place), 3);
}

} // namespace FixturePlacingInProgramTestFile
