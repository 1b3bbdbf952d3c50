/*
 * Edits a real project database and checks which recipients inside the engine hear of the commit,
 * and in what order. SetUp turns the engine's binding table into transponders, so a commit made
 * through `edit` or `add` travels from the database to a transponder, on to an engine handler, and
 * from there to that row's recipients. Tests read the result from `lastDispatch`, which holds the
 * latest row's recipients, or from a probe that collects names across rows. Some tests skip the
 * database and hand a handler a made-up signal, to cover versions that are missing or of the wrong
 * class. The database has to be current before the engine is made, and the transponders have to go
 * before the engine and the database do.
 */
#include "appengine/app/change_handler_bindings.h"
#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/usage_tracker/interface_records.h"
#include "application/engine_fixture.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/project_database.h"
#include "archive/transponders.h"
#include "editor/editor.h"
#include "io_modules/io_modules_api.h"
#include "model/core/background_element.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/group.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/onboarding_state.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/remote_device.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/trigger.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/dali_integration_settings.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/stations/station.h"
#include "models/direct_connect_addresses_model.h"
#include "models/integration_meta_data.h"
#include "models/plan_item_visibility_mask_model.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "plan/geometry/space_group_cache.h"
#include "support/temp_dir.h"
#include "widgets/plan_filter_widget.h"

#include <QCheckBox>

#include <QImage>
#include <QPalette>
#include <QSet>

#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace ChangeHandlersTestFile {

using AppTest::names;

// The engine over a real project database, with the routing table's relays
// made the way the shell makes them at activation.
struct ChangeHandlersTest : ::testing::Test
{
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        // The `Archive` calls in the tests name no database, so they rely on this one being
        // current. It is set before the engine is made, so that the engine finds the project too.
        Archive::setCurrentDatabase(db);
        engine = &fixture.make();
        // The handlers get a function that returns the engine, not the pointer itself, so the
        // `engine` member is read when the function is called.
        bindings = makeChangeHandlerBindings([this] { return engine; });
        for (const PellinApp::TransponderBinding& binding : bindings) {
            // An object id of -1 marks a row that watches a whole array; any other value names the
            // single object to watch. Zero is a real object id, so the test has to be against -1
            // and not for a positive number.
            if (binding.objectId == -1) {
                auto relay = std::make_unique<Archive::ArrayTransponder>(binding.arrayId, db);
                relay->callback = binding.arrayHandler;
                arrays.push_back(std::move(relay));
            } else {
                // The id is signed in the table only to make room for -1, which the branch above
                // has ruled out, so the cast cannot turn it into a huge object id.
                auto relay = std::make_unique<Archive::ObjectTransponder>(binding.arrayId, unsigned(binding.objectId), db);
                relay->callback = binding.objectHandler;
                objects.push_back(std::move(relay));
            }
        }
    }
    void TearDown() override
    {
        // The transponders go first because their callbacks lead into the engine; one left alive
        // could call an engine that is gone. The engine goes next, while its database still
        // exists, and the database last.
        arrays.clear();
        objects.clear();
        // The `engine` pointer dangles from here on, so nothing after this line may use it or run
        // a handler.
        fixture.engine.reset();
        Archive::cleanupDatabase(db);
    }

    // Runs the work inside one edit context, so that all its changes reach the handlers as a
    // single commit. Delivery is over when this returns, which is why tests can read
    // `lastDispatch` straight afterwards. If the work throws, the commit is never reached.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }
    // Commits one new object on its own. The id is a copy, so a caller that passes
    // `INVALID_OBJECT` does not learn which id the object was given.
    static void add(Archive::ArrayId arrayId, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object)
    {
        edit([&] { Archive::addObject(arrayId, id, Archive::PointerBase(std::move(object))); });
    }

    // Owns the engine; `engine` below is only a borrowed pointer to it.
    AppTest::EngineFixture fixture;
    Archive::DatabaseId db = 0;
    VeskoAppEngine* engine = nullptr;
    // Kept after the transponders are built so that a test can compare the table itself, row by
    // row.
    QList<PellinApp::TransponderBinding> bindings;
    // Held by pointer, so a transponder stays at its address while the vector grows.
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> arrays;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> objects;
};

// Pins the table's content and order. A row that is added, dropped or moved has to be changed here
// as well, in both the size and the list.
TEST_F(ChangeHandlersTest, TheTableWatchesFifteenObjectsThenTwentySevenArrays)
{
    ASSERT_EQ(bindings.size(), 42);
    std::vector<std::pair<unsigned, int>> watched;
    for (const PellinApp::TransponderBinding& binding : bindings) {
        watched.emplace_back(binding.arrayId, binding.objectId);
        // The rows carry callable handlers, and exactly one kind per row: an object handler when
        // an object is named, an array handler when the id is -1. SetUp copies just the one that
        // fits, so a row with the wrong kind would leave its transponder with an empty callback.
        EXPECT_EQ(binding.slotSignature, nullptr);
        EXPECT_EQ(bool(binding.objectHandler), binding.objectId != -1);
        EXPECT_EQ(bool(binding.arrayHandler), binding.objectId == -1);
    }
    // The pairs are array id and object id. The first 15 name an object and the other 27 hold -1,
    // which together make the 42 rows asserted above.
    const std::vector<std::pair<unsigned, int>> expected = {
        {19, 0}, {0, 2}, {0, 13}, {0, 17}, {0, 0}, {0, 15}, {0, 19}, {0, 23}, {0, 24}, {0, 25}, {35, 13},
        {35, 14}, {35, 12}, {37, 10}, {37, 34}, {15, -1}, {51, -1}, {2, -1}, {3, -1}, {4, -1}, {34, -1},
        {49, -1}, {9, -1}, {5, -1}, {53, -1}, {21, -1}, {23, -1}, {7, -1}, {20, -1}, {48, -1}, {8, -1},
        {45, -1}, {6, -1}, {50, -1}, {14, -1}, {30, -1}, {47, -1}, {46, -1}, {52, -1}, {40, -1}, {41, -1},
        {19, -1},
    };
    EXPECT_EQ(watched, expected);
}

TEST_F(ChangeHandlersTest, AFixtureEditReachesItsServicesInOrder)
{
    add(Fixture::_getArrayId(), 4, std::make_shared<Fixture>());
    const std::vector<std::string> expected = {"VeskoItemModels::Fixtures", "Editor", "FixturePainter",
                                               "FixturePropertyModel", "PatchModel", "VeskoPlanScene"};
    EXPECT_EQ(names(engine->lastDispatch()), expected);
}

TEST_F(ChangeHandlersTest, OnlyControllerZeroIsWatchedOfTheControllers)
{
    // Leaves a known list behind to compare with. Adding controller 1 must not disturb it: the row
    // for object 0 does not match, and the row for the whole controller array acts on removals.
    engine->onThemeChanged();
    const QStringList themeDispatch = engine->lastDispatch();
    add(Controller::_getArrayId(), 1, std::make_shared<Controller>());
    EXPECT_EQ(engine->lastDispatch(), themeDispatch);
    // Controller 0 may already be part of a new project. Then it is opened for change and
    // committed as it is; otherwise it is added. Either way there is one commit for the row to
    // answer.
    if (!Archive::get(Controller::_getArrayId(), 0).holdsObject())
        add(Controller::_getArrayId(), 0, std::make_shared<Controller>());
    else
        edit([] { Archive::getMod(Controller::_getArrayId(), 0); });
    const std::vector<std::string> expected = {"UniverseNameCache", "DaliController", "LiveOutputManager",
                                               "NetworkModel", "PatchUsage", "SelectedNodeBeacon",
                                               "ConfigureOutputsPropertyModel", "ControllerPropertyModel"};
    EXPECT_EQ(names(engine->lastDispatch()), expected);
}

// The runtime hears of module and instance edits only while it runs: asking
// it without one would end the program.
TEST_F(ChangeHandlersTest, IoModuleEditsReachTheRuntimeWhileItRuns)
{
    // No runtime exists yet, so both kinds of edit must come back with an empty list instead of
    // reaching for one.
    add(IoModule::_getArrayId(), 1, std::make_shared<IoModule>());
    EXPECT_TRUE(engine->lastDispatch().isEmpty());
    add(IoMInstance::_getArrayId(), 1, std::make_shared<IoMInstance>());
    EXPECT_TRUE(engine->lastDispatch().isEmpty());

    TestSupport::TempDir modules;
    // The runtime gets an empty temporary folder for its modules. It is asserted to exist only
    // after `initialise` and a first `heartbeat`, and the edits below depend on it.
    IoM::initialise({modules.path(), {}, {}});
    IoM::heartbeat();
    ASSERT_NE(IoM::getRuntimeManager(), nullptr);
    add(IoModule::_getArrayId(), 2, std::make_shared<IoModule>());
    EXPECT_EQ(names(engine->lastDispatch()), std::vector<std::string>{"IoM"});
    edit([] { Archive::getMod(IoMInstance::_getArrayId(), 1); });
    EXPECT_EQ(names(engine->lastDispatch()), std::vector<std::string>{"IoM"});
    // The runtime is shared by the whole process, so it is shut down here for the sake of later
    // tests, and while the engine is still alive.
    IoM::shutdown();
}

TEST_F(ChangeHandlersTest, DirectConnectAddressesReachTheModelAndARemovalEmptiesIt)
{
    const Archive::ObjectId id = DirectConnectAddresses::SingletonId;
    // An object left by the project's initial content is removed first, so that the `add` below
    // stores exactly the two addresses set here.
    if (Archive::get(0, id).holdsObject())
        edit([&] { Archive::removeObject(0, Archive::get(0, id)); });
    auto addresses = std::make_shared<DirectConnectAddresses>();
    addresses->addAddress(QStringLiteral("127.0.0.1:1"));
    addresses->addAddress(QStringLiteral("127.0.0.1:2"));
    add(0, id, addresses);
    EXPECT_EQ(engine->directConnectAddressesModel().addresses(),
              (QStringList{QStringLiteral("127.0.0.1:1"), QStringLiteral("127.0.0.1:2")}));
    EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), 2);
    // The removal is delivered without a new version. The model must take that as an empty list
    // and not keep its two rows.
    edit([&] { Archive::removeObject(0, Archive::get(0, id)); });
    EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), 0);
}

TEST_F(ChangeHandlersTest, EachIntegrationSettingMarksItsOwnSummary)
{
    std::vector<int> marked;
    QObject::connect(&engine->integrationMetaData(), &IntegrationMetaData::summaryChanged,
                     [&](int summary) { marked.push_back(summary); });
    // Both versions are empty and the array and object numbers are the same for all the calls, so
    // the summary that gets marked can depend only on which handler was called.
    const Archive::ObjectChangeSignal signal(db, 0, 0, {}, {});
    engine->onSimpleEthernetApiSettingsChanged(signal);
    engine->onDaliIntegrationSettingsChanged(signal);
    engine->onBrisadConfigDataChanged(signal);
    engine->onMqttIntegrationSettingsChanged(signal);
    engine->onEthernetOutputIntegrationSettingsChanged(signal);
    engine->onProjectPropertiesChanged(signal);
    // The last 4 is the project properties row, which marks the same summary as the MQTT settings.
    // The other five each have a number of their own.
    EXPECT_EQ(marked, (std::vector<int>{1, 2, 3, 4, 5, 4}));
}

// The live editor sorts elements by the order number of their fixtures.
TEST_F(ChangeHandlersTest, TheEditorFindsTheOrderOfAnElementsFixture)
{
    auto fixture = std::make_shared<Fixture>();
    fixture->setFixtureOrder(7);
    add(Fixture::_getArrayId(), 4, fixture);
    auto element = std::make_shared<FixtureElement>();
    element->setFixture(4, 0);
    add(FixtureElement::_getArrayId(), 9, element);
    auto orphan = std::make_shared<FixtureElement>();
    // Fixture 5 is never stored, so this element exists but points at nothing.
    orphan->setFixture(5, 0);
    add(FixtureElement::_getArrayId(), 10, orphan);
    // Element 9 leads to fixture 4, whose order is 7. A broken link at either step gives the
    // largest 32-bit value, which an ascending sort places behind every smaller order.
    EXPECT_EQ(engine->editor().fixtureOrder(9), 7u);
    EXPECT_EQ(engine->editor().fixtureOrder(10), 0xFFFFFFFFu); // no fixture 5
    EXPECT_EQ(engine->editor().fixtureOrder(11), 0xFFFFFFFFu); // no element 11
}

// The filter stores the masks in the project; the stored state comes back
// through the routing table and the plan follows it.
TEST_F(ChangeHandlersTest, TheFilterHidesAKindThroughTheProject)
{
    // The click is stored in this object of the project, so it has to exist before the filter is
    // used.
    if (!Archive::get(35, 14).holdsObject())
        add(35, 14, std::make_shared<PlanItemMaskState>());
    // Spaces can be hidden only when there is a space besides the project's own.
    for (Archive::ObjectId id : {Archive::ObjectId(0), Archive::ObjectId(1)})
        if (!Archive::get(45, id).holdsObject())
            add(45, id, std::make_shared<Space>());
    PlanFilterWidget filter(engine->planItemVisibilityMasks());
    // The list needs a real layout before `visualRect` can give a rectangle worth clicking on.
    filter.show();
    QListView* list = filter.list();
    const QModelIndex spaces = filter.model()->index(PlanFilterWidget::rowOf(45), 0);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself. The rectangle is looked up again on each click.
    const auto click = [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(spaces).center()); };
    click();
    EXPECT_FALSE(engine->planItemVisibilityMasks().isShown(45));
    // Hiding array 45, the spaces, must leave the other kinds alone; array 4 stands for them here.
    EXPECT_TRUE(engine->planItemVisibilityMasks().isShown(4));
    // Shows that the masks changed by way of the commit and its row, and not by a direct call from
    // the widget.
    EXPECT_EQ(names(engine->lastDispatch()), std::vector<std::string>{"PlanItemVisibilityMasks"});
    filter.refresh();
    // The index was taken before the click and is read again after `refresh`, so `refresh` has to
    // keep the rows it points at; a model reset would make it invalid.
    EXPECT_EQ(spaces.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    click();
    EXPECT_TRUE(engine->planItemVisibilityMasks().isShown(45));
}

// Every recipient the commits of a test reach, across rows, in order.
struct Recorded
{
    // Installs a probe that captures `this`, so the recorder has to stay where it was built and
    // must not outlive the engine.
    explicit Recorded(VeskoAppEngine& engine) : engine(engine)
    {
        engine.setRecipientProbe([this](const QString& name) { names.push_back(name.toStdString()); });
    }
    // Clears whatever probe the engine holds at that moment, not just its own. Two recorders on
    // one engine must therefore not overlap, or the end of the first would silence the second.
    ~Recorded() { engine.setRecipientProbe({}); }
    VeskoAppEngine& engine;
    // Grows over all the commits in the recorder's lifetime, unlike `lastDispatch`, which shows
    // one row only.
    std::vector<std::string> names;
};

TEST_F(ChangeHandlersTest, AnArrayWithoutARowReachesNoRecipient)
{
    Recorded recorded(*engine);
    // The trigger array has no row in the table, so neither adding an object nor changing it may
    // reach anyone.
    add(Trigger::_getArrayId(), 3, std::make_shared<Trigger>());
    edit([] { Archive::getMod(Trigger::_getArrayId(), 3); });
    EXPECT_TRUE(recorded.names.empty());
}

// The database delivers array by array in its own order of arrays, not in
// the order the edit touched them: the fixture row runs before the
// instance row although the instance was added first.
TEST_F(ChangeHandlersTest, AFixtureAndItsInstanceRunInTheDatabasesOrderOfArrays)
{
    Recorded recorded(*engine);
    // Both objects go into one context. Two separate commits would be delivered one after the
    // other and would say nothing about the order within a commit.
    edit([] {
        Archive::ObjectId instance = 6;
        Archive::ObjectId fixture = 5;
        Archive::addObject(FixtureInstance::_getArrayId(), instance,
                           Archive::PointerBase(std::make_shared<FixtureInstance>()));
        Archive::addObject(Fixture::_getArrayId(), fixture, Archive::PointerBase(std::make_shared<Fixture>()));
    });
    // The first six names are the fixture row and the other eight the instance row. A recipient
    // such as `PatchModel` shows up in both, because each row runs its own list and nothing is
    // merged across rows.
    const std::vector<std::string> expected = {
        "VeskoItemModels::Fixtures", "Editor",          "FixturePainter",        "FixturePropertyModel",
        "PatchModel",                "VeskoPlanScene",  "VeskoItemModels::Fixtures", "FixturePainter",
        "FixturePropertyModel",      "FixtureSamplerEditor", "GroupMembershipModel", "PatchModel",
        "VeskoPlanScene",            "SpacePropertyModel"};
    EXPECT_EQ(recorded.names, expected);
}

// One new object in each array: the recipients that hear of it, in the
// order a cache is current before the views that read it.
TEST_F(ChangeHandlersTest, EachArraysRecipientsHearOfAnAdditionInTheirOrder)
{
    // `make` is a factory and not a ready object, so nothing is built until its row runs. `array`
    // is only the label in a failure message.
    struct Case
    {
        const char* array;
        Archive::ArrayId arrayId;
        std::function<std::shared_ptr<Archive::ObjectBase>()> make;
        std::vector<std::string> expected;
    };
    // The lists are compared as sequences, so order and repeats both count. The space row, for
    // example, reaches `VeskoPlanScene` twice in a row, and losing one of the two calls would fail
    // the test.
    const std::vector<Case> cases = {
        {"BackgroundElement",
         BackgroundElement::_getArrayId(),
         [] { return std::make_shared<BackgroundElement>(); },
         {"VeskoPlanScene"}},
        {"FixtureElement",
         FixtureElement::_getArrayId(),
         [] { return std::make_shared<FixtureElement>(); },
         {"Editor", "PlanFeedback"}},
        {"FixtureModel",
         FixtureModel::_getArrayId(),
         [] { return std::make_shared<FixtureModel>(); },
         {"FixturePainter", "FixtureModelModel"}},
        {"FixtureSampler",
         FixtureSampler::_getArrayId(),
         [] { return std::make_shared<FixtureSampler>(); },
         {"FixtureSamplerEditor", "FixtureSamplerPropertyModel"}},
        {"Group",
         Group::_getArrayId(),
         [] { return std::make_shared<Group>(); },
         {"GroupMembershipModel", "SpaceGroupCache", "VeskoItemModels::Groups", "GroupPropertyModel",
          "ItemUnderMouse", "StationSimulationManager"}},
        {"InteractionBinding",
         InteractionBinding::_getArrayId(),
         [] { return std::make_shared<InteractionBinding>(); },
         {"VeskoItemModels::InteractionBindings", "ProjectSummaryPropertyModel"}},
        {"KinetPowerSupply",
         KinetPowerSupply::_getArrayId(),
         [] { return std::make_shared<KinetPowerSupply>(); },
         {"DiscoveredKinetPowerSupplies", "UniverseNameCache", "VeskoKinetPowerSupplyModel", "LiveOutputManager"}},
        {"Layout",
         Layout::_getArrayId(),
         [] { return std::make_shared<Layout>(); },
         {"VeskoPlanScene", "ArrayCreationToolPropertyModel", "ProjectCanvasPropertyModel", "FixturePropertyModel"}},
        {"MediaClip",
         MediaClip::_getArrayId(),
         [] { return std::make_shared<MediaClip>(); },
         {"MediaMetaDataProvider", "VeskoItemModels::MediaClips", "MediaClipPropertyModel", "VeskoPresetLibrary"}},
        {"RemoteDevice",
         RemoteDevice::_getArrayId(),
         [] { return std::make_shared<RemoteDevice>(); },
         {"DaliController", "LiveOutputManager", "UniverseNameCache", "NetworkModel", "SelectedNodeBeacon",
          "DeviceNamePropertyModel", "RemoteDevicePropertyModel", "StationPropertyModel"}},
        {"Scene",
         Scene::_getArrayId(),
         [] { return std::make_shared<Scene>(); },
         {"SceneStateMonitor", "VeskoPlanScene", "SceneModel", "VeskoPresetLibrary", "ProjectSummaryPropertyModel",
          "ScenePropertyModel", "SpacePropertyModel", "StationSimulationManager", "SceneEditor"}},
        {"Space",
         Space::_getArrayId(),
         [] { return std::make_shared<Space>(); },
         {"GeometryCache", "FixtureSamplerEditor", "VeskoItemModels::InteractionBindings", "PatchModel",
          "VeskoPlanScene", "VeskoPlanScene", "SpaceMetaData", "SpaceModel", "SpacePropertyModel",
          "StationSimulationManager"}},
        {"StaticScene",
         StaticScene::_getArrayId(),
         [] { return std::make_shared<StaticScene>(); },
         {"ScenePropertyModel"}},
        {"Station",
         Station::_getArrayId(),
         [] { return std::make_shared<Station>(); },
         {"NetworkModel", "VeskoItemModels::Stations", "VeskoPlanScene", "DeviceNamePropertyModel",
          "StationPropertyModel", "StationSimulationManager"}},
        {"Timeline",
         Timeline::_getArrayId(),
         [] { return std::make_shared<Timeline>(); },
         {"SceneEditor", "ScenePropertyModel", "TimelineBuilder"}},
        {"Universe",
         Universe::_getArrayId(),
         [] { return std::make_shared<Universe>(); },
         {"UniverseNameCache", "PatchCache", "UniverseModel", "VeskoKinetPowerSupplyModel", "LiveOutputManager"}},
        {"Tag",
         Tag::_getArrayId(),
         [] { return std::make_shared<Tag>(); },
         {"TagModel", "ProjectSummaryPropertyModel", "StationSimulationManager"}},
        {"TagSet",
         TagSet::_getArrayId(),
         [] { return std::make_shared<TagSet>(); },
         {"VeskoItemModels::InteractionBindings", "TagModel", "OpeningTimesModel", "ScheduleTagSetModel",
          "StationSimulationManager"}},
        {"Scheduling::Event",
         Vesko::SchedulingEvent::_getArrayId(),
         [] { return std::make_shared<Vesko::SchedulingEvent>(); },
         {"ProjectSummaryPropertyModel", "ScheduleTagSetModel", "StationSimulationManager"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.array);
        // Made anew in each pass, so a row starts with no names and the probe is gone before the
        // next one is set.
        Recorded recorded(*engine);
        // With `INVALID_OBJECT` the database picks the id, so the new object cannot land on one
        // that the project already holds.
        add(row.arrayId, Archive::INVALID_OBJECT, row.make());
        // The probe sees the recipients of all rows, `lastDispatch` those of the last one. That
        // both equal the same list shows that a single row had recipients for this commit.
        EXPECT_EQ(recorded.names, row.expected);
        EXPECT_EQ(names(engine->lastDispatch()), row.expected);
    }
}

// One commit of each single-row object, and a controller's removal: the
// recipients that hear of it, in their order. A row's recipients that read
// its new version hear of it only when there is one of the row's class.
TEST_F(ChangeHandlersTest, EachObjectRowsRecipientsHearOfACommitInTheirOrder)
{
    // Unlike the array cases, these carry a fixed object id, since their rows answer to that one
    // object only.
    struct Case
    {
        const char* row;
        Archive::ArrayId arrayId;
        Archive::ObjectId objectId;
        std::function<std::shared_ptr<Archive::ObjectBase>()> make;
        std::vector<std::string> expected;
    };
    // Shared by the four settings objects whose only recipient is the integration summary. The
    // Brisad and project properties rows reach it too, among others, and spell out their own
    // lists.
    const std::vector<std::string> integrations = {"IntegrationMetaData"};
    // Controller 0 also falls under the row for the whole controller array. Its list has no
    // `TimelineBuilder`, because that recipient hears of removals and this commit is not one.
    const std::vector<Case> cases = {
        {"Controller 0",
         Controller::_getArrayId(),
         Controller::FirstControllerId,
         [] { return std::make_shared<Controller>(); },
         {"UniverseNameCache", "DaliController", "LiveOutputManager", "NetworkModel", "PatchUsage",
          "SelectedNodeBeacon", "ConfigureOutputsPropertyModel", "ControllerPropertyModel"}},
        {"GuiFeatures",
         GuiFeatures::_getArrayId(),
         GuiFeatures::SingletonId,
         [] { return std::make_shared<GuiFeatures>(); },
         {"GuiFeaturesManager"}},
        {"DirectConnectAddresses",
         DirectConnectAddresses::_getArrayId(),
         DirectConnectAddresses::SingletonId,
         [] { return std::make_shared<DirectConnectAddresses>(); },
         {"NodeController", "DirectConnectAddressesModel"}},
        {"BrisadConfigData",
         BrisadConfigData::_getArrayId(),
         BrisadConfigData::ObjectId,
         [] { return std::make_shared<BrisadConfigData>(); },
         {"BrisadProcessorIntegrationModel", "IntegrationMetaData"}},
        {"ProjectProperties",
         ProjectProperties::_getArrayId(),
         ProjectProperties::SingletonId,
         [] { return std::make_shared<ProjectProperties>(); },
         {"ProjectCanvasPropertyModel", "ConfigureOutputsPropertyModel", "IntegrationMetaData",
          "ProjectSummaryPropertyModel", "AstronomicalEventCalculator", "LunarLocator", "ScheduleTagSetModel",
          "ProjectProfilePropertyModel"}},
        {"ProjectProvenance",
         ProjectProvenance::_getArrayId(),
         ProjectProvenance::SingletonId,
         [] { return std::make_shared<ProjectProvenance>(); },
         {"ControllerPropertyModel"}},
        {"SimpleEthernetApiSettings", SimpleEthernetApiSettings::_getArrayId(), SimpleEthernetApiSettings::SingletonId,
         [] { return std::make_shared<SimpleEthernetApiSettings>(); }, integrations},
        {"DaliIntegrationSettings", DaliIntegrationSettings::_getArrayId(), DaliIntegrationSettings::SingleObjectId,
         [] { return std::make_shared<DaliIntegrationSettings>(); }, integrations},
        {"MqttIntegrationSettings", MqttIntegrationSettings::_getArrayId(), MqttIntegrationSettings::SingletonId,
         [] { return std::make_shared<MqttIntegrationSettings>(); }, integrations},
        {"EthernetOutputIntegrationSettings", EthernetOutputIntegrationSettings::_getArrayId(),
         EthernetOutputIntegrationSettings::SingletonId,
         [] { return std::make_shared<EthernetOutputIntegrationSettings>(); }, integrations},
        {"OnboardingState",
         OnboardingState::_getArrayId(),
         OnboardingState::SingletonId,
         [] { return std::make_shared<OnboardingState>(); },
         {"SuggestionLibrary"}},
        {"PlanItemMaskState",
         ViewStateIds::ArrayId,
         ViewStateIds::PlanItemMask,
         [] { return std::make_shared<PlanItemMaskState>(); },
         {"PlanItemVisibilityMasks"}},
        {"ScheduleViewState",
         ViewStateIds::ArrayId,
         ViewStateIds::ScheduleView,
         [] { return std::make_shared<ScheduleViewState>(); },
         {"ScheduleTagSetModel"}},
        {"GuiFeatureUsage",
         UsageRecords::GuiFeatureUsage::_getArrayId(),
         UsageRecords::GuiFeatureUsage::RecordId,
         [] { return std::make_shared<UsageRecords::GuiFeatureUsage>(); },
         {"GuiFeaturesManager"}},
        {"ProjectCloudConnection",
         ProjectCloudConnection::_getArrayId(),
         ProjectCloudConnection::SingletonId,
         [] { return std::make_shared<ProjectCloudConnection>(); },
         {"VeskoCloudFacade"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.row);
        Recorded recorded(*engine);
        // Some of these objects may come with a new project and others not. An existing one is
        // opened for change and committed, a missing one is added, and the row's list must be the
        // same for both.
        if (Archive::get(row.arrayId, row.objectId).holdsObject())
            edit([&] { Archive::getMod(row.arrayId, row.objectId); });
        else
            add(row.arrayId, row.objectId, row.make());
        EXPECT_EQ(recorded.names, row.expected);
        EXPECT_EQ(names(engine->lastDispatch()), row.expected);
    }

    // The mask state's removal has no new version for the masks to read.
    {
        // The inner scope ends this recorder before the next is made. Its destructor clears the
        // engine's probe, so if it ran later it would cut off the recorder below.
        Recorded recorded(*engine);
        edit([] {
            Archive::removeObject(ViewStateIds::ArrayId,
                                  Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::PlanItemMask));
        });
        EXPECT_TRUE(recorded.names.empty());
    }

    // The builder hears of a controller's removal, not of its addition.
    Recorded recorded(*engine);
    // Id 3 keeps the row for controller 0 out of it, which leaves the row for the whole array to
    // be tested alone.
    add(Controller::_getArrayId(), 3, std::make_shared<Controller>());
    EXPECT_TRUE(recorded.names.empty());
    edit([] { Archive::removeObject(Controller::_getArrayId(), Archive::getMod(Controller::_getArrayId(), 3)); });
    // The recorder has been running since before the addition, so a single name here also confirms
    // that the addition reached nobody.
    EXPECT_EQ(recorded.names, std::vector<std::string>{"TimelineBuilder"});
    EXPECT_EQ(names(engine->lastDispatch()), std::vector<std::string>{"TimelineBuilder"});
}

// A recipient runs inside the database's delivery: an edit it starts is
// refused, the failure stays with that recipient, and the commit that
// reached it is applied.
TEST_F(ChangeHandlersTest, AnEditFromARecipientIsRefusedAndTheCommitStays)
{
    std::vector<int> codes;
    QString text;
    // The probe acts in the name of one recipient: what it throws counts as that recipient's
    // failure. Other names return at once, so the nested edit is tried for `PatchModel` only.
    engine->setRecipientProbe([&](const QString& name) {
        if (name != QStringLiteral("PatchModel"))
            return;
        try {
            Archive::EditContext nested;
            Archive::ObjectId id = 40;
            Archive::addObject(Trigger::_getArrayId(), id, Archive::PointerBase(std::make_shared<Trigger>()));
            nested.commit();
        } catch (const Archive::archive_exception& failure) {
            codes.push_back(failure.code());
            text = Archive::getErrorString(failure.code());
            // Thrown again so that the engine sees the failure. If it were swallowed here,
            // `PatchModel` would count as reached and appear in the dispatch list.
            throw;
        }
    });
    add(Fixture::_getArrayId(), 8, std::make_shared<Fixture>());
    // The probe refers to local variables of this test, so it is removed before they go out of
    // scope.
    engine->setRecipientProbe({});
    EXPECT_EQ(codes, std::vector<int>{15});
    EXPECT_EQ(text, QStringLiteral("Edit transaction calling transponders"));
    // Fixture 8 from the outer commit is stored, while trigger 40 from the refused edit left
    // nothing behind.
    EXPECT_TRUE(Archive::get(Fixture::_getArrayId(), 8).holdsObject());
    EXPECT_FALSE(Archive::get(Trigger::_getArrayId(), 40).holdsObject());
    // The refused recipient is left out; the ones after it still ran.
    const std::vector<std::string> expected = {"VeskoItemModels::Fixtures", "Editor", "FixturePainter",
                                               "FixturePropertyModel", "VeskoPlanScene"};
    EXPECT_EQ(names(engine->lastDispatch()), expected);
}

TEST_F(ChangeHandlersTest, AThrowingRecipientIsSkippedAndTheOthersStillRun)
{
    // The failing recipient is the first of the row, then the last, then a name that matches
    // nobody, which gives the full list of six to compare with.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"VeskoItemModels::Fixtures", {"Editor", "FixturePainter", "FixturePropertyModel", "PatchModel", "VeskoPlanScene"}},
        {"VeskoPlanScene", {"VeskoItemModels::Fixtures", "Editor", "FixturePainter", "FixturePropertyModel", "PatchModel"}},
        {"none", {"VeskoItemModels::Fixtures", "Editor", "FixturePainter", "FixturePropertyModel", "PatchModel", "VeskoPlanScene"}},
    };
    // Raised before each use, giving fixtures 21, 22 and 23, so every pass is a real addition and
    // not a change to an earlier fixture.
    Archive::ObjectId id = 20;
    for (const auto& [failing, expected] : cases) {
        SCOPED_TRACE(failing);
        // The probe gets its own copy of the name; before C++20 a lambda cannot capture a
        // structured binding directly.
        engine->setRecipientProbe([failing = failing](const QString& name) {
            if (name.toStdString() == failing)
                throw std::runtime_error("refused");
        });
        // The exception has to stop inside the engine. If it came out through the commit, the one
        // who made the edit would be blamed for a recipient's failure.
        EXPECT_NO_THROW(add(Fixture::_getArrayId(), ++id, std::make_shared<Fixture>()));
        EXPECT_TRUE(Archive::get(Fixture::_getArrayId(), id).holdsObject());
        EXPECT_EQ(names(engine->lastDispatch()), expected);
    }
    engine->setRecipientProbe({});
}

// The rows that read the new version of their one object: a removed object
// (no new version) must not be read.
TEST_F(ChangeHandlersTest, ObjectRowsWithoutANewVersionSkipIt)
{
    // Both versions are empty, which is how a handler sees an object that is gone. The handlers
    // are called directly, so the project's own objects stay as they are.
    const Archive::ObjectChangeSignal removed(db, 0, 0, {}, {});
    EXPECT_NO_THROW(engine->onDirectConnectAddressesChanged(removed));
    EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), 0);
    EXPECT_NO_THROW(engine->onProjectPropertiesChanged(removed));
    // Only the recipient that reads the new version is left out. Others in this row, such as the
    // integration summary, are still told without one.
    EXPECT_EQ(std::count(engine->lastDispatch().begin(), engine->lastDispatch().end(),
                         QStringLiteral("ProjectProfilePropertyModel")),
              0);
    // This row does not depend on a new version, so its recipient hears of a removal as well.
    EXPECT_NO_THROW(engine->onProjectCloudConnectionChanged(removed));
    EXPECT_EQ(names(engine->lastDispatch()), std::vector<std::string>{"VeskoCloudFacade"});
}

// A signal whose new version is a marker or an object of another class is
// read as no object.
TEST_F(ChangeHandlersTest, AMarkerOrAnObjectOfAnotherClassIsSkipped)
{
    // Two markers, which are not empty pointers but hold no object, and a fixture, which is an
    // object of a class that none of the handlers below expects. A test for an empty pointer alone
    // would let all three through.
    const std::vector<Archive::PointerBase> odd = {Archive::PointerBase::marker(1), Archive::PointerBase::marker(2),
                                                   Archive::PointerBase(std::make_shared<Fixture>())};
    for (const Archive::PointerBase& after : odd) {
        const Archive::ObjectChangeSignal signal(db, 0, 0, after, {});
        EXPECT_NO_THROW(engine->onDirectConnectAddressesChanged(signal));
        EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), 0);
        EXPECT_NO_THROW(engine->onProjectPropertiesChanged(signal));
        EXPECT_NO_THROW(engine->onPlanItemMaskStateChanged(signal));
        // Speaks for the mask state row, the last handler called: its one recipient is skipped and
        // the list is left empty.
        EXPECT_TRUE(engine->lastDispatch().isEmpty());
    }
}

// The space-group cache follows groups added and removed after the project
// opened; groups of other kinds never enter it.
TEST_F(ChangeHandlersTest, TheSpaceGroupCacheFollowsAddedAndRemovedSpaceGroups)
{
    edit([] {
        Archive::ObjectId top = 0;
        // Space 0 may already exist in a new project, so it is added only when missing. Space 4 is
        // then located in it.
        if (!Archive::get(45, top).holdsObject())
            Archive::addObject(45, top, Archive::PointerBase(std::make_shared<Space>()));
        auto inner = std::make_shared<Space>();
        inner->setLocation(SpaceLocation{0, QPointF()});
        Archive::ObjectId innerId = 4;
        Archive::addObject(45, innerId, Archive::PointerBase(inner));
    });
    auto spaceGroup = [](std::int32_t spaceId) {
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(spaceId);
        return group;
    };
    // Group 40 stands for space 0, group 41 for space 4, and group 42 is an ordinary group that
    // the cache must ignore.
    add(5, 40, spaceGroup(0));
    add(5, 41, spaceGroup(4));
    add(5, 42, std::make_shared<Group>());
    // Taken once and read again after later commits; it is the engine's live cache, not a copy of
    // its state.
    const SpaceGroupCache& cache = engine->spaceGroupCache();
    EXPECT_EQ(cache.spaceId(40), 0);
    EXPECT_EQ(cache.spaceId(41), 4);
    // Space 0 is a real space, so "no space" has to be -1. Testing the result for zero would
    // mistake group 40 for an ordinary group.
    EXPECT_EQ(cache.spaceId(42), -1);
    EXPECT_FALSE(cache.colour(42).isValid());
    EXPECT_TRUE(cache.hasGroupForSpace(4));
    // Removing group 40 must drop the answer in both directions, from group to space and from
    // space to group, without touching group 41.
    edit([] { Archive::removeObject(5, Archive::get(5, 40)); });
    EXPECT_EQ(cache.spaceId(40), -1);
    EXPECT_FALSE(cache.hasGroupForSpace(0));
    EXPECT_EQ(cache.spaceId(41), 4);
}

// A group that stops being a space group leaves the cache: it must not answer
// for the space it left. The cache's neutral and computed answers.
TEST_F(ChangeHandlersTest, AGroupThatStopsBeingASpaceGroupLeavesTheSpaceGroupCache)
{
    edit([] {
        Archive::ObjectId top = 0;
        if (!Archive::get(45, top).holdsObject())
            Archive::addObject(45, top, Archive::PointerBase(std::make_shared<Space>()));
        auto inner = std::make_shared<Space>();
        inner->setLocation(SpaceLocation{0, QPointF()});
        Archive::ObjectId innerId = 4;
        Archive::addObject(45, innerId, Archive::PointerBase(inner));
    });
    auto group = std::make_shared<Group>();
    group->setSpaceGroup(4);
    group->setColour(0x00000000u); // Qt::transparent
    add(5, 43, group);
    const SpaceGroupCache& cache = engine->spaceGroupCache();
    ASSERT_EQ(cache.spaceId(43), 4);
    // Depth counts from one: space 0 is the first level and space 4, located in it, the second. A
    // group unknown to the cache, such as 99, gives 0.
    EXPECT_EQ(cache.spaceDepth(43), 2);
    EXPECT_EQ(cache.spaceDepth(99), 0);
    // Transparent shows as the palette's alternate base; an empty group has
    // no mask and so no member among any fixtures.
    EXPECT_EQ(cache.colour(43), QPalette().color(QPalette::AlternateBase));
    // One set has fixture 7 in it and the other is empty. The group has no members, so the state
    // is 0 for both.
    Pellin::Bitvector fixtures(2000);
    fixtures.set(7);
    EXPECT_EQ(cache.membershipState(43, fixtures), 0);
    EXPECT_EQ(cache.membershipState(43, Pellin::Bitvector(2000)), 0);

    // The group stays in the project and only changes its kind, so the cache has to drop entries
    // on a change and not only on a removal.
    edit([] { Archive::editObject<Group>(43)->setSystemGroup(); });
    EXPECT_EQ(cache.spaceId(43), -1);
    EXPECT_FALSE(cache.hasGroupForSpace(4));
    EXPECT_FALSE(cache.colour(43).isValid());
}

// The striped brush of a space group's row mixes a third of the group's
// colour into two thirds of the alternate base, truncated.
TEST(SpaceGroupBrush, TheStripesOfABlackGroupOnWhiteAre170)
{
    // Needs neither engine nor database: the cache is filled by hand with `update`, and the brush
    // is asked for under the same object id.
    SpaceGroupCache cache;
    auto group = std::make_shared<Group>();
    group->setSpaceGroup(0);
    group->setColour(0xFF000000u);
    cache.update(*group);
    QPalette palette;
    // White makes the sum easy to check: a third of 0 plus two thirds of 255 is 170 in each
    // channel.
    palette.setColor(QPalette::AlternateBase, Qt::white);
    const QBrush brush = spacePatternBrush(cache, group->getObjectId(), palette, 1.0);
    // Brought to a fixed 32-bit format so that pixels can be compared with `qRgb` values, which
    // are fully opaque.
    const QImage tile = brush.texture().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(tile.isNull());
    // Collecting the colours in a set leaves the tile's size and the layout of its stripes open;
    // the test only asks that both colours occur.
    QSet<QRgb> colours;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            colours.insert(tile.pixel(x, y));
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(colours.contains(qRgb(170, 170, 170)));
}

} // namespace ChangeHandlersTestFile
