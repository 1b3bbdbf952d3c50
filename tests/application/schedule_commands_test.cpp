// The commands that change scheduled events, on a real project: a scene and
// the tags of an opening-times set to recall, events of several recurrence
// types with per-date changes, and a calculator at a fixed place (Berlin, in
// a UTC process zone). Property edits of the whole series or of one
// occurrence, recurrence changes that prune per-date changes (and bring them
// back on undo), the recalled object with its usage records, occurrence
// drags and the calendar's deletions; bad input is refused before anything
// changes.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/typed_access.h"
#include "commands/add_or_remove_exceptions_command.h"
#include "commands/command_services.h"
#include "commands/delete_first_instance_command.h"
#include "commands/move_scheduled_event_instance_command.h"
#include "commands/operations/open_period_operations.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/remove_scheduled_event_command.h"
#include "commands/schedule_commands.h"
#include "commands/set_event_data_object_command.h"
#include "commands/set_event_instance_end_command.h"
#include "commands/set_event_instance_start_command.h"
#include "commands/set_event_property_command.h"
#include "commands/set_event_recurrence_command.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "operations/scheduling_event_creation.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace ScheduleCommandsTestFile {

using Scheduling::AstroTime;
using Scheduling::AstroType;
using Scheduling::DayFlag;
using Scheduling::DayFlags;
using Scheduling::EventEndType;
using Scheduling::RecurrenceRule;
using Scheduling::RecurrenceType;
using Scheduling::WeekFlag;
using Scheduling::WeekFlags;
using Pointer = SetEventPropertyCommand::Pointer;

// Whether the usage record's set holds the event (a set may be shorter).
bool usedBy(const Pellin::Bitvector& events, std::uint32_t id)
{
    // The size is tested first, so an id beyond a short set counts as not used and is never looked
    // up.
    return id < events.size() && events.test(id);
}

// Monday 2 March 2026.
const QDate Start(2026, 3, 2);

// Each test gets a fresh project and two ways to change it: edit() commits directly and leaves no
// undo step, while push() goes through the undo stack. Tests prepare their data with the first, so
// that the stack holds only the commands under test.
class ScheduleCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clock times are local wall times: run in a fixed zone.
        const char* zone = std::getenv("TZ");
        // Copied before the variable is changed, as the pointer from getenv may not survive that.
        // The flag tells a zone that was unset from one that was empty, so TearDown can restore
        // either.
        savedZone = zone ? QByteArray(zone) : QByteArray();
        hadZone = zone != nullptr;
        qputenv("TZ", "UTC");
        // The C library keeps the zone it has read, so it is told to read the variable again. This
        // comes before the project opens, so nothing there works with the old zone.
        tzset();
        open = std::make_unique<AppTest::OpenProject>(services.flavour());
        // Without a project nothing below can run. TearDown still does after a fatal failure here,
        // so the zone is restored in that case too.
        ASSERT_TRUE(open->created);
        commandServices = std::make_unique<CommandServices>(services.selectionManager());
        // The where-used records, as an activated project has them.
        edit([] { UsageTracker::activateProject(); });
        // The place, the opening-times set and the scene are made in one edit, after the usage
        // records have been activated in an edit of their own.
        edit([this] {
            auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
            LocationData berlin;
            berlin.latitude = GeoCoord{0, 52, 31, 0};
            berlin.longitude = GeoCoord{0, 13, 24, 0};
            berlin.gmtOffset = 60;
            properties->setLocationData(berlin);
            setId = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
            const auto set = Archive::findCommittedObject<TagSet>(setId);
            tagId = set->getTagId(0);
            sceneId = VeskoOperations::createStaticKindScene(SpaceLocation{0, QPointF()}, 0);
        });
    }
    void TearDown() override
    {
        // The commands refer to the project and to the command services, so they are destroyed
        // while both still exist. The zone is put back last, once nothing of the project is left
        // to depend on it.
        stack.clear();
        open.reset();
        if (hadZone)
            qputenv("TZ", savedZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // The commit comes after the work, so a piece of work that throws never reaches it. The change
    // bypasses the undo stack, and undo can't take it back.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(open->db());
        work();
        context.commit();
    }
    // An event of the scene from the date at 18:00 for two hours.
    std::uint32_t makeEvent(const RecurrenceRule& rule, int count = -1, const QDate& start = Start)
    {
        // Filled inside the edit and returned after the commit, so the caller gets the id of a
        // stored event.
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            made->setDataObjectArray(Scene::_getArrayId());
            made->setDataObjectId(sceneId);
            // The usage record is entered by hand, since this edit runs no command that would do
            // it. The tests on removal and on the recalled object start from this record.
            UsageTracker::addEventToScene(id, sceneId);
            Scheduling::Extent extent;
            extent.setStartDate(start);
            extent.setStartTime(QTime(18, 0));
            // In seconds: the occurrence runs from 18:00 to 20:00, and the drag tests reckon from
            // these two times.
            extent.setDuration(7200);
            made->setFirstExtent(extent);
            made->setRule(rule);
            // A count of zero or less, such as the default of -1, leaves the recurrence end as the
            // new event has it.
            if (count > 0)
                made->getRecurrenceEnd().setCount(count);
        });
        return id;
    }
    // Per-date changes on the dates: the occurrence starts at 19:00.
    void addChanges(std::uint32_t id, const std::vector<QDate>& dates)
    {
        // The dates aren't checked against the event's rule, so the caller has to pass dates on
        // which the event occurs. Only the start time is set, and each change is filed under its
        // occurrence's date.
        edit([&] {
            auto event = Archive::editObject<Vesko::SchedulingEvent>(id);
            for (const QDate& date : dates)
                event->changeFor(date).setStartTime(QTime(19, 0));
        });
    }
    // Null once the event has been removed, which the tests use to check that it has gone. The
    // object is looked up afresh on each call and so shows the latest committed state.
    Archive::ConstObjectPtr<Vesko::SchedulingEvent> event(std::uint32_t id) const
    {
        return Archive::findObject<Vesko::SchedulingEvent>(id);
    }
    // A snapshot by value, compared with the event after an undo. The event must exist, as the
    // pointer isn't checked.
    Vesko::SchedulingEvent copy(std::uint32_t id) const { return *event(id); }
    // Lists the dates in the order the event keeps them. The tests compare with ascending lists,
    // so that order matters.
    std::vector<QDate> changeDates(std::uint32_t id) const
    {
        std::vector<QDate> dates;
        for (const auto& entry : event(id)->getChanges())
            dates.push_back(entry.first);
        return dates;
    }
    // Refuses a null or invalid command and destroys it, leaving the stack as it was. The tests
    // wrap it in an assertion, so a refused command stops them before they check its effect.
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        if (!command || !command->isValid())
            return false;
        // The stack takes ownership and runs the command at once. It may also merge it into the
        // one before and delete it, so nothing may use the command afterwards.
        stack.push(command.release());
        return true;
    }
    // Dates as offsets from Start: days({0, 7}) is Monday 2 March and Monday 9 March.
    static std::vector<QDate> days(std::initializer_list<int> offsets)
    {
        std::vector<QDate> dates;
        for (int offset : offsets)
            dates.push_back(Start.addDays(offset));
        return dates;
    }

    QByteArray savedZone;
    bool hadZone = false;
    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open;
    std::unique_ptr<CommandServices> commandServices;
    const OpeningTimesTagSet& openingTimes() const
    {
        // The member keeps the object alive that the returned reference points into. The next call
        // replaces it, so a caller that needs the old state after an edit must copy it first.
        heldSet = Archive::findObject<TagSet>(setId);
        return dynamic_cast<const OpeningTimesTagSet&>(*heldSet);
    }
    // The set's "Open" tag, which lists the events of its periods.
    const ComplexScheduleTag& openTag() const
    {
        // Calls openingTimes(), so it replaces the held set as well as the held tag. The cast
        // throws if the tag at index 1 is of another type.
        heldTag = Archive::findObject<Tag>(openingTimes().getTagId(1));
        return dynamic_cast<const ComplexScheduleTag&>(*heldTag);
    }
    std::size_t periodsNaming(std::uint32_t id) const
    {
        const auto& periods = openingTimes().getOpenPeriods();
        // Counts the periods and not just whether there is one, since several may name the same
        // event.
        return std::size_t(std::count_if(periods.begin(), periods.end(),
                                         [id](const OpenPeriod& period) { return period.eventId == id; }));
    }

    std::uint32_t setId = 0;
    std::uint32_t tagId = 0;
    std::uint32_t sceneId = 0;
    mutable Archive::ConstObjectPtr<TagSet> heldSet;
    mutable Archive::ConstObjectPtr<Tag> heldTag;
    // The last member, so it is destroyed first, before the services and the project its commands
    // use.
    QUndoStack stack;
};

// ---- property commands ----

// Each factory: its flags and text, the series form changes the series
// extent, the instance form only that occurrence's per-date change; undo
// gives back the event as it was.
TEST_F(ScheduleCommands, EveryPropertyFactoryChangesTheSeriesOrOneOccurrence)
{
    using Make = std::function<Pointer(const CommandServices&, std::uint32_t, const QDate&)>;
    using Check = std::function<bool(const Vesko::SchedulingEvent&, const Scheduling::Extent&)>;
    const AstroTime sunset{AstroType::Sunset, 600};
    struct Case
    {
        // Also the trace shown when a case fails, so a failure names its factory.
        const char* text;
        // The flags combine: the end date is 0x40 and the end time 0x80, so the command that sets
        // both has 0xC0. With the astronomical end time, 0x100, the date makes 0x140.
        std::uint32_t flags;
        // False for the recurrence properties, whose factories take no occurrence date.
        bool instanceForm;
        // Called with a null date for the series form and with an occurrence's date for the other.
        Make make;
        // One check serves both forms. It gets the event and the extent that should have changed:
        // the series extent, or the per-date change.
        Check check;
    };
    // Wednesday 4 March, the third occurrence of a daily event. It isn't the start, so a change
    // made to the wrong extent shows.
    const QDate third = Start.addDays(2);
    const std::vector<Case> cases = {
        {"Set event start date", 0x4, true,
         [](auto& s, auto id, auto& at) {
             // The new date is a day after whatever is edited: 3 March for the series, 5 March for
             // the occurrence of 4 March.
             return SetEventPropertyCommand::startDate(s, id, (at.isValid() ? at : Start).addDays(1), at);
         },
         // A day later than the series start, or than the occurrence.
         [&](auto&, auto& x) { return x.getStartDate() == Start.addDays(1) || x.getStartDate() == third.addDays(1); }},
        {"Set event start time", 0x8, true,
         [](auto& s, auto id, auto& at) { return SetEventPropertyCommand::startTime(s, id, QTime(7, 15), at); },
         [](auto&, auto& x) { return x.getStartTime() == QTime(7, 15); }},
        {"Set event start astronomical time", 0x10, true,
         [&](auto& s, auto id, auto& at) { return SetEventPropertyCommand::startAstroTime(s, id, sunset, at); },
         [&](auto&, auto& x) {
             return x.getStartType() == Scheduling::TimeType::Astronomical && x.getStartAstroTime() == sunset;
         }},
        {"Set event end type to auto", 0x20, true,
         [](auto& s, auto id, auto& at) { return SetEventPropertyCommand::autoEnd(s, id, at); },
         [](auto&, auto& x) { return x.getEndType() == EventEndType::Auto; }},
        {"Set event end date", 0x40, true,
         [](auto& s, auto id, auto& at) {
             return SetEventPropertyCommand::endDate(s, id, (at.isValid() ? at : Start).addDays(1), at);
         },
         [](auto&, auto& x) {
             // Compared with the extent's own start and not with a fixed date, so it holds for the
             // series and for the single occurrence alike.
             return x.getEndType() == EventEndType::DateTime && x.getEndDate() == x.getStartDate().addDays(1);
         }},
        {"Set event end time", 0x80, true,
         [](auto& s, auto id, auto& at) { return SetEventPropertyCommand::endTime(s, id, QTime(23, 0), at); },
         [](auto&, auto& x) { return x.getEndType() == EventEndType::DateTime && x.getEndTime() == QTime(23, 0); }},
        {"Set event end date and time", 0xC0, true,
         [](auto& s, auto id, auto& at) {
             // The end falls on the date of the start, at 22:30 and so after the start at 18:00.
             return SetEventPropertyCommand::endDateTime(s, id, at.isValid() ? at : Start, QTime(22, 30), at);
         },
         [](auto&, auto& x) {
             return x.getEndType() == EventEndType::DateTime && x.getEndDate() == x.getStartDate()
                    && x.getEndTime() == QTime(22, 30);
         }},
        {"Set event end astronomical time", 0x100, true,
         [&](auto& s, auto id, auto& at) { return SetEventPropertyCommand::endAstroTime(s, id, sunset, at); },
         [&](auto&, auto& x) { return x.getEndType() == EventEndType::Astronomical && x.getEndAstroTime() == sunset; }},
        {"Set event end date and astronomical time", 0x140, true,
         [&](auto& s, auto id, auto& at) {
             return SetEventPropertyCommand::endDateAndAstroTime(s, id, (at.isValid() ? at : Start).addDays(1), sunset,
                                                                 at);
         },
         [&](auto&, auto& x) {
             return x.getEndType() == EventEndType::Astronomical && x.getEndAstroTime() == sunset
                    && x.getEndDate() == x.getStartDate().addDays(1);
         }},
        {"Set event duration", 0x200, true,
         [](auto& s, auto id, auto& at) { return SetEventPropertyCommand::duration(s, id, 5400, at); },
         [](auto&, auto& x) { return x.getEndType() == EventEndType::Duration && x.getDuration() == 5400; }},
        {"Set event recurrence end type to forever", 0x8000, false,
         [](auto& s, auto id, auto&) { return SetEventPropertyCommand::recurrenceForever(s, id); },
         [](auto& e, auto&) { return e.getRecurrenceEnd().getType() == Scheduling::RecurrenceEndType::Forever; }},
        {"Set event recurrence end date", 0x10000, false,
         [](auto& s, auto id, auto&) { return SetEventPropertyCommand::recurrenceEndDate(s, id, Start.addDays(30)); },
         [](auto& e, auto&) { return e.getRecurrenceEnd().getEndDate() == Start.addDays(30); }},
        {"Set event number of occurrences", 0x20000, false,
         [](auto& s, auto id, auto&) { return SetEventPropertyCommand::occurrenceCount(s, id, 12); },
         [](auto& e, auto&) { return e.getRecurrenceEnd().getCount() == 12; }},
        {"Set event recur annually", 0x100000, false,
         [](auto& s, auto id, auto&) { return SetEventPropertyCommand::recurAnnually(s, id, true); },
         [](auto& e, auto&) { return e.getRecurAnnually(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A counted daily event, so that "forever" is a change.
        const std::uint32_t id = makeEvent(RecurrenceRule::daily(), 20);
        // Both halves of the case undo back to this state, so it is taken once.
        const Vesko::SchedulingEvent before = copy(id);
        // The null date asks for the series form.
        Pointer series = c.make(*commandServices, id, QDate());
        EXPECT_EQ(series->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(series->properties(), c.flags);
        ASSERT_TRUE(push(std::move(series)));
        EXPECT_TRUE(c.check(*event(id), event(id)->getFirstExtent()));
        // A series edit must not leave a per-date change behind.
        EXPECT_TRUE(event(id)->getChanges().empty());
        stack.undo();
        EXPECT_TRUE(*event(id) == before);
        stack.redo();
        EXPECT_TRUE(c.check(*event(id), event(id)->getFirstExtent()));
        // Undone once more, so that the edit of the single occurrence starts from the untouched
        // event.
        stack.undo();

        // The recurrence belongs to the series: those factories have no instance form.
        if (!c.instanceForm)
            continue;
        Pointer one = c.make(*commandServices, id, third);
        EXPECT_EQ(one->instanceDate(), third);
        ASSERT_TRUE(push(std::move(one)));
        // The change is filed under the date the rule gives the occurrence, even when the edit
        // moves it. In the first case the occurrence of 4 March now starts on 5 March, but its key
        // stays 4 March.
        ASSERT_EQ(changeDates(id), std::vector<QDate>{third});
        EXPECT_TRUE(c.check(*event(id), event(id)->getChanges().at(third)));
        EXPECT_TRUE(event(id)->getFirstExtent() == before.getFirstExtent());
        stack.undo();
        EXPECT_TRUE(*event(id) == before);
    }
}

// Edits of the whole series that move its bounds drop the per-date changes
// outside them; undo brings them back.
TEST_F(ScheduleCommands, SeriesBoundsDropTheChangesOutsideThemAndUndoBringsThemBack)
{
    struct Case
    {
        const char* what;
        std::function<Pointer(const CommandServices&, std::uint32_t)> make;
        // What is left of the changes on days 1, 3, 5 and 8.
        std::vector<QDate> kept;
    };
    // A start on day 4 cuts off days 1 and 3, and an earlier start cuts off nothing. An end date
    // counts as the last day, so day 5 stays and day 8 goes. Three daily occurrences are days 0, 1
    // and 2, so only the change on day 1 is left. A new start time moves no bound and keeps all
    // four.
    const std::vector<Case> cases = {
        {"a later start", [](auto& s, auto id) { return SetEventPropertyCommand::startDate(s, id, Start.addDays(4)); },
         days({5, 8})},
        {"an earlier start",
         [](auto& s, auto id) { return SetEventPropertyCommand::startDate(s, id, Start.addDays(-3)); },
         days({1, 3, 5, 8})},
        {"an end on a changed date",
         [](auto& s, auto id) { return SetEventPropertyCommand::recurrenceEndDate(s, id, Start.addDays(5)); },
         days({1, 3, 5})},
        {"three occurrences", [](auto& s, auto id) { return SetEventPropertyCommand::occurrenceCount(s, id, 3); },
         days({1})},
        {"a start time", [](auto& s, auto id) { return SetEventPropertyCommand::startTime(s, id, QTime(6, 0)); },
         days({1, 3, 5, 8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a count, so before the edit all four changed dates lie inside the series.
        const std::uint32_t id = makeEvent(RecurrenceRule::daily());
        addChanges(id, days({1, 3, 5, 8}));
        const Vesko::SchedulingEvent before = copy(id);
        ASSERT_TRUE(push(c.make(*commandServices, id)));
        EXPECT_EQ(changeDates(id), c.kept);
        stack.undo();
        EXPECT_TRUE(*event(id) == before);
        EXPECT_EQ(changeDates(id), days({1, 3, 5, 8}));
        // Redo has to drop the changes again, since undo has just brought them back.
        stack.redo();
        EXPECT_EQ(changeDates(id), c.kept);
    }
}

TEST_F(ScheduleCommands, StartTimeEditsOfOneEventMergeAndOfTwoEventsDoNot)
{
    const std::uint32_t first = makeEvent(RecurrenceRule::daily());
    const std::uint32_t second = makeEvent(RecurrenceRule::daily());
    const Vesko::SchedulingEvent before = copy(first);
    ASSERT_TRUE(push(SetEventPropertyCommand::startTime(*commandServices, first, QTime(7, 0))));
    ASSERT_TRUE(push(SetEventPropertyCommand::startTime(*commandServices, first, QTime(8, 30))));
    // Two pushes and one step: the second start time was merged into the first.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(event(first)->getFirstExtent().getStartTime(), QTime(8, 30));
    // Another property of the same event is a step of its own.
    ASSERT_TRUE(push(SetEventPropertyCommand::duration(*commandServices, first, 600)));
    EXPECT_EQ(stack.count(), 2);
    // The property is the same as in the merged step, but the event is another one and the step
    // before it set a duration.
    ASSERT_TRUE(push(SetEventPropertyCommand::startTime(*commandServices, second, QTime(9, 0))));
    EXPECT_EQ(stack.count(), 3);
    // Three undos for four pushes bring the first event back to where it began, so the merged step
    // remembers the state before its first edit.
    stack.undo();
    stack.undo();
    stack.undo();
    EXPECT_TRUE(*event(first) == before);
    stack.redo();
    // Redoing the merged step goes straight to the later time, 08:30, and not through 07:00.
    EXPECT_EQ(event(first)->getFirstExtent().getStartTime(), QTime(8, 30));
}

// ---- recurrence ----

TEST_F(ScheduleCommands, ANewRuleDropsTheChangesItNoLongerPlacesAndUndoRestoresThem)
{
    const DayFlags mondayWednesday = DayFlags(DayFlag::Monday) | DayFlag::Wednesday;
    // Mondays 2, 9, 16 March; Wednesdays 4, 11 March.
    const std::vector<QDate> weekly = days({0, 2, 7, 9, 14});
    // Monday 2 March: first Monday; 9 March second; 30 March the last Monday.
    const std::vector<QDate> monthly = days({0, 7, 28, 35});
    struct Case
    {
        const char* what;
        // The event is created with this rule, and the changes are entered before the new rule is
        // set.
        RecurrenceRule from;
        std::vector<QDate> changes;
        RecurrenceRule to;
        // The dates still changed under the new rule. The start date of the series can stay even
        // if the new rule wouldn't choose it.
        std::vector<QDate> kept;
        const char* text;
    };
    // A rule of another type drops every change, even on dates it also covers: daily covers all
    // the weekly dates and still keeps none. Within a type each date is tested. Every second day
    // from day 0 keeps 2 and 4 and drops 1 and 3. For last Mondays, day 28 (30 March) stays and
    // days 7 and 35 go, while day 0 stays as the start. By date, day 31 (2 April) isn't a 9th and
    // goes.
    const std::vector<Case> cases = {
        {"Mondays and Wednesdays to Mondays", RecurrenceRule::weekly(mondayWednesday), weekly,
         RecurrenceRule::weekly(DayFlags(DayFlag::Monday)), days({0, 7, 14}), "Set event weekly recurrence"},
        {"weekly to daily",
         RecurrenceRule::weekly(mondayWednesday),
         weekly,
         RecurrenceRule::daily(),
         {},
         "Set event daily recurrence"},
        {"daily to every second day", RecurrenceRule::daily(), days({1, 2, 3, 4}), RecurrenceRule::daily(2),
         days({2, 4}), "Set event daily recurrence"},
        {"first and last Mondays",
         RecurrenceRule::monthlyByDay(WeekFlags(WeekFlag::First) | WeekFlag::Second, DayFlags(DayFlag::Monday)),
         monthly, RecurrenceRule::monthlyByDay(WeekFlags(WeekFlag::Last), DayFlags(DayFlag::Monday)), days({0, 28}),
         "Set event monthly recurrence"},
        {"by date keeps the start", RecurrenceRule::monthlyByDate(2), days({0, 31}), RecurrenceRule::monthlyByDate(9),
         days({0}), "Set event monthly recurrence"},
        {"to a one-off", RecurrenceRule::daily(), days({0, 1}), RecurrenceRule(), {}, "Set event not to recur"},
        {"yearly", RecurrenceRule::yearly(), days({0, 365}), RecurrenceRule::yearly(), days({0}),
         "Set event annual recurrence"},
        {"yearly by date",
         RecurrenceRule::daily(),
         days({1}),
         RecurrenceRule::yearlyByDate(Scheduling::MonthFlags(Scheduling::MonthFlag::March), 2),
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t id = makeEvent(c.from);
        addChanges(id, c.changes);
        const Vesko::SchedulingEvent before = copy(id);
        // The text is read before the push, because afterwards the stack owns the command.
        auto command = std::make_unique<SetEventRecurrenceCommand>(*commandServices, id, c.to);
        EXPECT_EQ(command->text(), QString::fromLatin1(c.text));
        ASSERT_TRUE(push(std::move(command)));
        EXPECT_TRUE(event(id)->getRule() == c.to);
        EXPECT_EQ(changeDates(id), c.kept);
        stack.undo();
        // Compares the whole event, so the old rule and the dropped changes must both be back.
        EXPECT_TRUE(*event(id) == before);
        stack.redo();
        EXPECT_EQ(changeDates(id), c.kept);
    }
}

// ---- the recalled object ----

TEST_F(ScheduleCommands, ATagInPlaceOfASceneMovesTheEventBetweenTheUsageRecords)
{
    const std::uint32_t id = makeEvent(RecurrenceRule::daily());
    // makeEvent entered this record. Without it the check that the event has left the scene's
    // record would pass for nothing.
    ASSERT_TRUE(usedBy(UsageTracker::getSceneEvents(sceneId), id));
    auto command = std::make_unique<SetEventDataObjectCommand>(*commandServices, id, Tag::_getArrayId(), tagId);
    EXPECT_EQ(command->text(), QStringLiteral("Set event tag"));
    // Built only for its text and never pushed, so it changes nothing.
    EXPECT_EQ(SetEventDataObjectCommand(*commandServices, id, Scene::_getArrayId(), sceneId).text(),
              QStringLiteral("Set event scene"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(event(id)->getDataObjectArray(), Tag::_getArrayId());
    EXPECT_EQ(event(id)->getDataObjectId(), tagId);
    // The event must leave the one record and enter the other in the same step. If it stayed in
    // both, the scene would still count as used by an event that no longer recalls it.
    EXPECT_FALSE(usedBy(UsageTracker::getSceneEvents(sceneId), id));
    EXPECT_TRUE(usedBy(UsageTracker::getEventsForTag(tagId), id));
    stack.undo();
    EXPECT_EQ(event(id)->getDataObjectArray(), Scene::_getArrayId());
    EXPECT_EQ(event(id)->getDataObjectId(), sceneId);
    // Undo has to reverse the records as well as the event, and redo must move them again.
    EXPECT_TRUE(usedBy(UsageTracker::getSceneEvents(sceneId), id));
    EXPECT_FALSE(usedBy(UsageTracker::getEventsForTag(tagId), id));
    stack.redo();
    EXPECT_TRUE(usedBy(UsageTracker::getEventsForTag(tagId), id));
}

// ---- bad input ----

TEST_F(ScheduleCommands, BadInputIsRefusedBeforeAnyEdit)
{
    // Ten Mondays: the first is 2 March and the last is day 63, 4 May. Day 70 is the first Monday
    // after the end, so it fits the rule's weekday but not its count.
    const std::uint32_t id = makeEvent(RecurrenceRule::weekly(DayFlags(DayFlag::Monday)), 10);
    const std::uint32_t missing = 4000;
    // The day after the first Monday and so no occurrence, which makes it the wrong date for the
    // moves and deletions below.
    const QDate tuesday = Start.addDays(1);
    const QDateTime evening(Start.addDays(7), QTime(20, 0));
    auto& s = *commandServices;
    struct Case
    {
        const char* what;
        // Builds the command and says whether it would be accepted. The functions that make a
        // delete command return null on bad input, so for them true means that a command came
        // back.
        std::function<bool()> valid;
    };
    using Cmd = SetEventPropertyCommand;
    // The table is grouped by command, and a case has one thing wrong with otherwise good input,
    // so a refusal points at one check. Dates must lie in the years 1900 to 2100. The occurrence
    // runs from 18:00 to 20:00, so a start edge at 21:00 is past its end and an end edge at 17:00
    // is before its start.
    const std::vector<Case> cases = {
        {"a start date before 1900", [&] { return Cmd::startDate(s, id, QDate(1899, 12, 31))->isValid(); }},
        {"a start date after 2100", [&] { return Cmd::startDate(s, id, QDate(2101, 1, 1))->isValid(); }},
        {"an end date after 2100", [&] { return Cmd::endDateTime(s, id, QDate(2101, 1, 1), QTime(1, 0))->isValid(); }},
        {"a recurrence end before 1900", [&] { return Cmd::recurrenceEndDate(s, id, QDate(1800, 1, 1))->isValid(); }},
        {"a null date", [&] { return Cmd::startDate(s, id, QDate())->isValid(); }},
        {"an invalid time", [&] { return Cmd::startTime(s, id, QTime(25, 0))->isValid(); }},
        {"a negative duration", [&] { return Cmd::duration(s, id, -5)->isValid(); }},
        {"a count of 0", [&] { return Cmd::occurrenceCount(s, id, 0)->isValid(); }},
        {"a negative count", [&] { return Cmd::occurrenceCount(s, id, -3)->isValid(); }},
        {"an unbounded count", [&] { return Cmd::occurrenceCount(s, id, Cmd::MaximumCount + 1)->isValid(); }},
        {"no sun event", [&] { return Cmd::startAstroTime(s, id, AstroTime{})->isValid(); }},
        {"a per-date change off the rule", [&] { return Cmd::startTime(s, id, QTime(7, 0), tuesday)->isValid(); }},
        {"a per-date change after the last occurrence",
         [&] { return Cmd::startTime(s, id, QTime(7, 0), Start.addDays(70))->isValid(); }},
        {"a per-date change before 1900",
         [&] { return Cmd::startTime(s, id, QTime(7, 0), QDate(1899, 1, 2))->isValid(); }},
        {"a property of a missing event", [&] { return Cmd::startTime(s, missing, QTime(7, 0))->isValid(); }},
        {"no event", [&] { return Cmd::startTime(s, 0xFFFFFFFFu, QTime(7, 0))->isValid(); }},
        {"an interval of 0",
         [&] {
             // The interval is set to 0 on a rule that is otherwise good, so only the interval can
             // be what is refused.
             RecurrenceRule rule = RecurrenceRule::daily();
             rule.setInterval(0);
             return SetEventRecurrenceCommand(s, id, rule).isValid();
         }},
        {"a weekly rule without days",
         [&] { return SetEventRecurrenceCommand(s, id, RecurrenceRule::weekly(DayFlags())).isValid(); }},
        {"a rule of a missing event",
         [&] { return SetEventRecurrenceCommand(s, missing, RecurrenceRule::daily()).isValid(); }},
        {"a missing scene", [&] { return SetEventDataObjectCommand(s, id, Scene::_getArrayId(), 499).isValid(); }},
        {"another array", [&] { return SetEventDataObjectCommand(s, id, 5, 0).isValid(); }},
        {"no data object", [&] { return SetEventDataObjectCommand(s, id, 0xFFFFFFFFu, 0xFFFFFFFFu).isValid(); }},
        {"moving a missing event",
         [&] { return MoveScheduledEventInstanceCommand(s, missing, Start, evening).isValid(); }},
        {"moving a date that is no occurrence",
         [&] { return MoveScheduledEventInstanceCommand(s, id, tuesday, evening).isValid(); }},
        {"moving to an invalid start",
         [&] { return MoveScheduledEventInstanceCommand(s, id, Start, QDateTime()).isValid(); }},
        {"moving after 2100",
         [&] {
             // The occurrence is a real one, and only the target lies outside the range.
             return MoveScheduledEventInstanceCommand(s, id, Start, QDateTime(QDate(2101, 3, 1), QTime(1, 0)))
                 .isValid();
         }},
        {"a start edge after the end",
         [&] { return SetEventInstanceStartCommand(s, id, Start, QDateTime(Start, QTime(21, 0))).isValid(); }},
        {"an end edge before the start",
         [&] { return SetEventInstanceEndCommand(s, id, Start, QDateTime(Start, QTime(17, 0))).isValid(); }},
        {"an end edge of a missing event",
         [&] { return SetEventInstanceEndCommand(s, missing, Start, QDateTime(Start, QTime(23, 0))).isValid(); }},
        {"an exception of a missing event",
         [&] {
             return AddOrRemoveExceptionsCommand(s, missing, Scheduling::DateRange{Start, Start}, true).isValid();
         }},
        {"an exception running backwards",
         [&] {
             // The range starts on 2 March and ends on 1 March, so it holds no day.
             return AddOrRemoveExceptionsCommand(s, id, Scheduling::DateRange{Start, Start.addDays(-1)}, true)
                 .isValid();
         }},
        {"an exception before 1900",
         [&] {
             // The end of the range is good, so this shows that its first date is checked too.
             return AddOrRemoveExceptionsCommand(s, id, Scheduling::DateRange{QDate(1899, 1, 1), Start}, true)
                 .isValid();
         }},
        {"no exception",
         [&] { return AddOrRemoveExceptionsCommand(s, id, Scheduling::DateRangeList(), true).isValid(); }},
        {"deleting the first of a missing event", [&] { return DeleteFirstInstanceCommand(s, missing).isValid(); }},
        {"removing a missing event", [&] { return RemoveScheduledEventCommand(s, missing).isValid(); }},
        {"deleting an occurrence of a missing event",
         [&] { return makeDeleteEventInstanceCommand(s, missing, Start) != nullptr; }},
        {"deleting a date that is no occurrence",
         [&] { return makeDeleteEventInstanceCommand(s, id, tuesday) != nullptr; }},
        {"deleting the future of a missing event",
         [&] { return makeDeleteFutureEventInstancesCommand(s, missing, Start) != nullptr; }},
        {"deleting the future from a date that is no occurrence",
         [&] { return makeDeleteFutureEventInstancesCommand(s, id, tuesday) != nullptr; }},
    };
    // Building a command must not touch the event. One comparison after the loop covers all the
    // cases.
    const Vesko::SchedulingEvent before = copy(id);
    for (const Case& c : cases)
        EXPECT_FALSE(c.valid()) << c.what;
    EXPECT_TRUE(*event(id) == before);
    // The checks themselves pass good input.
    EXPECT_TRUE(Cmd::startTime(s, id, QTime(7, 0), Start.addDays(7))->isValid());
    EXPECT_TRUE(MoveScheduledEventInstanceCommand(s, id, Start, evening).isValid());
}

TEST_F(ScheduleCommands, DeletingTheFirstOccurrenceNeedsASecondOne)
{
    // One event recurs but stops after a single occurrence, the other doesn't recur at all. Both
    // have nothing left to start from once the first occurrence goes.
    const std::uint32_t single = makeEvent(RecurrenceRule::daily(), 1);
    const std::uint32_t once = makeEvent(RecurrenceRule());
    EXPECT_FALSE(DeleteFirstInstanceCommand(*commandServices, single).isValid());
    EXPECT_FALSE(DeleteFirstInstanceCommand(*commandServices, once).isValid());
    // Two is the smallest count that works: the second occurrence becomes the new first.
    EXPECT_TRUE(DeleteFirstInstanceCommand(*commandServices, makeEvent(RecurrenceRule::daily(), 2)).isValid());
}

// ---- deleting occurrences ----

TEST_F(ScheduleCommands, DeletingOneOccurrenceChoosesItsCommand)
{
    struct Case
    {
        const char* what;
        RecurrenceRule rule;
        int count;
        // Days from Start to the occurrence that is deleted.
        int offset;
        // The name of the command shows which of the three ways was chosen.
        const char* text;
        // Runs after the push and again after the redo, so it may only look at the event.
        std::function<void(std::uint32_t)> check;
        // The series ends on the next day at 01:00 instead of after two hours.
        bool datedEnd = false;
    };
    // The first of several occurrences is deleted by moving the start of the series on. A later
    // one becomes an excluded date and the series stays as it is. The only one takes the whole
    // event with it.
    const std::vector<Case> cases = {
        {"the first of ten daily", RecurrenceRule::daily(), 10, 0, "Delete event instance",
         [this](std::uint32_t id) {
             // The start moves to day 1 and the count falls from 10 to 9, so the series still ends
             // on day 9. With the count left at 10 it would gain a day at the end.
             EXPECT_EQ(event(id)->getStartDate(), Start.addDays(1));
             EXPECT_EQ(event(id)->getRecurrenceEnd().getCount(), 9);
             EXPECT_EQ(event(id)->getFirstExtent().getStartTime(), QTime(18, 0));
         }},
        {"the first of a daily with a dated end: the end moves along", RecurrenceRule::daily(), 3, 0,
         "Delete event instance",
         [this](std::uint32_t id) {
             const auto moved = event(id);
             EXPECT_EQ(moved->getStartDate(), Start.addDays(1));
             EXPECT_EQ(moved->getFirstExtent().getEndType(), EventEndType::DateTime);
             // The end was 3 March at 01:00 and goes to 4 March along with the start. Left where
             // it was, it would come before the new start at 18:00.
             EXPECT_EQ(moved->getFirstExtent().getEndDate(), Start.addDays(2));
             EXPECT_EQ(moved->getFirstExtent().getEndTime(), QTime(1, 0));
             EXPECT_EQ(moved->getRecurrenceEnd().getCount(), 2);
         },
         true},
        {"a later weekly", RecurrenceRule::weekly(DayFlags(DayFlag::Monday)), -1, 14, "Add schedule exception",
         [this](std::uint32_t id) {
             EXPECT_EQ(event(id)->getExclusions().size(), 1u);
             // Day 14 is excluded and day 7 still occurs, so the exclusion covers the one date
             // only.
             EXPECT_TRUE(event(id)->isDateExcluded(Start.addDays(14)));
             EXPECT_FALSE(event(id)->isDateExcluded(Start.addDays(7)));
             EXPECT_EQ(event(id)->getStartDate(), Start);
         }},
        {"the only one", RecurrenceRule::daily(), 1, 0, "Remove scheduled event",
         [this](std::uint32_t id) {
             EXPECT_FALSE(event(id));
             // The scene's record has to lose the event too, or the scene would count as used by
             // an event that no longer exists.
             EXPECT_FALSE(usedBy(UsageTracker::getSceneEvents(sceneId), id));
         }},
        {"a one-off", RecurrenceRule(), -1, 0, "Remove scheduled event",
         [this](std::uint32_t id) { EXPECT_FALSE(event(id)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t id = makeEvent(c.rule, c.count);
        if (c.datedEnd) {
            edit([&] {
                auto edited = Archive::editObject<Vesko::SchedulingEvent>(id);
                // The end date and time take the place of the duration makeEvent set: 18:00 to
                // 01:00 is seven hours instead of two.
                edited->getFirstExtent().setEndDate(Start.addDays(1));
                edited->getFirstExtent().setEndTime(QTime(1, 0));
            });
        }
        // Taken after the extra edit, so undo is compared with the event as the command found it.
        const Vesko::SchedulingEvent before = copy(id);
        auto command = makeDeleteEventInstanceCommand(*commandServices, id, Start.addDays(c.offset));
        ASSERT_TRUE(command);
        EXPECT_EQ(command->text(), QString::fromLatin1(c.text));
        ASSERT_TRUE(push(std::move(command)));
        c.check(id);
        stack.undo();
        // Fatal, because the comparison below dereferences the event, which is null if undo didn't
        // bring it back.
        ASSERT_TRUE(event(id));
        EXPECT_TRUE(*event(id) == before);
        EXPECT_TRUE(usedBy(UsageTracker::getSceneEvents(sceneId), id));
        stack.redo();
        c.check(id);
        stack.undo();
    }
}

// An event that opening periods name goes with every period naming it (a
// project written elsewhere may hold a hundred) and with its place in the
// "Open" tag's list, in one step; undo brings the event and all of them back.
TEST_F(ScheduleCommands, RemovingAnEventTakesThePeriodsAndTagListsNamingIt)
{
    std::int64_t made = -1;
    // The result is signed and starts at -1, so a failed call is noticed before the value is used
    // as an id.
    edit([&] { made = VeskoOperations::addOpenPeriodWithEvent(OpenPeriod(1, QTime(9, 0), 1, QTime(17, 0)), setId); });
    ASSERT_GE(made, 0);
    const auto id = std::uint32_t(made);
    edit([&] {
        auto editable = Archive::editObject<TagSet>(setId);
        auto& periods = dynamic_cast<OpeningTimesTagSet&>(*editable);
        // Ninety-nine more periods, each given the same event id, make a hundred with the one
        // above.
        for (int more = 1; more < 100; ++more)
            periods.addOpenPeriod(2, QTime(8, 0), 2, QTime(9, 0)).eventId = id;
    });
    // Copies, as a reference from openingTimes() or openTag() is good only until the next call.
    const std::vector<OpenPeriod> periodsBefore = openingTimes().getOpenPeriods();
    const std::vector<std::uint32_t> listBefore = openTag().eventIds;
    const Vesko::SchedulingEvent before = copy(id);
    // Confirms the starting point: without the hundred periods and the entry in the tag's list,
    // the checks after the removal would prove little.
    ASSERT_EQ(periodsNaming(id), 100u);
    ASSERT_TRUE(openTag().hasEventId(id));

    ASSERT_TRUE(push(std::make_unique<RemoveScheduledEventCommand>(*commandServices, id)));
    // Called after the push and after the redo. It checks the number of periods left as well, so a
    // removal that also took periods of other events would fail.
    const auto checkGone = [&] {
        EXPECT_FALSE(event(id));
        EXPECT_EQ(periodsNaming(id), 0u);
        EXPECT_EQ(openingTimes().getOpenPeriods().size(), periodsBefore.size() - 100);
        EXPECT_FALSE(openTag().hasEventId(id));
    };
    checkGone();
    EXPECT_EQ(stack.count(), 1);

    stack.undo();
    ASSERT_TRUE(event(id));
    EXPECT_TRUE(*event(id) == before);
    // Compares the lists whole, so the periods have to come back with their values and in their
    // old order.
    EXPECT_TRUE(openingTimes().getOpenPeriods() == periodsBefore);
    EXPECT_EQ(openTag().eventIds, listBefore);
    stack.redo();
    checkGone();
}

TEST_F(ScheduleCommands, DeletingThisAndAllFutureOccurrencesEndsTheSeriesOrRemovesIt)
{
    const std::uint32_t daily = makeEvent(RecurrenceRule::daily());
    // Changes on both sides of the cut and on the cut itself.
    addChanges(daily, days({1, 2, 4}));
    const Vesko::SchedulingEvent before = copy(daily);
    // Cutting at day 2 makes day 1 the last day of the series, as the end date is included. The
    // change on day 1 stays, those on days 2 and 4 go.
    auto future = makeDeleteFutureEventInstancesCommand(*commandServices, daily, Start.addDays(2));
    ASSERT_TRUE(future);
    EXPECT_EQ(future->text(), QStringLiteral("Delete this and all future event instances"));
    ASSERT_TRUE(push(std::move(future)));
    EXPECT_EQ(event(daily)->getRecurrenceEnd().getType(), Scheduling::RecurrenceEndType::Date);
    EXPECT_EQ(event(daily)->getRecurrenceEnd().getEndDate(), Start.addDays(1));
    EXPECT_EQ(changeDates(daily), days({1}));
    stack.undo();
    EXPECT_TRUE(*event(daily) == before);

    // Nothing is left when the cut is at the start, so the whole event is removed instead of
    // getting an end before its start.
    auto all = makeDeleteFutureEventInstancesCommand(*commandServices, daily, Start);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->text(), QStringLiteral("Remove scheduled event"));
    ASSERT_TRUE(push(std::move(all)));
    EXPECT_FALSE(event(daily));
    stack.undo();
    EXPECT_TRUE(*event(daily) == before);
}

TEST_F(ScheduleCommands, ExceptionsAlternateBetweenAddingAndRemoving)
{
    const std::uint32_t id = makeEvent(RecurrenceRule::daily());
    // Seven days, 9 to 15 March, with both ends included.
    const Scheduling::DateRange week{Start.addDays(7), Start.addDays(13)};
    auto add = std::make_unique<AddOrRemoveExceptionsCommand>(*commandServices, id, week, true);
    EXPECT_EQ(add->text(), QStringLiteral("Add schedule exception"));
    ASSERT_TRUE(push(std::move(add)));
    // Day 10 lies inside the range and is neither of its ends.
    EXPECT_TRUE(event(id)->isDateExcluded(Start.addDays(10)));
    // Gives the same week as a list of ranges, where the command above was given a single range.
    auto remove =
        std::make_unique<AddOrRemoveExceptionsCommand>(*commandServices, id, Scheduling::DateRangeList{week}, false);
    EXPECT_EQ(remove->text(), QStringLiteral("Remove schedule exception"));
    ASSERT_TRUE(push(std::move(remove)));
    EXPECT_TRUE(event(id)->getExclusions().empty());
    stack.undo();
    EXPECT_TRUE(event(id)->isDateExcluded(Start.addDays(10)));
    // An undone command stays on the stack until something new is pushed, so its text can still be
    // read at index 1.
    EXPECT_EQ(stack.text(1), QStringLiteral("Remove schedule exception"));
    stack.undo();
    EXPECT_TRUE(event(id)->getExclusions().empty());
    stack.redo();
    // The week is kept as one range, so the list has one entry for seven excluded days.
    EXPECT_EQ(event(id)->getExclusions().size(), 1u);
}

// ---- drags ----

TEST_F(ScheduleCommands, DraggingAnOccurrenceKeepsItsLength)
{
    struct Case
    {
        const char* what;
        RecurrenceRule rule;
        // Sets the end of the series before the drag. An empty function leaves the two hours of
        // makeEvent.
        std::function<void(Scheduling::Extent&)> end;
        // The end type expected on the moved occurrence, which can differ from that of the series.
        EventEndType endType;
        // In seconds, and checked only when the expected end is a duration, so the 0 of the case
        // without an end is never compared.
        std::int64_t duration;
    };
    // A dated end becomes a duration when the occurrence is moved: 18:00 to 01:30 on the next day
    // is seven and a half hours, 27000 seconds. An event without an end stays without one.
    const std::vector<Case> cases = {
        {"a duration", RecurrenceRule::daily(), [](auto&) {}, EventEndType::Duration, 7200},
        {"a date and time end", RecurrenceRule::daily(),
         [](auto& x) {
             x.setEndDate(Start.addDays(1));
             x.setEndTime(QTime(1, 30));
         },
         EventEndType::Duration, 27000},
        {"no end", RecurrenceRule::daily(), [](auto& x) { x.setAutoEnd(); }, EventEndType::Auto, 0},
        {"a one-off", RecurrenceRule(), [](auto&) {}, EventEndType::Duration, 7200},
    };
    // From Thursday 5 March to Saturday 7 March. Both the day and the time change, so a move that
    // missed one of them would show.
    const QDate from = Start.addDays(3);
    const QDateTime to(Start.addDays(5), QTime(9, 45));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t id = makeEvent(c.rule);
        edit([&] { c.end(Archive::editObject<Vesko::SchedulingEvent>(id)->getFirstExtent()); });
        const Vesko::SchedulingEvent before = copy(id);
        // A one-off occurs only at its start, so that is the one date it can be dragged from.
        const QDate occurrence = c.rule.isRecurring() ? from : Start;
        auto move = std::make_unique<MoveScheduledEventInstanceCommand>(*commandServices, id, occurrence, to);
        EXPECT_EQ(move->text(), QStringLiteral("Move Event instance"));
        ASSERT_TRUE(push(std::move(move)));
        // Held in a variable because the pointer taken below points into this object.
        const auto after = event(id);
        const Scheduling::Extent* moved = nullptr;
        if (c.rule.isRecurring()) {
            // A recurring event gets a change on the dragged date, and its series extent stays as
            // it was. A one-off has no other occurrence to spare, so its own extent is moved and
            // no change is made.
            ASSERT_EQ(changeDates(id), std::vector<QDate>{from});
            moved = &after->getChanges().at(from);
            EXPECT_TRUE(after->getFirstExtent() == before.getFirstExtent());
        } else {
            EXPECT_TRUE(after->getChanges().empty());
            moved = &after->getFirstExtent();
        }
        EXPECT_EQ(moved->getStartDate(), to.date());
        EXPECT_EQ(moved->getStartTime(), to.time());
        EXPECT_EQ(moved->getEndType(), c.endType);
        if (c.endType == EventEndType::Duration) {
            EXPECT_EQ(moved->getDuration(), c.duration);
        }
        stack.undo();
        EXPECT_TRUE(*event(id) == before);
    }
}

TEST_F(ScheduleCommands, DraggingAnEdgeFollowsTheEndType)
{
    const AstroTime sunset{AstroType::Sunset, 0};
    struct Case
    {
        const char* what;
        bool startEdge;
        // Applied to the series before the drag, so the occurrence takes over this kind of end.
        std::function<void(Scheduling::Extent&)> end;
        QDateTime to;
        std::function<bool(const Scheduling::Extent&)> check;
    };
    // Wednesday 4 March, the third occurrence. Its dates differ from those of the series, so an
    // end copied over without being moved along would be noticed.
    const QDate date = Start.addDays(2);
    // Dragging the start of a timed occurrence from 18:00 to 17:00 keeps its end at 20:00, so the
    // duration grows from two hours to three. A dated end stays at 22:00 on the occurrence's own
    // date, 4 March, though the series has it on 2 March. Dragging the end replaces a sun time by
    // the clock time of the drop and leaves the start at 18:00.
    const std::vector<Case> cases = {
        {"start edge of a duration: the end stays", true, [](auto&) {}, QDateTime(date, QTime(17, 0)),
         [&](auto& x) {
             return x.getStartTime() == QTime(17, 0) && x.getEndType() == EventEndType::Duration
                    && x.getDuration() == 3 * 3600;
         }},
        {"start edge of a dated end: only the start", true,
         [](auto& x) {
             x.setEndDate(Start);
             x.setEndTime(QTime(22, 0));
         },
         QDateTime(date, QTime(19, 0)),
         [&](auto& x) {
             return x.getStartTime() == QTime(19, 0) && x.getEndType() == EventEndType::DateTime
                    && x.getEndDate() == date && x.getEndTime() == QTime(22, 0);
         }},
        {"end edge of a sun end: a clock end", false,
         [&](auto& x) {
             x.setEndDate(Start.addDays(1));
             x.setEndAstroTime(sunset);
         },
         QDateTime(date.addDays(1), QTime(2, 0)),
         [&](auto& x) {
             return x.getEndType() == EventEndType::DateTime && x.getEndDate() == date.addDays(1)
                    && x.getEndTime() == QTime(2, 0) && x.getStartTime() == QTime(18, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t id = makeEvent(RecurrenceRule::daily());
        edit([&] { c.end(Archive::editObject<Vesko::SchedulingEvent>(id)->getFirstExtent()); });
        const Vesko::SchedulingEvent before = copy(id);
        // Held by the base class, so the checks below are the same for both edges.
        std::unique_ptr<EventInstanceCommand> command;
        if (c.startEdge)
            command = std::make_unique<SetEventInstanceStartCommand>(*commandServices, id, date, c.to);
        else
            command = std::make_unique<SetEventInstanceEndCommand>(*commandServices, id, date, c.to);
        EXPECT_EQ(command->text(),
                  c.startEdge ? QStringLiteral("Set event instance start") : QStringLiteral("Set event instance end"));
        ASSERT_TRUE(push(std::move(command)));
        ASSERT_EQ(changeDates(id), std::vector<QDate>{date});
        EXPECT_TRUE(c.check(event(id)->getChanges().at(date)));
        // The edge of one occurrence was dragged, so the series itself must not have changed.
        EXPECT_TRUE(event(id)->getFirstExtent() == before.getFirstExtent());
        stack.undo();
        EXPECT_TRUE(*event(id) == before);
    }
}

} // namespace ScheduleCommandsTestFile
