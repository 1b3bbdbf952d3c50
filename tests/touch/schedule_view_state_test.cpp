/*
 * Checks the state behind a schedule page, the per-day item cache, the time texts of items, the
 * details of one event and the geometry of the hour grid. The view state announces changes to its
 * dates, filters and selection by signals, and the tests count these to show that repeated or
 * meaningless calls stay silent. Date ranges here are half open: the end is the day after the last
 * one shown. Most expected dates are written as day offsets from one fixed Monday, so results do
 * not depend on the day the tests run.
 */
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_item_cache.h"
#include "touch/event_details.h"
#include "touch/grid_line_geometry.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"
#include "touch/touch_ids.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace ScheduleViewStateTestFile {

using namespace Touch;

// A real Monday in the calendar; seven days on is 2025-03-17.
const QDate Monday(2025, 3, 10);

TEST(ScheduleViewState, ANewSelectedDateMovesTheRange)
{
    ScheduleViewState state;
    QSignalSpy order(&state, &ScheduleViewState::selectedDateChanged);
    // Both handlers append to one list, which records the order across two signals; separate spies
    // could not show that the date is announced before the range.
    QStringList emitted;
    QObject::connect(&state, &ScheduleViewState::selectedDateChanged, [&] { emitted << "date"; });
    QObject::connect(&state, &ScheduleViewState::viewDateRangeChanged,
                     [&](const QDate& start, const QDate& end) {
                         emitted << QStringLiteral("range %1 %2").arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate));
                     });
    state.setSelectedDate(Monday);
    // Setting the same date again must add nothing to the list. The single range runs from the
    // 10th to the 17th, which is 7 days because the end is excluded.
    state.setSelectedDate(Monday);
    EXPECT_EQ(emitted, (QStringList{"date", "range 2025-03-10 2025-03-17"}));
    EXPECT_EQ(state.getViewLength(), 7);
}

// The page shows the panel's today (its clock's date, not the computer's)
// and moves on with it while it shows today; a day the user chose stays
// until the user comes back to today; a reset opens on the panel's today.
TEST(ScheduleViewState, TheSelectedDateFollowsThePanelsToday)
{
    ScheduleViewState state;
    state.followToday(Monday);
    EXPECT_EQ(state.getSelectedDate(), Monday) << "opened on the computer's date, it takes the panel's";
    EXPECT_EQ(state.getRangeStart(), Monday);
    state.followToday(Monday.addDays(1));
    EXPECT_EQ(state.getSelectedDate(), Monday.addDays(1)) << "past midnight";
    state.setSelectedDate(Monday.addDays(5));
    // Today advances to day 2 even though the selection stays on day 5. That is why choosing day 2
    // next counts as coming back to today.
    state.followToday(Monday.addDays(2));
    EXPECT_EQ(state.getSelectedDate(), Monday.addDays(5)) << "the chosen day stays";
    state.setSelectedDate(Monday.addDays(2));
    state.followToday(Monday.addDays(3));
    EXPECT_EQ(state.getSelectedDate(), Monday.addDays(3)) << "back on today, it follows again";
    // Moves off today first, so that the reset has a chosen day to discard. It returns to day 3,
    // the last today reported.
    state.setSelectedDate(Monday.addDays(9));
    state.reset();
    EXPECT_EQ(state.getSelectedDate(), Monday.addDays(3));
    // A null date is ignored, so the last known today is kept rather than replaced by an invalid
    // one.
    state.followToday(QDate());
    EXPECT_EQ(state.today(), Monday.addDays(3)) << "an unknown time is no date";
}

TEST(ScheduleViewState, ExpansionsGrowToTheMaximumThenSlide)
{
    ScheduleViewState state;
    state.setSelectedDate(Monday);
    QSignalSpy ranges(&state, &ScheduleViewState::viewDateRangeChanged);
    struct Step
    {
        int length;
        int startOffset;
    };
    // Each step adds 7 days at the end. From 7 the length grows to 14, 21 and 28 with the start in
    // place. The next would be 35, over the maximum of 30, so the start moves up by 35 - 30 = 5.
    // After that the length stays at 30 and the start slides by 7, to 12.
    const Step steps[] = {{14, 0}, {21, 0}, {28, 0}, {30, 5}, {30, 12}};
    for (const Step& step : steps) {
        state.expandDateRange(ScheduleViewState::Forward);
        EXPECT_EQ(state.getViewLength(), step.length);
        EXPECT_EQ(Monday.daysTo(state.getRangeStart()), step.startOffset);
    }
    EXPECT_EQ(ranges.count(), 5);
    const QDate start = state.getRangeStart();
    // At the maximum length, going backward slides the whole range: the start moves from day 12 to
    // day 5 and the late end is given up.
    state.expandDateRange(ScheduleViewState::Backward);
    EXPECT_EQ(state.getRangeStart(), start.addDays(-7));
    EXPECT_EQ(state.getViewLength(), 30);
    // A value that is neither direction is ignored. The count of 6 is the five forward steps and
    // the one backward.
    state.expandDateRange(5);
    EXPECT_EQ(ranges.count(), 6);
}

TEST(ScheduleViewState, ViewLengthAndMaximum)
{
    ScheduleViewState state;
    QSignalSpy ranges(&state, &ScheduleViewState::viewDateRangeChanged);
    // Zero and negative lengths are rejected without a signal, so the range cannot become empty or
    // reversed.
    state.setViewLength(0);
    state.setViewLength(-3);
    EXPECT_EQ(ranges.count(), 0);
    // A length above the maximum is not cut down; it raises the maximum to 40 along with it.
    state.setViewLength(40);
    EXPECT_EQ(state.getMaxViewLength(), 40);
    EXPECT_EQ(state.getViewLength(), 40);
    state.setViewLength(7);
    // The maximum cannot drop below the length in use: asking for 3 while 7 days are shown gives
    // 7.
    state.setMaxViewLength(3);
    EXPECT_EQ(state.getMaxViewLength(), 7);
}

TEST(ScheduleViewState, FiltersAndSelection)
{
    ScheduleViewState state;
    QSignalSpy filters(&state, &ScheduleViewState::eventFiltersChanged);
    // No filter size is set yet, so there is nothing to show and no change to announce.
    state.showAllSpaceEvents();
    EXPECT_EQ(filters.count(), 0);
    state.setSpaceFilterSize(NoId);
    // The size is the highest id, not a count: with 9, ids 0 to 9 are all covered and 10 is the
    // first one outside.
    state.setSpaceFilterSize(9);
    state.showAllSpaceEvents();
    EXPECT_EQ(filters.count(), 1);
    for (std::uint32_t id = 0; id < 10; ++id)
        EXPECT_TRUE(state.areSpaceEventsVisible(id));
    EXPECT_FALSE(state.areSpaceEventsVisible(10));
    state.showAllSpaceEvents();
    EXPECT_EQ(filters.count(), 1);
    // Hiding space 3 counts once; the repeat finds it already hidden.
    state.setEventsForSpaceVisible(3, false);
    state.setEventsForSpaceVisible(3, false);
    EXPECT_EQ(filters.count(), 2);
    // An empty set of spaces is accepted and still announces a filter change.
    state.setEventsForSpacesVisible(Pellin::Bitvector(), false);
    EXPECT_EQ(filters.count(), 3);
    state.hideAllSpaceEvents();
    state.hideAllSpaceEvents();
    EXPECT_EQ(filters.count(), 4);
    EXPECT_FALSE(state.areSpaceEventsVisible(0));

    state.setTagSetFilterSize(2);
    // The vector is longer than the filter, which reaches up to id 2. Bit 1 is taken over, while
    // bit 30 lies outside and must not enlarge the filter.
    Pellin::Bitvector some(40);
    some.set(1);
    some.set(30);
    state.setEventsForTagSetsVisible(some, true);
    EXPECT_TRUE(state.areTagSetEventsVisible(1));
    EXPECT_FALSE(state.areTagSetEventsVisible(30));

    QSignalSpy selection(&state, &ScheduleViewState::instanceSelectionChanged);
    state.clearSelection();
    EXPECT_EQ(selection.count(), 0);
    // Selecting the same instance on the same date twice signals once, and clearing it signals
    // once more, which makes 2.
    state.selectInstance(4, Monday);
    state.selectInstance(4, Monday);
    EXPECT_TRUE(state.hasSelectedInstance());
    state.clearSelection();
    EXPECT_EQ(selection.count(), 2);

    QSignalSpy ranges(&state, &ScheduleViewState::viewDateRangeChanged);
    // The date and length were never changed in this test, so the reset leaves the range alone and
    // stays silent about it. The tag set filter, however, is cleared.
    state.reset();
    EXPECT_EQ(ranges.count(), 0);
    EXPECT_FALSE(state.areTagSetEventsVisible(1));
}

TEST(ScheduleViewItemCache, DaysOutsideTheRangeAreEmpty)
{
    ScheduleViewItemCache cache(std::make_shared<Scheduling::Views::ItemCache>());
    ScheduleViewItemData item;
    item.name = QStringLiteral("Open");
    // Until a range is set the cache has no days, so the item is refused.
    EXPECT_FALSE(cache.addItem(item, Monday));
    cache.setDateRange(Monday, Monday.addDays(7));
    // Day 6 is the last day of the range and day 7 its excluded end. A refused item is reported by
    // the return value, and queries for outside days give an empty list, no index or 0 instead of
    // failing.
    EXPECT_TRUE(cache.addItem(item, Monday.addDays(6)));
    EXPECT_FALSE(cache.addItem(item, Monday.addDays(7)));
    EXPECT_TRUE(cache.itemsForDate(Monday.addDays(-1)).empty());
    EXPECT_EQ(cache.itemCountForDate(Monday.addDays(6)), 1);
    EXPECT_EQ(cache.getDayIndex(Monday.addDays(6)), 6);
    EXPECT_FALSE(cache.getDayIndex(Monday.addDays(7)).has_value());
    EXPECT_EQ(cache.subdivisionsAt(Monday.addDays(-3), 10), 0);
    cache.clear();
    EXPECT_TRUE(cache.itemsForDate(Monday.addDays(6)).empty());
    EXPECT_EQ(cache.itemCountForDate(Monday.addDays(6)), 0);
}

TEST(ScheduleViewItem, TimeTextsPerDayPart)
{
    Scheduling::EventInstance within;
    within.start = QDateTime(Monday, QTime(9, 5));
    // 85 minutes after 9:05 is 10:30, inside the same day.
    within.durationSeconds = 85 * 60;
    Scheduling::EventInstance spanning;
    spanning.start = QDateTime(Monday, QTime(22, 0));
    // 28 hours from Monday 22:00 end on Wednesday at 2:00. The event therefore has a first, a
    // middle and a last part, and each needs its own wording because no single day contains both
    // ends.
    spanning.durationSeconds = 28 * 3600;
    struct Case
    {
        const Scheduling::EventInstance* instance;
        int kind;
        QString format;
        QString expected;
    };
    // An empty format falls back to hours without a leading zero, hence "9:05" against "09:05" for
    // "hh:mm". The unknown kind 9 gives an empty text.
    const Case cases[] = {
        {&within, Scheduling::Views::WholeSegment, {}, "9:05 - 10:30"},
        {&within, Scheduling::Views::WholeSegment, "hh:mm", "09:05 - 10:30"},
        {&spanning, Scheduling::Views::FirstSegment, {}, "From 22:00"},
        {&spanning, Scheduling::Views::MiddleSegment, {}, "All day"},
        {&spanning, Scheduling::Views::FullLineSegment, {}, "All day"},
        {&spanning, Scheduling::Views::LastSegment, {}, "Until 2:00"},
        {&spanning, 9, {}, QString()},
    };
    for (const Case& c : cases) {
        Scheduling::Views::Item item;
        // The item merely points at the instance, which has to stay alive while the text is built.
        item.instance = c.instance;
        item.segmentKind = c.kind;
        ScheduleViewItemData data;
        data.item = &item;
        EXPECT_EQ(data.getTimeRange(c.format), c.expected) << c.kind;
    }
    // Without an item there is no time to show, and the result is a null string, not just an empty
    // one.
    EXPECT_TRUE(ScheduleViewItemData().getTimeRange({}).isNull());
}

TEST(EventDetails, FreshClearedAndRepeatedDetails)
{
    EventDetails details;
    EXPECT_TRUE(details.isEmpty());
    EXPECT_FALSE(details.isValid());
    EXPECT_FALSE(details.isInstance());
    QSignalSpy validity(&details, &EventDetails::validityChanged);
    QSignalSpy changed(&details, &EventDetails::detailsChanged);
    // Clearing details that are already empty is no change and emits nothing.
    details.clear();
    EXPECT_EQ(validity.count(), 0);

    Scheduling::Extent extent;
    extent.setStartDate(Monday);
    details.setEventId(3);
    details.setExtent(extent);
    // An equal extent is recognised by value, so the second call does not signal again.
    details.setExtent(extent);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(details.isValid());
    EXPECT_FALSE(details.isInstance());
    // An event id and an extent are enough to be valid; it is the instance date that turns the
    // details from a whole event into one occurrence.
    details.setInstanceDate(Monday);
    EXPECT_TRUE(details.isInstance());

    details.clear();
    // The one validity signal comes from `clear` and carries false. Becoming valid through the
    // setters did not emit it, and clearing does not count as a change of details.
    ASSERT_EQ(validity.count(), 1);
    EXPECT_FALSE(validity.at(0).at(0).toBool());
    EXPECT_EQ(changed.count(), 1);

    // On cleared details, passing true emits nothing, while passing false is reported again
    // although the last report was false too.
    details.setValid(true);
    EXPECT_EQ(validity.count(), 1);
    details.setValid(false);
    ASSERT_EQ(validity.count(), 2);
    EXPECT_FALSE(validity.at(1).at(0).toBool());
}

TEST(EventDetails, HoldsCopiesThatOutliveTheirSource)
{
    EventDetails details;
    auto source = std::make_unique<Scheduling::Extent>();
    source->setStartDate(Monday);
    details.setEventId(1);
    details.setExtent(*source);
    // Destroys the source before the read below, so a stored pointer or reference would dangle;
    // the details need their own copy.
    source.reset();
    EXPECT_EQ(details.extent().getStartDate(), Monday);
}

TEST(GridLineGeometry, LinesLabelsAndTheLabelColumn)
{
    // The measuring callback captures this by reference, so a test can change the text width
    // between calls.
    double widest = 30;
    GridLineGeometry geometry([&](const QString&) { return widest; });
    ASSERT_EQ(geometry.hourLabels().size(), 24u);
    EXPECT_EQ(geometry.hourLabels()[13], "13:00");
    geometry.setGeometry(100, 100, 10, 10);
    // A second geometry must replace the first one's lines. Appending would leave 50 hour lines
    // instead of 25.
    geometry.setGeometry(300, 1200, 40, 50);
    ASSERT_EQ(geometry.hourLines().size(), 25);
    ASSERT_EQ(geometry.halfHourLines().size(), 24);
    // With 50 units per hour, 13:00 lies at y = 650 and its half hour at 675. Hour lines span the
    // full width, whereas half-hour lines start at 40, right of the label column.
    for (int hour = 0; hour < 24; ++hour) {
        EXPECT_EQ(geometry.hourLines()[hour], QLineF(0, 50 * hour, 300, 50 * hour));
        EXPECT_EQ(geometry.halfHourLines()[hour], QLineF(40, 50 * hour + 25, 300, 50 * hour + 25));
    }
    // The closing line would fall at 24 * 50 = 1200, just past the bottom of a 1200 high area, so
    // it is drawn one unit higher.
    EXPECT_EQ(geometry.hourLines()[24], QLineF(0, 1199, 300, 1199));
    EXPECT_EQ(geometry.separator(), QLineF(40, 0, 40, 1200));

    GridLineGeometry labels([&](const QString&) { return widest; });
    labels.setTimeFormat(QStringLiteral("h:mm"));
    EXPECT_EQ(labels.columnWidth(), 42);
    // A measured width of 30 gave a column of 42, that is, 12 more. At 20 the same sum would be
    // 32, but the column keeps 42: it does not shrink when the format gets shorter, though the
    // labels do change.
    widest = 20;
    labels.setTimeFormat(QStringLiteral("h"));
    EXPECT_EQ(labels.columnWidth(), 42);
    EXPECT_EQ(labels.hourLabels()[9], "9");
    labels.setGeometry(300, 1200, 42, 50);
    // The label rectangle is one hour high and 3 narrower than the 42 wide column, which leaves a
    // gap before the separator.
    EXPECT_EQ(labels.getLabelRect(), QRect(0, 0, 39, 50));
}

} // namespace ScheduleViewStateTestFile
