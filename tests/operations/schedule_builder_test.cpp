/*
 * Checks how ScheduleBuilder turns tag sets into scheduling events and keeps them up to date. A
 * test stores a set with addRawTagSet, builds it in an edit, and then follows the event ids kept
 * in the tags or open periods to the committed events. Building again has to reuse an event that
 * still exists, while a missing one is replaced or skipped depending on the kind of set. The last
 * tests check the order of tags within a day or a year, which decides where an event ends. Sun
 * times depend on the project's location, so the setup fixes it first.
 */
#include "operations/schedule_builder.h"
#include "tag_project.h"

#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/season_tag_set.h"
#include "model/core/twenty_four_hour_rhythm_tag_set.h"
#include "model/core/type_of_day_tag_set.h"

namespace ScheduleBuilderTestFile {

using namespace OperationsTest;
using VeskoOperations::ScheduleBuilder;
using Scheduling::AstroType;
using Scheduling::EventEndType;
using Scheduling::RecurrenceType;

// The id found in a tag without an event, and the answer when a tag has no successor in its set.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// The offset is given in minutes, but the events built from it hold seconds: 15 here appears as 15
// * 60 = 900 in the event's AstroTime.
std::shared_ptr<AstroOrActualTimeTag> sunTag(AstroOrActualTimeTag::TimeKind kind, std::int64_t offsetMinutes = 0)
{
    auto tag = std::make_shared<AstroOrActualTimeTag>();
    tag->setTimeKind(kind);
    tag->setAstroOffset(offsetMinutes);
    return tag;
}

std::shared_ptr<AstroOrActualTimeTag> clockTag(int hour, int minute = 0)
{
    auto tag = std::make_shared<AstroOrActualTimeTag>();
    tag->setActualTime(QTime(hour, minute));
    return tag;
}

// Months are counted from 1 here and stored from 0. The day is not checked, which lets a test ask
// for 30 February.
std::shared_ptr<AnnualEventTag> dateTag(int month, int day)
{
    auto tag = std::make_shared<AnnualEventTag>();
    tag->setMonth(static_cast<std::uint8_t>(month - 1));
    tag->setDay(static_cast<std::uint8_t>(day));
    return tag;
}

class ScheduleBuilderTest : public TagProjectTest
{
protected:
    void SetUp() override
    {
        TagProjectTest::SetUp();
        // Los Angeles: on 1 January 2000 the sun sets at about 16:55 local time.
        edit([] {
            auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
            // The location is read, changed and written back as a whole, so fields not named here
            // keep their values. The offset is in minutes: -480 is eight hours behind GMT.
            LocationData location = properties->getLocationData();
            location.latitude = GeoCoord{0, 34, 3, 0};
            location.longitude = GeoCoord{1, 118, 15, 0};
            location.gmtOffset = -480;
            properties->setLocationData(location);
        });
    }

    // Ids come in the iterator's order. Several tests rely on this matching the order of creation
    // in a project that had no events before.
    static std::vector<std::uint32_t> eventIds()
    {
        std::vector<std::uint32_t> ids;
        auto it = Archive::ObjectIterator<Vesko::SchedulingEvent>::begin();
        while (it.next())
            ids.push_back(static_cast<std::uint32_t>(it.getObjectId()));
        return ids;
    }

    // The result is empty when the event does not exist, so a test that cannot be sure checks it
    // before reading.
    static Archive::ConstObjectPtr<Vesko::SchedulingEvent> event(std::uint32_t id)
    {
        return committed<Vesko::SchedulingEvent>(id);
    }

    // T has to be the tag's actual type, and the tag must exist, as the result is used without a
    // check.
    template <class T>
    static std::uint32_t linkedEvent(std::uint32_t tagId)
    {
        return committed<T>(tagId)->getEventId();
    }

    // Each call makes a new builder in an edit of its own, so nothing is carried over from an
    // earlier build except what the project holds.
    static void build(Archive::ObjectId setId)
    {
        edit([&] { ScheduleBuilder().addTagSet(static_cast<std::uint32_t>(setId)); });
    }
};

TEST_F(ScheduleBuilderTest, ANewDayNightSetGetsOneDailyEventFromSunriseToSunset)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        // The sunset tag is listed first, so the builder has to tell day from night by the kind of
        // time and not by position. The returned ids follow this list.
        tags = addRawTagSet(std::make_shared<DayNightTagSet>(),
                            {sunTag(AstroOrActualTimeTag::Sunset), sunTag(AstroOrActualTimeTag::Sunrise)}, setId);
    });
    const std::uint32_t night = tags[0];
    const std::uint32_t day = tags[1];
    Pellin::Bitvector created;
    expectUndoAndRedoExact([&] {
        ScheduleBuilder builder;
        builder.addTagSet(static_cast<std::uint32_t>(setId));
        // Copied out because the builder ends with the lambda.
        created = builder.getCreatedEvents();
    });

    ASSERT_EQ(eventIds().size(), 1u);
    const std::uint32_t id = eventIds()[0];
    // The bits are indexed by event id, and the vector has its full capacity even with one event
    // in it.
    EXPECT_EQ(created.size(), ScheduleBuilder::EventCapacity);
    EXPECT_EQ(created.count(), 1u);
    EXPECT_TRUE(created.test(id));
    const auto scheduled = event(id);
    EXPECT_EQ(scheduled->getDataObjectArray(), 47u);
    EXPECT_EQ(scheduled->getDataObjectId(), day);
    const Scheduling::Extent& extent = scheduled->getFirstExtent();
    EXPECT_EQ(extent.getStartDate(), QDate(2000, 1, 1));
    EXPECT_EQ(extent.getStartAstroTime(), (Scheduling::AstroTime{AstroType::Sunrise, 0}));
    EXPECT_EQ(extent.getEndType(), EventEndType::Astronomical);
    EXPECT_EQ(extent.getEndAstroTime(), (Scheduling::AstroTime{AstroType::Sunset, 0}));
    EXPECT_EQ(extent.getEndDate(), QDate(2000, 1, 1));
    EXPECT_EQ(scheduled->getRule().getType(), RecurrenceType::Daily);
    EXPECT_EQ(scheduled->getRule().getInterval(), 1);
    EXPECT_EQ(scheduled->getRecurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
    EXPECT_EQ(linkedEvent<AstroOrActualTimeTag>(day), id);
    // The pair shares one event, held by the day tag. The night tag supplies its end and has
    // neither a link nor a usage entry.
    EXPECT_EQ(linkedEvent<AstroOrActualTimeTag>(night), NoId);
    EXPECT_TRUE(UsageTracker::getEventsForTag(day).test(id));
    EXPECT_TRUE(UsageTracker::getEventsForTag(night).none());

    // Eight hours after sunset falls on the next day: the end date is the event's own.
    edit([&] { Archive::editObject<AstroOrActualTimeTag>(night)->setAstroOffset(480); });
    // Sunset at about 16:55 plus 480 minutes is about 00:55 on 2 January. The rebuild must change
    // the existing event, so the list of ids stays the same.
    build(setId);
    ASSERT_EQ(eventIds(), std::vector<std::uint32_t>{id});
    EXPECT_EQ(event(id)->getFirstExtent().getEndDate(), QDate(2000, 1, 2));
    EXPECT_EQ(event(id)->getFirstExtent().getEndAstroTime(), (Scheduling::AstroTime{AstroType::Sunset, 480 * 60}));

    // A clock-time night tag ends the event at its time on the start date.
    edit([&] { Archive::editObject<AstroOrActualTimeTag>(night)->setActualTime(QTime(21, 30)); });
    // The tag changes from sun time to clock time, so the end type has to change with it, and the
    // end date returns from 2 January to the first.
    build(setId);
    ASSERT_EQ(eventIds(), std::vector<std::uint32_t>{id});
    EXPECT_EQ(event(id)->getFirstExtent().getEndType(), EventEndType::DateTime);
    EXPECT_EQ(event(id)->getFirstExtent().getEndDate(), QDate(2000, 1, 1));
    EXPECT_EQ(event(id)->getFirstExtent().getEndTime(), QTime(21, 30));
}

TEST_F(ScheduleBuilderTest, ADayNightSetWhoseEventIsGoneGetsANewOne)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        auto day = sunTag(AstroOrActualTimeTag::Sunrise, 15);
        day->setEventId(7); // deleted behind its back
        tags = addRawTagSet(std::make_shared<DayNightTagSet>(), {sunTag(AstroOrActualTimeTag::Sunset), day}, setId);
    });
    build(setId);
    ASSERT_EQ(eventIds().size(), 1u);
    // The stale id 7 leads to no event, so one is created and its id replaces the 7 in the tag.
    EXPECT_EQ(linkedEvent<AstroOrActualTimeTag>(tags[1]), eventIds()[0]);
    EXPECT_EQ(event(eventIds()[0])->getFirstExtent().getStartAstroTime(),
              (Scheduling::AstroTime{AstroType::Sunrise, 15 * 60}));
}

TEST_F(ScheduleBuilderTest, RhythmTypeOfDayAndSeasonTagsWhoseEventIsGoneGetNewOnes)
{
    Archive::ObjectId rhythm = 0, typeOfDay = 0, season = 0;
    std::vector<std::uint32_t> rhythmTags, dayTags, seasonTags;
    edit([&] {
        // The three tags carry ids of events that do not exist. Each kind of set has its own
        // building path, so each has to notice this by itself.
        auto clock = clockTag(8);
        clock->setEventId(11);
        rhythmTags = addRawTagSet(std::make_shared<TwentyFourHourRhythmTagSet>(), {clock}, rhythm);
        auto days = std::make_shared<DaysOfWeekTag>();
        days->setDays({1, 2}, true);
        days->setEventId(12);
        dayTags = addRawTagSet(std::make_shared<TypeOfDayTagSet>(), {days}, typeOfDay);
        auto date = dateTag(5, 1);
        date->setEventId(13);
        seasonTags = addRawTagSet(std::make_shared<SeasonTagSet>(), {date}, season);
    });
    // The sets are built one after the other, which is why the first event belongs to the rhythm,
    // the second to the type of day and the third to the season.
    for (const Archive::ObjectId id : {rhythm, typeOfDay, season})
        build(id);
    const std::vector<std::uint32_t> events = eventIds();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(linkedEvent<AstroOrActualTimeTag>(rhythmTags[0]), events[0]);
    EXPECT_EQ(linkedEvent<DaysOfWeekTag>(dayTags[0]), events[1]);
    EXPECT_EQ(linkedEvent<AnnualEventTag>(seasonTags[0]), events[2]);
    // Day 1 is Monday and sets bit 0, day 2 sets bit 1: together 0x03. Sunday is day 0 in the tag
    // but bit 6 in the rule.
    EXPECT_EQ(event(events[1])->getRule().getDayFlags().toInt(), 0x03);
    // A lone season tag is its own successor, so its event runs for a year, from 1 May 2000 to the
    // same date in 2001.
    EXPECT_EQ(event(events[2])->getFirstExtent().getEndDate(), QDate(2001, 5, 1));
}

TEST_F(ScheduleBuilderTest, AnArchiveErrorPassesToTheCaller)
{
    Archive::ObjectId setId = 0;
    edit([&] { addRawTagSet(std::make_shared<TwentyFourHourRhythmTagSet>(), {clockTag(9)}, setId); });
    const SavedObjects before = savedObjects();
    // Outside an edit transaction the first new event throws.
    EXPECT_THROW(ScheduleBuilder().addTagSet(static_cast<std::uint32_t>(setId)), Archive::archive_exception);
    // The failed build must leave nothing behind, neither an event nor a changed link in the tag.
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

TEST_F(ScheduleBuilderTest, ARhythmGetsDailyEventsWithoutEndAndARebuildMovesOnlyStarts)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        tags = addRawTagSet(std::make_shared<TwentyFourHourRhythmTagSet>(),
                            {sunTag(AstroOrActualTimeTag::CivilDawn), clockTag(12),
                             sunTag(AstroOrActualTimeTag::Sunset, 30)},
                            setId);
    });
    expectUndoAndRedoExact([&] { ScheduleBuilder().addTagSet(static_cast<std::uint32_t>(setId)); });
    const std::vector<std::uint32_t> events = eventIds();
    ASSERT_EQ(events.size(), 3u);
    // One event per tag, made in the order of the tag list, so the same index fits both.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto scheduled = event(events[i]);
        EXPECT_EQ(scheduled->getDataObjectId(), tags[i]);
        EXPECT_EQ(linkedEvent<AstroOrActualTimeTag>(tags[i]), events[i]);
        EXPECT_EQ(scheduled->getFirstExtent().getStartDate(), QDate(2000, 1, 1));
        // The event is given no end time of its own, unlike in the other kinds of set.
        EXPECT_EQ(scheduled->getFirstExtent().getEndType(), EventEndType::Auto);
        EXPECT_EQ(scheduled->getRule(), Scheduling::RecurrenceRule::daily(1));
        EXPECT_EQ(scheduled->getRecurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
    }
    EXPECT_EQ(event(events[1])->getFirstExtent().getStartTime(), QTime(12, 0));
    EXPECT_EQ(event(events[2])->getFirstExtent().getStartAstroTime(),
              (Scheduling::AstroTime{AstroType::Sunset, 30 * 60}));

    // The user moves the afternoon and edits an event's rule by hand; a
    // rebuild changes the start only.
    edit([&] {
        Archive::editObject<AstroOrActualTimeTag>(tags[1])->setActualTime(QTime(13, 15));
        Archive::editObject<Vesko::SchedulingEvent>(events[1])->setRule(Scheduling::RecurrenceRule::daily(2));
    });
    // Taken after both changes by hand, so what it shows later is the work of the rebuild alone.
    const SavedObjects before = savedObjects();
    Pellin::Bitvector created;
    edit([&] {
        ScheduleBuilder builder;
        // Calls the method for this kind directly, where the first build went through addTagSet.
        builder.buildTwentyFourHourRhythm(static_cast<std::uint32_t>(setId));
        created = builder.getCreatedEvents();
    });
    // An event that is updated in place does not count as created.
    EXPECT_TRUE(created.none());
    // Array 52 holds the scheduling events. The two events whose start is unchanged must not be
    // reported, and neither must the tags.
    EXPECT_EQ(changesSince(before), std::vector<std::string>{"changed 52:" + std::to_string(events[1])});
    EXPECT_EQ(event(events[1])->getFirstExtent().getStartTime(), QTime(13, 15));
    // The interval of 2 set by hand survives, as the rebuild does not write the rule of a rhythm
    // event.
    EXPECT_EQ(event(events[1])->getRule(), Scheduling::RecurrenceRule::daily(2));
}

TEST_F(ScheduleBuilderTest, ATypeOfDayTagForWeekdaysGetsAWeeklyRuleAtTheUpdateTime)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        auto set = std::make_shared<TypeOfDayTagSet>();
        set->setUpdateTime(QTime(3, 0));
        auto weekend = std::make_shared<DaysOfWeekTag>();
        weekend->setDays({0, 6}, true);
        auto working = std::make_shared<DaysOfWeekTag>();
        working->setDays({1, 2, 3, 4, 5}, true);
        tags = addRawTagSet(set, {weekend, working}, setId);
    });
    build(setId);
    const std::vector<std::uint32_t> events = eventIds();
    ASSERT_EQ(events.size(), 2u);
    const auto workingEvent = event(linkedEvent<DaysOfWeekTag>(tags[1]));
    EXPECT_EQ(workingEvent->getRule().getType(), RecurrenceType::Weekly);
    // Monday to Friday are bits 0 to 4, which gives 0x1F. For the weekend, Saturday is bit 5 and
    // Sunday bit 6: 0x20 + 0x40 = 0x60.
    EXPECT_EQ(workingEvent->getRule().getDayFlags().toInt(), 0x1F);
    // 1 January 2000 is a Saturday, yet the working days start there too: the start date is fixed
    // and the day flags choose the days.
    EXPECT_EQ(workingEvent->getFirstExtent().getStartDate(), QDate(2000, 1, 1));
    EXPECT_EQ(workingEvent->getFirstExtent().getStartTime(), QTime(3, 0));
    EXPECT_EQ(workingEvent->getFirstExtent().getEndType(), EventEndType::Duration);
    // 86400 seconds are 24 hours, so a day's tag lasts until the update time of the next day.
    EXPECT_EQ(workingEvent->getFirstExtent().getDuration(), 86400);
    EXPECT_EQ(event(linkedEvent<DaysOfWeekTag>(tags[0]))->getRule().getDayFlags().toInt(), 0x60);

    // A later update time and a Saturday for the working tag: existing events follow.
    edit([&] {
        Archive::editObject<TypeOfDayTagSet>(setId)->setUpdateTime(QTime(4, 30));
        Archive::editObject<DaysOfWeekTag>(tags[1])->setDay(6, true);
    });
    build(setId);
    EXPECT_EQ(eventIds(), events);
    const auto rebuilt = event(linkedEvent<DaysOfWeekTag>(tags[1]));
    // Saturday adds bit 5: 0x1F + 0x20 = 0x3F. Unlike a rhythm, this kind of set has its rule
    // rewritten by a rebuild.
    EXPECT_EQ(rebuilt->getRule().getDayFlags().toInt(), 0x3F);
    EXPECT_EQ(rebuilt->getFirstExtent().getStartTime(), QTime(4, 30));
    EXPECT_EQ(rebuilt->getFirstExtent().getDuration(), 86400);
}

TEST_F(ScheduleBuilderTest, OpenPeriodsGetWeeklyEventsOfTheOpenTag)
{
    // One open period and the event expected for it. Days count from 0 for Sunday to 6 for
    // Saturday, and 7 means every day.
    struct Case
    {
        std::uint8_t openDay;
        QTime open;
        std::uint8_t closeDay;
        QTime close;
        // The first date from 1 January 2000 on that falls on the opening day: Monday gives 3
        // January, Friday the 7th, and Saturday or every day the 1st.
        QDate start;
        // The first closing time after the start. Monday 09:00 to Monday 08:00 closes a week
        // later, on the 10th, while 17:00 closes on the same day. Every day from 22:00 to 06:00
        // closes on the next day.
        QDate end;
        // Flags of the opening day alone: a period from Friday to Saturday has 0x10, without the
        // bit for Saturday.
        std::uint8_t days;
    };
    // 1 January 2000 is a Saturday.
    const std::vector<Case> cases = {
        {1, QTime(9, 0), 1, QTime(8, 0), QDate(2000, 1, 3), QDate(2000, 1, 10), 0x01},
        {1, QTime(9, 0), 1, QTime(17, 0), QDate(2000, 1, 3), QDate(2000, 1, 3), 0x01},
        {5, QTime(17, 0), 6, QTime(2, 0), QDate(2000, 1, 7), QDate(2000, 1, 8), 0x10},
        {6, QTime(10, 0), 0, QTime(4, 0), QDate(2000, 1, 1), QDate(2000, 1, 2), 0x20},
        {7, QTime(8, 0), 7, QTime(18, 0), QDate(2000, 1, 1), QDate(2000, 1, 1), 0x7F},
        {7, QTime(22, 0), 7, QTime(6, 0), QDate(2000, 1, 1), QDate(2000, 1, 2), 0x7F},
    };
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        auto set = std::make_shared<OpeningTimesTagSet>();
        for (const Case& c : cases)
            set->addOpenPeriod(c.openDay, c.open, c.closeDay, c.close);
        // The second tag stands for open and collects the ids of all the events. The first one
        // gets none.
        tags = addRawTagSet(set, {std::make_shared<Tag>(), std::make_shared<ComplexScheduleTag>()}, setId);
    });
    expectUndoAndRedoExact([&] { ScheduleBuilder().addTagSet(static_cast<std::uint32_t>(setId)); });
    const auto set = committed<OpeningTimesTagSet>(setId);
    const auto open = committed<ComplexScheduleTag>(tags[1]);
    // Asserted before the loop, which reads the tag's list with the index of the period.
    ASSERT_EQ(open->eventIds.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::uint32_t id = set->getOpenPeriods()[i].eventId;
        EXPECT_EQ(open->eventIds[i], id);
        const auto scheduled = event(id);
        ASSERT_TRUE(scheduled) << i;
        EXPECT_EQ(scheduled->getDataObjectId(), tags[1]);
        EXPECT_EQ(scheduled->getFirstExtent().getStartDate(), c.start) << i;
        EXPECT_EQ(scheduled->getFirstExtent().getStartTime(), c.open) << i;
        EXPECT_EQ(scheduled->getFirstExtent().getEndDate(), c.end) << i;
        EXPECT_EQ(scheduled->getFirstExtent().getEndTime(), c.close) << i;
        EXPECT_EQ(scheduled->getRule().getType(), RecurrenceType::Weekly) << i;
        EXPECT_EQ(scheduled->getRule().getDayFlags().toInt(), c.days) << i;
        EXPECT_TRUE(UsageTracker::getEventsForTag(tags[1]).test(id));
    }

    // A period whose event was deleted is skipped; the others are rebuilt in place.
    const std::uint32_t gone = set->getOpenPeriods()[0].eventId;
    edit([&] { Archive::removeObject(52, Archive::get(52, gone)); });
    build(setId);
    // Five of the six events remain. A deleted event is not replaced here, in contrast to the sets
    // whose tags hold the link, and the period keeps its old id.
    EXPECT_EQ(eventIds().size(), cases.size() - 1);
    EXPECT_EQ(committed<OpeningTimesTagSet>(setId)->getOpenPeriods()[0].eventId, gone);
}

TEST_F(ScheduleBuilderTest, ASeasonSetGetsYearlyEventsFromEachDateToTheNext)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        auto set = std::make_shared<SeasonTagSet>();
        set->setUpdateTime(QTime(1, 0));
        // Listed out of date order: the events follow the dates.
        tags = addRawTagSet(set, {dateTag(6, 21), dateTag(3, 21)}, setId);
    });
    expectUndoAndRedoExact([&] { ScheduleBuilder().addTagSet(static_cast<std::uint32_t>(setId)); });
    // The spring tag, 21 March, ends where the summer tag begins. Summer is the last of the year,
    // so it wraps to the first date and ends on 21 March 2001.
    const auto summer = event(linkedEvent<AnnualEventTag>(tags[0]));
    const auto spring = event(linkedEvent<AnnualEventTag>(tags[1]));
    ASSERT_TRUE(summer && spring);
    EXPECT_EQ(spring->getFirstExtent().getStartDate(), QDate(2000, 3, 21));
    EXPECT_EQ(spring->getFirstExtent().getEndDate(), QDate(2000, 6, 21));
    EXPECT_EQ(summer->getFirstExtent().getStartDate(), QDate(2000, 6, 21));
    EXPECT_EQ(summer->getFirstExtent().getEndDate(), QDate(2001, 3, 21));
    for (const auto& scheduled : {spring, summer}) {
        EXPECT_EQ(scheduled->getFirstExtent().getStartTime(), QTime(1, 0));
        EXPECT_EQ(scheduled->getFirstExtent().getEndTime(), QTime(1, 0));
        EXPECT_EQ(scheduled->getRule().getType(), RecurrenceType::Yearly);
        EXPECT_EQ(scheduled->getRecurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
    }
}

TEST_F(ScheduleBuilderTest, RhythmOrderPutsMorningSunEventsBeforeClockTimesAndWraps)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        tags = addRawTagSet(std::make_shared<TwentyFourHourRhythmTagSet>(),
                            {clockTag(6), sunTag(AstroOrActualTimeTag::Sunset), sunTag(AstroOrActualTimeTag::Sunrise),
                             clockTag(5), sunTag(AstroOrActualTimeTag::NauticalDawn),
                             sunTag(AstroOrActualTimeTag::Sunrise, -60)},
                            setId);
    });
    // The ordering methods only read, so they are called without an edit.
    const ScheduleBuilder builder;
    std::vector<std::uint32_t> order;
    // The keys set the order of the returned pairs; the test compares the tag ids in that order
    // and not the keys themselves.
    for (const auto& [key, id] : builder.orderAstroOrActualTimeTags(tags))
        order.push_back(id);
    // 05:00 nautical dawn (rank 3) and sunrise - 1 h (rank 1) before the 05:00
    // clock time (rank 0); sunrise (rank 1) before the 06:00 clock time.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{tags[4], tags[5], tags[3], tags[2], tags[0], tags[1]}));
    const auto set = committed<TagSet>(setId);
    // Follows the order above: after the sunrise tag comes 06:00, then sunset, and sunset as the
    // last wraps to nautical dawn. An id that is not in the set has no successor.
    EXPECT_EQ(builder.findNextAstroOrActualTag(*set, tags[2]), tags[0]);
    EXPECT_EQ(builder.findNextAstroOrActualTag(*set, tags[0]), tags[1]);
    EXPECT_EQ(builder.findNextAstroOrActualTag(*set, tags[1]), tags[4]);
    EXPECT_EQ(builder.findNextAstroOrActualTag(*set, 999), NoId);
}

TEST_F(ScheduleBuilderTest, SeasonOrderFollowsTheDatesAndWraps)
{
    Archive::ObjectId setId = 0;
    std::vector<std::uint32_t> tags;
    edit([&] {
        tags = addRawTagSet(std::make_shared<SeasonTagSet>(),
                            {dateTag(9, 23), dateTag(2, 29), dateTag(12, 21), dateTag(2, 30)}, setId);
    });
    const ScheduleBuilder builder;
    const auto set = committed<TagSet>(setId);
    // 29 February counts as a valid date, so three of the four tags remain: 29 February, 23
    // September and 21 December.
    EXPECT_EQ(builder.orderAnnualEventTags(tags).size(), 3u) << "30 February has no place";
    // 29 February leads to September, and December wraps to 29 February. The tag left out of the
    // order gives NoId.
    EXPECT_EQ(builder.findNextAnnualEventTag(*set, tags[1]), tags[0]);
    EXPECT_EQ(builder.findNextAnnualEventTag(*set, tags[2]), tags[1]);
    EXPECT_EQ(builder.findNextAnnualEventTag(*set, tags[3]), NoId);
}

TEST_F(ScheduleBuilderTest, MissingSetsTagsOfAnotherKindAndSetsWithoutEventsChangeNothing)
{
    Archive::ObjectId dayNight = 0, rhythm = 0, occupancy = 0;
    edit([&] {
        // A day/night set naming a missing tag, a rhythm naming a plain tag and a missing one.
        auto broken = std::make_shared<DayNightTagSet>();
        // Id 640 belongs to no tag. With one of its two tags missing, the set cannot give both
        // ends of a day event, so nothing is built.
        broken->insertTag(640);
        addRawTagSet(broken, {sunTag(AstroOrActualTimeTag::Sunrise)}, dayNight);
        auto partial = std::make_shared<TwentyFourHourRhythmTagSet>();
        partial->insertTag(641);
        // The plain tag and the missing 641 are passed over, while the 07:00 tag in the same set
        // still gets its event.
        addRawTagSet(partial, {std::make_shared<Tag>(), clockTag(7)}, rhythm);
        addRawTagSet(std::make_shared<OccupancyTagSet>(), {std::make_shared<Tag>()}, occupancy);
    });
    // Id 777 names no set. The rhythm is left out of this loop because it does create an event,
    // and the check for none has to come before it is built.
    for (const Archive::ObjectId id : {dayNight, occupancy, Archive::ObjectId(777)})
        build(id);
    EXPECT_TRUE(eventIds().empty());
    build(rhythm);
    EXPECT_EQ(eventIds().size(), 1u);
}

} // namespace ScheduleBuilderTestFile
