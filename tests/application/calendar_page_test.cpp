// The schedule helper's calendar page on a real activated project with a
// daily, a weekly and a one-off event of one tag set, a scene event in a
// space and a day-or-night set whose tags make their own events: the actions
// as the selection changes, every delete variant, the views and dates, the
// filter lists, revealing an event, and the view state, kept in memory while
// the page is shown and written once when it closes. "Today" is fixed.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/calendar_view_state.h"
#include "helpers/schedule/date_move_actions.h"
#include "helpers/schedule/delete_event_widget.h"
#include "helpers/schedule/edit_event_widget.h"
#include "helpers/schedule/event_filter_widget.h"
#include "helpers/schedule/event_summary_page.h"
#include "helpers/schedule/schedule_helper.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/view_state_ids.h"
#include "model/programming/scene.h"
#include "models/checked_visible_spaces_model.h"
#include "models/checked_visible_tag_set_model.h"
#include "models/event_colour_cache.h"
#include "models/schedule_tag_set_model.h"
#include "models/tag_model.h"
#include "operations/scheduling_event_creation.h"
#include "operations/space_operations.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "schedule_views/calendar/calendar_widget.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/calendar/days_of_month_page.h"
#include "scheduling/views/view_transform.h"
#include "style/card_button.h"
#include "style/vesko_segmented_control.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace CalendarPageTestFile {

using Scheduling::RecurrenceRule;

// The date handed to the helper through services() in place of the system date. The events of
// SetUp() are laid around it: the week from 8 to 14 June holds the one-off on the 11th, the weekly
// event's Wednesday and a daily occurrence on each day.
const QDate Today(2026, 6, 10); // a Wednesday
const QDate Monday(2026, 6, 8);
const QDate Friday(2026, 6, 12);

// SetUp() commits the events and the stored view state, openPage() then builds the helper that
// reads them, and a test acts on the page and checks the model, the undo stack or the archive.
// What must be in the stored view state when the page opens has to be put there before openPage().
class CalendarPageTest : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    // The helper lies over the main window, which must be shown for its views to be.
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        // The base class opens the project that edit() and engine work on, so it goes first.
        AppTest::ActivatedProject::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function. Without this
        // check the edits below would run on a project that did not open.
        if (HasFatalFailure())
            return;
        edit([&] {
            tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
            Archive::editObject<TagSet>(tagSet)->setColour(0xFFD01010u);
            // The calendar may schedule its tags: the filter lists it.
            Archive::editObject<TagSet>(tagSet)->setEditableByCalendar(true);
        });
        const auto set = Archive::findObject<TagSet>(tagSet);
        // Takes a tag that is not the set's default: the first one, or the second if the first is
        // the default. That keeps the three events below clear of the option that hides the
        // default tag's events, which the filter test switches.
        tag = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        // The series starts on Monday 1 June, so that day is its first occurrence and Friday the
        // 12th a later one. The delete tests rely on this difference.
        daily = addEvent(47, tag, QDate(2026, 6, 1), QTime(10, 0), 3600, RecurrenceRule::daily());
        // Starts on Wednesday 3 June, so the occurrence on Today is the second of the series.
        weekly = addEvent(47, tag, QDate(2026, 6, 3), QTime(14, 0), 7200,
                          RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Wednesday)));
        // A rule left at its default does not repeat, so 11 June is both the first and the last
        // occurrence.
        once = addEvent(47, tag, QDate(2026, 6, 11), QTime(16, 0), 3600, RecurrenceRule());
        edit([&] {
            space = TarnelOperations::createSpace(QPointF(), QPolygonF(QRectF(0, 0, 10, 10)), Space::TopLevelSpaceId);
            scene = VeskoOperations::createStaticKindScene(SpaceLocation{space, QPointF()}, 0);
        });
        sceneEvent = addEvent(48, scene, Today, QTime(12, 0), 3600, RecurrenceRule());
        // Done in an edit of its own because addEvent() has to return the id first.
        edit([&] { UsageTracker::addEventToScene(sceneEvent, scene); });
        // The tag set is made visible but the space is not, so the scene event stays hidden until
        // a test checks its space or reveals the event.
        showTagSet(tagSet);
    }
    void TearDown() override
    {
        // The helper is built on the engine's models and services, so it has to go before the base
        // class takes the project down.
        helper.reset();
        AppTest::ActivatedProject::TearDown();
    }

    // Makes one event in its own edit, so it must not be called from inside another edit() here.
    // The array and object name what the event schedules: 47 goes with a tag id and 48 with a
    // scene id. The duration is in seconds, so 3600 is one hour.
    std::uint32_t addEvent(std::uint32_t array, std::uint32_t object, const QDate& date, const QTime& time,
                           std::int64_t seconds, const RecurrenceRule& rule)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            made->setDataObjectArray(array);
            made->setDataObjectId(object);
            Scheduling::Extent extent;
            extent.setStartDate(date);
            extent.setStartTime(time);
            extent.setDuration(seconds);
            made->setFirstExtent(extent);
            made->setRule(rule);
        });
        return id;
    }
    // Changes the stored view state and not an open page, which works on its own values in memory.
    // Call it before openPage().
    void showTagSet(std::uint32_t id)
    {
        edit([&] {
            Archive::ObjectPtr<ScheduleViewState> state(
                Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
            state->setTagSetVisible(id, true);
        });
    }
    // The view state as last committed. Tests also compare the returned pointers: an edit puts a
    // new object in place, so an equal address means that nothing was written. Keep the earlier
    // pointer while comparing.
    Archive::ConstObjectPtr<ScheduleViewState> storedState() const
    {
        return Archive::ConstObjectPtr<ScheduleViewState>(
            Archive::get(ViewStateIds::ArrayId, ViewStateIds::ScheduleView, 0));
    }

    // The members are filled by position, so their order has to match the struct. The city model
    // is passed as a getter that is not called here, and the last member sets the page's idea of
    // today.
    ScheduleHelperServices services()
    {
        return {engine->scheduleTagSetModel(),
                engine->tagModel(),
                engine->spaceModel(),
                engine->spaceMetaData(),
                engine->services().undoFramework(),
                engine->services().commandServices(),
                later(engine->services(), &VeskoServices::cityModel),
                engine->sceneModel(),
                Today};
    }
    // The returned page lives until closePage() or the next openPage(). Assigning the new helper
    // builds it before the old one is destroyed, so a test that wants the old page's state read
    // back has to call closePage() first.
    CalendarPage& openPage()
    {
        helper = std::make_unique<ScheduleHelper>(services());
        // Several tests click at computed points and move scroll bars, which needs views with a
        // real size. The fixed size and the event turns below give them one before the page is
        // returned.
        helper->resize(1400, 900);
        helper->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return *helper->calendarPage();
    }
    // Hides the helper before destroying it, as when a user closes it. A changed view state has
    // reached the archive by the time this returns.
    void closePage()
    {
        helper->hide();
        helper.reset();
    }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // Null when the model has no such occurrence, which the tests read as "not shown": the event
    // is filtered out, or the date lies outside what the model has computed. Look the occurrence
    // up again after a change instead of keeping the pointer, since the model may compute its
    // occurrences anew.
    const Scheduling::EventInstance* occurrence(std::uint32_t eventId, const QDate& date) const
    {
        return engine->scheduleTagSetModel().findOccurrence(eventId, date);
    }
    // As a click on the occurrences in the week view.
    static void select(CalendarPage& page, const std::set<const Scheduling::EventInstance*>& occurrences)
    {
        // The event turn after this lets work queued by the selection run before the caller looks
        // at the actions.
        page.weekView()->setSelection(occurrences);
        QCoreApplication::processEvents();
    }
    // Asks for the committed object, so it follows both a command and its undo.
    bool exists(std::uint32_t eventId) const
    {
        return bool(Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId));
    }

    // A member, so it is in force before SetUp() and until after TearDown(). With Monday as first
    // day the week of 10 June begins on the 8th, whatever the locale of the machine.
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    std::unique_ptr<ScheduleHelper> helper;
    std::uint32_t tagSet = 0;
    std::uint32_t tag = 0;
    std::uint32_t daily = 0;
    std::uint32_t weekly = 0;
    std::uint32_t once = 0;
    std::uint32_t space = 0;
    std::uint32_t scene = 0;
    std::uint32_t sceneEvent = 0;
};

TEST_F(CalendarPageTest, TheActionsFollowTheSelection)
{
    CalendarPage& page = openPage();
    EXPECT_EQ(page.viewMode(), CalendarPage::WeekMode);
    EXPECT_EQ(page.currentDate(), Today);
    // Nothing selected.
    EXPECT_TRUE(page.newEventAction()->isEnabled());
    // With nothing selected both forms of Edit and Delete are disabled, but the plain ones stay
    // visible. The popover forms take their place when a single recurring event is selected.
    for (QAction* action : {page.editAction(), page.editPopoverAction(), page.deleteAction(),
                            page.deletePopoverAction(), page.deleteShortcutAction()})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(page.editAction()->isVisible());
    EXPECT_TRUE(page.deleteAction()->isVisible());
    EXPECT_FALSE(page.editPopoverAction()->isVisible());

    // A recurring event: the series and occurrence choices.
    ASSERT_NE(occurrence(daily, Friday), nullptr);
    select(page, {occurrence(daily, Friday)});
    EXPECT_EQ(page.selectedEvents().count(), 1u);
    EXPECT_TRUE(page.editPopoverAction()->isVisible());
    EXPECT_TRUE(page.deletePopoverAction()->isVisible());
    EXPECT_FALSE(page.editAction()->isVisible());
    EXPECT_TRUE(page.editPopoverAction()->isEnabled());
    EXPECT_FALSE(page.deleteEventWidget().isGeneratedByTagRules());
    // The spy records the signal while the helper reacts to the same signal, so one trigger checks
    // both the arguments and the page the helper opens.
    QSignalSpy instance(&page, &CalendarPage::editEventInstance);
    page.editEventWidget().editInstanceAction()->trigger();
    ASSERT_EQ(instance.count(), 1);
    EXPECT_EQ(instance.at(0).at(0).value<std::uint32_t>(), daily);
    EXPECT_EQ(instance.at(0).at(1).toDate(), Friday);
    EXPECT_EQ(helper->getCurrentPage(), helper->summaryPage()) << "the helper opens the occurrence's summary";
    EXPECT_EQ(helper->currentEventId(), daily);
    // Cancel leads back from the summary to the calendar page, which the second half of the test
    // needs.
    helper->cancelButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(helper->getCurrentPage(), &page);
    // Selected afresh, so the series action does not depend on the selection outliving the visit
    // to the summary page.
    select(page, {occurrence(daily, Friday)});
    QSignalSpy series(&page, &CalendarPage::editEvent);
    page.editEventWidget().editSeriesAction()->trigger();
    ASSERT_EQ(series.count(), 1);
    EXPECT_EQ(series.at(0).at(0).value<std::uint32_t>(), daily);
    EXPECT_EQ(helper->getCurrentPage(), helper->summaryPage());
    helper->cancelButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(helper->getCurrentPage(), &page);

    // Two events: Edit off, Delete on.
    select(page, {occurrence(once, QDate(2026, 6, 11)), occurrence(weekly, Today)});
    EXPECT_EQ(page.selectedEvents().count(), 2u);
    EXPECT_FALSE(page.editAction()->isEnabled());
    EXPECT_FALSE(page.editPopoverAction()->isEnabled());
    // One of the two events recurs and the other does not. The test leaves open which form of
    // Delete serves such a mix and asks just that one of them can be used.
    EXPECT_TRUE(page.deleteAction()->isEnabled() || page.deletePopoverAction()->isEnabled());
}

TEST_F(CalendarPageTest, AFullScheduleTakesNoNewEvent)
{
    // SetUp() has already made some events, so the loop starts at their count and adds just the
    // difference. With 10 present and a capacity of 12 it would run for 10 and 11 and create two.
    const std::uint32_t present = Archive::getArrayObjectCount(52, 0);
    edit([&] {
        for (std::uint32_t i = present; i < std::uint32_t(CalendarPage::EventCapacity); ++i)
            VeskoOperations::createSchedulingEvent();
    });
    ASSERT_EQ(Archive::getArrayObjectCount(52, 0), std::uint32_t(CalendarPage::EventCapacity));
    CalendarPage& page = openPage();
    EXPECT_FALSE(page.newEventAction()->isEnabled());
    // Sending the signal directly goes round the disabled action, as a gesture in a view would,
    // and so reaches the helper's own check of the capacity.
    emit page.addNewEvent(QDateTime(Today, QTime(9, 0), Qt::UTC), 3600);
    EXPECT_EQ(helper->getCurrentPage(), &page) << "the helper refuses it too";
    EXPECT_EQ(Archive::getArrayObjectCount(52, 0), std::uint32_t(CalendarPage::EventCapacity));
}

TEST_F(CalendarPageTest, ADayOrNightTagsOwnEventKeepsItsSeries)
{
    std::uint32_t dayNight = 0;
    edit([&] { dayNight = *VeskoOperations::createTagSet(TagSet::DayNight, {}); });
    // This value stands for "none found yet". The loop keeps the first event id it gets from a tag
    // that schedules itself; for other tags the cast gives null and they are passed over.
    std::uint32_t own = 0xFFFFFFFFu;
    for (const std::uint32_t id : Archive::findCommittedObject<TagSet>(dayNight)->getTagIds()) {
        const auto t = Archive::findCommittedObject<Tag>(id);
        if (const auto* single = dynamic_cast<const AutoScheduledObject*>(t.get()); single && own == 0xFFFFFFFFu)
            own = single->getEventId();
    }
    ASSERT_NE(own, 0xFFFFFFFFu);
    showTagSet(dayNight);
    CalendarPage& page = openPage();
    const auto ownEvent = Archive::findCommittedObject<Vesko::SchedulingEvent>(own);
    ASSERT_TRUE(ownEvent);
    // The event may start after this week's Monday, so the later of the two dates is used. The
    // occurrence picked is the one a day after it, which cannot be the first of the series:
    // deleting a first occurrence makes a different command from the exception expected below.
    // With a start on or before 8 June, the 9th is picked.
    const QDate first = std::max(ownEvent->getStartDate(), Monday);
    page.setCurrentDate(first);
    QCoreApplication::processEvents();
    const Scheduling::EventInstance* entry = occurrence(own, first.addDays(1));
    ASSERT_NE(entry, nullptr);
    select(page, {entry});
    DeleteEventWidget& choices = page.deleteEventWidget();
    EXPECT_TRUE(choices.isGeneratedByTagRules());
    EXPECT_FALSE(choices.deleteSeriesAction()->isEnabled());
    EXPECT_FALSE(choices.deleteFollowingAction()->isEnabled());
    EXPECT_TRUE(choices.deleteInstanceAction()->isEnabled());
    EXPECT_EQ(choices.deleteSeriesButton()->toolTip(), "Cannot delete schedule generated from tag rules");

    // Copied before the delete, because the occurrence may be gone once the model has taken in the
    // change.
    const QDate day = entry->seriesDate;
    // Commands are numbered from zero, so the count before a push is also the index of the command
    // it adds.
    const int steps = stack().count();
    choices.deleteInstanceAction()->trigger();
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Add schedule exception");
    EXPECT_TRUE(Archive::findCommittedObject<Vesko::SchedulingEvent>(own)->isExcluded(day));
}

TEST_F(CalendarPageTest, EveryDeleteVariantMakesItsCommand)
{
    CalendarPage& page = openPage();
    // One row for each path through the three delete methods. Each row is undone at the end of its
    // turn, so the next one starts from the same events.
    struct Case
    {
        const char* name;
        std::uint32_t* event;
        QDate date;
        void (CalendarPage::*work)();
        const char* command;
    };
    const QDate firstDay(2026, 6, 1);
    // The expected command depends on where the occurrence lies in its series. Deleting the one
    // occurrence of a one-off, or everything from the first occurrence on, leaves no event, so
    // both end in "Remove scheduled event". The same work on Friday the 12th leaves the earlier
    // days in place, so it gives an exception or a shortened series instead.
    const std::vector<Case> cases{
        {"only occurrence", &once, QDate(2026, 6, 11), &CalendarPage::deleteSelectedInstance, "Remove scheduled event"},
        {"first occurrence", &daily, firstDay, &CalendarPage::deleteSelectedInstance, "Delete event instance"},
        {"later occurrence", &daily, Friday, &CalendarPage::deleteSelectedInstance, "Add schedule exception"},
        {"from the first on", &daily, firstDay, &CalendarPage::deleteSelectedAndFollowingInstances,
         "Remove scheduled event"},
        {"from a later one on", &daily, Friday, &CalendarPage::deleteSelectedAndFollowingInstances,
         "Delete this and all future event instances"},
        {"the series", &weekly, Today, &CalendarPage::deleteSelectedEvents, "Remove scheduled event"},
    };
    for (const Case& c : cases) {
        // 1 June lies in the week before the one the page opens on, so the page has to move there
        // before the occurrence can be looked up and selected.
        page.setCurrentDate(c.date);
        QCoreApplication::processEvents();
        const Scheduling::EventInstance* entry = occurrence(*c.event, c.date);
        ASSERT_NE(entry, nullptr) << c.name;
        select(page, {entry});
        // The undone step of the case before is dropped by the next push.
        const int steps = stack().index();
        (page.*c.work)();
        // index() and not count(), as count() includes undone commands. If the stack begins empty,
        // the second row starts with count 1 and index 0; its push replaces the undone command, so
        // count stays at 1 while index goes to 1.
        ASSERT_EQ(stack().index(), steps + 1) << c.name;
        EXPECT_EQ(stack().text(steps).toStdString(), c.command) << c.name;
        stack().undo();
        QCoreApplication::processEvents();
        EXPECT_TRUE(exists(*c.event)) << c.name;
    }
}

TEST_F(CalendarPageTest, DeletingSeveralEventsRemovesEveryOneInOneStep)
{
    CalendarPage& page = openPage();
    // A one-off and a recurring event together: the whole weekly series goes, not just the
    // occurrence selected.
    select(page, {occurrence(once, QDate(2026, 6, 11)), occurrence(weekly, Today)});
    ASSERT_EQ(page.selectedEvents().count(), 2u);
    const int steps = stack().count();
    page.deleteSelectedEvents();
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_FALSE(exists(once));
    EXPECT_FALSE(exists(weekly));
    EXPECT_TRUE(exists(daily));
    // A single undo has to bring both events back, which shows that they were removed by one
    // command.
    stack().undo();
    EXPECT_TRUE(exists(once));
    EXPECT_TRUE(exists(weekly));
}

TEST_F(CalendarPageTest, ViewsZoomAndMoveByTheirUnit)
{
    CalendarPage& page = openPage();
    DateMoveActions& moves = page.dateMoves();
    EXPECT_EQ(page.weekView()->firstDate(), Monday);
    moves.action(DateMoveActions::Next)->trigger();
    // In the week view one step is seven days and keeps the weekday: Wednesday the 10th becomes
    // Wednesday the 17th, and the week shown starts on Monday the 15th.
    EXPECT_EQ(page.currentDate(), Today.addDays(7));
    EXPECT_EQ(page.weekView()->firstDate(), Monday.addDays(7));
    EXPECT_EQ(page.monthCalendar()->selectedDate(), Today.addDays(7));
    moves.action(DateMoveActions::Today)->trigger();
    EXPECT_EQ(page.currentDate(), Today);

    // The month view does not zoom; back on the week it does again.
    QAction* zoomIn = page.zoom().getZoomInAction();
    QAction* zoomOut = page.zoom().getZoomOutAction();
    page.setViewMode(CalendarPage::MonthMode);
    // The selector's positions match the stored view types checked further down: 0 is the day, 1
    // the week and 2 the month.
    EXPECT_EQ(page.viewSelector()->currentIndex(), 2);
    EXPECT_EQ(moves.unit(), int(DateMoveActions::Month));
    EXPECT_FALSE(zoomIn->isEnabled());
    EXPECT_FALSE(zoomOut->isEnabled());
    page.setViewMode(CalendarPage::WeekMode);
    EXPECT_TRUE(zoomIn->isEnabled());
    // Control and "=" zoom in by a quarter.
    const double before = page.zoom().getZoom();
    QTest::keyClick(page.weekView()->viewport(), Qt::Key_Equal, Qt::ControlModifier);
    // The step is capped at the maximum: from 100 it leads to 125, but near the limit it gives the
    // limit itself.
    EXPECT_NEAR(page.zoom().getZoom(), std::min(before * 1.25, page.zoom().getMaximumZoom()), 1e-6);
    // Forty steps of a quarter multiply the zoom more than 7000 times, enough to run into the
    // limit from any usual start. Further steps at the limit change nothing, and the action is
    // then disabled.
    for (int i = 0; i < 40; ++i)
        page.zoom().zoomIn();
    EXPECT_EQ(page.zoom().getZoom(), page.zoom().getMaximumZoom());
    EXPECT_FALSE(zoomIn->isEnabled());

    // The day view's scrolling moves the week view with it.
    page.setViewMode(CalendarPage::DayMode);
    QCoreApplication::processEvents();
    QScrollBar* dayBar = page.dayView()->verticalScrollBar();
    // Moves by 100 in whichever direction stays at or above zero: 480 becomes 380, and 60 becomes
    // 160. Always going up or down could be clamped at an end of the bar and leave the value as it
    // was.
    const int position = dayBar->value() >= 100 ? dayBar->value() - 100 : dayBar->value() + 100;
    dayBar->setValue(position);
    EXPECT_EQ(page.weekView()->verticalScrollBar()->value(), position);
    EXPECT_EQ(page.viewState().verticalScroll(), position);

    // A click on a day of the month grid moves everything to it.
    page.setViewMode(CalendarPage::MonthMode);
    QCoreApplication::processEvents();
    VeskoScheduleGridView& grid = *page.monthView();
    const QDate target(2026, 6, 24);
    const Scheduling::ViewTransform& t = grid.viewTransform();
    // The days since the grid's first date give the cell: remainder by seven is the column,
    // quotient the row. If the grid begins on 1 June, 24 June is cell 23, in column 2 of row 3.
    // The 0.9 aims near the far corner but still inside that cell.
    const int cell = int(grid.firstDate().daysTo(target));
    const QPoint at = t.transform().map(QPointF(cell % 7 + 0.9, cell / 7 + 0.9)).toPoint() + t.origin();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.currentDate(), target);
    EXPECT_EQ(page.monthCalendar()->selectedDate(), target);
    EXPECT_EQ(moves.date(), target);
    EXPECT_EQ(page.dayView()->firstDate(), target);

    // A font change resizes the month calendar's cells.
    const QSize cells = page.monthCalendar()->page()->cellSize();
    QFont bigger = page.font();
    // Qt gives a point size of -1 for a font set in pixels, so that case scales the pixel size
    // instead. Multiplying before dividing keeps the factor 2.5 in whole numbers: 13 becomes 32.
    if (bigger.pointSizeF() > 0)
        bigger.setPointSizeF(bigger.pointSizeF() * 2.5);
    else
        bigger.setPixelSize(bigger.pixelSize() * 5 / 2);
    page.setFont(bigger);
    QCoreApplication::processEvents();
    EXPECT_GT(page.monthCalendar()->page()->cellSize().height(), cells.height());
}

TEST_F(CalendarPageTest, TheWeekStartsOnTheLocalesFirstDay)
{
    // Replaces the fixture's Monday locale for this test. It has to be set before openPage(), so
    // that the page is built with Sunday as first day and the same week begins on 7 June.
    const ScopedDefaultLocale sunday(ScopedDefaultLocale::sundayFirst());
    CalendarPage& page = openPage();
    EXPECT_EQ(page.weekView()->firstDate(), QDate(2026, 6, 7));
}

TEST_F(CalendarPageTest, TheDayViewsGesturesOnEmptySpots)
{
    CalendarPage& page = openPage();
    page.setViewMode(CalendarPage::DayMode);
    QCoreApplication::processEvents();
    VeskoScheduleColumnView& day = *page.dayView();
    const Scheduling::ViewTransform& t = day.viewTransform();
    const QPoint empty = t.transform().map(QPointF(0.5, 8 * 60)).toPoint() + t.origin();
    // Scrolled to the top first, so that two in the morning, where SetUp() puts no event, is in
    // sight for the click. The vertical coordinate counts minutes of the day, hence 2 * 60, and
    // 0.5 is the middle of the day's column.
    page.dayView()->verticalScrollBar()->setValue(0);
    const QPoint shown = t.transform().map(QPointF(0.5, 2 * 60)).toPoint() + t.origin();
    QSignalSpy added(&page, &CalendarPage::addNewEvent);
    QTest::mouseClick(day.viewport(), Qt::LeftButton, {}, shown);
    EXPECT_EQ(page.currentDate(), Today) << "a click on an empty spot changes nothing";
    // The second press at the same place within the double-click time.
    QTest::mouseClick(day.viewport(), Qt::LeftButton, {}, shown);
    // One signal after two clicks: had the first click asked for an event as well, the count would
    // be 2. The new event is proposed with a length of one hour.
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toDateTime().date(), Today);
    EXPECT_EQ(added.at(0).at(1).value<qint64>(), 3600);
    (void)empty;
}

TEST_F(CalendarPageTest, RevealingMovesOnlyToAnEventOutOfSight)
{
    const std::uint32_t later = addEvent(47, tag, QDate(2027, 2, 3), QTime(9, 0), 3600, RecurrenceRule());
    CalendarPage& page = openPage();
    page.revealEvent(once);
    EXPECT_EQ(page.currentDate(), Today);
    // This event is on Today but its space is unchecked. The date has to stay, and the space is
    // switched on in the page's view state instead.
    page.revealEvent(sceneEvent);
    EXPECT_EQ(page.currentDate(), Today);
    EXPECT_TRUE(page.viewState().values().isSpaceVisible(space));
    page.revealEvent(later);
    EXPECT_EQ(page.currentDate(), QDate(2027, 2, 3));
    page.revealEvent(999); // gone: nothing
    EXPECT_EQ(page.currentDate(), QDate(2027, 2, 3));
}

TEST_F(CalendarPageTest, TheFilterShowsAndHidesEventsAtOnce)
{
    CalendarPage& page = openPage();
    EventFilterWidget& filter = *page.eventFilter();
    // All the events asked about here have an occurrence on Today, so a null result means hidden
    // and not merely on another date.
    const auto shows = [&](std::uint32_t eventId) { return occurrence(eventId, Today) != nullptr; };
    EXPECT_FALSE(shows(sceneEvent)) << "a space nobody checked";

    CheckedVisibleSpacesModel& spaces = *filter.spacesModel();
    // Stays invalid if no row carries the space's id, which the assertion after the loop catches
    // before the index is used.
    QModelIndex row;
    for (int r = 0; r < spaces.rowCount(); ++r)
        if (spaces.index(r, 0).data(CheckedVisibleSpacesModel::IdRole).toUInt() == space)
            row = spaces.index(r, 0);
    ASSERT_TRUE(row.isValid());
    QSignalSpy checked(&spaces, &CheckedVisibleSpacesModel::checkedStateChanged);
    EXPECT_TRUE(spaces.setData(row, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(checked.count(), 1);
    EXPECT_TRUE(shows(sceneEvent));
    EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    spaces.setData(row, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(shows(sceneEvent));
    // Checking a row must not select it as well: the check state alone decides what is shown.
    EXPECT_FALSE(filter.spaceList()->selectionModel()->hasSelection());
    EXPECT_EQ(filter.spaceList()->selectionMode(), QAbstractItemView::NoSelection);

    // A disabled set is not listed and its events stay hidden.
    EXPECT_TRUE(shows(daily));
    const auto listed = [&] {
        for (int r = 0; r < filter.tagSetModel()->rowCount(); ++r)
            if (filter.tagSetModel()->index(r, 0).data(CheckedVisibleTagSetModel::IdRole).toUInt() == tagSet)
                return true;
        return false;
    };
    EXPECT_TRUE(listed());
    // The model applies the set's state when it computes its occurrences.
    edit([&] { Archive::editObject<TagSet>(tagSet)->setEnabled(false); });
    engine->scheduleTagSetModel().refresh();
    QCoreApplication::processEvents();
    EXPECT_FALSE(listed());
    EXPECT_FALSE(shows(daily));
    // Disabling a set hides its events but leaves its mark in the view state, so they return with
    // the set and the user need not check it again.
    EXPECT_TRUE(page.viewState().values().isTagSetVisible(tagSet));
    // Enabled again for the part below, which has to see the default tag's event vanish because of
    // its own option and not because the set is off.
    edit([&] { Archive::editObject<TagSet>(tagSet)->setEnabled(true); });
    engine->scheduleTagSetModel().refresh();

    // The default tag's events of a set that keeps it off the schedule.
    const std::uint32_t defaultTag = Archive::findCommittedObject<TagSet>(tagSet)->getDefaultTagId();
    const std::uint32_t onDefault = addEvent(47, defaultTag, Today, QTime(20, 0), 3600, RecurrenceRule());
    edit([&] { Archive::editObject<TagSet>(tagSet)->setDefaultTagVisibleOnSchedule(false); });
    engine->scheduleTagSetModel().refresh();
    EXPECT_FALSE(shows(onDefault));
    edit([&] { Archive::editObject<TagSet>(tagSet)->setDefaultTagVisibleOnSchedule(true); });
    engine->scheduleTagSetModel().refresh();
    EXPECT_TRUE(shows(onDefault));
}

TEST_F(CalendarPageTest, WithoutSchedulableTagSetsOnlyTheSpacesShow)
{
    // The filter is built here without the helper, on a tag model with no tags. The models and the
    // state are declared before it because it refers to them and locals are destroyed in reverse
    // order.
    TagModel noTags;
    EventColourCache colours(engine->spaceMetaData());
    CalendarViewState state(Today);
    EventFilterWidget filter(noTags, engine->spaceModel(), colours, state);
    filter.show();
    EXPECT_FALSE(filter.tagSetLabel()->isVisibleTo(&filter));
    EXPECT_TRUE(filter.spaceList()->isVisibleTo(&filter));
}

TEST(CheckableArchiveObjectModel, ARowWithoutAReadableIdIsIgnored)
{
    ScheduleViewState state;
    // Object 0 is made visible on purpose. Text that is no number and an empty value both convert
    // to 0, so a model that skipped the check of the conversion would show those rows as checked
    // and act on object 0.
    state.setSpaceVisible(0, true);
    state.setSpaceVisible(3, true);
    QStandardItemModel source;
    for (const QVariant& id : {QVariant(3), QVariant(QStringLiteral("three")), QVariant(), QVariant(-2)}) {
        auto* item = new QStandardItem(QStringLiteral("space"));
        item->setData(id, CheckedVisibleSpacesModel::IdRole);
        source.appendRow(item);
    }
    CheckedVisibleSpacesModel model(state);
    model.setSourceModel(&source);
    QSignalSpy checked(&model, &CheckedVisibleSpacesModel::checkedStateChanged);
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(checked.count(), 1);
    EXPECT_EQ(checked.at(0).at(0).value<Archive::ObjectId>(), 3u);
    EXPECT_FALSE(checked.at(0).at(1).toBool());
    for (int row = 1; row < 4; ++row) {
        const QModelIndex index = model.index(row, 0);
        EXPECT_FALSE(index.data(Qt::CheckStateRole).isValid()) << row;
        EXPECT_FALSE(model.setData(index, Qt::Checked, Qt::CheckStateRole)) << row;
        EXPECT_FALSE(model.flags(index) & Qt::ItemIsUserCheckable) << row;
    }
    EXPECT_EQ(checked.count(), 1) << "object 0 is never acted on";
}

TEST_F(CalendarPageTest, TheViewStateIsWrittenOnceWhenThePageCloses)
{
    const QDate stored = storedState()->getCurrentDate();
    const bool modified = open->project.isModified();
    const int steps = stack().count();
    {
        CalendarPage& page = openPage();
        // A hundred scroll steps, a zoom step and a date step.
        for (int i = 1; i <= 100; ++i)
            page.weekView()->verticalScrollBar()->setValue(i * 5);
        page.zoom().zoomIn();
        page.dateMoves().action(DateMoveActions::Next)->trigger();
        page.setViewMode(CalendarPage::DayMode);
        // Sizes set from code are not a drag by the user, so the position is handed to the view
        // state by the explicit call below.
        page.eventFilter()->splitter()->setSizes({100, 300});
        page.eventFilter()->saveSplitterPosition();
        EXPECT_EQ(storedState()->getCurrentDate(), stored) << "nothing written while shown";
        // Still 1, the week, although the page already shows the day view.
        EXPECT_EQ(storedState()->getViewType(), 1);
        EXPECT_TRUE(page.viewState().isChanged());
        const Archive::ConstObjectPtr<ScheduleViewState> before = storedState();
        closePage();
        const Archive::ConstObjectPtr<ScheduleViewState> after = storedState();
        EXPECT_NE(before.get(), after.get()) << "one edit on close";
    }
    // The write on closing is an edit outside the undo stack, and it leaves the project's modified
    // flag as it was: looking around in the calendar is neither a step to undo nor a change to
    // save.
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(open->project.isModified(), modified);
    EXPECT_EQ(storedState()->getCurrentDate(), Today.addDays(7));
    EXPECT_EQ(storedState()->getViewType(), 0);
    EXPECT_DOUBLE_EQ(storedState()->getZoomLevel(), CalendarViewState::DefaultZoom * 1.25);
    EXPECT_FALSE(storedState()->getSplitterState().isEmpty());

    // The next page opens where this one was left.
    CalendarPage& again = openPage();
    EXPECT_EQ(again.viewMode(), CalendarPage::DayMode);
    EXPECT_EQ(again.currentDate(), Today.addDays(7));
    EXPECT_DOUBLE_EQ(again.zoom().getZoom(), CalendarViewState::DefaultZoom * 1.25);
    EXPECT_EQ(again.eventFilter()->splitter()->saveState(), storedState()->getSplitterState());
    // Unchanged: nothing written again.
    const Archive::ConstObjectPtr<ScheduleViewState> kept = storedState();
    closePage();
    // The same object as before: opening a page and applying the stored values to its views must
    // not count as a change of the state.
    EXPECT_EQ(storedState().get(), kept.get());
}

TEST_F(CalendarPageTest, AStoredStateThatCannotBeShownOpensOnTodaysWeek)
{
    struct Case
    {
        const char* name;
        std::uint8_t view;
        double zoom;
        QDate date;
        CalendarPage::ViewMode mode;
        QDate opened;
        double openedZoom;
    };
    // Every comparison with this value is false, so a test such as "below the minimum or above the
    // maximum" would let it through. It needs a row of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QDate kept(2026, 9, 1);
    // Two kinds of bad state. A value that is merely absent is replaced alone: zoom 0 becomes 100
    // and a null date becomes Today, while the rest is kept. A value that cannot be right discards
    // the whole state: with zoom -20 the page opens on the week view, Today and 100, although the
    // stored day view and 1 September were valid.
    const std::vector<Case> cases{
        {"zoom never stored", 2, 0.0, kept, CalendarPage::MonthMode, kept, 100.0},
        {"a zoom in range", 0, 150.0, kept, CalendarPage::DayMode, kept, 150.0},
        {"no date", 0, 150.0, QDate(), CalendarPage::DayMode, Today, 150.0},
        {"unknown view", 7, 150.0, kept, CalendarPage::WeekMode, Today, 100.0},
        {"negative zoom", 0, -20.0, kept, CalendarPage::WeekMode, Today, 100.0},
        {"huge zoom", 0, 1e12, kept, CalendarPage::WeekMode, Today, 100.0},
        {"not a number", 0, nan, kept, CalendarPage::WeekMode, Today, 100.0},
    };
    for (const Case& c : cases) {
        edit([&] {
            Archive::ObjectPtr<ScheduleViewState> state(
                Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
            state->setViewType(c.view);
            state->setZoomLevel(c.zoom);
            state->setCurrentDate(c.date);
        });
        CalendarPage& page = openPage();
        EXPECT_EQ(page.viewMode(), c.mode) << c.name;
        EXPECT_EQ(page.currentDate(), c.opened) << c.name;
        EXPECT_DOUBLE_EQ(page.zoom().getZoom(), c.openedZoom) << c.name;
        // Closed before the next row is stored, so that no earlier page is left to write its own
        // state over it.
        closePage();
    }
}

} // namespace CalendarPageTestFile
