#include "fake_property_lookup.h"
#include "recording_schedule_comms.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_item_cache.h"
#include "touch/event_details.h"
#include "touch/event_details_cache.h"
#include "touch/event_details_model.h"
#include "touch/event_display_data_cache.h"
#include "touch/event_edit_model.h"
#include "touch/event_instance_data_cache.h"
#include "touch/event_instance_model.h"
#include "touch/schedule_view_coordinator.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace ScheduleViewTestFile {

using namespace Touch;
using Scheduling::Views::SegmentKind;

// Monday 10 March 2025; the view shows seven days from it.
const QDate First(2025, 3, 10);
constexpr int SceneEventId = 100; // scene 10 in space 1
constexpr int TagEventId = 101;   // tag 20 in tag set 2

TimeSinceEpoch at(const QDate& date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute), QTimeZone::utc()).toSecsSinceEpoch();
}

struct Bar
{
    int column;
    int start;
    int length;
    int kind;
    bool operator==(const Bar&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bar& bar)
{
    return out << "{" << bar.column << ", " << bar.start << ", " << bar.length << ", " << bar.kind << "}";
}

class Schedule : public ::testing::Test
{
protected:
    Schedule()
    {
        displayData.add(SceneEventId, EventDisplayDataCache::SceneEvent, 10, true);
        displayData.add(TagEventId, EventDisplayDataCache::TagEvent, 20, false);
        coordinator.setCommsInterface(comms);
        coordinator.viewState().setSelectedDate(First);
    }

    // The bars drawn for the occurrences the controller reports.
    std::vector<Bar> barsFor(const EventInstanceDataContainer& instances)
    {
        comms->instances = instances;
        coordinator.refreshSchedule();
        std::vector<Bar> bars;
        for (const auto& item : coordinator.itemCache().items())
            bars.push_back({item->start.x(), item->start.y(), item->length, item->segmentKind});
        std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.column < b.column; });
        EXPECT_EQ(coordinator.viewItemCache().itemCount(), bars.size());
        return bars;
    }

    std::shared_ptr<TouchTest::FakePropertyLookup> site = TouchTest::smallSite();
    std::shared_ptr<ObjectPropertyLookup> lookup = TouchTest::FakePropertyLookup::over(site);
    EventDisplayDataCache displayData{lookup};
    std::shared_ptr<TouchTest::RecordingScheduleComms> comms = std::make_shared<TouchTest::RecordingScheduleComms>();
    ScheduleViewCoordinator coordinator{displayData, *lookup};
};

TEST_F(Schedule, OccurrencesBecomeBarsPerDay)
{
    struct Case {
        const char* what;
        TimeSinceEpoch start;
        std::int64_t duration;
        std::vector<Bar> bars;
    };
    const std::vector<Case> cases = {
        {"midnight to midnight", at(First.addDays(1), 0), 86400, {{1, 0, 1440, SegmentKind::FullLineSegment}}},
        {"over midnight", at(First, 22), 4 * 3600,
         {{0, 1320, 120, SegmentKind::FirstSegment}, {1, 0, 120, SegmentKind::LastSegment}}},
        {"three days", at(First.addDays(2), 10), 46 * 3600,
         {{2, 600, 840, SegmentKind::FirstSegment},
          {3, 0, 1440, SegmentKind::MiddleSegment},
          {4, 0, 480, SegmentKind::LastSegment}}},
        {"on the first day", at(First, 9), 8 * 3600, {{0, 540, 480, SegmentKind::WholeSegment}}},
        {"on the range end date", at(First.addDays(7), 9), 3600, {}},
        {"began two days before", at(First.addDays(-2), 12), 3 * 86400,
         {{0, 0, 1440, SegmentKind::MiddleSegment}, {1, 0, 720, SegmentKind::LastSegment}}},
        {"no time at all", at(First, 9), 0, {}},
        {"ends where the range starts", at(First.addDays(-1), 9), 15 * 3600, {}},
    };
    for (const Case& c : cases) {
        comms->sent.clear();
        comms->instances.clear();
        coordinator.clear();
        coordinator.viewState().setSelectedDate(First);
        EXPECT_EQ(barsFor({{c.start, c.duration, SceneEventId}}), c.bars) << c.what;
    }
}

TEST_F(Schedule, UnknownEventsAndNegativeIdsNeverShow)
{
    EXPECT_TRUE(barsFor({{at(First, 9), 3600, -1}, {at(First, 9), 3600, 555}}).empty());
    EXPECT_EQ(coordinator.instanceModel().getOccurrenceCount(), 0u);
}

TEST_F(Schedule, TheSpaceFilterHidesSceneEventsUntilTurnedOn)
{
    ASSERT_EQ(barsFor({{at(First, 9), 3600, SceneEventId}, {at(First, 11), 3600, TagEventId}}).size(), 2u);
    coordinator.viewState().setEventsForSpaceVisible(1, false);
    EXPECT_EQ(coordinator.instanceModel().getOccurrenceCount(), 1u);
    EXPECT_EQ(coordinator.itemCache().items().size(), 1u);
    coordinator.viewState().setEventsForSpaceVisible(1, true);
    EXPECT_EQ(coordinator.instanceModel().getOccurrenceCount(), 2u);
    coordinator.viewState().setEventsForTagSetVisible(2, false);
    EXPECT_EQ(coordinator.instanceModel().getOccurrenceCount(), 1u);
}

TEST_F(Schedule, AFloodOfLongOccurrencesIsClippedToTheVisibleDays)
{
    EventInstanceDataContainer flood;
    for (int i = 0; i < 20; ++i)
        flood.push_back({at(First.addDays(-400), 0) + i, std::int64_t(1) << 40, SceneEventId});
    const std::vector<Bar> bars = barsFor(flood);
    // One bar per visible day per occurrence, never one per day of its length.
    EXPECT_EQ(bars.size(), 20u * 7);
}

TEST_F(Schedule, TheDataCacheKeepsOneRangePendingAndRefusesEmptyRanges)
{
    EventInstanceDataCache cache;
    cache.setCommsInterface(comms);
    comms->answer = false;
    comms->sent.clear();
    EXPECT_EQ(cache.requestRange(1000, 1000), AbstractEventInstanceDataCache::EmptyRange);
    EXPECT_EQ(cache.requestRange(2000, 1000), AbstractEventInstanceDataCache::EmptyRange);
    EXPECT_TRUE(comms->sent.isEmpty());
    EXPECT_EQ(cache.earliestStart(), 292278994LL * 86400);

    QSignalSpy ready(&cache, &AbstractEventInstanceDataCache::instanceDataReady);
    emit comms->commsSignals().eventInstanceDataReceived({{5, 1, 1}});
    emit comms->commsSignals().finishedReceivingEventData();
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(cache.size(), 0u);

    comms->accept = false;
    EXPECT_EQ(cache.requestRange(0, 100), AbstractEventInstanceDataCache::Refused);
    comms->accept = true;
    EXPECT_EQ(cache.requestRange(0, 200), AbstractEventInstanceDataCache::Requested);
    emit comms->commsSignals().eventInstanceDataReceived({{50, 10, 1}, {50, 99, 1}, {20, 10, 2}});
    emit comms->commsSignals().finishedReceivingEventData();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(1).value<TimeSinceEpoch>(), 200);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.earliestStart(), 20);
    cache.removeBefore(21);
    EXPECT_EQ(cache.instancesBetween(0, 100).size(), 1u);
}

// A crowded week (a hundred bars side by side at times), reported in the
// controller's order, shuffled and again: every rebuild draws the same bars
// in the same slots, and those are the slots of adding the bars one by one.
TEST_F(Schedule, ACrowdedWeekRebuildsToTheSameBarsWhateverTheReportsOrder)
{
    std::mt19937 random(20270103);
    EventInstanceDataContainer reported;
    for (int i = 0; i < 6000; ++i) {
        const TimeSinceEpoch start = at(First, 0) + static_cast<TimeSinceEpoch>(random() % (7 * 86400));
        // Some on a coarse grid, so that starts and whole entries repeat.
        const TimeSinceEpoch rounded = i % 4 == 0 ? start - start % 3600 : start;
        reported.push_back({rounded, 60LL * (5 + static_cast<int>(random() % 176)), i % 2 ? SceneEventId : TagEventId});
    }
    coordinator.viewState().setEventsForSpaceVisible(1, true);
    coordinator.viewState().setEventsForTagSetVisible(2, true);
    struct Slot
    {
        int column;
        int start;
        int length;
        int eventId;
        int slot;
        bool operator==(const Slot&) const = default;
    };
    const auto laidOut = [this](const EventInstanceDataContainer& instances) {
        comms->instances = instances;
        coordinator.refreshSchedule();
        std::vector<Slot> bars;
        for (const auto& item : coordinator.itemCache().items())
            bars.push_back({item->start.x(), item->start.y(), item->length, item->eventId, item->overlapSlot});
        return bars;
    };
    const std::vector<Slot> first = laidOut(reported);
    ASSERT_GT(first.size(), 4500u);
    const std::vector<int> deepest = coordinator.itemCache().maxOverlapPerLine();
    EXPECT_GT(*std::max_element(deepest.begin(), deepest.end()), 50);

    // The same bars one by one into a cache of the same grid.
    Scheduling::Views::ItemCache oneByOne;
    oneByOne.reset({QSize(7, 24 * 60), Qt::Vertical, 7});
    for (const auto& item : coordinator.itemCache().items()) {
        auto copy = std::make_unique<Scheduling::Views::Item>();
        copy->start = item->start;
        copy->length = item->length;
        copy->instance = item->instance;
        copy->eventId = item->eventId;
        copy->segmentKind = item->segmentKind;
        ASSERT_TRUE(oneByOne.addItem(copy));
    }
    ASSERT_EQ(oneByOne.items().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(oneByOne.items()[i]->overlapSlot, first[i].slot) << i;

    EXPECT_EQ(laidOut(reported), first);
    EventInstanceDataContainer shuffled = reported;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    EXPECT_EQ(laidOut(shuffled), first);
    std::reverse(shuffled.begin(), shuffled.end());
    EXPECT_EQ(laidOut(shuffled), first);
}

// Of two entries of one event at one start the first reported stays, in
// one report and over two; what the set held is never replaced.
TEST_F(Schedule, TheDataCacheKeepsTheFirstEntryOfAnEventAtAStart)
{
    EventInstanceDataCache cache;
    cache.setCommsInterface(comms);
    comms->accept = true;
    comms->answer = false;
    const auto report = [&](const EventInstanceDataContainer& instances) {
        ASSERT_EQ(cache.requestRange(0, 1000), AbstractEventInstanceDataCache::Requested);
        emit comms->commsSignals().eventInstanceDataReceived(instances);
        emit comms->commsSignals().finishedReceivingEventData();
    };
    report({{50, 30, 1}, {40, 10, 2}, {50, 99, 1}, {30, 5, 1}, {50, 77, 1}});
    report({{50, 11, 1}, {60, 20, 1}, {30, 6, 1}});
    const EventInstanceDataContainer held = cache.instancesBetween(0, 1000);
    ASSERT_EQ(held.size(), 4u);
    const std::vector<std::tuple<TimeSinceEpoch, std::int64_t, int>> expected = {
        {30, 5, 1}, {40, 10, 2}, {50, 30, 1}, {60, 20, 1}};
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(std::make_tuple(held[i].start, held[i].duration, int(held[i].eventId)), expected[i]) << i;
}

TEST_F(Schedule, CommitWithoutAnEditSendsNothingAndRefreshesTheDetails)
{
    EventSeriesDetails series;
    series.eventId = SceneEventId;
    series.extent.setStartDate(First);
    series.extent.setStartTime(QTime(9, 0));
    series.extent.setDuration(3600);
    comms->series[SceneEventId] = series;
    comms->instanceDetails[{SceneEventId, First}] = {SceneEventId, series.extent, First};
    coordinator.viewState().selectInstance(SceneEventId, First);
    ASSERT_EQ(comms->sent.last(), QStringLiteral("series 100 2025-03-10"));
    EXPECT_TRUE(coordinator.detailsModel().isValid());
    EXPECT_EQ(coordinator.detailsModel().getEventName(), QStringLiteral("Welcome"));

    comms->sent.clear();
    coordinator.commit();
    // Both parts are cached: nothing to send at all.
    EXPECT_TRUE(comms->sent.isEmpty());
    EXPECT_EQ(coordinator.editModel().state(), EventEditModel::NotEditing);

    coordinator.viewState().clearSelection();
    EXPECT_FALSE(coordinator.detailsModel().isValid());
    coordinator.deleteSeries();
    coordinator.deleteInstance();
    EXPECT_TRUE(comms->sent.isEmpty());
}

TEST_F(Schedule, EditsGoToTheControllerAsTheEditModelSays)
{
    EventSeriesDetails series;
    series.eventId = SceneEventId;
    series.extent.setStartDate(First);
    series.extent.setStartTime(QTime(9, 0));
    series.extent.setDuration(3600);
    comms->series[SceneEventId] = series;
    comms->instanceDetails[{SceneEventId, First}] = {SceneEventId, series.extent, First};
    coordinator.viewState().selectInstance(SceneEventId, First);
    comms->sent.clear();

    coordinator.startEditInstance();
    coordinator.editModel().setEndDuration(std::chrono::minutes(90));
    coordinator.commit();
    EXPECT_EQ(comms->sent, QStringList({"modify instance 100 2025-03-10 mask 512"}));

    comms->sent.clear();
    coordinator.startEditSeries();
    ASSERT_TRUE(coordinator.editModel().isEditingSeries());
    coordinator.editModel().setStartTime(QTime(8, 0));
    coordinator.commit();
    EXPECT_EQ(comms->sent, QStringList({"modify series 100 mask 8"}));

    comms->sent.clear();
    coordinator.startAddNewEvent();
    coordinator.commit();
    EXPECT_EQ(comms->sent, QStringList({"create " + QDate::currentDate().toString(Qt::ISODate)}));

    comms->sent.clear();
    coordinator.deleteInstance();
    coordinator.deleteSeries();
    EXPECT_EQ(comms->sent, QStringList({"delete instance 100 2025-03-10", "delete series 100"}));
}

TEST_F(Schedule, EditingAnEventWhoseDetailsWereEvictedChangesNothing)
{
    coordinator.viewState().selectInstance(TagEventId, First);
    coordinator.startEditSeries();
    coordinator.startEditInstance();
    EXPECT_EQ(coordinator.editModel().state(), EventEditModel::NotEditing);
}

TEST(EventDetailsModel, FollowsItsDetailsAndDescribesTagEvents)
{
    EventDisplayDataCache displayData(TouchTest::FakePropertyLookup::over(TouchTest::smallSite()));
    displayData.add(TagEventId, EventDisplayDataCache::TagEvent, 20, false);
    EventDetailsCache cache;
    Scheduling::Extent extent;
    extent.setStartDate(First);
    extent.setStartTime(QTime(9, 0));
    extent.setDuration(3600);
    cache.addInstance({TagEventId, extent, First});
    EventDetailsModel model(displayData);
    EXPECT_TRUE(model.getEventName().isEmpty());

    QSignalSpy valid(&model, &EventDetailsModel::validDetailsChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const std::shared_ptr<EventDetails> details = cache.lookup(TagEventId, First);
    model.setDetails(details);
    model.setDetails(details);
    ASSERT_EQ(valid.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.index(0).data(Scheduling::EventSummaryModel::ValueRole).toString(),
              QStringLiteral("Activate Winter in Season"));

    details->clear();
    ASSERT_EQ(valid.count(), 2);
    EXPECT_FALSE(valid.at(1).at(0).toBool());
    EXPECT_GE(changed.count(), 2);
}

} // namespace ScheduleViewTestFile
