// The opening-times week grid and the open-period page of the tag helper on
// a real activated project (the engine's opening-times model, undo
// framework and schedule builder): what the grid's gestures propose, how
// moves keep a period's length, the locale's first column, deleting a
// selection in one step, the zoom keys, and the form that creates or edits
// one period. The default locale is set per test.

#include "application/activated_project.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/open_period_command.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_tags/configure_tag_set_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/opening_times/configure_open_period_page.h"
#include "helpers/configure_tags/opening_times/configure_open_period_widget.h"
#include "helpers/configure_tags/opening_times/date_agnostic_week_date_mapper.h"
#include "helpers/configure_tags/opening_times/day_select.h"
#include "helpers/configure_tags/opening_times/opening_times_mouse_handler.h"
#include "helpers/configure_tags/opening_times/opening_times_tags_widget.h"
#include "helpers/configure_tags/tag_sets_page.h"
#include "helpers/helper_undo_manager.h"
#include "model/core/open_period.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/tag_set.h"
#include "models/opening_times_model.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/view_transform.h"
#include "style/vesko_title_label.h"
#include "widgets/vesko_schedule_column_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace OpeningTimesEditorTestFile {

// The reference week: Monday 0001-01-01 to Sunday 0001-01-07.
QDateTime at(int dayOfMonth, int hour, int minute = 0)
{
    // Because the reference month opens on a Monday, the day of the month equals Qt's weekday
    // number, 1 to 7. Open periods count Sunday as 0 instead, so at(7, 22) is Sunday 22:00 here
    // and day 0 in a period. UTC keeps daylight saving out of the arithmetic.
    return QDateTime(QDate(1, 1, dayOfMonth), QTime(hour, minute), Qt::UTC);
}

// The handler's hooks, reachable from the test.
class ExposedHandler : public OpeningTimesMouseHandler
{
public:
    using OpeningTimesMouseHandler::OpeningTimesMouseHandler;
    using OpeningTimesMouseHandler::createRange;
    using OpeningTimesMouseHandler::moveInstance;
};

// Tests change periods through the engine's undo framework and read them back from the archive, so
// one check covers both the stored result and the number of undo steps it took.
class OpeningTimesEditor : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }
    bool showsWindow() const override { return true; }

    // Built anew on each call, but it refers to the engine's own objects, so widgets and handlers
    // made from it share one undo framework and one opening-times model with the test.
    ConfigureTagsServices services()
    {
        return {engine->tagModel(),           engine->services().undoFramework(),
                engine->services().commandServices(),    engine->services().flavour(),
                engine->colourPalettes(),     false,
                &engine->openingTimesModel(), &engine->spaceMetaData()};
    }
    // Tests compare the count before and after an action, never an absolute number, since
    // preparing a set and its periods may already have pushed steps.
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // A ready-made set with its Monday to Friday 09:00-17:00 periods.
    std::uint32_t readyMade()
    {
        std::optional<std::uint32_t> id;
        // The operation needs the edit scope that `edit` supplies, and the id is carried out of
        // the lambda through the captured optional.
        edit([&] { id = VeskoOperations::createTagSet(TagSet::OpeningTimes, {}); });
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. On failure the test goes on with id 0.
        EXPECT_TRUE(id);
        QCoreApplication::processEvents();
        return id.value_or(0);
    }
    // Returns a copy of the stored periods, so a result taken before a command keeps the old
    // values. A missing set, or a tag set of another type, gives an empty list.
    static std::vector<OpenPeriod> periodsOf(std::uint32_t setId)
    {
        const auto set = Archive::findObject<TagSet>(setId);
        const auto* opening = set ? dynamic_cast<const OpeningTimesTagSet*>(set.get()) : nullptr;
        return opening ? opening->getOpenPeriods() : std::vector<OpenPeriod>{};
    }
    // Searches by event id, so a check still finds its period if an edit changes the order of the
    // list.
    static std::optional<OpenPeriod> periodOf(std::uint32_t setId, std::uint32_t eventId)
    {
        for (const OpenPeriod& period : periodsOf(setId))
            if (period.eventId == eventId)
                return period;
        return std::nullopt;
    }
    // Changes the first period to the given one, keeping its event.
    void reshapeFirst(std::uint32_t setId, const OpenPeriod& shape)
    {
        // The set must have at least one period, as front() is undefined on an empty list. The id
        // is read once, before either command, so both act on the same period.
        const std::uint32_t event = periodsOf(setId).front().eventId;
        auto move = OpenPeriodCommand::change(engine->services().commandServices(), OpenPeriodCommand::Edit::Move, setId, event,
                                              shape.openDay, shape.openTime);
        engine->services().undoFramework().push(move);
        // The end is set last, so it replaces whatever closing time the move left. The two pushes
        // are separate commands; take a step count after this call, not before it.
        auto end = OpenPeriodCommand::change(engine->services().commandServices(), OpenPeriodCommand::Edit::SetEnd, setId, event,
                                             shape.closeDay, shape.closeTime);
        engine->services().undoFramework().push(end);
    }
    static void expectPeriod(const std::optional<OpenPeriod>& period, int openDay, QTime open, int closeDay,
                             QTime close)
    {
        // Guards the dereferences below, but leaves only this helper: the calling test carries on
        // after a failure.
        ASSERT_TRUE(period);
        EXPECT_EQ(int(period->openDay), openDay);
        EXPECT_EQ(period->openTime, open);
        EXPECT_EQ(int(period->closeDay), closeDay);
        EXPECT_EQ(period->closeTime, close);
    }
    // The viewport position of a minute of a day column.
    static QPoint pixel(const VeskoScheduleColumnView& view, int column, int minute)
    {
        // The view's logical coordinates are day columns across and minutes since midnight down.
        // Adding 0.5 aims at the middle of the column, away from its borders: column 4, minute
        // 1320 is 22:00 on a Friday when the week starts on Monday. The result holds only for the
        // current zoom and scroll position.
        const Scheduling::ViewTransform& t = view.viewTransform();
        return t.transform().map(QPointF(column + 0.5, minute)).toPoint() + t.origin();
    }
    static void drag(QWidget* viewport, QPoint from, QPoint to)
    {
        // A move with no button held comes first, so the view has seen the pointer at the starting
        // point before the press arrives.
        QMouseEvent hover(QEvent::MouseMove, QPointF(from), QPointF(viewport->mapToGlobal(from)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &hover);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Passing through the midpoint gives the gesture an intermediate move, rather than a
        // single jump from press to end.
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }

    // A member, so it is in place before SetUp and for the whole test body. British English starts
    // the week on Monday; a test that needs another first day puts its own locale on top.
    ScopedDefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

// ---- what the grid proposes ----

TEST_F(OpeningTimesEditor, DraggedRangesAndDoubleClicksProposeTheirSpan)
{
    struct Case
    {
        const char* name;
        QDateTime start;
        QDateTime end;
        TimeRangeInWeek proposed;
    };
    // The cases cover a range past midnight, one longer than a day, and one within a day. In the
    // second, Saturday 20:00 to Sunday 22:00 is 26 hours, and its end on day 7 of the month must
    // come out as weekday 0.
    const Case cases[] = {
        {"Friday night", at(5, 22), at(6, 2), {5, QTime(22, 0), 6, QTime(2, 0)}},
        {"26 hours from Saturday", at(6, 20), at(7, 22), {6, QTime(20, 0), 0, QTime(22, 0)}},
        {"within Tuesday", at(2, 10), at(2, 16), {2, QTime(10, 0), 2, QTime(16, 0)}},
    };
    // With -1 the handler has no tag set. Proposing a range needs none, since it only emits a
    // signal and stores nothing.
    ExposedHandler handler(services(), -1);
    for (const Case& c : cases) {
        // A new spy for each case, so the count of one and the first entry belong to this case
        // alone.
        QSignalSpy proposed(&handler, &OpeningTimesMouseHandler::addNewPeriod);
        handler.createRange(c.start, c.end);
        ASSERT_EQ(proposed.count(), 1) << c.name;
        EXPECT_EQ(proposed.at(0).at(0).value<TimeRangeInWeek>(), c.proposed) << c.name;
    }
    // An empty or reversed range proposes nothing.
    QSignalSpy nothing(&handler, &OpeningTimesMouseHandler::addNewPeriod);
    handler.createRange(at(2, 10), at(2, 10));
    handler.createRange(at(2, 11), at(2, 10));
    EXPECT_EQ(nothing.count(), 0);
    // Half past eleven on Sunday plus one hour ends on Monday at 00:30, so the day wraps from 0 to
    // 1.
    EXPECT_EQ(OpeningTimesMouseHandler::hourFrom(at(7, 23, 30)), (TimeRangeInWeek{0, QTime(23, 30), 1, QTime(0, 30)}));
}

// Moves keep the length across midnights and around the week.
TEST_F(OpeningTimesEditor, MovesKeepThePeriodsLength)
{
    const std::uint32_t set = readyMade();
    struct Case
    {
        const char* name;
        OpenPeriod shape;
        QDateTime newStart;
        OpenPeriod expected;
    };
    // The expected end is the new start plus the old length. Six hours from Tuesday 21:00 end on
    // Wednesday 03:00; four hours from Saturday 01:00 end the same day at 05:00, so the period no
    // longer crosses midnight; four hours from Saturday 23:00 end on Sunday, day 0.
    const Case cases[] = {
        {"Tuesday into Wednesday", OpenPeriod(2, QTime(10, 0), 2, QTime(16, 0)), at(2, 21),
         OpenPeriod(2, QTime(21, 0), 3, QTime(3, 0))},
        {"Friday night to Saturday", OpenPeriod(5, QTime(22, 0), 6, QTime(2, 0)), at(6, 1),
         OpenPeriod(6, QTime(1, 0), 6, QTime(5, 0))},
        {"Friday night to Saturday night", OpenPeriod(5, QTime(22, 0), 6, QTime(2, 0)), at(6, 23),
         OpenPeriod(6, QTime(23, 0), 0, QTime(3, 0))},
    };
    ExposedHandler handler(services(), set);
    for (const Case& c : cases) {
        reshapeFirst(set, c.shape);
        const OpenPeriod before = periodsOf(set).front();
        // Confirms the starting shape first, so that a failed reshape isn't mistaken for a wrong
        // move.
        expectPeriod(before, c.shape.openDay, c.shape.openTime, c.shape.closeDay, c.shape.closeTime);
        Scheduling::EventInstance occurrence = OpeningTimesModel::itemOfPeriod(before, Qt::Monday);
        // Counted after the reshape, which pushes commands of its own; the move must then add
        // exactly one.
        const int steps = stack().count();
        handler.moveInstance(occurrence, c.newStart);
        EXPECT_EQ(stack().count(), steps + 1) << c.name;
        EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Shift open period")) << c.name;
        const OpenPeriod& e = c.expected;
        expectPeriod(periodOf(set, before.eventId), e.openDay, e.openTime, e.closeDay, e.closeTime);
    }
    // Without a set the handler changes nothing.
    ExposedHandler unbound(services(), -1);
    const int steps = stack().count();
    unbound.moveInstance(OpeningTimesModel::itemOfPeriod(periodsOf(set).front(), Qt::Monday), at(3, 9));
    EXPECT_EQ(stack().count(), steps);
}

// ---- the grid ----

TEST_F(OpeningTimesEditor, TheGridShowsThePeriodsAndDeletesASelectionInOneStep)
{
    const std::uint32_t set = readyMade();
    OpeningTimesTagsWidget widget(services());
    widget.resize(900, 700);
    widget.show();
    widget.setTagSet(set);
    QCoreApplication::processEvents();
    // Fatal, because the selection below takes the addresses of the first two entries.
    ASSERT_EQ(widget.shownPeriods().size(), 5u);
    EXPECT_EQ(widget.view()->firstDate(), QDate(1, 1, 1));
    EXPECT_GT(widget.zoomController()->getZoom(), 0.0);

    QSignalSpy added(&widget, &OpeningTimesTagsWidget::addPeriod);
    widget.addAction()->trigger();
    ASSERT_EQ(added.count(), 1);
    // With nothing selected, the add action proposes a fixed Monday 09:00 to 17:00.
    EXPECT_EQ(added.at(0).at(0).value<TimeRangeInWeek>(), (TimeRangeInWeek{1, QTime(9, 0), 1, QTime(17, 0)}));
    EXPECT_FALSE(widget.deleteAction()->isEnabled());
    EXPECT_FALSE(widget.editAction()->isEnabled());

    // The selection is made of pointers into the widget's own list, so it must be used before the
    // list is rebuilt. Don't reuse `two` after the delete.
    std::set<const Scheduling::EventInstance*> two{&widget.shownPeriods()[0], &widget.shownPeriods()[1]};
    widget.view()->setSelection(two);
    QCoreApplication::processEvents();
    ASSERT_EQ(widget.selection().size(), 2u);
    EXPECT_TRUE(widget.deleteAction()->isEnabled());
    // Editing is disabled for two periods as it was for none, while deleting accepts several.
    EXPECT_FALSE(widget.editAction()->isEnabled());
    const int steps = stack().count();
    widget.deleteAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(periodsOf(set).size(), 3u);
    EXPECT_EQ(widget.shownPeriods().size(), 3u);
    // A single undo must bring back both periods, in the archive and in the grid.
    stack().undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(periodsOf(set).size(), 5u);
    EXPECT_EQ(widget.shownPeriods().size(), 5u);

    // Control and "=" zooms in, whatever the layout's zoom-in key.
    widget.zoomController()->setZoom(0.0);
    // Asking for zoom 0 doesn't yield 0: the controller settles on a positive value, which is the
    // baseline for the key test.
    const double fitted = widget.zoomController()->getZoom();
    ASSERT_GT(fitted, 0.0);
    widget.view()->setFocus();
    QTest::keyClick(widget.view(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(widget.zoomController()->getZoom(), fitted);

    // A drag over empty cells proposes the span it covers.
    widget.zoomController()->setZoom(0.0);
    QCoreApplication::processEvents();
    added.clear();
    // From Friday 22:00 in column 4 to Saturday 02:00 in column 5. The pixels are worked out only
    // after the zoom reset has been processed, because they depend on the live transform.
    drag(widget.view()->viewport(), pixel(*widget.view(), 4, 22 * 60), pixel(*widget.view(), 5, 2 * 60));
    ASSERT_EQ(added.count(), 1);
    // The press snaps to the view's time step near 22:00.
    const auto range = added.at(0).at(0).value<TimeRangeInWeek>();
    EXPECT_EQ(range.startDay, 5);
    EXPECT_GE(range.startTime, QTime(21, 0));
    EXPECT_EQ(range.endDay, 6);
    EXPECT_EQ(range.endTime, QTime(2, 0));
}

TEST_F(OpeningTimesEditor, ASundayFirstLocaleStartsTheWeekOnSunday)
{
    // Must come before the mapper and the widget, which take their first weekday from the default
    // locale.
    ScopedDefaultLocale sunday(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::uint32_t set = readyMade();
    DateAgnosticWeekDateMapper mapper;
    EXPECT_EQ(mapper.firstDate(), QDate(1, 1, 7));
    EXPECT_EQ(mapper.lastDate(), QDate(1, 1, 13));
    // Only the weekday counts: 0001-01-01 lies before the mapper's first date, yet as a Monday it
    // maps to column 1. Likewise a Saturday in 2026 maps to column 6.
    EXPECT_EQ(mapper.indexOf(QDate(1, 1, 1)), 1);
    EXPECT_EQ(mapper.indexOf(QDate(2026, 12, 19)), 6);
    OpeningTimesTagsWidget widget(services());
    widget.setTagSet(set);
    EXPECT_EQ(widget.view()->firstDate(), QDate(1, 1, 7));
    ASSERT_EQ(widget.shownPeriods().size(), 5u);
    std::set<int> weekdays;
    for (const Scheduling::EventInstance& shown : widget.shownPeriods()) {
        // With the week running from the 7th to the 13th, Monday to Friday fall on the 8th to the
        // 12th, not the 1st to the 5th.
        EXPECT_GE(shown.start.date(), QDate(1, 1, 7));
        weekdays.insert(shown.start.date().dayOfWeek());
    }
    EXPECT_EQ(weekdays, (std::set<int>{1, 2, 3, 4, 5}));
}

// ---- the open-period page in the helper ----

class OpenPeriodPage : public OpeningTimesEditor
{
protected:
    // exec() blocks in its own event loop, so the work is queued beforehand and runs once that
    // loop starts. A fatal assertion inside `work` returns only from that lambda; the reject()
    // after it still closes the helper, without which exec() would not return.
    void runHelper(const std::function<void(ConfigureTagsHelper&)>& work)
    {
        ConfigureTagsHelper helper(services());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            work(helper);
            if (helper.isVisible())
                helper.reject();
        });
        helper.exec();
        EXPECT_TRUE(ran);
        QCoreApplication::processEvents();
    }
    static OpeningTimesTagsWidget* weekOf(ConfigureTagsHelper& helper)
    {
        // Null when the current tags widget is of another type.
        return qobject_cast<OpeningTimesTagsWidget*>(helper.tagSetPage()->currentTagsWidget());
    }
};

TEST_F(OpenPeriodPage, CreatingAndEditingNameThePageAndShiftASameDayPeriod)
{
    const std::uint32_t set = readyMade();
    reshapeFirst(set, OpenPeriod(2, QTime(10, 0), 2, QTime(16, 0)));
    const std::uint32_t tuesday = periodsOf(set).front().eventId;
    QString createTitle, createFinish, editTitle, editFinish;
    // Starting values of -1 make the checks after the helper fail if the lambda leaves early.
    std::int64_t made = -1;
    int pageSteps = -1;
    QString pageStepText;
    QStringList selectorDays;
    runHelper([&](ConfigureTagsHelper& helper) {
        emit helper.tagSetsPage()->editTagSet(set);
        OpeningTimesTagsWidget* week = weekOf(helper);
        ASSERT_NE(week, nullptr);
        week->addAction()->trigger();
        ConfigureOpenPeriodPage* page = helper.openPeriodPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        createTitle = page->titleLabel()->text();
        createFinish = helper.finishButton()->text();
        // The id is read while the form still shows the new period, so the period can be found in
        // the archive once the helper has closed.
        made = page->form()->eventId();
        for (int i = 0; i < page->form()->startDay()->count(); ++i)
            selectorDays << page->form()->startDay()->itemText(i);
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.tagSetPage()));

        emit weekOf(helper)->editPeriod(tuesday);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(page));
        editTitle = page->titleLabel()->text();
        editFinish = helper.finishButton()->text();
        EXPECT_TRUE(page->form()->isSameDayMode());
        EXPECT_TRUE(page->form()->sameDayBox()->isChecked());
        // Indexes start at 0 for Monday while weekdays start at 1, so index 3 is day 4. In
        // same-day mode the closing day follows: Tuesday 10:00 to 16:00 becomes Thursday 10:00 to
        // 16:00.
        page->form()->startDay()->setCurrentIndex(3); // Thursday
        QCoreApplication::processEvents();
        // The page records on its own stack, where moving both days must appear as one step.
        QUndoStack& recorded = page->undoManager()->stack();
        pageSteps = recorded.count();
        pageStepText = pageSteps > 0 ? recorded.text(0) : QString();
        // The first click commits the period page; the next two finish the pages beneath it.
        // Events are processed between clicks so each lands on the page then showing.
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        helper.finishButton()->click();
    });
    EXPECT_EQ(createTitle, QStringLiteral("Create open period"));
    EXPECT_EQ(createFinish, QStringLiteral("Create"));
    EXPECT_EQ(editTitle, QStringLiteral("Edit open period"));
    EXPECT_EQ(editFinish, QStringLiteral("Commit"));
    EXPECT_EQ(selectorDays.front(), QStringLiteral("Monday"));
    EXPECT_EQ(selectorDays.back(), QStringLiteral("Sunday"));
    ASSERT_GE(made, 0);
    expectPeriod(periodOf(set, std::uint32_t(made)), 1, QTime(9, 0), 1, QTime(17, 0));
    EXPECT_EQ(pageSteps, 1);
    EXPECT_EQ(pageStepText, QStringLiteral("Shift open period"));
    expectPeriod(periodOf(set, tuesday), 4, QTime(10, 0), 4, QTime(16, 0));
}

// A period past midnight shows its closing day; a start change moves only the start.
TEST_F(OpenPeriodPage, APeriodPastMidnightChangesOnlyItsStart)
{
    ScopedDefaultLocale sunday(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::uint32_t set = readyMade();
    reshapeFirst(set, OpenPeriod(5, QTime(22, 0), 6, QTime(2, 0)));
    const std::uint32_t friday = periodsOf(set).front().eventId;
    // Used without the helper, the form pushes straight to the base undo stack, which is why the
    // steps are counted there.
    ConfigureOpenPeriodWidget form(services());
    // The set comes first, because the event id is looked up within it.
    form.setTagSetId(set);
    form.setOpenPeriod(friday);
    ASSERT_TRUE(form.hasOpenPeriod());
    EXPECT_FALSE(form.isSameDayMode());
    EXPECT_EQ(form.endDay()->day(), 6);
    // The day list starts on Monday even under a Sunday-first locale, so index 3 below is still
    // Thursday.
    EXPECT_EQ(form.startDay()->itemText(0), QStringLiteral("Monday"));
    const int steps = stack().count();
    form.startDay()->setCurrentIndex(3); // Thursday
    EXPECT_EQ(stack().count(), steps + 1);
    // The closing time stays at Saturday 02:00, so the period grows from 4 to 28 hours instead of
    // shifting.
    expectPeriod(periodOf(set, friday), 4, QTime(22, 0), 6, QTime(2, 0));
    // The form followed the rebuilt week.
    EXPECT_EQ(form.startDay()->day(), 4);
    // An event id the set doesn't contain leaves the form without a period, rather than keeping
    // the previous one.
    form.setOpenPeriod(123456);
    EXPECT_FALSE(form.hasOpenPeriod());
}

} // namespace OpeningTimesEditorTestFile
