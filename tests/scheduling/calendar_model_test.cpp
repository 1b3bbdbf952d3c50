/*
 * Checks the models behind a calendar view: a month with its year, a selected date, and a grid of
 * seven columns that lays out the days of a month. The grid follows a month model, which can be
 * passed in and shared, so a change made through either side leads to a new layout. The first
 * column comes from the default locale, which the tests therefore set before they create a grid.
 * Signal spies count emissions throughout, because a repeated value must stay silent while a real
 * change must be announced once.
 */
#include "scheduling/views/calendar/date_selection.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/month_and_year.h"

#include "scoped_default_locale.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace CalendarModelTestFile {

using Pellin::Month;
using Scheduling::Calendar::DateSelection;
using Scheduling::Calendar::DaysLayout;
using Scheduling::Calendar::MonthAndYear;

TEST(CalendarMonthAndYear, NextAndPreviousCrossTheYearAndAlwaysEmit)
{
    MonthAndYear model;
    // Set before the spy is attached, so this first change is not counted.
    model.setMonthAndYear(Month::December, 2021);
    QSignalSpy changed(&model, &MonthAndYear::valueChanged);

    model.next();
    EXPECT_EQ(model.month(), Month::January);
    EXPECT_EQ(model.year(), 2022);
    model.previous();
    EXPECT_EQ(model.month(), Month::December);
    EXPECT_EQ(model.year(), 2021);
    ASSERT_EQ(changed.size(), 2);
    // Entry 1 is the emission of previous(). The signal carries the month and then the year,
    // already at their new values.
    EXPECT_EQ(changed[1][0].value<Month>(), Month::December);
    EXPECT_EQ(changed[1][1].toInt(), 2021);

    // None of these four calls changes anything: three repeat the current values and the last
    // passes an invalid date. The count therefore stays at 2.
    model.setMonthAndYear(Month::December, 2021);
    model.setMonth(Month::December);
    model.setYear(2021);
    model.setDate(QDate());
    EXPECT_EQ(changed.size(), 2);

    // Month and year both change here but are announced by a single signal, so listeners never see
    // the new month with the old year.
    model.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(model.month(), Month::February);
    EXPECT_EQ(model.year(), 2024);
}

TEST(CalendarDateSelection, SelectsTodayAndObeysTheMode)
{
    DateSelection selection;
    EXPECT_EQ(selection.mode(), DateSelection::SingleDate);
    EXPECT_EQ(selection.selectedDate(), QDate::currentDate());
    QSignalSpy changed(&selection, &DateSelection::selectedDateChanged);

    selection.setSelectedDate(QDate(2021, 5, 3));
    // The repeated date is not announced, which leaves the count at 1.
    selection.setSelectedDate(QDate(2021, 5, 3));
    EXPECT_EQ(changed.size(), 1);

    // Entering this mode drops the selected date and announces that once. Later attempts to select
    // are ignored without a signal.
    selection.setMode(DateSelection::NoSelection);
    EXPECT_FALSE(selection.selectedDate().isValid());
    EXPECT_EQ(changed.size(), 2);
    selection.setSelectedDate(QDate(2021, 5, 4));
    selection.selectToday();
    EXPECT_FALSE(selection.selectedDate().isValid());
    EXPECT_EQ(changed.size(), 2);

    // Leaving and entering again with nothing selected says nothing.
    selection.setMode(DateSelection::SingleDate);
    // Going back to single-date mode does not select today again, so there is nothing to drop here
    // and the count stays at 2.
    selection.setMode(DateSelection::NoSelection);
    selection.clear();
    EXPECT_EQ(changed.size(), 2);
}

TEST(CalendarDaysLayout, HasNoRowsBeforeAMonthIsShown)
{
    DaysLayout days;
    EXPECT_EQ(days.rowCount(), 0);
    // The width is 7 even without rows; only the height depends on the month.
    EXPECT_EQ(days.gridSize(), QSize(7, 0));
    EXPECT_FALSE(days.dateAt(QPoint(0, 0)).isValid());
    EXPECT_EQ(days.cellOf(QDate(2021, 5, 1)), QPoint(-1, -1));
    // Day number 0 means "no day", since real day numbers start at 1.
    EXPECT_EQ(days.dayNumbersOfRow(0), (std::array<int, 7>{}));
    EXPECT_EQ(days.firstDayColumn(), 0);
}

TEST(CalendarDaysLayout, SundayFirstMay2021)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::sundayFirst());
    DaysLayout days;
    QSignalSpy layout(&days, &DaysLayout::layoutChanged);
    days.setMonthAndYear(Month::May, 2021);
    EXPECT_EQ(layout.size(), 1);

    EXPECT_EQ(days.rowCount(), 6);
    EXPECT_EQ(days.dateAt(QPoint(0, 0)), QDate(2021, 4, 25));
    EXPECT_EQ(days.dateAt(QPoint(6, 5)), QDate(2021, 6, 5));
    // 1 May 2021 is a Saturday, column 6 when weeks start on Sunday. The six cells before it show
    // 25 to 30 April.
    EXPECT_EQ(days.firstDayColumn(), 6);
    // The 31st lies 30 cells after the first: 6 + 30 = 36, which is row 5, column 1.
    EXPECT_EQ(days.lastMonthRow(), 5);
    EXPECT_EQ(days.lastDayColumn(), 1);
    EXPECT_EQ(days.lastDayOfMonth(), QDate(2021, 5, 31));
    EXPECT_EQ(days.dayNumbersOfRow(0), (std::array<int, 7>{25, 26, 27, 28, 29, 30, 1}));
    EXPECT_EQ(days.dayNumbersOfRow(2), (std::array<int, 7>{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(days.dayNumbersOfRow(5), (std::array<int, 7>{30, 31, 1, 2, 3, 4, 5}));
    EXPECT_EQ(days.dayNumbersOfRow(6), (std::array<int, 7>{}));
    for (int row = 0; row < 6; ++row) {
        // Compares the two ways of reading the grid, by cell and by row, over all 42 cells.
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(days.dayNumberAt(column, row), days.dayNumbersOfRow(row)[column]) << column << "," << row;
    }

    EXPECT_EQ(days.cellOf(QDate(2021, 5, 1)), QPoint(6, 0));
    // The day before the top left cell becomes column -1 of row 0; it does not wrap to column 6 of
    // a row above.
    EXPECT_EQ(days.cellOf(QDate(2021, 4, 24)), QPoint(-1, 0));
    EXPECT_FALSE(days.dateAt(QPoint(7, 0)).isValid());
    EXPECT_FALSE(days.dateAt(QPoint(0, 6)).isValid());
    EXPECT_FALSE(days.dateAt(QPoint(-1, 0)).isValid());
    EXPECT_EQ(days.dayNumberAt(7, 0), 0);

    // A date far away still gives a cell, off the grid.
    EXPECT_FALSE(days.isValidCell(days.cellOf(QDate(9999, 1, 1))));
}

TEST(CalendarDaysLayout, MondayFirstPutsTheFirstOfMay2021InColumn5)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    DaysLayout days;
    days.setMonthAndYear(Month::May, 2021);
    EXPECT_EQ(days.dateAt(QPoint(0, 0)), QDate(2021, 4, 26));
    // The same Saturday moves to column 5 when weeks start on Monday. The 31st is then at 5 + 30 =
    // 35, row 5, column 0, so the last row holds a single day of May.
    EXPECT_EQ(days.firstDayColumn(), 5);
    EXPECT_EQ(days.lastMonthRow(), 5);
    EXPECT_EQ(days.lastDayColumn(), 0);
}

TEST(CalendarDaysLayout, EveryRelayoutEmitsAndInvalidMonthsAreRefused)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::sundayFirst());
    // The model is shared, so the test can change it directly and watch the grid follow.
    auto model = std::make_shared<MonthAndYear>();
    DaysLayout days(model);
    QSignalSpy layout(&days, &DaysLayout::layoutChanged);

    days.showMonthOf(QDate(2026, 2, 10));
    // Refused without a signal: the month stays February and the layout is not counted.
    days.setMonth(Month::None);
    EXPECT_EQ(days.month(), Month::February);
    days.showNextMonth();
    days.showPreviousMonth();
    // A change of year only, which the grid may not need, still relays out.
    model->setYear(2026);
    model->setMonthAndYear(Month::February, 2026);
    // The three are showMonthOf, next and previous. The two calls on the model repeat the year and
    // month already shown, so they add nothing.
    EXPECT_EQ(layout.size(), 3);
    // February 2026 starts on a Sunday and has 28 days: four whole rows.
    EXPECT_EQ(days.firstDayColumn(), 0);
    EXPECT_EQ(days.lastDayColumn(), 6);
    EXPECT_EQ(days.lastMonthRow(), 3);
    EXPECT_EQ(days.dayNumbersOfRow(3), (std::array<int, 7>{22, 23, 24, 25, 26, 27, 28}));
    // The grid goes on past the last row of the month and fills row 4 with the first week of
    // March.
    EXPECT_EQ(days.dayNumbersOfRow(4), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));

    days.setYear(2027);
    EXPECT_EQ(layout.size(), 4);
    // 1 February 2027 is a Monday, column 1, so the grid now begins one day earlier, on 31
    // January.
    EXPECT_EQ(days.dateAt(QPoint(0, 0)), QDate(2027, 1, 31));
}

} // namespace CalendarModelTestFile
