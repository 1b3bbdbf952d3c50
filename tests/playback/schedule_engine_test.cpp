// The schedule engine over a real project database: scheduled events (array
// 52) that target tags and scenes, tag sets with default tags, spaces and
// scenes. The engine drives a real tag engine, which asks a recording space
// engine to start scenes; a simulated day is stepped through in test time.
// The suites named Schedule* run again under other time zones (see
// tests/CMakeLists.txt): the schedule lives on UTC whatever the computer's zone.

#include "archive/array_change.h"
#include "engine_change_feed.h"
#include "fixture_play_test_support.h"
#include "interactions/interaction_binding_runtime.h"
#include "interactions/interaction_sink.h"
#include "interactions/interaction_value.h"
#include "interactions/suppress_schedule_source.h"
#include "io/abstract_space_engine.h"
#include "io/schedule_engine.h"
#include "io/schedule_engine_refresher.h"
#include "io/schedule_playback_model.h"
#include "io/tag_engine.h"
#include "model/core/custom_tag_set.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "playback/playback_command.h"
#include "playback/schedule_suppressed_change_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "support/site_locations.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace FixturePlayTest {
namespace {

using Scheduling::EventInstance;

// Stored in an event as its data object array, this tells the schedule whether the target id names
// a tag or a scene. BadEventsAreSkippedSilently uses 49 as a kind the schedule does not know.
constexpr std::uint32_t TagKind = 47;
constexpr std::uint32_t SceneKind = 48;
// The day most tests play. Daily events start 30 days earlier unless a test says otherwise, so on
// this day they are well under way and yesterday has an occurrence too.
const QDate Day(2026, 6, 21);

// What the tag engine asked of the space engine, in order.
class RecordingSpaces : public AbstractSpaceEngine
{
public:
    // Keeps the scene id and drops the other arguments, so the expectations compare plain lines
    // such as "start 3" in the order of the calls.
    void startScene(std::uint32_t sceneId, std::int32_t, std::int64_t) override
    {
        calls.push_back("start " + std::to_string(sceneId));
    }
    void setSpaceOff(std::uint32_t sceneId, std::int32_t, std::int64_t) override
    {
        calls.push_back("off " + std::to_string(sceneId));
    }
    // Empties the list as it returns it: an expectation sees the calls since the last take(), and
    // a take() whose result is dropped clears what the set-up caused.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// The schedule's trace lines (level 0) and its log lines (Trigger, Normal).
class ScheduleLog
{
public:
    // The object's address is registered as the callback's context. The destructor has to remove
    // the same pair, or later log lines would be written into a destroyed object.
    ScheduleLog() { Logging::installLogCallback(&capture, this); }
    ~ScheduleLog() { Logging::removeLogCallback(&capture, this); }

    // The lines starting with "[schedule] " since the last call, without it.
    std::vector<std::string> take(bool withRecalculation = false)
    {
        std::vector<std::string> out;
        for (std::string& line : traces) {
            if (line.rfind("[schedule] ", 0) != 0)
                continue;
            // 11 is the length of "[schedule] " with its space.
            line.erase(0, 11);
            // Recalculation lines are left out unless asked for, but they are cleared below like
            // the rest. A later take(true) does not bring them back.
            if (withRecalculation || line.rfind("Recalculate", 0) != 0)
                out.push_back(line);
        }
        traces.clear();
        return out;
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    std::vector<std::string> traces;
    std::vector<std::string> log;

private:
    // Strips the newlines at the end so that the expected lines can be written without them; a
    // text of newlines alone becomes an empty line.
    static std::string chomp(const char* text)
    {
        std::string line(text);
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        return line;
    }
    // Static because the logging takes a plain function; the object comes back through the last
    // argument. Trace lines are collected whatever their source and sorted out in take(), while
    // log lines are filtered here by category, level and text.
    static void capture(std::uint32_t code, std::int64_t, const char* text, void* self)
    {
        auto* me = static_cast<ScheduleLog*>(self);
        if (code == Logging::TraceCodeBase)
            me->traces.push_back(chomp(text));
        else if (code == Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal)
                 && (std::string(text).find("Schedule") != std::string::npos
                     || std::string(text).find("Scheduled") != std::string::npos))
            me->log.push_back(chomp(text));
    }
};

// The offset is in minutes, so 60 is UTC+1. The first number of a coordinate picks the hemisphere,
// 0 here for north and east; degrees and minutes follow.
LocationData munich()
{
    LocationData l;
    l.latitude = GeoCoord{0, 48, 8, 0};
    l.longitude = GeoCoord{0, 11, 34, 0};
    l.gmtOffset = 60;
    return l;
}

LocationData sydney()
{
    return TestSupport::sydneyLocation();
}

class ScheduleProject : public Project
{
protected:
    // The schedule engine was built on a reference to the tag engine, so it goes first, and both
    // go before the base class takes down what they were working on.
    void TearDown() override
    {
        schedule.reset();
        tags.reset();
        Project::TearDown();
    }

    void space(Archive::ObjectId id)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Space>();
        object->setLocation(SpaceLocation{0, {}});
        // Ids count from 0 and user numbers from 1, hence the + 1 here and in tagSet().
        object->setUserNumber(id + 1);
        Archive::addObject(Space::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // The first tag is the default tag.
    template <class Set = CustomTagSet>
    void tagSet(Archive::ObjectId id, const std::vector<std::uint32_t>& tagIds, std::int64_t timeout = 0,
                bool defaultOnSchedule = false)
    {
        // Tags already in the project are left as they are, so a second set may name the same tag
        // without adding it twice. Tags and set are committed together.
        Archive::EditContext edit;
        for (std::uint32_t t : tagIds) {
            if (Archive::get(Tag::_getArrayId(), t, db).holdsObject())
                continue;
            auto tag = std::make_shared<Tag>();
            tag->setUserNumber(t + 1);
            Archive::ObjectId tagId = t;
            Archive::addObject(Tag::_getArrayId(), tagId, Archive::PointerBase(tag));
        }
        auto object = std::make_shared<Set>();
        object->setUserNumber(id + 1);
        object->setTimeout(std::chrono::seconds(timeout));
        object->setDefaultTagVisibleOnSchedule(defaultOnSchedule);
        for (std::uint32_t t : tagIds)
            object->insertTag(t);
        // Whatever class Set is, the object goes into the array of TagSet, so custom and day/night
        // sets share one range of ids.
        Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // The scene has no content, which is enough for the recording space engine. playingScene()
    // adds content where the real engine has to play it.
    void scene(Archive::ObjectId id, std::uint32_t spaceId)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<Scene>();
        object->setUserNumber(id);
        object->setLocation(SpaceLocation{spaceId, {}});
        object->setType(Scene::Static);
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // A daily event from `start` on the day for `seconds` (0: an open end).
    static std::shared_ptr<Vesko::SchedulingEvent> makeEvent(std::uint32_t kind, std::uint32_t target,
                                                              const QTime& start, std::int64_t seconds,
                                                              const QDate& first = Day.addDays(-30))
    {
        // The rule repeats daily without an end date. A test that needs an end, a moved day or a
        // sun time changes the returned event before it hands it to addEvent().
        auto event = std::make_shared<Vesko::SchedulingEvent>();
        Scheduling::Extent extent;
        extent.setStartDate(first);
        extent.setStartTime(start);
        // An open end is a duration that is not set at all. It differs from setDuration(0), which
        // makes an event that lasts no time and is skipped.
        if (seconds != 0)
            extent.setDuration(seconds);
        event->setFirstExtent(extent);
        event->setRule(Scheduling::RecurrenceRule::daily());
        event->setDataObjectId(target);
        event->setDataObjectArray(kind);
        return event;
    }
    // Writes to the project and tells no engine. Events added before started() are there when the
    // schedule first works out its day; after that a test passes the change on, with
    // processScheduleChanges() or through a change feed.
    void addEvent(Archive::ObjectId id, const std::shared_ptr<Vesko::SchedulingEvent>& event)
    {
        Archive::EditContext edit;
        Archive::addObject(Vesko::SchedulingEvent::_getArrayId(), id, Archive::PointerBase(event));
        edit.commit();
    }
    void event(Archive::ObjectId id, std::uint32_t kind, std::uint32_t target, const QTime& start,
               std::int64_t seconds)
    {
        addEvent(id, makeEvent(kind, target, start, seconds));
    }

    // A started tag engine and an active schedule engine over the project.
    ScheduleEngine& started(const LocationData& place = munich())
    {
        // The order matters: the location is set before anything works out sun times, and the tag
        // engine is loaded and running before the schedule engine is built on it. Calls the tag
        // engine makes while starting are dropped, so a test begins with an empty list. The
        // project should be filled before this is called, or the change has to be passed on.
        calculator.setLocation(place);
        tags = std::make_unique<TagEngine>(spaces, runtime);
        tags->load();
        tags->start({});
        spaces.take();
        schedule = std::make_unique<ScheduleEngine>(*tags, calculator, runtime);
        schedule->activate();
        return *schedule;
    }
    // One update with the schedule's date and time. Times that do not advance count too: an
    // earlier one than the last is a jump back.
    void at(const QTime& time, const QDate& date = Day) { schedule->update(date, time, 0); }
    // Every minute after `from` up to and including `to`.
    void stepMinutes(const QDateTime& from, const QDateTime& to)
    {
        // Begins one minute after `from`, which the caller has reached with an update of its own.
        // From midnight to the next midnight makes 1440 updates, the last of them already on the
        // next day.
        for (QDateTime t = from.addSecs(60); t <= to; t = t.addSecs(60))
            schedule->update(t.date(), t.time(), 0);
    }

    // The engines are built on references to the first three members, which therefore stand before
    // them and are destroyed after them.
    RecordingSpaces spaces;
    InteractionBindingRuntime runtime;
    AstronomicalEventCalculator calculator;
    std::unique_ptr<TagEngine> tags;
    std::unique_ptr<ScheduleEngine> schedule;
    ScheduleLog log;
};

using Lines = std::vector<std::string>;

TEST_F(ScheduleProject, TheFirstUpdateWorksOutTheDayAndCatchesUpAtOnce)
{
    // The first tag is the set's default, so tag 10 is both the target of the early event and the
    // tag that comes back at noon.
    tagSet(0, {10, 11});
    event(0, TagKind, 11, QTime(8, 0), 4 * 3600);
    event(1, TagKind, 10, QTime(6, 0), 3600);
    started();
    log.take();
    // The first update at 10:00 runs through the transitions at 06:00, 07:00 and 08:00 in one go.
    // Tag 10 was over by then, so it is processed but not activated: what is applied is the state
    // after the last transition.
    at(QTime(10, 0));
    EXPECT_EQ(log.take(true), (Lines{"Recalculate from 2026/06/21 00:00:00 to 2026/06/22 00:00:00",
                                     "Processed activation of tag 10", "Processed deactivation of tag 10",
                                     "Processed activation of tag 11", "Activated tag 11"}));
    EXPECT_TRUE(tags->isTagActive(11));
    // The log, unlike the activations, has a line for each of the three transitions.
    EXPECT_EQ(log.takeLog(), (Lines{"Scheduled event started", "Scheduled event ended", "Scheduled event started"}));

    // Within the window nothing is worked out again, and nothing is due.
    at(QTime(11, 0));
    EXPECT_TRUE(log.take(true).empty());
    // An end is due at its very instant: the update at 12:00 already ends the event that runs from
    // 08:00 for four hours.
    at(QTime(12, 0));
    EXPECT_EQ(log.take(), (Lines{"Processed deactivation of tag 11", "Activated default tag 10"}));
    EXPECT_TRUE(tags->isTagActive(10));
}

TEST_F(ScheduleProject, OverlappingScenesOfASpaceOverADayInMinutes)
{
    space(1);
    scene(3, 1);
    scene(4, 1);
    event(0, SceneKind, 3, QTime(9, 0), 8 * 3600);  // 09:00-17:00
    event(1, SceneKind, 4, QTime(12, 0), 2 * 3600); // 12:00-14:00
    started();
    // This update sets up the day's window, so that the trace taken after the stepping holds
    // transitions alone.
    at(QTime(0, 0));
    log.take();
    stepMinutes(QDateTime(Day, QTime(0, 0), Qt::UTC), QDateTime(Day.addDays(1), QTime(0, 0), Qt::UTC));
    // Both requests stay in the space's slot while they last. When scene 4 ends at 14:00 the
    // request for scene 3 is still there and scene 3 is started again, without another activation
    // of its event being processed.
    EXPECT_EQ(log.take(), (Lines{"Processed activation of scene 3", "Activated scene 3",
                                 "Processed activation of scene 4", "Activated scene 4",
                                 "Processed deactivation of scene 4", "Activated scene 3",
                                 "Processed deactivation of scene 3", "Deactivated scene 3"}));
    // The later start wins, the earlier comes back, and the withdrawal lets
    // the space's tags choose (no tagged scene: the space goes off).
    EXPECT_EQ(spaces.take(), (Lines{"start 3", "start 4", "start 3", "off 3"}));
}

TEST_F(ScheduleProject, AnEventOverMidnightIsReplayedByTheNextDay)
{
    tagSet(0, {10, 11});
    event(0, TagKind, 11, QTime(22, 0), 4 * 3600); // 22:00-02:00
    started();
    at(QTime(23, 0));
    EXPECT_TRUE(tags->isTagActive(11));
    log.take();

    // The new date lies outside the window, so the day is worked out afresh. The occurrence that
    // began at 22:00 the evening before still lasts and is processed as a start again.
    at(QTime(0, 1), Day.addDays(1));
    EXPECT_EQ(log.take(true), (Lines{"Recalculate from 2026/06/22 00:00:00 to 2026/06/23 00:00:00",
                                     "Processed activation of tag 11", "Activated tag 11"}));
    EXPECT_TRUE(tags->isTagActive(11));
    // One request and not two: the slot was emptied before the new day was replayed. A leftover
    // would keep tag 11 active beyond 02:00.
    EXPECT_EQ(schedule->getTagSetSlot(0).requests.size(), 1u);

    stepMinutes(QDateTime(Day.addDays(1), QTime(0, 1), Qt::UTC), QDateTime(Day.addDays(1), QTime(2, 0), Qt::UTC));
    EXPECT_EQ(log.take(), (Lines{"Processed deactivation of tag 11", "Activated default tag 10"}));
    EXPECT_TRUE(tags->isTagActive(10));
}

TEST_F(ScheduleProject, AtOneInstantTagsGoFirstEndsBeforeStartsAndTheHighestIdWins)
{
    tagSet(0, {10, 11, 12, 13});
    space(1);
    scene(3, 1);
    event(0, TagKind, 11, QTime(8, 0), 7200);  // 08:00-10:00
    event(1, TagKind, 11, QTime(10, 0), 7200); // 10:00-12:00, back to back
    event(2, SceneKind, 3, QTime(10, 0), 600);
    event(3, TagKind, 13, QTime(13, 0), 600); // two starting together
    event(4, TagKind, 12, QTime(13, 0), 600);
    started();
    at(QTime(9, 0));
    log.take();

    // Back-to-back events swap at one instant. The end is processed first, and the tag is chosen
    // after the new start is in, so the default tag is not activated for a moment.
    at(QTime(10, 0));
    // No default tag in between: the slot never runs empty.
    EXPECT_EQ(log.take(), (Lines{"Processed deactivation of tag 11", "Processed activation of tag 11",
                                 "Processed activation of scene 3", "Activated tag 11", "Activated scene 3"}));
    // The step from 10:00 to 13:00 also picks up the scene's end at 10:10 and the tag's at 12:00.
    // Event ids run against tag ids here, event 3 asking for tag 13 and event 4 for tag 12: tag 12
    // is processed first all the same, and tag 13, the last one, wins.
    at(QTime(13, 0));
    EXPECT_EQ(log.take(), (Lines{"Processed deactivation of scene 3", "Processed deactivation of tag 11",
                                 "Processed activation of tag 12", "Processed activation of tag 13",
                                 "Activated tag 13", "Deactivated scene 3"}));
    EXPECT_TRUE(tags->isTagActive(13));
}

TEST_F(ScheduleProject, TheDefaultTagReturnsOnlyWhenTheScheduledTagWasAnother)
{
    tagSet(0, {10, 11});
    tagSet(1, {20, 21});
    event(0, TagKind, 11, QTime(8, 0), 3600);
    event(1, TagKind, 20, QTime(8, 0), 3600); // the default tag itself
    started();
    at(QTime(8, 30));
    log.take();
    at(QTime(9, 0));
    // Both sets lose their scheduled tag at 09:00. In set 1 that tag was the default tag 20, which
    // is active already, so there is no line for it.
    EXPECT_EQ(log.take(), (Lines{"Processed deactivation of tag 11", "Processed deactivation of tag 20",
                                 "Activated default tag 10"}));
    // Current stands for what the schedule asks for, not for what is active: it is -1 although a
    // default tag is on.
    EXPECT_EQ(schedule->getTagSetSlot(0).current, -1);
    EXPECT_EQ(schedule->getTagSetSlot(1).current, -1);
}

TEST_F(ScheduleProject, ABackwardJumpReplaysTheDay)
{
    tagSet(0, {10, 11});
    space(1);
    scene(3, 1);
    event(0, TagKind, 11, QTime(8, 0), 3600 * 8);
    event(1, SceneKind, 3, QTime(9, 0), 3600);
    started();
    at(QTime(12, 0));
    log.take();
    spaces.take();

    // One minute back is enough. The state is dropped and the day replayed from its start: tag 11
    // still lasts at 11:59, whereas the scene's start at 09:00 and end at 10:00 cancel out and the
    // space engine is asked for nothing.
    at(QTime(11, 59));
    EXPECT_EQ(log.take(), (Lines{"Time jumped back from (2026/06/21 12:00:00) to (2026/06/21 11:59:00) - resetting state",
                                 "Processed activation of tag 11", "Processed activation of scene 3",
                                 "Processed deactivation of scene 3", "Activated tag 11"}));
    // A jump to before the window works out that day.
    at(QTime(23, 0), Day.addDays(-1));
    // Outside the window the new day's calculation comes first in the trace, with no line about a
    // jump before it.
    EXPECT_EQ(log.take(true).front(), "Recalculate from 2026/06/20 00:00:00 to 2026/06/21 00:00:00");
}

// The site's clock through both changes of a year, as the simulation steps
// it: a daily 02:30 scene runs on the night the clock skips 02:00-02:59 (an
// hour late, as its occurrence says, for its whole hour) and once on the
// night the clock shows 02:00-02:59 twice.
TEST_F(ScheduleProject, ADailyEventInTheClockChangesHourRunsOnceOnBothNights)
{
    space(1);
    scene(3, 1);
    addEvent(0, makeEvent(SceneKind, 3, QTime(2, 30), 3600, QDate(2027, 1, 1)));
    started(sydney());
    // Steps real time by the minute in UTC and hands the schedule what the site's clock shows, so
    // it meets the missing hour as a leap and the repeated one as a step back. Needs started()
    // beforehand, which gave the calculator the location its rule comes from. The lines carry the
    // wall time at which the space engine was called.
    const auto wallClock = [&](const QDateTime& utcFrom, const QDateTime& utcTo) {
        Lines starts;
        const TimeZoneRule rule = *calculator.getTimeZoneRule();
        // Drops calls from before this run. The April run follows the October one, so its first
        // update is a jump back of half a year.
        spaces.take();
        for (QDateTime utc = utcFrom; utc <= utcTo; utc = utc.addSecs(60)) {
            const QDateTime wall = rule.toLocal(utc);
            schedule->update(wall.date(), wall.time(), 0);
            for (const std::string& line : spaces.take())
                starts.push_back(wall.toString(QStringLiteral("HH:mm ")).toStdString() + line);
        }
        return starts;
    };
    // 2 October 15:00 to 3 October 16:00 UTC: the night of the skipped hour.
    EXPECT_EQ(wallClock(QDateTime(QDate(2027, 10, 2), QTime(12, 0), Qt::UTC),
                        QDateTime(QDate(2027, 10, 3), QTime(12, 0), Qt::UTC)),
              (Lines{"03:30 start 3", "04:30 off 3"}));
    // 2 April 12:00 to 4 April 00:00 UTC: on the night of the repeated hour
    // nothing runs twice (the day before runs as every day).
    EXPECT_EQ(wallClock(QDateTime(QDate(2027, 4, 2), QTime(12, 0), Qt::UTC),
                        QDateTime(QDate(2027, 4, 4), QTime(0, 0), Qt::UTC)),
              (Lines{"02:30 start 3", "03:30 off 3", "02:30 start 3", "03:30 off 3"}));
}

// Collects the suppression changes the engine posts to the application object. Posted events wait
// in the queue until take() sends them, so a test may make several changes and then compare them
// in order. It has to exist before the first change, or that one could be delivered unseen.
class SuppressedEvents : public QObject
{
public:
    SuppressedEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~SuppressedEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<bool> take()
    {
        // Sends the waiting events of this one type to the application object and leaves others in
        // the queue.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(),
                                           PlaybackAPI::ScheduleSuppressedChangeEvent::type());
        return std::exchange(seen, {});
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object sees the events of other objects too, so the type is
        // checked before the cast. Returning true ends the delivery here.
        if (event->type() == PlaybackAPI::ScheduleSuppressedChangeEvent::type()) {
            seen.push_back(static_cast<PlaybackAPI::ScheduleSuppressedChangeEvent*>(event)->isSuppressed());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    std::vector<bool> seen;
};

TEST_F(ScheduleProject, SuppressingHoldsTheScheduleAndResumingCatchesUpToTheLastTime)
{
    tagSet(0, {10, 11});
    space(1);
    scene(3, 1);
    event(0, TagKind, 11, QTime(10, 10), 600);
    event(1, SceneKind, 3, QTime(10, 20), 3600);
    SuppressedEvents posted;
    started();
    at(QTime(10, 0));
    log.take();
    log.takeLog();

    schedule->setSuppressed(true, 0);
    EXPECT_EQ(log.takeLog(), Lines{"Schedule is off"});
    EXPECT_EQ(posted.take(), std::vector<bool>{true});
    // Setting the state it already has does nothing: no log line and no event.
    schedule->setSuppressed(true, 0);
    EXPECT_TRUE(log.takeLog().empty());
    EXPECT_TRUE(posted.take().empty());

    // No update in between: nothing is due.
    schedule->setSuppressed(false, 0);
    EXPECT_EQ(log.takeLog(), Lines{"Schedule is on"});
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(posted.take(), std::vector<bool>{false});

    schedule->setSuppressed(true, 0);
    // Time goes on while the schedule is off: the updates process no transition but are remembered
    // as the last time, and that is where resuming catches up to.
    stepMinutes(QDateTime(Day, QTime(10, 0), Qt::UTC), QDateTime(Day, QTime(10, 30), Qt::UTC));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(schedule->getLastTime(), QDateTime(Day, QTime(10, 30), Qt::UTC));
    spaces.take();
    // Resuming runs through 10:10 and 10:20 at once, without waiting for an update. At 10:20 the
    // tag ends and the scene starts, the tag coming first as at any instant shared by both.
    schedule->setSuppressed(false, 0);
    // The tag's occurrence began and ended while suppressed: no activation.
    EXPECT_EQ(log.take(), (Lines{"Processed activation of tag 11", "Processed deactivation of tag 11",
                                 "Processed activation of scene 3", "Activated scene 3"}));
    EXPECT_EQ(spaces.take(), Lines{"start 3"});

    // Suppressing withdraws nothing.
    schedule->setSuppressed(true, 0);
    EXPECT_TRUE(spaces.take().empty());
    // The scene stays the space's current request and the space engine is not asked to switch it
    // off.
    EXPECT_EQ(schedule->getSpaceSlot(1).current, 3);
    // Three changes since the last take(): off for the half hour, on again, and off once more just
    // above.
    EXPECT_EQ(posted.take(), (std::vector<bool>{true, false, true}));
}

TEST_F(ScheduleProject, TheSuppressionSourceFollowsAndTheSinkSuppresses)
{
    started();
    // Serves for its key alone, under which activate() has registered both the source and the
    // sink.
    const SuppressScheduleSource probe;
    const auto source = std::dynamic_pointer_cast<SuppressScheduleSource>(runtime.findSource(probe.getKey()));
    ASSERT_TRUE(source);
    const auto sink = runtime.findSink(probe.getKey());
    ASSERT_TRUE(sink);
    // The source has no value until the state is first set; from then on it follows the changes.
    EXPECT_FALSE(source->getCachedValue().has_value());
    schedule->setSuppressed(true, 0);
    ASSERT_TRUE(source->getCachedValue().has_value());
    EXPECT_TRUE(*source->getCachedValue());
    EXPECT_TRUE(source->hasChanged());
    QStringList messages;
    // The sink takes the new state of the suppression, so "off" switches the schedule back on. The
    // source reports that change as well, although it came in through the sink.
    sink->deliver(InteractionValue::onOff(false), messages);
    EXPECT_FALSE(schedule->isSuppressed());
    EXPECT_FALSE(*source->getCachedValue());

    schedule->setSuppressed(true, 0);
    // Deactivating takes the source out of the runtime and lifts the suppression, so the schedule
    // is not left held.
    schedule->deactivate();
    EXPECT_FALSE(runtime.findSource(probe.getKey()));
    EXPECT_FALSE(schedule->isSuppressed());
}

TEST_F(ScheduleProject, ADeletedSceneIsNeitherKeptNorStartedAgain)
{
    space(1);
    scene(3, 1);
    scene(4, 1);
    event(0, SceneKind, 3, QTime(9, 0), 8 * 3600);
    event(1, SceneKind, 4, QTime(12, 0), 3600);
    event(2, SceneKind, 4, QTime(15, 0), 3600);
    started();
    at(QTime(12, 30));
    EXPECT_EQ(schedule->getSpaceSlot(1).current, 4);
    log.take();
    spaces.take();

    Archive::ArrayChangeSet changes;
    // An entry is the id, the object after the change and the object before it; a null second
    // pointer means deleted. It is filled before the removal below, while the project still holds
    // the scene.
    changes.insert(Archive::ArrayObjectChange{4, Archive::PointerBase(), Archive::get(Scene::_getArrayId(), 4, db)});
    {
        Archive::EditContext edit;
        Archive::removeObject(Scene::_getArrayId(), Archive::getMod(Scene::_getArrayId(), 4));
        edit.commit();
    }
    // The change is passed on by hand, as this test has no change feed. The tag engine hears of it
    // before the schedule, which works on top of it.
    tags->onScenesChanged(changes);
    schedule->processSceneChanges(changes);
    tags->reloadIfChanged(0);
    // The slot has dropped the deleted scene's request and kept the one for scene 3. Scene 3 is
    // not made current here but by the next update.
    EXPECT_EQ(schedule->getSpaceSlot(1).current, -1);
    EXPECT_EQ(schedule->getSpaceSlot(1).requests.size(), 1u);
    spaces.take();
    log.take();

    stepMinutes(QDateTime(Day, QTime(12, 30), Qt::UTC), QDateTime(Day, QTime(16, 30), Qt::UTC));
    // The earlier scene comes back; the deleted one is never asked for.
    EXPECT_EQ(log.take(), (Lines{"Activated scene 3", "Processed deactivation of scene 4",
                                 "Processed deactivation of scene 4"}));
    EXPECT_EQ(spaces.take(), Lines{"start 3"});
}

TEST_F(ScheduleProject, BadEventsAreSkippedSilently)
{
    tagSet(0, {10, 11});
    space(1);
    scene(3, 1);
    scene(5, 35); // a space beyond the slots
    event(0, TagKind, 99, QTime(8, 0), 600);     // no such tag
    event(1, SceneKind, 77, QTime(8, 0), 600);   // no such scene
    event(2, 49, 3, QTime(8, 0), 600);           // no such kind
    event(3, SceneKind, 5, QTime(8, 0), 600);    // outside the space slots
    // With its top bit set this id would turn negative in a signed 32-bit number; it must be
    // turned away before it can serve as an index.
    event(4, TagKind, 0x80000005u, QTime(8, 0), 600);
    event(5, SceneKind, 3, QTime(8, 0), 600);    // the one good event
    auto empty = makeEvent(SceneKind, 3, QTime(8, 0), 600);
    // This is a copy of the extent, so it has to be set on the event again after the change. The
    // tests with sun times do the same.
    Scheduling::Extent none = empty->getFirstExtent();
    none.setDuration(0); // lasts no time
    empty->setFirstExtent(none);
    addEvent(6, empty);
    started();
    at(QTime(8, 5));
    // The other events leave no line at all, neither a trace nor a failed activation.
    EXPECT_EQ(log.take(), (Lines{"Processed activation of scene 3", "Activated scene 3"}));
    // Today's start and end, and tomorrow's start, of the good event only.
    EXPECT_EQ(schedule->getTransitions().size(), 3u);
    for (const auto& transition : schedule->getTransitions())
        EXPECT_EQ(transition.occurrence, 5);
}

TEST_F(ScheduleProject, OpenEndsAndHugeTimeoutsStayBounded)
{
    // A timeout stored as the low 32 bits of a negative number of seconds.
    tagSet(0, {10, 11}, -1);
    space(1);
    scene(3, 1);
    // A duration of 0 leaves the end open, here and in the event below. Their lengths then come
    // from the tag set's timeout, the next event of the same set or space, or the upper bound.
    event(0, TagKind, 11, QTime(8, 0), 0);
    event(1, SceneKind, 3, QTime(22, 0), 0);
    started();
    at(QTime(8, 5));
    for (const EventInstance& occurrence : schedule->getModel().getOccurrences()) {
        EXPECT_GT(occurrence.durationSeconds, 0);
        EXPECT_LE(occurrence.durationSeconds, Scheduling::ArchiveModel::MaxOpenEndSeconds);
    }
    // The tag's occurrence of today lasts until tomorrow's (same set), the
    // timeout being longer.
    const auto tagOccurrences = schedule->getModel().getOccurrencesOf(0);
    // Makes sure the length was compared at all: without an occurrence at 08:00 today the loop
    // would pass without checking anything.
    bool sawToday = false;
    for (const EventInstance* occurrence : tagOccurrences)
        if (occurrence->start == QDateTime(Day, QTime(8, 0), Qt::UTC)) {
            sawToday = true;
            // From 08:00 today to 08:00 tomorrow is 24 * 3600 = 86400 seconds.
            EXPECT_EQ(occurrence->durationSeconds, 86400);
        }
    EXPECT_TRUE(sawToday);
    EXPECT_TRUE(tags->isTagActive(11));
}

TEST_F(ScheduleProject, AYearOfDailyEventsKeepsItsUtcTimes)
{
    tagSet(0, {10, 11});
    addEvent(0, makeEvent(TagKind, 11, QTime(8, 0), 3600, QDate(2026, 1, 1)));
    started();
    // Three updates a day pin down both edges: off at 07:59, on at 08:00 exactly and off at 09:00
    // exactly. The range covers the clock changes of whatever zone the computer is in, where a
    // time read as local would shift by an hour. The first failing day ends the test and names its
    // date.
    for (QDate date(2026, 1, 1); date < QDate(2027, 1, 1); date = date.addDays(1)) {
        at(QTime(7, 59), date);
        ASSERT_FALSE(tags->isTagActive(11)) << date.toString(Qt::ISODate).toStdString();
        at(QTime(8, 0), date);
        ASSERT_TRUE(tags->isTagActive(11)) << date.toString(Qt::ISODate).toStdString();
        at(QTime(9, 0), date);
        ASSERT_FALSE(tags->isTagActive(11)) << date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(ScheduleProject, SunsetStartsAtTheCalculatorsSunset)
{
    space(1);
    scene(3, 1);
    // The null start time is a placeholder that the sun time set below replaces.
    auto dusk = makeEvent(SceneKind, 3, QTime(), 3600);
    Scheduling::Extent extent = dusk->getFirstExtent();
    extent.setStartAstroTime({Scheduling::AstroType::Sunset, 0});
    dusk->setFirstExtent(extent);
    addEvent(0, dusk);
    started();
    at(QTime(0, 0));
    // Noon marks the day whose sunset is meant. The result is turned to UTC, the form in which the
    // schedule's transitions are compared.
    const QDateTime sunset = calculator.getSunset(QDateTime(Day, QTime(12, 0), Qt::LocalTime)).toUTC();
    ASSERT_TRUE(sunset.isValid());
    // Munich's midsummer sunset in the project's wall time (UTC+1).
    EXPECT_GE(sunset.time(), QTime(19, 30));
    EXPECT_LE(sunset.time(), QTime(22, 0));
    bool found = false;
    for (const auto& transition : schedule->getTransitions())
        if (transition.start && transition.time.date() == Day) {
            EXPECT_EQ(transition.time, sunset);
            // Shows that today has a start at all, which the comparison above cannot do when the
            // loop finds none.
            found = true;
        }
    EXPECT_TRUE(found);
    log.take();
    // The update carries the exact sunset, seconds included, and the start is due at that instant.
    schedule->update(sunset.date(), sunset.time(), 0);
    EXPECT_EQ(log.take(), (Lines{"Processed activation of scene 3", "Activated scene 3"}));
}

// Reykjavik's civil dusk comes after midnight in late July (25 July 01:29,
// 26 July 01:02, each the dusk of the evening before): a daily civil-dusk
// event that starts on 1 June, a day without one, runs at each, as the
// calendar shows them, the first the day the dusks come back.
TEST_F(ScheduleProject, ASunEventAfterMidnightRunsOnTheDayItFallsOn)
{
    space(1);
    scene(3, 1);
    // The first day has no civil dusk. It must neither end the series nor yield a start with a
    // made-up time.
    auto dusk = makeEvent(SceneKind, 3, QTime(), 3600, QDate(2027, 6, 1));
    Scheduling::Extent extent = dusk->getFirstExtent();
    extent.setStartAstroTime({Scheduling::AstroType::CivilDusk, 0});
    dusk->setFirstExtent(extent);
    addEvent(0, dusk);
    LocationData reykjavik;
    reykjavik.latitude = {0, 64, 9, 0};
    reykjavik.longitude = {1, 21, 51, 0};
    reykjavik.gmtOffset = 0;
    started(reykjavik);
    const QDateTime first = calculator.getCivilDusk(QDateTime(QDate(2027, 7, 24), QTime(12, 0), Qt::LocalTime)).toUTC();
    const QDateTime second = calculator.getCivilDusk(QDateTime(QDate(2027, 7, 25), QTime(12, 0), Qt::LocalTime)).toUTC();
    // The dusk asked for at noon on the 24th falls on the 25th. Without these two checks the test
    // could pass with dusks before midnight, which is not the case it is about.
    ASSERT_EQ(first.date(), QDate(2027, 7, 25));
    ASSERT_EQ(second.date(), QDate(2027, 7, 26));
    spaces.take();
    Lines seen;
    for (QDateTime t(QDate(2027, 7, 24), QTime(20, 0), Qt::UTC); t <= QDateTime(QDate(2027, 7, 26), QTime(3, 0), Qt::UTC);
         t = t.addSecs(60)) {
        schedule->update(t.date(), t.time(), 0);
        for (const std::string& line : spaces.take())
            seen.push_back(t.toString(QStringLiteral("dd HH:mm ")).toStdString() + line);
    }
    // Updates come on full minutes, so an event is seen at the first one not before it: a dusk at
    // 01:29:20 would be seen at 01:30, and one at 01:29:00 in that very minute.
    const auto minute = [](const QDateTime& at) {
        const QDateTime next = at.time().second() == 0 ? at : at.addSecs(60 - at.time().second());
        return next.toString(QStringLiteral("dd HH:mm ")).toStdString();
    };
    // One start and one end for each of the two dusks. A second start would mean the dusk had been
    // counted both for its evening and for the day it falls on.
    EXPECT_EQ(seen, (Lines{minute(first) + "start 3", minute(first.addSecs(3600)) + "off 3",
                           minute(second) + "start 3", minute(second.addSecs(3600)) + "off 3"}));
}

TEST_F(ScheduleProject, ScheduleChangesApplyAtTheLastScheduleTime)
{
    tagSet(0, {10, 11});
    started();
    at(QTime(10, 0));
    log.take();
    event(0, TagKind, 11, QTime(9, 0), 7200);
    // No update follows the new event. It began at 09:00 and lasts until 11:00, so at the last
    // time, 10:00, it is running and the tag is activated within this call.
    EXPECT_EQ(schedule->processScheduleChanges(0), 0);
    EXPECT_EQ(log.take(true), (Lines{"Process schedule archive changes",
                                     "Recalculate from 2026/06/21 00:00:00 to 2026/06/22 00:00:00",
                                     "Processed activation of tag 11", "Activated tag 11"}));
}

// The engine's own model, with its hooks in reach.
class OpenModel : public SchedulePlaybackModel
{
public:
    using SchedulePlaybackModel::SchedulePlaybackModel;
    using VeskoSchedulingModel::lookBackDates;

    // Signals seen: occurrences changed, other properties changed.
    int changed = 0;
    int objectsChanged = 0;
    // To be called once per model, since a second call would count each signal twice. The model is
    // the context of both connections, so they end with it.
    void count()
    {
        connect(this, &Scheduling::AbstractModel::scheduleChanged, this, [this] { ++changed; });
        connect(this, &Scheduling::AbstractModel::scheduleObjectsChanged, this, [this] { ++objectsChanged; });
    }
    // The occurrences of the event: (start, seconds).
    std::vector<std::pair<QDateTime, std::int64_t>> of(std::uint32_t eventId) const
    {
        std::vector<std::pair<QDateTime, std::int64_t>> out;
        for (const EventInstance& occurrence : getOccurrences())
            if (occurrence.eventId == eventId)
                out.emplace_back(occurrence.start, occurrence.durationSeconds);
        return out;
    }
};

class ScheduleModel : public ScheduleProject
{
protected:
    // Builds a second model beside the engine's own, on the same calculator and tag engine.
    // started() comes first as it creates that tag engine, and the test has to add its events
    // before calling this. The window is one day, but occurrences of the day before and the day
    // after can appear in it. The counters run before the window is set, so a test compares with a
    // count taken beforehand instead of with 0.
    OpenModel& model()
    {
        started();
        m_model = std::make_unique<OpenModel>(calculator, *tags);
        m_model->count();
        m_model->setWindow(Day, Day);
        return *m_model;
    }
    static QDateTime utc(const QTime& time, int days = 0) { return QDateTime(Day.addDays(days), time, Qt::UTC); }
    // Takes the object after the change from the project and the one before it from the caller,
    // who must fetch `before` ahead of the edit. The numbers 52 are the array of scheduled events.
    Archive::ArrayChange<Scheduling::Event> change(Archive::ObjectId id, const Archive::PointerBase& before)
    {
        auto set = std::make_shared<Archive::ArrayChangeSet>();
        set->insert(Archive::ArrayObjectChange{id, Archive::get(52, id, db), before});
        return Archive::ArrayChange<Scheduling::Event>(Archive::ArrayChangeSignal(db, 52, set));
    }
    // Changes the object in the project and commits. The model learns of it when the test passes
    // change() to processArchiveChanges().
    void editEvent(Archive::ObjectId id, const std::function<void(Vesko::SchedulingEvent&)>& edit)
    {
        Archive::EditContext context;
        const Archive::ObjectPtr<Vesko::SchedulingEvent> event(Archive::getMod(52, id));
        edit(*event);
        context.commit();
    }

    std::unique_ptr<OpenModel> m_model;
};

TEST_F(ScheduleModel, AnOpenTagEventLastsItsSetsTimeoutAndIsLookedBackFor)
{
    tagSet(0, {10, 11}, 3600);
    event(0, TagKind, 11, QTime(8, 0), 0);
    OpenModel& m = model();
    using Occurrences = std::vector<std::pair<QDateTime, std::int64_t>>;
    // Yesterday's comes from the look-back; tomorrow's is kept for open ends.
    EXPECT_EQ(m.of(0), (Occurrences{{utc(QTime(8, 0), -1), 3600}, {utc(QTime(8, 0)), 3600}, {utc(QTime(8, 0), 1), 3600}}));
    const auto event = m.findEvent(0);
    ASSERT_TRUE(event);
    // A timeout of 3600 seconds reaches at most into the next day, so looking one day back is
    // enough to find an occurrence that may still last.
    EXPECT_EQ(m.lookBackDates(*event, Day.addDays(1)), QList<QDate>{Day});
    EXPECT_EQ(m.lookBackStart(*event, Day), Day.addDays(-1));
    EXPECT_EQ(m.tagTimeout(0u), 3600);
}

TEST_F(ScheduleModel, OpenScenesHoldUntilTheNextSceneOfTheirSpace)
{
    space(1);
    space(2);
    scene(3, 1);
    scene(4, 1);
    scene(5, 2);
    event(0, SceneKind, 3, QTime(18, 0), 0);
    event(1, SceneKind, 4, QTime(22, 0), 0);
    event(2, SceneKind, 5, QTime(22, 0), 0); // another space: no conflict
    // Two of one space at the same instant: the first in order goes.
    event(3, SceneKind, 3, QTime(6, 0), 0);
    event(4, SceneKind, 4, QTime(6, 0), 0);
    OpenModel& m = model();
    using Occurrences = std::vector<std::pair<QDateTime, std::int64_t>>;
    EXPECT_EQ(m.of(0), (Occurrences{{utc(QTime(18, 0)), 4 * 3600}, {utc(QTime(18, 0), 1), 4 * 3600}}));
    // Tonight's scene 4 lasts from 22:00 until event 4 starts at 06:00, which is 8 hours.
    // Tomorrow's has no later scene of the space to end it among the occurrences worked out, so it
    // gets the upper bound.
    EXPECT_EQ(m.of(1), (Occurrences{{utc(QTime(22, 0)), 8 * 3600},
                                    {utc(QTime(22, 0), 1), Scheduling::ArchiveModel::MaxOpenEndSeconds}}));
    // Space 2 has no other event, so this one lasts until its own next start a day later. The
    // scenes of space 1 do not cut it short.
    EXPECT_EQ(m.of(2).front().second, 86400);
    EXPECT_TRUE(m.of(3).empty());
    // From 06:00 until event 0 starts at 18:00. Event 3, which lost the shared instant, has no
    // occurrence left.
    EXPECT_EQ(m.of(4).front(), std::make_pair(utc(QTime(6, 0)), std::int64_t(12 * 3600)));
    EXPECT_TRUE(m.conflicts(0, 1));
    EXPECT_FALSE(m.conflicts(0, 2));
    // An event that does not exist conflicts with nothing; likewise an unknown scene below has the
    // space -1.
    EXPECT_FALSE(m.conflicts(0, 77));
    EXPECT_EQ(m.sceneSpace(5), 2);
    EXPECT_EQ(m.sceneSpace(77), -1);
}

TEST_F(ScheduleModel, DefaultTagsFillTheGapsOfADayNightSet)
{
    tagSet<DayNightTagSet>(2, {10, 11, 12}, 0, true);
    event(0, TagKind, 11, QTime(8, 0), 4 * 3600);
    event(1, TagKind, 11, QTime(14, 0), 4 * 3600);
    event(2, TagKind, 12, QTime(9, 0), 3600); // inside a busy stretch
    OpenModel& m = model();
    // The set's default tag has events of its own, whose ids are derived from the set's id. Tag 11
    // is busy 08:00-12:00 and 14:00-18:00, and tag 12 lies within the first stretch, so the first
    // gap is 12:00-14:00, or 7200 seconds.
    const auto fillers = m.of(static_cast<std::uint32_t>(defaultTagEventId(2)));
    ASSERT_FALSE(fillers.empty());
    EXPECT_EQ(fillers.front(), std::make_pair(utc(QTime(12, 0)), std::int64_t(7200)));
    // Fillers lie between scheduled events. None comes before the first end at 12:00 today, and
    // none runs past the last start known, 14:00 tomorrow.
    for (const auto& [start, seconds] : fillers) {
        EXPECT_GE(start, utc(QTime(12, 0)));
        EXPECT_LE(start.addSecs(seconds), utc(QTime(14, 0), 1));
    }
    // The way back from an event id to its set; the id of an ordinary event gives -1.
    EXPECT_EQ(defaultTagEventTagSet(defaultTagEventId(2)), 2);
    EXPECT_EQ(defaultTagEventTagSet(7), -1);

    // The engine turns them into the set's default tag.
    at(QTime(12, 30));
    EXPECT_TRUE(tags->isTagActive(10));
    at(QTime(14, 0));
    EXPECT_TRUE(tags->isTagActive(11));
}

TEST_F(ScheduleModel, AChangedUntilDateReexpandsAndOtherChangesOnlyWhenTheyMatter)
{
    tagSet(0, {10, 11});
    auto ending = makeEvent(TagKind, 11, QTime(8, 0), 600);
    // The series ended two days ago, so nothing of it reaches the window.
    ending->getRecurrenceEnd().setEndDate(Day.addDays(-2));
    addEvent(0, ending);
    OpenModel& m = model();
    EXPECT_TRUE(m.of(0).empty());
    const int before = m.changed;

    const Archive::PointerBase old = Archive::get(52, 0, db);
    editEvent(0, [](Vesko::SchedulingEvent& event) { event.getRecurrenceEnd().setEndDate(Day.addDays(5)); });
    m.processArchiveChanges(change(0, old));
    EXPECT_EQ(m.changed, before + 1);
    // Today's and tomorrow's. Yesterday's lasted ten minutes and is over before the window starts.
    EXPECT_EQ(m.of(0).size(), 2u);

    // The target only: the timing is the same, and this model shows nothing else.
    const Archive::PointerBase old2 = Archive::get(52, 0, db);
    // Tag 10 belongs to the same set as tag 11, so the new target changes neither the times nor
    // the conflicts, and neither signal is sent.
    editEvent(0, [](Vesko::SchedulingEvent& event) { event.setDataObjectId(10); });
    m.processArchiveChanges(change(0, old2));
    EXPECT_EQ(m.changed, before + 1);
    EXPECT_EQ(m.objectsChanged, 0);
}

TEST_F(ScheduleModel, OnlyAChangeOfLocationRepopulates)
{
    OpenModel& m = model();
    const int before = m.changed;
    ProjectProperties here;
    here.setLocationData(munich());
    ProjectProperties renamed = here;
    LocationData named = munich();
    // The coordinates and the offset stay equal, and the zone's name alone does not count as a
    // move. The latitude changed further down does.
    named.timeZoneName = QStringLiteral("Somewhere");
    renamed.setLocationData(named);
    m.processProjectPropertiesChange(&here, &renamed);
    EXPECT_EQ(m.changed, before);
    ProjectProperties moved;
    LocationData elsewhere = munich();
    elsewhere.latitude = GeoCoord{0, 52, 31, 0};
    moved.setLocationData(elsewhere);
    m.processProjectPropertiesChange(&here, &moved);
    EXPECT_EQ(m.changed, before + 1);
}

TEST_F(ScheduleProject, TagSetAndSpaceChangesReachTheSlots)
{
    tagSet(0, {10, 11});
    tagSet(1, {20, 21});
    space(1);
    scene(3, 1);
    event(0, TagKind, 21, QTime(8, 0), 3600);
    event(1, SceneKind, 3, QTime(8, 0), 3600);
    started();
    at(QTime(8, 30));
    EXPECT_EQ(schedule->getTagSetSlot(1).current, 21);
    EXPECT_EQ(schedule->getSpaceSlot(1).current, 3);
    log.take();

    // The set is switched off: the tag engine drops it, and the schedule
    // works the day out again at its next update, without the set's events.
    const Archive::PointerBase before = Archive::get(TagSet::_getArrayId(), 1, db);
    {
        Archive::EditContext edit;
        Archive::ObjectPtr<TagSet>(Archive::getMod(TagSet::_getArrayId(), 1))->setEnabled(false);
        edit.commit();
    }
    Archive::ArrayChangeSet sets;
    sets.insert(Archive::ArrayObjectChange{1, Archive::get(TagSet::_getArrayId(), 1, db), before});
    tags->onTagSetsChanged(sets);
    schedule->processTagSetChanges(sets);
    tags->reloadIfChanged(0);
    // An invalid window start makes the next update work out the day, even though its date has not
    // changed.
    EXPECT_FALSE(schedule->getWindowStart().isValid());
    at(QTime(8, 31));
    // The whole day is replayed, so the scene, which the change does not concern, is processed and
    // activated again as well. For set 1 no request is left, and its slot falls back to the
    // default tag.
    EXPECT_EQ(log.take(true), (Lines{"Process tag set archive changes",
                                     "Recalculate from 2026/06/21 00:00:00 to 2026/06/22 00:00:00",
                                     "Processed activation of scene 3", "Activated default tag 20",
                                     "Activated scene 3"}));
    // The request is gone; the default tag goes to a tag engine that no
    // longer has the set, which leaves it alone.
    EXPECT_TRUE(schedule->getTagSetSlot(1).requests.empty());
    EXPECT_FALSE(tags->isTagActive(20));

    // A deleted space forgets its requests.
    Archive::ArrayChangeSet spacesGone;
    // Here the space is deleted as far as the change set says, while the project still holds it:
    // the schedule goes by the change it is given.
    spacesGone.insert(Archive::ArrayObjectChange{1, Archive::PointerBase(), Archive::get(Space::_getArrayId(), 1, db)});
    schedule->processSpaceChanges(spacesGone);
    EXPECT_EQ(schedule->getSpaceSlot(1).current, -1);
    EXPECT_TRUE(schedule->getSpaceSlot(1).requests.empty());
    // Ids beyond the slots are ignored.
    Archive::ArrayChangeSet far;
    // The same id goes to all three handlers. One that used it as an index without checking would
    // reach outside its slots.
    far.insert(Archive::ArrayObjectChange{45, Archive::PointerBase(), Archive::get(Space::_getArrayId(), 1, db)});
    schedule->processSpaceChanges(far);
    schedule->processTagSetChanges(far);
    schedule->processSceneChanges(far);
}

TEST_F(ScheduleProject, AResetForgetsTheScheduleTime)
{
    tagSet(0, {10, 11});
    event(0, TagKind, 11, QTime(8, 0), 3600);
    started();
    at(QTime(8, 30));
    // Drops the time, the window, the transitions and the requests, but keeps what belongs to the
    // project, such as the set's default tag 10. The next update then acts like the first one and
    // activates tag 11 again.
    schedule->reset();
    EXPECT_FALSE(schedule->getLastTime().isValid());
    EXPECT_FALSE(schedule->getWindowStart().isValid());
    EXPECT_TRUE(schedule->getTransitions().empty());
    EXPECT_EQ(schedule->getTagSetSlot(0).current, -1);
    EXPECT_EQ(schedule->getTagSetSlot(0).defaultTag, 10);
    log.take();
    at(QTime(8, 40));
    EXPECT_EQ(log.take(true), (Lines{"Recalculate from 2026/06/21 00:00:00 to 2026/06/22 00:00:00",
                                     "Processed activation of tag 11", "Activated tag 11"}));
}

TEST_F(ScheduleModel, AChangedOccurrenceTakesPlaceWhereItWasMoved)
{
    tagSet(0, {10, 11});
    auto moved = makeEvent(TagKind, 11, QTime(8, 0), 600);
    // Yesterday's occurrence moved to today 15:00; today's excluded.
    Scheduling::Extent extent = moved->getFirstExtent();
    extent.setStartDate(Day);
    extent.setStartTime(QTime(15, 0));
    moved->setChange(Day.addDays(-1), extent);
    // Tomorrow's occurrence is taken out, so the list ends with today: the regular one at 08:00
    // and yesterday's, which now stands at 15:00.
    moved->addExcludedDate(Day.addDays(1));
    addEvent(0, moved);
    OpenModel& m = model();
    using Occurrences = std::vector<std::pair<QDateTime, std::int64_t>>;
    EXPECT_EQ(m.of(0), (Occurrences{{utc(QTime(8, 0)), 600}, {utc(QTime(15, 0)), 600}}));
}

TEST_F(ScheduleModel, AnOccurrenceLastingYearsDoesNotStallTheExpansion)
{
    tagSet(0, {10, 11});
    auto endless = makeEvent(TagKind, 11, QTime(8, 0), 600, QDate(1990, 1, 1));
    Scheduling::Extent extent = endless->getFirstExtent();
    // Each daily occurrence now lasts until the year 2200, so all of them since 1990 reach into
    // the window, some 13,000 by this day.
    extent.setEndDateTime(QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC));
    endless->setFirstExtent(extent);
    addEvent(0, endless);
    OpenModel& m = model();
    // The occurrences that started up to the bounded span before the window.
    EXPECT_GT(m.of(0).size(), 300u);
    // The look-back is cut off at a bounded span, which leaves a few hundred occurrences. The
    // range is loose on purpose on both sides, so it does not fix the exact span.
    EXPECT_LE(m.of(0).size(), 402u);
}

// The whole road: the schedule time arrives as the engine's command, and the
// real space engine plays what the schedule asks for.
class ScheduleOnTheEngine : public ScheduleProject
{
protected:
    void TearDown() override
    {
        // The feed was built on a reference to the engine and goes first; the base class follows
        // when both are gone.
        feed.reset();
        engine.reset();
        ScheduleProject::TearDown();
    }
    void staticScene(Archive::ObjectId id)
    {
        Archive::EditContext edit;
        auto object = std::make_shared<StaticScene>();
        Archive::addObject(StaticScene::_getArrayId(), id, Archive::PointerBase(object));
        edit.commit();
    }
    // scene() commits the scene by itself, and a second edit gives it its content, the id of a
    // static scene added beforehand. Without content the real engine would have nothing to play.
    void playingScene(Archive::ObjectId id, std::uint32_t spaceId, std::uint32_t content)
    {
        scene(id, spaceId);
        Archive::EditContext edit;
        Archive::ObjectPtr<Scene>(Archive::getMod(Scene::_getArrayId(), id))->setContentId(content);
        edit.commit();
    }
    // Sends the time as the command's data: the Julian day in the first four bytes and the
    // milliseconds since midnight in the next four. The engine handles it while running to `pass`,
    // so the tests count the passes upwards.
    void post(const QTime& time, std::uint64_t pass)
    {
        PlaybackAPI::Command when(PlaybackAPI::SetScheduleDateTime);
        when.set<std::int32_t>(0, static_cast<std::int32_t>(Day.toJulianDay()))
            .set<std::int32_t>(4, time.msecsSinceStartOfDay());
        ASSERT_TRUE(engine->postCommand(when, false));
        runTo(*engine, pass);
    }
    // The scene that plays in the space, or -1 when there is none.
    std::int32_t playing(std::uint32_t spaceId) { return engine->getSpaceEngine().getSpaceSceneState(spaceId).sceneId; }

    std::unique_ptr<PlaybackEngine> engine;
    std::unique_ptr<EngineChangeFeed> feed;
};

TEST_F(ScheduleOnTheEngine, TheScheduleTimeCommandPlaysScenesAndADeletedSceneIsLeftOut)
{
    space(0);
    space(1);
    staticScene(40);
    playingScene(3, 1, 40);
    playingScene(4, 1, 40);
    tagSet(0, {10, 11});
    event(0, TagKind, 11, QTime(8, 0), 3600);
    event(1, SceneKind, 3, QTime(9, 0), 8 * 3600);
    event(2, SceneKind, 4, QTime(12, 0), 3600);
    event(3, SceneKind, 4, QTime(15, 0), 3600);
    engine = std::make_unique<PlaybackEngine>(context());
    // The project is active before the feed is attached and before spaces and scenes are started,
    // and the first pass runs before any schedule time is posted.
    engine->activateProject(-1, folder.path(), false);
    feed = std::make_unique<EngineChangeFeed>(*engine, db);
    engine->startSpaceAndSceneSupport();
    runTo(*engine, 1);

    post(QTime(8, 30), 2);
    EXPECT_TRUE(engine->getTagEngine().getActiveTags().test(11));
    // At 08:30 the tag event is running and the first scene event is still half an hour away.
    EXPECT_EQ(playing(1), -1);
    post(QTime(12, 30), 3);
    // Scene 3 has lasted since 09:00, but scene 4 started later, at 12:00, and wins.
    EXPECT_EQ(playing(1), 4);

    // The schedule view's handle reads the engine's window.
    const auto refresher = engine->makeScheduleRefresher();
    // The window is given as its first and last day, so for a single day both are the same
    // midnight.
    EXPECT_EQ(refresher->getWindow(), std::make_pair(QDateTime(Day, QTime(0, 0), Qt::UTC), QDateTime(Day, QTime(0, 0), Qt::UTC)));
    EXPECT_TRUE(refresher->hasOccurrenceOn(2, Day));
    // Three days on lies outside the window. The daily event does run then, but the model has not
    // worked it out.
    EXPECT_FALSE(refresher->hasOccurrenceOn(2, Day.addDays(3)));
    EXPECT_TRUE(refresher->hasOccurrences(3));
    EXPECT_FALSE(refresher->hasOccurrences(9));

    {
        Archive::EditContext edit;
        Archive::removeObject(Scene::_getArrayId(), Archive::getMod(Scene::_getArrayId(), 4));
        edit.commit();
    }
    // The feed brings the deletion to the engine, and this pass takes it in before the next time
    // is posted. At 15:30 the second event for scene 4 would be running, so scene 3 has to win by
    // the other's absence.
    runTo(*engine, 4);
    post(QTime(15, 30), 5);
    // The earlier scene is back; the deleted one never starts again.
    EXPECT_EQ(playing(1), 3);
    EXPECT_EQ(engine->getScheduleEngine().getSpaceSlot(1).current, 3);

    // A new event reaches the running schedule at its last time.
    addEvent(4, makeEvent(TagKind, 10, QTime(15, 0), 3600));
    // No new time is posted: the pass alone takes in the event, which runs from 15:00 to 16:00 and
    // so covers the last time, 15:30.
    runTo(*engine, 6);
    EXPECT_TRUE(engine->getTagEngine().getActiveTags().test(10));
    finish(*engine);
}

} // namespace
} // namespace FixturePlayTest
