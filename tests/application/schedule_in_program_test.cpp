// Opening times and the calendar in the running application: the real engine
// and main window, offscreen, with a project activated. An opening-times set
// made as the tag configuration makes it fills the engine's opening-times
// week; adding and moving a period and detaching one occurrence of a period's
// weekly event are steps of the project's undo stack that the week and the
// engine's calendar model follow, and the tool bar's Undo takes them back.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/change_handler_hookup.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/detach_occurrence_command.h"
#include "commands/move_scheduled_event_instance_command.h"
#include "commands/open_period_command.h"
#include "commands/operations/creation_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/schedule_commands.h"
#include "commands/vesko_undo_command.h"
#include "model/core/onboarding_state.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/timeline.h"
#include "models/opening_times_model.h"
#include "models/schedule_tag_set_model.h"
#include "operations/scheduling_event_creation.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace ScheduleInProgramTestFile {

// Fixture for tests on an activated project with its window shown, which gives them a tool bar to
// click. Setup data is committed directly through an edit context and leaves no undo step, while
// the changes under test are pushed as commands. A test can therefore click Undo once per pushed
// command and be back at its setup.
class ScheduleInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }

    bool followsCommits() const override { return true; }

    // Looks the button up by the undo framework's own action. The result can be null, so the
    // longer tests assert it before clicking.
    QToolButton* undoButton() const { return workspaceButton(engine->services().undoFramework().undoAction()); }
    // Takes the pointer by value so that callers can hand over a temporary or a moved pointer, and
    // passes it to the framework as a named variable. A caller that needs results from the command
    // afterwards must take a raw pointer before the move.
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return engine->services().undoFramework().push(command);
    }
    // The reference points into the object that held keeps, so the next call may invalidate it;
    // copy out what is needed, as the first test does with an event id. An id of another kind of
    // tag set makes the reference cast throw std::bad_cast.
    const OpeningTimesTagSet& set(std::uint32_t id) const
    {
        held = Archive::findObject<TagSet>(id);
        return dynamic_cast<const OpeningTimesTagSet&>(*held);
    }

    // Keeps the looked-up set alive after set() returns; mutable because set() is const.
    mutable Archive::ConstObjectPtr<TagSet> held;
};

// Pushes three commands (add, move, detach), checking the models after each, then undoes them in
// reverse order with three clicks on the same button.
TEST_F(ScheduleInProgram, PeriodsAndADetachedOccurrenceReachTheWeekAndTheCalendarAndUndoFromTheToolBar)
{
    std::uint32_t setId = 0;
    {
        Archive::EditContext edit(open->db());
        setId = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        edit.commit();
    }
    OpeningTimesModel& week = engine->openingTimesModel();
    // Nothing here passes the set to the week model: it has picked up the committed set by itself,
    // along with the five periods the set was created with.
    ASSERT_EQ(week.tagSetId(), std::int64_t(setId));
    ASSERT_EQ(week.items().size(), 5);

    // The calendar shows the set on a Wednesday (10 June 2026).
    ScheduleTagSetModel& calendar = engine->scheduleTagSetModel();
    const QDate wednesday(2026, 6, 10);
    // The calendar must have both the set made visible and the date chosen. It then reports
    // occurrences for that one day only, which is why a period counts as one occurrence on
    // Wednesday and none when it lies on Saturday.
    calendar.setTagSetVisible(setId, true);
    calendar.setDate(wednesday);
    // The periods run from Monday, so index 2 is Wednesday's. The id is copied as a value and
    // stays usable after the set changes.
    const std::uint32_t wednesdayEvent = set(setId).getOpenPeriods().at(2).eventId;
    ASSERT_EQ(calendar.getOccurrencesOf(wednesdayEvent).size(), 1u);

    const CommandServices services(engine->services().selectionManager());
    // Days count from Monday as 1, so 6 is Saturday and the 3 used in the move below is Wednesday.
    auto add = OpenPeriodCommand::add(services, setId, OpenPeriod(6, QTime(10, 0), 6, QTime(14, 0)));
    // The move into push() empties the unique pointer, so the command is reached through this raw
    // pointer afterwards.
    OpenPeriodCommand* added = add.get();
    ASSERT_TRUE(push(std::move(add)));
    // The id is signed and must be checked before the cast below, since a negative value would
    // wrap to a huge unsigned id.
    ASSERT_GE(added->eventId(), 0);
    const auto saturdayEvent = std::uint32_t(added->eventId());
    ASSERT_EQ(week.items().size(), 6);
    // 10:00 to 14:00 is 4 hours, or 14400 seconds.
    EXPECT_EQ(week.findItem(saturdayEvent)->durationSeconds, 4 * 3600);

    // Moved to Wednesday evening: it shows in the calendar's day.
    ASSERT_TRUE(push(
        OpenPeriodCommand::change(services, OpenPeriodCommand::Edit::Move, setId, saturdayEvent, 3, QTime(19, 0))));
    EXPECT_EQ(week.findItem(saturdayEvent)->start.time(), QTime(19, 0));
    // The move names only a day and a start, and the length is kept: 19:00 plus 4 hours ends at
    // 23:00 the same day.
    EXPECT_EQ(week.findItem(saturdayEvent)->durationSeconds, 4 * 3600);
    ASSERT_EQ(calendar.getOccurrencesOf(saturdayEvent).size(), 1u);
    EXPECT_FALSE((*calendar.getOccurrencesOf(saturdayEvent).begin())->editable); // the tag owns it

    // Wednesday's occurrence of the regular period leaves its series.
    auto detach = std::make_unique<DetachOccurrenceCommand>(services, wednesdayEvent, wednesday);
    DetachOccurrenceCommand* detaching = detach.get();
    ASSERT_TRUE(push(std::move(detach)));
    ASSERT_GE(detaching->detachedEventId(), 0);
    const auto single = std::uint32_t(detaching->detachedEventId());
    // Detaching splits one event into two: the series no longer occurs on this date, and a new
    // event with its own id takes its place at the same 09:00 start.
    EXPECT_TRUE(calendar.getOccurrencesOf(wednesdayEvent).empty());
    ASSERT_EQ(calendar.getOccurrencesOf(single).size(), 1u);
    EXPECT_EQ((*calendar.getOccurrencesOf(single).begin())->start.time(), QTime(9, 0));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Detach Event Occurrence"));

    QToolButton* undo = undoButton();
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    // Undoing the detach removes the single event from the archive itself, not just from the
    // calendar, and the series gets its Wednesday back.
    EXPECT_FALSE(Archive::findObject<Vesko::SchedulingEvent>(single));
    EXPECT_TRUE(calendar.getOccurrencesOf(single).empty());
    EXPECT_EQ(calendar.getOccurrencesOf(wednesdayEvent).size(), 1u);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(week.findItem(saturdayEvent)->start.time(), QTime(10, 0));
    // Back on Saturday, the period is outside the calendar's day again.
    EXPECT_TRUE(calendar.getOccurrencesOf(saturdayEvent).empty());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(week.items().size(), 5);
    EXPECT_FALSE(week.findItem(saturdayEvent).has_value());
}

// The calendar's drag of one occurrence and its "this and all future"
// deletion, through the engine's undo framework onto the project's stack.
TEST_F(ScheduleInProgram, AMovedOccurrenceAndDeletedFutureUndoFromTheToolBar)
{
    std::uint32_t setId = 0;
    std::uint32_t eventId = 0;
    const QDate start(2026, 6, 1);
    {
        Archive::EditContext edit(open->db());
        setId = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        auto made = VeskoOperations::createSchedulingEvent();
        eventId = std::uint32_t(made->getObjectId());
        // The event names its owner by a pair, the array of the tags and the id of one tag in it.
        made->setDataObjectArray(Tag::_getArrayId());
        // The set's first tag, as this transaction sees it.
        made->setDataObjectId(Archive::findCommittedObject<TagSet>(setId)->getTagId(0));
        // The first occurrence is 1 June, 07:00, for one hour. The daily rule repeats it with no
        // end date.
        Scheduling::Extent extent;
        extent.setStartDate(start);
        extent.setStartTime(QTime(7, 0));
        extent.setDuration(3600);
        made->setFirstExtent(extent);
        made->setRule(Scheduling::RecurrenceRule::daily());
        edit.commit();
    }
    // A copy by value, taken after the setup commit and before the first command, so later edits
    // cannot alter what the final comparison uses.
    const Vesko::SchedulingEvent before = *Archive::findObject<Vesko::SchedulingEvent>(eventId);
    const CommandServices services(engine->services().selectionManager());
    // 1 June plus 2 days is 3 June, the third daily occurrence. The command identifies the
    // occurrence by this date.
    const QDate third = start.addDays(2);
    ASSERT_TRUE(push(
        std::make_unique<MoveScheduledEventInstanceCommand>(services, eventId, third, QDateTime(third, QTime(9, 30)))));
    {
        const auto moved = Archive::findObject<Vesko::SchedulingEvent>(eventId);
        // Unlike a detached occurrence, a moved one stays in its event, stored as a change under
        // its original date.
        ASSERT_NE(moved->findChange(third), nullptr);
        EXPECT_EQ(moved->findChange(third)->getStartTime(), QTime(9, 30));
        // Only a new start was given; the hour's length carries over.
        EXPECT_EQ(moved->findChange(third)->getDuration(), 3600);
    }
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Move Event instance"));

    std::unique_ptr<VeskoUndoCommand> future =
        makeDeleteFutureEventInstancesCommand(services, eventId, start.addDays(5));
    // The factory may return null, so the pointer is checked before it is pushed.
    ASSERT_TRUE(future);
    ASSERT_TRUE(engine->services().undoFramework().push(future));
    {
        const auto ended = Archive::findObject<Vesko::SchedulingEvent>(eventId);
        // The end date is the last day kept: deleting from 6 June (start plus 5) ends the series
        // on 5 June (start plus 4). The change on 3 June lies before the cut and survives.
        EXPECT_EQ(ended->getRecurrenceEnd().getEndDate(), start.addDays(4));
        EXPECT_NE(ended->findChange(third), nullptr);
    }
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(),
              QStringLiteral("Undo Delete this and all future event instances"));

    QToolButton* undo = undoButton();
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Archive::findObject<Vesko::SchedulingEvent>(eventId)->getRecurrenceEnd().getType(),
              Scheduling::RecurrenceEndType::Forever);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Move Event instance"));
    QTest::mouseClick(undo, Qt::LeftButton);
    // Compares the whole event, so a leftover change or end date would fail here.
    EXPECT_TRUE(*Archive::findObject<Vesko::SchedulingEvent>(eventId) == before);
    // Two clicks empty the stack, which shows that the setup transaction added no step of its own.
    EXPECT_FALSE(undo->isEnabled());
}

// Marking a suggestion as done and ignoring one are steps of the project's
// stack that the suggestion library follows; a repeated mark pushes nothing.
TEST_F(ScheduleInProgram, SuggestionMarksAreStepsTheLibraryFollows)
{
    SuggestionLibrary& library = engine->suggestionLibrary();
    // A fresh random id has no marks yet, so the first call has something to change and the
    // second, identical one does not.
    const QUuid suggestion = QUuid::createUuid();
    ASSERT_TRUE(SuggestionLibrary::markSuggestionAsDone(engine->services().undoFramework(),
                                                        engine->services().commandServices(), suggestion, true));
    EXPECT_FALSE(SuggestionLibrary::markSuggestionAsDone(engine->services().undoFramework(),
                                                         engine->services().commandServices(), suggestion, true));
    ASSERT_NE(library.onboardingState(), nullptr);
    EXPECT_TRUE(library.onboardingState()->isSuggestionMarkedAsDone(suggestion));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Mark Suggestion As Done"));
    ASSERT_TRUE(SuggestionLibrary::setSuggestionIgnored(engine->services().undoFramework(),
                                                        engine->services().commandServices(), suggestion, true));
    EXPECT_TRUE(library.onboardingState()->isSuggestionIgnored(suggestion));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Suggestion Ignored"));
    // Three calls were made but just two steps exist, as the repeated mark returned false.
    EXPECT_EQ(engine->services().undoFramework().activeStack()->count(), 2);

    QToolButton* undo = undoButton();
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(library.onboardingState()->isSuggestionIgnored(suggestion));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(library.onboardingState()->isSuggestionMarkedAsDone(suggestion));
    // The state object still exists after the undo; only its list of done suggestions is empty
    // again.
    EXPECT_TRUE(Archive::findObject<OnboardingState>(OnboardingState::SingletonId)->getDoneSuggestions().empty());
}

TEST_F(ScheduleInProgram, ATimelineElementIsAStepOfTheProjectsUndoStack)
{
    std::uint32_t timelineId = 0;
    {
        Archive::EditContext edit(open->db());
        timelineId = VeskoOperations::createTimeline();
        auto timeline = Archive::editObject<Timeline>(timelineId);
        timeline->setLength(10000);
        // The timeline starts with the single row 0, which the row checks below rely on.
        timeline->appendRow();
        edit.commit();
    }
    CreateTimelineElementsCommand::Element scene;
    scene.element.setType(TimelineElScene);
    scene.element.linkedRows.insert(FixOrGroupKey::make(5, 0));
    scene.start = 1000;
    scene.end = 3000;
    auto create = std::make_unique<CreateTimelineElementsCommand>(timelineId, scene);
    CreateTimelineElementsCommand* created = create.get();
    ASSERT_TRUE(push(std::move(create)));
    // The index is known only once the command has run. It is copied so that the same element can
    // be looked for after the undo.
    const std::uint32_t index = created->indexes().front();
    ASSERT_TRUE(Archive::findObject<Timeline>(timelineId)->hasElement(index));
    // Creating the element also added row 1, and the undo must take away both the element and that
    // row, leaving row 0 alone.
    EXPECT_EQ(Archive::findObject<Timeline>(timelineId)->getRows(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo New Timeline Element"));
    QTest::mouseClick(undoButton(), Qt::LeftButton);
    EXPECT_FALSE(Archive::findObject<Timeline>(timelineId)->hasElement(index));
    EXPECT_EQ(Archive::findObject<Timeline>(timelineId)->getRows(), std::vector<std::uint32_t>{0});
}

} // namespace ScheduleInProgramTestFile
