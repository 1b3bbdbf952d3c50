// The commands that bring fixture models and discovered devices into a
// project activated by the real engine, with a real fixture library loaded
// from definition files written to a temporary folder, and the interaction
// binding commands: configuring the project's fixture library within the
// model and function limits, committing a discovery (matched devices keep
// their fixtures, orphans go, UIDs move, missing models come once with one
// default group, the element count and the number pool checked, undo back to
// the old patch byte for byte), and bindings created, replaced and deleted
// with the "Interactions" feature count kept.

#include "application/fixture_commands_project.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "commands/commit_discovered_fixtures_command.h"
#include "commands/create_interaction_binding_command.h"
#include "commands/delete_interaction_bindings_command.h"
#include "commands/discovered_fixtures.h"
#include "commands/replace_interaction_binding_command.h"
#include "fixture_library/fixture_library.h"
#include "io/rdm_patch_plan.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/free_user_numbers.h"
#include "model/core/group.h"
#include "model/core/gui_feature_ids.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/programming/function.h"
#include "operations/capacity_guard.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace FixtureLibraryCommandsTestFile {

using AppTest::FixtureCommandsProject;

// The array number under which the archive counts fixture models; countOf and getArrayCapacity
// both take it.
constexpr std::uint32_t ModelArray = 34;

// An intensity channel, after a channel of a function the project may not have yet.
QByteArray definitionText(const QByteArray& name, int model, const QByteArray& function = QByteArray())
{
    // The manuid, modelid and modeid written here must match the three parts of the
    // FixtureModelKey a test looks up: definitionText("Spot", 1) gives 5, 1, 0, which is the key
    // spot.
    QByteArray text = "fixture = " + name + "\nmanuid = 5\nmodelid = " + QByteArray::number(model)
                      + "\nmodeid = 0\nclass = led\npatchgroup = fixture\n";
    // The extra channel comes before Intensity, so a model with a named function has two
    // parameters and one without has a single one. Both are 8 bits wide with the range 0 to 255.
    if (!function.isEmpty())
        text += "parameter = " + function + "\ntype = htp8bit\nrange = 0, 255, %\n";
    return text + "parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n";
}

// Gives each test a project from the base class and a library read from real files. Three models
// are written to disk: Spot and Wash with just an intensity channel, and Glow with an extra
// Glimmer channel for tests about functions a model brings along. The helpers wrap the one command
// under test and read the result back from the archive and the usage tracker.
class FixtureLibraryCommands : public FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so without this
        // check the set-up would go on with a half-built project.
        if (HasFatalFailure())
            return;
        // The files have to be on disk before loadLibrary runs. The 5 given to Acme is the manuid
        // used in the definitions.
        write("system/fixtures/manufacturers.txt", "Acme = 5\n");
        write("system/fixtures/functions.txt", "Intensity = i\nGlimmer = c\n");
        write("system/fixtures/acme/spot.txt", definitionText("Spot", 1));
        write("system/fixtures/acme/wash.txt", definitionText("Wash", 2));
        write("system/fixtures/acme/glow.txt", definitionText("Glow", 3, "Glimmer"));
        // Nothing is written under "user" or "downloads" here; a test that wants a user's model
        // writes its own file and builds a new library.
        library =
            std::make_unique<FixtureLibrary>(folder.file("system"), folder.file("user"), folder.file("downloads"));
        library->loadLibrary(nullptr);
        ASSERT_TRUE(library->findDefinition(spot));
        ASSERT_TRUE(library->findDefinition(glow));
    }
    void write(const QString& relative, const QByteArray& content)
    {
        // QFile does not create folders, so the parent path is made first. A failed open ends this
        // helper but not its caller; the test is still marked as failed. The file is closed when
        // the QFile goes out of scope, so its content is complete for a library loaded afterwards.
        const QString path = folder.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    CommandServices withMessages()
    {
        // Commands built with these services put their notices in messages.shown, where the tests
        // count and read them. The list grows from command to command, so tests clear it between
        // two expected notices.
        CommandServices made = services();
        made.withMessages(&messages);
        return made;
    }
    bool configure(const std::vector<FixtureModelKey>& add, const std::vector<FixtureModelKey>& remove)
    {
        // The result is that of push: false when the command refuses or finds nothing to do, in
        // which case no undo step is added.
        return push(std::make_unique<AddAndRemoveFixtureModelsCommand>(add, remove, *library, withMessages()));
    }
    static std::uint32_t modelOf(const FixtureModelKey& key) { return UsageTracker::getFixtureModelId(key.getWord()); }
    static std::size_t countOf(std::uint32_t array) { return Archive::getArrayObjectCount(array); }
    static std::set<QString> functionNames()
    {
        // A set hides two functions of the same name, so the tests that use it also compare the
        // number of functions with countOf(1).
        std::set<QString> names;
        auto function = Archive::ObjectIterator<Function>::begin();
        while (function.next())
            names.insert(function->getName());
        return names;
    }

    // Declared before the library, so it is destroyed after it and the folder outlives the object
    // that was loaded from it.
    TestSupport::TempDir folder;
    std::unique_ptr<FixtureLibrary> library;
    const FixtureModelKey spot{5, 1, 0};
    const FixtureModelKey wash{5, 2, 0};
    const FixtureModelKey glow{5, 3, 0};
};

// ---- the project's fixture library ----

TEST_F(FixtureLibraryCommands, ModelsAreAddedAndRemovedPresentOnesSkippedAndUsedOnesKept)
{
    ASSERT_TRUE(configure({spot, wash}, {}));
    const std::uint32_t spotId = modelOf(spot);
    ASSERT_NE(spotId, NoId);
    ASSERT_NE(modelOf(wash), NoId);

    // Already present: nothing to do, nothing pushed.
    const int steps = stack().count();
    // A request in which all models are present already counts as having nothing to do, which is
    // why push reports false although no error is shown.
    EXPECT_FALSE(configure({spot}, {}));
    EXPECT_EQ(stack().count(), steps);

    // A model fixtures use stays; asked for nothing else, nothing happens.
    addFixture(spot, hall, QPoint(40, 40));
    EXPECT_FALSE(configure({}, {spot}));
    EXPECT_EQ(modelOf(spot), spotId);

    // An unused one goes; undo brings it back under its id.
    const std::uint32_t washId = modelOf(wash);
    // A mixed request is carried out in part: spot is in use and is passed over, wash is removed,
    // and the command still succeeds. Listing a used model therefore does not block the others.
    EXPECT_TRUE(configure({}, {spot, wash}));
    EXPECT_EQ(modelOf(wash), NoId);
    EXPECT_EQ(modelOf(spot), spotId);
    undo();
    EXPECT_EQ(modelOf(wash), washId);
    // Passing over present or used models is silent; the user gets no message for either.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FixtureLibraryCommands, RemovingOneAndAddingOneAtTheModelCapacityPasses)
{
    // Filling starts at the present count, so the model number in the last key is capacity - 1.
    // With 3 models and a capacity of 5, fillers 3 and 4 are added and filler below names number
    // 4.
    const std::uint64_t capacity = Archive::getArrayCapacity(ModelArray);
    for (std::uint64_t n = countOf(ModelArray); n < capacity; ++n)
        addModel(FixtureModelKey(7, static_cast<std::uint32_t>(n), 0), 1, 1, QStringLiteral("Filler"));
    ASSERT_EQ(countOf(ModelArray), capacity);
    const FixtureModelKey filler(7, static_cast<std::uint32_t>(capacity - 1), 0);

    // The array is full and nothing is removed, so one more model cannot fit and one message is
    // expected.
    EXPECT_FALSE(configure({spot}, {}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.toStdString(),
              "There is insufficient capacity to create the fixture personalities..");

    messages.shown.clear();
    // The same addition passes once a model goes in the same command: the check has to set
    // removals against additions, and the count ends where it began, at the capacity.
    EXPECT_TRUE(configure({spot}, {filler}));
    // Prints the text of an unexpected message, which a plain check for an empty list would not
    // show.
    for (const auto& shown : messages.shown)
        ADD_FAILURE() << shown.text.toStdString() << " / " << shown.detail.toStdString();
    EXPECT_NE(modelOf(spot), NoId);
    EXPECT_EQ(modelOf(filler), NoId);
    EXPECT_EQ(countOf(ModelArray), capacity);
}

TEST_F(FixtureLibraryCommands, UndoTakesTheAddedModelWithItsFunctionAndResourceReferenceAndRedoKeepsTheId)
{
    // A user's own model travels with the project as a resource file.
    write("user/Fixtures/mine.txt", definitionText("Mine", 9, "Glimmer"));
    // The library from SetUp was loaded before mine.txt existed, so a new one is built over the
    // same folders to pick it up.
    library = std::make_unique<FixtureLibrary>(folder.file("system"), folder.file("user"), folder.file("downloads"));
    library->loadLibrary(nullptr);
    const FixtureModelKey mine(5, 9, 0);
    ASSERT_TRUE(library->findDefinition(mine));
    // The project must not know Glimmer yet; otherwise the model would bring no new function and
    // the counts below would not move by one.
    ASSERT_EQ(functionNames().count(QStringLiteral("Glimmer")), 0u);
    const std::size_t functions = countOf(1);
    const std::uint32_t freeFunctions = UsageTracker::getFreeFunctionCount();

    ASSERT_TRUE(configure({mine}, {}));
    const std::uint32_t id = modelOf(mine);
    ASSERT_NE(id, NoId);
    EXPECT_EQ(functionNames().count(QStringLiteral("Glimmer")), 1u);
    const QUuid file = Archive::findObject<FixtureModel>(id)->getDefinitionResourceKey();
    ASSERT_FALSE(file.isNull());
    // Looks the file up again at each call, so it shows the state after the latest undo or redo.
    // It gives -1 when the registry does not know the file, which differs from 0, a known file
    // without uses.
    const auto references = [&] {
        const ResourceManager::Resource* resource = TarnelProjectResourceManager::find()->resources().getResource(file);
        return resource ? resource->useCounts[7] : -1;
    };
    EXPECT_EQ(references(), 1);

    // Besides the object count, the pool of free ids is checked: Glimmer takes one id, and undo
    // must return it or repeated add and undo would use up the pool.
    EXPECT_EQ(UsageTracker::getFreeFunctionCount(), freeFunctions - 1);

    undo();
    EXPECT_EQ(modelOf(mine), NoId);
    // The registry is as before: the model's file is unknown again.
    EXPECT_EQ(references(), -1);
    // The function the model brought goes with it: no slot is left taken.
    EXPECT_EQ(countOf(1), functions);
    EXPECT_EQ(functionNames().count(QStringLiteral("Glimmer")), 0u);
    EXPECT_EQ(UsageTracker::getFreeFunctionCount(), freeFunctions);

    redo();
    // Redo must reuse the id from the first run, since later steps on the stack may refer to the
    // model by it.
    EXPECT_EQ(modelOf(mine), id);
    EXPECT_EQ(references(), 1);
    EXPECT_EQ(countOf(1), functions + 1);
}

TEST_F(FixtureLibraryCommands, TooFewFunctionIdsAreRefusedWithTheFunctionsMessage)
{
    // Takes the free ids one by one and stores a function under each, so that the pool is empty
    // and matches the archive. None of the names, such as F12, equals Glimmer, so glow still needs
    // an id of its own.
    edit([&] {
        while (UsageTracker::getFreeFunctionCount() > 0) {
            Archive::ObjectId id = UsageTracker::takeFreeFunctionId();
            Archive::addObject(1, id,
                               Archive::PointerBase(std::make_shared<Function>(QStringLiteral("F%1").arg(id), 0)));
        }
    });
    EXPECT_FALSE(configure({glow}, {}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to create the function(s)."));
    EXPECT_EQ(modelOf(glow), NoId);
}

// ---- committing a discovery ----

class DiscoveryCommit : public FixtureLibraryCommands
{
protected:
    void SetUp() override
    {
        FixtureLibraryCommands::SetUp();
        if (HasFatalFailure())
            return;
        // Dimmer fixtures take two channels each, so the starts 0, 10, 20 and 30 used below leave
        // gaps between them.
        addModel(dimmer, 1, 2, QStringLiteral("Dimmer"));
        matched = addFixture(dimmer, hall, QPoint(40, 40));
        placed = addFixture(dimmer, hall, QPoint(80, 40));
        orphan = addFixture(dimmer, hall, QPoint(120, 40));
        elsewhere = addFixture(dimmer, hall, QPoint(160, 40));
        // Being unplaced is what sets orphan apart from placed; both are patched on the shared
        // universe alone, and it decides which one a commit deletes.
        unplace(orphan);
        universe = patch(matched, 0);
        patchOnto(universe, placed, 10);
        patchOnto(universe, orphan, 20);
        // A fixture patched on another universe as well is not left unpatched.
        patchOnto(universe, elsewhere, 30);
        patch(elsewhere, 100);
        // A UID is held twice, in the fixture and in the tracker's lookup from UID to fixture.
        // Both are set so that they agree before a commit moves the UID.
        edit([&] {
            const auto holder = Archive::editObject<Fixture>(elsewhere);
            holder->addRdmUid(Uid);
            UsageTracker::setFixtureRdmUid(Uid, elsewhere);
        });
    }
    void patchOnto(std::uint32_t universeId, std::uint32_t fixtureId, std::uint16_t start)
    {
        edit([&] {
            // The helper works out the channels in a scratch container. Its universe of -1 is not
            // carried over, because just the element, address and width are copied and the record
            // belongs to the universe it is added to.
            PatchRecordContainer wanted;
            PatchHelpers::addFixtureChannels(wanted, static_cast<std::int32_t>(fixtureId), 0, -1, start);
            const auto target = Archive::editObject<Universe>(universeId);
            for (const PatchRecordContainer::Entry& entry : wanted) {
                PatchRecord record;
                record.objectId = static_cast<std::uint32_t>(entry.elementId);
                record.startChannel = entry.address;
                record.channelCount = entry.width;
                target->addPatchRecord(record);
            }
        });
    }
    PatchRecordContainer existingPatch() const
    {
        // Reads the patch cache at the moment of the call, so a command has to be built after the
        // last change to the patch it should replace.
        PatchRecordContainer records;
        for (const auto& entry : engine->patchCache().entries().entriesOfUniverse(static_cast<std::int32_t>(universe)))
            records.append(entry);
        return records;
    }
    // A matchedId of -1 stands for a device without a fixture, for which the commit creates one.
    // The mode is set to 0 here; tests with a library model overwrite it.
    static DiscoveredFixture device(std::uint32_t start, const FixtureModelKey& key, std::int32_t matchedId = -1,
                                    std::vector<std::uint64_t> uids = {})
    {
        DiscoveredFixture made;
        made.start = start;
        made.mode = 0;
        made.modelKey = key;
        made.matchedFixture = matchedId;
        made.rdmUids = std::move(uids);
        return made;
    }
    static DiscoveryResult result(std::vector<DiscoveredFixture> devices)
    {
        // Each device gets a footprint of two channels, so starts 50 and 51 overlap on channel 51.
        // The loop must come before the move, which empties the list it reads.
        DiscoveryResult found;
        for (const DiscoveredFixture& each : devices)
            found.channels.addFootprint(each.start, 2);
        found.devices = std::move(devices);
        return found;
    }
    std::unique_ptr<CommitDiscoveredFixturesCommand> command(const DiscoveryResult& found, std::int64_t universeId = -2,
                                                             bool withPatch = true)
    {
        // -2 picks the shared universe, since -1 is needed for a case of its own: cast to unsigned
        // it becomes 0xFFFFFFFF, an id that names no universe.
        return std::make_unique<CommitDiscoveredFixturesCommand>(
            universeId == -2 ? universe : static_cast<std::uint32_t>(universeId), found,
            withPatch ? existingPatch() : PatchRecordContainer(), *library, engine->patchCache(), withMessages());
    }
    std::set<std::uint32_t> fixtureIds() const
    {
        // The set is ordered, so ids found new after a commit come out ascending, and the tests
        // take created[0] as the first new device's fixture.
        std::set<std::uint32_t> ids;
        auto each = Archive::ObjectIterator<Fixture>::begin();
        while (each.next())
            ids.insert(static_cast<std::uint32_t>(each.getObjectId()));
        return ids;
    }

    static constexpr std::uint64_t Uid = 0x7a3100000042ull;
    const FixtureModelKey dimmer{8, 1, 0};
    std::uint32_t matched = 0;
    std::uint32_t placed = 0;
    std::uint32_t orphan = 0;
    std::uint32_t elsewhere = 0;
    std::uint32_t universe = 0;
};

TEST_F(DiscoveryCommit, MatchedKeepsItsFixtureOrphansGoUidsMoveAndAMissingModelComesOnceWithOneGroup)
{
    const Snapshot before = snapshot();
    const std::set<std::uint32_t> fixturesBefore = fixtureIds();
    const QString matchedName = fixture(matched)->getUserName();
    const std::uint32_t matchedNumber = fixture(matched)->getUserNumber();
    const std::size_t groups = countOf(Group::_getArrayId());
    const std::size_t models = countOf(ModelArray);

    // The mode is read from the definition's patch map instead of being assumed to be 0, as the
    // devices must name a mode the model has.
    const FixtureModel::PatchMap spotPoints = library->findDefinition(spot)->getPatchMap();
    ASSERT_EQ(spotPoints.size(), 1u);
    const std::uint64_t spotMode = spotPoints.begin()->first;
    DiscoveredFixture first = device(60, spot, -1, {Uid});
    DiscoveredFixture second = device(70, spot);
    first.mode = spotMode;
    second.mode = spotMode;
    auto commit = command(result({device(50, dimmer, std::int32_t(matched)), first, second}));
    // push takes over the command, so a plain pointer is kept for reading committedFixtures later.
    // It is used only after the ASSERT has shown that push accepted the command.
    CommitDiscoveredFixturesCommand* kept = commit.get();
    ASSERT_TRUE(push(std::move(commit)));
    EXPECT_TRUE(messages.shown.empty());

    // The matched fixture: same name and number, only its patch moved.
    EXPECT_EQ(fixture(matched)->getUserName(), matchedName);
    EXPECT_EQ(fixture(matched)->getUserNumber(), matchedNumber);
    // The old record at start 0 is gone and the one at 50 is two channels wide, so the move
    // replaced the patch and did not add to it.
    EXPECT_EQ(patchOf(matched),
              (std::set<std::tuple<std::int32_t, std::uint16_t, std::uint16_t>>{{std::int32_t(universe), 50, 2}}));
    // Patched only here and unplaced: deleted; placed: stays, unpatched.
    EXPECT_FALSE(fixture(orphan));
    EXPECT_TRUE(fixture(placed));
    EXPECT_TRUE(patchOf(placed).empty());
    // Its record at 30 on this universe is taken out, while the one on the other universe remains
    // and keeps the fixture from being deleted.
    EXPECT_EQ(patchOf(elsewhere).size(), 1u);
    // The library's model was copied once, with one default group for both.
    EXPECT_EQ(countOf(ModelArray), models + 1);
    EXPECT_EQ(countOf(Group::_getArrayId()), groups + 1);
    const std::vector<std::uint32_t> created = [&] {
        std::vector<std::uint32_t> ids;
        for (const std::uint32_t id : fixtureIds())
            if (!fixturesBefore.count(id))
                ids.push_back(id);
        return ids;
    }();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(fixture(created[0])->getUserName(), QStringLiteral("Spot"));
    EXPECT_NE(fixture(created[0])->getUserNumber(), 0u);
    EXPECT_NE(fixture(created[1])->getUserNumber(), fixture(created[0])->getUserNumber());
    // Laid out by the copied model at the device's start and mode.
    PatchRecordContainer expected;
    // The expected layout comes from the same helper with the device's start and mode. Element ids
    // are left out of the comparison; universe, address and width are compared.
    PatchHelpers::addFixtureChannels(expected, std::int32_t(created[1]), spotMode, std::int32_t(universe), 70);
    ASSERT_FALSE(expected.empty());
    std::set<std::tuple<std::int32_t, std::uint16_t, std::uint16_t>> laidOut;
    for (const auto& entry : expected)
        laidOut.emplace(entry.universeId, entry.address, entry.width);
    EXPECT_EQ(patchOf(created[1]), laidOut);
    // The UID moved from the fixture that carried it.
    EXPECT_TRUE(fixture(created[0])->hasRdmUid(Uid));
    // The old carrier, the new carrier and the lookup are all checked, as a UID left in two
    // fixtures would make the lookup disagree with one of them.
    EXPECT_FALSE(fixture(elsewhere)->hasRdmUid(Uid));
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(Uid), created[0]);
    EXPECT_TRUE(kept->committedFixtures().test(matched));
    EXPECT_TRUE(everyPatchRecordNamesAnElement());

    undo();
    EXPECT_EQ(differences(before, snapshot()), Keys{});
    EXPECT_EQ(fixtureIds(), fixturesBefore);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(Uid), elsewhere);
    EXPECT_EQ(modelOf(spot), NoId);

    redo();
    EXPECT_FALSE(fixture(orphan));
    EXPECT_TRUE(fixture(created[0])->hasRdmUid(Uid));
    EXPECT_EQ(countOf(Group::_getArrayId()), groups + 1);
}

TEST_F(DiscoveryCommit, BadDiscoveriesAreRefusedBeforeAnyEdit)
{
    const Snapshot before = snapshot();
    struct Case
    {
        const char* what;
        DiscoveryResult found;
        // Holds the values command() takes, plus -3, which stands for the shared universe with an
        // empty existing patch.
        std::int64_t universeId;
    };
    DiscoveryResult clash = result({device(50, dimmer), device(51, dimmer)});
    std::vector<Case> cases{
        {"no devices and no patch to take out", DiscoveryResult{}, -3},
        {"overlapping footprints", clash, -2},
        {"no universe", result({device(50, dimmer)}), -1},
        {"an absent universe", result({device(50, dimmer)}), 400},
        {"one fixture matched twice",
         result({device(50, dimmer, std::int32_t(matched)), device(60, dimmer, std::int32_t(matched))}), -2},
        {"a matched fixture that is gone", result({device(50, dimmer, 1999)}), -2},
    };
    for (const Case& test : cases) {
        // Turns -3 into the default universe without a patch. With the patch passed in, an empty
        // discovery would have records to take out and so would not be an empty request.
        const bool withPatch = test.universeId != -3;
        EXPECT_FALSE(push(command(test.found, withPatch ? test.universeId : -2, withPatch))) << test.what;
    }
    // These refusals are silent, unlike those for capacity and numbers, which tell the user.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(differences(before, snapshot()), Keys{});
}

TEST_F(DiscoveryCommit, TheRdmPatchPlanCommitsItsMovesAndNewFixtures)
{
    const std::set<std::uint32_t> fixturesBefore = fixtureIds();
    const std::uint64_t spotMode = library->findDefinition(spot)->getPatchMap().begin()->first;
    RdmPatchPlan plan;
    plan.addReaddress(std::int32_t(matched), 200, 2);
    plan.addNewFixture(210, 1, spotMode, spot, 0x7a3100000099ull);
    // No fixture has the id 1999, so this entry is dropped: three plan entries give two devices.
    plan.addReaddress(1999, 220, 2);
    const DiscoveryResult found = discoveryFromRdmPlan(plan);
    ASSERT_EQ(found.devices.size(), 2u);
    EXPECT_EQ(found.devices[0].matchedFixture, std::int32_t(matched));
    // A readdress entry carries no model key; the conversion takes it from the fixture in the
    // project.
    EXPECT_EQ(found.devices[0].modelKey, dimmer);
    EXPECT_EQ(found.channels, plan.channels());

    ASSERT_TRUE(push(command(found)));
    EXPECT_EQ(patchOf(matched), (std::set<std::tuple<std::int32_t, std::uint16_t, std::uint16_t>>{
                                    {std::int32_t(universe), 200, 2}}));
    std::vector<std::uint32_t> created;
    for (const std::uint32_t id : fixtureIds())
        if (!fixturesBefore.count(id))
            created.push_back(id);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x7a3100000099ull), created[0]);
    EXPECT_FALSE(patchOf(created[0]).empty());
}

TEST_F(DiscoveryCommit, RepeatedUidsStayWithTheFirstDevice)
{
    const std::set<std::uint32_t> fixturesBefore = fixtureIds();
    // The first device lists Uid twice and then 5, the second lists 5 and 6. The first keeps Uid
    // once and 5, which leaves the second with 6 alone.
    ASSERT_TRUE(push(command(result({device(60, dimmer, -1, {Uid, Uid, 5}), device(70, dimmer, -1, {5, 6})}))));
    std::vector<std::uint32_t> created;
    for (const std::uint32_t id : fixtureIds())
        if (!fixturesBefore.count(id))
            created.push_back(id);
    ASSERT_EQ(created.size(), 2u);
    // A multiset is used because a plain set would hide a UID stored twice in one fixture.
    const auto uidsOf = [](std::uint32_t id) {
        const std::vector<std::uint64_t>& uids = fixture(id)->getRdmUids();
        return std::multiset<std::uint64_t>(uids.begin(), uids.end());
    };
    EXPECT_EQ(uidsOf(created[0]), (std::multiset<std::uint64_t>{Uid, 5}));
    EXPECT_EQ(uidsOf(created[1]), (std::multiset<std::uint64_t>{6}));
}

TEST_F(DiscoveryCommit, TheElementCheckCountsMatchedDevicesAndNoFreeNumberIsRefusedFirst)
{
    // Room for one more element: the matched device's element is counted too.
    const std::uint64_t capacity = Archive::getArrayCapacity(3);
    const std::uint64_t free = capacity - countOf(3);
    ASSERT_GT(free, 1u);
    edit([&] {
        // Starting at 1 leaves one place open: with 6 free, 5 elements are added.
        for (std::uint64_t n = 1; n < free; ++n) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(3, id, Archive::PointerBase(std::make_shared<FixtureElement>()));
        }
    });
    ASSERT_EQ(TarnelOperations::freeCapacity(3), 1u) << countOf(3) << " of " << capacity;
    // Two devices of one element each are counted against one free place, although the matched one
    // has its element already, so the commit is refused.
    EXPECT_FALSE(push(command(result({device(50, dimmer, std::int32_t(matched)), device(60, dimmer)}))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("There is insufficient capacity to create the fixture element(s)."));

    // With every fixture number taken (and none freed by the commit: the
    // fixture patched only here is matched) the user is told before anything changes.
    messages.shown.clear();
    edit([&] {
        FreeUserNumbers* pool = UsageTracker::editUserNumberPool(Fixture::_getArrayId(), NoId);
        ASSERT_TRUE(pool);
        // Clears the pool's free bits, so no new fixture can get a number until one is given back.
        pool->freeBits.reset();
    });
    const Snapshot before = snapshot();
    // There is still room for one element and two devices are asked for, yet the single message is
    // about numbers: that check comes before the one for elements.
    EXPECT_FALSE(push(command(result({device(60, dimmer), device(20, dimmer, std::int32_t(orphan))}))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.toStdString(),
              "There are not enough free fixture numbers to create 1 fixture(s).");
    EXPECT_EQ(differences(before, snapshot()), Keys{});
    // A number the commit frees by deleting an orphan is enough for one new fixture.
    messages.shown.clear();
    // One device needs one element, which fits. Nothing matches orphan now, so the commit deletes
    // it, and the number it gives back goes to the new fixture.
    EXPECT_TRUE(push(command(result({device(60, dimmer)}))));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fixture(orphan));
}

// ---- interaction bindings ----

class BindingCommands : public FixtureCommandsProject
{
protected:
    static InteractionBinding binding(std::uint32_t source, std::uint32_t sink,
                                      InteractionBinding::TransformPtr transform)
    {
        InteractionBinding made;
        made.setSource(InteractionPropertyKey(Kind, 45, source));
        made.setSink(InteractionPropertyKey(Kind, 48, sink));
        made.setTransform(std::move(transform));
        return made;
    }
    static InteractionBinding::TransformPtr flip(FlipBoolTransformDefinition::Trigger trigger)
    {
        // Makes a new object at each call, so comparing pointers tells two transforms apart even
        // with the same trigger.
        auto made = std::make_shared<FlipBoolTransformDefinition>();
        made->setTrigger(trigger);
        return made;
    }
    std::int32_t create(const InteractionBinding& content)
    {
        auto command = std::make_unique<CreateInteractionBindingCommand>(content, services());
        // The id is read through this pointer after a successful push; a refused command yields
        // -1, which no stored binding has.
        CreateInteractionBindingCommand* kept = command.get();
        return push(std::move(command)) ? kept->bindingId() : -1;
    }
    static Archive::ConstObjectPtr<InteractionBinding> stored(std::int32_t id)
    {
        return Archive::findObject<InteractionBinding>(static_cast<std::uint32_t>(id));
    }
    static std::uint32_t uses() { return UsageTracker::getGuiFeatureUseCount(GuiFeatureIds::Interactions); }

    inline static const QUuid Kind = QUuid::fromString(QStringLiteral("{5a1d0000-0000-0000-0000-000000000001}"));
};

TEST_F(BindingCommands, CreateAndDeleteKeepTheFeatureCountAndTheIds)
{
    const std::uint32_t before = uses();
    const std::int32_t first = create(binding(1, 2, flip(FlipBoolTransformDefinition::OnInputOn)));
    // A binding without a transform is accepted and counts as a use of the feature like any other.
    const std::int32_t second = create(binding(3, 4, nullptr));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(uses(), before + 2);

    undo();
    EXPECT_FALSE(stored(second));
    EXPECT_EQ(uses(), before + 1);
    redo();
    ASSERT_TRUE(stored(second));
    EXPECT_EQ(stored(second)->getSource(), InteractionPropertyKey(Kind, 45, 3));
    EXPECT_EQ(uses(), before + 2);

    // Kept to compare after the undo. Shared pointers compare by address, so the check asks for
    // the same object back, not an equal copy.
    const InteractionBinding::TransformPtr transform = stored(first)->getTransform();
    // Bits are indexed by binding id, so the vector is as long as the array's capacity to have
    // room for any id.
    Pellin::Bitvector both(Archive::getArrayCapacity(InteractionBinding::_getArrayId()));
    both.set(std::size_t(first));
    both.set(std::size_t(second));
    EXPECT_TRUE(push(std::make_unique<DeleteInteractionBindingsCommand>(both, services())));
    EXPECT_FALSE(stored(first));
    EXPECT_EQ(uses(), before);
    // Both bindings were deleted by one command, so one undo restores both and the count rises by
    // two.
    undo();
    ASSERT_TRUE(stored(first));
    EXPECT_EQ(stored(first)->getTransform(), transform);
    EXPECT_EQ(stored(first)->getSink(), InteractionPropertyKey(Kind, 48, 2));
    EXPECT_EQ(uses(), before + 2);

    // Nothing to delete: refused, nothing pushed.
    const int steps = stack().count();
    EXPECT_FALSE(push(std::make_unique<DeleteInteractionBindingsCommand>(Pellin::Bitvector(64), services())));
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(BindingCommands, ReplaceGivesBackTheFormerTransformObjectAndAnUnchangedSaveIsOneEmptyStep)
{
    const std::int32_t id = create(binding(1, 2, flip(FlipBoolTransformDefinition::OnInputOn)));
    ASSERT_GE(id, 0);
    // The former object is held here so that undo can be checked to restore that very object, and
    // redo the edited one.
    const InteractionBinding::TransformPtr former = stored(id)->getTransform();
    const InteractionBinding::TransformPtr edited = flip(FlipBoolTransformDefinition::OnAnyInput);

    ASSERT_TRUE(
        push(std::make_unique<ReplaceInteractionBindingCommand>(std::uint32_t(id), binding(1, 5, edited), services())));
    EXPECT_EQ(stored(id)->getTransform(), edited);
    EXPECT_EQ(stored(id)->getSink(), InteractionPropertyKey(Kind, 48, 5));
    undo();
    EXPECT_EQ(stored(id)->getTransform(), former);
    EXPECT_EQ(stored(id)->getSink(), InteractionPropertyKey(Kind, 48, 2));
    redo();
    EXPECT_EQ(stored(id)->getTransform(), edited);

    const Snapshot before = snapshot();
    const int steps = stack().count();
    // Saving the stored content again is not treated as having nothing to do: it is accepted and
    // adds a step, though neither running nor undoing it changes the snapshot.
    ASSERT_TRUE(push(std::make_unique<ReplaceInteractionBindingCommand>(std::uint32_t(id), *stored(id), services())));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(differences(before, snapshot()), Keys{});
    undo();
    EXPECT_EQ(differences(before, snapshot()), Keys{});

    // An id that names no binding is refused, even with valid content.
    EXPECT_FALSE(push(std::make_unique<ReplaceInteractionBindingCommand>(0xFFFFFFFFu, *stored(id), services())));
}

} // namespace FixtureLibraryCommandsTestFile
