#include "project_fixture.h"

#include "appengine/usage_tracker/device_records.h"
#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "archive/database_files.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "support/temp_dir.h"

namespace ActivationTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

class ActivationTest : public ProjectTest
{
protected:
    static std::shared_ptr<Controller> controller(std::uint8_t type)
    {
        auto object = std::make_shared<Controller>();
        object->setModelType(type);
        return object;
    }
    static std::shared_ptr<Trigger> trigger(std::int32_t source, std::int32_t target = -1)
    {
        auto object = std::make_shared<Trigger>();
        object->editData().setType(TRIGGER_STARTUP);
        object->editData().sourceController = source;
        object->editData().targetController = target;
        return object;
    }
};

TEST_F(ActivationTest, ControllersCountTheSecondAndLaterOnes)
{
    for (Archive::ObjectId id : {1u, 4u, 6u})
        add<Controller>(id, controller(2));
    activate();
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(48), 2u);
    EXPECT_TRUE(UsageTracker::isGuiFeatureSupported(29));
}

TEST_F(ActivationTest, TriggerControllerReferences)
{
    add<Trigger>(1, trigger(-4));
    add<Trigger>(2, trigger(-6));
    add<Trigger>(3, trigger(5, 7));
    activate();
    EXPECT_EQ(UsageTracker::getControllerTargets(-4, 16), (IdSet{1}));
    EXPECT_EQ(record<TriggerUsage>()->triggersByController.count(0xFFFFFFFAu), 0u);
    EXPECT_EQ(UsageTracker::getControllerTargets(5, 16), (IdSet{3}));
    EXPECT_EQ(UsageTracker::getSecondControllerTargets(7), (IdSet{3}));
    // Controllers 5 and 7 of trigger 3 count; -4 and -6 do not.
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(31), 2u);
}

TEST_F(ActivationTest, RateLimitsAndActionVariablesCountTheirFeatures)
{
    auto limited = trigger(-1);
    limited->rateLimit = 10;
    add<Trigger>(1, limited);
    auto action = std::make_shared<TriggerAction>();
    action->editData().setType(ACTION_SET_INTENSITY);
    auto* intensity = action->editData().as<TriggerActions::IntensityAction>();
    intensity->targetVar = 0xFFFF;
    intensity->levelVar = 1;
    intensity->fadeVar = 2;
    intensity->delayVar = 0xFFFF;
    intensity->targetKind = 3;
    intensity->targetId = 9;
    add<TriggerAction>(2, action);
    auto switches = std::make_shared<GuiFeatures>();
    switches->setState(18, GuiFeatures::Disabled);
    add<GuiFeatures>(2, switches);
    activate();
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(50), 1u);
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(18), 2u);
    EXPECT_EQ(UsageTracker::getUsers(5, 9, 18), (IdSet{2}));
    // Used but switched off: the activation switches it on.
    EXPECT_EQ(Archive::ConstObjectPtr<GuiFeatures>(Archive::get(0, 2))->getState(18), GuiFeatures::Enabled);
}

TEST_F(ActivationTest, ActionsUseTheirTimelinesAndPlaybackGroups)
{
    auto start = std::make_shared<TriggerAction>();
    start->editData().setType(ACTION_START_TIMELINE);
    auto* record = start->editData().as<TriggerActions::StartTimelineAction>();
    record->timelineId = 4;
    record->timelineVar = 0xFFFF;
    record->release.releaseGroup = 2;
    start->editData().targetController = -4;
    add<TriggerAction>(3, start);
    activate();
    EXPECT_EQ(UsageTracker::getUsers(14, 4, 18), (IdSet{3}));
    EXPECT_EQ(UsageTracker::getUsers(54, 2, 18), (IdSet{3}));
    EXPECT_EQ(UsageTracker::getControllerTargets(-4, 18), (IdSet{3}));
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(18));
}

TEST_F(ActivationTest, FunctionIdsBelow32AreNeverFree)
{
    activate();
    EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 32u);
    for (Archive::ObjectId id = 0; id < 32; ++id)
        add<Function>(id, std::make_shared<Function>());
    add<Function>(40, std::make_shared<Function>());
    activate();
    EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 31u);
    std::uint32_t first = NoId;
    edit([&] { first = UsageTracker::takeFreeFunctionId(); });
    EXPECT_EQ(first, 32u);
}

TEST_F(ActivationTest, EventsOfTagsAndScenes)
{
    add<Scene>(3, std::make_shared<Scene>());
    auto sceneEvent = std::make_shared<Vesko::SchedulingEvent>();
    sceneEvent->setDataObjectArray(48);
    sceneEvent->setDataObjectId(3);
    add<Vesko::SchedulingEvent>(5, sceneEvent);
    auto tagEvent = std::make_shared<Vesko::SchedulingEvent>();
    tagEvent->setDataObjectArray(47);
    tagEvent->setDataObjectId(900); // beyond the tag array: nothing is set
    add<Vesko::SchedulingEvent>(6, tagEvent);
    activate();
    EXPECT_TRUE(UsageTracker::getSceneEvents(3).test(5));
    EXPECT_TRUE(record<TagUsage>()->eventsForTagLookup.empty());
}

// Builds a small project of every placed and output kind, edits it through
// the single-object operations, and compares with a fresh activation.
class ConsistencyTest : public ActivationTest
{
protected:
    struct Snapshot
    {
        SpaceUsage spaces;
        FixtureInstanceUsage instances;
        UniverseUsage universes;
        KinetPowerSupplyUsage supplies;
        RemoteDeviceUsage devices;
        DaliInterfaceUsage dali;
        GuiFeatureUsage features;
        LayoutUsage layouts;
        bool operator==(const Snapshot&) const = default;
    };
    // Removing the last universe of an owner keeps its all-clear number sets;
    // they answer as absent ones do, so they are dropped before comparing.
    static UniverseUsage withoutClearSets(UniverseUsage universes)
    {
        for (auto owner = universes.universeNumbersByOwner.begin(); owner != universes.universeNumbersByOwner.end();) {
            std::erase_if(owner->second, [](const auto& entry) { return entry.second.none(); });
            owner = owner->second.empty() ? universes.universeNumbersByOwner.erase(owner) : std::next(owner);
        }
        return universes;
    }
    static Snapshot snapshot()
    {
        return {*record<SpaceUsage>(),  *record<FixtureInstanceUsage>(), *record<UniverseUsage>(),
                *record<KinetPowerSupplyUsage>(), *record<RemoteDeviceUsage>(), *record<DaliInterfaceUsage>(),
                *record<GuiFeatureUsage>(), *record<LayoutUsage>()};
    }
    static void fillProject()
    {
        auto root = std::make_shared<Space>();
        root->setLocation(SpaceLocation{NoId, {}});
        add<Space>(0, root);
        auto room = std::make_shared<Space>();
        room->setLocation(SpaceLocation{0, {}});
        add<Space>(1, room);
        auto plan = std::make_shared<Layout>();
        plan->setSpaceId(0);
        add<Layout>(2, plan);
        add<Controller>(1, controller(1));
        add<Controller>(2, controller(3));
        add<Universe>(4, std::make_shared<Universe>(1, Universe::Address(OutputProtocol::Sacn, 3)));
        auto node = std::make_shared<RemoteDevice>(RDKey(106, 1));
        node->setController(2);
        node->setDaliInterfaceId(0, 5);
        add<RemoteDevice>(3, node);
    }
};

TEST_F(ConsistencyTest, EditsLeaveTheRecordsAFreshActivationBuilds)
{
    fillProject();
    activate();
    edit([] {
        Archive::ObjectId id = 7;
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(3);
        instance->setLocation(SpaceLocation{1, {2, 2}});
        Archive::addObject(4, id, Archive::PointerBase(instance));
        UsageTracker::addFixtureInstance(*instance);

        id = 8;
        auto universe = std::make_shared<Universe>(2, Universe::Address(OutputProtocol::JdzDmx, 3, 1));
        Archive::addObject(30, id, Archive::PointerBase(universe));
        UsageTracker::addUniverse(*universe);

        id = 9;
        auto device = std::make_shared<RemoteDevice>(RDKey(115, 2));
        device->setController(1);
        device->setDaliInterfaceId(3, 6);
        Archive::addObject(20, id, Archive::PointerBase(device));
        UsageTracker::addRemoteDevice(*device);

        const Archive::ConstObjectPtr<Universe> sacn(Archive::get(30, 4));
        UsageTracker::removeUniverse(*sacn);
        Archive::removeObject(30, Archive::getFromContext(30, 4));
    });
    const Snapshot edited = snapshot();
    activate();
    Snapshot fresh = snapshot();
    EXPECT_FALSE(record<UniverseUsage>()->universeNumbersByOwner.count(1));
    fresh.universes = withoutClearSets(fresh.universes);
    EXPECT_TRUE(fresh.universes == withoutClearSets(edited.universes));
    fresh.universes = edited.universes;
    EXPECT_TRUE(fresh == edited);
    EXPECT_EQ(fresh.features.featureUseCounts, edited.features.featureUseCounts);
    EXPECT_EQ(UsageTracker::getDaliInterfaceCountOfController(1), 1u);
    EXPECT_EQ(UsageTracker::getDaliInterfaceCountOfController(2), 1u);
}

// The project saved in its folder and opened again activates to the same records.
TEST_F(ConsistencyTest, AReopenedProjectActivatesToTheSameRecords)
{
    TestSupport::TempDir dir;
    Archive::cleanupDatabase(db);
    const auto open = [&](bool create) {
        db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser initialiser;
        initialiser.path = dir.file("project");
        initialiser.version = Tarnel::archiveVersion;
        initialiser.openExisting = create ? 0 : 1;
        initialiser.headerData = QByteArray("header");
        Archive::openDatabase(initialiser, db);
    };
    open(true);
    fillProject();
    activate();
    const Snapshot before = snapshot();
    Archive::updateDatabase(db, Archive::UpdateForce);
    Archive::cleanupDatabase(db);
    open(false);
    activate();
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(UsageTracker::getLayoutOfSpace(1), 2u);
}

} // namespace ActivationTestFile
