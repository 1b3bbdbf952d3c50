// The calendar's schedule views and their mouse handling. The views and
// headers alone: the month grid's date labels, today's frame (never on a
// single cell), and the week header's weekday names as the columns narrow
// and the week changes. The mouse handling on a real activated project with
// the engine's schedule model in a shown week: double clicks, a drag onto a
// date the series leaves out, and move and resize drags, each one command.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/set_tag_set_enabled_command.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/schedule_tag_set_model.h"
#include "operations/scheduling_event_creation.h"
#include "schedule_views/model_view_helper.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/view_header.h"
#include "widgets/day_and_date_header_builder.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"
#include "widgets/vesko_schedule_mouse_handling.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QHelpEvent>
#include <QToolTip>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ScheduleCalendarViewsTestFile {

using Scheduling::CellMarker;

// The labels come back in the order dayLabels gives them, and the tests use a position in this
// list as a cell index, counted row by row from the top left cell.
std::vector<QString> labelTexts(const Scheduling::AbstractGridView& view)
{
    std::vector<QString> texts;
    for (const Scheduling::ViewLabel& label : view.dayLabels(Qt::AlignLeft | Qt::AlignTop))
        texts.push_back(label.text.text());
    return texts;
}

// Copies the markers that frame the current date out of the view's background. The background is
// laid out by painting, so a view has to be shown and grabbed before its markers mean anything
// here.
std::vector<CellMarker> todayMarkers(const Scheduling::AbstractView& view)
{
    std::vector<CellMarker> found;
    for (const CellMarker& marker : view.background().cellMarkers)
        if (marker.kind == VeskoScheduleGridView::CurrentDateMarker)
            found.push_back(marker);
    return found;
}

TEST(ScheduleGridView, TheFirstOfAMonthAndTheFirstCellShowTheirMonth)
{
    // In force before the view is made and until after it is gone, as the expected cell indices
    // count from a Monday.
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    const std::unique_ptr<VeskoScheduleGridView> month = VeskoScheduleGridView::createMonthView();
    struct Case
    {
        QDate shown;
        // Whole weeks of seven cells, so 35 is five rows and 42 is six.
        std::size_t cellCount;
        std::vector<std::pair<int, QString>> cells; // index, label
        // How many labels carry a month name: the first cell and each 1st, counted once where they
        // are the same cell. June 2026 has 1 Jun and 1 Jul, so 2; March has 23 Feb, 1 Mar and 1
        // Apr, so 3.
        int withMonth;
    };
    // An index is the number of days after the first cell. With 1 June at 0, 30 June is 29 and 1
    // July is 30. With 23 February at 0, 1 March is 6 and 1 April is 6 + 31 = 37.
    const std::vector<Case> cases{
        // 1 June 2026 is a Monday: the first cell is the 1st, and 1 July ends the page.
        {QDate(2026, 6, 10), 35, {{0, "1 Jun"}, {1, "2"}, {29, "30"}, {30, "1 Jul"}, {31, "2"}}, 2},
        // 1 March 2026 is a Sunday: the page opens on Monday 23 February
        // and runs to Sunday 5 April, six weeks.
        {QDate(2026, 3, 18), 42, {{0, "23 Feb"}, {1, "24"}, {5, "28"}, {6, "1 Mar"}, {7, "2"}, {37, "1 Apr"}}, 3},
    };
    for (const Case& c : cases) {
        // One view serves both cases, so the second also proves that the grid grows from five rows
        // to six when the date changes.
        month->setDate(c.shown);
        const std::vector<QString> texts = labelTexts(*month);
        // Fatal, because the loop below indexes the list without a bounds check.
        ASSERT_EQ(texts.size(), c.cellCount) << c.shown.toString().toStdString();
        // The size is columns by rows: 35 cells give 7 by 5, 42 give 7 by 6.
        EXPECT_EQ(month->gridSize(), QSize(7, int(c.cellCount / 7)));
        for (const auto& [index, text] : c.cells)
            EXPECT_EQ(texts[std::size_t(index)], text) << c.shown.toString().toStdString() << " cell " << index;
        // A label with a month has a space between the day and the name, and a bare day number has
        // none, so counting the labels with a space finds a month name on a cell the table doesn't
        // list.
        int withMonth = 0;
        for (const QString& text : texts)
            withMonth += text.contains(QLatin1Char(' ')) ? 1 : 0;
        EXPECT_EQ(withMonth, c.withMonth) << "the first cell and the 1sts only";
    }
}

// Both views get the same date. The month view proves that a frame is made at all, so the empty
// result of the day view can only come from its single cell.
TEST(ScheduleGridView, ASingleCellNeverFramesTheCurrentDate)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    const QDate today(2026, 6, 10);
    const std::unique_ptr<VeskoScheduleGridView> month = VeskoScheduleGridView::createMonthView();
    const std::unique_ptr<VeskoScheduleGridView> day = VeskoScheduleGridView::createDayView();
    // The loop borrows plain pointers, and the two unique pointers above stay the owners.
    for (VeskoScheduleGridView* view : {month.get(), day.get()}) {
        view->resize(700, 500);
        view->setDate(today);
        view->show();
        view->viewport()->grab(); // paints, which lays the background out
    }
    const std::vector<CellMarker> framed = todayMarkers(*month);
    ASSERT_EQ(framed.size(), 1u);
    // 10 June is nine days after the first cell, 1 June: column 9 % 7 = 2 and row 9 / 7 = 1. The
    // point holds the column in x and the row in y.
    EXPECT_EQ(framed[0].firstCell, QPoint(2, 1)) << "Wednesday of the second week";
    EXPECT_EQ(framed[0].lastCell, framed[0].firstCell);
    EXPECT_EQ(day->gridSize(), QSize(1, 1));
    // The day view does know the current date, so the missing frame below isn't due to a missing
    // date.
    EXPECT_EQ(day->currentDate(), today);
    EXPECT_TRUE(todayMarkers(*day).empty());
    EXPECT_EQ(labelTexts(*day), std::vector<QString>{"10 Jun"}) << "its only cell is the first";
}

// A week view with the day-and-date header, its body sized in day columns.
class WeekHeader : public ::testing::Test
{
protected:
    // Measures the widest long weekday name in the header's own point size, so that the tests can
    // pick column widths around it whatever font the machine has.
    void SetUp() override
    {
        view.setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
        view.useDayAndDateHeader();
        view.setDate(QDate(2026, 6, 10));
        view.resize(1200, 500);
        view.show();
        QFont font;
        font.setPointSizeF(DayAndDateHeaderBuilder::WeekdayPointSize);
        const QFontMetricsF metrics(font);
        for (int day = 1; day <= 7; ++day)
            widestLongName = std::max(widestLongName, metrics.horizontalAdvance(QLocale().dayName(day)));
    }
    // Resizes the whole view by the difference between the wanted and the present body width, as
    // the hour column and the frame take room of their own. With a body of 1000 and a width of 120
    // the view shrinks by 1000 - 840 = 160 pixels.
    void setDayWidth(int width)
    {
        const int body = view.viewport()->width() - view.headerSizes().width();
        view.resize(view.width() + 7 * width - body, view.height());
        QCoreApplication::processEvents();
    }
    const Scheduling::ViewHeader& header() const { return *view.header(Qt::Horizontal); }
    // Label 0 of a header cell is the day number and label 1 the weekday name. Both lookups are
    // checked and throw when the cell or label doesn't exist.
    QString label(int day, int which) const { return header().cells().at(std::size_t(day)).labels.at(std::size_t(which)).text.text(); }
    // Checks all seven columns from the first shown date on. QDate::dayOfWeek and QLocale::dayName
    // both count from 1 for Monday, so the number passes straight through. A failed assertion
    // leaves only this helper, and the calling test goes on.
    void expectDays(QLocale::FormatType format) const
    {
        ASSERT_EQ(header().cells().size(), 7u);
        for (int day = 0; day < 7; ++day) {
            const QDate date = view.firstDate().addDays(day);
            EXPECT_EQ(label(day, 0), QString::number(date.day()));
            EXPECT_EQ(label(day, 1), QLocale().dayName(date.dayOfWeek(), format)) << date.toString().toStdString();
        }
    }

    // Declared before the view, so the locale is set when the view is constructed and still set
    // when it is destroyed.
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    VeskoScheduleColumnView view;
    double widestLongName = 0.0;
};

TEST_F(WeekHeader, NarrowColumnsShortenTheNamesAndAnotherWeekWritesLongOnesUntilTheWidthChanges)
{
    EXPECT_EQ(header().size(), DayAndDateHeaderBuilder::headerHeight());
    EXPECT_EQ(view.headerSizes().height(), DayAndDateHeaderBuilder::headerHeight());
    EXPECT_EQ(header().cells().at(0).labels.at(0).style, DayAndDateHeaderBuilder::DayNumberFontKind);
    EXPECT_EQ(header().cells().at(0).labels.at(1).style, DayAndDateHeaderBuilder::WeekdayFontKind);

    // Thirty pixels more than the widest name needs, so every long name fits.
    setDayWidth(int(widestLongName) + 30);
    EXPECT_EQ(view.firstDate(), QDate(2026, 6, 8));
    expectDays(QLocale::LongFormat);

    // Four pixels less than the widest name. That name alone decides it: the shorter ones might
    // still fit, but all seven are expected in the short form.
    setDayWidth(int(widestLongName) - 4);
    expectDays(QLocale::ShortFormat);

    // The columns are still too narrow here, yet the long names are expected again: a new week
    // writes them long, and only the next change of width measures them.
    view.setDate(QDate(2026, 6, 17));
    EXPECT_EQ(view.firstDate(), QDate(2026, 6, 15));
    expectDays(QLocale::LongFormat);
    EXPECT_EQ(label(0, 0), "15");

    // Two pixels narrower than before is enough of a change to have the names measured and
    // shortened again.
    setDayWidth(int(widestLongName) - 6);
    expectDays(QLocale::ShortFormat);
}

// The engine's schedule model in a shown week (8 to 14 June 2026), one
// pixel a minute, with a daily event at 10:00 for an hour whose series
// leaves out Wednesday 10 June.
class CalendarMouse : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        AppTest::ActivatedProject::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would run on a project that isn't there.
        if (HasFatalFailure())
            return;
        edit([&] { setId = *VeskoOperations::createTagSet(TagSet::Occupancy, {}); });
        const auto set = Archive::findObject<TagSet>(setId);
        ASSERT_TRUE(set);
        ASSERT_GE(set->getTagCount(), 2u);
        // Takes a tag other than the set's default one. The count of at least two asserted above
        // makes index 1 valid.
        const std::uint32_t tag =
            set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        // The series starts on 1 June, a week before the shown one, so the shown occurrences are
        // all repeats. Seven days less the excluded Wednesday leave the six items the tests count.
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            eventId = made->getObjectId();
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(tag);
            Scheduling::Extent extent;
            extent.setStartDate(QDate(2026, 6, 1));
            extent.setStartTime(QTime(10, 0));
            extent.setDuration(3600);
            made->setFirstExtent(extent);
            made->setRule(Scheduling::RecurrenceRule::daily());
            made->addExcludedDate(wednesday);
        });
        ScheduleTagSetModel& model = engine->scheduleTagSetModel();
        model.setTagSetVisible(setId, true);
        helper = std::make_unique<Scheduling::ModelViewHelper>(&model);
        view = std::make_unique<VeskoScheduleColumnView>();
        view->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
        view->useDayAndDateHeader();
        view->setVerticalPixelsPerUnit(1.0);
        auto handling = std::make_unique<VeskoScheduleMouseHandling>(engine->services().undoFramework(), engine->services().commandServices());
        // Kept for the signal spies, because the ownership goes to the view two lines on.
        handler = handling.get();
        // setMouseHandler is given a named pointer of the base type. The unique pointer to the
        // derived class can't be passed directly, as it only converts when it is moved.
        std::unique_ptr<Scheduling::MouseHandler> owned = std::move(handling);
        view->setMouseHandler(owned);
        helper->addView(view.get());
        view->resize(900, 500);
        view->show();
        const int body = view->viewport()->width() - view->headerSizes().width();
        // Brings the body to 700 pixels, so a day column is 100 wide. The positions computed in
        // pixel() rest on this.
        view->resize(view->width() + 700 - body, view->height());
        helper->setDate(wednesday);
        QCoreApplication::processEvents();
        // A scroll bar clamps its value to its range, so the pending layout is processed before
        // the value is set. At one pixel a minute, minute 500 (08:20) then lies at the top of the
        // body.
        view->verticalScrollBar()->setValue(500);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The helper goes first, as it was given a plain pointer to the view, and the view goes
        // before the project whose model and services the two of them use. The handler pointer
        // dangles once the view is gone.
        helper.reset();
        view.reset();
        AppTest::ActivatedProject::TearDown();
    }

    // The viewport position of a minute of a day of the week (0 Monday).
    QPoint pixel(int day, int minute) const
    {
        // Right only while the view is scrolled to 500 and its columns are 100 wide. The 50 aims
        // at the middle of a column: Thursday 14:00 is day 3, minute 840, so 350 pixels right of
        // the hour column and 340 below the header.
        const QSize headers = view->headerSizes();
        return QPoint(headers.width() + day * 100 + 50, headers.height() + minute - 500);
    }
    // A move with no button held, handled by the viewport before the call returns.
    void hoverAt(QPoint p) const
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->viewport()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    // As the platform delivers one: two presses, the second followed by its
    // double-click event.
    void doubleClick(QPoint p) const
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, p);
        QMouseEvent echo(QEvent::MouseButtonDblClick, QPointF(p), QPointF(view->viewport()->mapToGlobal(p)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &echo);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
    }
    // Hovers at the start before pressing, then moves in two steps, first to the midpoint. Events
    // are processed after the release, so the caller sees the finished result.
    void drag(QPoint from, QPoint to) const
    {
        hoverAt(from);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view->viewport(), (from + to) / 2);
        QTest::mouseMove(view->viewport(), to);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    // A copy, so one taken before a drag can be compared with the event after it. A pointer from
    // findChange on this copy lives only to the end of the statement, which is why the tests call
    // event() afresh for each check.
    Vesko::SchedulingEvent event() const { return *Archive::findObject<Vesko::SchedulingEvent>(eventId); }

    const QDate wednesday{2026, 6, 10};
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    std::uint32_t setId = 0;
    std::uint32_t eventId = 0;
    std::unique_ptr<Scheduling::ModelViewHelper> helper;
    std::unique_ptr<VeskoScheduleColumnView> view;
    VeskoScheduleMouseHandling* handler = nullptr;
};

// The pointer resting on an event's card shows its tool tip: the times and
// the name whole, as a narrow card may show them cut short; off the cards
// none.
TEST_F(CalendarMouse, ACardsToolTipSaysItsTimesAndNameWhole)
{
    const auto tipAt = [&](QPoint p) {
        // Hidden at once: hideText only starts the tip's fade.
        QToolTip::hideText();
        // Qt's tip window is a private class, so it is found by its class name among the top-level
        // widgets. A tip left over from an earlier call would otherwise be taken for a new one.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel"))
                top->hide();
        // The pointer brought there, as a user does to read the tip.
        QTest::mouseMove(view->viewport(), p + QPoint(30, 30));
        QTest::mouseMove(view->viewport(), p);
        // Sent directly, so the test doesn't wait for the delay before a tip appears.
        QHelpEvent help(QEvent::ToolTip, p, view->viewport()->mapToGlobal(p));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The program's own renderer, as its calendar page installs it.
    view->setRenderer(std::make_unique<VeskoScheduleRenderer>(nullptr));
    // Minute 630 is 10:30, the middle of Monday's card.
    const QString tip = tipAt(pixel(0, 630));
    const auto& renderer = dynamic_cast<const VeskoScheduleRenderer&>(view->renderer());
    EXPECT_TRUE(tip.contains(QLocale().toString(QTime(10, 0), QLocale::ShortFormat))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QLocale().toString(QTime(11, 0), QLocale::ShortFormat))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(renderer.titleOf(eventId))) << tip.toStdString();
    // Every string contains the empty one, so the check above proves something only when the title
    // isn't empty.
    EXPECT_FALSE(renderer.titleOf(eventId).isEmpty());
    EXPECT_EQ(tipAt(pixel(0, 540)).toStdString(), "") << "no card at 09:00";
    QToolTip::hideText();
}

TEST_F(CalendarMouse, DoubleClicksAskForANewHourOnlyAtADateAndEditAnEvent)
{
    ASSERT_EQ(view->items().size(), 6u) << "every day of the week but the excluded Wednesday";
    QSignalSpy added(handler, &VeskoScheduleMouseHandling::addNewEvent);
    QSignalSpy edited(handler, &VeskoScheduleMouseHandling::editEvent);
    // The stack may already hold steps, so the tests compare with this count and not with 0.
    const int steps = stack().count();

    // Scrolled to midnight, the header band above the columns lies before
    // the first minute: no date-time.
    view->verticalScrollBar()->setValue(0);
    doubleClick(QPoint(pixel(3, 0).x(), view->headerSizes().height() / 2));
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(edited.count(), 0);
    // Back to the offset that pixel() assumes.
    view->verticalScrollBar()->setValue(500);

    doubleClick(pixel(3, 14 * 60));
    ASSERT_EQ(added.count(), 1);
    // Minute 840 of day 3 is Thursday 11 June at 14:00, and the suggested length is an hour in
    // seconds.
    EXPECT_EQ(added[0][0].toDateTime(), QDateTime(QDate(2026, 6, 11), QTime(14, 0), Qt::UTC));
    EXPECT_EQ(added[0][1].toLongLong(), 3600);

    hoverAt(pixel(3, 10 * 60 + 30));
    doubleClick(pixel(3, 10 * 60 + 30));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].value<std::uint32_t>(), eventId);
    EXPECT_EQ(added.count(), 1);
    // Both double clicks only emit a signal, and nothing has reached the undo stack.
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(CalendarMouse, ADropOnAnExcludedDateChangesNothingAndNamesTheDate)
{
    QSignalSpy failed(handler, &VeskoScheduleMouseHandling::moveInstanceFailed);
    const Vesko::SchedulingEvent before = event();
    const int steps = stack().count();
    // Pressed and released at 10:30, so only the date would change, and the refusal can only be
    // about the date.
    drag(pixel(1, 10 * 60 + 30), pixel(2, 10 * 60 + 30)); // Tuesday onto Wednesday
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<std::uint32_t>(), eventId);
    EXPECT_EQ(failed[0][1].toDate(), wednesday);
    EXPECT_TRUE(event() == before);
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(CalendarMouse, AMoveAndAResizeAreOneCommandEach)
{
    const int steps = stack().count();
    const QDate thursday = wednesday.addDays(1);
    // Grabbed at 10:30 and dropped at 11:30. The card moves by the distance dragged and not to the
    // pointer, so its start goes from 10:00 to 11:00.
    drag(pixel(3, 10 * 60 + 30), pixel(3, 11 * 60 + 30));
    ASSERT_EQ(stack().count(), steps + 1);
    // The commands pushed here begin at index steps, the count before the first drag.
    EXPECT_EQ(stack().text(steps), "Move Event instance");
    ASSERT_NE(event().findChange(thursday), nullptr);
    EXPECT_EQ(event().findChange(thursday)->getStartTime(), QTime(11, 0));
    EXPECT_EQ(event().findChange(thursday)->getDuration(), 3600);

    // Friday's end edge, 11:00, down to 12:00.
    const QDate friday = thursday.addDays(1);
    // One and two pixels above the lower edge, so that the press which follows takes hold of the
    // edge and not of the whole card.
    hoverAt(pixel(4, 11 * 60 - 1));
    hoverAt(pixel(4, 11 * 60 - 2));
    // The pointer travels sixty pixels, from 10:58 to 11:58, and the end goes from 11:00 to 12:00.
    drag(pixel(4, 11 * 60 - 2), pixel(4, 12 * 60 - 2));
    ASSERT_EQ(stack().count(), steps + 2);
    EXPECT_EQ(stack().text(steps + 1), "Set event instance end");
    ASSERT_NE(event().findChange(friday), nullptr);
    EXPECT_EQ(event().findChange(friday)->getStartTime(), QTime(10, 0));
    EXPECT_EQ(event().findChange(friday)->getEndDate(), friday);
    EXPECT_EQ(event().findChange(friday)->getEndTime(), QTime(12, 0));

    stack().undo();
    stack().undo();
    EXPECT_EQ(event().findChange(thursday), nullptr);
    EXPECT_EQ(event().findChange(friday), nullptr);
}

TEST_F(CalendarMouse, SwitchingTheEventsTagSetOffAndOnEmptiesAndRefillsTheShownWeek)
{
    ScheduleTagSetModel& model = engine->scheduleTagSetModel();
    ASSERT_EQ(view->items().size(), 6u);
    // The model may hold occurrences outside the shown week too, so its count is compared with
    // this value and the view's with six.
    const std::size_t held = model.getOccurrencesOf(eventId).size();
    ASSERT_GE(held, 6u) << "the window holds the shown week";
    const std::uint32_t otherSet = [&] {
        std::uint32_t id = 0;
        edit([&] { id = *VeskoOperations::createTagSet(TagSet::Custom, {}); });
        return id;
    }();
    const auto push = [&](std::uint32_t set, bool enabled) {
        // Bit number set needs a vector of set + 1 bits, and only that one is on, so the command
        // touches a single tag set.
        auto command = std::make_unique<SetTagSetEnabledCommand>(Pellin::makeBitvector(std::size_t(set) + 1, set),
                                                                 enabled, engine->services().commandServices());
        ASSERT_TRUE(engine->services().undoFramework().push(command));
        QCoreApplication::processEvents();
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // The steps build on each other and must run in this order: undo takes back the switching off
    // just before it, and redo repeats it. The first step shows that another set's state leaves
    // this event alone.
    const std::vector<Step> steps{
        {"another set off", [&] { push(otherSet, false); }, true},
        {"the event's set off", [&] { push(setId, false); }, false},
        {"undone", [&] { stack().undo(); }, true},
        {"redone", [&] { stack().redo(); }, false},
        {"on again", [&] { push(setId, true); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(model.getOccurrencesOf(eventId).size(), step.shown ? held : 0u) << step.what;
        EXPECT_EQ(view->items().size(), step.shown ? 6u : 0u) << step.what;
    }
}

TEST_F(CalendarMouse, ADayTooCrowdedForItsColumnMarksTheTimesOfItsHiddenOccurrences)
{
    // 200 events at once on Thursday, 10:00 to 11:00.
    std::deque<Scheduling::EventInstance> crowd;
    // The occurrences are made by hand, with consecutive ids that need not belong to events in the
    // project. The list is declared before the view and so outlives it.
    for (std::uint32_t i = 0; i < 200; ++i)
        crowd.emplace_back(QDateTime(wednesday.addDays(1), QTime(10, 0), Qt::UTC), 3600, eventId + i,
                           wednesday.addDays(1));
    VeskoScheduleColumnView week;
    week.setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
    week.setVerticalPixelsPerUnit(1.0);
    QPalette palette = week.palette();
    // A pixel is compared with an exact colour below, so the colours are fixed here and don't
    // depend on the desktop's theme.
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 200));
    week.setPalette(palette);
    week.setRenderer(std::make_unique<VeskoScheduleRenderer>(nullptr));
    week.setDate(wednesday);
    week.resize(900, 500);
    week.show();
    const int body = week.viewport()->width() - week.headerSizes().width();
    week.resize(week.width() + 700 - body, week.height());
    QCoreApplication::processEvents();
    week.verticalScrollBar()->setValue(500);
    for (const Scheduling::EventInstance& occurrence : crowd)
        week.addOccurrence(occurrence);
    // Ends the batch of added occurrences, and has to come before the picture is taken.
    week.finishOccurrences();
    // The grab also lays the background out, so the markers are read after it.
    const QImage shot = week.viewport()->grab().toImage();

    std::vector<CellMarker> hidden;
    for (const CellMarker& marker : week.background().cellMarkers)
        if (marker.kind == CellMarker::HiddenOccurrences)
            hidden.push_back(marker);
    ASSERT_EQ(hidden.size(), 1u);
    // A cell is a day column and a minute row: Thursday is column 3 and 10:00 is minute 600. The
    // last cell is included, so the hour ends at 659.
    EXPECT_EQ(hidden[0].firstCell, QPoint(3, 600));
    EXPECT_EQ(hidden[0].lastCell, QPoint(3, 659));
    // The bar in the margin left of Thursday's slots, from 10:00 to 11:00 only.
    const QSize headers = week.headerSizes();
    // Three columns of 100 pixels lie left of Thursday, and half the margin lands in the middle of
    // the bar.
    const int barX = headers.width() + 300 + VeskoScheduleColumnView::ItemMarginLeft / 2;
    // Minute 630 is inside the hidden hour, and minute 680, which is 11:20, is past its end.
    EXPECT_EQ(shot.pixelColor(QPoint(barX, headers.height() + 630 - 500)), QColor(0, 0, 200));
    EXPECT_NE(shot.pixelColor(QPoint(barX, headers.height() + 680 - 500)), QColor(0, 0, 200));
}

} // namespace ScheduleCalendarViewsTestFile
