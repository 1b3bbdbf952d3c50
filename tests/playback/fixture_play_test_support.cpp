/*
 * Builds the project that the fixture play tests run on and drives an engine over it. SetUp()
 * opens a new database, stores the default paths and curves and starts the I/O module runtime; the
 * add methods each commit their objects in an edit of their own. The run methods step, free or
 * settle the engine thread through the shared clock and the playback API, and TearDown() ends
 * things in the reverse order, the database last.
 */
#include "fixture_play_test_support.h"

#include "model/core/audio_buses.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "playback/playback_api.h"

#include <chrono>
#include <thread>

namespace FixturePlayTest {

namespace {

class ModelTypes : public ::testing::Environment
{
public:
    void SetUp() override { Tarnel::registerProjectModelTypes(); }
};

// Google Test owns the environment and calls its SetUp() once before the first test. The variable
// exists so that the registration runs during static initialisation, before the tests start.
[[maybe_unused]] ::testing::Environment* const modelTypes = ::testing::AddGlobalTestEnvironment(new ModelTypes);

} // namespace

bool EventCatcher::eventFilter(QObject* watched, QEvent* event)
{
    for (QEvent::Type type : m_types)
        if (event->type() == type) {
            // Kept past delivery: the loop deletes the posted one.
            auto* copy = event->clone();
            m_caught.emplace_back(copy);
            // True ends the delivery, so the receiver does not see a caught event.
            return true;
        }
    return QObject::eventFilter(watched, event);
}

void Project::SetUp()
{
    db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                     Tarnel::projectArrayDefinitions());
    // Made current before the edit below, which names no database.
    Archive::setCurrentDatabase(db);
    Archive::OpenInitialiser open;
    open.path = folder.file("project");
    open.version = Tarnel::archiveVersion;
    open.openExisting = 0;
    Archive::openDatabase(open, db);
    Archive::EditContext edit;
    CrossfadePath::createDefaults(db);
    DimmerCurve::createDefaults(db);
    // Committed before the runtime starts, so that it finds the defaults in the project.
    edit.commit();
    IoM::initialise({folder.file("io_modules"), {}, {}});
    // The runtime reads the project as its thread starts: let it finish
    // before the test edits or closes the database.
    IoM::heartbeat();
}

void Project::TearDown()
{
    // Stopped first, as the runtime reads the database that is closed below.
    IoM::shutdown();
    // What the test's engine posted and nobody took is delivered now, not
    // to the next test's catcher.
    QCoreApplication::sendPostedEvents();
    Archive::cleanupDatabase(db);
}

Parameter makeParameter(Parameter::Type type, std::uint32_t offset, std::uint16_t high)
{
    Parameter parameter;
    parameter.type = type;
    parameter.patchOffset = offset;
    parameter.ranges = {{0, high, "", ParamRange::Proportional}};
    return parameter;
}

void Project::addModel(Archive::ObjectId id, const FixtureModelElement& element)
{
    Archive::EditContext edit;
    auto model = std::make_shared<FixtureModel>();
    model->addElement(element);
    Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
    edit.commit();
}

std::vector<std::uint32_t> Project::addFixture(Archive::ObjectId id, Archive::ObjectId modelId,
                                               const std::function<void(Fixture&)>& adjust)
{
    Archive::EditContext edit;
    auto fixture = std::make_shared<Fixture>();
    fixture->setObjectId(id);
    // EXPECT and not ASSERT, which returns without a value and so works only in void functions.
    EXPECT_TRUE(fixture->initialiseFromModel(modelId));
    // Runs after the model's settings are taken over, so the change wins, and before the fixture
    // is stored. An empty function would throw when called.
    if (adjust)
        adjust(*fixture);
    Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
    edit.commit();
    return fixture->getElementIds();
}

void Project::addGroup(Archive::ObjectId id, const std::vector<Archive::ObjectId>& fixtures)
{
    Archive::EditContext edit;
    auto group = std::make_shared<Group>();
    // Group keys hold 16 bits, so ids have to stay below 65536.
    for (Archive::ObjectId fixture : fixtures)
        group->insertKey(FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(fixture)));
    Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
    edit.commit();
}

void Project::addSpace(Archive::ObjectId id)
{
    Archive::EditContext edit;
    Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(std::make_shared<Space>()));
    edit.commit();
}

void Project::addArtNetUniverse(Archive::ObjectId controllerId, Archive::ObjectId universeId)
{
    Archive::EditContext edit;
    auto controller = std::make_shared<Controller>();
    controller->setModelType(1);
    Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));
    // The universe refers to its controller by id, so both are committed in one edit.
    auto universe = std::make_shared<Universe>(static_cast<std::uint32_t>(controllerId),
                                               Universe::Address(OutputProtocol::ArtNet, 0));
    universe->setObjectId(universeId);
    Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
    edit.commit();
}

void Project::addAudioBuses(std::uint8_t bandCount)
{
    Archive::EditContext edit;
    auto buses = std::make_shared<AudioBuses>();
    for (int slot = 0; slot < AudioBuses::SlotCount; ++slot)
        buses->setBandCount(slot, bandCount);
    Archive::ObjectId busesId = AudioBuses::SingletonId;
    Archive::addObject(AudioBuses::_getArrayId(), busesId, Archive::PointerBase(buses));
    edit.commit();
}

void Project::runTo(PlaybackEngine& engine, std::uint64_t pass)
{
    // The count is a total, not a step: runTo(3) after runTo(2) adds one pass. It is granted
    // before the wait, which could not end otherwise.
    clock.allowPasses(pass);
    if (!engine.isRunning())
        engine.startThread();
    // A failed assertion leaves this method only; the calling test goes on.
    ASSERT_TRUE(clock.waitForPasses(pass));
}

void Project::runFree(PlaybackEngine& engine)
{
    engine.setPaused(false);
    clock.runFree();
    engine.startThread();
}

void Project::settle(PlaybackEngine& engine)
{
    PlaybackAPI::resumeTicks(engine);
    PlaybackAPI::waitForCommands(engine);
    PlaybackAPI::suspendTicks(engine);
    // Until this second wait is over, a tick from before the suspension may still be writing.
    PlaybackAPI::waitForCommands(engine);
}

void Project::finish(PlaybackEngine& engine)
{
    // Freed before the stop, so that a thread waiting for its next pass can go on and end. The
    // project is unloaded after that.
    clock.runFree();
    engine.stop();
    engine.unload();
}

bool awaitTick(const PlaybackEngine& engine)
{
    const std::int64_t start = engine.getEngineTime();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A tick is recognised by a change of engine time, so the time has to be running.
    while (engine.getEngineTime() == start) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace FixturePlayTest
