// A month calendar's days as a reader of the screen hears them: a table of
// seven columns and a row a week, each day named by its long date, the
// chosen date selected, the days around the month described as another
// month's, a day chosen by the press action as a click chooses it, and the
// cells where the calendar draws them.

#include "schedule_views/calendar/calendar_widget.h"
#include "schedule_views/calendar/page_view.h"
#include "schedule_views/calendar/page_view_accessible.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/days_of_month_page.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace PageViewAccessibleTestFile {

using Scheduling::CalendarWidget;

TEST(MonthCalendarHeard, TheDaysAreATableNamedByTheirDatesWithTheChosenOneSelected)
{
    // As the program installs it at its start, before any calendar is made.
    QAccessible::installFactory(&PageViewAccessible::create);
    CalendarWidget calendar;
    calendar.setCurrentPage(2026, Pellin::Month::June);
    calendar.setSelectedDate(QDate(2026, 6, 10));
    calendar.resize(320, 280);
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    QCoreApplication::processEvents();

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(calendar.view());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QLocale().toString(QDate(2026, 6, 1), QStringLiteral("MMMM yyyy")));
    QAccessibleTableInterface* days = table->tableInterface();
    ASSERT_NE(days, nullptr);
    const Scheduling::Calendar::DaysLayout& layout = calendar.page()->days();
    ASSERT_GT(layout.rowCount(), 0);
    EXPECT_EQ(days->columnCount(), 7);
    EXPECT_EQ(days->rowCount(), layout.rowCount());
    ASSERT_EQ(table->childCount(), 7 * layout.rowCount());

    int selected = 0;
    for (int row = 0; row < layout.rowCount(); ++row)
        for (int column = 0; column < 7; ++column) {
            const QDate date = layout.dateAt(QPoint(column, row));
            QAccessibleInterface* cell = days->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), QLocale().toString(date, QLocale::LongFormat));
            EXPECT_EQ(cell->text(QAccessible::Description).isEmpty(), date.month() == 6) << row << "," << column;
            EXPECT_EQ(cell->state().selected, date == QDate(2026, 6, 10)) << row << "," << column;
            selected += cell->state().selected ? 1 : 0;
        }
    EXPECT_EQ(selected, 1);

    // A click where the reader says the 17th is chooses the 17th.
    const QPoint seventeenth = layout.cellOf(QDate(2026, 6, 17));
    QAccessibleInterface* cell = days->cellAt(seventeenth.y(), seventeenth.x());
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(calendar.view(), Qt::LeftButton, {}, calendar.view()->mapFromGlobal(cell->rect().center()));
    EXPECT_EQ(calendar.selectedDate(), QDate(2026, 6, 17));
    EXPECT_TRUE(cell->state().selected);

    // The reader's press chooses a day as a click does.
    const QPoint third = layout.cellOf(QDate(2026, 6, 3));
    QAccessibleActionInterface* press = days->cellAt(third.y(), third.x())->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return calendar.selectedDate() == QDate(2026, 6, 3); }, 5000));
    EXPECT_FALSE(cell->state().selected);
}

} // namespace PageViewAccessibleTestFile
