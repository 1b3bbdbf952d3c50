// The calendar's schedule views as a reader of the screen hears them, on a
// real activated project with the engine's schedule model: the week a table
// of its seven days and the month grid a table of its weeks' days, each day
// named by its date and the events on it with their titles and times, a day
// holding the selected event selected, the current date focused.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/tag_set_operations.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/schedule_tag_set_model.h"
#include "operations/scheduling_event_creation.h"
#include "schedule_views/model_view_helper.h"
#include "scheduling/scoped_default_locale.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "text_utils/text_utils.h"
#include "widgets/schedule_view_accessible.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_grid_view.h"
#include "widgets/vesko_schedule_mouse_handling.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace ScheduleViewAccessibleTestFile {

// Builds one daily one-hour event with an excluded Wednesday, shows it in a real week view, and
// compares what the accessible table reports with dates, titles and times worked out by the test.
// SetUp prepares the tag, the event, the model helper and the week view, sized so that a day and a
// minute map to fixed pixels. The first test walks the week's cells, then clicks and moves the
// current date to see selection and focus. The second adds a month view to the same helper and
// checks its cells. Both tests rely on the week of 8 June 2026 that SetUp leaves shown or sets
// again.
class ScheduleHeard : public AppTest::ActivatedProject
{
protected:
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        // As the program installs it at its start, before any view is made.
        QAccessible::installFactory(&ScheduleViewAccessible::create);
        AppTest::ActivatedProject::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a project that was not set up.
        if (HasFatalFailure())
            return;
        // The set is made in an edit of its own, because it is looked up between the two edits to
        // choose the event's tag.
        edit([&] { setId = *VeskoOperations::createTagSet(TagSet::Occupancy, {}); });
        const auto set = Archive::findObject<TagSet>(setId);
        ASSERT_TRUE(set);
        ASSERT_GE(set->getTagCount(), 2u);
        // Picks a tag that is not the set's default: the first one, or the second when the first
        // is the default. This is why at least two tags are required above.
        tag = set->getTagId(0) == set->getDefaultTagId() ? set->getTagId(1) : set->getTagId(0);
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            eventId = made->getObjectId();
            made->setDataObjectArray(Tag::_getArrayId());
            made->setDataObjectId(tag);
            Scheduling::Extent extent;
            // The first occurrence is on Monday 1 June, a week before the week under test, so the
            // daily rule covers all of 8 to 14 June and also the month grid's first cell.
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
        week = std::make_unique<VeskoScheduleColumnView>();
        week->setDateMapper(std::make_unique<Scheduling::FullWeekDateMapper>());
        week->useDayAndDateHeader();
        week->setVerticalPixelsPerUnit(1.0);
        week->setRenderer(std::make_unique<VeskoScheduleRenderer>(nullptr));
        auto handling =
            std::make_unique<VeskoScheduleMouseHandling>(engine->services().undoFramework(), engine->services().commandServices());
        // A unique_ptr passed without std::move has to be taken by reference, so the derived
        // pointer is first moved into a named one of the base type.
        std::unique_ptr<Scheduling::MouseHandler> owned = std::move(handling);
        week->setMouseHandler(owned);
        helper->addView(week.get());
        week->resize(900, 500);
        week->show();
        // Makes the area beside the hour header exactly 700 pixels wide, 100 for each day, as
        // pixel() assumes. If the body measured 840 at a width of 900, the new width would be 900
        // + 700 - 840 = 760.
        const int body = week->viewport()->width() - week->headerSizes().width();
        week->resize(week->width() + 700 - body, week->height());
        helper->setDate(wednesday);
        QCoreApplication::processEvents();
        // Puts minute 500 (08:20) at the top of the body, the offset pixel() subtracts. The two
        // must change together.
        week->verticalScrollBar()->setValue(500);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The helper was given a bare pointer to the week view and to the engine's model, so it
        // goes first, then the view, and the project last.
        helper.reset();
        week.reset();
        AppTest::ActivatedProject::TearDown();
    }
    // The viewport position of a minute of a day of the week (0 Monday).
    QPoint pixel(int day, int minute) const
    {
        // With one pixel to a minute, day 1 at minute 630 lies 150 pixels right of the header and
        // 130 below it, in the middle of Tuesday's 10:00 to 11:00 event.
        const QSize headers = week->headerSizes();
        return QPoint(headers.width() + day * 100 + 50, headers.height() + minute - 500);
    }
    QString heardDay(const QDate& day, const QString& events) const
    {
        // Uses the default locale, which the locale member sets, so the expected date text does
        // not depend on the machine's settings.
        return QLocale().toString(day, QLocale::LongFormat) + QStringLiteral(": ") + events;
    }

    const QDate monday{2026, 6, 8};
    const QDate wednesday{2026, 6, 10};
    // Declared before the helper and the view, so it is in force before they are made and is
    // destroyed after them.
    ScopedDefaultLocale locale{ScopedDefaultLocale::mondayFirst()};
    std::uint32_t setId = 0;
    std::uint32_t tag = 0;
    std::uint32_t eventId = 0;
    std::unique_ptr<Scheduling::ModelViewHelper> helper;
    std::unique_ptr<VeskoScheduleColumnView> week;
};

TEST_F(ScheduleHeard, TheWeekIsATableOfItsDaysEachNamedByItsDateAndItsEvents)
{
    ASSERT_EQ(week->items().size(), 6u) << "every day of the week but the excluded Wednesday";
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(week.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Calendar"));
    QAccessibleTableInterface* days = table->tableInterface();
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(table->childCount(), 7);
    EXPECT_EQ(days->columnCount(), 7);
    EXPECT_EQ(days->rowCount(), 1);

    const QString title = TextUtils::tagName(tag);
    ASSERT_FALSE(title.isEmpty());
    // The cast holds because SetUp installed this renderer. The expected time text comes from it,
    // so the test does not fix a time format of its own.
    const auto& cards = static_cast<const VeskoScheduleRenderer&>(week->renderer());
    for (int day = 0; day < 7; ++day) {
        const QDate date = monday.addDays(day);
        QAccessibleInterface* cell = days->cellAt(0, day);
        ASSERT_NE(cell, nullptr) << day;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        if (date == wednesday) {
            EXPECT_EQ(cell->text(QAccessible::Name), heardDay(date, QStringLiteral("no events")));
            continue;
        }
        const Scheduling::EventInstance occurrence(QDateTime(date, QTime(10, 0), Qt::UTC), 3600, eventId, date);
        EXPECT_EQ(cell->text(QAccessible::Name),
                  heardDay(date, title + QLatin1Char(' ') + cards.timeText(occurrence, 0)))
            << day;
    }
    // Where the reader points is the day's column.
    const QPoint onTuesday = week->viewport()->mapToGlobal(pixel(1, 630));
    EXPECT_TRUE(days->cellAt(0, 1)->rect().contains(onTuesday));
    // Compares pointers, so the table must return the same interface object for a cell however it
    // is reached.
    EXPECT_EQ(table->childAt(onTuesday.x(), onTuesday.y()), days->cellAt(0, 1));

    // A click on Tuesday's occurrence selects it: Tuesday reads selected.
    QTest::mouseClick(week->viewport(), Qt::LeftButton, {}, pixel(1, 630));
    QCoreApplication::processEvents();
    ASSERT_EQ(week->selectedOccurrences().size(), 1u);
    EXPECT_TRUE(days->cellAt(0, 1)->state().selected);
    EXPECT_FALSE(days->cellAt(0, 0)->state().selected);
    EXPECT_EQ(days->selectedCellCount(), 1);

    // The current date holds the focus.
    week->setCurrentDate(wednesday);
    week->setFocus(Qt::TabFocusReason);
    // A widget reports hasFocus() only while its window is active, hence the activation and the
    // wait.
    QApplication::setActiveWindow(week.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(week.get()));
    ASSERT_TRUE(week->hasFocus());
    EXPECT_EQ(table->focusChild(), days->cellAt(0, 2));
    EXPECT_TRUE(days->cellAt(0, 2)->state().focused);
    EXPECT_FALSE(days->cellAt(0, 1)->state().focused);
}

TEST_F(ScheduleHeard, TheMonthIsATableOfWeeksOfDays)
{
    const std::unique_ptr<VeskoScheduleGridView> month = VeskoScheduleGridView::createMonthView();
    month->setRenderer(std::make_unique<VeskoScheduleRenderer>(nullptr));
    const int shownId = helper->addView(month.get());
    month->resize(800, 600);
    month->show();
    helper->setDate(wednesday);
    QCoreApplication::processEvents();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(month.get());
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* days = table->tableInterface();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->columnCount(), 7);
    // June 2026 starts on a Monday and touches five weeks.
    ASSERT_EQ(table->childCount(), 35);
    // The fifth row starts on 29 June and is filled up with 1 to 5 July, which gives 5 * 7 = 35
    // cells.
    EXPECT_EQ(days->rowCount(), 5);
    const QString title = TextUtils::tagName(tag);
    // The first of June: the first cell, with its event.
    QAccessibleInterface* first = days->cellAt(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text(QAccessible::Name).startsWith(QLocale().toString(QDate(2026, 6, 1), QLocale::LongFormat)));
    EXPECT_TRUE(first->text(QAccessible::Name).contains(title)) << first->text(QAccessible::Name).toStdString();
    // The excluded Wednesday, the third cell of the second week.
    EXPECT_EQ(days->cellAt(1, 2)->text(QAccessible::Name), heardDay(wednesday, QStringLiteral("no events")));
    // Every cell lies inside the grid.
    const QRect grid(month->mapToGlobal(QPoint(0, 0)), month->QWidget::size());
    for (int item = 0; item < table->childCount(); ++item)
        EXPECT_TRUE(grid.contains(table->child(item)->rect().center())) << item;
    // The month view is destroyed when this test returns, before TearDown resets the helper, so it
    // is taken out of the helper here.
    helper->removeView(shownId);
}

} // namespace ScheduleViewAccessibleTestFile
