/*
 * Checks that a day box and a month list keep value, range and signals in step. Both are driven by
 * setters and by key presses sent to the inner Qt widget, while a recorder counts the change
 * signals. The day box reports a day that a shorter month forces on it but not one given to
 * setDay; the month list is silent for setters and for a language change. Each receiver object is
 * declared after its recorder, so the connection ends before the recorder is destroyed.
 */
#include "pellin_widgets/input/day_in_month_spin_box.h"
#include "pellin_widgets/input/month_combo_box.h"

#include "pellin_widgets/signal_recorder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace MonthAndDayTestFile {

using Pellin::Month;

TEST(DayInMonthSpinBoxTest, TheRangeFollowsTheMonth)
{
    DayInMonthSpinBox box;
    EXPECT_EQ(box.month(), Month::None);
    EXPECT_EQ(box.spinBox()->maximum(), 31);
    struct Row
    {
        Month month;
        bool february29;
        int last;
    };
    // April with the flag on still ends at 30, and None allows 31. Between the two February rows
    // only the flag changes, so the maximum must go from 28 to 29 without a change of month.
    const Row rows[] = {{Month::January, false, 31}, {Month::February, false, 28}, {Month::February, true, 29},
                        {Month::April, true, 30},    {Month::December, false, 31}, {Month::None, false, 31}};
    for (const Row& row : rows) {
        box.setFebruaryHas29Days(row.february29);
        box.setMonth(row.month);
        EXPECT_EQ(box.spinBox()->minimum(), 1);
        EXPECT_EQ(box.spinBox()->maximum(), row.last) << int(row.month);
    }
    // The flag changes only February's range.
    box.setMonth(Month::February);
    box.setFebruaryHas29Days(false);
    EXPECT_EQ(box.spinBox()->maximum(), 28);
    box.setMonth(Month::March);
    box.setFebruaryHas29Days(true);
    EXPECT_EQ(box.spinBox()->maximum(), 31);
    // The flag was set while March was current, so it has to be remembered to give 29 once
    // February comes back.
    box.setMonth(Month::February);
    EXPECT_EQ(box.spinBox()->maximum(), 29);
}

TEST(DayInMonthSpinBoxTest, AShorterMonthClampsAndReportsTheDay)
{
    DayInMonthSpinBox box;
    SignalRecorder<int> changed;
    QObject receiver;
    QObject::connect(&box, &DayInMonthSpinBox::dayChanged, &receiver, changed.slot());
    box.setMonth(Month::January);
    box.setDay(31);
    EXPECT_EQ(changed.count(), 0);
    // April has no 31st, so the day drops to 30 with one signal; February then cuts 30 to 28 with
    // a second.
    box.setMonth(Month::April);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(std::get<0>(changed.calls[0]), 30);
    EXPECT_EQ(box.day(), 30);
    EXPECT_EQ(box.spinBox()->text(), QStringLiteral("30"));
    box.setMonth(Month::February);
    EXPECT_EQ(box.day(), 28);
    EXPECT_EQ(changed.count(), 2);
    box.setMonth(Month::March); // longer: nothing to report
    EXPECT_EQ(changed.count(), 2);
}

TEST(DayInMonthSpinBoxTest, SteppingUpFromTheLastDayWrapsToTheFirst)
{
    DayInMonthSpinBox box;
    SignalRecorder<int> changed;
    QObject receiver;
    QObject::connect(&box, &DayInMonthSpinBox::dayChanged, &receiver, changed.slot());
    box.setMonth(Month::June);
    box.setDay(30);
    box.show();
    // June ends at 30, so Up from 30 gives 1 and Down from 1 goes back to 30, each step with its
    // own signal.
    QTest::keyClick(box.spinBox(), Qt::Key_Up);
    EXPECT_EQ(box.day(), 1);
    QTest::keyClick(box.spinBox(), Qt::Key_Down);
    EXPECT_EQ(box.day(), 30);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(std::get<0>(changed.calls[0]), 1);
}

TEST(MonthComboBoxTest, ListsTheMonthsAndSignalsOnlyTheUsersChoice)
{
    MonthComboBox months;
    SignalRecorder<Month> selected;
    QObject receiver;
    QObject::connect(&months, &MonthComboBox::monthSelected, &receiver, selected.slot());
    QComboBox* combo = months.comboBox();
    ASSERT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("January"));
    EXPECT_EQ(combo->itemText(11), QStringLiteral("December"));
    EXPECT_EQ(months.currentMonth(), Month::January);

    months.setCurrentMonth(Month::October);
    EXPECT_EQ(months.currentMonth(), Month::October);
    months.setCurrentMonth(Month::None);
    EXPECT_EQ(months.currentMonth(), Month::None);
    EXPECT_EQ(selected.count(), 0);

    // Chosen with the keyboard, as a user would.
    months.setCurrentMonth(Month::March);
    months.show();
    // Down moves from March to April, and the one signal carries the month moved to.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(std::get<0>(selected.calls[0]), Month::April);
}

TEST(MonthComboBoxTest, ALanguageChangeRenamesTheMonthsSilently)
{
    MonthComboBox months;
    SignalRecorder<Month> selected;
    QObject receiver;
    QObject::connect(&months, &MonthComboBox::monthSelected, &receiver, selected.slot());
    months.setCurrentMonth(Month::May);
    QComboBox* combo = months.comboBox();
    // Item 4 is May, the current entry, and item 0 is another one; both must be rewritten without
    // moving the selection.
    combo->setItemText(4, QStringLiteral("stale"));
    combo->setItemText(0, QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&months, &change);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("January"));
    EXPECT_EQ(combo->itemText(4), QStringLiteral("May"));
    EXPECT_EQ(months.currentMonth(), Month::May);
    EXPECT_EQ(selected.count(), 0);
}

} // namespace MonthAndDayTestFile
