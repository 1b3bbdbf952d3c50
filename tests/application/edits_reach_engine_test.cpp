// Edits of the open project reach the running engine the way the program
// delivers them: the framework's shell opens a new project with the
// application's hooks, relays every commit to the engine's change handlers
// and runs the engine's edit flush after it. Each test edits the project as
// a command would (one committed transaction on the application's thread)
// and reads the result where a controller would: the universe's output,
// the engine's playbacks and the project's cue lists.

#include "appengine/app/change_handler_bindings.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/shell_test_app.h"
#include "playback/group_fader.h"
#include "playback/playback_base.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>

namespace EditsReachEngineTestFile {

// Levels are fractions of 0x10000. In the output, Full arrives as 255 on a one-byte channel and
// Half as 128, as the group master test shows.
constexpr std::int32_t Full = 0x10000;
constexpr std::int32_t Half = 0x8000;
// The fixture the timelines' colour elements play on.
constexpr std::uint16_t OtherFixture = 99;

// Runs each test on a new project in a real engine joined to the test shell. A test commits its
// fixtures and universe with edit(), stores the universe's id in universeId, and then waits with
// passUntil() or builderIdle() before it reads results, since the engine and the builder take up
// edits later than the commit.
class EditsReachEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        // The hooks, the flush and the change handlers are all in place before the project is
        // created, so the commits made while it opens already reach the engine.
        AppTest::hookShellToEngine(shell, *engine);
        // A local copy lets the lambdas capture the engine pointer alone and not the test object.
        VeskoAppEngine* e = engine;
        // As the program's application object: the end of every edit runs
        // the engine's flush.
        shell.product.archiveEdited = [e] { e->onArchiveEdit(); };
        shell.bindings = makeChangeHandlerBindings([e] { return e; });
        ASSERT_TRUE(shell.newProject());
        ASSERT_TRUE(engine->isProjectActive());
        // Universes are created for this controller, which the new project brings with it.
        controllerId = firstController();
    }
    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        // The tests leave unsaved edits behind; this answers the question about them, so that
        // closing the project goes ahead.
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        // The shell outlives the test while the engine belongs to the fixture, so the handlers
        // that reach for the engine are dropped here.
        shell.bindings.clear();
        shell.script();
    }

    static Archive::ObjectId firstController()
    {
        // The loop returns on its first pass. It is left without a result only when the array has
        // no controllers, and then the invalid id is returned.
        for (auto it = Archive::getIterator(Controller::_getArrayId()); it.next();)
            return it.getObjectId();
        return Archive::INVALID_OBJECT;
    }
    // One committed edit, as an undo command's redo makes it.
    template <class Edit>
    static void edit(Edit&& change)
    {
        Archive::EditContext transaction;
        change();
        transaction.commit();
    }
    // With the default id the archive assigns one, which addObject writes back into the parameter;
    // the callers rely on the returned value. Must run inside an edit().
    static Archive::ObjectId put(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object,
                                 Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
        return id;
    }
    // The archive removes an object by its stored pointer, so the object is looked up first. If it
    // is not there, the assertion fails and nothing is removed.
    static void remove(Archive::ArrayId array, Archive::ObjectId id)
    {
        const Archive::PointerBase stored = Archive::getFromContext(array, id);
        ASSERT_TRUE(stored.holdsObject());
        Archive::removeObject(array, stored);
    }
    // A model of one element whose intensity is channel `offset` of `width`.
    static std::shared_ptr<FixtureModel> dimmerModel(std::uint16_t offset, std::uint16_t width)
    {
        // The offset counts from the channel where the element is patched. With a width of 2 and a
        // patch at channel 10, offset 0 puts the intensity on channel 10 and offset 1 on channel
        // 11.
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.elementIndex = 0;
        element.patchPoints = {{0, width}};
        Parameter intensity;
        intensity.type = Parameter::Ltp8Bit;
        intensity.patchOffset = offset;
        // One proportional range over the whole byte, so full intensity comes out as 255 and none
        // as 0.
        intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
        element.parameters[FunctionIntensity] = intensity;
        model->addElement(element);
        return model;
    }
    // A fixture of the model, its one element patched at `start` of the universe.
    static std::uint32_t addFixture(Archive::ObjectId id, Archive::ObjectId modelId, Universe& universe,
                                    std::uint16_t start, std::uint16_t width = 1)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(id);
        // The elements are made from the stored model, so the model has to be put into the archive
        // before this call; the same transaction will do.
        EXPECT_TRUE(fixture->initialiseFromModel(modelId));
        put(Fixture::_getArrayId(), fixture, id);
        // The patch and the timeline levels address the element, whose id is not the fixture's.
        // This is why the element's id is returned, while overrides and groups use the fixture's
        // id.
        const std::uint32_t element = fixture->getElementIds().at(0);
        PatchRecord record;
        record.objectId = element;
        record.value = 0; // the model element's first patch point
        record.startChannel = start;
        record.channelCount = width;
        universe.addPatchRecord(record);
        return element;
    }
    // The universe is not stored yet. Tests add their patch records to it first and put it last,
    // so the engine receives it already patched.
    std::shared_ptr<Universe> newUniverse() const
    {
        return std::make_shared<Universe>(static_cast<std::uint32_t>(controllerId),
                                          Universe::Address(OutputProtocol::ArtNet, 7));
    }
    // A timeline whose base look sets the element's intensity from its start
    // (with a colour element on another fixture, so that its start is a cue).
    static std::shared_ptr<Timeline> intensityTimeline(std::uint32_t number, std::uint32_t element, std::uint16_t value)
    {
        auto timeline = std::make_shared<Timeline>();
        // The user's number, by which getTimelineIdFromNumber finds the timeline; it is separate
        // from the id the archive assigns.
        timeline->userObjectId.userNumber = number;
        timeline->setLength(60000);
        TimelineEl colour;
        colour.setType(TimelineElColour);
        // The colour element plays on a fixture other than the one whose intensity is checked, so
        // the measured channel depends on the base look alone.
        colour.linkedRows = {FixOrGroupKey::makeFixture(OtherFixture)};
        TimelineOperations ops;
        timeline->addElement(colour, 0, 50000, 0, 0, Timeline::NoId, -1, ops);
        Lkel level;
        // Look elements hold a 16-bit element id and an 8-bit parameter id, so both values are
        // narrowed here; the ids used in these tests are meant to fit.
        level.setElementId(static_cast<std::uint16_t>(element));
        level.setParameterId(static_cast<std::uint8_t>(FunctionIntensity));
        level.setType(LKEL_VALUE);
        level.setValue(value);
        timeline->baseLook.addElement(level);
        return timeline;
    }

    // The engine ticking and putting out, as a simulation has it.
    static PlaybackEngine& ticking()
    {
        // The engine is one shared instance, so its ticks and its clock are set explicitly and not
        // assumed. The wait makes sure these settings have been taken up before the test goes on.
        PlaybackEngine& playback = PlaybackEngine::get();
        PlaybackAPI::resumeTicks(playback);
        PlaybackAPI::setClockPaused(playback, false);
        PlaybackAPI::waitForCommands(playback);
        return playback;
    }
    // Reads from the universe in universeId, so a test has to store that id before it looks at the
    // output.
    std::uint8_t channel(std::uint32_t number) const
    {
        std::uint8_t value = 0;
        PlaybackAPI::getUniverseChannelValue(PlaybackEngine::get(), universeId, number, value);
        return value;
    }
    // Passes until the channels read the levels: a bounded number of engine
    // passes, each waited for, with the application's events in between
    // (the builder's commits reach the handlers as queued signals).
    bool passUntil(const std::map<std::uint32_t, std::uint8_t>& levels) const
    {
        // The levels are read before each pass, so output that is already right costs no waiting.
        // All channels must match in the same look, and after 100 passes without a match the
        // answer is false, so a missing change fails the test and does not hang it.
        for (int pass = 0; pass < 100; ++pass) {
            bool all = true;
            for (const auto& [number, level] : levels)
                all = all && channel(number) == level;
            if (all)
                return true;
            // Events come before the wait: a queued commit signal may make a handler send the
            // engine a command, and the wait then covers that command too.
            QCoreApplication::processEvents();
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
        }
        return false;
    }
    static void overrideFull(PlaybackEngine& playback, std::initializer_list<std::uint32_t> fixtures)
    {
        // A fade of 0 makes the override reach full at once, so passUntil() does not have to allow
        // for a transition.
        OverrideParams full;
        full.intensity = Full;
        full.fade = 0;
        for (std::uint32_t id : fixtures)
            PlaybackAPI::setFixtureOverride(playback, id, full);
    }
    // The builder's queue worked off, and what its commits announced delivered.
    static void builderIdle()
    {
        // The order matters. The builder finishes first, because its commits queue the signals;
        // processing events then runs the handlers; the engine is waited for last, so that it has
        // taken what the handlers sent.
        const bool never = false;
        TimelineBuilder::waitUntilIdle(&never);
        QCoreApplication::processEvents();
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
    }
    // True only when the array has an object under this id and that object is a cue list; an empty
    // slot gives false.
    static bool holdsCuelist(Archive::ArrayId array, Archive::ObjectId id)
    {
        return bool(Archive::ConstObjectPtr<Cuelist>(Archive::getFromContext(array, id)));
    }
    // The engine keeps its timeline playbacks under the timeline's archive id, so a null result
    // means that it does not know the timeline.
    static bool playsTimeline(Archive::ObjectId id)
    {
        return PlaybackEngine::get().getTimelinePlayback(static_cast<std::uint64_t>(id)) != nullptr;
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    Archive::ObjectId controllerId = Archive::INVALID_OBJECT;
    Archive::ObjectId universeId = Archive::INVALID_OBJECT;
};

TEST_F(EditsReachEngine, TheEndOfACommitReleasesTheEnginesHoldOnTheEdit)
{
    PlaybackEngine& playback = ticking();
    edit([&] {
        auto universe = newUniverse();
        const Archive::ObjectId model = put(FixtureModel::_getArrayId(), dimmerModel(0, 1));
        addFixture(61, model, *universe, 10);
        universeId = put(Universe::_getArrayId(), universe);
    });
    // Nothing is held once the commit is over: the engine's next pass takes it.
    EXPECT_EQ(playback.getChangeFlags() & PlaybackEngine::EditInProgress, 0u);
    // The flag alone would not show that the engine took the edit. The override can reach channel
    // 10 only if the fixture, its model and its patch have all arrived.
    overrideFull(playback, {61});
    EXPECT_TRUE(passUntil({{10, 255}}));
}

TEST_F(EditsReachEngine, AChangedFixtureModelGivesItsFixturesTheNewParametersInTheOutput)
{
    PlaybackEngine& playback = ticking();
    Archive::ObjectId model = Archive::INVALID_OBJECT;
    edit([&] {
        auto universe = newUniverse();
        model = put(FixtureModel::_getArrayId(), dimmerModel(0, 2));
        addFixture(62, model, *universe, 10, 2);
        universeId = put(Universe::_getArrayId(), universe);
    });
    overrideFull(playback, {62});
    // The starting point: offset 0 from channel 10. Channel 11 belongs to the same patch but
    // carries no parameter, so it stays at 0.
    ASSERT_TRUE(passUntil({{10, 255}, {11, 0}}));

    // The model's intensity moves to its second channel.
    edit([&] {
        auto edited = Archive::editObject<FixtureModel>(model);
        ASSERT_TRUE(edited);
        // Only the model is edited, neither the fixture nor its patch. The engine has to work out
        // which fixtures use the model: the intensity moves from 10 + 0 to 10 + 1, and channel 10
        // must fall back to 0.
        edited->getElements().at(0).parameters[FunctionIntensity].patchOffset = 1;
    });
    // The override is given again after the edit, so the test asks where the intensity comes out
    // and not whether an earlier override outlives a change of model.
    overrideFull(playback, {62});
    EXPECT_TRUE(passUntil({{10, 0}, {11, 255}}));
    EXPECT_EQ(channel(10), 0);
    EXPECT_EQ(channel(11), 255);
}

TEST_F(EditsReachEngine, AGroupMasterFollowsTheGroupsNewMembers)
{
    PlaybackEngine& playback = ticking();
    Archive::ObjectId groupId = Archive::INVALID_OBJECT;
    edit([&] {
        auto universe = newUniverse();
        const Archive::ObjectId model = put(FixtureModel::_getArrayId(), dimmerModel(0, 1));
        // Fixtures 71, 72 and 73 sit on channels 10, 20 and 30, so each channel shows one
        // fixture's level.
        for (std::uint16_t f = 1; f <= 3; ++f)
            addFixture(70 + f, model, *universe, static_cast<std::uint16_t>(f * 10));
        universeId = put(Universe::_getArrayId(), universe);
        auto group = std::make_shared<Group>();
        group->insertKey(FixOrGroupKey::makeFixture(71));
        group->insertKey(FixOrGroupKey::makeFixture(72));
        groupId = put(Group::_getArrayId(), group);
    });
    overrideFull(playback, {71, 72, 73});
    const auto master = GroupFader::groupKey(static_cast<std::uint32_t>(groupId));
    // At half, the master brings its members 71 and 72 from 255 down to 128. Fixture 73 is no
    // member yet and stays at 255, which shows that the master acts on members only.
    PlaybackAPI::setMasterLevel(playback, master, PlaybackAPI::getEngineTime(playback), Half, 0, 0);
    ASSERT_TRUE(passUntil({{10, 128}, {20, 128}, {30, 255}}));

    // Fixture 71 leaves the group, fixture 73 joins it.
    edit([&] {
        // The master's level is not sent again after this edit, so the new output can only come
        // from the changed membership. Fixture 72 stays in the group and must keep its 128.
        auto group = Archive::editObject<Group>(groupId);
        ASSERT_TRUE(group);
        group->removeKey(FixOrGroupKey::makeFixture(71));
        group->insertKey(FixOrGroupKey::makeFixture(73));
    });
    EXPECT_TRUE(passUntil({{10, 255}, {20, 128}, {30, 128}}));
    // passUntil() gives only a yes or no; reading the channels once more names the one that is
    // wrong.
    for (const auto& [number, level] : std::map<std::uint32_t, std::uint8_t>{{10, 255}, {20, 128}, {30, 128}})
        EXPECT_EQ(channel(number), level) << "channel " << number;
}

TEST_F(EditsReachEngine, ATimelineCreatedInTheSessionPlaysAtOnce)
{
    PlaybackEngine& playback = ticking();
    std::uint32_t element = 0;
    edit([&] {
        auto universe = newUniverse();
        const Archive::ObjectId model = put(FixtureModel::_getArrayId(), dimmerModel(0, 1));
        element = addFixture(64, model, *universe, 10);
        // The timeline's colour element needs this fixture. It is patched at channel 100, well
        // away from the channel under test.
        addFixture(OtherFixture, model, *universe, 100);
        universeId = put(Universe::_getArrayId(), universe);
    });
    Archive::ObjectId timelineId = Archive::INVALID_OBJECT;
    // Committed apart from the universe and the fixtures, as a timeline added to a project that is
    // already running.
    edit([&] { timelineId = put(Timeline::_getArrayId(), intensityTimeline(33, element, 255)); });
    // The cue list is built by the builder after the commit, so neither it nor the playback can be
    // expected before the builder is idle.
    builderIdle();

    EXPECT_TRUE(holdsCuelist(Cuelist::_getArrayId(), timelineId));
    ASSERT_TRUE(playsTimeline(timelineId));
    EXPECT_EQ(PlaybackAPI::getTimelineIdFromNumber(playback, 33), std::int64_t(timelineId));
    // No override is set in this test: channel 10 reaches 255 only if the timeline really plays
    // its base look.
    PlaybackAPI::startTimeline(playback, static_cast<std::uint32_t>(timelineId), PlaybackAPI::getEngineTime(playback));
    EXPECT_TRUE(passUntil({{10, 255}}));
}

TEST_F(EditsReachEngine, ADeletedTimelineLeavesNoCueListInTheEngineOrTheProject)
{
    PlaybackEngine& playback = ticking();
    std::uint32_t element = 0;
    edit([&] {
        auto universe = newUniverse();
        const Archive::ObjectId model = put(FixtureModel::_getArrayId(), dimmerModel(0, 1));
        element = addFixture(65, model, *universe, 10);
        addFixture(OtherFixture, model, *universe, 100);
        universeId = put(Universe::_getArrayId(), universe);
    });
    Archive::ObjectId kept = Archive::INVALID_OBJECT;
    Archive::ObjectId deleted = Archive::INVALID_OBJECT;
    edit([&] {
        kept = put(Timeline::_getArrayId(), intensityTimeline(1, element, 255));
        deleted = put(Timeline::_getArrayId(), intensityTimeline(2, element, 255));
    });
    builderIdle();
    // Each controller has its own array of cue lists, found by adding the controller's id to the
    // first array's id.
    const Archive::ArrayId filtered = Tarnel::controllerCueListArrays + static_cast<Archive::ArrayId>(controllerId);
    ASSERT_TRUE(holdsCuelist(filtered, deleted));
    ASSERT_TRUE(playsTimeline(deleted));
    // The timeline is running when it is deleted, so the drop of channel 10 to 0 below shows that
    // the engine stops the playback and does not merely forget its number.
    PlaybackAPI::startTimeline(playback, static_cast<std::uint32_t>(deleted), PlaybackAPI::getEngineTime(playback));
    ASSERT_TRUE(passUntil({{10, 255}}));

    edit([&] { remove(Timeline::_getArrayId(), deleted); });
    builderIdle();
    EXPECT_TRUE(passUntil({{10, 0}}));
    EXPECT_FALSE(playsTimeline(deleted));
    // Number 2 belonged to the deleted timeline; -1 is the answer for a number no timeline has.
    EXPECT_EQ(PlaybackAPI::getTimelineIdFromNumber(playback, 2), -1);
    EXPECT_FALSE(holdsCuelist(Cuelist::_getArrayId(), deleted));
    // Searches the lists of every possible controller, not just the one in use. Arrays that do not
    // exist are passed over, as there is nothing in them to find.
    for (std::uint32_t c = 0; c < Tarnel::controllerCueListCount; ++c)
        if (Archive::getArray(Tarnel::controllerCueListArrays + c))
            EXPECT_FALSE(holdsCuelist(Tarnel::controllerCueListArrays + c, deleted)) << "controller " << c;
    // The other timeline is untouched.
    EXPECT_TRUE(holdsCuelist(Cuelist::_getArrayId(), kept));
    EXPECT_TRUE(holdsCuelist(filtered, kept));
    EXPECT_TRUE(playsTimeline(kept));
}

TEST_F(EditsReachEngine, ADeletedControllerLeavesNoFilteredCueListAndNoOutputs)
{
    PlaybackEngine& playback = ticking();
    Archive::ObjectId second = Archive::INVALID_OBJECT;
    std::uint32_t element = 0;
    // The second controller is stored before the timeline is created, so the builder makes a
    // filtered cue list for it as well. The checks before the deletion confirm that there is
    // something to clean up.
    edit([&] {
        auto controller = std::make_shared<Controller>();
        controller->setModelType(7);
        controller->setUserNumber(2);
        second = put(Controller::_getArrayId(), controller);
        auto universe = newUniverse();
        const Archive::ObjectId model = put(FixtureModel::_getArrayId(), dimmerModel(0, 1));
        element = addFixture(66, model, *universe, 10);
        addFixture(OtherFixture, model, *universe, 100);
        universeId = put(Universe::_getArrayId(), universe);
    });
    Archive::ObjectId timelineId = Archive::INVALID_OBJECT;
    edit([&] { timelineId = put(Timeline::_getArrayId(), intensityTimeline(5, element, 255)); });
    builderIdle();
    const Archive::ArrayId filtered = Tarnel::controllerCueListArrays + static_cast<Archive::ArrayId>(second);
    ASSERT_NE(Archive::getArray(filtered), nullptr);
    ASSERT_TRUE(holdsCuelist(filtered, timelineId));
    ASSERT_NE(playback.getControllerOutputDrivers(static_cast<std::uint64_t>(second)), nullptr);

    edit([&] { remove(Controller::_getArrayId(), second); });
    builderIdle();
    EXPECT_EQ(playback.getControllerOutputDrivers(static_cast<std::uint64_t>(second)), nullptr);
    // The check is on the number of objects, so the array itself may stay as long as it is empty.
    EXPECT_EQ(Archive::getArrayObjectCount(filtered), 0u);
    // The remaining controller keeps its lists; the timeline still plays.
    EXPECT_TRUE(holdsCuelist(Tarnel::controllerCueListArrays + static_cast<Archive::ArrayId>(controllerId), timelineId));
    // The unfiltered timeline belongs to no single controller, so deleting one must not take its
    // playback away.
    EXPECT_TRUE(playsTimeline(timelineId));
}

TEST_F(EditsReachEngine, ATimelineDeletedWhileQueuedForBuildingIsSkippedAndNothingElseIsLost)
{
    ticking();
    std::uint32_t element = 0;
    edit([&] {
        auto universe = newUniverse();
        const Archive::ObjectId model = put(FixtureModel::_getArrayId(), dimmerModel(0, 1));
        element = addFixture(67, model, *universe, 10);
        addFixture(OtherFixture, model, *universe, 100);
        universeId = put(Universe::_getArrayId(), universe);
    });
    Archive::ObjectId kept = Archive::INVALID_OBJECT;
    // Built completely before the queue is held, so this timeline's cue list and playback are
    // there to be lost if the skipped work disturbs anything else.
    edit([&] { kept = put(Timeline::_getArrayId(), intensityTimeline(1, element, 255)); });
    builderIdle();

    // The builder holds its queue; the new timeline's work waits in it while
    // the timeline is deleted again.
    TimelineBuilder::suspend(true, nullptr);
    Archive::ObjectId gone = Archive::INVALID_OBJECT;
    edit([&] { gone = put(Timeline::_getArrayId(), intensityTimeline(9, element, 255)); });
    // Proves that the work is really waiting. Had the builder already finished it, the deletion
    // below would test the ordinary case instead.
    EXPECT_GT(TimelineBuilder::pendingCount(), 0);
    edit([&] { remove(Timeline::_getArrayId(), gone); });
    TimelineBuilder::purgeFrameArrayFiles();
    builderIdle();

    // The queued work names a timeline that is gone when its turn comes; it must leave neither a
    // cue list nor a playback under that id.
    EXPECT_FALSE(holdsCuelist(Cuelist::_getArrayId(), gone));
    EXPECT_FALSE(playsTimeline(gone));
    // The older timeline is checked in all three places: the project's object, its cue list and
    // the engine's playback.
    EXPECT_TRUE(bool(Archive::findObject<Timeline>(kept)));
    EXPECT_TRUE(holdsCuelist(Cuelist::_getArrayId(), kept));
    EXPECT_TRUE(playsTimeline(kept));
}

} // namespace EditsReachEngineTestFile
