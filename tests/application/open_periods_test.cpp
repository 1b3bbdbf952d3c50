// The weekly open periods of an opening-times tag set and the occurrences of
// recurring events, edited through their operations and commands on a real
// project whose tag set the tag-set builder made: periods keep their length
// when moved, their weekly events follow through the schedule builder, and
// occurrences leave their series as one-off events. Stale ids are refused,
// never fatal.

#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/detach_occurrence_command.h"
#include "commands/open_period_command.h"
#include "commands/operations/open_period_operations.h"
#include "commands/operations/schedule_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"
#include "operations/scheduling_event_creation.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace OpenPeriodsTestFile {

using Scheduling::RecurrenceType;

// Runs opening-times edits against a freshly created project and reads the results back from the
// archive. Changes go in by two ways: operations called inside edit(), which commits them
// together, and commands handed to push(), which the undo stack runs and can take back. The tests
// then look at both sides of a change, the period in the tag set through period() and its weekly
// event through event(), and expect them to agree. SetUp must have made the project and the tag
// set before a helper is called, since they all work on the open archive or on tagSetId.
class OpenPeriods : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the tag set can be created only once a project is open, and a fatal
        // failure here keeps the test body from running. The builder fills the new set with five
        // periods, the starting point that the counts and indexes in the tests rest on.
        open = std::make_unique<AppTest::OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        commandServices = std::make_unique<CommandServices>(services.selectionManager());
        edit([this] { tagSetId = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {}); });
    }

    // Runs the work inside one edit context and commits it at the end, so several operations in
    // one call belong to the same edit. An ASSERT that fails in the work leaves just the lambda;
    // the commit still follows.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(open->db());
        work();
        context.commit();
    }
    // Looks the set up afresh at each call, so a test sees the state after the latest edit or
    // undo. The cast to a reference throws if the id names a set of another kind.
    const OpeningTimesTagSet& set() const
    {
        // The member holds on to the object so that the returned reference outlives this call. The
        // next call to set() or period() replaces it, so a reference kept from an earlier call
        // must not be used after that.
        held = Archive::findObject<TagSet>(tagSetId);
        return dynamic_cast<const OpeningTimesTagSet&>(*held);
    }
    const OpenPeriod& period(std::size_t index) const { return set().getOpenPeriods().at(index); }
    // The result tests false when there is no event with the id, which is how the tests check that
    // an event was deleted.
    Archive::ConstObjectPtr<Vesko::SchedulingEvent> event(std::uint32_t id) const
    {
        return Archive::findObject<Vesko::SchedulingEvent>(id);
    }
    // Tag 1 of the set is the one whose list holds the events of the open periods; daily() hangs
    // its events on tag 0, so they stay out of this list. The ids are returned as a copy, which
    // can be compared after later edits.
    std::vector<std::uint32_t> openTagEvents() const
    {
        const auto tag = Archive::findObject<Tag>(set().getTagId(1));
        return dynamic_cast<const ComplexScheduleTag&>(*tag).eventIds;
    }
    // Refuses an invalid command without running it; the command is then deleted with its pointer.
    // A valid one runs at once, because QUndoStack::push calls redo().
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        if (!command->isValid())
            return false;
        // The stack takes ownership here. A raw pointer taken before the call stays usable while
        // the command is on the stack, undone or not, until a push after an undo deletes it.
        stack.push(command.release());
        return true;
    }
    // A daily event of the tag from the date at 18:00 for two hours.
    std::uint32_t daily(const QDate& start, int count)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(set().getTagId(0));
            Scheduling::Extent extent;
            extent.setStartDate(start);
            extent.setStartTime(QTime(18, 0));
            extent.setDuration(7200);
            made->setFirstExtent(extent);
            Scheduling::RecurrenceRule rule;
            rule.setType(RecurrenceType::Daily);
            made->setRule(rule);
            // A count of zero or less sets no count, so the recurrence end stays as the new event
            // had it. Tests that need no counted series pass -1.
            if (count > 0)
                made->getRecurrenceEnd().setCount(count);
            id = std::uint32_t(made->getObjectId());
        });
        return id;
    }

    // Members are destroyed in reverse order, so the stack deletes its commands first, then go the
    // command services, the project and last the fakes they were built on. Keep this order when
    // adding members.
    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open;
    std::unique_ptr<CommandServices> commandServices;
    std::uint32_t tagSetId = 0;
    mutable Archive::ConstObjectPtr<TagSet> held;
    QUndoStack stack;
};

TEST_F(OpenPeriods, TheBuilderMadeAWorkingWeekOfEvents)
{
    // One event for each period: Monday to Friday gives five of both.
    ASSERT_EQ(set().getOpenPeriods().size(), 5u);
    EXPECT_EQ(openTagEvents().size(), 5u);
    const auto monday = event(period(0).eventId);
    ASSERT_TRUE(monday);
    // Weekday 1 (Monday, 0 Sunday) is day flag 1 (bit 0 Monday).
    EXPECT_EQ(monday->getRule().getType(), RecurrenceType::Weekly);
    EXPECT_EQ(monday->getRule().getWeekDays().toInt(), 1);
}

TEST_F(OpenPeriods, AMovedPeriodKeepsItsLengthAcrossMidnightAndTheWeekEnd)
{
    // The period as first set, the place its start is moved to, the end expected there, and the
    // day flag expected in its event. The flag follows from the opening weekday: Wednesday is 3,
    // so bit 2 and flag 4; Sunday is 0, so bit 6 and flag 64.
    struct Case
    {
        std::uint8_t openDay;
        int openHour;
        std::uint8_t closeDay;
        int closeHour;
        std::uint8_t toDay;
        int toHour;
        std::uint8_t endDay;
        int endHour;
        int dayFlag;
    };
    // The last row runs from Wednesday 18:00 round to Wednesday 06:00, which is 6 days and 12
    // hours. Moved to Monday 20:00 it must end on the next Monday at 08:00, again earlier in the
    // day than it starts.
    const Case cases[] = {
        {1, 9, 1, 17, 3, 20, 4, 4, 4}, // Monday 9-17 to Wednesday 20:00: until Thursday 04:00
        {2, 10, 2, 10, 5, 8, 5, 8, 16}, // a whole week from Tuesday 10:00, moved to Friday 08:00
        {5, 22, 6, 2, 6, 23, 0, 3, 32}, // across midnight, moved into the week end
        {6, 20, 0, 2, 0, 1, 0, 7, 64}, // Saturday night moved to Sunday
        {3, 18, 3, 6, 1, 20, 1, 8, 1}, // a period of almost a week (end before start on one day)
    };
    for (const Case& c : cases) {
        // Every case reshapes the same first period, so each starts from what the one before left
        // behind.
        const std::uint32_t eventId = period(0).eventId;
        edit([&] {
            ASSERT_TRUE(VeskoOperations::setOpenPeriodEnd(eventId, c.closeDay, QTime(c.closeHour, 0), tagSetId));
            ASSERT_TRUE(VeskoOperations::setOpenPeriodStart(eventId, c.openDay, QTime(c.openHour, 0), tagSetId));
        });
        // Measured after the shaping edit is committed and before the move, so the comparison
        // below is between two lengths the model itself worked out.
        const std::int64_t length = period(0).getLengthSeconds();
        edit([&] { ASSERT_TRUE(VeskoOperations::moveOpenPeriod(eventId, c.toDay, QTime(c.toHour, 0), tagSetId)); });
        const OpenPeriod& moved = period(0);
        EXPECT_EQ(moved.eventId, eventId);
        EXPECT_EQ(moved.openDay, c.toDay) << int(c.openDay) << " " << c.openHour;
        EXPECT_EQ(moved.openTime, QTime(c.toHour, 0));
        EXPECT_EQ(moved.closeDay, c.endDay) << int(c.openDay) << " " << c.openHour;
        EXPECT_EQ(moved.closeTime, QTime(c.endHour, 0));
        EXPECT_EQ(moved.getLengthSeconds(), length);
        // The event follows through the builder.
        const auto weekly = event(eventId);
        EXPECT_EQ(weekly->getRule().getWeekDays().toInt(), c.dayFlag) << int(c.toDay);
        EXPECT_EQ(weekly->getFirstExtent().getStartTime(), QTime(c.toHour, 0));
        EXPECT_EQ(weekly->getFirstExtent().getEndTime(), QTime(c.endHour, 0));
    }
}

TEST_F(OpenPeriods, CommandsAddMoveAndDeleteWithTheirEvents)
{
    auto add = OpenPeriodCommand::add(*commandServices, tagSetId, OpenPeriod(6, QTime(10, 0), 6, QTime(14, 0)));
    EXPECT_EQ(add->text(), QStringLiteral("Add Open Period"));
    // Taken before the command is moved away, because the id of the new event can be asked for
    // only once the push has run the command.
    OpenPeriodCommand* added = add.get();
    ASSERT_TRUE(push(std::move(add)));
    // The id is signed, and a negative one means that no event was made; it is checked before the
    // conversion to unsigned.
    ASSERT_GE(added->eventId(), 0);
    const auto newId = std::uint32_t(added->eventId());
    ASSERT_EQ(set().getOpenPeriods().size(), 6u);
    EXPECT_EQ(period(5).eventId, newId);
    EXPECT_EQ(event(newId)->getRule().getWeekDays().toInt(), 32); // Saturday
    EXPECT_EQ(openTagEvents().back(), newId);

    // Saturday 10:00 to 14:00 is four hours, so a start on Sunday at 11:00 must bring the end to
    // 15:00. The period keeps index 5, as moving it does not reorder the list.
    ASSERT_TRUE(push(
        OpenPeriodCommand::change(*commandServices, OpenPeriodCommand::Edit::Move, tagSetId, newId, 0, QTime(11, 0))));
    EXPECT_EQ(period(5).openDay, 0);
    EXPECT_EQ(period(5).closeTime, QTime(15, 0));
    EXPECT_EQ(event(newId)->getRule().getWeekDays().toInt(), 64); // Sunday
    ASSERT_TRUE(push(OpenPeriodCommand::change(*commandServices, OpenPeriodCommand::Edit::SetEnd, tagSetId, newId, 0,
                                               QTime(16, 30))));
    EXPECT_EQ(event(newId)->getFirstExtent().getEndTime(), QTime(16, 30));

    // Deleting the first period shifts the later ones down by one, so the new period is not looked
    // up by index again until the undo has put Monday back.
    const std::uint32_t monday = period(0).eventId;
    ASSERT_TRUE(push(OpenPeriodCommand::remove(*commandServices, tagSetId, monday)));
    EXPECT_EQ(set().getOpenPeriods().size(), 5u);
    EXPECT_FALSE(event(monday));
    const std::vector<std::uint32_t> listed = openTagEvents();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), monday), 0);

    // Four commands are on the stack: add, move, set end and remove. This undo brings Monday back,
    // the next two take back the end and the move, so the period opens on Saturday again, and the
    // fourth removes the period and its event.
    stack.undo();
    EXPECT_TRUE(event(monday));
    EXPECT_EQ(set().getOpenPeriods().size(), 6u);
    stack.undo();
    stack.undo();
    EXPECT_EQ(period(5).openDay, 6);
    stack.undo();
    EXPECT_EQ(set().getOpenPeriods().size(), 5u);
    EXPECT_FALSE(event(newId));
    stack.redo();
    // Redo must bring the event back under its first id, or later commands on the stack that hold
    // this id would miss it.
    EXPECT_EQ(period(5).eventId, newId); // the same event again
    EXPECT_TRUE(event(newId));
}

// The answer is the event of the period just added, also when the builder
// makes the events of earlier periods still without one in the same go.
TEST_F(OpenPeriods, AddingAPeriodAnswersItsOwnEvent)
{
    const OpenPeriod saturday(6, QTime(10, 0), 6, QTime(14, 0));
    const OpenPeriod sunday(0, QTime(11, 0), 0, QTime(15, 0));
    std::int64_t first = -1;
    std::int64_t second = -1;
    // Both additions share one edit, so the second answer must not be mixed up with the event made
    // a moment earlier.
    edit([&] {
        first = VeskoOperations::addOpenPeriodWithEvent(saturday, tagSetId);
        second = VeskoOperations::addOpenPeriodWithEvent(sunday, tagSetId);
    });
    // Five from the builder and two added: they are appended in order, at indexes 5 and 6.
    ASSERT_EQ(set().getOpenPeriods().size(), 7u);
    EXPECT_EQ(first, std::int64_t(period(5).eventId));
    EXPECT_EQ(second, std::int64_t(period(6).eventId));
    EXPECT_NE(first, second);

    // A period appended without its event first: the builder makes two.
    std::int64_t made = -1;
    edit([&] {
        ASSERT_TRUE(VeskoOperations::addOpenPeriod(saturday, tagSetId));
        made = VeskoOperations::addOpenPeriodWithEvent(sunday, tagSetId);
    });
    ASSERT_EQ(set().getOpenPeriods().size(), 9u);
    // The period added without an event has been given one as well, and the answer must be that of
    // index 8, not of index 7.
    ASSERT_NE(period(7).eventId, OpenPeriod::NoEvent);
    EXPECT_EQ(made, std::int64_t(period(8).eventId));
    EXPECT_NE(made, std::int64_t(period(7).eventId));
    EXPECT_EQ(event(std::uint32_t(made))->getRule().getWeekDays().toInt(), 64); // Sunday

    // Not an opening-times set: no period, no event.
    edit([&] { EXPECT_EQ(VeskoOperations::addOpenPeriodWithEvent(sunday, tagSetId + 7), -1); });
}

// The editor's four commands with their texts; weekdays 0 Sunday to 6
// Saturday in the periods, bit 0 Monday in the weekly rules of their events.
TEST_F(OpenPeriods, ShiftSetAndDeleteCommandsKeepLengthsAndTheirEvents)
{
    using Edit = OpenPeriodCommand::Edit;
    // The day and time are the new start for Move and SetStart, and the new end for SetEnd.
    struct Case
    {
        const char* what;
        OpenPeriod from;
        Edit edit;
        std::uint8_t day;
        QTime time;
        OpenPeriod to;
        // Follows the opening day alone: the Saturday period whose end is set to Sunday keeps 32.
        int dayFlag;
        const char* text;
    };
    // In the first row Monday 08:00 to 17:00 is nine hours; started on Tuesday at 20:00 it runs
    // until Wednesday 05:00, and Tuesday is bit 1, flag 2.
    const Case cases[] = {
        {"Monday shifted to Tuesday evening", OpenPeriod(1, QTime(8, 0), 1, QTime(17, 0)), Edit::Move, 2, QTime(20, 0),
         OpenPeriod(2, QTime(20, 0), 3, QTime(5, 0)), 2, "Shift open period"},
        {"Friday night shifted into the week end", OpenPeriod(5, QTime(18, 0), 6, QTime(2, 0)), Edit::Move, 6,
         QTime(20, 0), OpenPeriod(6, QTime(20, 0), 0, QTime(4, 0)), 32, "Shift open period"},
        {"a whole week shifted stays a week", OpenPeriod(3, QTime(9, 0), 3, QTime(9, 0)), Edit::Move, 0, QTime(12, 0),
         OpenPeriod(0, QTime(12, 0), 0, QTime(12, 0)), 64, "Shift open period"},
        {"a later start keeps the end", OpenPeriod(1, QTime(8, 0), 1, QTime(17, 0)), Edit::SetStart, 1, QTime(10, 0),
         OpenPeriod(1, QTime(10, 0), 1, QTime(17, 0)), 1, "Set open period start"},
        {"an end on Sunday", OpenPeriod(6, QTime(8, 0), 6, QTime(17, 0)), Edit::SetEnd, 0, QTime(1, 0),
         OpenPeriod(6, QTime(8, 0), 0, QTime(1, 0)), 32, "Set open period end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto add = OpenPeriodCommand::add(*commandServices, tagSetId, c.from);
        OpenPeriodCommand* added = add.get();
        ASSERT_TRUE(push(std::move(add)));
        const auto id = std::uint32_t(added->eventId());
        // The added period is the last one. As each case undoes what it pushed, this is index 5
        // every time.
        const std::size_t index = set().getOpenPeriods().size() - 1;
        const std::int64_t length = period(index).getLengthSeconds();
        auto change = OpenPeriodCommand::change(*commandServices, c.edit, tagSetId, id, c.day, c.time);
        EXPECT_EQ(change->text(), QString::fromLatin1(c.text));
        ASSERT_TRUE(push(std::move(change)));
        // The periods in the table carry no event id of their own, so the copy is given the real
        // one before the comparison.
        OpenPeriod expected = c.to;
        expected.eventId = id;
        EXPECT_TRUE(period(index) == expected);
        if (c.edit == Edit::Move)
            EXPECT_EQ(period(index).getLengthSeconds(), length);
        const auto weekly = event(id);
        EXPECT_EQ(weekly->getRule().getWeekDays().toInt(), c.dayFlag);
        EXPECT_EQ(weekly->getFirstExtent().getStartTime(), c.to.openTime);
        EXPECT_EQ(weekly->getFirstExtent().getEndTime(), c.to.closeTime);
        // Takes back the change and leaves the addition, so the period must equal the one first
        // added, still with its event.
        stack.undo();
        expected = c.from;
        expected.eventId = id;
        EXPECT_TRUE(period(index) == expected);
        // Takes back the addition too. The next push deletes both undone commands, so the pointer
        // to the added one must not be carried over to the next case.
        stack.undo();
    }
    // Equal start and end: the weekly event lasts seven days.
    ASSERT_TRUE(push(OpenPeriodCommand::add(*commandServices, tagSetId, OpenPeriod(3, QTime(9, 0), 3, QTime(9, 0)))));
    const OpenPeriod& week = period(set().getOpenPeriods().size() - 1);
    // Equal times could also be read as no time at all; the length must be a full week, not zero.
    EXPECT_EQ(week.getLengthSeconds(), 7 * OpenPeriod::SecondsPerDay);
    const Scheduling::Extent& extent = event(week.eventId)->getFirstExtent();
    EXPECT_EQ(extent.getStartDate().daysTo(extent.getEndDate()), 7);
}

TEST_F(OpenPeriods, DeletingTwoPeriodsIsOneStepThatUndoRestoresUnderTheirIds)
{
    const std::uint32_t monday = period(0).eventId;
    const std::uint32_t wednesday = period(2).eventId;
    // Copies taken before the delete. Comparing whole lists after the undo also checks that the
    // order of the periods and of the tag's event ids comes back.
    const std::vector<OpenPeriod> before = set().getOpenPeriods();
    const std::vector<std::uint32_t> listed = openTagEvents();
    auto remove = OpenPeriodCommand::remove(*commandServices, tagSetId, std::set<std::uint32_t>{wednesday, monday});
    EXPECT_EQ(remove->text(), QStringLiteral("Delete open period"));
    ASSERT_TRUE(push(std::move(remove)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(set().getOpenPeriods().size(), 3u);
    EXPECT_FALSE(event(monday));
    EXPECT_FALSE(event(wednesday));
    EXPECT_EQ(openTagEvents().size(), 3u);
    stack.undo();
    EXPECT_TRUE(set().getOpenPeriods() == before);
    EXPECT_EQ(openTagEvents(), listed);
    ASSERT_TRUE(event(monday));
    ASSERT_TRUE(event(wednesday));
    EXPECT_EQ(event(monday)->getRule().getWeekDays().toInt(), 1);
    EXPECT_EQ(event(wednesday)->getRule().getWeekDays().toInt(), 4);
    // After the redo Monday's id is stale again while the first period left is a live one, which
    // gives the mixed pair for the check below.
    stack.redo();
    EXPECT_FALSE(event(monday));
    // One stale id refuses the whole delete; no ids at all is nothing to delete.
    EXPECT_FALSE(
        OpenPeriodCommand::remove(*commandServices, tagSetId, std::set<std::uint32_t>{period(0).eventId, monday})
            ->isValid());
    EXPECT_FALSE(OpenPeriodCommand::remove(*commandServices, tagSetId, std::set<std::uint32_t>{})->isValid());
}

TEST_F(OpenPeriods, StalePeriodsAndSetsAreRefusedNotFatal)
{
    const std::uint32_t monday = period(0).eventId;
    using Edit = OpenPeriodCommand::Edit;
    // Each refusal has one wrong argument: an event id no period has, a weekday beyond 6, a null
    // time, or an id that is not this tag set's. The commands are just asked whether they are
    // valid and are not pushed.
    EXPECT_FALSE(OpenPeriodCommand::change(*commandServices, Edit::Move, tagSetId, 999, 1, QTime(9, 0))->isValid());
    EXPECT_FALSE(
        OpenPeriodCommand::change(*commandServices, Edit::SetStart, tagSetId, monday, 9, QTime(9, 0))->isValid());
    EXPECT_FALSE(OpenPeriodCommand::change(*commandServices, Edit::SetEnd, tagSetId, monday, 1, QTime())->isValid());
    EXPECT_FALSE(OpenPeriodCommand::remove(*commandServices, tagSetId + 7, monday)->isValid());
    EXPECT_FALSE(
        OpenPeriodCommand::add(*commandServices, tagSetId + 7, OpenPeriod(1, QTime(1, 0), 1, QTime(2, 0)))->isValid());
    // The counterpart with nothing wrong in it, which shows that the refusals above come from the
    // bad argument and not from the set or the period.
    EXPECT_TRUE(
        OpenPeriodCommand::change(*commandServices, Edit::SetStart, tagSetId, monday, 1, QTime(8, 0))->isValid());
    // The operations are called here without a command's check in front of them, and must answer
    // false by themselves.
    edit([&] {
        EXPECT_FALSE(VeskoOperations::moveOpenPeriod(999, 1, QTime(9, 0), tagSetId));
        EXPECT_FALSE(VeskoOperations::setOpenPeriodStart(999, 1, QTime(9, 0), tagSetId));
        EXPECT_FALSE(VeskoOperations::setOpenPeriodEnd(999, 1, QTime(9, 0), tagSetId));
        EXPECT_FALSE(VeskoOperations::deleteOpenPeriod(999, tagSetId));
    });
    EXPECT_EQ(set().getOpenPeriods().size(), 5u);
}

TEST_F(OpenPeriods, DetachingTheFirstOccurrenceMovesACountedSeriesOn)
{
    const QDate first(2026, 3, 2);
    // Five evenings, 2 to 6 March. With the first one taken out, the series must start on 3 March
    // with a count of 4, so that it still ends on 6 March.
    const std::uint32_t series = daily(first, 5);
    auto command = std::make_unique<DetachOccurrenceCommand>(*commandServices, series, first);
    DetachOccurrenceCommand* detach = command.get();
    EXPECT_EQ(detach->text(), QStringLiteral("Detach Event Occurrence"));
    ASSERT_TRUE(push(std::move(command)));
    ASSERT_GE(detach->detachedEventId(), 0);
    const auto moved = event(series);
    EXPECT_EQ(moved->getStartDate(), first.addDays(1));
    EXPECT_EQ(moved->getRecurrenceEnd().getCount(), 4);
    const auto single = event(std::uint32_t(detach->detachedEventId()));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->getRule().getType(), RecurrenceType::Once);
    EXPECT_EQ(single->getStartDate(), first);
    EXPECT_EQ(single->getFirstExtent().getStartTime(), QTime(18, 0));
    EXPECT_EQ(single->getFirstExtent().getDuration(), 7200);
    // The one-off event stays attached to the same tag as its series.
    EXPECT_EQ(single->getDataObjectId(), moved->getDataObjectId());
    stack.undo();
    EXPECT_EQ(event(series)->getStartDate(), first);
    EXPECT_EQ(event(series)->getRecurrenceEnd().getCount(), 5);
    // The undone command is still on the stack and still knows the id of the event it had made,
    // which must be gone now.
    EXPECT_FALSE(event(std::uint32_t(detach->detachedEventId())));
}

TEST_F(OpenPeriods, DetachingAnotherOccurrenceExcludesItsDate)
{
    const QDate first(2026, 3, 2);
    const std::uint32_t series = daily(first, 5);
    std::uint32_t single = 0;
    // The third evening, 4 March. The start and the count stay as they were, and the excluded date
    // alone leaves the gap.
    edit([&] { single = VeskoOperations::detachOccurrence(series, first.addDays(2)); });
    // When nothing is detached the operation answers the id it was given, so a different id means
    // that a new event was made.
    ASSERT_NE(single, series);
    EXPECT_TRUE(event(series)->isDateExcluded(first.addDays(2)));
    EXPECT_EQ(event(series)->getRecurrenceEnd().getCount(), 5);
    EXPECT_EQ(event(series)->getStartDate(), first);
    EXPECT_EQ(event(single)->getStartDate(), first.addDays(2));
}

TEST_F(OpenPeriods, ADetachedOccurrenceKeepsTheDistanceToItsEndDate)
{
    const QDate first(2026, 3, 2);
    const std::uint32_t series = daily(first, -1);
    edit([&] {
        // Gives the series an end by date and time, two days after its start at 07:30, in place of
        // the two hours it was created with.
        auto edited = Archive::editObject<Vesko::SchedulingEvent>(series);
        edited->getFirstExtent().setEndDate(first.addDays(2));
        edited->getFirstExtent().setEndTime(QTime(7, 30));
    });
    std::uint32_t single = 0;
    edit([&] { single = VeskoOperations::detachOccurrence(series, first.addDays(10)); });
    ASSERT_NE(single, series);
    const Scheduling::Extent& extent = event(single)->getFirstExtent();
    EXPECT_EQ(extent.getEndType(), Scheduling::EventEndType::DateTime);
    // The occurrence of 12 March must end on 14 March: the end date moves along with the
    // occurrence instead of staying at the one stored in the series.
    EXPECT_EQ(extent.getEndDate(), first.addDays(12));
    EXPECT_EQ(extent.getEndTime(), QTime(7, 30));
}

TEST_F(OpenPeriods, OneOffAndSingleOccurrenceSeriesAreNotDetached)
{
    const QDate first(2026, 3, 2);
    const std::uint32_t once = daily(first, -1);
    // The default rule replaces the daily one and makes this a one-off event.
    edit([&] { Archive::editObject<Vesko::SchedulingEvent>(once)->setRule(Scheduling::RecurrenceRule()); });
    const std::uint32_t one = daily(first, 1);
    // Counted after both events are made, so that an equal number afterwards proves that no
    // detached event was created on the side.
    const std::uint32_t count = Archive::getArrayObjectCount(Vesko::SchedulingEvent::_getArrayId(), 0);
    edit([&] {
        EXPECT_EQ(VeskoOperations::detachOccurrence(once, first), once);
        EXPECT_EQ(VeskoOperations::detachOccurrence(one, first), one);
        EXPECT_EQ(VeskoOperations::detachOccurrence(9999, first), 9999u);
    });
    EXPECT_EQ(Archive::getArrayObjectCount(Vesko::SchedulingEvent::_getArrayId(), 0), count);
    EXPECT_EQ(event(one)->getRecurrenceEnd().getCount(), 1);
    EXPECT_FALSE(DetachOccurrenceCommand(*commandServices, once, first).isValid());
    EXPECT_FALSE(DetachOccurrenceCommand(*commandServices, one, first).isValid());
    EXPECT_FALSE(DetachOccurrenceCommand(*commandServices, 9999, first).isValid());
}

TEST_F(OpenPeriods, MovingAnOccurrenceGivesItsOwnStartAndLength)
{
    const QDate first(2026, 3, 2);
    const std::uint32_t series = daily(first, -1);
    AstronomicalEventCalculator calculator;
    edit([&] {
        // Moves one evening within the series. The result is looked up below by the original date,
        // as a change the series holds, with the new start and the two hours kept.
        EXPECT_TRUE(VeskoOperations::moveEventOccurrence(series, first.addDays(3),
                                                         QDateTime(first.addDays(3), QTime(20, 15)), calculator));
        EXPECT_FALSE(VeskoOperations::moveEventOccurrence(9999, first, QDateTime(first, QTime(1, 0)), calculator));
    });
    const Scheduling::Extent* changed = event(series)->findChange(first.addDays(3));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->getStartTime(), QTime(20, 15));
    EXPECT_EQ(changed->getDuration(), 7200);
    edit([&] {
        // Moves the series itself, so its start date and its first extent change, unlike the
        // single occurrence above.
        EXPECT_TRUE(VeskoOperations::moveEventStart(series, QDateTime(first.addDays(1), QTime(6, 0)), calculator));
    });
    EXPECT_EQ(event(series)->getStartDate(), first.addDays(1));
    EXPECT_EQ(event(series)->getFirstExtent().getStartTime(), QTime(6, 0));
}

} // namespace OpenPeriodsTestFile
