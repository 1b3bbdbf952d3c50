// Fixture creation within capacity and its undo replay, on a project
// activated by the real engine: the checks run in their order (fixtures,
// instances, elements, then the model's default group with the extra line
// about default groups); undo takes the created fixtures away with the
// model's emptied default group, redo brings them back under their ids at
// their positions and in their places in that group; an instance moved to
// the fixture it belongs to changes nothing; a group marks only the members
// that name fixtures or fixture elements.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "project_file/test_project.h"
#include "text_utils/text_utils.h"

#include <gtest/gtest.h>

#include <memory>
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

    static std::uint32_t addModel(const FixtureModelKey& key, int elements, std::int32_t modelClass = 0)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = key;
        model->getSpec().name = QStringLiteral("Spot");
        model->getSpec().modelClass = modelClass;
        model->getSpec().shape = 3;
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement element;
            element.elementIndex = static_cast<std::uint16_t>(i);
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
    std::uint32_t defaultGroup() const { return UsageTracker::getDefaultGroupOfFixtureModel(ModelKey.getWord()); }

    std::uint32_t modelId = 0;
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
