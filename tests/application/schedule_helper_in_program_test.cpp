// "Configure Schedule..." in the running application: the real engine and
// main window, offscreen, over a project with a daily, a weekly and a
// three-day event of three tag sets. The Control side's "scheduleButton"
// opens the schedule helper on its calendar page with the events in the
// week and month views; one occurrence dragged an hour later is one command
// on the helper's stack, and after Finish one undo step of the project that
// takes it back. On a virtual X display the week and month views are drawn
// with the events' cards.

#include "application/activated_project.h"
#include "application/card_lines.h"
#include "application/context_tabs.h"
#include "application/english_catalogue.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/schedule/calendar_page.h"
#include "helpers/schedule/date_move_actions.h"
#include "helpers/schedule/delete_event_widget.h"
#include "helpers/schedule/delete_recurring_event_page.h"
#include "helpers/schedule/edit_event_time_page.h"
#include "helpers/schedule/edit_event_widget.h"
#include "helpers/schedule/edit_recurrences_widget.h"
#include "helpers/schedule/edit_start_time_widget.h"
#include "helpers/schedule/event_summary_page.h"
#include "helpers/schedule/exception_date_range_list_edit.h"
#include "helpers/schedule/flag_check_boxes.h"
#include "helpers/schedule/recurrence_edit.h"
#include "helpers/schedule/schedule_helper.h"
#include "helpers/schedule/select_event_object_page.h"
#include "model/core/project_properties.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/view_state_ids.h"
#include "models/schedule_tag_set_model.h"
#include "operations/scheduling_event_creation.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/view_transform.h"
#include "style/card_button.h"
#include "style/vesko_segmented_control.h"
#include "support/temp_dir.h"
#include "text_utils/text_utils.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

namespace ScheduleHelperInProgramTestFile {

// The tag sets' own colours, which their events' stripes show.
constexpr std::array<QRgb, 3> SetColours{0xFFD01010u, 0xFF10A010u, 0xFF1040E0u};

// Drives the helper through the main window's real button. SetUp makes three tag sets, ticks them
// in the calendar's filter and adds an event on a tag of each; the tests then do their work in
// runHelper(), whose callback runs while the helper is open, and look at the project's undo stack
// once it has closed. Events are kept by id and looked up again when needed, so a check after an
// edit or an undo reads the state of that moment.
class ScheduleHelperInProgram : public AppTest::ActivatedProject
{
protected:
    // runHelper() asserts that the button isVisible(), which in Qt is true only while its parent
    // widgets are shown too.
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    // The order matters: the filter needs the sets' ids, and each event needs the tag picked from
    // its set. Every step is an edit of its own, finished before the next reads its result.
    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        // An ASSERT that fails in the base class's SetUp() returns from that function only.
        // Without this check the code below would go on and use an engine that may not be there.
        if (HasFatalFailure())
            return;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            // Declared outside the lambda, because the id is made inside the edit and needed after
            // it.
            std::uint32_t setId = 0;
            edit([&] {
                setId = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
                Archive::editObject<TagSet>(setId)->setColour(SetColours[i]);
            });
            // Read back after the edit has ended. The ASSERT stops SetUp() here rather than
            // letting a null set be asked for its tags.
            const auto set = Archive::findObject<TagSet>(setId);
            ASSERT_TRUE(set);
            sets[i] = setId;
            // Picks a tag that is not the set's default: if tag 0 is the default, tag 1 is taken,
            // otherwise tag 0. The events therefore schedule a tag that differs from the one the
            // set falls back on.
            tags[i] = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        }
        // The calendar shows the events of the sets its filter lists as checked.
        edit([&] {
            Archive::ObjectPtr<ScheduleViewState> state(
                Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView));
            // Each of the three sets has to be ticked, or the counts of 11 items in the week and
            // 41 in the month would come out short.
            for (const std::uint32_t set : sets)
                state->setTagSetVisible(set, true);
        });
        // Monday 1 June, 10:00 to 11:00, with no end given, so there is an occurrence on every
        // date the tests look at. Most of them work on the one on Friday 12 June.
        daily = addEvent(tags[0], QDate(2026, 6, 1), QTime(10, 0), 3600, Scheduling::RecurrenceRule::daily());
        // 3 June is a Wednesday itself, so the first extent and the rule agree. At 14:00 to 16:00
        // it lies clear of the daily hour in the same column.
        weekly = addEvent(tags[1], QDate(2026, 6, 3), QTime(14, 0), 2 * 3600,
                          Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags(Scheduling::DayFlag::Wednesday)));
        // 56 hours from Tuesday 9 June 09:00 end on Thursday 11 June at 17:00, so the one event
        // covers parts of three days. The default-made rule does not recur.
        threeDays = addEvent(tags[2], QDate(2026, 6, 9), QTime(9, 0), 56 * 3600, Scheduling::RecurrenceRule());
    }
    // The stack is reached through the engine, so it is emptied before the base class takes its
    // turn. The base TearDown() comes last, the reverse of SetUp().
    void TearDown() override
    {
        engine->services().undoFramework().baseStack()->clear();
        AppTest::ActivatedProject::TearDown();
    }

    // Makes one event in one edit and returns its id. The duration is in seconds, 3600 for an
    // hour, and may run past midnight. A default RecurrenceRule gives an event that happens once.
    std::uint32_t addEvent(std::uint32_t tag, const QDate& date, const QTime& time, std::int64_t seconds,
                           const Scheduling::RecurrenceRule& rule)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = made->getObjectId();
            // The event names what it schedules by a pair, the array and the id within it. Both
            // are set, as the id alone would not say that it belongs to a tag.
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(tag);
            Scheduling::Extent extent;
            extent.setStartDate(date);
            extent.setStartTime(time);
            extent.setDuration(seconds);
            made->setFirstExtent(extent);
            made->setRule(rule);
        });
        return id;
    }

    // Searches every widget of the application, as the helper is not handed out by the button that
    // opens it. A hidden helper is passed over, so null means that none is open; runHelper()
    // relies on this to prove that the helper has closed.
    static ScheduleHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ScheduleHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Found by object name at any depth below the main window; null if there is no such button,
    // which runHelper() checks first.
    QToolButton* scheduleButton() const { return engine->gui().findChild<QToolButton*>(QStringLiteral("scheduleButton")); }
    // Clicks "Configure Schedule..." and runs `work` inside the helper.
    void runHelper(const std::function<void(ScheduleHelper&)>& work)
    {
        // The helper cards are on the "Control" tab's page.
        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        // Looked up only after the tab is shown, since the visibility check below depends on that
        // page being the current one.
        QToolButton* button = scheduleButton();
        // These ASSERTs return before the timer is set, so a failure here leaves no pending
        // callback that refers to this function's locals.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), "Configure Schedule...");
        // Tells whether the callback found a helper at all. It is set before the work starts, so
        // it says nothing about how the work went.
        bool ran = false;
        // Queued before the click, because the click does not return while the helper is open: the
        // helper's own event loop fires the timer. Capturing by reference works for the same
        // reason, as this function is still waiting in mouseClick() when the callback runs.
        QTimer::singleShot(0, [&] {
            ScheduleHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            // An ASSERT that fails inside the work returns from the work only, and control comes
            // back here to close the helper. Tests that must know whether their callback reached
            // its end set a flag of their own in its last lines.
            work(*helper);
            // A failed check leaves the helper open: close it, or the test
            // waits (Cancel on a later page goes back a page first).
            for (int i = 0; i < 4 && helper->isVisible(); ++i) {
                helper->cancelButton()->click();
                // Lets the page change or the closing take effect before isVisible() is asked
                // again.
                QCoreApplication::processEvents();
            }
        });
        // Blocks until the helper is closed, so the two checks below see the finished state
        // without waiting for anything.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // The viewport position of a minute of a day column of a column view.
    static QPoint pixel(const VeskoScheduleColumnView& view, int day, int minute)
    {
        const Scheduling::ViewTransform& t = view.viewTransform();
        // The view's transform works in days across and minutes down. Adding 0.5 gives the middle
        // of the column: day 4 and minute 630 is the centre of the fifth column at 10:30. The
        // origin moves the result to where the scrolled view shows it, so a position is out of
        // date after any scroll or zoom.
        return t.transform().map(QPointF(day + 0.5, minute)).toPoint() + t.origin();
    }
    // A move with no button held, sent straight to the viewport and handled before the call
    // returns. The tests send it before a press, so that the press follows a move to the same
    // point as it does with a real mouse.
    static void hoverAt(QWidget* viewport, QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(viewport->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // Press, two moves and release. The halfway move gives the view a step on the way as well as
    // the final one: from 10:30 to 11:30 it passes 11:00. Both points must lie in the viewport, as
    // nothing is scrolled here.
    static void drag(QWidget* viewport, QPoint from, QPoint to)
    {
        hoverAt(viewport, from);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }
    // The viewport position of a minute of a day column, the view scrolled
    // to bring it into sight.
    static QPoint inSight(VeskoScheduleColumnView& view, int day, int minute)
    {
        const QPoint middle(view.viewport()->width() / 2, view.viewport()->height() / 2);
        const QPoint at = pixel(view, day, minute);
        // Scrolls by the distance between the point and the middle. In a viewport 600 high, a
        // minute at y 750 is 450 below the middle at 300, so the bar moves on by 450 and the
        // minute lands at 300. Near midnight the bar stops at the end of its range and the minute
        // stays off the middle.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + at.y() - middle.y());
        QCoreApplication::processEvents();
        // Worked out again, as the scroll has moved the point and may have stopped short of the
        // middle.
        return pixel(view, day, minute);
    }
    // A click on a segment of the page's Day/Week/Month selector.
    static void clickSegment(CalendarPage& page, CalendarPage::ViewMode mode)
    {
        VeskoSegmentedControl* selector = page.viewSelector();
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(selector->isVisible());
        // With three equal segments, the middle of segment i lies at (2i + 1) / 6 of the width:
        // 50, 150 and 250 of 300 pixels. The mode's number is used as i, so the modes must be
        // numbered in the order of the segments.
        const QPoint at(selector->width() * (2 * int(mode) + 1) / 6, selector->height() / 2);
        QTest::mouseClick(selector, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // Looks the event up anew on each call, so that a check after an undo or a redo does not read
    // an older state. The raw pointer rests on the member that holds the object, and the next call
    // replaces that member: use the result at once and do not keep it.
    const Vesko::SchedulingEvent* dailyEvent() const
    {
        held = Archive::findObject<Vesko::SchedulingEvent>(daily);
        return held.get();
    }

    // In the week from Monday 8 to Sunday 14 June, which holds all three events. The tests count
    // from it: two days on is Friday 12 June, column 4.
    const QDate wednesday{2026, 6, 10};
    // The week has to start on Monday, or the column numbers would mean other days. As a member it
    // is in place before SetUp() runs and stays for the whole test.
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    // Runs parallel to the tags and to SetColours: index 0 belongs to the daily event, 1 to the
    // weekly one and 2 to the long one.
    std::array<std::uint32_t, 3> sets{};
    std::array<std::uint32_t, 3> tags{};
    std::uint32_t daily = 0;
    std::uint32_t weekly = 0;
    std::uint32_t threeDays = 0;
    // Mutable because dailyEvent() is const and still replaces it on each call.
    mutable Archive::ConstObjectPtr<Vesko::SchedulingEvent> held;
};

// Follows one change over two stacks. The drag is a command on the helper's stack while the
// project's count stands still; Finish then adds exactly one project step, and undoing and redoing
// that step removes and restores the changed occurrence.
TEST_F(ScheduleHelperInProgram, ADraggedOccurrenceIsOneUndoStepAfterFinish)
{
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    // The fixture has made its edits by now, so later counts are measured from this number and not
    // from zero.
    const int steps = project.count();
    // Friday's hour: no other event shares its column then.
    const QDate friday = wednesday.addDays(2);
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(helper.getCurrentPage(), page);
        EXPECT_EQ(page->viewMode(), CalendarPage::WeekMode);
        // The item counts below hold for this week and month only, so the page is moved there
        // whatever date it opened on.
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        VeskoScheduleColumnView& week = *page->weekView();
        ASSERT_TRUE(week.isVisible());
        EXPECT_EQ(week.firstDate(), QDate(2026, 6, 8));
        // Seven daily hours, Wednesday's two hours, three pieces of the long event.
        EXPECT_EQ(week.items().size(), 11u);

        // Grabs Friday's hour at its middle, away from the edges, and moves it 60 minutes down:
        // 10:00 to 11:00 becomes 11:00 to 12:00.
        drag(week.viewport(), pixel(week, 4, 10 * 60 + 30), pixel(week, 4, 11 * 60 + 30));
        // Moving one occurrence is kept as a change of the series under that occurrence's date, so
        // the rest of the series stays at 10:00. The ASSERT guards the pointer that the next line
        // follows.
        ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
        EXPECT_EQ(dailyEvent()->findChange(friday)->getStartTime(), QTime(11, 0));
        EXPECT_EQ(helper.undoManager()->stack().count(), 1) << "one command for the drag";
        // The project has no new step yet, although the event already reads as changed: the undo
        // step is made at Finish.
        EXPECT_EQ(project.count(), steps);

        // Control and the wheel stretch the hours.
        const double minute = week.viewTransform().unitSize().height();
        const QPoint at = pixel(week, 2, 12 * 60);
        // The angle delta of 120 is one notch of an ordinary wheel, 15 degrees in Qt's eighths of
        // a degree. The pixel delta is left empty, as it is for a plain mouse.
        QWheelEvent wheel(QPointF(at), QPointF(week.viewport()->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(week.viewport(), &wheel);
        QCoreApplication::processEvents();
        // The unit's height is the pixels given to one minute, so a larger one means stretched
        // hours.
        EXPECT_GT(week.viewTransform().unitSize().height(), minute);

        clickSegment(*page, CalendarPage::MonthMode);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->viewMode(), CalendarPage::MonthMode);
        ASSERT_TRUE(page->monthView()->isVisible());
        // 1 June 2026 is a Monday, so the grid starts on the month's own first day. Its five weeks
        // run to Sunday 5 July, which gives 35 days and the Wednesdays 3, 10, 17 and 24 June and 1
        // July.
        EXPECT_EQ(page->monthView()->firstDate(), QDate(2026, 6, 1));
        // Thirty-five daily hours, five Wednesdays, the long event in one week row.
        EXPECT_EQ(page->monthView()->items().size(), 41u);

        helper.finishButton()->click();
    });
    // An ASSERT, since the next line asks for the text at index `steps`: the stack counts from
    // zero, so the new command sits there.
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Configure schedule");
    ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
    project.undo();
    EXPECT_EQ(dailyEvent()->findChange(friday), nullptr);
    project.redo();
    ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
    EXPECT_EQ(dailyEvent()->findChange(friday)->getStartTime(), QTime(11, 0));
}

// Goes through the three views, then zooms the week, picks one occurrence with the mouse and
// removes it by the popover's button. The removal has to appear as one command in the helper and
// as one step in the project.
TEST_F(ScheduleHelperInProgram, SwitchesViewsZoomsAndDeletesOneOccurrence)
{
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    const QDate friday = wednesday.addDays(2);
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        ASSERT_NE(page, nullptr);
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        clickSegment(*page, CalendarPage::DayMode);
        EXPECT_EQ(page->viewMode(), CalendarPage::DayMode);
        EXPECT_TRUE(page->dayView()->isVisible());
        clickSegment(*page, CalendarPage::MonthMode);
        EXPECT_TRUE(page->monthView()->isVisible());
        // The month view has no zoom, so its action is off there; it must be on again once the
        // week is back.
        EXPECT_FALSE(page->zoom().getZoomInAction()->isEnabled());
        clickSegment(*page, CalendarPage::WeekMode);
        VeskoScheduleColumnView& week = *page->weekView();
        ASSERT_TRUE(week.isVisible());
        EXPECT_TRUE(page->zoom().getZoomInAction()->isEnabled());

        // Control and the wheel zoom the week.
        const double zoom = page->zoom().getZoom();
        // Used twice: as the point where the wheel turns, and as the height to which Friday's hour
        // is scrolled.
        const QPoint middle(week.viewport()->width() / 2, week.viewport()->height() / 2);
        QWheelEvent wheel(QPointF(middle), QPointF(week.viewport()->mapToGlobal(middle)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(week.viewport(), &wheel);
        QCoreApplication::processEvents();
        // The earlier test reads the view's stretched hours; this one checks that the same wheel
        // turn reaches the page's zoom value.
        EXPECT_GT(page->zoom().getZoom(), zoom);

        // Friday's daily hour, brought into sight and clicked.
        QPoint at = pixel(week, 4, 10 * 60 + 30);
        week.verticalScrollBar()->setValue(week.verticalScrollBar()->value() + at.y() - middle.y());
        QCoreApplication::processEvents();
        // The zoom has changed the hours' height and the scroll their place, so the position is
        // taken again. The check below makes sure the click falls inside the viewport.
        at = pixel(week, 4, 10 * 60 + 30);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        // The selection is a set of event ids: one id in it, and that one the daily event's.
        ASSERT_EQ(page->selectedEvents().count(), 1u);
        EXPECT_TRUE(page->selectedEvents().test(daily));

        // The Delete button's popover: "Delete this event only".
        auto* bar = page->findChild<QToolBar*>(QStringLiteral("calendarToolBar"));
        ASSERT_NE(bar, nullptr);
        // The toolbar makes the button for the action itself, so it is reached through the action.
        // The cast gives null if the action is shown by another kind of widget.
        auto* remove = qobject_cast<QToolButton*>(bar->widgetForAction(page->deletePopoverAction()));
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isVisible());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCoreApplication::processEvents();
        QWidget* only = page->deleteEventWidget().deleteInstanceButton();
        // The button is visible only while its popover is open, so this also proves that the click
        // on Delete opened it.
        ASSERT_TRUE(only->isVisible());
        QTest::mouseClick(only, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Deleting one occurrence excludes its date from the series; the event and its rule
        // remain.
        EXPECT_TRUE(dailyEvent()->isExcluded(friday));
        EXPECT_EQ(helper.undoManager()->stack().count(), 1);
        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_TRUE(dailyEvent()->isExcluded(friday));
    // The day after still has its hour: only the chosen date was left out.
    EXPECT_FALSE(dailyEvent()->isExcluded(friday.addDays(1)));
    project.undo();
    EXPECT_FALSE(dailyEvent()->isExcluded(friday));
}

// Berlin (no daylight saving), so that sun events resolve.
void setBerlin()
{
    LocationData berlin;
    berlin.latitude = GeoCoord{0, 52, 31, 0};
    berlin.longitude = GeoCoord{0, 13, 24, 0};
    // The offset is in minutes, so 60 is Berlin's standard time, one hour ahead of UTC.
    berlin.gmtOffset = 60;
    // A free function cannot use the fixture's edit(), so it opens an edit context of its own and
    // commits it.
    Archive::EditContext edit;
    Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId)->setLocationData(berlin);
    edit.commit();
}

// Clicks the first row under the list's root index that the predicate accepts. The rectangle from
// visualRect() is in viewport coordinates, which is why the click goes to the viewport; the row
// must already be in sight, as nothing scrolls to it. If no row matches, the test is marked failed
// but the caller carries on, so callers check the result themselves.
void clickRow(QListView& list, std::function<bool(const QModelIndex&)> wanted)
{
    for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
        if (wanted(index)) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
            QCoreApplication::processEvents();
            return;
        }
    }
    ADD_FAILURE() << "no such row in " << list.objectName().toStdString();
}

// Tries the ids from 0 to 999 and collects those that have a committed event. Comparing two such
// sets shows which events have come or gone, where a bare count would miss one replaced by
// another. An id of 1000 or more would not be noticed.
std::set<std::uint32_t> eventIds()
{
    std::set<std::uint32_t> ids;
    for (std::uint32_t id = 0; id < 1000; ++id)
        if (Archive::findCommittedObject<Vesko::SchedulingEvent>(id))
            ids.insert(id);
    return ids;
}

// Three runs of the helper, each worth one project step: an event added by a double click, one
// occurrence moved to 11:15, and the series cut off before Friday. The three undos at the end go
// back through them in reverse and must leave the set of events as it was at the start.
TEST_F(ScheduleHelperInProgram, AddsEditsAndDeletesThroughThePagesOneUndoStepEach)
{
    setBerlin();
    // The calendar may schedule the first set's tags.
    edit([&] { Archive::editObject<TagSet>(sets[0])->setEditableByCalendar(true); });
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    const std::set<std::uint32_t> before = eventIds();
    const QDate friday = wednesday.addDays(2);
    // Filled in while the helper is open and read after it has closed, so it lives outside the
    // callback.
    std::uint32_t added = 0xFFFFFFFFu;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        VeskoScheduleColumnView& week = *page->weekView();
        // A double click on Friday at 19:00, brought into sight.
        QPoint at = pixel(week, 4, 19 * 60);
        const QPoint middle(week.viewport()->width() / 2, week.viewport()->height() / 2);
        week.verticalScrollBar()->setValue(week.verticalScrollBar()->value() + at.y() - middle.y());
        QCoreApplication::processEvents();
        at = pixel(week, 4, 19 * 60);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        // The second press at the same place within the double-click time.
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        // Two clicks at one point in quick succession are what Qt takes for a double click.
        // Nothing may be processed or moved between them.
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.mode(), ScheduleHelper::Mode::Adding);
        // The event already exists while its pages are being filled in, so its id can be taken
        // now.
        added = helper.currentEventId();
        SelectEventObjectPage& select = *helper.selectObjectPage();
        ASSERT_EQ(helper.getCurrentPage(), &select);
        // Says that Next may be enabled only if the page is complete. A disabled Next passes
        // either way.
        EXPECT_FALSE(helper.nextButton()->isEnabled() && !select.isComplete());
        // Roles 256 and 257 are Qt::UserRole and the one after it: rows are picked by the model's
        // data and not by their words, which depend on the language.
        clickRow(*select.kindList(), [](const QModelIndex& i) { return i.data(257).toLongLong() == 47; });
        EXPECT_EQ(select.parentId(), sets[0]) << "the one schedulable set, chosen by itself";
        clickRow(*select.tagList(), [&](const QModelIndex& i) { return i.data(256).toLongLong() == tags[0]; });
        ASSERT_TRUE(select.isComplete());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EditEventTimePage& time = *helper.eventTimePage();
        ASSERT_EQ(helper.getCurrentPage(), &time);
        EXPECT_EQ(helper.finishButton()->text(), "Add Event");
        VeskoSegmentedControl& mode = *time.startEditor()->modeSwitch();
        ASSERT_TRUE(mode.isVisible());
        // Three quarters of the width is the middle of the right half, the second of two segments.
        QTest::mouseClick(&mode, Qt::LeftButton, {}, QPoint(mode.width() * 3 / 4, mode.height() / 2));
        QCoreApplication::processEvents();
        // Read from the committed state while the helper is still open: changes on its pages take
        // effect at once, before Finish.
        const auto made = Archive::findCommittedObject<Vesko::SchedulingEvent>(added);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getFirstExtent().getStartType(), Scheduling::TimeType::Astronomical);
        EXPECT_EQ(helper.undoManager()->stack().count(), 2) << "the tag and the start";
        helper.finishButton()->click(); // the time page: checked, back to the summary
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.getCurrentPage(), page) << "an add ends on the calendar";
        // The first Finish ended the add, this one closes the helper. Only now does the project
        // get its step.
        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Configure schedule");
    auto made = Archive::findCommittedObject<Vesko::SchedulingEvent>(added);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getDataObjectId(), tags[0]);
    // The day comes from the column that was double-clicked. The clicked time of 19:00 is gone:
    // the switch to sun times has replaced it by sunrise with an offset of 0.
    EXPECT_EQ(made->getFirstExtent().getStartDate(), friday);
    EXPECT_EQ(made->getFirstExtent().getStartAstroTime(), (Scheduling::AstroTime{Scheduling::AstroType::Sunrise, 0}));

    // One occurrence of the daily event starts at 11:15.
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        const Scheduling::EventInstance* occurrence = engine->scheduleTagSetModel().findOccurrence(daily, friday);
        ASSERT_NE(occurrence, nullptr);
        // Selects the occurrence directly, as the mouse path is covered elsewhere. The pointer
        // comes from the model and is used at once, before any edit.
        page->weekView()->setSelection({occurrence});
        QCoreApplication::processEvents();
        page->editEventWidget().editInstanceAction()->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // Stands in for a click on the summary's Start card: the page's own signal is sent with
        // the property that the card would carry.
        emit helper.summaryPage()->activated(QVariant::fromValue(Scheduling::EventSummaryProperty::Start));
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.eventTimePage());
        helper.eventTimePage()->startEditor()->onStartTimeChanged(QTime(11, 15));
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // Finish leads back one level at a time: time page to summary, summary to calendar, and on
        // the calendar it closes the helper.
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), page);
        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 2);
    ASSERT_NE(dailyEvent()->findChange(friday), nullptr);
    EXPECT_EQ(dailyEvent()->findChange(friday)->getStartTime(), QTime(11, 15));
    // The series itself still starts at 10:00; the 11:15 belongs to Friday's occurrence alone.
    EXPECT_EQ(dailyEvent()->getFirstExtent().getStartTime(), QTime(10, 0));

    // From Friday on, through the delete page.
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        const Scheduling::EventInstance* occurrence = engine->scheduleTagSetModel().findOccurrence(daily, friday);
        ASSERT_NE(occurrence, nullptr);
        page->weekView()->setSelection({occurrence});
        QCoreApplication::processEvents();
        // The shortcut's action leads to a page with the choices, where the toolbar button opens a
        // popover.
        page->deleteShortcutAction()->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.deletePage());
        // The page's buttons are found by the value of their choice, held in the QVariant as a
        // 32-bit integer.
        QAbstractButton* future = helper.deletePage()->itemWidget(
            QVariant::fromValue(std::int32_t(DeleteRecurringEventPage::DeleteFollowing)));
        ASSERT_NE(future, nullptr);
        QTest::mouseClick(future, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.getCurrentPage(), page);
        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 3);
    // Deleting from Friday 12 June on ends the series on the day before, 11 June. The event is
    // kept, with its earlier occurrences.
    EXPECT_EQ(dailyEvent()->getRecurrenceEnd().getEndDate(), friday.addDays(-1));
    project.undo();
    // An invalid date means that no end date is set, as before the cut.
    EXPECT_FALSE(dailyEvent()->getRecurrenceEnd().getEndDate().isValid());
    // The next two undos take back the 11:15 start and then the added event.
    project.undo();
    project.undo();
    EXPECT_EQ(eventIds(), before) << "the added event goes with its step";
}

// The event is created as soon as the New action is triggered, so Cancel has to remove it again.
// The first Cancel leads from the choice page to the calendar, the second closes the helper, and
// neither may leave an event or a project step.
TEST_F(ScheduleHelperInProgram, CancelTakesTheCreatedEventBack)
{
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    const std::set<std::uint32_t> before = eventIds();
    runHelper([&](ScheduleHelper& helper) {
        helper.calendarPage()->newEventAction()->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.selectObjectPage());
        EXPECT_EQ(eventIds().size(), before.size() + 1) << "made at once";
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.calendarPage());
        helper.cancelButton()->click();
    });
    EXPECT_EQ(eventIds(), before);
    EXPECT_EQ(project.count(), steps);
}

// Run on a virtual display by the test below: the event time page with its
// one-day preview, grabbed from the screen.
// The day preview beside the event's time follows the event: its start date
// moved two days by keys, the preview shows the new day.
TEST_F(ScheduleHelperInProgram, ThePreviewFollowsAStartMovedToAnotherDay)
{
    // Set only near the end of the callback, so it stays false if a check stops the work early.
    bool ran = false;
    runHelper([&](ScheduleHelper& helper) {
        // Goes straight to the page of the given property, without a selection in the calendar.
        helper.editEvent(daily, Scheduling::EventSummaryProperty::Start);
        QCoreApplication::processEvents();
        EditEventTimePage* page = helper.eventTimePage();
        ASSERT_EQ(helper.getCurrentPage(), page);
        // The daily series was opened and not one occurrence, so the preview begins on its first
        // day.
        EXPECT_EQ(page->dateMoves().date(), QDate(2026, 6, 1));
        QDateEdit* date = page->startEditor()->startDateField();
        ASSERT_TRUE(date->isVisible());
        date->setFocus();
        // The arrow keys step the current section of a date field, and which one comes first
        // depends on the date format. With the day section chosen, two presses of Up lead from 1
        // to 3 June.
        date->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClick(date, Qt::Key_Up);
        QCoreApplication::processEvents();
        const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(daily);
        ASSERT_TRUE(event);
        // The event is checked before the preview, so a failure tells whether the keys or the
        // preview went wrong.
        EXPECT_EQ(event->getFirstExtent().getStartDate(), QDate(2026, 6, 3));
        EXPECT_EQ(page->dateMoves().date(), QDate(2026, 6, 3)) << "the preview shows the day the event moved to";
        ran = true;
        // Taken back, so that the helper closes without a question.
        while (helper.undoManager()->stack().canUndo())
            helper.undoManager()->stack().undo();
    });
    EXPECT_TRUE(ran);
}

// The drawing half of a pair, skipped in an ordinary run. The SchedulePicture test runs it with
// the variable set to a path prefix; this half writes the screen's picture and the widgets'
// rectangles under that prefix, and the other half reads them.
TEST_F(ScheduleHelperInProgram, EventTimePageGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_EVENT_PAGE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SchedulePicture.TheEventTimePageShowsItsEditorsAndPreview";
    setBerlin();
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ScheduleHelper& helper) {
        helper.editEvent(daily, Scheduling::EventSummaryProperty::Start);
        QCoreApplication::processEvents();
        EditEventTimePage* page = helper.eventTimePage();
        ASSERT_EQ(helper.getCurrentPage(), page);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
        // An exposed window may still have painting to do, so there is half a second before the
        // grab.
        QTest::qWait(500);
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // Window id 0 grabs the whole screen, so the rectangles below are global positions and not
        // positions in the window.
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("page.png")));
        // The order is a contract with the reading test: first the page, then the preview. Both
        // are cast to QWidget*, as the braces need elements of one type.
        for (QWidget* part : {static_cast<QWidget*>(page), static_cast<QWidget*>(page->preview()->viewport())}) {
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            // One line per widget: left, top, width and height.
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width())
                             .arg(area.height()).toLatin1());
        }
        shot = true;
        helper.cancelButton()->click();
        helper.cancelButton()->click();
    });
    EXPECT_TRUE(shot);
}

// Run on a virtual display by the test below: the helper's week and month
// views grabbed from the screen, and where they lie.
TEST_F(ScheduleHelperInProgram, ViewsGrabbedFromTheScreen)
{
    // The value is the path prefix for what this test writes: "places", "week.png" and
    // "month.png". Without it there is no virtual display to draw on, and the test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SCHEDULE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SchedulePicture.TheWeekAndMonthViewsShowTheEventsCards";
    // All of the window on the screen.
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        // The whole day in sight: every event's card.
        page->setViewMode(CalendarPage::WeekMode);
        QCoreApplication::processEvents();
        // The smallest zoom shows the most hours at once, so no event's stripe is scrolled out of
        // the picture.
        page->zoom().setZoom(page->zoom().getMinimumZoom());
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // Week first, then month, the order in which the reading test pairs the rectangles with
        // the pictures.
        for (const auto& [mode, name] : {std::pair{CalendarPage::WeekMode, "week"}, {CalendarPage::MonthMode, "month"}}) {
            page->setViewMode(mode);
            QWidget* view = page->view(mode)->viewport();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
            QTest::qWait(500);
            // Measured after the wait, when the layout has settled, and for the viewport alone, so
            // the toolbar's pixels do not count.
            const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_FALSE(picture.isNull());
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32)
                            .save(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width())
                             .arg(area.height()).toLatin1());
        }
        shot = true;
        helper.cancelButton()->click();
    });
    EXPECT_TRUE(shot);
}

// Pixels of exactly the colour in the area.
int pixelsOf(const QImage& picture, const QRect& area, QRgb colour)
{
    // The area must lie within the picture, which the callers see to by intersecting the two.
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence "<=": top 10 and
    // height 5 covers rows 10 to 14. The alpha byte is forced to opaque before the comparison,
    // because the colours looked for carry 0xFF there.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (picture.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
    return count;
}

// Starts a virtual display, has the grabbing test run on it, and then examines the files which
// that run left behind. Only the pictures are judged here; the checks on the helper itself belong
// to the other run.
TEST(SchedulePicture, TheWeekAndMonthViewsShowTheEventsCards)
{
    // With the variable set, this process is the picture run itself and must not start another.
    if (!qEnvironmentVariable("KIVORRA_TEST_SCHEDULE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // Owns the directory of the pictures, so it has to stay in scope until the last one is read.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("schedule-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SCHEDULE_PICTURE"), prefix,
                                            QStringLiteral("ScheduleHelperInProgram.ViewsGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // An ASSERT, as the loop below takes places[0] and places[1] by index.
    ASSERT_EQ(places.size(), 2u);
    const std::array<const char*, 2> names{"week", "month"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QImage picture(prefix + QString::fromLatin1(names[i]) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i];
        // Cut to the picture, so that no pixel outside it is read. The size checks then catch a
        // view that lay mostly off the screen.
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 300) << names[i];
        ASSERT_GT(area.height(), 200) << names[i];
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
        // Each event shows in its own set's colour, so each of the three colours must be found in
        // both views. Only exact matches count: blended pixels at a stripe's edges add nothing.
        for (const QRgb colour : SetColours)
            EXPECT_GT(pixelsOf(picture, area, colour), 40)
                << names[i] << ": the stripe of " << QColor(colour).name().toStdString();
    }
}

// The reading half for the event time page. It checks that the page has been drawn at a fair size
// and that the preview holds the daily event's colour.
TEST(SchedulePicture, TheEventTimePageShowsItsEditorsAndPreview)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_EVENT_PAGE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("event-page-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_EVENT_PAGE_PICTURE"), prefix,
                                            QStringLiteral("ScheduleHelperInProgram.EventTimePageGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // The grabbing test writes the page first and the preview second.
    ASSERT_EQ(places.size(), 2u);
    const QImage picture(prefix + QStringLiteral("page.png"));
    ASSERT_FALSE(picture.isNull());
    const QRect page = places[0].intersected(picture.rect());
    ASSERT_GT(page.width(), 300);
    ASSERT_GT(page.height(), 200);
    EXPECT_GT(TestSupport::colourCount(picture, page), 6) << "the page is not blank";
    // The preview shows Wednesday's daily hour in its set's colour.
    const QRect preview = places[1].intersected(picture.rect());
    ASSERT_GT(preview.height(), 100);
    // The daily event uses a tag of set 0. The preview shows a single day, so fewer pixels are
    // asked for than in the week and month views.
    EXPECT_GT(pixelsOf(picture, preview, SetColours[0]), 20) << "the daily event's stripe in the preview";
}


// A one-off event becomes a weekly one on Tuesday and Friday, five times,
// without the week of 15 June: each change through the editor's
// own fields, one undo step after Finish.
TEST_F(ScheduleHelperInProgram, MakesAWeeklyEventWithACountAndAnExceptionThroughTheRecurrenceEditor)
{
    // A one-hour event on Tuesday 9 June.
    const std::uint32_t id = addEvent(tags[2], QDate(2026, 6, 9), QTime(9, 0), 3600, Scheduling::RecurrenceRule());
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    // Monday to Sunday, both days included. It takes in the series' Tuesday 16 and Friday 19 June.
    const Scheduling::DateRange exception{QDate(2026, 6, 15), QDate(2026, 6, 21)};
    bool occurrencesChecked = false;
    runHelper([&](ScheduleHelper& helper) {
        helper.editEvent(id, Scheduling::EventSummaryProperty::Recurrence);
        QCoreApplication::processEvents();
        EditEventTimePage* page = helper.eventTimePage();
        ASSERT_EQ(helper.getCurrentPage(), page);
        EditRecurrencesWidget& editor = *page->recurrenceEditor();
        ASSERT_TRUE(editor.isVisible());
        QComboBox& type = *editor.ruleEdit()->typeCombo();
        ASSERT_TRUE(type.isVisible());
        // Down the combo's list from Once to Weekly.
        type.setFocus();
        // Two steps down lead from Once over one entry to Weekly. The ASSERT on the index below
        // confirms where the keys ended, since the following steps need the weekly picker.
        QTest::keyClick(&type, Qt::Key_Down);
        QTest::keyClick(&type, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(type.currentIndex(), int(Scheduling::RecurrenceType::Weekly));
        // The boxes are found by their day's bit. Counting from Monday as 1 and doubling each day,
        // Tuesday is 2 and Friday 16.
        QCheckBox* friday = editor.ruleEdit()->weeklyPicker()->checkBox(16);
        ASSERT_NE(friday, nullptr);
        ASSERT_TRUE(friday->isVisible());
        EXPECT_TRUE(editor.ruleEdit()->weeklyPicker()->checkBox(2)->isChecked()) << "the start's Tuesday";
        // Near the left edge, where the box itself is drawn. A check box reacts to its indicator
        // and label only, so the middle of a wide widget could miss both.
        QTest::mouseClick(friday, Qt::LeftButton, {}, QPoint(6, friday->height() / 2));
        QCoreApplication::processEvents();
        VeskoSegmentedControl& end = *editor.endModeSwitch();
        ASSERT_TRUE(end.isVisible());
        // The middle of the switch falls in the segment for a count, as the index check below
        // confirms.
        QTest::mouseClick(&end, Qt::LeftButton, {}, QPoint(end.width() / 2, end.height() / 2));
        QCoreApplication::processEvents();
        ASSERT_EQ(end.currentIndex(), int(EditRecurrencesWidget::CountMode));
        QSpinBox& count = *editor.countField();
        ASSERT_TRUE(count.isVisible());
        EXPECT_EQ(count.value(), 2);
        count.setFocus();
        // The typed 5 then replaces the 2; without the selection it would be joined to it.
        count.selectAll();
        QTest::keyClicks(&count, QStringLiteral("5"));
        QCoreApplication::processEvents();
        EXPECT_EQ(count.value(), 5);
        // The exception through the popover: the start field, then Return.
        ExceptionDateRangeListEdit& list = *editor.exceptionList();
        page->focusEditor(2);
        auto* toolBar = list.findChild<QToolBar*>();
        ASSERT_NE(toolBar, nullptr);
        QWidget* add = toolBar->widgetForAction(list.addAction());
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isVisible());
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.isFormOpen());
        ASSERT_TRUE(list.startField()->isVisible());
        list.startField()->setDate(exception.first);
        list.endField()->setDate(exception.last);
        // Return in the start field accepts the form: it closes and its range is added to the
        // list.
        QTest::keyClick(list.startField(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.isFormOpen());
        EXPECT_EQ(list.ranges(), Scheduling::DateRangeList{exception});
        helper.finishButton()->click(); // checked, back to the summary
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        CalendarPage* calendar = helper.calendarPage();
        ASSERT_EQ(helper.getCurrentPage(), calendar);
        calendar->setCurrentDate(wednesday);
        calendar->setViewMode(CalendarPage::MonthMode);
        QCoreApplication::processEvents();
        // Tuesdays and Fridays from 9 June give 9, 12, 16, 19 and 23 June for a count of five. The
        // exception hides the 16th and 19th, so the 9th, 12th and 23rd remain; the 26th would be
        // the sixth, and the 10th is a Wednesday outside the rule.
        const ScheduleTagSetModel& model = engine->scheduleTagSetModel();
        for (const QDate& day : {QDate(2026, 6, 9), QDate(2026, 6, 12), QDate(2026, 6, 23)})
            EXPECT_NE(model.findOccurrence(id, day), nullptr) << day.toString(Qt::ISODate).toStdString();
        // The excluded two count among the five: the fifth is the 23rd.
        for (const QDate& day : {QDate(2026, 6, 10), QDate(2026, 6, 16), QDate(2026, 6, 19), QDate(2026, 6, 26)})
            EXPECT_EQ(model.findOccurrence(id, day), nullptr) << day.toString(Qt::ISODate).toStdString();
        occurrencesChecked = true;
        helper.finishButton()->click();
    });
    EXPECT_TRUE(occurrencesChecked);
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Configure schedule");
    auto made = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    ASSERT_TRUE(made);
    // The two days are joined as bits, 2 | 16 = 18, and turned into flags from that number.
    EXPECT_EQ(made->getRule(), Scheduling::RecurrenceRule::weekly(
                                   Scheduling::DayFlags::fromInt(std::uint8_t(Scheduling::DayFlag::Tuesday)
                                                                 | std::uint8_t(Scheduling::DayFlag::Friday))));
    EXPECT_EQ(made->getRecurrenceEnd().getCount(), 5);
    ASSERT_EQ(made->getExclusions().size(), 1u);
    EXPECT_EQ(*made->getExclusions().begin(), exception);
    // One undo has to take back the rule, the count and the exception together, though each was
    // changed in a field of its own.
    project.undo();
    made = Archive::findCommittedObject<Vesko::SchedulingEvent>(id);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->getRule().isRecurring());
    EXPECT_EQ(made->getRecurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
    EXPECT_TRUE(made->getExclusions().empty());
}

// Run on a virtual display by the test below: the event time page scrolled
// to the recurrence editor of the daily event, its exception popover open.
TEST_F(ScheduleHelperInProgram, RecurrenceEditorGrabbedFromTheScreen)
{
    // Skipped unless run for the picture; the value is the prefix of the files written below.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_RECURRENCE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SchedulePicture.TheRecurrenceEditorAndItsExceptionPopoverAreDrawn";
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ScheduleHelper& helper) {
        helper.editEvent(daily, Scheduling::EventSummaryProperty::Recurrence);
        QCoreApplication::processEvents();
        EditEventTimePage* page = helper.eventTimePage();
        ASSERT_EQ(helper.getCurrentPage(), page);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
        ExceptionDateRangeListEdit& list = *page->recurrenceEditor()->exceptionList();
        page->focusEditor(2);
        // The list at the top of the column, so that its popover opens on the screen.
        auto* scroll = page->findChild<SemiScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // The list's y within the scrolled widget is the scroll value that puts it at the top; the
        // bar limits it to its range.
        scroll->verticalScrollBar()->setValue(list.mapTo(scroll->widget(), QPoint(0, 0)).y());
        QTest::qWait(300);
        // Opens the form through its action, so no click has to hit a button that has just been
        // scrolled.
        list.addAction()->trigger();
        ASSERT_TRUE(list.isFormOpen());
        QTest::qWait(500);
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("page.png")));
        QWidget* editor = page->recurrenceEditor()->ruleEdit();
        // The rule editor first, the popover second: the reading test names them in that order.
        for (QWidget* part : {editor, static_cast<QWidget*>(list.popover().popover())}) {
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width())
                             .arg(area.height()).toLatin1());
        }
        shot = true;
        Popover::closeAll();
        helper.cancelButton()->click();
        helper.cancelButton()->click();
    });
    EXPECT_TRUE(shot);
}

// The reading half for the recurrence editor: both the rule's fields and the popover over them
// must have been drawn with more than a few colours.
TEST(SchedulePicture, TheRecurrenceEditorAndItsExceptionPopoverAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_RECURRENCE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("recurrence-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_RECURRENCE_PICTURE"), prefix,
                                            QStringLiteral("ScheduleHelperInProgram.RecurrenceEditorGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const QImage picture(prefix + QStringLiteral("page.png"));
    ASSERT_FALSE(picture.isNull());
    const std::array<const char*, 2> names{"rule edit", "exception popover"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The rectangles are cut to the picture before they are measured, so a popover that opened
        // off the screen fails the size checks.
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 100) << names[i];
        ASSERT_GT(area.height(), 40) << names[i];
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
    }
}

// A double click on an occurrence opens the summary, whose four cards read
// what the event does under their titles.
TEST_F(ScheduleHelperInProgram, ADoubleClickedOccurrencesSummarySaysWhatTheEventDoes)
{
    // Kept in scope for the whole test, as the wording compared below, such as "After 1 hour", is
    // asked for while the helper is open.
    const AppTest::EnglishCatalogue catalogue;
    ASSERT_TRUE(catalogue.isLoaded());
    // The start as the fixture's British formats write it.
    const QStringList expected{"Activate " + TextUtils::tagName(tags[0]) + " in " + TextUtils::tagSetName(sets[0]).text,
                               "01/06/2026 at 10:00", "After 1 hour", "Every day"};
    // Stays empty if the callback stops early, and the final comparison then fails.
    QStringList shown;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        VeskoScheduleColumnView& week = *page->weekView();
        // Friday's daily hour, brought into sight and double-clicked.
        const QPoint at = inSight(week, 4, 10 * 60 + 30);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EventSummaryPage& summary = *helper.summaryPage();
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        QListView& list = *summary.view();
        ASSERT_TRUE(list.isVisible());
        const AppTest::CardLines cards = AppTest::cardLines(list);
        // The row number is used as the property's value, so this also fixes the order of the
        // cards.
        for (int row = 0; row < cards.titles.size(); ++row)
            EXPECT_EQ(cards.titles[row], Scheduling::eventSummaryPropertyName(Scheduling::EventSummaryProperty(row)));
        EXPECT_EQ(cards.cramped, 0);
        shown = cards.seconds;
        // Leads back from the summary; runHelper() goes on with Cancel until the helper is closed.
        helper.cancelButton()->click();
    });
    // Friday 12 June was double-clicked, yet the start reads 01/06/2026: the summary describes the
    // series and not the one occurrence.
    EXPECT_EQ(shown, expected);
}

// The summary of an event whose series leaves dates out names them with its
// recurrence: a day and a range, in the project's date format.
TEST_F(ScheduleHelperInProgram, TheSummaryNamesTheDatesTheSeriesLeavesOut)
{
    const AppTest::EnglishCatalogue catalogue;
    ASSERT_TRUE(catalogue.isLoaded());
    edit([&] {
        auto event = Archive::editObject<Vesko::SchedulingEvent>(daily);
        // A single date and a range go in by different calls, and the text must tell them apart:
        // one date for the first, "to" between two for the second.
        event->addExcludedDate(QDate(2026, 6, 20));
        event->addExclusion({QDate(2026, 7, 1), QDate(2026, 7, 3)});
    });
    QString recurrence;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        page->setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        VeskoScheduleColumnView& week = *page->weekView();
        const QPoint at = inSight(week, 4, 10 * 60 + 30);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EventSummaryPage& summary = *helper.summaryPage();
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        const AppTest::CardLines cards = AppTest::cardLines(*summary.view());
        const int row = int(Scheduling::EventSummaryProperty::Recurrence);
        // Guards the index below, should there be fewer cards than properties.
        ASSERT_GT(cards.seconds.size(), row);
        recurrence = cards.seconds[row];
        EXPECT_EQ(cards.cramped, 0);
        helper.cancelButton()->click();
    });
    EXPECT_EQ(recurrence, QStringLiteral("Every day, except 20/06/2026 and 01/07/2026 to 03/07/2026"));
}

// The summary of a weekly series with an end and two dates left out names
// them whole with its recurrence, on the card as the window shows it (not
// cut short), whether the whole series or one occurrence is opened.
TEST_F(ScheduleHelperInProgram, TheSummaryOfAWeeklySeriesWithAnEndNamesTheDatesItLeavesOut)
{
    const AppTest::EnglishCatalogue catalogue;
    ASSERT_TRUE(catalogue.isLoaded());
    edit([&] {
        auto event = Archive::editObject<Vesko::SchedulingEvent>(weekly);
        Scheduling::RecurrenceEnd end;
        // A Wednesday, like the dates left out: 17 June, and in the July range the 1st, 8th and
        // 15th.
        end.setEndDate(QDate(2026, 12, 30));
        event->setRecurrenceEnd(end);
        event->addExcludedDate(QDate(2026, 6, 17));
        event->addExclusion({QDate(2026, 7, 1), QDate(2026, 7, 15)});
    });
    QString recurrence;
    // Starts at -1, which is no count of cards, so the check for 0 fails if the callback never
    // gets as far as reading them.
    int cramped = -1;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage* page = helper.calendarPage();
        // A week the long event keeps clear of.
        page->setCurrentDate(wednesday.addDays(14));
        QCoreApplication::processEvents();
        VeskoScheduleColumnView& week = *page->weekView();
        // Column 2 is Wednesday 24 June, which is not excluded, and 14:30 lies inside the event's
        // 14:00 to 16:00.
        const QPoint at = inSight(week, 2, 14 * 60 + 30);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EventSummaryPage& summary = *helper.summaryPage();
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        const AppTest::CardLines cards = AppTest::cardLines(*summary.view());
        const int row = int(Scheduling::EventSummaryProperty::Recurrence);
        ASSERT_GT(cards.seconds.size(), row);
        recurrence = cards.seconds[row];
        cramped = cards.cramped;
        helper.cancelButton()->click();
    });
    // Looks for the dates within the text and not for the whole sentence, so the wording of the
    // series' end is left open.
    EXPECT_TRUE(recurrence.contains(QStringLiteral("17/06/2026"))) << recurrence.toStdString();
    EXPECT_TRUE(recurrence.contains(QStringLiteral("01/07/2026 to 15/07/2026"))) << recurrence.toStdString();
    EXPECT_EQ(cramped, 0) << recurrence.toStdString();
}

// Cancel and Escape on the pages of an add leave no event behind, however
// often, and leave the helper nothing to discard or keep.
TEST_F(ScheduleHelperInProgram, CancelAndEscapeWhileAddingAddNothing)
{
    // The choice page offers tags only of sets that the calendar may schedule, so without this
    // there would be none to pick.
    edit([&] { Archive::editObject<TagSet>(sets[0])->setEditableByCalendar(true); });
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    const std::set<std::uint32_t> before = eventIds();
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage& page = *helper.calendarPage();
        auto* bar = page.findChild<QToolBar*>(QStringLiteral("calendarToolBar"));
        ASSERT_NE(bar, nullptr);
        QWidget* add = bar->widgetForAction(page.newEventAction());
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isVisible());
        // To the time page: the tag chosen, Next clicked.
        const auto toTimePage = [&] {
            QTest::mouseClick(add, Qt::LeftButton);
            QCoreApplication::processEvents();
            // A failed ASSERT in here leaves only this lambda; the caller carries on, and its own
            // checks report where the helper really is.
            ASSERT_EQ(helper.getCurrentPage(), helper.selectObjectPage());
            SelectEventObjectPage& select = *helper.selectObjectPage();
            clickRow(*select.kindList(), [](const QModelIndex& i) { return i.data(257).toLongLong() == 47; });
            clickRow(*select.tagList(), [&](const QModelIndex& i) { return i.data(256).toLongLong() == tags[0]; });
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(helper.getCurrentPage(), helper.eventTimePage());
        };
        const auto expectNothingAdded = [&](const char* how) {
            // Names the way out that was tried, since the same checks run after each of them.
            SCOPED_TRACE(how);
            EXPECT_EQ(helper.getCurrentPage(), &page);
            EXPECT_EQ(helper.mode(), ScheduleHelper::Mode::Browsing);
            EXPECT_EQ(eventIds(), before);
            EXPECT_FALSE(helper.undoManager()->stack().canUndo());
            // Redo must be empty as well: commands that were merely undone could still bring the
            // event back.
            EXPECT_FALSE(helper.undoManager()->stack().canRedo());
        };
        // The second round shows that the first one left the helper able to add again.
        for (int round = 0; round < 2; ++round) {
            toTimePage();
            // The key goes to the widget that has the focus, as a real key press does, and travels
            // up from there. The ancestor check makes sure that it starts inside the helper and
            // not in the main window.
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            ASSERT_TRUE(helper.isAncestorOf(focused));
            QTest::keyClick(focused, Qt::Key_Escape);
            QCoreApplication::processEvents();
            expectNothingAdded("Escape on the time page");
        }
        toTimePage();
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        expectNothingAdded("Cancel on the time page");

        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.selectObjectPage());
        QTest::keyClick(helper.selectObjectPage()->kindList(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        expectNothingAdded("Escape on the choice of what to schedule");
        // Finish is used in place of Cancel on purpose: with an empty helper stack it must close
        // the helper without giving the project a step.
        helper.finishButton()->click();
    });
    EXPECT_EQ(eventIds(), before);
    EXPECT_EQ(project.count(), steps) << "nothing to keep";
}

// At 1024 x 768 the calendar's Add, Edit and Delete show their words beside
// their icons with no overflow menu; Edit opens its popover, whose series
// choice opens the summary. At 1600 x 1000 every button keeps its words.
TEST_F(ScheduleHelperInProgram, AddEditAndDeleteKeepTheirWordsAt1024By768)
{
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        // Resized before the helper opens, so that its toolbar is laid out for this width from the
        // start.
        engine->gui().window()->resize(size);
        QCoreApplication::processEvents();
        runHelper([&](ScheduleHelper& helper) {
            CalendarPage& page = *helper.calendarPage();
            page.setCurrentDate(wednesday);
            QCoreApplication::processEvents();
            auto* bar = page.findChild<QToolBar*>(QStringLiteral("calendarToolBar"));
            ASSERT_NE(bar, nullptr);
            const Scheduling::EventInstance* occurrence =
                engine->scheduleTagSetModel().findOccurrence(daily, wednesday.addDays(2));
            ASSERT_NE(occurrence, nullptr);
            // Selects an occurrence, so that Edit has an event to open further down.
            page.weekView()->setSelection({occurrence});
            QCoreApplication::processEvents();
            // The bar wants no more width than it has. The hidden extension button, which Qt gives
            // the name searched for here, confirms the same from the other side.
            EXPECT_LE(bar->sizeHint().width(), bar->width());
            for (auto* extension : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
                EXPECT_FALSE(extension->isVisible()) << "no overflow";
            for (QAction* action : {page.newEventAction(), page.editPopoverAction(), page.deletePopoverAction()}) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                ASSERT_NE(button, nullptr) << action->objectName().toStdString();
                EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
                EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
                EXPECT_FALSE(button->text().isEmpty());
                // A button's geometry is in its parent's coordinates, so it can be compared with
                // the bar's own rectangle: no part may be cut off.
                EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->objectName().toStdString();
            }
            // The zoom buttons have to keep their words only in the wide window; at 1024 they may
            // do without.
            if (size.width() >= 1600) {
                for (QAction* action : {page.zoom().getZoomInAction(), page.zoom().getZoomOutAction()})
                    EXPECT_EQ(qobject_cast<QToolButton*>(bar->widgetForAction(action))->toolButtonStyle(),
                              Qt::ToolButtonTextBesideIcon);
            }
            auto* edit = qobject_cast<QToolButton*>(bar->widgetForAction(page.editPopoverAction()));
            ASSERT_NE(edit, nullptr);
            QTest::mouseClick(edit, Qt::LeftButton);
            QCoreApplication::processEvents();
            QWidget* series = page.editEventWidget().editSeriesButton();
            ASSERT_TRUE(series->isVisible());
            QTest::mouseClick(series, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(helper.getCurrentPage(), helper.summaryPage());
            // Editing the series opens the event whose occurrence was selected. The summary is
            // left by the Cancel clicks at the end of runHelper(), so the next size starts with a
            // new helper.
            EXPECT_EQ(helper.currentEventId(), daily);
        });
    }
}

// Escape in an open popover closes the popover only: the helper stays open
// on its calendar, and the next Escape is the helper's again.
TEST_F(ScheduleHelperInProgram, EscapeInAPopoverClosesThePopoverOnly)
{
    // Set inside the helper and checked after it, so the test also fails if the callback never
    // gets to the first Escape.
    bool stayed = false;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage& page = *helper.calendarPage();
        page.setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        // Friday's daily hour clicked, as a user picks it: the week takes the focus.
        VeskoScheduleColumnView& week = *page.weekView();
        const QPoint at = inSight(week, 4, 10 * 60 + 30);
        ASSERT_TRUE(week.viewport()->rect().contains(at));
        hoverAt(week.viewport(), at);
        QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_TRUE(page.selectedEvents().test(daily));
        auto* bar = page.findChild<QToolBar*>(QStringLiteral("calendarToolBar"));
        ASSERT_NE(bar, nullptr);
        QWidget* edit = bar->widgetForAction(page.editPopoverAction());
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCoreApplication::processEvents();
        QWidget* series = page.editEventWidget().editSeriesButton();
        ASSERT_TRUE(series->isVisible());
        // Taken after the popover has opened and used for both key presses, so the second Escape
        // starts from the same widget as the first.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(helper.isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(series->isVisible());
        stayed = helper.isVisible();
        EXPECT_TRUE(stayed);
        EXPECT_EQ(helper.getCurrentPage(), &page);
        // If the first Escape has closed the helper as well, there is nothing left to send the
        // second one to.
        if (!stayed)
            return;
        QTest::keyClick(focused, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(helper.isVisible()) << "nothing changed: Escape closes the helper";
    });
    EXPECT_TRUE(stayed);
}

// On a window too narrow even for the shortened bar, the overflow menu lists
// Edit and Delete with their words, and choosing Edit there opens its
// popover, whose series choice opens the summary.
TEST_F(ScheduleHelperInProgram, TheOverflowMenusEditOpensItsPopover)
{
    // A window's minimum size may keep it wider than this, so whether the bar really overflows is
    // looked up below and not taken for granted.
    engine->gui().window()->resize(600, 600);
    QCoreApplication::processEvents();
    bool reached = false;
    runHelper([&](ScheduleHelper& helper) {
        CalendarPage& page = *helper.calendarPage();
        page.setCurrentDate(wednesday);
        QCoreApplication::processEvents();
        const Scheduling::EventInstance* occurrence =
            engine->scheduleTagSetModel().findOccurrence(daily, wednesday.addDays(2));
        ASSERT_NE(occurrence, nullptr);
        page.weekView()->setSelection({occurrence});
        QCoreApplication::processEvents();
        auto* bar = page.findChild<QToolBar*>(QStringLiteral("calendarToolBar"));
        ASSERT_NE(bar, nullptr);
        QToolButton* extension = nullptr;
        for (auto* button : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            if (button->isVisible())
                extension = button;
        // The skip returns from the callback only, so `reached` stays false and the last check of
        // the test has to allow for it.
        if (!extension)
            GTEST_SKIP() << "the bar fits this window";
        QStringList entries;
        // The menu runs its own loop: it is read and answered from inside.
        QTimer::singleShot(0, [&] {
            // Null if no menu is open. The list then stays empty and the checks after the click
            // fail with an empty list in their message.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    entries << action->text();
            // Not valid if the menu does not hold the action. It is then closed in the other
            // branch, as the click that opened it cannot return before that.
            const QRect place = menu->actionGeometry(page.editPopoverAction());
            if (place.isValid())
                QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
            else
                menu->close();
        });
        // Returns once the menu has been answered and is gone, so the entries can be read straight
        // after it.
        QTest::mouseClick(extension, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(entries.contains(page.editPopoverAction()->text())) << entries.join(", ").toStdString();
        EXPECT_TRUE(entries.contains(page.deletePopoverAction()->text())) << entries.join(", ").toStdString();
        QWidget* series = page.editEventWidget().editSeriesButton();
        ASSERT_TRUE(series->isVisible()) << "the popover is open";
        QTest::mouseClick(series, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.getCurrentPage(), helper.summaryPage());
        reached = true;
    });
    // Reached even when a check inside the helper has failed, because such an ASSERT leaves only
    // the callback.
    engine->gui().window()->resize(1600, 900);
    QCoreApplication::processEvents();
    // Asked only after a run without failure or skip, since in both of those the callback may have
    // ended before the flag was set.
    if (!HasFailure() && !IsSkipped())
        EXPECT_TRUE(reached);
}

} // namespace ScheduleHelperInProgramTestFile
