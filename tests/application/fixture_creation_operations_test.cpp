// Fixture creation within capacity and its undo replay, on a project
// activated by the real engine: the checks run in their order (fixtures,
// instances, elements, then the model's default group with the extra line
// about default groups); undo takes the created fixtures away with the
// model's emptied default group, redo brings them back under their ids at
// their positions and in their places in that group; an instance moved to
// the fixture it belongs to changes nothing; a group marks only the members
// that name fixtures or fixture elements.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "archive/typed_access.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "project_file/test_project.h"
#include "text_utils/text_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace FixtureCreationOperationsTestFile {

using namespace VeskoOperations;

const FixtureModelKey ModelKey(12, 34, 1);
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

class FixtureCreation : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        edit([&] { modelId = addModel(ModelKey, 4); });
    }

    // The first two elements have 3 channels at patch point 0, the others 2
    // at patch point 1 (unless `width` gives every element that many at 0).
    static std::uint32_t addModel(const FixtureModelKey& key, int elements, std::int32_t modelClass = 0,
                                  std::uint16_t width = 0)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = key;
        model->getSpec().name = QStringLiteral("Spot");
        model->getSpec().modelClass = modelClass;
        model->getSpec().shape = 3;
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement element;
            element.elementIndex = static_cast<std::uint16_t>(i);
            PatchPointData block;
            block.patchPoint = width != 0 || i < 2 ? 0 : 1;
            block.channelCount = width != 0 ? width : block.patchPoint == 0 ? 3 : 2;
            element.patchPoints.push_back(block);
            model->addElement(element);
        }
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), id, Archive::PointerBase(model));
        UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(id));
        return static_cast<std::uint32_t>(id);
    }
    const FixtureModel& model() const { return *Archive::findObject<FixtureModel>(modelId); }

    FixtureCreationUndo create(std::size_t count, std::uint32_t number = 1)
    {
        TarnelOperations::FixtureSettings settings;
        EXPECT_TRUE(prepareFixtureCreation(ModelKey, settings));
        settings.userName = QStringLiteral("Spot");
        settings.userNumber = number;
        std::vector<QPoint> positions;
        for (std::size_t i = 0; i < count; ++i)
            positions.emplace_back(static_cast<int>(i) * 100, 50);
        FixtureCreationUndo record;
        edit([&](TimelineBuilder::Operations& operations) {
            record.created = TarnelOperations::createFixtures(
                positions, settings, TarnelOperations::FixtureInstanceSettings(), {}, operations);
        });
        return record;
    }
    template <class T>
    void fillUntilFree(std::uint64_t free)
    {
        // The free count is the committed one: counted before the transaction.
        const std::uint64_t now = TarnelOperations::freeCapacity(T::_getArrayId());
        edit([&] {
            for (std::uint64_t n = free; n < now; ++n) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::make_shared<T>()));
            }
        });
        ASSERT_EQ(TarnelOperations::freeCapacity(T::_getArrayId()), free);
    }
    // The engine's change handlers are hooked up as the shell does, for the
    // tests that patch; they come off before the project closes.
    void TearDown() override
    {
        hookup.clear();
        AppTest::ActivatedProject::TearDown();
    }

    // A new DMX universe with the fixture's elements of the patch point from
    // the base address on; the patch cache follows the commit through the
    // engine's change handler.
    void patch(std::uint32_t fixtureId, std::uint64_t patchPoint, std::uint16_t base)
    {
        if (hookup.arrays.empty())
            hookup.attach(engine, open->db());
        edit([&] {
            PatchRecordContainer wanted;
            PatchHelpers::addFixtureChannels(wanted, static_cast<std::int32_t>(fixtureId), patchPoint, -1, base);
            EXPECT_FALSE(wanted.empty());
            auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, nextPort++));
            for (const PatchRecordContainer::Entry& entry : wanted) {
                PatchRecord record;
                record.objectId = static_cast<std::uint32_t>(entry.elementId);
                record.value = static_cast<std::uint32_t>(patchPoint);
                record.startChannel = entry.address;
                record.channelCount = entry.width;
                universe->addPatchRecord(record);
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        });
    }
    // The cache's entries the predicate picks.
    PatchRecordContainer cached(const std::function<bool(const PatchRecordContainer::Entry&)>& pick) const
    {
        PatchRecordContainer picked;
        for (const PatchRecordContainer::Entry& entry : engine->patchCache().entries()) {
            if (pick(entry))
                picked.append(entry);
        }
        return picked;
    }
    std::uint32_t elementOf(std::uint32_t fixtureId, std::size_t index) const
    {
        return Archive::findObject<Fixture>(fixtureId)->getElementIds().at(index);
    }
    std::uint32_t defaultGroup() const { return UsageTracker::getDefaultGroupOfFixtureModel(ModelKey.getWord()); }

    std::uint32_t modelId = 0;
    std::uint32_t nextPort = 0;
    AppTest::ChangeHandlerHookup hookup;
};

TEST_F(FixtureCreation, PreparingTakesTheModelAndTheOutputDefaultsOfItsKind)
{
    TarnelOperations::FixtureSettings settings;
    settings.maxIntensity = 5;
    EXPECT_TRUE(prepareFixtureCreation(ModelKey, settings));
    EXPECT_EQ(settings.modelId, modelId);
    EXPECT_EQ(settings.maxIntensity, Fixture::FullIntensity);

    const FixtureModelKey daliKey(12, 35, 1);
    edit([&] { addModel(daliKey, 1, FixtureModelSpec::ClassDali); });
    EXPECT_TRUE(prepareFixtureCreation(daliKey, settings));
    const DaliFixtureProperties& dali = settings.dali;
    EXPECT_EQ((std::vector<int>{dali.minimumLevel, dali.maximumLevel, dali.powerOnLevel, dali.failureLevel,
                                dali.fadeTime, dali.fadeRate, dali.prolongTime}),
              (std::vector<int>{0, 254, 1, 255, 0, 1, 0}));
    EXPECT_FALSE(dali.prolongTimeSet);
    EXPECT_EQ(dali.minimumColourTemperature, 2500u);
    EXPECT_EQ(dali.maximumColourTemperature, 7000u);

    EXPECT_FALSE(prepareFixtureCreation(FixtureModelKey(99, 99, 9), settings));
    EXPECT_EQ(settings.modelId, NoId);
}

// Ten fixtures of a four-element model need 40 free elements: with 39 the
// third check fails after the first two passed, and only its message shows.
TEST_F(FixtureCreation, TheChecksRunInTheirOrderAndStopAtTheFirstShortage)
{
    create(1); // the model's default group exists from here on
    fillUntilFree<FixtureElement>(39);
    auto shown = shownBy([&] { EXPECT_FALSE(canCreateFixtures(messages, 10, model())); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, TextUtils::capacityShortageText(3, 40));
    EXPECT_EQ(shown[0].detail, TextUtils::capacityRemainingText(3, 39));
    EXPECT_TRUE(shownBy([&] { EXPECT_TRUE(canCreateFixtures(messages, 9, model())); }).empty());

    fillUntilFree<FixtureInstance>(5);
    shown = shownBy([&] { EXPECT_FALSE(canCreateFixtures(messages, 6, model())); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, TextUtils::capacityShortageText(4, 6));

    fillUntilFree<Fixture>(2);
    shown = shownBy([&] { EXPECT_FALSE(canCreateFixtures(messages, 3, model())); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, TextUtils::capacityShortageText(2, 3));
}

TEST_F(FixtureCreation, TheFirstFixtureOfAModelNeedsRoomForItsDefaultGroup)
{
    ASSERT_EQ(defaultGroup(), NoId);
    fillUntilFree<Group>(0);
    const auto shown = shownBy([&] { EXPECT_FALSE(canCreateFixtures(messages, 1, model())); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("There is insufficient capacity to create these groups.\n"
                                            "Adding these fixtures requires new default groups to be created."));
    EXPECT_EQ(shown[0].detail, QStringLiteral("You can only create 0 more group(s) in this project."));
}

TEST_F(FixtureCreation, UndoTakesTheFixturesAndTheirEmptiedGroupAwayAndRedoBringsThemBack)
{
    FixtureCreationUndo record = create(3, 10);
    ASSERT_EQ(record.created.fixtures.size(), 3u);
    const std::uint32_t group = defaultGroup();
    ASSERT_NE(group, NoId);
    const std::vector<FixOrGroupKey> members = Archive::findObject<Group>(group)->getMembers();
    ASSERT_EQ(members.size(), 3u);
    const auto snapshot = ProjectFileTest::snapshot(open->db());

    edit([&](TimelineBuilder::Operations& operations) { undoFixtureCreation(record, operations); });
    for (const auto& entry : record.created.fixtures) {
        EXPECT_FALSE(Archive::findObject<Fixture>(entry.fixtureId));
        EXPECT_FALSE(Archive::findObject<FixtureInstance>(entry.instanceId));
    }
    EXPECT_FALSE(Archive::findObject<Group>(group));
    EXPECT_EQ(defaultGroup(), NoId);

    edit([&](TimelineBuilder::Operations& operations) { redoFixtureCreation(record, operations); });
    ASSERT_TRUE(Archive::findObject<Group>(group));
    EXPECT_EQ(defaultGroup(), group);
    EXPECT_EQ(Archive::findObject<Group>(group)->getMembers(), members);
    for (std::size_t i = 0; i < record.created.fixtures.size(); ++i) {
        const auto& entry = record.created.fixtures[i];
        const auto instance = Archive::findObject<FixtureInstance>(entry.instanceId);
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->getLocation().position, QPointF(static_cast<double>(i) * 100, 50));
        EXPECT_EQ(Archive::findObject<Fixture>(entry.fixtureId)->getUserNumber(), 10 + i);
    }
    // Byte for byte the project the creation made.
    const auto now = ProjectFileTest::snapshot(open->db());
    for (const auto& [key, bytes] : snapshot) {
        if (key.first == 37)
            continue; // the usage records carry run-time state
        const auto it = now.find(key);
        ASSERT_NE(it, now.end()) << key.first << ":" << key.second;
        EXPECT_EQ(it->second, bytes) << key.first << ":" << key.second;
    }
}

TEST_F(FixtureCreation, UndoKeepsAGroupThatOtherFixturesStillFill)
{
    create(1);
    FixtureCreationUndo second = create(2, 20);
    const std::uint32_t group = defaultGroup();
    edit([&](TimelineBuilder::Operations& operations) { undoFixtureCreation(second, operations); });
    ASSERT_TRUE(Archive::findObject<Group>(group));
    EXPECT_EQ(Archive::findObject<Group>(group)->getMembers().size(), 1u);
}

TEST_F(FixtureCreation, AnInstanceReassignedToItsOwnFixtureChangesNothing)
{
    FixtureCreationUndo record = create(2);
    const auto& first = record.created.fixtures[0];
    const auto& second = record.created.fixtures[1];
    const auto before = ProjectFileTest::snapshot(open->db());
    edit([&] { reassignFixtureInstance(first.fixtureId, static_cast<std::uint32_t>(first.instanceId)); });
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), before);

    // To another fixture of the same model: the instance moves, its shape stays.
    const auto shape = Archive::findObject<FixtureInstance>(first.instanceId)->getPlanShape();
    edit([&] { reassignFixtureInstance(second.fixtureId, static_cast<std::uint32_t>(first.instanceId)); });
    EXPECT_EQ(Archive::findObject<FixtureInstance>(first.instanceId)->getFixtureId(),
              static_cast<Archive::ObjectId>(second.fixtureId));
    EXPECT_EQ(Archive::findObject<FixtureInstance>(first.instanceId)->getPlanShape(), shape);
    // Absent instances and fixtures change nothing.
    const auto after = ProjectFileTest::snapshot(open->db());
    edit([&] {
        reassignFixtureInstance(second.fixtureId, 3999);
        reassignFixtureInstance(1999, static_cast<std::uint32_t>(second.instanceId));
        reassignFixtureInstance(NoId, NoId);
    });
    EXPECT_EQ(ProjectFileTest::snapshot(open->db()), after);
}

// Deleting instances: a fixture with an instance left stays out; the others
// with no patch are the ones the deletion would leave empty.
TEST_F(FixtureCreation, InstancesSplitTheirFixturesByWhatRemains)
{
    FixtureCreationUndo record = create(3);
    std::uint32_t extra = 0;
    edit([&] {
        extra = TarnelOperations::createFixtureInstance(record.created.fixtures[2].fixtureId, QPointF(5, 5),
                                                        TarnelOperations::FixtureInstanceSettings());
    });
    Pellin::Bitvector instances(4000);
    for (const auto& entry : record.created.fixtures)
        instances.set(static_cast<std::size_t>(entry.instanceId));
    Pellin::Bitvector patched(2000);
    Pellin::Bitvector fixtures(2000);
    splitFixturesByPatch(instances, engine->patchCache(), patched, fixtures);
    EXPECT_TRUE(patched.none());
    EXPECT_EQ(fixtures.count(), 2u);
    EXPECT_TRUE(fixtures.test(record.created.fixtures[0].fixtureId));
    EXPECT_TRUE(fixtures.test(record.created.fixtures[1].fixtureId));
    EXPECT_FALSE(fixtures.test(record.created.fixtures[2].fixtureId));
    EXPECT_NE(extra, 0xFFFFFFFFu);
}

// The patch cache tells the patched fixture apart: it moves to the patched
// set, the unpatched ones with all their instances in the set stay.
TEST_F(FixtureCreation, APatchedFixtureOfTheDeletedInstancesMovesToThePatchedSet)
{
    FixtureCreationUndo record = create(3);
    const auto& fixtures = record.created.fixtures;
    patch(fixtures[1].fixtureId, 1, 40);
    ASSERT_TRUE(engine->patchCache().isFixturePatched(static_cast<std::int32_t>(fixtures[1].fixtureId)));
    Pellin::Bitvector instances(4000);
    for (const auto& entry : fixtures)
        instances.set(static_cast<std::size_t>(entry.instanceId));
    Pellin::Bitvector patched(2000);
    Pellin::Bitvector empty(2000);
    splitFixturesByPatch(instances, engine->patchCache(), patched, empty);
    EXPECT_EQ(patched.count(), 1u);
    EXPECT_TRUE(patched.test(fixtures[1].fixtureId));
    EXPECT_EQ(empty.count(), 2u);
    EXPECT_TRUE(empty.test(fixtures[0].fixtureId));
    EXPECT_TRUE(empty.test(fixtures[2].fixtureId));
}

// Three fixtures of the four-element model: the first patched at both patch
// points, the second at patch point 0, both without instances; the third
// patched and placed.
class PatchedFixtures : public FixtureCreation
{
protected:
    void SetUp() override
    {
        FixtureCreation::SetUp();
        record = create(3);
        for (const auto& entry : record.created.fixtures)
            ids.push_back(entry.fixtureId);
        edit([&] {
            for (std::size_t i = 0; i < 2; ++i)
                TarnelOperations::removeFixtureInstanceObject(
                    static_cast<std::uint32_t>(record.created.fixtures[i].instanceId));
        });
        patch(ids[0], 0, 0);
        patch(ids[0], 1, 0);
        patch(ids[1], 0, 10);
        patch(ids[2], 0, 20);
        ASSERT_EQ(engine->patchCache().entries().size(), 8u);
    }
    FixtureCreationUndo record;
    std::vector<std::uint32_t> ids;
};

TEST_F(PatchedFixtures, OnlyFixturesLeftWithoutPatchAndInstanceAreOrphaned)
{
    using Entry = PatchRecordContainer::Entry;
    auto ofFixture = [](std::uint32_t id) {
        return [id](const Entry& entry) { return entry.objectId == static_cast<std::int32_t>(id); };
    };
    const struct
    {
        const char* what;
        std::function<bool(const Entry&)> pick;
        std::set<std::uint32_t> orphaned;
    } cases[] = {
        {"all of the first fixture's patch", ofFixture(ids[0]), {ids[0]}},
        {"the first fixture keeps its patch point 1",
         [&](const Entry& entry) { return ofFixture(ids[0])(entry) && entry.patchPoint == 0; },
         {}},
        {"all of the second fixture's patch", ofFixture(ids[1]), {ids[1]}},
        {"the second fixture keeps its second element",
         [&](const Entry& entry) { return entry.elementId == static_cast<std::int32_t>(elementOf(ids[1], 0)); },
         {}},
        {"the third fixture is still placed", ofFixture(ids[2]), {}},
        {"the whole patch", [](const Entry&) { return true; }, {ids[0], ids[1]}},
        {"nothing", [](const Entry&) { return false; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Pellin::Bitvector orphaned = fixturesLeftOrphaned(cached(c.pick), engine->patchCache());
        ASSERT_EQ(orphaned.size(), 2000u);
        std::set<std::uint32_t> found;
        for (auto id = orphaned.find_first(); id != Pellin::Bitvector::npos; id = orphaned.find_next(id))
            found.insert(static_cast<std::uint32_t>(id));
        EXPECT_EQ(found, c.orphaned);
    }

    // Fixtures and elements beyond their arrays and video controller records
    // are passed over.
    PatchRecordContainer odd;
    odd.append(Entry{5000, 9999, -1, 1, 0, 0, 3, 3, 0});
    odd.append(Entry{-1, 9999, -1, 1, 0, 0, 3, 3, 0});
    odd.append(Entry{static_cast<std::int32_t>(ids[1]), static_cast<std::int32_t>(elementOf(ids[1], 0)), 7, 1, 0, 0,
                     3, 3, 0});
    EXPECT_TRUE(fixturesLeftOrphaned(odd, engine->patchCache()).none());
}

TEST_F(PatchedFixtures, AnotherFixtureTakesThePatchPointsAndBaseAddressesOfTheRecords)
{
    using Footprint = std::tuple<std::int32_t, std::int32_t, std::uint64_t, std::uint16_t, std::uint16_t>;
    auto footprints = [](const PatchRecordContainer& records) {
        std::set<Footprint> all;
        for (const PatchRecordContainer::Entry& entry : records) {
            EXPECT_EQ(entry.containerId, -1);
            all.emplace(entry.objectId, entry.elementId, entry.patchPoint, entry.address, entry.width);
        }
        return all;
    };
    const PatchRecordContainer first = cached(
        [&](const PatchRecordContainer::Entry& entry) { return entry.objectId == static_cast<std::int32_t>(ids[0]); });
    ASSERT_EQ(first.size(), 4u);
    const auto second = static_cast<std::int32_t>(ids[1]);
    auto element = [&](std::size_t index) { return static_cast<std::int32_t>(elementOf(ids[1], index)); };

    PatchRecordContainer out;
    out.append(PatchRecordContainer::Entry{1, 2, -1, 3, 0, 4, 1, 1, 0});
    patchRecordsForFixture(out, first, ids[1]);
    // Only the entries at offset 0 give a base: address 0 at patch point 0
    // and address 0 at patch point 1, each on its own universe.
    const std::set<Footprint> expected{{second, element(0), 0, 0, 3},
                                       {second, element(1), 0, 3, 3},
                                       {second, element(2), 1, 0, 2},
                                       {second, element(3), 1, 2, 2}};
    EXPECT_EQ(footprints(out), expected);

    // The fixture's current model counts, as the open edit sees it: a model
    // of two elements of 4 channels each at patch point 0.
    edit([&] {
        const std::uint32_t wide = addModel(FixtureModelKey(12, 35, 1), 2, 0, 4);
        Archive::editObject<Fixture>(ids[1])->setModelId(wide);
        patchRecordsForFixture(out, first, ids[1]);
    });
    EXPECT_EQ(footprints(out), (std::set<Footprint>{{second, element(0), 0, 0, 4}, {second, element(1), 0, 4, 4}}));

    // Absent fixtures, ids beyond the array and video records give nothing.
    for (const std::uint32_t bad : {1999u, 2000u, 5000u, NoId}) {
        patchRecordsForFixture(out, first, bad);
        EXPECT_TRUE(out.empty()) << bad;
    }
    PatchRecordContainer video;
    video.append(PatchRecordContainer::Entry{3, 4, 7, 1, 0, 0, 3, 3, 0});
    patchRecordsForFixture(out, video, ids[1]);
    EXPECT_TRUE(out.empty());
}

TEST(GroupMask, OnlyFixtureAndElementMembersAreMarked)
{
    Group group;
    group.insertKey(FixOrGroupKey::make(1, 5));
    group.insertKey(FixOrGroupKey::make(3, 6));
    group.insertKey(FixOrGroupKey::make(7, 300));
    group.insertKey(FixOrGroupKey::make(22, 2));
    group.insertKey(FixOrGroupKey::make(1, 2500)); // beyond the mask
    Pellin::Bitvector mask(2000);
    group.markMembers(mask);
    EXPECT_EQ(mask.count(), 2u);
    EXPECT_TRUE(mask.test(5));
    EXPECT_TRUE(mask.test(300));
}

} // namespace FixtureCreationOperationsTestFile
