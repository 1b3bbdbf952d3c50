/*
 * Checks which row keys a fixture is reached by, and which timeline work follows from a change to
 * such a key. calculateUsedRowKeys collects the keys of the fixture and its containers into a set;
 * addRowKeyOperations then finds the timelines playing a key and adds time points or frame array
 * keys to a map by timeline id. The tests build the expected work with addTimeKey and
 * addFrameArrayKey and compare it whole, so extra work fails as well as missing work.
 */
#include "operations/row_keys.h"
#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"

namespace RowKeysTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class RowKeys : public ProjectTest
{
protected:
    // Adds a timeline whose one element plays the rows; the frame array is
    // made when asked. Returns (timeline, element index).
    std::pair<std::uint32_t, std::uint32_t> addPlayingTimeline(std::int32_t type,
                                                               std::initializer_list<FixOrGroupKey> rows,
                                                               bool withFrameArray, std::int32_t start = 1000,
                                                               std::int32_t end = 3000)
    {
        std::uint32_t timelineId = 0;
        std::uint32_t index = 0;
        edit([&] {
            // -1 tells addTimelineElement that the element has no frame array.
            std::int32_t frameArrayId = -1;
            if (withFrameArray)
                frameArrayId = static_cast<std::int32_t>(add(std::make_shared<FrameArray>()));
            timelineId = add(makeTimeline());
            auto timeline = Archive::editObject<Timeline>(timelineId);
            TimelineOperations ignored;
            // The operations caused by adding the element are dropped, so that a test sees just
            // the work it asks for itself.
            index = addTimelineElement(*timeline, makeElement(type, rows), start, end, 0, 0, 0xFFFFFFFFu, frameArrayId,
                                       QString(), ignored);
        });
        return {timelineId, index};
    }
};

TEST_F(RowKeys, AFixtureInNothingYieldsOnlyItsOwnKeyOnceAndADaliFixtureItsElementKey)
{
    Archive::ObjectId plain = 0;
    Archive::ObjectId dali = 0;
    edit([&] {
        plain = add(std::make_shared<Fixture>());
        auto daliFixture = std::make_shared<Fixture>();
        daliFixture->setDaliColourKind(2);
        dali = add(daliFixture);
    });
    RowKeySet keys;
    calculateUsedRowKeys(plain, -1, keys);
    EXPECT_EQ(keys, RowKeySet{fixtureKey(plain)});
    // Keys are added to what the set already holds; a second call for the same fixture must not
    // make it grow.
    calculateUsedRowKeys(plain, -1, keys);
    EXPECT_EQ(keys.size(), 1u);

    RowKeySet daliKeys;
    // No element is named here either, yet the DALI colour kind turns the result into an element
    // key instead of the fixture's own key.
    calculateUsedRowKeys(dali, -1, daliKeys);
    ASSERT_EQ(daliKeys.size(), 1u);
    EXPECT_EQ(daliKeys.begin()->getKind(), FixOrGroupKey::FixtureElementByIndex);

    RowKeySet elementKeys;
    calculateUsedRowKeys(plain, 0x1234, elementKeys);
    ASSERT_EQ(elementKeys.size(), 1u);
    // The kind comes first, then fixture id and element with the high byte first: 0x1234 becomes
    // 0x12, 0x34. The id's high byte is written as 0, so the expectation holds for ids below 256,
    // which a fresh project gives.
    const FixOrGroupKey::Bytes expected = {2, 0, static_cast<std::uint8_t>(plain), 0x12, 0x34, 0, 0, 0};
    EXPECT_EQ(elementKeys.begin()->bytes(), expected);
}

TEST_F(RowKeys, NestedGroupsMatricesAndTheSpaceAreAddedAndACycleEnds)
{
    Archive::ObjectId fixture = 0;
    Archive::ObjectId g1 = 0, g2 = 0, g3 = 0, matrix = 0, space = 0;
    edit([&] {
        fixture = add(std::make_shared<Fixture>());
        g1 = add(makeGroup({fixtureKey(fixture)}, 11));
        g2 = add(makeGroup({groupKey(g1)}, 12));
        g3 = add(makeGroup({groupKey(g2)}, 13));
        // A cycle: g1 also holds g3.
        Archive::editObject<Group>(g1)->insertKey(groupKey(g3));
        // The matrix and the fixture instance refer to the fixture in ways of their own, next to
        // the group chain.
        auto pixelMatrix = std::make_shared<PixelMatrix>();
        pixelMatrix->addFixture(PixmatFixtureInfo({static_cast<std::uint32_t>(fixture)}, QPoint(0, 0)),
                                DatabasePixelMatrixContext());
        matrix = add(pixelMatrix);
        space = add(std::make_shared<Space>());
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        SpaceLocation location;
        location.spaceId = space;
        instance->setLocation(location);
        add(instance);
    });
    // No usage was entered by hand for these objects, so the project is activated after they are
    // committed and before the tracker is asked who uses the fixture.
    edit([] { UsageTracker::activateProject(); });

    RowKeySet keys;
    calculateUsedRowKeys(fixture, -1, keys);
    // The chain runs from g1 to g2 to g3 and back to g1. The walk has to stop there, with each
    // group in the set once.
    const RowKeySet expected = {fixtureKey(fixture), groupKey(g1), groupKey(g2), groupKey(g3),
                                objectRowKey(FixOrGroupKey::PixelMatrix, matrix), objectRowKey(22, space)};
    EXPECT_EQ(keys, expected);

    RowKeySet patchKeys;
    // These two keys do not depend on a fixture, so the set is filled without naming one.
    addPatchRowKeys(patchKeys);
    EXPECT_EQ(patchKeys, (RowKeySet{groupKey(1), objectRowKey(5, 0xFFFF)}));
}

TEST_F(RowKeys, FixtureKeysGetTimePointsOnlyWhenFullOrRecordingAndFrameArraysANewNameEveryCall)
{
    Archive::ObjectId fixture = 0;
    edit([&] { fixture = add(std::make_shared<Fixture>()); });
    // The two timelines have different times, 1000 to 3000 and 2000 to 4000, so work filed under
    // the wrong one would show.
    const auto [effectTimeline, effectIndex] = addPlayingTimeline(TimelineElPerlinNoise, {fixtureKey(fixture)}, true);
    const auto [recordingTimeline, recordingIndex] =
        addPlayingTimeline(TimelineElRecording, {fixtureKey(fixture)}, false, 2000, 4000);
    const std::uint32_t frameArrayId =
        committed<Timeline>(effectTimeline)->getElementFrameArrayId(effectIndex);

    TimelineBuilder::Operations operations;
    QUuid firstName;
    edit([&] {
        addRowKeyOperations(fixtureKey(fixture), operations, false);
        firstName = Archive::findCommittedObject<FrameArray>(frameArrayId)->getUuid();
    });
    // Without the full flag the effect gets its frame array key but no time points, while the
    // recording gets its start and end as points that are not full.
    TimelineOperations effectWork;
    addFrameArrayKey(effectWork, frameArrayId, effectIndex);
    EXPECT_EQ(operations[effectTimeline], effectWork);
    TimelineOperations recordingWork;
    addTimeKey(recordingWork, 2000, false);
    addTimeKey(recordingWork, 4000, false);
    EXPECT_EQ(operations[recordingTimeline], recordingWork);

    // Full: every element gets full time points, except recordings.
    TimelineBuilder::Operations full;
    edit([&] { addRowKeyOperations(fixtureKey(fixture), full, true); });
    // The same expectation is extended rather than rebuilt: full adds 1000 and 3000 to the effect
    // and leaves the recording's work as it was.
    addTimeKey(effectWork, 1000, true);
    addTimeKey(effectWork, 3000, true);
    EXPECT_EQ(full[effectTimeline], effectWork);
    EXPECT_EQ(full[recordingTimeline], recordingWork);
    // The frame array was renamed again by the second call, although its content is the same.
    const QUuid secondName = committed<FrameArray>(frameArrayId)->getUuid();
    EXPECT_NE(secondName, firstName);
}

TEST_F(RowKeys, GroupKeysGetTimePointsForEveryElementAndVanishedTimelinesNoEntry)
{
    Archive::ObjectId group = 0;
    edit([&] { group = add(makeGroup({}, 21)); });
    const auto [timelineId, index] = addPlayingTimeline(TimelineElScene, {groupKey(group)}, false);
    const auto [goneId, goneIndex] = addPlayingTimeline(TimelineElScene, {groupKey(group)}, false);
    TimelineBuilder::Operations operations;
    // The removal and the lookup share one open transaction. The group's usage can still name the
    // removed timeline at that point, so addRowKeyOperations has to cope with an id that no longer
    // leads to an object.
    Archive::EditContext context;
    Archive::removeObject(14, Archive::get(14, goneId));
    addRowKeyOperations(groupKey(group), operations, true);
    TimelineOperations expected;
    addTimeKey(expected, 1000, true);
    addTimeKey(expected, 3000, true);
    // Comparing the whole map also rules out an empty entry for the removed timeline.
    EXPECT_EQ(operations, (TimelineBuilder::Operations{{timelineId, expected}}));
    (void)index;
    (void)goneIndex;
}

TEST_F(RowKeys, IndexedRowKeysWorkOnEveryTimelineWithSuchRows)
{
    const auto [timelineId, index] = addPlayingTimeline(TimelineElScene, {objectRowKey(5, 0)}, false, 500, 1500);
    TimelineBuilder::Operations operations;
    // The element plays row 0 of kind 5, while the key asks with 0xFFFF. It must still match, as
    // that index covers the rows of this kind whatever their number.
    edit([&] { addRowKeyOperations(objectRowKey(5, 0xFFFF), operations, false); });
    TimelineOperations expected;
    addTimeKey(expected, 500, false);
    addTimeKey(expected, 1500, false);
    EXPECT_EQ(operations, (TimelineBuilder::Operations{{timelineId, expected}}));
    (void)index;
}

TEST_F(RowKeys, AddRowKeysOperationsStartsAtTheFirstIndex)
{
    Archive::ObjectId g1 = 0, g2 = 0;
    edit([&] {
        g1 = add(makeGroup({}, 31));
        g2 = add(makeGroup({}, 32));
    });
    const auto [first, firstIndex] = addPlayingTimeline(TimelineElScene, {groupKey(g1)}, false);
    const auto [second, secondIndex] = addPlayingTimeline(TimelineElScene, {groupKey(g2)}, false);
    TimelineBuilder::Operations operations;
    // The first argument is the index to start from: with 1, the key of g1 at index 0 is skipped
    // and g2 alone leads to work.
    edit([&] { addRowKeysOperations(1, {groupKey(g1), groupKey(g2)}, operations); });
    EXPECT_FALSE(operations.count(first));
    EXPECT_TRUE(operations.count(second));
    (void)firstIndex;
    (void)secondIndex;
}

} // namespace RowKeysTestFile
