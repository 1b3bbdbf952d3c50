#include "operations/timeline_element_operations.h"
#include "operations_objects.h"
#include "operations_project.h"

#include "model/core/timeline_view_state.h"

#include <stdexcept>

namespace TimelineElementOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class TimelineElementOperations : public ProjectTest
{
protected:
    // A timeline with a Wave element on the rows and its own frame array,
    // named and with fade times; (timeline, element, frame array).
    struct Placed
    {
        std::uint32_t timeline = 0;
        std::uint32_t element = 0;
        std::uint32_t frameArray = 0;
    };
    Placed addEffect(std::initializer_list<FixOrGroupKey> rows, std::uint32_t timelineId = 0xFFFFFFFFu)
    {
        Placed placed;
        edit([&] {
            placed.frameArray = add(std::make_shared<FrameArray>());
            placed.timeline = timelineId == 0xFFFFFFFFu ? add(makeTimeline()) : timelineId;
            TimelineOperations ignored;
            placed.element = addTimelineElement(*Archive::editObject<Timeline>(placed.timeline),
                                                makeElement(TimelineElWave, rows), 1000, 5000, 200, 300, 0xFFFFFFFFu,
                                                static_cast<std::int32_t>(placed.frameArray), QStringLiteral("Sweep"),
                                                ignored);
        });
        return placed;
    }
};

TEST_F(TimelineElementOperations, TheOnlyRowTakesTheElementAndFrameArrayOneOfThreeOnlyUnlinks)
{
    const Placed alone = addEffect({fixtureKey(1)});
    const Placed shared = addEffect({fixtureKey(1), fixtureKey(2), fixtureKey(3)});
    const Placed other = addEffect({fixtureKey(2)}, alone.timeline);
    const auto objectsBefore = savedObjects();
    const TrackerState trackerBefore = trackerState();

    RemovedTimelineElements removed;
    TimelineBuilder::Operations operations;
    edit([&] { removeRowKeyFromTimelines(fixtureKey(1), removed, operations); });
    EXPECT_FALSE(committed<Timeline>(alone.timeline)->hasElement(alone.element));
    EXPECT_TRUE(committed<Timeline>(alone.timeline)->hasElement(other.element));
    EXPECT_FALSE(committed<FrameArray>(alone.frameArray));
    EXPECT_TRUE(operations[alone.timeline].count(alone.frameArray)); // the removal of its rendering
    EXPECT_EQ(committed<Timeline>(shared.timeline)->getElement(shared.element).linkedRows,
              (std::set<FixOrGroupKey>{fixtureKey(2), fixtureKey(3)}));
    EXPECT_TRUE(committed<FrameArray>(shared.frameArray));
    EXPECT_TRUE(UsageTracker::getRowLinkTimelines(fixtureKey(1).toUInt64()).empty());

    edit([&] { restoreRowKeyInTimelines(removed, operations); });
    const auto timeline = committed<Timeline>(alone.timeline);
    ASSERT_TRUE(timeline->hasElement(alone.element));
    EXPECT_EQ(timeline->getElementName(alone.element), "Sweep");
    EXPECT_EQ(timeline->getElementTimeRange(alone.element), (std::uint64_t(5000) << 32) | 1000u);
    EXPECT_EQ(timeline->getFragmentFadeTime(alone.element), 200);
    EXPECT_EQ(timeline->getFragmentReleaseTime(alone.element), 300);
    EXPECT_EQ(timeline->getElementFrameArrayId(alone.element), alone.frameArray);
    EXPECT_TRUE(operations[alone.timeline].count(0x10000000u | alone.frameArray));
    // Only the shared element's frame array differs: losing and regaining a
    // row renames it each time, so the builder renders it anew.
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>{"changed 9:" + std::to_string(shared.frameArray)});
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
}

TEST_F(TimelineElementOperations, AnIndexWithoutAnElementThrowsAndTheRolledBackEditChangesNothing)
{
    const Placed placed = addEffect({fixtureKey(1)});
    const auto objectsBefore = savedObjects();
    RemovedTimelineElements removed;
    TimelineBuilder::Operations operations;
    {
        Archive::EditContext context;
        try {
            removeTimelineElements({{placed.timeline, {placed.element, 77}}}, removed, operations);
            ADD_FAILURE() << "no error for element 77";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "element doesn't exist");
        }
    }
    EXPECT_EQ(changesSince(objectsBefore), std::vector<std::string>());
}

TEST_F(TimelineElementOperations, ShorteningMovesAVisibleRangeEndingBeyondTheNewLength)
{
    struct Case
    {
        const char* what;
        bool stored;
        std::int32_t start;
        std::int32_t end;
        std::int32_t expectedStart;
        std::int32_t expectedEnd;
    };
    const std::vector<Case> cases = {
        {"view 4000-9000", true, 4000, 9000, 0, 5000},
        {"view 1000-3000", true, 1000, 3000, 1000, 3000},
        {"view 6000-8000", true, 6000, 8000, 3000, 5000},
        {"no view stored", false, 0, 0, 0, 5000},
    };
    for (const Case& c : cases) {
        std::uint32_t timelineId = 0;
        edit([&] {
            timelineId = add(makeTimeline(20000));
            auto view = Archive::ObjectPtr<TimelineViewState>(Archive::getMod(35, 8));
            ASSERT_TRUE(view) << c.what;
            if (c.stored) {
                TimelineTransformData transform;
                transform.visibleStart = c.start;
                transform.visibleEnd = c.end;
                view->setTimelineTransform(timelineId, transform);
            }
        });
        std::int32_t previous = 0;
        edit([&] { previous = setTimelineLength(*Archive::editObject<Timeline>(timelineId), 5000); });
        EXPECT_EQ(previous, 20000) << c.what;
        EXPECT_EQ(committed<Timeline>(timelineId)->getLength(), 5000) << c.what;
        const auto transform =
            Archive::ConstObjectPtr<TimelineViewState>(Archive::get(35, 8))->getTimelineTransform(timelineId);
        ASSERT_TRUE(transform) << c.what;
        EXPECT_EQ(transform->visibleStart, c.expectedStart) << c.what;
        EXPECT_EQ(transform->visibleEnd, c.expectedEnd) << c.what;
    }
}

TEST_F(TimelineElementOperations, SpareRowsAreAddedOnlyAfterAUsedLastRowAndTrimmedToOne)
{
    std::uint32_t timelineId = 0;
    edit([&] {
        auto timeline = makeTimeline();
        for (int i = 0; i < 3; ++i)
            timeline->appendRow(); // rows 0 to 3
        timelineId = add(timeline);
        TimelineOperations ignored;
        addTimelineElement(*Archive::editObject<Timeline>(timelineId), makeElement(TimelineElScene, {objectRowKey(5, 1)}),
                           0, 1000, 0, 0, 0xFFFFFFFFu, -1, QString(), ignored);
    });
    std::int32_t added = 0;
    edit([&] { added = ensureSpareTimelineRow(*Archive::editObject<Timeline>(timelineId)); });
    EXPECT_EQ(added, -1); // the last row (3) is not in use
    std::vector<std::uint32_t> trimmed;
    edit([&] { trimSpareTimelineRows(*Archive::editObject<Timeline>(timelineId), trimmed); });
    EXPECT_EQ(trimmed, std::vector<std::uint32_t>{2});
    EXPECT_EQ(committed<Timeline>(timelineId)->getRows(), (std::vector<std::uint32_t>{0, 1, 3}));
    edit([&] { restoreTimelineRows(*Archive::editObject<Timeline>(timelineId), trimmed); });
    EXPECT_EQ(committed<Timeline>(timelineId)->getRows(), (std::vector<std::uint32_t>{0, 1, 2, 3}));

    // A used last row 1023: no id is left for a spare one.
    std::uint32_t full = 0;
    edit([&] {
        auto timeline = makeTimeline();
        while (timeline->getLastRow() < 1023)
            timeline->appendRow();
        full = add(timeline);
        TimelineOperations ignored;
        addTimelineElement(*Archive::editObject<Timeline>(full), makeElement(TimelineElScene, {objectRowKey(5, 1023)}),
                           0, 1000, 0, 0, 0xFFFFFFFFu, -1, QString(), ignored);
    });
    edit([&] { added = ensureSpareTimelineRow(*Archive::editObject<Timeline>(full)); });
    EXPECT_EQ(added, -1);
    EXPECT_EQ(committed<Timeline>(full)->getLastRow(), 1023);

    // A used last row below the limit gets its spare row.
    edit([&] {
        TimelineOperations ignored;
        addTimelineElement(*Archive::editObject<Timeline>(timelineId),
                           makeElement(TimelineElScene, {objectRowKey(5, 3)}), 0, 1000, 0, 0, 0xFFFFFFFFu, -1,
                           QString(), ignored);
        added = ensureSpareTimelineRow(*Archive::editObject<Timeline>(timelineId));
    });
    EXPECT_EQ(added, 4);
}

TEST_F(TimelineElementOperations, ElementFeaturesAreCountedByType)
{
    std::uint32_t timelineId = 0;
    edit([&] { timelineId = add(makeTimeline()); });
    const std::uint32_t before = UsageTracker::getGuiFeatureUseCount(38);
    std::uint32_t index = 0;
    edit([&] {
        TimelineOperations ignored;
        index = addTimelineElement(*Archive::editObject<Timeline>(timelineId),
                                   makeElement(TimelineElDirectColour, {fixtureKey(1)}), 0, 1000, 0, 0, 0xFFFFFFFFu,
                                   -1, QString(), ignored);
    });
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(38), before + 1);
    edit([&] {
        TimelineOperations ignored;
        removeTimelineElement(*Archive::editObject<Timeline>(timelineId), index, ignored);
    });
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(38), before);
}

TEST_F(TimelineElementOperations, SeveralKeysOfOneBatchComeBackOnTheSameElement)
{
    // Two keys leave an element of three rows (both unlinked), and two keys
    // leave an element of two rows (unlinked, then the element itself).
    const Placed three = addEffect({fixtureKey(1), fixtureKey(2), fixtureKey(3)});
    const Placed two = addEffect({fixtureKey(1), fixtureKey(2)});
    const auto objectsBefore = savedObjects();
    const TrackerState trackerBefore = trackerState();
    RemovedTimelineElements removed;
    TimelineBuilder::Operations operations;
    edit([&] {
        removeRowKeyFromTimelines(fixtureKey(1), removed, operations);
        removeRowKeyFromTimelines(fixtureKey(2), removed, operations);
    });
    EXPECT_EQ(committed<Timeline>(three.timeline)->getElement(three.element).linkedRows,
              std::set<FixOrGroupKey>{fixtureKey(3)});
    EXPECT_FALSE(committed<Timeline>(two.timeline)->hasElement(two.element));
    edit([&] { restoreRowKeyInTimelines(removed, operations); });
    EXPECT_EQ(committed<Timeline>(three.timeline)->getElement(three.element).linkedRows,
              (std::set<FixOrGroupKey>{fixtureKey(1), fixtureKey(2), fixtureKey(3)}));
    EXPECT_EQ(committed<Timeline>(two.timeline)->getElement(two.element).linkedRows,
              (std::set<FixOrGroupKey>{fixtureKey(1), fixtureKey(2)}));
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    // Frame arrays of elements that lost and regained rows were renamed for rendering.
    for (const std::string& change : changesSince(objectsBefore))
        EXPECT_EQ(change.rfind("changed 9:", 0), 0u) << change;
}

} // namespace TimelineElementOperationsTestFile
