// What project activation hands the engine runtime, through the program as
// it runs: a space master dims every element of its space and of the spaces
// that depend on it in the universe's output (and nothing of an independent
// space), the simulation's reset shows every space released at full, the
// records of a DALI universe become the devices of their elements, and the
// project's KiNET power supplies fill the supply table and the type list
// until the project closes.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/simulation_controller.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "kinet/kinet_power_supply_library.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "output/dali_element_output.h"
#include "pellin_core/progress_handler.h"
#include "playback/dali_play_fix_element.h"
#include "playback/group_fader.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "support/dimmer_element.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace RuntimeActivationTestFile {

using AppTest::OpenProject;

// Builds small projects in memory, activates them in a real engine and reads back what the
// playback engine, the universe output and the supply models then hold. The test class supplies
// the building helpers, which the tests call inside an edit context that is committed before
// activation. Object ids tie the pieces together: a universe refers to its controller, a patch
// record to a fixture's element, an instance to its fixture and space. Levels are read by waiting
// for engine passes, not by sleeping.
constexpr Archive::ObjectId ControllerId = 0;
constexpr Archive::ObjectId DmxUniverse = 1;
constexpr Archive::ObjectId DaliUniverse = 2;
// The interface number in the universe's address, which comes back as the target's interfaceId. It
// is separate from the object id DaliUniverse, though both are 2.
constexpr std::uint32_t DaliInterface = 2;
// Levels are fractions of 0x10000, so Half is 0.5 and two halves on top of each other make 0.25.
constexpr std::int32_t Full = 0x10000;
constexpr std::int32_t Half = 0x8000;

// What one fixture is: its space and where its elements are patched.
struct Placed
{
    Archive::ObjectId fixture;
    Archive::ObjectId space;
    std::vector<std::uint16_t> channels; // one per element
};

class RuntimeActivation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<OpenProject>(engine->services().flavour());
        ASSERT_TRUE(open->created);
        // The engine was given a pointer to open->project, so it has to let go before the project
        // closes. The check lets a test deactivate by itself, or never activate at all.
        open->beforeClose = [this] {
            if (engine->isProjectActive())
                deactivate();
        };
    }
    // Closes the project while the engine still exists, because the beforeClose hook calls into
    // it.
    void TearDown() override { open.reset(); }

    void activate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
    }
    void deactivate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }
    // Works on its own copy of the id, so a caller does not see any change made to it. The object
    // is complete when it is put in: callers set its fields and object id first.
    void put(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)), open->db());
    }
    // A space under the parent (none for the root), unless the project has it.
    void space(Archive::ObjectId id, std::uint32_t parent, SpaceType type)
    {
        // A project may already hold the space, such as its root. It is then left as it is, and
        // the parent and type passed here have no effect.
        if (Archive::get(Space::_getArrayId(), id, open->db()).holdsObject())
            return;
        auto object = std::make_shared<Space>();
        SpaceLocation location;
        location.spaceId = parent;
        object->setLocation(location);
        object->setType(type);
        put(Space::_getArrayId(), id, object);
    }
    // A model of `elements` elements, each one 8-bit intensity channel.
    void dimmerModel(Archive::ObjectId id, int elements)
    {
        auto model = std::make_shared<FixtureModel>();
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement element = TestSupport::dimmerElement();
            // Gives the elements the indexes 0 to elements - 1, so a model of two has 0 and 1
            // rather than the same index twice.
            element.elementIndex = static_cast<std::uint16_t>(i);
            model->addElement(element);
        }
        put(FixtureModel::_getArrayId(), id, model);
    }
    // The fixture with an instance in its space; its element ids.
    std::vector<std::uint32_t> placeFixture(Archive::ObjectId id, Archive::ObjectId modelId, Archive::ObjectId spaceId,
                                            const std::function<void(Fixture&)>& adjust = {})
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(id);
        // Only the model's id is passed, so dimmerModel() has to have put that model into the
        // project before this call.
        EXPECT_TRUE(fixture->initialiseFromModel(modelId));
        if (adjust)
            adjust(*fixture);
        // Comes after adjust, so the stored fixture already carries the changes a test asked for.
        put(Fixture::_getArrayId(), id, fixture);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        SpaceLocation location;
        location.spaceId = static_cast<std::uint32_t>(spaceId);
        instance->setLocation(location);
        // The instance asks for no particular id, and none is handed back: the tests address the
        // fixture and its elements, not the instance.
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        put(FixtureInstance::_getArrayId(), instanceId, instance);
        return fixture->getElementIds();
    }
    void controller()
    {
        auto object = std::make_shared<Controller>();
        object->setModelType(7);
        object->setSerialNumber(0, QStringLiteral("RUNTIME-1"));
        put(Controller::_getArrayId(), ControllerId, object);
    }
    // One record covers one channel. In a DMX universe `start` is the output channel; in the DALI
    // test the same field comes back as the device's short address.
    static PatchRecord patchRecord(std::uint32_t element, std::uint16_t start, std::uint64_t value = 0)
    {
        PatchRecord record;
        record.objectId = element;
        record.value = value;
        record.startChannel = start;
        record.channelCount = 1;
        return record;
    }

    // The engine ticking and putting out, as a simulation has it.
    static PlaybackEngine& ticking()
    {
        // Ticks and clock are both set going before the wait, so the commands a test sends next
        // meet an engine that is running.
        PlaybackEngine& playback = PlaybackEngine::get();
        PlaybackAPI::resumeTicks(playback);
        PlaybackAPI::setClockPaused(playback, false);
        PlaybackAPI::waitForCommands(playback);
        return playback;
    }
    static std::uint8_t channel(std::uint32_t number)
    {
        // A failed query marks the test as failed but still returns 0, so a caller expecting 0
        // would see a match beside the recorded failure.
        std::uint8_t value = 0;
        EXPECT_TRUE(PlaybackAPI::getUniverseChannelValue(PlaybackEngine::get(), DmxUniverse, number, value));
        return value;
    }
    // Passes until the channels read the levels (a bounded number of passes,
    // each waited for, not slept).
    static bool passUntil(const std::map<std::uint32_t, std::uint8_t>& levels)
    {
        // Reads before it waits, so levels that already match need no pass. After 50 passes
        // without a match it returns false and leaves the reporting to the caller.
        for (int pass = 0; pass < 50; ++pass) {
            bool all = true;
            for (const auto& [number, level] : levels)
                all = all && channel(number) == level;
            if (all)
                return true;
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        }
        return false;
    }

    // Members are destroyed in reverse order, so the open project would go before the engine's
    // fixture even without TearDown. Keep `open` last, as its hook uses the engine.
    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<OpenProject> open;
};

TEST_F(RuntimeActivation, ASpaceMasterDimsEveryElementOfItsSpaceAndItsDependentSpacesInTheOutput)
{
    // The project space 0 holds the dependent space 1, which holds the
    // dependent space 2; space 3 under 0 is independent. Fixture 2 has two
    // elements.
    const std::vector<Placed> placed = {{1, 1, {10}}, {2, 1, {20, 21}}, {3, 2, {30}}, {4, 3, {40}}};
    {
        Archive::EditContext edit(open->db());
        space(0, 0xFFFFFFFFu, SpaceTypeDependent);
        space(1, 0, SpaceTypeDependent);
        space(2, 1, SpaceTypeDependent);
        space(3, 0, SpaceTypeIndependent);
        controller();
        dimmerModel(1, 1);
        dimmerModel(2, 2);
        auto universe = std::make_shared<Universe>(ControllerId, Universe::Address(OutputProtocol::Dmx, 1));
        for (const Placed& p : placed) {
            // Fixture 2 alone uses the two-element model; its elements go to channels 20 and 21 in
            // the order the ids are returned.
            const std::vector<std::uint32_t> elements = placeFixture(p.fixture, p.fixture == 2 ? 2 : 1, p.space);
            ASSERT_EQ(elements.size(), p.channels.size());
            for (std::size_t e = 0; e < elements.size(); ++e)
                universe->addPatchRecord(patchRecord(elements[e], p.channels[e]));
        }
        universe->setObjectId(DmxUniverse);
        put(Universe::_getArrayId(), DmxUniverse, universe);
        edit.commit();
    }
    activate();
    PlaybackEngine& playback = ticking();

    // Every fixture is held at full without a fade, so from here on only the masters can lower a
    // channel.
    OverrideParams full;
    full.intensity = Full;
    full.fade = 0;
    for (const Placed& p : placed)
        PlaybackAPI::setFixtureOverride(playback, static_cast<std::uint32_t>(p.fixture), full);
    // The baseline must be reached first; otherwise a dark channel could pass for one that a
    // master dimmed.
    ASSERT_TRUE(passUntil({{10, 255}, {20, 255}, {21, 255}, {30, 255}, {40, 255}}));

    struct Step
    {
        const char* name;
        std::uint32_t space;
        std::int32_t level;
        std::map<std::uint32_t, std::uint8_t> output;
    };
    // The steps build on each other, as no master is reset in between. One half gives 255 x 0.5 =
    // 127.5, read as 128; two halves give 63.75, read as 64. In the last step channel 10 returns
    // to 128 because the project is still at half, and channel 30 stays at 0 because space 2 is
    // still out.
    const Step steps[] = {
        // Space 1's master reaches its own elements and those of space 2.
        {"space 1 at half", 1, Half, {{10, 128}, {20, 128}, {21, 128}, {30, 128}, {40, 255}}},
        // The project master counts on top of it, but not in the independent space.
        {"the project at half too", 0, Half, {{10, 64}, {20, 64}, {21, 64}, {30, 64}, {40, 255}}},
        {"space 2 out", 2, 0, {{10, 64}, {20, 64}, {21, 64}, {30, 0}, {40, 255}}},
        {"space 3 at half alone", 3, Half, {{10, 64}, {20, 64}, {21, 64}, {30, 0}, {40, 128}}},
        {"space 1 back to full", 1, Full, {{10, 128}, {20, 128}, {21, 128}, {30, 0}, {40, 128}}},
    };
    for (const Step& step : steps) {
        PlaybackAPI::setMasterLevel(playback, GroupFader::spaceKey(step.space), PlaybackAPI::getEngineTime(playback),
                                    step.level, 0, 0);
        EXPECT_TRUE(passUntil(step.output)) << step.name;
        // Reads each channel again, so a failure names the channel and its level, where passUntil
        // only says that something differed.
        for (const auto& [number, level] : step.output)
            EXPECT_EQ(channel(number), level) << step.name << ", channel " << number;
    }
    EXPECT_EQ(PlaybackAPI::getMasterLevel(playback, GroupFader::spaceKey(0)), 50);
    // Space 1's own master was last set to full, yet 50 is expected: the percentage includes the
    // project master above it. Space 2 stays at 0 through its own master.
    EXPECT_EQ(playback.getSpaceEngine().getSpaceSceneState(1).masterPercent, 50);
    EXPECT_EQ(playback.getSpaceEngine().getSpaceSceneState(2).masterPercent, 0);
}

TEST_F(RuntimeActivation, TheSimulationsResetShowsEverySpaceReleasedAtFullWithItsOffScene)
{
    {
        Archive::EditContext edit(open->db());
        space(0, 0xFFFFFFFFu, SpaceTypeDependent);
        space(1, 0, SpaceTypeDependent);
        Archive::ObjectId off = 9;
        put(StaticScene::_getArrayId(), off, std::make_shared<StaticScene>());
        auto scene = std::make_shared<Scene>();
        scene->setType(Scene::Off);
        // The scene refers to its content by id: scene 5 belongs to space 1 and plays static scene
        // 9.
        scene->setContentId(static_cast<std::uint32_t>(off));
        SpaceLocation location;
        location.spaceId = 1;
        scene->setLocation(location);
        put(Scene::_getArrayId(), 5, scene);
        edit.commit();
    }
    activate();
    PlaybackEngine& playback = PlaybackEngine::get();
    // Activation alone starts no scene, shown as -1. This makes the 5 read later the work of the
    // simulation's start.
    EXPECT_EQ(playback.getSpaceEngine().getSpaceSceneState(1).sceneId, -1);

    engine->simulationController().startProjectSimulation();
    PlaybackAPI::waitForCommands(playback);
    const auto state = playback.getSpaceEngine().getSpaceSceneState(1);
    EXPECT_EQ(state.sceneId, 5);
    EXPECT_EQ(state.masterPercent, 100);
    EXPECT_EQ(playback.getSpaceEngine().getSpaceSceneState(0).masterPercent, 100);
    // Stopped here so that the simulation is not still running when TearDown deactivates and
    // closes the project.
    engine->simulationController().stop(true);
}

TEST_F(RuntimeActivation, TheRecordsOfADaliUniverseAreTheDevicesOfTheirElementsOnceActivated)
{
    // Declared outside the edit block because the element's id is needed after the commit to find
    // its playback object.
    std::uint32_t element = 0;
    {
        Archive::EditContext edit(open->db());
        controller();
        dimmerModel(1, 1);
        element = placeFixture(1, 1, 0, [](Fixture& f) { f.setDaliColourKind(0); }).at(0);
        auto universe =
            std::make_shared<Universe>(ControllerId, Universe::Address(OutputProtocol::Dali, DaliInterface));
        // Two records for the same element give it two devices, and the targets are expected in
        // the order the records were added: 7, then 12.
        universe->addPatchRecord(patchRecord(element, 7));
        universe->addPatchRecord(patchRecord(element, 12));
        universe->setObjectId(DaliUniverse);
        put(Universe::_getArrayId(), DaliUniverse, universe);
        edit.commit();
    }
    activate();
    // The cast also gives null when the element exists but is not played through DALI, so the
    // assertion covers both cases.
    auto* dali = dynamic_cast<DaliPlayFixElement*>(PlaybackEngine::get().getPlayFixElement(element));
    ASSERT_NE(dali, nullptr);
    const auto& targets = dali->getOutput().getTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].interfaceId, static_cast<std::int32_t>(DaliInterface));
    EXPECT_EQ(targets[0].shortAddress, 7);
    EXPECT_EQ(targets[1].shortAddress, 12);
    EXPECT_EQ(targets[0].mode, DaliElementOutput::Level);

    // Closed and opened again, the devices come back once, not twice.
    deactivate();
    activate();
    // Looked up again because the earlier pointer, and the targets reference taken from it, belong
    // to the activation that has ended.
    dali = dynamic_cast<DaliPlayFixElement*>(PlaybackEngine::get().getPlayFixElement(element));
    ASSERT_NE(dali, nullptr);
    // Targets added to leftovers of the first activation would make four.
    EXPECT_EQ(dali->getOutput().getTargets().size(), 2u);
}

TEST_F(RuntimeActivation, TheProjectsKinetSuppliesFillTheTableAndTheirTypesUntilItCloses)
{
    const QString type = QStringLiteral("PDS-Test 77");
    {
        Archive::EditContext edit(open->db());
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setUserNumber(1);
        supply->setUserName(QStringLiteral("Roof"));
        supply->setPortCount(2);
        supply->setTypeName(type);
        supply->setIpAddress(0x0A000105u);
        put(KinetPowerSupply::_getArrayId(), 4, supply);
        // The address names the supply by its object id, 4, and the port counted from zero, so 1
        // is the second of its two ports. Controller 0 is the one expected in the ControllersRole
        // bits.
        put(Universe::_getArrayId(), 6,
            std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Kinet, 4, 1)));
        edit.commit();
    }
    KinetPowerSupplyLibrary& library = engine->kinetPowerSupplyLibrary();
    // Counted before activation, so the test does not depend on how many types the library brings
    // along.
    const int builtIn = library.rowCount();
    auto listsType = [&] {
        for (int row = 0; row < library.rowCount(); ++row)
            if (library.type(row).name == type)
                return true;
        return false;
    };
    EXPECT_FALSE(listsType());

    activate();
    KinetPowerSupplyModel& table = engine->kinetPowerSupplyModel();
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 4u);
    // The universe on its second port belongs to the main controller.
    EXPECT_EQ(table.index(0, 0).data(KinetPowerSupplyModel::ControllersRole).value<Pellin::Bitvector>(),
              Pellin::makeBitvector(KinetPowerSupplyModel::ControllerCount, 0));
    EXPECT_EQ(table.data(table.index(0, KinetPowerSupplyModel::NameColumn)).toString(), QStringLiteral("Roof"));
    EXPECT_TRUE(listsType());
    // One more row shows that the project's type was added once and that no existing type was
    // replaced.
    EXPECT_EQ(library.rowCount(), builtIn + 1);

    deactivate();
    // The table belongs to the engine, not to the project, so the same reference can be read after
    // closing and must then be empty.
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_FALSE(listsType());
    EXPECT_EQ(library.rowCount(), builtIn);
}

} // namespace RuntimeActivationTestFile
