#include "archive/typed_access.h"
#include "engine_change_feed.h"
#include "fixture_play_test_support.h"
#include "frame_receiver.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_properties.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/static_scene.h"
#include "output/controller_output_drivers.h"
#include "playback/dali_play_fix_element.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/static_scene_playback.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace FixturePlayTest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A real project edited on this (the GUI) thread while the engine thread runs
// pass by pass: after waitForPasses the thread stands between passes, so the
// test reads what the last pass left. Model 1 has intensity on its first
// channel, model 2 on its second; fixture 5 (model 1) is patched to channels
// 10-11 of the Art-Net universe 1 of controller 3; controller 4 is empty.
class ChangeProcessing : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement first;
        first.patchPoints = {{0, 2}};
        first.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(1, first);
        FixtureModelElement second = first;
        second.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 1);
        addModel(2, second);
        elementId = addFixture(5, 1, [](Fixture& fixture) { fixture.setUserNumber(105); }).at(0);
        Archive::EditContext edit;
        for (Archive::ObjectId id : {3u, 4u}) {
            Archive::ObjectId controller = id;
            Archive::addObject(Controller::_getArrayId(), controller, Archive::PointerBase(std::make_shared<Controller>()));
        }
        auto universe = std::make_shared<Universe>(3, Universe::Address(OutputProtocol::ArtNet, 1));
        universe->addPatchRecord(record(elementId, 10, 2));
        Archive::ObjectId universeId = 1;
        Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        edit.commit();
    }

    static PatchRecord record(std::uint32_t element, std::uint16_t start, std::uint16_t count)
    {
        PatchRecord result;
        result.objectId = element;
        result.value = 0;
        result.startChannel = start;
        result.channelCount = count;
        return result;
    }

    // The engine, activated and running; the first pass has completed.
    PlaybackEngine& start()
    {
        PlaybackEngine::Context running = context();
        running.beforeChangeStep = [this](const char* step) {
            steps.emplace_back(step);
            gate.stopAt(step);
            if (failAt == step)
                throw std::runtime_error("refused");
        };
        engine = std::make_unique<PlaybackEngine>(running);
        engine->activateProject(-1, folder.path(), false);
        feed = std::make_unique<EngineChangeFeed>(*engine, db);
        engine->setPaused(false);
        pass = 1;
        runTo(*engine, pass);
        return *engine;
    }
    // Lets the engine thread run one more pass and waits for its end.
    void nextPass()
    {
        steps.clear();
        runTo(*engine, ++pass);
    }
    void hold(std::uint32_t element, std::uint16_t value)
    {
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine->getLayer(2), 9, value);
        engine->getPlayFixElement(element)->getParam(FunctionIntensity)->addPlayEl(el, false);
    }
    Bytes channels(Archive::ObjectId universe, std::size_t first, std::size_t count)
    {
        std::vector<std::uint8_t> values;
        if (!engine->getChannelValues(universe, values) || values.size() < first + count)
            return {};
        return Bytes(values.begin() + static_cast<std::ptrdiff_t>(first),
                     values.begin() + static_cast<std::ptrdiff_t>(first + count));
    }
    template <class T, class Edit>
    void edit(Archive::ObjectId id, Edit change)
    {
        Archive::EditContext transaction;
        change(*Archive::editObject<T>(id));
        transaction.commit();
    }
    void TearDown() override
    {
        if (engine)
            finish(*engine);
        feed.reset();
        engine.reset();
        Project::TearDown();
    }

    // Holds the engine thread before one step of a pass, so that this thread
    // can commit an edit while that pass runs (after it took its changes).
    class StepGate
    {
    public:
        void arm(std::string step)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_step = std::move(step);
            m_reached = m_released = false;
        }
        // Engine thread: waits at the armed step until release().
        void stopAt(const char* step)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_step.empty() || m_step != step)
                return;
            m_step.clear();
            m_reached = true;
            m_condition.notify_all();
            m_condition.wait_for(lock, Bound, [this] { return m_released; });
        }
        // False when the engine did not get there within the bound (a hang).
        bool awaitReached()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            return m_condition.wait_for(lock, Bound, [this] { return m_reached; });
        }
        void release()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
            m_condition.notify_all();
        }

    private:
        static constexpr std::chrono::seconds Bound{20};
        std::mutex m_mutex;
        std::condition_variable m_condition;
        std::string m_step;
        bool m_reached = false;
        bool m_released = false;
    };

    // Model 6 has no intensity, only pan on its second channel.
    void addPanModel()
    {
        FixtureModelElement pan;
        pan.patchPoints = {{0, 2}};
        pan.parameters[FunctionPan] = makeParameter(Parameter::Ltp8Bit, 1);
        addModel(PanModel, pan);
    }
    // Runs the next pass and, once it has taken the changes recorded so far,
    // commits `newer` from this thread before the pass's step `step` runs.
    void nextPassWithEditDuring(const char* step, const std::function<void()>& newer)
    {
        steps.clear();
        gate.arm(step);
        clock.allowPasses(++pass);
        ASSERT_TRUE(gate.awaitReached());
        newer();
        gate.release();
        ASSERT_TRUE(clock.waitForPasses(pass));
    }
    // The engine running with the pan model there and fixture 5 at 88 on channel 10.
    void startHoldingIntensity()
    {
        addPanModel();
        start();
        hold(elementId, 88);
        nextPass();
        ASSERT_EQ(channels(1, 10, 2), (Bytes{88, 0}));
    }
    // An edit of the element alone.
    void renameWheelSlot()
    {
        edit<FixtureElement>(elementId, [](FixtureElement& element) {
            element.setRangeNameMap({{{15u, 0u}, QStringLiteral("Open")}});
        });
    }
    // The next pass, with fixture 5 given the pan model before its step `step`.
    void givePanModelDuring(const char* step)
    {
        nextPassWithEditDuring(step, [&] { edit<Fixture>(5, [](Fixture& fixture) { fixture.setModel(PanModel); }); });
    }
    // What the last pass published of a channel of universe 1; none without it.
    std::optional<std::uint8_t> published(std::uint32_t channel) const
    {
        std::uint8_t value = 0;
        if (!engine->getPublishedChannelValue(1, channel, value))
            return std::nullopt;
        return value;
    }
    void holdPan(std::uint32_t element, std::uint16_t value)
    {
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine->getLayer(2), 9, value);
        engine->getPlayFixElement(element)->getParam(FunctionPan)->addPlayEl(el, false);
    }

    static constexpr Archive::ObjectId PanModel = 6;
    std::uint32_t elementId = 0;
    StepGate gate;
    std::unique_ptr<PlaybackEngine> engine;
    std::unique_ptr<EngineChangeFeed> feed;
    std::uint64_t pass = 0;
    std::vector<std::string> steps;
    std::string failAt;
};

TEST_F(ChangeProcessing, AFixtureAddedWithItsPatchPlaysFromTheNextPass)
{
    FrameReceiver receiver;
    start();
    std::vector<std::uint32_t> added;
    {
        // One commit: the fixture, its element and the universe's new entry.
        Archive::EditContext transaction;
        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId id = 6;
        fixture->setObjectId(id);
        ASSERT_TRUE(fixture->initialiseFromModel(1));
        fixture->setUserNumber(106);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        added = fixture->getElementIds();
        Archive::editObject<Universe>(1)->addPatchRecord(record(added.at(0), 20, 2));
        transaction.commit();
    }
    // Recorded, not applied: the engine thread stands between passes.
    EXPECT_EQ(engine->getPlayFixElement(added[0]), nullptr);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 106), -1);
    EXPECT_NE(engine->getChangeFlags() & (PlaybackEngine::FixturesChanged | PlaybackEngine::UniversesChanged), 0u);

    nextPass();
    // Elements before universes (their patch needs the element) before fixtures.
    EXPECT_EQ(steps, (std::vector<std::string>{"fixture elements", "universes", "fixtures", "tag refresh",
                                               "interaction bindings"}));
    ASSERT_NE(engine->getPlayFixElement(added[0]), nullptr);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 106), 6);
    EXPECT_EQ(engine->getChangeFlags(), 0u);
    hold(added[0], 150);
    hold(elementId, 40);
    nextPass(); // the tick resolves the new values
    EXPECT_EQ(channels(1, 10, 12), (Bytes{40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 0}));
    receiver.take();
    nextPass(); // the drivers send the values of the pass before
    const auto frames = receiver.take();
    ASSERT_FALSE(frames.empty());
    const QByteArray& frame = frames.back().second;
    EXPECT_EQ(frames.back().first, 3u);
    EXPECT_EQ(static_cast<std::uint8_t>(frame.at(68 + 10)), 40);
    EXPECT_EQ(static_cast<std::uint8_t>(frame.at(68 + 20)), 150);
}

TEST_F(ChangeProcessing, NothingIsAppliedWhileAnEditIsInProgress)
{
    start();
    feed->holdEnd();
    Archive::ObjectId sceneId = 7;
    {
        Archive::EditContext transaction;
        auto scene = std::make_shared<StaticScene>();
        scene->setUserNumber(44);
        Archive::addObject(StaticScene::_getArrayId(), sceneId, Archive::PointerBase(scene));
        transaction.commit();
    }
    edit<StaticScene>(sceneId, [](StaticScene& scene) { scene.setUserNumber(45); });
    edit<Fixture>(5, [](Fixture& fixture) { fixture.setUserNumber(205); });
    for (int i = 0; i < 3; ++i) {
        nextPass();
        EXPECT_TRUE(steps.empty());
    }
    EXPECT_NE(engine->getChangeFlags() & PlaybackEngine::EditInProgress, 0u);
    EXPECT_EQ(engine->getStaticScenePlayback(sceneId), nullptr);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 105), 5);

    feed->release();
    nextPass();
    // The new static scene has its playback and is found by its number.
    ASSERT_NE(engine->getStaticScenePlayback(sceneId), nullptr);
    EXPECT_EQ(PlaybackAPI::getSceneIdFromNumber(*engine, 45), 7);
    EXPECT_EQ(PlaybackAPI::getSceneIdFromNumber(*engine, 44), -1);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 205), 5);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 105), -1);
    EXPECT_EQ(engine->getChangeFlags(), 0u);
}

TEST_F(ChangeProcessing, AFixtureAddedAndRemovedBeforeAPassLeavesNoTrace)
{
    start();
    const std::size_t elements = engine->getPlayFixElementCount();
    std::vector<std::uint32_t> added;
    {
        Archive::EditContext transaction;
        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId id = 6;
        fixture->setObjectId(id);
        ASSERT_TRUE(fixture->initialiseFromModel(1));
        fixture->setUserNumber(106);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        added = fixture->getElementIds();
        transaction.commit();
    }
    {
        Archive::EditContext transaction;
        for (std::uint32_t element : added)
            Archive::removeObject(FixtureElement::_getArrayId(), Archive::getMod(FixtureElement::_getArrayId(), element));
        Archive::removeObject(Fixture::_getArrayId(), Archive::getMod(Fixture::_getArrayId(), 6));
        transaction.commit();
    }
    nextPass();
    // The flags made the steps run; the maps held nothing of the fixture.
    EXPECT_EQ(engine->getPlayFixElementCount(), elements);
    EXPECT_EQ(engine->getPlayFixElement(added.at(0)), nullptr);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 106), -1);
    EXPECT_EQ(engine->getChangeFlags(), 0u);
}

TEST_F(ChangeProcessing, AUniverseMovedToAnotherControllerKeepsItsParksAndPatch)
{
    FrameReceiver receiver;
    start();
    hold(elementId, 120);
    EXPECT_TRUE(engine->parkChannel(1, 30, 9));
    edit<Universe>(1, [&](Universe& universe) {
        universe.setControllerId(4);
        universe.addPatchRecord(record(elementId, 40, 2)); // a second patch of the element
    });
    nextPass();
    nextPass(); // the tick resolves, then the drivers send
    receiver.take();
    nextPass();
    EXPECT_EQ(engine->getControllerOutputDrivers(3)->getDriver(static_cast<std::uint16_t>(OutputProtocol::ArtNet)), nullptr);
    EXPECT_EQ(channels(1, 10, 1), Bytes{120});
    EXPECT_EQ(channels(1, 30, 1), Bytes{9});
    EXPECT_EQ(channels(1, 40, 1), Bytes{120});
    const auto frames = receiver.take();
    ASSERT_FALSE(frames.empty());
    for (const auto& [controller, frame] : frames)
        EXPECT_EQ(controller, 4u);
    EXPECT_EQ(static_cast<std::uint8_t>(frames.back().second.at(68 + 30)), 9);

    // The controller goes with the universe in one edit: nothing is left of either.
    {
        Archive::EditContext transaction;
        Archive::removeObject(Universe::_getArrayId(), Archive::getMod(Universe::_getArrayId(), 1));
        Archive::removeObject(Controller::_getArrayId(), Archive::getMod(Controller::_getArrayId(), 4));
        transaction.commit();
    }
    nextPass();
    EXPECT_EQ(engine->getControllerOutputDrivers(4), nullptr);
    std::vector<std::uint8_t> values;
    EXPECT_FALSE(engine->getChannelValues(1, values));
}

TEST_F(ChangeProcessing, ANewModelRebuildsDaliElementsAndRepatchesEveryFixture)
{
    std::uint32_t daliElement = 0;
    {
        daliElement = addFixture(8, 1, [](Fixture& fixture) { fixture.setDaliColourKind(0); }).at(0);
        Archive::EditContext transaction;
        auto dali = std::make_shared<Universe>(3, Universe::Address(OutputProtocol::Dali, 2));
        dali->addPatchRecord(record(daliElement, 7, 1));
        Archive::ObjectId id = 2;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(dali));
        transaction.commit();
    }
    start();
    const PlayFixElement* plain = engine->getPlayFixElement(elementId);
    const PlayFixElement* before = engine->getPlayFixElement(daliElement);
    ASSERT_NE(dynamic_cast<const DaliPlayFixElement*>(before), nullptr);
    hold(elementId, 77);
    nextPass();
    EXPECT_EQ(channels(1, 10, 2), (Bytes{77, 0}));

    {
        Archive::EditContext transaction;
        Archive::editObject<Fixture>(5)->setModel(2);
        Fixture& dali = *Archive::editObject<Fixture>(8);
        dali.setModel(2);
        dali.setDaliColourKind(0);
        transaction.commit();
    }
    nextPass(); // applied after this tick: the next one resolves
    nextPass();
    // The plain element kept its record and its values; its channels follow the new model.
    EXPECT_EQ(engine->getPlayFixElement(elementId), plain);
    EXPECT_EQ(channels(1, 10, 2), (Bytes{0, 77}));
    // The DALI element was made again and has its device again.
    const auto* after = dynamic_cast<const DaliPlayFixElement*>(engine->getPlayFixElement(daliElement));
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->getOutput().getTargets().size(), 1u);
}

TEST_F(ChangeProcessing, ProjectPropertiesReorderLayerZeroInThePass)
{
    if (!Archive::ConstObjectPtr<ProjectProperties>(0, db)) {
        Archive::EditContext transaction;
        Archive::ObjectId id = 0;
        Archive::addObject(ProjectProperties::_getArrayId(), id, Archive::PointerBase(std::make_shared<ProjectProperties>()));
        transaction.commit();
    }
    start();
    const std::int16_t before = engine->getLayer(0).getPriority();
    // An override under a live-edit value of the same priority: the later one shows.
    std::unique_ptr<PlayEl> overrideEl = std::make_unique<ValuePlayEl>(engine->getLayer(0), 3, 33);
    engine->getPlayFixElement(elementId)->getParam(FunctionIntensity)->addPlayEl(overrideEl, false);
    hold(elementId, 66);
    nextPass();
    ASSERT_EQ(engine->getLayer(2).getPriority(), before);
    EXPECT_EQ(channels(1, 10, 1), Bytes{66});
    edit<ProjectProperties>(0, [&](ProjectProperties& properties) {
        properties.setPlaybackWord(static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(properties.getPlaybackWord()) & 0xFFFF0000u) | 0x0123u));
    });
    // Recorded only: the GUI thread leaves the layer alone.
    EXPECT_EQ(engine->getLayer(0).getPriority(), before);
    EXPECT_NE(engine->getChangeFlags() & PlaybackEngine::ProjectPropertiesChanged, 0u);
    nextPass();
    EXPECT_EQ(engine->getLayer(0).getPriority(), 0x0123);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "project properties"), steps.end());
    // Layer 0 moved up its stacks: the override shows from the next tick.
    nextPass();
    EXPECT_EQ(channels(1, 10, 1), Bytes{33});
}

TEST_F(ChangeProcessing, ChangesRecordedBeforeActivationAreNotAppliedAgain)
{
    engine = std::make_unique<PlaybackEngine>(context());
    feed = std::make_unique<EngineChangeFeed>(*engine, db);
    {
        Archive::EditContext transaction;
        auto universe = std::make_shared<Universe>(3, Universe::Address(OutputProtocol::ArtNet, 2));
        universe->addPatchRecord(record(elementId, 0, 2));
        Archive::ObjectId id = 2;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        Archive::removeObject(Universe::_getArrayId(), Archive::getMod(Universe::_getArrayId(), 1));
        transaction.commit();
    }
    EXPECT_NE(engine->getChangeFlags(), 0u);
    engine->activateProject(-1, folder.path(), false);
    EXPECT_EQ(engine->getChangeFlags(), 0u);
    engine->processArchiveChanges();
    const auto artNet = static_cast<std::uint16_t>(OutputProtocol::ArtNet);
    EXPECT_EQ(engine->getControllerOutputDrivers(3)->getUniverseCount(artNet), 1);
    hold(elementId, 55);
    engine->step(1);
    EXPECT_EQ(channels(2, 0, 1), Bytes{55});
    engine->unload();
    feed.reset();
    engine.reset();
}

TEST_F(ChangeProcessing, AnElementRemovedUnderAnUnchangedPatchLeavesNoChannelPointingIntoIt)
{
    FrameReceiver receiver;
    start();
    hold(elementId, 99);
    nextPass();
    EXPECT_EQ(channels(1, 10, 1), Bytes{99});
    {
        // A crafted edit: the element goes, the universe still lists it.
        Archive::EditContext transaction;
        Archive::removeObject(FixtureElement::_getArrayId(), Archive::getMod(FixtureElement::_getArrayId(), elementId));
        transaction.commit();
    }
    nextPass();
    nextPass(); // the drivers resolve and send every channel
    EXPECT_EQ(engine->getPlayFixElement(elementId), nullptr);
    EXPECT_EQ(channels(1, 10, 2), (Bytes{0, 0}));
    EXPECT_FALSE(receiver.take().empty());
}

TEST_F(ChangeProcessing, AnElementBoundToAModelCommittedDuringThePassHasItsChannelsPatchedAgain)
{
    startHoldingIntensity();
    // An edit of the element alone; while the pass that takes it runs,
    // another edit gives the fixture the pan model. The element step binds
    // the element to the fixture as committed now: its intensity goes.
    renameWheelSlot();
    givePanModelDuring("fixture elements");
    ASSERT_NE(engine->getPlayFixElement(elementId)->getParam(FunctionPan), nullptr);
    EXPECT_EQ(engine->getPlayFixElement(elementId)->getParam(FunctionIntensity), nullptr);
    // The pass published the channels as it left them: the intensity's is free.
    EXPECT_EQ(published(10), std::optional<std::uint8_t>(0));
    holdPan(elementId, 44);
    nextPass(); // the fixture's own change
    nextPass();
    EXPECT_EQ(channels(1, 10, 2), (Bytes{0, 44}));
}

TEST_F(ChangeProcessing, AnElementBoundToANewerModelWhosePatchWentToo)
{
    startHoldingIntensity();
    renameWheelSlot();
    // The newer edit also unpatches the element: no record of the universe
    // names the channels that point into its intensity any more.
    nextPassWithEditDuring("fixture elements", [&] {
        Archive::EditContext transaction;
        Archive::editObject<Fixture>(5)->setModel(PanModel);
        Archive::editObject<Universe>(1)->removePatchRecord(record(elementId, 10, 2));
        transaction.commit();
    });
    EXPECT_EQ(published(10), std::optional<std::uint8_t>(0));
    nextPass(); // the newer edit's own changes
    nextPass();
    EXPECT_EQ(channels(1, 10, 2), (Bytes{0, 0}));
}

TEST_F(ChangeProcessing, AFixtureSettingTakenWithAnElementBoundToANewerModelPatchesItAgain)
{
    startHoldingIntensity();
    {
        // The element and a setting of its fixture in one edit; the model
        // change comes while the pass that takes them runs, so the element
        // step binds the element to the pan model and the fixture step back
        // to the model this pass's fixture names: the pan goes again.
        Archive::EditContext transaction;
        Archive::editObject<FixtureElement>(elementId)->setRangeNameMap({{{15u, 0u}, QStringLiteral("Open")}});
        Archive::editObject<Fixture>(5)->setMaxIntensity(0x8000);
        transaction.commit();
    }
    givePanModelDuring("fixture elements");
    EXPECT_EQ(engine->getPlayFixElement(elementId)->getParam(FunctionPan), nullptr);
    ASSERT_NE(engine->getPlayFixElement(elementId)->getParam(FunctionIntensity), nullptr);
    EXPECT_EQ(published(11), std::optional<std::uint8_t>(0));
    nextPass(); // the model change
    holdPan(elementId, 44);
    nextPass();
    EXPECT_EQ(channels(1, 10, 2), (Bytes{0, 44}));
}

TEST_F(ChangeProcessing, AnElementWhoseFixtureLeftAnEditedModelDuringThePassLeavesItsOldRevision)
{
    start();
    // The feed leaves model edits out; the application's change handlers hand them over.
    Archive::ArrayTransponder models(FixtureModel::_getArrayId(), db);
    models.callback = [this](const Archive::ArrayChangeSignal& signal) {
        PlaybackAPI::notifyArrayChanged(*engine, signal);
    };
    hold(elementId, 88);
    nextPass();
    ASSERT_EQ(channels(1, 10, 2), (Bytes{88, 0}));
    // Model 1 is edited; while the pass that takes the edit runs, another
    // edit gives the fixture model 2. The model step finds no fixture of
    // model 1 any more, yet the element is still bound to the revision the
    // step lets go.
    edit<FixtureModel>(
        1, [](FixtureModel& model) { model.getElements().at(0).parameters[FunctionIntensity].patchOffset = 1; });
    const PlayFixElement* record = engine->getPlayFixElement(elementId);
    nextPassWithEditDuring("fixture models", [&] { edit<Fixture>(5, [](Fixture& fixture) { fixture.setModel(2); }); });
    // Bound afresh to the model its fixture has now, keeping its record.
    EXPECT_EQ(engine->getPlayFixElement(elementId), record);
    hold(elementId, 66);
    nextPass(); // its tick refreshes the element; then the fixture's own change
    nextPass();
    EXPECT_EQ(channels(1, 10, 2), (Bytes{0, 66}));
}

TEST_F(ChangeProcessing, AFailingStepLeavesTheLaterStepsForTheNextPass)
{
    start();
    Archive::ObjectId sceneId = 3;
    failAt = "fixtures";
    {
        Archive::EditContext transaction;
        Archive::editObject<Fixture>(5)->setUserNumber(305);
        auto scene = std::make_shared<StaticScene>();
        scene->setUserNumber(12);
        Archive::addObject(StaticScene::_getArrayId(), sceneId, Archive::PointerBase(scene));
        transaction.commit();
    }
    nextPass();
    EXPECT_EQ(steps, (std::vector<std::string>{"fixtures"}));
    // The failed step's change is dropped; the scene waits for the next pass.
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 305), -1);
    EXPECT_EQ(engine->getStaticScenePlayback(sceneId), nullptr);
    EXPECT_EQ(engine->getChangeFlags() & PlaybackEngine::FixturesChanged, 0u);
    EXPECT_NE(engine->getChangeFlags() & PlaybackEngine::StaticScenesChanged, 0u);
    failAt.clear();
    nextPass();
    EXPECT_EQ(steps.front(), "static scenes");
    EXPECT_NE(engine->getStaticScenePlayback(sceneId), nullptr);
    EXPECT_EQ(PlaybackAPI::getSceneIdFromNumber(*engine, 12), 3);
    EXPECT_EQ(engine->getChangeFlags(), 0u);
}

TEST_F(ChangeProcessing, BadChangesAreSkipped)
{
    start();
    {
        // A universe without a controller and entries beyond the channels.
        Archive::EditContext transaction;
        auto orphan = std::make_shared<Universe>(0xFFFFFFFFu, Universe::Address(OutputProtocol::ArtNet, 9));
        orphan->addPatchRecord(record(elementId, 0, 2));
        Archive::ObjectId id = 5;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(orphan));
        Universe& patched = *Archive::editObject<Universe>(1);
        PatchRecord beyond = record(elementId, 511, 2);
        patched.addPatchRecord(beyond);
        patched.addPatchRecord(record(1999, 100, 1)); // no such element
        transaction.commit();
    }
    // Objects the engine has no slot for.
    Archive::ArrayChangeSet crafted;
    auto fake = std::make_shared<Controller>();
    crafted.insert({4000, Archive::PointerBase(fake), {}});
    engine->notifyArrayChanged(Controller::_getArrayId(), crafted);
    engine->notifyArrayChanged(Universe::_getArrayId(), crafted); // of another class: no universe
    engine->endChangeHold();
    nextPass();
    EXPECT_EQ(engine->getChangeFlags(), 0u);
    std::vector<std::uint8_t> values;
    EXPECT_FALSE(engine->getChannelValues(5, values));
    hold(elementId, 66);
    nextPass();
    EXPECT_EQ(channels(1, 10, 1), Bytes{66});
    EXPECT_EQ(channels(1, 511, 1), Bytes{0});
}

TEST_F(ChangeProcessing, RenumberingAGroupOntoATakenNumberKeepsTheOtherGroupsEntry)
{
    addGroup(1, {5});
    addGroup(2, {5});
    edit<Group>(1, [](Group& group) { group.setUserNumber(10); });
    edit<Group>(2, [](Group& group) { group.setUserNumber(20); });
    start();
    EXPECT_EQ(PlaybackAPI::getGroupIdFromNumber(*engine, 10), 1);
    edit<Group>(2, [](Group& group) { group.setUserNumber(10); });
    nextPass();
    EXPECT_EQ(PlaybackAPI::getGroupIdFromNumber(*engine, 10), 1);
    EXPECT_EQ(PlaybackAPI::getGroupIdFromNumber(*engine, 20), -1);
}

TEST_F(ChangeProcessing, AnEditedPixelMatrixIsNumberedAfresh)
{
    FixtureModelElement colour;
    colour.patchPoints = {{0, 1}};
    colour.flags = 0x1;
    colour.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
    addModel(3, colour);
    std::vector<std::uint32_t> pixels;
    for (Archive::ObjectId id = 20; id < 23; ++id)
        pixels.push_back(addFixture(id, 3).at(0));
    const DatabasePixelMatrixContext layouts;
    {
        Archive::EditContext transaction;
        auto matrix = std::make_shared<PixelMatrix>();
        matrix->setSize(QSize(4, 1));
        matrix->addFixture(PixmatFixtureInfo({20, pixels[0]}, QPoint(0, 0)), layouts);
        matrix->addFixture(PixmatFixtureInfo({21, pixels[1]}, QPoint(2, 0)), layouts);
        Archive::ObjectId id = 4;
        Archive::addObject(PixelMatrix::_getArrayId(), id, Archive::PointerBase(matrix));
        transaction.commit();
    }
    start();
    EXPECT_EQ(engine->getPixelIndex(4, pixels[1]), 1);
    {
        Archive::EditContext transaction;
        PixelMatrix& matrix = *Archive::editObject<PixelMatrix>(4);
        matrix.removeFixture({20, pixels[0]}, layouts);
        matrix.addFixture(PixmatFixtureInfo({22, pixels[2]}, QPoint(3, 0)), layouts);
        transaction.commit();
    }
    nextPass();
    // The fixture that left has no pixel any more; the others move up.
    EXPECT_EQ(engine->getPixelIndex(4, pixels[0]), -1);
    EXPECT_EQ(engine->getPixelIndex(4, pixels[1]), 0);
    EXPECT_EQ(engine->getPixelIndex(4, pixels[2]), 1);
    Archive::EditContext transaction;
    Archive::removeObject(PixelMatrix::_getArrayId(), Archive::getMod(PixelMatrix::_getArrayId(), 4));
    transaction.commit();
    nextPass();
    EXPECT_EQ(engine->getPixelIndex(4, pixels[1]), -1);
}

// The revisions a pass took came from the committing thread's allocator:
// they are freed there, at the end of its next edit, never on the engine
// thread while the committing thread allocates the next edit.
TEST_F(ChangeProcessing, TheRevisionsAPassTookAreFreedAtTheNextEditsEnd)
{
    start();
    std::weak_ptr<Archive::ObjectBase> first = Archive::get(Fixture::_getArrayId(), 5, db).shared();
    ASSERT_FALSE(first.expired());
    edit<Fixture>(5, [](Fixture& fixture) { fixture.setUserNumber(205); });
    nextPass();
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 205), 5);
    EXPECT_FALSE(first.expired());
    std::weak_ptr<Archive::ObjectBase> second = Archive::get(Fixture::_getArrayId(), 5, db).shared();
    edit<Fixture>(5, [](Fixture& fixture) { fixture.setUserNumber(305); });
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    nextPass();
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 305), 5);
    EXPECT_EQ(PlaybackAPI::getFixtureIdFromNumber(*engine, 205), -1);
}

} // namespace
} // namespace FixturePlayTest
