/*
 * Runs applyPatch and removePatch on a small project and compares the committed state with
 * snapshots taken beforehand. SetUp builds one fixture in a group, three controllers and two
 * universes, then caches the controllers' patch usage so that a later patch change shows in their
 * dirty flags. The tests patch inside edit, which must end before committed, dirty or levelsAt can
 * read the result. Levels handed out by removePatch go back in through applyPatch, and the round
 * trip has to leave no difference.
 */
#include "operations/fixture_creation.h"
#include "operations/patch_operations.h"
#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/frame_array.h"

namespace PatchOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class Patching : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The order follows the references: the model is added and told to the usage tracker
        // before createFixture names its key and id, the group needs the fixture's key, and the
        // universes need the ids of their controllers.
        edit([&] {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = FixtureModelKey(12, 34, 1);
            model->addElement(FixtureModelElement());
            const auto modelId = static_cast<std::uint32_t>(add(model));
            UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>(Archive::getFromContext(34, modelId)));
            FixtureSettings settings;
            settings.modelKey = FixtureModelKey(12, 34, 1);
            settings.modelId = modelId;
            settings.userNumber = 1;
            fixture = createFixture(settings);
            // Keeps the last id the loop meets; the model was given a single element.
            for (const std::uint32_t id : Archive::ConstObjectPtr<Fixture>(Archive::getFromContext(2, fixture))->getElementIds())
                element = id;
            group = static_cast<std::uint32_t>(add(makeGroup({fixtureKey(fixture)})));
            UsageTracker::addUsage(2, fixture, 5, group);
            for (std::uint32_t& c : controllers)
                c = static_cast<std::uint32_t>(add(std::make_shared<Controller>()));
            artNet = static_cast<std::uint32_t>(
                add(std::make_shared<Universe>(controllers[0], Universe::Address(OutputProtocol::ArtNet, 1))));
            sacn = static_cast<std::uint32_t>(
                add(std::make_shared<Universe>(controllers[1], Universe::Address(OutputProtocol::Sacn, 1))));
            // Slot n holds n % 200, so no prepared level can equal the 255 that an unpatched slot
            // reads. Slot 10 holds 10, and slot 510 holds 510 - 400 = 110.
            const auto levels = Archive::editObject<Universe>(sacn);
            for (std::size_t slot = 0; slot < 512; ++slot)
                levels->setChannelPriority(slot, static_cast<std::uint8_t>(slot % 200));
        });
        // Cached outside a transaction, so a patch change can mark it dirty.
        const PatchCache cache;
        for (const std::uint32_t c : controllers)
            UsageTracker::getControllerPatchUsage(c, cache);
    }

    // Two entries for the same element: three slots from 0 in the Art-Net universe, and a range
    // chosen by the caller in the sACN one. SetUp gives distinct levels to the sACN universe
    // alone, so the level checks read that one.
    FixturePatch patch(std::uint16_t sacnStart = 10, std::uint16_t count = 3) const
    {
        return {{fixture, element, artNet, 256, 0, 3}, {fixture, element, sacn, 256, sacnStart, count}};
    }

    // Gives 255 when the controller has no cached usage, which keeps a missing record apart from
    // the flag values 0 and 1.
    static std::uint8_t dirty(std::uint32_t controller)
    {
        const auto record = UsageTracker::committedRecord<UsageRecords::ControllerUsage>();
        const auto it = record->patchUsage.find(controller);
        return it == record->patchUsage.end() ? 255 : it->second.dirty;
    }

    // The range is not checked: first + count must stay within the stored priorities.
    static std::vector<std::uint8_t> levelsAt(std::uint32_t universe, std::size_t first, std::size_t count)
    {
        const auto& all = committed<Universe>(universe)->getChannelPriorities();
        return std::vector<std::uint8_t>(all.begin() + first, all.begin() + first + count);
    }

    std::uint32_t fixture = 0;
    std::uint32_t element = 0;
    std::uint32_t group = 0;
    std::uint32_t controllers[3] = {};
    std::uint32_t artNet = 0;
    std::uint32_t sacn = 0;
};

TEST_F(Patching, AnEmptyPatchDoesNothingAtAll)
{
    const SavedObjects before = savedObjects();
    TimelineBuilder::Operations operations;
    edit([&] {
        applyPatch({}, nullptr, operations);
        // One entry put in beforehand shows that an empty patch neither clears the list nor
        // appends to it.
        SavedPatchLevels levels{{1}};
        removePatch({}, &levels, operations);
        EXPECT_EQ(levels.size(), 1u);
    });
    EXPECT_TRUE(operations.empty());
    EXPECT_TRUE(changesSince(before).empty());
    EXPECT_EQ(dirty(controllers[0]), 0);
}

TEST_F(Patching, TwoUniversesMarkTheirControllersAndTheRowsOfTheFixture)
{
    std::uint32_t timeline = 0;
    edit([&] {
        timeline = static_cast<std::uint32_t>(add(makeTimeline()));
        TimelineOperations ignored;
        // The element plays the group, not the fixture, so applyPatch has to find this timeline
        // through the fixture's membership.
        addTimelineElement(*Archive::editObject<Timeline>(timeline), makeElement(TimelineElWave, {groupKey(group)}),
                           1000, 5000, 200, 300, 0xFFFFFFFFu, -1, QStringLiteral("Sweep"), ignored);
    });
    PatchChangeTracker tracker;
    TimelineBuilder::Operations operations;
    edit([&] {
        for (const FixturePatchEntry& entry : patch())
            tracker.addEntry(entry);
        applyPatch(patch(), nullptr, operations);
    });
    EXPECT_EQ(tracker.universes().count(), 2u);
    // The first two keys are the ones addPatchRowKeys yields for a patch change; the others lead
    // from the group down to the patched element.
    for (const FixOrGroupKey& key : {groupKey(1), objectRowKey(5, 0xFFFF), groupKey(group), fixtureKey(fixture),
                                     fixtureElementRowKey(fixture, element)})
        EXPECT_EQ(tracker.keys().count(key), 1u) << key.toUInt64();
    EXPECT_EQ(operations.count(timeline), 1u);
    EXPECT_EQ(dirty(controllers[0]), 1);
    EXPECT_EQ(dirty(controllers[1]), 1);
    // No universe names the third controller, so its cached usage must stay clean.
    EXPECT_EQ(dirty(controllers[2]), 0);
    PatchRecord registered;
    registered.objectId = element;
    registered.startChannel = 10;
    registered.channelCount = 3;
    EXPECT_EQ(committed<Universe>(sacn)->getPatchRecords().count(registered), 1u);
}

TEST_F(Patching, UnpatchingHandsOutTheLevelsAndPatchingBackRestoresThem)
{
    TimelineBuilder::Operations operations;
    edit([&] { applyPatch(patch(), nullptr, operations); });
    // Taken while patched, so the last check covers removing and applying again, not the first
    // patch.
    const SavedObjects before = savedObjects();
    SavedPatchLevels levels;
    edit([&] { removePatch(patch(), &levels, operations); });
    // Two entries are removed but one list comes back: the Art-Net universe hands out no levels.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], (std::vector<std::uint8_t>{10, 11, 12}));
    EXPECT_EQ(levelsAt(sacn, 10, 3), (std::vector<std::uint8_t>{255, 255, 255}));
    // The slot just before the range keeps its own level.
    EXPECT_EQ(levelsAt(sacn, 9, 1), std::vector<std::uint8_t>{9});
    EXPECT_TRUE(committed<Universe>(sacn)->getPatchRecords().empty());
    edit([&] { applyPatch(patch(), &levels, operations); });
    EXPECT_TRUE(changesSince(before).empty());
}

TEST_F(Patching, SlotsBeyondTheBufferAreNeverWritten)
{
    TimelineBuilder::Operations operations;
    // Five slots from 510 would reach 514, but the last slot is 511, so two remain to be saved and
    // reset.
    edit([&] { applyPatch(patch(510, 5), nullptr, operations); });
    const SavedObjects before = savedObjects();
    SavedPatchLevels levels;
    edit([&] { removePatch(patch(510, 5), &levels, operations); });
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].size(), 2u);
    EXPECT_EQ(levelsAt(sacn, 510, 2), (std::vector<std::uint8_t>{255, 255}));
    // Longer saved levels than slots still stop at the end.
    levels[0].resize(5, 7);
    // Slots 510 and 511 get 110 and 111 back; the three added sevens would belong to slots 512 to
    // 514 and must go nowhere.
    edit([&] { applyPatch(patch(510, 5), &levels, operations); });
    EXPECT_EQ(levelsAt(sacn, 510, 2), (std::vector<std::uint8_t>{110, 111}));
    EXPECT_TRUE(changesSince(before).empty());
}

} // namespace PatchOperationsTestFile
