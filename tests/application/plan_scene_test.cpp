// The plan scene over a real project database: its items, stores, fixture
// drawing, badges, layout frame, background layers and the edits it follows,
// with the services it reads (space transforms, hovered object, scene
// editor, live feedback, shared selection) real and the engine left out.

#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_fixture_order_editor_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/touch_device_images.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/change_relays.h"
#include "application/fake_services.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "editors/fixture_order_editor.h"
#include "editors/scene_editor.h"
#include "helpers/help_center.h"
#include "model/core/background_element.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "models/background_layer_stack.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "plan/clone_fixture_painter_policy.h"
#include "plan/composite_plan_fixture.h"
#include "plan/configure_edit_handle_item.h"
#include "plan/fixture_order_items.h"
#include "plan/fixture_order_line_item.h"
#include "plan/fixture_order_node_item.h"
#include "plan/from_library_fixture_painter_policy.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_canvas.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/scene_icon_set.h"
#include "plan/scene_painter.h"
#include "plan/simple_plan_fixture.h"
#include "plan/vesko_plan_fixture.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_selection_handler.h"
#include "plan/vesko_plan_space_item.h"
#include "plan/vesko_plan_station_item.h"
#include "playback/playback_engine.h"
#include "style/fixture_id_mime_data.h"
#include "style/fixture_mime_types.h"
#include "style/fixture_model_key_mime_data.h"
#include "style/patch_records_mime_data.h"
#include "style/vesko_length_strategy.h"
#include "support/temp_dir.h"
#include "text_utils/text_utils.h"
#include "usage_tracker/project_fixture.h"

#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace PlanSceneTestFile {

// The fixture order editor's start, as its editor posts it.
class ActivateFixtureOrderEditor : public VeskoStateChangeEvent<ActivateFixtureOrderEditorName>
{
};

// Opaque red in ARGB order. The tint expected of whatever lies in space 1 is this colour lifted
// towards white: its full channel stays at 255 and its two zero channels come out at 191, so (255,
// 191, 191).
constexpr std::uint32_t Red = 0xFFFF0000u;

// A project of three nested spaces (0; 1 in 0 at (1000, 1000), red; 2 in 1 at
// (100, 100)), fixture 1 of a one-cell LED model (element 10) placed by
// instance 100 in space 1, fixture 2 of a three-cell LED model (elements 20
// to 22) placed by instance 101 in space 2, fixture 3 whose model is gone
// placed by instance 102 in space 1; scenes 5 (static, space 1), 6 (dynamic,
// space 2), 7 (of no known type) and 8 (dynamic, in a space that does not
// exist); stations 8 (type 112, space 1) and 9 (type 3, missing space).
class PlanScene : public UsageTrackerTest::ProjectTest
{
protected:
    // The order matters: the running state machine first, then the stored objects, then the
    // services in context, then the plan built from that context, and last the relays and the
    // load. A test that needs another service in the plan builds a second plan from a changed copy
    // of context, because this one is already built when the test body starts.
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The context manager posts its switches to a running machine.
        machine.setInitialState(new QState(&machine));
        machine.start();
        // QStateMachine::start() enters the initial state only once control returns to the event
        // loop, so one turn is taken here to have the machine running before the rest of the
        // set-up.
        QCoreApplication::processEvents();
        auto layout = std::make_shared<Layout>();
        layout->getProperties().size = QSize(10000, 8000);
        add<Layout>(0, layout);
        // Space 0 is the root: its parent id names no space. It covers 0 to 9000 both ways on a
        // layout of 10000 by 8000, so a point such as (9500, 7500) is on the plan but in no space.
        // Space 1 then covers 1000 to 4000 and space 2 covers 1100 to 2100, in plan coordinates;
        // the points used in the tests are picked from these ranges.
        addSpace(0, 0xFFFFFFFFu, {}, 0, 9000);
        addSpace(1, 0, QPointF(1000, 1000), Red, 3000);
        addSpace(2, 1, QPointF(100, 100), 0, 1000);
        addModel(1, FixtureModelSpec::ClassLed, {FixtureModelSpec::Point{}});
        // Geometry points count in cells with 65536 to one cell, so these three lie side by side.
        // With the 10 by 10 cells of instance 101 they make a drawing 30 wide and 10 high.
        addModel(2, FixtureModelSpec::ClassLed, {{0, 0}, {65536, 0}, {131072, 0}});
        addFixture(1, 1, {10});
        addFixture(2, 2, {20, 21, 22});
        // No model 99 is ever added, which is what leaves fixture 3 without one.
        addFixture(3, 99, {30});
        // Positions are relative to the space: (500, 500) in space 1 is (1500, 1500) on the plan.
        // The last two numbers are the width and height, which the drawing spreads evenly around
        // that position.
        addInstance(100, 1, 1, QPointF(500, 500), 10, 20);
        addInstance(101, 2, 2, QPointF(200, 200), 10, 10);
        addInstance(102, 3, 1, QPointF(1500, 500), 40, 40);
        addScene(5, Scene::Static, 1);
        addScene(6, Scene::Dynamic, 2);
        addScene(7, 9, 1);
        addScene(8, Scene::Dynamic, 25);
        addStation(8, 112, 1);
        addStation(9, 3, 25);
        activate();

        // The pointers refer to members of this test class, which outlive the plan, and they are
        // set before the plan is constructed from context.
        context.shared.geometry = &geometry;
        context.shared.itemUnderMouse = &hovered;
        context.tools.sceneEditor = &editor;
        context.shared.selection = &selection;
        context.pictures.sceneIcons = &icons;
        plan = std::make_unique<VeskoPlanScene>(context);
        // The relays stand in for the running program's change notices: each passes the changes of
        // one object type to the plan, so a test that edits an object can look at the plan
        // straight afterwards.
        relays.follow<FixtureInstance>([this](const auto& c) { plan->fixtureInstancesChanged(c); });
        relays.follow<Fixture>([this](const auto& c) { plan->fixturesChanged(c); });
        relays.follow<Scene>([this](const auto& c) { plan->scenesChanged(c); });
        relays.follow<Station>([this](const auto& c) { plan->stationsChanged(c); });
        relays.follow<Layout>([this](const auto& c) { plan->layoutsChanged(c); });
        relays.follow<Space>([this](const auto& c) {
            // The transforms have to know the changed spaces before the plan does, since the plan
            // places its items through them. The call to editFinished then lets the plan settle
            // what had to wait for the whole change, such as a space added before its parent.
            geometry.onSpaceArrayChanged(c);
            plan->spacesChanged(c);
            plan->editFinished();
        });
        plan->loadLayout();
    }

    void TearDown() override
    {
        // The relays go first, because their callbacks use the plan that the next line deletes.
        // The plan goes next, while the services and the project it refers to are still there. A
        // test may have reset the plan already; resetting it again does nothing.
        relays.clear();
        plan.reset();
        ProjectTest::TearDown();
    }

    // The location is in the parent's coordinates and the outline in the space's own: a square of
    // the given size with its top left corner at the origin. A colour of 0 leaves the space
    // without a tint.
    void addSpace(std::uint32_t id, std::uint32_t parent, QPointF at, std::uint32_t colour, double size)
    {
        auto space = std::make_shared<Space>();
        space->setLocation(SpaceLocation{parent, at});
        space->setColour(colour);
        space->setOutline({QPointF(0, 0), QPointF(size, 0), QPointF(size, size), QPointF(0, size)});
        add<Space>(id, space);
    }
    // Shape 0 gives rectangular cells. The number of geometry points is what the plan goes by when
    // it picks a drawing: one point gives the simple one, several give the composite.
    void addModel(std::uint32_t id, std::int32_t modelClass, std::vector<FixtureModelSpec::Point> geometry)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().modelClass = modelClass;
        model->getSpec().shape = 0;
        model->getSpec().geometry = std::move(geometry);
        add<FixtureModel>(id, model);
    }
    // The link is stored on both sides: the fixture lists its elements, and each element names the
    // fixture and its own index in that list. For fixture 2 the elements 20, 21 and 22 get the
    // indexes 0, 1 and 2, which follow the order of the model's geometry points.
    void addFixture(std::uint32_t id, std::uint32_t model, std::vector<std::uint32_t> elements)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(model);
        fixture->setElementIds(elements);
        add<Fixture>(id, fixture);
        for (std::size_t index = 0; index < elements.size(); ++index) {
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(id, std::uint16_t(index));
            add<FixtureElement>(elements[index], element);
        }
    }
    // Builds the object without storing it, so that a test can add it inside an edit of its own.
    // Width and height are narrowed to 16 bits and so must stay within 0 to 65535.
    static std::shared_ptr<FixtureInstance> instanceObject(std::uint32_t fixture, std::uint32_t space, QPointF at, int w, int h)
    {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation{space, at});
        instance->setWidth(std::uint16_t(w));
        instance->setHeight(std::uint16_t(h));
        return instance;
    }
    void addInstance(std::uint32_t id, std::uint32_t fixture, std::uint32_t space, QPointF at, int w, int h)
    {
        add<FixtureInstance>(id, instanceObject(fixture, space, at, w, h));
    }
    // Every scene sits at (50, 50) of its space, which puts scene 5 at (1050, 1050) and scene 6 at
    // (1150, 1150) on the plan. That is close enough for their badges to overlap, so tests that
    // press on one choose the point with care.
    void addScene(std::uint32_t id, std::uint8_t type, std::uint32_t space)
    {
        auto scene = std::make_shared<Scene>();
        scene->setType(type);
        scene->setLocation(SpaceLocation{space, QPointF(50, 50)});
        add<Scene>(id, scene);
    }
    void addStation(std::uint32_t id, std::uint8_t hardware, std::uint32_t space)
    {
        // The object is a TouchStation but is stored in, and later fetched from, the array of
        // Station.
        auto station = std::make_shared<TouchStation>();
        StationModel model;
        model.hardwareType = hardware;
        station->setModel(model);
        station->setSpaceLocation(SpaceLocation{space, QPointF(70, 70)});
        add<Station>(id, station);
    }
    // One committed edit of the object's writable copy.
    template <class T>
    static void change(Archive::ObjectId id, const std::function<void(T&)>& work)
    {
        // The writable copy exists just for the length of the edit, so the work must not keep the
        // reference. Callers check the plan right after this returns and rely on the relays having
        // run by then.
        edit([&] { work(*Archive::editObject<T>(id)); });
    }
    // Inside an edit.
    static void put(Archive::ArrayId array, Archive::ObjectId id, const Archive::PointerBase& object)
    {
        Archive::addObject(array, id, object);
    }
    // Removal takes the object and not its id, so the object is looked up first. Like put, this
    // has to be called inside an edit.
    static void drop(Archive::ArrayId array, Archive::ObjectId id) { Archive::removeObject(array, Archive::get(array, id)); }

    // The process's peak resident size so far.
    static long peakResidentKilobytes()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // On Linux this is in kilobytes and is a high-water mark that never falls. The difference
        // of two readings therefore shows growth past the earlier peak, not the memory in use at
        // the moment.
        return usage.ru_maxrss;
    }
    // Repaint requests reach the scene's changed signal on the next turn.
    int repaintsAfter(const std::function<void()>& work)
    {
        // Requests left over from earlier work are delivered before the spy starts to listen, so
        // that they are not counted as the work's own. The result is the number of repainted
        // rectangles, not the number of signals.
        settle();
        QSignalSpy changed(plan.get(), &QGraphicsScene::changed);
        work();
        settle();
        return int(repainted(changed).size());
    }
    // The scene also reports empty changes; only areas count.
    static QList<QRectF> repainted(const QSignalSpy& changed)
    {
        QList<QRectF> rects;
        for (const auto& arguments : changed)
            rects += arguments.at(0).value<QList<QRectF>>();
        return rects;
    }
    static void settle()
    {
        // Handling one event can post another, which a single turn may leave waiting; a few turns
        // let such short chains run out.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    // Declaration order matters here: the context manager is built on the machine and the
    // selection manager on the context manager. Destruction runs the other way, so the relays and
    // the plan go before the services they use.
    QStateMachine machine;
    VeskoContextManager contexts{machine};
    VeskoSelectionManager selection{contexts};
    GeometryCache geometry;
    ItemUnderMouse hovered;
    // The shared pointer keeps the editor alive for the whole test; the reference below it is just
    // a shorter way to reach the same object.
    const std::shared_ptr<SceneEditor> ownEditor = SceneEditor::create();
    SceneEditor& editor = *ownEditor;
    SceneIconSet icons;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
    AppTest::ChangeRelays relays;
};

std::size_t graphicsCount(const VeskoPlanScene& scene, int type)
{
    // QGraphicsScene::items() lists nested items as well as top-level ones, so spaces hanging
    // under other spaces are counted too.
    std::size_t count = 0;
    for (const QGraphicsItem* item : scene.items())
        count += item->type() == type ? 1 : 0;
    return count;
}

TEST_F(PlanScene, LoadingGivesOneItemPerInstanceKnownSceneStationAndSpace)
{
    EXPECT_EQ(plan->sceneRect(), QRectF(0, 0, 10000, 8000));
    EXPECT_EQ(graphicsCount(*plan, VeskoPlanFixtureItem::Type), 3u);
    // Scene 8 is among the three although its space does not exist, and so is station 9 among the
    // two stations below. A dangling space keeps neither off the plan; an unknown scene type does.
    EXPECT_EQ(graphicsCount(*plan, VeskoPlanSceneItem::Type), 3u) << "scene 7 has no known type";
    EXPECT_EQ(plan->sceneItem(7), nullptr);
    EXPECT_EQ(graphicsCount(*plan, VeskoPlanStationItem::Type), 2u);
    EXPECT_EQ(graphicsCount(*plan, VeskoPlanSpaceItem::Type), 3u);
    // Space 2 hangs under space 1 under space 0.
    EXPECT_EQ(plan->spaceItem(2)->parentItem(), plan->spaceItem(1));
    EXPECT_EQ(plan->spaceItem(1)->parentItem(), plan->spaceItem(0));
    // Instance 101 sits in space 2 at (200, 200): (1000 + 100 + 200) on the plan.
    EXPECT_EQ(plan->fixtureItem(101)->pos(), QPointF(1300, 1300));
    // The z values stack fixtures at 1, stations at 2 and scenes at 3. Where they overlap the
    // scene badge is on top, both for drawing and for finding the item under a point.
    EXPECT_EQ(plan->fixtureItem(100)->zValue(), 1.0);
    EXPECT_EQ(plan->stationItem(8)->zValue(), 2.0);
    EXPECT_EQ(plan->sceneItem(5)->zValue(), 3.0);
    EXPECT_EQ(plan->itemIndexMethod(), QGraphicsScene::NoIndex);

    // Clearing has to empty the stores along with the graphics scene, or their entries would name
    // items that no longer exist. It also takes the scene rectangle back to nothing.
    plan->clear();
    EXPECT_TRUE(plan->items().isEmpty());
    EXPECT_EQ(plan->sceneRect(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(plan->fixtureStore().entries().empty());
}

TEST_F(PlanScene, KindsPickTheItemAndTheInnermostSpace)
{
    // The types count up from QGraphicsItem::UserType, which is 65536. Each kind has a bit of its
    // own, so kinds combine into a mask: 1 for spaces and 2 for fixtures make the 3 used below,
    // and all five bits make 31. One type inside the range, and the values just outside it, belong
    // to no kind and give 0.
    const std::vector<std::pair<int, int>> table{{65537, 1}, {65538, 4}, {65539, 2}, {65540, 0}, {65541, 8}, {65542, 16}, {65536, 0}, {65543, 0}};
    for (const auto& [type, bit] : table)
        EXPECT_EQ(VeskoPlanItemProvider::kindOf(type), bit) << type;
    // Instance 101 at (1300, 1300) lies in space 2 inside space 1.
    const QPointF onFixture(1300, 1300);
    // A mask of 1 looks past the fixture to the space under it. With 3 the fixture counts too and
    // wins, as it lies over the space.
    EXPECT_EQ(plan->itemAt(onFixture, 1), plan->spaceItem(2));
    EXPECT_EQ(plan->itemAt(onFixture, 3), plan->fixtureItem(101));
    EXPECT_EQ(plan->innermostSpaceAt(onFixture), 2);
    // At (8000, 100) there is space 0 alone. A point outside every space answers -1, so 0 is a
    // real space and must not be read as none.
    EXPECT_EQ(plan->innermostSpaceAt(QPointF(8000, 100)), 0);
    EXPECT_EQ(plan->innermostSpaceAt(QPointF(-50, -50)), -1);
    // Items in space 1 include those of space 2 below it.
    Pellin::Bitvector one(32);
    one.set(1);
    // Instance 101 and scene 6 get in through space 2, which is nested in space 1. Space 2 itself
    // is not counted, nor are scene 8 and station 9, whose space does not exist, nor scene 7,
    // which has no item.
    EXPECT_EQ(plan->itemsInSpaces(one).size(), 6u) << "instances 100-102, scenes 5 and 6, station 8";
    EXPECT_TRUE(plan->fixtureItems(Pellin::Bitvector(4000)).empty());
}

TEST_F(PlanScene, TheEditedSceneDecidesWhatCanBeSelected)
{
    // The type passed to the editor decides, not the stored scene; no scene 9 exists. The bits 1,
    // 2 and 4 make the 7 of static and dynamic scenes, a timeline allows nothing, and no type
    // leaves all 31.
    const struct
    {
        int scene;
        std::uint8_t type;
        int kinds;
    } table[] = {{5, Scene::Static, 7}, {6, Scene::Dynamic, 7}, {9, Scene::Timeline, 0}, {9, Scene::NoType, 31}};
    Pellin::Bitvector fixtures(2000);
    for (const auto& row : table) {
        editor.setCurrentScene(row.scene, row.type, fixtures);
        EXPECT_EQ(plan->selectableKinds(), row.kinds) << int(row.type);
    }
    editor.clearCurrentScene();
    EXPECT_EQ(plan->selectableKinds(), 31);
}

TEST_F(PlanScene, ModesSetTheSelectableKindsAndTheLiveOutput)
{
    HelpCenter help{QString()};
    VeskoStateMachine modes;
    // The help center is handed over before the machine starts and is declared before it, so it is
    // there for every state entered and outlives the machine.
    modes.services().helpContexts = &help;
    plan->connectStateMachine(modes);
    modes.start();
    flushStateMachineEvents(&modes);
    modes.openProject();
    flushStateMachineEvents(&modes);
    // QStateMachine::postEvent queues the event and takes ownership of it, hence the plain new at
    // each call. The flush processes the queue so that the checks see the state reached.
    const auto post = [&](QEvent* event) {
        modes.postEvent(event);
        flushStateMachineEvents(&modes);
    };
    post(new ActivateFixtureOrderEditor);
    ASSERT_EQ(modes.currentStateName(), "EditFixtureOrder");
    EXPECT_EQ(plan->selectableKinds(), 3) << "spaces and fixtures";
    post(new DeactivateFixtureOrderEditorEvent);
    EXPECT_EQ(plan->selectableKinds(), 31);
    // Entering the simulation switches live output on for every fixture item, and leaving it
    // switches it off again. Fixture 3, which has no model, takes part like the others.
    post(new ActivateProjectSimulationEvent);
    for (int id : {100, 101, 102})
        EXPECT_TRUE(plan->fixtureItem(id)->renderer()->isActive()) << id;
    post(new DeactivateProjectSimulationEvent);
    for (int id : {100, 101, 102})
        EXPECT_FALSE(plan->fixtureItem(id)->renderer()->isActive()) << id;
    modes.stop();
}

TEST_F(PlanScene, CancellingASceneMoveEndsItAndMovesSwitchTheViewsToFullUpdates)
{
    QGraphicsView view(plan.get());
    plan->setCursorWidget(view.viewport());
    EXPECT_FALSE(plan->cancelInteraction()) << "nothing runs";
    VeskoPlanSceneItem* moved = plan->sceneItem(5);
    // The cursor is chosen before the state is set, because entering a move is what puts it on the
    // cursor widget.
    plan->setMoveCursor(Qt::DragCopyCursor);
    plan->setInteractionState(VeskoPlanScene::MovingScenes);
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::DragCopyCursor);
    plan->setInteractionState(VeskoPlanScene::MovingStations);
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    plan->setInteractionState(VeskoPlanScene::MovingScenes);
    plan->setMovingSceneItem(moved);
    moved->setDragging(true);
    EXPECT_DOUBLE_EQ(moved->opacity(), 0.25);
    // One call undoes everything the move set up: the dragged badge, the interaction state, the
    // update mode of the view and the cursor. It answers true when there was something to end and
    // false when idle, as the calls before and after this show.
    EXPECT_TRUE(plan->cancelInteraction());
    EXPECT_FALSE(moved->isDragging());
    EXPECT_EQ(plan->getInteractionState(), 0);
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor) << "the view's own";
    // Escape ends a press on a selected space before it becomes a move.
    plan->setInteractionState(VeskoPlanScene::SpacePressed);
    EXPECT_TRUE(plan->cancelInteraction());
    EXPECT_EQ(plan->getInteractionState(), 0);
    // Idle: nothing to cancel.
    EXPECT_FALSE(plan->cancelInteraction());
}

TEST_F(PlanScene, StoresForgetItemsDeletedElsewhereAndFollowTheirMask)
{
    FixturePlanItemStore& store = plan->fixtureStore();
    // Deleting the item directly goes past the store. The entry stays and its item reads as null,
    // so a caller that finds an id in the store must still check the item; removeItem is what
    // takes the entry away.
    delete plan->fixtureItem(102);
    ASSERT_EQ(store.entries().count(102), 1u);
    EXPECT_EQ(store.item(102), nullptr);
    Pellin::Bitvector ids(4000);
    ids.set(101);
    ids.set(102);
    EXPECT_EQ(store.items(ids).size(), 2u) << "the emptied entry counts";
    EXPECT_EQ(plan->fixtureItems(ids).size(), 1u) << "the plan skips it";
    store.removeItem(102);
    EXPECT_EQ(store.entries().count(102), 0u);
    store.removeItem(4711); // no entry: nothing

    PlanItemMask mask;
    // Set before the mask is bound: binding applies what is hidden already, and later changes to a
    // bound mask arrive on their own.
    mask.setItemHidden(100, true);
    store.setMask(&mask);
    EXPECT_FALSE(plan->fixtureItem(100)->isVisible());
    EXPECT_TRUE(plan->fixtureItem(101)->isVisible());
    mask.setItemHidden(101, true);
    EXPECT_FALSE(plan->fixtureItem(101)->isVisible());
    // Unbinding stops the listening and leaves each item as it is. It also comes before the mask,
    // a local of this test, goes out of scope.
    store.setMask(nullptr);
    EXPECT_FALSE(plan->fixtureItem(101)->isVisible()) << "a null mask changes nothing";
    mask.setItemHidden(101, false);
    EXPECT_FALSE(plan->fixtureItem(101)->isVisible()) << "an unbound mask is not heard";
}

TEST_F(PlanScene, SpaceLinksWaitForTheEndOfTheEdit)
{
    // One edit adds space 4 inside space 3 before space 3 itself.
    edit([&] {
        auto child = std::make_shared<Space>();
        child->setLocation(SpaceLocation{3, QPointF(10, 10)});
        // When space 4 is announced, space 3 may not have an item yet, so the link is kept pending
        // and made at the end of the edit.
        put(45, 4, Archive::PointerBase(child));
        auto parent = std::make_shared<Space>();
        parent->setLocation(SpaceLocation{0, QPointF(5000, 5000)});
        put(45, 3, Archive::PointerBase(parent));
    });
    ASSERT_NE(plan->spaceItem(4), nullptr);
    EXPECT_EQ(plan->spaceItem(4)->parentItem(), plan->spaceItem(3));
    EXPECT_EQ(plan->spaceStore().pendingLinkCount(), 0u);
    // Removing space 3 while its child moves to space 0 keeps the child.
    edit([&] {
        // A QGraphicsItem deletes its children with it. If the item of space 3 went while that of
        // space 4 still hung under it, the child would be lost, although the same edit moves it to
        // space 0.
        drop(45, 3);
        Archive::editObject<Space>(4)->setLocation(SpaceLocation{0, QPointF(10, 10)});
    });
    EXPECT_EQ(plan->spaceItem(3), nullptr);
    ASSERT_NE(plan->spaceItem(4), nullptr);
    EXPECT_EQ(plan->spaceItem(4)->parentItem(), plan->spaceItem(0));
    // A space whose parent never comes stays out of the plan; clearing still deletes it.
    edit([&] {
        auto orphan = std::make_shared<Space>();
        orphan->setLocation(SpaceLocation{17, QPointF()});
        put(45, 5, Archive::PointerBase(orphan));
    });
    // The orphan has an item in the store but belongs to no graphics scene. QGraphicsScene deletes
    // just the items it holds, so clearing the plan has to delete this one itself.
    ASSERT_NE(plan->spaceItem(5), nullptr);
    EXPECT_EQ(plan->spaceItem(5)->scene(), nullptr);
    plan->clear(); // the sanitizer finds the orphan if it is left behind
    EXPECT_TRUE(plan->spaceStore().entries().empty());
}

// QGraphicsScene's own destructor deletes items still on it, and a base class destructor runs
// after the members of the derived class are gone. Items that report to a store on their way out
// must therefore be deleted before that point.
TEST_F(PlanScene, TheSceneDeletesItsItemsWhileTheStoresStillHearThem)
{
    // Destroyed loaded: the items' callbacks reach live stores (the
    // sanitizer reports a use of freed memory otherwise).
    plan.reset();
    SUCCEED();
}

TEST_F(PlanScene, FixtureModelsChooseTheDrawing)
{
    auto* simple = dynamic_cast<SimplePlanFixture<VeskoPlanFixture>*>(plan->fixtureItem(100)->renderer());
    ASSERT_NE(simple, nullptr) << "class 4 with one geometry entry";
    // The rectangle is centred on the item's origin: an instance 10 wide and 20 high runs from -5
    // to 5 and from -10 to 10.
    EXPECT_EQ(simple->rect(), QRectF(-5, -10, 10, 20));
    const QTransform at = plan->fixtureItem(100)->sceneTransform();
    // A simple drawing has one element and answers it for every point, even far outside. It does
    // no hit test, so a caller has to know already that the point is on the fixture.
    for (const QPointF p : {QPointF(0, 0), QPointF(1e6, -1e6)})
        EXPECT_EQ(simple->elementAt(p, at), 10);
    auto* composite = dynamic_cast<CompositePlanFixture<VeskoPlanFixture>*>(plan->fixtureItem(101)->renderer());
    ASSERT_NE(composite, nullptr) << "class 4 with three geometry entries";
    EXPECT_EQ(composite->rect(), QRectF(-15, -5, 30, 10));
    const QTransform item = plan->fixtureItem(101)->sceneTransform();
    // The cells run from -15 to -5, -5 to 5 and 5 to 15. So -10 falls in the first, element 20,
    // and 12 in the third, element 22. A point outside every cell gives -1.
    EXPECT_EQ(composite->elementAt(item.map(QPointF(-10, 0)), item), 20);
    EXPECT_EQ(composite->elementAt(item.map(QPointF(12, 0)), item), 22);
    EXPECT_EQ(composite->elementAt(item.map(QPointF(0, 40)), item), -1);
    // A band that only touches cell 21 takes it in mode 1, not in mode 0.
    const QRectF band = item.mapRect(QRectF(-6, -2, 4, 4));
    // The band runs from -6 to -2 across: it overlaps the first cell by one unit, lies over part
    // of the second and encloses neither. Mode 1 takes both cells, while mode 0 asks for whole
    // cells and takes none.
    const Pellin::Bitvector touched = composite->elementsInRect(band, item, 1);
    const Pellin::Bitvector inside = composite->elementsInRect(band, item, 0);
    EXPECT_TRUE(touched.test(20));
    EXPECT_TRUE(touched.test(21));
    EXPECT_FALSE(inside.test(21));
    EXPECT_FALSE(inside.test(20));
    // A fixture whose model is gone still shows as a plain rectangle.
    PlanFixtureRenderer* plain = plan->fixtureItem(102)->renderer();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isComposite());
    EXPECT_EQ(plain->path().boundingRect(), QRectF(-20, -20, 40, 40));
    // QPainterPath builds a rectangle from one move and four lines, five elements. An ellipse is
    // one move and four curves of three elements each, thirteen.
    EXPECT_EQ(plain->path().elementCount(), 5) << "a rectangle, not an ellipse";
}

TEST_F(PlanScene, LargeGridsPlaceTheirCellsWithoutOverflow)
{
    FixtureModelSpec model;
    model.modelClass = FixtureModelSpec::ClassLed;
    // Two cells lie 100 steps apart, so the outline spans 101 cells from the left edge of the
    // first to the right edge of the last: 101 x 10240 = 1,034,240. The product on the way there
    // has to be formed in more than 32 bits.
    model.geometry = {{0, 0}, {100 * 65536, 0}};
    PlanFixture item(nullptr);
    const int size[2] = {10240, 10240};
    CompositePlanFixture<VeskoPlanFixture> grid(nullptr, &item);
    grid.configure(model, 0, size, nullptr);
    // 100 cells of 10240: 6,553,600 x 10,240 overflows 32 bits.
    EXPECT_DOUBLE_EQ(grid.rect().width(), 101.0 * 10240);
}

// Composite fixtures made one after another share the last outline only
// when shape, cell size and geometry all agree: each differs in turn here.
TEST_F(PlanScene, CompositeOutlinesAreSharedOnlyBetweenEqualLayouts)
{
    struct Case
    {
        const char* name;
        int shape;
        int cell;
        std::vector<FixtureModelSpec::Point> geometry;
        QRectF rect;
    };
    // The order of the rows is part of the test. The second may reuse the outline of the first;
    // then the shape, the cell size and the geometry change one at a time, and the last row
    // returns to the first layout. If one of the three were left out of the comparison, a row
    // would show the outline before it.
    const std::vector<Case> cases = {
        {"three squares", 0, 10, {{0, 0}, {65536, 0}, {2 * 65536, 0}}, QRectF(-15, -5, 30, 10)},
        {"the same again", 0, 10, {{0, 0}, {65536, 0}, {2 * 65536, 0}}, QRectF(-15, -5, 30, 10)},
        {"round cells", 1, 10, {{0, 0}, {65536, 0}, {2 * 65536, 0}}, QRectF(-15, -5, 30, 10)},
        {"larger cells", 1, 20, {{0, 0}, {65536, 0}, {2 * 65536, 0}}, QRectF(-30, -10, 60, 20)},
        {"a column", 1, 20, {{0, 0}, {0, 65536}}, QRectF(-10, -20, 20, 40)},
        {"squares again", 0, 10, {{0, 0}, {65536, 0}, {2 * 65536, 0}}, QRectF(-15, -5, 30, 10)},
    };
    for (const Case& c : cases) {
        FixtureModelSpec model;
        model.modelClass = FixtureModelSpec::ClassLed;
        model.shape = c.shape;
        model.geometry = c.geometry;
        // The item and the fixture are new in each round, so anything carried over from the row
        // before comes from the shared outline and not from the objects.
        PlanFixture item(nullptr);
        const int size[2] = {c.cell, c.cell};
        CompositePlanFixture<VeskoPlanFixture> fixture(nullptr, &item);
        fixture.configure(model, 0, size, nullptr);
        EXPECT_EQ(fixture.rect(), c.rect) << c.name;
        EXPECT_EQ(fixture.path().boundingRect(), c.rect) << c.name;
        // Round cells leave the corners of their squares empty.
        const QPointF corner = c.rect.topLeft() + QPointF(0.5, 0.5);
        // The point lies half a unit inside the corner of the whole outline. For a round cell of
        // 10 it is about 6.4 from the cell's centre, beyond the radius of 5, so only square cells
        // contain it.
        EXPECT_EQ(fixture.path().contains(corner), c.shape == 0) << c.name;
    }
}

TEST_F(PlanScene, CellsAreTintedSmoothedAndNeverSelectedWhenGhosted)
{
    // The arguments are the shape and the angle. Round cells need smoothing at every angle;
    // rectangles need it only when turned off the axes, so 0 and 90 degrees do without and 45 does
    // not.
    EXPECT_TRUE(VeskoPlanFixture::needsAntialiasing(1, 0));
    EXPECT_FALSE(VeskoPlanFixture::needsAntialiasing(0, 90));
    EXPECT_FALSE(VeskoPlanFixture::needsAntialiasing(0, 0));
    EXPECT_TRUE(VeskoPlanFixture::needsAntialiasing(0, 45));
    auto* simple = dynamic_cast<SimplePlanFixture<VeskoPlanFixture>*>(plan->fixtureItem(100)->renderer());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->ownBrush().fillColour(), QColor(255, 191, 191)) << "space 1 is red";
    // A fill colour of 0 means no tint, and the cells turn white, not black.
    plan->fixtureItem(100)->setFillColour(0);
    EXPECT_EQ(simple->ownBrush().fillColour(), QColor(Qt::white));

    // Drawn selected into a picture: the highlight colour only when not ghosted.
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(0, 200, 0));
    plan->setPalette(palette);
    VeskoPlanFixtureItem* item = plan->fixtureItem(102);
    item->setSelected(true);
    const auto centre = [&] {
        QImage picture(40, 40, QImage::Format_ARGB32);
        // The black ground differs from the highlight, so a pixel the item does not paint cannot
        // pass for a selected one.
        picture.fill(Qt::black);
        QPainter painter(&picture);
        // Instance 102 is 40 by 40 units and so is the picture in pixels, which makes one unit one
        // pixel. The pixel at (20, 20) is the middle of the fixture, well away from its outline.
        plan->render(&painter, QRectF(0, 0, 40, 40), item->sceneBoundingRect());
        painter.end();
        return picture.pixelColor(20, 20);
    };
    EXPECT_EQ(centre(), QColor(0, 200, 0));
    // The item stays selected while ghosted, so what changes is the painting and not the
    // selection.
    item->setGhosted(true);
    EXPECT_NE(centre().green(), 200);
}

TEST_F(PlanScene, HandlesKeepTheirScreenSizeAtEveryZoom)
{
    auto* handle = new QGraphicsEllipseItem;
    configureEditHandleItem(handle);
    handle->setPos(2000, 2000);
    // addItem hands the handle over to the plan, which deletes it with the rest of its items.
    plan->addItem(handle);
    QGraphicsView view(plan.get());
    std::vector<QRect> sizes;
    for (double zoom : {0.2, 4.0}) {
        view.setTransform(QTransform::fromScale(zoom, zoom));
        sizes.push_back(view.mapFromScene(handle->sceneBoundingRect()).boundingRect());
        // deviceTransform takes into account whether an item ignores the view's transformation, so
        // the rectangle mapped through it is the one the handle fills on the screen. Mapping the
        // scene rectangle through the view alone would scale with the zoom.
        const QTransform device = handle->deviceTransform(view.viewportTransform());
        sizes.back() = device.mapRect(handle->boundingRect()).toAlignedRect();
    }
    EXPECT_EQ(sizes[0].size(), sizes[1].size());
}

TEST_F(PlanScene, AContextMenuOnAnUnselectedInstanceSelectsItAlone)
{
    selection.selectFixtureInstance(100, SelectionManager::ClearAndSelect);
    selection.selectFixtureInstance(102, SelectionManager::Select);
    QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
    // Sent straight to the item, so the plan's own search for an item under the pointer plays no
    // part and the event needs no position.
    plan->sendEvent(plan->fixtureItem(100), &menu);
    EXPECT_TRUE(selection.isSelected(4, 100));
    EXPECT_TRUE(selection.isSelected(4, 102)) << "a selected instance keeps the selection";
    plan->sendEvent(plan->fixtureItem(101), &menu);
    EXPECT_TRUE(selection.isSelected(4, 101));
    EXPECT_FALSE(selection.isSelected(4, 100));
    EXPECT_FALSE(selection.isSelected(4, 102));
}

// Painters, editors and items reach the plan through its canvas interface,
// found from an item's scene; a scene that is no plan (a preview's) has none.
TEST_F(PlanScene, ItemsFindThePlanCanvasOfTheirScene)
{
    const PlanCanvas* canvas = PlanCanvas::of(plan->spaceItem(1)->scene());
    EXPECT_EQ(canvas, plan.get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(&canvas->graphicsScene(), plan.get());
    EXPECT_EQ(canvas->selectionManager(), &selection);
    EXPECT_EQ(canvas->spaceAt({QPointF(8000, 100)}), 0);
    EXPECT_EQ(canvas->spaceAt({QPointF(-50, -50)}), -1) << "outside every space";
    QGraphicsScene preview;
    // A null answer is an ordinary case, for a scene that is no plan and for no scene at all. Code
    // that gets its canvas from an item has to check for it.
    EXPECT_EQ(PlanCanvas::of(&preview), nullptr);
    EXPECT_EQ(PlanCanvas::of(static_cast<QGraphicsScene*>(nullptr)), nullptr);
}

// Each item opens the menu of its object, after selecting it; in any state but
// the idle one the plan keeps the menu back.
TEST_F(PlanScene, ItemMenusOpenOnlyInTheIdleStateForTheirObject)
{
    std::vector<std::pair<int, int>> opened;
    plan->services().hooks.openContextMenu = [&](int array, int id, const QPoint&) { opened.emplace_back(array, id); };
    const auto rightClick = [&](const QPointF& at) {
        QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
        // Sent to the plan with just a position, so the plan finds the item there itself, as for a
        // real right click. This is the path on which it can hold the menu back.
        menu.setScenePos(at);
        QCoreApplication::sendEvent(plan.get(), &menu);
    };
    const QPointF fixture = plan->fixtureItem(100)->sceneBoundingRect().center();
    const QPointF scene = plan->sceneItem(6)->sceneBoundingRect().center();
    // The station away from the scenes it shares its space's corner with.
    change<Station>(8, [](Station& moved) { moved.setSpaceLocation(SpaceLocation{1, QPointF(2000, 2000)}); });
    const QPointF station = plan->stationItem(8)->sceneBoundingRect().center();
    ASSERT_EQ(plan->itemAt(station, VeskoPlanItemProvider::AllKinds), plan->stationItem(8));
    // Space 1 reaches to 4000 and space 2 only to 2100, so this point lies in space 1 alone and no
    // other item covers it.
    const QPointF space(3900, 3900);
    ASSERT_EQ(plan->itemAt(space, VeskoPlanItemProvider::AllKinds), plan->spaceItem(1));
    // The array numbers are those the selection uses as well: 4 for fixture instances, 48 for
    // scenes, 50 for stations and 45 for spaces. The fixture's case therefore expects the instance
    // id 100 and not fixture 1.
    const struct
    {
        QPointF at;
        int array;
        int id;
    } cases[] = {{fixture, 4, 100}, {scene, 48, 6}, {station, 50, 8}, {space, 45, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.array);
        opened.clear();
        rightClick(c.at);
        EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{c.array, c.id}}));
        EXPECT_TRUE(selection.isSelected(std::uint32_t(c.array), std::uint32_t(c.id))) << "selected first";
    }
    opened.clear();
    for (const int state : {int(VeskoPlanScene::PlacingScenes), int(VeskoPlanScene::MovingStations),
                            int(VeskoPlanScene::SpacePressed)}) {
        plan->setInteractionState(state);
        rightClick(fixture);
        rightClick(space);
    }
    plan->setInteractionState(0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(PlanScene, LayoutColoursFollowTheThemeAndKeepTheSceneRectangle)
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 50, 60));
    plan->setPalette(palette);
    change<Layout>(0, [](Layout& layout) {
        // A stored colour of 0 means that the theme decides: the background takes the palette's
        // Base and the grid takes the disabled Text colour. A stored colour, as in the next edit,
        // wins over the palette.
        layout.getProperties().backgroundColour = 0;
        layout.getProperties().gridColour = 0;
    });
    plan->paletteChanged();
    EXPECT_EQ(plan->getBackgroundColour(), QColor(10, 20, 30));
    EXPECT_EQ(plan->getGridColour(), QColor(40, 50, 60));
    EXPECT_EQ(plan->sceneRect(), QRectF(0, 0, 10000, 8000)) << "a colour change keeps the rectangle";
    change<Layout>(0, [](Layout& layout) {
        layout.getProperties().backgroundColour = 0xFF336699u;
        layout.getProperties().gridVisible = false;
    });
    EXPECT_EQ(plan->getBackgroundColour(), QColor(0x33, 0x66, 0x99));
    // The leading colons are needed: inside this namespace PlanScene is the test class, and the
    // enumerator belongs to the class of that name outside it.
    EXPECT_EQ(plan->getGridStyle(), int(::PlanScene::NoGrid));
    change<Layout>(0, [](Layout& layout) { layout.getProperties().size = QSize(800, 700); });
    EXPECT_EQ(plan->sceneRect(), QRectF(0, 0, 800, 700));
}

TEST_F(PlanScene, BackgroundLayersFollowTheListAndTheMask)
{
    for (std::uint32_t id : {40u, 41u})
        add<BackgroundElement>(id, std::make_shared<BackgroundElement>());
    const auto setList = [&](std::vector<std::uint32_t> list) {
        change<Layout>(0, [&](Layout& layout) { layout.getProperties().backgroundElements = list; });
    };
    const auto order = [&] {
        // The compositor knows layers and not ids, so each layer is matched by pointer with the
        // plan's map from element id to layer. The ids come out in stacking order, from the lowest
        // up.
        std::vector<std::uint32_t> ids;
        for (const auto& layer : plan->getLayerCompositor()->getLayers())
            for (const auto& [id, held] : plan->backgroundLayers())
                if (held == layer)
                    ids.push_back(id);
        return ids;
    };
    setList({40, 41});
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{40, 41})) << "the first element lowest";
    // The address is kept to show that a reorder reuses the layer; a new one would have to prepare
    // its picture again.
    const ImageLayer* first = plan->backgroundLayers().at(40).get();
    setList({41, 40});
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{41, 40}));
    EXPECT_EQ(plan->backgroundLayers().at(40).get(), first) << "reordered, not recreated";
    // A hidden element leaves the compositor's stack. When shown again it returns to its place in
    // the layout's list, here below 40, and not to the top.
    plan->mask(51)->setItemHidden(41, true);
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{40}));
    plan->mask(51)->setItemHidden(41, false);
    EXPECT_EQ(order(), (std::vector<std::uint32_t>{41, 40}));
}

TEST(PlanBackground, PicturesAreReadOnlyFromTheWorkingFolder)
{
    TestSupport::TempDir folder;
    TestSupport::TempDir elsewhere;
    const QString inside = folder.file(QStringLiteral("resources/plan.png"));
    QDir().mkpath(folder.file(QStringLiteral("resources")));
    for (const QString& file : {inside, elsewhere.file(QStringLiteral("secret.png"))}) {
        QFile make(file);
        ASSERT_TRUE(make.open(QIODevice::WriteOnly));
    }
    // The link lies inside the working folder but leads out of it. The check has to go by where
    // the path finally ends and not by how it is spelt.
    QFile::link(elsewhere.file(QStringLiteral("secret.png")), folder.file(QStringLiteral("resources/link.png")));
    const QString root = folder.path();
    // An accepted path may be relative to the folder or absolute, as long as the file exists
    // inside it. Every refusal looks the same to the caller: an empty result, be it for climbing
    // out with dots, for a link that leads out or for a missing file.
    const struct
    {
        QString stored;
        bool read;
    } table[] = {
        {QStringLiteral("resources/plan.png"), true},
        {inside, true},
        {elsewhere.file(QStringLiteral("secret.png")), false},
        {QStringLiteral("../") + QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/secret.png"), false},
        {QStringLiteral("resources/link.png"), false},
        {QStringLiteral("resources/missing.png"), false},
        {QString(), false},
    };
    for (const auto& row : table)
        EXPECT_EQ(!BackgroundLayerStack::insideWorkingFolder(row.stored, root).isEmpty(), row.read) << row.stored.toStdString();
    // With no working folder there is nothing to be inside of, so even the absolute path of an
    // existing file is refused.
    EXPECT_TRUE(BackgroundLayerStack::insideWorkingFolder(inside, QString()).isEmpty());
}

TEST_F(PlanScene, SceneBadgesShowTheirStateIconAndTooltip)
{
    VeskoPlanSceneItem* dynamic = plan->sceneItem(6);
    dynamic->setState(3);
    EXPECT_TRUE(dynamic->halo()->isVisible());
    EXPECT_EQ(dynamic->haloColour(), QColor(128, 128, 128));
    // A badge with a halo is raised from 3 to 4 so that badges close by do not cover it. State 0
    // hides the halo and puts the badge back.
    EXPECT_EQ(dynamic->zValue(), 4.0);
    EXPECT_EQ(dynamic->halo()->rect(), QRectF(-250, -250, 500, 500));
    dynamic->setState(0);
    EXPECT_FALSE(dynamic->halo()->isVisible());
    EXPECT_EQ(dynamic->zValue(), 3.0);
    dynamic->setState(2);
    // Dragging hides the halo without forgetting the state, so it comes back by itself when the
    // drag ends.
    dynamic->setDragging(true);
    EXPECT_FALSE(dynamic->halo()->isVisible()) << "hidden while dragged";
    dynamic->setDragging(false);
    EXPECT_TRUE(dynamic->halo()->isVisible());
    plan->sceneStateChanged(77, 2); // no item: nothing

    EXPECT_EQ(dynamic->toolTip(), TextUtils::sceneName(6, true) + QStringLiteral("\nDynamic"));
    EXPECT_EQ(plan->sceneItem(5)->tint(), QColor(255, 191, 191));
    EXPECT_EQ(plan->sceneItem(8)->tint(), QColor(Qt::white)) << "a dangling space gives no tint";
    EXPECT_EQ(plan->stationItem(9)->tint(), QColor(Qt::white));
    EXPECT_EQ(VeskoPlanItem::tintOf(0), QColor(Qt::white));

    // Without a selected variant a selected scene shows the plain icon.
    SceneIconSet set;
    set.staticScene = std::make_unique<QSvgRenderer>(QByteArray(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>"));
    // A renderer that has loaded nothing stands for a missing selected variant. The set has to
    // look at whether the picture is valid and not just at whether the pointer is set, and fall
    // back to the plain icon.
    set.staticSceneSelected = std::make_unique<QSvgRenderer>();
    EXPECT_EQ(set.renderer(0, true), set.staticScene.get());
    EXPECT_EQ(set.renderer(0, false), set.staticScene.get());
    // No icon was loaded for this kind, and the next line asks for a kind the set does not have.
    // Both give null, which the drawing code has to expect.
    EXPECT_EQ(set.renderer(1, true), nullptr);
    EXPECT_EQ(set.renderer(7, false), nullptr);
}

TEST_F(PlanScene, StationPicturesFitTheContentSquare)
{
    TouchDeviceImages images;
    images.kvj8.load(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'><rect width='100' height='50'/></svg>"));
    plan->services().pictures.stationImages = &images;
    const QRectF content(-100, -100, 200, 200);
    EXPECT_EQ(plan->stationItem(8)->hardwareType(), 112);
    // The picture is twice as wide as high, 100 by 50. The square of 200 allows a scale of 2, so
    // it becomes 200 by 100 and is centred, which leaves 50 free above and below.
    EXPECT_EQ(plan->stationItem(8)->pictureRect(content), QRectF(-100, -50, 200, 100));
    EXPECT_TRUE(plan->stationItem(9)->pictureRect(content).isEmpty()) << "type 3 has no picture";
}

TEST_F(PlanScene, EditsRebindMoveAndTintTheItems)
{
    VeskoPlanFixtureItem* item = plan->fixtureItem(100);
    // A new position: the same item, moved.
    change<FixtureInstance>(100, [](FixtureInstance& instance) { instance.setLocation(SpaceLocation{1, QPointF(600, 500)}); });
    // An edit updates the item in place. Were it replaced, its selection and every pointer held to
    // it would be lost.
    EXPECT_EQ(plan->fixtureItem(100), item);
    EXPECT_EQ(item->pos(), QPointF(1600, 1500));
    // Another fixture: re-bound to its drawing.
    change<FixtureInstance>(100, [](FixtureInstance& instance) { instance.setFixtureId(2); });
    // Fixture 2 has three cells, so the item has to change from the simple drawing to the
    // composite one while staying the same item.
    EXPECT_EQ(item->fixtureId(), 2);
    EXPECT_TRUE(item->renderer()->isComposite());
    // Moving space 1 moves what it and space 2 hold; a colour change only re-tints.
    change<Space>(1, [](Space& space) { space.setLocation(SpaceLocation{0, QPointF(2000, 1000)}); });
    // The offsets add up along the nesting: 2000 + 100 + 200 = 2300 across and 1000 + 100 + 200 =
    // 1300 down. The edit names space 1 alone, so the plan has to reach what is in its nested
    // spaces too.
    EXPECT_EQ(plan->fixtureItem(101)->pos(), QPointF(2300, 1300));
    EXPECT_EQ(plan->sceneItem(6)->pos(), QPointF(2150, 1150));
    EXPECT_EQ(plan->spaceItem(1)->pos(), QPointF(2000, 1000));
    const QPointF before = plan->sceneItem(5)->pos();
    change<Space>(1, [](Space& space) { space.setColour(0xFF0000FFu); });
    EXPECT_EQ(plan->sceneItem(5)->pos(), before);
    EXPECT_EQ(plan->sceneItem(5)->tint(), QColor(191, 191, 255));
    // An added scene of no known type gets no item; a removed one loses it.
    edit([&] {
        auto odd = std::make_shared<Scene>();
        // The unknown type is added in the same edit that removes scene 5, so one change notice
        // carries both an addition without an item and a removal.
        odd->setType(200);
        put(48, 30, Archive::PointerBase(odd));
        drop(48, 5);
    });
    EXPECT_EQ(plan->sceneItem(30), nullptr);
    EXPECT_EQ(plan->sceneItem(5), nullptr);
    edit([&] { drop(4, 102); });
    EXPECT_EQ(plan->fixtureItem(102), nullptr);
}

TEST_F(PlanScene, AnInstanceAddedWhileTheSimulationRunsShowsLiveOutputInItsSpace)
{
    // Its item is made before it enters the plan, and takes its place and
    // the live output from the plan it enters.
    plan->services().hooks.simulationActive = [] { return true; };
    edit([&] { put(4, 103, Archive::PointerBase(instanceObject(2, 2, QPointF(300, 300), 10, 10))); });
    VeskoPlanFixtureItem* added = plan->fixtureItem(103);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->pos(), QPointF(1400, 1400)) << "through space 2 in space 1";
    ASSERT_NE(added->renderer(), nullptr);
    EXPECT_TRUE(added->renderer()->isActive());
    EXPECT_FALSE(plan->fixtureItem(100)->renderer()->isActive()) << "items already there keep theirs";
}

// The tip a pointer resting over the item brings up in a view of the plan.
QString tipShownOver(QGraphicsScene& plan, const QGraphicsItem& item)
{
    QGraphicsView view(&plan);
    view.resize(400, 300);
    view.show();
    view.centerOn(&item);
    // In viewport coordinates, taken after centerOn has scrolled the view; computed any earlier,
    // the point would miss the item.
    const QPoint at = view.mapFromScene(item.sceneBoundingRect().center());
    // The pointer brought there, as a user does to read the tip: a pointer
    // resting while keys were pressed shows none.
    if (QTest::qWaitForWindowExposed(&view)) {
        QTest::mouseMove(view.viewport(), at + QPoint(40, 40));
        QTest::mouseMove(view.viewport(), at);
    }
    // The view passes the help event on to its scene, which finds the item under the position and
    // shows its tip. Sending it directly saves waiting for the delay before a tip appears.
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    // Visibility is asked first, so that an empty string means that no tip came up. The text is
    // read before the tip is told to go.
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// A commit touching many fixtures costs the plan only what it draws of them:
// a new model or new elements rebuild an item's drawing, a new name or
// number its tooltip, anything else leaves the item alone.
TEST_F(PlanScene, FixtureAndInstanceEditsRedoOnlyWhatTheItemShows)
{
    VeskoPlanFixtureItem* item = plan->fixtureItem(100);
    // The renderer's address tells whether the drawing was rebuilt: the same pointer means that
    // the edit left it alone.
    const PlanFixtureRenderer* drawing = item->renderer();
    change<Fixture>(1, [](Fixture& fixture) {
        fixture.setUserName(QStringLiteral("Key light"));
        fixture.setUserNumber(5);
    });
    EXPECT_EQ(tipShownOver(*plan, *item), QStringLiteral("5: Key light"));
    EXPECT_EQ(item->renderer(), drawing) << "a rename keeps the drawing";
    change<Fixture>(1, [](Fixture& fixture) { fixture.setUserName(QStringLiteral("Fill light")); });
    EXPECT_EQ(tipShownOver(*plan, *item), QStringLiteral("5: Fill light")) << "each rename, as it is shown";
    change<Fixture>(1, [](Fixture& fixture) { fixture.setMaxIntensity(10); });
    EXPECT_EQ(item->renderer(), drawing);
    // The text of an instance is not drawn on the plan, so the edit must cause no repaint at all.
    EXPECT_EQ(repaintsAfter(
                  [] { change<FixtureInstance>(100, [](FixtureInstance& i) { i.setText(QStringLiteral("Note")); }); }),
              0);

    // Model and elements change in one edit, so the rebuild finds three elements for the three
    // cells of model 2. The tip set by the earlier renames has to survive it.
    change<Fixture>(1, [](Fixture& fixture) {
        fixture.setModelId(2);
        fixture.setElementIds({10, 11, 12});
    });
    EXPECT_NE(item->renderer(), drawing);
    EXPECT_TRUE(item->renderer()->isComposite());
    EXPECT_EQ(item->toolTip(), QStringLiteral("5: Fill light"));
    change<FixtureInstance>(100, [](FixtureInstance& i) { i.setAngle(90); });
    EXPECT_EQ(item->rotation(), 90);
}

// The loaded plan names its fixtures only when a tip is asked for: the
// pointer's first rest over each fixture, straight after the load, brings up
// the tip naming the fixture it places, as does the first rest after an
// instance comes to place another fixture.
TEST_F(PlanScene, TheFirstRestOverALoadedFixtureNamesItInTheTip)
{
    for (const std::uint32_t instance : {100u, 101u}) {
        const VeskoPlanFixtureItem* item = plan->fixtureItem(instance);
        ASSERT_NE(item, nullptr);
        // The id is signed, and a negative one would turn into a huge number in the cast to
        // unsigned below.
        ASSERT_GE(item->fixtureId(), 0);
        EXPECT_EQ(tipShownOver(*plan, *item), TextUtils::fixtureName(std::uint32_t(item->fixtureId()), true))
            << instance;
    }
    change<FixtureInstance>(100, [](FixtureInstance& instance) { instance.setFixtureId(2); });
    EXPECT_EQ(tipShownOver(*plan, *plan->fixtureItem(100)), TextUtils::fixtureName(2, true))
        << "the fixture the instance places now";
}

// The four walks over the fixture items, each once per call without
// allocation: hover highlight, feedback shown, edited scene's fixtures, tick.
TEST_F(PlanScene, BulkUpdatesSetTheHoverHighlightAndTheLiveFlags)
{
    const auto levels = [&] {
        std::vector<int> result;
        for (int id : {100, 101, 102})
            result.push_back(plan->fixtureItem(id)->renderer()->highlightMode());
        return result;
    };
    // The hovered object names fixture 2, and the highlight appears on instance 101, which places
    // it. Hovering scene 5 afterwards takes it off again, since that scene involves none of these
    // fixtures.
    hovered.setFixture(2);
    EXPECT_EQ(levels(), (std::vector<int>{0, 3, 0}));
    // Applying the same highlight again must repaint nothing: the walk compares each item's level
    // before it asks for an update.
    EXPECT_EQ(repaintsAfter([&] { plan->fixtureStore().applyHighlightToAllItems(); }), 0) << "nothing changed";
    auto group = std::make_shared<Group>();
    add<Group>(3, group);
    hovered.setScene(5);
    EXPECT_EQ(levels(), (std::vector<int>{0, 0, 0}));
    hovered.clear();
    EXPECT_EQ(levels(), (std::vector<int>{0, 0, 0}));

    const auto flags = [&] {
        std::vector<bool> result;
        for (int id : {100, 101, 102})
            result.push_back(plan->fixtureItem(id)->renderer()->isActive());
        return result;
    };
    Pellin::Bitvector fixtures(2000);
    // The bits are fixture ids and not instance ids: fixtures 1 and 3 are placed by instances 100
    // and 102, which gives on, off, on.
    fixtures.set(1);
    fixtures.set(3);
    editor.setCurrentScene(6, Scene::Dynamic, fixtures);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, true}));
    editor.setCurrentScene(6, Scene::NoType, fixtures);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    plan->fixtureStore().setFeedbackShownOnAllItems(true);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(repaintsAfter([&] { plan->fixtureStore().setFeedbackShownOnAllItems(true); }), 0);
    // Ending the scene edit recomputes the flags of all items, so the feedback switched on by hand
    // above goes off as well.
    editor.clearCurrentScene();
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
}

TEST_F(PlanScene, ASimulationTickRepaintsOnlyFixturesShowingLiveOutput)
{
    PlanFeedbackImageSet images;
    PlanFeedback feedback(images, PlaybackEngine::get());
    feedback.activate();
    // The plan made in the set-up was built without a feedback object, so a second plan is built
    // from the completed context. The feedback is declared before it and outlives it.
    context.pictures.feedback = &feedback;
    auto live = std::make_unique<VeskoPlanScene>(context);
    live->loadLayout();
    QTest::qWait(200); // the first paint requests of the new items
    QSignalSpy changed(live.get(), &QGraphicsScene::changed);
    PlanFeedback::onOutputChanged(10, 0, &feedback);
    // The output change is collected and announced later from the event loop, so a spy set up
    // after the call still catches the signal.
    QSignalSpy ticked(&feedback, &PlanFeedback::feedbackChanged);
    ASSERT_TRUE(ticked.wait(1000));
    settle();
    EXPECT_TRUE(repainted(changed).isEmpty()) << "every flag is 0";

    live->fixtureStore().setFeedbackShownOnAllItems(true);
    QTest::qWait(200);
    // Switching the flags on repaints the fixtures once. That is waited for and dropped here, so
    // that the rectangle counted below comes from the tick.
    changed.clear();
    PlanFeedback::onOutputChanged(10, 0, &feedback);
    ASSERT_TRUE(ticked.wait(1000));
    settle();
    const QList<QRectF> rects = repainted(changed);
    ASSERT_EQ(rects.size(), 1) << "element 10 is fixture 1's only";
    EXPECT_TRUE(rects.first().intersects(live->fixtureItem(100)->sceneBoundingRect()));
    // The plan follows the feedback's signal, so it goes before the feedback is switched off.
    live.reset();
    feedback.deactivate();
}

} // namespace PlanSceneTestFile

namespace PlanSceneTestFile {

// A press or release of the left button at a plan point with the modifiers,
// as the view sends it.
std::unique_ptr<QGraphicsSceneMouseEvent> pressAt(QEvent::Type type, const QPointF& at,
                                                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    auto event = std::make_unique<QGraphicsSceneMouseEvent>(type);
    event->setScenePos(at);
    event->setButton(Qt::LeftButton);
    // Qt reports in buttons() what is held after the event, so the released button is no longer in
    // it, while button() still names the one that caused the event.
    event->setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event->setModifiers(modifiers);
    return event;
}

// Adds to the plan what selection needs: the shared selection's changes passed on to the items,
// and the plan's selection handler, which the helpers drive directly without a view.
class PlanSelection : public PlanScene
{
protected:
    void SetUp() override
    {
        PlanScene::SetUp();
        // The plan is the context object, so the connection ends with it and the callback cannot
        // run on a deleted plan. Without the connection the shared selection would change while
        // the items kept their old state.
        QObject::connect(&selection, &SelectionManager::selectionChanged, plan.get(),
                         [this](const IdChangeSet& off, const IdChangeSet& on) { plan->selectionChanged(off, on); });
        handler = plan->selectionHandler();
    }
    // A press and a release with no drag between them, which is when a selection put off at the
    // press is carried out.
    void click(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, modifiers);
        handler->mouseRelease();
    }
    void press(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event is a temporary that lives until the call returns, so the handler must not keep
        // the pointer.
        handler->mousePress(pressAt(QEvent::GraphicsSceneMousePress, at, modifiers).get());
    }
    bool selected(std::uint32_t array, std::uint32_t id) const { return selection.isSelected(array, id); }
    std::size_t count(std::uint32_t array) const { return selection.selection(array).count(); }
    void band(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Each call is one more move of the same band until endRubberBand is called. The first one
        // starts it, so a test that leaves out the ending would carry the band's memory into its
        // next step.
        handler->rubberBandChanged(from, to, int(modifiers), RubberBandSelector::Moved);
    }

    VeskoPlanSelectionHandler* handler = nullptr;
    // Instance 100 at (1500, 1500), 101 at (1300, 1300), 102 at (2500, 1500);
    // scenes 5 and 6 and station 8 near (1050, 1050) and (1150, 1150).
    const QPointF first{1500, 1500};
    const QPointF third{2500, 1500};
};

TEST_F(PlanSelection, ClicksSelectAtThePressOrDeferToTheRelease)
{
    ASSERT_NE(handler, nullptr);
    // The badges of scenes 5 and 6 overlap: each is pressed on its far side.
    const QPointF scene5 = plan->sceneItem(5)->sceneBoundingRect().center() - QPointF(100, 0);
    const QPointF scene6 = plan->sceneItem(6)->sceneBoundingRect().center() + QPointF(100, 0);
    ASSERT_EQ(plan->itemAt(scene5, 31), plan->sceneItem(5));
    ASSERT_EQ(plan->itemAt(scene6, 31), plan->sceneItem(6));
    selection.selectSpace(1, SelectionManager::ClearAndSelect);
    click(scene5);
    EXPECT_TRUE(selected(48, 5));
    // Ctrl on an unselected scene adds it at the press already.
    press(scene6, Qt::ControlModifier);
    EXPECT_TRUE(selected(48, 5));
    EXPECT_TRUE(selected(48, 6));
    handler->mouseRelease();
    // A press on a selected one keeps both; a drag in between keeps both.
    press(scene5);
    EXPECT_EQ(count(48), 2u);
    // This is what a drag that gets under way does: the selection waiting for the release is
    // dropped, so the whole group can be dragged.
    handler->cancelPendingSelection();
    handler->mouseRelease();
    EXPECT_EQ(count(48), 2u);
    // Without a drag the release selects it alone; Ctrl-click takes it off.
    click(scene5);
    EXPECT_EQ(count(48), 1u);
    click(scene5, Qt::ControlModifier);
    EXPECT_EQ(count(48), 0u);
    // The items follow the shared selection.
    click(first);
    EXPECT_TRUE(selected(4, 100));
    EXPECT_TRUE(plan->fixtureItem(100)->isSelected());
    click(third, Qt::ControlModifier);
    EXPECT_TRUE(plan->fixtureItem(102)->isSelected());
    // Empty plan (no space there either) clears fixtures, not the space.
    selection.selectSpace(1, SelectionManager::ClearAndSelect);
    // On the layout, but to the right of space 0, which ends at 9000.
    click(QPointF(9500, 7500));
    EXPECT_EQ(count(4), 0u);
    EXPECT_FALSE(plan->fixtureItem(100)->isSelected());
}

TEST_F(PlanSelection, EditorsDecideWhatAPressSelects)
{
    // In the effect-order editor a click takes the whole fixture.
    handler->setOrderEditing(true);
    click(first);
    // The array is 2, fixtures, and the id is fixture 1, where an ordinary click at this point
    // selects instance 100 in array 4.
    EXPECT_TRUE(selected(2, 1));
    handler->setOrderEditing(false);
    selection.clearSelection(2);

    // While a static scene of space 1 is edited, Alt-click picks the element.
    Pellin::Bitvector editable(2000);
    editable.set(1);
    editable.set(2);
    editor.setCurrentScene(5, Scene::Static, editable);
    click(first, Qt::AltModifier);
    // Array 3 holds the fixture elements, and 10 is the single element of fixture 1. The fixture
    // has to be among the editable ones set above.
    EXPECT_TRUE(selected(3, 10));
    // A space inside the scene's space selects its fixtures at the release,
    // and deselects them when any is selected.
    selection.clearSelection(2);
    // Inside space 2, which ends at 2100, and well away from instance 101 and the badges, so the
    // space itself is pressed. That instance is the only one the space holds.
    const QPointF inSpace2(1900, 1900);
    ASSERT_EQ(plan->itemAt(inSpace2, 31), plan->spaceItem(2));
    press(inSpace2);
    EXPECT_FALSE(selected(4, 101)) << "spaces select at the release";
    handler->mouseRelease();
    EXPECT_TRUE(selected(4, 101));
    click(inSpace2);
    EXPECT_FALSE(selected(4, 101));
    editor.clearCurrentScene();
}

TEST_F(PlanSelection, TabStepsThroughTheSelectedKind)
{
    // The three kinds are told apart by what is selected, so with nothing selected there is no
    // place to step from and the answer is false.
    EXPECT_FALSE(handler->selectNext()) << "nothing of the three kinds selected";
    selection.selectFixture(1, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(handler->selectNext());
    EXPECT_TRUE(selected(2, 2));
    EXPECT_TRUE(handler->selectPrevious());
    EXPECT_TRUE(selected(2, 1));
    // Several selected: Tab starts from the first.
    selection.selectFixture(3, SelectionManager::Select);
    // With 1 and 3 selected, the step lands on 1 itself and drops 3; it does not go on to 2. The
    // step after that would move on as usual.
    EXPECT_TRUE(handler->selectNext());
    EXPECT_EQ(count(2), 1u);
    EXPECT_TRUE(selected(2, 1));
}

TEST_F(PlanSelection, SelectingAnElementRepaintsEveryInstanceOfItsFixture)
{
    const int repaints = repaintsAfter([&] { selection.selectFixtureElement(21, SelectionManager::ClearAndSelect); });
    EXPECT_GE(repaints, 1);
}

// An element whose fixture id lies beyond the fixture array, as a damaged
// project file gives it: selecting it and taking it off again only repaints
// what exists, and the plan's sets stay the size of the arrays (no 512 MB
// set grown to the id, whose pages would all be written).
TEST_F(PlanSelection, SelectingAnElementOfNoKnownFixtureKeepsTheSetsTheirSize)
{
    // Ids from 40 up are free: the set-up uses 10, 20 to 22 and 30.
    std::uint32_t elementId = 40;
    for (const std::uint32_t fixture : {2000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(fixture, 0);
        add<FixtureElement>(elementId, element);
        const long before = peakResidentKilobytes();
        // With an element of a known fixture, whose instance still repaints.
        const int repaints = repaintsAfter([&] {
            selection.selectFixtureElement(elementId, SelectionManager::ClearAndSelect);
            // Element 21 belongs to fixture 2, placed by instance 101. It shows that an unknown
            // fixture id is skipped by itself and does not stop the repaint of the others in the
            // same change.
            selection.selectFixtureElement(21, SelectionManager::Select);
            selection.clearSelection(3);
        });
        // A set with a bit for every id up to the largest would take 2^32 bits, 512 MB. The limit
        // of 64 MB is far below that and leaves room for what the process allocates otherwise.
        EXPECT_LT(peakResidentKilobytes() - before, 64 * 1024) << fixture;
        EXPECT_GE(repaints, 1) << fixture;
        ++elementId;
    }
}

TEST_F(PlanSelection, TheBandSelectsWhatItTouchesAndLeavesSpacesAlone)
{
    selection.selectScene(5, SelectionManager::ClearAndSelect);
    selection.selectSpace(2, SelectionManager::Select);
    const Pellin::Bitvector spaces = selection.selection(45);
    // The first move clears fixtures, stations and scenes, even over nothing.
    band(QPointF(9000, 7000), QPointF(9100, 7100));
    EXPECT_EQ(count(48), 0u);
    EXPECT_EQ(selection.selection(45), spaces) << "spaces stay";
    handler->endRubberBand();

    // Only touching the item's bounding rectangle is enough.
    const QRectF bounds = plan->fixtureItem(100)->sceneBoundingRect();
    // The band starts 50 units off the corner and ends half a unit inside it, so it covers only a
    // sliver of the fixture.
    band(bounds.bottomRight() + QPointF(50, 50), bounds.bottomRight() - QPointF(0.5, 0.5));
    EXPECT_TRUE(selected(4, 100));
    // Backing off deselects; an instance removed during the band drops out.
    band(bounds.bottomRight() + QPointF(50, 50), third + QPointF(10, 10));
    EXPECT_FALSE(selected(4, 100));
    EXPECT_TRUE(selected(4, 102));
    // Tells the handler that the id is gone, as a removal during the drag would. The band then
    // forgets that it selected 102, and so leaves it selected when it draws back.
    handler->objectRemoved(4, 102);
    band(bounds.bottomRight() + QPointF(50, 50), bounds.bottomRight() + QPointF(40, 40));
    EXPECT_TRUE(selected(4, 102)) << "a removed id is no longer the band's to deselect";
    handler->endRubberBand();

    // With Ctrl, what was selected before stays when the band passes off it.
    selection.selectFixtureInstance(100, SelectionManager::ClearAndSelect);
    // The band goes over the instance and then off it. Without the memory of what was selected
    // before the band, the second move would take the instance away.
    band(bounds.topLeft() - QPointF(10, 10), bounds.center(), Qt::ControlModifier);
    band(bounds.topLeft() - QPointF(10, 10), bounds.topLeft() - QPointF(5, 5), Qt::ControlModifier);
    EXPECT_TRUE(selected(4, 100));
    handler->endRubberBand();
}

TEST_F(PlanSelection, EditedScenesChangeWhatTheBandSelects)
{
    // A timeline edit: nothing is selected and nothing cleared.
    selection.selectFixtureInstance(100, SelectionManager::ClearAndSelect);
    // Timelines allow no kind of item to be selected, so the band must not run its opening clear
    // either; the selection from before is left as it was.
    editor.setCurrentScene(9, Scene::Timeline, Pellin::Bitvector(2000));
    band(QPointF(0, 0), QPointF(9000, 7000));
    EXPECT_TRUE(selected(4, 100));
    EXPECT_FALSE(selected(4, 101));
    handler->endRubberBand();

    // A static scene: elements of editable fixtures only (fixture 2's cells).
    Pellin::Bitvector editable(2000);
    editable.set(2);
    editor.setCurrentScene(5, Scene::Static, editable);
    // The band covers all three instances, so it is the set of editable fixtures that keeps
    // element 10 out, not its position.
    band(QPointF(0, 0), QPointF(9000, 7000));
    EXPECT_TRUE(selected(3, 20));
    EXPECT_TRUE(selected(3, 22));
    EXPECT_FALSE(selected(3, 10)) << "fixture 1 is not the scene's";
    handler->endRubberBand();
    editor.clearCurrentScene();
}

TEST_F(PlanScene, APlacementPolicyTakesTheHoverAndTheSpacesFromItsCanvasAlone)
{
    // Built on the plan and nothing else, as the patch lists build theirs:
    // the preview goes on the plan, the instance under the pointer lights
    // its fixture in the plan's hovered object, and the spaces come from the
    // plan's transforms.
    FromLibraryFixturePainterPolicy placing(nullptr, plan.get(), nullptr, FixturePainterPolicy::keyOfModel(1), false);
    placing.start();
    ASSERT_EQ(placing.previewItems().size(), 1u);
    EXPECT_EQ(placing.previewItems().front().item->scene(), &plan->graphicsScene());

    // This is the place of instance 100, given in space 1 and turned into plan coordinates, as the
    // pointer's position would be. The later point at (2500, 2500) of the same space is empty and
    // has to put the highlight out again.
    placing.trackMouse(geometry.mapToPlan(SpaceLocation{1, QPointF(500, 500)}), Qt::ShiftModifier);
    EXPECT_EQ(placing.hoveredInstance(), 100);
    EXPECT_TRUE(hovered.highlightsFixture(1));

    placing.trackMouse(geometry.mapToPlan(SpaceLocation{1, QPointF(2500, 2500)}), Qt::ShiftModifier);
    EXPECT_EQ(placing.hoveredInstance(), -1);
    EXPECT_FALSE(hovered.highlightsFixture(1));

    // A clone goes only inside its source's space, told by the transforms.
    CloneFixturePainterPolicy cloning(nullptr, plan.get(), nullptr, 101);
    cloning.start();
    cloning.trackMouse(geometry.mapToPlan(SpaceLocation{2, QPointF(500, 500)}), Qt::ShiftModifier);
    EXPECT_EQ(cloning.targetSpace(), 2);
    // Space 2 is 1000 wide, so 1500 lies outside it, though still inside space 1. That is not the
    // source's space, so there is no target.
    cloning.trackMouse(geometry.mapToPlan(SpaceLocation{2, QPointF(1500, 500)}), Qt::ShiftModifier);
    EXPECT_EQ(cloning.targetSpace(), -1);
}

TEST_F(PlanScene, APainterGoneBeforeThePlanIsNoLongerReached)
{
    // The engine takes some painters down before the plan: the pointer in
    // their mode afterwards reaches nothing.
    AppTest::FakeServices services;
    auto painter = std::make_unique<ScenePainter>(planEditServicesOf(services), services.contextManager(), geometry);
    VeskoPlanScene::Services withPainter = context;
    withPainter.tools.scenePainter = painter.get();
    VeskoPlanScene painted(withPainter);
    painted.loadLayout();
    // In this state the plan passes pointer moves on to the scene painter, which is the path the
    // event below takes.
    painted.setInteractionState(VeskoPlanScene::PlacingScenes);
    painter.reset();
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(QPointF(1200, 1200));
    QCoreApplication::sendEvent(&painted, &move);
    EXPECT_EQ(painted.getInteractionState(), VeskoPlanScene::PlacingScenes);
    // The plan's reference to the painter turns null by itself when the painter is deleted. That
    // is what the move above finds, and the interaction state is left as it was.
    EXPECT_EQ(painted.services().tools.scenePainter, nullptr);
}

TEST_F(PlanScene, TheOrderOverlayDrawsStepsLinksAndSpokes)
{
    AppTest::FakeServices services;
    FixtureOrderEditor order(planEditServicesOf(services), geometry);
    VeskoPlanScene::Services withOrder = context;
    withOrder.tools.orderEditor = &order;
    VeskoPlanScene ordered(withOrder);
    ordered.loadLayout();
    FixtureOrderItems* overlay = ordered.fixtureOrderItems();
    ASSERT_NE(overlay, nullptr);
    const auto setOrders = [](std::uint32_t one, std::uint32_t two, std::uint32_t three) {
        change<Fixture>(1, [&](Fixture& f) { f.setFixtureOrder(one); });
        change<Fixture>(2, [&](Fixture& f) { f.setFixtureOrder(two); });
        change<Fixture>(3, [&](Fixture& f) { f.setFixtureOrder(three); });
    };
    const int itemsBefore = int(ordered.items().size());

    // Steps 1, 2, 5: the link from 2 to 5 crosses a gap and is dotted.
    setOrders(1, 2, 5);
    order.activate(1);
    // The missing steps 3 and 4 are folded into a single -1, which marks one gap however many
    // steps it spans. The overlay dots the link that crosses it.
    EXPECT_EQ(order.orderSequence(), (std::vector<std::int32_t>{1, 2, -1, 5}));
    // The overlay draws what the order editor holds, so the editor is activated first. To show
    // changed orders, both are switched off and on again in this sequence.
    overlay->setActive(true);
    EXPECT_EQ(overlay->markers().size(), 3u);
    EXPECT_EQ(overlay->stepNodes().size(), 3u);
    ASSERT_EQ(overlay->lines().size(), 5u) << "three spokes, two links";
    std::vector<Qt::PenStyle> links;
    // Links are told from spokes by their thicker pen, wider than 3.
    for (const auto& line : overlay->lines())
        if (line->pen().widthF() > 3)
            links.push_back(line->pen().style());
    EXPECT_EQ(links, (std::vector<Qt::PenStyle>{Qt::SolidLine, Qt::DotLine}));
    // Sizes stay on screen at every zoom.
    for (const auto& node : overlay->stepNodes()) {
        EXPECT_TRUE(node->flags() & QGraphicsItem::ItemIgnoresTransformations);
        EXPECT_EQ(node->rect(), QRectF(-5, -5, 10, 10));
    }
    // A cosmetic pen keeps its width in pixels whatever the transformation, which does for the
    // lines what ItemIgnoresTransformations does for the nodes.
    for (const auto& line : overlay->lines())
        EXPECT_TRUE(line->pen().isCosmetic());

    // Two fixtures sharing step 1: the node midway, a spoke to each.
    overlay->setActive(false);
    order.deactivate();
    // An order of 0 gives fixture 2 no step. Fixtures 1 and 3 share the first one, at (1500, 1500)
    // and (2500, 1500), and the node goes to their mean, (2000, 1500). With a single step there
    // are two spokes and no link.
    setOrders(1, 0, 1);
    order.activate(1);
    overlay->setActive(true);
    ASSERT_EQ(overlay->stepNodes().size(), 1u);
    EXPECT_EQ(overlay->stepNodes()[0]->pos(), QPointF(2000, 1500));
    EXPECT_EQ(overlay->lines().size(), 2u);

    // An instance without a plan item is skipped, and with it its step:
    // nothing divides by an empty count.
    overlay->setActive(false);
    order.deactivate();
    setOrders(1, 2, 5);
    order.activate(1);
    // Only the plan item goes; the instance stays in the project and the order editor still lists
    // its step. The overlay has to cope with a step that has nothing to average.
    ordered.fixtureStore().removeItem(102);
    overlay->setActive(true);
    EXPECT_EQ(overlay->stepNodes().size(), 2u);
    EXPECT_EQ(overlay->markers().size(), 2u);

    // Leaving the mode removes every overlay item.
    overlay->setActive(false);
    order.deactivate();
    EXPECT_TRUE(overlay->lines().empty());
    EXPECT_EQ(int(ordered.items().size()), itemsBefore - 1) << "the removed fixture item only";
}

TEST(PlanLengthStrategy, UnitsDecimalsAndSuffixes)
{
    VeskoLengthStrategy strategy;
    // Before a unit is set the strategy reports centimetres with no decimals and no suffix.
    // Setting centimetres explicitly is different and gives one decimal and "cm", as the table
    // shows.
    EXPECT_EQ(strategy.getUnit(), Pellin::LengthUnit::Centimeters);
    EXPECT_EQ(strategy.getDecimalPlaces(), 0);
    EXPECT_TRUE(strategy.getSuffix().isNull());
    QSignalSpy changed(&strategy, &Pellin::LengthStrategy::unitChanged);
    // The return value tells whether the unit changed. Setting the same unit again gives false and
    // no signal, so a listener is not told twice.
    EXPECT_TRUE(strategy.setUnit(Pellin::LengthUnit::Feet));
    EXPECT_FALSE(strategy.setUnit(Pellin::LengthUnit::Feet));
    EXPECT_EQ(changed.count(), 1);
    const struct
    {
        Pellin::LengthUnit unit;
        int decimals;
        QString suffix;
    } table[] = {{Pellin::LengthUnit::Millimeters, 0, QStringLiteral("mm")},
                 {Pellin::LengthUnit::Centimeters, 1, QStringLiteral("cm")},
                 {Pellin::LengthUnit::Meters, 3, QStringLiteral("m")},
                 {Pellin::LengthUnit::Feet, 2, QStringLiteral("ft")},
                 {Pellin::LengthUnit::Inches, 0, QString(QChar(0x2033))}};
    for (const auto& row : table) {
        strategy.setUnit(row.unit);
        EXPECT_EQ(strategy.getDecimalPlaces(), row.decimals) << int(row.unit);
        EXPECT_EQ(strategy.getSuffix(), row.suffix) << int(row.unit);
    }
    changed.clear();
    // Coming from inches this is a change and is announced, but the unit then reported is
    // centimetres: callers do not get None back.
    EXPECT_TRUE(strategy.setUnit(Pellin::LengthUnit::None));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(strategy.getUnit(), Pellin::LengthUnit::Centimeters);
}

TEST(PlanDragData, PatchAndFixtureNamesAnswerOnlyWhatTheyCarry)
{
    Pellin::Bitvector records(8);
    records.set(3);
    records.set(5);
    // With two records in the drag there is no single fixture to name, so neither the fixture id
    // nor the fixture type is offered, and only the records format answers.
    PatchRecordsMimeData several(records, 2);
    EXPECT_TRUE(several.hasFormat(FixtureMimeTypes::PatchRecords));
    EXPECT_FALSE(several.hasFormat(FixtureMimeTypes::FixtureId));
    EXPECT_FALSE(several.hasFormat(FixtureMimeTypes::FixtureType));
    EXPECT_EQ(several.patchRecordIds(), records);
    EXPECT_EQ(several.grabOffset(), 2);
    // hasFormat answers for the records although formats() lists nothing. The receiver has to be
    // in this program and take the records from the object itself.
    EXPECT_TRUE(several.formats().isEmpty()) << "no bytes for other programs";
    // An id of -1 stands for no fixture, so the format is not offered and a drop target turns the
    // drag down without reading an id.
    FixtureIdMimeData none(-1);
    EXPECT_FALSE(none.hasFormat(FixtureMimeTypes::FixtureId));
}

} // namespace PlanSceneTestFile
