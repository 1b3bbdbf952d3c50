/*
 * Runs the engine's parts against a real project database and a hand-driven clock: the fixture
 * element cache, the reset of the spaces, the timecode and audio buses, and live output. The
 * project tests write objects in committed edits first and only then let a cache or an activated
 * engine read them. The timecode tests mostly need no project; they pass the time in with each
 * frame and tick, so every timeout is exact. The live output tests share process-wide state, the
 * receiver, which has to be cleared again after use.
 */
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "io/space_engine.h"
#include "io/timecode_bus_table.h"
#include "io/trigger_manager.h"
#include "model/core/dali_command.h"
#include "model/core/space.h"
#include "model/core/timecode_buses.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "output/dali_output_event.h"
#include "output/live_output.h"
#include "output/output_live_mask.h"
#include "playback/playback_engine.h"
#include "playback_test_support.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace EngineRuntimeTestFile {

// The model types are registered once for the whole test program, before the first test builds a
// project database.
class ModelTypes : public ::testing::Environment
{
public:
    void SetUp() override { Tarnel::registerProjectModelTypes(); }
};

// The variable exists only so that the registration runs during static initialisation, before main
// starts the tests. GoogleTest owns the environment and deletes it, so it must not be deleted
// here.
[[maybe_unused]] ::testing::Environment* const modelTypes = ::testing::AddGlobalTestEnvironment(new ModelTypes);

// A project database with the program's array table in a temporary folder.
class RuntimeProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        // The edits and addObject calls below name no database; they work on the current one, so
        // it has to be set before a test adds anything.
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        open.path = folder.file("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
    }
    // Runs before the members are destroyed, so the database is given up while its folder still
    // exists.
    void TearDown() override { Archive::cleanupDatabase(db); }

    // A model of `elements` elements under the id.
    void addModel(Archive::ObjectId id, int elements)
    {
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement element;
            // The index is set to the element's place in the model, which is how a fixture element
            // finds its model element again.
            element.elementIndex = static_cast<std::uint16_t>(i);
            model->addElement(element);
        }
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
        edit.commit();
    }
    // The element ids of the new fixture.
    std::vector<std::uint32_t> addFixture(Archive::ObjectId id, Archive::ObjectId modelId)
    {
        // The edit is opened before the fixture is built, because initialising it from the model
        // also brings the element objects that the returned ids name. The model has to be
        // committed earlier, or initialiseFromModel fails the expectation.
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(id);
        EXPECT_TRUE(fixture->initialiseFromModel(modelId));
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        edit.commit();
        // The ids are in the order of the model's elements: the first belongs to model element 0,
        // the second to element 1.
        return fixture->getElementIds();
    }

    TestSupport::TempDir folder;
    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(RuntimeProject, TheCacheFetchesFixtureAndModelOncePerFixture)
{
    addModel(1, 2);
    addModel(2, 1);
    const auto first = addFixture(10, 1);
    const auto second = addFixture(11, 2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);

    FixtureElementCache cache;
    // A new cache holds no fixture and no element, and says so with INVALID_OBJECT and null.
    EXPECT_EQ(cache.getFixtureId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cache.getModelElement(), nullptr);

    // The result tells whether the fixture changed, not whether the element was found. Callers can
    // use it to redo work that depends on the fixture only.
    EXPECT_TRUE(cache.setElement(first[0]));
    // The raw addresses are kept to show identity: the same address after the next call means the
    // cache still holds the very same object.
    const FixtureModel* model = cache.getModel().get();
    const Fixture* fixture = cache.getFixture().get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(cache.getFixtureId(), 10u);
    EXPECT_EQ(cache.getModelElement(), &model->getElements()[0]);

    // The second element of the same fixture: nothing refetched, the element moves.
    EXPECT_FALSE(cache.setElement(first[1]));
    EXPECT_EQ(cache.getModel().get(), model);
    EXPECT_EQ(cache.getFixture().get(), fixture);
    EXPECT_EQ(cache.getElement()->getObjectId(), first[1]);
    EXPECT_EQ(cache.getModelElement(), &model->getElements()[1]);

    // Element 0 of another fixture: the change is reported and the model is replaced, although the
    // element index equals one used before.
    EXPECT_TRUE(cache.setElement(second[0]));
    EXPECT_EQ(cache.getFixtureId(), 11u);
    EXPECT_NE(cache.getModel().get(), model);
}

TEST_F(RuntimeProject, TheCacheHoldsNothingForAbsentElementsFixturesAndIndexes)
{
    addModel(1, 1);
    const auto elements = addFixture(10, 1);
    FixtureElementCache cache;
    ASSERT_TRUE(cache.setElement(elements[0]));
    // An absent element empties the cache.
    EXPECT_TRUE(cache.setElement(1999));
    EXPECT_FALSE(cache.getElement());
    EXPECT_EQ(cache.getModelElement(), nullptr);
    EXPECT_FALSE(cache.setElement(1999));

    // An element of a fixture that is gone, and one whose index is beyond its model.
    Archive::ObjectId orphan = 500;
    Archive::ObjectId beyond = 501;
    {
        Archive::EditContext edit;
        auto element = std::make_shared<FixtureElement>();
        // Fixture 77 is never added, so this element leads nowhere. The other one names the real
        // fixture 10 but index 9, while its model has a single element.
        element->setFixture(77, 0);
        Archive::addObject(FixtureElement::_getArrayId(), orphan, Archive::PointerBase(element));
        auto far = std::make_shared<FixtureElement>();
        far->setFixture(10, 9);
        Archive::addObject(FixtureElement::_getArrayId(), beyond, Archive::PointerBase(far));
        edit.commit();
    }
    // The cache held no fixture before and finds none now, so nothing has changed and the result
    // is false.
    EXPECT_FALSE(cache.setElement(orphan));
    EXPECT_FALSE(cache.getFixture());
    EXPECT_EQ(cache.getModelElement(), nullptr);
    // Fixture and model are found and reported as new, yet there is no model element 9. A filled
    // model does not guarantee a model element, so getModelElement has to be checked for null by
    // itself.
    EXPECT_TRUE(cache.setElement(beyond));
    EXPECT_TRUE(cache.getModel());
    EXPECT_EQ(cache.getModelElement(), nullptr);
}

TEST_F(RuntimeProject, TheSimulationResetShowsEverySpaceReleasedWithAFullMaster)
{
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 4;
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(std::make_shared<Space>()));
        edit.commit();
    }
    SteppedClock clock;
    TriggerManager triggers;
    // The engine gets pointers to the clock and the triggers. Both are declared before it and so
    // outlive it, as locals are destroyed in reverse order.
    PlaybackEngine engine({&clock, nullptr, &triggers});
    engine.activateProject(-1, folder.path(), false);
    SpaceEngine& spaces = engine.getSpaceEngine();
    // What a space shows before any reset, and also what is read for a space the project lacks.
    const SpaceEngine::SpaceSceneState fresh{0, -1, 0, 0};
    EXPECT_EQ(spaces.getSpaceSceneState(4), fresh);
    engine.resetPlaybacks();
    // The reset changes only the first value, from 0 to 100. The same full level reads as 0x10000
    // through getMasterLevel.
    EXPECT_EQ(spaces.getSpaceSceneState(4), (SpaceEngine::SpaceSceneState{100, -1, 0, 0}));
    EXPECT_EQ(spaces.getMasterLevel(4), 0x10000u);
    // Spaces the project lacks, and ids beyond the table, stay as they were.
    EXPECT_EQ(spaces.getSpaceSceneState(5), fresh);
    EXPECT_EQ(spaces.getSpaceSceneState(30), fresh);
    EXPECT_EQ(engine.getEngineTime(), 0);
    engine.unload();
    // Unloading undoes the reset too, so no state is carried from one project into the next.
    EXPECT_EQ(spaces.getSpaceSceneState(4), fresh);
}

// ---- timecode and audio buses ----

// Feeds a stream of frames at the fps from the frame value on, one frame per
// 1000 / fps ms from `now`, flags or'ed into the frame byte.
std::uint64_t feed(TimecodeBusTable& table, unsigned bus, unsigned fps, std::uint32_t from, std::uint32_t count,
                   std::uint64_t now, std::uint8_t flags = 0)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        // The frame count is split into hours, minutes, seconds and frames. At 30 fps, value 39 is
        // second 1, frame 9. Frame numbers stay below 30 and fit in five bits, so the flags 0x40
        // and 0x80 never collide with them.
        const std::uint32_t value = from + i;
        const std::uint32_t seconds = value / fps;
        table.receiveFrame(bus, static_cast<std::uint8_t>(seconds / 3600), static_cast<std::uint8_t>(seconds / 60 % 60),
                           static_cast<std::uint8_t>(seconds % 60), static_cast<std::uint8_t>((value % fps) | flags),
                           now);
        // Whole milliseconds only: 40 at 25 fps, 41 at 24 and 33 at 30.
        now += 1000 / fps;
    }
    // This is when the next frame would be due, one frame after the last one sent. Callers
    // subtract 40 at 25 fps to get the time of the last frame.
    return now;
}

TEST(TimecodeBusTable, ACleanStreamLocksAndDetectsItsRate)
{
    struct Case
    {
        unsigned fps;
        std::uint8_t flags;
        TimecodeBusTable::Rate rate;
    };
    // The two 30 fps cases differ only in the flag 0x80, so the flag and not the count tells
    // Ntsc30 from Smpte30. Both count 30 frames per second.
    const Case cases[] = {
        {25, 0, TimecodeBusTable::Ebu25},
        {24, 0, TimecodeBusTable::Film24},
        {30, 0, TimecodeBusTable::Smpte30},
        {30, 0x80, TimecodeBusTable::Ntsc30},
    };
    for (const Case& c : cases) {
        TimecodeBusTable table;
        table.init();
        EXPECT_EQ(table.getState(3), TimecodeBusTable::Idle);
        // Frames 0 to 29. That is enough to lock, but at 30 fps it is exactly one second, and the
        // rate stays unknown until the next frame.
        feed(table, 3, c.fps, 0, 30, 1000, c.flags);
        EXPECT_EQ(table.getState(3), TimecodeBusTable::Locked);
        // 25 and 24 fps are still read at the unknown rate (30 fps) until the 31st frame.
        EXPECT_EQ(table.getRate(3), TimecodeBusTable::UnknownRate) << c.fps;
        feed(table, 3, c.fps, 30, 1, 2000, c.flags);
        EXPECT_EQ(table.getRate(3), c.rate) << c.fps;
        EXPECT_EQ(table.getFramesPerSecond(3), c.fps);
    }
}

TEST(TimecodeBusTable, AnIsolatedJumpIsRejectedARepeatedOneFollowed)
{
    TimecodeBusTable table;
    table.init();
    // The bus, then the frames to freewheel, then the agreeing frames needed before a jump is
    // followed.
    table.setSettings(0, 5, 5);
    std::uint64_t now = feed(table, 0, 30, 0, 40, 0);
    const std::uint32_t before = table.getFrames(0);
    EXPECT_EQ(before, 39u);
    // 10 s ahead, once: rejected.
    table.receiveFrame(0, 0, 0, 11, 10, now);
    EXPECT_EQ(table.getFrames(0), before);
    // The same new position repeated: followed at the fifth agreeing frame.
    for (int i = 2; i <= 4; ++i)
        table.receiveFrame(0, 0, 0, 11, 10, now);
    EXPECT_EQ(table.getFrames(0), before);
    table.receiveFrame(0, 0, 0, 11, 10, now);
    EXPECT_EQ(table.getFrames(0), 11u * 30 + 10);
    // A frame with the jump flag is taken at once and does not freewheel.
    table.receiveFrame(0, 1, 0, 0, 0x40 | 5, now);
    EXPECT_EQ(table.getFrames(0), 3600u * 30 + 5);
    // Five seconds without a frame. The bus may freewheel for 5 frames, yet after a flagged jump
    // it stops with its position unchanged.
    table.tick(now + 5000);
    EXPECT_EQ(table.getState(0), TimecodeBusTable::Stopped);
    EXPECT_EQ(table.getFrames(0), 3600u * 30 + 5);
}

TEST(TimecodeBusTable, AStoppedStreamFreewheelsThenStops)
{
    TimecodeBusTable table;
    table.init();
    table.setSettings(1, 5, 5);
    // The 31st frame settles the rate; the 32nd is the first timed at 25 fps.
    std::uint64_t now = feed(table, 1, 25, 0, 32, 0);
    ASSERT_EQ(table.getRate(1), TimecodeBusTable::Ebu25);
    // The last frame arrived one frame length, 40 ms, before the time feed returned. All steps are
    // measured from it.
    const std::uint64_t last = now - 40;
    const std::uint32_t frames = table.getFrames(1);
    // Tick by tick: nothing before 120 ms, then freewheeling on the clock,
    // stopped once more than 5 frames (200 ms at 25 fps) have passed.
    struct Step
    {
        std::uint64_t after;
        TimecodeBusTable::State state;
        std::uint32_t frames;
    };
    // The position on the clock is the time since the last frame over 40 ms, rounded down: 120
    // gives 3, 180 gives 4, 200 gives 5. At 240 it is 6, more than the 5 allowed, so the bus stops
    // there and stays at that position. The steps must be in rising order, as one table goes
    // through them all.
    const Step steps[] = {
        {60, TimecodeBusTable::Locked, frames},       {119, TimecodeBusTable::Locked, frames},
        {120, TimecodeBusTable::Freewheeling, frames + 3}, {180, TimecodeBusTable::Freewheeling, frames + 4},
        {200, TimecodeBusTable::Freewheeling, frames + 5}, {240, TimecodeBusTable::Stopped, frames + 6},
        {900, TimecodeBusTable::Stopped, frames + 6},
    };
    for (const Step& step : steps) {
        table.tick(last + step.after);
        EXPECT_EQ(table.getState(1), step.state) << step.after;
        EXPECT_EQ(table.getFrames(1), step.frames) << step.after;
    }

    // Without freewheel the bus stops after the signal timeout.
    TimecodeBusTable plain;
    plain.init();
    plain.setSettings(2, 0, 5);
    now = feed(plain, 2, 25, 0, 32, 0);
    // One millisecond below the timeout the bus is still locked; at 120 ms, three frames at 25
    // fps, it stops at once because its freewheel count is 0.
    plain.tick(now - 40 + 119);
    EXPECT_EQ(plain.getState(2), TimecodeBusTable::Locked);
    plain.tick(now - 40 + 120);
    EXPECT_EQ(plain.getState(2), TimecodeBusTable::Stopped);
}

TEST(TimecodeBusTable, SettingsComeFromTheProjectAndTimesConvert)
{
    TestSupport::TempDir folder;
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), Tarnel::projectArrayDefinitions());
    Archive::setCurrentDatabase(db);
    {
        Archive::EditContext edit;
        auto buses = std::make_shared<TimecodeBuses>();
        // Freewheel 0 and resync 2 differ from the 5 and 5 used above, so the results below show
        // that bus 4 follows the project. The object is committed before activateProject, where
        // the engine takes up the project.
        buses->setFreewheelFrames(4, 0);
        buses->setResyncFrames(4, 2);
        Archive::ObjectId id = TimecodeBuses::SingletonId;
        Archive::addObject(TimecodeBuses::_getArrayId(), id, Archive::PointerBase(buses));
        edit.commit();
    }
    SteppedClock clock;
    TriggerManager triggers;
    PlaybackEngine engine({&clock, nullptr, &triggers});
    engine.activateProject(-1, folder.path(), false);
    TimecodeBusTable& table = engine.getTimecodeBuses();
    // Bus 4 follows a jump after two agreeing frames and does not freewheel.
    table.receiveFrame(4, 0, 10, 0, 0, 0);
    EXPECT_EQ(table.getState(4), TimecodeBusTable::Idle);
    table.receiveFrame(4, 0, 10, 0, 0, 0);
    EXPECT_EQ(table.getState(4), TimecodeBusTable::Locked);
    // This bus has seen too few frames to know its rate and is read at 30 fps, where three frames
    // last 100 ms. It therefore stops earlier than the 120 ms of a 25 fps stream.
    table.tick(100);
    EXPECT_EQ(table.getState(4), TimecodeBusTable::Stopped);

    // 90061 frames at 25 fps: 01:00:02:11, 360244 centiseconds.
    feed(table, 5, 25, 0, 31, 0);
    ASSERT_EQ(table.getFramesPerSecond(5), 25u);
    // 1 h and 2 s are 3602 s, times 25 is 90050, plus 11 is 90061. In centiseconds that is 360200
    // plus 11 * 4, or 360244. The jump flag makes this one frame enough.
    table.receiveFrame(5, 1, 0, 2, 0x40 | 11, 5000);
    EXPECT_EQ(table.getFrames(5), 90061u);
    EXPECT_EQ(table.getTime(5), (TimecodeBusTable::Time{1, 0, 2, 11}));
    EXPECT_EQ(engine.getTimecodeTime(5), 360244);

    // The bytes lie by set, then side, then band, so a level is at (2 * set + side) * Bands +
    // band. Bytes not written below stay 0.
    std::array<std::uint8_t, TimecodeBusTable::AudioDataSize> levels{};
    levels[7] = 255;                                // set 0 left, band 7
    levels[TimecodeBusTable::Bands + 7] = 100;      // set 0 right
    levels[3 * TimecodeBusTable::Bands + 7] = 201;  // set 1 right
    table.writeAudioData(3, levels.data());
    // A byte is widened by 257, so that 255 becomes the full 65535. Side 2 averages left and right
    // before that, rounding down: (255 + 100) / 2 = 177.
    EXPECT_EQ(engine.getAudioLevel(3, 7, 0, false), 65535u);
    EXPECT_EQ(engine.getAudioLevel(3, 7, 2, false), 177u * 257);
    EXPECT_EQ(engine.getAudioLevel(3, 7, 1, true), 201u * 257);
    // In set 1 the left side was never written: (0 + 201) / 2 = 100. The last argument chooses the
    // set.
    EXPECT_EQ(engine.getAudioLevel(3, 7, 2, true), 100u * 257);
    // The table's own call returns the plain byte, and 0 for a bus that has received nothing.
    EXPECT_EQ(table.getAudioLevel(4, 7, 0, 0), 0u);
    table.setEnabled(203, false);
    table.setEnabled(112, false);
    levels.fill(9);
    table.writeAudioData(3, levels.data());
    // After the switches above, the new data for bus 3 is dropped and the old level stays: 255 and
    // not 9. Disabling keeps the last levels and does not clear them.
    EXPECT_EQ(table.getAudioLevel(3, 7, 0, 0), 255u);
    EXPECT_TRUE(table.isEnabled(111));
    // The engine lets go of the project before its database is cleaned up.
    engine.unload();
    Archive::cleanupDatabase(db);
}

// ---- live output ----

class DaliReceiver : public QObject
{
public:
    // The type check comes before the cast, which is only valid for this one event type; other
    // events go on to QObject. The command is copied out because Qt deletes a posted event once it
    // is delivered.
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DaliOutputEvent::type())
            return QObject::event(event);
        commands.push_back(static_cast<OutputLive::DaliOutputEvent*>(event)->getCommand());
        return true;
    }
    std::vector<Dali::Command> commands;
};

TEST(LiveOutputMask, EveryUniverseAndAddressIsLive)
{
    const OutputLiveMask& mask = OutputLiveMask::instance();
    EXPECT_EQ(&mask, &OutputLiveMask::instance());
    // Ids of any size have to give a full mask, even INVALID_OBJECT, so no universe needs to exist
    // in a project.
    for (Archive::ObjectId universe : {0u, 7u, 4096u, Archive::INVALID_OBJECT}) {
        const OutputLiveMask::Mask& bits = mask.channelMask(universe);
        for (unsigned channel = 0; channel < 512; ++channel)
            ASSERT_TRUE(bits.test(channel)) << channel;
        // A universe has channels 0 to 511; a test past the end answers false.
        EXPECT_FALSE(bits.test(512));
    }
    EXPECT_TRUE(mask.daliMask(3).test(63));

    // The sent form: byte b holds channels 8b..8b+7, least significant bit first.
    OutputLiveMask::Mask some;
    // Channel 0 is bit 0 of byte 0. Channels 9 and 15 are bits 1 and 7 of byte 1: 0x02 + 0x80 =
    // 0x82.
    some.words[0] = (1ull << 0) | (1ull << 9) | (1ull << 15);
    // Word 7 starts at channel 448, and 448 + 63 = 511, which is the top bit of byte 63.
    some.words[7] = 1ull << 63; // channel 511
    const auto bytes = some.toBytes();
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x82);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[63], 0x80);
}

TEST(LiveOutput, DaliCommandsGoToTheReceiverOnlyWhileLiveOutputIsOn)
{
    TriggerManager triggers;
    Dali::Command command;
    command.setInterface(2);
    command.setAddressByte(0x40 | 63); // short address 63
    command.setKind(Dali::Command::DirectLevel);
    command.setFadeTimeCode(255);
    command.setValue(200);

    DaliReceiver receiver;
    // Sent before a receiver is set, so it is dropped and not kept for later.
    triggers.sendDaliCommand(command);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    // Setting a receiver is what turns live output on, and null turns it off. It is shared by the
    // whole process and must be cleared before the local receiver is destroyed.
    OutputLive::setLiveOutputReceiver(&receiver);
    EXPECT_TRUE(OutputLive::isLiveOutputOn());
    triggers.sendDaliCommand(command);
    OutputLive::setLiveOutputReceiver(nullptr);
    triggers.sendDaliCommand(command);
    // Commands are posted, not called through, so without an event loop they have to be delivered
    // by hand. The second of the three was posted while the receiver was set and still arrives
    // after it was cleared.
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(receiver.commands.size(), 1u);
    EXPECT_EQ(receiver.commands[0].bytes, command.bytes);
}

} // namespace EngineRuntimeTestFile
