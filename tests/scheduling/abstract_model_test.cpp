#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/event/event_series.h"
#include "scheduling/views/abstract_model.h"
#include "support/site_locations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using Scheduling::AbstractModel;
using Scheduling::EventInstance;

namespace AbstractModelTestFile {

// Records the dates it is asked to fill, and whether the set was announced
// empty before the request.
class RecordingModel : public AbstractModel
{
public:
    RecordingModel()
    {
        connect(this, &AbstractModel::scheduleAboutToReset, this, [this] { sizesAtReset.push_back(getOccurrenceCount()); });
    }
    std::vector<std::pair<QDate, QDate>> requests;
    std::vector<std::size_t> sizesAtReset;

protected:
    void populate(const QDate& from, const QDate& to) override { requests.emplace_back(from, to); }
};

QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2022, 3, day), QTime(hour, minute), Qt::UTC);
}

TEST(AbstractModel, WindowsArePopulatedHalfOpen)
{
    RecordingModel model;
    EXPECT_FALSE(model.hasValidWindow());
    model.refresh();
    EXPECT_TRUE(model.requests.empty());

    model.setWindow(QDate(2022, 3, 1), QDate(2022, 3, 31));
    EXPECT_EQ(model.getWindow(), std::make_pair(utc(1, 0), QDateTime(QDate(2022, 4, 1), QTime(0, 0), Qt::UTC)));
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(model.requests[0], std::make_pair(QDate(2022, 3, 1), QDate(2022, 4, 1)));

    ASSERT_TRUE(model.insertOccurrence(EventInstance(utc(5, 10), 60, 1, QDate())));
    model.setWindow(QDate(2022, 3, 31), QDate(2022, 3, 1));
    EXPECT_EQ(model.getOccurrenceCount(), 0u);
    EXPECT_EQ(model.requests.size(), 1u);
    // The reset was announced while the entry was still there.
    EXPECT_EQ(model.sizesAtReset.back(), 1u);

    model.clear();
    EXPECT_FALSE(model.getWindow().first.isValid());
}

TEST(AbstractModel, OccurrenceOrderAndUniqueness)
{
    RecordingModel model;
    model.setWindow(QDate(2022, 3, 1), QDate(2022, 3, 31));
    EXPECT_TRUE(model.insertOccurrence(EventInstance(utc(2, 9), 7200, 4, QDate())));
    EXPECT_TRUE(model.insertOccurrence(EventInstance(utc(2, 9), 3600, 4, QDate())));
    EXPECT_FALSE(model.insertOccurrence(EventInstance(utc(2, 9), 3600, 4, QDate(2022, 3, 1))));
    EXPECT_TRUE(model.insertOccurrence(EventInstance(utc(2, 9), 3600, 0xFFFFFFFFu, QDate())));
    EXPECT_TRUE(model.insertOccurrence(EventInstance(utc(2, 9), 3600, 3, QDate())));
    EXPECT_TRUE(model.insertOccurrence(EventInstance(utc(2, 9), 3600, 10, QDate())));

    std::vector<std::pair<std::int64_t, std::uint32_t>> order;
    for (const EventInstance& entry : model.getOccurrences())
        order.emplace_back(entry.durationSeconds, entry.eventId);
    EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, std::uint32_t>>{
                         {3600, 3}, {3600, 4}, {3600, 10}, {3600, 0xFFFFFFFFu}, {7200, 4}}));

    EXPECT_EQ(model.getOccurrencesOf(4).size(), 2u);
    // Shortening the first-found (long) one onto the short one drops it.
    const EventInstance* longOne = model.findOccurrence(4, QDate(2022, 3, 2));
    ASSERT_NE(longOne, nullptr);
    EXPECT_EQ(longOne->durationSeconds, 7200);
    model.setOccurrenceDuration(longOne, 3600);
    EXPECT_EQ(model.getOccurrencesOf(4).size(), 1u);

    EXPECT_TRUE(model.removeOccurrence(10, utc(2, 9)));
    EXPECT_FALSE(model.removeOccurrence(10, utc(2, 9)));
    EXPECT_TRUE(model.removeOccurrencesOf(3));
    EXPECT_FALSE(model.hasOccurrencesOf(3));

    // The day after the last shown date is still inside the window's dates.
    EXPECT_TRUE(model.insertOccurrence(EventInstance(QDateTime(QDate(2022, 4, 1), QTime(8, 0), Qt::UTC), 60, 7, QDate(2022, 3, 31))));
    EXPECT_NE(model.findOccurrence(7, QDate(2022, 4, 1)), nullptr);
    EXPECT_EQ(model.findOccurrence(7, QDate(2022, 2, 28)), nullptr);
    EXPECT_TRUE(model.removeOccurrenceOnDate(7, QDate(2022, 4, 1)));
}

// A long random run of inserts, removals and duration changes (some of them
// colliding) against a plain list of the entries in the order inserted: each
// event's entries are found, first found and removed in that order, and the
// set stays in time order.
TEST(AbstractModel, EachEventsEntriesStayInTheOrderInserted)
{
    struct Entry
    {
        QDateTime start;
        std::int64_t seconds;
        std::uint32_t eventId;
    };
    std::mt19937 random(20270103);
    RecordingModel model;
    model.setWindow(QDate(2022, 3, 1), QDate(2022, 3, 31));
    std::vector<Entry> reference;
    const auto sameKey = [](const Entry& a, const Entry& b) {
        return a.start == b.start && a.seconds == b.seconds && a.eventId == b.eventId;
    };
    const auto ofEvent = [&reference](std::uint32_t eventId) {
        std::vector<const Entry*> found;
        for (const Entry& entry : reference)
            if (entry.eventId == eventId)
                found.push_back(&entry);
        return found;
    };
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const std::uint32_t eventId = std::uint32_t(random() % 12);
        // Coarse starts and durations, so that entries collide.
        const QDateTime start = utc(1 + int(random() % 5), int(random() % 4));
        const std::int64_t seconds = 600 * std::int64_t(1 + random() % 3);
        switch (random() % 6) {
        case 0:
        case 1: {
            const Entry entry{start, seconds, eventId};
            const bool fresh =
                std::none_of(reference.begin(), reference.end(), [&](const Entry& e) { return sameKey(e, entry); });
            ASSERT_EQ(model.insertOccurrence(EventInstance(start, seconds, eventId, QDate())), fresh);
            if (fresh)
                reference.push_back(entry);
            break;
        }
        case 2: {
            const auto found = std::find_if(reference.begin(), reference.end(),
                                            [&](const Entry& e) { return e.eventId == eventId && e.start == start; });
            ASSERT_EQ(model.removeOccurrence(eventId, start), found != reference.end());
            if (found != reference.end())
                reference.erase(found);
            break;
        }
        case 3: {
            const auto found = std::find_if(reference.begin(), reference.end(), [&](const Entry& e) {
                return e.eventId == eventId && e.start.date() == start.date();
            });
            ASSERT_EQ(model.removeOccurrenceOnDate(eventId, start.date()), found != reference.end());
            if (found != reference.end())
                reference.erase(found);
            break;
        }
        case 4: {
            // The first entry of the event on the date takes a new duration;
            // when that equals another entry it goes.
            const EventInstance* entry = model.findOccurrence(eventId, start.date());
            const auto found = std::find_if(reference.begin(), reference.end(), [&](const Entry& e) {
                return e.eventId == eventId && e.start.date() == start.date();
            });
            ASSERT_EQ(entry != nullptr, found != reference.end());
            if (!entry)
                break;
            ASSERT_EQ(entry->start, found->start);
            ASSERT_EQ(entry->durationSeconds, found->seconds);
            model.setOccurrenceDuration(entry, seconds);
            const Entry changed{found->start, seconds, eventId};
            const bool collides = std::any_of(reference.begin(), reference.end(),
                                              [&](const Entry& e) { return &e != &*found && sameKey(e, changed); });
            if (collides)
                reference.erase(found);
            else
                found->seconds = seconds;
            break;
        }
        default:
            if (random() % 10 == 0) {
                ASSERT_EQ(model.removeOccurrencesOf(eventId), !ofEvent(eventId).empty());
                reference.erase(std::remove_if(reference.begin(), reference.end(),
                                               [eventId](const Entry& e) { return e.eventId == eventId; }),
                                reference.end());
            }
            break;
        }
        ASSERT_EQ(model.getOccurrenceCount(), reference.size());
        const std::vector<const Entry*> expected = ofEvent(eventId);
        ASSERT_EQ(model.hasOccurrencesOf(eventId), !expected.empty());
        ASSERT_EQ(model.getOccurrencesOf(eventId).size(), expected.size());
        for (const EventInstance* entry : model.getOccurrencesOf(eventId))
            ASSERT_EQ(entry->eventId, eventId);
    }
    // The time order holds over everything left.
    const auto& occurrences = model.getOccurrences();
    ASSERT_TRUE(std::is_sorted(occurrences.begin(), occurrences.end()));
    model.refresh();
    EXPECT_EQ(model.getOccurrenceCount(), 0u);
    for (std::uint32_t eventId = 0; eventId < 12; ++eventId)
        EXPECT_FALSE(model.hasOccurrencesOf(eventId)) << eventId;
}

TEST(EventInstance, FieldsAndSpans)
{
    // A local start is read as UTC wall time.
    const EventInstance local(QDateTime(QDate(2022, 3, 2), QTime(22, 0), Qt::LocalTime), 7200, 1, QDate());
    EXPECT_EQ(local.start, utc(2, 22));
    EXPECT_EQ(local.seriesDate, QDate(2022, 3, 2));
    EXPECT_EQ(local.flag, 1);
    EXPECT_EQ(local.spanExtraDays(), 0);
    EXPECT_EQ(EventInstance(utc(2, 22), 10800, 1, QDate()).spanExtraDays(), 1);
    EXPECT_EQ(local.getEnd(), utc(3, 0));
    EXPECT_EQ(Scheduling::minutesOfDay(QTime(13, 45, 59)), 825);
    EXPECT_EQ(Scheduling::minutesOfDay(QTime()), -1);
}

// A model over a few series, as the project's schedule models fill themselves.
class SeriesModel : public AbstractModel
{
public:
    std::vector<Scheduling::EventSeries> series;
    AstronomicalEventCalculator calculator;

protected:
    void populate(const QDate& from, const QDate& to) override
    {
        for (std::size_t i = 0; i < series.size(); ++i)
            insertSeriesOccurrences(series[i], std::uint32_t(i), calculator, from, to);
    }
};

TEST(AbstractModel, SeriesFillTheWindowInTimeOrder)
{
    SeriesModel model;
    Scheduling::EventSeries daily;
    Scheduling::Extent first;
    first.setStartDate(QDate(2022, 2, 27));
    first.setStartTime(QTime(20, 0));
    first.setDuration(3600);
    daily.setFirstExtent(first);
    daily.setRule(Scheduling::RecurrenceRule::daily(2));
    // The 1 March occurrence moves to 2 April, out of the window; the 27
    // February one moves into it.
    daily.changeFor(QDate(2022, 3, 1)).moveToDate(QDate(2022, 4, 2));
    daily.changeFor(QDate(2022, 2, 27)).moveToDate(QDate(2022, 3, 2));
    daily.addExcludedDate(QDate(2022, 3, 5));
    model.series.push_back(daily);

    Scheduling::EventSeries once;
    first.setStartDate(QDate(2022, 3, 3));
    first.setStartTime(QTime(6, 0));
    once.setFirstExtent(first);
    model.series.push_back(once);

    model.setWindow(QDate(2022, 3, 1), QDate(2022, 3, 7));
    std::vector<std::pair<QDate, std::uint32_t>> seen;
    for (const EventInstance& entry : model.getOccurrences())
        seen.emplace_back(entry.start.date(), entry.eventId);
    EXPECT_EQ(seen, (std::vector<std::pair<QDate, std::uint32_t>>{
                        {QDate(2022, 3, 2), 0}, {QDate(2022, 3, 3), 1}, {QDate(2022, 3, 3), 0}, {QDate(2022, 3, 7), 0}}));
    EXPECT_EQ(model.findOccurrence(0, QDate(2022, 3, 2))->seriesDate, QDate(2022, 2, 27));
}

// Sydney's clocks skip 02:00-02:59 on 3 October 2027: that night's 02:30
// occurrence of a daily event starts at 03:30 and says it was moved; the
// nights around it start at 02:30.
TEST(AbstractModel, AnOccurrenceInTheSkippedHourStartsAnHourLaterAndSaysSo)
{
    SeriesModel model;
    const LocationData sydney = TestSupport::sydneyLocation();
    model.calculator.setLocation(sydney);
    Scheduling::EventSeries daily;
    Scheduling::Extent first;
    first.setStartDate(QDate(2027, 10, 1));
    first.setStartTime(QTime(2, 30));
    first.setDuration(3600);
    daily.setFirstExtent(first);
    daily.setRule(Scheduling::RecurrenceRule::daily());
    model.series.push_back(daily);
    model.setWindow(QDate(2027, 10, 2), QDate(2027, 10, 4));
    std::vector<std::pair<QDateTime, bool>> seen;
    for (const EventInstance& entry : model.getOccurrences())
        seen.emplace_back(entry.start, entry.movedPastClockChange);
    const auto at = [](int day, int hour) { return QDateTime(QDate(2027, 10, day), QTime(hour, 30), Qt::UTC); };
    EXPECT_EQ(seen, (std::vector<std::pair<QDateTime, bool>>{{at(2, 2), false}, {at(3, 3), true}, {at(4, 2), false}}));
}

// An event set to end at 02:30 on the night Sydney's clocks skip 02:00-02:59
// ends at 03:30 that night, as the site's clock reads, and says so; it still
// runs every night, and the nights around it end at 02:30.
TEST(AbstractModel, AnEndInTheSkippedHourEndsAnHourLaterAndSaysSo)
{
    SeriesModel model;
    model.calculator.setLocation(TestSupport::sydneyLocation());
    Scheduling::EventSeries daily;
    Scheduling::Extent first;
    first.setStartDate(QDate(2027, 10, 1));
    first.setStartTime(QTime(1, 0));
    first.setEndDate(QDate(2027, 10, 1));
    first.setEndTime(QTime(2, 30));
    daily.setFirstExtent(first);
    daily.setRule(Scheduling::RecurrenceRule::daily());
    model.series.push_back(daily);
    model.setWindow(QDate(2027, 10, 2), QDate(2027, 10, 4));
    struct Seen
    {
        QDateTime start;
        QDateTime end;
        bool startMoved;
        bool endMoved;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const EventInstance& entry : model.getOccurrences())
        seen.push_back({entry.start, entry.getEnd(), entry.movedPastClockChange, entry.endMovedPastClockChange});
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2027, 10, day), QTime(hour, minute), Qt::UTC);
    };
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE((seen[0] == Seen{at(2, 1, 0), at(2, 2, 30), false, false}));
    EXPECT_TRUE((seen[1] == Seen{at(3, 1, 0), at(3, 3, 30), false, true}));
    EXPECT_TRUE((seen[2] == Seen{at(4, 1, 0), at(4, 2, 30), false, false}));
}

} // namespace AbstractModelTestFile
