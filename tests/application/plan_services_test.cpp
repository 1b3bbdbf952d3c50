// The plan's services over an open project, each built with the services
// it takes and bound to the project as activation binds it; the station
// previews with the simulation over the running playback engine.

#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/playback_runtime.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_controller.h"
#include "editor/editor.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture_element.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "plan/feedback_element.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "operations/space_operations.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/time_cursor.h"
#include "playback/active_tags_change_event.h"
#include "playback/group_fader_change_event.h"
#include "playback/playback_engine.h"
#include "playback/schedule_suppressed_change_event.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"
#include "touch/abstract_comms_interface.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPalette>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace PlanServicesTestFile {

using AppTest::ChangeRelays;
using AppTest::OpenProject;
using AppTest::ProjectBinding;

// A station link that asks nothing of the project.
class QuietComms : public Touch::AbstractCommsInterface
{
public:
    // Requests from a window towards the project end in these empty bodies, so a signal a spy sees
    // on the link was sent to it from outside, by the manager under test.
    void requestState() override {}
    void activateScene(Touch::SceneId) override {}
    bool showIntensitySlider() const override { return false; }
    void setGroupIntensityOverride(Touch::GroupId, double) override {}
    void setGroupColourOverride(Touch::GroupId, double, const QColor&) override {}
    void setGroupColourTemperatureOverride(Touch::GroupId, double, double) override {}
    void setSpaceIntensityMaster(Touch::SpaceId, double) override {}
    void setSpaceIntensityOverride(Touch::SpaceId, double) override {}
    void setSpaceColourOverride(Touch::SpaceId, double, const QColor&) override {}
    void setSpaceColourTemperatureOverride(Touch::SpaceId, double, double) override {}
    void activateTag(Touch::TagId) override {}
    void setScheduleSuppressed(bool) override {}
};

// A preview window that counts what the manager asks of it.
class CountingWindow : public StationSimulationWindow
{
public:
    Touch::AbstractCommsInterface& comms() override { return link; }
    void takeSceneState(std::uint32_t space, std::int32_t scene, std::uint8_t state) override
    {
        // The changes are kept in order of arrival, in the event's own record type, so that a test
        // can compare the whole vector with what it sent. The space id is narrowed to eight bits
        // for that, so ids here must stay below 256.
        sceneStates.push_back({std::uint8_t(space), scene, state});
    }
    // Held by value and public: the spies connect straight to it, and it ends with its window, so
    // a test must not touch it once the manager has closed the window.
    QuietComms link;
    std::vector<PlaybackAPI::SceneStateChange> sceneStates;

    void reloadProject() override { ++reloads; }
    void setScenes(const QList<SceneEntry>& list) override
    {
        scenes = list;
        ++sceneSets;
    }
    void refreshTagData() override { ++tagRefreshes; }

    int reloads = 0;
    int sceneSets = 0;
    int tagRefreshes = 0;
    QList<SceneEntry> scenes;
};

void processPostedEvents()
{
    // Qt does not carry out deleteLater() from a bare processEvents() call outside a running event
    // loop, so the deferred deletes are sent by hand first. Without this a QPointer to a closed
    // window would still be set when the test looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class PlanServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the open
        // project without checking it again.
        ASSERT_TRUE(open->created);
    }
    void TearDown() override { open.reset(); }

    // Runs the work inside one edit context and commits it, then calls afterEdit if a test has set
    // it. Changes that belong together go into one call, because several tests count the
    // announcements per edit. Archive changes in this fixture go through here; put() and remove()
    // open no context of their own.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(open->db());
        work();
        context.commit();
        if (afterEdit)
            afterEdit();
    }
    // The removal takes the stored object as well as its id, so the current one is looked up
    // first. Call it from within edit().
    void remove(Archive::ArrayId array, Archive::ObjectId id)
    {
        Archive::removeObject(array, Archive::get(array, id, open->db()), open->db());
    }
    // The array number and the object's type must agree, since the type is erased on the way in.
    // The tests use 3 for fixture elements, 5 for groups, 45 for spaces, 48 for scenes and 50 for
    // stations.
    void put(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)), open->db());
    }
    // Space 0 at the top, 3 inside it at (10, 20), 7 inside 3 at (1, 2).
    void addSpaces()
    {
        edit([&] {
            // The new project may already hold space 0. It is added only when missing, so the id
            // is not put twice, and then edited the same way in either case.
            if (!Archive::get(45, 0, open->db()).holdsObject())
                put(45, 0, std::make_shared<Space>());
            auto root = Archive::editObject<Space>(0, open->db());
            root->setColour(0xFF112233u);
            root->setUserId(UserObjectId(1, QStringLiteral("Site")));
            auto middle = std::make_shared<Space>();
            middle->setColour(0xFF445566u);
            middle->setUserId(UserObjectId(2, QStringLiteral("Hall")));
            middle->setLocation(SpaceLocation{0, QPointF(10, 20)});
            // The parent goes in before the space that names it: 3 refers to 0, and 7 refers to 3.
            put(45, 3, middle);
            auto inner = std::make_shared<Space>();
            inner->setColour(0xFF778899u);
            inner->setUserId(UserObjectId(3, QStringLiteral("Stage")));
            inner->setLocation(SpaceLocation{3, QPointF(1, 2)});
            put(45, 7, inner);
        });
    }

    // The station previews over the simulation of the running playback
    // engine, bound as activation binds them (and released in deactivation's
    // order); their change handlers follow the spaces, scenes and stations.
    struct StationPreviews
    {
        // The binding's callbacks capture this object and the open project, so both must outlive
        // the binding and this object must stay where it was built. Nothing starts here; the
        // engine and the simulation wait for binding.activate().
        StationPreviews(AppTest::FakeServices& services, OpenProject& open)
            : simulation(services.stateMachine(), cursor, PlaybackEngine::get(), [] { return Editor::instance(); })
            , manager(services.stateMachine(), simulation)
            , binding(
                  open.db(),
                  [this, &open](ChangeRelays& relays) {
                      // The playback runtime is started on the project folder before the
                      // simulation, which works over that engine, hears of the project.
                      runtime.start(open.project.folderPath());
                      simulation.onProjectActivated();
                      // Only stations pass their changes on, because the manager has to find the
                      // window each one belongs to. A space change is merely marked and waits for
                      // applyPendingChanges(), while a scene change is handled at once.
                      relays.follow<Station>([this](const auto& changes) { manager.onStationArrayChanged(changes); });
                      relays.follow<Space>([this](const auto&) { manager.markSpacesChanged(); });
                      relays.follow<Scene>([this](const auto&) { manager.onSceneArrayChanged(); });
                  },
                  [this] {
                      // Not the mirror image of activation: the windows close while the engine and
                      // the simulation are still there, then the runtime stops, and the simulation
                      // is told last.
                      manager.closeAllWindows();
                      runtime.stop();
                      simulation.onProjectDeactivated();
                  })
        {
        }
        // The order of these members matters. The simulation takes the cursor and the manager
        // takes the simulation, and the binding stands last so that it is destroyed first, while
        // everything its callbacks use still exists.
        TimeCursor cursor;
        SimulationController simulation;
        StationSimulationManager manager;
        AppTest::PlaybackRuntime runtime;
        ProjectBinding binding;
    };

    // Declared before the project, which is built from its flavour, so the services outlive it.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    // What the engine does after an edit, for the class under test.
    std::function<void()> afterEdit;
};

TEST_F(PlanServices, SpaceValuesAreBuiltAtActivationAndGoWithTheProject)
{
    addSpaces();
    SpaceMetaData spaces;
    ProjectBinding binding(
        open->db(), [&spaces](ChangeRelays&) { spaces.rebuild(); }, [&spaces] { spaces.clear(); });
    // The spies are attached before activation, so they count the announcements of the rebuild
    // itself.
    QSignalSpy colours(&spaces, &SpaceMetaData::coloursChanged);
    QSignalSpy order(&spaces, &SpaceMetaData::orderChanged);
    binding.activate();
    // One rebuild announces once, however many spaces it reads; there are three here.
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(order.count(), 1);
    // The depth counts the space itself: 1 for the root, 2 for space 3 and 3 for space 7. That
    // leaves 0 free to mean that there is no entry.
    EXPECT_EQ(spaces.depth(0), 1);
    EXPECT_EQ(spaces.depth(3), 2);
    EXPECT_EQ(spaces.depth(7), 3);
    // Only the relation is checked, a parent before the spaces inside it; the numbers themselves
    // are the class's own affair.
    EXPECT_LT(spaces.sortOrder(0), spaces.sortOrder(3));
    EXPECT_LT(spaces.sortOrder(3), spaces.sortOrder(7));
    EXPECT_TRUE(spaces.hasSubSpaces(3));
    EXPECT_FALSE(spaces.hasSubSpaces(7));
    EXPECT_EQ(spaces.colour(3), QColor::fromRgba(0xFF445566u));
    EXPECT_TRUE(spaces.cachedAncestorColours(0).isEmpty());
    // The list runs from the outermost space inwards and leaves out the space itself: for space 7
    // it is the colour of 0, then that of 3. The root's list is therefore empty.
    const QList<QColor> above{QColor::fromRgba(0xFF112233u), QColor::fromRgba(0xFF445566u)};
    EXPECT_EQ(spaces.cachedAncestorColours(7), above);
    // An id without entry.
    EXPECT_FALSE(spaces.colour(20).isValid());
    EXPECT_EQ(spaces.depth(20), 0);
    EXPECT_EQ(spaces.sortOrder(20), SpaceMetaData::UnknownSortOrder);
    EXPECT_TRUE(spaces.cachedAncestorColours(20).isEmpty());

    binding.deactivate();
    EXPECT_TRUE(spaces.isEmpty());
}

TEST_F(PlanServices, ASpaceEditAnnouncesOnlyWhatItChanged)
{
    addSpaces();
    SpaceMetaData spaces;
    ProjectBinding binding(
        open->db(),
        [&spaces](ChangeRelays& relays) {
            spaces.rebuild();
            relays.follow<Space>(
                [&spaces](const Archive::ArrayChange<Space>& changes) { spaces.handleSpaceChanges(changes); });
        },
        [&spaces] { spaces.clear(); });
    binding.activate();
    // Attached after activation, so the rebuild's own signals are not counted.
    QSignalSpy colours(&spaces, &SpaceMetaData::coloursChanged);
    QSignalSpy order(&spaces, &SpaceMetaData::orderChanged);
    struct Case
    {
        const char* what;
        std::function<void(Space&)> change;
        int colours;
        int order;
    };
    // The cases run in order on the same space and build on each other. The rename leaves number 2
    // with the name Foyer, so the second case changes the number alone, and the order is announced
    // for the number but not for the name.
    const Case cases[] = {
        {"rename", [](Space& s) { s.setUserId(UserObjectId(2, QStringLiteral("Foyer"))); }, 0, 0},
        {"number", [](Space& s) { s.setUserId(UserObjectId(9, QStringLiteral("Foyer"))); }, 0, 1},
        {"colour", [](Space& s) { s.setColour(0xFF000000u); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colours.clear();
        order.clear();
        edit([&] { c.change(*Archive::editObject<Space>(3, open->db())); });
        EXPECT_EQ(colours.count(), c.colours);
        EXPECT_EQ(order.count(), c.order);
    }
    // The inner space's list follows its parent's new colour.
    EXPECT_EQ(spaces.cachedAncestorColours(7).last(), QColor::fromRgba(0xFF000000u));
    colours.clear();
    order.clear();
    // Removing a space takes away a place in the order and a colour, so both signals are expected,
    // once each. Depth 0 then shows that the entry is gone.
    edit([&] { remove(45, 7); });
    EXPECT_EQ(order.count(), 1);
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(spaces.depth(7), 0);
}

// Adding or removing a space announces the order first, then the colours;
// a space stored transparent shows the palette's alternate base, in the
// lists of the spaces inside it too.
TEST_F(PlanServices, NewAndRemovedSpacesAnnounceOrderThenColoursAndTransparentReadsAsAlternateBase)
{
    addSpaces();
    SpaceMetaData spaces;
    ProjectBinding binding(
        open->db(),
        [&spaces](ChangeRelays& relays) {
            spaces.rebuild();
            relays.follow<Space>(
                [&spaces](const Archive::ArrayChange<Space>& changes) { spaces.handleSpaceChanges(changes); });
        },
        [&spaces] { spaces.clear(); });
    binding.activate();
    // Both signals write into one list, because two separate spies could not tell which of them
    // came first.
    QStringList heard;
    QObject::connect(&spaces, &SpaceMetaData::orderChanged, [&heard] { heard << QStringLiteral("order"); });
    QObject::connect(&spaces, &SpaceMetaData::coloursChanged, [&heard] { heard << QStringLiteral("colours"); });
    std::uint32_t added = 0;
    edit([&] {
        // Created inside space 7, so its depth is 4 and its ancestors are 0, 3 and 7. Its colour
        // is set in the same edit, which keeps creation and colour to a single pair of
        // announcements.
        added = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 1, 1)), 7);
        Archive::editObject<Space>(added, open->db())->setColour(0xFF010203u);
    });
    EXPECT_EQ(heard, QStringList({QStringLiteral("order"), QStringLiteral("colours")}));
    EXPECT_EQ(spaces.depth(added), 4);
    EXPECT_EQ(spaces.cachedAncestorColours(added).size(), 3);
    heard.clear();
    // A fully transparent value is stored; the substitution shows when the colour is read. The
    // tree is unchanged, so only the colours are announced.
    edit([&] { Archive::editObject<Space>(3, open->db())->setColour(0x00000000u); });
    EXPECT_EQ(heard, QStringList({QStringLiteral("colours")}));
    // A default constructed QPalette takes the application's palette, so the expected colour
    // follows the platform style instead of being fixed here.
    const QColor alternate = QPalette().color(QPalette::AlternateBase);
    EXPECT_EQ(spaces.colour(3), alternate);
    EXPECT_EQ(spaces.cachedAncestorColours(7).last(), alternate);
    // In the list 0, 3, 7 the changed space is at index 1. Index 0 must still hold the root's own
    // colour, which shows that only the transparent entry was replaced.
    EXPECT_EQ(spaces.cachedAncestorColours(added).at(1), alternate);
    EXPECT_EQ(spaces.cachedAncestorColours(added).at(0), QColor::fromRgba(0xFF112233u));
    heard.clear();
    edit([&] { remove(45, added); });
    EXPECT_EQ(heard, QStringList({QStringLiteral("order"), QStringLiteral("colours")}));
    EXPECT_EQ(spaces.sortOrder(added), SpaceMetaData::UnknownSortOrder);
}

TEST_F(PlanServices, AMovedSpaceDropsItsTransformAndThoseInsideIt)
{
    addSpaces();
    GeometryCache cache;
    ProjectBinding binding(
        open->db(),
        [&cache](ChangeRelays& relays) {
            relays.follow<Space>(
                [&cache](const Archive::ArrayChange<Space>& changes) { cache.onSpaceArrayChanged(changes); });
        },
        [&cache] { cache.clear(); });
    binding.activate();
    EXPECT_TRUE(cache.transform(0).isIdentity());
    EXPECT_EQ(cache.transform(3).map(QPointF(0, 0)), QPointF(10, 20));
    // The offsets add up along the tree: (1, 1) in space 7 is (2, 3) in space 3, and adding (10,
    // 20) gives (12, 23) in the plan.
    EXPECT_EQ(cache.transform(7).map(QPointF(1, 1)), QPointF(12, 23));
    cache.transform(0);

    // Within the relative tolerance the space has not moved.
    edit([&] {
        auto middle = Archive::editObject<Space>(3, open->db());
        // The new x is larger than 10 by about 1e-13, which a double can hold, so the stored value
        // really differs and the change handler has to compare with a tolerance to keep the
        // entries.
        middle->setLocation(SpaceLocation{0, QPointF(10 * (1 + 1e-14), 20)});
    });
    // find() only looks an entry up, whereas transform() would build a missing one and hide that
    // it had been dropped.
    EXPECT_NE(cache.find(3), nullptr);
    EXPECT_NE(cache.find(7), nullptr);

    edit([&] { Archive::editObject<Space>(3, open->db())->setLocation(SpaceLocation{0, QPointF(30, 20)}); });
    // These lookups must come before the transform(7) call below, which builds the dropped entry
    // again. Space 0 neither moved nor lies inside space 3, so its entry stays.
    EXPECT_EQ(cache.find(3), nullptr);
    EXPECT_EQ(cache.find(7), nullptr);
    EXPECT_NE(cache.find(0), nullptr);
    // With space 3 now at x 30 the same point lands at 1 + 1 + 30 = 32; y is still 23.
    EXPECT_EQ(cache.transform(7).map(QPointF(1, 1)), QPointF(32, 23));
}

// Space 3 lies at (10, 20) in the project space, space 7 at (1, 2) in 3.
TEST_F(PlanServices, LocationsMapToThePlanAndBackThroughTheSpaceTree)
{
    addSpaces();
    // No binding is needed here: the cache builds its transforms from the open project when asked,
    // and nothing is edited after the first use, so no entry can grow stale.
    GeometryCache cache;
    // The id of a location that lies in no space. Its coordinates are already those of the plan,
    // so it maps to itself in both directions.
    constexpr std::uint32_t Plan = 0xFFFFFFFFu;
    const struct
    {
        SpaceLocation location;
        QPointF plan;
    } cases[] = {
        {{7, {1, 1}}, {12, 23}},
        {{3, {0, 0}}, {10, 20}},
        {{0, {5, 6}}, {5, 6}},
        {{Plan, {5, 6}}, {5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.spaceId);
        // Each location goes to the plan and back to its own space, so a mistake in either
        // direction or in the inverse shows. For space 7, (1, 1) becomes (12, 23) and must return
        // as (1, 1).
        EXPECT_EQ(cache.spaceToPlan(c.location), c.plan);
        EXPECT_EQ(cache.planToSpace(c.plan, c.location.spaceId), c.location);
    }
    // From one space into another by way of the plan.
    EXPECT_EQ(cache.planToSpace(cache.spaceToPlan(SpaceLocation{3, {4, 4}}), 7), (SpaceLocation{7, {3, 2}}));
}

TEST_F(PlanServices, TheHoveredItemClearsWithItsGroupAndTheProject)
{
    edit([&] { put(5, 12, std::make_shared<Group>()); });
    ItemUnderMouse hovered;
    ProjectBinding binding(
        open->db(),
        [&hovered](ChangeRelays& relays) {
            relays.follow<Group>(
                [&hovered](const Archive::ArrayChange<Group>& changes) { hovered.onGroupArrayChanged(changes); });
        },
        [&hovered] { hovered.clear(); });
    binding.activate();
    QSignalSpy changed(&hovered, &ItemUnderMouse::changed);
    // Nothing is hovered yet, so clearing must stay silent; changed() is sent only for a real
    // change.
    hovered.clear();
    EXPECT_EQ(changed.count(), 0);
    hovered.setGroup(12);
    EXPECT_EQ(hovered.groupId(), 12);
    EXPECT_EQ(changed.count(), 1);
    // A rename leaves the members: nothing to say.
    edit([&] { Archive::editObject<Group>(12, open->db())->setUserId(UserObjectId(4, QStringLiteral("Front"))); });
    EXPECT_EQ(changed.count(), 1);
    // Here the group's own change handler clears the hover, not the test. Kind and id both go to
    // -1, the values for no item.
    edit([&] { remove(5, 12); });
    EXPECT_EQ(hovered.kind(), -1);
    EXPECT_EQ(hovered.id(), -1);
    EXPECT_EQ(changed.count(), 2);

    hovered.setFixture(9);
    EXPECT_TRUE(hovered.highlightsFixture(9));
    // Only one item is hovered at a time, so setting a space takes the highlight off the fixture.
    hovered.setSpace(3);
    EXPECT_FALSE(hovered.highlightsFixture(9));
    // Drops what the two calls above announced, so the count below belongs to the deactivation
    // alone, which clears the hovered space.
    changed.clear();
    binding.deactivate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(hovered.kind(), -1);
    EXPECT_TRUE(hovered.fixtureMask().none());
}

TEST_F(PlanServices, TheFeedbackHasAnElementPerFixtureElementWhileTheProjectIsOpen)
{
    edit([&] {
        put(3, 5, std::make_shared<FixtureElement>());
        // The ids are far apart to show that elements are found by id: there are two elements, and
        // an id between them, such as 4, has none.
        put(3, 1999, std::make_shared<FixtureElement>());
    });
    PlanFeedbackImageSet images;
    PlanFeedback feedback(images, PlaybackEngine::get());
    ProjectBinding binding(
        open->db(), [&feedback](ChangeRelays&) { feedback.activate(); }, [&feedback] { feedback.deactivate(); });
    binding.activate();
    EXPECT_TRUE(feedback.isActive());
    EXPECT_EQ(feedback.elementCount(), 2u);
    ASSERT_NE(feedback.element(1999), nullptr);
    EXPECT_EQ(feedback.element(4), nullptr);
    // Capacity is the first id past the range, and it must give null like an id without an
    // element.
    EXPECT_EQ(feedback.element(PlanFeedback::Capacity), nullptr);
    // The engine's reports mark the element and reach the plan on the next tick.
    QSignalSpy changed(&feedback, &PlanFeedback::feedbackChanged);
    // The callback is static and gets its feedback object as the last argument. Ids 4 and -1 have
    // no element and must be ignored, the negative one before it can serve as an index.
    PlanFeedback::onOutputChanged(5, 0, &feedback);
    PlanFeedback::onOutputChanged(4, 0, &feedback);
    PlanFeedback::onOutputChanged(-1, 0, &feedback);
    EXPECT_EQ(feedback.element(5)->changeCount(), 1);
    // wait() returns true only for a signal that arrives while it is waiting, so this also shows
    // that the reports above did not emit at once.
    EXPECT_TRUE(changed.wait(1000));

    binding.deactivate();
    EXPECT_FALSE(feedback.isActive());
    EXPECT_EQ(feedback.elementCount(), 0u);
}

TEST_F(PlanServices, StationWindowsFollowTheEditsAndCloseWithTheProject)
{
    edit([&] {
        if (!Archive::get(45, 0, open->db()).holdsObject())
            put(45, 0, std::make_shared<Space>());
        auto inner = std::make_shared<Space>();
        inner->setLocation(SpaceLocation{0, QPointF()});
        put(45, 3, inner);
        // Station 1 stands in space 3 and station 2 in no space, which makes the two windows
        // differ in the scenes they are offered.
        for (Archive::ObjectId id : {1u, 2u}) {
            auto station = std::make_shared<TouchStation>();
            station->setSpaceLocation(SpaceLocation{id == 1 ? 3u : 0xFFFFFFFFu, QPointF()});
            put(50, id, station);
        }
        // Scene 10 is in space 3, 11 in space 0, and 12 in none. Scene 12 must turn up in neither
        // window.
        for (auto [id, space] : {std::pair{10u, 3u}, std::pair{11u, 0u}, std::pair{12u, 0xFFFFFFFFu}}) {
            auto scene = std::make_shared<Scene>();
            scene->setLocation(SpaceLocation{space, QPointF()});
            put(48, id, scene);
        }
    });
    StationPreviews previews(services, *open);
    StationSimulationManager& manager = previews.manager;
    // Set only after the first edit, when there is a manager to call. From here on every edit()
    // ends by applying what the handlers have marked.
    afterEdit = [&manager] { manager.applyPendingChanges(); };
    previews.binding.activate();

    // The first window opened in the select mode starts the project; the
    // machine has the project open as the engine's activation leaves it.
    services.stateMachine().openProject();
    // The state change is queued, so it is flushed before the first window is adopted; adopting it
    // has to find the project open in order to start the simulation.
    flushStateMachineEvents(&services.stateMachine());
    QCoreApplication::processEvents();
    // QPointer turns null when the window is deleted, which is how the test sees that the manager,
    // as the owner, has closed it.
    QPointer<CountingWindow> first = new CountingWindow;
    QPointer<CountingWindow> second = new CountingWindow;
    manager.adoptWindow(1, first);
    EXPECT_EQ(previews.simulation.state(), SimulationController::State::Playing);
    manager.adoptWindow(2, second);
    // A second window for the same station is not kept.
    QPointer<CountingWindow> again = new CountingWindow;
    manager.adoptWindow(1, again);
    processPostedEvents();
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(manager.windowCount(), 2u);

    // Scenes follow at once: the station in space 3 offers the scene there,
    // the station without a space every placed scene.
    edit([&] { Archive::editObject<Scene>(11, open->db())->setUserId(UserObjectId(5, QStringLiteral("Warm"))); });
    ASSERT_EQ(first->scenes.size(), 1);
    EXPECT_EQ(first->scenes.first().sceneId, 10u);
    ASSERT_EQ(second->scenes.size(), 2);
    EXPECT_EQ(second->scenes.at(1).sceneId, 11u);
    EXPECT_EQ(second->scenes.at(1).name, QStringLiteral("Warm")) << "the new name, before the edit ends";

    // A space edit reloads every window once, at the end of the edit.
    edit([&] {
        // Two spaces change in one edit, yet each window reloads once: the handler only marks, and
        // applyPendingChanges() does the work a single time.
        Archive::editObject<Space>(3, open->db())->setColour(1);
        Archive::editObject<Space>(0, open->db())->setColour(2);
    });
    EXPECT_EQ(first->reloads, 1);
    EXPECT_EQ(second->reloads, 1);
    // One station's edit reloads its own window only.
    edit([&] { Archive::editObject<Station>(2, open->db())->setUserId(UserObjectId(8, QStringLiteral("Lobby"))); });
    EXPECT_EQ(first->reloads, 1);
    // The counters are never reset: one reload from the space edit and one from the station's own
    // edit make 2.
    EXPECT_EQ(second->reloads, 2);
    // Tags: every window that was not reloaded for its own station.
    manager.markTagsChanged();
    // The tag change was marked outside any edit and waits for the end of this one. Station 2's
    // window reloads for its own edit, so it needs no separate tag refresh; station 1's window
    // gets one.
    edit([&] { Archive::editObject<Station>(2, open->db())->setUserId(UserObjectId(9, QStringLiteral("Lobby"))); });
    EXPECT_EQ(first->tagRefreshes, 1);
    EXPECT_EQ(second->tagRefreshes, 0);
    // A removed station's window closes.
    edit([&] { remove(50, 2); });
    processPostedEvents();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(manager.windowCount(), 1u);

    previews.binding.deactivate();
    processPostedEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(manager.windowCount(), 0u);
}

TEST_F(PlanServices, TheEnginesNewsReachEveryStationWindow)
{
    // No stations or spaces are stored for this test. The engine's news goes to the adopted
    // windows whatever the project holds.
    StationPreviews previews(services, *open);
    StationSimulationManager& manager = previews.manager;
    previews.binding.activate();
    auto* first = new CountingWindow;
    auto* second = new CountingWindow;
    manager.adoptWindow(1, first);
    manager.adoptWindow(2, second);
    // The spies are divided between the two windows, so the test covers delivery to the second
    // window as well as the first.
    QSignalSpy groupIntensity(&second->link, &Touch::AbstractCommsInterface::groupIntensityOverrideChanged);
    QSignalSpy spaceColour(&second->link, &Touch::AbstractCommsInterface::spaceColourOverrideChanged);
    QSignalSpy tags(&first->link, &Touch::AbstractCommsInterface::tagActivated);
    QSignalSpy masters(&first->link, &Touch::AbstractCommsInterface::spaceIntensityMasterChanged);
    QSignalSpy suppressed(&second->link, &Touch::AbstractCommsInterface::scheduleSuppressedChanged);

    PlaybackAPI::SpaceOverrideChangeEvent::Overrides overrides;
    // The key has the group flag in its top bit, the kind from bit 29 and the id below: group 6 of
    // kind 1 is 0xA0000006, and space 4 of kind 2 is 0x40000004. In the values 0x10000 stands for
    // 1.0, so 0x8000 arrives as 0.5.
    overrides[0x80000000u | (1u << 29) | 6u] = {0x8000, 0, 0, 0, 0};      // group 6, intensity
    // The three values after the first are red, green and blue: 0x10000, 0 and 0x8000 give (1.0,
    // 0.0, 0.5).
    overrides[(2u << 29) | 4u] = {0x10000, 0x10000, 0, 0x8000, 0};        // space 4, colour
    // The zeros after the intensity are values that are present, unlike the -1 entries of space 5
    // below, which mark them as absent. So this entry sends no intensity override, and the spy
    // counts one signal, not two.
    overrides[9u] = {0x10000, 0, 0, 0, 0};                                 // kind 0: nothing
    // Kind 0 with the intensity alone: the panel's intensity override of space 5.
    overrides[5u] = {0x4000, -1, -1, -1, -1};
    QSignalSpy spaceIntensity(&second->link, &Touch::AbstractCommsInterface::spaceIntensityOverrideChanged);
    manager.takePlaybackEvent(PlaybackAPI::SpaceOverrideChangeEvent(overrides));
    ASSERT_EQ(spaceIntensity.count(), 1);
    EXPECT_EQ(spaceIntensity.first().at(0).toUInt(), 5u);
    // 0x4000 out of 0x10000 is 0.25.
    EXPECT_DOUBLE_EQ(spaceIntensity.first().at(1).toDouble(), 0.25);
    ASSERT_EQ(groupIntensity.count(), 1);
    EXPECT_EQ(groupIntensity.first().at(0).toUInt(), 6u);
    EXPECT_DOUBLE_EQ(groupIntensity.first().at(1).toDouble(), 0.5);
    ASSERT_EQ(spaceColour.count(), 1);
    EXPECT_EQ(spaceColour.first().at(0).toUInt(), 4u);
    EXPECT_EQ(spaceColour.first().at(1).value<QColor>(), QColor::fromRgbF(1.0f, 0.0f, 0.5f, 1.0f));

    PlaybackAPI::ActiveTagsChangeEvent::Tags active(64);
    active.set(3);
    active.set(40);
    manager.takePlaybackEvent(PlaybackAPI::ActiveTagsChangeEvent(active, active));
    // One event carries a set of tags, but the link sends a signal for each, in ascending order,
    // so tag 40 comes second.
    ASSERT_EQ(tags.count(), 2);
    EXPECT_EQ(tags.at(1).at(0).toUInt(), 40u);

    PlaybackAPI::GroupFaderChangeEvent::Bits changed(30);
    changed.set(2);
    // Bit 5 is marked as changed while its level stays 0. It must still be reported, because the
    // changed bits decide what is sent, not the levels.
    changed.set(5);
    std::array<std::uint16_t, 30> levels{};
    levels[2] = 65535;
    manager.takePlaybackEvent(PlaybackAPI::GroupFaderChangeEvent(3, changed, levels));
    ASSERT_EQ(masters.count(), 2);
    // Fader levels are scaled by 65535, not by the 0x10000 of the overrides, so a full 16-bit
    // value gives exactly 1.0.
    EXPECT_DOUBLE_EQ(masters.at(0).at(1).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(masters.at(1).at(1).toDouble(), 0.0);

    manager.takePlaybackEvent(PlaybackAPI::ScheduleSuppressedChangeEvent(true));
    ASSERT_EQ(suppressed.count(), 1);
    EXPECT_TRUE(suppressed.first().at(0).toBool());

    const std::vector<PlaybackAPI::SceneStateChange> states{{3, 10, 1}, {0, 11, 0}};
    manager.takePlaybackEvent(PlaybackAPI::SpaceStatesChangeEvent({0, 3}, states));
    // Both windows get the states of both spaces in the order sent; nothing is filtered by
    // station.
    EXPECT_EQ(first->sceneStates, states);
    EXPECT_EQ(second->sceneStates, states);
}

TEST_F(PlanServices, TheDaliControllerForgetsItsInterfaceWithTheProject)
{
    DaliController dali(services.nodeController(), PatchCache::instance());
    ProjectBinding binding(
        open->db(), [](ChangeRelays&) {}, [&dali] { dali.clearProject(); });
    binding.activate();
    QSignalSpy interfaces(&dali, &DaliController::interfaceChanged);
    QSignalSpy online(&dali, &DaliController::onlineStateChanged);
    dali.setInterface(4);
    ASSERT_EQ(interfaces.count(), 1);
    // An interface no device hosts has no controller to work through.
    EXPECT_EQ(dali.onlineState(), DaliController::NoController);
    binding.deactivate();
    // One signal came from setInterface(4) and one from the deactivation, which resets the
    // interface to -1, the value for none.
    ASSERT_EQ(interfaces.count(), 2);
    EXPECT_EQ(interfaces.last().at(0).toInt(), -1);
    // Each state it passed through was announced: no host, then no interface.
    ASSERT_EQ(online.count(), 2);
    EXPECT_EQ(online.at(0).at(0).value<DaliController::OnlineState>(), DaliController::NoController);
    EXPECT_EQ(online.at(1).at(0).value<DaliController::OnlineState>(), DaliController::NoInterface);
    EXPECT_EQ(dali.currentInterface(), -1);
    EXPECT_EQ(dali.onlineState(), DaliController::NoInterface);
    EXPECT_TRUE(dali.pendingFrames().empty());
    // Without an interface the next deactivation says nothing.
    binding.activate();
    binding.deactivate();
    // The interface was already -1, so clearing again changes nothing and the count stays at 2.
    EXPECT_EQ(interfaces.count(), 2);
}

} // namespace PlanServicesTestFile
