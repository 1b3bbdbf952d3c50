#include "fake_property_lookup.h"
#include "touch/event_details.h"
#include "touch/event_details_cache.h"
#include "touch/event_display_data_cache.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace EventDetailsCacheTestFile {

using namespace Touch;

const QDate Day(2025, 3, 10);

Scheduling::Extent extentOn(const QDate& date, int hour = 9)
{
    Scheduling::Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(QTime(hour, 0));
    extent.setDuration(3600);
    return extent;
}

EventSeriesDetails series(int id, int hour = 9)
{
    EventSeriesDetails details;
    details.eventId = id;
    details.extent = extentOn(Day, hour);
    details.series.rule = Scheduling::RecurrenceRule::daily(2);
    return details;
}

EventInstanceDetails instance(int id, const QDate& date, int hour = 9)
{
    return {id, extentOn(date, hour), date};
}

TEST(EventDetailsCache, AddingToAFullStoreNeverEvictsTheShownSeries)
{
    EventDetailsCache cache;
    cache.setSeriesCapacity(3);
    for (int id = 1; id <= 3; ++id)
        cache.addSeries(series(id));
    // Event 1 is the oldest and shown; event 2 goes instead.
    ASSERT_TRUE(cache.lookupSeries(1)->isValid());
    cache.addSeries(series(4));
    EXPECT_TRUE(cache.hasSeries(1));
    EXPECT_FALSE(cache.hasSeries(2));
    EXPECT_TRUE(cache.hasSeries(3));
    EXPECT_TRUE(cache.hasSeries(4));
    EXPECT_EQ(cache.details()->extent(), extentOn(Day));

    // A capacity of 0 is 1, and shrinking keeps the shown entry.
    cache.setSeriesCapacity(0);
    EXPECT_EQ(cache.seriesCount(), 1);
    EXPECT_TRUE(cache.hasSeries(1));
}

TEST(EventDetailsCache, TheFirstRecordOfAnEventStaysAndInvalidOnesAreDropped)
{
    EventDetailsCache cache;
    cache.addSeries(series(5, 9));
    cache.addSeries(series(5, 18));
    EXPECT_EQ(cache.lookupSeries(5)->extent().getStartTime(), QTime(9, 0));
    EventSeriesDetails noExtent = series(6);
    noExtent.extent = {};
    cache.addSeries(noExtent);
    cache.addSeries(series(-1));
    EventSeriesDetails badRule = series(7);
    badRule.series.rule.setType(static_cast<Scheduling::RecurrenceType>(200));
    cache.addSeries(badRule);
    EXPECT_EQ(cache.seriesCount(), 1);

    cache.addInstance(instance(5, Day));
    cache.addInstance(instance(5, Day, 20));
    cache.addInstance({5, {}, Day});
    EXPECT_EQ(cache.instanceCount(5), 1);
}

TEST(EventDetailsCache, LookupsSwitchBetweenSeriesAndInstances)
{
    EventDetailsCache cache;
    cache.addSeries(series(1));
    cache.addInstance(instance(2, Day.addDays(1)));
    cache.addInstance(instance(1, Day.addDays(2), 11));

    // An instance whose series is not stored: an extent, no series part,
    // though the details showed another event's series just before.
    ASSERT_TRUE(cache.lookupSeries(1)->hasRecurrence());
    const std::shared_ptr<EventDetails>& details = cache.lookup(2, Day.addDays(1));
    EXPECT_TRUE(details->isInstance());
    EXPECT_TRUE(details->hasExtent());
    EXPECT_FALSE(details->hasRecurrence());
    EXPECT_TRUE(cache.isShowingInstance(2, Day.addDays(1)));

    // From an instance of event 1 back to its series: no instance date.
    cache.lookup(1, Day.addDays(2));
    EXPECT_TRUE(details->hasRecurrence());
    EXPECT_EQ(details->extent().getStartTime(), QTime(11, 0));
    cache.lookupSeries(1);
    EXPECT_FALSE(details->instanceDate().isValid());
    EXPECT_TRUE(cache.isShowingSeries(1));
    EXPECT_EQ(details->extent().getStartTime(), QTime(9, 0));

    QSignalSpy validity(details.get(), &EventDetails::validityChanged);
    cache.lookup(9, Day);
    EXPECT_TRUE(details->isEmpty());
    ASSERT_EQ(validity.count(), 1);
    EXPECT_FALSE(validity.at(0).at(0).toBool());
}

TEST(EventDetailsCache, ClearingResetsTheDetailsBeforeTheEntriesGo)
{
    EventDetailsCache cache;
    cache.addInstance(instance(1, Day));
    const std::shared_ptr<EventDetails> details = cache.lookup(1, Day);
    ASSERT_TRUE(details->isValid());
    cache.clear();
    EXPECT_TRUE(details->isEmpty());
    EXPECT_EQ(cache.instanceCount(), 0);
    EXPECT_EQ(details->extent(), EventDetails::emptyExtent());
    EXPECT_FALSE(details->hasRecurrence());
}

TEST(EventDisplayDataCache, ScenesAndTagsShowTheirNamesColoursAndContainers)
{
    EventDisplayDataCache cache(TouchTest::FakePropertyLookup::over(TouchTest::smallSite()));
    cache.add(100, EventDisplayDataCache::SceneEvent, 10, true);
    cache.add(100, EventDisplayDataCache::TagEvent, 20, false);
    cache.add(101, EventDisplayDataCache::TagEvent, 20, false);
    cache.add(102, EventDisplayDataCache::NoKind, 20, false);
    cache.add(103, EventDisplayDataCache::SceneEvent, -1, false);
    cache.add(104, 7, 20, false);
    EXPECT_EQ(cache.size(), 3u);

    const EventDisplayDataCache::DisplayData scene = cache.displayData(100);
    EXPECT_EQ(scene.name, QStringLiteral("Welcome"));
    EXPECT_EQ(scene.colour, QColor(Qt::red));
    EXPECT_TRUE(scene.showRecurrence);
    EXPECT_EQ(cache.filterKey(100), std::make_pair(1, 1));
    EXPECT_EQ(cache.description(100).containerName, QStringLiteral("Lobby"));

    const EventDisplayDataCache::DisplayData tag = cache.displayData(101);
    EXPECT_EQ(tag.name, QStringLiteral("Winter"));
    EXPECT_EQ(tag.colour, QColor(Qt::blue));
    EXPECT_EQ(cache.filterKey(101), std::make_pair(2, 2));
    EXPECT_EQ(cache.description(101).objectName, QStringLiteral("Winter"));
    EXPECT_EQ(cache.description(101).containerName, QStringLiteral("Season"));

    EXPECT_EQ(cache.filterKey(104), std::make_pair(7, -1));
    EXPECT_EQ(cache.filterKey(555), std::make_pair(-1, -1));
    const EventDisplayDataCache::DisplayData unknown = cache.displayData(555);
    EXPECT_TRUE(unknown.name.isEmpty());
    EXPECT_FALSE(unknown.colour.isValid());
    EXPECT_FALSE(unknown.showRecurrence);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace EventDetailsCacheTestFile
