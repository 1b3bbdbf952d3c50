/*
 * Tests the layout operations against a real project, from creation and resizing to deletion with
 * everything placed on the layout's spaces. Work runs in edit transactions, and the checks read
 * the committed objects once the edit has returned. Layouts, spaces, the layout manager's tabs and
 * the usage tracker refer to each other by id, so the tests check both ends of such links. The
 * undo tests take a snapshot of the saved objects, run the operation, fetch its undo data in the
 * same transaction, replay that data and compare with the snapshot.
 */
#include "operations/fixture_creation.h"
#include "operations/layout_operations.h"
#include "operations/space_operations.h"
#include "operations/static_scene_operations.h"
#include "operations/station_operations.h"
#include "operations_objects.h"
#include "resource_project.h"

#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "model/core/layout_manager_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/touch_station.h"
#include "operations/background_element_operations.h"

#include <QImage>
#include <QPolygonF>

namespace LayoutOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// The helpers look at committed state, so the tests call them between edits and not from inside
// one.
class Layouts : public ResourceProjectTest
{
protected:
    // Creates the layout in an edit of its own, so the id can be looked up with committed() as
    // soon as this returns. Call it outside any other edit().
    std::uint32_t newLayout(bool video)
    {
        std::uint32_t id = 0;
        edit([&] { id = createLayout(video, resources()); });
        return id;
    }

    // Gives the outline as a polygon that compares directly with one built from a rectangle. Such
    // a polygon is closed and has five points, the first repeated at the end, so the space's
    // outline must hold the closing point too. The space must exist, since the pointer is used
    // unchecked.
    static QPolygonF outlineOf(std::uint32_t spaceId)
    {
        const auto space = committed<Space>(spaceId);
        return QPolygonF(QList<QPointF>(space->getOutline().begin(), space->getOutline().end()));
    }

    // The state is a single object under a fixed array and object id. Fetch it again after an edit
    // instead of keeping the pointer, so that the check sees the new tabs and transforms.
    static Archive::ConstObjectPtr<LayoutManagerState> managerState()
    {
        return Archive::ConstObjectPtr<LayoutManagerState>(
            Archive::get(ViewStateIds::ArrayId, ViewStateIds::LayoutManager));
    }

    // Every placed object names no space or one that exists.
    static void expectNoDanglingSpaces()
    {
        // 0xFFFFFFFF is -1 read as unsigned and means no space; any other id has to lead to a
        // committed space.
        const auto exists = [](std::uint32_t space) { return space == 0xFFFFFFFFu || committed<Space>(space); };
        for (auto it = Archive::ObjectIterator<FixtureInstance>::begin(); it.next();)
            EXPECT_TRUE(exists(it->getLocation().spaceId)) << "instance " << it.getObjectId();
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            EXPECT_TRUE(exists(it->getLocation().spaceId)) << "scene " << it.getObjectId();
        for (auto it = Archive::ObjectIterator<Station>::begin(); it.next();)
            EXPECT_TRUE(exists(it->getSpaceLocation().spaceId)) << "station " << it.getObjectId();
        // Spaces lie in other spaces, so a child that outlived its deleted parent is caught here.
        for (auto it = Archive::ObjectIterator<Space>::begin(); it.next();)
            EXPECT_TRUE(exists(it->getLocation().spaceId)) << "space " << it.getObjectId();
    }
};

TEST_F(Layouts, AVideoLayoutIsFullHdWithoutASpace)
{
    const std::uint32_t id = newLayout(true);
    const auto layout = committed<Layout>(id);
    EXPECT_EQ(layout->getProperties().size, QSize(1920, 1080));
    // The layout's space id is signed, so no space is -1 here, where placed objects carry
    // 0xFFFFFFFF.
    EXPECT_EQ(layout->getSpaceId(), -1);
    EXPECT_EQ(managerState()->getCurrentTab(), static_cast<std::int32_t>(id));
}

TEST_F(Layouts, AnOrdinaryLayoutDrawsASpaceOfItsRectangle)
{
    const std::uint32_t id = newLayout(false);
    const auto layout = committed<Layout>(id);
    // Checked before the casts below, which would turn a -1 into the object id 4294967295.
    ASSERT_GE(layout->getSpaceId(), 0);
    const QSize size = layout->getProperties().size;
    EXPECT_EQ(outlineOf(static_cast<std::uint32_t>(layout->getSpaceId())),
              QPolygonF(QRectF(0, 0, size.width(), size.height())));
    // The tracker keeps the reverse link from space to layout, which has to agree with the
    // layout's own space id.
    EXPECT_EQ(UsageTracker::getLayoutOfSpace(static_cast<std::uint32_t>(layout->getSpaceId())), id);
    EXPECT_EQ(managerState()->getTabs().back(), id);
    // The result tests false when the layout has no transform, so this must hold before it is
    // dereferenced.
    ASSERT_TRUE(managerState()->getPlanTransform(id));
    EXPECT_EQ(managerState()->getPlanTransform(id)->zoomPercent, 100);
    // Numbers only count up.
    EXPECT_GT(committed<Layout>(newLayout(false))->getUserNumber(), layout->getUserNumber());
}

// swapLayoutSize exchanges its argument with the layout's size. The same call with the same
// variable therefore reverses itself, which is what an undo relies on.
TEST_F(Layouts, SwappingTheSizeTwiceRestoresSizeAndOutline)
{
    const std::uint32_t id = newLayout(false);
    const auto spaceId = static_cast<std::uint32_t>(committed<Layout>(id)->getSpaceId());
    const SavedObjects before = savedObjects();
    QSize size(3000, 2000);
    edit([&] { swapLayoutSize(id, size); });
    EXPECT_EQ(committed<Layout>(id)->getProperties().size, QSize(3000, 2000));
    EXPECT_EQ(outlineOf(spaceId), QPolygonF(QRectF(0, 0, 3000, 2000)));
    // After the first swap, size holds the layout's original size, so this call puts it back and
    // the outline follows.
    edit([&] { swapLayoutSize(id, size); });
    EXPECT_TRUE(changesSince(before).empty());
}

// The result pairs the size before the call with whether the layout changed. From 10000 x 5000, a
// request for 8000 x 4000 already fits and writes nothing. A request for 90000 x 4000 raises the
// width to the cap, MaxLayoutExtent, while the height stays 5000 because each side grows by itself
// and never shrinks.
TEST_F(Layouts, GrowingToFit)
{
    const std::uint32_t id = newLayout(false);
    QSize size(10000, 5000);
    edit([&] { swapLayoutSize(id, size); });
    const SavedObjects before = savedObjects();
    std::pair<QSize, bool> result;
    edit([&] { result = growLayoutToFit(id, QSize(8000, 4000)); });
    EXPECT_FALSE(result.second);
    EXPECT_TRUE(changesSince(before).empty());
    edit([&] { result = growLayoutToFit(id, QSize(90000, 4000)); });
    EXPECT_TRUE(result.second);
    EXPECT_EQ(result.first, QSize(10000, 5000));
    EXPECT_EQ(committed<Layout>(id)->getProperties().size, QSize(MaxLayoutExtent, 5000));
}

TEST_F(Layouts, BackgroundBoundsCountReadableImagesOnly)
{
    const QString picture = folder.filePath(QStringLiteral("plan.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    const QString broken = writeFile("broken.png", "not an image");
    const std::uint32_t id = newLayout(false);
    edit([&] {
        std::vector<std::uint32_t> elements;
        for (const QString& path : {picture, broken}) {
            const std::uint32_t element = createBackgroundElement();
            // Key and name are declared inside the loop, so each element starts from a null key
            // and its own path, whatever the previous swap left in them.
            QUuid key;
            QString name = path;
            const auto edited = Archive::editObject<BackgroundElement>(element);
            swapBackgroundImage(*edited, key, name, resources());
            edited->scale = 2.0;
            edited->position = QPointF(5, 6);
            edited->clip = QRectF(0, 0, 10, 10);
            elements.push_back(element);
        }
        Archive::editObject<Layout>(id)->getProperties().backgroundElements = elements;
    });
    // Only the shown 10 x 10 part of the readable image, scaled twice.
    QRectF bounds;
    edit([&] { bounds = layoutBackgroundBounds(id, resources()); });
    // The 10 x 10 clip becomes 20 x 20 at scale 2, and the position (5, 6) is taken unscaled as
    // the top left corner. The whole 40 x 30 image would have given 80 x 60.
    EXPECT_EQ(bounds, QRectF(5, 6, 20, 20));
}

// Everything placed here lies in a child space and not in the layout's own one, so the delete has
// to walk down the tree of spaces. A station page and a binding merely refer to what is deleted;
// they must survive with that reference removed.
TEST_F(Layouts, DeletingTakesTheContentsAndUndoRestoresTheWholeProject)
{
    const std::uint32_t id = newLayout(false);
    const auto top = static_cast<std::uint32_t>(committed<Layout>(id)->getSpaceId());
    std::uint32_t child = 0;
    std::uint32_t instance = 0;
    std::uint32_t station = 0;
    std::uint32_t elsewhere = 0;
    std::uint32_t scene = 0;
    std::uint32_t event = 0;
    std::uint32_t bindingId = 0;
    edit([&] {
        // The last argument makes this space a child of the layout's own space.
        child = createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 500, 500)), top);
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = FixtureModelKey(12, 34, 1);
        FixtureModelElement element;
        model->addElement(element);
        const auto modelId = static_cast<std::uint32_t>(add(model));
        // add() only stores the object, so the model is registered with the tracker by hand before
        // a fixture names it. It is read from the edit context because the transaction is still
        // open.
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>(Archive::getFromContext(34, modelId)));
        FixtureSettings settings;
        settings.modelKey = FixtureModelKey(12, 34, 1);
        settings.modelId = modelId;
        settings.userNumber = 1;
        const std::uint32_t fixture = createFixture(settings);
        FixtureInstanceSettings placed;
        placed.spaceId = child;
        instance = createFixtureInstance(fixture, QPointF(20, 20), placed);

        StationSpec spec;
        spec.model.modelClass = StationModelClass::TouchPanel;
        spec.model.hardwareType = 111;
        spec.userNumber = 1;
        spec.location = SpaceLocation{child, QPointF(30, 30)};
        station = createStation(spec);
        // A station on no layout whose page names the child space.
        spec.userNumber = 2;
        spec.location = SpaceLocation{};
        PageSet page;
        // The key alone ties the page to the space, so the entry's value can stay empty.
        page.fixturePages[Touch::PageObject{0, child}] = {};
        spec.pages = {page};
        elsewhere = createStation(spec);

        auto placedScene = std::make_shared<Scene>();
        placedScene->setType(Scene::Static);
        placedScene->setLocation(SpaceLocation{child, QPointF(40, 40)});
        placedScene->setUserNumber(1);
        scene = static_cast<std::uint32_t>(add(placedScene));
        // The scene is stored with add() and not by an operation, so its usage records are made by
        // hand: the scene, its user number and, further down, its event.
        UsageTracker::addScene(*placedScene);
        // The number claim and the event below both name the scene by array 48 together with its
        // id.
        UsageTracker::claimUserNumber(48, 1, true, scene);
        auto recall = std::make_shared<Vesko::SchedulingEvent>();
        recall->setDataObjectArray(48);
        recall->setDataObjectId(scene);
        event = static_cast<std::uint32_t>(add(recall));
        UsageTracker::addEventToScene(event, scene);
        // A binding that toggles to the scene loses it.
        auto toggle = std::make_shared<ScenePairTransformDefinition>();
        toggle->setOnScene(scene);
        auto binding = std::make_shared<InteractionBinding>();
        binding->setSource(InteractionPropertyKey(InteractionProperties::PushButton, 19, 0));
        binding->setSink(InteractionPropertyKey(InteractionProperties::ActiveScene, 45, child));
        binding->setTransform(toggle);
        bindingId = static_cast<std::uint32_t>(add(binding));
    });
    // Taken after the building edit, so the undo has to bring back every object created above.
    const SavedObjects before = savedObjects();
    Archive::EditUndoData undo;
    TimelineBuilder::Operations operations;
    edit([&] {
        deleteLayout(id, resources(), operations, nullptr);
        // Fetched after the delete so that it covers the delete, and before the lambda returns,
        // because edit() then commits and closes the context.
        undo = Archive::getEditUndoData();
    });
    EXPECT_FALSE(committed<Layout>(id));
    EXPECT_FALSE(committed<Space>(top));
    EXPECT_FALSE(committed<Space>(child));
    EXPECT_FALSE(committed<FixtureInstance>(instance));
    EXPECT_FALSE(committed<Station>(station));
    EXPECT_FALSE(committed<Scene>(scene));
    EXPECT_FALSE(committed<Vesko::SchedulingEvent>(event));
    const auto* toggled =
        dynamic_cast<const ScenePairTransformDefinition*>(committed<InteractionBinding>(bindingId)->getTransform().get());
    ASSERT_NE(toggled, nullptr);
    EXPECT_EQ(toggled->getOnScene(), 0xFFFFFFFFu);
    // The page set itself stays; the entry for the deleted child space is gone from it.
    EXPECT_TRUE(committed<TouchStation>(elsewhere)->getPageSets().front().fixturePages.empty());
    for (const std::uint32_t tab : managerState()->getTabs())
        EXPECT_NE(tab, id);
    EXPECT_FALSE(managerState()->getPlanTransform(id));
    // Sweeps the whole project, so it also catches placed objects that the checks above do not
    // name.
    expectNoDanglingSpaces();

    edit([&] { Archive::undoEdit(undo); });
    EXPECT_TRUE(changesSince(before).empty()) << ::testing::PrintToString(changesSince(before));
    // The link from space to layout is a usage record, so it is checked apart from the saved
    // objects.
    EXPECT_EQ(UsageTracker::getLayoutOfSpace(top), id);
}

// A scene of the layout's spaces goes with what it plays, as deleting the
// scene does: the static scene of a Static scene, the timeline with its cue
// list of a Dynamic one. Undo of the transaction brings all of it back.
TEST_F(Layouts, DeletingTakesTheStaticScenesAndTimelinesItsScenesPlay)
{
    const std::uint32_t id = newLayout(false);
    const auto top = static_cast<std::uint32_t>(committed<Layout>(id)->getSpaceId());
    std::uint32_t staticScene = 0;
    std::uint32_t timeline = 0;
    std::uint32_t staticKind = 0;
    std::uint32_t dynamicKind = 0;
    edit([&] {
        StaticSceneUndoData record;
        createStaticScene(QStringLiteral("Lamp"), record);
        staticScene = static_cast<std::uint32_t>(record.sceneId);
        auto lamp = std::make_shared<Scene>();
        lamp->setType(Scene::Static);
        lamp->setLocation(SpaceLocation{top, QPointF(10, 10)});
        // The scene's type decides what the content id refers to: a static scene here, a timeline
        // for the Dynamic scene below.
        lamp->setContentId(staticScene);
        staticKind = static_cast<std::uint32_t>(add(lamp));
        UsageTracker::addScene(*lamp);

        timeline = static_cast<std::uint32_t>(add(makeTimeline()));
        // The cue list is stored in its own array under the timeline's id. That shared id is what
        // joins the two, and it is why both are looked up with the same number later.
        add(std::make_shared<Cuelist>(), timeline);
        auto chase = std::make_shared<Scene>();
        chase->setType(Scene::Dynamic);
        chase->setLocation(SpaceLocation{top, QPointF(20, 20)});
        chase->setContentId(timeline);
        dynamicKind = static_cast<std::uint32_t>(add(chase));
        UsageTracker::addScene(*chase);
        // The link back from the timeline to the scene that plays it, again set by hand because
        // the objects were stored with add().
        UsageTracker::setSceneOfTimeline(timeline, dynamicKind);
    });
    // Shows that both exist before the delete; otherwise the checks for their absence could pass
    // without anything having been deleted.
    ASSERT_TRUE(committed<StaticScene>(staticScene));
    ASSERT_TRUE(committed<Timeline>(timeline));
    const SavedObjects before = savedObjects();
    Archive::EditUndoData undo;
    TimelineBuilder::Operations operations;
    edit([&] {
        deleteLayout(id, resources(), operations, nullptr);
        undo = Archive::getEditUndoData();
    });
    EXPECT_FALSE(committed<Scene>(staticKind));
    EXPECT_FALSE(committed<Scene>(dynamicKind));
    EXPECT_FALSE(committed<StaticScene>(staticScene));
    EXPECT_FALSE(committed<Timeline>(timeline));
    EXPECT_FALSE(committed<Cuelist>(timeline));
    // The operations are keyed by timeline id, and no entry may stay behind for a timeline that is
    // gone.
    EXPECT_EQ(operations.count(timeline), 0u);

    edit([&] { Archive::undoEdit(undo); });
    EXPECT_TRUE(changesSince(before).empty()) << ::testing::PrintToString(changesSince(before));
    EXPECT_TRUE(committed<StaticScene>(staticScene));
    EXPECT_TRUE(committed<Timeline>(timeline));
}

} // namespace LayoutOperationsTestFile
